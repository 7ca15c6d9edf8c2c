#include "typedname.h"

#include "fileselection.h"
#include "widgetsearch.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

// A row under the buttons, its field below the name field.
constexpr int kRowWidth = 490, kRowHeight = 30, kFieldLeft = 115, kFieldWidth = 365;

bool isEnterKey() {
    return Fl::event() == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter);
}

}  // namespace

TypedName::TypedName(Fl_File_Chooser& chooser, const std::string& preselected, Choice choice)
    : chooser_(chooser), choice_(choice), folderRow_(0, 0, kRowWidth, kRowHeight) {
    folder_ = new Fl_Output(kFieldLeft, 0, kFieldWidth, kRowHeight - 5, "Folder:");
    folderRow_.end();
    folder_->labelfont(FL_HELVETICA_BOLD);
    folder_->clear_visible_focus();
    chooser_.add_extra(&folderRow_);
    Fl_Window& window = *folderRow_.window();  // the chooser keeps its controls to itself
    folderRow_.position(0, folderRow_.y());
    field_ = firstOf<Fl_Input>(window);
    ok_ = firstOf<Fl_Return_Button>(window);
    if (!field_ || !ok_) throw std::logic_error("the file chooser lacks its name field or OK button");
    wrapOthers(window);
    field_->callback(onField, this);
    field_->when(FL_WHEN_CHANGED | FL_WHEN_ENTER_KEY_ALWAYS);
    ok_->callback(onOk, this);
    chooser_.show();
    field_->value(preselected.c_str());
    field_->position(field_->size(), 0);
    showFolder();
}

TypedName::~TypedName() { chooser_.add_extra(nullptr); }

std::string TypedName::chosen() const { return chosenPath(field_->value(), chooser_.directory()); }

void TypedName::onField(Fl_Widget*, void* self) {
    TypedName& name = *static_cast<TypedName*>(self);
    if (isEnterKey()) name.takeOrOpen();
    else name.enableOk();
}

void TypedName::onOk(Fl_Widget*, void* self) {
    TypedName& name = *static_cast<TypedName*>(self);
    if (name.choice_ == Choice::fileOrFolder) name.take();
    else name.takeOrOpen();
}

void TypedName::afterChooser(Fl_Widget* widget, void* wrapped) {
    const Wrapped& own = *static_cast<Wrapped*>(wrapped);
    own.action(widget, own.data);
    own.name->showFolder();
}

// Each control with an action of its own, the file list too (a group of its scroll bars).
void TypedName::wrapOthers(Fl_Widget& widget) {
    if (Fl_Group* group = widget.as_group())
        for (int i = 0; i < group->children(); ++i) wrapOthers(*group->child(i));
    const bool own = &widget == field_ || &widget == ok_ || &widget == folder_;
    if (own || widget.as_window() || widget.callback() == Fl_Widget::default_callback) return;
    wrapped_.push_back({this, widget.callback(), widget.user_data()});
    widget.callback(afterChooser, &wrapped_.back());
}

// A name that is a folder opens it, as a double click on it in the list does; no name takes the
// folder shown where a folder may be chosen.
void TypedName::takeOrOpen() {
    const std::string path = chosen();
    std::error_code error;
    if (!path.empty() && std::filesystem::is_directory(path, error)) {
        chooser_.directory(path.c_str());
        showFolder();
    } else if (!path.empty() || choice_ == Choice::fileOrFolder) {
        take();
    }
}

// The name given, else the folder shown, which the field then names.
void TypedName::take() {
    if (field_->size() == 0) field_->value(chooser_.directory());
    chooser_.hide();
}

// On showing a folder the chooser writes the folder's path into the field, which is no name.
void TypedName::showFolder() {
    std::string folder = chooser_.directory();
    if (!folder.ends_with('/')) folder += '/';
    if (folder == field_->value()) field_->value("");
    folder_->value(folder.c_str());
    enableOk();
}

void TypedName::enableOk() {
    if (field_->size() > 0 || choice_ == Choice::fileOrFolder) ok_->activate();
    else ok_->deactivate();
}
