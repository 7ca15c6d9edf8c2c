// kvfront's frame made inside the test process on the X display, with the FLTK backend: the
// test reaches every window and widget and reads the pixels, while a person's part (tabs,
// clicks, keys) still comes as real input through xdotool. Its work folder, profile and TEMP
// are prepared as KvfrontSession prepares them; the process works in that folder meanwhile.
#pragma once

#include "kvfrontsession.h"
#include "ocl/rgbaimage.h"

#include <filesystem>
#include <memory>
#include <string>

class Fl_Widget;
class Fl_Window;
class FltkBackend;
class IWindow;
class XInput;
class kvmain;

class LiveKvfront {
public:
    explicit LiveKvfront(const KvfrontSetup& setup = {});  // the display must be there
    ~LiveKvfront();
    LiveKvfront(const LiveKvfront&) = delete;
    LiveKvfront& operator=(const LiveKvfront&) = delete;

    // The window of the frame's id plus that offset (kvid); raises when there is none.
    IWindow& window(unsigned long offset) const;
    Fl_Widget& widget(const IWindow& window) const;  // raises when it has none
    Fl_Window& frameWindow() const { return *frameWindow_; }

    void turnTo(int pageIndex);  // a click on the tab, tab order, "Program" is 0
    void clickOn(const IWindow& control);  // in its middle
    void type(const std::string& text);
    void key(const std::string& keys);  // such as "Tab"
    RgbaImage screenshot() const;  // the frame's client area, once all is drawn

private:
    testsupport::TempDir dir_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<FltkBackend> backend_;
    std::unique_ptr<kvmain> main_;
    Fl_Window* frameWindow_ = nullptr;
    std::unique_ptr<XInput> input_;
};
