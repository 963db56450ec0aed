#pragma once

#include "document/images/bmpdumpplugin.h"

// The printing side of a test plug-in whose printing a test does not look at: every call
// succeeds and gives nothing.
class SilentBmpDumpPlugIn : public IBmpDumpPlugIn {
public:
    HRESULT GetOutputFormat(BmpDumpOutputFormat* format) override;
    HRESULT BeginJob(BSTR applicationName, BSTR jobTitle) override;
    HRESULT BeginPage(BSTR pageTitle, std::int32_t imageCount) override;
    HRESULT GetImagePath(BSTR imageName, BSTR fileTitle, BSTR backprintText, float width, float height,
                         std::int32_t copies, BSTR* path) override;
    HRESULT ImageDone(BSTR path, bool written) override;
    HRESULT EndPage(bool succeeded) override;
    HRESULT EndJob(bool commit) override;
};
