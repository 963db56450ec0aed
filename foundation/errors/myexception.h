#pragma once

#include "win/hresult.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <string>
#include <string_view>

// The program's exception: an HRESULT and a message in the 8-bit code page. Copies share the
// message, so throwing by value costs no text copy.
class CMyException : public std::exception {
public:
    CMyException(HRESULT hr, std::u16string_view text);
    CMyException(HRESULT hr, const QString& text);
    CMyException(HRESULT hr, const char* text);
    // The check form: the system's text for the code (or, for codes the system has no text
    // for, the expression under test, "Error" when there is none), then " file(line)".
    CMyException(HRESULT hr, const char* expression, const char* sourceFile, int line);
    // The same with the system text's inserts ("%1 could not be found.") filled, for a caller
    // that knows what they stand for.
    CMyException(HRESULT hr, const char* expression, const char* sourceFile, int line, const QStringList& inserts);

    const char* what() const noexcept override;
    HRESULT GetHResult() const noexcept { return m_hr; }

private:
    HRESULT m_hr;
    std::shared_ptr<const std::string> m_message;
};

// Raises CMyException in the check form when the value is a failure code.
#define CHECK_HR(expr)                                                                  \
    do {                                                                                \
        const HRESULT checkedHr_ = (expr);                                              \
        if (FAILED(checkedHr_))                                                         \
            throw CMyException(checkedHr_, #expr, __FILE__, __LINE__);                  \
    } while (false)
