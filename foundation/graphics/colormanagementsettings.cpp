#include "foundation/graphics/colormanagementsettings.h"

ColorManagementSettings& GetColorManagementSettings()
{
    static ColorManagementSettings settings;
    return settings;
}
