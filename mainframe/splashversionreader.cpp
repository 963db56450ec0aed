/*
 * Turns the version block of the running program into the plain values the splash shows; the
 * start-up hands this function over as their source before it shows the splash.
 */
#include "mainframe/splashversionreader.h"

#include "mainframe/framelog.h"

#include "document/fileversioninfo.h"

SplashVersion ReadProgramSplashVersion()
{
    SplashVersion version;
    CFileVersionInfo info;
    if (!info.Load(GetModuleFileName())) {
        qCWarning(lcFrame) << "The program's version block could not be read; the splash shows a private build";
        return version;
    }
    version.Readable = true;
    // Only this one bit is tested, so other flags set beside it change nothing: 0x9 and 0x8 both
    // give true.
    version.PrivateBuild = (info.GetFileFlags() & VS_FF_PRIVATEBUILD) != 0;
    version.ProductName = info.GetString(QStringLiteral("ProductName"));
    version.ProductVersion = info.GetString(QStringLiteral("ProductVersion"));
    version.LegalCopyright = info.GetString(QStringLiteral("LegalCopyright"));
    version.PrivateBuildText = info.GetString(QStringLiteral("PrivateBuild"));
    version.BuildComputer = info.GetString(QStringLiteral("BuildComputer"));
    version.BuildUser = info.GetString(QStringLiteral("BuildUser"));
    version.BuildDate = info.GetString(QStringLiteral("BuildDate"));
    return version;
}
