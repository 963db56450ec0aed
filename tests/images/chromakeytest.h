#pragma once

#include "imagesjobtest.h"

#include "chromakey/chromakeyengine.h"
#include "chromakey/profile.h"
#include "foundation/events/eventbus.h"

#include <QImage>

class CImagePrimatteDlg;

#include <map>
#include <optional>
#include <string>
#include <vector>

// A green screen of 200 x 100 pixels with a red subject in its middle, as the chroma-key
// tests key it.
QImage GreenScreen(QRgb subject = qRgb(200, 40, 30));
constexpr QRgb kScreen = 0xFF14C81E; // RGB(20, 200, 30)

// The cell point of the view in the chroma-key tool whose pixel of a green screen is (x, y).
QPoint CellPointAtPixel(CImagesView& view, const CObjectID& image, const QRect& cell, int x, int y);

// The images view in the chroma-key tool over three green screens, with an application
// source of its own and a beep that is counted. Engines are made by a factory that counts the
// operations they run.
class ChromaKeyTest : public ImagesJobTest {
public:
    class View : public AllImagesView {
    public:
        using AllImagesView::AllImagesView;
        int beeps = 0;

    protected:
        void Beep() override { ++beeps; }
    };

    void SetUp() override;
    void TearDown() override;
    // Makes the view, in the chroma-key tool, showing the job's images.
    void MakeView();

    View& Keyer() { return static_cast<View&>(*view); }
    CImagePrimatteDlg& Bar() { return *view->GetChromaKeyBar(); }
    COwnerCellCtl& Cells() { return *view->GetListCtl(); }
    QRect Cell(int index) { return Cells().GetCellRect(index); }
    void Select(std::initializer_list<int> indexes);
    // The cell point over the image at the fractions of its width and height.
    QPoint OnImage(int index, double fx, double fy);
    // The cell point whose image pixel is (x, y).
    QPoint AtPixel(int index, int x, int y);
    void Press(int index, const QPoint& point, unsigned flags = 0);
    void Move(int index, const QPoint& point, unsigned flags = 0);
    void Release(int index, const QPoint& point);
    ImageChromaKey Key(int index) { return document->GetImageChromaKey(images[std::size_t(index)]); }
    chromakey::KeyProfile Profile(int index);
    void Command(unsigned int id) { ASSERT_TRUE(view->OnCmdMsg(id, nullptr)); }
    // How often each engine operation ran since the set-up.
    static std::map<std::string, int>& Calls();

    EventSource application;
    std::vector<CObjectID> images;
};
