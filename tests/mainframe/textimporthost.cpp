// A host for trying the text imports by hand until the names menu offers the rows import:
// "text_import_host CSV" starts the program on a new job file whose folder "Class 2" holds the
// subjects A1, A2 and A3, then sends the rows import through the main frame's routing with
// the file dialog in the CSV's folder, the subject key read from field 1 and the row and
// position from field 2; the rows of names of the folder's group page are printed
// when the import is over. The subject details import stays on the Subjects and File menus.
#include "details/detailsframe.h"
#include "document/groupnames/groupnames.h"
#include "document/groupnames/groupnamesimportsettings.h"
#include "document/jobfile/jobfilebackend.h"
#include "document/thedocument.h"
#include "groupnames/import/groupnamesimportsetupregistration.h"
#include "images/import/detailsimportsetupregistration.h"
#include "shell/commandtarget.h"
#include "mainframe/commandids.h"
#include "mainframe/mainframegroup.h"
#include "mainframe/modepanes.h"
#include "mainframe/tavikapp.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void PrintRows(CTheDocument& document, const CObjectID& folder)
{
    if (!document.HasFolderGroup(folder)) {
        std::printf("no group page\n");
        return;
    }
    const CGroupNames names = document.GetGroupNames(document.GetFolderGroup(folder));
    for (std::int32_t row = 0; row < names.GetRowCount(); ++row) {
        std::printf("%s:", qPrintable(names.GetRow(row).Description));
        for (std::int32_t n = 0; n < names.GetNameCount(row); ++n) {
            const CGroupNames::NAME& name = names.GetName(row, n);
            std::printf(" %s", name.Type == 2 ? qPrintable(document.GetSubjectKey(name.SubjectID)) : "-");
        }
        std::printf("\n");
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: text_import_host CSV\n");
        return 2;
    }
    const QString csv = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    RegisterJobFileBackEnd();
    RegisterDetailsImportSetupDialog();
    RegisterGroupNamesImportSetupDialog();
    const ModePaneRegistration detailsPane(kModeDetails, [](CTheDocument* document) -> std::unique_ptr<CChildFrame> {
        auto frame = std::make_unique<CDetailsFrame>(document);
        if (!frame->Create())
            return nullptr;
        return frame;
    });
    // The program takes a file on its command line for a job to open: the CSV is not one.
    int programArgc = 1;
    CTavikApp app(programArgc, argv);
    if (!app.InitInstance())
        return 1;
    CTheDocument& document = *app.GetDocument();
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("Class 2"), DetailValues());
    for (const char* key : {"A1", "A2", "A3"})
        document.SetSubjectKey(document.CreateSubject(folder, QString(), DetailValues()), QString::fromLatin1(key));
    GroupNamesImportSettings& settings = TheGroupNamesImportSettings();
    settings.Path = QFileInfo(csv).absolutePath() + u'/';
    // Subject key in field 1, row and position together in field 2 ("2/1", "R1 P3").
    settings.FileType = 1;
    settings.FormGroup = 1;
    settings.FieldItem.No = 1;
    settings.FieldRowAndPosition.No = 2;
    QTimer::singleShot(1000, qApp, [&] {
        DispatchCommand(*app.GetMainWnd(), ID_GROUP_NAMES_IMPORT);
        PrintRows(document, folder);
    });
    return app.Run();
}
