/*
 * Holds the manager link and the default empty name shared by the object kinds.
 */
#include "document/objectmodel/databaseobject.h"

DatabaseUser::DatabaseUser(DatabaseManager* manager)
    : m_manager(manager)
{
}

DatabaseManager* DatabaseUser::GetDatabaseManager() const
{
    return m_manager;
}

QString DatabaseObject::GetName() const
{
    return QString();
}
