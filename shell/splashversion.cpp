/*
 * Composes the splash title and keeps the installed version reader, which GetSplashVersion calls
 * afresh each time; without a reader it returns default values, marked unreadable.
 */
#include "shell/splashversion.h"

#include <utility>

namespace {

SplashVersionSource& Source()
{
    static SplashVersionSource source;
    return source;
}

const QString kDot = QStringLiteral(" \u00B7 ");

} // namespace

QString SplashTitleLine(const SplashVersion& version)
{
    if (version.Readable && !version.PrivateBuild)
        return version.ProductName + QStringLiteral(" Version ") + version.ProductVersion;
    QString line = QStringLiteral("Private build") + kDot;
    // Computer PC1 and user ann give "\\PC1\ann"; if either is missing, the private-build text
    // replaces both.
    if (!version.BuildComputer.isEmpty() && !version.BuildUser.isEmpty())
        line += QStringLiteral("\\\\") + version.BuildComputer + u'\\' + version.BuildUser;
    else
        line += version.PrivateBuildText;
    if (!version.BuildDate.isEmpty())
        line += kDot + version.BuildDate;
    return line;
}

void SetSplashVersionSource(SplashVersionSource source)
{
    Source() = std::move(source);
}

SplashVersion GetSplashVersion()
{
    return Source() ? Source()() : SplashVersion();
}
