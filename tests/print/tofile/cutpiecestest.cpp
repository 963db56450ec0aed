// A page cut into pieces, printed to bitmap files and to a PDF: every piece is the picture of
// its own part of the page at its own size, whether copies are rendered again or not, and a
// second run that takes the pieces from the print page cache gives the same pictures.
#include "tofiletestsupport.h"

#include "print/output/printto.h"
#include "print/output/printtobitmap.h"
#include "print/output/printtopdfbackend.h"
#include "print/pagecache/printpagecache.h"
#include "print/pdf/pdffilechecks.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tofiletest {
namespace {

constexpr int kDpi = 20;

struct CutCase {
    const char* name;
    PrintOutputKind kind;
    bool rerenderCopies;
};

void PrintTo(const CutCase& cutCase, std::ostream* out)
{
    *out << cutCase.name;
}

class CutPieces : public ToFileTest, public ::testing::WithParamInterface<CutCase> {
protected:
    void SetUp() override
    {
        ToFileTest::SetUp();
        CPrintSettings& settings = GetPrintSettings();
        settings.outputKind = GetParam().kind;
        settings.folderPdf = folder.path();
        settings.pdfDpi = kDpi;
        settings.bitmapDpi = kDpi;
        settings.bitmapFormat = qyvImage::kFormatLossless;
        settings.filenameExt = QStringLiteral("png");
        settings.rerenderCopies = GetParam().rerenderCopies;
        // 3 × 1.5 inches, red in its left third and blue elsewhere, cut at 1 inch: one picture
        // over the whole page, so that both pieces see the same elements in the same frames.
        QImage picture(30, 15, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width() / 3; ++x)
                picture.setPixel(x, y, qRgb(255, 0, 0));
        page.AddPicture(picture, {qyvImage::kUnitRelative, 0.0, 0.0, 1.0, 1.0, 0.0});
        page.cutMarks.m_unit = qyvImage::kUnitInches;
        page.cutMarks.m_marks = {{1.0, true, false}};
        page.keepInCache = true;
    }

    // The pictures of the pieces one run leaves, in piece order: the bitmap files, or the
    // PDF's pages as a renderer outside the program draws them at the output resolution.
    std::vector<QImage> Run()
    {
        for (const QString& name : Files())
            QFile::remove(folder.filePath(name));
        std::unique_ptr<CPrintTo> backEnd = CPrintTo::Create(nullptr);
        EXPECT_TRUE(backEnd->Begin(nullptr, 1));
        EXPECT_TRUE(backEnd->PrintPage(page, 1, -1));
        EXPECT_TRUE(backEnd->End(true));
        std::vector<QImage> pictures;
        const QStringList files = Files();
        if (GetParam().kind == PrintOutputKind::BitmapFile) {
            for (const QString& name : files)
                pictures.emplace_back(folder.filePath(name));
            return pictures;
        }
        EXPECT_EQ(files.size(), 1) << files.join(u',').toStdString();
        if (files.size() != 1)
            return pictures;
        const QString path = folder.filePath(files.front());
        pdftest::ExpectQpdfAccepts(path);
        for (int number = 1; number <= 2; ++number)
            pictures.push_back(pdftest::RenderPage(path, number, kDpi));
        return pictures;
    }

    ColourPage page{QStringLiteral("Cut"), Qt::blue, 3.0, 1.5};
};

bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool IsBlue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

TEST_P(CutPieces, EachPieceShowsItsOwnPartAtItsOwnSizeInEveryRun)
{
    const std::vector<QImage> first = Run();
    const int draws = page.draws;
    const std::vector<QImage> second = Run();
    for (const std::vector<QImage>* run : {&first, &second}) {
        ASSERT_EQ(run->size(), 2u);
        const QImage& left = (*run)[0];
        const QImage& right = (*run)[1];
        EXPECT_EQ(left.size(), QSize(kDpi, kDpi * 3 / 2));
        EXPECT_EQ(right.size(), QSize(2 * kDpi, kDpi * 3 / 2));
        EXPECT_TRUE(IsRed(left.pixel(left.width() / 2, left.height() / 2))) << "the left third";
        EXPECT_TRUE(IsBlue(right.pixel(right.width() / 2, right.height() / 2))) << "the rest";
        EXPECT_TRUE(IsBlue(right.pixel(2, 2))) << "the rest, at its left edge";
    }
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "piece " << i << " again";
    // Bitmap pieces kept in the page cache are copied in the second run, not drawn again.
    const bool cached = GetParam().kind == PrintOutputKind::BitmapFile && !GetParam().rerenderCopies;
    EXPECT_EQ(page.draws, cached ? draws : 2 * draws);
}

INSTANTIATE_TEST_SUITE_P(Outputs, CutPieces,
    ::testing::Values(CutCase{"BitmapFiles", PrintOutputKind::BitmapFile, false},
        CutCase{"BitmapFilesRenderingCopies", PrintOutputKind::BitmapFile, true},
        CutCase{"Pdf", PrintOutputKind::PdfFile, false}, CutCase{"PdfRenderingCopies", PrintOutputKind::PdfFile, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tofiletest
