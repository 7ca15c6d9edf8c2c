/*
 * Tests connection actions and part helpers. Errors thrown by an action are reported on its result
 * notifier, results go straight to their consumers, and `initialRun` sends a dummy event.
 * `getEventData` checks the event's data type. `CreationBracket` defers initialisers to the
 * outermost bracket, and a guard flag stops two connections from copying back and forth.
 */
#include "ocl/dialogs.h"
#include "ocl/parts.h"
#include "ocl/resources.h"
#include "ocl/testdriver.h"
#include "ocl/textcontrols.h"

#include "testparts.h"

#include <gtest/gtest.h>

namespace {

constexpr INotificationId ping = "Test::ping";

struct ConnectionTest : testing::Test {
    ConnectionTest() { source.enableNotification(); }
    IStandardNotifier source;
    std::vector<std::string> log;
};

TEST_F(ConnectionTest, AnErrorStopsOnlyItsOwnActionAndIsReportedOnTheResultNotifier) {
    // Each action's error is reported on its own result notifier, and the next connection still
    // runs.
    FunctionConnection failing([&](const INotificationEvent&) {
        log.push_back("before");
        throw IException("broken");
    });
    // A thrown value that is not an `IException` is reported with the text "Unknown exception in
    // connection".
    FunctionConnection unknown([&](const INotificationEvent&) { throw 42; });
    FunctionConnection next([&](const INotificationEvent&) { log.push_back("next"); });
    FunctionConnection errors([&](const INotificationEvent& event) {
        auto& error = dynamic_cast<const INotificationEventFor<IException>&>(event);
        log.push_back("error:" + error.value().text().str());
    });
    for (FunctionConnection* c : {&failing, &unknown, &next}) c->handleNotificationsFor(source, ping);
    errors.handleNotificationsFor(failing.resultNotifier(), IVBConnection::exceptionId);
    errors.handleNotificationsFor(unknown.resultNotifier(), IVBConnection::exceptionId);

    source.notifyObservers(ping);
    // Each error is logged before the next connection runs, so reporting happens within the same
    // send.
    EXPECT_EQ(log, (std::vector<std::string>{"before", "error:broken",
                                             "error:Unknown exception in connection", "next"}));
}

TEST_F(ConnectionTest, ResultReachesItsConsumerBeforeTheProducerReturns) {
    // The pointer is filled in after construction, because the lambda cannot name `producer`
    // inside its own initialiser.
    FunctionConnection* producerSelf = nullptr;
    FunctionConnection producer([&](const INotificationEvent&) {
        producerSelf->notifyResult(std::string("mount c \"/\""));  // any text arrives as a text
        log.push_back("producer done");
    });
    producerSelf = &producer;
    FunctionConnection consumer([&](const INotificationEvent& event) {
        std::unique_ptr<IString> text;
        IVBNonGUIPartImplBase::getEventData(&event, text);
        log.push_back("got " + text->str());
    });
    producer.handleNotificationsFor(source, ping);
    consumer.handleNotificationsFor(producer.resultNotifier(), IVBConnection::actionResultId);
    source.notifyObservers(ping);
    // `notifyResult` delivers to the consumer before the producer's action goes on.
    EXPECT_EQ(log, (std::vector<std::string>{"got mount c \"/\"", "producer done"}));
}

// `initialRun` sends the "IVBConnection::dummyInitialization" id with the given notifier as the
// source.
TEST_F(ConnectionTest, InitialRunCarriesTheDummyIdAndTheUsualSource) {
    FunctionConnection connection([&](const INotificationEvent& event) {
        log.push_back(std::string(event.notificationId()));
        EXPECT_EQ(&event.notifier(), &source);
    });
    connection.initialRun(source);
    EXPECT_EQ(log, (std::vector<std::string>{"IVBConnection::dummyInitialization"}));
}

// An int is read from a plain event's data (0 here) or from an int event (7). Text is read only
// from a text event. Any other pairing, including the pointer handle event for either target,
// raises.
TEST(EventData, TextAndIntByKindOfNotification) {
    IStandardNotifier notifier;
    const INotificationEvent plain(IWindow::focusId, notifier, 0);
    const INotificationEventFor<int> number(ping, notifier, 7);
    const INotificationEventFor<IString> text(IVBConnection::actionResultId, notifier, IString("x"));
    const INotificationEventFor<IPointerHandle> icon(IVBConnection::actionResultId, notifier, IPointerHandle(5));

    std::unique_ptr<int> value;
    IVBNonGUIPartImplBase::getEventData(&plain, value);
    EXPECT_EQ(*value, 0);
    IVBNonGUIPartImplBase::getEventData(&number, value);
    EXPECT_EQ(*value, 7);
    std::unique_ptr<IString> copy;
    IVBNonGUIPartImplBase::getEventData(&text, copy);
    EXPECT_EQ(copy->str(), "x");

    // Returns the exception's text, or "nothing raised", so a failure shows what actually
    // happened.
    const auto raises = [](auto call) {
        try {
            call();
        } catch (const IException& error) {
            return error.text().str();
        }
        return std::string("nothing raised");
    };
    using Events = std::initializer_list<const INotificationEvent*>;
    for (const INotificationEvent* other : Events{&text, &icon})
        EXPECT_EQ(raises([&] { IVBNonGUIPartImplBase::getEventData(other, value); }),
                  "Unexpected event data type in connection");
    for (const INotificationEvent* other : Events{&plain, &number, &icon})
        EXPECT_EQ(raises([&] { IVBNonGUIPartImplBase::getEventData(other, copy); }),
                  "Unexpected event data type in connection");
}

// A part with two initialisation members and creation members that nest.
class BracketPart : public IVBPartImplBase {
public:
    std::vector<std::string> log;
    void makeOuter() {
        // Each bracket registers an initialiser. Only the outermost bracket's close runs them,
        // each through `invokeMember`, which this class overrides to log "invoke".
        CreationBracket bracket(*this, member(&BracketPart::initOuter));
        log.push_back("outer");
        makeInner();
    }
    void makeInner() {
        CreationBracket bracket(*this, member(&BracketPart::initInner));
        log.push_back("inner");
    }
    void makeFailing() {
        CreationBracket bracket(*this, member(&BracketPart::initOuter));
        throw IException("failed");
    }
    void initOuter() { log.push_back("initOuter"); }
    void initInner() { log.push_back("initInner"); }

protected:
    void invokeMember(Member m) override {
        log.push_back("invoke");
        IVBPartImplBase::invokeMember(m);
    }
};

TEST(CreationBrackets, OutermostCloseRunsInitialisersOnceInRegistrationOrder) {
    BracketPart part;
    part.makeOuter();
    // Both bodies run before any initialiser, and the initialisers run in the order their brackets
    // opened: outer, then inner.
    EXPECT_EQ(part.log, (std::vector<std::string>{"outer", "inner", "invoke", "initOuter", "invoke",
                                                  "initInner"}));
    part.log.clear();
    part.makeInner();  // on its own, its bracket is the outermost
    EXPECT_EQ(part.log, (std::vector<std::string>{"inner", "invoke", "initInner"}));
    EXPECT_EQ(part.creationDepth(), 0u);
}

TEST(CreationBrackets, BracketLeftByAnErrorDropsItsInitialisers) {
    BracketPart part;
    // The bracket is left by the exception, so the depth is back to 0 and `initOuter` never runs,
    // as the log shows.
    EXPECT_THROW(part.makeFailing(), IException);
    EXPECT_EQ(part.creationDepth(), 0u);
    part.makeInner();
    EXPECT_EQ(part.log, (std::vector<std::string>{"inner", "invoke", "initInner"}));
}

// An entry field and a file dialog kept in step both ways under one guard flag.
struct GuardedCopyTest : testing::Test {
    GuardedCopyTest() {
        field.enableNotification();
        dialog.enableNotification();
        toDialog.handleNotificationsFor(field, ITextControl::textId);
        toField.handleNotificationsFor(dialog, IVBFileDialog::pressedOkId);
    }
    // Skips the copy while another copy is running. The catch clears the flag before rethrowing,
    // so a failed copy cannot leave the guard set.
    template <class Copy>
    void guarded(Copy copy) {
        if (guard) return;
        guard = true;
        try {
            copy();
        } catch (...) {
            guard = false;
            throw;
        }
        guard = false;
    }

    TestDriver driver;
    IEntryField field{20, nullptr, nullptr};
    IVBFileDialog dialog;
    bool guard = false;
    int copiesToDialog = 0;
    // Copies the field's text into the dialog's initial name and counts each copy.
    FunctionConnection toDialog{[this](const INotificationEvent&) {
        guarded([&] {
            ++copiesToDialog;
            dialog.setFileName(field.text());
        });
    }};
    // Copies the chosen name into the field. This raises while nothing has been chosen.
    FunctionConnection toField{[this](const INotificationEvent&) {
        guarded([&] { field.setText(dialog.fileName()); });
    }};
};

TEST_F(GuardedCopyTest, OkCopiesIntoTheFieldWithoutEcho) {
    driver.answerFileDialog("/games/doom.exe");
    dialog.showModally();
    EXPECT_EQ(field.text().str(), "/games/doom.exe");
    // Setting the field fires `toDialog`, but the guard is still set, so nothing is copied back.
    EXPECT_EQ(copiesToDialog, 0);
    EXPECT_FALSE(guard);

    driver.typeInto(field, "x");
    // Typing copies the field's new text into the dialog once.
    EXPECT_EQ(dialog.initialFileName().str(), "/games/doom.exex");
    EXPECT_EQ(copiesToDialog, 1);
}

TEST_F(GuardedCopyTest, FailedInitialRunChangesNothingAndClearsTheGuard) {
    field.setText("kept");
    copiesToDialog = 0;
    // The raise inside the connection is caught. The field keeps its text, and the guard is
    // cleared, so a later keystroke copies again.
    toField.initialRun(dialog);  // nothing chosen yet: fileName raises
    EXPECT_EQ(field.text().str(), "kept");
    EXPECT_FALSE(guard);
    driver.typeInto(field, "!");
    EXPECT_EQ(copiesToDialog, 1);
}

}  // namespace
