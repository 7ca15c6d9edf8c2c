// Modal dialogs: the file dialog part and the message box. Both disable their owner while
// they run and ask the display backend for the answer; with no backend a file dialog is
// cancelled and a message box closed (OK, or No to a question).
#pragma once

#include "ocl/istring.h"
#include "ocl/notification.h"
#include "ocl/style.h"

class IHandler;
class IWindow;

struct IFileDialog {
    using Style = IStyle;
    static Style defaultStyle() { return Style(); }
};

class IVBFileDialog : public IStandardNotifier {
public:
    static constexpr INotificationId pressedOkId = "IVBFileDialog::pressedOkId";
    explicit IVBFileDialog(IWindow* owner = nullptr) : owner_(owner) {}

    IWindow* owner() const { return owner_; }
    // The file name or pattern shown at the next opening; OK replaces it with the choice.
    // A pattern (a name holding '*' or '?') is also the filter the dialog offers; a file's path
    // keeps the filter, so a remembered file opens among the files the dialog is for; an empty
    // name offers all files.
    const IString& initialFileName() const { return initialFileName_; }
    IVBFileDialog& setFileName(const IString& fileName);
    const IString& title() const { return title_; }
    IVBFileDialog& setTitle(const IString& title);
    const IString& okButtonText() const { return okButtonText_; }
    IVBFileDialog& setOKButtonText(const IString& text);

    // Open, open a file or a folder, or save as; a dialog is an open dialog until told
    // otherwise. The mode is taken when the dialog is shown, so a change made while it opens
    // counts at the next showing.
    IVBFileDialog& setOpenDialog();
    IVBFileDialog& setOpenFileOrFolderDialog();
    IVBFileDialog& setSaveAsDialog();
    bool isSaveAsDialog() const { return mode_ == Mode::saveAs; }
    bool choosesFolders() const { return mode_ == Mode::openFileOrFolder; }

    // Disables the owner, runs, enables the owner again, then on OK sends
    // "IVBFileDialog::pressedOkId".
    IVBFileDialog& showModally(IWindow* parent = nullptr, IFileDialog::Style style = IFileDialog::defaultStyle(),
                               IHandler* handler = nullptr);
    // The name chosen with OK; raises while none was ever chosen.
    const IString& fileName(unsigned long index = 0) const;

private:
    IWindow* owner_;
    IString initialFileName_;
    IString filter_;
    IString title_;
    IString okButtonText_;
    enum class Mode { open, openFileOrFolder, saveAs };
    Mode mode_ = Mode::open;
    bool chosen_ = false;
    IString chosenFileName_;
};

class IMessageBox {
public:
    enum Severity { information };
    enum Response : unsigned long { ok = 1, cancel = 2, yes = 6, no = 7 };
    using Style = IStyle;
    static constexpr Style okButton{1ul << 0};
    static constexpr Style yesNoButton{1ul << 1};
    static constexpr Style informationIcon{1ul << 2};
    static constexpr Style questionIcon{1ul << 3};

    explicit IMessageBox(IWindow* owner) : owner_(owner) {}
    IMessageBox& setTitle(const IString& title);
    const IString& title() const { return title_; }

    // Information: one OK button; the answer is always ok.
    Response show(const IString& text, Severity severity);
    // With yesNoButton the answer is yes only when Yes was pressed, else no.
    Response show(const IString& text, const Style& style);

private:
    IWindow* owner_;
    IString title_;
};
