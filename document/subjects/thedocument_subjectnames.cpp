// The document's subject names and sort keys, built alike for both back ends from the
// subject's values and the subject level's name and sorting codes.

#include "document/thedocument.h"

#include "document/detailfieldset.h"
#include "document/details/detailnames.h"
#include "document/details/detailsvalues.h"
#include "document/details/detailvalue.h"
#include "document/details/fieldtemplate.h"
#include "document/details/sortkey.h"
#include "document/subjects/iteminfosource.h"

namespace {

// Stands in for a field id, because a height is stored through SetSubjectHeight and not as a
// detail value.
const QString kHeightToken = QStringLiteral("{height}");

} // namespace

QString CTheDocument::GetSubjectFirstName(const CObjectID& subject)
{
    return GetFirstName(GetSubjectDetailFields(), GetSubjectDetails(subject));
}

QString CTheDocument::GetSubjectLastName(const CObjectID& subject)
{
    return GetLastName(GetSubjectDetailFields(), GetSubjectDetails(subject));
}

QString CTheDocument::GetSubjectSortKey(const CObjectID& subject, std::uint16_t mode)
{
    // This check is also what allows the source below to be told that the subject exists.
    if (!SubjectExists(subject))
        return QString();
    QString sortText;
    const QString code = TagCodeText(GetSubjectTagCodes(), kTagCodeSorting);
    // A sorting code wins over a sort field; the field is looked at only when the code is empty.
    // With neither, sortText stays empty.
    if (!code.isEmpty()) {
        CItemInfoSource source(this, subject, true);
        sortText = ExpandFieldTemplate(source, code);
    } else if (const CObjectID field = GetSortField(GetSubjectDetailFields()); !field.isEmpty()) {
        sortText = DetailValueToText(GetSubjectDetailValue(subject, field));
    }
    // Mode 256 hands over all three parts, so name and key can still order subjects whose sort
    // texts are equal.
    if (mode == 256)
        return MakeSortKey(sortText, GetSubjectName(subject), GetSubjectKey(subject));
    // Mode 0 uses the sort text even if it is empty. Other modes use it only if it has content,
    // and otherwise fall through to the name.
    if (mode == 0 || !sortText.isEmpty())
        return MakeSortKey(sortText, QString(), QString());
    return MakeSortKey(GetSubjectName(subject), QString(), QString());
}

std::pair<CObjectID, oleauto::Variant> CTheDocument::ParseSubjectFieldValue(const QString& text)
{
    // Only the first percent sign divides: "Note%50%" gives the name "Note" and the value "50%".
    // Without a percent sign the whole text is the name and the value is empty.
    const qsizetype percent = text.indexOf(QLatin1Char('%'));
    const QString name = percent < 0 ? text : text.left(percent);
    const oleauto::Variant value(percent < 0 ? QString() : text.mid(percent + 1));
    if (name.isEmpty())
        return {};
    const DetailFields& fields = GetSubjectDetailFields();
    // Real field names come first, so a field called "height" or "3" wins over the token and over
    // the position.
    if (fields.ContainsName(name))
        return {fields.GetByName(name).Id, value};
    if (name.compare(QLatin1String("height"), Qt::CaseInsensitive) == 0)
        return {kHeightToken, value};
    bool isNumber = false;
    const int position = name.toInt(&isNumber);
    // Positions count from 1 while GetAt counts from 0: "3%x" sets the third field, GetAt(2).
    // Numbers outside 1 to the field count give no field.
    if (isNumber && position >= 1 && position <= fields.GetCount())
        return {fields.GetAt(position - 1).Id, value};
    return {};
}

void CTheDocument::SetSubjectFieldValue(const CObjectID& subject, const QString& text)
{
    const auto [field, value] = ParseSubjectFieldValue(text);
    // The token must be tested before the general case, since it is not empty either and would be
    // passed on as a field id. Text that names no field gives an empty id and changes nothing.
    if (field == kHeightToken)
        SetSubjectHeight(subject, QString::fromUtf16(value.get().bstrVal));
    else if (!field.isEmpty())
        SetSubjectDetailValue(subject, field, value);
}
