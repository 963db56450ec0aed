/*
 * Combines two sources of a cancel, the progress dialog and one process-wide callback, into the
 * single answer that long operations poll.
 */
#include "document/jobfile/jobfilebusy.h"

#include "resources/stringtable.h"

#include <QApplication>

#include <utility>

namespace jobfile {
namespace {

CancelSource& TheCancelSource()
{
    // Built on first use, so it can be set during static initialisation too.
    static CancelSource source;
    return source;
}

bool HasWidgets()
{
    // Null without an application object or with a plain QCoreApplication; the callback alone then
    // decides.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

void SetCancelSource(CancelSource source)
{
    TheCancelSource() = std::move(source);
}

BusyIndicator::BusyIndicator(unsigned int textId)
    : m_text(LoadStringResource(textId))
{
    if (HasWidgets())
        m_busy.emplace(m_text);
}

bool BusyIndicator::WasCanceled()
{
    if (m_busy) {
        // Setting the same line again gives the dialog's events one pass.
        m_busy->SetMessage(m_text);
        if (m_busy->IsCancelled())
            return true;
    }
    const CancelSource& source = TheCancelSource();
    return source && source();
}

} // namespace jobfile
