#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

class DatabaseManager;

// The bases of the Qt-side object model. An object keeps only its id and asks the document
// each time: a cached name would go stale the moment another view renames the thing. Objects are made by a DatabaseManager only
// and must not be used after it is gone.

// The link to the manager that made the object, fixed for the object's life.
class DatabaseUser : public QObject {
    Q_OBJECT
public:
    DatabaseManager* GetDatabaseManager() const;

protected:
    explicit DatabaseUser(DatabaseManager* manager);

private:
    DatabaseManager* const m_manager;
};

class DatabaseObject : public DatabaseUser {
    Q_OBJECT
public:
    // The kind of object: 1 job, 2 folder, 3 subject, 4 family, 5 image.
    virtual std::int32_t GetType() const = 0;
    // The object's id (the job has none).
    virtual QString GetId() const = 0;
    // The display name; empty unless the kind has one.
    virtual QString GetName() const;

protected:
    using DatabaseUser::DatabaseUser;
};

class ObjectWithKey : public DatabaseObject {
    Q_OBJECT
public:
    virtual QString GetKey() const = 0;

protected:
    using DatabaseObject::DatabaseObject;
};

class ObjectWithDetails : public ObjectWithKey {
    Q_OBJECT
protected:
    using ObjectWithKey::ObjectWithKey;
};

// The kinds that images are matched with: folders, subjects and families.
class ObjectWithMatches : public ObjectWithDetails {
    Q_OBJECT
protected:
    using ObjectWithDetails::ObjectWithDetails;
};

class ObjectWithOrders : public ObjectWithMatches {
    Q_OBJECT
protected:
    using ObjectWithMatches::ObjectWithMatches;
};
