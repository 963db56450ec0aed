/*
 * Adapts an image's progress events to a callback that takes a percentage. The constructor looks
 * for the progress interface and registers a small reference-counted sink with it; the destructor
 * unregisters. An empty m_armed means nothing was registered.
 */
#include "imaging/percentprogress.h"

#include "imaging/imaginglog.h"

#include "com/errorinfo.h"
#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"

#include <utility>

namespace qyvImage {
namespace {

class PercentSink final : public MultiInterfaceObject<IBitmapEvents> {
public:
    explicit PercentSink(std::function<void(int)> progress)
        : m_progress(std::move(progress))
    {
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        IUnknown* identity = this;
        return FindInterface({{IID_IUnknown, identity}, {IID_IBitmapEvents, identity}}, riid, ppv);
    }

    HRESULT OnProgress(std::int32_t done, std::int32_t total, std::intptr_t /*user*/) override
    {
        // The product is taken in 64 bits, since done × 100 leaves 32 bits above 21,474,836.
        // Division drops the fraction, so 3 of 8 reports 37; a total of zero or less is not
        // reported.
        if (total > 0)
            m_progress(int(std::int64_t(done) * 100 / total));
        return S_OK;
    }

private:
    ~PercentSink() override = default;
    std::function<void(int)> m_progress;
};

} // namespace

PercentProgress::PercentProgress(IUnknown* image, std::int32_t steps, std::function<void(int percent)> progress)
{
    const HRESULT asked = image->QueryInterface(IID_IImageProgress, reinterpret_cast<void**>(m_armed.ReleaseAndGetAddressOf()));
    if (asked == E_NOINTERFACE)
        return;
    ThrowIfComFailed(asked);
    const ComPtr<PercentSink> sink(new PercentSink(std::move(progress)));
    // Gives back the reference the object was created with, leaving the one sink holds.
    sink->Release();
    const HRESULT armed = m_armed->Advise(sink.Get(), steps, 0);
    if (FAILED(armed)) {
        m_armed.Reset();
        // A constructor that throws never gets its destructor run, so no Unadvise follows a failed
        // Advise.
        ThrowComError(armed);
    }
}

PercentProgress::~PercentProgress()
{
    if (!m_armed)
        return;
    // A failure is only logged, because an exception leaving a destructor would end the program.
    if (const HRESULT hr = m_armed->Unadvise(); FAILED(hr))
        qCWarning(lcImaging) << "an image's progress reports could not be disarmed:" << Qt::hex << hr;
}

} // namespace qyvImage
