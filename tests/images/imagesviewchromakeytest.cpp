// The chroma-key tool of the images view: clicks, held presses and marquees change the keys of
// the selected images through the engine, one undo step a press; copy and paste keep the
// target's areas as asked; the bar's values preview and apply; a job opened read-only, an
// engine that cannot be made and a profile the engine cannot read leave the images alone.
#include "chromakeytest.h"
#include "../support/categorylog.h"

#include "document/images/imagesets.h"
#include "document/jobfile/thedocumentqzh.h"
#include "images/chromakeytoolstate.h"
#include "images/imagescommands.h"
#include "images/primatteevents.h"
#include "shell/controls/dropeffect.h"
#include "shell/controls/mousekeyflags.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <functional>

namespace {

using State = ChromaKeyToolState;

using ChromaKeyTool = ChromaKeyTest;

// The click samples the screen colour near the corner of image 0 and keys both selected images
// with it. Undoing once must clear both, so the two changes have to share one undo step.
TEST_F(ChromaKeyTool, AClickKeysEverySelectedImageAsOneUndoStep)
{
    GetChromaKeyToolState().sampleMode = State::kClick;
    GetChromaKeyToolState().operation = State::kSelectBackground;
    Select({0, 1});
    Press(0, OnImage(0, 0.05, 0.05));
    Release(0, OnImage(0, 0.05, 0.05));
    for (const int index : {0, 1}) {
        const chromakey::KeyProfile profile = Profile(index);
        EXPECT_EQ(qRgb(profile.red, profile.green, profile.blue), kScreen) << index;
        EXPECT_TRUE(Key(index).isOn);
    }
    // Image 2 is not selected, so its key must still equal a default-constructed one.
    EXPECT_EQ(Key(2), ImageChromaKey());
    ASSERT_TRUE(document->CanUndo());
    Command(ID_CHROMA_KEY_UNDO);
    EXPECT_EQ(Key(0), ImageChromaKey());
    EXPECT_EQ(Key(1), ImageChromaKey());
    // An empty history after one undo shows that the click left no second step, such as one for
    // each image.
    EXPECT_FALSE(document->CanUndo());
    Command(ID_CHROMA_KEY_REDO);
    EXPECT_EQ(Profile(1).green, 200);
}

// The press adds 10 to the spill at once and each tick adds 10 more, so a press and two ticks give
// 10 + 2 * 10 = 30. The test calls the tick handler itself and so need not wait for the timer.
TEST_F(ChromaKeyTool, AHeldMoreSpillRepeatsEveryTickUntilTheRelease)
{
    GetChromaKeyToolState().operation = State::kMoreSpill;
    Select({0});
    const QPoint point = OnImage(0, 0.05, 0.05);
    Press(0, point);
    EXPECT_EQ(Profile(0).spill, 10);
    ASSERT_TRUE(Keyer().IsChromaKeyRepeatRunning());
    EXPECT_EQ(Keyer().ChromaKeyRepeatInterval(), 200);
    Keyer().OnChromaKeyRepeat();
    Keyer().OnChromaKeyRepeat();
    EXPECT_EQ(Profile(0).spill, 30);
    Release(0, point);
    EXPECT_FALSE(Keyer().IsChromaKeyRepeatRunning());
    // A tick that arrives after the release must do nothing, so the spill stays at 30.
    Keyer().OnChromaKeyRepeat();
    EXPECT_EQ(Profile(0).spill, 30);
    // The whole press is one step.
    Command(ID_CHROMA_KEY_UNDO);
    // Had each tick pushed its own step, one undo would leave a spill of 20 here, not the default
    // key.
    EXPECT_EQ(Key(0), ImageChromaKey());
}

TEST_F(ChromaKeyTool, CleanBackgroundRunsOncePerPressAndPerMove)
{
    GetChromaKeyToolState().operation = State::kCleanBackground;
    Select({0});
    Press(0, OnImage(0, 0.05, 0.05));
    EXPECT_FALSE(Keyer().IsChromaKeyRepeatRunning());
    // The tick is called although no repeat is running, to show that the handler itself ignores it
    // for this operation.
    Keyer().OnChromaKeyRepeat();
    Move(0, OnImage(0, 0.1, 0.05));
    // The second move goes to the same point and still counts: the press and two moves make three
    // calls, and the tick and the release add none.
    Move(0, OnImage(0, 0.1, 0.05));
    Release(0, OnImage(0, 0.1, 0.05));
    // The tick after the press is the held press's repeat, which this operation has not.
    EXPECT_EQ(Calls()["CleanBackground"], 3);
}

// One way of drawing the marquee: the keys held during the move, and the shape the stored area
// must then have.
struct MarqueeCase {
    const char* name;
    unsigned flags;
    std::int32_t shape;
};

class ChromaKeyMarquee : public ChromaKeyTest, public testing::WithParamInterface<MarqueeCase> {};

TEST_P(ChromaKeyMarquee, AddsTheAreaInThousandthsOfTheImage)
{
    GetChromaKeyToolState().operation = State::kProtectArea;
    Select({0});
    Press(0, AtPixel(0, 0, 0));
    // Only the move gets the case's flags, and the stored area must keep the shape they chose
    // there.
    Move(0, AtPixel(0, 50, 25), GetParam().flags);
    Release(0, AtPixel(0, 100, 50));
    // The area ends where the button is released, not at the last move. Pixel (100, 50) is
    // expected as 500, 500, half of the image each way, whereas the move's (50, 25) would give
    // 250, 250.
    const ChromaKeyRegions expected{{GetParam().shape, 0, 0, 500, 500}};
    // The protecting operation writes to the opaque list; the garbage list must stay empty.
    EXPECT_EQ(Key(0).opaque, expected);
    EXPECT_TRUE(Key(0).garbage.isEmpty());
    EXPECT_FALSE(Key(0).isOn) << "the area alone does not switch the key on";
    Command(ID_CHROMA_KEY_UNDO);
    EXPECT_TRUE(Key(0).opaque.isEmpty());
}

// The case names become part of the test names, so they must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(ChromaKeyTool, ChromaKeyMarquee,
                         testing::Values(MarqueeCase{"AnEllipseWithoutCtrl", 0, ChromaKeyRegion::kEllipse},
                                         MarqueeCase{"ARectangleWithCtrlHeld", MK_CONTROL, ChromaKeyRegion::kRectangle}),
                         [](const testing::TestParamInfo<MarqueeCase>& info) { return info.param.name; });

TEST_F(ChromaKeyTest, EscapeGivesUpTheMarqueeBeingDrawn)
{
    GetChromaKeyToolState().operation = State::kGarbageArea;
    Select({0});
    Press(0, AtPixel(0, 0, 0));
    Move(0, AtPixel(0, 50, 25));
    const QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // False means that the view does not consume the key, so other handlers can still see it,
    // although the marquee has been given up.
    EXPECT_FALSE(view->PreTranslateMessage(escape)) << "the key goes on";
    // The release after Escape would normally finish the area. The key must stay wholly default,
    // with no garbage area added.
    Release(0, AtPixel(0, 100, 50));
    EXPECT_EQ(Key(0), ImageChromaKey());
}

// One way of pasting, and which of the source's two area lists it carries over. A false flag means
// that the target keeps its own list.
struct PasteCase {
    const char* name;
    std::function<void(ChromaKeyTest&)> paste;
    bool copiedOpaque;
    bool copiedGarbage;
};

class ChromaKeyPaste : public ChromaKeyTest, public testing::WithParamInterface<PasteCase> {
protected:
    void Paste() { GetParam().paste(*this); }
};

TEST_P(ChromaKeyPaste, KeepsTheTargetsAreasUnlessAsked)
{
    // The source and target areas differ in every list, so the checks below can tell which side
    // each list came from. The target has no opaque areas, so keeping them means an empty list.
    ImageChromaKey source;
    source.kind = ImageChromaKey::kEngineProfile;
    source.isOn = true;
    source.profile = chromakey::WriteKeyProfile(chromakey::KeyProfile());
    source.opaque = {{0, 1, 2, 3, 4}};
    source.garbage = {{1, 5, 6, 7, 8}};
    document->SetImageChromaKey(images[0], source);
    ImageChromaKey target;
    target.garbage = {{0, 10, 10, 20, 20}, {1, 30, 30, 40, 40}};
    document->SetImageChromaKey(images[1], target);
    // Closes the prepared keys as a step of their own. Without it the undo at the end could take
    // back the target's key together with the paste.
    document->PushUndoEntry();

    // Ctrl+click copies without changing the selection.
    Select({1});
    // The click lands on image 0 while image 1 stays selected, so the paste command that follows
    // has image 1 as its target.
    Press(0, OnImage(0, 0.5, 0.5), MK_CONTROL);
    EXPECT_EQ(Keyer().GetChromaKeyClipboard(), source);
    Paste();
    const ImageChromaKey pasted = Key(1);
    EXPECT_EQ(pasted.profile, source.profile);
    EXPECT_TRUE(pasted.isOn);
    // The profile and the on state come over in every case; only the two area lists depend on how
    // the paste was made.
    EXPECT_EQ(pasted.opaque, GetParam().copiedOpaque ? source.opaque : target.opaque);
    EXPECT_EQ(pasted.garbage, GetParam().copiedGarbage ? source.garbage : target.garbage);
    Command(ID_CHROMA_KEY_UNDO);
    EXPECT_EQ(Key(1), target);
}

// The modifiers build up: Shift pastes the key without areas, Ctrl adds the opaque areas, and Alt
// adds the garbage areas too. The command behaves like plain Shift.
INSTANTIATE_TEST_SUITE_P(
    ChromaKeyTool, ChromaKeyPaste,
    testing::Values(PasteCase{"ThePasteCommand", [](ChromaKeyTest& t) { t.Command(ID_CHROMA_KEY_PASTE); }, false, false},
                    PasteCase{"ShiftClick", [](ChromaKeyTest& t) { t.Press(1, t.OnImage(1, 0.5, 0.5), MK_SHIFT); }, false, false},
                    PasteCase{"ShiftCtrlClickWithTheOpaqueAreas",
                              [](ChromaKeyTest& t) { t.Press(1, t.OnImage(1, 0.5, 0.5), MK_SHIFT | MK_CONTROL); }, true,
                              false},
                    PasteCase{"ShiftCtrlAltClickWithBoth",
                              [](ChromaKeyTest& t) { t.Press(1, t.OnImage(1, 0.5, 0.5), MK_SHIFT | MK_CONTROL | MK_ALT); },
                              true, true}),
    [](const testing::TestParamInfo<PasteCase>& info) { return info.param.name; });

TEST_F(ChromaKeyTool, AutoComputeChosenTwiceKeepsItsFactorsAndLeavingItDropsThePreviews)
{
    Select({0});
    Command(ID_CHROMA_AUTO_COMPUTE);
    // The last argument is false, so the factors only feed the preview; the image's stored key is
    // not written.
    view->OnAutoComputeValues(0.25f, 0.5f, false);
    const chromakey::KeyProfile computed = *chromakey::ReadKeyProfile(view->GetPreviewProfile(images[0]));
    EXPECT_EQ(computed.tolerance, 90);
    EXPECT_EQ(computed.softness, 50);
    // Choosing the running operation again must not reset its factors, so the tolerance in the
    // preview is still 90.
    Command(ID_CHROMA_AUTO_COMPUTE);
    EXPECT_EQ(chromakey::ReadKeyProfile(view->GetPreviewProfile(images[0]))->tolerance, 90);
    EXPECT_EQ(Calls()["AutoCompute"], 1) << "the second look is the cached profile";
    // Leaving the operation drops the cached profile: the spill colour previews anew.
    Command(ID_CHROMA_PICK_SPILL_COLOR);
    const chromakey::KeyProfile picked = *chromakey::ReadKeyProfile(view->GetPreviewProfile(images[0]));
    EXPECT_EQ(picked.spillMode, 1);
    // A default tolerance shows that this preview starts from a fresh profile; a leftover one
    // would still carry 90.
    EXPECT_EQ(picked.tolerance, chromakey::KeyProfile().tolerance);
    // Applied, the computed profile replaces the image's areas.
    Command(ID_CHROMA_AUTO_COMPUTE);
    ImageChromaKey withAreas;
    withAreas.opaque = {{0, 1, 1, 2, 2}};
    document->SetImageChromaKey(images[0], withAreas);
    // Makes the areas a step before the computed profile, so that the undo below stops at them.
    document->PushUndoEntry();
    view->OnAutoComputeValues(0.25f, 0.5f, true);
    EXPECT_TRUE(Key(0).opaque.isEmpty());
    EXPECT_EQ(Profile(0).tolerance, 90);
    // One undo brings the areas back.
    Command(ID_CHROMA_KEY_UNDO);
    EXPECT_EQ(Key(0), withAreas);
}

// Undo is refused for two separate reasons: an empty history, and another tool being chosen while
// there is a step to undo. The beep count adds up over the test, hence 1 and then 2.
TEST_F(ChromaKeyTool, UndoBeepsOutsideTheToolAndWithNothingToUndo)
{
    Command(ID_CHROMA_KEY_UNDO);
    EXPECT_EQ(Keyer().beeps, 1);
    GetChromaKeyToolState().sampleMode = State::kClick;
    Select({0});
    // The sample is written on the press itself, so there is a step to undo without any release.
    Press(0, OnImage(0, 0.05, 0.05));
    view->SetTool(CImagesView::kCropTool);
    Command(ID_CHROMA_KEY_UNDO);
    EXPECT_EQ(Keyer().beeps, 2);
    // The key made by the click is still there, so the refused command did not reach the
    // document's history.
    EXPECT_EQ(Key(0).kind, ImageChromaKey::kEngineProfile);
    CCmdUI update(ID_CHROMA_KEY_UNDO);
    view->OnCmdMsg(ID_CHROMA_KEY_UNDO, &update);
    EXPECT_FALSE(update.IsEnabled());
}

// The factory returns a null engine. A click, an algorithm choice, a spill choice and an applied
// fine tuning each need to cope with that and leave the keys at their defaults.
TEST_F(ChromaKeyTool, AFailingEngineFactoryLeavesEveryImageAsItWas)
{
    SetChromaKeyEngineFactory([] { return std::unique_ptr<ChromaKeyEngine>(); });
    GetChromaKeyToolState().sampleMode = State::kClick;
    Select({0, 1});
    Press(0, OnImage(0, 0.05, 0.05));
    Command(ID_CHROMA_ALGORITHM_1);
    Command(ID_CHROMA_SPILL_DEFOCUS);
    view->OnFineTuneProfile(chromakey::WriteKeyProfile(chromakey::KeyProfile()), true);
    for (const int index : {0, 1, 2})
        EXPECT_EQ(Key(index), ImageChromaKey()) << index;
}

// One image with a bad profile must not stop the others: the same click leaves image 0 exactly as
// stored and still keys image 1.
TEST_F(ChromaKeyTool, AProfileTheEngineCannotReadIsLoggedAndKeysNothing)
{
    ImageChromaKey unreadable;
    unreadable.kind = ImageChromaKey::kEngineProfile;
    unreadable.isOn = true;
    unreadable.profile = "not a profile";
    document->SetImageChromaKey(images[0], unreadable);
    // Made before the click, so that it is in place when the message is written.
    const CategoryLog log("brevanto.images");
    GetChromaKeyToolState().sampleMode = State::kClick;
    Select({0, 1});
    Press(0, OnImage(0, 0.05, 0.05));
    EXPECT_EQ(Key(0), unreadable);
    EXPECT_EQ(Profile(1).green, 200);
    EXPECT_FALSE(log.Kept().isEmpty());
}

// What the tool writes, over a job opened read-only: nothing changes.
struct ReadOnlyCase {
    // The name ends up in the test's name; the function makes one kind of edit through the
    // fixture.
    const char* name;
    std::function<void(ChromaKeyTest&)> edit;
};

class ChromaKeyReadOnly : public ChromaKeyTest, public testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ChromaKeyReadOnly, ChangesNoKey)
{
    // Image 0 gets a full key with an area and image 1 stays default, so the edits have something
    // to overwrite, copy or remove.
    ImageChromaKey stored;
    stored.kind = ImageChromaKey::kEngineProfile;
    stored.isOn = true;
    stored.profile = chromakey::WriteKeyProfile(chromakey::KeyProfile());
    stored.garbage = {{0, 1, 2, 3, 4}};
    document->SetImageChromaKey(images[0], stored);
    // The key must be in the file before the job is closed, or the reopened job would not hold it.
    Run(filecommandtest::kSave);
    // The view is dropped before its document closes the job; a new one is made after the
    // reopening.
    view.reset();
    ASSERT_TRUE(document->CloseJob());
    ASSERT_TRUE(document->OpenJob(JobPath(QStringLiteral("Cells.qzh")), CTheDocumentQZH::kOpenReadOnly));
    ASSERT_TRUE(document->IsReadOnly());
    // The fixture's list is filled again from the reopened job, because the helpers address images
    // by their index in it.
    const ImageIdList reopened = document->GetImages(kGroupImages);
    images.assign(reopened.begin(), reopened.end());
    MakeView();
    Select({0, 1});
    GetParam().edit(*this);
    EXPECT_EQ(Key(0), stored);
    EXPECT_EQ(Key(1), ImageChromaKey());
    // Refused edits must not leave an empty undo step either.
    EXPECT_FALSE(document->CanUndo());
}

INSTANTIATE_TEST_SUITE_P(
    ChromaKeyTool, ChromaKeyReadOnly,
    testing::Values(
        ReadOnlyCase{"ASample",
                     [](ChromaKeyTest& t) {
                         GetChromaKeyToolState().sampleMode = State::kClick;
                         t.Press(0, t.OnImage(0, 0.05, 0.05));
                     }},
        ReadOnlyCase{"AnArea",
                     [](ChromaKeyTest& t) {
                         GetChromaKeyToolState().operation = State::kGarbageArea;
                         t.Press(0, t.OnImage(0, 0.1, 0.1));
                         t.Release(0, t.OnImage(0, 0.4, 0.4));
                     }},
        ReadOnlyCase{"APaste",
                     [](ChromaKeyTest& t) {
                         t.Command(ID_CHROMA_KEY_COPY);
                         // With all three modifiers this paste would take the profile and both
                         // area lists, the most a click can change.
                         t.Press(1, t.OnImage(1, 0.5, 0.5), MK_SHIFT | MK_CONTROL | MK_ALT);
                         t.Command(ID_CHROMA_KEY_PASTE);
                     }},
        ReadOnlyCase{"TheAlgorithm", [](ChromaKeyTest& t) { t.Command(ID_CHROMA_ALGORITHM_2); }},
        ReadOnlyCase{"TheSpill", [](ChromaKeyTest& t) { t.Command(ID_CHROMA_SPILL_COMPLEMENT); }},
        ReadOnlyCase{"TheBarsApply",
                     [](ChromaKeyTest& t) {
                         // The bar's values travel as an event fired at the application, not as a
                         // direct call on the view, so this case covers that route too.
                         TmpPrimatte applied(chromakey::WriteKeyProfile(chromakey::KeyProfile()), 1);
                         t.application.Fire(applied);
                     }}),
    [](const testing::TestParamInfo<ReadOnlyCase>& info) { return info.param.name; });

// What a cell shows in each view mode over a key of the screen colour: the screen is gone
// where the key shows and the subject stays.
TEST_F(ChromaKeyTool, TheCellsShowTheImageTheMatteAndTheKeyedImage)
{
    GetChromaKeyToolState().sampleMode = State::kClick;
    Select({0});
    Press(0, OnImage(0, 0.05, 0.05));
    // Both points are in the list's coordinates, while DrawCell returns a picture of the cell
    // alone; hence the cell's top left corner is subtracted below.
    const QPoint screen = OnImage(0, 0.1, 0.5);
    const QPoint subject = OnImage(0, 0.5, 0.5);
    const auto shown = [&](std::int32_t mode) {
        view->SetChromaKeyViewMode(mode);
        const QImage cell = Keyer().DrawCell(0, Cell(0).size());
        // The mask drops the alpha byte so that only the colour is compared: qRgb(200, 40, 30) is
        // 0xFFC8281E and becomes 0xC8281E.
        return std::pair{cell.pixel(screen - Cell(0).topLeft()) & 0xFFFFFF, cell.pixel(subject - Cell(0).topLeft()) & 0xFFFFFF};
    };
    const auto [unkeyedScreen, unkeyedSubject] = shown(State::kUnkeyed);
    EXPECT_EQ(unkeyedScreen, kScreen & 0xFFFFFF);
    EXPECT_EQ(unkeyedSubject, qRgb(200, 40, 30) & 0xFFFFFF);
    const auto [keyedScreen, keyedSubject] = shown(State::kKeyed);
    // Only the loss of the screen colour is checked here, not what shows in its place.
    EXPECT_NE(keyedScreen, kScreen & 0xFFFFFF);
    EXPECT_EQ(keyedSubject, qRgb(200, 40, 30) & 0xFFFFFF);
    // The matte, inverted: the cleared screen dark, the kept subject... after the inversion
    // the kept subject is black and the cleared screen white.
    const auto [matteScreen, matteSubject] = shown(State::kMatte);
    EXPECT_EQ(matteSubject, 0u);
    EXPECT_EQ(matteScreen, 0xFFFFFFu);
}

} // namespace

namespace {

// The right button chooses what the cells show; the choice already made takes the one it
// came from.
TEST_F(ChromaKeyTool, TheRightButtonTogglesTheViewMode)
{
    // Sends a right press with the given modifiers to cell 0 and returns the view mode it leaves
    // behind.
    const auto right = [this](unsigned flags) {
        view->OnCellRButtonDown(&Cells(), 0, Cell(0), MK_RBUTTON | flags, OnImage(0, 0.5, 0.5));
        return GetChromaKeyToolState().viewMode;
    };
    // Each press starts from the mode the last one left, so the order matters: matte, keyed,
    // unkeyed, back to keyed, then over the background.
    EXPECT_EQ(right(MK_CONTROL), State::kMatte);
    EXPECT_EQ(right(MK_CONTROL | MK_SHIFT), State::kKeyed);
    EXPECT_EQ(right(0), State::kUnkeyed);
    EXPECT_EQ(right(0), State::kKeyed) << "the mode chosen before the unkeyed one";
    EXPECT_EQ(right(MK_SHIFT), State::kOnBackground);
}

} // namespace
