#pragma once

#include "foundation/events/eventbus.h"

#include <QString>

#include <utility>

// Selection events the back ends fire on the document's event source besides the
// file events. Each carries the one text it announces.

// The family of the queue events.
class QueuesEvent : public Event {};

// The job's selected queue, announced when a job is created or opened.
class QueuesSelectedEvent : public QueuesEvent {
public:
    explicit QueuesSelectedEvent(QString queue)
        : Queue(std::move(queue))
    {
    }
    QString Queue;
};

// The job's selected pack set changed.
class PackSetSelectedEvent : public Event {
public:
    explicit PackSetSelectedEvent(QString packSet)
        : PackSet(std::move(packSet))
    {
    }
    QString PackSet;
};
