// Files written here must open in other readers of the format, and files other writers made
// must open here.
#include "storagetestsupport.h"

#include "storage/compoundfile.h"
#include "storage/filelockbytes.h"
#include "storage/storageobject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>

namespace storagetest {
namespace {

// Debian's own interpreter, where python3-olefile is installed; the first python3 on PATH
// may be another.
const QString kPython = "/usr/bin/python3";

// Lists every element olefile finds (raising on any defect of the file) into manifest.txt:
// "F <dump file> <path>" per stream, whose bytes it writes to the dump file, and
// "D <class id> <path>" per storage.
const char kOlefileDump[] = R"(
import os, sys, olefile
path, out = sys.argv[1], sys.argv[2]
ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
with open(os.path.join(out, 'manifest.txt'), 'w', encoding='utf-8') as manifest:
    for index, entry in enumerate(ole.listdir(streams=True, storages=True)):
        element = '/'.join(entry)
        if ole.get_type(entry) == olefile.STGTY_STREAM:
            dump = '%d.bin' % index
            with open(os.path.join(out, dump), 'wb') as f:
                f.write(ole.openstream(entry).read())
            manifest.write('F\t%s\t%s\n' % (dump, element))
        else:
            manifest.write('D\t%s\t%s\n' % (ole.getclsid(entry), element))
)";

// A failed assertion returns from this function only: the test is marked as failed, but the caller
// goes on with its next line.
void RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // This is also false when the program could not be started, so the message covers a missing
    // program as well as one that runs over two minutes.
    ASSERT_TRUE(process.waitForFinished(120000)) << program.toStdString() << " did not finish";
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// False if the interpreter does not start, takes over 30 seconds, crashes, or exits with an error,
// as it does when the import fails.
bool HasOlefile()
{
    QProcess probe;
    probe.start(kPython, {"-c", "import olefile"});
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// What olefile finds in the file, and the class id of each storage.
Tree OlefileView(const std::u16string& path, const TempFolder& temp, std::map<std::u16string, QString>* classes)
{
    Tree seen;
    // The ASSERT macros return without a value, which a function returning a Tree does not allow.
    // The lambda gives them something to return from; after a failure the caller gets whatever had
    // been gathered by then.
    [&] {
        ASSERT_TRUE(HasOlefile()) << "python3-olefile for /usr/bin/python3 is missing; scripts/setup installs it";
        const QString script = temp.folder() + "/dump.py";
        QFile scriptFile(script);
        ASSERT_TRUE(scriptFile.open(QIODevice::WriteOnly));
        scriptFile.write(kOlefileDump);
        // Closing flushes the script to disk before the interpreter reads it.
        scriptFile.close();
        const QString out = temp.folder() + "/out";
        // Some tests come here twice with the same folder, so the dumps of the earlier run are
        // removed first. A folder that does not exist yet counts as removed.
        ASSERT_TRUE(QDir(out).removeRecursively() && QDir().mkpath(out));
        RunTool(kPython, {script, FromU16(path), out});

        QFile manifestFile(out + "/manifest.txt");
        ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream manifest(&manifestFile);
        // The script writes the manifest in UTF-8, and without this the text stream would decode
        // it by the locale, which could spoil the non-ASCII names.
        manifest.setCodec("UTF-8");
        while (!manifest.atEnd()) {
            const QStringList fields = manifest.readLine().split('\t');
            // Every manifest line has three fields, so an element name with a tab in it would fail
            // here instead of being cut short.
            ASSERT_EQ(fields.size(), 3);
            if (fields[0] == "F") {
                QFile dump(out + "/" + fields[1]);
                ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
                const QByteArray bytes = dump.readAll();
                const auto* first = reinterpret_cast<const std::byte*>(bytes.constData());
                seen.streams[U16(fields[2])] = Bytes(first, first + bytes.size());
            } else {
                seen.storages.insert(U16(fields[2]));
                // Callers that do not compare class ids pass null.
                if (classes)
                    (*classes)[U16(fields[2])] = fields[1];
            }
        }
    }();
    return seen;
}

TEST(Olefile, ListsAndReadsEveryStreamOfAFileWrittenHere)
{
    Tree tree;
    tree.storages = {u"Ebene 1", u"Ebene 1/Ébène 2", u"Ebene 1/Ébène 2/Στάθμη 3", u"Ebene 1/Ébène 2/Στάθμη 3/Уровень 4",
                     u"@Images"};
    const std::u16string deep = u"Ebene 1/Ébène 2/Στάθμη 3/Уровень 4/";
    std::uint32_t seed = 1;
    // The sizes sit on both sides of the two limits that decide where data goes: 64 bytes, one
    // mini sector, and 4096, from which a stream lives in regular sectors. Each size is stored at
    // the root and four storages deep, with a seed of its own so that swapped contents show.
    for (std::size_t size : {0, 1, 63, 64, 4095, 4096, 4097, 100000}) {
        tree.streams[deep + U16(QString("Größe %1").arg(size))] = Pattern(size, seed++);
        tree.streams[U16(QString("s%1").arg(size))] = Pattern(size, seed++);
    }
    tree.streams[deep + u"ß"] = Pattern(5, seed++);
    // This name has 31 characters, the most an entry holds beside its terminator.
    tree.streams[deep + u"Überlänge des Namens ÄÖÜ äöü ßé"] = Pattern(5000, seed++);
    // Enough sectors for a DIFAT.
    tree.streams[u"@Images/Page0"] = Pattern(10000000, seed++);
    const CLSID clsid = {0x305D0CA6, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};

    TempFolder temp;
    const std::u16string path = temp.path("written.qzh");
    {
        ComPtr<IStorage> root = CreateDocfile(path, kCreateTransacted);
        ASSERT_TRUE(root);
        WriteTree(root.Get(), tree);
        ComPtr<IStorage> images = OpenChild(root.Get(), u"@Images");
        // The storage was opened in a transacted file, so the class id is in place before the
        // root's commit.
        ASSERT_EQ(images->SetClass(clsid), S_OK);
        images.Reset();
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    std::map<std::u16string, QString> classes;
    const Tree seen = OlefileView(path, temp, &classes);
    EXPECT_TRUE(seen.storages == tree.storages);
    // The loop below looks names up with at(), which throws for one that is missing, so a
    // difference in number is reported here first.
    ASSERT_EQ(seen.streams.size(), tree.streams.size());
    for (const auto& [name, bytes] : tree.streams)
        EXPECT_TRUE(seen.streams.at(name) == bytes) << FromU16(name).toStdString();
    // The first three fields of a class id are stored little-endian and the last eight bytes in
    // order, so this text comes out only if the file keeps that layout.
    EXPECT_EQ(classes[u"@Images"], "305D0CA6-B6B2-11D0-B5D8-A0332E90214F");
}

TEST(Version4, FilesOf4096ByteSectorsAreReadAndWritten)
{
    Tree tree;
    tree.storages = {u"@Images", u"@Images/Page0"};
    // The streams cover the mini stream (40 bytes), three sectors of 4096 (9000 bytes), a long
    // chain of 147 sectors (600000 bytes) and one with no data.
    tree.streams = {{u"@Header", Pattern(40, 1)}, {u"@Images/Page0/Design", Pattern(9000, 2)},
                    {u"@Images/Page0/Preview", Pattern(600000, 3)}, {u"@Cutter", Pattern(0, 4)}};
    TempFolder temp;
    const std::u16string path = temp.path("print.zqw");
    {
        // The storage calls make version 3 files; version 4 ones come from elsewhere.
        const int fd = ::open(QFile::encodeName(FromU16(path)).constData(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ComPtr<ILockBytes> bytes;
        bytes.Attach(new storage::FileLockBytes(fd));
        ComPtr<IStorage> root;
        root.Attach(new storage::StorageObject(storage::cfb::CompoundFile::Create(bytes.Get(), kCreateDirect, path, {}, 4),
                                               0, kCreateDirect));
        // The file is in direct mode, so nothing is committed; the block's end releases the
        // storage before the file is examined.
        WriteTree(root.Get(), tree);
    }
    const QByteArray header = FileBytes(path);
    // Read as little-endian numbers these are version 4 and shift 12, and 1 << 12 is 4096.
    EXPECT_EQ(header.mid(0x1A, 2), QByteArray("\x04\x00", 2));
    EXPECT_EQ(header.mid(0x1E, 2), QByteArray("\x0C\x00", 2));
    EXPECT_TRUE(OlefileView(path, temp, nullptr) == tree);
    {
        ComPtr<IStorage> root = OpenDocfile(path, kOpenForWriting);
        ASSERT_TRUE(root);
        EXPECT_TRUE(ReadTree(root.Get()) == tree);
        // Changes one small stream through the ordinary open call, after which the other streams
        // must still read the same, both in olefile and here.
        PutStream(root.Get(), u"@Header", Pattern(50, 5));
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    tree.streams[u"@Header"] = Pattern(50, 5);
    EXPECT_TRUE(OlefileView(path, temp, nullptr) == tree);
    EXPECT_TRUE(ReadTree(OpenDocfile(path, kOpenReadOnly).Get()) == tree);
}

void WriteFile(const QString& path, const Bytes& bytes)
{
    QFile file(path);
    // Makes the parent folders too, so a tree can be written from its stream paths alone. Folders
    // without files need their own mkpath.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

QString GsfTool()
{
    // Gives an empty string when gsf is not on the PATH, which the tests check before they run it.
    return QStandardPaths::findExecutable("gsf");
}

// gsf stores the folder "tree" of folder in made, as a storage of the root.
void CreateoleInFolder(const QString& gsf, const QString& folder, const QString& made)
{
    const QString oldFolder = QDir::currentPath();
    // gsf is given the relative name "tree" and inherits this process's working directory, so the
    // directory has to be changed before it starts.
    ASSERT_TRUE(QDir::setCurrent(folder));
    RunTool(gsf, {"createole", made, "tree"});
    // The working directory belongs to the whole process and would carry over into later tests.
    // This line is reached even when gsf fails, because RunTool's assertions return only from
    // RunTool.
    QDir::setCurrent(oldFolder);
}

TEST(Gsf, FileMadeByGsfCreateoleOpensHere)
{
    const QString gsf = GsfTool();
    ASSERT_FALSE(gsf.isEmpty()) << "the gsf command (Debian's libgsf-bin) is missing; scripts/setup installs it";
    TempFolder temp;
    // gsf stores the folder it is given as a storage of the root.
    Tree tree;
    tree.storages = {u"tree", u"tree/Größe", u"tree/Größe/Ωμέγα", u"tree/leer"};
    std::uint32_t seed = 40;
    tree.streams[u"tree/@Header"] = Pattern(20, seed++);
    tree.streams[u"tree/Größe/eins"] = Pattern(1, seed++);
    tree.streams[u"tree/Größe/null"] = Pattern(0, seed++);
    tree.streams[u"tree/Größe/Ωμέγα/4095"] = Pattern(4095, seed++);
    tree.streams[u"tree/Größe/Ωμέγα/4096"] = Pattern(4096, seed++);
    tree.streams[u"tree/Größe/Ωμέγα/groß"] = Pattern(700000, seed++);
    for (const auto& [name, bytes] : tree.streams)
        WriteFile(temp.folder() + "/" + FromU16(name), bytes);
    // The empty folder holds no stream, so the loop above did not create it.
    ASSERT_TRUE(QDir().mkpath(temp.folder() + "/tree/leer"));

    const QString made = temp.folder() + "/made.ole";
    CreateoleInFolder(gsf, temp.folder(), made);

    ComPtr<IStorage> root = OpenDocfile(U16(made), kOpenReadOnly);
    ASSERT_TRUE(root);
    EXPECT_TRUE(ReadTree(root.Get()) == tree);
}

TEST(Gsf, ANameOf32CharactersReadsAsItsFirst31)
{
    const QString gsf = GsfTool();
    ASSERT_FALSE(gsf.isEmpty()) << "the gsf command (Debian's libgsf-bin) is missing; scripts/setup installs it";
    TempFolder temp;
    // gsf counts the 32 characters and the terminator in the name's length field: 66 bytes.
    const Bytes data = Pattern(5000, 77);
    // The file name has 32 characters, one more than the 64-byte name field takes with a
    // terminator: 33 * 2 is 66 bytes.
    WriteFile(temp.folder() + "/tree/abcdefghijklmnopqrstuvwxyz012345", data);
    const QString made = temp.folder() + "/made.ole";
    CreateoleInFolder(gsf, temp.folder(), made);

    ComPtr<IStorage> root = OpenDocfile(U16(made), kOpenReadOnly);
    ASSERT_TRUE(root);
    Tree expected;
    expected.storages = {u"tree"};
    // The last character, "5", is dropped and the data stays whole: an overlong name shortens the
    // name but does not make the file unreadable.
    expected.streams[u"tree/abcdefghijklmnopqrstuvwxyz01234"] = data;
    EXPECT_TRUE(ReadTree(root.Get()) == expected);
}

} // namespace
} // namespace storagetest
