#pragma once

#include <QString>

#include <cstdint>

// The numbers the job file's new pre-orders and order sets take their ids from. They are kept
// for the whole run (0 at start) and set when a job file is opened or closed, so that new ids
// go on after the highest ones the open job holds. User-interface thread only.

// Adds 1 to the pre-order number and returns it as decimal text.
QString NewPreOrderId();
// The same with the order-set number.
QString NewOrderSetId();
void SetPreOrderCounters(std::int32_t preOrderNumber, std::int32_t orderSetNumber);
