#pragma once

#include <QChar>
#include <QString>

// How a delimited text is written. A character U+0000 means "none".
struct CsvFormat {
    QChar delimiter;
    QChar quotechar;
    QChar escapechar;            // never detected, never read
    bool doublequote = false;    // a quote inside a quoted field is written twice
    bool skipinitialspace = false; // every delimiter is followed by one blank
    QString lineterminator;
    int quoting = 0;
};
