/*
 * Converts between inches, millimetres and twips with one factor for each pair; pairs without a
 * factor fall through to the final return.
 */
#include "imaging/units.h"

namespace qyvImage {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kTwipsPerInch = 1440.0;
// This is 1440 / 25.4, so the direct way agrees with going through inches; it has to change
// together with the two constants above.
constexpr double kTwipsPerMillimetre = 56.69291338582677;

} // namespace

double ConvertUnits(double value, std::int32_t from, std::int32_t to)
{
    switch (from) {
    case kUnitInches:
        if (to == kUnitMillimetres)
            return value * kMillimetresPerInch;
        if (to == kUnitTwips)
            return value * kTwipsPerInch;
        break;
    case kUnitMillimetres:
        if (to == kUnitInches)
            return value / kMillimetresPerInch;
        if (to == kUnitTwips)
            return value * kTwipsPerMillimetre;
        break;
    case kUnitTwips:
        if (to == kUnitInches)
            return value / kTwipsPerInch;
        if (to == kUnitMillimetres)
            return value / kTwipsPerMillimetre;
        break;
    default:
        break;
    }
    return value;
}

} // namespace qyvImage
