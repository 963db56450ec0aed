// The job file's side of the retouch queue: the pending mark kept on each subject's record
// in the subjects list, saved with it.

#include "document/jobfile/thedocumentqzh.h"

#include "document/orders/orderevents.h"
#include "document/subjects/subjectevents.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <utility>

RetouchList CTheDocumentQZH::GetRetouches(std::int32_t)
{
    RetouchList list;
    for (const CObjectID& subject : GetSubjectTable().GetRetouchPending()) {
        RetouchRecord record;
        record.Object = CObjectRef(CObjectRef::kSubject, subject);
        list.append(std::make_pair(0, record));
    }
    return list;
}

QString CTheDocumentQZH::LockRetouch(const QString&, const QString&, bool)
{
    return QString();
}

bool CTheDocumentQZH::FinishRetouch(const QString&, const QString&, bool)
{
    return false;
}

void CTheDocumentQZH::SetRetouchPending(const CObjectRef& object, bool pending, bool)
{
    // Families and folders have no record to carry the mark; a subject of the same id must
    // not take it in their place.
    if (object.Kind != CObjectRef::kSubject)
        throw CMyException(E_INVALIDARG,
                           QStringLiteral("A job file keeps the retouch mark of subjects only, not of object kind %1.")
                               .arg(object.Kind));
    GetSubjectTable().SetRetouchPending(object.Id, pending);
    ObjectRetouchChangeEvent changed(object.Kind, object.Id);
    FireOnDocument(changed);
    ChangeItemEvent item(object.Id);
    FireOnDocument(item);
    ItemEvent items;
    FireOnDocument(items);
    SetModified();
}

bool CTheDocumentQZH::GetRetouchPending(const CObjectRef& object)
{
    if (object.Kind != CObjectRef::kSubject || !SubjectExists(object.Id))
        return false;
    return GetSubjectTable().Get(object.Id).RetouchPending;
}
