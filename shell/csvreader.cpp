#include "shell/csvreader.h"

#include "shell/csvformatdetector.h"
#include "shell/csvsamplebuffer.h"

#include <QRegExp>

namespace {

CsvFormat ReadingFormat(QTextStream& stream, const CsvFormat& format)
{
    if (!format.delimiter.isNull())
        return format;
    return CsvFormatDetector().detect(stream, {});
}

// A field is either quoted (two quotes inside stand for one; line feeds allowed) and ends
// right at a delimiter, a line feed or the end of the text, or it is any run of characters
// other than the delimiter and the line feed.
QRegExp RowExpression(QChar delimiter, QChar quote)
{
    const QString escapedDelimiter = QRegExp::escape(QString(delimiter));
    const QString escapedQuote = QRegExp::escape(QString(quote));
    // Both characters are put in with one pass over the template, so that a delimiter that
    // happens to be the template's quote placeholder is not replaced a second time.
    const QString pattern = QStringLiteral("('(?:[^']|'')*'|[^,\\n]*)(?:(,)|\\n|$)");
    QString expression;
    for (const QChar c : pattern) {
        if (c == QLatin1Char(','))
            expression += escapedDelimiter;
        else if (c == QLatin1Char('\''))
            expression += escapedQuote;
        else
            expression += c;
    }
    return QRegExp(expression, Qt::CaseSensitive, QRegExp::RegExp);
}

QString Unquoted(QString field, QChar quote)
{
    if (field.size() <= 1)
        return field;
    if (field.front() == quote && field.back() == quote)
        field = field.mid(1, field.size() - 2);
    return field.replace(QString(2, quote), QString(quote));
}

} // namespace

class CsvReader::Private {
public:
    Private(QTextStream& stream, const CsvFormat& format)
        : buffer(stream),
          delimiter(format.delimiter.isNull() ? QLatin1Char(',') : format.delimiter),
          quote(format.quotechar.isNull() ? QLatin1Char('"') : format.quotechar),
          rowExpression(RowExpression(delimiter, quote))
    {
    }

    // A quoted field may run past the window; the window then grows until it holds the
    // closing quote or the whole rest of the text, so that the field is never cut in two.
    void takeInQuotedField();

    CsvSampleBuffer buffer;
    QChar delimiter;
    QChar quote;
    QRegExp rowExpression;
    QStringList row;
};

void CsvReader::Private::takeInQuotedField()
{
    int at = buffer.front() + 1;
    for (;;) {
        const QString& text = buffer.text();
        if (at >= text.size()) {
            if (!buffer.appendLine())
                return;
            continue;
        }
        if (text.at(at) == quote) {
            // A window ends at a line feed while more text follows, so a quote at its very
            // end is the last character of the text and closes the field.
            if (at + 1 < text.size() && text.at(at + 1) == quote) {
                at += 2;
                continue;
            }
            return;
        }
        ++at;
    }
}

CsvReader::CsvReader(QTextStream& stream, const CsvFormat& format)
    : d(std::make_unique<Private>(stream, ReadingFormat(stream, format)))
{
}

CsvReader::~CsvReader() = default;

bool CsvReader::hasNext()
{
    d->row.clear();
    bool afterDelimiter = false;
    for (;;) {
        d->buffer.topUp();
        if (d->buffer.isEmpty()) {
            // A delimiter at the very end of the text still ends a field: the empty last one.
            if (afterDelimiter)
                d->row.append(QString());
            break;
        }
        const int front = d->buffer.front();
        if (d->buffer.text().at(front) == d->quote)
            d->takeInQuotedField();
        // A copy per match, so that the expression holds no reference to the window's text
        // once the match is read and the window can grow without being copied.
        QRegExp match = d->rowExpression;
        if (match.indexIn(d->buffer.text(), front, QRegExp::CaretAtOffset) != front ||
            match.matchedLength() <= 0)
            break;
        d->row.append(Unquoted(match.cap(1), d->quote));
        d->buffer.cut(match.matchedLength());
        afterDelimiter = match.pos(2) >= 0;
        if (!afterDelimiter)
            break; // the field ended at a line feed or at the end of the text
    }
    return !d->row.isEmpty();
}

QStringList CsvReader::next() const
{
    return d->row;
}
