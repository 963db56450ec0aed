// The same three images in a job file and in a job database: the cells look the same, and
// what the editing steps store reads back equal after the job is opened again.
#include "allimagesview.h"
#include "../document/merge/backendpairs.h"
#include "../foundation/testpictures.h"
#include "support/picturedifference.h"

#include "document/images/imagesets.h"
#include "document/settings/optionsvariables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace filecommandtest {
namespace {

constexpr const char* kJobName = "Cells";
constexpr const char* kJobKey = "CELLS001";

class ImagesBackEnds : public MergeJobTest {
protected:
    // One image switched off, one masked over a background, one with two faces. The pictures
    // are black and white: the job database passes new thumbnails through the colour
    // settings and keeps them lossily, which moves other colours by many levels but these by
    // one at most, so that what the cells show depends on the drawing alone.
    void Fill(CTheDocument& job)
    {
        const CObjectID off = AddSolidImage(job, qRgb(0, 0, 0), 60, 80);
        job.SetImageOff(off, true);

        const CObjectID masked = AddSolidImage(job, qRgb(0, 0, 0), 80, 60);
        QImage matte(80, 60, QImage::Format_Grayscale8);
        matte.fill(0);
        for (int y = 0; y < 60; ++y)
            std::fill_n(matte.scanLine(y), 40, std::uint8_t(255));
        const CObjectID mask = job.AddMask(testpictures::FromPicture(matte).Get(), QStringLiteral("half"));
        job.SetImageMask(masked, mask);
        job.SetImageMaskOn(masked, true);
        QImage sky(40, 30, QImage::Format_RGB32);
        sky.fill(qRgb(255, 255, 255));
        const CObjectID background =
            job.AddBackgroundImage(QStringLiteral("SKY"), QStringLiteral("Sky"), QStringLiteral("/bg/sky.png"), sky);
        job.SetImageBackground(masked, background);
        job.SetImageBackgroundOn(masked, true);

        const CObjectID faces = AddSolidImage(job, qRgb(255, 255, 255), 60, 80);
        job.StoreImageFaces(faces, {StraightFace(0.3, 0.4), StraightFace(0.7, 0.4)});
    }

    static std::vector<QImage> Cells(CTheDocument& job)
    {
        AllImagesView view(&job);
        view.Create();
        view.AddAllCells();
        std::vector<QImage> cells;
        for (int index = 0; index < view.GetListCtl()->GetCount(); ++index)
            cells.push_back(view.DrawCell(index));
        return cells;
    }

    // Moves the crops of every image and sets their head marks, as the tools do.
    static void Edit(CTheDocument& job)
    {
        AllImagesView view(&job);
        view.Create();
        view.AddAllCells();
        for (int index = 0; index < view.GetListCtl()->GetCount(); ++index)
            view.GetListCtl()->SetCellSelected(COwnerCellCtl::CellRef::ByIndex(index), true);
        view.StepCropOffset(3, -2);
        view.StepCropScale(-7);
        view.StepHeadMark(12);
        view.StepFeetMark(-20);
    }

    static QStringList Edits(CTheDocument& job)
    {
        QStringList lines;
        for (const CObjectID& image : job.GetImages(kGroupImages)) {
            const ImageCropScale crop = job.GetImageCropScaleForView(image, CObjectID());
            const ImageMarks marks = job.GetImageMarks(image);
            lines << QStringLiteral("%1: %2 %3 %4 head %5 feet %6")
                         .arg(job.GetImageNumber(image))
                         .arg(crop.CropX)
                         .arg(crop.CropY)
                         .arg(crop.Scale)
                         .arg(marks.Head.Unset ? -1.0 : marks.Head.Value, 0, 'f', 5)
                         .arg(marks.Feet.Unset ? -1.0 : marks.Feet.Value, 0, 'f', 5);
        }
        return lines;
    }
};

TEST_F(ImagesBackEnds, BothDrawTheSameCellsAndReadTheStepsBack)
{
    GetOptionsVariables().FaceLinesOn = true;
    std::vector<QImage> cells[2];
    QStringList edits[2];
    const DocumentKind kinds[2] = {kJobFileBackEnd, kSqlBackEnd};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kinds[i] == kSqlBackEnd ? "job database" : "job file");
        std::unique_ptr<CTheDocument> job = MakeEmptyJob(kinds[i], kJobName, kJobKey);
        ASSERT_TRUE(job);
        Fill(*job);
        cells[i] = Cells(*job);
        ASSERT_EQ(cells[i].size(), 3u);
        Edit(*job);
        edits[i] = Edits(*job);
        if (kinds[i] == kJobFileBackEnd) {
            ASSERT_TRUE(jobFile->Save());
        }
        ASSERT_TRUE(job->CloseJob());
        const std::unique_ptr<CTheDocument> reopened = ReopenJob(kinds[i], kJobName, kJobKey);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(Edits(*reopened).join(u'\n').toStdString(), edits[i].join(u'\n').toStdString());
        ASSERT_TRUE(reopened->CloseJob());
    }
    EXPECT_EQ(edits[1].join(u'\n').toStdString(), edits[0].join(u'\n').toStdString());
    for (std::size_t cell = 0; cell < 3; ++cell)
        EXPECT_LE(LargestDifference(cells[0][cell], cells[1][cell]), 1) << "cell " << cell;
    // The steps changed something, or the comparison above proves nothing.
    EXPECT_TRUE(edits[0].join(u' ').contains(QStringLiteral("0.03 -0.02 0.93 head 0.94")))
        << edits[0].join(u'\n').toStdString();
}

} // namespace
} // namespace filecommandtest
