/*
 * Recolours a fill from data fields. BindFillColours reads the fill's two colours, replaces those
 * for which FieldColour finds a value, and writes back only if at least one was found. The new
 * identity, a digest of both colours, is set before the colours themselves.
 */
#include "render/fillbinding.h"

#include "com/errorinfo.h"
#include "designengine/designelement.h"
#include "designengine/fillelement.h"
#include "document/infosource.h"
#include "oleauto/bstr.h"
#include "oleauto/variantvalue.h"
#include "render/bindingquery.h"
#include "render/formatdirectives.h"
#include "render/identitydigest.h"

#include <array>
#include <optional>

namespace {

// A colour field's name: "scope:key" (the key after the run of ':'), or only a key when
// nothing follows the ':' or there is none.
struct ColourField {
    std::optional<QString> scope;
    QString key;
};

// Splits at the first run of colons: "a::b" gives scope "a" and key "b", and "a:" gives only the
// key "a". ":b" gives an empty scope, which is still passed on as a scope, unlike an absent one.
ColourField ParseColourField(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {std::nullopt, text};
    qsizetype keyStart = colon;
    while (keyStart < text.size() && text.at(keyStart) == QLatin1Char(':'))
        ++keyStart;
    if (keyStart == text.size())
        return {std::nullopt, text.left(colon)};
    return {text.left(colon), text.mid(keyStart)};
}

bool IsEmptyValue(const oleauto::Variant& value)
{
    if (value.vt() == VT_EMPTY || value.vt() == VT_NULL)
        return true;
    // SysStringLen answers 0 for a null BSTR, so a null string counts as empty too.
    return value.vt() == VT_BSTR && SysStringLen(value.get().bstrVal) == 0;
}

// The colour the field gives, or none: an unknown field, an empty value or a value without
// a colour leave the fill's colour as it is.
std::optional<std::uint32_t> FieldColour(CInfoSource& source, const QString& fieldName)
{
    const ColourField field = ParseColourField(fieldName);
    oleauto::Variant value;
    // Empty values are sorted out before the conversion below, because VT_NULL does not convert to
    // a string and would raise an error.
    if (!source.GetField(field.scope ? &*field.scope : nullptr, field.key, 0, value, 0) || IsEmptyValue(value))
        return std::nullopt;
    if (value.vt() != VT_BSTR)
        ThrowIfComFailed(value.ChangeType(VT_BSTR));
    // Both "/C:255,128,0" and the bare "255,128,0" give 0x0080FF, with red in the lowest byte.
    const FormatDirectives directives(oleauto::ToQString(value.get().bstrVal));
    if (!directives.hasColour)
        return std::nullopt;
    return directives.colour;
}

// Shifting fixes the byte order whatever the machine's own: 0x00112233 appends 33, 22, 11, 00.
void AppendLittleEndian(QByteArray& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
}

} // namespace

void BindFillColours(IFillElement* element, CInfoSource* infoSource)
{
    const auto design = QueryOffered<IDesignElement>(element, IID_IDesignElement);
    if (!design)
        return;
    // PutColours takes both colours at once, so the present ones are read first and a colour
    // without a usable field goes back as it was.
    std::array<std::uint32_t, 2> colours{};
    ThrowIfComFailed(element->GetFromColour(&colours[0]));
    ThrowIfComFailed(element->GetToColour(&colours[1]));
    static constexpr std::array<const char16_t*, 2> kFieldProperties{u"color1field", u"color2field"};
    bool changed = false;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        oleauto::Variant fieldName;
        ThrowIfComFailed(design->GetProperty(kFieldProperties[i], fieldName.Receive()));
        if (fieldName.vt() != VT_BSTR)
            continue;
        if (const auto colour = FieldColour(*infoSource, oleauto::ToQString(fieldName.get().bstrVal))) {
            colours[i] = *colour;
            changed = true;
        }
    }
    if (!changed)
        return;
    const auto identity = QueryOffered<IElementIdentity>(element, IID_IElementIdentity);
    if (!identity)
        return;
    // Both colours enter the digest, even one that no field changed, so fills that differ in
    // either colour get different bytes.
    QByteArray bytes;
    AppendLittleEndian(bytes, colours[0]);
    AppendLittleEndian(bytes, colours[1]);
    ReplaceIdentityByDigest(identity.Get(), bytes);
    ThrowIfComFailed(element->PutColours(colours[0], colours[1]));
}
