#include "document/freezeguard.h"

#include "document/documentlog.h"
#include "document/thedocumentimpl.h"
#include "foundation/errors/capturedexception.h"

CFreezeGuard::CFreezeGuard(CTheDocumentImpl* backEnd, std::int32_t mode, bool armed)
    : m_backEnd(backEnd)
    , m_mode(mode)
    , m_armed(armed && backEnd)
{
    if (m_armed)
        m_backEnd->Freeze(m_mode);
}

CFreezeGuard::~CFreezeGuard()
{
    if (!m_armed)
        return;
    // A destructor must not throw; whether this was the outermost unfreeze does not matter.
    try {
        m_backEnd->Unfreeze(m_mode);
    } catch (...) {
        qCWarning(lcDocument).noquote() << "Unfreezing the job failed:" << DescribeCurrentException();
    }
}
