#include "shell/csvquotepatterns.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// \w of the expressions: letters, digits, marks and the underscore.
bool IsWord(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
}

bool IsQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// [^\w\n"']
bool IsDelimiterLike(QChar c)
{
    return !IsWord(c) && c != QLatin1Char('\n') && !IsQuote(c);
}

using Positions = std::vector<int>;

// The first position at or after `from` listed under the key, or -1.
template <typename Key>
int FirstFrom(const QHash<Key, Positions>& table, Key key, int from)
{
    const auto entry = table.constFind(key);
    if (entry == table.constEnd())
        return -1;
    const auto it = std::lower_bound(entry->begin(), entry->end(), from);
    return it == entry->end() ? -1 : *it;
}

uint PairKey(QChar quote, QChar follower)
{
    return (uint(quote.unicode()) << 16) | follower.unicode();
}

// Where a quoted field can close: a quote followed by a delimiter-like character (keyed
// by both characters), and a quote at a line end or the text's end (keyed by the quote).
struct Closings {
    explicit Closings(QStringView text)
    {
        const int n = static_cast<int>(text.size());
        for (int j = 0; j < n; ++j) {
            const QChar c = text[j];
            if (!IsQuote(c))
                continue;
            if (j + 1 == n || text[j + 1] == QLatin1Char('\n')) {
                atLineEnd[c.unicode()].push_back(j);
            } else if (IsDelimiterLike(text[j + 1])) {
                beforeDelimiter[PairKey(c, text[j + 1])].push_back(j);
                beforeAnyDelimiter[c.unicode()].push_back(j);
            }
        }
    }
    QHash<uint, Positions> beforeDelimiter;
    QHash<ushort, Positions> beforeAnyDelimiter;
    QHash<ushort, Positions> atLineEnd;
};

// The end of a match that closes with the quote at j and then "$" or a line feed.
int EndAtLineEnd(QStringView text, int j)
{
    return j + 1 == static_cast<int>(text.size()) ? j + 1 : j + 2;
}

bool NextMatch(QStringView text, int from, CsvQuotePattern pattern, const Closings& closings,
               CsvQuoteMatch& match)
{
    const int n = static_cast<int>(text.size());
    const bool opensAfterDelimiter =
        pattern == CsvQuotePattern::BetweenDelimiters || pattern == CsvQuotePattern::AtLineEnd;
    for (int p = from; p < n; ++p) {
        CsvQuoteMatch candidate;
        candidate.start = p;
        int open = 0;
        if (opensAfterDelimiter) {
            // A delimiter-like character, an optional blank, a quote.
            if (!IsDelimiterLike(text[p]) || p + 1 >= n)
                continue;
            candidate.delimiter = text[p];
            if (IsQuote(text[p + 1])) {
                open = p + 1;
            } else if (text[p + 1] == QLatin1Char(' ') && p + 2 < n && IsQuote(text[p + 2])) {
                open = p + 2;
                candidate.blank = true;
            } else {
                continue;
            }
        } else {
            // A quote at the text's start, or a line feed and a quote.
            if (p == 0 && IsQuote(text[0]))
                open = 0;
            else if (text[p] == QLatin1Char('\n') && p + 1 < n && IsQuote(text[p + 1]))
                open = p + 1;
            else
                continue;
        }
        candidate.quote = text[open];
        const ushort quote = candidate.quote.unicode();
        int close = -1;
        switch (pattern) {
        case CsvQuotePattern::BetweenDelimiters:
            close = FirstFrom(closings.beforeDelimiter, PairKey(candidate.quote, candidate.delimiter),
                              open + 1);
            if (close >= 0)
                candidate.end = close + 2;
            break;
        case CsvQuotePattern::AtLineStart:
            // The trailing blank is optional and so, matched lazily, never taken.
            close = FirstFrom(closings.beforeAnyDelimiter, quote, open + 1);
            if (close >= 0) {
                candidate.delimiter = text[close + 1];
                candidate.end = close + 2;
            }
            break;
        case CsvQuotePattern::AtLineEnd:
        case CsvQuotePattern::WholeLine:
            close = FirstFrom(closings.atLineEnd, quote, open + 1);
            if (close >= 0)
                candidate.end = EndAtLineEnd(text, close);
            break;
        }
        if (close >= 0) {
            match = candidate;
            return true;
        }
    }
    return false;
}

} // namespace

QList<CsvQuoteMatch> findQuoteMatches(QStringView text, CsvQuotePattern pattern)
{
    const Closings closings(text);
    QList<CsvQuoteMatch> matches;
    CsvQuoteMatch match;
    for (int from = 0; NextMatch(text, from, pattern, closings, match); from = match.end)
        matches.append(match);
    return matches;
}

bool containsDoubledQuote(QStringView text, QChar delimiter, QChar quote)
{
    const int n = static_cast<int>(text.size());
    // Whether a quote at i may open: back from it over non-word characters lies a
    // delimiter, or the text's start. Whether it may close: the same forward, to a
    // delimiter or the text's end.
    std::vector<bool> mayOpen(n);
    std::vector<bool> mayClose(n);
    bool reachesBoundary = true;
    for (int i = 0; i < n; ++i) {
        mayOpen[i] = reachesBoundary;
        if (IsWord(text[i]))
            reachesBoundary = false;
        else if (text[i] == delimiter)
            reachesBoundary = true;
    }
    reachesBoundary = true;
    for (int i = n - 1; i >= 0; --i) {
        mayClose[i] = reachesBoundary;
        if (IsWord(text[i]))
            reachesBoundary = false;
        else if (text[i] == delimiter)
            reachesBoundary = true;
    }
    // Three quotes, the first able to open and the last able to close, within one run
    // free of delimiters and line feeds.
    bool opened = false; // the current run holds a quote that may open
    int quotes = 0;      // quotes seen in the run since the first such quote
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == delimiter || c == QLatin1Char('\n')) {
            opened = false;
            quotes = 0;
            continue;
        }
        if (c != quote)
            continue;
        if (opened) {
            ++quotes;
            if (quotes >= 2 && mayClose[i])
                return true;
        } else if (mayOpen[i]) {
            opened = true;
        }
    }
    return false;
}
