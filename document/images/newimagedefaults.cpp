#include "document/images/newimagedefaults.h"

NewImageDefaults& GetNewImageDefaults()
{
    static NewImageDefaults defaults;
    return defaults;
}
