// The main part's implementation: the ready connection and the frame it makes and shows.
// Deletes the frame before the connection.
#pragma once

#include "memberconnection.h"

#include <memory>
#include <optional>
#include <string>

class kvgui;
class kvmain;

class kvmainImpl : public IVBPartImplBase {
public:
    kvmainImpl();
    ~kvmainImpl() override;

    virtual void initializeWithOwner(kvmain* owner);
    virtual void attachToOwner(kvmain* owner);
    // Makes the frame hidden, once; an error while it is built or loaded is kept as the start
    // failure instead, and no frame is left.
    virtual void makeFrame();
    void showFrame(const INotificationEvent& event);

    kvgui* frame() const { return frame_.get(); }
    const std::optional<std::string>& startFailure() const { return startFailure_; }

protected:
    void invokeMember(Member m) override { (this->*m)(); }

private:
    std::unique_ptr<kvmainConn> readyConn_;
    kvmain* owner_ = nullptr;
    unsigned long windowId_ = 0;
    std::unique_ptr<kvgui> frame_;
    std::optional<std::string> startFailure_;
};
