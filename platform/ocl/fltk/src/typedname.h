// The name field of an open FLTK file chooser, made to hold what the user types. The chooser's
// own field completes names and reads a relative one against the process's working folder,
// rewriting the field as the user types; here a name is taken as typed, in the folder shown,
// which a line below the buttons names. A chooser that also chooses folders takes the folder
// shown when no name is given, and the folder named when OK is pressed.
#pragma once

#include <FL/Fl_Group.H>

#include <list>
#include <string>

class Fl_File_Chooser;
class Fl_Input;
class Fl_Output;
class Fl_Return_Button;
class Fl_Widget;

class TypedName {
public:
    enum class Choice { file, fileOrFolder };
    // Shows the chooser, its field holding "preselected", all of it selected, so that typing
    // replaces it.
    TypedName(Fl_File_Chooser& chooser, const std::string& preselected, Choice choice);
    ~TypedName();
    TypedName(const TypedName&) = delete;
    TypedName& operator=(const TypedName&) = delete;

    // The path the field names once the chooser has closed; empty when it was cancelled.
    std::string chosen() const;

private:
    // A chooser control's own action, which runs before this one looks at the field.
    struct Wrapped {
        TypedName* name;
        void (*action)(Fl_Widget*, void*);
        void* data;
    };
    static void onField(Fl_Widget*, void* self);
    static void onOk(Fl_Widget*, void* self);
    static void afterChooser(Fl_Widget* widget, void* wrapped);
    void wrapOthers(Fl_Widget& widget);
    void takeOrOpen();
    void take();
    void showFolder();
    void enableOk();

    Fl_File_Chooser& chooser_;
    Choice choice_;
    Fl_Input* field_;
    Fl_Return_Button* ok_;
    Fl_Group folderRow_;
    Fl_Output* folder_;  // the row's
    std::list<Wrapped> wrapped_;  // stays in place: the controls hold pointers into it
};
