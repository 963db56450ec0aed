#pragma once

#include "document/details/sharedbody.h"
#include "foundation/archive/objectid.h"
#include "oleauto/variantvalue.h"

#include <cstddef>
#include <map>

class Archive;

// The detail field values of one object: field id (in CObjectID order, so "7" and "007" are
// one key) to value. A value type: copies share one body until one of them changes. The
// values are not checked against the field types.
class DetailValues {
public:
    using Map = std::map<CObjectID, oleauto::Variant>;
    using const_iterator = Map::const_iterator;

    DetailValues();
    DetailValues(const DetailValues& other) noexcept;
    DetailValues& operator=(const DetailValues& other) noexcept;
    ~DetailValues();

    // The stored value, or one shared empty value when the id has none.
    const oleauto::Variant& GetValue(const CObjectID& id) const;
    // A new id takes the value whatever it is, the empty one included; an id that has a value
    // takes a non-empty one and loses its entry to an empty one.
    void SetValue(const CObjectID& id, const oleauto::Variant& value);
    // A handle sharing this map with the value set; this one stays as it is.
    DetailValues WithValue(const CObjectID& id, const oleauto::Variant& value) const;
    // SetValue for every entry of the other map, in key order.
    void SetValues(const DetailValues& other);
    void RemoveValue(const CObjectID& id);
    void Clear();

    bool IsEmpty() const;
    bool Contains(const CObjectID& id) const;
    std::size_t GetCount() const;
    // The entries in key order, valid until this handle changes.
    const_iterator begin() const;
    const_iterator end() const;

    // Gives this handle a body of its own.
    void Detach();

private:
    struct Data;

    SharedBody<Data> m_data;
};

// The stored record. Reading replaces the map, setting each entry read in turn, so a later
// entry of a repeated id wins.
Archive& ReadDetailValues(Archive& archive, DetailValues& values);
Archive& WriteDetailValues(Archive& archive, const DetailValues& values);
