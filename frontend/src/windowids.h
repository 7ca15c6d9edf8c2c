// Window ids of the front end: the main part, the frame, and every other window as the
// frame's id plus its offset. The System and Sound pages use offsets 42 to 81 and 82 to 136.
#pragma once

namespace kvid {

// The main part's id is the base, and the frame takes the next id.
constexpr unsigned long mainPart = 15000;
constexpr unsigned long frame = mainPart + 1;
constexpr unsigned long clientCanvas = 32776;  // the window system's client-window id

// From here on, each value is an offset to add to the frame's id.
constexpr unsigned long notebook = 1;

// "Program" page
constexpr unsigned long programCanvas = 2;
constexpr unsigned long loadIconButton = 3;
constexpr unsigned long loadProgramButton = 4;
// ProgramPageControls reads and writes the program path through this entry, and the Set Program
// dialog takes its starting name from it.
constexpr unsigned long programEntry = 5;
constexpr unsigned long programBitmap = 6;
constexpr unsigned long programLabel = 7;
// Shows the command file that was last loaded or saved. It stays empty after a load that fails.
constexpr unsigned long currentFileEntry = 8;
constexpr unsigned long nameLabel = 9;
constexpr unsigned long createObjectButton = 10;
constexpr unsigned long nameEntry = 11;
constexpr unsigned long currentFileLabel = 12;
constexpr unsigned long programIcon = 13;

// "Imp. Exp." page
constexpr unsigned long impExpCanvas = 14;
constexpr unsigned long loadConfButton = 15;
constexpr unsigned long saveConfButton = 16;
constexpr unsigned long saveDefaultButton = 17;
constexpr unsigned long confFileEntry = 18;
constexpr unsigned long createThisConfButton = 19;
constexpr unsigned long createDefaultConfButton = 20;
constexpr unsigned long loadDefaultButton = 21;
constexpr unsigned long defaultConfEntry = 22;
constexpr unsigned long impExpTextLoad = 23;
constexpr unsigned long impExpTextObjects = 24;
constexpr unsigned long runWithConfButton = 25;
constexpr unsigned long runProgramButton = 26;

// "Mount" page
constexpr unsigned long mountCanvas = 27;
constexpr unsigned long addButton = 28;
constexpr unsigned long deleteButton = 29;
constexpr unsigned long mountList = 30;
constexpr unsigned long driveSpin = 31;
constexpr unsigned long kavrunLabel = 32;
constexpr unsigned long mountPointLabel = 33;
constexpr unsigned long browseButton = 34;
constexpr unsigned long pathEntry = 35;
constexpr unsigned long driveLabel = 36;
constexpr unsigned long pathKindLabel = 37;
constexpr unsigned long sameButton = 38;
constexpr unsigned long mediaLabel = 39;
constexpr unsigned long typeLabel = 40;
constexpr unsigned long mediaSpin = 41;

// Offsets 43 to 81 belong to the rows of the System page's table, so the Sound canvas at 82 limits
// how far that table can grow.
constexpr unsigned long systemCanvas = 42;
constexpr unsigned long soundCanvas = 82;

// Text pages
constexpr unsigned long configCanvas = 137;
constexpr unsigned long configEditor = 139;
constexpr unsigned long configSaveButton = 140;
constexpr unsigned long autoexecCanvas = 141;
constexpr unsigned long autoexecEditor = 142;
constexpr unsigned long autoexecSaveButton = 143;
constexpr unsigned long rexxCanvas = 144;
constexpr unsigned long rexxEditor = 145;
constexpr unsigned long rexxSaveButton = 146;

// "Settings" page
constexpr unsigned long settingsCanvas = 147;
constexpr unsigned long locateButton = 148;
constexpr unsigned long emulatorDirText = 149;
constexpr unsigned long tempDirText = 150;
constexpr unsigned long settingsBitmap = 151;
constexpr unsigned long tempDirButton = 152;
constexpr unsigned long tempDirEntry = 153;

// The frame's buttons and the hidden template-name fields
constexpr unsigned long loadButton = 154;
constexpr unsigned long saveButton = 155;
constexpr unsigned long exitButton = 156;
constexpr unsigned long runButton = 157;
// These hidden fields hold the template file names that Save as default writes to. They are made
// only on first need, so looking one up before then finds no window.
constexpr unsigned long batNameField = 164;
constexpr unsigned long cmdNameField = 165;
constexpr unsigned long confNameField = 166;

// Resources of the program file.
constexpr unsigned long frameIcon = 255;
constexpr unsigned long programPageIcon = 256;
constexpr unsigned long pictureBitmap = 257;

}  // namespace kvid
