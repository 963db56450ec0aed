// The hole and labeled holder dialogs: what they read from the element, how the fill mode,
// the tone process, the label and the match lists are written back.
#include "editorstestsupport.h"

#include "../../platform/designengine/designenginetestsupport.h"

#include "design/editors/designeditattributedlg.h"
#include "design/editors/designeditholderdlg.h"

#include "designengine/toneprocesses.h"
#include "foundation/graphics/colorcorrection.h"
#include "oleauto/bstr.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/sepiahueswatchctl.h"
#include "shell/controls/updownedit.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace designeditorstest {
namespace {

// Shared base of the plain tests and of the two parameterised suites below, each of which
// registers the engines before its first test.
class HolderDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }
};

// A property that is absent must still read successfully, as VT_EMPTY: the removal checks below go
// through this helper too. A failed read is recorded and the test goes on with the value as it is.
oleauto::Variant Property(IDesignElement* element, const char16_t* name)
{
    oleauto::Variant value;
    EXPECT_TRUE(SUCCEEDED(element->GetProperty(name, value.Receive())));
    return value;
}

// Gives an empty string for a missing property as well as for an empty text, so checks that a
// property is gone use Property() and its type instead.
QString TextProperty(IDesignElement* element, const char16_t* name)
{
    const oleauto::Variant value = Property(element, name);
    return value.vt() == VT_BSTR ? oleauto::ToQString(value.get().bstrVal) : QString();
}

// Returns null when no process is attached, which the checks use as a truth value. The element
// must offer IProcessHolder, because the result of Ask is used without a test.
ComPtr<IDesignElement> ProcessOf(IDesignElement* hole)
{
    ComPtr<IDesignElement> process;
    Ask<IProcessHolder>(hole, IID_IProcessHolder)->GetProcess(process.ReleaseAndGetAddressOf());
    return process;
}

// Unlike setChecked(), click() also emits clicked(), as a user's click does. It toggles, so
// clicking a ticked box clears it, and on a disabled box it does nothing.
void Click(QCheckBox& box)
{
    box.click();
}

// The hole over an 80 × 60 picture.
QImage Drawn(IDesignElement* hole)
{
    return designenginetest::Drawn(hole, 80, 60, 0);
}

// One run of the hole dialog: the state stored beforehand, the edits made while it is open and the
// checks on the element after OK.
struct HoleCase {
    const char* name;
    std::int16_t storedFill;
    // With -1 the dialog keeps the stored fill mode; 0 or 1 imposes that mode whatever is stored,
    // so a stored 2 under restriction 1 is saved as 1.
    int restriction;
    bool storedNoBackground;
    // Runs between OnInitDialog and accept, so it can also check what the dialog shows on opening.
    std::function<void(CDesignEditHolderDlg&)> edit;
    std::function<void(IDesignElement*)> check;
};

class HoleSaveTest : public HolderDialogsTest, public ::testing::WithParamInterface<HoleCase> {};

// A sepia hole of hue 200 and a stale label, of the stored fill mode, edited and saved.
TEST_P(HoleSaveTest, WritesWhatTheSettingsSay)
{
    const HoleCase& c = GetParam();
    const ComPtr<IDesignElement> hole = NewSepiaHole(200);
    ASSERT_EQ(hole->SetProperty(u"fill", oleauto::Variant(c.storedFill).get()), S_OK);
    // A label left from earlier settings shows whether saving rewrites or removes it, even when no
    // label field was touched.
    ASSERT_EQ(hole->SetProperty(u"^label", oleauto::Variant(QStringLiteral("stale")).get()), S_OK);
    // Written only when on, since the dialog represents "off" by the absence of the property.
    if (c.storedNoBackground) {
        ASSERT_EQ(hole->SetProperty(u"no-background", oleauto::Variant(std::int16_t(1)).get()), S_OK);
    }
    CDesignEditHolderDlg dialog;
    dialog.SetElement(hole.Get(), c.restriction);
    // Created before the dialog initialises, so that a message shown while opening, editing or
    // saving is counted. These cases expect none.
    ShownBoxes boxes;
    ASSERT_TRUE(dialog.OnInitDialog());
    c.edit(dialog);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(u'\n').toStdString();
    c.check(hole.Get());
}

// The type is asserted before iVal is read. A failed assertion leaves only this helper, and the
// calling check carries on with its next line.
void ExpectFill(IDesignElement* hole, std::int16_t mode)
{
    const oleauto::Variant fill = Property(hole, u"fill");
    ASSERT_EQ(fill.vt(), VT_I2);
    EXPECT_EQ(fill.get().iVal, mode);
}

// The saved mode decides what becomes of the process: modes 0 and 2 detach it, modes 1 and 3 keep
// it. In mode 1 it follows the tone boxes. The radio number is not the stored value: FillRadio(2)
// is the image choice, which is saved as mode 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoleSaveTest,
    ::testing::Values(
        HoleCase{"AnyFillOpensAsImageUnderRestrictionOne", 2, 1, false,
                 [](CDesignEditHolderDlg& d) { EXPECT_TRUE(d.FillRadio(2).isChecked()); },
                 [](IDesignElement* hole) {
                     ExpectFill(hole, 1);
                     EXPECT_TRUE(Ask<ISepiaProcess>(ProcessOf(hole).Get(), IID_ISepiaProcess));
                 }},
        HoleCase{"ExplicitDesignLabelsWithItsPoses", 2, -1, false,
                 [](CDesignEditHolderDlg& d) {
                     d.ItemNameEdit().setText(QStringLiteral("Portrait"));
                     d.PosesEdit().setText(QStringLiteral("A;B"));
                 },
                 [](IDesignElement* hole) {
                     ExpectFill(hole, 2);
                     EXPECT_EQ(TextProperty(hole, u"item"), QStringLiteral("Portrait"));
                     // The label joins the item name and the poses with a middle dot and keeps the
                     // semicolons as typed.
                     EXPECT_EQ(TextProperty(hole, u"^label"), QStringLiteral("Portrait \u00B7 A;B"));
                     // The stored list is separated by tabs, so "A;B" becomes "A", tab, "B". The
                     // label and the property therefore hold the same list in two forms.
                     EXPECT_EQ(TextProperty(hole, u"poses"), QStringLiteral("A\tB"));
                     EXPECT_FALSE(ProcessOf(hole));
                 }},
        HoleCase{"TrailingSeparatorStays", 1, 1, false,
                 [](CDesignEditHolderDlg& d) { d.PosesEdit().setText(QStringLiteral("A;B;")); },
                 [](IDesignElement* hole) {
                     // The last separator is turned into a tab like the others and not trimmed,
                     // which leaves an empty third entry in the list.
                     EXPECT_EQ(TextProperty(hole, u"poses"), QStringLiteral("A\tB\t"));
                     // With no item name the label in this mode is just the poses, with no dot in
                     // front.
                     EXPECT_EQ(TextProperty(hole, u"^label"), QStringLiteral("A;B;"));
                 }},
        HoleCase{"ItemDesignLabelsAndDetachesTheProcess", 1, 0, false,
                 [](CDesignEditHolderDlg& d) {
                     // The attached sepia process is still shown as ticked in this mode, although
                     // saving will detach it.
                     EXPECT_TRUE(d.Tone().Box(kSepiaBoxId).isChecked());
                     d.ViewsEdit().setText(QStringLiteral("Front"));
                 },
                 [](IDesignElement* hole) {
                     ExpectFill(hole, 0);
                     // In the item design mode a missing item name is replaced by "[item]" in the
                     // label; the image and folder modes leave it out, as the cases with only
                     // poses show.
                     EXPECT_EQ(TextProperty(hole, u"^label"), QStringLiteral("[item] \u00B7 Front"));
                     EXPECT_EQ(TextProperty(hole, u"views"), QStringLiteral("Front"));
                     EXPECT_FALSE(ProcessOf(hole));
                 }},
        HoleCase{"ImageWithoutProcessDetachesAndDropsTheLabel", 1, 1, false,
                 [](CDesignEditHolderDlg& d) { Click(d.Tone().Box(kSepiaBoxId)); },
                 [](IDesignElement* hole) {
                     // The box opened ticked, so the single click cleared it and left no process
                     // to write.
                     EXPECT_FALSE(ProcessOf(hole));
                     // With no item, poses or views there is nothing to build a label from, so the
                     // stale one is removed rather than kept or stored as an empty text.
                     EXPECT_EQ(Property(hole, u"^label").vt(), VT_EMPTY);
                     EXPECT_EQ(Property(hole, u"poses").vt(), VT_EMPTY);
                 }},
        HoleCase{"NoBackgroundIsAShortOne", 1, 1, false, [](CDesignEditHolderDlg& d) { d.NoBackgroundBox().setChecked(true); },
                 [](IDesignElement* hole) {
                     const oleauto::Variant flag = Property(hole, u"no-background");
                     // The flag is a short holding 1, not a VT_BOOL, whose true value would be -1.
                     ASSERT_EQ(flag.vt(), VT_I2);
                     EXPECT_EQ(flag.get().iVal, 1);
                 }},
        HoleCase{"NoBackgroundClearedIsRemoved", 1, 1, true,
                 [](CDesignEditHolderDlg& d) {
                     // Checks first that the stored flag was read; otherwise clearing the box
                     // would prove nothing.
                     EXPECT_TRUE(d.NoBackgroundBox().isChecked());
                     d.NoBackgroundBox().setChecked(false);
                 },
                 [](IDesignElement* hole) { EXPECT_EQ(Property(hole, u"no-background").vt(), VT_EMPTY); }},
        HoleCase{"FolderDesignKeepsItsModeAndProcess", 3, -1, false,
                 [](CDesignEditHolderDlg& d) { d.PosesEdit().setText(QStringLiteral("A")); },
                 [](IDesignElement* hole) {
                     ExpectFill(hole, 3);
                     // Mode 3 keeps the sepia process, unlike the design modes 0 and 2.
                     EXPECT_TRUE(ProcessOf(hole));
                     EXPECT_EQ(TextProperty(hole, u"^label"), QStringLiteral("A"));
                 }},
        HoleCase{"HueWrapsAndContrastIsClamped", 1, 1, false,
                 [](CDesignEditHolderDlg& d) {
                     d.Tone().Edit(kHueEditId).setText(QStringLiteral("400"));
                     // The hue wraps by full circles, 400 - 360 = 40, and the swatch follows the
                     // field at once, before OK.
                     EXPECT_EQ(d.Tone().Swatch().GetHue(), 40);
                     d.Tone().Edit(kContrastEditId).setText(QStringLiteral("35"));
                 },
                 [](IDesignElement* hole) {
                     const ComPtr<IDesignElement> process = ProcessOf(hole);
                     std::uint16_t hue = 0;
                     ASSERT_EQ(Ask<ISepiaProcess>(process.Get(), IID_ISepiaProcess)->GetHue(&hue), S_OK);
                     EXPECT_EQ(hue, 40);
                     float contrast = 0;
                     Ask<ISepiaTone>(process.Get(), IID_ISepiaTone)->GetContrastFactor(&contrast);
                     // A contrast of 35 is held at the limit of 20 steps, and the factor of that
                     // limit is what the process stores.
                     EXPECT_FLOAT_EQ(contrast, float(CColorCorrection::ContrastFactor(20)));
                 }},
        HoleCase{"CrossProcessingTakesItsThreeSteps", 1, 1, false,
                 [](CDesignEditHolderDlg& d) {
                     // The click takes the place of the sepia process the hole opened with, so
                     // saving must attach a process of another kind and not just change the values
                     // of the old one.
                     Click(d.Tone().Box(kCrossBoxId));
                     d.Tone().Edit(kIntensityEditId).setText(QStringLiteral("10"));
                     d.Tone().Edit(kContrastEditId).setText(QStringLiteral("-5"));
                     d.Tone().Edit(kSaturationEditId).setText(QStringLiteral("30"));
                 },
                 [](IDesignElement* hole) {
                     // Null if the sepia process were still attached, hence the assertion before
                     // the getters.
                     const auto cross = Ask<ICrossProcess>(ProcessOf(hole).Get(), IID_ICrossProcess);
                     ASSERT_TRUE(cross);
                     float gamma = 0, contrast = 0, saturation = 0;
                     cross->GetDensityGamma(&gamma);
                     cross->GetContrastFactor(&contrast);
                     cross->GetSaturationFactor(&saturation);
                     CColorCorrection steps;
                     // The process stores factors, not steps. SetValues turns them back into
                     // steps, which must equal the typed numbers: 10, -5 and 30. The 30 also shows
                     // that saturation is not held to contrast's limit of 20.
                     steps.SetValues(gamma, contrast, saturation);
                     EXPECT_EQ(steps.Intensity, 10);
                     EXPECT_EQ(steps.Contrast, -5);
                     EXPECT_EQ(steps.Saturation, 30);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The process boxes exclude each other, and each enables only the controls it uses.
TEST_F(HolderDialogsTest, ProcessBoxesExcludeEachOtherAndEnableTheirControls)
{
    // A plain hole without a process, so the tone fields that depend on one start disabled.
    const ComPtr<IDesignElement> hole = NewElement(CLSID_HoleElement);
    CDesignEditHolderDlg dialog;
    dialog.SetElement(hole.Get(), 1);
    ASSERT_TRUE(dialog.OnInitDialog());
    CDesignToneControls& tone = dialog.Tone();
    EXPECT_FALSE(FindDialogItem(&tone, kIntensityEditId)->isEnabled());
    // Three clicks in a row with no unticking between them: each must clear the box ticked before
    // it, leaving just sepia.
    Click(tone.Box(kBlackWhiteBoxId));
    Click(tone.Box(kCrossBoxId));
    Click(tone.Box(kSepiaBoxId));
    EXPECT_FALSE(tone.Box(kBlackWhiteBoxId).isChecked());
    EXPECT_FALSE(tone.Box(kCrossBoxId).isChecked());
    EXPECT_TRUE(FindDialogItem(&tone, kHueEditId)->isEnabled());
    EXPECT_TRUE(tone.Swatch().isEnabled());
    EXPECT_TRUE(FindDialogItem(&tone, kIntensityEditId)->isEnabled());
    // Saturation belongs to cross processing; sepia uses hue, intensity and contrast.
    EXPECT_FALSE(FindDialogItem(&tone, kSaturationEditId)->isEnabled());
    // A drag on the swatch shows in the hue edit.
    tone.Swatch().SetHue(123);
    // The test emits the swatch's change notification itself, with the id and code that the tone
    // controls listen for.
    emit tone.Swatch().command(kHueSwatchId, CSepiaHueSwatchCtl::kEnChange);
    EXPECT_EQ(tone.Edit(kHueEditId).ReadValue(), 123);
    // Moving from sepia to cross processing swaps the controls: the hue swatch goes off and
    // saturation comes on.
    Click(tone.Box(kCrossBoxId));
    EXPECT_FALSE(tone.Box(kSepiaBoxId).isChecked());
    EXPECT_FALSE(tone.Swatch().isEnabled());
    EXPECT_TRUE(FindDialogItem(&tone, kSaturationEditId)->isEnabled());
}

// A property that cannot be read is reported, and the dialog opens with what it read.
TEST_F(HolderDialogsTest, UnreadableFillIsReportedAndTheDialogOpens)
{
    const ComPtr<IDesignElement> hole = NewSepiaHole(30);
    // The fill mode is normally a short, so a text in its place makes the read fail.
    ASSERT_EQ(hole->SetProperty(u"fill", oleauto::Variant(QStringLiteral("image")).get()), S_OK);
    CDesignEditHolderDlg dialog;
    dialog.SetElement(hole.Get(), -1);
    ShownBoxes boxes;
    EXPECT_TRUE(dialog.OnInitDialog());
    // One message for the one bad property, and initialisation still succeeds.
    EXPECT_EQ(boxes.Texts().size(), 1);
    // The hole does hold a sepia process, yet its box stays unticked after the failed read.
    EXPECT_FALSE(dialog.Tone().Box(kSepiaBoxId).isChecked());
}

// Outside the image mode the hole takes a design: no process, no background choice.
TEST_F(HolderDialogsTest, ItemDesignModeDisablesTheTone)
{
    const ComPtr<IDesignElement> hole = NewSepiaHole(30);
    CDesignEditHolderDlg dialog;
    dialog.SetElement(hole.Get(), 0);
    ASSERT_TRUE(dialog.OnInitDialog());
    // Disabled even though the hole holds a sepia process: the mode decides, not the process.
    EXPECT_FALSE(dialog.Tone().Box(kSepiaBoxId).isEnabled());
    EXPECT_FALSE(dialog.NoBackgroundBox().isEnabled());
    // The image choice is closed too, so the user cannot leave the mode that the restriction
    // imposes.
    EXPECT_FALSE(dialog.FillRadio(2).isEnabled());
}

// A dialog has nothing to edit on an element that holds no process: it ends at once.
TEST_F(HolderDialogsTest, ElementWithoutProcessHolderCancelsAtOnce)
{
    // A fountain fill is a valid design element, but it offers no process holder.
    const ComPtr<IDesignElement> fill = NewFountain(0.0f, 0, 0xFFFFFF, 1.0f);
    CDesignEditHolderDlg hole;
    hole.SetElement(fill.Get(), 1);
    // exec() normally waits for the user, so this call returns only because the dialog ends itself
    // while opening.
    EXPECT_EQ(hole.exec(), QDialog::Rejected);
    CDesignEditAttributeDlg attribute;
    // The attribute dialog treats a null element in the same way.
    attribute.SetElement(nullptr);
    EXPECT_EQ(attribute.exec(), QDialog::Rejected);
}

// The labeled holder's label is its text and its name; without one there is no OK.
TEST_F(HolderDialogsTest, LabeledHolderNeedsItsLabelAndTakesItAsName)
{
    const ComPtr<IDesignElement> holder = NewLabeledHolder(QStringLiteral("Teacher"));
    const auto labeled = Ask<ILabeledHolder>(holder.Get(), IID_ILabeledHolder);
    CDesignEditAttributeDlg dialog;
    // This dialog takes the labeled holder interface, not the design element that the hole dialog
    // takes.
    dialog.SetElement(labeled.Get());
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.LabelEdit().text(), QStringLiteral("Teacher"));
    EXPECT_TRUE(dialog.OkButton().isEnabled());
    // Intensity and contrast stay open without a process; hue and saturation do not.
    EXPECT_TRUE(FindDialogItem(&dialog.Tone(), kIntensityEditId)->isEnabled());
    EXPECT_FALSE(FindDialogItem(&dialog.Tone(), kHueEditId)->isEnabled());

    dialog.LabelEdit().clear();
    EXPECT_FALSE(dialog.OkButton().isEnabled());
    // Calling accept() directly bypasses the disabled button, so the dialog itself has to refuse
    // an empty label. It stays usable afterwards, as the next steps show.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    dialog.LabelEdit().setText(QStringLiteral("Class 4B"));
    EXPECT_TRUE(dialog.OkButton().isEnabled());
    // Ticked so that the same OK must write a process along with the label.
    Click(dialog.Tone().Box(kBlackWhiteBoxId));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    oleauto::Variant label;
    ASSERT_EQ(labeled->GetLabel(label.Receive()), S_OK);
    ASSERT_EQ(label.vt(), VT_BSTR);
    EXPECT_EQ(oleauto::ToQString(label.get().bstrVal), QStringLiteral("Class 4B"));
    // The name comes back as a BSTR that the caller owns and frees below; the label comes in a
    // Variant that frees itself.
    BSTR name = nullptr;
    ASSERT_EQ(labeled->GetName(&name), S_OK);
    EXPECT_EQ(oleauto::ToQString(name), QStringLiteral("Class 4B"));
    SysFreeString(name);
    // Shows that the tone controls write through a labeled holder just as they do through a hole.
    EXPECT_TRUE(Ask<IBlackWhiteProcess>(ProcessOf(holder.Get()).Get(), IID_IBlackWhiteProcess));
}

struct NeutralCase {
    const char* name;
    // The control id of the process box to tick.
    int box;
};

class NeutralToneTest : public HolderDialogsTest, public ::testing::WithParamInterface<NeutralCase> {};

// A process the dialog writes with every step at 0 keeps the image's light and dark: the
// drawn greys follow the picture's, not one flat middle grey.
TEST_P(NeutralToneTest, NeutralStepsKeepTheImageTones)
{
    const ComPtr<IDesignElement> hole = NewSepiaHole(30);
    // The sepia process is detached so that the first drawing shows the picture's own tones, the
    // baseline for the comparison.
    Ask<IProcessHolder>(hole.Get(), IID_IProcessHolder)->PutProcess(nullptr);
    const QImage plain = Drawn(hole.Get());
    CDesignEditHolderDlg dialog;
    dialog.SetElement(hole.Get(), 1);
    ASSERT_TRUE(dialog.OnInitDialog());
    // Ticking the box is the only edit; the step fields keep the values they opened with.
    Click(dialog.Tone().Box(GetParam().box));
    dialog.accept();
    ASSERT_TRUE(ProcessOf(hole.Get()));
    const QImage toned = Drawn(hole.Get());
    // Samples the middle column of the 80 × 60 drawing two pixels in from the top and bottom
    // edges.
    const int top = qGray(plain.pixel(40, 2));
    const int bottom = qGray(plain.pixel(40, 57));
    // The picture must grow lighter downwards by more than 60 levels, or the checks below would
    // prove little. With a gap of 61, a flat grey is at least 30.5 away from one of the two ends,
    // so it cannot pass both tolerances of 24.
    ASSERT_GT(bottom - top, 60);
    EXPECT_NEAR(qGray(toned.pixel(40, 2)), top, 24);
    EXPECT_NEAR(qGray(toned.pixel(40, 57)), bottom, 24);
}

INSTANTIATE_TEST_SUITE_P(Processes, NeutralToneTest,
                         ::testing::Values(NeutralCase{"BlackWhite", kBlackWhiteBoxId}, NeutralCase{"Sepia", kSepiaBoxId},
                                           NeutralCase{"Cross", kCrossBoxId}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a dialog shows of a stored process is what it writes back untouched.
TEST_F(HolderDialogsTest, StoredToneReopensEqual)
{
    const ComPtr<IDesignElement> hole = NewElement(CLSID_HoleElement);
    // The factors are computed from known steps, 12 and -7, so the fields must show exactly those
    // numbers.
    const ComPtr<IDesignElement> sepia = NewSepia(215, float(CColorCorrection::GammaFactor(12)),
                                                  float(CColorCorrection::ContrastFactor(-7)));
    Ask<IProcessHolder>(hole.Get(), IID_IProcessHolder)->PutProcess(sepia.Get());
    CDesignEditHolderDlg dialog;
    dialog.SetElement(hole.Get(), 1);
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.Tone().Edit(kHueEditId).ReadValue(), 215);
    EXPECT_EQ(dialog.Tone().Edit(kIntensityEditId).ReadValue(), 12);
    EXPECT_EQ(dialog.Tone().Edit(kContrastEditId).ReadValue(), -7);
    // Accepted without an edit: the steps go to factors and back once more, and a rounding error
    // on the way would show as a changed step below.
    dialog.accept();
    DesignTone reread;
    // Reads the tone from the holder again, independently of the dialog's fields.
    ReadDesignTone(Ask<IProcessHolder>(hole.Get(), IID_IProcessHolder).Get(), reread);
    EXPECT_TRUE(reread.sepia);
    EXPECT_EQ(reread.hue, 215);
    EXPECT_EQ(reread.intensity, 12);
    EXPECT_EQ(reread.contrast, -7);
}

} // namespace
} // namespace designeditorstest
