#pragma once

#include "document/orders/objectref.h"

#include <QString>

// Walks the job objects offered for identifying an order item, one (object, label) at a time.
// A new iterator stands before its first object: call Next first, and read the current object
// and label only after Next answered true. Each back end has its own; the caller owns it.
class COrderItemIdentifyIterator {
public:
    COrderItemIdentifyIterator() = default;
    COrderItemIdentifyIterator(const COrderItemIdentifyIterator&) = delete;
    COrderItemIdentifyIterator& operator=(const COrderItemIdentifyIterator&) = delete;
    virtual ~COrderItemIdentifyIterator() = default;

    // Moves to the next object; false when there is none, and from then on.
    virtual bool Next() = 0;
    virtual CObjectRef GetObject() const = 0;
    virtual QString GetLabel() const = 0;
};
