// Modal dialogs: FLTK's file chooser and message boxes. The core has disabled the owner frame
// before and enables it again after.
#include "ocl/fltkbackend.h"

#include "fileselection.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr unsigned long okAnswer = 1;
constexpr unsigned long yesAnswer = 6;
constexpr unsigned long noAnswer = 7;

Fl_File_Input* fileNameField(Fl_Group& group) {
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget* child = group.child(i);
        if (auto* field = dynamic_cast<Fl_File_Input*>(child)) return field;
        if (Fl_Group* inner = child->as_group())
            if (Fl_File_Input* field = fileNameField(*inner)) return field;
    }
    return nullptr;
}

// The chooser preselects a name by selecting its whole path in the name field, and reads a
// typed name against the process's working folder; selecting only the name keeps the folder.
void selectNameOnly(const std::string& name) {
    Fl_Window* chooserWindow = Fl::modal();
    Fl_File_Input* field = chooserWindow ? fileNameField(*chooserWindow) : nullptr;
    if (!field) return;
    const int end = field->size();
    field->position(end, std::max(0, end - static_cast<int>(name.size())));
}

std::filesystem::path currentDirectory() {
    std::error_code error;
    return std::filesystem::current_path(error);
}

}  // namespace

IFileDialogAnswer FltkBackend::runFileDialog(const IFileDialogRequest& request) {
    const ChooserStart start = chooserStart(request.fileName.str(), currentDirectory());
    const char* title = !request.title.isEmpty() ? request.title.c_str() : request.saveAs ? "Save As" : "Open";
    Fl_File_Chooser chooser(start.directory.c_str(), start.filter.c_str(),
                            request.saveAs ? Fl_File_Chooser::CREATE : Fl_File_Chooser::SINGLE, title);
    if (!request.okButtonText.isEmpty()) chooser.ok_label(request.okButtonText.c_str());
    if (!start.fileName.empty()) chooser.value((std::filesystem::path(start.directory) / start.fileName).c_str());
    chooser.show();
    if (!start.fileName.empty()) selectNameOnly(start.fileName);
    while (chooser.shown()) Fl::wait();
    if (chooser.count() == 0 || !chooser.value()) return {};
    return {true, IString(chooser.value())};
}

// Information has one OK button; a question Yes and No, where Escape and closing mean No.
unsigned long FltkBackend::runMessageBox(const IMessageBoxRequest& request) {
    fl_message_title(request.title.c_str());
    if (!request.question) {
        fl_message("%s", request.text.c_str());
        return okAnswer;
    }
    // FLTK lays buttons out from the right: "No" at the right, "Yes" left of it and the default.
    const int pressed = fl_choice_n("%s", "No", "Yes", nullptr, request.text.c_str());
    return pressed == 1 ? yesAnswer : noAnswer;
}
