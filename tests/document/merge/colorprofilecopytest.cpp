// The colour settings of another job copied set by set into a job being filled from it.
#include "../testbackends.h"

#include "document/subjects/colorprofilestreams.h"
#include "document/thedocument.h"
#include "foundation/errors/messagepresenter.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

// This is a colour space value saying that the set uses its own profile bytes. The individual
// image set is also numbered -2 in this test, so the two must not be mixed up.
constexpr std::int32_t kProfile = -2;

// A job's colour settings of both sets in memory; reading a set's profile may be made to fail.
class ColorJob : public TestBackEnd {
public:
    using TestBackEnd::TestBackEnd;

    std::int32_t GetImageColorSpace(std::int32_t imageSet) override { return spaces[imageSet]; }
    bool SetImageColorSpace(std::int32_t colorSpace, std::int32_t imageSet) override
    {
        spaces[imageSet] = colorSpace;
        return true;
    }
    // Hands the profile to the sink piece by piece; a set without bytes writes nothing and still
    // succeeds. The forced failure comes before the first piece, and an empty failingRead matches
    // no set.
    bool ReadImageColorProfile(ColorProfileStreamOut& sink, std::int32_t imageSet) override
    {
        if (failingRead == imageSet)
            return false;
        const QByteArray& bytes = profiles[imageSet];
        for (qsizetype at = 0; at < bytes.size(); at += kColorProfileChunkSize) {
            const auto size = static_cast<std::uint32_t>(std::min<qsizetype>(kColorProfileChunkSize, bytes.size() - at));
            if (!sink.Write(bytes.constData() + at, size))
                return false;
        }
        return true;
    }
    // Reads until a successful read delivers zero bytes, which marks the end. The set is changed
    // only after that, so a source that fails midway leaves its old profile and space in place.
    bool SetColorProfile(ColorProfileStreamIn& source, std::int32_t imageSet) override
    {
        QByteArray bytes;
        char buffer[1000];
        std::uint32_t read = 0;
        do {
            if (!source.Read(buffer, sizeof buffer, read))
                return false;
            bytes.append(buffer, static_cast<int>(read));
        } while (read != 0);
        profiles[imageSet] = bytes;
        // Taking a profile also switches the space, so the target shows kProfile without a
        // separate SetImageColorSpace call.
        spaces[imageSet] = kProfile;
        return true;
    }

    std::map<std::int32_t, std::int32_t> spaces{{-2, 0}, {-1, 0}};
    std::map<std::int32_t, QByteArray> profiles;
    std::optional<std::int32_t> failingRead;
};

// The copy is the job document's own step; the test calls it as a transfer does.
class FillingDocument : public CTheDocument {
public:
    using CTheDocument::CTheDocument;
    using CTheDocument::_CopyColorProfiles;
};

// One row gives the source's two spaces, the set whose read fails if there is one, and the
// outcome. An After value of 7 is the target's starting value and means the set was left alone.
struct ProfileCase {
    const char* name;
    std::int32_t individualSpace;
    std::int32_t groupSpace;
    std::optional<std::int32_t> failingRead;
    // What the filled job then has for the individual and the group set.
    std::int32_t individualAfter;
    std::int32_t groupAfter;
    bool reported;
};

void PrintTo(const ProfileCase& c, std::ostream* os)
{
    *os << c.name;
}

class CopyColorProfiles : public BackEndTest, public ::testing::WithParamInterface<ProfileCase> {
protected:
    CopyColorProfiles()
    {
        source.SetImpl(sourceJob);
        target.SetImpl(targetJob);
        // Not the sets' initial value, so that a set left alone shows.
        targetJob->spaces = {{-2, 7}, {-1, 7}};
        // Messages are collected and answered with Ok instead of being shown. The lambda holds
        // this, so the destructor has to put the previous presenter back.
        previous = SetMessagePresenter([this](const UserMessage& message) {
            errors.append(message.text);
            return QMessageBox::Ok;
        });
    }
    ~CopyColorProfiles() override
    {
        SetMessagePresenter(previous);
        // The documents let go of their back ends while both sides still exist, since each back
        // end was given a pointer to its document.
        target.SetImpl(nullptr);
        source.SetImpl(nullptr);
    }

    // Declared before the jobs, which take the documents' addresses when they are made.
    CTheDocument source{0};
    FillingDocument target{0};
    std::shared_ptr<ColorJob> sourceJob = std::make_shared<ColorJob>(&source);
    std::shared_ptr<ColorJob> targetJob = std::make_shared<ColorJob>(&target);
    MessagePresenter previous;
    QStringList errors;
};

TEST_P(CopyColorProfiles, EachSetIsCopiedOnItsOwn)
{
    const ProfileCase& c = GetParam();
    sourceJob->spaces = {{-2, c.individualSpace}, {-1, c.groupSpace}};
    // Longer than one piece, so that the profile travels in several.
    const QByteArray profile = QByteArray(kColorProfileChunkSize + 17, 'p') + QByteArrayLiteral("end");
    // Both sets have bytes in each case; their use depends on the set's space being kProfile.
    sourceJob->profiles = {{-2, profile}, {-1, profile}};
    sourceJob->failingRead = c.failingRead;

    target._CopyColorProfiles(&source);

    EXPECT_EQ(targetJob->spaces[-2], c.individualAfter);
    EXPECT_EQ(targetJob->spaces[-1], c.groupAfter);
    // Bytes are compared only where the target ended up with a profile; a set still at 7 has none
    // to compare.
    for (const std::int32_t imageSet : {-2, -1}) {
        if (targetJob->spaces[imageSet] == kProfile) {
            EXPECT_EQ(targetJob->profiles[imageSet], profile) << imageSet;
        }
    }
    // Fatal on a mismatch, because errors.front() below needs an entry.
    ASSERT_EQ(errors.size(), c.reported ? 1 : 0);
    if (c.reported) {
        EXPECT_TRUE(errors.front().contains(c.failingRead == -2 ? QStringLiteral("individual images")
                                                                : QStringLiteral("group images")))
            << errors.front().toStdString();
    }
}

// In the failed individual case the read for -2 fails, so that set stays at 7 and one message
// names the individual images; the group set still receives its 5. The last case is the reverse: 4
// is kept and the group set stays at 7.
INSTANTIATE_TEST_SUITE_P(
    Sets, CopyColorProfiles,
    ::testing::Values(ProfileCase{"AProfileTakesItsBytes", kProfile, 0, std::nullopt, kProfile, 7, false},
                      ProfileCase{"AnotherSpaceIsSet", 3, 5, std::nullopt, 3, 5, false},
                      ProfileCase{"NoSpaceLeavesTheSet", 0, 0, std::nullopt, 7, 7, false},
                      ProfileCase{"AFailedIndividualSetStillCopiesTheGroupSet", kProfile, 5, -2, 7, 5, true},
                      ProfileCase{"AFailedGroupSetKeepsTheCopiedIndividualSet", 4, kProfile, -1, 4, 7, true}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

} // namespace
