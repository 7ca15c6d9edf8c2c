// The program section's four controls as plain values, for the logic's tables.
#pragma once

#include "logic/programsection.h"

// Stores each of the four controls as a field, so the section logic can run against plain values.
// Each getter returns its field unchanged, and each setter overwrites it.
struct ProgramValues : ProgramControls {
    std::string path;
    bool eatmemOn = false;
    // Starts at "64", so a fresh object reports an eatmem size before any setter has run.
    std::string size = "64";
    bool close = false;

    std::string programPath() const override { return path; }
    void setProgramPath(const std::string& p) override { path = p; }
    bool eatmem() const override { return eatmemOn; }
    void setEatmem(bool on) override { eatmemOn = on; }
    std::string eatmemSize() const override { return size; }
    void setEatmemSize(const std::string& s) override { size = s; }
    bool closeOnExit() const override { return close; }
    void setCloseOnExit(bool on) override { close = on; }
};
