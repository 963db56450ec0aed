// The design view in its frame: the insertion tools, the view's own clipboard and the page's
// history, driven as the user drives them (commands, the mouse on the control, the Delete key).
#include "platform/designengine/designenginetestsupport.h"
#include "platform/registry/temporarysettings.h"

#include "com/sameobject.h"
#include "design/designcommands.h"
#include "design/designeditevents.h"
#include "design/designframe.h"
#include "design/designimageview.h"
#include "design/designproxy.h"
#include "design/editors/designedittextdlg.h"
#include "designengine/fillelement.h"
#include "designengine/graphicelements.h"
#include "designengine/holderelements.h"
#include "designengine/textelements.h"
#include "document/settings/options.h"
#include "foundation/events/eventbus.h"
#include "document/templates/cutmarks.h"
#include "document/templates/design.h"
#include "document/templates/designsource.h"
#include "document/templates/designtemplate.h"
#include "foundation/files/imagepaths.h"
#include "foundation/graphics/designersettings.h"
#include "oleauto/variantvalue.h"
#include "shell/commandtarget.h"
#include "shell/modalrunner.h"
#include "support/capturedmessages.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <optional>

namespace {

using designenginetest::As;
using designenginetest::ElementOf;
using designenginetest::Index;
using designenginetest::Make;
using qyvImage::TQyvFrame;

constexpr int kGroup = 4;

// A move names no button as its cause but reports the left one as held, which makes it a drag. A
// release names the left button and reports none held any more. The event is delivered directly,
// so its effects are complete when the call returns.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint point)
{
    QMouseEvent event(type, point, widget->mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

ComPtr<IDesignElement> NewFill()
{
    return ElementOf(Make<IUnknown>(CLSID_FillElement, IID_IUnknown).Get());
}

// Each test gets a real, shown frame with an empty group template on a page of 10 by 8 inches, and
// acts through commands and events on the control.
class DesignImageViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { designenginetest::RegisterEngines(); }

    void SetUp() override
    {
        ASSERT_TRUE(settings.isValid());
        // These settings are global to the process, so they are reset before the test as well as
        // after it.
        TheDesignerSettings() = DesignerSettings{};
        // Snapping would move the drawn frames to the grid, and they could no longer be compared
        // with where the mouse went.
        TheDesignerSettings().SnapToGrid = false;
        GetOptions().UseMetricUnits = false;
        Open(kGroup);
    }
    void TearDown() override { TheDesignerSettings() = DesignerSettings{}; }

    // A frame of the kind with a new template open, its view shown.
    void Open(int kind)
    {
        // Tests may call this again for another kind. The old frame goes with its view, so the
        // view pointer is fetched anew right below.
        frame = std::make_unique<CDesignFrame>(nullptr, kind);
        ASSERT_TRUE(frame->Create());
        view = frame->GetView();
        ASSERT_NE(view, nullptr);
        // A fixed resolution keeps the page's size in pixels independent of the screen the test
        // runs on.
        view->GetCompositeCtrl().SetDisplayResolution([] { return std::optional<QPoint>(QPoint(96, 96)); });
        frame->resize(900, 700);
        frame->show();
        ASSERT_TRUE(frame->OnCmdMsg(ID_DESIGN_FILE_NEW, nullptr));
        // A page of its own size (a new template takes the size preset, none here), and a
        // history that starts with it.
        SetPageExtent(PageExtent{qyvImage::kUnitInches, 10.0, 8.0, 0.0});
        // Starts the history over. Without it, setting the page size above would count as a step,
        // and the tests that count undo steps would be off.
        frame->FireVersionChanged();
        // Lets the pending layout and paint events run, since At() reads the finished layout of
        // the control.
        QApplication::processEvents();
    }

    void Command(unsigned int id) { ASSERT_TRUE(view->OnCmdMsg(id, nullptr)) << id; }
    // Asks for the state without running the command. Tests use it to see what is enabled, checked
    // and left to undo.
    CCmdUI State(unsigned int id)
    {
        CCmdUI ui(id);
        EXPECT_TRUE(view->OnCmdMsg(id, &ui)) << id;
        return ui;
    }

    // Asked from the control on every use and not kept, because undo, redo and opening a template
    // can change what the control shows.
    ComPtr<IDesignPage> Page() const
    {
        return As<IDesignPage>(view->GetCompositeCtrl().GetImage(), IID_IDesignPage);
    }
    std::int32_t ChildCount() const
    {
        std::int32_t count = 0;
        EXPECT_EQ(Page()->GetChildCount(&count), S_OK);
        return count;
    }
    // Counts the page's children from 0, unlike Select(), where place 0 is the page and child 0
    // sits at place 1.
    ComPtr<IDesignElement> Child(std::int16_t index) const
    {
        ComPtr<IDesignElement> child;
        EXPECT_EQ(Page()->GetChild(Index(index).get(), child.ReleaseAndGetAddressOf()), S_OK);
        return child;
    }
    TQyvFrame ChildFrame(std::int16_t index) const
    {
        TQyvFrame frame;
        EXPECT_EQ(Page()->GetChildFrame(Index(index).get(), &frame), S_OK);
        return frame;
    }
    void SetPageExtent(const PageExtent& extent)
    {
        ASSERT_EQ(ElementOf(Page().Get())->SetExtent(extent), S_OK);
    }
    // A fill added to the page, as any edit of the page adds one.
    ComPtr<IDesignElement> AddFill(const TQyvFrame& frame)
    {
        const ComPtr<IDesignElement> fill = NewFill();
        EXPECT_EQ(Page()->AddChild(fill.Get(), nullptr, frame), S_OK);
        return fill;
    }
    // Selects the page's top-level items at the places (0 is the page itself).
    void Select(std::initializer_list<std::int32_t> places)
    {
        // Holds the references while the plain pointers made from them are passed on. An empty
        // list of places clears the selection.
        std::vector<ComPtr<IImageParseItem>> items;
        for (const std::int32_t place : places) {
            ComPtr<IUnknown> item;
            // The items come from the control's own parse of the page, so they are fetched for
            // each selection and not reused after a change.
            EXPECT_EQ(view->GetCompositeCtrl().TopLevelItems()->GetItem(oleauto::Variant(place).get(),
                                                                         item.ReleaseAndGetAddressOf()),
                      S_OK);
            items.push_back(As<IImageParseItem>(item.Get(), IID_IImageParseItem));
        }
        std::vector<IImageParseItem*> raw;
        for (const ComPtr<IImageParseItem>& item : items)
            raw.push_back(item.Get());
        view->GetCompositeCtrl().SelectItems(raw);
    }
    // Where a point of the page lies on the control, given as fractions of the page's size.
    QPoint At(double x, double y) const
    {
        // With a layout from 100 to 500 across, an x of 0.25 gives 100 + 0.25 * 400 = 200.
        // Fractions of a pixel are cut off, so frames drawn this way can miss the exact fraction
        // slightly.
        const qyvImage::DeviceRect& layout = view->GetCompositeCtrl().Layout().layout;
        return QPoint(layout.left + int(x * (layout.right - layout.left)),
                      layout.top + int(y * (layout.bottom - layout.top)));
    }
    // One whole drag with the left button. With a tool armed it draws the new element's frame, and
    // over selected elements with no tool it moves them.
    void Band(QPoint from, QPoint to)
    {
        QWidget* control = &view->GetCompositeCtrl();
        SendMouse(control, QEvent::MouseButtonPress, from);
        // A stop halfway, so the control sees a movement under way and not a single jump to the
        // end.
        SendMouse(control, QEvent::MouseMove, (from + to) / 2);
        SendMouse(control, QEvent::MouseMove, to);
        SendMouse(control, QEvent::MouseButtonRelease, to);
    }
    // How many steps Undo goes back before it is disabled; the page is left at the oldest.
    int UndoSteps()
    {
        int steps = 0;
        // The limit ends the loop if Undo were to stay enabled for ever, so a broken history fails
        // the count instead of hanging the run.
        while (State(ID_DESIGN_EDIT_UNDO).IsEnabled() && steps < 100) {
            Command(ID_DESIGN_EDIT_UNDO);
            ++steps;
        }
        return steps;
    }

    TemporarySettingsFolder settings;
    std::unique_ptr<CDesignFrame> frame;
    // Owned by the frame and valid only as long as that frame is.
    CDesignImageView* view = nullptr;
};

TEST_F(DesignImageViewTest, ArmingAToolAgainDisarmsItAndAnotherToolTakesItsPlace)
{
    Command(ID_DESIGN_TOOL_TEXT);
    EXPECT_TRUE(State(ID_DESIGN_TOOL_TEXT).IsChecked());
    // The same command a second time switches the tool off, so the view is back to creating
    // nothing.
    Command(ID_DESIGN_TOOL_TEXT);
    EXPECT_FALSE(State(ID_DESIGN_TOOL_TEXT).IsChecked());
    EXPECT_EQ(view->GetCreateMode(), kCreateNone);

    Command(ID_DESIGN_TOOL_TEXT);
    // The second tool is armed without disarming the first by hand. The view holds a single create
    // mode, so the first one loses its check mark.
    Command(ID_DESIGN_TOOL_NAMES);
    EXPECT_FALSE(State(ID_DESIGN_TOOL_TEXT).IsChecked());
    EXPECT_TRUE(State(ID_DESIGN_TOOL_NAMES).IsChecked());
    EXPECT_EQ(view->GetCreateMode(), kCreateNames);

    // Without a template every tool is off and unchecked.
    frame->SetDesign(nullptr);
    EXPECT_FALSE(State(ID_DESIGN_TOOL_NAMES).IsEnabled());
    EXPECT_FALSE(State(ID_DESIGN_TOOL_NAMES).IsChecked());
}

// Which of the restricted tools a template kind offers.
struct KindTools {
    const char* name;
    int kind;
    bool barcodes;
    bool holes;
};

class DesignImageViewKindTest : public DesignImageViewTest, public ::testing::WithParamInterface<KindTools> {};

TEST_P(DesignImageViewKindTest, BarcodesNeedAbsoluteUnitsAndHolesATemplateThatTakesThem)
{
    // SetUp has already opened a group template. This replaces that frame with one of the kind
    // under test.
    Open(GetParam().kind);
    EXPECT_EQ(State(ID_DESIGN_TOOL_BARCODE).IsEnabled(), GetParam().barcodes);
    EXPECT_EQ(State(ID_DESIGN_TOOL_QR_CODE).IsEnabled(), GetParam().barcodes);
    EXPECT_EQ(State(ID_DESIGN_TOOL_HOLE).IsEnabled(), GetParam().holes);
    // A tool that all these kinds offer. It shows that the others are off because of the kind and
    // not because no template is open.
    EXPECT_TRUE(State(ID_DESIGN_TOOL_FILL).IsEnabled());
}

// The four kinds cover all four combinations of the two flags, so neither tool can be seen to
// depend on the other's condition.
INSTANTIATE_TEST_SUITE_P(Kinds, DesignImageViewKindTest,
                         ::testing::Values(KindTools{"Group", 4, true, true}, KindTools{"PackPlate", 1, false, true},
                                           KindTools{"FolderHeader", 9, true, false},
                                           KindTools{"Package", 13, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignImageViewTest, AnEmptyBandInsertsNothingAndKeepsTheTool)
{
    // Any dialog would be accepted, so if an element were inserted nothing later would stop it.
    // The count of 0 must come from the band itself.
    const ScopedModalRunner accept([](QDialog&) { return int(QDialog::Accepted); });
    Command(ID_DESIGN_TOOL_FILL);
    const QPoint point = At(0.1, 0.1);
    Band(point, point);
    EXPECT_EQ(ChildCount(), 0);
    EXPECT_EQ(view->GetCreateMode(), kCreateFill);
    // 40 pixels wide but without height, which counts as empty just as a single point does.
    Band(point, QPoint(point.x() + 40, point.y()));
    EXPECT_EQ(ChildCount(), 0);
    EXPECT_EQ(view->GetCreateMode(), kCreateFill);
}

TEST_F(DesignImageViewTest, ACancelledDialogInsertsNothingDisarmsAndLeavesTheHistory)
{
    // The band is a proper one this time, so the refusal comes from the dialog alone.
    const ScopedModalRunner cancel([](QDialog&) { return int(QDialog::Rejected); });
    for (const unsigned int tool : {ID_DESIGN_TOOL_FILL, ID_DESIGN_TOOL_TEXT, ID_DESIGN_TOOL_HOLE}) {
        Command(tool);
        Band(At(0.1, 0.1), At(0.3, 0.2));
        EXPECT_EQ(ChildCount(), 0) << tool;
        EXPECT_EQ(view->GetCreateMode(), kCreateNone) << tool;
        EXPECT_FALSE(State(tool).IsChecked()) << tool;
        // A cancelled insertion must not leave a step behind, or the user's next Undo would appear
        // to do nothing.
        EXPECT_FALSE(State(ID_DESIGN_EDIT_UNDO).IsEnabled()) << tool;
    }
}

struct InsertCase {
    const char* name;
    unsigned int tool;
    // 0 expects a mapping without a frame, 1 a mapping that carries the drawn frame.
    std::int32_t mappingKind;
};

class DesignImageViewInsertTest : public DesignImageViewTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(DesignImageViewInsertTest, TheDrawnFrameTakesTheNewElementWithItsKindsMapping)
{
    const ScopedModalRunner accept([](QDialog&) { return int(QDialog::Accepted); });
    Command(GetParam().tool);
    Band(At(0.1, 0.1), At(0.3, 0.2));
    ASSERT_EQ(ChildCount(), 1);
    EXPECT_EQ(view->GetCreateMode(), kCreateNone);

    // The control keeps the last drawn band after the insertion, so it can be compared with what
    // the page stored.
    const TQyvFrame drawn = view->GetCompositeCtrl().GetRubberBandFrame();
    const TQyvFrame frame = ChildFrame(0);
    EXPECT_EQ(frame.unit, drawn.unit);
    EXPECT_DOUBLE_EQ(frame.x, drawn.x);
    EXPECT_DOUBLE_EQ(frame.width, drawn.width);
    // The band spans 0.2 of the page's width. The allowance of 0.02 of the width covers the
    // rounding to whole pixels, while the comparison with the drawn frame above is exact.
    EXPECT_NEAR(frame.width, 0.2 * view->GetCompositeCtrl().CompositeSize().first,
                0.02 * view->GetCompositeCtrl().CompositeSize().first);
    MappingRecord mapping{};
    ASSERT_EQ(Page()->GetChildMapping(Index(0).get(), &mapping), S_OK);
    EXPECT_EQ(MappingKind(mapping), GetParam().mappingKind);
    const TQyvFrame mapped = MappingFrame(mapping);
    // For kind 0 an empty frame is expected, so a drawn frame that slipped into the mapping would
    // be noticed.
    const TQyvFrame expected = GetParam().mappingKind == 0 ? TQyvFrame{} : drawn;
    EXPECT_EQ(mapped.unit, expected.unit);
    EXPECT_DOUBLE_EQ(mapped.x, expected.x);
    EXPECT_DOUBLE_EQ(mapped.width, expected.width);
    EXPECT_DOUBLE_EQ(mapped.height, expected.height);

    // The new element is the selection, and its insertion is one step back.
    ASSERT_EQ(view->GetSelectionCount(), 1);
    // Compares object identity and not pointers, since two interface pointers to one object need
    // not be equal.
    EXPECT_TRUE(SameObject(view->GetSelectedElement(0).Get(), Child(0).Get()));
    // The count leaves the page at its oldest state, which is why no child is left below.
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(ChildCount(), 0);
}

// Plain text is the one tool here whose mapping carries no frame.
INSTANTIATE_TEST_SUITE_P(Tools, DesignImageViewInsertTest,
                         ::testing::Values(InsertCase{"Text", ID_DESIGN_TOOL_TEXT, 0},
                                           InsertCase{"CurvedText", ID_DESIGN_TOOL_CURVED_TEXT, 1},
                                           InsertCase{"Barcode", ID_DESIGN_TOOL_BARCODE, 1},
                                           InsertCase{"QrCode", ID_DESIGN_TOOL_QR_CODE, 1},
                                           InsertCase{"Hole", ID_DESIGN_TOOL_HOLE, 1},
                                           InsertCase{"LabeledImage", ID_DESIGN_TOOL_LABELED_IMAGE, 1},
                                           InsertCase{"Fill", ID_DESIGN_TOOL_FILL, 1},
                                           InsertCase{"PageArea", ID_DESIGN_TOOL_PAGE_AREA, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignImageViewTest, ANewTextIsInTimesNewRomanAndANewHoleFitsAndHoldsAnEmptyImage)
{
    // The text editor works at scale 1 and gives the text its own scale back on OK.
    const ScopedModalRunner accept([](QDialog& shown) {
        // The runner takes the place of the modal run, so the text editor has to be set up and
        // accepted by hand for its OK handling to take place. Other dialogs only need the result.
        if (auto* text = qobject_cast<CDesignEditTextDlg*>(&shown)) {
            text->OnInitDialog();
            text->accept();
        }
        return int(QDialog::Accepted);
    });
    Command(ID_DESIGN_TOOL_TEXT);
    Band(At(0.1, 0.1), At(0.3, 0.2));
    Command(ID_DESIGN_TOOL_HOLE);
    Band(At(0.4, 0.1), At(0.6, 0.2));
    ASSERT_EQ(ChildCount(), 2);

    const auto text = As<IDesignTextLayout>(Child(0).Get(), IID_IDesignTextLayout);
    qyvImage::TextCharFormat format;
    // The mask names the one attribute that is asked for, the font face.
    format.mask = qyvImage::kTextCharFace;
    ASSERT_EQ(text->GetCharFormat(0, 0, &format), S_OK);
    EXPECT_EQ(format.Face(), QStringLiteral("Times New Roman"));
    double scale = 0;
    ASSERT_EQ(text->GetScaleFactor(&scale), S_OK);
    EXPECT_DOUBLE_EQ(scale, 0.85);

    FittingRecord fitting{};
    ASSERT_EQ(As<IImageHolder>(Child(1).Get(), IID_IImageHolder)->GetFitting(&fitting), S_OK);
    // A new hole scales its image to fit inside the holder.
    EXPECT_EQ(FittingMode(fitting), kHolderFit);
    oleauto::Variant image;
    // S_OK with an empty value means that the property exists and has no image yet. An unknown
    // property would answer S_FALSE, as the tests with the mark property below rely on.
    EXPECT_EQ(Child(1)->GetProperty(u"image", image.Receive()), S_OK);
    EXPECT_EQ(image.vt(), VT_EMPTY);
}

TEST_F(DesignImageViewTest, ClipboardKeepsAbsoluteFramesAsFractionsOfThePageAndRelativeOnesAsTheyAre)
{
    SetPageExtent(PageExtent{qyvImage::kUnitAbstract, 200.0, 100.0, 0.0});
    // On the page of 200 by 100 this frame lies at a quarter of both sizes and takes up a tenth of
    // each.
    AddFill(TQyvFrame{qyvImage::kUnitAbstract, 50.0, 25.0, 20.0, 10.0, 0.0});
    AddFill(TQyvFrame{qyvImage::kUnitRelative, 0.5, 0.5, 0.2, 0.1, 0.0});
    Select({1, 2});
    ASSERT_TRUE(State(ID_DESIGN_EDIT_COPY).IsEnabled());
    Command(ID_DESIGN_EDIT_COPY);

    // A page of another size and another unit, so a frame carried over unchanged would show up in
    // both.
    SetPageExtent(PageExtent{qyvImage::kUnitInches, 400.0, 200.0, 0.0});
    ASSERT_TRUE(State(ID_DESIGN_EDIT_PASTE).IsEnabled());
    Command(ID_DESIGN_EDIT_PASTE);
    ASSERT_EQ(ChildCount(), 4);
    // The pasted elements come after the two originals, in the order copied. The fractions are
    // applied to the new page: 0.25 * 400 = 100 and 0.25 * 200 = 50 for the position, 0.1 * 400 =
    // 40 and 0.1 * 200 = 20 for the size.
    const TQyvFrame absolute = ChildFrame(2);
    EXPECT_EQ(absolute.unit, qyvImage::kUnitInches);
    EXPECT_DOUBLE_EQ(absolute.x, 100.0);
    EXPECT_DOUBLE_EQ(absolute.y, 50.0);
    EXPECT_DOUBLE_EQ(absolute.width, 40.0);
    EXPECT_DOUBLE_EQ(absolute.height, 20.0);
    // Already a fraction of the page, so neither its unit nor its numbers change.
    const TQyvFrame relative = ChildFrame(3);
    EXPECT_EQ(relative.unit, qyvImage::kUnitRelative);
    EXPECT_DOUBLE_EQ(relative.x, 0.5);
    EXPECT_DOUBLE_EQ(relative.width, 0.2);
    EXPECT_DOUBLE_EQ(relative.height, 0.1);
}

// Copies are kept and pasted, never the live elements: a later change of an element in place
// (as pasting effects makes) must reach neither what was copied nor another pasted copy.
TEST_F(DesignImageViewTest, EveryPasteAddsItsOwnCopyOfTheElementAsItWasCopied)
{
    const ComPtr<IDesignElement> original = AddFill(TQyvFrame{qyvImage::kUnitRelative, 0.5, 0.5, 0.2, 0.1, 0.0});
    Select({1});
    Command(ID_DESIGN_EDIT_COPY);
    // Changes the original after the copy. If the clipboard held the element itself, the mark
    // would turn up in both pasted ones.
    ASSERT_EQ(original->SetProperty(u"mark", oleauto::Variant(QStringLiteral("later")).get()), S_OK);
    Command(ID_DESIGN_EDIT_PASTE);
    Command(ID_DESIGN_EDIT_PASTE);
    ASSERT_EQ(ChildCount(), 3);
    EXPECT_FALSE(SameObject(Child(1).Get(), original.Get()));
    // The second paste must not insert the object of the first one again, or a change to one would
    // change both.
    EXPECT_FALSE(SameObject(Child(2).Get(), Child(1).Get()));
    for (const std::int16_t pasted : {1, 2}) {
        oleauto::Variant mark;
        // S_FALSE says that the property is not there.
        EXPECT_EQ(Child(pasted)->GetProperty(u"mark", mark.Receive()), S_FALSE) << pasted;
    }
}

TEST_F(DesignImageViewTest, CutAndPasteRestoreTheElementsAndUndoAfterCutIsOneStep)
{
    AddFill(TQyvFrame{qyvImage::kUnitRelative, 0.3, 0.5, 0.2, 0.1, 0.0});
    AddFill(TQyvFrame{qyvImage::kUnitRelative, 0.7, 0.5, 0.2, 0.1, 0.0});
    // Counting takes the page back to its oldest, empty state. The two Redo commands below bring
    // both fills back before they are cut.
    const int before = UndoSteps();
    ASSERT_EQ(before, 2);
    Command(ID_DESIGN_EDIT_REDO);
    Command(ID_DESIGN_EDIT_REDO);
    Select({1, 2});
    Command(ID_DESIGN_EDIT_CUT);
    EXPECT_EQ(ChildCount(), 0);
    EXPECT_EQ(view->GetSelectionCount(), 0);
    // One Undo brings back both elements, so the cut of two is a single step.
    Command(ID_DESIGN_EDIT_UNDO);
    EXPECT_EQ(ChildCount(), 2);
    Command(ID_DESIGN_EDIT_REDO);
    EXPECT_EQ(ChildCount(), 0);
    // The clipboard still holds the elements, although the cut was undone and redone in between.
    Command(ID_DESIGN_EDIT_PASTE);
    ASSERT_EQ(ChildCount(), 2);
    EXPECT_DOUBLE_EQ(ChildFrame(0).x, 0.3);
    EXPECT_DOUBLE_EQ(ChildFrame(1).x, 0.7);
    // Two additions, the cut and the paste. Moving back and forth through the history adds no
    // steps of its own.
    EXPECT_EQ(UndoSteps(), 4);
}

TEST_F(DesignImageViewTest, CopyAndCutAreOffWithThePageSelectedAndTheDeleteKeyDeletes)
{
    AddFill(TQyvFrame{qyvImage::kUnitRelative, 0.3, 0.5, 0.2, 0.1, 0.0});
    // Place 0 is the page. It cannot be copied or cut, since it is what the elements are on.
    Select({0});
    EXPECT_TRUE(view->IsRootSelected());
    EXPECT_FALSE(State(ID_DESIGN_EDIT_COPY).IsEnabled());
    EXPECT_FALSE(State(ID_DESIGN_EDIT_CUT).IsEnabled());
    Select({1});
    EXPECT_TRUE(State(ID_DESIGN_EDIT_CUT).IsEnabled());

    // Sent to the control as the keyboard would send it, so this covers the way from the key to
    // the deletion, which the Delete command does not go through.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&view->GetCompositeCtrl(), &press);
    EXPECT_EQ(ChildCount(), 0);
    EXPECT_EQ(view->GetSelectionCount(), 0);
    // Deleting by key is a step in the history like deleting by command.
    Command(ID_DESIGN_EDIT_UNDO);
    EXPECT_EQ(ChildCount(), 1);
}

TEST_F(DesignImageViewTest, FortyChangesLeaveThirtyOneStepsAndANewChangeDropsTheRedoSteps)
{
    const ComPtr<IDesignElement> fill = AddFill(TQyvFrame{qyvImage::kUnitRelative, 0.5, 0.5, 0.2, 0.1, 0.0});
    // The element itself serves as the key for its frame, in place of a position on the page.
    const oleauto::Variant key = oleauto::Variant::FromUnknown(fill.Get());
    // Adding the fill was change 1. The loop makes 39 more, 40 in all, and its change n puts the
    // fill at x = 0.01 * n.
    for (int change = 1; change < 40; ++change)
        ASSERT_EQ(Page()->SetChildFrame(key.get(), TQyvFrame{qyvImage::kUnitRelative, 0.01 * change, 0.5, 0.2, 0.1, 0.0}),
                  S_OK);
    EXPECT_FALSE(State(ID_DESIGN_EDIT_REDO).IsEnabled());
    // The history is limited, and the oldest states fall out of it first.
    EXPECT_EQ(UndoSteps(), 31);
    EXPECT_FALSE(State(ID_DESIGN_EDIT_UNDO).IsEnabled());
    // 31 steps back from change 40 is change 9. The first change was the addition, so that is the
    // loop's eighth, with x at 0.08.
    EXPECT_DOUBLE_EQ(ChildFrame(0).x, 0.08);

    Command(ID_DESIGN_EDIT_REDO);
    Command(ID_DESIGN_EDIT_REDO);
    // Two steps forward from 0.08. 29 redo steps remain at this point.
    EXPECT_DOUBLE_EQ(ChildFrame(0).x, 0.10);
    // A change made in the middle of the history drops the steps ahead of it, since they no longer
    // follow from the page as it now is.
    AddFill(TQyvFrame{qyvImage::kUnitRelative, 0.1, 0.1, 0.1, 0.1, 0.0});
    EXPECT_FALSE(State(ID_DESIGN_EDIT_REDO).IsEnabled());
    Command(ID_DESIGN_EDIT_UNDO);
    EXPECT_EQ(ChildCount(), 1);
    // Undo goes back to the state the new change was made on, not to one of the dropped steps.
    EXPECT_DOUBLE_EQ(ChildFrame(0).x, 0.10);
    EXPECT_TRUE(State(ID_DESIGN_EDIT_REDO).IsEnabled());

    // Another version, or the same one shown again, starts a new history.
    frame->FireVersionChanged();
    // FireVersionChanged empties both directions, although a redo step was available just before.
    EXPECT_FALSE(State(ID_DESIGN_EDIT_UNDO).IsEnabled());
    EXPECT_FALSE(State(ID_DESIGN_EDIT_REDO).IsEnabled());
}

// A design that has no page at all, as a design may.
class PagelessDesign final : public CDesign, public EventSource {
public:
    int GetKind() const override { return kGroup; }
    int GetCoordinateSpace() const override { return 0; }
    bool CanHaveCutMarks() const override { return false; }
    // Null for either argument, so the view can neither find a page nor have one made.
    ComPtr<IDesignPage> GetPage(bool) override { return nullptr; }
    const CCutMarks& GetCutMarks() const override { return m_marks; }

private:
    CCutMarks m_marks;
};

TEST_F(DesignImageViewTest, ADesignWithoutTheEditedPageLoadsWithoutAnErrorAndWithoutHistory)
{
    // Gives the view a history first, so that the empty one seen later is due to the change of
    // design.
    AddFill(TQyvFrame{qyvImage::kUnitRelative, 0.5, 0.5, 0.2, 0.1, 0.0});
    ASSERT_TRUE(State(ID_DESIGN_EDIT_UNDO).IsEnabled());
    testsupport::CapturedMessages messages;
    // Only the view moves to the other design. The frame keeps its own proxy, which is what the
    // view returns to further down.
    view->SetProxy(std::make_shared<CDesignProxy>(std::make_unique<PagelessDesign>()));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'\n').toStdString();
    EXPECT_EQ(view->GetCompositeCtrl().GetImage(), nullptr);
    EXPECT_FALSE(State(ID_DESIGN_EDIT_UNDO).IsEnabled());
    EXPECT_FALSE(State(ID_DESIGN_EDIT_REDO).IsEnabled());

    // Back on a page, the history starts with it.
    view->SetProxy(frame->GetProxy());
    AddFill(TQyvFrame{qyvImage::kUnitRelative, 0.2, 0.2, 0.1, 0.1, 0.0});
    EXPECT_TRUE(State(ID_DESIGN_EDIT_UNDO).IsEnabled());
    Command(ID_DESIGN_EDIT_UNDO);
    // The fill added before the switch is part of the page the new history starts from, so it
    // stays and only the later one is undone.
    EXPECT_EQ(ChildCount(), 1);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'\n').toStdString();
}

TEST_F(DesignImageViewTest, ChangesBetweenTheBatchEventsAreOneStep)
{
    // The batch events are fired where the windows listen, on the event source reached through the
    // proxy.
    EventSource* events = view->GetProxy()->GetEventSource();
    ASSERT_NE(events, nullptr);
    events->Fire<DesignMultipleBegin>();
    AddFill(TQyvFrame{qyvImage::kUnitRelative, 0.3, 0.5, 0.2, 0.1, 0.0});
    AddFill(TQyvFrame{qyvImage::kUnitRelative, 0.7, 0.5, 0.2, 0.1, 0.0});
    // The changes are already on the page, but their step is not recorded until the batch ends.
    EXPECT_FALSE(State(ID_DESIGN_EDIT_UNDO).IsEnabled());
    events->Fire<DesignMultipleEnd>();
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(ChildCount(), 0);
}

TEST_F(DesignImageViewTest, ADragOfSeveralElementsIsOneStep)
{
    AddFill(TQyvFrame{qyvImage::kUnitInches, 3.0, 4.0, 2.0, 2.0, 0.0});
    AddFill(TQyvFrame{qyvImage::kUnitInches, 7.0, 4.0, 2.0, 2.0, 0.0});
    Select({1, 2});
    // On a page of 10 by 8 the press lands at 3.0 and 4.0, the first fill's own position. No tool
    // is armed and both fills are selected, so the drag moves them together.
    Band(At(0.3, 0.5), At(0.35, 0.6));
    // The drag covers 0.05 of the width, which is half an inch. The check asks for more than a
    // tenth only, which leaves room for the rounding to pixels.
    EXPECT_GT(ChildFrame(0).x, 3.1);
    EXPECT_GT(ChildFrame(1).x, 7.1);
    // Each fill gets a new frame, yet a single Undo has to put both back.
    Command(ID_DESIGN_EDIT_UNDO);
    EXPECT_DOUBLE_EQ(ChildFrame(0).x, 3.0);
    EXPECT_DOUBLE_EQ(ChildFrame(1).x, 7.0);
    EXPECT_EQ(ChildCount(), 2);
}

// A restored page gets copies of the step's elements: an edit in place of a restored element
// (as pasting effects makes) must not creep into the history.
TEST_F(DesignImageViewTest, UndoThenAnEditInPlaceLeavesTheHistoryAsItWas)
{
    AddFill(TQyvFrame{qyvImage::kUnitRelative, 0.3, 0.5, 0.2, 0.1, 0.0});
    AddFill(TQyvFrame{qyvImage::kUnitRelative, 0.7, 0.5, 0.2, 0.1, 0.0});
    Command(ID_DESIGN_EDIT_UNDO);
    ASSERT_EQ(ChildCount(), 1);
    // Sets the property on the restored element directly, without going through the page.
    ASSERT_EQ(Child(0)->SetProperty(u"mark", oleauto::Variant(QStringLiteral("in place")).get()), S_OK);
    // Leaves the step and comes back to it, so the page is built from the history a second time.
    Command(ID_DESIGN_EDIT_REDO);
    Command(ID_DESIGN_EDIT_UNDO);
    ASSERT_EQ(ChildCount(), 1);
    oleauto::Variant mark;
    // The mark is gone, so it went to a copy and not to the element the history keeps.
    EXPECT_EQ(Child(0)->GetProperty(u"mark", mark.Receive()), S_FALSE);
}

TEST_F(DesignImageViewTest, UndoAndRedoSelectWhatWasSelectedInTheirStep)
{
    AddFill(TQyvFrame{qyvImage::kUnitRelative, 0.3, 0.5, 0.2, 0.1, 0.0});
    AddFill(TQyvFrame{qyvImage::kUnitRelative, 0.7, 0.5, 0.2, 0.1, 0.0});
    // Place 2 is the second fill, which is child 1 on the page.
    Select({2});
    Command(ID_DESIGN_EDIT_DELETE);
    EXPECT_EQ(view->GetSelectionCount(), 0);
    Command(ID_DESIGN_EDIT_UNDO);
    ASSERT_EQ(view->GetSelectionCount(), 1);
    // Compared with the child now on the page and not with a pointer from before the deletion,
    // because Undo restores copies.
    EXPECT_TRUE(SameObject(view->GetSelectedElement(0).Get(), Child(1).Get()));
}

struct GraphicCase {
    const char* name;
    // The name under which the test file is written. Its ending says nothing about the content.
    const char* file;
    // The picture file is a real picture; the mask dialog is answered with OK.
    bool picture;
    // The dialog that follows the choice of the picture. When it is cancelled, nothing is added.
    bool maskAccepted;
    bool added;
};

class DesignImageViewGraphicTest : public DesignImageViewTest, public ::testing::WithParamInterface<GraphicCase> {};

// The folder and the tool's state are checked the same way in all three cases, so only the
// inserted element depends on the outcome.
TEST_P(DesignImageViewGraphicTest, TheGraphicToolTakesAPictureFileAndRemembersItsFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QString::fromLatin1(GetParam().file));
    if (GetParam().picture) {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(path));
    } else {
        QFile text(path);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        // Plain text under a .png name. The tool has to refuse it by its content, since the name
        // looks right.
        text.write("no picture at all");
    }
    // Answers two kinds of dialog: the file chooser takes the test file, and anything else gets
    // the case's answer for the mask.
    const ScopedModalRunner answer([&](QDialog& shown) {
        if (auto* chooser = qobject_cast<QFileDialog*>(&shown)) {
            chooser->selectFile(path);
            return int(QDialog::Accepted);
        }
        return int(GetParam().maskAccepted ? QDialog::Accepted : QDialog::Rejected);
    });
    Command(ID_DESIGN_TOOL_GRAPHIC);
    Band(At(0.1, 0.1), At(0.3, 0.2));
    EXPECT_EQ(view->GetCreateMode(), kCreateNone);
    // The folder is remembered once a file has been chosen, even if the file is no picture or the
    // mask is cancelled.
    EXPECT_EQ(GetImageFolder(ImageFolderKind::DesignGraphics), folder.path());
    ASSERT_EQ(ChildCount(), GetParam().added ? 1 : 0);
    if (GetParam().added) {
        ComPtr<IBitmapGraphic> graphic;
        // Asks the new element for the bitmap interface, which tells a graphic from any other
        // element the view might have inserted.
        EXPECT_EQ(Child(0)->QueryInterface(IID_IBitmapGraphic, reinterpret_cast<void**>(graphic.ReleaseAndGetAddressOf())),
                  S_OK);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DesignImageViewGraphicTest,
                         ::testing::Values(GraphicCase{"Picture", "blue.png", true, true, true},
                                           GraphicCase{"MaskCancelled", "blue.png", true, false, false},
                                           GraphicCase{"NoPicture", "notes.png", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the user builds with the tools is what the template file keeps: every kind, saved and
// opened again, draws as it did.
TEST_F(DesignImageViewTest, AnElementOfEveryToolSavedAndReopenedDrawsTheSamePixels)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("red.png"));
    QImage red(40, 30, QImage::Format_RGB32);
    // A colour that can be looked for on the grabbed page, to show that the graphic was really
    // drawn.
    red.fill(QColor(200, 30, 30));
    ASSERT_TRUE(red.save(picture));

    const ScopedModalRunner accept([&](QDialog& shown) {
        if (auto* chooser = qobject_cast<QFileDialog*>(&shown))
            chooser->selectFile(picture);
        if (auto* text = qobject_cast<CDesignEditTextDlg*>(&shown)) {
            text->OnInitDialog();
            text->accept();
        }
        return int(QDialog::Accepted);
    });
    // A tool and the corner of its band as fractions of the page. The bands are 0.2 wide and 0.15
    // high and start 0.25 apart, so they do not touch, and the last row ends at 0.95.
    struct Placed {
        unsigned int tool;
        double x;
        double y;
    };
    const Placed tools[] = {
        {ID_DESIGN_TOOL_GRAPHIC, 0.05, 0.05},      {ID_DESIGN_TOOL_TEXT, 0.3, 0.05},
        {ID_DESIGN_TOOL_CURVED_TEXT, 0.55, 0.05},  {ID_DESIGN_TOOL_BARCODE, 0.05, 0.3},
        {ID_DESIGN_TOOL_QR_CODE, 0.3, 0.3},        {ID_DESIGN_TOOL_HOLE, 0.55, 0.3},
        {ID_DESIGN_TOOL_LABELED_IMAGE, 0.05, 0.55}, {ID_DESIGN_TOOL_NAMES, 0.3, 0.55},
        {ID_DESIGN_TOOL_VERTICAL_NAMES, 0.55, 0.55}, {ID_DESIGN_TOOL_FILL, 0.05, 0.8},
        {ID_DESIGN_TOOL_PAGE_AREA, 0.3, 0.8},
    };
    for (const Placed& placed : tools) {
        // The names editors run their own modal loop: the timer answers it for the user.
        QTimer::singleShot(0, [] {
            // For a tool that runs no such loop, the timer may fire when no modal dialog is open.
            // The cast then gives null and nothing happens.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        Command(placed.tool);
        Band(At(placed.x, placed.y), At(placed.x + 0.2, placed.y + 0.15));
    }
    // One element for each tool. A tool that failed to insert would otherwise be missing from both
    // pictures, and they would still match.
    ASSERT_EQ(ChildCount(), std::int32_t(std::size(tools)));
    // Selection marks would be in the first picture but not in the second, since the reopened page
    // starts without a selection.
    Select({});
    const QImage before = view->GetCompositeCtrl().grab().toImage();
    // The graphic shows: the comparison is of a page that draws its elements.
    bool graphicShown = false;
    // Stops at the first pixel of exactly the picture's colour. One is enough, as the aim is only
    // to rule out comparing two empty pages.
    for (int y = 0; y < before.height() && !graphicShown; ++y) {
        for (int x = 0; x < before.width() && !graphicShown; ++x)
            graphicShown = before.pixelColor(x, y) == QColor(200, 30, 30);
    }
    EXPECT_TRUE(graphicShown);

    const QString path = folder.filePath(QStringLiteral("every tool.qxw"));
    CDesignTemplate* design = frame->GetTemplate();
    ASSERT_TRUE(design->SaveTo(DesignSource::File(path)));
    // Opening another template would otherwise raise the save question, which this test does not
    // answer.
    design->SetModified(false);
    ASSERT_TRUE(frame->OpenTemplate(path));
    // The view lays out the reopened page before it is grabbed.
    QApplication::processEvents();
    ASSERT_EQ(ChildCount(), std::int32_t(std::size(tools)));
    const QImage after = view->GetCompositeCtrl().grab().toImage();
    // Compares the two pictures pixel by pixel, with no tolerance. That works because the view,
    // its size and its resolution are the same for both.
    EXPECT_EQ(after, before);
}

} // namespace
