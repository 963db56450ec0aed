/*
 * Builds display texts from a template and an object's detail values. The default template is
 * caught first and gives a plain list of the values; any other is scanned once from left to right,
 * copying text and replacing references and conditional blocks. The parts of a block go through
 * the same scan again, but values already written in are not scanned, so an "@" or "{" inside a
 * value stays as it is. The functions share no changing state; all they need comes in as
 * arguments.
 */
#include "document/detailstext.h"

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"
#include "document/details/detailtokens.h"
#include "document/details/detailvalue.h"
#include "foundation/text/fieldtext.h"

namespace {

// The characters that end a bare reference.
bool EndsBareReference(QChar c)
{
    // Hyphen, underscore, quote and tab are not in the list, so "@first-name," refers to
    // "first-name" and the comma stays in the text.
    static const QString kEnds = QStringLiteral(" !~@#$%^&()[]{}\\|:;,.<>?/+\r\n");
    return kEnds.contains(c);
}

// The value is converted to the type of its field before it becomes text, so it is written as that
// type. A graphic has no text form and gives nothing.
QString FieldText(const DetailFieldDef& field, const DetailValues& values)
{
    if (field.Type == DetailFieldGraphic)
        return QString();
    return DetailValueToText(ConvertDetailValue(values.GetValue(field.Id), field.Type));
}

QString DefaultLabel(const DetailFields& fields, const DetailValues& values, const QString* name)
{
    QString result = name ? *name : QString();
    // An empty value still gets its separator once there is text before it: the name "Ann" with
    // the values "" and "7" gives "Ann, , 7". Without a name the same values give just "7".
    for (int i = 0; i < fields.GetCount(); ++i) {
        if (!result.isEmpty())
            result += QStringLiteral(", ");
        result += FieldText(fields.GetAt(i), values);
    }
    return result;
}

QString TokenText(const QString& token, bool quoted, const DetailFields& fields, const DetailValues& values,
                  const QString* name, const QString* key)
{
    const oleauto::Variant value = ExpandNameToken(token, quoted, fields, values, name, key);
    // Only a string result is written; any other type, an empty variant included, counts as no
    // value.
    if (value.vt() != VT_BSTR)
        return QString();
    return QString::fromUtf16(value.get().bstrVal);
}

QString Expand(const QString& pattern, const DetailFields& fields, const DetailValues& values, const QString* name,
               const QString* key)
{
    QString result;
    const int length = pattern.size();
    int at = 0;
    while (at < length) {
        const QChar c = pattern.at(at);
        if (c == u'{') {
            if (at + 1 < length && pattern.at(at + 1) == u'{') {
                result += u'{';
                at += 2;
                continue;
            }
            // The first "}" closes the block, so blocks cannot be nested; a "{" inside a part
            // comes out as text.
            const int close = pattern.indexOf(u'}', at + 1);
            // Without a closing "}" the brace is ordinary text, and the scan goes on right behind
            // it.
            if (close < 0) {
                result += u'{';
                ++at;
                continue;
            }
            QString parts = pattern.mid(at + 1, close - at - 1);
            // Each call takes the next part off the front of parts, and what is left is the
            // else-part, so these lines must keep their order.
            const QString condition = ExtractField(parts, u'|');
            const QString then = ExtractField(parts, u'|');
            const QString otherwise = parts;
            // The name and key texts are not passed into a block. With Town "Ulm", "{@Town|in
            // @Town|}" gives "in Ulm"; with no Town it gives nothing.
            const bool met = !Expand(condition, fields, values, nullptr, nullptr).isEmpty();
            result += Expand(met ? then : otherwise, fields, values, nullptr, nullptr);
            at = close + 1;
            continue;
        }
        if (c != u'@') {
            result += c;
            ++at;
            continue;
        }
        // A reference.
        ++at;
        // A single "@" at the very end is dropped.
        if (at >= length)
            break;
        const QChar next = pattern.at(at);
        if (next == u'@') {
            result += u'@';
            ++at;
            continue;
        }
        QString token;
        bool quoted = false;
        if (next == u'"' || next == u'<') {
            const QChar closing = next == u'"' ? u'"' : u'>';
            const int end = pattern.indexOf(closing, at + 1);
            // A quoted reference that is never closed takes the rest of the template as its name.
            const int stop = end < 0 ? length : end;
            token = pattern.mid(at + 1, stop - at - 1);
            quoted = true;
            at = end < 0 ? length : end + 1;
        } else {
            // The character that ends the name is left for the next round, so "@first@last" reads
            // as two references.
            int end = at;
            while (end < length && !EndsBareReference(pattern.at(end)))
                ++end;
            token = pattern.mid(at, end - at);
            at = end;
        }
        // An "@" with no name behind it vanishes: "a @ b" becomes "a  b", with both spaces kept.
        if (!token.isEmpty())
            result += TokenText(token, quoted, fields, values, name, key);
    }
    return result;
}

} // namespace

QString ExpandDetailsText(const QString& pattern, const DetailFields& fields, const DetailValues& values,
                          const QString* name, const QString* key)
{
    // Has to come before the scan, which would take "@<>" for an empty reference and leave only
    // "[, ]".
    if (pattern == kDefaultDetailsLabel)
        return DefaultLabel(fields, values, name);
    return Expand(pattern, fields, values, name, key);
}
