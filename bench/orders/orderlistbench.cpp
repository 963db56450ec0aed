// Look-ups in a job's order list after one batch of adds, at 1 000 and at 100 000 orders: by
// order key and by order item key. The sorting and indexing run once, before the timing; a
// look-up then costs a binary search, so the time per look-up at 100 000 orders should stay
// within three times that at 1 000.

#include "orders/orderlist.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <cstdint>

namespace {

// A list of n orders with one item each, added in an order unlike the sorted one, and the
// keys to look up in the order of adding.
struct Orders {
    explicit Orders(int n)
    {
        for (int i = 0; i < n; ++i) {
            const int spread = static_cast<int>((static_cast<std::int64_t>(i) * 7919) % n);
            const QString key = QStringLiteral("ORD-%1").arg(spread, 8, 10, QLatin1Char('0'));
            OrderRecord order(1, QDateTime(), QDate(), key, QString(), CObjectRef());
            order.Items.append(OrderItem(key + QStringLiteral("-1"), key, OrderItem::kTargetSubject,
                                         QStringLiteral("S") + QString::number(i), QString(), QStringLiteral("P1"),
                                         QStringLiteral("A"), QStringLiteral("Package A"), QString(), QString(), 1));
            list.Add(order);
            orderKeys.append(key);
            itemKeys.append(key + QStringLiteral("-1"));
        }
        list.RebuildIndex();
    }

    OrderList list;
    QStringList orderKeys;
    QStringList itemKeys;
};

void BM_IndexOf(benchmark::State& state)
{
    Orders orders(static_cast<int>(state.range(0)));
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orders.list.IndexOf(orders.orderKeys.at(next)));
        next = (next + 1) % orders.orderKeys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IndexOf)->ArgName("orders")->Arg(1'000)->Arg(100'000);

void BM_GetItem(benchmark::State& state)
{
    Orders orders(static_cast<int>(state.range(0)));
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orders.list.GetItem(orders.itemKeys.at(next)));
        next = (next + 1) % orders.itemKeys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetItem)->ArgName("orders")->Arg(1'000)->Arg(100'000);

} // namespace
