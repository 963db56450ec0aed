// The fill dialog: angles shown in degrees and stored in turns, the empty-field defaults, the
// type rule and the colour fields.
#include "editorstestsupport.h"

#include "design/editors/designeditfilldlg.h"

#include "oleauto/bstr.h"
#include "shell/controls/colourpicker.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/menulist.h"
#include "shell/controls/sliderbutton.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace designeditorstest {
namespace {

// The engines are registered once per suite, before its first test. FillAngleTest derives from
// this class and runs as a suite of its own, so the registration runs again there and has to bear
// repeating.
class FillDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }
};

struct AngleCase {
    const char* name;
    // Angles are in turns, 0.25 being a quarter turn, and opacities are fractions in which 1.0 is
    // 100%.
    float storedAngle;
    float storedOpacity;
    const char* shownAngle;
    const char* shownOpacity;
    const char* typedAngle;   // null: left as shown
    const char* typedOpacity; // null: left as shown
    // What the element must hold after OK, in the same units as the stored values and not as
    // typed.
    float savedAngle;
    float savedOpacity;
};

class FillAngleTest : public FillDialogTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(FillAngleTest, ShowsDegreesAndStoresTurns)
{
    const AngleCase& c = GetParam();
    const ComPtr<IDesignElement> element = NewFountain(c.storedAngle, 0x0000FF, 0xFF0000, c.storedOpacity);
    const auto fill = Ask<IFillElement>(element.Get(), IID_IFillElement);
    CDesignEditFillDlg dialog;
    dialog.SetElement(fill.Get());
    // An assertion, because the checks below read fields that the initialisation fills.
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.AngleEdit().text(), QString::fromUtf8(c.shownAngle));
    EXPECT_EQ(dialog.OpacityEdit().text(), QString::fromUtf8(c.shownOpacity));
    // Null and "" differ here: null keeps the shown text, so that case tests the round trip, while
    // "" empties the field and brings in its default.
    if (c.typedAngle)
        dialog.AngleEdit().setText(QString::fromUtf8(c.typedAngle));
    if (c.typedOpacity)
        dialog.OpacityEdit().setText(QString::fromUtf8(c.typedOpacity));
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // No case expects -1, so a getter that writes nothing fails the comparison.
    float angle = -1, opacity = -1;
    fill->GetAngle(&angle);
    fill->GetOpacity(&opacity);
    // The float comparison tolerates a few units in the last place, since the value has gone
    // through degrees and back: 0.3 turns, 108 degrees, 0.3 turns.
    EXPECT_FLOAT_EQ(angle, c.savedAngle);
    EXPECT_FLOAT_EQ(opacity, c.savedOpacity);
}

// Shown angles are signed: 0.75 × 360 = 270 appears as 270 - 360 = -90, and 0 has no sign. Stored
// angles are not negative: a typed -180 is -0.5 turns and is saved as 0.5. The typed text needs no
// degree sign. An empty angle saves 0.875 turns, which is 315 degrees, and an empty opacity saves
// 1.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillAngleTest,
    ::testing::Values(AngleCase{"ThreeQuarterTurnIsMinusNinety", 0.75f, 1.0f, "-90°", "100%", nullptr, nullptr, 0.75f, 1.0f},
                      AngleCase{"PositiveAngleShowsItsSign", 0.125f, 0.75f, "+45°", "75%", nullptr, nullptr, 0.125f, 0.75f},
                      AngleCase{"MinusOneEightyIsHalfATurn", 0.0f, 0.5f, "0°", "50%", "-180", nullptr, 0.5f, 0.5f},
                      // 0.29f × 100 is 28.99999…: it still shows as the 29 it was saved from.
                      AngleCase{"StoredFloatsShowTheirWholeNumber", 0.3f, 0.29f, "+108°", "29%", nullptr, nullptr, 0.3f, 0.29f},
                      AngleCase{"EmptyFieldsTakeTheirDefaults", 0.25f, 0.3f, "+90°", "30%", "", "", 0.875f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// "normal" has no angle and no second colour: their controls go grey, their values stay.
TEST_F(FillDialogTest, NormalTypeDisablesTheFountainControlsAndKeepsThem)
{
    const ComPtr<IDesignElement> element = NewFountain(0.25f, 0x0000FF, 0x00FF00, 1.0f);
    const auto fill = Ask<IFillElement>(element.Get(), IID_IFillElement);
    CDesignEditFillDlg dialog;
    dialog.SetElement(fill.Get());
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_TRUE(dialog.AngleEdit().isEnabled());
    dialog.TypeList().SetValue(kFillNormal);
    // The test sends the list's choice notification itself, with the source, id and code filled
    // in, so that the dialog reacts as it does to a user's choice.
    emit dialog.TypeList().notify(NMHDR{&dialog.TypeList(), kFillTypeListId, CMenuList::NotifyChoice});
    for (int id : {kFillAngleId, kFillAngleLabelId, kToColourId, kToFieldEditId, kToColourLabelId})
        EXPECT_FALSE(FindDialogItem(&dialog, id)->isEnabled()) << id;
    // A normal fill still uses the first colour.
    EXPECT_TRUE(dialog.FromColour().isEnabled());
    dialog.accept();
    std::int32_t type = -1;
    // The starting zeros differ from the expected angle and colour, so the checks pass only on
    // values really read from the element.
    float angle = 0;
    std::uint32_t to = 0;
    fill->GetType(&type);
    fill->GetAngle(&angle);
    fill->GetToColour(&to);
    EXPECT_EQ(type, kFillNormal);
    EXPECT_FLOAT_EQ(angle, 0.25f);
    EXPECT_EQ(to, 0x00FF00u);
}

// A cleared field name takes the property away; a new one is stored as text.
TEST_F(FillDialogTest, FieldNamesAreStoredOrRemoved)
{
    const ComPtr<IDesignElement> element = NewFountain(0.0f, 0, 0xFFFFFF, 1.0f);
    // Set before the dialog initialises, which is when the field is filled from it. The second
    // field's property is left unset.
    ASSERT_EQ(element->SetProperty(u"color1field", oleauto::Variant(QStringLiteral("Shirt")).get()), S_OK);
    CDesignEditFillDlg dialog;
    dialog.SetElement(Ask<IFillElement>(element.Get(), IID_IFillElement).Get());
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.FromField().text(), QStringLiteral("Shirt"));
    dialog.FromField().clear();
    dialog.ToField().setText(QStringLiteral("Trim"));
    dialog.accept();
    oleauto::Variant from, to;
    element->GetProperty(u"color1field", from.Receive());
    element->GetProperty(u"color2field", to.Receive());
    // VT_EMPTY means the property has no value at all; a stored empty string would come back as
    // VT_BSTR.
    EXPECT_EQ(from.vt(), VT_EMPTY);
    // Asserted first, because bstrVal is the valid union member only for VT_BSTR.
    ASSERT_EQ(to.vt(), VT_BSTR);
    EXPECT_EQ(oleauto::ToQString(to.get().bstrVal), QStringLiteral("Trim"));
}

} // namespace
} // namespace designeditorstest
