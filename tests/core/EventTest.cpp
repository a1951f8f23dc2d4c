/*
 * Pins down how an Event treats its handlers, using lambdas and a small listener that write what
 * they receive into local variables. Handlers run in the order they were added. A removal takes
 * effect even within a running raise, while an addition waits for the next one. Connections are
 * then checked for lifetime: a plain one may outlive its event, and a scoped one detaches its
 * handler when it ends or is assigned over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Event.h"

namespace platform {
namespace {

// Sums the values instead of counting calls, so one Raise(3) leaves 3.
struct Listener {
    int calls = 0;
    void OnValue(int value) { calls += value; }
};

TEST(EventTest, RaiseReachesHandlersInOrderAndReportsWhetherAnyWasAttached) {
    Event<void(int)> event;
    EXPECT_FALSE(event.Raise(1));
    std::vector<int> order;
    event.Add([&](int v) { order.push_back(v); });
    event.Add([&](int v) { order.push_back(v * 10); });
    EXPECT_TRUE(event.Raise(2));
    EXPECT_EQ(order, (std::vector<int>{2, 20}));
}

TEST(EventTest, HandlerRemovedDuringRaiseIsNotCalledLater) {
    Event<void()> event;
    int second = 0;
    // Declared ahead of the first handler, which captures it by reference and uses it only once
    // the raise runs, after it has been assigned.
    Connection secondConnection;
    Connection first = event.Add([&] {
        first.Disconnect();
        secondConnection.Disconnect();
    });
    secondConnection = event.Add([&] { ++second; });
    event.Raise();
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, HandlerAddedDuringRaiseWaitsForTheNextRaise) {
    Event<void()> event;
    int late = 0;
    // Each raise adds one more inner handler. The second raise runs the one from the first and
    // adds another that waits, so the count is 1, not 2.
    event.Add([&] { event.Add([&] { ++late; }); });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, MemberHandlersAreRemovedByReceiverAndMethod) {
    Event<void(int)> event;
    Listener a;
    Listener b;
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    // Both listeners use the same method, so the receiver has to be part of the match.
    event.Remove(&a, &Listener::OnValue);
    event.Raise(3);
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.calls, 3);
}

TEST(EventTest, DelegateWithResultAnswersWithTheLastHandler) {
    Event<bool(int)> question;
    // An empty result tells "nobody answered" from an answer of false.
    EXPECT_FALSE(question.Invoke(1).has_value());
    question.Add([](int) { return true; });
    question.Add([](int v) { return v > 5; });
    // For 1 the handlers answer true, then false, and the last one counts; for 9 both say true.
    EXPECT_EQ(question.Invoke(1), false);
    EXPECT_EQ(question.Invoke(9), true);
}

TEST(EventTest, ConnectionOutlivingItsEventIsHarmless) {
    Connection connection;
    {
        Event<void()> event;
        connection = event.Add([] {});
    }
    connection.Disconnect();
    EXPECT_FALSE(connection.IsConnected());
}

TEST(EventTest, ScopedConnectionDisconnectsAtEndOfScope) {
    Event<void()> event;
    {
        ScopedConnection scoped = event.Add([] {});
        EXPECT_TRUE(event.HasSubscribers());
    }
    EXPECT_FALSE(event.HasSubscribers());
}

// Fixtures keep their subscriptions as members assigned later and in vectors: a move hands the handler over
// once, and an assignment cuts the handler held before.
TEST(EventTest, ScopedConnectionMovesHandOverAndAssignmentCutsTheOldHandler) {
    Event<void()> event;
    std::vector<int> calls;
    {
        std::vector<ScopedConnection> held;
        ScopedConnection first = event.Add([&] { calls.push_back(1); });
        // The emptied source still goes out of scope later and must not cut the handler it gave
        // away.
        held.push_back(std::move(first));
        held.emplace_back(event.Add([&] { calls.push_back(2); }));
        ScopedConnection replaced = event.Add([&] { calls.push_back(3); });
        // Cuts handler 3 at once, so the raise reaches 1, 2 and 4.
        replaced = event.Add([&] { calls.push_back(4); });
        event.Raise();
        EXPECT_EQ(calls, (std::vector<int>{1, 2, 4}));
        EXPECT_EQ(event.SubscriberCount(), 3u);
    }
    EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace
}  // namespace platform
