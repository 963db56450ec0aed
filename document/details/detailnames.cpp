/*
 * Finds the fields that play a role, such as first name or e-mail, and reads their values as text.
 * The id getters all go through RoleField; the name getters pass the id found to NamePartOf, which
 * can fall back on splitting a whole name, while the e-mail and unique values have no such
 * fallback. Standard exceptions raised during the lookup of a role or a name part are logged and
 * end in an empty result, so one bad field does not stop the caller.
 */
#include "document/details/detailnames.h"

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"
#include "document/details/detailvalue.h"
#include "document/details/documentdetailslog.h"
#include "foundation/errors/capturedexception.h"

#include <QStringList>

#include <array>
#include <exception>
#include <initializer_list>

namespace {

const std::array<QString, 6> kParticles = {QStringLiteral("Mc"),  QStringLiteral("Mac"), QStringLiteral("Le"),
                                           QStringLiteral("La"),  QStringLiteral("Van"), QStringLiteral("Der")};

// Only the comparison ignores case; the word itself keeps its spelling when it is joined to the
// last name.
bool IsParticle(const QString& word)
{
    for (const QString& particle : kParticles) {
        if (word.compare(particle, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The special kind is tried before any name. Among the names, their order in the list decides, not
// the order of the fields: with both a "surname" and a "lastname" field, the last name is
// "lastname".
CObjectID RoleField(const DetailFields& fields, std::uint32_t special, std::initializer_list<const char*> names)
{
    try {
        if (fields.ContainsSpecial(special))
            return fields.GetBySpecial(special).Id;
        for (const char* name : names) {
            const QString text = QString::fromLatin1(name);
            if (fields.ContainsName(text))
                return fields.GetByName(text).Id;
        }
    } catch (const std::exception&) {
        qCWarning(lcDocumentDetails).noquote() << "The name field could not be found:" << DescribeCurrentException();
    }
    return CObjectID();
}

enum class NamePart { First, Middle, Last };

QString FieldText(const DetailValues& values, const CObjectID& field)
{
    return DetailValueToText(values.GetValue(field));
}

// On false the result is untouched, so the caller can go on to its next source.
bool SplitPart(const QString& fullName, NamePart part, QString& result)
{
    // These start empty on each call because SplitFullName appends to the middle name instead of
    // replacing it.
    QString first, middle, last;
    if (!SplitFullName(fullName, first, middle, last))
        return false;
    result = part == NamePart::First ? first : part == NamePart::Middle ? middle : last;
    return true;
}

QString NamePartOf(const DetailFields& fields, const DetailValues& values, const CObjectID& roleField, NamePart part)
{
    try {
        // A role field ends the search even when its value is empty; the whole name is then not
        // looked at.
        if (!roleField.isEmpty())
            return FieldText(values, roleField);
        QString result;
        // The contains test comes first so that the field is fetched only when it exists. If its
        // value is a single word such as "Anna", the split fails and the field called "name" gets
        // its turn; "Anna Maria Berg" there gives the middle name "Maria".
        if (fields.ContainsSpecial(DetailSpecialWholeName)
            && SplitPart(FieldText(values, fields.GetBySpecial(DetailSpecialWholeName).Id), part, result))
            return result;
        const QString name = QStringLiteral("name");
        if (fields.ContainsName(name) && SplitPart(FieldText(values, fields.GetByName(name).Id), part, result))
            return result;
    } catch (const std::exception&) {
        qCWarning(lcDocumentDetails).noquote() << "The name could not be read:" << DescribeCurrentException();
    }
    return QString();
}

QString RoleValue(const DetailValues& values, const CObjectID& field)
{
    return field.isEmpty() ? QString() : FieldText(values, field);
}

} // namespace

bool SplitFullName(const QString& fullName, QString& first, QString& middle, QString& last)
{
    // Skipping empty parts keeps doubled, leading or trailing blanks from counting as words.
    QStringList words = fullName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return false;
    // Each round joins the last two words and shortens the list by one, so the loop ends. "Jan van
    // der Berg" goes from four words to three with "der Berg", then to two with "van der Berg".
    // The limit of two keeps a first name: "Van Berg" stays "Van" and "Berg".
    while (words.size() > 2 && IsParticle(words[words.size() - 2])) {
        const QString joined = words[words.size() - 2] + QLatin1Char(' ') + words.last();
        words.removeLast();
        words.last() = joined;
    }
    first = words.first();
    // With two words the length is 0 and nothing is appended. With four, such as "Anna Maria Luise
    // Berg", words 1 and 2 give "Maria Luise".
    middle += words.mid(1, words.size() - 2).join(QLatin1Char(' '));
    last = words.last();
    return true;
}

CObjectID GetFirstNameField(const DetailFields& fields)
{
    return RoleField(fields, DetailSpecialFirstName, {"firstname", "first name"});
}

CObjectID GetLastNameField(const DetailFields& fields)
{
    return RoleField(fields, DetailSpecialLastName, {"lastname", "last name", "surname"});
}

CObjectID GetMiddleNameField(const DetailFields& fields)
{
    return RoleField(fields, DetailSpecialMiddleName, {"middlename", "middle name"});
}

CObjectID GetEmailField(const DetailFields& fields)
{
    return RoleField(fields, DetailSpecialEmail, {"email", "e-mail"});
}

CObjectID GetHeightField(const DetailFields& fields)
{
    return RoleField(fields, DetailSpecialHeight, {"height"});
}

CObjectID GetUniqueField(const DetailFields& fields)
{
    return RoleField(fields, DetailSpecialUnique, {"id", "unique"});
}

CObjectID GetSortField(const DetailFields& fields)
{
    return RoleField(fields, DetailSpecialSort, {});
}

// The role lookup runs before NamePartOf is entered, outside its try block; RoleField has a catch
// of its own for that.
QString GetFirstName(const DetailFields& fields, const DetailValues& values)
{
    return NamePartOf(fields, values, GetFirstNameField(fields), NamePart::First);
}

QString GetLastName(const DetailFields& fields, const DetailValues& values)
{
    return NamePartOf(fields, values, GetLastNameField(fields), NamePart::Last);
}

QString GetMiddleName(const DetailFields& fields, const DetailValues& values)
{
    return NamePartOf(fields, values, GetMiddleNameField(fields), NamePart::Middle);
}

QString GetEmailValue(const DetailFields& fields, const DetailValues& values)
{
    return RoleValue(values, GetEmailField(fields));
}

QString GetUniqueValue(const DetailFields& fields, const DetailValues& values)
{
    return RoleValue(values, GetUniqueField(fields));
}
