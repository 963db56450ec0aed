/*
 * Fixes the order and the bookkeeping of event dispatch between EventSource and EventSink, above
 * all when connections change while an event is being delivered. Each RecordingSink writes its
 * name into a log shared with the test and can then run an action that connects, disconnects,
 * destroys or fires again. Tests set up the sinks with AddSink, fire with FirePing and compare the
 * log, whose order is the order of the calls. Both sides know of each other, so destroying either
 * one must clear the connection on the other.
 */
#include "foundation/events/eventbus.h"

#include "support/categorylog.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Sinks receive the event by reference, so replies adds up over the whole dispatch and equals the
// number of deliveries.
struct PingEvent : Event {
    int replies = 0;
};

struct OtherEvent : Event {};

using Log = std::vector<std::string>;

// A sink that writes what reaches it into a shared log and can run an action from inside
// its handler.
class RecordingSink : public EventSink {
public:
    RecordingSink(std::string name, Log& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }

    // Runs after the sink has logged the event, so the sink's own entry comes before whatever the
    // action causes.
    std::function<void(EventSource*)> duringEvent;

    void OnConnect(EventSource*) override { m_log.push_back(m_name + " connect"); }
    void OnDisconnect(EventSource*) override { m_log.push_back(m_name + " disconnect"); }
    bool OnEvent(EventSource* source, Event& event) override
    {
        if (auto* ping = dynamic_cast<PingEvent*>(&event)) {
            ++ping->replies;
            m_log.push_back(m_name);
        } else {
            m_log.push_back(m_name + " other");
        }
        // A copy runs, so that the action may replace itself.
        if (auto action = duringEvent)
            action(source);
        return true;
    }

private:
    std::string m_name;
    Log& m_log;
};

class EventBus : public ::testing::Test {
protected:
    RecordingSink& AddSink(const std::string& name, EventSource& to)
    {
        // The source keeps the sink's address, so sinks are held by pointer: growing the vector
        // moves the pointers, not the sinks.
        auto& sink = *sinks.emplace_back(std::make_unique<RecordingSink>(name, log));
        to.Connect(&sink);
        return sink;
    }

    // Fires one PingEvent and returns what the sinks wrote meanwhile.
    Log FirePing(EventSource& on, int* replies = nullptr)
    {
        // Drops the connect entries left by AddSink, so that the result holds only what this
        // dispatch caused.
        log.clear();
        PingEvent ping;
        on.Fire(ping);
        if (replies)
            *replies = ping.replies;
        return log;
    }

    // Members are destroyed in reverse order, sinks first and the log last, so a sink that is told
    // of a disconnect during teardown can still write to it.
    Log log;
    EventSource source;
    std::vector<std::unique_ptr<RecordingSink>> sinks;
};

TEST_F(EventBus, CallsSinksInConnectionOrderAndTellsThemOfTheirConnection)
{
    AddSink("a", source);
    AddSink("b", source);
    AddSink("c", source);
    EXPECT_EQ(log, (Log{"a connect", "b connect", "c connect"}));

    int replies = 0;
    EXPECT_EQ(FirePing(source, &replies), (Log{"a", "b", "c"}));
    EXPECT_EQ(replies, 3);

    log.clear();
    OtherEvent other;
    source.Fire(other);
    EXPECT_EQ(log, (Log{"a other", "b other", "c other"}));
}

TEST_F(EventBus, FiringWithoutSinksDoesNothing)
{
    int replies = -1;
    EXPECT_TRUE(FirePing(source, &replies).empty());
    EXPECT_EQ(replies, 0);
}

TEST_F(EventBus, ASinkThatThrowsDoesNotStopTheLaterOnesAndIsLogged)
{
    const CategoryLog failures("brevanto.foundation");
    // The entry is logged before the action throws, which is why a and b still appear below. The
    // second sink throws an int, so catching std::exception alone would not be enough.
    AddSink("a", source).duringEvent = [](EventSource*) { throw std::runtime_error("sink failed"); };
    AddSink("b", source).duringEvent = [](EventSource*) { throw 42; };
    AddSink("c", source);
    EXPECT_EQ(FirePing(source), (Log{"a", "b", "c"}));
    ASSERT_EQ(failures.Kept().size(), 2);
    EXPECT_TRUE(failures.Kept().front().contains(QStringLiteral("sink failed"))) << failures.Kept().front().toStdString();
}

TEST_F(EventBus, ASinkConnectedDuringADispatchIsReachedByIt)
{
    RecordingSink late("late", log);
    RecordingSink& a = AddSink("a", source);
    a.duringEvent = [&](EventSource* from) {
        a.duringEvent = nullptr;
        from->Connect(&late);
    };
    AddSink("b", source);
    // late joins at the end of the list and is reached after b, so the dispatch has to look at the
    // list as it is now and not at a copy taken when it began.
    EXPECT_EQ(FirePing(source), (Log{"a", "late connect", "b", "late"}));
}

TEST_F(EventBus, ASinkThatDisconnectsItselfHearsNoMoreAndTheNextOneIsCalledOnce)
{
    RecordingSink& a = AddSink("a", source);
    a.duringEvent = [&](EventSource* from) { EXPECT_TRUE(from->Disconnect(&a)); };
    AddSink("b", source);
    AddSink("c", source);
    // Removing a moves b into the place being handled. The dispatch must neither jump over b nor
    // call it twice.
    EXPECT_EQ(FirePing(source), (Log{"a", "a disconnect", "b", "c"}));
    EXPECT_EQ(FirePing(source), (Log{"b", "c"}));
}

TEST_F(EventBus, ASinkDisconnectedByAnEarlierOneIsSkipped)
{
    RecordingSink& a = AddSink("a", source);
    RecordingSink& b = AddSink("b", source);
    AddSink("c", source);
    // b is connected but not yet reached when it is removed, so it gets the disconnect notice but
    // not the event.
    a.duringEvent = [&](EventSource* from) { from->Disconnect(&b); };
    EXPECT_EQ(FirePing(source), (Log{"a", "b disconnect", "c"}));
}

TEST_F(EventBus, ASinkDisconnectedAndConnectedAgainIsReachedAtTheEnd)
{
    RecordingSink& a = AddSink("a", source);
    RecordingSink& b = AddSink("b", source);
    AddSink("c", source);
    a.duringEvent = [&](EventSource* from) {
        from->Disconnect(&b);
        from->Connect(&b);
        a.duringEvent = nullptr;
    };
    // Reconnecting puts b behind c for good, so the second event below also reaches it last.
    EXPECT_EQ(FirePing(source), (Log{"a", "b disconnect", "b connect", "c", "b"}));
    EXPECT_EQ(FirePing(source), (Log{"a", "c", "b"}));
}

TEST_F(EventBus, ASinkConnectedTwiceHearsEveryEventTwiceUntilBothConnectionsGo)
{
    RecordingSink& a = AddSink("a", source);
    source.Connect(&a);
    EXPECT_EQ(FirePing(source), (Log{"a", "a"}));

    // Each Disconnect takes away one connection only, so the sink hears events until the second
    // call; a third finds nothing and returns false.
    EXPECT_TRUE(source.Disconnect(&a));
    EXPECT_EQ(FirePing(source), (Log{"a"}));
    EXPECT_TRUE(source.Disconnect(&a));
    EXPECT_TRUE(FirePing(source).empty());
    EXPECT_FALSE(source.Disconnect(&a));
}

TEST_F(EventBus, DisconnectingANullOrUnconnectedSinkChangesNothing)
{
    RecordingSink stranger("stranger", log);
    AddSink("a", source);
    log.clear();
    EXPECT_FALSE(source.Disconnect(nullptr));
    EXPECT_FALSE(source.Disconnect(&stranger));
    EXPECT_FALSE(stranger.RemoveSource(&source));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(FirePing(source), (Log{"a"}));
}

TEST_F(EventBus, ANestedFireRunsWholeBeforeTheOuterOneGoesOn)
{
    RecordingSink& a = AddSink("a", source);
    RecordingSink& b = AddSink("b", source);
    RecordingSink& c = AddSink("c", source);
    b.duringEvent = [&](EventSource* from) {
        // Cleared before firing, because the nested event reaches b again and would otherwise nest
        // without end.
        b.duringEvent = nullptr;
        a.duringEvent = [&](EventSource* inner) {
            a.duringEvent = nullptr;
            inner->Disconnect(&c);
        };
        OtherEvent nested;
        from->Fire(nested);
    };
    // The inner dispatch reaches a, which drops c: the outer one then skips c too.
    EXPECT_EQ(FirePing(source), (Log{"a", "b", "a other", "c disconnect", "b other"}));
    // c stays disconnected after the nested dispatch, and both actions have cleared themselves, so
    // this event runs plainly through a and b.
    EXPECT_EQ(FirePing(source), (Log{"a", "b"}));
}

TEST_F(EventBus, DestroyingASinkDisconnectsItFromEverySource)
{
    EventSource second;
    RecordingSink& keeper = AddSink("keeper", source);
    auto gone = std::make_unique<RecordingSink>("gone", log);
    source.Connect(gone.get());
    second.Connect(gone.get());
    second.Connect(&keeper);
    // A second connection to the same source, so that destroying the sink has to remove both and
    // not just the first one found.
    source.Connect(gone.get());

    gone.reset();
    EXPECT_EQ(FirePing(source), (Log{"keeper"}));
    EXPECT_EQ(FirePing(second), (Log{"keeper"}));
    second.Disconnect(&keeper);
}

TEST_F(EventBus, ASinkDestroyedDuringADispatchLetsItGoOn)
{
    auto gone = std::make_unique<RecordingSink>("gone", log);
    // Destroys the next sink in line while the source is still delivering. No disconnect entry is
    // expected: by the time the base class destructor runs, the override that would log it is no
    // longer reachable.
    AddSink("a", source).duringEvent = [&](EventSource*) { gone.reset(); };
    source.Connect(gone.get());
    AddSink("b", source);
    log.clear();
    EXPECT_EQ(FirePing(source), (Log{"a", "b"}));
    EXPECT_EQ(FirePing(source), (Log{"a", "b"}));
}

TEST_F(EventBus, DestroyingASourceDisconnectsEveryConnection)
{
    auto doomed = std::make_unique<EventSource>();
    EventSource other;
    RecordingSink& a = AddSink("a", *doomed);
    doomed->Connect(&a);
    other.Connect(&a);
    AddSink("b", *doomed);
    log.clear();

    doomed.reset();
    // One notice per connection, in connection order, so a hears of it twice.
    EXPECT_EQ(log, (Log{"a disconnect", "a disconnect", "b disconnect"}));
    // The sink keeps only its live source and still hears it.
    EXPECT_EQ(FirePing(other), (Log{"a"}));
    EXPECT_TRUE(other.Disconnect(&a));
    log.clear();
    // False shows that Disconnect also removed the source from the sink's own list, not only the
    // sink from the source's.
    EXPECT_FALSE(a.RemoveSource(&other));
    EXPECT_TRUE(log.empty());
}

} // namespace
