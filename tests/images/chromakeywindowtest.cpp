// The chroma-key tool in a main window over three green screens the test draws, as a user
// works it: the background sampled, the spill taken down, an area protected and the key
// applied to all; the cells then show the subjects on a sky in view mode 3, under the bar.
// Under a display, with the variable BREVANTO_CHROMAKEY_SHOT naming a file, the window's
// picture is saved there to be looked at.
#include "chromakeytest.h"

#include "document/images/imagesets.h"
#include "images/chromakeytoolstate.h"
#include "images/imageprimattedlg.h"
#include "images/imagescommands.h"
#include "shell/controls/buttonst.h"
#include "shell/controls/mousekeyflags.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMainWindow>

namespace {

using State = ChromaKeyToolState;
using ChromaKeyWindow = ChromaKeyTest;

TEST_F(ChromaKeyWindow, ThreeGreenScreensKeyedOntoASky)
{
    QImage sky(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x)
            sky.setPixel(x, y, qRgb(120 + y / 2, 170 + y / 3, 250));
    }
    const CObjectID background =
        document->AddBackgroundImage(QStringLiteral("SKY"), QStringLiteral("Sky"), QStringLiteral("/bg/sky.png"), sky);
    for (const CObjectID& image : images) {
        document->SetImageBackground(image, background);
        document->SetImageBackgroundOn(image, true);
    }
    view.reset();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Chroma key"));
    auto* shown = new View(document.get());
    window.setCentralWidget(shown);
    window.resize(1000, 620);
    shown->Create();
    shown->SetActive(true);
    shown->Refresh();
    shown->SetTool(CImagesView::kChromaKeyTool);
    window.show();
    QCoreApplication::processEvents();
    view.reset(shown);
    // The window owns the view; the fixture only borrows it.
    struct Borrowed {
        std::unique_ptr<AllImagesView>& view;
        ~Borrowed() { (void)view.release(); }
    } borrowed{view};

    // The background sampled on the first image, the spill taken down, a protected area.
    State& state = GetChromaKeyToolState();
    state.sampleMode = State::kClick;
    Select({0});
    Press(0, OnImage(0, 0.03, 0.05));
    Command(ID_CHROMA_MORE_SPILL);
    Press(0, OnImage(0, 0.03, 0.05));
    Command(ID_CHROMA_PROTECT_AREA);
    Press(0, OnImage(0, 0.4, 0.25));
    Move(0, OnImage(0, 0.6, 0.9));
    Release(0, OnImage(0, 0.6, 0.9));
    Bar().OnApplyAll();
    Command(ID_CHROMA_SELECT_BACKGROUND);
    Command(ID_CHROMA_VIEW_ON_BACKGROUND);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(Key(index), Key(0)) << index;
        EXPECT_EQ(Profile(index).spill, 10);
    }
    ASSERT_EQ(Key(0).opaque.size(), 1);

    DrawCellsWhenIdle(Cells());
    EXPECT_TRUE(Bar().isVisible());
    EXPECT_TRUE(Bar().GetButton(ID_CHROMA_VIEW_ON_BACKGROUND)->isChecked());
    const QImage picture = window.grab().toImage();
    if (const QString shot = qEnvironmentVariable("BREVANTO_CHROMAKEY_SHOT"); !shot.isEmpty())
        picture.save(shot);
    // The screen has gone from the cells: the sky shows where it was.
    const QPoint corner = Cells().mapTo(&window, OnImage(1, 0.03, 0.05));
    const QRgb shownColour = picture.pixel(corner);
    EXPECT_GT(qBlue(shownColour), 200);
    EXPECT_LT(qGreen(shownColour), 200 + 1);
}

} // namespace
