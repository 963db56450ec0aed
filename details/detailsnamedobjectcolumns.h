#pragma once

#include "details/detailsdatagridpage.h"
#include "resources/stringids.h"

#include <array>

// The built-in columns of the families and folders pages beside their name column: the same
// on both but for the first, which names the family's home folder or the folder's parent.
constexpr std::array<CDetailsDataGridPage::FixedColumn, 11> NamedObjectColumns(CDetailsDataGridPage::FixedColumn folder)
{
    using Page = CDetailsDataGridPage;
    return {{
        folder,
        {DataColumnKind::Image, IDS_COLUMN_IMAGE, nullptr, false, Page::kTypeText},
        {DataColumnKind::Key, 0, "Key", false, Page::kTypeText},
        {DataColumnKind::PaperOrders, 0, "Paper order", false, Page::kTypeText},
        {DataColumnKind::PaperPaid, IDS_COLUMN_COST_PAID, nullptr, true, Page::kTypeCheckBox},
        {DataColumnKind::PaperComment, IDS_COLUMN_COMMENT, nullptr, true, Page::kTypeText},
        {DataColumnKind::DownloadedPreOrders, 0, "Pre-orders", false, Page::kTypeText},
        {DataColumnKind::DownloadedTarvellOrders, 0, "Tarvell", false, Page::kTypeText},
        {DataColumnKind::Tags, 0, "Tags", true, Page::kTypeText},
        {DataColumnKind::CreatedAt, 0, "Created at", false, Page::kTypeText},
        {DataColumnKind::CreatedBy, 0, "Created by", false, Page::kTypeText},
    }};
}
