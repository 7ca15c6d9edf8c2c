// The frame window part "Kavrun Gui": the notebook of nine pages and the four buttons, built by
// its implementation object; the front end's logic operations are members of this class, each
// handing its text work to the logic files. The frame owns its implementation.
#pragma once

#include "logic/mountpaths.h"
#include "logic/starts.h"
#include "ocl/frame.h"
#include "ocl/resources.h"

#include <memory>
#include <optional>
#include <string>

class kvguiImpl;

class kvgui : public IFrameWindow {
public:
    static constexpr INotificationId resourceLibraryId = "kvgui::resourceLibraryId";

    // Builds the whole contents, then loads the templates, the emulator location and the
    // temporary directory while the frame is still hidden. Raises what the loading raises.
    kvgui(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
          const IFrameWindow::Style& style, const char* title);
    ~kvgui() override;

    kvgui& initializePart();  // sends "IVBMiscellaneousIds::readyId"

    static IString defaultTitle();
    static unsigned long defaultId();
    // The default frame style with a dialog border: no sizing border, no maximize button.
    static Style defaultStyle();
    static IRectangle defaultFramingSpec();

    // The class-wide default library: the one set, else the library of the default name (made
    // on first request), else the program's own resources.
    static const IResourceLibrary& defaultResourceLibrary();
    static void setDefaultResourceLibrary(const IResourceLibrary& library);
    // An empty name uses the default name; with both empty the program's own resources.
    static void setDefaultResourceLibrary(const char* name, IDynamicLinkLibrary::ESearchLocation location =
                                                                IDynamicLinkLibrary::searchSystemPath);
    const IResourceLibrary& resourceLibrary() const { return library_; }
    // Only a library with another handle refreshes the resources and sends resourceLibraryId.
    kvgui& setResourceLibrary(const IResourceLibrary& library);
    kvgui& setResourceLibrary(const char* name, IDynamicLinkLibrary::ESearchLocation location =
                                                    IDynamicLinkLibrary::searchSystemPath);

    kvguiImpl& impl() const { return *impl_; }

    // Start-up loading and the emulator location.
    void loadDefaults();
    void checkDefaultFile(const std::string& fileName);
    // The directory is the path before its last '/'; it goes into the profile, the Settings
    // page, the default settings-file name and the header's emulator-directory line.
    void setEmulatorLocation(const std::string& path);
    void showMessage(const std::string& text);

    // The settings text engine: the Config editor's text and the 45 settings controls.
    // Sets every control whose key stands in its section of the text.
    void readConfText(std::string text);
    // Replaces or adds one key's line in the Config editor.
    void setConfValue(const std::string& section, const std::string& key, const std::string& value);
    void setConfFlag(const std::string& section, const std::string& key, bool flag);
    // The key's value in the Config editor's text; none when the section or the key is missing.
    std::optional<std::string> valueOfKey(const std::string& section, const std::string& key);

    // Mount section, program section and REXX header.
    void parseMountSection(std::string autoexecText);
    void parseProgramSection(std::string autoexecText);
    void writeProgramSection(const std::string& programPath);
    // The user's change of one of the DOS group's switches: its own line alone.
    void writeExitLine();
    void writeLoadfix();
    void parseRexxHeader(const std::string& headerText);
    void setTempDirectory(const std::string& directory);
    void writeEmulatorDirectoryLine(const std::string& directory);
    // Nothing, after a message, when the path can't be mounted.
    std::optional<std::string> makeMountCommand(const std::string& drive, const std::string& path,
                                                const std::string& media);
    std::string driveRoot(const std::string& drive);
    std::string recallMountPath(const std::string& media);
    std::string mountPathFor(const std::string& path, const std::string& media);
    void rebuildMountSection(unsigned long lineCount);
    // For an autoexec text without the section: made from its lines, or empty.
    void buildMountSection();
    void buildProgramSection();

    // Command files, settings files, program starts, desktop objects and icons. A load or save
    // that fails has shown its message and changed nothing: the current file, the icon file and
    // the buttons change only with a success. The saves return the path written.
    bool loadCommandFile(const std::string& path);
    std::optional<std::string> saveCommandFile(const std::string& path);
    bool loadConfFile(const std::string& path);
    std::optional<std::string> saveConfFile(const std::string& path);
    // Loads the icon first: a null handle (no icon there) changes nothing but for the message.
    IPointerHandle setIconFile(const std::string& path);
    void runCommandFile(const std::string& path);
    // A start the system refuses is told with its reason. How the command file's run ends is
    // told later, on the message loop, through commandFileEnded.
    void startEmulator(const ProgramStart& emulator);
    void startCommandFile(const ProgramStart& commandFile);
    void commandFileEnded(const StartEnd& end);  // its last lines, unless it ended with 0
    void createProgramObject();
    void createConfObject(const std::string& confFile);
    // Makes the object with the set-up string, titled with the object name; says why when it cannot.
    void makeDesktopObject(const std::string& setup);

private:
    void loadEmulatorLocation();
    void loadTempDirectory();

    std::unique_ptr<kvguiImpl> impl_;
    IResourceLibrary library_;
    std::string iconFile_ = "game.ico";
    MountPaths mountPaths_;
    // What a message from another thread holds to reach this frame only while it lives.
    std::shared_ptr<kvgui* const> self_ = std::make_shared<kvgui* const>(this);
};
