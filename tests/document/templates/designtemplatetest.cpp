// The template model: what each kind allows, the names its pages are stored under, and the
// version and orientation-page operations the designer runs.
#include "platform/designengine/designenginetestsupport.h"

#include "document/templates/designevents.h"
#include "document/templates/designkinds.h"
#include "document/templates/designsizepresets.h"
#include "document/templates/designstore.h"
#include "foundation/errors/myexception.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using designenginetest::RegisterEngines;

// One row of the capability table: the name becomes the suffix of the gtest case, so names must be
// unique and hold only letters, digits or underscores.
struct KindCase {
    const char* name;
    int kind;
    DesignKindTraits traits;
};

class DesignKindTest : public ::testing::TestWithParam<KindCase> {};

// The row's kind goes to CreateDesignTemplate and every answer of the resulting object is compared
// with the row's traits, so a change to one kind's capabilities has to be matched in the table
// below.
TEST_P(DesignKindTest, AnswersItsCapabilities)
{
    const KindCase& c = GetParam();
    const std::unique_ptr<CDesignTemplate> design = CreateDesignTemplate(c.kind);
    // Stops the test on a null design, which the checks below would dereference.
    ASSERT_TRUE(design);
    EXPECT_EQ(design->GetKind(), c.kind);
    EXPECT_EQ(design->GetCoordinateSpace(), c.traits.coordinateSpace);
    EXPECT_EQ(design->CanHaveCutMarks(), c.traits.cutMarks);
    EXPECT_EQ(design->CanHaveHoles(), c.traits.holes);
    EXPECT_EQ(design->CanHaveOrientationPages(), c.traits.orientationPages);
    EXPECT_EQ(design->OrientationPagesKeepSize(), c.traits.orientationPagesKeepSize);
    EXPECT_EQ(design->CanHavePreviewVersion(), c.traits.previewVersion);
    EXPECT_EQ(design->CanHaveCustomerVersion(), c.traits.customerVersion);
    EXPECT_EQ(design->CanHaveCustomizeVersion(), c.traits.customizeVersion);
    // CreateDesignTemplate hands back a design that is not open yet. These three answers are the
    // same for every kind in the table, so they are not part of the row.
    EXPECT_FALSE(design->IsOpen());
    EXPECT_TRUE(design->IsEditable());
    EXPECT_TRUE(design->IsResizable());
}

constexpr bool Y = true;
constexpr bool N = false;

// The kind stands twice in a row, as the argument to create with and as the first number of the
// traits, and both must agree.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DesignKindTest,
    ::testing::Values(KindCase{"PackLayout", 0, {0, 0, Y, Y, N, N, Y, Y, Y}},
                      KindCase{"PackPlate", 1, {1, 1, N, Y, Y, N, N, N, N}},
                      KindCase{"PackPlateSized", 2, {2, 0, N, Y, Y, N, N, N, N}},
                      KindCase{"Group", 4, {4, 0, Y, Y, Y, N, N, N, N}},
                      KindCase{"CompositePage", 5, {5, 0, Y, Y, Y, N, N, N, N}},
                      KindCase{"CompositeBlock", 6, {6, 1, N, Y, N, N, N, N, N}},
                      KindCase{"CompositeBoard", 7, {7, 1, N, Y, N, N, N, N, N}},
                      KindCase{"SubjectStrip", 8, {8, 0, Y, Y, N, N, N, N, N}},
                      KindCase{"FolderHeader", 9, {9, 0, Y, N, N, N, N, N, N}},
                      KindCase{"SheetLayout", 10, {10, 0, Y, N, N, N, N, N, N}},
                      KindCase{"OrderItemStrip", 11, {11, 0, Y, Y, N, N, N, N, N}},
                      KindCase{"OrderHeader", 12, {12, 0, Y, Y, N, N, N, N, N}},
                      KindCase{"Package", 13, {13, 1, N, N, Y, Y, N, N, Y}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesignKindsTest, IdsOutsideTheTableMakeNothing)
{
    // The ids lie just below the table, in its gap between 2 and 4, and just past its last id, 13.
    // Each must give a null pointer, not an exception.
    for (const int kind : {-1, 3, 14})
        EXPECT_EQ(CreateDesignTemplate(kind), nullptr) << kind;
}

// A null pointer in a name field means that the version has no such page name.
struct NameCase {
    const char* name;
    int kind;
    int version;
    const char* single;
    const char* horizontal;
    const char* vertical;
};

class PageNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PageNameTest, NamesTheVersionsPages)
{
    const NameCase& c = GetParam();
    const std::unique_ptr<CDesignTemplate> design = CreateDesignTemplate(c.kind);
    // A missing name must be a null QString. An empty but non-null one fails, because isNull()
    // tells the two apart.
    const auto expect = [](const QString& name, const char* wanted) {
        if (wanted)
            EXPECT_EQ(name, QString(wanted));
        else
            EXPECT_TRUE(name.isNull()) << name.toStdString();
    };
    expect(design->GetPageName(c.version), c.single);
    expect(design->GetHorizontalPageName(c.version), c.horizontal);
    expect(design->GetVerticalPageName(c.version), c.vertical);
}

// Kind 5 uses its own pair of orientation names and names only version 0, while kind 0 names
// versions 0 to 2 and gives null for 4. Versions other than 0 put their own name before the
// orientation, as in "Preview-Horizontal".
INSTANTIATE_TEST_SUITE_P(
    Names, PageNameTest,
    ::testing::Values(NameCase{"Printable", 0, 0, "Default", "Horizontal", "Vertical"},
                      NameCase{"Preview", 0, 1, "Preview", "Preview-Horizontal", "Preview-Vertical"},
                      NameCase{"Customer", 0, 2, "Customer", "Customer-Horizontal", "Customer-Vertical"},
                      NameCase{"Customize", 13, 3, "Customize", "Customize-Horizontal", "Customize-Vertical"},
                      NameCase{"NoSuchVersion", 0, 4, nullptr, nullptr, nullptr},
                      NameCase{"CompositePage", 5, 0, "Default", "Rotated", "NonRotated"},
                      NameCase{"CompositePagePreview", 5, 1, nullptr, nullptr, nullptr},
                      NameCase{"CompositePageCustomize", 5, 3, nullptr, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Records the template file events in order.
class EventLog : public EventSink {
public:
    // Each word ends in a space, so a sequence can be compared as one string such as "close new ".
    // Events of other classes leave the log unchanged.
    bool OnEvent(EventSource*, Event& event) override
    {
        if (dynamic_cast<DesignFileNewEvent*>(&event))
            events += "new ";
        else if (dynamic_cast<DesignFileCloseEvent*>(&event))
            events += "close ";
        return true;
    }
    std::string events;
};

class DesignTemplateTest : public ::testing::Test {
protected:
    // gtest runs this once per suite, so it runs for DesignTemplateTest and again for
    // OrientationPagesTest, which inherits it. Registering twice in one process has to stay
    // harmless.
    static void SetUpTestSuite() { RegisterEngines(); }
};

PageExtent ExtentOf(IDesignPage* page)
{
    PageExtent extent;
    EXPECT_EQ(ElementOfPage(page)->GetExtent(&extent), S_OK);
    return extent;
}

std::int32_t ChildCount(IDesignPage* page)
{
    // Starts at -1 so that a call that fails without writing a count can't pass for an empty page.
    std::int32_t count = -1;
    EXPECT_EQ(page->GetChildCount(&count), S_OK);
    return count;
}

TEST_F(DesignTemplateTest, NewOpensOnePageOfTheRememberedSize)
{
    SetDesignSizePreset(4, PageExtent{qyvImage::kUnitMillimetres, 254.0, 203.2, 0.0});
    const std::unique_ptr<CDesignTemplate> design = CreateDesignTemplate(4);
    EventLog log;
    design->Connect(&log);
    design->New();
    // New fires a close event even though nothing was open. On an open design, as further down,
    // there is one close more before the new event.
    EXPECT_EQ(log.events, "close new ");
    EXPECT_TRUE(design->IsOpen());
    EXPECT_TRUE(design->IsNew());
    EXPECT_TRUE(design->HasVersion(kVersionPrintable));
    EXPECT_FALSE(design->HasVersion(kVersionPreview));
    EXPECT_FALSE(design->m_templateId.isNull());
    const PageExtent extent = ExtentOf(design->GetPage(false).Get());
    EXPECT_EQ(extent.unit, qyvImage::kUnitInches);
    EXPECT_NEAR(extent.width, 10.0, 1e-9);
    EXPECT_NEAR(extent.height, 8.0, 1e-9);

    log.events.clear();
    design->New();
    EXPECT_EQ(log.events, "close close new ");
    log.events.clear();
    design->Close();
    // The second Close finds the design closed and fires nothing, so the log holds a single "close
    // ".
    design->Close();
    EXPECT_EQ(log.events, "close ");
    EXPECT_FALSE(design->IsOpen());
}

TEST_F(DesignTemplateTest, ACompositePageHasOnlyThePrintableVersion)
{
    const std::unique_ptr<CDesignTemplate> design = NewDesignTemplate(5);
    // Asking for a version the kind can't have gives a null page and does not throw.
    EXPECT_EQ(design->GetPage(kVersionPreview, false).Get(), nullptr);
    EXPECT_NE(design->GetPage(kVersionPrintable, false).Get(), nullptr);
}

// With rotate set, the blank page gets the width and height swapped, so 8 x 10 becomes 10 x 8;
// otherwise it keeps the original size.
struct SplitCase {
    const char* name;
    int kind;
    PageExtent extent;
    bool rotate;
    // The extent of the new blank page, and whether it went into the horizontal slot.
    PageExtent blank;
    bool blankHorizontal;
};

class OrientationPagesTest : public DesignTemplateTest, public ::testing::WithParamInterface<SplitCase> {};

// The blank page's shape picks its slot and the copy of the old page takes the other one, whatever
// the copy's own shape is.
TEST_P(OrientationPagesTest, SplitPutsTheBlankPageByItsShapeAndJoinsBack)
{
    const SplitCase& c = GetParam();
    SetDesignSizePreset(c.kind, c.extent);
    const std::unique_ptr<CDesignTemplate> design = NewDesignTemplate(c.kind);
    // These tests pass true where they go on to change the page and false where they only read it.
    ComPtr<IDesignPage> page = design->GetPage(true);
    ASSERT_EQ(page->AddChild(designenginetest::NewBitmapElement(1, 1, Qt::red).Get(), u"photo", {}), S_OK);
    // Clears the flag so that the check after the split can only be satisfied by the split itself.
    design->SetModified(false);

    design->MakeOrientationPages(kVersionPrintable, c.rotate);
    EXPECT_TRUE(design->HasOrientationPages());
    EXPECT_TRUE(design->IsModified());
    ComPtr<IDesignPage> horizontal = design->GetHorizontalPage(false);
    ComPtr<IDesignPage> vertical = design->GetVerticalPage(false);
    IDesignPage* blank = c.blankHorizontal ? horizontal.Get() : vertical.Get();
    IDesignPage* copy = c.blankHorizontal ? vertical.Get() : horizontal.Get();
    EXPECT_EQ(ExtentOf(blank), c.blank);
    EXPECT_EQ(ChildCount(blank), 0);
    EXPECT_EQ(designenginetest::DataOf(copy), designenginetest::DataOf(page.Get()));
    // The content is equal but the object is a new one: the split copies the old page and does not
    // move it into the slot.
    EXPECT_NE(copy, page.Get());

    // The horizontal page is kept even where it is the blank one, and then the photo is gone from
    // the design. The pointer taken before the join still holds that page for the comparison.
    design->KeepHorizontalPage(kVersionPrintable);
    EXPECT_FALSE(design->HasOrientationPages());
    EXPECT_EQ(designenginetest::DataOf(design->GetPage(false).Get()), designenginetest::DataOf(horizontal.Get()));
}

// In the package row both pages are 10 x 8, so the blank goes horizontal and the copy lands in the
// vertical slot despite its landscape shape. A 9 x 9 page turned is still 9 x 9, and equal sides
// count as horizontal.
INSTANTIATE_TEST_SUITE_P(
    Splits, OrientationPagesTest,
    ::testing::Values(SplitCase{"PortraitGroupTurns", 4, {3, 8.0, 10.0, 0.0}, true, {3, 10.0, 8.0, 0.0}, true},
                      SplitCase{"LandscapeGroupTurns", 4, {3, 10.0, 8.0, 0.0}, true, {3, 8.0, 10.0, 0.0}, false},
                      SplitCase{"PackageKeepsItsSize", 13, {1, 10.0, 8.0, 0.0}, false, {1, 10.0, 8.0, 0.0}, true},
                      SplitCase{"SquareCountsAsHorizontal", 4, {3, 9.0, 9.0, 0.0}, true, {3, 9.0, 9.0, 0.0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignTemplateTest, VersionsCopyThePrintablePagesApart)
{
    const std::unique_ptr<CDesignTemplate> design = NewDesignTemplate(0);
    design->MakeOrientationPages(kVersionPrintable, true);
    // The split has already marked the design modified, so the flag is cleared to show that making
    // the preview sets it too.
    design->SetModified(false);
    design->MakePreviewVersion();
    EXPECT_TRUE(design->IsModified());
    ASSERT_TRUE(design->HasOrientationPages(kVersionPreview));
    ComPtr<IDesignPage> preview = design->GetHorizontalPage(kVersionPreview, true);
    ASSERT_EQ(preview->AddChild(designenginetest::NewBitmapElement(1, 1, Qt::red).Get(), u"x", {}), S_OK);
    // The child went into the preview's page only. A version sharing pages with the printable one
    // would show a count of 1 here.
    EXPECT_EQ(ChildCount(design->GetHorizontalPage(false).Get()), 0);
    design->DiscardPreviewVersion();
    EXPECT_FALSE(design->HasVersion(kVersionPreview));
    // The joined version keeps the page it was told to keep; an absent one is an error.
    EXPECT_THROW(design->KeepVerticalPage(kVersionCustomer), CMyException);
}

TEST_F(DesignTemplateTest, EqualCutMarksChangeNothing)
{
    const std::unique_ptr<CDesignTemplate> design = NewDesignTemplate(0);
    design->SetModified(false);
    // This is a copy, so the mark added to it below reaches the design only through SetCutMarks.
    CCutMarks marks = design->GetCutMarks();
    design->SetCutMarks(marks);
    EXPECT_FALSE(design->IsModified());
    EXPECT_FALSE(design->GetCutMarks().m_modified);
    marks.m_marks.push_back({2.0, true, false});
    design->SetCutMarks(marks);
    EXPECT_TRUE(design->IsModified());
    EXPECT_TRUE(design->GetCutMarks().m_modified);
    // The local copy's m_modified is still false while the design's is true, so this equality
    // holds only because the comparison leaves that flag out.
    EXPECT_TRUE(design->GetCutMarks() == marks);
}

TEST_F(DesignTemplateTest, TheDesignDefaultsRefuseOrientationPages)
{
    // A design that is no template keeps the defaults of the interface.
    class Fixed final : public CDesign {
    public:
        int GetKind() const override { return 0; }
        int GetCoordinateSpace() const override { return 0; }
        bool CanHaveCutMarks() const override { return false; }
        ComPtr<IDesignPage> GetPage(bool) override { return nullptr; }
        const CCutMarks& GetCutMarks() const override { return m_marks; }
        CCutMarks m_marks;
    } fixed;
    // The default throws even for the printable version, unlike the template's GetPage, which
    // answers null for a version it lacks.
    EXPECT_THROW(fixed.GetHorizontalPage(kVersionPrintable, false), CMyException);
    EXPECT_THROW(fixed.GetVerticalPage(false), CMyException);
    EXPECT_TRUE(fixed.HasVersion(kVersionPrintable));
    EXPECT_FALSE(fixed.HasVersion(kVersionPreview));
}

} // namespace
