#pragma once

#include "shell/csvformat.h"

#include <QList>

class QTextStream;

// Works out how a delimited text is written and whether its first row is a header row.
// Every operation reads from the stream's position and leaves the position as it found it;
// the stream must be seekable. An empty list of allowed delimiters allows every character.
class CsvFormatDetector {
public:
    CsvFormatDetector();

    CsvFormat detect(QTextStream& stream, const QList<QChar>& allowedDelimiters) const;
    bool hasHeader(QTextStream& stream, const CsvFormat& format) const;

    // From quoted fields: the quote character, the delimiter around them and whether
    // quotes are doubled inside them.
    CsvFormat guessQuoteAndDelimiter(QTextStream& stream,
                                     const QList<QChar>& allowedDelimiters) const;
    // From how often characters occur per line: a delimiter that occurs equally often in
    // (nearly) every line.
    CsvFormat guessDelimiter(QTextStream& stream, const QList<QChar>& allowedDelimiters) const;
    // Whether the first row looks unlike the rows after it, column by column.
    bool testHeader(QTextStream& stream, const CsvFormat& format) const;

private:
    QList<QChar> m_preferredDelimiters;
};
