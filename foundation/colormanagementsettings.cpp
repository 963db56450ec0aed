#include "foundation/colormanagementsettings.h"

ColorManagementSettings& GetColorManagementSettings()
{
    static ColorManagementSettings settings;
    return settings;
}
