/*
 * Finds a picture by its file name, loads it, and asks the user what to do when that fails.
 * LoadImportImage runs in a loop: each pass searches through LocateImportImageFile, tries to load,
 * and on failure has ImportImageAnswer turn the chosen button into an outcome. An answer without
 * an outcome starts the next pass.
 */
#include "document/details/importimage.h"

#include "document/backendhost.h"
#include "document/thedocument.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/files/pathtext.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/busyapp.h"
#include "shell/engineimage.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

constexpr std::int32_t kLoadFlags = 0x18;

bool Exists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace

QString LocateImportImageFile(CTheDocument& document, const QString& importFolder, const QString& name)
{
    // Nothing is put between the two parts, so importFolder has to bring its own trailing
    // separator.
    const QString besideImport = importFolder + name;
    if (Exists(besideImport))
        return besideImport;
    if (!document.IsUntitled()) {
        const QString jobPath = document.GetPathName();
        const QString jobFolder = AddTrailingBackslash(GetFolderFromPath(jobPath));
        const QString besideJob = jobFolder + name;
        if (Exists(besideJob))
            return besideJob;
        const QString inImageFolder = jobFolder + GetFileTitleFromPath(jobPath) + QStringLiteral("#images/") + name;
        if (Exists(inImageFolder))
            return inImageFolder;
    }
    // The document's answer is checked on disk like the other candidates, so a path that is
    // returned existed at the time of the search.
    const QString located = document.LocateFieldFile(name);
    return Exists(located) ? located : QString();
}

std::optional<ImportImageOutcome> ImportImageAnswer(int button, bool shiftHeld)
{
    switch (button) {
    case QMessageBox::Abort:
        return ImportImageOutcome::Abort;
    case QMessageBox::Ignore:
        return shiftHeld ? ImportImageOutcome::IgnoreAll : ImportImageOutcome::Ignore;
    // Retry, and any other button value, gives no outcome and so sends LoadImportImage round its
    // loop again.
    default:
        return std::nullopt;
    }
}

ImportImageResult LoadImportImage(CTheDocument& document, const QString& importFolder, const QString& name,
                                  bool ignoreAll, std::optional<CBusyApp>& busy)
{
    for (;;) {
        ImportImageResult result;
        // The search is repeated on each pass, so a file the user puts in place before choosing
        // Retry is found, even in another folder.
        result.Path = LocateImportImageFile(document, importFolder, name);
        unsigned int problem = IDS_CANNOT_FIND_BITMAP;
        QString shownName = name;
        if (!result.Path.isEmpty()) {
            ComPtr<qyvImage::IImage> image = NewEngineImage();
            if (SUCCEEDED(image->LoadFromFile(EnginePath(result.Path), kLoadFlags))) {
                result.Outcome = ImportImageOutcome::Loaded;
                result.Image = std::move(image);
                return result;
            }
            // The file exists but does not load: the message changes, and it shows the full path,
            // as the name alone would not tell which of the folders was used.
            problem = IDS_CANNOT_OPEN_BITMAP;
            shownName = result.Path;
        }
        // Once the user chose to ignore every missing image, the image is left out: an image
        // without a picture would stand in the group page for nothing.
        if (ignoreAll) {
            // Path stays filled when the file was found but could not be loaded, so the outcome
            // and not the path tells whether there is an image.
            result.Outcome = ImportImageOutcome::IgnoreAll;
            return result;
        }
        busy.reset();
        QString text = LoadStringResource(problem);
        text.replace(QStringLiteral("%1!s!"), shownName);
        BackEndHost* host = document.GetBackEndHost();
        const int button = ShowMessage(text, QMessageBox::Warning,
                                       QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
                                       host ? host->GetMainWindow() : nullptr);
        // The keyboard is queried after the box has closed, so Shift must still be down at that
        // moment; without a GUI application it counts as not held.
        const bool shiftHeld = qGuiApp && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        if (const std::optional<ImportImageOutcome> outcome = ImportImageAnswer(button, shiftHeld)) {
            result.Outcome = *outcome;
            return result;
        }
    }
}
