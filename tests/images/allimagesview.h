#pragma once

#include "document/groupnames/face.h"
#include "document/images/newimagedata.h"
#include "document/thedocument.h"
#include "images/imagesview.h"

#include <QImage>
#include <QPainter>
#include <QRect>

// The images view as the tests see it: every image of the job, in number order.
class AllImagesView : public CImagesView {
public:
    using CImagesView::CImagesView;

    std::vector<CObjectID> GetImageIds() override
    {
        const ImageIdList images = m_document->GetImages(-1);
        return std::vector<CObjectID>(images.begin(), images.end());
    }

    // A cell for each image of the job.
    void AddAllCells()
    {
        for (const CObjectID& image : GetImageIds())
            FindOrAddImageCell(image);
    }

    // The cell at the index drawn alone into a picture of the cell's size, as a paint does.
    QImage DrawCell(int index, const QSize& size = QSize(200, 220), int mode = COwnerCellCtl::DrawNow)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        QPainter painter(&picture);
        const QRect cell(QPoint(0, 0), size);
        OnDrawCell(GetListCtl(), &painter, index, cell, cell, mode);
        return picture;
    }
};

// A face looking straight ahead, its box centred at (x, y) in fractions of the image, its
// landmarks about that centre, turned up or down by pitch (turns).
Face StraightFace(double x, double y, double pitch = 0.0);

// Runs the idle passes and the redraw timer the application would, until the cells whose
// drawing was put off are drawn (3 seconds at most).
void DrawCellsWhenIdle(COwnerCellCtl& cells);

// A new image at the end of the group images, of the picture or of one colour.
CObjectID AddPictureImage(CTheDocument& document, const QImage& picture);
CObjectID AddSolidImage(CTheDocument& document, QRgb color, int width, int height);
