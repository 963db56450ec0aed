#pragma once

#include "foundation/archive/objectid.h"
#include "oleauto/variantvalue.h"

#include <QString>

#include <cstdint>

class DetailFields;
class DetailValues;

// The field a name token refers to. Unless the token is quoted, the words that name a
// special kind ("name", "firstname", "first-name", "surname", "lastname", "last-name",
// "middlename", "middle-name", "birthdate", "birthday", "unique", "order", "password",
// "email", "e-mail", "sort", "height"; any case) give the list's field of that kind. Failing
// that, the field whose name is the token (ignoring case). The empty id when neither
// exists. special, when given, receives the kind the word named (0 for none), also when no
// field was found.
CObjectID FindSpecialFieldByToken(const QString& token, bool quoted, const DetailFields& fields,
                                  std::uint32_t* special = nullptr);

// The value of one name token on an object's details, as text (VT_BSTR):
// - a field's value converted to the field's type; VT_EMPTY for a field without a value and
//   for a graphic field;
// - without a field, the first, last or middle name for their words, and "firstinitial",
//   "lastinitial" and "middleinitial" the first character of that name (empty text when the
//   name is empty);
// - otherwise "name" and "key" give the caller's name and key text when the caller passes
//   them; anything else is VT_ERROR holding E_INVALIDARG.
oleauto::Variant ExpandNameToken(const QString& token, bool quoted, const DetailFields& fields,
                                 const DetailValues& values, const QString* name = nullptr,
                                 const QString* key = nullptr);
