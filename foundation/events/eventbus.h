#pragma once

#include <vector>

class EventSink;
class EventSource;

// The base of every notification. Events are told apart by their dynamic class only; an
// event lives on the firing code's stack for the duration of one Fire call, so a sink must
// not keep a pointer to it. Derived events may carry reply fields that sinks set.
class Event {
public:
    virtual ~Event() = default;
};

// A publisher's half of the bus: calls every connected sink synchronously, in connection
// order. Used on the user-interface thread only; takes no locks.
class EventSource {
public:
    EventSource() = default;
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;
    virtual ~EventSource();

    // Appends the sink (a second connection of the same sink is a second entry) and tells the
    // sink through OnConnect. Out of memory leaves both sides as they were.
    void Connect(EventSink* sink);

    // Removes the sink's first connection; false for a null or an unconnected sink.
    bool Disconnect(EventSink* sink);

    // Runs every connected sink's OnEvent. A sink's exception is dropped and the dispatch goes
    // on; sinks connected meanwhile are reached, sinks disconnected meanwhile are skipped.
    void Fire(Event& event);
    // Fires a default event of the class, for the many events that carry nothing.
    template <class EventClass>
    void Fire()
    {
        EventClass event;
        Fire(event);
    }

private:
    friend class EventSink;

    // Takes the sink's first entry out: emptied while a dispatch runs, so the running loop's
    // indexes stay valid, removed otherwise.
    void DropEntry(std::vector<EventSink*>::iterator entry);
    void Compact();

    std::vector<EventSink*> m_sinks; // null entries only while a dispatch runs
    int m_depth = 0;                 // running dispatches of this source
    int m_emptyCount = 0;            // entries emptied during the running dispatches
};

// A subscriber's half of the bus. A derived class whose own OnDisconnect must run when it
// goes away disconnects itself in its own destructor: by the time this base destructor runs
// only the base handlers are left.
class EventSink {
public:
    EventSink() = default;
    EventSink(const EventSink&) = delete;
    EventSink& operator=(const EventSink&) = delete;
    virtual ~EventSink();

    virtual void OnConnect(EventSource* source);
    virtual void OnDisconnect(EventSource* source);
    // The result is the handler's own business; the bus ignores it.
    virtual bool OnEvent(EventSource* source, Event& event);

    // Calls OnDisconnect and forgets the source's first occurrence; false when not connected.
    bool RemoveSource(EventSource* source);

private:
    friend class EventSource;

    std::vector<EventSource*> m_sources; // one occurrence per connection
};
