// A job file written here is read by another reader of compound files, element for element
// and byte for byte.
#include "jobfiletest.h"

#include <QFile>
#include <QProcess>
#include <QTextStream>

namespace {

// Debian's own interpreter, where python3-olefile is installed.
const QString kPython = QStringLiteral("/usr/bin/python3");

// Prints one line per stream: its path, a tab and its bytes in hexadecimal; any defect of
// the file fails the script.
const char kListStreams[] = R"(
import sys, olefile
ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
for entry in ole.listdir(streams=True, storages=False):
    print('/'.join(entry) + '\t' + ole.openstream(entry).read().hex())
)";

using JobFileInterop = JobFileTest;

TEST_F(JobFileInterop, OlefileListsAndReadsBackEveryStreamOfAJobFile)
{
    const QString path = PathOf(QStringLiteral("Spring.qzh"));
    ASSERT_TRUE(backEnd.NewJob(path, 0, {}, false));
    backEnd.SetTemplateFolder(QStringLiteral("D:\\Jobs\\Spring#templates"));
    {
        // A family's storage with a stream past the small-stream limit.
        ComPtr<IStorage> images = backEnd.OpenStorage(backEnd.GetRootStorage(), QStringLiteral("@Images-Group"), true);
        ComPtr<IStream> list = backEnd.OpenStream(images.Get(), QStringLiteral("@List"), true);
        QByteArray bytes(10000, 0);
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 7);
        ULONG written = 0;
        ASSERT_EQ(list->Write(bytes.constData(), static_cast<ULONG>(bytes.size()), &written), S_OK);
    }
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());

    QProcess probe;
    probe.start(kPython, {QStringLiteral("-c"), QStringLiteral("import olefile")});
    ASSERT_TRUE(probe.waitForFinished(30000) && probe.exitCode() == 0)
        << "python3-olefile for /usr/bin/python3 is missing; scripts/setup installs it";

    QProcess script;
    script.start(kPython, {QStringLiteral("-c"), QString::fromLatin1(kListStreams), path});
    ASSERT_TRUE(script.waitForFinished(60000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    FileStreams seen;
    QTextStream lines(script.readAllStandardOutput());
    while (!lines.atEnd()) {
        const QStringList fields = lines.readLine().split(u'\t');
        ASSERT_EQ(fields.size(), 2);
        seen[fields[0]] = QByteArray::fromHex(fields[1].toLatin1());
    }
    const FileStreams expected = ReadFileStreams(path);
    EXPECT_EQ(expected.size(), 11u);
    EXPECT_EQ(seen, expected);
}

} // namespace
