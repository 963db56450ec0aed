#pragma once

#include "document/orders/objectref.h"
#include "document/orders/orderrecord.h"

#include <optional>

class CTheDocumentImpl;

// The job object an order item is assigned to, by its target key as the back end finds it
// now: a subject, folder or family (the empty id when no object has the key); none for
// tickets, the job and no target, which the order-item indexes leave out.
std::optional<CObjectRef> OrderItemObject(CTheDocumentImpl& backEnd, const OrderItem& item);
