#pragma once

#include "document/objectmodel/databaseobject.h"
#include "foundation/objectid.h"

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

class Folder final : public ObjectWithOrders {
    Q_OBJECT
public:
    static constexpr std::int32_t Type = 2;

    std::int32_t GetType() const override;
    QString GetId() const override;
    QString GetName() const override;
    QString GetKey() const override;

private:
    friend class ::DatabaseManager;
    Folder(DatabaseManager* manager, const CObjectID& id);

    const CObjectID m_id;
};

class Subject final : public ObjectWithOrders {
    Q_OBJECT
public:
    static constexpr std::int32_t Type = 3;

    std::int32_t GetType() const override;
    QString GetId() const override;
    QString GetName() const override;
    QString GetKey() const override;

private:
    friend class ::DatabaseManager;
    Subject(DatabaseManager* manager, const CObjectID& id);

    const CObjectID m_id;
};

class Family final : public ObjectWithOrders {
    Q_OBJECT
public:
    static constexpr std::int32_t Type = 4;

    std::int32_t GetType() const override;
    QString GetId() const override;
    QString GetName() const override;
    QString GetKey() const override;

private:
    friend class ::DatabaseManager;
    Family(DatabaseManager* manager, const CObjectID& id);

    const CObjectID m_id;
};

class Image final : public ObjectWithDetails {
    Q_OBJECT
public:
    static constexpr std::int32_t Type = 5;

    std::int32_t GetType() const override;
    QString GetId() const override;
    QString GetName() const override;
    QString GetKey() const override;

private:
    friend class ::DatabaseManager;
    Image(DatabaseManager* manager, const CObjectID& id);

    const CObjectID m_id;
};

} // namespace Halvendrix
