#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"

#include <QString>

#include <cstdint>
#include <utility>

// What the back ends announce about a job's orders, pre-orders, order sets and retouches.
// Every event is raised after its change, except ProcessOrdersBeginEvent, which opens a
// bracket around one operation's changes of the order list that ProcessOrdersEndEvent closes:
// views wait for the end before they read the orders again.

// The pre-orders of an object changed.
class ObjectOrderChangeEvent : public Event {
public:
    ObjectOrderChangeEvent(std::int32_t objectKind, CObjectID objectId, QString preOrderSetKey)
        : ObjectKind(objectKind)
        , ObjectId(std::move(objectId))
        , PreOrderSetKey(std::move(preOrderSetKey))
    {
    }
    std::int32_t ObjectKind;
    CObjectID ObjectId;
    QString PreOrderSetKey;
};

class ProcessOrdersBeginEvent : public Event {};
class ProcessOrdersEndEvent : public Event {};

// An order item was assigned to a job object.
class OrderItemIdentifiedEvent : public Event {
public:
    OrderItemIdentifiedEvent(QString orderKey, QString orderItemKey, std::int32_t identificationStatus,
                             std::int32_t objectKind, CObjectID objectId)
        : OrderKey(std::move(orderKey))
        , OrderItemKey(std::move(orderItemKey))
        , IdentificationStatus(identificationStatus)
        , ObjectKind(objectKind)
        , ObjectId(std::move(objectId))
    {
    }
    QString OrderKey;
    QString OrderItemKey;
    std::int32_t IdentificationStatus;
    std::int32_t ObjectKind;
    CObjectID ObjectId;
};

// An object's retouch mark was set or cleared.
class ObjectRetouchChangeEvent : public Event {
public:
    ObjectRetouchChangeEvent(std::int32_t objectKind, CObjectID objectId)
        : ObjectKind(objectKind)
        , ObjectId(std::move(objectId))
    {
    }
    std::int32_t ObjectKind;
    CObjectID ObjectId;
};

// The events of the retouch queue's pack pages.
class QueueEvent : public Event {
public:
    QueueEvent(QString packPageId, QString queueId)
        : PackPageId(std::move(packPageId))
        , QueueId(std::move(queueId))
    {
    }
    QString PackPageId;
    QString QueueId;
};

// A pack page left the queue with its order.
class QueueRemoveEvent : public QueueEvent {
public:
    using QueueEvent::QueueEvent;
};

// A text of an order item changed.
class OrderItemChangedEvent : public Event {
public:
    OrderItemChangedEvent(QString orderKey, QString orderItemKey)
        : OrderKey(std::move(orderKey))
        , OrderItemKey(std::move(orderItemKey))
    {
    }
    QString OrderKey;
    QString OrderItemKey;
};

// The events of the order sets, each carrying the set's id.
class OrderSetEvent : public Event {
public:
    explicit OrderSetEvent(CObjectID orderSetId)
        : OrderSetId(std::move(orderSetId))
    {
    }
    CObjectID OrderSetId;
};

class AddOrderSetEvent : public OrderSetEvent {
public:
    using OrderSetEvent::OrderSetEvent;
};

class RenameOrderSetEvent : public OrderSetEvent {
public:
    using OrderSetEvent::OrderSetEvent;
};

class RemoveOrderSetEvent : public OrderSetEvent {
public:
    using OrderSetEvent::OrderSetEvent;
};

// The pre-orders of one order set were moved into another.
class MoveOrderSetEvent : public Event {
public:
    MoveOrderSetEvent(CObjectID targetOrderSetId, CObjectID sourceOrderSetId)
        : TargetOrderSetId(std::move(targetOrderSetId))
        , SourceOrderSetId(std::move(sourceOrderSetId))
    {
    }
    CObjectID TargetOrderSetId;
    CObjectID SourceOrderSetId;
};
