// A window that stands where the form pages and the names will hold the groups list: a job
// file of its own with a few group pages, the list in both modes side by side, and the first
// page's composite drawn offscreen beside them (also saved to the file given as the first
// argument), for trying them by hand. A second argument names a job file to keep: the job is
// saved there, with its template beside it in the job's own template folder, for the program
// to open.
#include "support/grouppages/grouppagesupport.h"

#include "designengine/designengine.h"
#include "document/groups/groupcopies.h"
#include "document/groups/groupimages.h"
#include "document/groups/groupversions.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/templates/designcatalogues.h"
#include "document/templates/designs.h"
#include "document/thedocument.h"
#include "groups/list/groupslistctl.h"
#include "groups/page/grouppage.h"
#include "icm/painterdc.h"
#include "imaging/engine.h"
#include "imaging/units.h"
#include "render/devicecontexts.h"
#include "render/renderdevice.h"
#include "render/renderentries.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// A sky over a meadow, as a group photo of the job.
CObjectID Photo(CTheDocument& document)
{
    QImage picture(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(40 + y / 2, 110 + x / 6, 200 - y / 3));
    return InsertGroupPhoto(document, picture);
}

CObjectID Page(CTheDocument& document, const char* folder, const QString& subType, const CGroupImages& images = {})
{
    const CObjectID id = document.CreateFolder(CObjectID(), QString::fromUtf8(folder), DetailValues());
    return document.AddGroup(id, GroupInfo(QString(), subType), CGroupVersions(), CGroupCopies(), images);
}

void AddVersions(CTheDocument& document, const CObjectID& page, const QStringList& codes)
{
    CGroupVersions versions = document.GetGroupVersions(page);
    for (const QString& code : codes) {
        CGroupVersion version;
        version.Code = code;
        version.PageLayout = QStringLiteral("Class");
        versions.AddVersion(version);
    }
    document.SetGroupVersions(page, versions);
}

CGroupNames::NAME Text(const char* text)
{
    CGroupNames::NAME place;
    place.Type = 1;
    place.Text = QString::fromUtf8(text);
    return place;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    qputenv("BREVANTO_SETTINGS_DIR", folder.filePath(QStringLiteral("settings")).toUtf8());
    GetJobFileSettings().FilesPath = folder.path() + u'/';
    qyvImage::RegisterImagingEngine();
    RegisterDesignEngine();

    CTheDocument document(0);
    CTheDocumentQZH backEnd(document);
    document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
    const QString jobPath = argc > 2 ? QString::fromLocal8Bit(argv[2]) : folder.filePath(QStringLiteral("host.qzh"));
    backEnd.NewJob(jobPath, 0, {}, false);

    CGroupImages images;
    images.Append(CGroupImages::IMAGE(Photo(document)));
    const CObjectID complete = Page(document, "Class 4b", QString(), images);
    const CObjectID incomplete = Page(document, "Choir", QStringLiteral("Winter"));
    Page(document, "Football", QString());
    AddVersions(document, complete, {QStringLiteral("Large"), QStringLiteral("Small")});
    AddVersions(document, incomplete, {QStringLiteral("Poster")});
    CGroupNames names;
    const std::int32_t front = names.AddRow(QStringLiteral("Front row"), 0);
    names.AddName(front, Text("Ann Lee"));
    names.AddName(front, Text("Bo Park"));
    const std::int32_t back = names.AddRow(QStringLiteral("Back row"), 0);
    names.AddName(back, Text("Cy Moss"));
    document.SetGroupNames(complete, names);
    CGroupNames gaps = names;
    gaps.AddRow(QStringLiteral("Absent"), 0);
    document.SetGroupNames(incomplete, gaps);

    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Group pages"));
    auto* centre = new QWidget;
    auto* layout = new QHBoxLayout(centre);
    auto* versions = new CGroupsListCtl(nullptr, CGroupsListCtl::kModeVersions);
    auto* groupsOnly = new CGroupsListCtl(nullptr, CGroupsListCtl::kModeGroupsOnly);
    versions->setMinimumWidth(260);
    groupsOnly->setMinimumWidth(260);
    layout->addWidget(versions);
    layout->addWidget(groupsOnly);
    versions->Fill(document);
    groupsOnly->Fill(document);

    StartDesignFolderWatchers(false);
    QDir(folder.path()).mkdir(QStringLiteral("designs"));
    SaveGroupTemplate(folder.filePath(QStringLiteral("designs/Class.qxw")), qyvImage::kUnitInches, 8.0, 10.0);
    if (argc > 2) {
        const QFileInfo job(jobPath);
        const QString own = job.dir().filePath(job.completeBaseName() + QStringLiteral("#templates"));
        QDir().mkpath(own);
        SaveGroupTemplate(own + QStringLiteral("/Class.qxw"), qyvImage::kUnitInches, 8.0, 10.0);
        backEnd.Save();
    }
    const std::unique_ptr<CDesigns> designs = CreateDesigns();
    designs->SetJobSource(folder.filePath(QStringLiteral("designs")));
    CataloguedGroupPage page(document, {complete, document.GetGroupVersions(complete).Order.front()}, designs.get());
    // Drawn as the previews draw pages: through the screen's render device, on a sheet.
    QImage sheet(420, 520, QImage::Format_RGB32);
    sheet.fill(QColor(0x4A, 0x6E, 0x8C));
    {
        QPainter painter(&sheet);
        const auto dc = MakeScreenDc(&painter);
        DisplayDevice device(dc.get());
        RenderPagePreview(device, sheet.rect().adjusted(10, 10, -10, -10), page, {qyvImage::kUnitRelative, 1.0, 1.0, 0.0},
            true);
    }
    if (argc > 1)
        sheet.save(QString::fromLocal8Bit(argv[1]));
    auto* preview = new QLabel;
    preview->setPixmap(QPixmap::fromImage(sheet));
    layout->addWidget(preview);

    frame.setCentralWidget(centre);
    frame.resize(1000, 560);
    frame.show();
    // The complete page opened once the list is on screen, as a click on its fold box does.
    QTimer::singleShot(0, versions, [versions, complete] {
        for (int row = 1; row < versions->Grid().GetRowCount(false); ++row) {
            const CGroupsListCtl::RowItem* item = versions->GetRowItem(row);
            if (item && item->GroupID == complete && item->Version == 0)
                versions->Grid().EditCell(row, 0, 1);
        }
        versions->Grid().SelectRows(1, 1);
    });
    const int result = application.exec();
    StopDesignFolderWatchers();
    return result;
}
