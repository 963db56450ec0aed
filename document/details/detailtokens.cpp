#include "document/details/detailtokens.h"

#include "document/details/detailnames.h"
#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"
#include "document/details/detailvalue.h"

#include <array>
#include <exception>

namespace {

struct SpecialWord {
    const char* word;
    std::uint32_t special;
};

// The words of a reference that name a special kind, in the order they are tried.
constexpr std::array<SpecialWord, 17> kSpecialWords = {{
    {"name", DetailSpecialWholeName},
    {"firstname", DetailSpecialFirstName},
    {"first-name", DetailSpecialFirstName},
    {"surname", DetailSpecialLastName},
    {"lastname", DetailSpecialLastName},
    {"last-name", DetailSpecialLastName},
    {"middlename", DetailSpecialMiddleName},
    {"middle-name", DetailSpecialMiddleName},
    {"birthdate", DetailSpecialBirthdate},
    {"birthday", DetailSpecialBirthdate},
    {"unique", DetailSpecialUnique},
    {"order", DetailSpecialOrder},
    {"password", DetailSpecialPassword},
    {"email", DetailSpecialEmail},
    {"e-mail", DetailSpecialEmail},
    {"sort", DetailSpecialSort},
    {"height", DetailSpecialHeight},
}};

bool Is(const QString& token, const char* word)
{
    return token.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

std::uint32_t SpecialOfWord(const QString& token)
{
    for (const SpecialWord& entry : kSpecialWords) {
        if (Is(token, entry.word))
            return entry.special;
    }
    return DetailSpecialNone;
}

oleauto::Variant Text(const QString& text)
{
    return oleauto::Variant(text);
}

oleauto::Variant FieldValue(const DetailFieldDef& field, const DetailValues& values)
{
    if (field.Type == DetailFieldGraphic)
        return oleauto::Variant();
    const oleauto::Variant& value = values.GetValue(field.Id);
    if (value.vt() == VT_EMPTY)
        return oleauto::Variant();
    return Text(DetailValueToText(ConvertDetailValue(value, field.Type)));
}

oleauto::Variant Initial(const QString& name)
{
    return Text(name.left(1));
}

} // namespace

CObjectID FindSpecialFieldByToken(const QString& token, bool quoted, const DetailFields& fields,
                                  std::uint32_t* special)
{
    const std::uint32_t kind = quoted ? DetailSpecialNone : SpecialOfWord(token);
    if (special)
        *special = kind;
    if (kind != DetailSpecialNone && fields.ContainsSpecial(kind))
        return fields.GetBySpecial(kind).Id;
    if (fields.ContainsName(token))
        return fields.GetByName(token).Id;
    return CObjectID();
}

oleauto::Variant ExpandNameToken(const QString& token, bool quoted, const DetailFields& fields,
                                 const DetailValues& values, const QString* name, const QString* key)
{
    std::uint32_t special = DetailSpecialNone;
    const CObjectID field = FindSpecialFieldByToken(token, quoted, fields, &special);
    if (!field.isEmpty())
        return FieldValue(fields.GetById(field), values);

    switch (special) {
    case DetailSpecialFirstName:
        return Text(GetFirstName(fields, values));
    case DetailSpecialLastName:
        return Text(GetLastName(fields, values));
    case DetailSpecialMiddleName:
        return Text(GetMiddleName(fields, values));
    case DetailSpecialNone:
        if (Is(token, "firstinitial"))
            return Initial(GetFirstName(fields, values));
        if (Is(token, "lastinitial"))
            return Initial(GetLastName(fields, values));
        if (Is(token, "middleinitial"))
            return Initial(GetMiddleName(fields, values));
        break;
    default:
        break;
    }
    if (name && Is(token, "name"))
        return Text(*name);
    if (key && Is(token, "key"))
        return Text(*key);
    return oleauto::Variant::FromError(E_INVALIDARG);
}
