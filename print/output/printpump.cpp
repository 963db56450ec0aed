#include "print/output/printpump.h"

#include <QCoreApplication>

#include <utility>

namespace {

PrintIdleHook& InstalledIdleHook()
{
    static PrintIdleHook hook;
    return hook;
}

} // namespace

PrintIdleHook SetPrintIdleHook(PrintIdleHook hook)
{
    return std::exchange(InstalledIdleHook(), std::move(hook));
}

void PumpPrintMessages()
{
    // Qt keeps a quit request in the event loops it was made for, and handling the events
    // here never takes it away from them, so it needs no posting again.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    // A copy: an idle pass may install another hook.
    const PrintIdleHook hook = InstalledIdleHook();
    if (!hook)
        return;
    for (long count = 0; hook(count); ++count) {
    }
}
