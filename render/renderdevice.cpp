#include "render/renderdevice.h"

#include "foundation/errors/myexception.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "foundation/graphics/standardcolorprofile.h"
#include "icm/devicecontext.h"
#include "render/colorprofile.h"
#include "render/colorspace.h"
#include "render/icmsourcespace.h"
#include "win/win32error.h"

#include <QImage>
#include <QRect>
#include <QRectF>

#include <source_location>

namespace {

// The check form names this file and the line that raised.
[[noreturn]] void Raise(HRESULT hr, const char* text, std::source_location where = std::source_location::current())
{
    throw CMyException(hr, text, where.file_name(), static_cast<int>(where.line()));
}

icm::DeviceContext* OnScreenOrPrinter(icm::DeviceContext* dc, bool printer)
{
    if (!dc)
        return nullptr;
    const auto technology = static_cast<std::uint32_t>(dc->GetTechnology());
    if (printer ? technology <= static_cast<std::uint32_t>(icm::Technology::RasterPrinter)
                : dc->GetTechnology() == icm::Technology::RasterDisplay)
        return dc;
    return nullptr;
}

const ColorManagementSettings& Settings()
{
    return GetColorManagementSettings();
}

std::shared_ptr<ColorSpace> SpaceOfProfileFile(const QString& profile)
{
    return ColorSpaceFromProfile(std::make_shared<ColorProfile>(profile));
}

} // namespace

RenderDevice::RenderDevice(icm::DeviceContext* dc, bool softProofing, bool enabled, const OutputProfileSource& output)
    : IcmBase(dc, softProofing, enabled)
    , m_dc(dc)
    , m_output(output)
{
}

RenderDevice::~RenderDevice() = default;

bool RenderDevice::SourceMatchesDevice(IcmSourceSpace&, IUnknown*)
{
    return false;
}

QString RenderDevice::GetProofProfileName()
{
    Raise(E_UNEXPECTED, "E_UNEXPECTED");
}

QString RenderDevice::GetDeviceProfile()
{
    if (m_deviceProfile.isEmpty())
        m_deviceProfile = GetDeviceProfileName();
    return m_deviceProfile;
}

QString RenderDevice::GetProofProfile()
{
    if (!IsOutputDevice() && m_proofProfile.isEmpty())
        m_proofProfile = GetProofProfileName();
    return m_proofProfile;
}

const icm::LogicalColorSpace* RenderDevice::GetProofColorSpace()
{
    if (!IsOutputDevice() && !m_proofSpace)
        m_proofSpace = SpaceOfProfileFile(GetProofProfile());
    return m_proofSpace ? m_proofSpace->GetHColorSpace(Settings().Intent) : nullptr;
}

QString RenderDevice::GetOutputProfileName() const
{
    const QString profile = m_output.GetProfileName();
    if (profile.isEmpty())
        Raise(HRESULT_FROM_WIN32(ERROR_INVALID_PROFILE), "no colour profile is set for the print output");
    return profile;
}

HRESULT RenderDevice::DrawSRgbImage(IUnknown* drawing, const QRectF& target)
{
    if (!m_dc)
        return E_FAIL;
    sRgbSourceSpace source;
    TavikIcmTransform transform(*this, source);
    return IcmBase::DrawImage(transform, drawing, target);
}

HRESULT RenderDevice::DrawComposite(IcmSourceSpace& source, IUnknown* item, const QRectF& target)
{
    if (!m_dc)
        return E_FAIL;
    TavikIcmTransform transform(*this, source);
    return IcmBase::DrawComposite(transform, item, target);
}

DisplayDevice::DisplayDevice(icm::DeviceContext* dc, const OutputProfileSource& output)
    : RenderDevice(OnScreenOrPrinter(dc, false), Settings().SoftProofing, Settings().Enabled, output)
{
}

QString DisplayDevice::GetDeviceProfileName()
{
    if (m_dcProfile.isEmpty() && GetDC()) {
        QString name;
        if (const std::uint32_t error = icm::ReadIcmProfile(*GetDC(), name); error != 0)
            Raise(HRESULT_FROM_WIN32(error), "the screen's colour profile cannot be read");
        if (name.isEmpty())
            Raise(HRESULT_FROM_WIN32(ERROR_PROFILE_NOT_FOUND), "the screen has no colour profile");
        m_dcProfile = name;
    }
    return m_dcProfile;
}

HRESULT DisplayDevice::DrawImage(IcmSourceSpace& source, qyvImage::IImage* image, const QRect& destination,
    const QRect& sourceRect, std::uint32_t operation)
{
    if (!GetDC())
        return E_FAIL;
    TavikIcmTransform transform(*this, source);
    return BlitImage(transform, image, destination, sourceRect, operation);
}

HRESULT RenderDevice::DrawPixels(IcmSourceSpace& source, const QImage& pixels, const QRectF& target)
{
    if (!m_dc)
        return E_FAIL;
    TavikIcmTransform transform(*this, source);
    return IcmBase::DrawPixels(transform, pixels, target);
}

ThePrinterDevice::ThePrinterDevice(icm::DeviceContext* dc, std::int32_t placement, const OutputProfileSource& output)
    : PrinterDevice(OnScreenOrPrinter(dc, true), false, Settings().Enabled, output)
    , m_placement(placement)
{
}

ThePrinterDevice::~ThePrinterDevice() = default;

bool ThePrinterDevice::SourceMatchesDevice(IcmSourceSpace& source, IUnknown* item)
{
    if (!m_deviceSpace)
        m_deviceSpace = SpaceOfProfileFile(GetDeviceProfile());
    return source.IsSpace(item, m_deviceSpace.get());
}

sRgbDevice::sRgbDevice(icm::DeviceContext* dc)
    : RenderDevice(dc, false, Settings().Enabled, PrintSettingsProfile())
{
}

QString sRgbDevice::GetDeviceProfileName()
{
    return QString::fromLatin1(kStandardColorProfileName);
}

TavikIcmTransform::TavikIcmTransform(RenderDevice& device, IcmSourceSpace& source)
    : m_device(device)
    , m_source(source)
{
}

bool TavikIcmTransform::IsOutputDevice()
{
    return m_device.IsOutputDevice();
}

bool TavikIcmTransform::SourceMatchesDevice(IUnknown* item)
{
    return m_device.SourceMatchesDevice(m_source, item);
}

const icm::LogicalColorSpace* TavikIcmTransform::GetSourceColorSpace(IUnknown* item)
{
    return GetSourceHColorSpace(m_source, item);
}

QString TavikIcmTransform::GetDeviceProfile()
{
    return m_device.GetDeviceProfile();
}

QString TavikIcmTransform::GetProofProfile()
{
    return m_device.GetProofProfile();
}

const icm::LogicalColorSpace* TavikIcmTransform::GetProofColorSpace()
{
    return m_device.GetProofColorSpace();
}
