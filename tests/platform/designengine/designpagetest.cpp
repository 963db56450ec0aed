// Pages hold, order, copy, store and draw their children as the designs rely on.
#include "designenginetestsupport.h"

#include "com/connectionpoint.h"
#include "platform/imaging/eventcounter.h"
#include "oleauto/bstr.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace designenginetest {
namespace {

using qyvImage::TQyvFrame;

// Listens to element for the life of the object.
class Listening {
public:
    // Asks the element for its connection point container, finds the point for image events and
    // advises the member counter on it. Nothing fired before this moment is counted, so a test
    // constructs it after its setup.
    explicit Listening(IUnknown* element)
    {
        ComPtr<IConnectionPointContainer> container;
        EXPECT_EQ(element->QueryInterface(IID_IConnectionPointContainer,
                                          reinterpret_cast<void**>(container.ReleaseAndGetAddressOf())),
                  S_OK);
        EXPECT_EQ(container->FindConnectionPoint(qyvImage::IID_IImageEvents, m_point.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(m_point->Advise(&m_counter, &m_cookie), S_OK);
    }
    // The point holds the address of m_counter, a member, so the subscription has to end here,
    // before the members are destroyed. Otherwise a later event would reach a dead counter.
    ~Listening() { m_point->Unadvise(m_cookie); }
    int Changes() const { return m_counter.changes; }

private:
    ComPtr<IConnectionPoint> m_point;
    qyvImage::EventCounter m_counter;
    // Filled in by Advise and handed back to Unadvise; it names this one subscription.
    DWORD m_cookie = 0;
};

// Fixtures derived from this one inherit the registration, so the parameterised tests below can
// create engine objects too.
class DesignPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }
};

TEST(MappingRecordTest, KindAndFrameLieWhereTheEngineReadsThem)
{
    // The six values differ from one another, so two fields written in swapped places would show
    // in the byte comparison.
    const TQyvFrame frame{qyvImage::kUnitInches, 1.5, 2.5, 3.0, 4.0, 0.25};
    const MappingRecord record = MakeMappingRecord(kMappingByFrame, frame);
    // Looks at the raw first byte rather than MappingKind, so that a writer and a reader agreeing
    // on a wrong place would still fail.
    EXPECT_EQ(record[0], 1);
    const qyvImage::FrameBytes bytes = qyvImage::WriteFrame(frame);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), record.begin() + 8));
    EXPECT_EQ(MappingKind(record), kMappingByFrame);
    EXPECT_EQ(MappingFrame(record).height, 4.0);
    // The frame starts at byte 8 and takes 48 bytes, so everything from byte 56 on has to be zero
    // in a freshly made record.
    EXPECT_TRUE(std::all_of(record.begin() + 8 + 48, record.end(), [](std::uint8_t b) { return b == 0; }));
}

// A page of four children named A, B, C, D in that order.
ComPtr<IDesignPage> FourChildren()
{
    ComPtr<IDesignPage> page = NewPage();
    // The children are empty pages, since only their names matter here. Each temporary pointer
    // ends with its statement, and from then on the page's own reference keeps the child alive.
    for (const char16_t* name : {u"A", u"B", u"C", u"D"})
        EXPECT_EQ(page->AddChild(ElementOf(NewPage().Get()).Get(), name, TQyvFrame{}), S_OK);
    return page;
}

// Joins the child names from index 0 upwards. With one-letter names the result reads as the
// stacking order, back to front: "BCDA" means B is at index 0 and A is frontmost.
QString Order(IDesignPage* page)
{
    std::int32_t count = 0;
    page->GetChildCount(&count);
    QString order;
    for (std::int16_t i = 0; i < count; ++i) {
        BSTR name = nullptr;
        EXPECT_EQ(page->GetChildName(Index(i).get(), &name), S_OK);
        order += oleauto::ToQString(name);
        // The caller owns the returned string, so it is freed in each round once its text has been
        // copied into the QString.
        SysFreeString(name);
    }
    return order;
}

// One move and its outcome. The pointer to member lets a single test body drive the four move
// methods, which share a signature.
struct MoveCase {
    const char* name;
    HRESULT (IDesignPage::*move)(const VARIANT&);
    std::int16_t child;
    // S_OK for a real move, S_FALSE when the child already stands at that end, E_INVALIDARG for an
    // index outside the page. The latter two leave the order as it was.
    HRESULT result;
    const char* order;
};

class PageMoveTest : public DesignPageTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PageMoveTest, MovesTheChildAndReportsOnlyRealMoves)
{
    const MoveCase& c = GetParam();
    ComPtr<IDesignPage> page = FourChildren();
    // Listening starts after the four children are in, so their own change events stay out of the
    // count.
    Listening listening(page.Get());
    EXPECT_EQ((page.Get()->*c.move)(Index(c.child).get()), c.result);
    EXPECT_EQ(Order(page.Get()), QString(c.order));
    EXPECT_EQ(listening.Changes(), c.result == S_OK ? 1 : 0);
}

// Front is the highest index. From ABCD, moving index 1 forward swaps B with C and gives ACBD;
// moving index 2 backward swaps the same pair and gives the same text. Index 4 is the first one
// past the end.
INSTANTIATE_TEST_SUITE_P(
    Moves, PageMoveTest,
    ::testing::Values(MoveCase{"FirstToFront", &IDesignPage::MoveChildToFront, 0, S_OK, "BCDA"},
                      MoveCase{"LastToBack", &IDesignPage::MoveChildToBack, 3, S_OK, "DABC"},
                      MoveCase{"SecondForward", &IDesignPage::MoveChildForward, 1, S_OK, "ACBD"},
                      MoveCase{"ThirdBackward", &IDesignPage::MoveChildBackward, 2, S_OK, "ACBD"},
                      MoveCase{"LastForward", &IDesignPage::MoveChildForward, 3, S_FALSE, "ABCD"},
                      MoveCase{"FirstBackward", &IDesignPage::MoveChildBackward, 0, S_FALSE, "ABCD"},
                      MoveCase{"FrontmostToFront", &IDesignPage::MoveChildToFront, 3, S_FALSE, "ABCD"},
                      MoveCase{"IndexPastTheEnd", &IDesignPage::MoveChildToBack, 4, E_INVALIDARG, "ABCD"},
                      MoveCase{"NegativeIndex", &IDesignPage::MoveChildForward, -1, E_INVALIDARG, "ABCD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignPageTest, ChildrenAreFoundByElementOrIndexAndNothingElse)
{
    ComPtr<IDesignPage> page = NewPage();
    ComPtr<IDesignElement> child = NewBitmapElement(2, 2, Qt::red);
    ComPtr<IDesignElement> stranger = NewBitmapElement(2, 2, Qt::blue);
    ASSERT_EQ(page->AddChild(child.Get(), u"photo", TQyvFrame{}), S_OK);
    // A second interface of the same object, whose pointer value may differ from the
    // IDesignElement one. Looking a child up by it works only if the page compares object identity
    // and not raw pointers.
    ComPtr<IElementData> otherInterface;
    ASSERT_EQ(child->QueryInterface(IID_IElementData, reinterpret_cast<void**>(otherInterface.ReleaseAndGetAddressOf())), S_OK);

    ComPtr<IDesignElement> found;
    EXPECT_EQ(page->GetChild(Object(otherInterface.Get()).get(), found.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(found.Get(), child.Get());
    EXPECT_EQ(page->GetChild(Index(0).get(), found.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(found.Get(), child.Get());
    EXPECT_EQ(page->GetChild(Object(stranger.Get()).get(), found.ReleaseAndGetAddressOf()), E_INVALIDARG);
    EXPECT_EQ(page->GetChild(Index(1).get(), found.ReleaseAndGetAddressOf()), E_INVALIDARG);
    // GetChild takes no names, even that of a child it holds; a name has to go through FindChild
    // first.
    EXPECT_EQ(page->GetChild(Name("photo").get(), found.ReleaseAndGetAddressOf()), E_INVALIDARG);
    // Starts at a value that is neither expected answer, so both the 0 and the -1 below must have
    // been written by the call.
    std::int16_t index = 7;
    EXPECT_EQ(page->FindChild(u"photo", &index), S_OK);
    EXPECT_EQ(index, 0);
    // A missing name is S_FALSE, which SUCCEEDED also accepts; a caller has to compare with S_OK
    // or look at the index.
    EXPECT_EQ(page->FindChild(u"none", &index), S_FALSE);
    EXPECT_EQ(index, -1);
    // A child is held once, and a page never holds itself.
    EXPECT_EQ(page->AddChild(child.Get(), u"again", TQyvFrame{}), E_INVALIDARG);
    EXPECT_EQ(page->AddChild(ElementOf(page.Get()).Get(), u"self", TQyvFrame{}), E_INVALIDARG);
}

// A change as a callable, because the methods take different arguments and a single pointer to
// member could not cover them. The child is passed along for the case that names it by object
// instead of by index.
struct ChangeCase {
    const char* name;
    std::function<HRESULT(IDesignPage*, IDesignElement* child)> change;
};

class PageChangeTest : public DesignPageTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PageChangeTest, EachChangeIsReportedOnce)
{
    ComPtr<IDesignPage> page = NewPage();
    ComPtr<IDesignElement> child = NewBitmapElement(2, 2, Qt::red);
    ASSERT_EQ(page->AddChild(child.Get(), u"photo", TQyvFrame{}), S_OK);
    Listening listening(page.Get());
    EXPECT_EQ(GetParam().change(page.Get(), child.Get()), S_OK);
    // Exactly one also rules out doubled reports, for example a replacement announced once as a
    // removal and again as an addition.
    EXPECT_EQ(listening.Changes(), 1);
}

// Each case runs on a fresh page with one child at index 0, so Remove and Clear cannot disturb the
// others. Extent, FitMode and Property go through the page's element interface, yet the listener
// on the page has to hear them as well.
INSTANTIATE_TEST_SUITE_P(
    Changes, PageChangeTest,
    ::testing::Values(
        ChangeCase{"Add", [](IDesignPage* p, IDesignElement*) { return p->AddChild(NewBitmapElement(1, 1, Qt::red).Get(), u"x", {}); }},
        ChangeCase{"Remove", [](IDesignPage* p, IDesignElement*) { return p->RemoveChild(Index(0).get()); }},
        ChangeCase{"Replace", [](IDesignPage* p, IDesignElement*) { return p->ReplaceChild(Index(0).get(), NewBitmapElement(1, 1, Qt::red).Get()); }},
        ChangeCase{"Clear", [](IDesignPage* p, IDesignElement*) { return p->ClearChildren(); }},
        ChangeCase{"Name", [](IDesignPage* p, IDesignElement* c) { return p->SetChildName(Object(c).get(), u"renamed"); }},
        ChangeCase{"Frame", [](IDesignPage* p, IDesignElement*) { return p->SetChildFrame(Index(0).get(), TQyvFrame{3, 1, 1, 2, 2, 0}); }},
        ChangeCase{"Mapping", [](IDesignPage* p, IDesignElement*) { return p->SetChildMapping(Index(0).get(), MakeMappingRecord(2, {})); }},
        ChangeCase{"Extent", [](IDesignPage* p, IDesignElement*) { return ElementOf(p)->SetExtent({3, 10, 8, 0}); }},
        ChangeCase{"FitMode", [](IDesignPage* p, IDesignElement*) { return ElementOf(p)->PutFitMode(kFitCover); }},
        ChangeCase{"Property", [](IDesignPage* p, IDesignElement*) { return ElementOf(p)->SetProperty(u"Key", Index(3).get()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignPageTest, PropertiesTakeShortsTextsAndEmptiesOnly)
{
    ComPtr<IDesignElement> element = NewBitmapElement(1, 1, Qt::red);
    EXPECT_EQ(element->SetProperty(u"Caption", Name("Class of 2026").get()), S_OK);
    EXPECT_EQ(element->SetProperty(u"Row", Index(-4).get()), S_OK);
    EXPECT_EQ(element->SetProperty(u"Blank", oleauto::Variant().get()), S_OK);
    // A 32-bit integer is refused and not narrowed, although 5 would fit a short. The lookup of
    // "Wide" below confirms that nothing was stored.
    EXPECT_EQ(element->SetProperty(u"Wide", oleauto::Variant(std::int32_t(5)).get()), E_INVALIDARG);
    EXPECT_EQ(element->SetProperty(u"", Index(1).get()), E_INVALIDARG);

    oleauto::Variant value;
    EXPECT_EQ(element->GetProperty(u"Caption", value.Receive()), S_OK);
    EXPECT_EQ(oleauto::ToQString(value.get().bstrVal), "Class of 2026");
    EXPECT_EQ(element->GetProperty(u"Row", value.Receive()), S_OK);
    EXPECT_EQ(value.get().iVal, -4);
    EXPECT_EQ(element->GetProperty(u"Wide", value.Receive()), S_FALSE);
    // The variant held the short -4 from the call before; a property that is not found must leave
    // it empty, not with the old value.
    EXPECT_EQ(value.vt(), VT_EMPTY);
    EXPECT_EQ(element->RemoveProperty(u"Row"), S_OK);
    EXPECT_EQ(element->RemoveProperty(u"Row"), S_FALSE);
    EXPECT_EQ(element->GetProperty(u"Row", value.Receive()), S_FALSE);
}

// A page with a bitmap, a metafile and a nested page with a child of its own, each with
// names, frames, mapping records and properties.
ComPtr<IDesignPage> MixedPage()
{
    ComPtr<IDesignPage> page = NewPage();
    EXPECT_EQ(ElementOf(page.Get())->SetExtent({qyvImage::kUnitInches, 10.0, 8.0, 0.0}), S_OK);
    // The damage cases count on these exact texts: "Title" takes 10 bytes and "Spring" 12 at two
    // bytes a character. Changing either one moves the child count away from kChildCountAt.
    EXPECT_EQ(ElementOf(page.Get())->SetProperty(u"Title", Name("Spring").get()), S_OK);
    ComPtr<IDesignElement> photo = NewBitmapElement(3, 2, Qt::green);
    EXPECT_EQ(photo->PutFitMode(kFitInside), S_OK);
    EXPECT_EQ(photo->SetIdentity(ElementIdentity{1, 2, 3}), S_OK);
    EXPECT_EQ(page->AddChild(photo.Get(), u"photo", TQyvFrame{qyvImage::kUnitInches, 2, 2, 3, 2, 0.125}), S_OK);
    MappingRecord mapping = MakeMappingRecord(5, TQyvFrame{qyvImage::kUnitInches, 2, 2, 3, 2, 0});
    mapping[447] = 0xA5; // bytes past the frame travel whole
    EXPECT_EQ(page->SetChildMapping(Index(0).get(), mapping), S_OK);
    // The explicit length of 20 takes in four leading bytes, 15 characters and the literal's
    // closing zero, so the stored data also has to carry a zero byte.
    EXPECT_EQ(page->AddChild(NewMetafileElement(QByteArray("\xD7\xCD\xC6\x9A metafile bytes", 20)).Get(), u"logo",
                             TQyvFrame{qyvImage::kUnitRelative, 0.25, -0.25, 0.5, 0.5, 0}),
              S_OK);
    ComPtr<IDesignPage> nested = NewPage();
    EXPECT_EQ(nested->AddChild(NewBitmapElement(1, 1, Qt::blue).Get(), u"inner", TQyvFrame{}), S_OK);
    EXPECT_EQ(ElementOf(nested.Get())->SetProperty(u"Row", Index(2).get()), S_OK);
    // The nested page becomes index 2, where the clone test looks for it.
    EXPECT_EQ(page->AddChild(ElementOf(nested.Get()).Get(), u"block", TQyvFrame{qyvImage::kUnitInches, 7, 5, 4, 4, 0}), S_OK);
    return page;
}

TEST_F(DesignPageTest, CloneCopiesEveryLevelApart)
{
    ComPtr<IDesignPage> page = MixedPage();
    const QByteArray before = DataOf(page.Get());
    ComPtr<IDesignElement> copy;
    ASSERT_EQ(ElementOf(page.Get())->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(DataOf(copy.Get()), before);

    ComPtr<IDesignPage> copiedPage;
    ASSERT_EQ(copy->QueryInterface(IID_IDesignPage, reinterpret_cast<void**>(copiedPage.ReleaseAndGetAddressOf())), S_OK);
    ComPtr<IDesignElement> copiedBlock;
    ASSERT_EQ(copiedPage->GetChild(Index(2).get(), copiedBlock.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IDesignElement> originalBlock;
    ASSERT_EQ(page->GetChild(Index(2).get(), originalBlock.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_NE(copiedBlock.Get(), originalBlock.Get());
    ComPtr<IDesignPage> copiedNested;
    ASSERT_EQ(copiedBlock->QueryInterface(IID_IDesignPage, reinterpret_cast<void**>(copiedNested.ReleaseAndGetAddressOf())), S_OK);
    // Changes the copy two levels down. If the clone shared its nested page or that page's child
    // list with the original, the original's bytes would change too.
    ASSERT_EQ(copiedNested->SetChildFrame(Index(0).get(), TQyvFrame{3, 9, 9, 1, 1, 0}), S_OK);
    ASSERT_EQ(copiedBlock->SetProperty(u"Row", Index(9).get()), S_OK);

    EXPECT_EQ(DataOf(page.Get()), before);
    // Shows that the edits did reach the copy; without this the comparison above would also pass
    // if they had been lost.
    EXPECT_NE(DataOf(copy.Get()), before);
}

// The bytes come in by value, so a case may edit them in place without touching the caller's good
// data.
struct DamageCase {
    const char* name;
    std::function<QByteArray(QByteArray)> damage;
};

class PageDamageTest : public DesignPageTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PageDamageTest, DamagedDataIsRefusedAndThePageKept)
{
    const QByteArray good = DataOf(MixedPage().Get());
    // The target holds other content than the damaged data describes, so a load that replaced even
    // part of the page before failing would show in the comparison at the end.
    ComPtr<IDesignPage> page = FourChildren();
    const QByteArray kept = DataOf(page.Get());
    ComPtr<IElementData> data;
    ASSERT_EQ(page->QueryInterface(IID_IElementData, reinterpret_cast<void**>(data.ReleaseAndGetAddressOf())), S_OK);
    EXPECT_EQ(data->LoadData(GetParam().damage(good)), E_DESIGN_BAD_DATA);
    EXPECT_EQ(DataOf(page.Get()), kept);
}

// The page's own state: extent 28 bytes, fit mode 4, identity 16, property count 4, and the
// "Title" property 4 + 10 + 2 + 4 + 12; the child count follows.
constexpr int kFitModeAt = 28;
// Comes to 52 + 32 = 84. The first child's class id follows the four count bytes, at 88, which is
// where UnknownChildClass writes.
constexpr int kChildCountAt = 28 + 4 + 16 + 4 + (4 + 10 + 2 + 4 + 12);

// The replacements pass their length of 4 explicitly, because the fit mode bytes contain zeros
// that would end a plain C string. TrailingBytes leaves the page itself intact, so it is caught
// only by checking that the data was used up. No bytes at all is bad data too, not an empty page.
INSTANTIATE_TEST_SUITE_P(
    Damage, PageDamageTest,
    ::testing::Values(
        DamageCase{"CutShort", [](QByteArray b) { return b.left(b.size() - 3); }},
        DamageCase{"TrailingBytes", [](QByteArray b) { return b + "x"; }},
        DamageCase{"HugeChildCount", [](QByteArray b) { return b.replace(kChildCountAt, 4, "\xFF\xFF\xFF\xFF", 4); }},
        DamageCase{"UnknownChildClass", [](QByteArray b) { return b.replace(kChildCountAt + 4, 4, "\x01\x02\x03\x04", 4); }},
        DamageCase{"BadFitMode", [](QByteArray b) { return b.replace(kFitModeAt, 4, "\x09\x00\x00\x00", 4); }},
        DamageCase{"Empty", [](QByteArray) { return QByteArray(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignPageTest, ChildrenDrawInTheirFramesInOrder)
{
    ComPtr<IDesignPage> page = NewPage();
    ASSERT_EQ(ElementOf(page.Get())->SetExtent({qyvImage::kUnitInches, 4.0, 2.0, 0.0}), S_OK);
    // Left half red, then a blue square over the middle, drawn after it.
    ASSERT_EQ(page->AddChild(NewBitmapElement(2, 2, Qt::red).Get(), u"left", TQyvFrame{3, 1, 1, 2, 2, 0}), S_OK);
    // Frames are placed by their centre. At 100 pixels an inch the red one covers x 0 to 200; this
    // one, centred at 2 by 1 inches and one inch wide, covers x 150 to 250 and y 50 to 150. Its
    // millimetres have to be converted to the page's inches.
    ASSERT_EQ(page->AddChild(NewBitmapElement(2, 2, Qt::blue).Get(), u"middle", TQyvFrame{qyvImage::kUnitMillimetres, 50.8, 25.4, 25.4, 25.4, 0}), S_OK);
    QImage target(400, 200, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&target);
        ASSERT_EQ(ElementOf(page.Get())->Draw(&painter, QRectF(0, 0, 400, 200)), S_OK);
    }
    EXPECT_EQ(QColor(target.pixel(20, 100)), QColor(Qt::red));
    // x 190 lies in both frames, so blue here proves that the later child is drawn on top.
    EXPECT_EQ(QColor(target.pixel(190, 100)), QColor(Qt::blue));
    EXPECT_EQ(QColor(target.pixel(300, 100)), QColor(Qt::white));
}

struct FitCase {
    const char* name;
    std::int32_t fit;
    // Whether the picture reaches the frame's top edge and its left edge.
    bool top;
    bool left;
};

class BitmapFitTest : public DesignPageTest, public ::testing::WithParamInterface<FitCase> {};

// The frame spans 25 to 75 both ways. Inside scales the picture to 50 × 25, about y 37 to 62, so
// the probe at y 27 stays white. Cover scales it to 100 × 50, x 0 to 100, and only clipping to the
// frame keeps x 10 white.
TEST_P(BitmapFitTest, APictureFillsItsFrameByTheFitMode)
{
    // A 2 × 1 picture in a square frame in the middle of the target.
    ComPtr<IDesignElement> photo = NewBitmapElement(2, 1, Qt::red);
    ASSERT_EQ(photo->PutFitMode(GetParam().fit), S_OK);
    QImage target(100, 100, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        ASSERT_EQ(photo->Draw(&painter, QRectF(25, 25, 50, 50)), S_OK);
    }
    const auto red = [&](int x, int y) { return QColor(target.pixel(x, y)) == QColor(Qt::red); };
    EXPECT_TRUE(red(50, 50));
    // The edge probes sit two pixels inside the frame, clear of any blending along its border, as
    // the colour is compared exactly.
    EXPECT_EQ(red(50, 27), GetParam().top);
    EXPECT_EQ(red(27, 50), GetParam().left);
    // Nothing lands outside the frame, also where the picture covers more than it.
    EXPECT_FALSE(red(10, 50));
    EXPECT_FALSE(red(50, 10));
}

INSTANTIATE_TEST_SUITE_P(Fits, BitmapFitTest,
                         ::testing::Values(FitCase{"Stretch", kFitStretch, true, true},
                                           FitCase{"Inside", kFitInside, false, true},
                                           FitCase{"Cover", kFitCover, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignPageTest, AFitModeOutsideTheThreeIsRefused)
{
    ComPtr<IDesignElement> photo = NewBitmapElement(2, 1, Qt::red);
    EXPECT_EQ(photo->PutFitMode(3), E_INVALIDARG);
    // Starts at a value that is no fit mode, so the getter must have written the answer. The
    // result shows both that a new element stretches and that the refused value changed nothing.
    std::int32_t fit = -1;
    ASSERT_EQ(photo->GetFitMode(&fit), S_OK);
    EXPECT_EQ(fit, kFitStretch);
}

} // namespace
} // namespace designenginetest
