// The colour button: what a choice or a cancel leaves and reports, and the swatch it shows.
#include "shell/controls/colourpicker.h"
#include "shell/controls/dialogitem.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A picker whose colour dialog answers the scripted colour instead of waiting for the user.
class ScriptedColourPicker : public CColourPicker {
public:
    using CColourPicker::CColourPicker;

    // Invalid until a test sets it, so a picker left alone behaves as if the dialog was cancelled.
    QColor answer;
    QColor offered;

protected:
    QColor AskColour(const QColor& current) override
    {
        // Kept so the test can check which colour the dialog was opened with; automatic is offered
        // as black.
        offered = current;
        return answer;
    }
};

// start and colour keep red in the low byte, then green, then blue, so QColor(0x10, 0x20, 0x30) is
// 0x302010.
struct PickCase {
    const char* name;
    std::uint32_t start;
    QColor answer; // invalid: cancelled
    QColor offered;
    std::uint32_t colour;
    int notifications;
};

class ColourPickerTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(ColourPickerTest, PressTakesTheChosenColour)
{
    const PickCase& c = GetParam();
    ScriptedColourPicker picker;
    SetDialogItemId(&picker, 3277);
    // A fixed size puts the middle at (20, 12), the pixel read below.
    picker.resize(40, 24);
    picker.SetColour(c.start);
    picker.answer = c.answer;
    std::vector<NMHDR> heard;
    QObject::connect(&picker, &CColourPicker::notify, [&](const NMHDR& header) { heard.push_back(header); });
    picker.click();
    EXPECT_EQ(picker.offered, c.offered);
    EXPECT_EQ(picker.GetColour(), c.colour);
    // The count must be checked by itself, because the loop below tests nothing when no
    // notification came.
    ASSERT_EQ(int(heard.size()), c.notifications);
    for (const NMHDR& header : heard) {
        EXPECT_EQ(header.hwndFrom, &picker);
        EXPECT_EQ(header.idFrom, 3277);
        EXPECT_EQ(header.code, CColourPicker::NotifyChoice);
    }
    // The swatch in the middle shows the colour (automatic as black).
    const QColor swatch = picker.grab().toImage().pixelColor(20, 12);
    // For 0x302010 the parts are 0x10, 0x20 and 0x30. Blue needs no mask: kAutomatic is taken out
    // first and the other expected colours have a zero top byte.
    EXPECT_EQ(swatch, c.colour == CColourPicker::kAutomatic ? QColor(Qt::black)
                                                            : QColor(int(c.colour & 0xFF), int(c.colour >> 8 & 0xFF), int(c.colour >> 16)));
}

// In the last case the cancel proves that SetColour itself drops the 0x12, as 0x345678 is both
// offered and read back.
INSTANTIATE_TEST_SUITE_P(
    Picks, ColourPickerTest,
    ::testing::Values(PickCase{"ChoiceOverAutomatic", CColourPicker::kAutomatic, QColor(0x10, 0x20, 0x30), QColor(Qt::black), 0x302010, 1},
                      PickCase{"SameColourIsReportedToo", 0x0000FF, QColor(0xFF, 0, 0), QColor(0xFF, 0, 0), 0x0000FF, 1},
                      PickCase{"CancelKeepsAutomatic", CColourPicker::kAutomatic, QColor(), QColor(Qt::black), CColourPicker::kAutomatic, 0},
                      PickCase{"CancelKeepsTheColour", 0x00FF00, QColor(), QColor(0, 0xFF, 0), 0x00FF00, 0},
                      PickCase{"StrayHighByteIsDropped", 0x12345678, QColor(), QColor(0x78, 0x56, 0x34), 0x345678, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
