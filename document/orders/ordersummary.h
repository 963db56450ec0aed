#pragma once

#include "document/orders/preorders.h"

#include <QString>

// The short text of an object's pre-orders that pages and texts print for the field "order"
// in job-file jobs: per item "[package].copies", its options as " pp(...)", " cmp(...)" and
// " grp(...)", then its products as "pp(...)", "cmp(...)" and "grp(...)" with their copies;
// items joined by " / ", pre-orders by " | ". The options of a product are written with '•'
// between their values, where the stored text has '%'.

// Appends one pre-order's items to the summary; a pre-order without items adds nothing. In a
// database job no space follows an item's package part.
void AppendPreOrderSummary(QString& summary, const PreOrderItemList& items, bool databaseJob);
