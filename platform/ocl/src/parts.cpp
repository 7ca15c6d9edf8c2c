/*
 * Connections turn notifications into actions and pass any exception from the action to observers
 * of an optional result notifier instead of letting it propagate. Non-GUI parts pull typed values
 * out of events. Part implementations defer initializer members until the outermost creation
 * bracket closes. A guard object opens a bracket and, at scope exit, closes it or abandons it
 * depending on whether an exception is unwinding.
 */
#include "ocl/parts.h"

#include "ocl/application.h"

#include <exception>
#include <typeinfo>

namespace {
constexpr const char* unexpectedEventData = "Unexpected event data type in connection";
}  // namespace

IObserver& IVBConnection::dispatchNotificationEvent(const INotificationEvent& event) {
    try {
        dispatchAction(event);
    } catch (const IException& error) {
        reportError(error);
    } catch (...) {
        // Exceptions that are not IException are reported with a generic message.
        reportError(IException("Unknown exception in connection"));
    }
    return *this;
}

void IVBConnection::reportError(const IException& error) {
    // Without a result notifier the error is dropped, since nothing could observe it.
    if (!resultNotifier_) return;
    try {
        resultNotifier_->notifyObservers(
            INotificationEventFor<IException>(exceptionId, *resultNotifier_, error));
    } catch (...) {
        // An error while reporting an error stays here too.
    }
}

IStandardNotifier& IVBConnection::resultNotifier() {
    if (!resultNotifier_) {
        resultNotifier_ = std::make_unique<IStandardNotifier>();
        // The notifier is created on first request with notification enabled, so observers added
        // later receive errors.
        resultNotifier_->enableNotification();
    }
    return *resultNotifier_;
}

void IVBConnection::initialRun(IStandardNotifier& source) {
    // Runs the action once with the dummy initialization id, as if the source had fired.
    dispatchNotificationEvent(INotificationEvent(dummyInitializationId, source));
}

void IVBNonGUIPartImplBase::getEventData(const INotificationEvent* event,
                                         std::unique_ptr<IString>& data) {
    const auto* text = dynamic_cast<const INotificationEventFor<IString>*>(event);
    if (!text) throw IException(unexpectedEventData);
    data = std::make_unique<IString>(text->value());
}

void IVBNonGUIPartImplBase::getEventData(const INotificationEvent* event, std::unique_ptr<int>& data) {
    // An int event gives its value, and a plain event gives its eventData narrowed to int; any
    // other event type, or a null event, throws.
    if (const auto* number = dynamic_cast<const INotificationEventFor<int>*>(event))
        data = std::make_unique<int>(number->value());
    else if (event && typeid(*event) == typeid(INotificationEvent))
        data = std::make_unique<int>(static_cast<int>(event->eventData()));
    else
        throw IException(unexpectedEventData);
}

void IVBPartImplBase::openCreationBracket(Member initializer) {
    // Brackets nest; only the outermost close runs the queued initializers.
    ++depth_;
    if (initializer) initializers_.push_back(initializer);
}

void IVBPartImplBase::closeCreationBracket() {
    // A close with no open bracket does nothing, and an inner close only lowers the depth.
    if (depth_ == 0 || --depth_ > 0) return;
    // The initializers are moved out before any runs, so one queued by a running initializer goes
    // into a fresh list.
    const std::vector<Member> toRun = std::move(initializers_);
    initializers_.clear();
    for (Member m : toRun) invokeMember(m);
}

IVBPartImplBase::CreationBracket::CreationBracket(IVBPartImplBase& part, Member initializer)
    : part_(part), errorsAtOpening_(std::uncaught_exceptions()) {
    part_.openCreationBracket(initializer);
}

IVBPartImplBase::CreationBracket::~CreationBracket() noexcept(false) {
    // A normal exit closes the bracket. During unwinding the guard only lowers the depth, and at
    // the outermost level it discards the queued initializers without running them.
    if (std::uncaught_exceptions() == errorsAtOpening_) {
        part_.closeCreationBracket();
    } else if (--part_.depth_ == 0) {
        part_.initializers_.clear();
    }
}

void IVBMain::run() { ICurrentApplication::current().run(); }
