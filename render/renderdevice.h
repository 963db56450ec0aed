#pragma once

#include "render/icmbase.h"
#include "render/outputprofile.h"

#include <QString>

#include <cstdint>
#include <memory>

class ColorSpace;
class IcmSourceSpace;

// The destination of a colour-managed drawing: which contexts it takes, which profiles it
// answers with, and the draws that set the context up for each source before drawing. The
// colour-management settings are read when a device is made; the print settings' profile when
// it is first needed. One device per paint, page or bitmap, on the stack.
class RenderDevice : public IcmBase {
public:
    ~RenderDevice() override;

    virtual bool IsOutputDevice() { return true; }
    virtual bool SourceMatchesDevice(IcmSourceSpace& source, IUnknown* item);
    virtual QString GetDeviceProfileName() = 0;
    // Only the screen has one; elsewhere raises E_UNEXPECTED.
    virtual QString GetProofProfileName();

    // The context as the device took it; null when it refused it.
    icm::DeviceContext* GetDC() const { return m_dc; }

    // The answers above, each asked once per device.
    QString GetDeviceProfile();
    QString GetProofProfile();
    // Soft proofing only makes sense where a person looks at the result, so only a screen
    // device gives one. The profile is read once; the intent is whichever is current.
    const icm::LogicalColorSpace* GetProofColorSpace();

    // A vector drawing (IDrawingRender) whose colours are sRGB, stretched over target.
    HRESULT DrawSRgbImage(IUnknown* drawing, const QRectF& target);
    // Pixels composed in memory, converted from source's space.
    HRESULT DrawPixels(IcmSourceSpace& source, const QImage& pixels, const QRectF& target);
    // A design item drawn item by item where it draws colour-managed.
    HRESULT DrawComposite(IcmSourceSpace& source, IUnknown* item, const QRectF& target);

protected:
    RenderDevice(icm::DeviceContext* dc, bool softProofing, bool enabled, const OutputProfileSource& output);
    // The print settings' profile for the current output kind; raises ERROR_INVALID_PROFILE
    // when there is none.
    QString GetOutputProfileName() const;

private:
    icm::DeviceContext* m_dc;
    const OutputProfileSource& m_output;
    QString m_deviceProfile;
    QString m_proofProfile;
    std::shared_ptr<ColorSpace> m_proofSpace;
};

// The screen: a window or a memory context compatible with it.
class DisplayDevice final : public RenderDevice {
public:
    explicit DisplayDevice(icm::DeviceContext* dc, const OutputProfileSource& output = PrintSettingsProfile());

    bool IsOutputDevice() override { return false; }
    // The context's own profile, read once; raises the context's error when it cannot be read
    // and ERROR_PROFILE_NOT_FOUND when it names none.
    QString GetDeviceProfileName() override;
    QString GetProofProfileName() override { return GetOutputProfileName(); }

    // The source part of an engine image over destination, converted from source's space.
    HRESULT DrawImage(IcmSourceSpace& source, qyvImage::IImage* image, const QRect& destination,
        const QRect& sourceRect, std::uint32_t operation);

private:
    QString m_dcProfile;
};

class PrinterDevice : public RenderDevice {
public:
    // The user's choice of where a page smaller than the paper sits; the device owns it so
    // that every print path places pages alike (codes as PlacePageOnPaper reads them).
    virtual std::int32_t GetAlign() = 0;

protected:
    using RenderDevice::RenderDevice;
};

// A printer, or the page bitmap a print back end fills.
class ThePrinterDevice final : public PrinterDevice {
public:
    ThePrinterDevice(icm::DeviceContext* dc, std::int32_t placement,
        const OutputProfileSource& output = PrintSettingsProfile());
    ~ThePrinterDevice() override;

    // Whether the item's space is the printer's; the printer's space is made once per device.
    bool SourceMatchesDevice(IcmSourceSpace& source, IUnknown* item) override;
    QString GetDeviceProfileName() override { return GetOutputProfileName(); }
    std::int32_t GetAlign() override { return m_placement; }

private:
    std::int32_t m_placement;
    std::shared_ptr<ColorSpace> m_deviceSpace;
};

// A new bitmap meant to hold sRGB pixels.
class sRgbDevice final : public RenderDevice {
public:
    explicit sRgbDevice(icm::DeviceContext* dc);
    QString GetDeviceProfileName() override;
};

// One draw's answers: the device's, for the source space given.
class TavikIcmTransform final : public IcmTransform {
public:
    TavikIcmTransform(RenderDevice& device, IcmSourceSpace& source);

    bool IsOutputDevice() override;
    bool SourceMatchesDevice(IUnknown* item) override;
    const icm::LogicalColorSpace* GetSourceColorSpace(IUnknown* item) override;
    QString GetDeviceProfile() override;
    QString GetProofProfile() override;
    const icm::LogicalColorSpace* GetProofColorSpace() override;

private:
    RenderDevice& m_device;
    IcmSourceSpace& m_source;
};
