/*
 * Shows file dialogs and message boxes modally through the application's display backend and turns
 * the answers into the dialog's state. Each show builds a request from the settings, runs the
 * backend inside runModal and reads the answer only after owner and focus are restored.
 */
#include "ocl/dialogs.h"

#include "ocl/application.h"
#include "ocl/iexception.h"

#include <string_view>

namespace {
ICurrentApplication& app() { return ICurrentApplication::current(); }

bool isPattern(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }
}  // namespace

IVBFileDialog& IVBFileDialog::setFileName(const IString& fileName) {
    initialFileName_ = fileName;
    // Example: "*.txt" sets both the initial name and the filter, "notes.txt" only the initial
    // name.
    if (fileName.isEmpty() || isPattern(fileName.str())) filter_ = fileName;
    return *this;
}

IVBFileDialog& IVBFileDialog::setTitle(const IString& title) {
    title_ = title;
    return *this;
}

IVBFileDialog& IVBFileDialog::setOKButtonText(const IString& text) {
    okButtonText_ = text;
    return *this;
}

IVBFileDialog& IVBFileDialog::setOpenDialog() {
    mode_ = Mode::open;
    return *this;
}

IVBFileDialog& IVBFileDialog::setOpenFileOrFolderDialog() {
    mode_ = Mode::openFileOrFolder;
    return *this;
}

IVBFileDialog& IVBFileDialog::setSaveAsDialog() {
    mode_ = Mode::saveAs;
    return *this;
}

IVBFileDialog& IVBFileDialog::showModally(IWindow*, IFileDialog::Style, IHandler*) {
    const IFileDialogRequest request{owner_,        title_,           initialFileName_, filter_,
                                     okButtonText_, isSaveAsDialog(), choosesFolders()};
    IFileDialogAnswer answer;
    app().runModal(owner_, [&] {
        if (IDisplayBackend* backend = app().backend()) answer = backend->runFileDialog(request);
    });
    // Observers of pressedOkId run after runModal, with the owner already enabled again; a
    // cancelled dialog keeps any earlier choice.
    if (answer.ok) {
        chosen_ = true;
        chosenFileName_ = answer.fileName;
        initialFileName_ = answer.fileName;
        notifyObservers(pressedOkId);
    }
    return *this;
}

const IString& IVBFileDialog::fileName(unsigned long index) const {
    // Only index 0 exists, and only after an OK.
    if (!chosen_ || index != 0) throw IException("No file name was chosen in the file dialog");
    return chosenFileName_;
}

IMessageBox& IMessageBox::setTitle(const IString& title) {
    title_ = title;
    return *this;
}

IMessageBox::Response IMessageBox::show(const IString& text, Severity) {
    return show(text, okButton | informationIcon);
}

IMessageBox::Response IMessageBox::show(const IString& text, const Style& style) {
    const bool question = style.contains(yesNoButton);
    const IMessageBoxRequest request{owner_, title_, text, question};
    unsigned long answer = 0;
    app().runModal(owner_, [&] {
        if (IDisplayBackend* backend = app().backend()) answer = backend->runMessageBox(request);
    });
    // A box without yesNoButton always returns ok; a question returns yes only for the exact yes
    // code, anything else is no.
    if (!question) return ok;
    return answer == yes ? yes : no;
}
