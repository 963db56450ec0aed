/*
 * Converts text to 8-bit strings, sending Windows-1252 to the codepage library, UTF-8 to QString
 * itself and other code pages to a Qt codec.
 */
#include "foundation/text/multibytetext.h"

#include "codepage/codepage.h"

#include <QTextCodec>

namespace {

constexpr std::uint32_t kWindows1252 = 1252;

QTextCodec* CodecOf(std::uint32_t codePage)
{
    const QByteArray number = QByteArray::number(codePage);
    // The "windows-" name is tried first, then "CP"; when neither is known the result is null,
    // which ToMultiByte tests for.
    if (QTextCodec* codec = QTextCodec::codecForName("windows-" + number))
        return codec;
    return QTextCodec::codecForName("CP" + number);
}

} // namespace

std::string ToMultiByte(const QString& text, std::uint32_t codePage)
{
    if (text.isEmpty())
        return std::string();
    if (codePage == CP_ACP || codePage == kWindows1252)
        return codepage::ToAnsi(text);
    if (codePage == CP_UTF8)
        return text.toStdString();
    QTextCodec* codec = CodecOf(codePage);
    if (!codec)
        return std::string();
    return codec->fromUnicode(text).toStdString();
}

std::string ToUtf8(const QString& text)
{
    return ToMultiByte(text, CP_UTF8);
}
