#pragma once

#include "document/orders/orderrecord.h"
#include "document/orders/preorders.h"

#include <QString>

// Orders for the tests of the order list and its stored form.
namespace ordertest {

// An order with every member set to a value of its own, made from the seed: non-ASCII texts,
// two components with images, texts, a contact and an identification of the kind given
// (1 folder, 2 subject, 4 family, 0 none) on its first item; a second item without extras.
OrderRecord MakeOrder(int seed, std::int32_t identificationKind = CObjectRef::kSubject);

// The order as the stored list gives it back: the members it does not carry empty (order
// date, owner and object, e-mail, the offer key and the components' product code and
// description), each item's order key the order's.
OrderRecord Stored(OrderRecord order);

// Every member of both, the identifications by kind and texts.
void ExpectSameOrder(const OrderRecord& actual, const OrderRecord& expected);
void ExpectSameItem(const OrderItem& actual, const OrderItem& expected);

// A pre-order item of the package: its copies, options text and components.
PreOrderItem PackageItem(const char* packageCode, std::int32_t copies, const char* options = "",
                         const QList<PreOrderComponent>& components = {});

} // namespace ordertest
