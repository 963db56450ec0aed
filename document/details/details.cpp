/*
 * Joins the field definitions of a level with one object's values, answers token lookups on the
 * pair and stores both as one record. The two token methods tell by their return value whether the
 * token names something, and write to value only when there is something to write, so a default
 * the caller put there survives an empty field.
 */
#include "document/details/details.h"

#include "document/details/detailtokens.h"
#include "foundation/archive/archive.h"
#include "oleauto/variantvalue.h"

#include <cstdint>

namespace {

constexpr std::uint16_t kSchema = 0x0100;

} // namespace

CDetails::CDetails(const DetailFields& fields, const DetailValues& values)
    : Fields(fields)
    , Values(values)
{
}

void CDetails::Clear()
{
    Fields = DetailFields();
    Values = DetailValues();
}

bool CDetails::GetTokenValue(const QString& token, bool quoted, oleauto::Variant& value) const
{
    const CObjectID field = FindSpecialFieldByToken(token, quoted, Fields);
    if (field.isEmpty())
        return false;
    const oleauto::Variant& stored = Values.GetValue(field);
    if (stored.vt() != VT_EMPTY)
        value = stored;
    return true;
}

bool CDetails::GetTokenText(const QString& token, bool quoted, oleauto::Variant& value) const
{
    oleauto::Variant text = ExpandNameToken(token, quoted, Fields, Values);
    // VT_ERROR marks a token that names nothing, while VT_EMPTY is a known token without text and
    // still answers true.
    if (text.vt() == VT_ERROR)
        return false;
    if (text.vt() != VT_EMPTY)
        value = std::move(text);
    return true;
}

Archive& ReadDetails(Archive& archive, CDetails& details)
{
    // Only the high byte is compared: 0x0105 would be read, 0x0200 refused.
    if ((archive.ReadWord() >> 8) != (kSchema >> 8))
        throw Archive::BadSchema(__FILE__, __LINE__);
    ReadDetailFields(archive, details.Fields);
    return ReadDetailValues(archive, details.Values);
}

Archive& WriteDetails(Archive& archive, const CDetails& details)
{
    archive.WriteWord(kSchema);
    // The order must match ReadDetails: fields first, then values.
    WriteDetailFields(archive, details.Fields);
    return WriteDetailValues(archive, details.Values);
}
