// Modal dialogs: FLTK's file chooser and message boxes. The core has disabled the owner frame
// before and enables it again after.
#include "ocl/fltkbackend.h"

#include "fileselection.h"
#include "messagetext.h"
#include "typedname.h"
#include "view.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <filesystem>
#include <system_error>

namespace {

constexpr unsigned long okAnswer = 1;
constexpr unsigned long yesAnswer = 6;
constexpr unsigned long noAnswer = 7;

// What the message box puts around its text: beside it the icon's column and the margins (90
// pixels), above and below it the margins and the button row (67); and a window manager's
// frame around the box, title bar included.
constexpr int kBesideText = 90 + 20;
constexpr int kAboveAndBelowText = 67 + 40;

// The text as the message box is to draw it: each line within the screen that the box shows on
// (the one under the mouse), '@' taken as itself, never as markup.
std::string shownMessage(const IString& text) {
    int x = 0, y = 0, width = 0, height = 0;
    Fl::screen_work_area(x, y, width, height);
    fl_font(fl_message_font_, fl_message_size_ < 0 ? FL_NORMAL_SIZE : fl_message_size_);
    const MessageRoom room{static_cast<double>(width - kBesideText), (height - kAboveAndBelowText) / fl_height()};
    const auto measure = [](std::string_view piece) {
        return fl_width(piece.data(), static_cast<int>(piece.size()));
    };
    return labelText(fittedMessage(text.str(), room, measure));
}

std::filesystem::path currentDirectory() {
    std::error_code error;
    return std::filesystem::current_path(error);
}

}  // namespace

IFileDialogAnswer FltkBackend::runFileDialog(const IFileDialogRequest& request) {
    const ChooserStart start =
        chooserStart(request.fileName.str(), request.filter.str(), currentDirectory());
    const char* title = !request.title.isEmpty() ? request.title.c_str() : request.saveAs ? "Save As" : "Open";
    Fl_File_Chooser chooser(start.directory.c_str(), start.filter.c_str(),
                            request.saveAs ? Fl_File_Chooser::CREATE : Fl_File_Chooser::SINGLE, title);
    if (!request.okButtonText.isEmpty()) chooser.ok_label(request.okButtonText.c_str());
    const TypedName name(chooser, start.fileName,
                         request.folders ? TypedName::Choice::fileOrFolder : TypedName::Choice::file);
    while (chooser.shown()) Fl::wait();
    const std::string chosen = name.chosen();
    if (chosen.empty()) return {};
    return {true, IString(chosen)};
}

// Information has one OK button; a question Yes and No, where Escape and closing mean No.
unsigned long FltkBackend::runMessageBox(const IMessageBoxRequest& request) {
    fl_message_title(request.title.c_str());
    const std::string text = shownMessage(request.text);
    if (!request.question) {
        fl_message("%s", text.c_str());
        return okAnswer;
    }
    // FLTK lays buttons out from the right: "No" at the right, "Yes" left of it and the default.
    const int pressed = fl_choice_n("%s", "No", "Yes", nullptr, text.c_str());
    return pressed == 1 ? yesAnswer : noAnswer;
}
