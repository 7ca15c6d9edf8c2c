// The connection of a part implementation object: one notification of one part runs one member
// of the owner, given the event. The owner is not owned; the base contains the action's errors.
#pragma once

#include "ocl/parts.h"

template <class Owner>
class MemberConnection : public IVBConnection {
public:
    using Action = void (Owner::*)(const INotificationEvent&);
    MemberConnection(Owner* owner, Action action) : owner_(owner), action_(action) {}

protected:
    void dispatchAction(const INotificationEvent& event) override { (owner_->*action_)(event); }

private:
    Owner* owner_;
    Action action_;
};

class kvguiImpl;
class kvmainImpl;
using kvguiConn = MemberConnection<kvguiImpl>;
using kvmainConn = MemberConnection<kvmainImpl>;
