// The geometry bar: what it shows of a selected element or page, the unit switch, the angle,
// Apply and its batch events, the nudge step, and the number format.
#include "platform/designengine/designenginetestsupport.h"

#include "design/designeditevents.h"
#include "design/geometrybar.h"
#include "document/templates/designkinds.h"
#include "document/templates/designsizepresets.h"
#include "foundation/graphics/designersettings.h"
#include "imaging/units.h"
#include "shell/controls/menulist.h"
#include "shell/controls/sliderbutton.h"

#include "support/capturedmessages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testsupport::CapturedMessages;

using designenginetest::ElementOf;
using designenginetest::NewBitmapElement;
using designenginetest::Object;
using qyvImage::TQyvFrame;

constexpr int kGroup = 4;
// Keeps the page size when its printable version is split.
constexpr int kPackage = 13;

// Counts the batch events the bar fires.
class BatchListener : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        // The events are written down as text in the order they arrive, so one comparison with
        // "begin;end;" checks the number, the order and the pairing. Other events leave no trace.
        if (dynamic_cast<DesignMultipleBegin*>(&event))
            events += "begin;";
        else if (dynamic_cast<DesignMultipleEnd*>(&event))
            events += "end;";
        return false;
    }
    std::string events;
};

class GeometryBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { designenginetest::RegisterEngines(); }

    // The designer settings are shared by the whole process. They are reset before and after each
    // test, so a nudge step typed in one test can't change what the next one shows.
    void SetUp() override { TheDesignerSettings() = DesignerSettings(); }
    void TearDown() override
    {
        // The bar is the first member and is therefore destroyed last, after the proxy and page
        // members. Taking the proxy away here lets go of the design while the fixture is still
        // whole. The settings are reset afterwards, so anything stored during that step is wiped
        // too.
        bar.SetProxy(nullptr);
        TheDesignerSettings() = DesignerSettings();
    }

    // A template of the kind whose page is width × height in unit, edited by the bar.
    void Open(int kind, std::int32_t unit, double width, double height, bool split = false)
    {
        // The orientation pages have to be made before the design is moved into the proxy, because
        // the local pointer is empty after that.
        std::unique_ptr<CDesignTemplate> design = NewDesignTemplate(kind);
        if (split)
            design->MakeOrientationPages(kVersionPrintable, false);
        proxy = std::make_shared<CDesignProxy>(std::move(design));
        bar.SetProxy(proxy);
        // The page comes from the bar itself, so the proxy must be set first. The tests then
        // measure the very page that the bar edits.
        page = bar.GetCurrentPage(true);
        ASSERT_TRUE(page);
        EXPECT_EQ(ElementOf(page.Get())->SetExtent(PageExtent{unit, width, height, 0.0}), S_OK);
        // Connected last, so that nothing fired while the template is opened and sized ends up in
        // the recorded events.
        proxy->GetEventSource()->Connect(&batches);
    }

    // A parse item for the page itself, with no parent and empty frames. Selecting it puts the bar
    // into page mode, while an item from AddElement puts it into element mode.
    ComPtr<IImageParseItem> RootItem()
    {
        ComPtr<IImageParseItem> root;
        EXPECT_EQ(CreateParseItem(nullptr, page.Get(), TQyvFrame(), TQyvFrame(), root.ReleaseAndGetAddressOf()), S_OK);
        return root;
    }

    // An element added to the page at frame, and its parse item.
    ComPtr<IImageParseItem> AddElement(const TQyvFrame& frame)
    {
        // The member is replaced on each call, so after two calls ElementFrame reads the element
        // added last.
        element = NewBitmapElement(4, 4, Qt::red);
        EXPECT_EQ(page->AddChild(element.Get(), nullptr, frame), S_OK);
        ComPtr<IImageParseItem> item;
        EXPECT_EQ(CreateParseItem(RootItem().Get(), element.Get(), frame, frame, item.ReleaseAndGetAddressOf()), S_OK);
        return item;
    }

    // The bar is not told directly. The selection goes through the proxy's event source, and the
    // bar has already changed its mode and fields when Fire returns, so the tests can check them
    // on the next line.
    void Select(const std::vector<ComPtr<IImageParseItem>>& items)
    {
        ImageCtlSelectionChange event(items);
        proxy->GetEventSource()->Fire(event);
    }

    // Reads the frame back from the page rather than from the bar's fields, so the tests see what
    // was stored and not just what is displayed.
    TQyvFrame ElementFrame()
    {
        TQyvFrame frame;
        EXPECT_EQ(page->GetChildFrame(Object(element.Get()).get(), &frame), S_OK);
        return frame;
    }

    QString Text(int id) const { return bar.Field(id)->text(); }

    // The value is set before the handler is called, so that the handler finds the newly chosen
    // unit.
    void ChooseUnit(std::int32_t unit)
    {
        bar.Units()->SetValue(unit);
        bar.OnUnitChange();
    }

    // setText replaces the whole text and emits textChanged but not textEdited. A bar that
    // listened to textEdited alone would miss what the tests type here.
    void Type(int id, const QString& text)
    {
        bar.Field(id)->setText(text);
    }

    CDesignToolsDlg bar;
    std::shared_ptr<CDesignProxy> proxy;
    ComPtr<IDesignPage> page;
    ComPtr<IDesignElement> element;
    BatchListener batches;
};

// The numbers are exact in binary and easy to follow: the left edge is 2 - 1/2 = 1.5, the top is 3
// - 0.5/2 = 2.75, and 0.125 of a turn is 45 degrees.
const TQyvFrame kInchFrame{qyvImage::kUnitInches, 2, 3, 1, 0.5, 0.125};

TEST_F(GeometryBarTest, ShowsTheSelectedElementsEdgesSizeAndAngle)
{
    Open(kGroup, qyvImage::kUnitInches, 10, 8);
    Select({AddElement(kInchFrame)});
    EXPECT_EQ(bar.GetMode(), CDesignToolsDlg::kModeElement);
    // The fields show edges, while the frame stores its centre. They are the edges of the unturned
    // frame: the 45 degree rotation does not move them.
    EXPECT_EQ(Text(CDesignToolsDlg::IDC_LEFT), "1.50");
    EXPECT_EQ(Text(CDesignToolsDlg::IDC_TOP), "2.75");
    EXPECT_EQ(Text(CDesignToolsDlg::IDC_WIDTH), "1.00");
    EXPECT_EQ(Text(CDesignToolsDlg::IDC_HEIGHT), "0.50");
    EXPECT_EQ(bar.Angle()->text(), QString::fromUtf8("+45°"));
    EXPECT_EQ(bar.Units()->CurrentText(), "inch");
    EXPECT_FALSE(bar.ApplyButton()->isEnabled()) << "nothing typed yet";
    for (int id : {CDesignToolsDlg::IDC_LEFT, CDesignToolsDlg::IDC_WIDTH, CDesignToolsDlg::IDC_NUDGE_X})
        EXPECT_TRUE(bar.Field(id)->isEnabled()) << id;
    Type(CDesignToolsDlg::IDC_WIDTH, "2");
    EXPECT_TRUE(bar.ApplyButton()->isEnabled());
}

TEST_F(GeometryBarTest, SwitchingUnitsConvertsTheFieldsAndLeavesTheElementAlone)
{
    Open(kGroup, qyvImage::kUnitInches, 10, 8);
    Select({AddElement(kInchFrame)});
    ChooseUnit(qyvImage::kUnitMillimetres);
    // 1.5 inches times 25.4 is 38.1, shown with the one decimal used for millimetres.
    EXPECT_EQ(Text(CDesignToolsDlg::IDC_LEFT), "38.1");
    EXPECT_EQ(Text(CDesignToolsDlg::IDC_WIDTH), "25.4");
    ChooseUnit(qyvImage::kUnitInches);
    EXPECT_EQ(Text(CDesignToolsDlg::IDC_LEFT), "1.50");
    EXPECT_EQ(Text(CDesignToolsDlg::IDC_WIDTH), "1.00");
    const TQyvFrame frame = ElementFrame();
    // A unit switch only changes how the bar shows the frame. The element keeps its inches until
    // Apply, so there is no batch either.
    EXPECT_EQ(frame.unit, qyvImage::kUnitInches);
    EXPECT_EQ(frame.x, 2.0);
    EXPECT_EQ(frame.width, 1.0);
    EXPECT_TRUE(batches.events.empty());
}

TEST_F(GeometryBarTest, ApplyWritesFrameAndMappingInOneBatch)
{
    Open(kGroup, qyvImage::kUnitInches, 10, 8);
    Select({AddElement(kInchFrame)});
    ChooseUnit(qyvImage::kUnitMillimetres);
    // Typed after the unit switch, because the switch converts the fields and would take an
    // earlier 50.8 for inches.
    Type(CDesignToolsDlg::IDC_WIDTH, "50.8");
    bar.ApplyButton()->click();
    EXPECT_EQ(batches.events, "begin;end;");
    const TQyvFrame frame = ElementFrame();
    EXPECT_EQ(frame.unit, qyvImage::kUnitMillimetres);
    EXPECT_DOUBLE_EQ(frame.width, 50.8);
    // The left edge stays where the field shows it and the centre moves: 38.1 plus half of 50.8 is
    // 63.5. The height was not typed, but it is written in the new unit as well, 0.5 inches
    // becoming 12.7.
    EXPECT_DOUBLE_EQ(frame.x, 38.1 + 25.4);
    EXPECT_DOUBLE_EQ(frame.height, 12.7);
    MappingRecord mapping;
    ASSERT_EQ(page->GetChildMapping(Object(element.Get()).get(), &mapping), S_OK);
    // The child's mapping has to follow its frame. If Apply wrote the frame alone, the two would
    // disagree about the width.
    EXPECT_EQ(MappingKind(mapping), kMappingByFrame);
    EXPECT_DOUBLE_EQ(MappingFrame(mapping).width, 50.8);
    EXPECT_FALSE(bar.ApplyButton()->isEnabled());
}

// Return in any field applies the bar once: the field leaves the key to the bar.
TEST_F(GeometryBarTest, ReturnInAFieldAppliesOnce)
{
    Open(kGroup, qyvImage::kUnitInches, 10, 8);
    Select({AddElement(kInchFrame)});
    Type(CDesignToolsDlg::IDC_HEIGHT, "2");
    // The key is sent to the field and not to the bar. If both acted on it, the events would read
    // "begin;end;begin;end;".
    QTest::keyClick(bar.Field(CDesignToolsDlg::IDC_HEIGHT), Qt::Key_Return);
    EXPECT_EQ(batches.events, "begin;end;");
    EXPECT_DOUBLE_EQ(ElementFrame().height, 2.0);
}

TEST_F(GeometryBarTest, ANegativeAngleShowsBelowZeroAndAppliesAsItsTurn)
{
    Open(kGroup, qyvImage::kUnitInches, 10, 8);
    TQyvFrame turned = kInchFrame;
    // 0.875 of a turn is 315 degrees, which the bar shows as -45.
    turned.rotation = 0.875;
    Select({AddElement(turned)});
    EXPECT_EQ(bar.Angle()->text(), QString::fromUtf8("-45°"));
    bar.OnApply();
    // Applying the shown -45 has to give 0.875 again and not -0.125, so the stored turn stays
    // between 0 and 1.
    EXPECT_EQ(ElementFrame().rotation, 0.875);
    // A new angle applies at once, with the fields as they stand.
    Type(CDesignToolsDlg::IDC_LEFT, "3");
    bar.Angle()->ApplyValue(90, true);
    EXPECT_EQ(ElementFrame().rotation, 0.25);
    // The typed left edge goes along with the angle: 3 plus half the width of 1 puts the centre at
    // 3.5. No call to OnApply is needed for this.
    EXPECT_DOUBLE_EQ(ElementFrame().x, 3.5);
}

// A batch that is never ended leaves the view recording no undo step any more.
TEST_F(GeometryBarTest, AFailingApplyIsReportedAndStillEndsTheBatch)
{
    CapturedMessages messages;
    Open(kGroup, qyvImage::kUnitInches, 10, 8);
    Select({AddElement(kInchFrame)});
    // The page no longer has the element, but the bar still has it selected, so writing its frame
    // fails. The fixture's own reference keeps the element alive.
    ASSERT_EQ(page->RemoveChild(Object(element.Get()).get()), S_OK);
    Type(CDesignToolsDlg::IDC_WIDTH, "2");
    bar.OnApply();
    EXPECT_EQ(batches.events, "begin;end;");
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(Text(CDesignToolsDlg::IDC_WIDTH), "2") << "the typed value stays";
    // The change still counts as pending after the failure, so Apply can be tried again without
    // typing the value anew.
    EXPECT_TRUE(bar.IsPending());
}

TEST_F(GeometryBarTest, TwoSelectedDisableEverythingAndKeepTheNudgeTexts)
{
    Open(kGroup, qyvImage::kUnitInches, 10, 8);
    const ComPtr<IImageParseItem> first = AddElement(kInchFrame);
    // A single selection comes first so that the nudge fields are filled. Otherwise the later
    // comparison would not show that the text is kept.
    Select({first});
    const QString nudge = Text(CDesignToolsDlg::IDC_NUDGE_X);
    Select({first, AddElement(kInchFrame)});
    EXPECT_EQ(bar.GetMode(), CDesignToolsDlg::kModeNone);
    for (int id : {CDesignToolsDlg::IDC_LEFT, CDesignToolsDlg::IDC_TOP, CDesignToolsDlg::IDC_WIDTH, CDesignToolsDlg::IDC_HEIGHT}) {
        EXPECT_TRUE(Text(id).isEmpty()) << id;
        EXPECT_FALSE(bar.Field(id)->isEnabled()) << id;
    }
    EXPECT_FALSE(bar.Angle()->isEnabled());
    EXPECT_FALSE(bar.Units()->isEnabled());
    EXPECT_FALSE(bar.Field(CDesignToolsDlg::IDC_NUDGE_X)->isEnabled());
    EXPECT_EQ(Text(CDesignToolsDlg::IDC_NUDGE_X), nudge);
    // With no single target, Apply must do nothing at all, not even fire an empty batch.
    bar.OnApply();
    EXPECT_TRUE(batches.events.empty());
}

TEST_F(GeometryBarTest, NudgeStepsShowInThePagesUnitAndAreStoredWithoutSign)
{
    // Unit 0 is inches here: on a page in millimetres the step of 0.5 shows as 12.7 and the step
    // of 20 as 508. Nudge steps drop trailing zeros, unlike the size fields.
    TheDesignerSettings().NudgeAbsoluteUnits = 0;
    TheDesignerSettings().NudgeAbsoluteX = 0.5;
    TheDesignerSettings().NudgeAbsoluteY = 20;
    Open(kGroup, qyvImage::kUnitMillimetres, 200, 100);
    Select({AddElement(TQyvFrame{qyvImage::kUnitMillimetres, 50, 50, 20, 10, 0})});
    EXPECT_EQ(Text(CDesignToolsDlg::IDC_NUDGE_X), "12.7");
    EXPECT_EQ(Text(CDesignToolsDlg::IDC_NUDGE_Y), "508");
    Type(CDesignToolsDlg::IDC_NUDGE_X, "-3");
    // The step is stored as soon as it is typed, without Apply. Both steps share one unit setting,
    // so typing X also rewrites Y, from 20 inches to 508 millimetres. Converting X alone would
    // leave Y at 20 millimetres.
    EXPECT_EQ(TheDesignerSettings().NudgeAbsoluteX, 3.0);
    EXPECT_EQ(TheDesignerSettings().NudgeAbsoluteY, 508.0);
    EXPECT_EQ(TheDesignerSettings().NudgeAbsoluteUnits, 1);
    EXPECT_TRUE(batches.events.empty()) << "a nudge step changes no element";

    // A step longer than the page shows as the page's side.
    ImageCtlSet shown(page);
    // Makes the bar show its values afresh from the settings. The typed -3 now reads 3, and the
    // step of 508 is cut to the page height of 100.
    proxy->GetEventSource()->Fire(shown);
    EXPECT_EQ(Text(CDesignToolsDlg::IDC_NUDGE_X), "3");
    EXPECT_EQ(Text(CDesignToolsDlg::IDC_NUDGE_Y), "100");
    EXPECT_EQ(TheDesignerSettings().NudgeAbsoluteY, 508.0) << "showing the page's side stores nothing";
}

TEST_F(GeometryBarTest, APageSizeAppliesToBothPagesOfASplitVersionThatKeepsItsSize)
{
    Open(kPackage, qyvImage::kUnitAbstract, 4, 5, true);
    Select({RootItem()});
    EXPECT_EQ(bar.GetMode(), CDesignToolsDlg::kModePage);
    // A page has a size but no position, so the edge fields stay empty.
    EXPECT_TRUE(Text(CDesignToolsDlg::IDC_LEFT).isEmpty());
    EXPECT_EQ(Text(CDesignToolsDlg::IDC_WIDTH), "4.00");
    EXPECT_EQ(bar.Units()->CurrentText(), "abstract");
    EXPECT_FALSE(bar.Angle()->isEnabled());
    Type(CDesignToolsDlg::IDC_WIDTH, "6");
    bar.OnApply();
    CDesign* design = proxy->GetDesign();
    for (const ComPtr<IDesignPage>& side :
         {design->GetHorizontalPage(kVersionPrintable, false), design->GetVerticalPage(kVersionPrintable, false)}) {
        // Both orientation pages must have the same 6 by 5. The height was never typed and keeps
        // its 5, and neither page gets the two sides swapped.
        PageExtent extent;
        ASSERT_EQ(ElementOf(side.Get())->GetExtent(&extent), S_OK);
        EXPECT_EQ(extent, (PageExtent{qyvImage::kUnitAbstract, 6, 5, 0}));
    }
}

TEST_F(GeometryBarTest, ANewTemplatesPageSizeIsAppliedAndRememberedForItsKind)
{
    // New templates of the kind take the preset: the other tests get theirs back.
    struct KeptPreset {
        // Applying a page size overwrites the preset for this kind, which outlives the test. The
        // old one is read before anything is applied and put back by the destructor, which also
        // runs when an ASSERT leaves the test early.
        PageExtent kept = GetDesignSizePreset(kGroup);
        ~KeptPreset() { SetDesignSizePreset(kGroup, kept); }
    } keptPreset;
    Open(kGroup, qyvImage::kUnitInches, 10, 8);
    Select({RootItem()});
    EXPECT_EQ(bar.GetMode(), CDesignToolsDlg::kModePage);
    EXPECT_TRUE(bar.Field(CDesignToolsDlg::IDC_WIDTH)->isEnabled());
    EXPECT_FALSE(bar.Field(CDesignToolsDlg::IDC_LEFT)->isEnabled());
    ChooseUnit(qyvImage::kUnitMillimetres);
    EXPECT_EQ(Text(CDesignToolsDlg::IDC_WIDTH), "254.0");
    Type(CDesignToolsDlg::IDC_HEIGHT, "127");
    bar.OnApply();
    PageExtent extent;
    ASSERT_EQ(ElementOf(page.Get())->GetExtent(&extent), S_OK);
    EXPECT_EQ(extent, (PageExtent{qyvImage::kUnitMillimetres, 254, 127, 0}));
    const PageExtent preset = GetDesignSizePreset(kGroup);
    // The preset may be held in millimetres or in inches. Anything that is not millimetres is
    // taken as inches and converted, so a stored 5 counts as 127.
    EXPECT_EQ(preset.unit == qyvImage::kUnitMillimetres ? preset.height : preset.height * 25.4, 127.0);
}

struct LengthCase {
    std::string name;
    double value;
    std::int32_t unit;
    const char* text;
};

class FormatLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(FormatLengthTest, RoundsToTheUnitsDecimalsWithoutANegativeZero)
{
    EXPECT_EQ(FormatLength(GetParam().value, GetParam().unit), QString::fromLatin1(GetParam().text));
}

// Abstract units and inches get two decimals, relative units and millimetres one, and twips none.
// The double nearest to 1.005 lies slightly below it and so rounds down to 1.00. Values such as
// -0.001 round to zero and must not keep their minus sign.
INSTANTIATE_TEST_SUITE_P(Units, FormatLengthTest,
    testing::Values(LengthCase{"Abstract", 1.005, qyvImage::kUnitAbstract, "1.00"},
                    LengthCase{"Inch", 2.756, qyvImage::kUnitInches, "2.76"},
                    LengthCase{"Relative", 0.26, qyvImage::kUnitRelative, "0.3"},
                    LengthCase{"Millimetre", 38.1, qyvImage::kUnitMillimetres, "38.1"},
                    LengthCase{"TwipsHaveNoDecimals", 1440.4, qyvImage::kUnitTwips, "1440"},
                    LengthCase{"NegativeZeroInch", -0.001, qyvImage::kUnitInches, "0.00"},
                    LengthCase{"NegativeZeroMillimetre", -0.04, qyvImage::kUnitMillimetres, "0.0"}),
    [](const testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

} // namespace
