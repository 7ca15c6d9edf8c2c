// The program section's four controls on the pages: the Program page's program entry and the
// System page's "Eatmem", its size and "Close Kavrun on exit"; converts to IString at the edge.
#pragma once

#include "logic/programsection.h"

class kvguiImpl;

class ProgramPageControls : public ProgramControls {
public:
    explicit ProgramPageControls(kvguiImpl& impl) : impl_(impl) {}

    std::string programPath() const override;
    void setProgramPath(const std::string& path) override;
    bool eatmem() const override;
    void setEatmem(bool on) override;
    std::string eatmemSize() const override;
    void setEatmemSize(const std::string& size) override;
    bool closeOnExit() const override;
    void setCloseOnExit(bool on) override;

private:
    kvguiImpl& impl_;
};
