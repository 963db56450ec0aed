#pragma once

#include "icm/devicecontext.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace rendertest {

// A device context that records what is done to it, one line per call, and fails where told.
class FakeDeviceContext final : public icm::DeviceContext {
public:
    explicit FakeDeviceContext(QStringList* log, QString name = QStringLiteral("dc"));

    icm::Technology technology = icm::Technology::RasterDisplay;
    int mode = icm::kIcmOff;
    const icm::LogicalColorSpace* space = nullptr;
    QString profile = QStringLiteral("monitor.icm");
    // The error the profile read answers (0: none).
    std::uint32_t profileReadError = 0;
    // How many times switching matching on fails before it works.
    int icmOnFailures = 0;
    // The profile that cannot be set, and the error that leaves (0: none).
    QString refusedProfile;
    std::uint32_t refusedProfileError = 0;

    icm::Technology GetTechnology() const override { return technology; }
    int SetIcmMode(int mode) override;
    const icm::LogicalColorSpace* GetColorSpace() const override { return space; }
    bool SetColorSpace(const icm::LogicalColorSpace* space) override;
    std::uint32_t GetIcmProfile(std::uint32_t& length, QString& name) const override;
    bool SetIcmProfile(const QString& profile) override;
    bool ColorMatchToTarget(icm::DeviceContext* target, int action) override;
    std::unique_ptr<icm::DeviceContext> CreateCompatibleDC() override;
    QPainter* GetPainter() const override { return nullptr; }

private:
    QStringList* m_log;
    QString m_name;
};

} // namespace rendertest
