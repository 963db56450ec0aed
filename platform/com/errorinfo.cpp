#include "com/errorinfo.h"

#include "com/dualcomobject.h"
#include "win/systemmessage.h"

#include <utility>

namespace {

class ErrorInfoObject final
    : public DualComObject<IErrorInfo, IID_IErrorInfo, ICreateErrorInfo, IID_ICreateErrorInfo> {
public:
    HRESULT GetGUID(GUID* guid) override
    {
        if (!guid)
            return E_POINTER;
        *guid = m_guid;
        return S_OK;
    }

    HRESULT GetSource(QString* source) override { return Get(m_source, source); }
    HRESULT GetDescription(QString* description) override { return Get(m_description, description); }

    HRESULT SetGUID(REFIID guid) override
    {
        m_guid = guid;
        return S_OK;
    }

    HRESULT SetSource(const QString& source) override
    {
        m_source = source;
        return S_OK;
    }

    HRESULT SetDescription(const QString& description) override
    {
        m_description = description;
        return S_OK;
    }

private:
    ~ErrorInfoObject() override = default;

    static HRESULT Get(const QString& value, QString* out)
    {
        if (!out)
            return E_POINTER;
        *out = value;
        return S_OK;
    }

    GUID m_guid{};
    QString m_source;
    QString m_description;
};

// The thread's current error information; given back when the thread ends.
struct ThreadErrorInfo {
    ThreadErrorInfo() = default;
    ThreadErrorInfo(const ThreadErrorInfo&) = delete;
    ThreadErrorInfo& operator=(const ThreadErrorInfo&) = delete;
    ~ThreadErrorInfo()
    {
        if (info)
            info->Release();
    }

    IErrorInfo* info = nullptr;
};

thread_local ThreadErrorInfo t_current;

constexpr HRESULT kDispatchErrorBase = static_cast<HRESULT>(0x80040200);
constexpr HRESULT kDispatchErrorLast = static_cast<HRESULT>(0x8004FFFF);

} // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = new ErrorInfoObject;
    return S_OK;
}

HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* info)
{
    if (reserved != 0)
        return E_INVALIDARG;
    if (info)
        info->AddRef();
    IErrorInfo* previous = std::exchange(t_current.info, info);
    if (previous)
        previous->Release();
    return S_OK;
}

HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (reserved != 0)
        return E_INVALIDARG;
    *info = std::exchange(t_current.info, nullptr);
    return *info ? S_OK : S_FALSE;
}

ComError::ComError(HRESULT hr, IErrorInfo* info)
    : m_hr(hr)
    , m_info(info)
{
    if (m_info)
        m_info->AddRef();
}

ComError::ComError(const ComError& other)
    : ComError(other.m_hr, other.m_info)
{
}

ComError& ComError::operator=(const ComError& other)
{
    if (other.m_info)
        other.m_info->AddRef();
    if (m_info)
        m_info->Release();
    m_hr = other.m_hr;
    m_info = other.m_info;
    return *this;
}

ComError::~ComError()
{
    if (m_info)
        m_info->Release();
}

QString ComError::ErrorMessage() const
{
    QString text = win::SystemMessageText(m_hr);
    if (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
    }
    if (!text.isEmpty())
        return text;
    if (m_hr > kDispatchErrorBase && m_hr <= kDispatchErrorLast)
        return QStringLiteral("IDispatch error #%1").arg(m_hr - kDispatchErrorBase);
    return QStringLiteral("Unknown error 0x") + QString::number(static_cast<std::uint32_t>(m_hr), 16).toUpper();
}

void ThrowComError(HRESULT hr)
{
    IErrorInfo* info = nullptr;
    GetErrorInfo(0, &info);
    ComError error(hr, info);
    if (info)
        info->Release();
    throw error;
}
