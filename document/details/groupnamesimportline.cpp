/*
 * Takes one import line apart into subject, row, position and names. The two public functions
 * differ only in how a field is fetched, by number or by columns, and ParseLine does the rest for
 * both.
 */
#include "document/details/groupnamesimportline.h"

#include "document/details/detailimportrow.h"
#include "document/groupnames/groupnamesimportsettings.h"
#include "foundation/text/fieldtext.h"
#include "foundation/text/leadinginteger.h"

#include <QStringList>

#include <functional>

namespace {

using FieldReader = std::function<QString(const ImportFieldPos& pos)>;

GroupNamesImportLine ParseLine(const GroupNamesImportSettings& settings, const FieldReader& read)
{
    GroupNamesImportLine parsed;
    parsed.Subject = read(settings.FieldItem);
    // Any other form gives no row and position, so the line places nobody.
    if (settings.FormGroup == 1) {
        // Form 1 keeps both numbers in one field, form 2 in two separate ones.
        ParseRowAndPosition(read(settings.FieldRowAndPosition), parsed.Row, parsed.Position);
    } else if (settings.FormGroup == 2) {
        parsed.Row = LeadingInt32(read(settings.FieldRow));
        parsed.Position = LeadingInt32(read(settings.FieldRowPosition));
    }
    parsed.FolderName = read(settings.FieldNamed);
    parsed.RowName = read(settings.FieldRowName);
    return parsed;
}

} // namespace

GroupNamesImportLine ParseGroupNamesDelimited(const QString& line, const GroupNamesImportSettings& settings)
{
    // The tab setting wins over the chosen delimiter.
    const QStringList fields =
        SplitImportFields(line, settings.FieldDelimitedTab ? QChar(u'\t') : settings.FieldDelimiter);
    return ParseLine(settings, [&fields](const ImportFieldPos& pos) {
        // With three fields, number 3 reads index 2, while 0 and 4 fail the test and never reach
        // at().
        return pos.No >= 1 && pos.No <= fields.size() ? fields.at(pos.No - 1) : QString();
    });
}

GroupNamesImportLine ParseGroupNamesFixed(const QString& line, const GroupNamesImportSettings& settings)
{
    return ParseLine(settings, [&line](const ImportFieldPos& pos) {
        // Only the start is shifted: columns 3 to 5 become 2 and 5, since an inclusive 1-based end
        // equals an exclusive 0-based one.
        return ExtractFixedField(line, pos.From - 1, pos.To);
    });
}
