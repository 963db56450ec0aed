#pragma once

#include "imaging/icmdraw.h"
#include "win/hresult.h"

#include <QString>

#include <cstdint>
#include <memory>

class QImage;
class QRect;
class QRectF;

namespace icm {
class DeviceContext;
class LogicalColorSpace;
} // namespace icm

namespace qyvImage {
class IImage;
}

// What one draw converts from and to, as a device answers it for one source.
class IcmTransform {
public:
    // False for the screen.
    virtual bool IsOutputDevice() = 0;
    // The item's pixels are in the device's own profile already.
    virtual bool SourceMatchesDevice(IUnknown* item) = 0;
    // The item's colour space at the current rendering intent; null when it has none.
    virtual const icm::LogicalColorSpace* GetSourceColorSpace(IUnknown* item) = 0;
    virtual QString GetDeviceProfile() = 0;
    // Only asked of the screen: the printer's profile and colour space to proof against.
    virtual QString GetProofProfile() = 0;
    virtual const icm::LogicalColorSpace* GetProofColorSpace() = 0;

protected:
    ~IcmTransform() = default;
};

// The colour-matching half of a render device: takes over a device context's matching state
// for the device's life and gives it back after, and before each image sets the context up to
// convert from the image's colour space to the device's profile, on the screen optionally
// proofed through the printer's. Lives on the stack around one paint or one page, on the
// user-interface thread.
class IcmBase : public qyvImage::IRenderIcmCallback {
public:
    // dc may be null (then every draw fails with E_FAIL) and is not owned.
    IcmBase(icm::DeviceContext* dc, bool softProofing, bool enabled);
    ~IcmBase() override;
    IcmBase(const IcmBase&) = delete;
    IcmBase& operator=(const IcmBase&) = delete;

    // The device is not reference counted: it lives on its caller's stack.
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }

    // Called by a composite before each image it draws; never throws.
    HRESULT PrepareItem(QPainter* painter, IUnknown* item) override;

    // A drawing that is not made of pixels (IDrawingRender), stretched over target.
    HRESULT DrawImage(IcmTransform& transform, IUnknown* drawing, const QRectF& target);
    // An engine image's source part over destination with the raster operation.
    HRESULT BlitImage(IcmTransform& transform, qyvImage::IImage* image, const QRect& destination, const QRect& source,
        std::uint32_t operation);
    // Pixels already in memory (a composed preview), taken to be in the transform's source.
    HRESULT DrawPixels(IcmTransform& transform, const QImage& pixels, const QRectF& target);
    // A composite: item by item where it draws colour-managed, else as one item.
    HRESULT DrawComposite(IcmTransform& transform, IUnknown* composite, const QRectF& target);

    HRESULT ApplyTransform(icm::DeviceContext* dc, IUnknown* item, IcmTransform& transform);
    HRESULT SelectColorSpace(icm::DeviceContext* dc, const icm::LogicalColorSpace* source, const QString& deviceProfile,
        const QString& proofProfile);

    icm::DeviceContext* GetIcmDC() const { return m_dc; }

private:
    // Sets the context up for the item (or switches matching off when it is off) and draws.
    template <class Draw>
    HRESULT Matched(IcmTransform& transform, IUnknown* item, Draw draw);
    HRESULT SwitchIcmOff(icm::DeviceContext* dc);
    static HRESULT SetProfile(icm::DeviceContext* dc, const QString& profile);

    bool m_softProofing;
    icm::DeviceContext* m_dc;
    std::unique_ptr<icm::DeviceContext> m_proofDc;
    bool m_enabled;
    IcmTransform* m_current = nullptr;
    int m_savedMode = 0;
    const icm::LogicalColorSpace* m_savedSpace = nullptr;
    QString m_savedProfile;
};
