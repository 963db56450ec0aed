#include "document/sqlbackend/clampedcorrection.h"

#include <algorithm>
#include <cstdint>

CColorCorrection ClampedCorrection(CColorCorrection correction)
{
    const auto outside = [](std::int32_t step, std::int32_t low, std::int32_t high) {
        return step < low || step > high;
    };
    const int balance = CColorCorrection::kBalanceLimit;
    const int contrast = CColorCorrection::kContrastLimit;
    const bool anyOutside = outside(correction.Red, -balance, balance) || outside(correction.Green, -balance, balance)
                            || outside(correction.Blue, -balance, balance)
                            || outside(correction.Intensity, -balance, balance)
                            || outside(correction.Contrast, -contrast, contrast)
                            || outside(correction.Saturation, CColorCorrection::kSaturationLow,
                                       CColorCorrection::kSaturationHigh);
    if (!anyOutside)
        return correction;
    for (std::int32_t* step : {&correction.Red, &correction.Green, &correction.Blue, &correction.Intensity})
        *step = std::clamp(*step, -balance, balance);
    correction.Contrast = std::clamp(correction.Contrast, -contrast, contrast);
    correction.Saturation
        = std::clamp(correction.Saturation, CColorCorrection::kSaturationLow, CColorCorrection::kSaturationHigh);
    return correction;
}
