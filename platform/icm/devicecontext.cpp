#include "icm/devicecontext.h"

#include "win/win32error.h"

namespace icm {

DeviceContext::~DeviceContext() = default;

std::uint32_t ReadIcmProfile(const DeviceContext& dc, QString& name)
{
    // The longest path the system's own calls take at first.
    std::uint32_t length = 260;
    std::uint32_t asked = length;
    std::uint32_t error = dc.GetIcmProfile(length, name);
    // Only more room can help; a context that asks for no more would be asked for ever.
    while (error == ERROR_INSUFFICIENT_BUFFER && length > asked) {
        asked = length;
        error = dc.GetIcmProfile(length, name);
    }
    return error;
}

} // namespace icm
