// The images view in a host window with the images mode's menu bar and keys, over images of the
// two face photographs: faces recognised with Ctrl+F5, a background and a mask set from files
// with their keys, blanks inserted from the view's command. Under a display, with the variable
// BREVANTO_IMAGES_COMMANDS_SHOT naming a file, the window's picture is saved there.
#include "imagesjobtest.h"
#include "../faceengine/facephotos.h"

#include "document/images/imagebackend.h"
#include "document/settings/options.h"
#include "document/settings/optionsvariables.h"
#include "images/imagescommands.h"
#include "registry/profile.h"
#include "mainframe/menubuilding.h"
#include "mainframe/menuresources.h"
#include "shell/modalrunner.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QShortcut>
#include <QTest>

namespace {

// The window of the images mode as the main frame will host it: menu 511 over the view, each
// item and key routed to the view's commands.
class ImagesHostWindow : public QMainWindow {
public:
    explicit ImagesHostWindow(CImagesView* view)
        : m_view(view)
    {
        setWindowTitle(QStringLiteral("Images"));
        setCentralWidget(view);
        auto* bar = new QMenuBar(this);
        bar->setNativeMenuBar(false);
        const CommandItemHook hook = [this](QAction* item) {
            connect(item, &QAction::triggered, this, [this, item] { DispatchCommand(*m_view, CommandIdOf(item)); });
        };
        for (const MenuItemDef& popup : *LoadMenuResource(IDR_GROUP_IMAGES)) {
            QMenu* menu = CreatePopupMenu(popup, bar, hook);
            bar->addMenu(menu);
            QList<QMenu*> menus = menu->findChildren<QMenu*>();
            menus << menu;
            for (QMenu* shown : menus) {
                connect(shown, &QMenu::aboutToShow, this, [this, shown] {
                    for (QAction* item : shown->actions())
                        UpdateCommandAction(*m_view, item, shown);
                });
            }
        }
        setMenuBar(bar);
        for (const AcceleratorEntry& entry : *LoadAcceleratorResource(IDR_GROUP_IMAGES)) {
            auto* key = new QShortcut(entry.key, this);
            connect(key, &QShortcut::activated, this, [this, id = entry.id] { DispatchCommand(*m_view, id); });
        }
        view->SetCommandRouter([this](unsigned int id) { DispatchCommand(*m_view, id); });
    }

private:
    CImagesView* m_view;
};

// A sky from light to deep blue, and a matte that keeps an ellipse of the picture: black keeps,
// white lets through.
void WriteLayers(const QString& sky, const QString& matte)
{
    QImage background(400, 400, QImage::Format_RGB32);
    QPainter painter(&background);
    QLinearGradient gradient(0, 0, 0, 400);
    gradient.setColorAt(0, QColor(200, 230, 255));
    gradient.setColorAt(1, QColor(20, 60, 160));
    painter.fillRect(background.rect(), gradient);
    painter.end();
    background.save(sky);
    QImage mask(400, 400, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter cut(&mask);
    cut.setRenderHint(QPainter::Antialiasing);
    cut.setBrush(Qt::black);
    cut.setPen(Qt::NoPen);
    cut.drawEllipse(QRectF(60, 20, 280, 380));
    cut.end();
    mask.save(matte);
}

using ImagesCommandsWindow = ImagesJobTest;

TEST_F(ImagesCommandsWindow, FacesBackgroundMaskAndBlanksInTheHostWindow)
{
    if (!HaveFacePhotos() || LoadFacePhoto("astronaut.png").isNull())
        GTEST_SKIP() << "No face photographs in " << FacePhotosFolder().toStdString() << " (scripts/facephotos)";
    UseSystemFaceModels();
    for (const char* photo : {"astronaut.png", "messi5.jpg", "astronaut.png", "messi5.jpg"})
        AddPictureImage(*document, LoadFacePhoto(photo));
    GetOptions().ViewImageTags = true;
    GetOptionsVariables().FaceLinesOn = true;
    WriteProfileInt(QStringLiteral("Settings\\ImageList"), QStringLiteral("CellNoAcross"), 3);
    WriteProfileInt(QStringLiteral("Settings\\ImageList"), QStringLiteral("CellNoDown"), 2);
    const QString sky = JobPath(QStringLiteral("sky.png"));
    const QString matte = JobPath(QStringLiteral("oval.png"));
    WriteLayers(sky, matte);

    auto* shown = new AllImagesView(document.get());
    ImagesHostWindow window(shown);
    window.resize(1200, 860);
    shown->Create();
    shown->SetActive(true);
    shown->Refresh();
    window.show();
    QApplication::setActiveWindow(&window);
    COwnerCellCtl* cells = shown->GetListCtl();
    cells->setFocus();

    // Every image's faces, with the key.
    cells->SetSelection(COwnerCellCtl::CellRef::ByIndex(0), false);
    for (int index = 1; index < 4; ++index)
        cells->SetCellSelected(COwnerCellCtl::CellRef::ByIndex(index), true);
    QTest::keyClick(&window, Qt::Key_F5, Qt::ControlModifier);
    // The footballer turns his head beyond the capture limits: only the astronaut's faces stay.
    const ImageIdList images = document->GetImages(-1);
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(document->GetImageFaces(images[index]).size(), index % 2 == 0 ? 1 : 0) << index;
    // The busy indicator's window took the activation for its time.
    QApplication::setActiveWindow(&window);

    // The first astronaut over the sky, cut to the oval, with the keys of the two "Set" commands.
    cells->SetSelection(COwnerCellCtl::CellRef::ByIndex(0), false);
    for (const auto& [key, path] : {std::pair{Qt::Key_K, sky}, std::pair{Qt::Key_M, matte}}) {
        const ScopedModalRunner choose([path = path](QDialog& dialog) {
            static_cast<QFileDialog&>(dialog).selectFile(path);
            return int(QDialog::Accepted);
        });
        QTest::keyClick(&window, key, Qt::ControlModifier);
    }
    // Its crop shows more than the picture, so that the sky shows round it.
    document->SetImageCropScale(images[0], ImageCropScale(0.0, 0.0, 0.7), CObjectID());
    EXPECT_TRUE(document->Images().IsImageBackgroundOn(images[0]));
    EXPECT_TRUE(document->Images().IsImageMaskOn(images[0]));

    // A blank in front of each messi.
    cells->SetSelection(COwnerCellCtl::CellRef::ByIndex(1), false);
    cells->SetCellSelected(COwnerCellCtl::CellRef::ByIndex(3), true);
    ASSERT_TRUE(DispatchCommand(*shown, ID_IMAGES_INSERT_BLANKS));
    EXPECT_EQ(document->GetImages(-1).size(), 6);
    cells->SetSelection(COwnerCellCtl::CellRef::ByIndex(0), false);

    QElapsedTimer waited;
    waited.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (int pass = 0; pass < 1000 && cells->OnIdle(); ++pass)
            QCoreApplication::processEvents();
    } while (cells->CellTimerInterval() >= 0 && waited.elapsed() < 3000);
    const QImage picture = window.grab().toImage();
    if (const QString shot = qEnvironmentVariable("BREVANTO_IMAGES_COMMANDS_SHOT"); !shot.isEmpty())
        picture.save(shot);
    EXPECT_EQ(cells->GetCount(), 6);
}

} // namespace
