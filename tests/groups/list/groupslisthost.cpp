// A window that stands where the form pages and the names will hold the groups list: a job
// file of its own with a few group pages, the list in both modes side by side, and the first
// page's composite drawn offscreen beside them (also saved to the file given as the first
// argument), for trying them by hand.
#include "com/classregistry.h"
#include "designengine/designengine.h"
#include "designengine/designpage.h"
#include "designengine/groupnameselements.h"
#include "designengine/holderelements.h"
#include "document/documentbitmaps.h"
#include "document/groups/groupcopies.h"
#include "document/groups/groupimages.h"
#include "document/groups/groupversions.h"
#include "document/images/newimagedata.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/templates/designcatalogues.h"
#include "document/templates/designkinds.h"
#include "document/templates/designs.h"
#include "document/templates/designtemplate.h"
#include "document/thedocument.h"
#include "groups/list/groupslistctl.h"
#include "groups/page/grouppage.h"
#include "imaging/engine.h"
#include "imaging/units.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// Creates an object by class id and asks for the wanted interface in the same call. The pointer
// returned holds the reference that CoCreateInstance hands out. The class must be registered by
// then, which main sees to before it saves the template.
template <class Interface> ComPtr<Interface> Make(REFCLSID clsid, REFIID iid)
{
    ComPtr<Interface> object;
    CoCreateInstance(clsid, nullptr, CLSCTX_ALL, iid, reinterpret_cast<void**>(object.ReleaseAndGetAddressOf()));
    return object;
}

// QueryInterface adds a reference that the returned pointer releases. The pointer is null if the
// object does not offer the interface.
ComPtr<IDesignElement> ElementOf(IUnknown* object)
{
    ComPtr<IDesignElement> element;
    object->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(element.ReleaseAndGetAddressOf()));
    return element;
}

// An 8 × 10 inch template with a photo holder above a names block.
void SaveTemplate(const QString& path)
{
    const std::unique_ptr<CDesignTemplate> design = CreateDesignTemplate(4);
    design->New();
    const ComPtr<IDesignPage> page = design->GetPage(true);
    // The page gets its size before the children are placed on it in the same inches.
    ElementOf(page.Get())->SetExtent({qyvImage::kUnitInches, 8.0, 10.0, 0.0});
    const auto holder = Make<IImageHolder>(CLSID_HoleElement, IID_IImageHolder);
    // A frame is given by its centre and then its width and height. The holder is centred at 4.0,
    // 3.0 and measures 7.0 by 5.0, so it covers 0.5 to 7.5 across and 0.5 to 5.5 down.
    page->AddChild(ElementOf(holder.Get()).Get(), u"photo", {qyvImage::kUnitInches, 4.0, 3.0, 7.0, 5.0, 0.0});
    const auto names = Make<IGroupNamesElement>(CLSID_GroupNamesElement, IID_IGroupNamesElement);
    // Centred at 7.8 with a height of 3.6, the names run from 6.0 to 9.6 down the page, which
    // leaves half an inch below the photo.
    page->AddChild(ElementOf(names.Get()).Get(), u"names", {qyvImage::kUnitInches, 4.0, 7.8, 7.4, 3.6, 0.0});
    design->SaveTo(DesignSource::File(path));
}

// Paints a picture in memory, encodes it as PNG and loads it back from those bytes as the bitmap
// type that the document takes, so no image file is needed.
CObjectID Photo(CTheDocument& document)
{
    QImage picture(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(40 + y / 2, 110 + x / 6, 200 - y / 3));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    NewImageData data;
    data.Bitmap = ImageBitmap(LoadBitmapFromBytes(bytes).Get());
    // Nothing is written to this path. The pixels are those of the bitmap set above.
    data.FilePath = QStringLiteral("/nowhere/class.png");
    return document.InsertImage(4, -1, data, 0, ImageColorSettings());
}

// Makes a top-level folder for the page, then adds the group to it with no versions and no copies.
// Versions and names are set afterwards by main.
CObjectID Page(CTheDocument& document, const char* folder, const QString& subType, const CGroupImages& images = {})
{
    const CObjectID id = document.CreateFolder(CObjectID(), QString::fromUtf8(folder), DetailValues());
    return document.AddGroup(id, GroupInfo(QString(), subType), CGroupVersions(), CGroupCopies(), images);
}

// Reads the versions the page already has, appends to that local object and stores the whole set
// with one call, so earlier versions are kept.
void AddVersions(CTheDocument& document, const CObjectID& page, const QStringList& codes)
{
    CGroupVersions versions = document.GetGroupVersions(page);
    for (const QString& code : codes) {
        CGroupVersion version;
        version.Code = code;
        // The same layout for every code. It has to match the name of the template that main saves
        // as Class.qxw, or the page finds nothing to lay out.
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

// The page drawn through the host's catalogue.
class HostPage : public CGroupPage {
public:
    // The catalogue is only pointed to, not owned, and must outlive the page. In main it is
    // declared before the page and therefore destroyed after it.
    HostPage(CTheDocument& document, const GroupVersionRef& group, CDesigns* designs)
        : CGroupPage(&document, group)
        , m_designs(designs)
    {
    }
    CDesigns* GetDesigns() override { return m_designs; }

private:
    CDesigns* m_designs;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Settings, job and templates are all placed under this folder, which is deleted when main
    // returns.
    QTemporaryDir folder;
    qputenv("BREVANTO_SETTINGS_DIR", folder.filePath(QStringLiteral("settings")).toUtf8());
    // The path of a QTemporaryDir has no slash at its end, so one is added here.
    GetJobFileSettings().FilesPath = folder.path() + u'/';
    // Both engines are registered before the photo is loaded and before any element is created by
    // class id.
    qyvImage::RegisterImagingEngine();
    RegisterDesignEngine();

    CTheDocument document(0);
    CTheDocumentQZH backEnd(document);
    // The back end is a local variable, so the shared pointer gets a deleter that does nothing.
    // With the default one it would try to delete an object on the stack.
    document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
    backEnd.NewJob(folder.filePath(QStringLiteral("host.qzh")), 0, {}, false);

    CGroupImages images;
    // The photo goes into the document first, because the page refers to it by the id that Photo
    // returns.
    images.Append(CGroupImages::IMAGE(Photo(document)));
    const CObjectID complete = Page(document, "Class 4b", QString(), images);
    const CObjectID incomplete = Page(document, "Choir", QStringLiteral("Winter"));
    // Together the three pages show the states of the list: every row filled, a row without names,
    // and no names at all.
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
    // A copy of the finished names with one more row that stays empty, so the two pages differ
    // only in that gap.
    CGroupNames gaps = names;
    gaps.AddRow(QStringLiteral("Absent"), 0);
    document.SetGroupNames(incomplete, gaps);

    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Group pages"));
    // The raw pointers need no delete: the layout makes the lists children of this widget, and the
    // frame takes the widget over as its central one.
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
    // The folder has to exist before the template can be saved in it, and the template is in place
    // before the catalogue is given the folder.
    QDir(folder.path()).mkdir(QStringLiteral("designs"));
    SaveTemplate(folder.filePath(QStringLiteral("designs/Class.qxw")));
    const std::unique_ptr<CDesigns> designs = CreateDesigns();
    designs->SetJobSource(folder.filePath(QStringLiteral("designs")));
    // Taking front() needs at least one version. This page has two, both added above.
    HostPage page(document, {complete, document.GetGroupVersions(complete).Order.front()}, designs.get());
    // 400 by 500 pixels keep the proportions of the 8 by 10 inch page at 50 pixels to the inch.
    QImage sheet(400, 500, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    // Without a root item nothing is drawn, and the white sheet is still shown. The painter ends
    // with this block, before the image is saved or turned into a pixmap.
    if (const ComPtr<IDesignElement> root = page.GetRootItem(CPage::kLevelPreview)) {
        QPainter painter(&sheet);
        root->Draw(&painter, QRectF(0, 0, sheet.width(), sheet.height()));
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
        // Runs once the event loop has started, and not at all if the list is destroyed first. The
        // versions carry the same GroupID as their title row, so Version 0 is needed to pick the
        // row with the fold box.
        for (int row = 1; row < versions->Grid().GetRowCount(false); ++row) {
            const CGroupsListCtl::RowItem* item = versions->GetRowItem(row);
            if (item && item->GroupID == complete && item->Version == 0)
                versions->Grid().EditCell(row, 0, 1);
        }
        // Titles are sorted, so row 1 is the Choir page and not the one just opened.
        versions->Grid().SelectRows(1, 1);
    });
    const int result = application.exec();
    // Pairs with the start above, after the event loop has ended and while the catalogue still
    // exists.
    StopDesignFolderWatchers();
    return result;
}
