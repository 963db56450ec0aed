/*
 * Guesses how a delimited text is written and whether its first row is a header. Detection first
 * looks at quoted fields and the characters next to them; if that yields no delimiter, it counts
 * characters per line and picks one that occurs equally often in nearly all lines. The header test
 * then compares the first row with the kind of values below it. Each step starts at the stream
 * position it was given and seeks back there, so the steps can follow one another and the caller
 * can still read the text.
 */
#include "shell/csvformatdetector.h"

#include "shell/csvquotepatterns.h"
#include "shell/csvreader.h"
#include "shell/csvsamplebuffer.h"

#include <QTextStream>
#include <QVariant>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

// How often each character was seen, in the order the characters were first seen.
class CharCounts {
public:
    void add(QChar c)
    {
        const auto it = std::find_if(m_counts.begin(), m_counts.end(),
                                     [c](const auto& entry) { return entry.first == c; });
        if (it == m_counts.end())
            m_counts.emplace_back(c, 1);
        else
            ++it->second;
    }
    bool isEmpty() const { return m_counts.empty(); }
    int countOf(QChar c) const
    {
        for (const auto& [character, count] : m_counts)
            if (character == c)
                return count;
        return 0;
    }
    // The most frequent character; of equally frequent ones, the one seen first.
    QChar maxByCount() const
    {
        // The first of equal maxima is returned, which is what gives a tie to the character seen
        // first.
        const auto it = std::max_element(m_counts.begin(), m_counts.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
        return it == m_counts.end() ? QChar() : it->first;
    }

private:
    std::vector<std::pair<QChar, int>> m_counts;
};

bool IsAllowed(QChar c, const QList<QChar>& allowed)
{
    // An empty list allows every character.
    return allowed.isEmpty() || allowed.contains(c);
}

// Quoted fields, in the order they are tried.
constexpr std::array kQuotePatterns = {CsvQuotePattern::BetweenDelimiters, CsvQuotePattern::AtLineStart,
                                       CsvQuotePattern::AtLineEnd, CsvQuotePattern::WholeLine};

// The view borrows the buffer's text, so it must not be used after the buffer has been cleared or
// topped up.
QStringView Window(const CsvSampleBuffer& buffer)
{
    return QStringView(buffer.text()).mid(buffer.front());
}

// What one quote pattern found over the whole text. Blanks are counted for every match, also when
// its delimiter is not an allowed one, so they can outnumber the counted delimiters.
struct QuoteCounts {
    CharCounts quotes;
    CharCounts delimiters;
    int blanks = 0;
};

// Counts every match of the pattern in the text, one window after the other (a quoted
// field that straddles two windows is not seen); false when it never matches.
bool CountMatches(QTextStream& stream, CsvQuotePattern pattern, const QList<QChar>& allowed,
                  QuoteCounts& counts)
{
    CsvSampleBuffer buffer(stream);
    bool matched = false;
    for (buffer.topUp(); !buffer.isEmpty(); buffer.topUp()) {
        const QList<CsvQuoteMatch> matches = findQuoteMatches(Window(buffer), pattern);
        for (const CsvQuoteMatch& match : matches) {
            matched = true;
            counts.quotes.add(match.quote);
            // A quoted field that fills its line has no delimiter beside it, so only its quote
            // counts.
            if (pattern == CsvQuotePattern::WholeLine)
                continue;
            if (IsAllowed(match.delimiter, allowed))
                counts.delimiters.add(match.delimiter);
            if (match.blank)
                ++counts.blanks;
        }
        buffer.clear();
    }
    return matched;
}

// Whether a quoted field anywhere holds a quote written twice, window by window.
bool HasDoubledQuotes(QTextStream& stream, QChar delimiter, QChar quote)
{
    CsvSampleBuffer buffer(stream);
    for (buffer.topUp(); !buffer.isEmpty(); buffer.topUp()) {
        if (containsDoubledQuote(Window(buffer), delimiter, quote))
            return true;
        buffer.clear();
    }
    return false;
}

constexpr ushort kFirstExamined = 1;
// Also sizes the tables below, which are indexed directly by character code; entry 0 stays unused.
constexpr ushort kLastExamined = 126;

// The most common number of occurrences of a character per line, and by how many lines it
// outnumbers all other numbers together.
struct FrequencyMode {
    int frequency = 0;
    int count = 0;
};

// The map must not be empty. If 8 lines hold a character twice, one holds it 3 times and one not
// at all, the result is frequency 2 with count 2 * 8 - 10 = 6. The count is zero or negative when
// no number of occurrences has a majority. Of equally common numbers the smallest wins, because
// the map is walked in ascending order.
FrequencyMode ModeOf(const std::map<int, int>& linesByFrequency)
{
    if (linesByFrequency.size() == 1)
        return {linesByFrequency.begin()->first, linesByFrequency.begin()->second};
    int total = 0;
    auto best = linesByFrequency.begin();
    for (auto it = linesByFrequency.begin(); it != linesByFrequency.end(); ++it) {
        total += it->second;
        if (it->second > best->second)
            best = it;
    }
    return {best->first, 2 * best->second - total};
}

bool SkipsInitialSpace(const QString& firstLine, QChar delimiter)
{
    // "a, b, c" has two commas and two comma-blank pairs, so it qualifies; "a, b,c" has two and
    // one, so it does not.
    return firstLine.count(QString(delimiter) + QLatin1Char(' ')) == firstLine.count(delimiter);
}

// Text kinds of a column in the header test: an integer, a real number, or a text of one
// length.
struct CellKind {
    enum Type { Untyped, Int, Double, Text };
    Type type = Untyped;
    // Set for texts only. It stays 0 for numbers, so the equality below compares those by type
    // alone.
    int length = 0;
    bool operator==(const CellKind&) const = default;
};

bool ConvertsToInt(const QString& text)
{
    bool ok = false;
    QVariant(text).toInt(&ok);
    return ok;
}

bool ConvertsToDouble(const QString& text)
{
    bool ok = false;
    QVariant(text).toDouble(&ok);
    return ok;
}

CellKind KindOf(const QString& cell)
{
    // Integers must be tried first, because every integer text also converts to a real number.
    if (ConvertsToInt(cell))
        return {CellKind::Int};
    if (ConvertsToDouble(cell))
        return {CellKind::Double};
    return {CellKind::Text, static_cast<int>(cell.size())};
}

// One column's vote: -1 when the header cell looks like the data below it, 1 when it differs.
// "Year" above integers votes 1, "2001" votes -1. A column is still untyped here only if no row of
// the header's width followed.
int HeaderScore(const QString& header, const CellKind& kind)
{
    switch (kind.type) {
    case CellKind::Untyped:
        return 1;
    case CellKind::Int:
        return ConvertsToInt(header) ? -1 : 1;
    case CellKind::Double:
        return ConvertsToDouble(header) ? -1 : 1;
    case CellKind::Text:
        return header.size() == kind.length ? -1 : 1;
    }
    return 0;
}

// Limits the data rows compared with the header; rows of another width do not use it up.
constexpr int kHeaderSampleRows = 21;

} // namespace

CsvFormatDetector::CsvFormatDetector()
    : m_preferredDelimiters{QLatin1Char(','), QLatin1Char('\t'), QLatin1Char(';'),
                            QLatin1Char(' '), QLatin1Char(':')}
{
}

CsvFormat CsvFormatDetector::detect(QTextStream& stream, const QList<QChar>& allowedDelimiters) const
{
    const qint64 start = stream.pos();
    CsvFormat format = guessQuoteAndDelimiter(stream, allowedDelimiters);
    stream.seek(start);
    // Quoted fields are the stronger evidence, so characters are counted only when they gave no
    // delimiter.
    if (format.delimiter.isNull()) {
        format = guessDelimiter(stream, allowedDelimiters);
        stream.seek(start);
    }
    return format;
}

bool CsvFormatDetector::hasHeader(QTextStream& stream, const CsvFormat& format) const
{
    // Detection puts the stream back, so the header test starts at the same row as it would with a
    // given format.
    if (format.delimiter.isNull())
        return testHeader(stream, detect(stream, {}));
    return testHeader(stream, format);
}

CsvFormat CsvFormatDetector::guessQuoteAndDelimiter(QTextStream& stream,
                                                    const QList<QChar>& allowedDelimiters) const
{
    const qint64 start = stream.pos();
    QuoteCounts counts;
    bool matched = false;
    // The first pattern that matches anywhere decides, and later ones are not tried. A pattern
    // without a match adds nothing to the counts, so they can be shared between the attempts.
    for (const CsvQuotePattern pattern : kQuotePatterns) {
        stream.seek(start);
        if (CountMatches(stream, pattern, allowedDelimiters, counts)) {
            matched = true;
            break;
        }
    }
    CsvFormat format;
    if (!matched) {
        stream.seek(start);
        return format;
    }
    format.quotechar = counts.quotes.maxByCount();
    if (!counts.delimiters.isEmpty()) {
        format.delimiter = counts.delimiters.maxByCount();
        // True when there are as many blanks as matches with the winning delimiter, say 5 and 5.
        // It must be worked out before a line feed is cleared from the delimiter below, as the
        // lookup needs the character that was counted.
        format.skipinitialspace = counts.delimiters.countOf(format.delimiter) == counts.blanks;
        if (format.delimiter == QLatin1Char('\n'))
            format.delimiter = QChar(); // a single column
    }
    // The counting read the text to its end, so the search for doubled quotes has to start over.
    stream.seek(start);
    format.doublequote = HasDoubledQuotes(stream, format.delimiter, format.quotechar);
    stream.seek(start);
    return format;
}

// Takes the lines in chunks of up to ten and stops after the first chunk that yields a candidate,
// so a regular text is decided by its first lines. The frequencies add up over the chunks: the
// second chunk judges the lines of both. Without a candidate the returned format has no delimiter.
CsvFormat CsvFormatDetector::guessDelimiter(QTextStream& stream,
                                            const QList<QChar>& allowedDelimiters) const
{
    const qint64 start = stream.pos();
    const QStringList lines = readAllLines(stream);
    stream.seek(start);

    CsvFormat format;
    const int lineCount = lines.size();
    const int chunkLength = std::min(10, lineCount);
    // Per examined character: number of lines by number of occurrences in the line.
    std::array<std::map<int, int>, kLastExamined + 1> frequencies;
    std::array<FrequencyMode, kLastExamined + 1> modes;
    std::vector<std::pair<QChar, FrequencyMode>> candidates;

    for (int chunk = 1, begin = 0; begin < lineCount && candidates.empty(); ++chunk) {
        const int end = std::min(begin + chunkLength, lineCount);
        for (int i = begin; i < end; ++i) {
            std::array<int, kLastExamined + 1> occurrences{};
            for (const QChar c : lines.at(i))
                if (c.unicode() >= kFirstExamined && c.unicode() <= kLastExamined)
                    ++occurrences[c.unicode()];
            // Characters missing from the line are recorded too, with 0 occurrences. That way each
            // character's map covers every line read so far, and one that is absent from most
            // lines gets the mode 0 and is ruled out below.
            for (ushort c = kFirstExamined; c <= kLastExamined; ++c)
                ++frequencies[c][occurrences[c]];
        }
        begin = end;
        for (ushort c = kFirstExamined; c <= kLastExamined; ++c)
            modes[c] = ModeOf(frequencies[c]);

        // Candidates, once found, stay: later chunks only refine modes nobody reads again.
        const double total = static_cast<double>(chunkLength) * chunk;
        // Starts by asking for full agreement and relaxes in steps of 0.01 down to about 0.9,
        // stopping at the first level that any character meets. If 29 of 30 lines hold three
        // commas, the mode's count is 58 - 30 = 28 and 28 / 30 is about 0.933, so the comma passes
        // at 0.93 but not at 0.94.
        for (double consistency = 1.0; consistency >= 0.9 && candidates.empty(); consistency -= 0.01) {
            for (ushort c = kFirstExamined; c <= kLastExamined; ++c) {
                const FrequencyMode& mode = modes[c];
                if (mode.frequency > 0 && mode.count > 0 && mode.count / total >= consistency &&
                    IsAllowed(QChar(c), allowedDelimiters))
                    candidates.emplace_back(QChar(c), mode);
            }
        }
    }
    if (candidates.empty())
        return format;

    const auto isCandidate = [&candidates](QChar c) {
        return std::any_of(candidates.begin(), candidates.end(),
                           [c](const auto& candidate) { return candidate.first == c; });
    };
    // The order of the preferred list decides here, not the counts: with both a blank and a
    // semicolon among the candidates, the semicolon is taken.
    const auto preferred = std::find_if(m_preferredDelimiters.begin(), m_preferredDelimiters.end(),
                                        isCandidate);
    if (candidates.size() > 1 && preferred != m_preferredDelimiters.end()) {
        format.delimiter = *preferred;
    } else {
        // The larger lead wins, then the higher number per line. If both are equal, the lowest
        // character code wins, since candidates were added in ascending order and the first
        // maximum is kept.
        const auto best = std::max_element(candidates.begin(), candidates.end(),
                                           [](const auto& a, const auto& b) {
                                               if (a.second.count != b.second.count)
                                                   return a.second.count < b.second.count;
                                               return a.second.frequency < b.second.frequency;
                                           });
        format.delimiter = best->first;
    }
    // A candidate exists only if at least one line was read, so there is a first line here.
    format.skipinitialspace = SkipsInitialSpace(lines.front(), format.delimiter);
    return format;
}

bool CsvFormatDetector::testHeader(QTextStream& stream, const CsvFormat& format) const
{
    if (format.delimiter.isNull())
        return false;
    const qint64 start = stream.pos();
    CsvReader reader(stream, format);
    if (!reader.hasNext()) {
        stream.seek(start);
        return false;
    }
    const QStringList header = reader.next();
    const int width = header.size();
    // Columns still in play, by column number.
    std::map<int, CellKind> columns;
    // Every column starts untyped and takes the kind of its first data cell.
    for (int column = 0; column < width; ++column)
        columns.emplace(column, CellKind{});

    int examined = 0;
    while (examined < kHeaderSampleRows && reader.hasNext()) {
        const QStringList row = reader.next();
        // A row of another width cannot be matched to the header's columns and is passed over.
        if (row.size() != width)
            continue;
        ++examined;
        // Erasing returns the next column, so the iterator is advanced by hand only when the
        // column stays.
        for (auto it = columns.begin(); it != columns.end();) {
            const QString& cell = row.at(it->first);
            // A single empty cell takes its column out of the vote for good.
            if (cell.isEmpty()) {
                it = columns.erase(it);
                continue;
            }
            const CellKind kind = KindOf(cell);
            // A column stays only while all its cells are of one kind: 12 followed by 1.5 drops
            // it. Texts must also agree in length, so "Oslo" and "Rome" keep a column and "Paris"
            // after them removes it.
            if (kind != it->second) {
                if (it->second.type != CellKind::Untyped) {
                    it = columns.erase(it);
                    continue;
                }
                it->second = kind;
            }
            ++it;
        }
    }
    stream.seek(start);
    if (columns.empty())
        return true;
    int score = 0;
    for (const auto& [column, kind] : columns)
        score += HeaderScore(header.at(column), kind);
    // Columns have equal votes and a tie means no header: votes of 1, 1 and -1 give 1 and so a
    // header, while 1 and -1 give 0 and none.
    return score > 0;
}
