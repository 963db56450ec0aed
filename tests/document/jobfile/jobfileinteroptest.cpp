// A job file written here is read by another reader of compound files, element for element
// and byte for byte.
#include "jobfiletest.h"

namespace {

using JobFileInterop = JobFileTest;

TEST_F(JobFileInterop, OlefileListsAndReadsBackEveryStreamOfAJobFile)
{
    const QString path = PathOf(QStringLiteral("Spring.qzh"));
    ASSERT_TRUE(backEnd.NewJob(path, 0, {}, false));
    backEnd.SetTemplateFolder(QStringLiteral("D:\\Jobs\\Spring#templates"));
    {
        // A family's storage with a stream past the small-stream limit.
        ComPtr<IStorage> images = backEnd.OpenStorage(backEnd.GetRootStorage(), QStringLiteral("@Images-Group"), true);
        ComPtr<IStream> list = backEnd.OpenStream(images.Get(), QStringLiteral("@Large"), true);
        QByteArray bytes(10000, 0);
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 7);
        ULONG written = 0;
        ASSERT_EQ(list->Write(bytes.constData(), static_cast<ULONG>(bytes.size()), &written), S_OK);
    }
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());

    FileStreams seen;
    ASSERT_NO_FATAL_FAILURE(seen = OlefileStreams(path));
    const FileStreams expected = ReadFileStreams(path);
    // Beside the large stream: the group set's image list, the two background, two mask and
    // two graphics lists and the details' field set, job values, folders list, three subject
    // lists, family sets, family list, member records, match table and the group pages.
    EXPECT_EQ(expected.size(), 27u);
    EXPECT_EQ(seen, expected);
}

} // namespace
