// What a back end without a retouch queue answers.

#include "document/thedocumentimpl.h"

// Does nothing and reports nothing.
void CTheDocumentImpl::CreateOrderRetouches() {}

RetouchList CTheDocumentImpl::GetRetouches(std::int32_t)
{
    // An empty list whatever number is passed, so a loop over the result runs zero times.
    return RetouchList();
}

QString CTheDocumentImpl::LockRetouch(const QString&, const QString&, bool)
{
    return QString();
}

bool CTheDocumentImpl::FinishRetouch(const QString&, const QString&, bool)
{
    return false;
}

// Both flags are dropped: GetRetouchPending still answers false after a call with true.
void CTheDocumentImpl::SetRetouchPending(const CObjectRef&, bool, bool) {}

bool CTheDocumentImpl::GetRetouchPending(const CObjectRef&)
{
    return false;
}
