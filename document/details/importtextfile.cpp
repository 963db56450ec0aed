/*
 * Turns an import file into lines of text and words the errors for files that cannot be used.
 * ReadImportFile reads the bytes, DecodeImportText picks the encoding, and SplitImportLines cuts
 * the text. ReadImportFile shows nothing itself: it hands back a reason, which the caller can pass
 * to ReportUnreadableImportFile.
 */
#include "document/details/importtextfile.h"

#include "codepage/codepage.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/myexception.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextCodec>

namespace {

bool StartsWith(const QByteArray& bytes, std::initializer_list<unsigned char> mark)
{
    if (bytes.size() < static_cast<int>(mark.size()))
        return false;
    int i = 0;
    for (const unsigned char byte : mark)
        if (static_cast<unsigned char>(bytes.at(i++)) != byte)
            return false;
    return true;
}

QString DecodeWith(const char* codecName, const QByteArray& bytes, int skip)
{
    // The skipped bytes are the byte-order mark, which would otherwise be part of what is decoded.
    QTextCodec* codec = QTextCodec::codecForName(codecName);
    return codec->toUnicode(bytes.constData() + skip, bytes.size() - skip);
}

} // namespace

QString DecodeImportText(const QByteArray& bytes)
{
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return DecodeWith("UTF-8", bytes, 3);
    if (StartsWith(bytes, {0xFF, 0xFE}))
        return DecodeWith("UTF-16LE", bytes, 2);
    if (StartsWith(bytes, {0xFE, 0xFF}))
        return DecodeWith("UTF-16BE", bytes, 2);
    QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
    const QString utf8 = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    // remainingChars covers a sequence cut off by the end of the file: the bytes 41 C3 contain
    // nothing invalid yet leave one character unfinished, so they are decoded as ANSI instead.
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return utf8;
    return codepage::FromAnsi(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QStringList SplitImportLines(const QString& text)
{
    QStringList lines;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        // Steps over the LF of a CR LF pair so that it does not end a second, empty line:
        // "a\r\n\r\nb" gives "a", "" and "b".
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // After a final line break start equals the size, so nothing is added; empty text gives no
    // lines at all.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

bool ReadImportFile(const QString& path, QStringList& lines, QString& reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so only the error state reveals a partial
    // read. On either failure lines keeps its old content.
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    lines = SplitImportLines(DecodeImportText(bytes));
    return true;
}

QString WithoutTrailingSpace(const QString& line)
{
    int end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    return line.left(end);
}

void PumpImportEvents()
{
    // Without an application object there are no events to serve. Otherwise handlers run inside
    // this call, so an import must have its state in order before calling it.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void ReportUnreadableImportFile(const QString& path, const QString& reason)
{
    ShowExceptionMessage(
        CMyException(E_FAIL, LoadStringResource(IDS_CANNOT_OPEN_FILE) + u' ' + path + QStringLiteral("\n") + reason));
}

void ReportMisshapenImportFile(const QString& path, int column, bool fixedWidth)
{
    const QString text = fixedWidth
        ? QCoreApplication::translate("ImportTextFile", "No line of %1 reaches character %2, where the import's setup "
                                                        "looks for the subject's name or match value. Check the "
                                                        "columns in the setup.")
        : QCoreApplication::translate("ImportTextFile", "No line of %1 has a field %2, where the import's setup looks "
                                                        "for the subject's name or match value. Check the delimiter "
                                                        "and the columns in the setup.");
    // Both values go into one arg call, which replaces the marks in a single pass; with chained
    // calls a "%2" inside the path would be replaced too.
    ShowExceptionMessage(CMyException(E_FAIL, text.arg(path, QString::number(column))));
}
