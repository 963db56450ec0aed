#pragma once

#include "com/unknown.h"

#include <QString>

// What a component tells about its last failure beyond the HRESULT: which interface and which
// component (source, a ProgID or class name) failed, and a description for the user. Each
// thread has its own current error information.
class IErrorInfo : public IUnknown {
public:
    virtual HRESULT GetGUID(GUID* guid) = 0;
    virtual HRESULT GetSource(QString* source) = 0;
    virtual HRESULT GetDescription(QString* description) = 0;

protected:
    ~IErrorInfo() override = default;
};

// The writing side of a new error information object (CreateErrorInfo); the same object
// answers IErrorInfo.
class ICreateErrorInfo : public IUnknown {
public:
    virtual HRESULT SetGUID(REFIID guid) = 0;
    virtual HRESULT SetSource(const QString& source) = 0;
    virtual HRESULT SetDescription(const QString& description) = 0;

protected:
    ~ICreateErrorInfo() override = default;
};

constexpr IID IID_IErrorInfo = {0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
constexpr IID IID_ICreateErrorInfo = {0x22F03340, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

// A new, empty error information object with one reference for the caller.
HRESULT CreateErrorInfo(ICreateErrorInfo** info);

// Makes info (which may be null, to clear) the calling thread's error information; the
// thread takes its own reference and gives back the one it held. reserved must be 0.
HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* info);

// Hands the calling thread's error information to the caller (with its reference) and
// clears it: S_OK, or S_FALSE and null when there is none. reserved must be 0.
HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** info);

// A failed COM call as the method wrappers raise it: the HRESULT and, when the component
// gave one, its error information (the error holds a reference of its own).
class ComError {
public:
    explicit ComError(HRESULT hr, IErrorInfo* info = nullptr);
    ComError(const ComError& other);
    ComError& operator=(const ComError& other);
    ~ComError();

    HRESULT Error() const { return m_hr; }
    // The error information, still owned by this error; null when there is none.
    IErrorInfo* ErrorInfo() const { return m_info; }

    // The standard text for the code: the system's message, else "IDispatch error #n" for
    // the dispatch range 0x80040201..0x8004FFFF, else "Unknown error 0x...".
    QString ErrorMessage() const;

private:
    HRESULT m_hr;
    IErrorInfo* m_info;
};

// Raises ComError for a failed call, taking over the thread's error information.
[[noreturn]] void ThrowComError(HRESULT hr);
// ThrowComError for a failed result; nothing for success.
inline void ThrowIfComFailed(HRESULT hr)
{
    if (FAILED(hr))
        ThrowComError(hr);
}
