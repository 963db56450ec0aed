/*
 * Converts what is painted from an item's colour space to the device's profile by setting up the
 * device context before the drawing. The constructor saves the context's matching state and the
 * destructor puts it back. Draws go through Matched, which calls ApplyTransform and then paints; a
 * composite that draws colour-managed calls back into PrepareItem instead. ApplyTransform chooses
 * source, device and proof profile from the IcmTransform, and SelectColorSpace puts them into the
 * context. That set-up stays in the context after a draw, so the next item needs its own.
 */
#include "render/icmbase.h"

#include "foundation/errors/capturedexception.h"
#include "foundation/errors/myexception.h"
#include "foundation/graphics/standardcolorprofile.h"
#include "icm/devicecontext.h"
#include "icm/neutralprofile.h"
#include "icm/painterdc.h"
#include "designengine/designelement.h"
#include "imaging/imagerender.h"
#include "imaging/interfaces.h"
#include "render/renderlog.h"
#include "storage/comptr.h"
#include "win/win32error.h"

#include <QImage>
#include <QRect>
#include <QRectF>

namespace {

// A failed read falls back to the standard profile's name, so that the destructor still has a
// profile to put back.
QString ReadProfileName(icm::DeviceContext& dc)
{
    QString name;
    if (const std::uint32_t error = icm::ReadIcmProfile(dc, name); error != 0) {
        qCWarning(lcRender) << "the profile of a device context cannot be read, error" << error;
        return QString::fromLatin1(kStandardColorProfileName);
    }
    return name;
}

HRESULT DrawPlainly(icm::DeviceContext* dc, IUnknown* drawing, const QRectF& target)
{
    ComPtr<qyvImage::IDrawingRender> render;
    const HRESULT hr = drawing->QueryInterface(qyvImage::IID_IDrawingRender, reinterpret_cast<void**>(render.ReleaseAndGetAddressOf()));
    return FAILED(hr) ? hr : render->Draw(dc->GetPainter(), target);
}

HRESULT BlitPlainly(icm::DeviceContext* dc, qyvImage::IImage* image, const QRect& destination, const QRect& source,
    std::uint32_t operation)
{
    ComPtr<qyvImage::IImageRender> render;
    const HRESULT hr = image->QueryInterface(qyvImage::IID_IImageRender, reinterpret_cast<void**>(render.ReleaseAndGetAddressOf()));
    return FAILED(hr) ? hr : render->Blit(dc->GetPainter(), destination, source, operation);
}

// A composite drawn with matching off: design items draw themselves; a composite that only
// draws item by item still draws, with no item to prepare; other drawings through their render
// part.
HRESULT DrawCompositePlainly(icm::DeviceContext* dc, IUnknown* composite, const QRectF& target)
{
    ComPtr<IDesignElement> element;
    if (SUCCEEDED(composite->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(element.ReleaseAndGetAddressOf()))))
        return element->Draw(dc->GetPainter(), target);
    ComPtr<qyvImage::IColorManagedDraw> items;
    if (SUCCEEDED(composite->QueryInterface(qyvImage::IID_IColorManagedDraw, reinterpret_cast<void**>(items.ReleaseAndGetAddressOf()))))
        return items->DrawColorManaged(dc->GetPainter(), target, nullptr);
    return DrawPlainly(dc, composite, target);
}

} // namespace

IcmBase::IcmBase(icm::DeviceContext* dc, bool softProofing, bool enabled)
    : m_softProofing(softProofing)
    , m_dc(dc)
    , m_enabled(enabled)
{
    if (!m_dc)
        return;
    // The mode is saved even with matching disabled, because Matched then switches it off and the
    // destructor has to restore it. Colour space and profile are saved only when enabled, as
    // nothing changes them otherwise.
    m_savedMode = m_dc->SetIcmMode(icm::kIcmQuery);
    if (!m_enabled)
        return;
    m_savedSpace = m_dc->GetColorSpace();
    m_savedProfile = ReadProfileName(*m_dc);
}

IcmBase::~IcmBase()
{
    if (!m_dc)
        return;
    // The link to the proof context is undone while that context still exists; only then is it
    // freed.
    if (m_proofDc) {
        m_dc->ColorMatchToTarget(m_proofDc.get(), icm::kCsDisable);
        m_proofDc.reset();
    }
    if (m_enabled) {
        // The context goes back as it came; a profile that will not go back leaves the one set.
        if (!m_dc->SetIcmProfile(m_savedProfile))
            qCWarning(lcRender) << "the device context's profile cannot be put back:" << m_savedProfile;
        // A colour space refused while matching is on is tried once more with matching off. The
        // mode this disturbs is put right by the last step, which therefore has to stay last.
        if (!m_dc->SetColorSpace(m_savedSpace)) {
            m_dc->SetIcmMode(icm::kIcmOff);
            m_dc->SetColorSpace(m_savedSpace);
        }
    }
    m_dc->SetIcmMode(m_savedMode);
}

HRESULT IcmBase::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // Handed out without AddRef: the counts are constants, so a caller's Release frees nothing.
    if (riid == IID_IUnknown || riid == qyvImage::IID_IRenderIcmCallback) {
        *ppv = static_cast<qyvImage::IRenderIcmCallback*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT IcmBase::PrepareItem(QPainter*, IUnknown* item)
{
    // The caller is a composite that expects an HRESULT, while ApplyTransform can throw, for
    // instance when there is no neutral profile. Whatever is thrown is logged and turned into an
    // error code here.
    try {
        if (!m_current)
            return E_UNEXPECTED;
        return ApplyTransform(m_dc, item, *m_current);
    } catch (...) {
        CapturedException failure;
        CaptureCurrentException(failure);
        qCWarning(lcRender) << "an item cannot be prepared for colour matching:" << DescribeCurrentException();
        return failure.ToErrorInfo();
    }
}

template <class Draw>
HRESULT IcmBase::Matched(IcmTransform& transform, IUnknown* item, Draw draw)
{
    if (!m_dc)
        return E_FAIL;
    // With matching disabled the transform is never asked, and a failure to switch the mode does
    // not stop the draw.
    if (!m_enabled) {
        m_dc->SetIcmMode(icm::kIcmOff);
        return draw();
    }
    const HRESULT hr = ApplyTransform(m_dc, item, transform);
    return FAILED(hr) ? hr : draw();
}

HRESULT IcmBase::DrawImage(IcmTransform& transform, IUnknown* drawing, const QRectF& target)
{
    return Matched(transform, drawing, [&] { return DrawPlainly(m_dc, drawing, target); });
}

HRESULT IcmBase::BlitImage(IcmTransform& transform, qyvImage::IImage* image, const QRect& destination,
    const QRect& source, std::uint32_t operation)
{
    return Matched(transform, image, [&] { return BlitPlainly(m_dc, image, destination, source, operation); });
}

HRESULT IcmBase::DrawPixels(IcmTransform& transform, const QImage& pixels, const QRectF& target)
{
    // Bare pixels have no item, so the transform gets null and must be able to name their source
    // space without one.
    return Matched(transform, nullptr, [&] {
        icm::DrawPixels(m_dc->GetPainter(), target, pixels);
        return S_OK;
    });
}

HRESULT IcmBase::DrawComposite(IcmTransform& transform, IUnknown* composite, const QRectF& target)
{
    ComPtr<qyvImage::IColorManagedDraw> managed;
    // Without a context Matched answers E_FAIL before the draw runs; when disabled it switches
    // matching off first. The interface is asked for only when both tests pass.
    if (!m_dc || !m_enabled
        || FAILED(composite->QueryInterface(qyvImage::IID_IColorManagedDraw,
            reinterpret_cast<void**>(managed.ReleaseAndGetAddressOf()))))
        return Matched(transform, composite, [&] { return DrawCompositePlainly(m_dc, composite, target); });
    // The transform is lent to PrepareItem for the length of this call; outside it PrepareItem
    // answers E_UNEXPECTED.
    m_current = &transform;
    const HRESULT hr = managed->DrawColorManaged(m_dc->GetPainter(), target, this);
    m_current = nullptr;
    return hr;
}

HRESULT IcmBase::SwitchIcmOff(icm::DeviceContext* dc)
{
    return dc->SetIcmMode(icm::kIcmOff) ? S_OK : E_FAIL;
}

// Chooses how one item is converted. On a proofing screen an item with its own space goes from
// that space to the screen's profile through the printer's; on an output device the proof profile
// stays empty and the item goes straight to the device.
HRESULT IcmBase::ApplyTransform(icm::DeviceContext* dc, IUnknown* item, IcmTransform& transform)
{
    // Not a short cut while proofing: pixels already in the screen's profile must still pass
    // through the printer's.
    if (!m_softProofing && transform.SourceMatchesDevice(item))
        return SwitchIcmOff(dc);
    const QString deviceProfile = transform.GetDeviceProfile();
    QString proofProfile;
    if (m_softProofing && !transform.IsOutputDevice())
        proofProfile = transform.GetProofProfile();
    const icm::LogicalColorSpace* source = transform.GetSourceColorSpace(item);
    if (!source) {
        // An output device takes such an item as already in its space; the screen shows it as
        // the printer would print it.
        if (transform.IsOutputDevice())
            return SwitchIcmOff(dc);
        // The source is now the printer's space itself, so a further pass through the printer's
        // profile is dropped.
        source = transform.GetProofColorSpace();
        proofProfile.clear();
    }
    return SelectColorSpace(dc, source, deviceProfile, proofProfile);
}

HRESULT IcmBase::SetProfile(icm::DeviceContext* dc, const QString& profile)
{
    // Cleared first, because a refusal counts as a failure only with a non-zero error code; one
    // left by an earlier call would otherwise be taken for this one's.
    dc->SetLastError(0);
    if (dc->SetIcmProfile(profile))
        return S_OK;
    const std::uint32_t error = dc->GetLastError();
    if (error == 0)
        return S_OK;
    qCWarning(lcRender) << "a device context does not take the profile" << profile << "error" << error;
    return HRESULT_FROM_WIN32(error);
}

HRESULT IcmBase::SelectColorSpace(icm::DeviceContext* dc, const icm::LogicalColorSpace* source,
    const QString& deviceProfile, const QString& proofProfile)
{
    // Undoes the proof link of the item before, so that this one starts unproofed; the link is
    // made again at the end when a proof profile is given.
    if (m_proofDc)
        dc->ColorMatchToTarget(m_proofDc.get(), icm::kCsDisable);
    if (!dc->SetColorSpace(source))
        return E_FAIL;
    HRESULT hr = SetProfile(dc, deviceProfile);
    if (FAILED(hr))
        return hr;
    if (!dc->SetIcmMode(icm::kIcmOn)) {
        // A context that will not match with its own profile is given the neutral one and then
        // its own again, which makes it read the profile afresh.
        const QString neutral = icm::NeutralProfilePath();
        if (neutral.isEmpty())
            throw CMyException(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), "NeutralProfilePath()", __FILE__, __LINE__);
        hr = SetProfile(dc, neutral);
        if (FAILED(hr))
            return hr;
        hr = SetProfile(dc, deviceProfile);
        if (FAILED(hr))
            return hr;
        if (!dc->SetIcmMode(icm::kIcmOn))
            return E_FAIL;
    }
    if (proofProfile.isEmpty() && !m_proofDc)
        return S_OK;
    // Made for the first item to be proofed and kept until the destructor; later items only need
    // their source space set and the link renewed.
    if (!m_proofDc) {
        m_proofDc = dc->CreateCompatibleDC();
        if (!m_proofDc)
            return E_FAIL;
        hr = SetProfile(m_proofDc.get(), proofProfile);
        if (FAILED(hr))
            return hr;
    }
    // Reached when an earlier item left a proof context but this one needs no proof; the link was
    // already undone above.
    if (proofProfile.isEmpty())
        return S_OK;
    // The proof context needs the same source space as the main one, and needs it before the two
    // are linked.
    if (!m_proofDc->SetColorSpace(source) || !dc->ColorMatchToTarget(m_proofDc.get(), icm::kCsEnable))
        return E_FAIL;
    return S_OK;
}
