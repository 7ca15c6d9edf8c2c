// The window tests' fixture: the test frame shown by the FLTK backend on a real X server,
// with real input through xdotool; skipped when no display can be had.
#pragma once

#include "ocl/application.h"
#include "ocl/fltkbackend.h"
#include "testframe.h"
#include "xsession.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Log = std::vector<std::string>;

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string missing = XServer::ensure();
        if (!missing.empty()) GTEST_SKIP() << "window tests skipped: " << missing;
        ICurrentApplication::current().reset();
        backend_ = makeBackend();
        ui_ = std::make_unique<TestFrame>();
        window_ = widget(ui_->frame).as_window();
        while (!window_->visible()) Fl::wait(0.01);
        XInput::settle();
        input_ = std::make_unique<XInput>(*window_);
        ui_->log.clear();
    }
    void TearDown() override {
        ui_.reset();
        backend_.reset();
        ICurrentApplication::current().reset();
    }

    virtual std::unique_ptr<FltkBackend> makeBackend() { return std::make_unique<FltkBackend>(); }

    Fl_Widget& widget(const IWindow& window) const {
        Fl_Widget* shown = backend_->widgetOf(window);
        if (!shown) throw std::logic_error("window without a widget");
        return *shown;
    }
    void clickOn(const IWindow& window, int dx = -1, int dy = -1) {
        const Fl_Widget& w = widget(window);
        input_->click(w.x() + (dx < 0 ? w.w() / 2 : dx), w.y() + (dy < 0 ? w.h() / 2 : dy));
    }
    // The log from the first entry that starts with "from".
    Log logFrom(const std::string& from) const {
        const Log& log = ui_->log;
        const auto start = std::find_if(log.begin(), log.end(), [&](const std::string& e) { return e.starts_with(from); });
        return Log(start, log.end());
    }

    std::unique_ptr<FltkBackend> backend_;
    std::unique_ptr<TestFrame> ui_;
    Fl_Window* window_ = nullptr;
    std::unique_ptr<XInput> input_;
};
