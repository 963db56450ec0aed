/*
 * Reads the profile name from the print settings anew at each call, through one shared object
 * without state.
 */
#include "render/outputprofile.h"

#include "document/printsettings/printsettings.h"

namespace {

class PrintSettingsSource final : public OutputProfileSource {
public:
    QString GetProfileName() const override { return GetPrintSettings().GetProfileName(); }
};

} // namespace

const OutputProfileSource& PrintSettingsProfile()
{
    static const PrintSettingsSource source;
    return source;
}
