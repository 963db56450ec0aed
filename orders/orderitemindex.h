#pragma once

#include "orders/objectref.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <utility>

// Object to the (order key, item position) pairs of the order items assigned to it; the
// pairs in order key (case-sensitive), then position order.
using OrderItemIndex = std::map<CObjectRef, std::set<std::pair<QString, std::int32_t>>>;
