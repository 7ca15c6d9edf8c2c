/*
 * Tests `IStandardNotifier` delivery. Observers are called in the order they attached and only for
 * their own id, and a second attach is ignored. Nothing is sent while notification is disabled.
 * Attaching, detaching, sending again or deleting objects during a send affects that send as the
 * expectations show.
 */
#include "ocl/notification.h"

#include "testparts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr INotificationId ping = "Test::ping";
constexpr INotificationId pong = "Test::pong";

struct NotificationTest : testing::Test {
    NotificationTest() { notifier.enableNotification(); }
    IStandardNotifier notifier;
    std::vector<std::string> log;
};

TEST_F(NotificationTest, DeliversInOrderOfAttachmentAndOnlyForTheId) {
    LoggingObserver a("a", log), b("b", log), c("c", log);
    b.handleNotificationsFor(notifier, ping);
    a.handleNotificationsFor(notifier, ping);
    c.handleNotificationsFor(notifier, pong);
    a.handleNotificationsFor(notifier, ping);  // a second attach changes nothing
    notifier.notifyObservers(ping);
    EXPECT_EQ(log, (std::vector<std::string>{"b:Test::ping", "a:Test::ping"}));
}

TEST_F(NotificationTest, SendsNothingWhileDisabled) {
    LoggingObserver a("a", log);
    a.handleNotificationsFor(notifier, ping);
    notifier.disableNotification();
    notifier.notifyObservers(ping);
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationTest, ChangesDuringASendAreSafe) {
    LoggingObserver late("late", log), skipped("skipped", log);
    FunctionConnection first([&](const INotificationEvent&) {
        log.push_back("first");
        // Although `skipped` attached before the send began, detaching it here means it is not
        // called in this send.
        skipped.stopHandlingNotificationsFor(notifier, ping);
        // `late` is not called in the send it joined during, only in the next one.
        late.handleNotificationsFor(notifier, ping);
        // The nested pong is delivered at once, before the outer ping send continues.
        notifier.notifyObservers(pong);  // nested send
    });
    LoggingObserver nested("nested", log);
    first.handleNotificationsFor(notifier, ping);
    skipped.handleNotificationsFor(notifier, ping);
    nested.handleNotificationsFor(notifier, pong);

    notifier.notifyObservers(ping);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "nested:Test::pong"}));
    log.clear();
    first.stopHandlingNotificationsFor(notifier, ping);
    notifier.notifyObservers(ping);
    EXPECT_EQ(log, (std::vector<std::string>{"late:Test::ping"}));
}

TEST_F(NotificationTest, ObserverOrNotifierDeletedDuringASend) {
    auto victim = std::make_unique<LoggingObserver>("victim", log);
    // The killer runs first and deletes the victim, so the victim logs nothing.
    FunctionConnection killer([&](const INotificationEvent&) { victim.reset(); });
    killer.handleNotificationsFor(notifier, ping);
    victim->handleNotificationsFor(notifier, ping);
    notifier.notifyObservers(ping);
    EXPECT_TRUE(log.empty());

    auto doomed = std::make_unique<IStandardNotifier>();
    doomed->enableNotification();
    // Deleting the notifier during its own send means the observer attached after the destroyer
    // logs nothing.
    FunctionConnection destroyer([&](const INotificationEvent&) { doomed.reset(); });
    LoggingObserver after("after", log);
    destroyer.handleNotificationsFor(*doomed, ping);
    after.handleNotificationsFor(*doomed, ping);
    doomed->notifyObservers(ping);
    EXPECT_TRUE(log.empty());
}

}  // namespace
