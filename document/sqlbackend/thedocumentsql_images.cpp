// The deferred image writes of the SQL back end and its part in the idle work.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/sqlbackend/sqlidlework_p.h"

void CTheDocumentSQL::DeferImageWrite(
    const CObjectID& image, std::uint32_t aspect, std::int32_t view, std::function<void()> write)
{
    const std::int32_t viewKey = aspect == kImageViews ? view : 0;
    m_pendingImageChanges[image].writes.insert_or_assign({aspect, viewKey}, std::move(write));
    ScheduleIdleWork();
}

bool CTheDocumentSQL::FlushDeferredImageChanges()
{
    // The records a shift of matches left go first, all at once.
    WritePendingMatches();
    if (m_pendingImageChanges.empty())
        return false;
    // Taken out first, so that a write that fails cannot be tried again for ever.
    const PendingImageChange change = std::move(m_pendingImageChanges.extract(m_pendingImageChanges.begin()).mapped());
    struct Deferring {
        bool& flag;
        ~Deferring() { flag = true; }
    } deferring{m_deferImageWrites};
    m_deferImageWrites = false;
    for (const auto& [aspect, write] : change.writes)
        write();
    return !m_pendingImageChanges.empty();
}

void CTheDocumentSQL::ScheduleIdleWork()
{
    sqlidle::Add(this);
}

void CTheDocumentSQL::LeaveIdleWork()
{
    sqlidle::Remove(this);
}

void CTheDocumentSQL::FlushAndLeaveIdleWork()
{
    while (FlushDeferredImageChanges()) {}
    LeaveIdleWork();
}
