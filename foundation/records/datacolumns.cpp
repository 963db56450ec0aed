#include "foundation/records/datacolumns.h"

#include <algorithm>

namespace {

enum Font { Plain, Bold, Italic };

struct DescriptorRow {
    DataColumnKind kind;
    const char16_t* name;
    const char16_t* description;
    Font font;
};

// The star on a name marks the kinds that exist only where the job defines the field.
constexpr DescriptorRow kDescriptors[] = {
    {DataColumnKind::Folder, u"Folder", u"Forlder name", Bold},
    {DataColumnKind::Image, u"Image", u"Matched primary image name; matched indicator", Bold},
    {DataColumnKind::Key, u"Key", u"The key", Bold},
    {DataColumnKind::UniqueField, u"Unique field", u"The unique field", Bold},
    {DataColumnKind::FirstNameField, u"First name field", u"The first name field", Bold},
    {DataColumnKind::LastNameField, u"Last name field", u"The last name field", Bold},
    {DataColumnKind::MiddleNameField, u"Middle name field*", u"The middle name field (if defined)", Plain},
    {DataColumnKind::EmailField, u"E-mail field*", u"The e-mail field (if defined)", Plain},
    {DataColumnKind::HeightField, u"Height field*", u"The height field (if defined)", Plain},
    {DataColumnKind::CommonFields, u"Common fields", u"The remaining common (global) fields (if any)", Italic},
    {DataColumnKind::JobSpecificFields, u"Job-specific fields", u"The remaining job-specific fields (if any)", Italic},
    {DataColumnKind::Label, u"Label", u"The label", Bold},
    {DataColumnKind::FamilySortOrder, u"Family sort order", u"The family subject sort order", Bold},
    {DataColumnKind::PaperOrders, u"Paper orders", u"The paper orders", Bold},
    {DataColumnKind::PaperPaid, u"Paper paid", u"The paper order paid", Bold},
    {DataColumnKind::PaperComment, u"Paper comment", u"The paper order comment", Bold},
    {DataColumnKind::DownloadedPreOrders, u"Downloaded pre-orders", u"The QWZ downloaded pre-orders", Bold},
    {DataColumnKind::DownloadedTarvellOrders, u"Downloaded Tarvell orders", u"The QWZ downloaded Tarvell orders", Bold},
    {DataColumnKind::SortField, u"Sort field*", u"The sort field (if defined)", Plain},
    {DataColumnKind::Tags, u"Tags", u"Tags (folders/family only)", Bold},
    {DataColumnKind::CreatedAt, u"Created at", u"When the entity was created", Bold},
    {DataColumnKind::CreatedBy, u"Created by", u"Who/where created the entity", Bold},
};

constexpr std::array<BuiltInDataColumn, 14> kBuiltInColumns = {{
    // identifier, kind, families, folders, subjects
    {u"\tname", std::nullopt, true, true, false},
    {u"\tfolder", DataColumnKind::Folder, true, true, true},
    {u"\timage", DataColumnKind::Image, true, true, true},
    {u"\tkey", DataColumnKind::Key, true, true, true},
    {u"\tlabel", DataColumnKind::Label, true, false, true},
    {u"\tsort-order", DataColumnKind::FamilySortOrder, false, false, true},
    {u"\torder", DataColumnKind::PaperOrders, true, true, true},
    {u"\tcost-paid", DataColumnKind::PaperPaid, true, true, true},
    {u"\tcomment", DataColumnKind::PaperComment, true, true, true},
    {u"\tonline", DataColumnKind::DownloadedPreOrders, true, true, true},
    {u"\ttarvell", DataColumnKind::DownloadedTarvellOrders, true, true, true},
    {u"\ttags", DataColumnKind::Tags, true, true, false},
    {u"\tcreated-at", DataColumnKind::CreatedAt, true, true, true},
    {u"\tcreated-by", DataColumnKind::CreatedBy, true, true, true},
}};

bool IsOnPage(const BuiltInDataColumn& column, DetailsDataPage page)
{
    switch (page) {
    case DetailsDataPage::Families: return column.onFamilies;
    case DetailsDataPage::Folders: return column.onFolders;
    case DetailsDataPage::Subjects: return column.onSubjects;
    }
    return false;
}

} // namespace

const std::map<DataColumnKind, DataColumnDescriptor>& DataColumnDescriptors()
{
    static const auto descriptors = [] {
        std::map<DataColumnKind, DataColumnDescriptor> map;
        for (const DescriptorRow& row : kDescriptors)
            map.emplace(row.kind, DataColumnDescriptor{QString::fromUtf16(row.name), QString::fromUtf16(row.description),
                                                       row.font == Bold, row.font == Italic});
        return map;
    }();
    return descriptors;
}

const std::vector<DataColumn>& DefaultDataColumns()
{
    using K = DataColumnKind;
    static const std::vector<DataColumn> columns = {
        {K::Folder, true},           {K::Image, true},           {K::Key, true},
        {K::CreatedAt, true},        {K::CreatedBy, true},       {K::UniqueField, false},
        {K::FirstNameField, false},  {K::LastNameField, false},  {K::MiddleNameField, false},
        {K::EmailField, false},      {K::Tags, false},           {K::SortField, false},
        {K::HeightField, false},     {K::CommonFields, true},    {K::JobSpecificFields, true},
        {K::Label, true},            {K::FamilySortOrder, true},
    };
    return columns;
}

const std::array<BuiltInDataColumn, 14>& BuiltInDataColumns()
{
    return kBuiltInColumns;
}

QStringList BuiltInDataColumnIdentifiers(DetailsDataPage page)
{
    QStringList identifiers;
    for (const BuiltInDataColumn& column : kBuiltInColumns) {
        if (IsOnPage(column, page))
            identifiers.append(column.identifier.toString());
    }
    return identifiers;
}

QStringView DataColumnIdentifier(DataColumnKind kind)
{
    const auto found = std::find_if(kBuiltInColumns.begin(), kBuiltInColumns.end(),
                                    [kind](const BuiltInDataColumn& column) { return column.kind == kind; });
    return found == kBuiltInColumns.end() ? QStringView() : found->identifier;
}
