#pragma once

#include "icm/devicecontext.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QImage;

namespace icm {

class Profile;

// The program's device context over a painter: the technology follows what the painter draws
// on (a printer is a raster printer, a recorded picture a metafile, everything else a raster
// display). While it lives, the engine's draws on its painter find it (ForPainter) and
// convert their pixels as its state asks. Profile texts are turned into files by locate (a
// name may stand for a file in the colour folders). User-interface thread only.
class PainterDc final : public DeviceContext {
public:
    using Locate = std::function<QString(const QString&)>;
    PainterDc(QPainter* painter, Locate locate, QString profile);
    ~PainterDc() override;
    PainterDc(const PainterDc&) = delete;
    PainterDc& operator=(const PainterDc&) = delete;

    // The context over painter; null when there is none.
    static PainterDc* ForPainter(QPainter* painter);

    Technology GetTechnology() const override;
    int SetIcmMode(int mode) override;
    const LogicalColorSpace* GetColorSpace() const override { return m_space; }
    bool SetColorSpace(const LogicalColorSpace* space) override;
    std::uint32_t GetIcmProfile(std::uint32_t& length, QString& name) const override;
    bool SetIcmProfile(const QString& profile) override;
    bool ColorMatchToTarget(DeviceContext* target, int action) override;
    std::unique_ptr<DeviceContext> CreateCompatibleDC() override;
    QPainter* GetPainter() const override { return m_painter; }

    // The pixels in the device's colours as the state asks: unchanged while matching is off
    // or no colour space is selected. Converts on all cores.
    QImage Matched(const QImage& pixels) const;

private:
    PainterDc(Locate locate, QString profile);
    const Profile* OpenProfile(const QString& profile);

    QPainter* m_painter = nullptr;
    Locate m_locate;
    int m_mode = kIcmOff;
    const LogicalColorSpace* m_space = nullptr;
    QString m_profile;
    PainterDc* m_proofTarget = nullptr;
    PainterDc* m_outer = nullptr;
    std::map<QString, std::shared_ptr<const Profile>> m_profiles;
};

// Draws pixels into target on painter, matched by the painter's device context when it has one.
void DrawPixels(QPainter* painter, const QRectF& target, const QImage& pixels);

} // namespace icm
