// The correction bar beside the images view over a job file: what its fields show of the
// selected images, what its edits, resets, steps and "Apply to" commands write, its image
// views, its keys, and a job opened read-only left as stored.
#include "imagecorrectdlgtest.h"

#include "document/documentevents.h"
#include "document/images/imageevents.h"
#include "document/images/imagesets.h"
#include "document/images/newimagedefaults.h"
#include "document/settings/options.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/buttonst.h"
#include "shell/controls/menulist.h"
#include "shell/controls/sliderbutton.h"
#include "shell/modalrunner.h"

#include <QTest>

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>

#include <functional>

using Bar = CImageCorrectDlg;

void ImageCorrectBarTest::SetUp()
{
    // The base set-up comes first because the images are added to its document. Each image's place
    // in the vector is also its index in the view, which is why tests pair Select({0}) with
    // images[0].
    ImagesJobTest::SetUp();
    for (int number = 0; number < 3; ++number)
        images.push_back(AddSolidImage(*document, qRgb(40 * number, 90, 120), 60, 80));
}

void ImageCorrectBarTest::TearDown()
{
    // The bar was given a plain pointer to the document, so it goes before the base class tears
    // the job down.
    bar.reset();
    ImagesJobTest::TearDown();
}

CImageCorrectDlg& ImageCorrectBarTest::MakeBar()
{
    // The view is made active and filled before the bar exists. The job was opened back in SetUp,
    // so the bar is sent its FileOpenEvent by hand. Field, Type and Select-driven checks need this
    // call first.
    View().SetActive(true);
    View().Refresh();
    bar = std::make_unique<CImageCorrectDlg>(document.get());
    EXPECT_TRUE(bar->Create(nullptr, Qt::LeftDockWidgetArea, Bar::IDD_IMAGE_CORRECT));
    FileOpenEvent opened;
    bar->OnEvent(document.get(), opened);
    return *bar;
}

void ImageCorrectBarTest::Select(std::initializer_list<int> indexes)
{
    // The first index replaces the selection and the later ones add to it. After Select({0, 3}), a
    // call of Select({3}) leaves only cell 3 selected. An empty list changes nothing.
    bool first = true;
    for (const int index : indexes) {
        if (first)
            View().GetListCtl()->SetSelection(COwnerCellCtl::CellRef::ByIndex(index), false);
        else
            View().GetListCtl()->SetCellSelected(COwnerCellCtl::CellRef::ByIndex(index), true);
        first = false;
    }
}

wcSliderButton& ImageCorrectBarTest::Field(int id)
{
    // The bar must have been made and the id must be one of its fields, since both pointers are
    // followed unchecked.
    return *bar->GetField(id);
}

void ImageCorrectBarTest::Type(int id, const QString& text)
{
    // The text is set directly instead of through key events, so this also works on a disabled
    // field, which the test with nothing selected relies on.
    Field(id).setText(text);
    // Leaving the box pulls what was typed into range.
    Field(id).Validate(true);
}

void ImageCorrectBarTest::SetCrop(const CObjectID& image, double x, double y, double scale)
{
    // The record starts from its defaults, so it carries no trim. The empty id passed as the view
    // stands for the image's own crop, apart from any named view.
    ImageCropScale crop;
    crop.CropX = x;
    crop.CropY = y;
    crop.Scale = scale;
    document->SetImageView(image, CObjectID(), crop);
}

void ImageCorrectBarTest::SetColors(const CObjectID& image, std::int32_t red, std::int32_t contrast)
{
    // Every component other than red and contrast is passed at its default.
    CColorCorrection colors;
    colors.Red = red;
    colors.Contrast = contrast;
    document->SetImageColorCorrection(image, colors);
}

namespace {

using ImageCorrectBar = ImageCorrectBarTest;

// What the fields show of one image's stored crop and scale: the size, X and Y in hundredths
// toward zero, Y upward.
struct ShownCropCase {
    const char* name;
    // The stored values are fractions, where a scale of 1.0 is shown as 100.
    double scale;
    double x;
    double y;
    // The expected field values are whole numbers. The sign of shownY is the opposite of y's.
    int size;
    int shownX;
    int shownY;
};

class ImageCorrectBarShownCrop : public ImageCorrectBarTest, public testing::WithParamInterface<ShownCropCase> {};

TEST_P(ImageCorrectBarShownCrop, InWholeHundredthsTowardZero)
{
    const ShownCropCase& c = GetParam();
    // The crop is stored before the bar is made, so the fields can only have got their values by
    // reading the job.
    SetCrop(images[0], c.x, c.y, c.scale);
    MakeBar();
    Select({0});
    ASSERT_EQ(bar->GetSelectionMode(), Bar::kOneImage);
    EXPECT_EQ(Field(Bar::IDC_SIZE).GetValue(), c.size);
    EXPECT_EQ(Field(Bar::IDC_OFFSET_X).GetValue(), c.shownX);
    EXPECT_EQ(Field(Bar::IDC_OFFSET_Y).GetValue(), c.shownY);
    // Only %1 is replaced by arg; the last percent sign stays as text, so 123 gives "123%".
    EXPECT_EQ(Field(Bar::IDC_SIZE).text(), QStringLiteral("%1%").arg(c.size));
}

// Rounding is toward zero: -0.567 must give -56, where rounding down would give -57. In the second
// case 0.29 times 100 is slightly under 29 in a double, and a bare cast to int would show 28, so
// the conversion has to allow for that.
INSTANTIATE_TEST_SUITE_P(
    Fields, ImageCorrectBarShownCrop,
    testing::Values(ShownCropCase{"Truncated", 1.234, -0.567, 0.25, 123, -56, -25},
                    // Hundredths that binary fractions hold a little below their value.
                    ShownCropCase{"StoredHundredths", 1.15, 0.29, -0.57, 115, 29, 57}),
    [](const testing::TestParamInfo<ShownCropCase>& info) { return std::string(info.param.name); });

TEST_F(ImageCorrectBar, OneImageRotationIsShownInHalfDegreesTheOtherWayAndTypedValuesAreClamped)
{
    document->SetImageRotation(images[0], 7);
    MakeBar();
    Select({0});
    // Five stored units make one shown, with the sign turned: 7 / -5 is -1.4, cut toward zero to
    // -1. The other way, a typed 3 is stored as -15.
    EXPECT_EQ(Field(Bar::IDC_ROTATION).GetValue(), -1);
    Type(Bar::IDC_ROTATION, QStringLiteral("3"));
    EXPECT_EQ(document->GetImageRotation(images[0]), -15);
    Type(Bar::IDC_ROTATION, QStringLiteral("180"));
    // The field ends at 179, so a typed 180 is pulled back to it before it is written, and 179
    // times -5 is the -895 below.
    EXPECT_EQ(Field(Bar::IDC_ROTATION).GetValue(), 179);
    EXPECT_EQ(document->GetImageRotation(images[0]), -895);
}

TEST_F(ImageCorrectBar, OneImageEditsWriteTheFieldsAndNothingSelectedWritesNothing)
{
    MakeBar();
    // With nothing selected the field is disabled, yet the text is still forced in. The job must
    // stay untouched even then.
    Type(Bar::IDC_SIZE, QStringLiteral("150"));
    EXPECT_FALSE(Field(Bar::IDC_SIZE).isEnabled());
    EXPECT_DOUBLE_EQ(document->GetImageView(images[0], CObjectID()).Scale, 1.0);

    Select({0});
    Type(Bar::IDC_SIZE, QStringLiteral("150"));
    Type(Bar::IDC_OFFSET_Y, QStringLiteral("20"));
    Type(Bar::IDC_BLUE, QStringLiteral("-12"));
    const ImageCropScale crop = document->GetImageView(images[0], CObjectID());
    EXPECT_DOUBLE_EQ(crop.Scale, 1.5);
    // The Y field counts upward and the stored crop downward, so 20 is written as -0.2.
    EXPECT_DOUBLE_EQ(crop.CropY, -0.2);
    EXPECT_EQ(document->GetImageColorCorrection(images[0]).Blue, -12);
    // The second image was not selected and keeps its scale.
    EXPECT_DOUBLE_EQ(document->GetImageView(images[1], CObjectID()).Scale, 1.0);
}

// One image's crop with a trim and values between hundredths: a typed field changes its own
// value alone.
struct TypedCropCase {
    const char* name;
    // The field that is typed into, and the text it gets.
    int field;
    const char* text;
    // The whole crop expected afterwards. Two of the three numbers are always the stored ones,
    // unchanged.
    double x;
    double y;
    double scale;
};

class ImageCorrectBarTypedCrop : public ImageCorrectBarTest, public testing::WithParamInterface<TypedCropCase> {};

TEST_P(ImageCorrectBarTypedCrop, ChangesTheTypedFieldAndKeepsTheRest)
{
    const TypedCropCase& c = GetParam();
    // None of the three numbers is a whole hundredth. If an edit wrote back every field as shown,
    // CropX would drop from 0.234 to 0.23, and the exact comparisons below would catch it.
    ImageCropScale stored;
    stored.CropX = 0.234;
    stored.CropY = -0.567;
    stored.Scale = 1.234;
    // The bar is given a trim as well, to show that an edit changes the stored record instead of
    // building a new one.
    stored.HasTrim = true;
    stored.TrimX = 3;
    stored.TrimY = 4;
    document->SetImageView(images[0], CObjectID(), stored);
    MakeBar();
    Select({0});
    Type(c.field, QString::fromLatin1(c.text));
    const ImageCropScale crop = document->GetImageView(images[0], CObjectID());
    EXPECT_DOUBLE_EQ(crop.CropX, c.x);
    EXPECT_DOUBLE_EQ(crop.CropY, c.y);
    EXPECT_DOUBLE_EQ(crop.Scale, c.scale);
    EXPECT_TRUE(crop.HasTrim);
    EXPECT_EQ(crop.TrimX, 3);
    EXPECT_EQ(crop.TrimY, 4);
}

// Each row moves one number: "-10" in X turns 0.234 into -0.1 and leaves -0.567 and 1.234 alone.
// "20" in Y gives -0.2 because of the turned sign.
INSTANTIATE_TEST_SUITE_P(
    Fields, ImageCorrectBarTypedCrop,
    testing::Values(TypedCropCase{"Size", Bar::IDC_SIZE, "150", 0.234, -0.567, 1.5},
                    TypedCropCase{"OffsetX", Bar::IDC_OFFSET_X, "-10", -0.1, -0.567, 1.234},
                    TypedCropCase{"OffsetY", Bar::IDC_OFFSET_Y, "20", 0.234, -0.2, 1.234}),
    [](const testing::TestParamInfo<TypedCropCase>& info) { return std::string(info.param.name); });

TEST_F(ImageCorrectBar, SeveralImagesTakeTheFieldsOverTheirStartingValuesClampedEachToItsRange)
{
    // The two images start from different scales and reds, so that a result shows whether the
    // field was applied to each image's own value or simply copied to both.
    SetCrop(images[0], 0.0, 0.0, 1.0);
    SetCrop(images[1], 0.0, 0.0, 4.0);
    SetColors(images[0], 35, 0);
    SetColors(images[1], -10, 0);
    MakeBar();
    Select({0, 1});
    ASSERT_EQ(bar->GetSelectionMode(), Bar::kSeveralImages);
    // With several images selected the size field starts at the neutral 100 and shows neither
    // image's scale.
    EXPECT_EQ(Field(Bar::IDC_SIZE).GetValue(), 100);

    // The size works as a factor on each starting scale: 1.0 becomes 2.0, while 4.0 would become
    // 8.0 and is held at the limit of 5.0.
    Type(Bar::IDC_SIZE, QStringLiteral("200"));
    EXPECT_DOUBLE_EQ(document->GetImageView(images[0], CObjectID()).Scale, 2.0);
    EXPECT_DOUBLE_EQ(document->GetImageView(images[1], CObjectID()).Scale, 5.0);
    // Going back to 100 must restore 4.0. Were the factor applied to the clamped 5.0 instead of
    // the starting value, the second image would end at 2.5.
    Type(Bar::IDC_SIZE, QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(document->GetImageView(images[0], CObjectID()).Scale, 1.0);
    EXPECT_DOUBLE_EQ(document->GetImageView(images[1], CObjectID()).Scale, 4.0);

    // Colours are added, not multiplied: 35 + 10 is 45 and is held at 40, and -10 + 10 is 0.
    Type(Bar::IDC_RED, QStringLiteral("10"));
    EXPECT_EQ(document->GetImageColorCorrection(images[0]).Red, 40);
    EXPECT_EQ(document->GetImageColorCorrection(images[1]).Red, 0);
    EXPECT_DOUBLE_EQ(document->GetImageView(images[2], CObjectID()).Scale, 1.0);
}

// Counts the colour writes the document reports.
class ColorWrites : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        // typeid compares the exact class, so an event derived from this one would not be counted.
        if (typeid(event) == typeid(ImageColorCorrectChangeEvent))
            ++count;
        return true;
    }
    int count = 0;
};

TEST_F(ImageCorrectBar, AColourStepIsClampedAndAStepThatChangesNothingWritesNothing)
{
    // Contrast starts one below its limit of 20, so that a step of 3 has to be clamped.
    SetColors(images[0], 0, 19);
    MakeBar();
    Select({0});
    ColorWrites writes;
    // The sink is connected after SetColors and the selection, so the count covers only what the
    // steps below write.
    document->Connect(&writes);
    // The first argument names the component, here contrast, and the second the amount: 19 + 3 is
    // 22, stored as 20.
    ImageDoColorCorrectEvent step(5, 3);
    document->Fire(step);
    EXPECT_EQ(document->GetImageColorCorrection(images[0]).Contrast, 20);
    EXPECT_EQ(Field(Bar::IDC_CONTRAST).GetValue(), 20);
    EXPECT_EQ(writes.count, 1);
    // The contrast is already at 20, so the clamped result equals the stored value. No second
    // write may be reported.
    document->Fire(step);
    EXPECT_EQ(writes.count, 1);

    // A step of 0 only moves the focus; an unknown component changes nothing.
    ImageDoColorCorrectEvent focus(1, 0);
    document->Fire(focus);
    ImageDoColorCorrectEvent unknown(9, 5);
    document->Fire(unknown);
    EXPECT_EQ(document->GetImageColorCorrection(images[0]).Red, 0);
    EXPECT_EQ(writes.count, 1);
    // The sink is a local variable and the document outlives it, so it has to be disconnected
    // before the test returns.
    document->Disconnect(&writes);
}

TEST_F(ImageCorrectBar, ABlankImageIsLeftAloneByEditsResetsAndApplyCommands)
{
    // Empty NewImageData makes a blank image. It is added behind the three solid ones, before
    // MakeBar refreshes the view, and so is cell 3.
    const CObjectID blank = document->InsertImage(kGroupImages, -1, NewImageData{}, 0, ImageColorSettings{});
    ASSERT_TRUE(document->IsBlankImage(blank));
    MakeBar();
    // The blank image is selected together with an ordinary one. The edits must therefore go
    // through for one and skip the other.
    Select({0, 3});
    Type(Bar::IDC_SIZE, QStringLiteral("120"));
    Type(Bar::IDC_ROTATION, QStringLiteral("4"));
    Type(Bar::IDC_GREEN, QStringLiteral("6"));
    EXPECT_DOUBLE_EQ(document->GetImageView(images[0], CObjectID()).Scale, 1.2);
    // The answer is queued before the command, for the question that a reset of several images
    // asks.
    messageAnswers = {QMessageBox::Yes};
    bar->OnCmdMsg(Bar::IDC_COLOR_RESET, nullptr);
    // The reset put green back to 0, so it is typed again to give the apply command something to
    // copy.
    Type(Bar::IDC_GREEN, QStringLiteral("6"));
    bar->OnCmdMsg(Bar::ID_COLOR_APPLY_ALL, nullptr);
    EXPECT_EQ(document->GetImageColorCorrection(images[1]).Green, 6);
    // Whole records are compared with default ones, so a change to any member of the blank image
    // would show.
    EXPECT_EQ(document->GetImageView(blank, CObjectID()), ImageCropScale());
    EXPECT_EQ(document->GetImageRotation(blank), 0);
    EXPECT_EQ(document->GetImageColorCorrection(blank), CColorCorrection());
    // Alone, a blank image counts as nothing selected.
    Select({3});
    EXPECT_EQ(bar->GetSelectionMode(), Bar::kNothing);
}

// Each reset of several images asks first; No leaves the fields reset and the images as they
// were, Yes resets the images too.
struct ResetCase {
    const char* name;
    // The reset command, followed by the string id of the question it must ask.
    unsigned int command;
    unsigned int question;
    // The field that shows whether the bar itself was reset.
    int field;
    // Asks the document, not the bar, since after a No the two differ.
    std::function<bool(CTheDocument&, const CObjectID&)> isReset;
};

class ImageCorrectBarResets : public ImageCorrectBarTest, public testing::WithParamInterface<ResetCase> {};

TEST_P(ImageCorrectBarResets, AskForSeveralImagesAndResetOnlyOnYes)
{
    const ResetCase& c = GetParam();
    MakeBar();
    Select({0, 1});
    // All three groups are moved off their neutral values, so whichever reset the case runs has
    // something to undo.
    Type(Bar::IDC_SIZE, QStringLiteral("130"));
    Type(Bar::IDC_ROTATION, QStringLiteral("10"));
    Type(Bar::IDC_INTENSITY, QStringLiteral("8"));

    // No comes first, while the images still hold the edits. The Yes that follows then proves that
    // the images can still be reset although the fields already look neutral.
    messageAnswers = {QMessageBox::No};
    bar->OnCmdMsg(c.command, nullptr);
    EXPECT_EQ(messages, QStringList{LoadStringResource(c.question)});
    // The neutral size is 100, and the other two fields rest at 0.
    EXPECT_EQ(Field(c.field).GetValue(), c.field == Bar::IDC_SIZE ? 100 : 0);
    EXPECT_FALSE(c.isReset(*document, images[0]));

    messageAnswers = {QMessageBox::Yes};
    bar->OnCmdMsg(c.command, nullptr);
    EXPECT_TRUE(c.isReset(*document, images[0]));
    EXPECT_TRUE(c.isReset(*document, images[1]));

    // One image is reset without a question.
    Select({2});
    // In none of the three fields is 5 the neutral value, so the image needs a reset in each case.
    Type(c.field, QStringLiteral("5"));
    // The earlier questions are dropped, so the check for no messages covers only the reset of the
    // single image.
    messages.clear();
    bar->OnCmdMsg(c.command, nullptr);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(c.isReset(*document, images[2]));
}

// Each row pairs a command with its question, one field of its group and a check on the stored
// value. The crop check takes IsIdentity, and the colour check compares all components at once.
INSTANTIATE_TEST_SUITE_P(
    Commands, ImageCorrectBarResets,
    testing::Values(ResetCase{"CropScale", Bar::IDC_CROP_RESET, IDS_RESET_CROP_SCALE, Bar::IDC_SIZE,
                              [](CTheDocument& d, const CObjectID& i) { return d.GetImageView(i, CObjectID()).IsIdentity(); }},
                    ResetCase{"Rotation", Bar::IDC_ROTATION_RESET, IDS_RESET_ROTATION, Bar::IDC_ROTATION,
                              [](CTheDocument& d, const CObjectID& i) { return d.GetImageRotation(i) == 0; }},
                    ResetCase{"Colour", Bar::IDC_COLOR_RESET, IDS_RESET_COLOR_CORRECTIONS, Bar::IDC_INTENSITY,
                              [](CTheDocument& d, const CObjectID& i) {
                                  return d.GetImageColorCorrection(i) == CColorCorrection();
                              }}),
    [](const testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

TEST_F(ImageCorrectBar, ApplyCommandsSetTheFieldsOnTheImagesTheViewNamesAndOnNewImages)
{
    MakeBar();
    Select({0});
    Type(Bar::IDC_OFFSET_X, QStringLiteral("30"));
    Type(Bar::IDC_ROTATION, QStringLiteral("-2"));
    Type(Bar::IDC_SATURATION, QStringLiteral("15"));
    // The first image is the selected one, so Next is images[1] alone and images[2] must still
    // have its crop of 0.0.
    bar->OnCmdMsg(Bar::ID_CROP_APPLY_NEXT, nullptr);
    EXPECT_DOUBLE_EQ(document->GetImageView(images[1], CObjectID()).CropX, 0.3);
    EXPECT_DOUBLE_EQ(document->GetImageView(images[2], CObjectID()).CropX, 0.0);
    bar->OnCmdMsg(Bar::ID_ROTATION_APPLY_REST, nullptr);
    // The field's -2 is stored as 10, the same factor of -5 as for a typed edit.
    EXPECT_EQ(document->GetImageRotation(images[2]), 10);
    bar->OnCmdMsg(Bar::ID_COLOR_APPLY_ALL, nullptr);
    EXPECT_EQ(document->GetImageColorCorrection(images[2]).Saturation, 15);

    // Apply to new writes to the defaults returned by GetNewImageDefaults, not to an image of the
    // job.
    bar->OnCmdMsg(Bar::ID_CROP_APPLY_NEW, nullptr);
    bar->OnCmdMsg(Bar::ID_COLOR_APPLY_NEW, nullptr);
    EXPECT_DOUBLE_EQ(GetNewImageDefaults().cropScale.CropX, 0.3);
    EXPECT_EQ(GetNewImageDefaults().colorCorrection.Saturation, 15);
    // The defaults are reached without the document, so they are put back by hand. Otherwise a
    // later test could start with this crop and saturation.
    GetNewImageDefaults() = NewImageDefaults();
}

// The spins are shown only with the option on; the fields keep their ranges either way.
class ImageCorrectBarSpins : public ImageCorrectBarTest, public testing::WithParamInterface<bool> {};

TEST_P(ImageCorrectBarSpins, FollowTheOption)
{
    // The option is set before the bar is made, so the bar is built with it.
    GetOptions().ShowCorrectionButtons = GetParam();
    MakeBar();
    // A Qt widget counts as visible only when its parents are shown too. Without this call the
    // case with the option on would fail for every spin.
    bar->show();
    for (const int spin : {Bar::IDC_SIZE_SPIN, Bar::IDC_OFFSET_X_SPIN, Bar::IDC_OFFSET_Y_SPIN, Bar::IDC_ROTATION_SPIN,
                           Bar::IDC_INTENSITY_SPIN, Bar::IDC_CONTRAST_SPIN, Bar::IDC_SATURATION_SPIN, Bar::IDC_RED_SPIN,
                           Bar::IDC_GREEN_SPIN, Bar::IDC_BLUE_SPIN})
        EXPECT_EQ(bar->GetSpin(spin)->isVisible(), GetParam()) << spin;
    Select({0});
    // The typed 35 is held at 20 whether the spins are shown or hidden, so the range does not hang
    // on their visibility.
    Type(Bar::IDC_CONTRAST, QStringLiteral("35"));
    EXPECT_EQ(Field(Bar::IDC_CONTRAST).GetValue(), 20);
}

INSTANTIATE_TEST_SUITE_P(Options, ImageCorrectBarSpins, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

TEST_F(ImageCorrectBar, TheViewListSelectsAnAddedViewKeepsARenamedOneAndFallsBackToDefault)
{
    MakeBar();
    CMenuList& list = *bar->GetViewList();
    // The list holds the default alone at first and is disabled, as there is nothing to choose
    // between.
    ASSERT_EQ(list.Items().size(), 1u);
    EXPECT_EQ(list.CurrentText(), QStringLiteral("[default]"));
    EXPECT_FALSE(list.isEnabled());

    QStringList labels;
    // One answer for each dialog, in order: two for adding and one for renaming. A further dialog
    // needs a further entry, because front() on an empty deque is undefined.
    std::deque<QString> answers = {QStringLiteral("Yearbook"), QStringLiteral("Album"), QStringLiteral("Pocket")};
    const ScopedModalRunner runner([&](QDialog& dialog) {
        auto& box = static_cast<QInputDialog&>(dialog);
        // Title, label and text are noted before the answer replaces the text, so the list also
        // shows what the box was opened with.
        labels << box.windowTitle() + u':' + box.labelText() + u':' + box.textValue();
        box.setTextValue(answers.front());
        answers.pop_front();
        return int(QDialog::Accepted);
    });
    std::vector<CObjectID> selected;
    class Views : public EventSink {
    public:
        // The sink keeps a reference to the caller's vector, which is declared earlier and
        // therefore outlives it.
        explicit Views(std::vector<CObjectID>& into)
            : m_into(into)
        {
        }
        bool OnEvent(EventSource*, Event& event) override
        {
            // Only the ids of announced views are kept. An empty id means the default view.
            if (typeid(event) == typeid(ImageViewSelectEvent))
                m_into.push_back(static_cast<ImageViewSelectEvent&>(event).ViewID);
            return true;
        }

    private:
        std::vector<CObjectID>& m_into;
    } views(selected);
    document->Connect(&views);

    bar->OnCmdMsg(Bar::ID_VIEW_ADD, nullptr);
    const CObjectID yearbook = bar->GetCurrentViewId();
    EXPECT_FALSE(yearbook.isEmpty());
    EXPECT_EQ(list.CurrentText(), QStringLiteral("Yearbook"));
    EXPECT_TRUE(list.isEnabled());
    bar->OnCmdMsg(Bar::ID_VIEW_ADD, nullptr);
    EXPECT_EQ(list.CurrentText(), QStringLiteral("Album"));
    // Album was added second but stands before Yearbook, with the default ahead of both. Code must
    // not take the last item for the newest one.
    ASSERT_EQ(list.Items().size(), 3u);
    EXPECT_EQ(list.Items()[0].text, QStringLiteral("[default]"));
    EXPECT_EQ(list.Items()[1].text, QStringLiteral("Album"));

    // The view's crop is apart from the image's own.
    Select({0});
    // Album is current, so the size is stored under its id as 0.8. The image's own crop, read with
    // the empty id, stays at 1.0.
    Type(Bar::IDC_SIZE, QStringLiteral("80"));
    EXPECT_DOUBLE_EQ(document->GetImageView(images[0], bar->GetCurrentViewId()).Scale, 0.8);
    EXPECT_DOUBLE_EQ(document->GetImageView(images[0], CObjectID()).Scale, 1.0);

    // The item's value is the view's id as a string. SetValue only sets the list here, and the
    // handler is called by hand to make the bar follow.
    list.SetValue(oleauto::Variant(QString(yearbook)));
    bar->OnViewChanged();
    // Yearbook has no crop for this image, so the field shows 100 and not Album's 80.
    EXPECT_EQ(Field(Bar::IDC_SIZE).GetValue(), 100);
    bar->OnCmdMsg(Bar::ID_VIEW_RENAME, nullptr);
    // Renaming changes the text and keeps the id, so crops stored under that id still belong to
    // the view.
    EXPECT_EQ(bar->GetCurrentViewId(), yearbook);
    EXPECT_EQ(list.CurrentText(), QStringLiteral("Pocket"));

    messageAnswers = {QMessageBox::Yes};
    bar->OnCmdMsg(Bar::ID_VIEW_REMOVE, nullptr);
    // The question names the view by its new text. Once removed, the current id is empty again,
    // which is the default.
    EXPECT_EQ(messages.back(), QStringLiteral("Do you want to remove 'Pocket'?"));
    EXPECT_TRUE(bar->GetCurrentViewId().isEmpty());
    EXPECT_EQ(list.CurrentText(), QStringLiteral("[default]"));
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Image View:Add new:"), QStringLiteral("Image View:Add new:"),
                                   QStringLiteral("Image View:Rename 'Yearbook' to:Yearbook")}));
    // Two additions, one choice from the list and one removal make four announcements. The check
    // allows more, so a rename may announce the view as well.
    ASSERT_GE(selected.size(), 4u);
    EXPECT_TRUE(selected.back().isEmpty());
    EXPECT_EQ(View().GetViewId(), CObjectID());

    ImageViewRequestEvent request;
    document->Fire(request);
    EXPECT_TRUE(request.ViewID.isEmpty());
    // The sink and its vector are locals, so the document must let go of them first.
    document->Disconnect(&views);
}

// Typing in a field, the keys that select, copy, cut, paste and undo are the field's: Ctrl+A
// selects its text, and Ctrl+C and Ctrl+X leave the focus where it is.
TEST_F(ImageCorrectBar, AFieldBeingTypedInKeepsItsEditingKeys)
{
    MakeBar();
    bar->show();
    // QApplication::focusWidget reports a widget only in the active window, so the bar is made
    // active before focus is compared.
    QApplication::setActiveWindow(bar.get());
    Select({0});
    wcSliderButton& offset = Field(Bar::IDC_OFFSET_X);
    offset.setFocus();
    // Starting without a selection means that the text selected at the end can only come from the
    // Ctrl+A.
    offset.deselect();
    for (const char* sequence : {"Ctrl+A", "Ctrl+C", "Ctrl+X", "Ctrl+V", "Ctrl+Z"}) {
        const QKeySequence keys(QString::fromLatin1(sequence));
        // An entry of a QKeySequence holds key and modifiers in one number. The mask splits it
        // into the two parts QKeyEvent takes.
        const QKeyEvent key(QEvent::KeyPress, keys[0] & ~int(Qt::KeyboardModifierMask),
                            Qt::KeyboardModifiers(keys[0] & int(Qt::KeyboardModifierMask)));
        // False leaves the key to the field. The bar must neither act on it nor move the focus.
        EXPECT_FALSE(bar->PreTranslateMessage(key)) << sequence;
        EXPECT_EQ(QApplication::focusWidget(), &offset) << sequence;
    }
    // The loop only asked the bar. This click goes to the field itself and shows that it really
    // carries out Ctrl+A.
    QTest::keyClick(&offset, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(offset.selectedText(), offset.text());
}

TEST_F(ImageCorrectBar, KeysGoToTheViewFirstThenMoveTheFocusToTheirField)
{
    MakeBar();
    bar->show();
    QApplication::setActiveWindow(bar.get());
    Select({0});
    const QKeyEvent red(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
    // True means the key was used up, so the letter does not also reach the field that has just
    // taken the focus.
    EXPECT_TRUE(bar->PreTranslateMessage(red));
    EXPECT_EQ(QApplication::focusWidget(), &Field(Bar::IDC_RED));
    const QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    // A digit must come back as not taken, or nothing could be typed into the number field.
    EXPECT_FALSE(bar->PreTranslateMessage(digit));

    // The view takes the direction keys it is given when they select images.
    GetOptions().ArrowKeysSelectImages = true;
    const QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    EXPECT_TRUE(bar->PreTranslateMessage(right));
    // The selection is asked for through the document, which shows that the view moved from the
    // first image to the second and not merely that the key was swallowed.
    ImageSelectionRequestEvent selection;
    document->Fire(selection);
    EXPECT_EQ(selection.ImageID, images[1]);

    // The same focus move works as a command, without any key event.
    EXPECT_TRUE(bar->OnCmdMsg(Bar::ID_ADJUST_OFFSET_Y, nullptr));
    EXPECT_EQ(QApplication::focusWidget(), &Field(Bar::IDC_OFFSET_Y));
    EXPECT_EQ(Bar::AdjustCommands().size(), 10u);
    // The entry at index 3 has no key, so code that walks this table must cope with an empty one.
    EXPECT_TRUE(Bar::AdjustCommands()[3].key.isEmpty());
}

// Every edit of the bar over a job opened read-only: what the job stores stays.
struct ReadOnlyCase {
    const char* name;
    // The edit gets the fixture itself and reaches the bar, document and helpers through it.
    std::function<void(ImageCorrectBarTest&)> edit;
};

class ImageCorrectBarReadOnly : public ImageCorrectBarTest, public testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ImageCorrectBarReadOnly, LeavesTheStoredValues)
{
    // All values are off neutral and differ from one another, so a write as well as a reset would
    // be noticed.
    SetCrop(images[0], 0.1, 0.2, 1.3);
    document->SetImageRotation(images[0], 20);
    SetColors(images[0], 5, 6);
    // The values must be in the file before the job is closed, as the comparison is made after
    // reopening.
    Run(filecommandtest::kSave);
    // The view works over the open job and is dropped before the close. MakeBar then asks for it
    // anew through View().
    view.reset();
    ASSERT_TRUE(document->CloseJob());
    ASSERT_TRUE(document->OpenJob(JobPath(QStringLiteral("Cells.qzh")), CTheDocumentQZH::kOpenReadOnly));
    ASSERT_TRUE(document->IsReadOnly());
    // The ids are read again from the reopened job instead of taken from the images vector.
    const ImageIdList stored = document->GetImages(kGroupImages);
    MakeBar();
    // Yes is queued so that a declined question cannot be the reason why nothing was written.
    messageAnswers = {QMessageBox::Yes};
    GetParam().edit(*this);
    EXPECT_DOUBLE_EQ(document->GetImageView(stored[0], CObjectID()).Scale, 1.3);
    EXPECT_DOUBLE_EQ(document->GetImageView(stored[0], CObjectID()).CropX, 0.1);
    EXPECT_EQ(document->GetImageRotation(stored[0]), 20);
    EXPECT_EQ(document->GetImageColorCorrection(stored[0]).Red, 5);
    EXPECT_EQ(document->GetImageColorCorrection(stored[0]).Contrast, 6);
    // This image is reached by the cases with several images and with apply to all. A write by
    // either would leave -45 or -15 here.
    EXPECT_EQ(document->GetImageRotation(stored[1]), 0);
    EXPECT_TRUE(document->GetImageViewSets().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ImageCorrectBarReadOnly,
    testing::Values(
        ReadOnlyCase{"Size", [](ImageCorrectBarTest& t) { t.Select({0}); t.Type(Bar::IDC_SIZE, QStringLiteral("90")); }},
        ReadOnlyCase{"Rotation", [](ImageCorrectBarTest& t) { t.Select({0}); t.Type(Bar::IDC_ROTATION, QStringLiteral("9")); }},
        ReadOnlyCase{"Colour", [](ImageCorrectBarTest& t) { t.Select({0}); t.Type(Bar::IDC_RED, QStringLiteral("-7")); }},
        ReadOnlyCase{"ColourStep",
                     [](ImageCorrectBarTest& t) {
                         t.Select({0});
                         // The step goes through the document, not a field. Carried out, it would
                         // raise red from 5 to 9.
                         ImageDoColorCorrectEvent step(1, 4);
                         t.document->Fire(step);
                     }},
        ReadOnlyCase{"SeveralRotation",
                     [](ImageCorrectBarTest& t) { t.Select({0, 1}); t.Type(Bar::IDC_ROTATION, QStringLiteral("9")); }},
        ReadOnlyCase{"Resets",
                     [](ImageCorrectBarTest& t) {
                         t.Select({0});
                         // Run on a writable job these would clear the crop, the rotation and the
                         // colours, all three of which are checked afterwards.
                         for (const int reset : {Bar::IDC_CROP_RESET, Bar::IDC_ROTATION_RESET, Bar::IDC_COLOR_RESET})
                             t.bar->OnCmdMsg(reset, nullptr);
                     }},
        ReadOnlyCase{"ApplyToAll",
                     [](ImageCorrectBarTest& t) {
                         t.Select({0});
                         // SetValue places the 3 in the field without the typing path, so the
                         // apply command is the write under test.
                         t.Field(Bar::IDC_ROTATION).SetValue(3);
                         t.bar->OnCmdMsg(Bar::ID_ROTATION_APPLY_ALL, nullptr);
                     }},
        ReadOnlyCase{"AddView",
                     [](ImageCorrectBarTest& t) {
                         // The dialog is answered and accepted, so a cancelled box cannot explain
                         // why no view set appears.
                         const ScopedModalRunner runner([](QDialog& dialog) {
                             static_cast<QInputDialog&>(dialog).setTextValue(QStringLiteral("Album"));
                             return int(QDialog::Accepted);
                         });
                         t.bar->OnCmdMsg(Bar::ID_VIEW_ADD, nullptr);
                     }}),
    [](const testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.name); });

TEST_F(ImageCorrectBar, AnEventOfAnotherClassOrAChangeOfAnotherImageChangesNothing)
{
    MakeBar();
    Select({0});
    Type(Bar::IDC_RED, QStringLiteral("12"));
    // The bar shows images[0], so a change reported for images[1] must not replace the 12 in the
    // field.
    SetColors(images[1], -30, 0);
    EXPECT_EQ(Field(Bar::IDC_RED).GetValue(), 12);
    // A change made elsewhere to the image shown is shown.
    SetColors(images[0], -30, 0);
    EXPECT_EQ(Field(Bar::IDC_RED).GetValue(), -30);
    // A class the bar has never heard of. The event must be passed over with true and leave the
    // selection mode alone.
    class UnknownEvent : public Event {} unknown;
    EXPECT_TRUE(bar->OnEvent(document.get(), unknown));
    EXPECT_EQ(bar->GetSelectionMode(), Bar::kOneImage);

    FileCloseEvent closed;
    // The close is only announced to the bar; the document stays open and the view keeps its
    // selection. The bar has to drop its state on the event alone.
    bar->OnEvent(document.get(), closed);
    EXPECT_EQ(bar->GetSelectionMode(), Bar::kNothing);
    EXPECT_FALSE(bar->GetViewList()->isEnabled());
    EXPECT_FALSE(bar->GetButton(Bar::IDC_VIEW_MENU)->isEnabled());
}

} // namespace
