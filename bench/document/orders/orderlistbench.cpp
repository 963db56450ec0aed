// How look-ups scale with the size of a job's order list: 1 000 orders against 100 000, each
// list filled in one batch. Both the order-key and the item-key look-up are timed. Sorting and
// indexing happen before the clock starts; the goal is a look-up at 100 000 costing no more
// than three times one at 1 000.
//
// Both sizes look up the same number of keys, 1 000 spread over the whole list, again and
// again: the times then compare the look-ups' own work, not how much of a large list the
// machine's caches hold.

#include "document/orders/orderlist.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <cstdint>

namespace {

constexpr int kKeysLookedUp = 1'000;
constexpr std::int64_t kSpread = 7'919; // a prime: i * kSpread mod n visits every position

// A list of n orders with one item each, added in an order unlike the sorted one, and the keys
// to look up.
struct Orders {
    explicit Orders(int n)
    {
        const int step = n / kKeysLookedUp;
        for (int i = 0; i < n; ++i) {
            const int spread = static_cast<int>(i * kSpread % n);
            const QString key = QStringLiteral("ORD-%1").arg(spread, 8, 10, QLatin1Char('0'));
            OrderRecord order(1, QDateTime(), QDate(), key, QString(), CObjectRef());
            order.Items.append(OrderItem(key + QStringLiteral("-1"), key, OrderItem::kTargetSubject,
                                         QStringLiteral("S") + QString::number(i), QString(), QStringLiteral("P1"),
                                         QStringLiteral("A"), QStringLiteral("Package A"), QString(), QString(), 1));
            list.Add(order);
            if (i % step == 0) {
                orderKeys.append(key);
                itemKeys.append(key + QStringLiteral("-1"));
            }
        }
        list.RebuildIndex();
    }

    OrderList list;
    QStringList orderKeys;
    QStringList itemKeys;
};

// Runs the look-up over the keys in turn and reports look-ups per second.
template <typename LookUp> void LookUpInTurn(benchmark::State& state, const QStringList& keys, LookUp lookUp)
{
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookUp(keys.at(next)));
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_IndexOf(benchmark::State& state)
{
    Orders orders(static_cast<int>(state.range(0)));
    LookUpInTurn(state, orders.orderKeys, [&orders](const QString& key) { return orders.list.IndexOf(key); });
}
BENCHMARK(BM_IndexOf)->ArgName("orders")->Arg(1'000)->Arg(100'000);

void BM_GetItem(benchmark::State& state)
{
    Orders orders(static_cast<int>(state.range(0)));
    LookUpInTurn(state, orders.itemKeys, [&orders](const QString& key) { return orders.list.GetItem(key); });
}
BENCHMARK(BM_GetItem)->ArgName("orders")->Arg(1'000)->Arg(100'000);

} // namespace
