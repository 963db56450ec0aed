#pragma once

#include "details/detailsdatagridpage.h"
#include "resources/stringids.h"

#include <array>
#include <cstddef>

// The built-in columns of a data page: those every page has, the folder column as the page
// names it (the home folder, or a folder's parent) and the page's own ones.
template <std::size_t N>
constexpr std::array<CDetailsDataGridPage::FixedColumn, N + 10> PageFixedColumns(
    CDetailsDataGridPage::FixedColumn folder, std::array<CDetailsDataGridPage::FixedColumn, N> own)
{
    using Page = CDetailsDataGridPage;
    const Page::FixedColumn shared[] = {
        folder,
        {DataColumnKind::Image, IDS_COLUMN_IMAGE, nullptr, false, Page::kTypeText},
        {DataColumnKind::Key, 0, "Key", false, Page::kTypeText},
        {DataColumnKind::PaperOrders, 0, "Paper order", false, Page::kTypeText},
        {DataColumnKind::PaperPaid, IDS_COLUMN_COST_PAID, nullptr, true, Page::kTypeCheckBox},
        {DataColumnKind::PaperComment, IDS_COLUMN_COMMENT, nullptr, true, Page::kTypeText},
        {DataColumnKind::DownloadedPreOrders, 0, "Pre-orders", false, Page::kTypeText},
        {DataColumnKind::DownloadedTarvellOrders, 0, "Tarvell", false, Page::kTypeText},
        {DataColumnKind::CreatedAt, 0, "Created at", false, Page::kTypeText},
        {DataColumnKind::CreatedBy, 0, "Created by", false, Page::kTypeText},
    };
    std::array<Page::FixedColumn, N + 10> columns{};
    std::size_t index = 0;
    for (const Page::FixedColumn& column : shared)
        columns[index++] = column;
    for (const Page::FixedColumn& column : own)
        columns[index++] = column;
    return columns;
}

// The tags column of the families and folders pages.
inline constexpr CDetailsDataGridPage::FixedColumn kTagsColumn{DataColumnKind::Tags, 0, "Tags", true,
                                                               CDetailsDataGridPage::kTypeText};
