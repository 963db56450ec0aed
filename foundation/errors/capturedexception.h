#pragma once

#include "com/errorinfo.h"
#include "win/hresult.h"

#include <QString>

#include <optional>
#include <string>

// A failure caught in a handler, kept as a text and an HRESULT, so that code a caller outside
// the program runs (COM callbacks, printing back ends) can hand it on instead of letting the
// exception escape.
class CapturedException {
public:
    HRESULT GetText(std::u16string& text) const;
    HRESULT GetQtText(QString& text) const;
    // Publishes the failure as the calling thread's error information and returns its
    // HRESULT: a new error information with the text for the program's and the standard
    // exceptions (none for running out of memory), the error's own for a COM error, none
    // for anything else.
    HRESULT ToErrorInfo() const;

private:
    friend void CaptureCurrentException(CapturedException& record);

    enum class Publish { NewText, Nothing, OwnErrorInfo };

    QString m_text;
    HRESULT m_hr = E_FAIL;
    Publish m_publish = Publish::Nothing;
    std::optional<ComError> m_comError;
};

// Records the exception being handled. Only inside a catch block.
void CaptureCurrentException(CapturedException& record);

// The text of the exception being handled, for a log line of a failure that goes no further.
// Only inside a catch block.
QString DescribeCurrentException();

// Makes a new error information with the text as its description the thread's own and
// returns hr; when a step fails, clears the thread's error information and returns that
// step's HRESULT.
HRESULT SetErrorInfoText(HRESULT hr, const QString& text);
