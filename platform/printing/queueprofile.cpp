#include "printing/queueprofile.h"

#include "printing/printinglog.h"

#include <QByteArray>
#include <QtGlobal>
#include <QDir>
#include <QFile>
#include <QList>

#include <memory>

// The driver's description (its PPD file) is the only place that names a queue's profile,
// and libcups reads it only through calls it marks as deprecated in favour of an interface
// that does not carry profiles.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/cups.h>
#include <cups/ppd.h>

namespace printing {
namespace {

struct PpdCloser {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};

// A profile's specifier is "colour model.media type.resolution"; an empty or "-" part fits any.
bool FitsDefaults(ppd_file_t* ppd, const char* specifier)
{
    static const char* const kKeywords[] = {"ColorModel", "MediaType", "Resolution"};
    const QList<QByteArray> parts = QByteArray(specifier).split('.');
    for (int n = 0; n < 3 && n < parts.size(); ++n) {
        if (parts[n].isEmpty() || parts[n] == "-")
            continue;
        const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, kKeywords[n]);
        if (!marked || parts[n] != marked->choice)
            return false;
    }
    return true;
}

// A relative profile name is one of the profiles the printing system keeps with its data.
QString ProfilePath(const char* name)
{
    const QString file = QString::fromUtf8(name);
    if (QDir::isAbsolutePath(file))
        return file;
    // Where the printing system's data lies, as its own programs find it.
    const QString dataFolder = qEnvironmentVariable("CUPS_DATADIR", QStringLiteral("/usr/share/cups"));
    return QDir(dataFolder).filePath(QStringLiteral("profiles/") + file);
}

} // namespace

QString GetQueueColorProfile(const QString& printerName)
{
    const char* fetched = cupsGetPPD(printerName.toUtf8().constData());
    if (!fetched) {
        qCWarning(lcPrinting).noquote() << "No driver description for the queue" << printerName << ":"
                                        << cupsLastErrorString();
        return QString();
    }
    // The description is a temporary copy of the caller's to remove.
    const QString copy = QString::fromUtf8(fetched);
    const std::unique_ptr<ppd_file_t, PpdCloser> ppd(ppdOpenFile(fetched));
    QFile::remove(copy);
    if (!ppd) {
        qCWarning(lcPrinting).noquote() << "The driver description of the queue" << printerName
                                        << "cannot be read";
        return QString();
    }
    ppdMarkDefaults(ppd.get());
    const ppd_attr_t* first = nullptr;
    for (ppd_attr_t* profile = ppdFindAttr(ppd.get(), "cupsICCProfile", nullptr); profile;
         profile = ppdFindNextAttr(ppd.get(), "cupsICCProfile", nullptr)) {
        if (!profile->value || !*profile->value)
            continue;
        if (FitsDefaults(ppd.get(), profile->spec))
            return ProfilePath(profile->value);
        if (!first)
            first = profile;
    }
    return first ? ProfilePath(first->value) : QString();
}

} // namespace printing

#pragma GCC diagnostic pop
