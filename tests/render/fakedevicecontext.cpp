/*
 * Stands in for a device context and writes the calls that change it into a text log, so tests can
 * compare the order of calls. Its public fields hold the state and the failures to play. A context
 * made from it writes to the same log under the name "proof", so the log must outlive both.
 */
#include "fakedevicecontext.h"

namespace rendertest {

FakeDeviceContext::FakeDeviceContext(QStringList* log, QString name)
    : m_log(log)
    , m_name(std::move(name))
{
}

int FakeDeviceContext::SetIcmMode(int requested)
{
    // A query is neither logged nor counted as a failure.
    if (requested == icm::kIcmQuery)
        return mode;
    *m_log << QStringLiteral("%1 mode %2").arg(m_name).arg(requested);
    // With icmOnFailures at 2, two attempts return 0 and leave the mode alone; the third succeeds.
    if (requested == icm::kIcmOn && icmOnFailures > 0) {
        --icmOnFailures;
        return 0;
    }
    const int former = mode;
    mode = requested;
    return former;
}

bool FakeDeviceContext::SetColorSpace(const icm::LogicalColorSpace* selected)
{
    *m_log << QStringLiteral("%1 space").arg(m_name);
    space = selected;
    return true;
}

std::uint32_t FakeDeviceContext::GetIcmProfile(std::uint32_t& length, QString& name) const
{
    if (profileReadError != 0)
        return profileReadError;
    // The length includes a terminator: for "monitor.icm", 11 characters, 11 is refused and
    // becomes 12, which then succeeds.
    if (length <= static_cast<std::uint32_t>(profile.size())) {
        length = static_cast<std::uint32_t>(profile.size()) + 1;
        return 122; // ERROR_INSUFFICIENT_BUFFER
    }
    name = profile;
    return 0;
}

bool FakeDeviceContext::SetIcmProfile(const QString& set)
{
    *m_log << QStringLiteral("%1 profile %2").arg(m_name, set);
    // Logged although refused; the former profile stays.
    if (!refusedProfile.isEmpty() && set == refusedProfile) {
        SetLastError(refusedProfileError);
        return false;
    }
    profile = set;
    return true;
}

bool FakeDeviceContext::ColorMatchToTarget(icm::DeviceContext*, int action)
{
    *m_log << QStringLiteral("%1 proof %2").arg(m_name, action == icm::kCsEnable ? QStringLiteral("on") : QStringLiteral("off"));
    return true;
}

std::unique_ptr<icm::DeviceContext> FakeDeviceContext::CreateCompatibleDC()
{
    *m_log << QStringLiteral("%1 compatible").arg(m_name);
    return std::make_unique<FakeDeviceContext>(m_log, QStringLiteral("proof"));
}

} // namespace rendertest
