#include "document/images/headguidedrawing.h"

HeadGuideDrawing& GetHeadGuideDrawing()
{
    static HeadGuideDrawing drawing;
    return drawing;
}
