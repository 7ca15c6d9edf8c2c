// The seam to a drawing backend. The core holds every bit of state; a backend only shows it
// and feeds a person's input back through the same public calls the test driver makes.
//
// - windowCreated: a window is fully constructed (called once, by its most derived library
//   class). windowDestroyed: it is going away; drop the widget.
// - windowChanged: an aspect of a window's visible state changed; read it from the window.
// - runFileDialog, runMessageBox: a modal dialog wants its answer. The core has already
//   disabled the owner and taken the focus away; it restores both afterwards.
// - waitForInput: the message loop is idle; block until input arrived (and was fed into the
//   core), or return false when no input can come any more.
// - wake: another thread posted a message; make a waitForInput that blocks (or the next one)
//   return. Called from that thread.
#pragma once

#include "ocl/istring.h"

class IWindow;

enum class IWindowAspect {
    text,        // text of a control, title of a frame, tab text of a notebook page
    enabled,
    visible,
    focus,
    items,       // spin button items, list box lines
    selection,   // check box state, list box selection, notebook top page, editor cursor
    image,       // icon or bitmap
    appearance,  // any other setting: read-only, limit, alignment, client, sizes, colours
};

struct IFileDialogRequest {
    IWindow* owner = nullptr;
    IString title;         // empty: the platform's default
    IString fileName;      // file name or pattern shown at opening
    IString filter;        // the patterns offered; empty: all files
    IString okButtonText;  // empty: the platform's default
    bool saveAs = false;
    bool folders = false;  // an open dialog that also chooses a folder
};

struct IFileDialogAnswer {
    bool ok = false;
    IString fileName;
};

struct IMessageBoxRequest {
    IWindow* owner = nullptr;
    IString title;
    IString text;
    bool question = false;  // Yes and No buttons; otherwise information with OK
};

// The answer is the window system's button id: 1 OK, 6 Yes, 7 No; anything else closes.
class IDisplayBackend {
public:
    virtual ~IDisplayBackend() = default;
    virtual void windowCreated(IWindow&) {}
    virtual void windowDestroyed(IWindow&) {}
    virtual void windowChanged(IWindow&, IWindowAspect) {}
    virtual IFileDialogAnswer runFileDialog(const IFileDialogRequest& request) = 0;
    virtual unsigned long runMessageBox(const IMessageBoxRequest& request) = 0;
    virtual bool waitForInput() = 0;
    virtual void wake() {}
};
