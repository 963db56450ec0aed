/*
 * Turns one name place into text: free text is returned as it stands, a subject's place is
 * expanded from the subject's details, and other places give an empty string. A name format gets
 * the prefix and suffix as two additional detail fields and decides where they go; without a
 * format they are put around the name.
 */
#include "document/groupnames/placenametext.h"

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"
#include "document/detailstext.h"
#include "document/thedocument.h"
#include "oleauto/variantvalue.h"

namespace {

// The ids under which a format finds the place's prefix and suffix among the subject's values.
const CObjectID kPrefixField(QStringLiteral("{prefix}"));
const CObjectID kSuffixField(QStringLiteral("{suffix}"));

// Describes a text field that exists only for the expansion. Its id must be the one its value is
// filed under.
DetailFieldDef ExtraField(const CObjectID& id, const QString& name)
{
    DetailFieldDef field;
    field.Scope = DetailScopeJob;
    field.Id = id;
    field.Name = name;
    field.Type = DetailFieldText;
    return field;
}

// First and last name step in when "@name" expands to nothing. With prefix "Dr." and suffix "Jr.",
// "Ann Lee" becomes "Dr. Ann Lee Jr."; an empty prefix or suffix adds no space.
QString BuiltInName(const CGroupNames::NAME& place, const DetailFields& fields, const DetailValues& values)
{
    QString text = ExpandDetailsText(QStringLiteral("@name"), fields, values);
    if (text.isEmpty())
        text = ExpandDetailsText(QStringLiteral("@firstname @lastname"), fields, values);
    if (!place.Prefix.isEmpty())
        text = place.Prefix + QLatin1Char(' ') + text;
    if (!place.Suffix.isEmpty())
        text += QLatin1Char(' ') + place.Suffix;
    return text;
}

} // namespace

QString PlaceNameText(CTheDocument& document, const CGroupNames::NAME& place, const QString& nameFormat)
{
    if (place.Type == 1)
        return place.Text;
    if (place.Type != 2 || !document.SubjectExists(place.SubjectID))
        return QString();
    const DetailFields& fields = document.GetSubjectDetailFields();
    const DetailValues values = document.GetSubjectDetails(place.SubjectID);
    if (nameFormat.isEmpty())
        return BuiltInName(place, fields, values);
    // The field leads from the name in the format to the id, the value from the id to the text, so
    // both sets need the additions. They go into new objects, and the document's own field list
    // stays as it is.
    const DetailFields withExtras = fields.WithField(ExtraField(kPrefixField, QStringLiteral("name-prefix")))
                                        .WithField(ExtraField(kSuffixField, QStringLiteral("name-suffix")));
    const DetailValues valuesWithExtras = values.WithValue(kPrefixField, oleauto::Variant(place.Prefix))
                                              .WithValue(kSuffixField, oleauto::Variant(place.Suffix));
    return ExpandDetailsText(nameFormat, withExtras, valuesWithExtras);
}
