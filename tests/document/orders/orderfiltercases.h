#pragma once

#include "document/orders/ordersfilter.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <ostream>

// The orders filter over one set of orders, as both back ends hold them: P1 (source 0, from
// pre-orders without order set, two of its items), P2 (source 0, from a pre-order of set 5),
// N (source 0, SQL only: no pre-order), S1 to S4 (sources 1 to 4). What each back end lists,
// the SQL one sorted (it lists in the server's row order).
struct OrderFilterCase {
    const char* name;
    std::int32_t filter;
    const char* orderSet;
    const char* sql;
    const char* jobFile;
};

inline void PrintTo(const OrderFilterCase& filterCase, std::ostream* os)
{
    *os << filterCase.name;
}

inline const OrderFilterCase kOrderFilterCases[] = {
    {"EveryOrder", 0, "", "N,P1,P2,S1,S2,S3,S4", "P1,P2,S1,S2,S3,S4"},
    {"FromPreOrders", 1, "", "P1,P2", "P1,P2"},
    {"FromPreOrdersWithoutSet", 2, "", "P1", "P1"},
    {"FromPreOrdersOfSetFive", 2, "5", "P2", "P2"},
    {"SourceGroupOne", 3, "", "S1,S2", "S1,S2"},
    {"SourceGroupTwo", 4, "", "S3", "S3,S4"},
};

// Sets the filter for the test's span and puts the built-in one back after it.
class ScopedOrdersFilter {
public:
    ScopedOrdersFilter(std::int32_t filter, const char* orderSet)
    {
        GetOrdersFilterSettings() = OrdersFilterSettings{filter, QString::fromLatin1(orderSet)};
    }
    ~ScopedOrdersFilter() { GetOrdersFilterSettings() = OrdersFilterSettings{}; }
    ScopedOrdersFilter(const ScopedOrdersFilter&) = delete;
    ScopedOrdersFilter& operator=(const ScopedOrdersFilter&) = delete;
};
