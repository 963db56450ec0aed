/*
 * Takes one line of an import file apart into a row of texts, group numbers and typed field
 * values. The delimited and the fixed-width entry points each build a reader that turns a column
 * description into text, and the shared ParseRow uses it for the role columns and the mapped
 * subject fields. FarthestNameColumn and ImportLineReaches belong together: the first gives a
 * column in the unit of the file type, a field number or a character, and the second measures a
 * line in that same unit.
 */
#include "document/details/detailimportrow.h"

#include "document/details/detailnames.h"
#include "document/details/detailvalue.h"
#include "foundation/text/fieldtext.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The text of one column of the line; empty for a column that is not read.
using ColumnReader = std::function<QString(const ImportFieldPos& column)>;

// Digits only, as the C run-time reads a number: leading blanks and a sign, then digits; 0
// when there are none.
std::int32_t LeadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    int end = 0;
    if (end < trimmed.size() && (trimmed.at(end) == u'-' || trimmed.at(end) == u'+'))
        ++end;
    // isDigit also accepts the digits of other scripts; the limit of 128 keeps the run to 0 to 9.
    while (end < trimmed.size() && trimmed.at(end).isDigit() && trimmed.at(end).unicode() < 128)
        ++end;
    // " -12b" is cut to "-12". toInt gives 0 for an empty text, for a sign alone and for a number
    // too large for an int.
    return trimmed.left(end).toInt();
}

// The text is taken by value because line breaks are replaced in it: with '|' as the line break,
// "a|b" becomes two lines. A null character means there is nothing to replace.
oleauto::Variant ImportedValue(QString text, const DetailFieldDef& field, QChar lineBreak)
{
    if (!lineBreak.isNull())
        text.replace(lineBreak, QStringLiteral("\r\n"));
    // A blank column gives an empty variant and skips the conversion to the field's type.
    if (text.isEmpty())
        return oleauto::Variant();
    return ConvertDetailValue(oleauto::Variant(text), field.Type);
}

// The fixedWidth flag must match the reader passed in: it decides whether From and To or No tell
// that a column is in use.
DetailImportRow ParseRow(const DetailsImportSettings& settings, const DetailFields& subjectFields,
                         const ColumnReader& read, bool fixedWidth)
{
    DetailImportRow row;
    row.Image = read(settings.FieldImage);
    row.Match = read(settings.FieldItem);
    row.Folder = read(settings.FieldFolder);
    row.ExtraFolder = read(settings.FieldFolder2);
    row.Family = read(settings.FieldFamily);
    row.Label = read(settings.FieldLabel);
    // Form 1 has row and position together in one column, form 2 has a column for each. With any
    // other value both numbers stay 0.
    if (settings.FormGroup == 1) {
        ParseRowAndPosition(read(settings.FieldGroupRowAndPosition), row.GroupRow, row.GroupPosition);
    } else if (settings.FormGroup == 2) {
        row.GroupRow = LeadingNumber(read(settings.FieldGroupRow));
        row.GroupPosition = LeadingNumber(read(settings.FieldGroupRowPosition));
    }
    row.GroupFolder = read(settings.FieldGroupNamed);
    row.GroupRowName = read(settings.FieldGroupRowName);
    for (int i = 0; i < subjectFields.GetCount(); ++i) {
        const DetailFieldDef& field = subjectFields.GetAt(i);
        const ImportFieldPos column = settings.GetFieldMapItem(field.Name);
        // A fixed column of one character (From equal to To) is read as any other.
        const bool used = fixedWidth ? column.From > 0 && column.To >= column.From : column.No > 0;
        // A field without a column is not set at all, while one whose column is blank is set to an
        // empty value.
        if (used)
            row.Values.SetValue(field.Id, ImportedValue(read(column), field, settings.FieldLineBreak));
    }
    return row;
}

QChar Delimiter(const DetailsImportSettings& settings)
{
    // The tab setting wins over the delimiter character.
    return settings.FieldDelimitedTab ? QChar(u'\t') : settings.FieldDelimiter;
}

} // namespace

QStringList SplitImportFields(const QString& line, QChar delimiter)
{
    QStringList fields;
    QString rest = line;
    // The loop relies on ExtractField taking the field it returns, with its delimiter, off the
    // front of rest.
    while (!rest.isEmpty())
        fields.append(ExtractField(rest, delimiter));
    return fields;
}

DetailImportRow ParseDelimitedImportLine(const QString& line, const DetailsImportSettings& settings,
                                         const DetailFields& subjectFields)
{
    const QStringList fields = SplitImportFields(line, Delimiter(settings));
    const ColumnReader read = [&fields](const ImportFieldPos& column) {
        // Field numbers count from 1, so number 3 reads index 2. Number 0, a column not in use,
        // reads as empty.
        return column.No >= 1 && column.No <= fields.size() ? fields.at(column.No - 1) : QString();
    };
    return ParseRow(settings, subjectFields, read, false);
}

DetailImportRow ParseFixedImportLine(const QString& line, const DetailsImportSettings& settings,
                                     const DetailFields& subjectFields)
{
    const ColumnReader read = [&line](const ImportFieldPos& column) {
        // From becomes a zero-based start while To is passed on unchanged: columns 3 to 5 are
        // asked for as 2 and 5.
        return ExtractFixedField(line, column.From - 1, column.To);
    };
    return ParseRow(settings, subjectFields, read, true);
}

int FarthestNameColumn(const DetailsImportSettings& settings, const DetailFields& subjectFields)
{
    std::vector<ImportFieldPos> columns{settings.FieldItem};
    for (const CObjectID& role : {GetFirstNameField(subjectFields), GetLastNameField(subjectFields)}) {
        // A role without a field adds no column, so the match column may be the only one left.
        if (!role.isEmpty() && subjectFields.ContainsId(role))
            columns.push_back(settings.GetFieldMapItem(subjectFields.GetById(role).Name));
    }
    const bool fixedWidth = settings.FileType == 0;
    int farthest = 0;
    for (const ImportFieldPos& column : columns)
        farthest = std::max(farthest, fixedWidth ? (column.To >= column.From ? column.From : 0) : column.No);
    return farthest;
}

bool ImportLineReaches(const QString& line, int column, const DetailsImportSettings& settings)
{
    // A line of 20 characters reaches a column that starts at 20, even if that column goes on
    // further. Column 0 is reached by every line.
    if (settings.FileType == 0)
        return line.size() >= column;
    const QChar delimiter = Delimiter(settings);
    // The split drops an empty last field, yet the line still has that column, only blank.
    const qsizetype fields = SplitImportFields(line, delimiter).size() + (line.endsWith(delimiter) ? 1 : 0);
    // With ';' as the delimiter, "a;b;" splits into two fields and gets one more for its blank
    // end, so it reaches column 3 but not 4.
    return fields >= column;
}

void ParseRowAndPosition(const QString& text, std::int32_t& row, std::int32_t& position)
{
    std::int32_t* const targets[] = {&row, &position};
    row = 0;
    position = 0;
    int at = 0;
    // The reading place carries over from the first number to the second. In "R12 P3" the first
    // round skips "R" and takes 12, the second skips " P" and takes 3. A minus sign is skipped
    // like any other character, so no number comes out negative.
    for (std::int32_t* target : targets) {
        while (at < text.size() && !(text.at(at) >= u'0' && text.at(at) <= u'9'))
            ++at;
        const int start = at;
        while (at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9')
            ++at;
        *target = text.mid(start, at - start).toInt();
    }
}
