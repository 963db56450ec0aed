// The document's import of subject details from a text file.

#include "document/thedocument.h"

#include "document/details/detailsimport.h"
#include "document/details/detailsimportopendlg.h"
#include "document/details/detailsimportsettings.h"
#include "document/details/importtextfile.h"
#include "document/windowdisabler.h"
#include "foundation/errors/errorbox.h"
#include "foundation/events/waitcursor.h"
#include "foundation/files/pathtext.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/busyapp.h"

#include <QWidget>

#include <optional>

void CTheDocument::OnDetailsItemsImport()
{
    const QString path = ChooseImportFile<CDetailsItemsImportOpenDlg>(
        *this, LoadStringResource(IDS_IMPORT_DETAILS_TITLE), TheDetailsImportSettings().Path);
    if (path.isEmpty())
        return;
    RunUnderStandardHandler([&] { ImportDetailsFile(path); });
}

void CTheDocument::ImportDetailsFile(const QString& path)
{
    const QString importFolder = AddTrailingBackslash(GetFolderFromPath(path));
    CWaitCursor wait;
    std::optional<CBusyApp> busy(std::in_place, IDS_IMPORTING_FILE, 1);
    QStringList lines;
    QString reason;
    if (!ReadImportFile(path, lines, reason)) {
        busy.reset();
        ReportUnreadableImportFile(path, reason);
        return;
    }
    DetailsImport import(*this, TheDetailsImportSettings(), importFolder);
    if (const std::optional<int> column = import.UnreachedColumn(lines)) {
        busy.reset();
        ReportMisshapenImportFile(path, *column, TheDetailsImportSettings().FileType == 0);
        return;
    }
    const CWindowDisabler disabled(ImportMainWindow(*this));
    import.Run(lines, busy);
}
