/*
 * Supplies the shared default answers for job, search, notes and properties operations: false,
 * empty text or no action, until a back end overrides them. The working part is the freeze
 * counter, which fires events on the document only at the outermost level. Each Unfreeze must
 * follow its own Freeze.
 */
#include "document/thedocumentimpl.h"

#include "document/documentevents.h"
#include "document/thedocument.h"

CTheDocumentImpl::CTheDocumentImpl(CTheDocument* document)
    : m_document(document)
{
}

CTheDocumentImpl::~CTheDocumentImpl() = default;

bool CTheDocumentImpl::Save()
{
    return false;
}

bool CTheDocumentImpl::SaveJobAs()
{
    return false;
}

bool CTheDocumentImpl::CloseJob()
{
    return false;
}

bool CTheDocumentImpl::Compact()
{
    return false;
}

bool CTheDocumentImpl::DeleteJob()
{
    return false;
}

bool CTheDocumentImpl::SaveCopyTo(const QString& /*path*/)
{
    return false;
}

void CTheDocumentImpl::SetJobActive(bool /*active*/) {}

void CTheDocumentImpl::RefreshJob() {}

bool CTheDocumentImpl::IsDatabaseJob()
{
    return false;
}

bool CTheDocumentImpl::IsRealBackEnd()
{
    return false;
}

bool CTheDocumentImpl::CanFindImage()
{
    return false;
}

bool CTheDocumentImpl::FindImage()
{
    return false;
}

bool CTheDocumentImpl::CanFindSubject()
{
    return false;
}

bool CTheDocumentImpl::FindSubject()
{
    return false;
}

bool CTheDocumentImpl::CanEditDraftSize()
{
    return false;
}

bool CTheDocumentImpl::EditDraftSize(std::int32_t /*imageSet*/)
{
    return false;
}

QString CTheDocumentImpl::GetJobNotes()
{
    return QString();
}

void CTheDocumentImpl::SetJobNotes(const QString& /*notes*/) {}

bool CTheDocumentImpl::ShowsNotesOnOpen()
{
    return false;
}

void CTheDocumentImpl::EditProperties(QWidget* /*parent*/) {}

CDesigns* CTheDocumentImpl::Designs()
{
    // Forwards to the virtual GetDesigns, so the back end decides which catalogue is returned.
    return GetDesigns();
}

void CTheDocumentImpl::Freeze(std::int32_t /*mode*/)
{
    // The count rises even without a document; only the step from 0 to 1 fires.
    if (m_freezeCount++ == 0 && m_document) {
        FileFreezeEvent event;
        m_document->Fire(event);
    }
}

bool CTheDocumentImpl::Unfreeze(std::int32_t /*mode*/)
{
    // After two Freezes the count is 2: the first Unfreeze leaves 1 and returns false, the second
    // leaves 0 and fires.
    if (m_freezeCount-- != 1)
        return false;
    if (m_document) {
        FileUnfreezeEvent event;
        m_document->Fire(event);
    }
    // True reports that the outermost freeze ended, even when no document received the event.
    return true;
}

QDateTime CTheDocumentImpl::CurrentDateTime() const
{
    return QDateTime::currentDateTime();
}
