// The pictures an SQL job keeps reduced in its rows: the graphic shown in lists and the
// background's draft are JPEG files at the imaging engine's quality levels, the same levels
// the export and the PDF writer save at.
#include "sqlbackendtest.h"

#include "document/graphicid.h"
#include "foundation/graphics/graphic.h"
#include "foundation/testpictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <functional>

namespace {

// The quantisation tables of a JPEG file (the payloads of its DQT segments), which tell the
// quality it was written at.
QByteArray QuantisationTables(const QByteArray& jpeg)
{
    QByteArray tables;
    int at = 2;
    while (at + 4 <= jpeg.size() && std::uint8_t(jpeg[at]) == 0xFF) {
        const std::uint8_t marker = std::uint8_t(jpeg[at + 1]);
        const int length = (std::uint8_t(jpeg[at + 2]) << 8) | std::uint8_t(jpeg[at + 3]);
        if (marker == 0xDB)
            tables += jpeg.mid(at + 4, length - 2);
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return tables;
}

QByteArray TablesOfQuality(int quality)
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(picture));
    return QuantisationTables(buffer.data());
}

struct ReducedCase {
    const char* name;
    // Adds a picture to the job; the statement reads the reduced picture back.
    std::function<void(CTheDocumentSQL&, const ComPtr<qyvImage::IImage>&)> add;
    const char* statement;
    int jpegQuality;
};

class SqlReducedPictures : public sqlbackendtest::SqlBackEndTest,
                           public ::testing::WithParamInterface<ReducedCase> {
protected:
    void SetUp() override
    {
        SqlBackEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        testpictures::RegisterEngines();
        backEnd = MakeBackEnd();
        backEnd->OpenAs(AddJob("Spring", "SPRING01"), QStringLiteral("Spring"));
    }

    std::unique_ptr<sqlbackendtest::OpenedSqlBackEnd> backEnd;
};

TEST_P(SqlReducedPictures, AreJpegFilesAtTheEnginesLevel)
{
    const ReducedCase& c = GetParam();
    c.add(*backEnd, testpictures::Solid(qRgb(200, 120, 40), 60, 40));
    const auto result = Run(c.statement);
    ASSERT_TRUE(result->Next());
    sql::Value value;
    result->GetColumn(0, &value);
    const QByteArray bytes = QByteArray::fromStdString(value.ToStdString());
    ASSERT_TRUE(bytes.startsWith("\xFF\xD8\xFF")) << "a JPEG file";
    EXPECT_EQ(QuantisationTables(bytes), TablesOfQuality(c.jpegQuality));
}

INSTANTIATE_TEST_SUITE_P(
    SqlJob, SqlReducedPictures,
    ::testing::Values(
        // Level 2 is the standard quality 90.
        ReducedCase{"TheGraphicsRowAtLevelTwo",
                    [](CTheDocumentSQL& backEnd, const ComPtr<qyvImage::IImage>& picture) {
                        backEnd.AddGraphic(CGraphic(picture.Get(), CGraphic::kNoColor, GraphicId{}), QString());
                    },
                    "SELECT Bitmap FROM Graphics", 90},
        // Level 10 is above the top level, quality 100.
        ReducedCase{"TheBackgroundsDraftAtLevelTen",
                    [](CTheDocumentSQL& backEnd, const ComPtr<qyvImage::IImage>& picture) {
                        backEnd.AddBackground(picture.Get(), QStringLiteral("C:\\Backgrounds\\Sky.jpg"), std::nullopt);
                    },
                    "SELECT Image FROM Backgrounds", 100}),
    [](const ::testing::TestParamInfo<ReducedCase>& info) { return info.param.name; });

} // namespace
