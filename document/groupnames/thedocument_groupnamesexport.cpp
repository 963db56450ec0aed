// Writing the names on the group pages of the folders the user picks into a text file.

#include "document/thedocument.h"

#include "document/details/documentimportopendlg.h"
#include "document/documentevents.h"
#include "document/groupnames/exportgroupnamesdlg.h"
#include "document/groupnames/groupnamesexportsettings.h"
#include "document/groupnames/groupnamessection.h"
#include "document/windowdisabler.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/myexception.h"
#include "foundation/events/waitcursor.h"
#include "foundation/files/pathtext.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/filechoice.h"
#include "shell/modalrunner.h"

#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// The path follows the message on the first line, the reason stands on the second.
[[noreturn]] void ThrowFileError(unsigned int what, const QString& path, const QString& reason)
{
    throw CMyException(E_FAIL, LoadStringResource(what) + u' ' + path + QStringLiteral("\n") + reason);
}

} // namespace

// Asks for the folders and then the file, and leaves the writing to ExportGroupNamesFile. A
// cancelled dialog or an empty selection returns before a file is touched.
void CTheDocument::OnExportGroupNames()
{
    // The Names mode stores the names it is editing, so that the file holds them.
    Fire<PrePrintEvent>();
    QWidget* main = ImportMainWindow(*this);
    std::set<CObjectID> folders;
    {
        // The block destroys this dialog before the file dialog opens, so the selection is copied
        // out first.
        CExportGroupNamesDlg dialog(*this, main);
        if (RunModal(dialog) != QDialog::Accepted)
            return;
        folders = dialog.GetSelectedFolders();
    }
    if (folders.empty())
        return;
    GroupNamesExportSettings& settings = TheGroupNamesExportSettings();
    const QString path = ChooseTextFileToSave(main, LoadStringResource(IDS_EXPORT_GROUP_NAMES_TITLE), settings.Path);
    if (path.isEmpty())
        return;
    if (main)
        main->repaint();
    // Remembered before the writing, so the next file dialog starts here even if this export
    // fails.
    settings.Path = AddTrailingBackslash(GetFolderFromPath(path));
    RunUnderStandardHandler([&] { ExportGroupNamesFile(path, folders); });
}

// QSaveFile collects the text in a temporary file and puts it in place of path only on commit. An
// exception from a section therefore leaves an existing file as it was.
void CTheDocument::ExportGroupNamesFile(const QString& path, const std::set<CObjectID>& folders)
{
    const CWaitCursor wait;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        ThrowFileError(IDS_CANNOT_CREATE_FILE, path, file.errorString());
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    // The mark at the start lets other programs recognise the text as UTF-8.
    stream.setGenerateByteOrderMark(true);
    {
        QWidget* main = ImportMainWindow(*this);
        if (main)
            main->repaint();
        // Holds until the end of the block, so the window is enabled again before the flush and
        // commit below can raise an error.
        const CWindowDisabler disabled(main);
        struct Named {
            CObjectID folder;
            QString name;
        };
        // The names are fetched once, so that the sort does not ask the document at each
        // comparison.
        std::vector<Named> ordered;
        for (const CObjectID& folder : folders)
            ordered.push_back({folder, GetFolderName(folder)});
        // Names that differ only in case compare as equal and keep the order of the set, which is
        // by id. "Smith" and "smith" thus come out in the same order on each run.
        std::stable_sort(ordered.begin(), ordered.end(), [](const Named& a, const Named& b) {
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
        const QString extra = TheGroupNamesExportSettings().Extra;
        for (const Named& entry : ordered)
            WriteGroupNamesSection(*this, stream, entry.folder, extra);
    }
    // Text still in the stream's buffer has to reach the file before the commit. If the stream has
    // failed, the commit is not tried and the old file stays.
    stream.flush();
    if (stream.status() != QTextStream::Ok || !file.commit())
        ThrowFileError(IDS_CANNOT_SAVE_FILE, path, file.errorString());
}
