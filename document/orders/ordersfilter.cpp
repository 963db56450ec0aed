/*
 * Holds one filter, built on the first call and shared by reference.
 */
#include "document/orders/ordersfilter.h"

OrdersFilterSettings& GetOrdersFilterSettings()
{
    static OrdersFilterSettings settings;
    return settings;
}
