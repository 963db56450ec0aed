// The chroma-key bar over the view's chroma-key tool: it follows the selection and the spill
// modes of the selected images, copies and resets keys, and its pages send their values; the
// spill colour page's conversions and bars.
#include "chromakeytest.h"

#include "document/images/imagecolorsettings.h"
#include "document/images/imageevents.h"
#include "document/images/imagesets.h"
#include "document/images/newimagedata.h"
#include "document/images/newimagedefaults.h"
#include "images/chromakeytoolstate.h"
#include "images/hsvcolor.h"
#include "images/imageprimattedlg.h"
#include "images/imageprimattedlg_pages.h"
#include "images/imagescommands.h"
#include "images/primatteevents.h"
#include "shell/controls/buttonst.h"
#include "shell/controls/framekeytarget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSlider>

#include <algorithm>
#include <optional>

namespace {

using State = ChromaKeyToolState;

// Keeps the values the bar's pages send.
class PageValues : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        // The values are copied out, since the event belongs to the sender. Tests look at back(),
        // the latest one sent.
        if (auto* factors = dynamic_cast<PrimatteAutoComputeValues*>(&event))
            autoCompute.push_back({factors->FgFactor, factors->BgFactor, factors->Apply});
        else if (auto* colour = dynamic_cast<PrimatteSpillSuppressColorValues*>(&event))
            colours.push_back({colour->Color, colour->Apply});
        else if (auto* tmp = dynamic_cast<TmpPrimatte*>(&event))
            profiles.push_back({tmp->Profile, tmp->Apply});
        // False is returned for every event, the kept ones included.
        return false;
    }
    struct Factors {
        float fg;
        float bg;
        // 1 when the page's Apply sent the values and 0 while they are only being adjusted. The
        // two lists below keep the same flag.
        std::int32_t apply;
    };
    std::vector<Factors> autoCompute;
    // Colours hold red in the lowest byte: 0x0000FF is red and 0xFF0000 blue.
    std::vector<std::pair<std::uint32_t, std::int32_t>> colours;
    std::vector<std::pair<std::string, std::int32_t>> profiles;
};

class ChromaKeyBar : public ChromaKeyTest {
protected:
    void SetUp() override
    {
        ChromaKeyTest::SetUp();
        // The pages' values are picked up at the application, not at the document.
        application.Connect(&values);
    }

    void SelectAndTell(std::initializer_list<int> indexes)
    {
        // The bar is told directly after the cells change, so its state is up to date when the
        // call returns.
        Select(indexes);
        Bar().OnSelectionChanged();
    }
    // An engine key of the spill mode (0 complement, 1 solid, 2 defocus) for the image.
    void SetSpillMode(int index, int mode)
    {
        chromakey::KeyProfile profile;
        profile.spillMode = mode;
        // A new key replaces whatever the image had, its point lists included. The mode itself
        // travels inside the written profile, so kind and profile must be set together.
        ImageChromaKey key;
        key.kind = ImageChromaKey::kEngineProfile;
        key.isOn = true;
        key.profile = chromakey::WriteKeyProfile(profile);
        // The index must be that of an existing image. The cast would turn -1 into a huge number,
        // which is why the table test skips negative modes before calling.
        document->SetImageChromaKey(images[std::size_t(index)], key);
    }
    // The spill item of the bar's menu that is checked; none when none is.
    std::optional<unsigned int> CheckedSpillItem()
    {
        // Each action carries its command id as data. The first checked one is returned, and an
        // empty optional stands for no check mark.
        for (QAction* action : Bar().GetSpillMenu()->actions()) {
            if (action->isChecked())
                return action->data().toUInt();
        }
        return std::nullopt;
    }

    PageValues values;
};

TEST_F(ChromaKeyBar, OneBlankImageSelectedLooksLikeNone)
{
    document->InsertImage(kGroupImages, -1, NewImageData(), 0, ImageColorSettings());
    // The view must load the added image before cell 3 can be selected.
    view->Reload();
    // An ordinary image with a solid key comes first, so there is a check mark that the blank one
    // must make disappear.
    SetSpillMode(0, 1);
    SelectAndTell({0});
    EXPECT_EQ(Bar().GetSelectionMode(), 1);
    EXPECT_EQ(CheckedSpillItem(), ID_CHROMA_SPILL_SOLID);
    SelectAndTell({3});
    EXPECT_EQ(Bar().GetSelectionMode(), 0);
    EXPECT_EQ(CheckedSpillItem(), std::nullopt);
    EXPECT_FALSE(Bar().GetFineTunePage()->Slider(0)->isEnabled());
}

// The spill mode the bar checks for two images: their common mode, none when they differ,
// and an image without an engine key counts only when it comes second.
struct SpillModeCase {
    const char* name;
    // The mode given to each image, with -1 for an image left as it was made.
    int first;  // -1: no engine key
    int second;
    // The command id of the item expected to be checked, or nullopt for none.
    std::optional<unsigned int> checked;
};

class ChromaKeyBarSpillModes : public ChromaKeyBar, public testing::WithParamInterface<SpillModeCase> {};

TEST_P(ChromaKeyBarSpillModes, CheckTheCommonMode)
{
    if (GetParam().first >= 0)
        SetSpillMode(0, GetParam().first);
    if (GetParam().second >= 0)
        SetSpillMode(1, GetParam().second);
    SelectAndTell({0, 1});
    EXPECT_EQ(Bar().GetSelectionMode(), 2);
    EXPECT_EQ(CheckedSpillItem(), GetParam().checked);
}

// The last two rows hold the same pair in both orders. No key followed by mode 2 checks defocus,
// while mode 2 followed by no key checks nothing, so the order in which the images are visited
// matters.
INSTANTIATE_TEST_SUITE_P(
    ChromaKeyBar, ChromaKeyBarSpillModes,
    testing::Values(SpillModeCase{"BothSolid", 1, 1, ID_CHROMA_SPILL_SOLID},
                    SpillModeCase{"SolidAndDefocus", 1, 2, std::nullopt},
                    SpillModeCase{"NoKeyThenDefocus", -1, 2, ID_CHROMA_SPILL_DEFOCUS},
                    SpillModeCase{"DefocusThenNoKey", 2, -1, std::nullopt}),
    [](const testing::TestParamInfo<SpillModeCase>& info) { return info.param.name; });

TEST_F(ChromaKeyBar, ApplyToNextCopiesFromOneImageAndSelectsTheNextEitherWay)
{
    // Only the first image gets a key, so equal keys afterwards can only come from the copy.
    SetSpillMode(0, 2);
    SelectAndTell({0});
    Bar().OnApplyNext();
    EXPECT_EQ(Key(1), Key(0));
    EXPECT_EQ(Bar().GetSelectionMode(), 1);
    EXPECT_TRUE(Cells().IsSelected(COwnerCellCtl::CellRef::ByIndex(1)));
    // One undo brings the copy back.
    Command(ID_CHROMA_KEY_UNDO);
    EXPECT_EQ(Key(1), ImageChromaKey());

    SelectAndTell({1, 2});
    // The view is asked which image comes next after the two selected, instead of the test
    // assuming one. The size is asserted because front() needs an entry.
    ImageSetRequestEvent next(ImageSetRequestEvent::Next);
    document->Fire(next);
    ASSERT_EQ(next.ImageIDs.size(), 1);
    const ImageChromaKey before = document->GetImageChromaKey(next.ImageIDs.front());
    Bar().OnApplyNext();
    EXPECT_EQ(document->GetImageChromaKey(next.ImageIDs.front()), before) << "several selected copy nothing";
    // The id is turned back into a cell index. An id not found would give 3, and the loop would
    // then expect no cell to be selected.
    const int nextIndex = int(std::find(images.begin(), images.end(), next.ImageIDs.front()) - images.begin());
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(Cells().IsSelected(COwnerCellCtl::CellRef::ByIndex(index)) != 0, index == nextIndex) << index;
}

TEST_F(ChromaKeyBar, ApplyToNewGivesLaterImagesTheWholeKey)
{
    SetSpillMode(0, 1);
    ImageChromaKey key = Key(0);
    // Points are added to both lists, so a copy that took only the profile would not be equal.
    key.opaque = {{1, 10, 20, 30, 40}};
    key.garbage = {{0, 50, 60, 70, 80}};
    document->SetImageChromaKey(images[0], key);
    SelectAndTell({0});
    Bar().OnApplyNew();
    // The image is added after OnApplyNew and gets its key with no further command.
    const CObjectID later = AddPictureImage(*document, GreenScreen());
    EXPECT_EQ(document->GetImageChromaKey(later), key);
    // The defaults reach beyond this test, so they are put back to keep the key off images made by
    // later ones.
    GetNewImageDefaults() = NewImageDefaults();
}

TEST_F(ChromaKeyBar, ResettingTwoImagesAsksFirstAndOneUndoBringsThemBack)
{
    SetSpillMode(0, 1);
    SetSpillMode(1, 2);
    // This marks the state with both keys set, which the single undo at the end has to return to.
    document->PushUndoEntry();
    SelectAndTell({0, 1});
    // One answer for each OnReset: the first call is declined and the second goes through.
    messageAnswers = {QMessageBox::No, QMessageBox::Yes};
    Bar().OnReset();
    // One question covers both selected images.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.front(), QStringLiteral("Are you sure you want to reset the chroma key for the selected images?"));
    EXPECT_EQ(Key(0).kind, ImageChromaKey::kEngineProfile);
    Bar().OnReset();
    EXPECT_EQ(Key(0), ImageChromaKey());
    EXPECT_EQ(Key(1), ImageChromaKey());
    Command(ID_CHROMA_KEY_UNDO);
    // Both modes are checked, so an undo that restored only one of the images would fail.
    EXPECT_EQ(Profile(1).spillMode, 2);
    EXPECT_EQ(Profile(0).spillMode, 1);
}

TEST_F(ChromaKeyBar, FineTuneWaitsForASampleAndFoldsAnEndedDragIn)
{
    SetSpillMode(0, 0);
    SelectAndTell({0});
    Command(ID_CHROMA_FINE_TUNE);
    CImagePrimatteDlg::FineTune& page = *Bar().GetFineTunePage();
    // Having a key and an open page is not enough; the sliders wait until a colour has been
    // sampled.
    EXPECT_FALSE(page.Slider(0)->isEnabled()) << "no sample yet";
    // The sample mode lies in the shared tool state, which decides what the press on the picture
    // does.
    GetChromaKeyToolState().sampleMode = State::kClick;
    Press(0, OnImage(0, 0.5, 0.5));
    ASSERT_TRUE(page.Slider(0)->isEnabled());
    // The sample alone changes nothing in the working profile, so there is nothing to apply yet.
    EXPECT_FALSE(page.ApplyButton()->isEnabled());
    // Kept from after the sample and before the drag, as this is what a reset must return to.
    const std::string saved = page.WorkingProfile();

    page.Slider(0)->setValue(10000);
    // The handler is called the way a drag arrives: tracking first, then the end. The end folds
    // the slider into the profile, and 10000 shows up there as a spill of 100.
    page.OnHScroll(CImagePrimatteDlg::FineTune::SB_THUMBTRACK);
    page.OnHScroll(CImagePrimatteDlg::FineTune::SB_ENDSCROLL);
    EXPECT_EQ(chromakey::ReadKeyProfile(page.WorkingProfile())->spill, 100);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(page.Slider(i)->value(), 0);
    EXPECT_TRUE(page.ApplyButton()->isEnabled());
    EXPECT_TRUE(page.ResetButton()->isEnabled());
    ASSERT_FALSE(values.profiles.empty());
    // The changed profile goes out at once with the flag 0, as a preview that has not been
    // applied.
    EXPECT_EQ(values.profiles.back(), std::pair(page.WorkingProfile(), 0));

    // Escape on a slider resets the page as the Reset button does.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(page.Slider(0), &escape);
    EXPECT_EQ(page.WorkingProfile(), saved);
    EXPECT_FALSE(page.ApplyButton()->isEnabled());
    EXPECT_FALSE(page.ResetButton()->isEnabled());
}

TEST_F(ChromaKeyBar, AutoComputeFactorsGoOutAsFractions)
{
    Command(ID_CHROMA_AUTO_COMPUTE);
    // Opening the page may already have sent values. They are dropped so that the check sees only
    // what SetFactors sends.
    values.autoCompute.clear();
    Bar().GetAutoComputePage()->SetFactors(25, -50);
    ASSERT_FALSE(values.autoCompute.empty());
    EXPECT_FLOAT_EQ(values.autoCompute.back().fg, 0.25f);
    EXPECT_FLOAT_EQ(values.autoCompute.back().bg, -0.5f);
    EXPECT_EQ(values.autoCompute.back().apply, 0);
    // Apply sends once more with the flag 1.
    Bar().GetAutoComputePage()->OnApply();
    EXPECT_EQ(values.autoCompute.back().apply, 1);
}

struct SwatchCase {
    const char* name;
    float opacity;
    // The colours expected in a dark and in a light cell after blending.
    QRgb dark;
    QRgb light;
};

class FineTuneSwatch : public testing::TestWithParam<SwatchCase> {};

TEST_P(FineTuneSwatch, IsACheckerboardBlendedByTheOpacity)
{
    QImage picture(52, 52, QImage::Format_RGB32);
    QPainter painter(&picture);
    // The sample colour 0x0000FF has red in the low byte, whereas QRgb has it in the high one. An
    // opaque swatch is therefore expected as qRgb(255, 0, 0).
    CImagePrimatteDlg::FineTune::PaintSwatch(&painter, picture.rect(), {true, 0x0000FF, GetParam().opacity});
    // The painter is ended before the pixels are read from the picture.
    painter.end();
    // Cell (0, 0) is dark, (1, 0) light; each is 10 pixels inside the sunken frame.
    EXPECT_EQ(picture.pixel(5, 5) & 0xFFFFFF, GetParam().dark & 0xFFFFFF);
    // The mask drops the alpha byte, so only the colour is compared.
    EXPECT_EQ(picture.pixel(15, 5) & 0xFFFFFF, GetParam().light & 0xFFFFFF);
}

// At opacity 0 the board shows through with 64 and 255. At 1 both cells have the sample colour and
// the board is gone.
INSTANTIATE_TEST_SUITE_P(ChromaKeyBar, FineTuneSwatch,
                         testing::Values(SwatchCase{"Clear", 0.0f, qRgb(64, 64, 64), qRgb(255, 255, 255)},
                                         SwatchCase{"Opaque", 1.0f, qRgb(255, 0, 0), qRgb(255, 0, 0)}),
                         [](const testing::TestParamInfo<SwatchCase>& info) { return info.param.name; });

struct HsvCase {
    const char* name;
    std::int32_t hue;
    float saturation;
    float value;
    std::uint32_t rgb;
};

class HsvColours : public testing::TestWithParam<HsvCase> {};

TEST_P(HsvColours, GoBothWays)
{
    // This goes from hue to colour; the way back is checked by the separate test that follows.
    EXPECT_EQ(HsvToRgb(GetParam().hue, GetParam().saturation, GetParam().value), GetParam().rgb);
}

// Half of 255 is 127.5 and is cut to 0x7F in each channel. A hue of 360 equals 0 and gives red.
// Even with one turn added, -420 is still -60, below the circle, and black is expected.
INSTANTIATE_TEST_SUITE_P(SpillColourPage, HsvColours,
                         testing::Values(HsvCase{"Yellow", 60, 1.0f, 1.0f, 0x00FFFF},
                                         HsvCase{"HalfGrey", 0, 0.0f, 0.5f, 0x7F7F7F},
                                         HsvCase{"Blue", 240, 1.0f, 1.0f, 0xFF0000},
                                         HsvCase{"RedAfterAFullTurn", 360, 1.0f, 1.0f, 0x0000FF},
                                         HsvCase{"FarBelowTheCircleIsBlack", -420, 1.0f, 1.0f, 0}),
                         [](const testing::TestParamInfo<HsvCase>& info) { return info.param.name; });

TEST(SpillColourPage, ReadsColoursBackAsHueSaturationAndValue)
{
    const HsvColor blue = RgbToHsv(0xFF0000);
    EXPECT_EQ(blue.hue, 240);
    EXPECT_FLOAT_EQ(blue.saturation, 1.0f);
    EXPECT_FLOAT_EQ(blue.value, 1.0f);
    const HsvColor grey = RgbToHsv(0x808080);
    // A grey has no hue, and 0 stands for that.
    EXPECT_EQ(grey.hue, 0);
    EXPECT_FLOAT_EQ(grey.saturation, 0.0f);
    // 0x80 is 128 of 255, slightly more than a half.
    EXPECT_FLOAT_EQ(grey.value, 128.0f / 255.0f);
}

TEST_F(ChromaKeyBar, TheSpillPageReadsTheHueRoundTheCircleAndApplyKeepsTheColour)
{
    Command(ID_CHROMA_PICK_SPILL_COLOR);
    CImagePrimatteDlg::SpillSuppressColor& page = *Bar().GetSpillSuppressColorPage();
    EXPECT_TRUE(page.isVisibleTo(&Bar()));
    page.HueBar()->SetValue(-20);
    // True carries the control's value into the page, where it is brought into the circle: -20 +
    // 360 is 340, and 380 - 360 is 20.
    page.DoDataExchange(true);
    EXPECT_EQ(page.hue, 340);
    page.HueBar()->SetValue(380);
    page.DoDataExchange(true);
    EXPECT_EQ(page.hue, 20);

    page.SetColor(0x0000FF);
    EXPECT_EQ(page.hue, 0);
    page.OnApply();
    ASSERT_FALSE(values.colours.empty());
    EXPECT_EQ(values.colours.back(), std::pair(std::uint32_t(0x0000FF), 1));
    // Apply also stores the colour outside the page, where GetLastSolidColor finds it.
    EXPECT_EQ(GetLastSolidColor(), 0x0000FFu);
    // A colour sample in this operation sets the page and goes out unapplied.
    Select({0});
    GetChromaKeyToolState().sampleMode = State::kClick;
    Press(0, OnImage(0, 0.05, 0.05));
    // The page holds a sampled colour as hue, saturation and value, and the hue is a whole number.
    // What it sends may differ slightly from the picture's colour, so the expected value takes the
    // same way there and back.
    const HsvColor sampled = RgbToHsv(0x1EC814);
    EXPECT_EQ(values.colours.back(), std::pair(HsvToRgb(sampled.hue, sampled.saturation, sampled.value), 0));
}

// A frame around the view that takes Ctrl+K as its accelerator and notes every key offered.
class KeyFrame : public QWidget, public CFrameKeyTarget {
public:
    bool PreTranslateMessage(QKeyEvent* event) override
    {
        // The key is noted before it is judged, so the list also shows the keys this frame turned
        // down. Modifiers are joined into the same number.
        offered.push_back(event->key() | int(event->modifiers()));
        return event->key() == Qt::Key_K && event->modifiers() == Qt::ControlModifier;
    }
    std::vector<int> offered;
};

TEST_F(ChromaKeyBar, KeysInTheBarGoFirstToTheFramesAroundIt)
{
    KeyFrame outer;
    // A plain widget stands between the two frames, so the search outward has to pass over a
    // parent that is no frame.
    QWidget between(&outer);
    KeyFrame inner;
    // The inner frame is declared after its parent and so destroyed before it, which lets it leave
    // the parent's children before the parent would delete them.
    inner.setParent(&between);
    // The frames are the test's: the view goes back to being a window of its own at the end.
    struct OwnWindowAgain {
        QWidget* view;
        // This guard is declared last and runs before the frames are destroyed. Without it the
        // inner frame would delete the view as its child, although the fixture owns it.
        ~OwnWindowAgain() { view->setParent(nullptr); }
    } ownWindowAgain{&*view};
    view->setParent(&inner);
    // Any button of the bar will do as the place where the key is pressed.
    QWidget* button = Bar().findChild<CButtonST*>();
    ASSERT_NE(button, nullptr);
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(button, &event);
    };
    // The inner frame takes its key, so the outer one never sees it.
    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(inner.offered, std::vector<int>{int(Qt::Key_K) | int(Qt::ControlModifier)});
    EXPECT_TRUE(outer.offered.empty());
    // A key no frame takes is offered outward in turn and left to the bar.
    press(Qt::Key_J, Qt::ControlModifier);
    // The outer frame's list holds only this key, which shows again that the earlier Ctrl+K never
    // got to it.
    EXPECT_EQ(outer.offered, std::vector<int>{int(Qt::Key_J) | int(Qt::ControlModifier)});
    // Keys pressed elsewhere are not the bar's to pass on.
    inner.offered.clear();
    QKeyEvent elsewhere(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier);
    // The key is one the inner frame would take, but it is sent to a widget outside the bar.
    QCoreApplication::sendEvent(&between, &elsewhere);
    EXPECT_TRUE(inner.offered.empty());
}

} // namespace
