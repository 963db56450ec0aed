/*
 * Defines the logging category by which order messages are filtered.
 */
#include "document/orders/orderslog.h"

Q_LOGGING_CATEGORY(lcOrders, "brevanto.orders")
