/*
 * Builds row titles from the naming options in two stages: names() chooses a raw title per row,
 * either fixed or numbered by rowName, then passes every title through Decorated. Row numbers are
 * 0-based inside and 1-based in the text. Options are fetched through the virtual accessor, so a
 * subclass can supply its own.
 */
#include "groupnames/rownames/rownames.h"

#include <array>

namespace {

constexpr std::array<const char*, 19> kCardinalWords = {
    "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
    "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};

// One word longer than the cardinal list, so the twentieth row has an ordinal word but no cardinal
// one.
constexpr std::array<const char*, 20> kOrdinalWords = {
    "First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth", "Ninth", "Tenth",
    "Eleventh", "Twelfth", "Thirteenth", "Fourteenth", "Fifteenth", "Sixteenth", "Seventeenth",
    "Eighteenth", "Nineteenth", "Twentieth"};

// English ordinal suffix: the teens all take "th" (11th, 12th, 13th, 111th).
QString OrdinalSuffix(int number)
{
    // For 21 the last two digits are outside the teens, so the last digit, 1, decides and gives
    // "st".
    const int lastTwo = number % 100;
    if (lastTwo >= 11 && lastTwo <= 13)
        return QStringLiteral("th");
    switch (number % 10) {
    case 1: return QStringLiteral("st");
    case 2: return QStringLiteral("nd");
    case 3: return QStringLiteral("rd");
    default: return QStringLiteral("th");
    }
}

template <std::size_t N>
QString Word(const std::array<const char*, N>& words, int number)
{
    return number >= 1 && number <= static_cast<int>(N) ? QString::fromLatin1(words[number - 1]) : QString();
}

QString Decorated(QString title, const RowNamesOptions& options)
{
    // Replacement runs before the texts are added, so a "Row" inside Prepend or Append is left
    // alone. It also reaches fixed names: with "Line" as the replacement, "Back Row" becomes "Back
    // Line".
    if (!options.ReplaceRow.isEmpty())
        title.replace(QStringLiteral("Row"), options.ReplaceRow, Qt::CaseSensitive);
    if (!options.Prepend.isEmpty())
        title.prepend(options.Prepend);
    if (!options.Append.isEmpty())
        title.append(options.Append);
    return title;
}

} // namespace

RowNames::RowNames(const RowNamesOptions& options)
    : m_options(options)
{
}

RowNames::~RowNames() = default;

RowNamesOptions RowNames::options() const
{
    return m_options;
}

void RowNames::setOptions(const RowNamesOptions& options)
{
    m_options = options;
}

QString RowNames::rowName(int row) const
{
    return rowName(options(), row);
}

QString RowNames::rowName(const RowNamesOptions& options, int row)
{
    if (row < 0)
        return {};
    const int number = row + 1;
    switch (options.Naming) {
    case 1: {
        const QString word = Word(kCardinalWords, number);
        return word.isEmpty() ? QString() : QStringLiteral("Row %1").arg(word);
    }
    case 2:
        return QStringLiteral("%1%2 Row").arg(number).arg(OrdinalSuffix(number));
    case 3: {
        const QString word = Word(kOrdinalWords, number);
        return word.isEmpty() ? QString() : QStringLiteral("%1 Row").arg(word);
    }
    // Naming 0 and unknown values end up here.
    default:
        return QStringLiteral("Row %1").arg(number);
    }
}

QStringList RowNames::names(int rows) const
{
    // One read: a kind that keeps its options elsewhere is asked once per call.
    const RowNamesOptions options = this->options();
    QStringList titles;
    if (!options.Enabled || rows < 1)
        return titles;
    const bool fromFront = options.Order == 1;
    // A single row is back and front at once, so neither of those fixed names is used for it.
    if (rows == 1) {
        titles << (options.Override1On ? options.Override1Single : rowName(options, 0));
    } else {
        // With 4 rows counted from the front in plain numbers, last is 3: the back row is "Row 4",
        // the loop gives "Row 3" and "Row 2", and the front row is "Row 1".
        const int last = rows - 1;
        titles << (options.BackNameOn ? options.BackName : rowName(options, fromFront ? last : 0));
        // The middle override applies to exactly three rows; with two, the loop below runs zero
        // times.
        if (rows == 3 && options.Override3On) {
            titles << options.Override3Middle;
        } else {
            for (int row = 1; row < last; ++row)
                titles << rowName(options, fromFront ? last - row : row);
        }
        titles << (options.FrontNameOn ? options.FrontName : rowName(options, fromFront ? 0 : last));
    }
    for (QString& title : titles)
        title = Decorated(title, options);
    return titles;
}
