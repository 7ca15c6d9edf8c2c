// The display backend on FLTK: every window of the core gets a widget, a person's input goes
// back into the core through the calls the test driver makes, and modal dialogs are real
// FLTK dialogs. One backend at a time; it attaches itself to the application while it lives.
#pragma once

#include "ocl/backend.h"

#include <memory>
#include <string>
#include <unordered_map>

class Fl_Widget;
class IFrameWindow;
class View;

class FltkBackend : public IDisplayBackend {
public:
    // Opens the X display named by DISPLAY for the backend, trying again a few times while
    // the server is too busy to accept; false when there is none.
    static bool openDisplay();
    // The display openDisplay() opens, as DISPLAY names it; empty when DISPLAY is unset or empty.
    static std::string displayName();

    FltkBackend();  // needs an open display
    ~FltkBackend() override;
    FltkBackend(const FltkBackend&) = delete;
    FltkBackend& operator=(const FltkBackend&) = delete;

    // The widget showing the window, or null.
    Fl_Widget* widgetOf(const IWindow& window) const;

    void windowCreated(IWindow& window) override;
    void windowDestroyed(IWindow& window) override;
    void windowChanged(IWindow& window, IWindowAspect aspect) override;
    IFileDialogAnswer runFileDialog(const IFileDialogRequest& request) override;
    unsigned long runMessageBox(const IMessageBoxRequest& request) override;
    bool waitForInput() override;
    void wake() override;

    void showChildrenAsTold(IWindow& parent);

private:
    View* viewOf(const IWindow* window) const;
    std::unique_ptr<View> makeView(IWindow& window);
    void updateVisible(View& view);
    void followFocus();
    void moveFocusByTab(IWindow& frame, bool backwards);
    static void turnPageByKey(IFrameWindow& frame, int step);

    IDisplayBackend* previous_;
    std::unordered_map<const IWindow*, std::unique_ptr<View>> views_;
};
