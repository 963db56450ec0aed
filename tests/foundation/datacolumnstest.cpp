/*
 * Checks the fixed tables behind the data columns: the descriptor of each kind, the default
 * selection, the built-in columns of each page and the identifier that belongs to a kind. The
 * expected values are written out in full, so a change to a label, a flag or an order has to be
 * repeated here. Most tests are driven by a table of cases; the default selection and the
 * completeness of the descriptor map are checked once as a whole.
 */
#include "foundation/records/datacolumns.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using K = DataColumnKind;

struct DescriptorCase {
    // Used as the test's name, separately from the label in name, because labels contain spaces,
    // hyphens and stars that a test name must not have.
    const char* test;
    K kind;
    const char* name;
    const char* description;
    bool bold;
    bool italic;
};

// Makes a failing case show its short name instead of a dump of the struct's bytes.
void PrintTo(const DescriptorCase& c, std::ostream* os) { *os << c.test; }

class DataColumnDescriptorTable : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(DataColumnDescriptorTable, ListsTheKindAsTheDialogShowsIt)
{
    const auto& descriptors = DataColumnDescriptors();
    const auto found = descriptors.find(GetParam().kind);
    // A fatal check is needed here, since the lines below would otherwise read through the end
    // iterator when the kind is missing.
    ASSERT_NE(found, descriptors.end());
    EXPECT_EQ(found->second.name, QString::fromUtf8(GetParam().name));
    EXPECT_EQ(found->second.description, QString::fromUtf8(GetParam().description));
    EXPECT_EQ(found->second.bold, GetParam().bold);
    EXPECT_EQ(found->second.italic, GetParam().italic);
}

// The style follows the sort of column. Optional fields, marked with a star and the words if
// defined, are plain; the two groups of remaining fields are italic; the other kinds are bold. No
// case is both bold and italic. The texts are compared literally, so any rewording of a label or
// description must be made in both places.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DataColumnDescriptorTable,
    ::testing::Values(
        DescriptorCase{"Folder", K::Folder, "Folder", "Forlder name", true, false},
        DescriptorCase{"Image", K::Image, "Image", "Matched primary image name; matched indicator", true, false},
        DescriptorCase{"Key", K::Key, "Key", "The key", true, false},
        DescriptorCase{"Unique", K::UniqueField, "Unique field", "The unique field", true, false},
        DescriptorCase{"FirstName", K::FirstNameField, "First name field", "The first name field", true, false},
        DescriptorCase{"LastName", K::LastNameField, "Last name field", "The last name field", true, false},
        DescriptorCase{"MiddleName", K::MiddleNameField, "Middle name field*", "The middle name field (if defined)",
                       false, false},
        DescriptorCase{"Email", K::EmailField, "E-mail field*", "The e-mail field (if defined)", false, false},
        DescriptorCase{"Height", K::HeightField, "Height field*", "The height field (if defined)", false, false},
        DescriptorCase{"Common", K::CommonFields, "Common fields", "The remaining common (global) fields (if any)",
                       false, true},
        DescriptorCase{"JobSpecific", K::JobSpecificFields, "Job-specific fields",
                       "The remaining job-specific fields (if any)", false, true},
        DescriptorCase{"Label", K::Label, "Label", "The label", true, false},
        DescriptorCase{"FamilySortOrder", K::FamilySortOrder, "Family sort order", "The family subject sort order",
                       true, false},
        DescriptorCase{"PaperOrders", K::PaperOrders, "Paper orders", "The paper orders", true, false},
        DescriptorCase{"PaperPaid", K::PaperPaid, "Paper paid", "The paper order paid", true, false},
        DescriptorCase{"PaperComment", K::PaperComment, "Paper comment", "The paper order comment", true, false},
        DescriptorCase{"PreOrders", K::DownloadedPreOrders, "Downloaded pre-orders", "The QWZ downloaded pre-orders",
                       true, false},
        DescriptorCase{"Tarvell", K::DownloadedTarvellOrders, "Downloaded Tarvell orders",
                       "The QWZ downloaded Tarvell orders", true, false},
        DescriptorCase{"Sort", K::SortField, "Sort field*", "The sort field (if defined)", false, false},
        DescriptorCase{"Tags", K::Tags, "Tags", "Tags (folders/family only)", true, false},
        DescriptorCase{"CreatedAt", K::CreatedAt, "Created at", "When the entity was created", true, false},
        DescriptorCase{"CreatedBy", K::CreatedBy, "Created by", "Who/where created the entity", true, false}),
    [](const auto& info) { return std::string(info.param.test); });

// Completes the table above, which would not notice an additional kind in the map.
TEST(DataColumnDescriptors, HoldTheKindsOneToTwentyTwoAndNoOthers)
{
    std::vector<std::int32_t> kinds;
    for (const auto& [kind, descriptor] : DataColumnDescriptors())
        kinds.push_back(static_cast<std::int32_t>(kind));
    // Size, first and last value together are enough: in a map with unique, ascending keys, 22
    // kinds that begin at 1 and end at 22 leave no room for a gap. The size is checked first
    // because front and back need a list that is not empty.
    ASSERT_EQ(kinds.size(), 22u);
    EXPECT_EQ(kinds.front(), 1);
    EXPECT_EQ(kinds.back(), 22);
    // Two calls must return the same object, not merely equal ones. The lookup test above depends
    // on it too when it compares an iterator with the end of the map.
    EXPECT_EQ(&DataColumnDescriptors(), &DataColumnDescriptors()) << "one map for every caller";
}

TEST(DefaultDataColumns, ShowTheMainColumnsAndHideTheSpecialFields)
{
    // The comparison covers the order as well as the flags. The creation columns stand right after
    // the key, and eight kinds are listed but switched off, from the unique field to the height
    // field. Five kinds do not appear at all: the three for paper orders and the two for
    // downloaded orders. A kind that is switched off is thus something else than one left out.
    const std::vector<DataColumn> expected = {
        {K::Folder, true},          {K::Image, true},          {K::Key, true},
        {K::CreatedAt, true},       {K::CreatedBy, true},      {K::UniqueField, false},
        {K::FirstNameField, false}, {K::LastNameField, false}, {K::MiddleNameField, false},
        {K::EmailField, false},     {K::Tags, false},          {K::SortField, false},
        {K::HeightField, false},    {K::CommonFields, true},   {K::JobSpecificFields, true},
        {K::Label, true},           {K::FamilySortOrder, true},
    };
    EXPECT_EQ(DefaultDataColumns(), expected);
}

struct PageCase {
    const char* test;
    DetailsDataPage page;
    // Compared as a list, so the order of the columns counts and not just their presence.
    QStringList identifiers;
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.test; }

class BuiltInColumnsOfPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(BuiltInColumnsOfPage, AreTheTabbedWordsThePageHas)
{
    EXPECT_EQ(BuiltInDataColumnIdentifiers(GetParam().page), GetParam().identifiers);
}

// The pages share most columns but not all. Families has 13; Folders has the same ones without the
// label; Subjects drops name and tags and is the only page with a sort order, placed after the
// label. The leading tab is part of each identifier and must be kept.
INSTANTIATE_TEST_SUITE_P(
    Pages, BuiltInColumnsOfPage,
    ::testing::Values(
        PageCase{"Families", DetailsDataPage::Families,
                 {"\tname", "\tfolder", "\timage", "\tkey", "\tlabel", "\torder", "\tcost-paid", "\tcomment",
                  "\tonline", "\ttarvell", "\ttags", "\tcreated-at", "\tcreated-by"}},
        PageCase{"Folders", DetailsDataPage::Folders,
                 {"\tname", "\tfolder", "\timage", "\tkey", "\torder", "\tcost-paid", "\tcomment", "\tonline",
                  "\ttarvell", "\ttags", "\tcreated-at", "\tcreated-by"}},
        PageCase{"Subjects", DetailsDataPage::Subjects,
                 {"\tfolder", "\timage", "\tkey", "\tlabel", "\tsort-order", "\torder", "\tcost-paid", "\tcomment",
                  "\tonline", "\ttarvell", "\tcreated-at", "\tcreated-by"}}),
    [](const auto& info) { return std::string(info.param.test); });

struct IdentifierCase {
    const char* test;
    K kind;
    const char* identifier; // empty for the kinds that stand for detail fields
};

void PrintTo(const IdentifierCase& c, std::ostream* os) { *os << c.test; }

class ColumnIdentifierOfKind : public ::testing::TestWithParam<IdentifierCase> {};

TEST_P(ColumnIdentifierOfKind, IsTheBuiltInColumnOfTheKind)
{
    // The returned value is turned into text before comparing, so a kind without a built-in column
    // has to yield an empty text.
    EXPECT_EQ(DataColumnIdentifier(GetParam().kind).toString(), QString::fromUtf8(GetParam().identifier));
}

// The words often differ from the names of the kinds: PaperPaid is cost-paid and
// DownloadedPreOrders is online. Each word here also occurs in at least one page list above, so
// renaming a column means changing both tables. The page column for the name has no kind in this
// table.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ColumnIdentifierOfKind,
    ::testing::Values(IdentifierCase{"Folder", K::Folder, "\tfolder"}, IdentifierCase{"Image", K::Image, "\timage"},
                      IdentifierCase{"Key", K::Key, "\tkey"}, IdentifierCase{"Label", K::Label, "\tlabel"},
                      IdentifierCase{"SortOrder", K::FamilySortOrder, "\tsort-order"},
                      IdentifierCase{"Orders", K::PaperOrders, "\torder"},
                      IdentifierCase{"Paid", K::PaperPaid, "\tcost-paid"},
                      IdentifierCase{"Comment", K::PaperComment, "\tcomment"},
                      IdentifierCase{"PreOrders", K::DownloadedPreOrders, "\tonline"},
                      IdentifierCase{"Tarvell", K::DownloadedTarvellOrders, "\ttarvell"},
                      IdentifierCase{"Tags", K::Tags, "\ttags"},
                      IdentifierCase{"CreatedAt", K::CreatedAt, "\tcreated-at"},
                      IdentifierCase{"CreatedBy", K::CreatedBy, "\tcreated-by"},
                      IdentifierCase{"UniqueField", K::UniqueField, ""},
                      IdentifierCase{"CommonFields", K::CommonFields, ""},
                      IdentifierCase{"SortField", K::SortField, ""}),
    [](const auto& info) { return std::string(info.param.test); });

} // namespace
