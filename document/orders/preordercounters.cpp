#include "document/orders/preordercounters.h"

namespace {

std::int32_t g_preOrderNumber = 0;
std::int32_t g_orderSetNumber = 0;

// One more, wrapping at the end of the range rather than overflowing.
QString Advance(std::int32_t& number)
{
    number = static_cast<std::int32_t>(static_cast<std::uint32_t>(number) + 1u);
    return QString::number(number);
}

} // namespace

QString NewPreOrderId()
{
    return Advance(g_preOrderNumber);
}

QString NewOrderSetId()
{
    return Advance(g_orderSetNumber);
}

void SetPreOrderCounters(std::int32_t preOrderNumber, std::int32_t orderSetNumber)
{
    g_preOrderNumber = preOrderNumber;
    g_orderSetNumber = orderSetNumber;
}
