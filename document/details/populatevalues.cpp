/*
 * Works out new values for one field of many objects and returns them as a map, leaving the
 * storing to the caller. One ValueMaker serves the whole call, so its counter and its set of used
 * values carry over from object to object, and the order of the list decides who gets which
 * number. Sequential and random candidates are converted to the field's type and accepted only
 * when not yet used; fixed text skips that check. If no unique value can be found for an object,
 * the whole call gives nothing instead of a partial map.
 */
#include "document/details/populatevalues.h"

#include "document/details/detailvalue.h"
#include "document/details/fieldtemplate.h"
#include "document/details/populateinfosource.h"
#include "document/infosource.h"
#include "foundation/files/randomnumbers.h"
#include "foundation/text/leadinginteger.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <limits>
#include <set>

namespace {

// Texts are told apart as the user's collation tells them, with case.
struct CollatedLess {
    // The set treats texts as equal when the collator returns 0, so two texts with different
    // characters can still count as one used value.
    bool operator()(const QString& a, const QString& b) const { return collator.compare(a, b) < 0; }
    QCollator collator{QLocale()};
};

// The values already given or held, once converted to the field's type: numbers for an
// integer field, texts otherwise.
class UsedValues {
public:
    bool Contains(const oleauto::Variant& value) const
    {
        // Numbers and texts live in separate sets, so a value has to be converted to the field's
        // type before it is looked up or added; the number 12 does not match the text "12".
        return value.vt() == VT_I4 ? m_numbers.count(value.get().lVal) != 0
                                   : m_texts.count(DetailValueToText(value)) != 0;
    }
    void Add(const oleauto::Variant& value)
    {
        if (value.vt() == VT_I4)
            m_numbers.insert(value.get().lVal);
        else
            m_texts.insert(DetailValueToText(value));
    }

private:
    std::set<std::int32_t> m_numbers;
    std::set<QString, CollatedLess> m_texts;
};

bool IsBlank(const oleauto::Variant& value)
{
    if (value.vt() == VT_EMPTY || value.vt() == VT_NULL)
        return true;
    // An empty text counts as blank, but an integer 0 is a set value.
    return value.vt() == VT_BSTR && DetailValueToText(value).isEmpty();
}

bool IsVowel(QChar c)
{
    return QStringLiteral("AEIOUaeiou").contains(c);
}

// Symbols 0-9 are the digits, 10-35 the capitals, 36-61 the small letters.
QChar Symbol(int number)
{
    if (number < 10)
        return QChar(u'0' + number);
    // For example 10 gives "A", 35 gives "Z" and 36 gives "a".
    if (number < 36)
        return QChar(u'A' + number - 10);
    return QChar(u'a' + number - 36);
}

// Vowels are never drawn so that no word is spelled by chance; mixed values leave out "0" and
// values in both cases "l" and "1", which read alike; a number never starts with "0".
QString DrawCharacters(const PopulateSettings& settings)
{
    const bool lettersOnly = settings.RandomKind == 1;
    const bool numbersOnly = settings.RandomKind == 2;
    const int first = lettersOnly ? 10 : 0;
    const int last = numbersOnly ? 9 : (settings.BothCases ? 61 : 35);
    QString drawn;
    // A rejected symbol is drawn again and adds nothing, so the result has exactly Length
    // characters; a Length of 0 or less gives an empty text at once.
    while (drawn.size() < settings.Length) {
        const QChar c = Symbol(first + RandomNumber(last - first));
        if (IsVowel(c) || (settings.RandomKind == 0 && c == u'0')
            || (settings.BothCases && (c == u'l' || c == u'1')) || (numbersOnly && drawn.isEmpty() && c == u'0'))
            continue;
        drawn += c;
    }
    return drawn;
}

class ValueMaker {
public:
    ValueMaker(const PopulateSettings& settings, const DetailFieldDef& field, PopulateInfoSource& sources)
        : m_settings(settings), m_field(field), m_sources(sources), m_counter(settings.Start)
    {
    }

    // Filled by the caller with the values to keep clear of before the first Make, and extended by
    // Accepted after that.
    UsedValues used;

    // The object's new value; nothing when the unique values ran out.
    std::optional<oleauto::Variant> Make(const CObjectID& object)
    {
        switch (m_settings.Method) {
        case 0: return Sequential();
        case 2: return Fixed(object);
        default: return Random();
        }
    }

private:
    bool IsInteger() const { return m_field.Type == DetailFieldInteger; }

    std::optional<oleauto::Variant> Accepted(const oleauto::Variant& made)
    {
        // Conversion comes before the lookup because uniqueness must hold for the value as the
        // field takes it: two candidates that convert to the same value are one.
        oleauto::Variant value = ConvertDetailValue(made, m_field.Type);
        if (used.Contains(value))
            return std::nullopt;
        used.Add(value);
        return value;
    }

    std::optional<oleauto::Variant> Sequential()
    {
        // The counter is 64 bits wide so that it can step past the largest 32-bit number and end
        // the loop. A Start of 2147483647 yields that one number, and the next object gets
        // nothing.
        while (m_counter <= std::numeric_limits<std::int32_t>::max()) {
            const auto number = static_cast<std::int32_t>(m_counter++);
            oleauto::Variant made;
            if (IsInteger()) {
                made = oleauto::Variant(number);
            } else {
                QString digits = QString::number(number);
                // The width covers the digits alone: number 12 with Length 8 and prefix "A"
                // becomes "A00000012". Longer numbers are not cut. An integer field gets neither
                // zeros nor prefix.
                if (m_settings.LeadingZeros && digits.size() < m_settings.Length)
                    digits = digits.rightJustified(m_settings.Length, u'0');
                made = oleauto::Variant(m_settings.Prefix + digits);
            }
            if (auto value = Accepted(made))
                return value;
        }
        return std::nullopt;
    }

    std::optional<oleauto::Variant> Random()
    {
        // The draws are limited because the possible values may all be taken, and the loop would
        // then never end. With a short Length this can give up while a few free values remain.
        for (int draw = 0; draw < kPopulateDrawsPerValue; ++draw) {
            const QString drawn = DrawCharacters(m_settings);
            const oleauto::Variant made
                = IsInteger() ? oleauto::Variant(LeadingInt32(drawn)) : oleauto::Variant(m_settings.Prefix + drawn);
            if (auto value = Accepted(made))
                return value;
        }
        return std::nullopt;
    }

    oleauto::Variant Fixed(const CObjectID& object)
    {
        QString text = m_settings.FixedText;
        // An info source is created only for a text with a code to expand. The result is not
        // recorded as used, since every object may receive the same text.
        if (text.contains(u'@'))
            text = ExpandFieldTemplate(*m_sources.Create(object), text);
        return IsInteger() ? oleauto::Variant(LeadingInt32(text)) : oleauto::Variant(text);
    }

    const PopulateSettings& m_settings;
    const DetailFieldDef& m_field;
    PopulateInfoSource& m_sources;
    std::int64_t m_counter;
};

} // namespace

std::optional<FieldValueMap> GeneratePopulateValues(const PopulateSettings& settings, const DetailFieldDef& field,
                                                    const std::vector<CObjectID>& objects,
                                                    const FieldValueMap& current, PopulateInfoSource& sources)
{
    ValueMaker maker(settings, field, sources);
    // When overwriting, the used set starts empty, so a new value may equal one found in current.
    if (!settings.Overwrite) {
        for (const auto& [object, value] : current) {
            if (IsBlank(value))
                continue;
            const oleauto::Variant converted = ConvertDetailValue(value, field.Type);
            // A value that turns blank on conversion reserves nothing.
            if (!IsBlank(converted))
                maker.used.Add(converted);
        }
    }
    FieldValueMap values;
    for (const CObjectID& object : objects) {
        // An object without an entry in current is treated as blank and gets a value.
        const auto it = current.find(object);
        if (!settings.Overwrite && it != current.end() && !IsBlank(it->second))
            continue;
        std::optional<oleauto::Variant> value = maker.Make(object);
        // Values made so far are dropped here. An empty map, by contrast, means that no object
        // needed a value.
        if (!value)
            return std::nullopt;
        // An object listed twice while its current value is blank is given a second value, which
        // replaces the first; with method 0 that uses up two numbers.
        values[object] = std::move(*value);
    }
    return values;
}
