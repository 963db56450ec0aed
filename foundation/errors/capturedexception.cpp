#include "foundation/errors/capturedexception.h"

#include "foundation/errors/comerrortext.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/myexception.h"

#include <new>

void CaptureCurrentException(CapturedException& record)
{
    record.m_comError.reset();
    try {
        throw;
    } catch (const CMyException& e) {
        record.m_text = FormatExceptionText(e);
        record.m_hr = e.GetHResult();
        record.m_publish = CapturedException::Publish::NewText;
    } catch (const std::bad_alloc& e) {
        record.m_text = FormatExceptionText(e);
        record.m_hr = E_OUTOFMEMORY;
        record.m_publish = CapturedException::Publish::Nothing;
    } catch (const std::exception& e) {
        record.m_text = FormatExceptionText(e);
        record.m_hr = E_FAIL;
        record.m_publish = CapturedException::Publish::NewText;
    } catch (const ComError& error) {
        record.m_text = FormatComError(error).text;
        record.m_hr = error.Error();
        record.m_publish = CapturedException::Publish::OwnErrorInfo;
        record.m_comError = error;
    } catch (...) {
        record.m_text = FormatUnexpectedError();
        record.m_hr = E_FAIL;
        record.m_publish = CapturedException::Publish::Nothing;
    }
}

QString DescribeCurrentException()
{
    CapturedException record;
    CaptureCurrentException(record);
    QString text;
    record.GetQtText(text);
    return text;
}

HRESULT CapturedException::GetText(std::u16string& text) const
{
    text = m_text.toStdU16String();
    return m_hr;
}

HRESULT CapturedException::GetQtText(QString& text) const
{
    text = m_text;
    return m_hr;
}

HRESULT CapturedException::ToErrorInfo() const
{
    switch (m_publish) {
    case Publish::NewText:
        SetErrorInfo(0, nullptr);
        return SetErrorInfoText(m_hr, m_text);
    case Publish::OwnErrorInfo:
        SetErrorInfo(0, m_comError->ErrorInfo());
        return m_hr;
    case Publish::Nothing:
        break;
    }
    SetErrorInfo(0, nullptr);
    return m_hr;
}

HRESULT SetErrorInfoText(HRESULT hr, const QString& text)
{
    ICreateErrorInfo* created = nullptr;
    HRESULT step = CreateErrorInfo(&created);
    IErrorInfo* info = nullptr;
    if (SUCCEEDED(step))
        step = created->SetDescription(text);
    if (SUCCEEDED(step))
        step = created->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info));
    if (SUCCEEDED(step))
        step = SetErrorInfo(0, info);
    if (info)
        info->Release();
    if (created)
        created->Release();
    if (FAILED(step)) {
        SetErrorInfo(0, nullptr);
        return step;
    }
    return hr;
}
