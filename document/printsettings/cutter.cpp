/*
 * Default answers for a cutter with nothing to record: the batch steps report success, while false
 * from Setup and IsInMemory and the empty texts say there is nothing to edit or collect. No state
 * is kept, so no order of calls matters here.
 */
#include "document/printsettings/cutter.h"

namespace CPrint {

bool CCutter::Setup(QWidget*)
{
    return false;
}

bool CCutter::UsesPageFileText() const
{
    return true;
}

bool CCutter::BeginBatch(std::uint32_t, bool)
{
    return true;
}

bool CCutter::EndBatch(bool)
{
    return true;
}

bool CCutter::BeginEnvelope(CInfoSource*)
{
    return true;
}

bool CCutter::BeginPieces(const QString&, std::int32_t)
{
    return true;
}

void CCutter::EndPieces(bool) {}

bool CCutter::WritePageLine(const QString&, float, std::int32_t)
{
    return true;
}

bool CCutter::IsInMemory() const
{
    return false;
}

QString CCutter::EmptyBatchFolderText() const
{
    return QString();
}

QString CCutter::GetParameters()
{
    return QString();
}

QString CCutter::GetEnvelopeText() const
{
    return QString();
}

} // namespace CPrint
