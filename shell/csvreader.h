#pragma once

#include "shell/csvformat.h"

#include <QStringList>

#include <memory>

class QTextStream;

// Splits a text stream into rows of fields. Only the format's delimiter and quote character
// matter here; a format without a delimiter is detected from the stream first.
//
//     CsvReader reader(stream, format);
//     while (reader.hasNext())
//         use(reader.next());
class CsvReader {
public:
    // Reading starts at the stream's position now.
    CsvReader(QTextStream& stream, const CsvFormat& format);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // Parses the next row; false at the end of the text.
    bool hasNext();
    QStringList next() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};
