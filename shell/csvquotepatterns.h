#pragma once

#include <QChar>
#include <QList>
#include <QStringView>

// The quoted-field patterns of the format detection, matched by hand: as regular
// expressions with lazy quantifiers and "." matching line feeds, they cost time quadratic
// in the text whenever an opening has no closing (quotes only in the last column, rows of
// empty quoted fields), which is common. These functions find exactly what the
// expressions find, leftmost and shortest, in linear time. "^" and "$" stand for the
// text's start and end only.
enum class CsvQuotePattern {
    BetweenDelimiters, // ([^\w\n"'])( ?)(["']).*\3\1
    AtLineStart,       // (?:^|\n)(["']).*\1([^\w\n"'])( ?)
    AtLineEnd,         // ([^\w\n"'])( ?)(["']).*\3(?:$|\n)
    WholeLine,         // (?:^|\n)(["']).*\1(?:$|\n)
};

struct CsvQuoteMatch {
    int start = 0;
    int end = 0;     // one past the match
    QChar quote;
    QChar delimiter; // none for WholeLine
    bool blank = false; // the optional blank after the delimiter was there
};

// Every match, each search starting where the previous match ended.
QList<CsvQuoteMatch> findQuoteMatches(QStringView text, CsvQuotePattern pattern);

// Whether ((d)|^)\W*q[^d\n]*q[^d\n]*q\W*((d)|$) matches anywhere, d being the delimiter
// (U+0000 for none) and q the quote: a field holding a quote written twice.
bool containsDoubledQuote(QStringView text, QChar delimiter, QChar quote);
