// Loading and saving command files and settings files between the three editors and the disk,
// with the front end's messages and its one question. What follows a load (the sections, the
// header and the settings read into the controls) and a save (the icon, the current file) is the
// caller's: these say only whether the file was read or written.
#pragma once

#include <optional>
#include <string>

#include "dialogue.h"
#include "editortext.h"

struct EditorTexts {
    EditorText& header;
    EditorText& settings;
    EditorText& autoexec;
    // The lines after a command file's end line, CR LF each: no editor shows them; a command-file
    // load replaces them, a command-file save writes them after the end line.
    std::string& afterEndLine;
};

// Writes the three texts under the chosen path as a ".cmd" file (filenames.h, withExtension) and
// copies the icon file, when one is given, beside it (icons.h: a copy that fails is told, the file
// stays written); asks before it replaces the file or another icon. Returns the path written;
// nothing when refused, declined or failed (the message shown).
std::optional<std::string> saveCommandFile(const std::string& chosenPath, const EditorTexts& texts,
                                           Dialogue& dialogue, const std::string& iconFile = {});

// Writes the three texts to "kv.cmd" in the folder that the temporary directory (an empty one
// means /tmp) stands for (os2::useTemporaryFolder) without asking. Returns the path written;
// nothing when refused or failed (the message shown; a refused folder is named with the reason).
std::optional<std::string> saveTempCommandFile(const std::string& temporaryDirectory,
                                               const EditorTexts& texts, Dialogue& dialogue);

// The temporary directory that a run of the command file will give its loader: the header's
// "set temp=" value (rexxheader.h) when the file has a non-empty one, else the environment's
// (os2::temporaryFolderFromEnvironment). A file that cannot be read, or is no command file, has none.
std::string runTemporaryDirectory(const std::string& commandFile);

// True when the folder that the temporary directory stands for may be used, as a command file's
// loader will need it; false with "Can't use temp folder", the folder and the reason shown.
bool checkTemporaryFolder(const std::string& temporaryDirectory, Dialogue& dialogue);

// Writes the settings and autoexec texts under the chosen path as a ".conf" file; asks before it
// replaces a file. Returns the path written; nothing when declined or failed (the
// message shown).
std::optional<std::string> saveSettingsFile(const std::string& chosenPath, const EditorTexts& texts,
                                            Dialogue& dialogue);

// Replaces the three texts and the lines after the end line by the command file's; each line ends
// with a line end. False, with the message shown and every text unchanged, when the file cannot be
// read, is no command file or holds a NUL byte (the message names its line).
bool loadCommandFile(const std::string& path, const EditorTexts& texts, Dialogue& dialogue);

struct LoadedSections {
    bool mount = false;    // the autoexec text brought its mount section
    bool program = false;  // and its program section
};

// Replaces the settings and autoexec texts by the settings file's; each line ends with a line end,
// as in a command-file load, so a save writes the same lines back; the header and the lines after
// a command file's end line stay. Nothing, with the message shown and the texts unchanged, when
// the file cannot be read, is no settings file or holds a NUL byte.
std::optional<LoadedSections> loadSettingsFile(const std::string& path, const EditorTexts& texts,
                                               Dialogue& dialogue);
