// Part framework: connections between a notification and an action, part implementation
// objects with creation brackets, and the non-visual main part.
#pragma once

#include "ocl/iexception.h"
#include "ocl/istring.h"
#include "ocl/notification.h"
#include "ocl/resources.h"

#include <memory>
#include <vector>

struct IVBMiscellaneousIds {
    static constexpr INotificationId readyId = "IVBMiscellaneousIds::readyId";
};

// An observer that runs an action for each notification it receives. Any error the action
// raises is contained here: it is reported on the result notifier, when one was made, as
// "IVBConnection::exception", and the sender goes on with its next observer.
class IVBConnection : public IObserver {
public:
    static constexpr INotificationId actionResultId = "IVBConnection::actionResult";
    static constexpr INotificationId dummyInitializationId = "IVBConnection::dummyInitialization";
    static constexpr INotificationId exceptionId = "IVBConnection::exception";

    IObserver& dispatchNotificationEvent(const INotificationEvent& event) final;

    // Made on first use, with notification enabled.
    IStandardNotifier& resultNotifier();
    // Sends "IVBConnection::actionResult" with the value; its observers run at once. A result
    // is a text or an icon handle, so any text goes out as an IString.
    void notifyResult(const IString& text) { sendResult(text); }
    void notifyResult(IPointerHandle icon) { sendResult(icon); }

    // Runs the action once, as if source had just sent "IVBConnection::dummyInitialization".
    void initialRun(IStandardNotifier& source);

protected:
    virtual void dispatchAction(const INotificationEvent& event) = 0;

private:
    template <class T>
    void sendResult(const T& value) {
        resultNotifier().notifyObservers(INotificationEventFor<T>(actionResultId, resultNotifier(), value));
    }
    void reportError(const IException& error);
    std::unique_ptr<IStandardNotifier> resultNotifier_;
};

class IVBNonGUIPartImplBase : public IStandardNotifier {
public:
    // A new copy of the text a notification carries; any other notification raises
    // "Unexpected event data type in connection".
    static void getEventData(const INotificationEvent* event, std::unique_ptr<IString>& data);
    // A new copy of the int a notification carries, else of the plain data of the class
    // library's own notifications; anything else raises the same error.
    static void getEventData(const INotificationEvent* event, std::unique_ptr<int>& data);
};

// Creation brackets: opening one may register an initialisation member; when the outermost
// bracket closes, the registered members run once each, in order of registration.
class IVBPartImplBase : public IVBNonGUIPartImplBase {
public:
    using Member = void (IVBPartImplBase::*)();
    template <class T>
    static Member member(void (T::*m)()) {
        return static_cast<Member>(m);
    }

    void openCreationBracket(Member initializer = nullptr);
    void closeCreationBracket();
    unsigned long creationDepth() const { return depth_; }

    // Closes the bracket at the end of a scope; when the scope is left by an error the
    // registered members are dropped instead of run.
    class CreationBracket {
    public:
        explicit CreationBracket(IVBPartImplBase& part, Member initializer = nullptr);
        ~CreationBracket() noexcept(false);
        CreationBracket(const CreationBracket&) = delete;
        CreationBracket& operator=(const CreationBracket&) = delete;

    private:
        IVBPartImplBase& part_;
        int errorsAtOpening_;
    };

protected:
    virtual void invokeMember(Member m) { (this->*m)(); }

private:
    unsigned long depth_ = 0;
    std::vector<Member> initializers_;
};

// The non-visual main part: a notifier that runs the application's message loop.
class IVBMain : public IStandardNotifier {
public:
    void run();
};
