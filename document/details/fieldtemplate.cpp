/*
 * Reads field references out of text and has an info source answer them. ParseFieldToken reads one
 * name and moves the position past it, and ReadReference joins one or two of these into a key with
 * an optional scope. ExpandFieldTemplate replaces each reference in a pattern by its text, while
 * ResolvePictureReference takes one reference and returns the source's answer as a variant.
 */
#include "document/details/fieldtemplate.h"

#include "document/infosource.h"

namespace {

// Reads up to the closing character, which is skipped; an unclosed name runs to the end.
QString ReadEnclosed(const QString& text, qsizetype& position, QChar close)
{
    // For "<Last name>" the position comes in as 1, just after the opening sign; the closing one
    // is found at 10, so the name is the nine characters between and the position becomes 11.
    const qsizetype end = text.indexOf(close, position);
    const qsizetype stop = end < 0 ? text.size() : end;
    QString name = text.mid(position, stop - position);
    position = end < 0 ? text.size() : end + 1;
    return name;
}

// A reference read as one name or "scope:name".
struct FieldReference {
    FieldToken First;
    FieldToken Second;
    bool HasScope = false;

    bool IsEmpty() const { return First.Name.isEmpty() && Second.Name.isEmpty(); }
    // With a non-empty second name the first is the scope (possibly empty).
    const FieldToken& Key() const { return Second.Name.isEmpty() ? First : Second; }
    const QString* Scope() const { return Second.Name.isEmpty() ? nullptr : &First.Name; }
};

// The flag decides on "<folder>:name". When false, "folder" is the scope and "name" the key; when
// true, a bracketed first name stands alone and ":name" stays unread. The bare "folder:name" has a
// scope either way.
FieldReference ReadReference(const QString& text, qsizetype& position, bool scopeOnlyAfterBareName)
{
    FieldReference reference;
    reference.First = ParseFieldToken(text, position);
    const bool mayTakeScope = !scopeOnlyAfterBareName || !reference.First.Bracketed;
    if (mayTakeScope && position < text.size() && text.at(position) == QLatin1Char(':')) {
        ++position;
        reference.Second = ParseFieldToken(text, position);
    }
    return reference;
}

} // namespace

bool IsFieldNameStop(QChar c)
{
    static const QString stops = QStringLiteral(" !~@#$%^&()[]{}\\|:;,.<>?/+\r\n");
    return stops.contains(c);
}

std::int32_t FieldToken::Flags() const
{
    return (Bracketed ? CInfoSource::kFieldQuoted : 0) | (Optional ? CInfoSource::kFieldOptional : 0);
}

// A leading '?' marks the field optional and may stand before each of the three forms: in quotes,
// in angle brackets or bare. "?<Last name>" gives "Last name" with both flags set. A bare name
// ends before its stop character, which is left for the caller, and may be empty.
FieldToken ParseFieldToken(const QString& text, qsizetype& position)
{
    FieldToken token;
    if (position < text.size() && text.at(position) == QLatin1Char('?')) {
        token.Optional = true;
        ++position;
    }
    if (position < text.size() && text.at(position) == QLatin1Char('"')) {
        ++position;
        token.Name = ReadEnclosed(text, position, QLatin1Char('"'));
        token.Bracketed = true;
        return token;
    }
    if (position < text.size() && text.at(position) == QLatin1Char('<')) {
        ++position;
        token.Name = ReadEnclosed(text, position, QLatin1Char('>'));
        token.Bracketed = true;
        return token;
    }
    const qsizetype start = position;
    while (position < text.size() && !IsFieldNameStop(text.at(position)))
        ++position;
    token.Name = text.mid(start, position - start);
    return token;
}

QString ExpandFieldTemplate(CInfoSource& source, const QString& pattern)
{
    QString result;
    qsizetype position = 0;
    // Each round takes at least one character, so the loop ends even where a reference turns out
    // empty. "@@" gives one '@', and an '@' at the very end gives nothing.
    while (position < pattern.size()) {
        const QChar c = pattern.at(position++);
        if (c != QLatin1Char('@')) {
            result += c;
            continue;
        }
        if (position == pattern.size())
            break;
        if (pattern.at(position) == QLatin1Char('@')) {
            result += c;
            ++position;
            continue;
        }
        const FieldReference reference = ReadReference(pattern, position, false);
        // An '@' with no name after it is dropped and the text goes on from where the parser
        // stopped: "a@,b" becomes "a,b".
        if (reference.IsEmpty())
            continue;
        // Made anew for each reference, so no value carries over from the one before. An answer
        // that is not text adds nothing to the result.
        oleauto::Variant value;
        if (source.GetField(reference.Scope(), reference.Key().Name, reference.Key().Flags(), value, 0)
            && value.vt() == VT_BSTR)
            result += QString::fromUtf16(value.get().bstrVal);
    }
    return result;
}

oleauto::Variant ResolvePictureReference(CInfoSource& source, const QString* reference, bool withBitmaps,
                                         const void* context)
{
    const std::int32_t bitmaps = withBitmaps ? CInfoSource::kFieldWithBitmaps : 0;
    oleauto::Variant value;
    // No reference at all asks the source with an empty key, whereas an empty text, or a lone '@',
    // is answered below with an empty variant and no question.
    if (!reference) {
        if (source.GetFieldText(context, nullptr, QString(), bitmaps, value, 1))
            return value;
        return oleauto::Variant();
    }
    const QString text = reference->startsWith(QLatin1Char('@')) ? reference->mid(1) : *reference;
    if (text.isEmpty())
        return oleauto::Variant();
    // A graphic's key may hold characters that would end a field name, so the whole text is
    // asked first; only a picture is taken from that answer.
    if (source.GetFieldText(context, nullptr, text, bitmaps, value, 1)) {
        // Once the whole text is answered the search is over: an object or an empty value is
        // returned, anything else becomes an empty result, and the text is not split into scope
        // and key.
        if (value.vt() == VT_UNKNOWN || value.vt() == VT_EMPTY)
            return value;
        return oleauto::Variant();
    }
    qsizetype position = 0;
    // Here "folder:logo" is asked again as the key "logo" in the scope "folder", with the name's
    // own flags added to the bitmap flag.
    const FieldReference parsed = ReadReference(text, position, true);
    oleauto::Variant answer;
    if (source.GetFieldText(context, parsed.Scope(), parsed.Key().Name, parsed.Key().Flags() | bitmaps, answer, 1))
        return answer;
    return oleauto::Variant();
}
