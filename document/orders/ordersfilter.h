#pragma once

#include <QString>

#include <cstdint>

// Which of the job's orders the filtered order list shows: 0 every order, 1 those made from
// pre-orders, 2 those made from pre-orders of the order set below (none when it is empty),
// 3 those of source group 1, 4 those of source group 2. The application's options load and
// save the filter (profile section "Settings"); the order set is held for the run only and
// starts empty. User-interface thread only.
struct OrdersFilterSettings {
    std::int32_t OrdersFilter = 0;
    QString OrderSet;
};

OrdersFilterSettings& GetOrdersFilterSettings();
