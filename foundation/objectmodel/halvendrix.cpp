#include "foundation/objectmodel/halvendrix.h"

// Folders, subjects, families and images take their names and keys from the document's
// operations of their kind for the id. The document does not offer those operations yet, so
// for now every id answers as one that the job does not hold: an empty name (the base's
// answer) and an empty key.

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

QString Folder::GetKey() const
{
    return QString();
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

QString Subject::GetKey() const
{
    return QString();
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

QString Family::GetKey() const
{
    return QString();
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

QString Image::GetKey() const
{
    return QString();
}

} // namespace Halvendrix
