/*
 * Checks how group work counts copies and builds titles, first on the free functions in groupops
 * and then once through a whole document. The free functions get their folder tree, folder
 * subjects and orders from small callbacks, so fixed data from PhotoNames() and Sources() feeds
 * the table of copy counts. Texts() turns each result into plain strings, which lets one expected
 * list cover subject, version and number together. The document test puts OrderingBackEnd behind
 * CTheDocument and compares both the counts and the questions that reached the back end.
 */
#include "document/subjects/groupoperations.h"

#include "../testbackends.h"
#include "document/orders/objectref.h"
#include "document/thedocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using groupops::CopyCountSources;
using groupops::OrderedGroupProducts;

// A folder tree as the look-ups see it: id to (name, parent).
struct Folders {
    // A top folder has the empty id as parent. The look-ups use at(), so an id that is not in the
    // map throws std::out_of_range instead of giving a blank name.
    std::map<CObjectID, std::pair<QString, CObjectID>> entries;

    QString Name(const CObjectID& id) const { return entries.at(id).first; }
    CObjectID Parent(const CObjectID& id) const { return entries.at(id).second; }
};

QString Title(const Folders& folders, const char* folder)
{
    return groupops::GroupTitle(
        CObjectID(folder), [&folders](const CObjectID& id) { return folders.Name(id); },
        [&folders](const CObjectID& id) { return folders.Parent(id); });
}

TEST(GroupTitle, ListsTheFolderChainOutermostFirst)
{
    Folders folders;
    folders.entries[CObjectID("1")] = {QStringLiteral("A"), CObjectID()};
    folders.entries[CObjectID("2")] = {QStringLiteral("B"), CObjectID("1")};
    folders.entries[CObjectID("3")] = {QStringLiteral("C"), CObjectID("2")};
    EXPECT_EQ(Title(folders, "2"), "A, B");
    // From 3 the walk meets C, B and A and stops at the empty parent of 1; the names then come out
    // in reverse, as "A, B, C".
    EXPECT_EQ(Title(folders, "3"), "A, B, C");
    EXPECT_EQ(Title(folders, "1"), "A");
    EXPECT_EQ(Title(folders, ""), "");
}

TEST(GroupTitle, AFolderMetTwiceEndsTheWalk)
{
    Folders folders;
    folders.entries[CObjectID("1")] = {QStringLiteral("A"), CObjectID("2")};
    folders.entries[CObjectID("2")] = {QStringLiteral("B"), CObjectID("1")};
    // From 1 the walk takes A, then B, and finds 1 again as the parent of B. Without a note of the
    // folders already met it would never end.
    EXPECT_EQ(Title(folders, "1"), "B, A");
}

TEST(GroupName, IsTheDescriptionElseTheFoldersName)
{
    const auto name = [](const CObjectID&) { return QStringLiteral("Class 4"); };
    EXPECT_EQ(groupops::GroupName(QStringLiteral("Team"), CObjectID("1"), name), "Team");
    EXPECT_EQ(groupops::GroupName(QString(), CObjectID("1"), name), "Class 4");
    // The callback names whatever id it is given, so the empty text shows that the empty folder id
    // is not looked up.
    EXPECT_EQ(groupops::GroupName(QString(), CObjectID(), name), "");
}

CGroupNames::NAME Subject(const char* id)
{
    return CGroupNames::NAME(CObjectID(id), QString(), QString());
}

CGroupNames::NAME Text(const char* text)
{
    CGroupNames::NAME name;
    name.Type = 1;
    name.Text = QString::fromUtf8(text);
    return name;
}

// Two rows naming subject 5 twice and subject 6 once, with a text name and an empty place;
// an unplaced subject 9 that is never counted.
CGroupNames PhotoNames()
{
    CGroupNames names;
    const std::int32_t front = names.AddRow(QString(), 0);
    names.AddName(front, Subject("5"));
    names.AddName(front, Text("Guest"));
    names.AddName(front, CGroupNames::NAME());
    const std::int32_t back = names.AddRow(QString(), 0);
    names.AddName(back, Subject("6"));
    names.AddName(back, Subject("5"));
    names.AddName(-1, Subject("9"));
    return names;
}

CopyCountSources Sources()
{
    CopyCountSources sources;
    sources.folderSubjects = [] { return std::vector<CObjectID>{CObjectID("5"), CObjectID("7")}; };
    // Products are keyed by sub-type, then by version. Subject 5 holds two spellings of one
    // sub-type and none under an empty sub-type; any other subject gets 3 copies under empty keys,
    // so a subject asked by mistake would show up in the counts.
    sources.orderedProducts = [](const CObjectID& subject) {
        OrderedGroupProducts products;
        if (subject == "5") {
            products[QStringLiteral("pano")][QStringLiteral("Large")] = 2;
            products[QStringLiteral("Pano")][QStringLiteral("Large")] = 1;
            products[QStringLiteral("Other")][QString()] = 4;
        } else {
            products[QString()][QString()] = 3;
        }
        return products;
    };
    return sources;
}

// The counts as "subject:version=copies" texts, the names without subject as ":version=...".
std::vector<std::string> Texts(const GroupCopyCounts& counts)
{
    std::vector<std::string> texts;
    for (const auto& [subject, versions] : counts.BySubject)
        for (const auto& [code, copies] : versions)
            texts.push_back(subject.toStdString() + ":" + code.toStdString() + "=" + std::to_string(copies));
    for (const auto& [code, copies] : counts.WithoutSubject)
        texts.push_back(":" + code.toStdString() + "=" + std::to_string(copies));
    return texts;
}

struct CopyCase {
    const char* name;
    // With -1 the first number in copies chooses: 1 there counts the folder's subjects, while 3
    // takes the second number as copies without a subject.
    std::int32_t source;
    const char* subType;
    CGroupCopies copies;
    std::vector<std::string> counts;
};

class GroupCopyCountsTable : public ::testing::TestWithParam<CopyCase> {};

TEST_P(GroupCopyCountsTable, CountsFromTheSourceAndNeverTheExtraCopies)
{
    const CopyCase& c = GetParam();
    EXPECT_EQ(Texts(groupops::CountGroupCopies(c.source, QString::fromUtf8(c.subType), c.copies, PhotoNames(),
                                               Sources())),
              c.counts);
}

// In NamesInPhoto subject 5 is named twice but counts once, and the text and the empty place make
// up ":=2". OrdersOfTheSubType adds 2 and 1 to 3, as the sub-type is compared without case.
// OrdersWithoutSubType lacks subject 6, so orders are asked for the folder's subjects and not for
// those in the photo.
INSTANTIATE_TEST_SUITE_P(
    GroupCopies, GroupCopyCountsTable,
    ::testing::Values(
        CopyCase{"NamesInPhoto", 0, "", CGroupCopies{3, 9, 4, 0}, {"5:=1", "6:=1", ":=2"}},
        CopyCase{"SubjectsOfFolder", 1, "", CGroupCopies{0, 0, 4, 0}, {"5:=1", "7:=1"}},
        CopyCase{"OrdersOfTheSubType", 2, "PANO", CGroupCopies{}, {"5:Large=3"}},
        CopyCase{"OrdersWithoutSubType", 2, "", CGroupCopies{}, {"7:=3"}},
        CopyCase{"ExplicitSetting", -1, "", CGroupCopies{3, 6, 4, 0}, {":=6"}},
        CopyCase{"SettingNamesSource", -1, "", CGroupCopies{1, 6, 4, 0}, {"5:=1", "7:=1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GroupCopyCounts, WithoutOrdersNobodyOrderedAnything)
{
    CopyCountSources sources = Sources();
    // An empty std::function throws when called, so it has to be tested first. With the callback
    // in place, subject 7 would give ":=3" here.
    sources.orderedProducts = nullptr;
    EXPECT_TRUE(Texts(groupops::CountGroupCopies(2, QString(), CGroupCopies(), PhotoNames(), sources)).empty());
}

// A job whose page "g" (sub-type "Pano") lies in a folder of the subjects 1 and 2, who
// ordered group products of several sub-types.
class OrderingBackEnd : public TestBackEnd {
public:
    using TestBackEnd::TestBackEnd;

    CObjectID GetGroupFolder(const CObjectID&) override { return CObjectID("F"); }
    ObjectIds GetSubjectsInFolder(const CObjectID&) override { return {CObjectID("1"), CObjectID("2")}; }
    GroupInfo GetGroupInfo(const CObjectID&) override { return {QStringLiteral("Page"), QStringLiteral("Pano")}; }
    OptionCopies GetOrderedProductOptions(const CObjectRef& object, std::int32_t productType) override
    {
        // One entry per call, as kind, id and product type, so a repeated or needless question
        // changes the list.
        asked.push_back(std::to_string(object.Kind) + ":" + object.Id.toStdString() + ":" + std::to_string(productType));
        OptionCopies copies;
        if (object.Id == CObjectID("1")) {
            copies[QStringLiteral("PANO")][QStringLiteral("Large")] = 2;
            copies[QStringLiteral("PANO")][QString()] = 1;
            copies[QStringLiteral("Wide")][QStringLiteral("Large")] = 5;
        } else {
            copies[QStringLiteral("pano")][QStringLiteral("Large")] = 4;
            copies[QString()][QString()] = 7;
        }
        return copies;
    }

    std::vector<std::string> asked;
};

TEST(DocumentGroupCopies, FromOrdersCountTheSubjectsGroupProductsOfThePagesSubType)
{
    CTheDocument document{0};
    const auto backEnd = std::make_shared<OrderingBackEnd>(&document);
    document.SetImpl(backEnd);
    // Only "Pano" in any case counts: the 5 copies of "Wide" and the 7 without a sub-type drop
    // out, and the versions stay apart.
    EXPECT_EQ(Texts(document.CountGroupCopies(CObjectID("g"), 2)),
              (std::vector<std::string>{"1:=1", "1:Large=2", "2:Large=4"}));
    EXPECT_EQ(backEnd->asked, (std::vector<std::string>{"2:1:3", "2:2:3"})) << "group products of subjects";
}

TEST(GroupImagesWithoutImage, TakesOutEveryEntryOfExactlyThatId)
{
    CGroupImages images;
    for (const char* id : {"a", "b", "a", "A"})
        images.Append(CGroupImages::IMAGE(CObjectID(id)));
    // The ids left keep their order, and "A" stays because ids are compared with case.
    EXPECT_EQ(groupops::WithoutImage(images, CObjectID("a")).GetImageIds(),
              (std::vector<CObjectID>{CObjectID("b"), CObjectID("A")}));
}

} // namespace
