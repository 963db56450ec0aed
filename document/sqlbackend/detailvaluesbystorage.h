#pragma once

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"

#include <vector>

// How one SQL operation on detail values splits a level's values into the columns of the
// level's details table (the common fields) and the rows of its extras table (every other
// field). Only references are kept: the list and the values must outlive the record.
class DetailValuesByStorage {
public:
    // Visits the list in order; a definition takes part when the values hold an entry of its
    // id, or always with `all` set.
    DetailValuesByStorage(const DetailFields& fields, const DetailValues& values, bool all);

    int GetColumnCount() const;
    // Positions come from the counts above; one outside them is a caller's fault, so it
    // throws rather than reading another field's entry.
    const DetailFieldDef& GetColumnField(int index) const;
    const oleauto::Variant& GetColumnValue(int index) const;
    int GetExtraCount() const;
    const DetailFieldDef& GetExtraField(int index) const;
    const oleauto::Variant& GetExtraValue(int index) const;

private:
    const DetailFieldDef& FieldAt(const std::vector<int>& positions, int index) const;

    const DetailFields& m_fields;
    const DetailValues& m_values;
    std::vector<int> m_columnFields;
    std::vector<int> m_extraFields;
};
