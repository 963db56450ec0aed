#include "storagetestsupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace storagetest {
namespace {

class FreeSpace : public ::testing::TestWithParam<bool> {};

TEST_P(FreeSpace, IsReusedSoThatTheFileDoesNotGrowWithoutBound)
{
    const bool transacted = GetParam();
    TempFolder temp;
    const std::u16string path = temp.path("busy.qzh");
    CreateDocfile(path, transacted ? kCreateTransacted : kCreateDirect);
    const std::size_t sizes[] = {100, 5000, 40000, 200000, 3000, 90000};
    std::uint64_t live = 0;
    for (std::uint32_t round = 0; round < 60; ++round) {
        ComPtr<IStorage> root = OpenDocfile(path, transacted ? kOpenForWriting : STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
        ASSERT_TRUE(root);
        live = 0;
        for (std::size_t i = 0; i < std::size(sizes); ++i) {
            // Sizes shift round by round, so that streams move between the mini stream and
            // regular sectors and grow and shrink.
            const std::size_t size = sizes[(i + round) % std::size(sizes)];
            const std::u16string name = U16(QString("stream %1").arg(i));
            if (i % 2 == 0) {
                PutStream(root.Get(), name, Pattern(size, round));
            } else {
                ComPtr<IStream> stream;
                if (FAILED(root->OpenStream(name.c_str(), kElementWrite, stream.ReleaseAndGetAddressOf()))) {
                    ASSERT_EQ(root->CreateStream(name.c_str(), kElementCreate, stream.ReleaseAndGetAddressOf()), S_OK);
                }
                ASSERT_EQ(stream->SetSize(ULARGE_INTEGER{size}), S_OK);
                WriteAll(stream.Get(), Pattern(size / 2, round));
            }
            live += size;
        }
        ComPtr<IStorage> scratch = CreateChild(root.Get(), U16(QString("scratch %1").arg(round)));
        PutStream(scratch.Get(), u"data", Pattern(50000, round));
        scratch.Reset();
        if (round > 0) {
            ASSERT_EQ(root->DestroyElement(U16(QString("scratch %1").arg(round - 1)).c_str()), S_OK);
        }
        live += 50000;
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    // Without reuse the file would hold every round: some 60 times what is live. A
    // transaction writes the new copy of what it changes beside the committed one.
    EXPECT_LE(QFileInfo(FromU16(path)).size(), static_cast<qint64>(3 * live + 65536));
}

INSTANTIATE_TEST_SUITE_P(Modes, FreeSpace, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Transacted" : "Direct");
                         });

} // namespace
} // namespace storagetest
