// The images view on the job's events: requests answered from its selection, selection by
// scanned code and command line, cells kept while a button is held or a batch runs.
#include "imagesjobtest.h"

#include "document/documentevents.h"
#include "document/images/imageevents.h"
#include "document/settings/appevents.h"
#include "document/settings/options.h"
#include "images/cellcolors.h"
#include "shell/barcodeevents.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// A view that counts its beeps in place of sounding them.
class CountingView : public AllImagesView {
public:
    using AllImagesView::AllImagesView;
    // Raised by Beep() and read twice in the scan test: right after the event, when it must still
    // be 0, and again after a wait.
    int beeps = 0;

protected:
    void Beep() override { ++beeps; }
};

// Ties a row of images to a view of their cells. Tests speak of images by number from 1, so number
// n is images[n - 1] and, until an image is removed, the cell at index n - 1.
class ImagesViewEvents : public ImagesJobTest {
protected:
    // A job of `count` images, shown by an active view.
    CountingView& ShowImages(int count)
    {
        // The images are in the document before the view exists, so the view gets them from the
        // document and not from added events. Twenty images take the red value up to 190, so the
        // colours stay distinct and in range.
        for (int i = 0; i < count; ++i)
            images.push_back(AddSolidImage(*document, qRgb(10 * i, 80, 120), 40, 30));
        shown = std::make_unique<CountingView>(document.get());
        shown->resize(400, 300);
        shown->Create();
        // Activation comes before the refresh because an inactive view puts its reloads off until
        // it is activated.
        shown->SetActive(true);
        shown->Refresh();
        return *shown;
    }
    COwnerCellCtl& Cells() { return *shown->GetListCtl(); }
    // The numbers (from 1) of the selected cells, in cell order.
    std::vector<int> SelectedNumbers()
    {
        // Walks the cells by index, so the result is ascending whatever order the cells were
        // selected in. The order of selection can be checked through the answer to an
        // ImageSelectionRequestEvent instead.
        std::vector<int> numbers;
        for (int index = 0; index < Cells().GetCount(); ++index) {
            if (Cells().IsSelected(COwnerCellCtl::CellRef::ByIndex(index)) != 0)
                numbers.push_back(index + 1);
        }
        return numbers;
    }
    std::vector<int> NumbersOf(const QList<CObjectID>& ids)
    {
        std::vector<int> numbers;
        // An id that is not in images comes out as images.size() + 1, for example 11 with ten
        // images, so a wrong id shows up as a mismatch and not as a valid number.
        for (const CObjectID& id : ids)
            numbers.push_back(int(std::find(images.begin(), images.end(), id) - images.begin()) + 1);
        return numbers;
    }
    void TearDown() override
    {
        // The view was built on the document's raw pointer, so it goes before the base fixture is
        // torn down.
        shown.reset();
        ImagesJobTest::TearDown();
    }

    // In the order of adding. Entries stay here after their image is removed from the document, so
    // tests can still name what a removal should leave behind.
    std::vector<CObjectID> images;
    std::unique_ptr<CountingView> shown;
};

TEST_F(ImagesViewEvents, ASelectionRequestIsAnsweredInTheOrderTheCellsWereSelected)
{
    CountingView& view = ShowImages(10);
    // With nothing selected the request still counts as answered: the kind is 0 and the id stays
    // empty.
    ImageSelectionRequestEvent none;
    document->Fire(none);
    EXPECT_TRUE(none.Answered);
    EXPECT_EQ(none.Kind, 0);
    EXPECT_TRUE(none.ImageID.isEmpty());

    // Each call adds a cell to the selection. The order 5, 2, 9 is neither ascending nor
    // descending, so an answer sorted by cell would fail the check below.
    for (const int number : {5, 2, 9})
        Cells().SetCellSelected(COwnerCellCtl::CellRef::ByIndex(number - 1), true);
    ImageSelectionRequestEvent several;
    document->Fire(several);
    EXPECT_TRUE(several.Answered);
    EXPECT_EQ(several.Kind, 2);
    EXPECT_EQ(NumbersOf(several.ImageIDs), (std::vector<int>{5, 2, 9}));

    // Selecting one image replaces the three selected before. The kind drops from 2 to 1, and the
    // answer is read from ImageID in place of the list ImageIDs.
    view.SelectImage(images[6]);
    ImageSelectionRequestEvent one;
    document->Fire(one);
    EXPECT_EQ(one.Kind, 1);
    EXPECT_EQ(one.ImageID, images[6]);
}

// Type 0 asks for all images, 1 for those from the first selected to the end, 2 for the selected
// ones and 3 for the one after the first selected. Another type gets an empty answer.
struct SetRequestCase {
    const char* name;
    std::int32_t type;
    std::vector<int> selected; // numbers, in the order selected
    std::vector<int> answer;
};

class ImagesViewSetRequests : public ImagesViewEvents, public testing::WithParamInterface<SetRequestCase> {};

TEST_P(ImagesViewSetRequests, AnswerInCellOrderAndAlwaysMarkTheRequestAnswered)
{
    ShowImages(10);
    for (const int number : GetParam().selected)
        Cells().SetCellSelected(COwnerCellCtl::CellRef::ByIndex(number - 1), true);
    ImageSetRequestEvent request(GetParam().type);
    document->Fire(request);
    // Holds for the empty answers too, such as the unknown type 7, so the sender can tell "no
    // images" from "nobody answered".
    EXPECT_TRUE(request.Answered);
    EXPECT_EQ(NumbersOf(request.ImageIDs), GetParam().answer);
}

// "First selected" means the lowest cell and not the one picked first: {7, 3} starts the rest at
// 3, and {4, 8} gives 5 as the next. After the last cell there is no wrap: 10 of 10 gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Types, ImagesViewSetRequests,
    testing::Values(SetRequestCase{"AllWithoutSelection", 0, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                    SetRequestCase{"RestFromTheFirstSelected", 1, {7, 3}, {3, 4, 5, 6, 7, 8, 9, 10}},
                    SetRequestCase{"RestWithoutSelection", 1, {}, {}},
                    SetRequestCase{"SelectedInCellOrder", 2, {9, 2, 5}, {2, 5, 9}},
                    SetRequestCase{"NextAfterTheFirstSelected", 3, {4, 8}, {5}},
                    SetRequestCase{"NextOnTheLast", 3, {10}, {}},
                    SetRequestCase{"AnUnknownType", 7, {1}, {}}),
    [](const testing::TestParamInfo<SetRequestCase>& info) { return std::string(info.param.name); });

struct ScanCase {
    const char* name;
    bool barcode; // else a command-line flag
    const char* text;
    std::vector<int> selected; // empty: the selection stays on image 1
    bool beeps;
};

class ImagesViewScans : public ImagesViewEvents, public testing::WithParamInterface<ScanCase> {};

TEST_P(ImagesViewScans, SelectTheImageTheCodeNamesOrBeepAfterAPause)
{
    CountingView& view = ShowImages(20);
    // Image 1 starts out selected, so a code that finds nothing can be seen to leave the selection
    // alone.
    view.SelectImage(images[0]);
    const QString text = QString::fromUtf8(GetParam().text);
    if (GetParam().barcode) {
        BCImageEvent scan(text);
        document->Fire(scan);
    } else {
        CmdLineParamEvent flag(text);
        document->Fire(flag);
    }
    const std::vector<int> expected = GetParam().selected.empty() ? std::vector<int>{1} : GetParam().selected;
    EXPECT_EQ(SelectedNumbers(), expected);
    // The beep waits for the scanner's own sound.
    EXPECT_EQ(view.beeps, 0);
    // qWait keeps the event loop running, which a delayed beep needs in order to fire. The wait
    // must stay longer than the view's delay, or the cases that expect a beep fail.
    QTest::qWait(300);
    EXPECT_EQ(view.beeps, GetParam().beeps ? 1 : 0);
}

// The two sources differ on failure: a barcode that names no image beeps, as N40 does among twenty
// images, while a flag that is too short or of another form is ignored silently. Letter case does
// not matter in either.
INSTANTIATE_TEST_SUITE_P(
    Codes, ImagesViewScans,
    testing::Values(ScanCase{"SlashNumberWithoutSuchName", true, "/17", {17}, false},
                    ScanCase{"NumberLetterLowerCase", true, "n3", {3}, false},
                    ScanCase{"NumberOutsideTheJob", true, "N40", {}, true},
                    ScanCase{"AnotherKindLetter", true, "X12", {}, true},
                    ScanCase{"NoData", true, "", {}, true},
                    ScanCase{"FlagByNumber", false, "FIN12", {12}, false},
                    ScanCase{"FlagInLowerCase", false, "fin5", {5}, false},
                    ScanCase{"FlagTooShort", false, "fi", {}, false},
                    ScanCase{"FlagOfAnotherForm", false, "FIX5", {}, false}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// A press on a cell holds back changes to the cells. The count stays at 3 until the button goes
// up; then the fourth cell appears and becomes the selection.
TEST_F(ImagesViewEvents, AnImageAddedWhileTheButtonIsHeldGetsItsCellAfterTheRelease)
{
    CountingView& view = ShowImages(3);
    const QRect cell = Cells().GetCellRect(0);
    view.OnCellLButtonDown(&Cells(), 0, cell, 0, cell.center());
    const CObjectID added = AddSolidImage(*document, qRgb(1, 2, 3), 40, 30);
    ImageAddedEvent follow(added, true);
    view.OnEvent(document.get(), follow);
    EXPECT_EQ(Cells().GetCount(), 3);
    view.OnCellLButtonUp(&Cells(), 0, cell, 0, cell.center());
    EXPECT_EQ(Cells().GetCount(), 4);
    EXPECT_EQ(SelectedNumbers(), (std::vector<int>{4}));
}

TEST_F(ImagesViewEvents, RemovedImagesKeepEmptyCellsUntilTheBatchEnds)
{
    CountingView& view = ShowImages(4);
    ImageMultipleBeginEvent begin;
    document->Fire(begin);
    // Inside the batch the removed image's cell stays, so the count is still 4 and the later cells
    // keep their indexes.
    document->RemoveImages(ImageIdList{images[1]});
    ASSERT_EQ(Cells().GetCount(), 4);
    const QImage empty = view.DrawCell(1);
    // The mask drops the alpha byte of the pixel, leaving the red, green and blue to compare with
    // the colour for an empty cell.
    EXPECT_EQ(empty.pixel(100, 110) & 0xFFFFFF, GetCellColors().Void);
    ImageMultipleEndEvent end;
    document->Fire(end);
    EXPECT_EQ(Cells().GetCount(), 3);
    // The end of the batch closes the gap: image 3 moves from index 2 to index 1.
    EXPECT_EQ(view.GetImageIdAt(1), images[2]);
}

TEST_F(ImagesViewEvents, AnInactiveViewSelectsOnActivationTheLastRequestMade)
{
    CountingView& view = ShowImages(6);
    view.SetActive(false);
    // The request is kept while the view is inactive. No cell is selected until SetActive(true)
    // applies it.
    view.SelectImages({images[1], images[4]});
    EXPECT_TRUE(SelectedNumbers().empty());
    view.SetActive(true);
    EXPECT_EQ(SelectedNumbers(), (std::vector<int>{2, 5}));

    view.SetActive(false);
    view.SelectImages({images[0], images[2]});
    // This replaces the pending request for images 1 and 3 and is not added to it, so activation
    // selects image 6 alone.
    view.SelectImage(images[5]);
    view.SetActive(true);
    EXPECT_EQ(SelectedNumbers(), (std::vector<int>{6}));
}

TEST_F(ImagesViewEvents, AReloadWaitsForTheActivationAndACloseEmptiesTheView)
{
    CountingView& view = ShowImages(3);
    view.SetActive(false);
    AddSolidImage(*document, qRgb(1, 2, 3), 40, 30);
    // One image added and one removed leave three, the same number as before, so the count alone
    // would not prove a reload. The check that cell 0 now holds images[1] does.
    document->RemoveImages(ImageIdList{images[0]});
    ImageMultipleEndEvent end;
    document->Fire(end);
    view.SetActive(true);
    EXPECT_EQ(Cells().GetCount(), 3);
    EXPECT_EQ(view.GetImageIdAt(0), images[1]);

    FileCloseEvent closed;
    // The event goes straight to the view and the job itself stays open. The document still holds
    // three images, so the empty view after Reload() comes from the view's closed state and not
    // from a lack of images.
    view.OnEvent(document.get(), closed);
    EXPECT_EQ(Cells().GetCount(), 0);
    EXPECT_FALSE(Cells().isEnabled());
    // Nothing is shown again until a job is opened.
    view.Reload();
    EXPECT_EQ(Cells().GetCount(), 0);
    FileOpenEvent opened;
    view.OnEvent(document.get(), opened);
    EXPECT_EQ(Cells().GetCount(), 3);
    EXPECT_TRUE(Cells().isEnabled());
}

// A paint leaves the pictures to the idle passes: each draws one put-off cell and asks for
// another pass while cells wait, so that the thumbnails show without any input.
TEST_F(ImagesViewEvents, TheIdlePassesDrawTheCellsAPaintPutOff)
{
    CountingView& view = ShowImages(3);
    view.show();
    // Grabbing renders the view at once, which provides the paint that puts the cells off without
    // waiting for the window system.
    view.grab();
    int passes = 0;
    // The limit of 10 keeps a view that asks for more passes forever from hanging the test. The
    // count includes the last pass, which asks for no more, so a result above 1 means that at
    // least one pass asked for another.
    for (bool more = true; more && passes < 10; ++passes) {
        IdleTimeEvent idle;
        view.OnEvent(nullptr, idle);
        more = idle.MoreIdle;
    }
    EXPECT_GT(passes, 1) << "no cell waited for an idle pass";
    EXPECT_LT(passes, 10) << "the passes never ended";
    EXPECT_FALSE(Cells().OnIdle()) << "a put-off cell is still waiting";
}

TEST_F(ImagesViewEvents, AnEventOfAnotherClassOrSelectKindChangesNothing)
{
    CountingView& view = ShowImages(3);
    view.SelectImage(images[1]);
    // The event names images 1 and 3 while image 2 is selected, so acting on either argument would
    // change the selection and be noticed.
    ImageSelectEvent otherKind(2, images[0], {images[2]}, 0);
    document->Fire(otherKind);
    ImageFolderEvent unrelated;
    document->Fire(unrelated);
    EXPECT_EQ(SelectedNumbers(), (std::vector<int>{2}));
    EXPECT_EQ(Cells().GetCount(), 3);
}

// The colour steps the view asks of the correction bar.
class ColorStepSink : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        if (const auto* correct = dynamic_cast<ImageDoColorCorrectEvent*>(&event))
            steps.emplace_back(correct->Component, correct->Step);
        return false;
    }
    // Component and step in the order received. In the cases below, component 1 goes with red, 3
    // with blue, 5 with contrast and 6 with saturation; the step is 1 for up and -1 for down.
    std::vector<std::pair<std::int32_t, std::int32_t>> steps;
};

struct KeypadCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::int32_t assignment; // stored for every keypad key
    bool consumed;
    std::pair<std::int32_t, std::int32_t> step;
};

class ImagesViewKeypad : public ImagesViewEvents, public testing::WithParamInterface<KeypadCase> {};

TEST_P(ImagesViewKeypad, AnAssignedKeypadKeyStepsItsColourAndIsConsumed)
{
    CountingView& view = ShowImages(2);
    GetOptions().UseNumericKeyboard = true;
    // Every key gets the same assignment, so the cases do not depend on which entry of the table
    // belongs to which key.
    GetOptions().KeypadCorrection.fill(GetParam().assignment);
    ColorStepSink sink;
    document->Connect(&sink);
    const QKeyEvent key(QEvent::KeyPress, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(view.PreTranslateMessage(key), GetParam().consumed);
    using Steps = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // A consumed key must give exactly one step; a key that is not consumed must give none.
    EXPECT_EQ(sink.steps, GetParam().consumed ? Steps{GetParam().step} : Steps{});
    document->Disconnect(&sink);
}

// The keypad modifier tells the two 4 keys apart: with it the key steps red, without it the key
// passes through. The stored value 13 lies past the known assignments and acts like no assignment.
INSTANTIATE_TEST_SUITE_P(
    Keys, ImagesViewKeypad,
    testing::Values(KeypadCase{"DigitRedUp", Qt::Key_4, Qt::KeypadModifier, kKeypadRedUp, true, {1, 1}},
                    KeypadCase{"StarContrastDown", Qt::Key_Asterisk, Qt::KeypadModifier, kKeypadContrastDown, true, {5, -1}},
                    KeypadCase{"DotSaturationUp", Qt::Key_Period, Qt::KeypadModifier, kKeypadSaturationUp, true, {6, 1}},
                    KeypadCase{"SlashBlueDown", Qt::Key_Slash, Qt::KeypadModifier, kKeypadBlueDown, true, {3, -1}},
                    KeypadCase{"AssignedNothing", Qt::Key_0, Qt::KeypadModifier, kKeypadNothing, false, {}},
                    KeypadCase{"StoredPastTheTable", Qt::Key_0, Qt::KeypadModifier, 13, false, {}},
                    KeypadCase{"TheMainKeyboardsDigit", Qt::Key_4, Qt::NoModifier, kKeypadRedUp, false, {}}),
    [](const testing::TestParamInfo<KeypadCase>& info) { return std::string(info.param.name); });

TEST_F(ImagesViewEvents, ThePassedOnDirectionKeysMoveTheSelectionOnlyWhenSwitchedOn)
{
    CountingView& view = ShowImages(4);
    view.SelectImage(images[0]);
    MessageEvent off(QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
    document->Fire(off);
    EXPECT_FALSE(off.Handled);
    EXPECT_EQ(SelectedNumbers(), (std::vector<int>{1}));

    GetOptions().ArrowKeysSelectImages = true;
    MessageEvent on(QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
    document->Fire(on);
    EXPECT_TRUE(on.Handled);
    EXPECT_EQ(SelectedNumbers(), (std::vector<int>{2}));
    // The option is still on here, so this shows that it covers the direction keys and leaves
    // letters to others.
    MessageEvent letter(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    document->Fire(letter);
    EXPECT_FALSE(letter.Handled);
}

struct DeviceKeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool handled;
    std::vector<std::pair<std::int32_t, std::int32_t>> steps;
    double cropX;          // of the first image, from 0
    std::vector<int> selected; // from image 2 selected
};

class ImagesViewDeviceKeys : public ImagesViewEvents, public testing::WithParamInterface<DeviceKeyCase> {};

TEST_P(ImagesViewDeviceKeys, StepColoursCropsAndSelectionOnlyWhenSwitchedOn)
{
    CountingView& view = ShowImages(3);
    // The middle of three images is selected, so both the previous and the next one exist for the
    // keys that move the selection.
    view.SelectImage(images[1]);
    ColorStepSink sink;
    document->Connect(&sink);
    const QKeyEvent key(QEvent::KeyPress, GetParam().key, GetParam().modifiers);
    // The sink is already connected, so a step sent while the option is off would also spoil the
    // comparison of steps below.
    EXPECT_FALSE(view.PreTranslateMessage(key)) << "switched off";
    GetOptions().UseCaptureDevice = true;
    EXPECT_EQ(view.PreTranslateMessage(key), GetParam().handled);
    EXPECT_EQ(sink.steps, GetParam().steps);
    // The crop is read from images[1], the selected image. Shift with G moves it from 0 to 0.01.
    EXPECT_DOUBLE_EQ(document->GetImageCropScaleForView(images[1], CObjectID()).CropX, GetParam().cropX);
    EXPECT_EQ(SelectedNumbers(), GetParam().selected);
    document->Disconnect(&sink);
}

// C is consumed without any step, crop change or move of the selection. Ctrl with R is left alone,
// although R by itself steps red up.
INSTANTIATE_TEST_SUITE_P(
    Keys, ImagesViewDeviceKeys,
    testing::Values(DeviceKeyCase{"RStepsRedUp", Qt::Key_R, Qt::NoModifier, true, {{1, 1}}, 0.0, {2}},
                    DeviceKeyCase{"ShiftGMovesTheCropRight", Qt::Key_G, Qt::ShiftModifier, true, {}, 0.01, {2}},
                    DeviceKeyCase{"ShiftedCommaStepsContrastDown", Qt::Key_Less, Qt::ShiftModifier, true, {{5, -1}}, 0.0, {2}},
                    DeviceKeyCase{"SlashSelectsThePrevious", Qt::Key_Slash, Qt::NoModifier, true, {}, 0.0, {1}},
                    DeviceKeyCase{"BackslashSelectsTheNext", Qt::Key_Backslash, Qt::NoModifier, true, {}, 0.0, {3}},
                    DeviceKeyCase{"CIsSwallowed", Qt::Key_C, Qt::NoModifier, true, {}, 0.0, {2}},
                    DeviceKeyCase{"WithCtrlNothing", Qt::Key_R, Qt::ControlModifier, false, {}, 0.0, {2}},
                    DeviceKeyCase{"AnotherLetter", Qt::Key_Q, Qt::NoModifier, false, {}, 0.0, {2}}),
    [](const testing::TestParamInfo<DeviceKeyCase>& info) { return std::string(info.param.name); });

} // namespace
