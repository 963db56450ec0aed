// The background the document gives for an image: its small bitmap, or its full one loaded
// with the caller's error policy, only while the image has one switched on.
#include "document/thedocument.h"

#include "foundation/errors/myexception.h"
#include "../../foundation/testpictures.h"
#include "../testbackends.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One image whose background may be on and set; the background's full bitmap fails with a
// missing file as often as asked.
class BackgroundJob : public TestBackEnd {
public:
    using TestBackEnd::TestBackEnd;

    bool IsImageBackgroundOn(const CObjectID&) override { return on; }
    CObjectID GetImageBackground(const CObjectID&) override { return background; }
    ImageBitmap GetBackgroundBitmap(const CObjectID& id, std::int32_t kind) override
    {
        // Records the size asked for, so a test can tell whether the small bitmap was requested at
        // all.
        kinds.push_back(kind);
        return id == background ? small : ImageBitmap();
    }
    ImageBitmap LoadBackgroundBitmap(const CObjectID& id) override
    {
        // Each failing load uses up one count, so with missing at 1 the first load throws and a
        // second one succeeds.
        if (missing > 0) {
            --missing;
            throw CMyException(E_CANNOT_FIND_IMAGE_FILE, "missing");
        }
        return id == background ? full : ImageBitmap();
    }
    QString GetBackgroundCode(const CObjectID&) override { return QStringLiteral("studio-grey"); }

    bool on = true;
    CObjectID background = CObjectID(QStringLiteral("b1"));
    // The two bitmaps are separate objects, and the tests compare pointers, so handing out the
    // wrong one shows.
    ImageBitmap small = testpictures::Solid(qRgb(1, 1, 1), 2, 2);
    ImageBitmap full = testpictures::Solid(qRgb(2, 2, 2), 20, 20);
    int missing = 0;
    std::vector<std::int32_t> kinds;
};

struct BackgroundCase {
    const char* name;
    bool on;
    const char* background;
    bool given;
};

void PrintTo(const BackgroundCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImageBackground : public ::testing::TestWithParam<BackgroundCase> {
protected:
    // The back end is attached here, once both members exist: the job is built with the document's
    // address and so is declared after it.
    ImageBackground()
    {
        testpictures::RegisterEngines();
        document.SetImpl(job);
    }

    // Logs every message it is asked about. With again set it agrees to the first retry and
    // refuses from the second question on, so a load that keeps failing cannot loop for ever.
    ErrorPolicy Policy(bool again)
    {
        return [this, again](const QString& message, bool*) {
            asked.append(message);
            return again && asked.size() < 2;
        };
    }

    CTheDocument document{kJobFileBackEnd};
    std::shared_ptr<BackgroundJob> job = std::make_shared<BackgroundJob>(&document);
    QStringList asked;
};

TEST_P(ImageBackground, IsGivenOnlyWhenOnAndSet)
{
    const BackgroundCase& c = GetParam();
    job->on = c.on;
    job->background = CObjectID(QString::fromLatin1(c.background));
    const CObjectID image(QStringLiteral("i1"));

    EXPECT_EQ(document.GetImageBackgroundBitmap(image).Get(), c.given ? job->small.Get() : nullptr);
    EXPECT_EQ(document.LoadImageBackgroundBitmap(image, Policy(false)).Get(), c.given ? job->full.Get() : nullptr);
    // The one request for kind 2 comes from the small bitmap; loading the full one takes another
    // way. When no background is given, the back end is not asked for a bitmap at all.
    EXPECT_EQ(job->kinds, c.given ? std::vector<std::int32_t>{2} : std::vector<std::int32_t>{});
    EXPECT_TRUE(asked.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(States, ImageBackground,
                         ::testing::Values(BackgroundCase{"OnAndSet", true, "b1", true},
                                           BackgroundCase{"Off", false, "b1", false},
                                           BackgroundCase{"OnWithoutOne", true, "", false}),
                         [](const ::testing::TestParamInfo<BackgroundCase>& info) { return std::string(info.param.name); });

// A TEST_F on the parameterised fixture has no parameter, so GetParam must not be called here.
TEST_F(ImageBackground, AMissingFileAsksThePolicyWithTheBackgroundsName)
{
    job->missing = 1;
    // The first load throws, the policy agrees to go on, and the second load gives the full
    // bitmap.
    EXPECT_EQ(document.LoadImageBackgroundBitmap(CObjectID(QStringLiteral("i1")), Policy(true)).Get(),
              job->full.Get());
    // The message names the background by its code, not by its id or by the text of the exception.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Cannot access background image file studio-grey")});

    job->missing = 1;
    // The log is emptied because it still holds the message of the first load, and the count below
    // would include it.
    asked.clear();
    // When the policy refuses, the caller gets no bitmap and no exception.
    EXPECT_FALSE(document.LoadImageBackgroundBitmap(CObjectID(QStringLiteral("i1")), Policy(false)));
    EXPECT_EQ(asked.size(), 1);
}

} // namespace
