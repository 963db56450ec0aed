/*
 * Divides both sides by the number of units in an inch: 210 mm becomes about 8.27.
 */
#include "print/output/pagesizeininches.h"

#include "imaging/units.h"

PageInches PageSizeInInches(const FrameSize& size)
{
    double per = 1.0;
    if (size.unit == qyvImage::kUnitMillimetres)
        per = 25.4;
    else if (size.unit == qyvImage::kUnitTwips)
        per = 1440.0;
    return {float(size.width / per), float(size.height / per)};
}
