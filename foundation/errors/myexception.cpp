#include "foundation/errors/myexception.h"

#include "codepage/codepage.h"
#include "foundation/errors/sourceplace.h"
#include "win/systemmessage.h"

namespace {

std::string CheckMessage(HRESULT hr, const char* expression, const char* sourceFile, int line,
                         const QStringList* inserts = nullptr)
{
    std::string text;
    if (IsInterfaceSpecificCode(hr) || !FormatSystemMessageA(hr, text, inserts))
        text = (expression && *expression) ? expression : "Error";
    text += ' ';
    text += foundation::SourcePlace(sourceFile, line);
    return text;
}

} // namespace

CMyException::CMyException(HRESULT hr, std::u16string_view text)
    : CMyException(hr, QString::fromUtf16(text.data(), static_cast<int>(text.size())))
{
}

CMyException::CMyException(HRESULT hr, const QString& text)
    : m_hr(hr)
    , m_message(std::make_shared<const std::string>(codepage::ToAnsi(text)))
{
}

CMyException::CMyException(HRESULT hr, const char* text)
    : m_hr(hr)
    , m_message(std::make_shared<const std::string>(text ? text : ""))
{
}

CMyException::CMyException(HRESULT hr, const char* expression, const char* sourceFile, int line)
    : m_hr(hr)
    , m_message(std::make_shared<const std::string>(CheckMessage(hr, expression, sourceFile, line)))
{
}

CMyException::CMyException(HRESULT hr, const char* expression, const char* sourceFile, int line,
                           const QStringList& inserts)
    : m_hr(hr)
    , m_message(std::make_shared<const std::string>(CheckMessage(hr, expression, sourceFile, line, &inserts)))
{
}

const char* CMyException::what() const noexcept
{
    return m_message->c_str();
}
