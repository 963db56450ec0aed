#include "print/output/printjobflags.h"

#include "print/output/printoutputlog.h"
#include "registry/regkey.h"
#include "win/win32error.h"

bool ReadPrintJobNoPreview()
{
    RegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Vellacord\\PrintJobFlags")) != ERROR_SUCCESS)
        return false;
    DWORD value = 0;
    if (const DWORD error = key.QueryDWORD(QStringLiteral("NoPreview"), value); error != ERROR_SUCCESS) {
        if (error != ERROR_FILE_NOT_FOUND)
            qCInfo(lcPrintOutput) << "the print-job flag NoPreview is not a number (" << error << "): previews are made";
        return false;
    }
    return value != 0;
}

bool PrintJobNoPreview()
{
    static const bool noPreview = ReadPrintJobNoPreview();
    return noPreview;
}
