/*
 * Pins down the arithmetic of frames: their rounding to device rectangles, turning, fitting, unit
 * conversion, mapping to pixels, union in a set and storage as bytes. A frame is a centre, a size
 * and a rotation counted in full turns, with y growing downwards. The checks are small lambdas in
 * one table, kCases, and a single parameterised test runs them one by one. Many expected values
 * rely on the code rounding to five decimal places, which is why they can be compared almost
 * exactly.
 */
#include "imaging/frame.h"
#include "imaging/framemapping.h"
#include "imaging/frameset.h"
#include "imaging/framevariant.h"
#include "imaging/pointrotation.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using namespace qyvImage;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// x and y are the centre of the frame, not its corner; rotation is in turns, so 0.25 is a quarter.
TQyvFrame Frame(std::int32_t unit, double x, double y, double width, double height, double rotation = 0.0)
{
    return {unit, x, y, width, height, rotation};
}

// EXPECT_DOUBLE_EQ allows four units in the last place, enough for sums of decimals but not for a
// difference in the fifth place.
void ExpectFrame(const TQyvFrame& actual, const TQyvFrame& expected)
{
    EXPECT_EQ(actual.unit, expected.unit);
    EXPECT_DOUBLE_EQ(actual.x, expected.x);
    EXPECT_DOUBLE_EQ(actual.y, expected.y);
    EXPECT_DOUBLE_EQ(actual.width, expected.width);
    EXPECT_DOUBLE_EQ(actual.height, expected.height);
    EXPECT_DOUBLE_EQ(actual.rotation, expected.rotation);
}

void ExpectRect(const TQyvFrame& frame, DeviceRect expected)
{
    const DeviceRect rect = frame.ToRect();
    EXPECT_EQ(rect, expected) << "got (" << rect.left << ", " << rect.top << ", " << rect.right << ", "
                              << rect.bottom << ")";
}

void ExpectPoint(const QPointF& actual, double x, double y)
{
    EXPECT_DOUBLE_EQ(actual.x(), x);
    EXPECT_DOUBLE_EQ(actual.y(), y);
}

// Makes a byte array of any length. The content is not set, because the callers test only how the
// length is judged.
oleauto::Variant ByteArray(std::uint32_t length)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_ARRAY | VT_I1;
    value.parray = SafeArrayCreateVector(VT_I1, 0, length);
    return oleauto::Variant::Attach(value);
}

// Each check is a void function without arguments, so the ASSERT macros can be used in it; a
// failed one ends that check alone.
struct FrameCase {
    const char* name;
    std::function<void()> check;
};

// GoogleTest finds this by its name and prints the case's name where it would otherwise dump the
// bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FrameGeometry : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameGeometry, Holds)
{
    GetParam().check();
}

// Rectangles are written left, top, right, bottom. In the tie case a frame 3 wide and high around
// 0 has its edges at -1.5 and 1.5, and (-2, -1, 1, 2) is expected: still 3 by 3 pixels, with the
// ties going left on one axis and down on the other.
const FrameCase kCases[] = {
    {"ToRectOfASubPixelFrameCoversOnePixel",
     [] { ExpectRect(Frame(kUnitPixels, 10.15, 10.15, 0.3, 0.3), {10, 10, 11, 11}); }},
    {"ToRectOfAnEmptyFrameIsEmpty", [] { ExpectRect(Frame(kUnitPixels, 10.15, 10.15, 0, 0), {10, 10, 10, 10}); }},
    {"ToRectTiesShrinkTheRightAndTopEdges", [] { ExpectRect(Frame(kUnitPixels, 0, 0, 3, 3), {-2, -1, 1, 2}); }},
    {"ToRectTiesGrowTheLeftAndBottomEdges", [] { ExpectRect(Frame(kUnitPixels, 5, 5, 2.5, 2.5), {3, 4, 6, 7}); }},
    {"ToRectRoundsNegativeEdgesAwayFromZero",
     [] { ExpectRect(Frame(kUnitPixels, -2, -2, 1, 1), {-3, -3, -2, -2}); }},
    {"ToRectOfANonFiniteFrameIsTheEmptyRectangle",
     [] {
         // Converting NaN or infinity to an integer is undefined in C++, so such frames have to be
         // caught before the edges are rounded.
         ExpectRect(Frame(kUnitPixels, kNaN, 5, 2, 2), {});
         ExpectRect(Frame(kUnitPixels, 5, 5, kInfinity, 2), {});
         ExpectRect(Frame(kUnitPixels, 5, 5, 2, kNaN), {});
     }},
    {"ToRectBeyondDeviceCoordinatesIsTheEmptyRectangle",
     [] {
         // 3e9 is above 2147483647, the largest 32-bit signed value. A width of 4294967296 around
         // 0 puts the right edge at 2147483648, just one too far.
         ExpectRect(Frame(kUnitPixels, 3e9, 5, 2, 2), {});
         ExpectRect(Frame(kUnitPixels, 0, 0, 4294967296.0, 2), {});
     }},
    {"BoundingFrameOfAnEighthTurnComesFromRoundedCorners",
     [] {
         // An eighth turn puts the corners of a 2 by 2 square at 1.414213... from the centre. They
         // are rounded to 1.41421 first and then give 2.82842; rounding the finished size would
         // give 2.82843.
         const TQyvFrame bounds = Frame(kUnitInches, 0, 0, 2, 2, 0.125).BoundingFrame();
         ExpectFrame(bounds, Frame(kUnitInches, 0, 0, 2.82842, 2.82842));
     }},
    {"BoundingFrameOfAQuarterTurnSwapsTheSize",
     [] { ExpectFrame(Frame(kUnitPixels, 3, 4, 20, 10, 0.25).BoundingFrame(), Frame(kUnitPixels, 3, 4, 10, 20)); }},
    {"FitFrameDoesNotConvertInchesForAPixelFrame",
     [] {
         // The 4 by 4 counts only by its shape here: the largest square within 100 by 50 is 50 by
         // 50, and the centre stays.
         const TQyvFrame fitted = Frame(kUnitPixels, 7, 8, 100, 50).FitFrame({kUnitInches, 4, 4, 0});
         ExpectFrame(fitted, Frame(kUnitPixels, 7, 8, 50, 50));
     }},
    {"FitFrameTakesARelativeSizeAsAFractionOfTheFrame",
     [] {
         // 0.5 and 0.25 of 100 by 100 make 50 by 25. That can grow by a factor of 2 before its
         // width fills the frame, which gives 100 by 50.
         const TQyvFrame fitted = Frame(kUnitMillimetres, 0, 0, 100, 100).FitFrame({kUnitRelative, 0.5, 0.25, 0});
         ExpectFrame(fitted, Frame(kUnitMillimetres, 0, 0, 100, 50));
     }},
    {"CoverFrameConvertsLengthsBetweenLengthUnits",
     [] {
         // 25.4 millimetres are one inch, so a 1 by 1 inch square must cover 2 by 1 inches. The
         // larger factor, 2, is taken and gives 2 by 2; centre and rotation are kept.
         const TQyvFrame covering = Frame(kUnitInches, 1, 1, 2, 1, 0.1).CoverFrame({kUnitMillimetres, 25.4, 25.4, 0});
         ExpectFrame(covering, Frame(kUnitInches, 1, 1, 2, 2, 0.1));
     }},
    {"CoverFrameOfARelativeFrameThrows",
     [] {
         // A relative frame has no length of its own to compare with pixels, so both methods
         // refuse it.
         EXPECT_THROW(Frame(kUnitRelative, 0, 0, 1, 1).CoverFrame({kUnitPixels, 4, 3, 0}), IllegalParentFrameUnits);
         EXPECT_THROW(Frame(kUnitRelative, 0, 0, 1, 1).FitFrame({kUnitPixels, 4, 3, 0}), IllegalParentFrameUnits);
     }},
    {"ConvertUnitsToAbstractUnitsKeepsTheNumbers",
     [] {
         // Going to abstract units changes the unit and no number. Between lengths the numbers are
         // converted: an inch is 1440 twips.
         ExpectFrame(Frame(kUnitMillimetres, 1, 2, 3, 4, 0.5).ConvertUnits(kUnitAbstract),
                     Frame(kUnitAbstract, 1, 2, 3, 4, 0.5));
         ExpectFrame(Frame(kUnitInches, 1, 2, 3, 4).ConvertUnits(kUnitTwips), Frame(kUnitTwips, 1440, 2880, 4320, 5760));
     }},
    {"FrameMappingInitOfATurnedFrameThrowsAndChangesNothing",
     [] {
         FrameMapping mapping;
         mapping.Init(Frame(kUnitInches, 1, 1, 1, 1), {0, 0, 10, 10});
         // A mapping carries no rotation, so a turned frame is refused, and so is one whose
         // rotation is NaN. The checks below find the values of the first Init, so the parameters
         // must be tested before any member is written.
         EXPECT_THROW(mapping.Init(Frame(kUnitPixels, 5, 5, 2, 2, 0.5), {0, 0, 4, 4}), IllegalMappingParameter);
         EXPECT_THROW(mapping.Init(Frame(kUnitPixels, 5, 5, 2, 2, kNaN), {0, 0, 4, 4}), IllegalMappingParameter);
         EXPECT_EQ(mapping.scale.unit, kUnitInches);
         EXPECT_DOUBLE_EQ(mapping.scale.first, 0.1);
         EXPECT_DOUBLE_EQ(mapping.deviceCentre.first, 5);
     }},
    {"FrameMappingInitMapsTheCentreAndScales",
     [] {
         FrameMapping mapping;
         // The scale is source units per device pixel: 200 over 100 pixels and 100 over 50 both
         // give 2. The device centre is the middle of the rectangle, (10 + 110) / 2 = 60 and (20 +
         // 70) / 2 = 45.
         mapping.Init(Frame(kUnitAbstract, 0, 0, 200, 100), {10, 20, 110, 70});
         EXPECT_EQ(mapping.scale.unit, kUnitAbstract);
         EXPECT_DOUBLE_EQ(mapping.scale.first, 2);
         EXPECT_DOUBLE_EQ(mapping.scale.second, 2);
         EXPECT_EQ(mapping.deviceCentre.unit, kUnitPixels);
         EXPECT_DOUBLE_EQ(mapping.deviceCentre.first, 60);
         EXPECT_DOUBLE_EQ(mapping.deviceCentre.second, 45);
         EXPECT_EQ(mapping.sourceOrigin.unit, kUnitAbstract);
         EXPECT_DOUBLE_EQ(mapping.sourceOrigin.first, 0);
     }},
    {"RotatePointTurnsTowardsNegativeY",
     [] {
         // With y growing downwards, a positive turn is anticlockwise on the screen. The results
         // are rounded to five places, without which the quarter turn would leave a tiny remainder
         // instead of 0.
         ExpectPoint(RotatePoint(10, 0, 0, 0, 0.125), 7.07107, -7.07107);
         ExpectPoint(RotatePoint(10, 0, 0, 0, 0.25), 0, -10);
         ExpectPoint(RotatePoint(10, 0, 0, 0, 0.5), -10, 0);
         // Whole turns drop out, so 1.125 acts as 0.125: the point 10 to the right of (2, 2) goes
         // to 2 + 7.07107 and 2 - 7.07107.
         ExpectPoint(RotatePoint(12, 2, 2, 2, 1.125), 9.07107, -5.07107);
     }},
    {"MinAndMaxCornerPointsAreTheDiagonalTurnedWithTheFrame",
     [] {
         const TQyvFrame plain = Frame(kUnitInches, 1, 2, 4, 2);
         EXPECT_EQ(plain.MinCornerPoint().unit, kUnitInches);
         ExpectPoint(QPointF(plain.MinCornerPoint().x, plain.MinCornerPoint().y), -1, 1);
         ExpectPoint(QPointF(plain.MaxCornerPoint().x, plain.MaxCornerPoint().y), 3, 3);
         // The corners are turned, not sorted again. The offset (-2, -1) becomes (-1, 2) after a
         // quarter turn, so the minimum corner can have the larger y.
         const TQyvFrame quarter = Frame(kUnitPixels, 0, 0, 4, 2, 0.25);
         ExpectPoint(QPointF(quarter.MinCornerPoint().x, quarter.MinCornerPoint().y), -1, 2);
         ExpectPoint(QPointF(quarter.MaxCornerPoint().x, quarter.MaxCornerPoint().y), 1, -2);
     }},
    {"RoundTo5PlacesRoundsHalvesAwayFromZero",
     [] {
         // 1.234567 is 123456.7 in units of the fifth place and becomes 123457; the last value is
         // a quarter of such a unit and becomes 0.
         EXPECT_DOUBLE_EQ(RoundTo5Places(1.234567), 1.23457);
         EXPECT_DOUBLE_EQ(RoundTo5Places(-1.234567), -1.23457);
         EXPECT_EQ(RoundTo5Places(0.0000025), 0.0);
     }},
    {"RoundTo5PlacesKeepsLargeMagnitudes",
     [] {
         // 30000.123456 is about 3000012345.6 in units of the fifth place, more than 32 bits hold,
         // so the rounding must not pass through a 32-bit integer. At 1e12 neighbouring doubles
         // are about 0.0001 apart, and the value must simply come back.
         EXPECT_DOUBLE_EQ(RoundTo5Places(30000.123456), 30000.12346);
         EXPECT_DOUBLE_EQ(RoundTo5Places(-30000.123456), -30000.12346);
         EXPECT_DOUBLE_EQ(RoundTo5Places(1e12 + 0.25), 1e12 + 0.25);
     }},
    {"FrameToVariantHoldsTheFrameBytesAndReadsBack",
     [] {
         const TQyvFrame frame = Frame(kUnitTwips, -1.5, 2.25, 300, 400, 0.375);
         const oleauto::Variant value = FrameToVariant(frame);
         ASSERT_EQ(value.vt(), VT_ARRAY | VT_I1);
         SAFEARRAY* array = value.get().parray;
         ASSERT_EQ(SafeArrayGetDim(array), 1u);
         ASSERT_EQ(oleauto::ElementCount(*array), kFrameSize);
         const auto* bytes = static_cast<const std::uint8_t*>(array->pvData);
         // The layout is 48 bytes, little-endian: the unit in the first four, four zero bytes,
         // then five doubles from offset 8 on, with the rotation last at 40.
         EXPECT_EQ(qFromLittleEndian<std::int32_t>(bytes), kUnitTwips);
         EXPECT_EQ(qFromLittleEndian<std::int32_t>(bytes + 4), 0);
         EXPECT_EQ(qFromLittleEndian<double>(bytes + 8), -1.5);
         EXPECT_EQ(qFromLittleEndian<double>(bytes + 40), 0.375);
         ExpectFrame(FrameFromVariant(value.get()), frame);

         // The same array is also accepted by reference and through a reference to a whole
         // variant. Both variants here only point at the array that value owns, so they must not
         // be cleared.
         SAFEARRAY* held = array;
         VARIANT reference;
         VariantInit(&reference);
         reference.vt = VT_BYREF | VT_ARRAY | VT_I1;
         reference.pparray = &held;
         ExpectFrame(FrameFromVariant(reference), frame);
         VARIANT referenceToVariant;
         VariantInit(&referenceToVariant);
         referenceToVariant.vt = VT_BYREF | VT_VARIANT;
         referenceToVariant.pvarVal = const_cast<VARIANT*>(value.ptr());
         ExpectFrame(FrameFromVariant(referenceToVariant), frame);
     }},
    {"FrameFromVariantOfANonArrayThrows",
     [] {
         // The number 48 equals the length of a frame but is no array, and it is the type that
         // decides. The text is compared too, so EXPECT_THROW alone would not do.
         try {
             FrameFromVariant(oleauto::Variant(std::int32_t{48}).get());
             ADD_FAILURE() << "no exception";
         } catch (const std::invalid_argument& error) {
             EXPECT_EQ(std::string(error.what()), "Invalid argument");
         }
     }},
    {"FrameFromVariantOfAnotherLengthGivesTheDefaultFrame",
     [] {
         // 47 and 49 lie on either side of the right length. Unlike a wrong type, a wrong length
         // does not throw; it gives the default frame, which is the whole of a relative parent.
         ExpectFrame(FrameFromVariant(ByteArray(47).get()), TQyvFrame());
         ExpectFrame(FrameFromVariant(ByteArray(49).get()), TQyvFrame());
         ExpectFrame(TQyvFrame(), Frame(kUnitRelative, 0, 0, 1, 1));
     }},
    {"FrameSetRemoveRebuildsTheUnionFromTheFramesLeft",
     [] {
         CFrameSet set;
         const TQyvFrame first = Frame(kUnitMillimetres, 25.4, 50.8, 25.4, 25.4);
         const TQyvFrame second = Frame(kUnitMillimetres, 100, 100, 20, 40);
         set.Add(first);
         set.Add(second);
         // The first frame spans 12.7 to 38.1 by 38.1 to 63.5 and the second 90 to 110 by 80 to
         // 120. Together they span 97.3 by 81.9 around (61.35, 79.05).
         ExpectFrame(set.Union(), Frame(kUnitMillimetres, 61.35, 79.05, 97.3, 81.9));
         EXPECT_FALSE(set.Remove(Frame(kUnitMillimetres, 25.4, 50.8, 25.4, 25.5)));
         // Remove compares measures across units: 1, 2, 1, 1 in inches is the first frame in
         // millimetres. A height off by 0.1, as in the line above, matches nothing.
         EXPECT_TRUE(set.Remove(Frame(kUnitInches, 1, 2, 1, 1)));
         ASSERT_EQ(set.Frames().size(), 1u);
         ExpectFrame(set.Union(), second);
         EXPECT_TRUE(set.Remove(second));
         // The union of an empty set is the default frame, and removing from it reports false.
         ExpectFrame(set.Union(), TQyvFrame());
         EXPECT_FALSE(set.Remove(second));
     }},
    {"ReadFrameReadsWhatWriteFrameWrote",
     [] {
         const TQyvFrame frame = Frame(kUnitAbstract, 1e300, -0.0, 5e-324, 7, -0.75);
         // The bytes are a temporary that lives until the end of this statement, long enough for
         // the read. Storage must not normalise: a rotation of -0.75 comes back as it is, not as
         // 0.25.
         ExpectFrame(ReadFrame(WriteFrame(frame).data()), frame);
     }},
    {"ChildInMillimetresLandsOnAnInchParentFromItsCorner",
     [] {
         // A piece of 2 x 1 inches at the top of an 8.5 x 11 page, given in millimetres.
         const TQyvFrame page = Frame(kUnitInches, 4.25, 5.5, 8.5, 11);
         // A child's position counts from the parent's top left corner, here (0, 0): 25.4 and 12.7
         // millimetres are 1 and 0.5 inches, and the result takes the parent's unit.
         ExpectFrame(TQyvFrame::ChildFrameToParent(page, Frame(kUnitMillimetres, 25.4, 12.7, 50.8, 25.4)),
                     Frame(kUnitInches, 1, 0.5, 2, 1));
     }},
    {"RelativeChildTakesTheParentsShareAndTheTurnsAdd",
     [] {
         // The child's centre is at 0.25 * 100 = 25 and 0.5 * 80 = 40; a half turn about (50, 40)
         // moves it to (75, 40). The rotations add up to 1.25, which is kept as 0.25.
         const TQyvFrame parent = Frame(kUnitPixels, 50, 40, 100, 80, 0.5);
         // Turned half way about the parent's centre, the corner's point lands opposite.
         ExpectFrame(TQyvFrame::ChildFrameToParent(parent, Frame(kUnitRelative, 0.25, 0.5, 0.5, 0.5, 0.75)),
                     Frame(kUnitPixels, 75, 40, 50, 40, 0.25));
     }},
    {"UnitsThatCannotMeetAreRefused",
     [] {
         // The exception names the side at fault: a relative or abstract parent cannot take a
         // child in inches, while an inch parent is fine and refuses a child in pixels.
         EXPECT_THROW(TQyvFrame::ChildFrameToParent(Frame(kUnitRelative, 0, 0, 1, 1), Frame(kUnitInches, 0, 0, 1, 1)),
                      IllegalParentFrameUnits);
         EXPECT_THROW(TQyvFrame::ChildFrameToParent(Frame(kUnitInches, 0, 0, 1, 1), Frame(kUnitPixels, 0, 0, 1, 1)),
                      IllegalChildFrameUnits);
         EXPECT_THROW(TQyvFrame::ChildFrameToParent(Frame(kUnitAbstract, 0, 0, 1, 1), Frame(kUnitInches, 0, 0, 1, 1)),
                      IllegalParentFrameUnits);
     }},
    // The error box shows what() of whatever reaches it.
    {"TheGeometryErrorsSayWhatWentWrong",
     [] {
         EXPECT_STREQ(IllegalParentFrameUnits().what(), "Illegal parent frame units");
         EXPECT_STREQ(IllegalChildFrameUnits().what(), "Illegal child frame units");
         EXPECT_STREQ(IllegalMappingParameter().what(), "Illegal mapping parameter");
     }},
};

// The names become part of the test names, so each must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Frames, FrameGeometry, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

} // namespace
