#include "document/sqlbackend/sqlidlework.h"
#include "document/sqlbackend/sqlidlework_p.h"

#include "document/sqlbackend/thedocumentsql.h"
#include "foundation/errors/errorbox.h"

#include <QTimer>

#include <memory>
#include <set>

namespace {

constexpr int kFirstTick = 100;
constexpr int kNextTick = 10;

struct IdleWork {
    std::set<CTheDocumentSQL*, std::less<>> backEnds;
    std::unique_ptr<QTimer> timer;
};

IdleWork& State()
{
    static IdleWork state;
    return state;
}

void StartTimer(int interval)
{
    IdleWork& state = State();
    if (!state.timer) {
        state.timer = std::make_unique<QTimer>();
        state.timer->setSingleShot(true);
        QObject::connect(state.timer.get(), &QTimer::timeout, [] { SqlIdleTimerProc(); });
    }
    state.timer->start(interval);
}

void StopTimer()
{
    if (QTimer* timer = State().timer.get())
        timer->stop();
}

} // namespace

void SqlIdleTimerProc()
{
    IdleWork& state = State();
    StopTimer();
    // A back end may leave the set, or be destroyed, while another one writes; only those
    // still in the set are asked.
    const std::set<CTheDocumentSQL*, std::less<>> backEnds = state.backEnds;
    for (CTheDocumentSQL* backEnd : backEnds) {
        if (!state.backEnds.contains(backEnd))
            continue;
        // A write that failed is reported, and the back end's other images come next.
        bool pending = true;
        RunUnderStandardHandler([&] { pending = backEnd->FlushDeferredImageChanges(); });
        if (!pending)
            state.backEnds.erase(backEnd);
    }
    if (!state.backEnds.empty())
        StartTimer(kNextTick);
}

std::optional<int> SqlIdleTimerInterval()
{
    const QTimer* timer = State().timer.get();
    if (!timer || !timer->isActive())
        return std::nullopt;
    return timer->interval();
}

namespace sqlidle {

void Add(CTheDocumentSQL* backEnd)
{
    State().backEnds.insert(backEnd);
    StartTimer(kFirstTick);
}

void Remove(CTheDocumentSQL* backEnd)
{
    IdleWork& state = State();
    state.backEnds.erase(backEnd);
    if (state.backEnds.empty())
        StopTimer();
}

} // namespace sqlidle
