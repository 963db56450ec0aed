// The bitmap mask dialog, clicked as a user would: where a click picks a colour, what the
// preview shows, and that the bitmap changes only on OK, by the last choice made.

#include "shell/imageeditingsupport.h"

#include "document/images/bitmapmaskdlg.h"
#include "imaging/engine.h"
#include "imaging/maskinterfaces.h"
#include "shell/commandbuttons.h"
#include "shell/controls/ownerctl.h"
#include "shell/imagemaskdlg.h"
#include "shell/modalrunner.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using namespace editingtest;

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);

// 0x00BBGGRR.
std::int32_t ColourRef(QRgb colour)
{
    // Red goes into the low byte, the reverse of QRgb: kRed becomes 0x0000FF and kBlue becomes
    // 0xFF0000.
    return qRed(colour) | qGreen(colour) << 8 | qBlue(colour) << 16;
}

// The transparency an image has: its kind, and the colour of a transparent colour.
struct Transparency {
    // Both start at -1. The colour keeps it when the kind has none, so whole values can be
    // compared with the constants below.
    std::int32_t kind = -1;
    std::int32_t colour = -1;
    bool operator==(const Transparency&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print both sides of a failed
// comparison.
void PrintTo(const Transparency& value, std::ostream* os)
{
    *os << "kind " << value.kind << " colour " << std::hex << value.colour;
}

Transparency TransparencyOf(qyvImage::IImage* image)
{
    ComPtr<qyvImage::IImageMaskInfo> info;
    image->QueryInterface(qyvImage::IID_IImageMaskInfo, reinterpret_cast<void**>(info.ReleaseAndGetAddressOf()));
    Transparency state;
    EXPECT_EQ(info->GetMaskKind(&state.kind), S_OK);
    // Only a colour mask is asked for its colour; for the other kinds it stays -1, as in
    // kNoTransparency and kMaskImage.
    if (state.kind == qyvImage::kMaskColour) {
        EXPECT_EQ(info->GetMaskColour(&state.colour), S_OK);
    }
    return state;
}

const Transparency kNoTransparency{qyvImage::kMaskNone, -1};
const Transparency kMaskImage{qyvImage::kMaskImage, -1};
Transparency ColourTransparency(QRgb colour)
{
    return {qyvImage::kMaskColour, ColourRef(colour)};
}

// Left half red, right half blue: 2 : 1, so that in the 200 × 160 preview it lies at
// (10, 35), 180 × 90.
QImage Wide()
{
    // The width decides the scale: 180 is nine tenths of 200, and 2 : 1 makes the height 90.
    // Centring gives (200 - 180) / 2 = 10 and (160 - 90) / 2 = 35.
    QImage picture = Filled(20, 10, kRed);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            picture.setPixel(x, y, kBlue);
    return picture;
}

// 1 : 2 in quarters, red and blue above, green and yellow below: at (64, 8), 72 × 144.
QImage Narrow()
{
    QImage picture(10, 20, QImage::Format_RGB32);
    // Here the height decides: 144 is nine tenths of 160 and the width is half of it, 72. Centring
    // gives (200 - 72) / 2 = 64 and (160 - 144) / 2 = 8. Four colours show a mistake in either
    // axis.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            picture.setPixel(x, y, y < 10 ? (x < 5 ? kRed : kBlue) : (x < 5 ? kGreen : kYellow));
    return picture;
}

// Shared by the plain and the parameterised tests. A test that opens the mask dialog calls
// AnswerMasks first, then passes Run the steps; Run blocks until those steps have ended the
// dialog.
class BitmapMaskDialog : public ::testing::Test {
protected:
    // The constructor runs ahead of each test body, so the engine is registered before a test
    // makes its first image.
    BitmapMaskDialog() { qyvImage::RegisterImagingEngine(); }

    // Runs the dialog over the bitmap with the user's steps, which end it; the mask dialog
    // is answered by maskAnswer. The dialog's result.
    int Run(qyvImage::IImage* image, const std::function<void(CBitmapMaskDlg&)>& steps)
    {
        CBitmapMaskDlg dialog(image, nullptr);
        // The points in the tests are preview pixels, so they hold only at this size; it is set
        // before the dialog is shown.
        dialog.Preview()->setFixedSize(200, 160);
        // Called for each modal dialog. When a step opens the mask dialog, this runs a second
        // time, nested inside the steps call of the first, and must answer without running the
        // steps again.
        const ScopedModalRunner user([&](QDialog& shown) {
            // With no maskAnswer set, the mask dialog counts as cancelled.
            if (auto* masks = qobject_cast<CImageMaskDlg*>(&shown))
                return maskAnswer ? maskAnswer(*masks) : int(QDialog::Rejected);
            shown.show();
            // Clicks and grabs need a laid-out window that is on screen, so the steps wait for it.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&shown));
            steps(dialog);
            // Read after the steps, so the last of them must have pressed OK or Cancel.
            return shown.result();
        });
        return dialog.DoModal();
    }

    static void Click(CBitmapMaskDlg& dialog, QPoint point)
    {
        // The point is relative to the preview widget, not to the dialog.
        QTest::mouseClick(dialog.Preview(), Qt::LeftButton, Qt::NoModifier, point);
    }
    static void Press(CBitmapMaskDlg& dialog, int id) { CommandButton(&dialog, id)->click(); }
    static QRgb Shown(CBitmapMaskDlg& dialog, QPoint point)
    {
        // Grabs what is painted, not the bitmap behind it. The alpha byte is forced to 255 because
        // qRgb() colours carry it, and the comparison is of whole values.
        return dialog.Preview()->grab().toImage().pixel(point) | 0xFF000000u;
    }

    // The mask dialog's user makes a mask (or takes none) and answers.
    void AnswerMasks(bool makeOne, QDialog::DialogCode answer)
    {
        // Captured by value, since the function is kept in the fixture and runs after this call
        // has returned. Making a mask and accepting are separate, so a mask can be made and then
        // declined.
        maskAnswer = [makeOne, answer](CImageMaskDlg& masks) {
            if (makeOne)
                masks.OnMake();
            else
                masks.OnNone();
            return int(answer);
        };
    }

    // Empty until AnswerMasks fills it; the fixture is new for each test, so no answer carries
    // over to the next.
    std::function<int(CImageMaskDlg&)> maskAnswer;
};

TEST_F(BitmapMaskDialog, WithoutABitmapItEndsAtOnceWithCancel)
{
    bool shown = false;
    // The steps would set the flag, so it shows whether the dialog got as far as the user.
    EXPECT_EQ(Run(nullptr, [&](CBitmapMaskDlg&) { shown = true; }), CBitmapMaskDlg::IDCANCEL);
    EXPECT_FALSE(shown);
}

TEST_F(BitmapMaskDialog, OkWithoutAChoiceLeavesTheBitmapAsItWas)
{
    const auto image = ImageOf(Wide());
    EXPECT_EQ(Run(image.Get(), [](CBitmapMaskDlg& dialog) { Press(dialog, CBitmapMaskDlg::IDOK); }),
              CBitmapMaskDlg::IDOK);
    // OK with no choice made must write nothing, neither a transparency nor pixels.
    EXPECT_EQ(TransparencyOf(image.Get()), kNoTransparency);
    EXPECT_EQ(PictureOf(image.Get()), Wide());
}

// One click on one of the two pictures; the point is in preview pixels.
struct PickCase {
    const char* name;
    bool narrow;
    QPoint point;
    std::optional<QRgb> picked; // none: the click picks nothing
};

class BitmapMaskPick : public BitmapMaskDialog, public ::testing::WithParamInterface<PickCase> {};

TEST_P(BitmapMaskPick, TakesTheColourUnderTheClickWithinTheBitmapsPlace)
{
    const PickCase& pick = GetParam();
    const auto image = ImageOf(pick.narrow ? Narrow() : Wide());
    Run(image.Get(), [&](CBitmapMaskDlg& dialog) {
        // Checked first, because the case's point means the intended colour or margin only if the
        // bitmap lies exactly here.
        ASSERT_EQ(dialog.BitmapPlace(dialog.Preview()->GetClientRect()),
                  pick.narrow ? QRect(64, 8, 72, 144) : QRect(10, 35, 180, 90));
        Click(dialog, pick.point);
        if (pick.picked) {
            EXPECT_EQ(dialog.GetMode(), CBitmapMaskDlg::kModeColour);
            // The dialog reports the colour with red in the low byte, so the QRgb of the case is
            // converted before comparing.
            EXPECT_EQ(dialog.GetPickedColour(), ColourRef(*pick.picked));
            EXPECT_EQ(TransparencyOf(dialog.GetPreviewBitmap()), ColourTransparency(*pick.picked));
        } else {
            EXPECT_EQ(dialog.GetMode(), CBitmapMaskDlg::kModeNone);
            EXPECT_EQ(TransparencyOf(dialog.GetPreviewBitmap()), kNoTransparency);
        }
        Press(dialog, CBitmapMaskDlg::IDCANCEL);
    });
    // The pick went to the preview's own bitmap; after Cancel the caller's image must show no
    // trace of it.
    EXPECT_EQ(TransparencyOf(image.Get()), kNoTransparency);
}

// The near misses lie on the edge: row 34 is just above the top at 35, and column 136 = 64 + 72 is
// the first one past the right side. A hit traced: (126, 140) is 62 and 132 inside the 72 × 144
// place, so pixel 62 × 10 / 72 = 8 and 132 × 20 / 144 = 18, in the yellow quarter.
INSTANTIATE_TEST_SUITE_P(
    Clicks, BitmapMaskPick,
    ::testing::Values(PickCase{"InTheMargin", false, {5, 5}, std::nullopt},
                      PickCase{"JustAboveTheBitmap", false, {50, 34}, std::nullopt},
                      PickCase{"OnTheLeftHalf", false, {20, 50}, kRed},
                      PickCase{"OnTheRightHalf", false, {180, 120}, kBlue},
                      PickCase{"BesideANarrowBitmap", true, {40, 80}, std::nullopt},
                      PickCase{"JustRightOfANarrowBitmap", true, {136, 80}, std::nullopt},
                      PickCase{"NarrowTopLeft", true, {74, 18}, kRed},
                      PickCase{"NarrowTopRight", true, {126, 18}, kBlue},
                      PickCase{"NarrowBottomLeft", true, {74, 140}, kGreen},
                      PickCase{"NarrowBottomRight", true, {126, 140}, kYellow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BitmapMaskDialog, ThePreviewShowsTheHatchWhereThePickedColourWas)
{
    const auto image = ImageOf(Narrow());
    Run(image.Get(), [](CBitmapMaskDlg& dialog) {
        // Read before the click, so the later change at the same point is known to come from the
        // pick.
        EXPECT_EQ(Shown(dialog, {74, 18}), kRed);
        EXPECT_EQ(Shown(dialog, {20, 80}), qRgb(255, 255, 255)) << "white beside the bitmap";
        Click(dialog, {74, 18});
        const QRgb below = Shown(dialog, {74, 18});
        // The hatch has two shades, and which one falls on this pixel is left open, so either is
        // accepted.
        EXPECT_TRUE(below == qRgb(255, 255, 255) || below == qRgb(192, 192, 192)) << std::hex << below;
        // Only the picked colour turns transparent; the blue quarter beside it stays as it was.
        EXPECT_EQ(Shown(dialog, {126, 18}), kBlue);
        Press(dialog, CBitmapMaskDlg::IDCANCEL);
    });
}

// Each user step, by name.
enum Step { kPick, kMaskFile, kNoMaskFile, kReset };

// The steps are played in order in a single run of the dialog, followed by OK.
struct ChoiceCase {
    const char* name;
    std::vector<Step> steps;
    Transparency atOk;
};

class BitmapMaskChoice : public BitmapMaskDialog, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(BitmapMaskChoice, ActsOnTheBitmapAtOkOnlyAndTheLastChoiceWins)
{
    // The bitmap starts with blue transparent, so that a cleared transparency shows.
    const auto image = ImageOf(Wide());
    ComPtr<qyvImage::IImageMask> mask;
    image->QueryInterface(qyvImage::IID_IImageMask, reinterpret_cast<void**>(mask.ReleaseAndGetAddressOf()));
    // Set on the image before the dialog opens, so the dialog starts from a bitmap that already
    // has a transparency.
    ASSERT_EQ(mask->SetTransparentColour(ColourRef(kBlue)), S_OK);
    const int result = Run(image.Get(), [&](CBitmapMaskDlg& dialog) {
        for (const Step step : GetParam().steps) {
            if (step == kPick) {
                Click(dialog, {20, 50});
            } else if (step == kReset) {
                Press(dialog, CBitmapMaskDlg::IDC_RESET);
            } else {
                // The answer must be in place before the press, because the press itself opens the
                // mask dialog. Accepting without a mask is the kNoMaskFile step.
                AnswerMasks(step == kMaskFile, QDialog::Accepted);
                Press(dialog, CBitmapMaskDlg::IDC_FROM_FILE);
            }
        }
        // Looks at the caller's image while the dialog is still open, with all choices made.
        EXPECT_EQ(TransparencyOf(image.Get()), ColourTransparency(kBlue)) << "nothing before OK";
        Press(dialog, CBitmapMaskDlg::IDOK);
    });
    EXPECT_EQ(result, CBitmapMaskDlg::IDOK);
    EXPECT_EQ(TransparencyOf(image.Get()), GetParam().atOk);
    // A choice changes the transparency alone; the pixels must come out equal.
    EXPECT_EQ(PictureOf(image.Get()), Wide());
}

// Where kNoTransparency is expected, the dialog must have cleared the blue set at the start;
// leaving the bitmap alone would fail. The pairs run in both orders, so neither a pick nor a mask
// can win by rank.
INSTANTIATE_TEST_SUITE_P(
    Choices, BitmapMaskChoice,
    ::testing::Values(ChoiceCase{"Pick", {kPick}, ColourTransparency(kRed)},
                      ChoiceCase{"MaskFile", {kMaskFile}, kMaskImage},
                      ChoiceCase{"MaskFileReturningNone", {kNoMaskFile}, kNoTransparency},
                      ChoiceCase{"Reset", {kReset}, kNoTransparency},
                      ChoiceCase{"PickAfterMaskFile", {kMaskFile, kPick}, ColourTransparency(kRed)},
                      ChoiceCase{"MaskFileAfterPick", {kPick, kMaskFile}, kMaskImage},
                      ChoiceCase{"ResetAfterPick", {kPick, kReset}, kNoTransparency}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BitmapMaskDialog, CancelLeavesTheBitmapUntouchedAfterEveryChoice)
{
    const auto image = ImageOf(Wide());
    // A mask really is made and accepted, so that Cancel has a mask to discard as well as a pick.
    AnswerMasks(true, QDialog::Accepted);
    const int result = Run(image.Get(), [](CBitmapMaskDlg& dialog) {
        Click(dialog, {20, 50});
        Press(dialog, CBitmapMaskDlg::IDC_FROM_FILE);
        Press(dialog, CBitmapMaskDlg::IDC_RESET);
        Press(dialog, CBitmapMaskDlg::IDCANCEL);
    });
    EXPECT_EQ(result, CBitmapMaskDlg::IDCANCEL);
    EXPECT_EQ(TransparencyOf(image.Get()), kNoTransparency);
}

// A red pick comes first in each case; mode and preview are what must hold after the mask dialog
// has closed.
struct MaskAnswerCase {
    const char* name;
    bool makeOne;
    QDialog::DialogCode answer;
    CBitmapMaskDlg::Mode mode;
    Transparency preview; // also what OK gives the bitmap
    QRgb shownOnRed;      // what the preview shows where the bitmap is red
};

class BitmapMaskAnswer : public BitmapMaskDialog, public ::testing::WithParamInterface<MaskAnswerCase> {};

TEST_P(BitmapMaskAnswer, AfterAPickTheMaskDialogsAnswerDecidesPreviewAndChoice)
{
    const MaskAnswerCase& answer = GetParam();
    const auto image = ImageOf(Wide());
    AnswerMasks(answer.makeOne, answer.answer);
    Run(image.Get(), [&](CBitmapMaskDlg& dialog) {
        Click(dialog, {20, 50});
        Press(dialog, CBitmapMaskDlg::IDC_FROM_FILE);
        EXPECT_EQ(dialog.GetMode(), answer.mode);
        // A mask bitmap is held exactly when the preview is masked by an image; a cancelled or
        // empty answer leaves none.
        EXPECT_EQ(dialog.GetMaskBitmap() != nullptr, answer.preview == kMaskImage);
        EXPECT_EQ(TransparencyOf(dialog.GetPreviewBitmap()), answer.preview);
        // The point lies on the red half. With no transparency the red must be back; with the pick
        // or a mask in force it must be covered, by whatever is painted there.
        if (answer.preview == kNoTransparency) {
            EXPECT_EQ(Shown(dialog, {20, 50}), answer.shownOnRed);
        } else {
            EXPECT_NE(Shown(dialog, {20, 50}), answer.shownOnRed);
        }
        Press(dialog, CBitmapMaskDlg::IDOK);
    });
    EXPECT_EQ(TransparencyOf(image.Get()), answer.preview);
}

// In the first case a mask is made but declined, so the red pick stays in force. In the second,
// accepting no mask still counts as a mask choice: the mode is kModeMask though the preview has no
// transparency.
INSTANTIATE_TEST_SUITE_P(
    Answers, BitmapMaskAnswer,
    ::testing::Values(MaskAnswerCase{"CancelKeepsThePick", true, QDialog::Rejected, CBitmapMaskDlg::kModeColour,
                                     ColourTransparency(kRed), kRed},
                      MaskAnswerCase{"NoMaskClearsThePreview", false, QDialog::Accepted, CBitmapMaskDlg::kModeMask,
                                     kNoTransparency, kRed},
                      MaskAnswerCase{"AMaskReplacesThePick", true, QDialog::Accepted, CBitmapMaskDlg::kModeMask,
                                     kMaskImage, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
