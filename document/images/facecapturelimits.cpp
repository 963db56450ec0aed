#include "document/images/facecapturelimits.h"

FaceCaptureLimits& GetFaceCaptureLimits()
{
    static FaceCaptureLimits limits;
    return limits;
}
