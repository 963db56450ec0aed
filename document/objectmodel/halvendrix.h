#pragma once

#include "document/objectmodel/databaseobject.h"
#include "foundation/archive/objectid.h"

#include <cstdint>

// The objects of the object model, one class per kind. Each is made by the DatabaseManager,
// once per id.
namespace Halvendrix {

// The job as a whole: it has no id, name or key of its own.
class Job final : public ObjectWithDetails {
    Q_OBJECT
public:
    static constexpr std::int32_t Type = 1;

    std::int32_t GetType() const override;
    QString GetId() const override;
    QString GetKey() const override;

private:
    friend class ::DatabaseManager;
    explicit Job(DatabaseManager* manager);
};

// A folder, subject, family or image: the kinds differ only in their number, their base and
// the document operations that give their names and keys (halvendrix.cpp), so one class
// serves them all.
template <class Base, std::int32_t KindType>
class Entity final : public Base {
public:
    static constexpr std::int32_t Type = KindType;

    std::int32_t GetType() const override { return Type; }
    QString GetId() const override { return m_id; }
    QString GetName() const override;
    QString GetKey() const override;

private:
    friend class ::DatabaseManager;
    Entity(DatabaseManager* manager, const CObjectID& id)
        : Base(manager)
        , m_id(id)
    {
    }

    const CObjectID m_id;
};

using Folder = Entity<ObjectWithOrders, 2>;
using Subject = Entity<ObjectWithOrders, 3>;
using Family = Entity<ObjectWithOrders, 4>;
using Image = Entity<ObjectWithDetails, 5>;

extern template class Entity<ObjectWithOrders, Folder::Type>;
extern template class Entity<ObjectWithOrders, Subject::Type>;
extern template class Entity<ObjectWithOrders, Family::Type>;
extern template class Entity<ObjectWithDetails, Image::Type>;

} // namespace Halvendrix
