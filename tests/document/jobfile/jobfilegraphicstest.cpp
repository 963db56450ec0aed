// The graphics of a job file's "@Graphics" storage: the draft bitmap, the full one, or none.
#include "document/jobfile/jobfilegraphics.h"

#include "document/jobfile/jobfilestorage.h"
#include "foundation/archive/archivememory.h"
#include "foundation/graphics/graphicelements.h"
#include "imaging/engine.h"
#include "storage/comptr.h"
#include "storage/storage.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <ostream>

namespace {

QByteArray PngOf(int width)
{
    QImage picture(width, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// A bitmap graphic: its record, then the draft picture 2 wide and the full one 5 wide.
QByteArray BitmapGraphic()
{
    ArchiveMemory archive;
    archive.WriteWord(0x0100);
    archive.Write32(std::uint32_t{1});
    archive.Write32(std::uint32_t{0xFFFFFFFF});
    archive.WriteWord(0x0100);
    archive.WriteByteArray(PngOf(2));
    archive.WriteByteArray(PngOf(5));
    return QByteArray(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
}

struct GraphicCase {
    const char* name;
    const char* key;
    bool withBitmaps;
    std::int32_t width; // 0: no graphic
};

void PrintTo(const GraphicCase& c, std::ostream* os)
{
    *os << c.name;
}

class JobFileGraphic : public ::testing::TestWithParam<GraphicCase> {
protected:
    void SetUp() override
    {
        qyvImage::RegisterImagingEngine();
        RegisterGraphicElements();
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("job.qzh"));
        ASSERT_EQ(StgCreateDocfile(jobfile::Utf16(path), STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                                   root.ReleaseAndGetAddressOf()),
                  S_OK);
        ComPtr<IStorage> graphics;
        ASSERT_EQ(root->CreateStorage(u"@Graphics", STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                                      graphics.ReleaseAndGetAddressOf()),
                  S_OK);
        ComPtr<IStream> stream;
        ASSERT_EQ(graphics->CreateStream(u"-G1", STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                                         stream.ReleaseAndGetAddressOf()),
                  S_OK);
        const QByteArray bytes = BitmapGraphic();
        ULONG written = 0;
        ASSERT_EQ(stream->Write(bytes.constData(), static_cast<ULONG>(bytes.size()), &written), S_OK);
    }

    QTemporaryDir folder;
    ComPtr<IStorage> root;
};

TEST_P(JobFileGraphic, IsTheDraftOrTheFullBitmapOfItsKey)
{
    const CGraphic graphic = ReadJobFileGraphic(root.Get(), QString::fromLatin1(GetParam().key), GetParam().withBitmaps);
    if (GetParam().width == 0) {
        EXPECT_EQ(graphic.GetKind(), CGraphic::Empty);
        return;
    }
    ASSERT_EQ(graphic.GetKind(), CGraphic::Bitmap);
    std::int32_t width = 0;
    ASSERT_EQ(graphic.GetBitmap()->GetWidth(&width), S_OK);
    EXPECT_EQ(width, GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(, JobFileGraphic,
                         ::testing::Values(GraphicCase{"Draft", "G1", false, 2}, GraphicCase{"Full", "G1", true, 5},
                                           GraphicCase{"UnknownKey", "G2", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
