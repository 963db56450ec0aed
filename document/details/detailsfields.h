#pragma once

#include "document/details/sharedbody.h"
#include "foundation/archive/objectid.h"

#include <QString>

#include <cstdint>

class Archive;

// Field type codes of DetailFieldDef::Type.
enum DetailFieldType : std::uint32_t {
    DetailFieldText = 0,
    DetailFieldInteger = 1,
    DetailFieldReal = 2,
    DetailFieldDate = 3,
    DetailFieldCurrency = 4,
    DetailFieldYesNo = 5,
    DetailFieldGraphic = 6,
};

// Special roles of DetailFieldDef::Special; a non-zero role is unique within a list.
enum DetailFieldSpecial : std::uint32_t {
    DetailSpecialNone = 0,
    DetailSpecialWholeName = 1,
    DetailSpecialFirstName = 2,
    DetailSpecialLastName = 3,
    DetailSpecialMiddleName = 4,
    DetailSpecialBirthdate = 5,
    DetailSpecialUnique = 6,
    DetailSpecialOrder = 7,
    DetailSpecialPassword = 8,
    DetailSpecialEmail = 9,
    DetailSpecialHeight = 10,
    DetailSpecialSort = 11,
};

// Field scopes of DetailFieldDef::Scope.
enum DetailFieldScope : std::int32_t {
    // Common to all jobs: a column of the level's details table.
    DetailScopeCommon = 0,
    // Defined for a season, a workspace or an account.
    DetailScopeShared = 1,
    // The job's own: rows of the level's extras table.
    DetailScopeJob = 2,
};

// One user-defined detail field of a level.
struct DetailFieldDef {
    std::int32_t Scope = DetailScopeCommon;
    // Empty for a definition that was never stored.
    CObjectID Id;
    // Unique within a list when compared in upper case.
    QString Name;
    std::uint32_t Type = DetailFieldText;
    QString FirstText;
    QString SecondText;
    std::uint32_t Special = DetailSpecialNone;
    // The SQL back end's Value text of the definition; neither stored in the record nor
    // compared.
    QString ValueText;
};

// The field definitions of one level in display order, found by id, by name (ignoring
// case) and by special role. A value type: copies share one body until one of them changes.
// A look-up that misses throws CMyException E_INVALIDARG; a position out of range throws
// std::out_of_range.
class DetailFields {
public:
    DetailFields();
    DetailFields(const DetailFields& other) noexcept;
    DetailFields& operator=(const DetailFields& other) noexcept;
    ~DetailFields();

    int GetCount() const;
    const DetailFieldDef& GetAt(int index) const;

    bool ContainsId(const CObjectID& id) const;
    bool ContainsName(const QString& name) const;
    bool ContainsSpecial(std::uint32_t special) const;
    // The first definition added with the id.
    const DetailFieldDef& GetById(const CObjectID& id) const;
    const DetailFieldDef& GetByName(const QString& name) const;
    const DetailFieldDef& GetBySpecial(std::uint32_t special) const;

    // Appends a copy; a name taken in upper case or a taken non-zero role throws and leaves
    // the list as it was.
    void Add(const DetailFieldDef& definition);
    // This list with the definition added when its name and non-zero role are free; this
    // list as it is otherwise.
    DetailFields WithField(const DetailFieldDef& definition) const;
    // Each definition of the other list, in its order, replaces the definitions of this one
    // with the same id or the same name and goes to the end.
    DetailFields& Merge(const DetailFields& other);
    void RemoveById(const CObjectID& id);
    void Clear();
    // Gives this handle a body of its own.
    void Detach();

    bool operator==(const DetailFields& other) const;

private:
    struct Data;

    void RemoveDefinition(const DetailFieldDef* definition);

    SharedBody<Data> m_data;
};

// A copy of the list's definition of the id; for an id the list does not define, a job-scope
// definition with no id, name or texts, of type text and without a role.
DetailFieldDef GetFieldDefOrDefault(const DetailFields& owner, const CObjectID& id);

// The stored record. Reading replaces the list; every definition read gets scope 2 and an
// empty value text.
Archive& ReadDetailFields(Archive& archive, DetailFields& fields);
Archive& WriteDetailFields(Archive& archive, const DetailFields& fields);
