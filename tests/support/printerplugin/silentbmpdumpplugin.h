#pragma once

#include "document/images/bmpdumpplugin.h"

// The printing side of a test plug-in whose printing a test does not look at: every call
// succeeds and gives nothing.
class SilentBmpDumpPlugIn : public IBmpDumpPlugIn {
public:
    HRESULT GetOutputFormat(BmpDumpOutputFormat*) override { return S_OK; }
    HRESULT BeginJob(BSTR, BSTR) override { return S_OK; }
    HRESULT BeginPage(BSTR, std::int32_t) override { return S_OK; }
    HRESULT GetImagePath(BSTR, BSTR, BSTR, float, float, std::int32_t, BSTR* path) override
    {
        *path = nullptr;
        return S_OK;
    }
    HRESULT ImageDone(BSTR, bool) override { return S_OK; }
    HRESULT EndPage(bool) override { return S_OK; }
    HRESULT EndJob(bool) override { return S_OK; }
};
