#include "document/objectmodel/halvendrix.h"

#include "document/objectmodel/databasemanager.h"
#include "document/thedocument.h"

// Folders, subjects, families and images take their names and keys from the document's
// operations of their kind for the id, asked anew each time, so that a rename shows at once.

namespace {

CTheDocument& DocumentOf(const DatabaseUser& object)
{
    return *object.GetDatabaseManager()->GetDocument();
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
    return DocumentOf(*this).GetFolderDisplayName(m_id);
}

QString Folder::GetKey() const
{
    return DocumentOf(*this).GetFolderKey(m_id);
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
    return DocumentOf(*this).GetSubjectName(m_id);
}

QString Subject::GetKey() const
{
    return DocumentOf(*this).GetSubjectKey(m_id);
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
    return DocumentOf(*this).GetFamilyDisplayName(m_id);
}

QString Family::GetKey() const
{
    return DocumentOf(*this).GetFamilyKey(m_id);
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
    return DocumentOf(*this).GetImageName(m_id, kImageTag);
}

QString Image::GetKey() const
{
    return DocumentOf(*this).GetImageKey(m_id);
}

} // namespace Halvendrix
