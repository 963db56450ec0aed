/*
 * Translates registry values and names to and from the forms kept in the INI files. Encoding picks
 * a QVariant type or a tagged two-element list per kind, and Decode recovers the kind from that
 * form alone. Names are escaped before they are looked up or stored, so FindWithoutCase compares
 * escaped names with escaped names.
 */
#include "registry/regstore_p.h"

namespace {

constexpr auto kDwordTag = "dword";
constexpr auto kExpandTag = "expand";
constexpr auto kDefaultValueKey = "@";

// Empty for a list of any other length, so a tag that matches also guarantees Decode a second
// element.
QString Tag(const QVariant& value)
{
    const QStringList list = value.toStringList();
    return list.size() == 2 ? list.front() : QString();
}

} // namespace

namespace registry::detail {

QVariant EncodeString(const QString& text)
{
    return text;
}

QVariant EncodeExpandString(const QString& text)
{
    return QStringList{QString::fromLatin1(kExpandTag), text};
}

QVariant EncodeDWORD(DWORD value)
{
    return QStringList{QString::fromLatin1(kDwordTag), QString::number(value)};
}

QVariant EncodeBinary(const QByteArray& bytes)
{
    return bytes;
}

StoredValue Decode(const QVariant& value)
{
    StoredValue stored;
    switch (value.userType()) {
    case QMetaType::QByteArray:
        stored.type = REG_BINARY;
        stored.bytes = value.toByteArray();
        return stored;
    case QMetaType::QStringList: {
        const QStringList list = value.toStringList();
        const QString tag = Tag(value);
        if (tag == QLatin1String(kExpandTag)) {
            stored.type = REG_EXPAND_SZ;
            stored.text = list.back();
            return stored;
        }
        bool ok = false;
        // The number must fit 32 bits: ("dword", "16") gives 16, while ("dword", "4294967296")
        // fails to convert and is read as the text "dword, 4294967296".
        const DWORD number = list.size() == 2 ? list.back().toUInt(&ok) : 0;
        if (tag == QLatin1String(kDwordTag) && ok) {
            stored.type = REG_DWORD;
            stored.number = number;
            return stored;
        }
        // A list someone wrote by hand: the text as it stands in the file.
        stored.type = REG_SZ;
        stored.text = list.join(QStringLiteral(", "));
        return stored;
    }
    default:
        stored.type = REG_SZ;
        stored.text = value.toString();
        return stored;
    }
}

QString EncodeName(const QString& name)
{
    QString stored = name;
    // The percent sign goes first, or the one in a fresh "%2F" would be escaped again; "a/b%"
    // becomes "a%2Fb%25".
    stored.replace(u'%', QStringLiteral("%25"));
    stored.replace(u'/', QStringLiteral("%2F"));
    return stored;
}

QString DecodeName(const QString& stored)
{
    QString name = stored;
    // The reverse order of EncodeName: a name "%2F" is stored as "%252F", and decoding "%25" first
    // would turn it into "/".
    name.replace(QStringLiteral("%2F"), QStringLiteral("/"), Qt::CaseInsensitive);
    name.replace(QStringLiteral("%25"), QStringLiteral("%"));
    return name;
}

QString ValueKey(const QString& valueName)
{
    return valueName.isEmpty() ? QString::fromLatin1(kDefaultValueKey) : EncodeName(valueName);
}

QString FindWithoutCase(const QStringList& storedNames, const QString& storedName)
{
    for (const QString& name : storedNames) {
        if (name.compare(storedName, Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

} // namespace registry::detail
