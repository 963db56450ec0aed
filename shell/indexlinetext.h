#pragma once

#include <QDateTime>
#include <QString>

// What a printed image gives the codes of the index line.
struct IndexLineItem {
    QString jobPath;     // "@F"; "@f" is its file name
    QString imageNumber; // "@n"
    QString imageTag;    // "@t"
    QString corrections; // "@c"
    QString pack;        // "@p"
};

// The index line of one printed image from the template text (the "Text" setting): "@@" gives
// "@", "@D" the date of printTime as day without leading zero, abbreviated English month and
// two-digit year ("5-Mar-07"), "@T" its time as "14:03:09", and "@F", "@f", "@n", "@t", "@c"
// and "@p" the item's texts. Any other character after "@" ("@q" among them) gives nothing and
// is dropped, as is a lone "@" at the end; everything else is copied. The caller takes the
// time once per line, in local time.
QString ExpandIndexLine(const QString& text, const IndexLineItem& item, const QDateTime& printTime);
