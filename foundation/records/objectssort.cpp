#include "foundation/records/objectssort.h"

CObjectsSort::~CObjectsSort() = default;

void CObjectsSort::Reset()
{
    Keys = {};
}
