#pragma once

#include "foundation/archive/objectid.h"

#include <QString>

class DetailFields;
class DetailValues;

// Splits a full name at blanks into first, middle and last name. Fewer than two words:
// false, the outputs untouched. A particle ("Mc", "Mac", "Le", "La", "Van", "Der", any case)
// just before the last word joins it while more than two words are left, so "Jan van der
// Berg" has the last name "van der Berg". The middle words, joined by single blanks, are
// appended to middle, which callers pass empty.
bool SplitFullName(const QString& fullName, QString& first, QString& middle, QString& last);

// The id of the field that plays a role: the field of the role's special kind, else the
// first of the role's usual names that a field has (ignoring case), else the empty id.
CObjectID GetFirstNameField(const DetailFields& fields);  // "firstname", "first name"
CObjectID GetLastNameField(const DetailFields& fields);   // "lastname", "last name", "surname"
CObjectID GetMiddleNameField(const DetailFields& fields); // "middlename", "middle name"
CObjectID GetEmailField(const DetailFields& fields);      // "email", "e-mail"
CObjectID GetHeightField(const DetailFields& fields);     // "height"
CObjectID GetUniqueField(const DetailFields& fields);     // "id", "unique"
CObjectID GetSortField(const DetailFields& fields);       // its special kind only

// A name part: the text of the role field's value when the role has a field (even an empty
// one); else the part of the whole-name field's value, or failing that of the value of a
// field called "name", when it splits; else empty.
QString GetFirstName(const DetailFields& fields, const DetailValues& values);
QString GetLastName(const DetailFields& fields, const DetailValues& values);
QString GetMiddleName(const DetailFields& fields, const DetailValues& values);

// The text of the e-mail or unique field's value; empty when the role has no field.
QString GetEmailValue(const DetailFields& fields, const DetailValues& values);
QString GetUniqueValue(const DetailFields& fields, const DetailValues& values);
