#pragma once

#include "foundation/records/datacolumns.h"

#include <QString>

#include <vector>

// The column layout of the details data pages, kept in "Settings" as "DetailsColumns":
// entries "kind,shown" joined with ";". Starts as the default layout. User-interface thread
// only.
std::vector<DataColumn>& GetDetailsColumnList();

// The layout a stored text gives: its entries in their order (an entry with fewer than two
// parts, a kind outside 1 to 22 or a kind already read is skipped; shown when not 0), then
// every entry of the current layout whose kind the text did not name. An empty text gives
// the current layout.
std::vector<DataColumn> ReadDetailsColumns(const QString& text, const std::vector<DataColumn>& current);
QString WriteDetailsColumns(const std::vector<DataColumn>& columns);
