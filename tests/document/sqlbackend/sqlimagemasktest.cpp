// The mask bitmap of an SQL job's image: the image's mask through the job's masks, turned by
// the image's orientation, while the image's mask is on.

#include "document/images/imagemaskcase.h"
#include "document/sqlbackend/sqlimagejob.h"
#include "foundation/testpictures.h"

#include <gtest/gtest.h>

#include <QSize>

#include <string>

namespace {

class SqlImageMask : public sqlbackendtest::SqlImageJob, public ::testing::WithParamInterface<ImageMaskCase> {};

TEST_P(SqlImageMask, IsTheLinkedMaskTurnedByTheImageWhileItIsOn)
{
    const ImageMaskCase& c = GetParam();
    const CObjectID mask = BackEnd().AddMask(testpictures::Solid(qRgb(0, 0, 255), 40, 30).Get(), QStringLiteral("m.png"));
    const std::string linked = c.linked ? mask.toStdString() : "NULL";
    const CObjectID image = AddImageRow(",Orientation,MaskOn,MaskID", std::string(",1,") + (c.maskOn ? "1," : "0,") + linked);
    EXPECT_EQ(testpictures::SizeOf(BackEnd().GetImageMaskBitmap(image, c.kind).Get()), c.size);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqlImageMask,
    ::testing::Values(ImageMaskCase{"DraftTurned", true, true, 0, QSize(30, 40)},
                      ImageMaskCase{"FullWithoutAStore", true, true, 1, QSize(0, 0)},
                      ImageMaskCase{"MaskOff", false, true, 0, QSize(0, 0)},
                      ImageMaskCase{"NoMask", true, false, 0, QSize(0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
