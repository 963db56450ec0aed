#include "foundation/objectssort.h"

CObjectsSort::~CObjectsSort() = default;

void CObjectsSort::Reset()
{
    Keys = {};
}
