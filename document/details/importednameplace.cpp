/*
 * Turns the row and position numbers of an import into zero-based indexes of a group page, growing
 * the page where it is too small.
 */
#include "document/details/importednameplace.h"

#include "document/groupnames/groupnames.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QString>

namespace {

constexpr std::int32_t kHighestRow = 99;
constexpr std::int32_t kHighestPosition = 9999;

} // namespace

bool IsImportedNamePlace(std::int32_t row, std::int32_t position)
{
    return row >= 1 && row <= kHighestRow && position >= 1 && position <= kHighestPosition;
}

void PlaceImportedName(CGroupNames& names, std::int32_t row, std::int32_t position, const CObjectID& subject)
{
    while (names.GetRowCount() < row) {
        QString title = LoadStringResource(IDS_ROW_NUMBER);
        title.replace(QStringLiteral("%1!d!"), QString::number(names.GetRowCount() + 1));
        names.InsertRow(0, title, 0);
    }
    // Taken only after the loop has added the missing rows, since the index counts back from the
    // final row count: with 5 rows, row 2 is index 3 and row 5 is index 0.
    const std::int32_t index = names.GetRowCount() - row;
    if (names.GetNameCount(index) < position)
        names.ResizeRow(index, position);
    names.SetName(index, position - 1, CGroupNames::NAME(subject, QString(), QString()));
}
