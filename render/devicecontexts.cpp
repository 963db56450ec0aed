/*
 * Makes the painter contexts for screen and printer; both get Locate as the callback that turns a
 * profile name into a path, and they differ only in the profile name they start from.
 */
#include "render/devicecontexts.h"

#include "foundation/graphics/colorprofilepath.h"
#include "foundation/graphics/standardcolorprofile.h"
#include "icm/painterdc.h"
#include "document/printsettings/printsettings.h"

namespace {

QString Locate(const QString& profile)
{
    QString path;
    ResolveColorProfilePath(profile, path);
    return path;
}

} // namespace

std::unique_ptr<icm::PainterDc> MakeScreenDc(QPainter* painter)
{
    return std::make_unique<icm::PainterDc>(painter, &Locate, QString::fromLatin1(kStandardColorProfileName));
}

std::unique_ptr<icm::PainterDc> MakePrinterDc(QPainter* painter)
{
    QString profile = GetPrintSettings().printer.GetProfileName();
    // Only an empty name from the print settings selects the standard profile.
    if (profile.isEmpty())
        profile = QString::fromLatin1(kStandardColorProfileName);
    return std::make_unique<icm::PainterDc>(painter, &Locate, profile);
}
