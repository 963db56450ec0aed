#include "foundation/text/xmltext.h"

#include <array>

namespace {

struct Entity {
    QChar character;
    const char16_t* text;
};

constexpr std::array<Entity, 5> kNamedEntities{{
    {u'<', u"&lt;"},
    {u'>', u"&gt;"},
    {u'&', u"&amp;"},
    {u'\'', u"&apos;"},
    {u'"', u"&quot;"},
}};

} // namespace

QString EscapeXmlText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': escaped += QStringLiteral("&amp;"); break;
        case u'<': escaped += QStringLiteral("&lt;"); break;
        case u'>': escaped += QStringLiteral("&gt;"); break;
        case u'\'': escaped += QStringLiteral("&apos;"); break;
        case u'"': escaped += QStringLiteral("&quot;"); break;
        case u'\n': escaped += QStringLiteral("&#xA;"); break;
        case u'\r': escaped += QStringLiteral("&#xD;"); break;
        case u'\t': escaped += c; break;
        default:
            if (c.unicode() == 0 || c.unicode() > 0x1F)
                escaped += c;
            break;
        }
    }
    return escaped;
}

QString UnescapeXmlText(const QString& text)
{
    QString result = text;
    int from = 0;
    while ((from = result.indexOf(u'&', from)) >= 0) {
        for (const Entity& entity : kNamedEntities) {
            const QString name = QString::fromUtf16(entity.text);
            if (result.midRef(from, name.size()) == name) {
                result.replace(from, name.size(), entity.character);
                break;
            }
        }
        ++from;
    }
    return result;
}

QString ToXmlAttribute(const QString& text)
{
    return EscapeXmlText(text);
}

QString FromXmlText(const QString& text)
{
    return UnescapeXmlText(text);
}

QString GetXmlElementText(const QString& text, const QString& elementName)
{
    const QString opening = u'<' + elementName + u'>';
    const QString closing = QStringLiteral("</") + elementName + u'>';
    const int open = text.indexOf(opening);
    const int close = text.indexOf(closing);
    if (open < 0 || close < 0)
        return QString();
    const int start = open + opening.size();
    if (close < start)
        return QString();
    return text.mid(start, close - start);
}
