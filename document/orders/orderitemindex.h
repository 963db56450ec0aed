#pragma once

#include "document/orders/objectref.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <utility>

// Which order items point at each object, as (order key, item position) pairs, so that
// "what was ordered for this subject?" needs no walk over every order. The set sorts by key
// (case-sensitive) and then by position, which gives callers a stable order.
using OrderItemIndex = std::map<CObjectRef, std::set<std::pair<QString, std::int32_t>>>;
