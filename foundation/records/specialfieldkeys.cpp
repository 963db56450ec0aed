#include "foundation/records/specialfieldkeys.h"

#include <algorithm>
#include <array>

bool IsSortOrderToken(QStringView key)
{
    using namespace SpecialFieldKey;
    static constexpr std::array tokens = {Label, ImageTag, ImageNo, Height, RelativeHeight, Sort};
    return std::any_of(tokens.begin(), tokens.end(), [key](QStringView token) { return token == key; });
}
