// The composite control's layout, selection, rulers, grid and cut marks over designs the
// design engine builds, with a host that records what it is told.

#include "compositetestsupport.h"

#include "com/errorinfo.h"
#include "com/sameobject.h"
#include "foundation/graphics/designersettings.h"
#include "images/composite/imagecompositectrl_p.h"
#include "imaging/changeevents.h"
#include "imaging/units.h"
#include "oleauto/variantvalue.h"
#include "support/categorylog.h"

#include <QApplication>
#include <QImage>

#include <string>

namespace compositetest {
namespace {

using qyvImage::DeviceRect;
using qyvImage::kUnitMillimetres;
using strings = std::vector<std::string>;

// Colour matching from sRGB to the screen's sRGB may move a channel by a step.
bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

TEST_F(CompositeControlTest, CompositeKeepsItsAspectRatioCentredInTheAvailableSpace)
{
    // The page is twice as wide as high, so the width decides the scale and the spare height is
    // shared out.
    const Design design = MakeDesign(PageExtent{kUnitMillimetres, 200.0, 100.0, 0.0}, {});
    Show(628, 628);
    control->SetImage(design.page.Get());
    // Rulers of 12 pixels (an eighth of an inch) and margins of 8 leave 600 × 600.
    EXPECT_EQ(control->Layout().available, (DeviceRect{20, 20, 620, 620}));
    // At 3 pixels a millimetre the composite is 600 × 300; half of the 300 rows left over puts its
    // top at 20 + 150 = 170.
    EXPECT_EQ(control->Layout().layout, (DeviceRect{20, 170, 620, 470}));
    // The margin reaches from the ruler to the composite, so it takes in both the fixed 8 pixels
    // and the spare rows.
    EXPECT_EQ(control->Layout().marginTop, (DeviceRect{12, 12, 628, 170}));
    EXPECT_EQ(control->Layout().marginBottom, (DeviceRect{12, 470, 628, 628}));
    // Without a sunken edge asked for, the view is the client less the rulers.
    EXPECT_EQ(control->Layout().view, (DeviceRect{12, 12, 628, 628}));
    EXPECT_EQ(control->Layout().edge, control->Layout().view);
}

TEST_F(CompositeControlTest, RulersNeedAnEighthOfAnInchEachWay)
{
    const Design design = MakeDesign(PageExtent{kUnitMillimetres, 100.0, 100.0, 0.0}, {});
    control->SetImage(design.page.Get());
    // At 96 dpi an eighth of an inch is 12 pixels. One side of 11 pixels is enough to take both
    // rulers away, however long the other side is.
    for (const auto& [width, height, rulers] : {std::tuple{12, 12, true}, std::tuple{11, 300, false},
                                                std::tuple{300, 11, false}}) {
        Show(width, height);
        EXPECT_EQ(control->RulersShown(), rulers) << width << " × " << height;
        EXPECT_EQ(control->Layout().view.top, rulers ? 12 : 0);
        EXPECT_EQ(control->Layout().view.left, rulers ? 12 : 0);
    }
}

TEST_F(CompositeControlTest, SunkenEdgeTakesTwoPixelsInsideTheRulers)
{
    // The sunken edge is chosen in the constructor, so the fixture's control is replaced, and the
    // new one needs its resolution set again.
    control = std::make_unique<CImageCompositeCtrl>(&user, nullptr, true);
    control->SetDisplayResolution([] { return std::optional<QPoint>(QPoint(96, 96)); });
    Show(428, 428);
    EXPECT_EQ(control->Layout().edge, (DeviceRect{12, 12, 428, 428}));
    // The edge keeps its place beside the rulers and the view shrinks by 2 pixels on each of its
    // four sides.
    EXPECT_EQ(control->Layout().view, (DeviceRect{14, 14, 426, 426}));
}

TEST_F(CompositeControlTest, SetImageKeepsTheSelectionOfTheSameImageAndNoneEmptiesIt)
{
    const Design design = ShowMillimetreDesign({Millimetres(30, 30, 40, 20)});
    // Item 0 is the page itself, so item 1 is the fill.
    control->SelectItems({Item(1).Get()});
    control->SetImage(design.page.Get());
    EXPECT_EQ(SelectedIndexes(), std::vector<std::int32_t>{1});
    control->SetImage(nullptr);
    EXPECT_TRUE(control->GetSelectedItems().empty());
    EXPECT_EQ(control->TopLevelItems(), nullptr);
    // Without a composite the layout falls back to the whole available area, so it is never left
    // over from the last image.
    EXPECT_EQ(control->Layout().layout, control->Layout().available);
}

TEST_F(CompositeControlTest, AnUnchangedSizeOnlyRepaintsAndAChangedOneLaysOutAgain)
{
    const Design design = ShowMillimetreDesign({Millimetres(30, 30, 40, 20)});
    ComPtr<IDesignElement> page;
    ASSERT_EQ(design.page->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(page.ReleaseAndGetAddressOf())), S_OK);
    // The rulers follow the setting only when the layout is worked out again.
    TheDesignerSettings().ShowRulers = false;
    // The same extent still fires a change. The rulers stay although the setting is now off, which
    // shows that the layout was not worked out again.
    ASSERT_EQ(page->SetExtent(PageExtent{kUnitMillimetres, 100.0, 100.0, 0.0}), S_OK);
    EXPECT_EQ(user.calls, strings{"OnImageChanged"});
    EXPECT_TRUE(control->RulersShown());
    ASSERT_EQ(page->SetExtent(PageExtent{kUnitMillimetres, 100.0, 50.0, 0.0}), S_OK);
    EXPECT_FALSE(control->RulersShown());
    // Without rulers 412 pixels lie between the margins. The 2:1 page is then 412 × 206, and its
    // top is 8 + (412 - 206) / 2 = 111.
    EXPECT_EQ(control->Layout().layout, (DeviceRect{8, 111, 420, 317}));
}

TEST_F(CompositeControlTest, ReloadReportsASelectionAndDropsWhatTheParseLacks)
{
    const Design design = ShowMillimetreDesign(
        {Millimetres(20, 20, 10, 10), Millimetres(50, 50, 10, 10), Millimetres(80, 80, 10, 10)});
    // An order that is neither rising nor falling, so that a selection rebuilt in parse order
    // would be noticed.
    control->SelectItems({Item(3).Get(), Item(1).Get(), Item(2).Get()});
    user.calls.clear();
    // The selection is reported even though the same elements stay selected, because a reload
    // binds it to new items.
    control->ReloadItems();
    EXPECT_EQ(user.calls, strings{"OnSelectionChanged"});
    EXPECT_EQ(SelectedIndexes(), (std::vector<std::int32_t>{3, 1, 2}));
    // Removing the middle element reports the change and rebinds what is left, in order.
    user.calls.clear();
    // Child 1 is item 2, the middle element. The former item 3 moves up to 2 and item 1 keeps its
    // index, so 3, 1, 2 becomes 2, 1.
    ASSERT_EQ(design.page->RemoveChild(oleauto::Variant(std::int16_t(1)).get()), S_OK);
    EXPECT_EQ(user.calls, (strings{"OnImageChanged", "OnSelectionChanged"}));
    EXPECT_EQ(SelectedIndexes(), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(control->SelectionFrames().Frames().size(), 2u);
    // No selection, no report.
    control->SelectItems({});
    user.calls.clear();
    control->ReloadItems();
    EXPECT_TRUE(user.calls.empty());
}

TEST_F(CompositeControlTest, DeleteStopsAtTheRootButAlwaysReportsTheChange)
{
    const Design design = ShowMillimetreDesign({Millimetres(20, 20, 10, 10), Millimetres(50, 50, 10, 10)});
    // The page comes first in the selection and has no parent to be removed from, so the deletion
    // ends before it reaches item 1.
    control->SelectItems({Item(0).Get(), Item(1).Get()});
    EXPECT_FALSE(control->CanDeleteSelection());
    user.calls.clear();
    control->DeleteSelection();
    // Both reports come although nothing was removed, and the selection stays as it was.
    EXPECT_EQ(user.calls, (strings{"OnImageChanged", "OnSelectionChanged"}));
    EXPECT_EQ(SelectedIndexes(), (std::vector<std::int32_t>{0, 1}));
    std::int32_t children = 0;
    ASSERT_EQ(design.page->GetChildCount(&children), S_OK);
    EXPECT_EQ(children, 2);

    // Neither item is the page, so both can go. The higher index is first, in the order of
    // selection.
    control->SelectItems({Item(2).Get(), Item(1).Get()});
    EXPECT_TRUE(control->CanDeleteSelection());
    user.calls.clear();
    control->DeleteSelection();
    // One change for the whole deletion, though the page fired one per element.
    EXPECT_EQ(user.calls, strings{"OnImageChanged"});
    ASSERT_EQ(design.page->GetChildCount(&children), S_OK);
    EXPECT_EQ(children, 0);
    // An emptied selection brings no OnSelectionChanged, just as a reload without one does not; a
    // host learns of it from the image change.
    EXPECT_TRUE(control->GetSelectedItems().empty());
    EXPECT_FALSE(control->CanDeleteSelection());
}

TEST_F(CompositeControlTest, ReselectFindsTheElementsItem)
{
    const Design design = ShowMillimetreDesign({Millimetres(20, 20, 10, 10), Millimetres(50, 50, 10, 10)});
    // The argument is the element's object and not an item: the second element is found as item 2,
    // after the page and the first element.
    control->ReselectItems(design.elements[1].Get());
    EXPECT_EQ(SelectedIndexes(), std::vector<std::int32_t>{2});
    // The drag frame tells the two cases apart: mode 1 for an element placed on the page, mode 2
    // for the page itself.
    EXPECT_EQ(control->DragFrame().GetMode(), 1);
    control->ReselectItems(design.page.Get());
    EXPECT_EQ(SelectedIndexes(), std::vector<std::int32_t>{0});
    EXPECT_EQ(control->DragFrame().GetMode(), 2);
    EXPECT_EQ(user.calls, (strings{"OnSelectionChanged", "OnSelectionChanged"}));
}

TEST_F(CompositeControlTest, GridFollowsTheScreenAndSnapsWithoutBeingShown)
{
    // Hiding the grid must not switch snapping off, so the two settings are set against each other
    // before the design is shown.
    TheDesignerSettings().ShowGrid = false;
    TheDesignerSettings().SnapToGrid = true;
    ShowMillimetreDesign({});
    // Four pixels a millimetre: 10 mm lines are 40 pixels apart, two subdivisions.
    EXPECT_FALSE(control->GridShown());
    EXPECT_TRUE(control->SnappingOn());
    EXPECT_FLOAT_EQ(control->Grid().x.pixelsPerLine, 40.0f);
    EXPECT_EQ(control->Grid().x.subdivisions, 2u);
    // The mark points are worked out even while the grid is not drawn.
    EXPECT_FALSE(control->GridMarkPoints().main.empty());
    // Subdivisions are 20 pixels or 5 mm apart. 23 pixels across is nearest to the first of them,
    // and 7 pixels above the edge is under half a step, so it goes back to 0.
    QPoint point = Pixel(0, 0) + QPoint(23, -7);
    // SnapPoint moves the pixel point in place and returns the same position in the composite's
    // unit.
    const qyvImage::TQyvPoint snapped = control->SnapPoint(point);
    EXPECT_EQ(point, Pixel(0, 0) + QPoint(20, 0));
    EXPECT_EQ(snapped.unit, kUnitMillimetres);
    EXPECT_DOUBLE_EQ(snapped.x, 5.0);
    EXPECT_DOUBLE_EQ(snapped.y, 0.0);
}

TEST_F(CompositeControlTest, RulersStepAndLabelTheirUnits)
{
    // 30 inches in 600 pixels: 20 pixels an inch, steps of 4 inches, every second labelled.
    const Design inches = MakeDesign(PageExtent{qyvImage::kUnitInches, 30.0, 30.0, 0.0}, {});
    Show(628, 628);
    control->SetImage(inches.page.Get());
    // A step of 4 inches is 80 pixels. Labelling every second step from the first gives 4, 12, 20
    // and 28, the last one inside the 30 inches.
    EXPECT_EQ(control->TopRuler().labels, (std::vector<QString>{"4", "12", "20", "28"}));
    EXPECT_EQ(control->LeftRuler().labels, control->TopRuler().labels);
    // The first unit tick lies on the layout's edge across the whole ruler, unlabelled.
    EXPECT_EQ(control->TopRuler().ticks.front(), QLine(20, 0, 20, 12));
    // The layout's edge at 20, one step of 80 pixels, and 4 more that keep the text clear of its
    // tick.
    EXPECT_EQ(control->TopRuler().labelPositions.front().x(), 20 + 80 + 4);
    EXPECT_EQ(control->LeftRuler().ticks.front(), QLine(0, 20, 12, 20));

    // 200 mm in 600 pixels: 30 pixels a centimetre, step 1, half-centimetre ticks only.
    const Design millimetres = MakeDesign(PageExtent{kUnitMillimetres, 200.0, 200.0, 0.0}, {});
    control->SetImage(millimetres.page.Get());
    const RulerDrawing& ruler = control->TopRuler();
    ASSERT_GE(ruler.ticks.size(), 3u);
    // Half a centimetre is 15 pixels past the edge at 20. Its tick is half the ruler's 12 pixels
    // and stands on the side next to the composite.
    EXPECT_EQ(ruler.ticks[1], QLine(35, 6, 35, 12));
    EXPECT_EQ(ruler.ticks[2], QLine(50, 0, 50, 12));
    EXPECT_EQ(ruler.labels.front(), "1");
    // The page is 20 cm wide, but the tick at its far edge gets no label.
    EXPECT_EQ(ruler.labels.back(), "19");
}

TEST_F(CompositeControlTest, CutMarksLieOnTheLayoutsEdges)
{
    ShowMillimetreDesign({});
    CCutMarks marks;
    marks.m_horizontal = true;
    marks.m_unit = kUnitMillimetres;
    // The offsets are measured from the layout's edge at 4 pixels a millimetre: 0 lies at 20, 100
    // mm at 420, and 12.7 mm at 20 + 50.8, rounded to 71. The second member sorts each mark into
    // the soft or the hard lines.
    marks.m_marks = {CutMark{0.0, false, false}, CutMark{100.0, true, false}, CutMark{25.4 / 2, true, false}};
    control->SetCutMarks(marks);
    // Two thirds into the 8-pixel margins above and below.
    EXPECT_EQ(control->SoftCutMarks(), (std::vector<QLine>{QLine(20, 15, 20, 425)}));
    // Two thirds of 8 pixels is 5.33, so the lines run from 14.67 to 425.33, rounded to 15 and
    // 425.
    EXPECT_EQ(control->HardCutMarks(), (std::vector<QLine>{QLine(420, 15, 420, 425), QLine(71, 15, 71, 425)}));

    QImage shot = control->grab().toImage();
    EXPECT_EQ(shot.pixelColor(20, 16), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(420, 16), QColor(255, 0, 0));
    // Dashed, so not every pixel of a line is red.
    int red = 0;
    for (int y = 15; y < 425; ++y)
        red += shot.pixelColor(420, y) == QColor(255, 0, 0);
    // The bounds are wide so that the test does not depend on the exact dash pattern: some of the
    // 410 rows are red, but not all.
    EXPECT_GT(red, 100);
    EXPECT_LT(red, 410);

    // A stored offset far beyond any pixel coordinate draws no line instead of an undefined one.
    marks.m_marks.push_back(CutMark{1e300, true, false});
    control->SetCutMarks(marks);
    // Only the far mark is dropped; the two hard marks before it are still drawn.
    EXPECT_EQ(control->HardCutMarks().size(), 2u);

    marks.m_horizontal = false;
    marks.m_unit = qyvImage::kUnitInches;
    marks.m_marks = {CutMark{0.5, true, false}};
    control->SetCutMarks(marks);
    // Half an inch is the same 12.7 mm as above, so the mark is converted from its own unit and
    // lies at 71 again, now as a row across the composite.
    EXPECT_EQ(control->HardCutMarks(), (std::vector<QLine>{QLine(15, 71, 425, 71)}));
}

TEST_F(CompositeControlTest, NewUnitKindLaysOutAgainEvenWithTheSameNumbers)
{
    TheDesignerSettings().SnapToGrid = true;
    // An abstract composite has a grid and a relative one has none, so the grid shows whether the
    // layout was worked out again.
    const Design design = MakeDesign(PageExtent{qyvImage::kUnitAbstract, 10.0, 10.0, 0.0}, {});
    Show();
    control->SetImage(design.page.Get());
    EXPECT_FALSE(control->Grid().IsEmpty());
    ComPtr<IDesignElement> page;
    ASSERT_EQ(design.page->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(page.ReleaseAndGetAddressOf())), S_OK);
    // Only the unit differs. A comparison of width and height alone would take this for an
    // unchanged size and keep the old grid.
    ASSERT_EQ(page->SetExtent(PageExtent{qyvImage::kUnitRelative, 10.0, 10.0, 0.0}), S_OK);
    EXPECT_EQ(control->CompositeSize().unit, qyvImage::kUnitRelative);
    EXPECT_TRUE(control->Grid().IsEmpty());
}

// An edit the engine refuses midway must not leave the control deaf to later changes.
TEST_F(CompositeControlTest, RefusedEditLeavesTheControlListening)
{
    const Design frozen = ShowMillimetreDesign({Millimetres(30, 30, 40, 20)});
    ComPtr<IElementData> data;
    ASSERT_EQ(frozen.page->QueryInterface(IID_IElementData, reinterpret_cast<void**>(data.ReleaseAndGetAddressOf())), S_OK);
    // Once frozen, the page refuses to give up its child, so the deletion fails after it has
    // begun.
    ASSERT_EQ(data->Freeze(), S_OK);
    control->SelectItems({Item(1).Get()});
    // During a deletion the control holds back the page's single changes to report one for all.
    // That hold has to end when the exception leaves the call, or later changes would go
    // unreported.
    EXPECT_THROW(control->DeleteSelection(), ComError);

    const Design other = MakeDesign(PageExtent{kUnitMillimetres, 100.0, 100.0, 0.0}, {});
    control->SetImage(other.page.Get());
    user.calls.clear();
    // This design is made only for its element, which is taken off its first page before it joins
    // the other one.
    const Design child = MakeDesign(PageExtent{kUnitMillimetres, 10.0, 10.0, 0.0}, {Millimetres(5, 5, 2, 2)});
    ComPtr<IDesignElement> element = child.elements[0];
    ASSERT_EQ(child.page->RemoveChild(oleauto::Variant(std::int16_t(0)).get()), S_OK);
    ASSERT_EQ(other.page->AddChild(element.Get(), u"added", Millimetres(50, 50, 10, 10)), S_OK);
    // Exactly one report: the control hears the new page and no longer counts itself as being in
    // an edit.
    EXPECT_EQ(user.calls, strings{"OnImageChanged"});
}

// A composite that is a line or a point scales without bound: it must be shown like no
// composite rather than turning infinite scales into pixel coordinates.
TEST_F(CompositeControlTest, CompositeWithoutAreaIsShownLikeNone)
{
    TheDesignerSettings().ShowGrid = true;
    TheDesignerSettings().SnapToGrid = true;
    // No width, no height and neither: fitting 400 pixels to a length of 0 gives an infinite scale
    // on one axis or on both.
    for (const PageExtent& extent : {PageExtent{kUnitMillimetres, 0.0, 100.0, 0.0}, PageExtent{kUnitMillimetres, 100.0, 0.0, 0.0},
                                     PageExtent{qyvImage::kUnitInches, 0.0, 0.0, 0.0}}) {
        const Design design = MakeDesign(extent, {Millimetres(30, 30, 40, 20)});
        Show();
        CCutMarks marks;
        marks.m_marks = {CutMark{1.0, true, false}};
        control->SetImage(design.page.Get());
        control->SetCutMarks(marks);
        EXPECT_EQ(control->Layout().layout, control->Layout().available);
        EXPECT_TRUE(control->Grid().IsEmpty());
        EXPECT_FALSE(control->GridShown());
        EXPECT_FALSE(control->SnappingOn());
        EXPECT_TRUE(control->TopRuler().ticks.empty());
        EXPECT_TRUE(control->LeftRuler().ticks.empty());
        EXPECT_TRUE(control->HardCutMarks().empty());
        QPoint point(77, 77);
        control->SnapPoint(point);
        // Without a usable grid the point must come back unmoved, although snapping is on in the
        // settings.
        EXPECT_EQ(point, QPoint(77, 77));
        // Painting is run for its own sake, since it uses the layout, grid and marks once more;
        // the picture is not looked at.
        control->grab();
        // The control outlives this round's design, so it lets go of it before the next one is
        // made.
        control->SetImage(nullptr);
    }
}

TEST_F(CompositeControlTest, PaintShowsTheCompositeOnWhiteInGreyMargins)
{
    TheDesignerSettings().ShowGrid = true;
    const Design design = ShowMillimetreDesign({Millimetres(30, 30, 40, 20)});
    const QImage shot = control->grab().toImage();
    // This pixel lies between the ruler, which ends at 12, and the composite, which starts at 20.
    EXPECT_EQ(shot.pixelColor(15, 15), QColor(194, 194, 194));
    // Row 310 lies between the grid marks at 300 and 320, so the composite's left column shows its
    // own grey here and no mark.
    EXPECT_EQ(shot.pixelColor(20, 310), QColor(128, 128, 128));
    // The fill (OLE colour 0x00D08040 is red 0x40, green 0x80, blue 0xD0) away from the grid.
    EXPECT_TRUE(Near(shot.pixelColor(Pixel(30, 30) + QPoint(3, 3)), QColor(0x40, 0x80, 0xD0)))
        << shot.pixelColor(Pixel(30, 30) + QPoint(3, 3)).name().toStdString();
    // The fill covers 10 to 50 mm across and 20 to 40 mm down, so this point is bare page. The 3
    // pixels added keep it off the grid line through (340, 340).
    EXPECT_EQ(shot.pixelColor(Pixel(80, 80) + QPoint(3, 3)), QColor(Qt::white));
    // A grid crossing turns white to black.
    EXPECT_EQ(shot.pixelColor(Pixel(40, 60)), QColor(Qt::black));

    control->SetImage(nullptr);
    const QImage empty = control->grab().toImage();
    // The spot was inside the composite before; without one the margin's grey covers it.
    EXPECT_EQ(empty.pixelColor(200, 200), QColor(194, 194, 194));
}

// The composite's own fills work without a design page: items under a parent that cannot
// place children, and a parse that fails.
class FixedComposite final : public IDesignElement, public IImageParse, public IConnectionPointContainer {
public:
    explicit FixedComposite(std::vector<ComPtr<IDesignElement>> children) : m_children(std::move(children)) {}

    bool failParse = false;

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        IUnknown* answer = nullptr;
        // Three bases each bring an IUnknown, so the request for it is answered through the same
        // base every time; COM compares that pointer to tell whether two interfaces belong to one
        // object. There is no answer for IDesignPage, which is what makes this a parent that
        // cannot place children.
        if (riid == IID_IUnknown || riid == IID_IDesignElement)
            answer = static_cast<IDesignElement*>(this);
        else if (riid == IID_IImageParse)
            answer = static_cast<IImageParse*>(this);
        else if (riid == IID_IConnectionPointContainer)
            answer = static_cast<IConnectionPointContainer*>(this);
        *ppv = answer;
        if (!answer)
            return E_NOINTERFACE;
        // The caller gets a counted reference, as COM asks of every interface handed out.
        answer->AddRef();
        return S_OK;
    }
    std::uint32_t AddRef() override { return ++m_references; }
    // The count never deletes the object, because the tests keep it on the stack. References do
    // not prolong its life, so the control has to release it before the test ends.
    std::uint32_t Release() override { return --m_references; }

    HRESULT GetIdentity(ElementIdentity*) override { return E_NOTIMPL; }
    HRESULT SetIdentity(const ElementIdentity&) override { return E_NOTIMPL; }
    // The same 100 × 100 mm as the fixture's usual page, so at the default size the composite
    // again fills 20 to 420.
    HRESULT GetExtent(PageExtent* extent) override
    {
        *extent = PageExtent{kUnitMillimetres, 100.0, 100.0, 0.0};
        return S_OK;
    }
    HRESULT SetExtent(const PageExtent&) override { return E_NOTIMPL; }
    HRESULT GetFitMode(std::int32_t*) override { return E_NOTIMPL; }
    HRESULT PutFitMode(std::int32_t) override { return E_NOTIMPL; }
    HRESULT Clone(IDesignElement**) override { return E_NOTIMPL; }
    HRESULT SetProperty(const char16_t*, const VARIANT&) override { return E_NOTIMPL; }
    HRESULT GetProperty(const char16_t*, VARIANT*) override { return E_NOTIMPL; }
    HRESULT RemoveProperty(const char16_t*) override { return E_NOTIMPL; }
    HRESULT EnumPropertyNames(IEnumPropertyNames**) override { return E_NOTIMPL; }
    // S_FALSE is a success code, so painting goes on with nothing drawn.
    HRESULT Draw(QPainter*, const QRectF&) override { return S_FALSE; }
    HRESULT IsReadOnly(VARIANT_BOOL* readOnly) override
    {
        *readOnly = VARIANT_FALSE;
        return S_OK;
    }
    HRESULT LayoutPlacements(IPlacementList*, std::int32_t, const qyvImage::FrameMapping&, const qyvImage::TQyvFrame&,
                             const qyvImage::TQyvFrame&, std::int32_t) override
    {
        return E_NOTIMPL;
    }

    HRESULT Parse(const qyvImage::FrameMapping&, const qyvImage::TQyvFrame& frame, const ParseParameters&, std::int32_t,
                  IImageItemCollection* items) override
    {
        // Fails before any item is added, so the collection stays empty.
        if (failParse)
            return E_FAIL;
        ComPtr<IImageParseItem> root;
        // Each item takes its frame in the composite's unit and in pixels. The pixel frame is
        // fixed for the default control size: a centre of 220 and a size of 400 cover 20 to 420.
        CreateParseItem(nullptr, static_cast<IDesignElement*>(this), frame, qyvImage::TQyvFrame{0, 220, 220, 400, 400, 0},
                        root.ReleaseAndGetAddressOf());
        items->AddItem(root.Get());
        for (const ComPtr<IDesignElement>& child : m_children) {
            ComPtr<IImageParseItem> item;
            // 20 mm at 4 pixels a millimetre is 80 pixels, so each child covers 180 to 260 both
            // ways and a press at (220, 220) hits it. The root is passed as its parent, which
            // leads an edit back to this composite.
            CreateParseItem(root.Get(), child.Get(), Millimetres(50, 50, 20, 20), qyvImage::TQyvFrame{0, 220, 220, 80, 80, 0},
                            item.ReleaseAndGetAddressOf());
            items->AddItem(item.Get());
        }
        return S_OK;
    }

    // Gives out the change events, so that the control can listen to this composite as it does to
    // a page.
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override { return m_events.Find(iid, point); }

private:
    std::vector<ComPtr<IDesignElement>> m_children;
    std::uint32_t m_references = 1;
    qyvImage::ChangeEvents m_events{*static_cast<IDesignElement*>(this)};
};

TEST_F(CompositeControlTest, ParentThatCannotPlaceChildrenStopsTheEdit)
{
    const Design fills = MakeDesign(PageExtent{kUnitMillimetres, 10.0, 10.0, 0.0}, {Millimetres(5, 5, 2, 2)});
    FixedComposite composite({fills.elements[0]});
    Show();
    control->SetImage(static_cast<IDesignElement*>(&composite));
    // The press selects the child and the 20 pixels of the move start a drag, but the parent
    // offers no way to store the new place.
    Press(QPoint(220, 220));
    Move(QPoint(240, 220));
    Release(QPoint(240, 220));
    Key(Qt::Key_Right);
    // The drag is reported from start to end, yet no OnImageChanged follows, and the arrow key
    // adds no call at all.
    EXPECT_EQ(user.calls, (strings{"OnMouseDown", "OnSelectionChanged", "OnDragStart", "OnDragEnd"}));
    // The composite is about to leave the stack while the fixture's control lives on until
    // TearDown.
    control->SetImage(nullptr);
}

TEST_F(CompositeControlTest, FailedParseShowsNoItemsAndLogs)
{
    FixedComposite composite({});
    composite.failParse = true;
    Show();
    // Set up before SetImage, because the parse runs inside that call and its message would be
    // missed.
    const CategoryLog log("brevanto.composite");
    control->SetImage(static_cast<IDesignElement*>(&composite));
    // A failed parse leaves no collection at all, not an empty one, so code that reads the items
    // must expect null.
    EXPECT_EQ(control->TopLevelItems(), nullptr);
    EXPECT_EQ(log.Kept().size(), 1);
    // The click falls where an item would lie after a good parse; with no items it must select
    // nothing and do no harm.
    Click(QPoint(220, 220));
    EXPECT_TRUE(control->GetSelectedItems().empty());
    control->SetImage(nullptr);
}

} // namespace
} // namespace compositetest
