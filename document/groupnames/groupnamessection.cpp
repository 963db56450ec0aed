/*
 * Writes a folder's group page as one text section: it finds the group, takes the name format of
 * the group's default version, prints the rows with it and then looks up the extra items in the
 * folder itself. The text goes straight into the caller's stream, so an error part-way leaves the
 * lines already written there, and the caller has to discard them.
 */
#include "document/groupnames/groupnamessection.h"

#include "document/details/detailvalue.h"
#include "document/details/folderinfosource.h"
#include "document/groupnames/groupnames.h"
#include "document/groupnames/placenametext.h"
#include "document/groups/groupversions.h"
#include "document/thedocument.h"
#include "foundation/text/fieldtext.h"

#include <QStringList>
#include <QTextStream>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// Starts at row 0, so the unplaced names of row -1 are left out. A place with empty text still
// takes part in the join: A, nothing and B give "A, , B".
void WriteRows(CTheDocument& document, QTextStream& stream, const CGroupNames& names, const QString& format)
{
    for (std::int32_t row = 0; row < names.GetRowCount(); ++row) {
        QStringList texts;
        for (std::int32_t position = 0; position < names.GetNameCount(row); ++position)
            texts.append(PlaceNameText(document, names.GetName(row, position), format));
        stream << names.GetRow(row).Description << '\t' << texts.join(QStringLiteral(", ")) << kLineEnd;
    }
}

// items is a copy because the loop uses it up, field by field.
void WriteExtraItems(CTheDocument& document, QTextStream& stream, const CObjectID& folder, QString items)
{
    CFolderInfoSource source(&document, folder);
    while (!items.isEmpty()) {
        const QString field = ExtractField(items, u'\t');
        if (field.isEmpty())
            continue;
        // "@city" and "city" look up the same field, and both print "city" as the key.
        const QString key = field.startsWith(u'@') ? field.mid(1) : field;
        oleauto::Variant value;
        const bool known = source.GetField(nullptr, key, 0, value, 0);
        // An unknown field keeps its line with an empty value, so that the sections of a file list
        // the same keys.
        stream << key << '\t' << (known ? DetailValueToText(value) : QString()) << kLineEnd;
    }
}

} // namespace

void WriteGroupNamesSection(CTheDocument& document, QTextStream& stream, const CObjectID& folder, const QString& extra)
{
    if (!document.HasFolderGroup(folder))
        return;
    const CObjectID group = document.GetFolderGroup(folder);
    const QString format = document.GetGroupVersions(group).Default.NameFormat;
    const CGroupNames names = document.GetGroupNames(group);
    stream << "[Group " << document.GetGroupName(group) << ']' << kLineEnd << kLineEnd;
    WriteRows(document, stream, names, format);
    WriteExtraItems(document, stream, folder, extra);
    stream << kLineEnd << kLineEnd;
}
