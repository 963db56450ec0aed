/*
 * Each call returns S_OK and keeps no state, so the order of calls does not matter.
 */
#include "support/silentplugin/silentbmpdumpplugin.h"

HRESULT SilentBmpDumpPlugIn::GetOutputFormat(BmpDumpOutputFormat*)
{
    // The caller's format keeps whatever it held.
    return S_OK;
}

HRESULT SilentBmpDumpPlugIn::BeginJob(BSTR, BSTR)
{
    return S_OK;
}

HRESULT SilentBmpDumpPlugIn::BeginPage(BSTR, std::int32_t)
{
    return S_OK;
}

// Nulls the out parameter, so the caller has no string to free.
HRESULT SilentBmpDumpPlugIn::GetImagePath(BSTR, BSTR, BSTR, float, float, std::int32_t, BSTR* path)
{
    *path = nullptr;
    return S_OK;
}

HRESULT SilentBmpDumpPlugIn::ImageDone(BSTR, bool)
{
    return S_OK;
}

HRESULT SilentBmpDumpPlugIn::EndPage(bool)
{
    return S_OK;
}

HRESULT SilentBmpDumpPlugIn::EndJob(bool)
{
    return S_OK;
}
