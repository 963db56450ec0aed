#include "foundation/objectmodel/halvendrix.h"

#include "document/thedocument.h"
#include "foundation/myexception.h"
#include "foundation/objectmodel/databasemanager.h"
#include "foundation/objectmodel/objectmodellog.h"
#include "win/hresult.h"

// Folders, subjects, families and images take their names and keys from the document's
// operations of their kind for the id, asked anew each time, so that a rename shows at once.

namespace {

// A widget may hold an object after its entity left the job; the back end then refuses the id
// with E_INVALIDARG. The object answers that with an empty text, so that the refusal never
// runs into the Qt code that asked (a property read or a slot). Any other failure is real and
// goes on to the caller.
template <class Read>
QString TextOrEmpty(const DatabaseObject& object, Read read)
{
    try {
        return read(*object.GetDatabaseManager()->GetDocument());
    } catch (const CMyException& error) {
        if (error.GetHResult() != E_INVALIDARG)
            throw;
        qCDebug(lcObjectModel) << "object" << object.GetType() << object.GetId() << "is gone:" << error.what();
        return QString();
    }
}

// The tag selector of an image's name: the name without the file's extension.
constexpr bool kImageTag = false;

} // namespace

namespace Halvendrix {

Job::Job(DatabaseManager* manager)
    : ObjectWithDetails(manager)
{
}

std::int32_t Job::GetType() const
{
    return Type;
}

QString Job::GetId() const
{
    return QString();
}

QString Job::GetKey() const
{
    return QString();
}

Folder::Folder(DatabaseManager* manager, const CObjectID& id)
    : ObjectWithOrders(manager)
    , m_id(id)
{
}

std::int32_t Folder::GetType() const
{
    return Type;
}

QString Folder::GetId() const
{
    return m_id;
}

QString Folder::GetName() const
{
    return TextOrEmpty(*this, [this](CTheDocument& document) { return document.GetFolderDisplayName(m_id); });
}

QString Folder::GetKey() const
{
    return TextOrEmpty(*this, [this](CTheDocument& document) { return document.GetFolderKey(m_id); });
}

Subject::Subject(DatabaseManager* manager, const CObjectID& id)
    : ObjectWithOrders(manager)
    , m_id(id)
{
}

std::int32_t Subject::GetType() const
{
    return Type;
}

QString Subject::GetId() const
{
    return m_id;
}

QString Subject::GetName() const
{
    return TextOrEmpty(*this, [this](CTheDocument& document) { return document.GetSubjectName(m_id); });
}

QString Subject::GetKey() const
{
    return TextOrEmpty(*this, [this](CTheDocument& document) { return document.GetSubjectKey(m_id); });
}

Family::Family(DatabaseManager* manager, const CObjectID& id)
    : ObjectWithOrders(manager)
    , m_id(id)
{
}

std::int32_t Family::GetType() const
{
    return Type;
}

QString Family::GetId() const
{
    return m_id;
}

QString Family::GetName() const
{
    return TextOrEmpty(*this, [this](CTheDocument& document) { return document.GetFamilyDisplayName(m_id); });
}

QString Family::GetKey() const
{
    return TextOrEmpty(*this, [this](CTheDocument& document) { return document.GetFamilyKey(m_id); });
}

Image::Image(DatabaseManager* manager, const CObjectID& id)
    : ObjectWithDetails(manager)
    , m_id(id)
{
}

std::int32_t Image::GetType() const
{
    return Type;
}

QString Image::GetId() const
{
    return m_id;
}

QString Image::GetName() const
{
    return TextOrEmpty(*this, [this](CTheDocument& document) { return document.GetImageName(m_id, kImageTag); });
}

QString Image::GetKey() const
{
    return TextOrEmpty(*this, [this](CTheDocument& document) { return document.GetImageKey(m_id); });
}

} // namespace Halvendrix
