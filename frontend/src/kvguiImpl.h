// The frame's implementation object: it creates, owns and deletes every window, page, dialog,
// the message box and every connection, each on first need through its creation member, and
// its members are the connections' actions. Windows and connections are deleted in the reverse
// order of their making, after every connection has stopped observing.
#pragma once

#include "memberconnection.h"
#include "ocl/dialogs.h"
#include "ocl/notebook.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

class kvgui;
class ICanvas;
class ICheckBox;
class IEntryField;
class IIconControl;
class IListBox;
class IMultiLineEdit;
class IPushButton;
class IStaticText;
class ITextSpinButton;
struct SettingsPageWindow;

class kvguiImpl : public IVBPartImplBase {
public:
    enum class Page { program, impExp, mount, system, sound, config, autoexec, rexx, settings };
    static constexpr std::size_t kPageCount = 9;

    kvguiImpl();
    ~kvguiImpl() override;

    virtual void initializeWithOwner(kvgui* frame);
    virtual void refreshResources();
    virtual void buildFrame(kvgui* frame);
    virtual void makeProgramPage();
    virtual void initProgramPageLinks();
    virtual void makeImpExpPage();
    virtual void makeMountPage();
    virtual void makeSystemPage();
    virtual void initSystemPageLinks();
    virtual void makeSoundPage();
    virtual void makeConfigPage();
    virtual void makeAutoexecPage();
    virtual void makeRexxPage();
    virtual void makeSettingsPage();
    virtual void makeSetProgramDialog();
    virtual void makeLoadIconDialog();
    virtual void makeLoadCmdDialog();
    virtual void makeSaveCmdDialog();
    virtual void makeMountDialog();
    virtual void makeLocateDialog();
    virtual void makeBatFileNameField();
    virtual void makeCmdFileNameField();
    virtual void makeConfFileNameField();
    virtual void makeMessageBox();
    virtual void makeLoadConfDialog();
    virtual void initLoadConfLink();
    virtual void makeSaveConfDialog();
    virtual void initSaveConfLink();

    // While a read or a parse sets controls, the settings writers write nothing back. Nests.
    class ParseGuard {
    public:
        explicit ParseGuard(kvguiImpl& impl) : impl_(impl), before_(impl.parsing_) { impl.parsing_ = true; }
        ~ParseGuard() { impl_.parsing_ = before_; }
        ParseGuard(const ParseGuard&) = delete;
        ParseGuard& operator=(const ParseGuard&) = delete;

    private:
        kvguiImpl& impl_;
        bool before_;
    };
    bool isParsing() const { return parsing_; }

    // Controls that the logic reads and sets; each builds its page first when needed.
    IMultiLineEdit& configEditor();
    IMultiLineEdit& autoexecEditor();
    IMultiLineEdit& rexxEditor();
    // The loaded command file's lines after its end line, which no editor shows (filework.h).
    std::string& linesAfterEndLine() { return linesAfterEndLine_; }
    IEntryField& programEntry();
    IEntryField& currentFileEntry();
    IEntryField& nameEntry();
    IIconControl& programIcon();
    IPushButton& createObjectButton();
    IEntryField& confFileEntry();
    IEntryField& defaultConfEntry();
    IListBox& mountList();
    ITextSpinButton& mediaSpin();
    IStaticText& emulatorDirText();
    IStaticText& tempDirText();
    IEntryField& tempDirEntry();
    IVBFileDialog& mountDialog();
    IVBFileDialog& loadCmdDialog();
    IVBNotebookPage& page(Page which) const { return *pages_[static_cast<std::size_t>(which)]; }
    INotebook& notebook() const { return *notebook_; }

    // The message box: information with OK, and a question answered Yes or No.
    void showInformation(const std::string& text);
    IMessageBox::Response askQuestion(const std::string& text);

    // Frame actions.
    void closeFrame(const INotificationEvent&);
    void showLoadCmdDialog(const INotificationEvent&);
    void showSaveCmdDialog(const INotificationEvent&);
    void setOpenModeSetProgram(const INotificationEvent&);
    void setOpenModeLoadIcon(const INotificationEvent&);
    void setOpenModeLoadCmd(const INotificationEvent&);
    void setSaveAsModeSaveCmd(const INotificationEvent&);
    void runCurrentFile(const INotificationEvent&);
    void setOpenModeMount(const INotificationEvent&);
    void setOpenModeLocate(const INotificationEvent&);
    void setOpenModeLoadConf(const INotificationEvent&);
    void setSaveAsModeSaveConf(const INotificationEvent&);
    void exitProgram(const INotificationEvent&);

    // Program page actions.
    void showSetProgramDialog(const INotificationEvent&);
    void showLoadIconDialog(const INotificationEvent&);
    void programPathToDialog(const INotificationEvent&);
    void currentFileToDialog(const INotificationEvent&);
    void createCommandFileObject(const INotificationEvent&);
    void setNameLine(const INotificationEvent&);
    void programEntryLeft(const INotificationEvent& event);

    // Imp. Exp. page actions.
    void showLoadConfDialog(const INotificationEvent&);
    void showSaveConfDialog(const INotificationEvent&);
    void confFileToLoadDialog(const INotificationEvent&);
    void confFileToSaveDialog(const INotificationEvent&);
    void loadDefaultConf(const INotificationEvent&);
    void saveDefaultConf(const INotificationEvent&);
    void createDefaultConfObject(const INotificationEvent&);
    void createThisConfObject(const INotificationEvent&);
    void runWithConf(const INotificationEvent&);
    void runProgram(const INotificationEvent&);

    // Mount page actions.
    void deleteSelectedMount(const INotificationEvent&);
    void browseMountPath(const INotificationEvent&);
    void makeMountLine(const INotificationEvent&);
    void addMountLine(const INotificationEvent& event);
    void sameDrivePath(const INotificationEvent&);
    void setPathFromSameDrive(const INotificationEvent& event);
    void rebuildMountsAfterAdd(const INotificationEvent&);
    void rebuildMountsAfterDelete(const INotificationEvent&);
    void mediaTypeChanged(const INotificationEvent&);
    void mountPathLostFocus(const INotificationEvent& event);
    void setPathFromEntry(const INotificationEvent& event);
    void setPathFromMedia(const INotificationEvent& event);

    // Text page actions.
    void saveConfAsDefault(const INotificationEvent&);
    void confTextLostFocus(const INotificationEvent& event);
    void saveAutoexecAsDefault(const INotificationEvent&);
    void autoexecTextLostFocusMount(const INotificationEvent& event);
    void autoexecTextLostFocusProgram(const INotificationEvent& event);
    void saveRexxAsDefault(const INotificationEvent&);
    void rexxTextLostFocus(const INotificationEvent& event);

    // System and Sound pages: the 45 settings controls by their row of the settings table, the
    // DOS group's program-section controls; each builds its page first when needed.
    IWindow& settingWindow(std::size_t row);
    ICheckBox& closeOnExitCheck();
    ICheckBox& eatmemCheck();
    ITextSpinButton& eatmemSizeSpin();
    // The writer of every settings control (its window id names its row of the table).
    void settingChanged(const INotificationEvent& event);
    // The four enable links: forward on the check box's selection, reverse on the dependent's
    // enabled state.
    void enableDoubleBuffering(const INotificationEvent&);
    void selectFullScreenFromDoubleBuffering(const INotificationEvent&);
    void enableFixedSize(const INotificationEvent&);
    void selectFullScreenFromFixedSize(const INotificationEvent&);
    void enableResolution(const INotificationEvent&);
    void selectFixedSizeFromResolution(const INotificationEvent&);
    void enableEatmemSize(const INotificationEvent&);
    void selectEatmemFromEatmemSize(const INotificationEvent&);
    // The DOS group writes its own line of the program section.
    void closeOnExitLostFocus(const INotificationEvent& event);
    void eatmemLostFocus(const INotificationEvent& event);
    void eatmemSizeChanged(const INotificationEvent&);

    // Settings page actions.
    void showLocateDialog(const INotificationEvent&);
    void showTempDirEntry(const INotificationEvent&);
    void tempDirEntryLeft(const INotificationEvent& event);
    void focusTempDirEntry(const INotificationEvent&);

    // File dialog OK actions.
    void programFromDialog(const INotificationEvent&);
    void programSectionFromDialog(const INotificationEvent&);
    void iconFromDialog(const INotificationEvent&);
    void iconToControl(const INotificationEvent& event);
    void loadCmdFromDialog(const INotificationEvent&);
    void saveCmdFromDialog(const INotificationEvent&);
    void mountPathFromDialog(const INotificationEvent&);
    void locationFromDialog(const INotificationEvent&);
    void loadConfFromDialog(const INotificationEvent&);
    void saveConfFromDialog(const INotificationEvent&);

protected:
    void invokeMember(Member m) override { (this->*m)(); }

private:
    using Maker = void (kvguiImpl::*)();
    using Action = kvguiConn::Action;
    struct DialogForm {
        const char* title;  // null: the platform's default
        const char* fileName;
        const char* okText;  // null: the platform's default
    };
    struct TextPage {
        ICanvas* canvas = nullptr;
        IMultiLineEdit* editor = nullptr;
        IPushButton* saveButton = nullptr;
    };
    struct TextPageForm {
        Page page;
        unsigned long canvas, editor, saveButton;
        IRectangle saveRect;
        Action save;
    };

    unsigned long idOf(unsigned long offset) const { return windowIdBase_ + offset; }
    template <class W>
    W& keep(std::unique_ptr<W> window) {
        W& kept = *window;
        windows_.push_back(std::move(window));
        return kept;
    }
    kvguiConn& connect(IStandardNotifier& source, INotificationId id, Action action);
    template <class T>
    T& need(T*& field, Maker maker) {
        if (!field) (this->*maker)();
        return *field;
    }
    IVBFileDialog& need(std::unique_ptr<IVBFileDialog>& dialog, Maker maker) {
        if (!dialog) (this->*maker)();
        return *dialog;
    }
    ICanvas& makePageCanvas(Page which, unsigned long offset);
    // A page's control, its notifications on: a button with its text and style, an entry field
    // with its class's default style plus extra.
    IPushButton& makeButton(ICanvas& canvas, unsigned long offset, const IRectangle& rect, const char* text,
                            IWindow::Style style);
    IStaticText& makeLabel(ICanvas& canvas, unsigned long offset, const IRectangle& rect, const char* text);
    IEntryField& makeEntry(ICanvas& canvas, unsigned long offset, const IRectangle& rect,
                           IWindow::Style extra = {});
    void makeNotebook();
    void makeFrameButtons();
    void connectFrame();
    IVBFileDialog& makeDialog(std::unique_ptr<IVBFileDialog>& dialog, const DialogForm& form);
    void makeConfDialog(std::unique_ptr<IVBFileDialog>& dialog, Member initializer, Action useFile);
    void makeFileNameField(IEntryField*& field, unsigned long offset, const char* text);
    void makeTextPage(TextPage& page, const TextPageForm& form);
    void saveAsDefault(IMultiLineEdit& editor, IEntryField*& field, Maker makeField);
    void showDialog(std::unique_ptr<IVBFileDialog>& dialog, Maker maker);
    void chooseConfFile(bool& guard, const std::string& path);
    std::string chosenName(std::unique_ptr<IVBFileDialog>& dialog, Maker maker);
    // The two directions of a dialog linked to an entry field: the chosen name into the entry,
    // the entry's text into the dialog's file name; each under the pair's guard.
    using EntryOf = IEntryField& (kvguiImpl::*)();
    void nameToEntry(bool& guard, std::unique_ptr<IVBFileDialog>& dialog, Maker maker, EntryOf entry);
    void entryToDialog(bool& guard, EntryOf entry, std::unique_ptr<IVBFileDialog>& dialog, Maker maker);
    // Copies a value one way of a linked pair, unless the pair's guard is set.
    template <class Copy>
    void guardedCopy(bool& guard, Copy copy) {
        if (guard) return;
        guard = true;
        try {
            copy();
        } catch (...) {
            guard = false;
            throw;
        }
        guard = false;
    }
    static bool lostFocus(const INotificationEvent& event);
    // For a control that writes when it loses the focus: taking it, remembers the control's value
    // in `atFocus` and answers false; losing it, whether the user changed the value meanwhile.
    template <class Value>
    static bool changedWhileFocused(const INotificationEvent& event, Value& atFocus, const Value& now) {
        if (lostFocus(event)) return now != atFocus;
        atFocus = now;
        return false;
    }
    static IString resultText(const INotificationEvent& event);
    void detachAll();
    // System and Sound pages.
    struct EnableLink {
        ICheckBox* source = nullptr;
        IWindow* dependent = nullptr;
        kvguiConn* forward = nullptr;
        bool busy = false;
    };
    void makeSettingsPageWindows(ICanvas& canvas, std::span<const SettingsPageWindow> layout);
    void makeSettingControl(ICanvas& canvas, const SettingsPageWindow& window);
    ICheckBox& makeCheckBox(ICanvas& canvas, const SettingsPageWindow& window, const std::string& text);
    ITextSpinButton& makeSpinButton(ICanvas& canvas, const SettingsPageWindow& window,
                                    const std::vector<std::string>& items, const std::string& first);
    void connectSettingWriters(std::span<const unsigned long> offsets);
    IWindow& windowAt(unsigned long offset);
    ICheckBox& checkBoxAt(unsigned long offset);
    // A link's forward and reverse action, by the link's index in links_.
    void followSource(std::size_t index);
    void followDependent(std::size_t index);
    void writeLoadfix();

    // Connections, in the order of their making.
    std::vector<std::unique_ptr<kvguiConn>> connections_;
    kvguiConn* programToEntryConn_ = nullptr;
    kvguiConn* loadCmdToEntryConn_ = nullptr;
    kvguiConn* confToLoadDialogConn_ = nullptr;
    kvguiConn* confToSaveDialogConn_ = nullptr;
    kvguiConn* setIconConn_ = nullptr;
    kvguiConn* mountDialogPathConn_ = nullptr;
    kvguiConn* mountLineConn_ = nullptr;
    kvguiConn* sameDriveConn_ = nullptr;
    kvguiConn* mediaTypeConn_ = nullptr;
    kvguiConn* mountPathLostFocusConn_ = nullptr;
    bool programPathGuard_ = false;
    bool currentFileGuard_ = false;
    bool loadDialogGuard_ = false;
    bool saveDialogGuard_ = false;
    bool parsing_ = false;
    // The program entry's and the name entry's texts and "Close Kavrun on exit" as each took the
    // focus: leaving one writes only when the user changed it meanwhile, so passing through
    // rewrites nothing.
    std::string programPathAtFocus_;
    std::string nameAtFocus_;  // refused text does not count: the name last accepted stays
    bool closeOnExitAtFocus_ = false;
    std::string settingAtFocus_;  // the same for the settings check box or entry that has it
    std::string linesAfterEndLine_;

    kvgui* frame_ = nullptr;
    unsigned long windowIdBase_ = 0;

    // Windows, in the order of their making; the fields below point into it.
    std::vector<std::unique_ptr<IWindow>> windows_;
    ICanvas* canvas_ = nullptr;
    std::unique_ptr<IVBPageHandler<kvguiImpl>> pageHandler_;
    INotebook* notebook_ = nullptr;
    std::array<std::unique_ptr<IVBNotebookPage>, kPageCount> pages_;

    ICanvas* programCanvas_ = nullptr;
    IPushButton* loadIconButton_ = nullptr;
    IPushButton* loadProgramButton_ = nullptr;
    IEntryField* programEntry_ = nullptr;
    IEntryField* currentFileEntry_ = nullptr;
    IPushButton* createObjectButton_ = nullptr;
    IEntryField* nameEntry_ = nullptr;
    IIconControl* programIcon_ = nullptr;

    ICanvas* impExpCanvas_ = nullptr;
    IEntryField* confFileEntry_ = nullptr;
    IPushButton* createThisConfButton_ = nullptr;
    IEntryField* defaultConfEntry_ = nullptr;
    IPushButton* runWithConfButton_ = nullptr;

    ICanvas* mountCanvas_ = nullptr;
    IListBox* mountList_ = nullptr;
    ITextSpinButton* driveSpin_ = nullptr;
    IEntryField* pathEntry_ = nullptr;
    ITextSpinButton* mediaSpin_ = nullptr;

    // The System and Sound pages' windows (built by the settings pages).
    ICanvas* systemCanvas_ = nullptr;
    ICanvas* soundCanvas_ = nullptr;
    std::vector<IWindow*> settingWindows_;  // by row of the settings table
    ICheckBox* closeOnExit_ = nullptr;
    ICheckBox* eatmem_ = nullptr;
    ITextSpinButton* eatmemSize_ = nullptr;
    std::array<EnableLink, 4> links_{};

    TextPage config_;
    TextPage autoexec_;
    TextPage rexx_;

    ICanvas* settingsCanvas_ = nullptr;
    IStaticText* emulatorDirText_ = nullptr;
    IStaticText* tempDirText_ = nullptr;
    IEntryField* tempDirEntry_ = nullptr;

    IPushButton* loadButton_ = nullptr;
    IPushButton* saveButton_ = nullptr;
    IPushButton* exitButton_ = nullptr;
    IPushButton* runButton_ = nullptr;

    std::unique_ptr<IVBFileDialog> setProgramDialog_;
    std::unique_ptr<IVBFileDialog> loadIconDialog_;
    std::unique_ptr<IVBFileDialog> loadCmdDialog_;
    std::unique_ptr<IVBFileDialog> saveCmdDialog_;
    std::unique_ptr<IVBFileDialog> mountDialog_;
    std::unique_ptr<IVBFileDialog> locateDialog_;
    IEntryField* batNameField_ = nullptr;
    IEntryField* cmdNameField_ = nullptr;
    IEntryField* confNameField_ = nullptr;
    std::unique_ptr<IMessageBox> messageBox_;
    std::unique_ptr<IVBFileDialog> loadConfDialog_;
    std::unique_ptr<IVBFileDialog> saveConfDialog_;
};
