// A pre-order item's options and their two text forms.
#include "document/orders/preorders.h"

#include "foundation/text/fieldtext.h"
#include "foundation/text/xmltext.h"

#include <array>
#include <utility>

namespace {

const QLatin1String kComma("&comma;");
// No product type names a field beyond the fourth.
constexpr int kOptionFields = 4;

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// The five named entities and the line feed and carriage return references back to their
// characters, in one pass from left to right: a character made here is never read again, so
// "&amp;#xA;" stays the text "&#xA;". Without the two references a value holding a line
// break, which the writer spells as a reference, would come back changed.
QString UnescapeOptionValue(const QString& text)
{
    static const std::array<std::pair<QLatin1String, QChar>, 7> kReferences = {{
        {QLatin1String("&lt;"), u'<'},
        {QLatin1String("&gt;"), u'>'},
        {QLatin1String("&amp;"), u'&'},
        {QLatin1String("&apos;"), u'\''},
        {QLatin1String("&quot;"), u'"'},
        {QLatin1String("&#xA;"), u'\n'},
        {QLatin1String("&#xD;"), u'\r'},
    }};
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size();) {
        bool replaced = false;
        if (text.at(i) == u'&') {
            for (const auto& [reference, character] : kReferences) {
                if (QStringView(text).mid(i).startsWith(reference)) {
                    result += character;
                    i += reference.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            result += text.at(i++);
    }
    return result;
}

// Reads "<tag>name=value,...</tag>" elements one after another into the options; blanks
// between elements are passed over, and an element without its closing tag ends the text.
void ParseOptionsText(QString rest, PreOrderOptions& options)
{
    while (!rest.isEmpty()) {
        int start = 0;
        while (start < rest.size() && IsBlank(rest.at(start)))
            ++start;
        while (start < rest.size() && rest.at(start) == u'<')
            ++start;
        rest.remove(0, start);
        const int tagEnd = rest.indexOf(u'>');
        const QString tag = tagEnd < 0 ? rest : rest.left(tagEnd);
        rest.remove(0, tag.size());
        int afterTag = 0;
        while (afterTag < rest.size() && rest.at(afterTag) == u'>')
            ++afterTag;
        rest.remove(0, afterTag);
        const QString closing = QLatin1String("</") + tag + u'>';
        const int close = rest.indexOf(closing);
        if (close < 0)
            return;
        QString content = rest.left(close);
        rest.remove(0, close + closing.size());
        while (!content.isEmpty()) {
            QString field = ExtractField(content, u',');
            const QString name = ExtractField(field, u'=');
            options[tag][name] = UnescapeOptionValue(field).replace(kComma, QLatin1String(","));
        }
    }
}

} // namespace

PreOrderItem::PreOrderItem(QString itemKey, QString packageCode, const QString& optionsText, std::int32_t copies)
    : ItemKey(std::move(itemKey))
    , PackageCode(std::move(packageCode))
    , Copies(copies)
{
    ParseOptionsText(optionsText, Options);
}

QString PreOrderItem::GetOptionsText() const
{
    QString text;
    for (const auto& [tag, values] : Options) {
        if (values.empty())
            continue;
        text += u'<' + tag + u'>';
        bool first = true;
        for (const auto& [name, value] : values) {
            if (!first)
                text += u',';
            first = false;
            text += name + u'=' + EscapeXmlText(value).replace(QLatin1String(","), kComma);
        }
        text += QLatin1String("</") + tag + u'>';
    }
    return text;
}

QString PreOrderItem::GetOptionText(std::int32_t productType) const
{
    const auto tagged = Options.find(OptionTag(productType));
    if (tagged == Options.end())
        return QString();
    QString text;
    int position = 0;
    for (int index = 0; index < kOptionFields; ++index) {
        const auto value = tagged->second.find(OptionKeyName(productType, index));
        if (value == tagged->second.end() || value->first.isEmpty() || value->second.isEmpty())
            continue;
        text += QString(index - position, u'%') + value->second;
        position = index;
    }
    return text;
}

QString PreOrderComponent::GetField(int n) const
{
    if (n == -1)
        return Text;
    const QStringList fields = Text.split(u'%');
    return n >= 0 && n < fields.size() ? fields.at(n) : QString();
}
