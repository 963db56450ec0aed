/*
 * Gives the job file tests their surroundings and a view of the saved files that does not go
 * through the back end. Compound files are read by the storage calls or, as a second opinion, by a
 * Python script, both into a map from a stream's path to its bytes; the same map can be written
 * back as a file. The base fixture works in a folder of its own, resets the global settings,
 * answers messages and file dialogs from queues and records events. The derived fixture starts
 * each test with a new open job, and saving and reopening it shows what really reached the file.
 */
#include "jobfiletest.h"

#include "document/details/itemrecord.h"
#include "document/jobfile/jobfiledialogs.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/jobfilestorage.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/records/objectlinks.h"
#include "support/filechoiceanswers.h"
#include "storage/storage.h"

#include <QProcess>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <vector>

namespace {

QString FromName(const std::u16string& name)
{
    return QString::fromUtf16(name.data(), static_cast<int>(name.size()));
}

QByteArray ReadAll(IStream* stream)
{
    QByteArray bytes;
    char buffer[65536];
    ULONG read = 0;
    // A stream at its end may still answer S_OK with no bytes, so the count is tested too; without
    // that the loop could run for ever.
    while (stream->Read(buffer, sizeof buffer, &read) == S_OK && read > 0)
        bytes.append(buffer, static_cast<int>(read));
    return bytes;
}

// Goes down into each storage and adds its streams under their full path; a storage itself gets no
// entry, so an empty one leaves no trace. The function is void because ASSERT_EQ needs that, and a
// failure ends this level only while the callers go on.
void Walk(IStorage* storage, const QString& prefix, FileStreams& streams)
{
    ComPtr<IEnumSTATSTG> elements;
    ASSERT_EQ(storage->EnumElements(elements.ReleaseAndGetAddressOf()), S_OK);
    STATSTG element;
    ULONG fetched = 0;
    while (elements->Next(1, &element, &fetched) == S_OK && fetched == 1) {
        const QString name = FromName(element.pwcsName);
        if (element.type == STGTY_STREAM) {
            ComPtr<IStream> stream;
            // A compound file wants its inner streams and storages opened with exclusive sharing,
            // whatever mode the root has.
            ASSERT_EQ(storage->OpenStream(element.pwcsName.c_str(), STGM_SHARE_EXCLUSIVE | STGM_READ,
                                          stream.ReleaseAndGetAddressOf()),
                      S_OK);
            streams[prefix + name] = ReadAll(stream.Get());
        } else {
            ComPtr<IStorage> child;
            ASSERT_EQ(storage->OpenStorage(element.pwcsName.c_str(), STGM_SHARE_EXCLUSIVE | STGM_READ,
                                           child.ReleaseAndGetAddressOf()),
                      S_OK);
            // The prefix grows by one name and a slash at each level: stream s in storage A of the
            // root gets the key A/s.
            Walk(child.Get(), prefix + name + u'/', streams);
        }
    }
}

} // namespace

QzhHeader HeaderOf(const QByteArray& bytes)
{
    ArchiveMemory archive(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
    QzhHeader header;
    ReadHeaderStream(archive, header);
    return header;
}

FileStreams ReadFileStreams(const QString& path)
{
    FileStreams streams;
    ComPtr<IStorage> root;
    const HRESULT hr = StgOpenStorage(jobfile::Utf16(path), STGM_SHARE_DENY_WRITE | STGM_READ, root.ReleaseAndGetAddressOf());
    // A function that returns a value cannot use ASSERT_EQ. After a failed open the test is marked
    // as failed and the caller gets an empty map.
    EXPECT_EQ(hr, S_OK) << path.toStdString();
    if (SUCCEEDED(hr))
        Walk(root.Get(), QString(), streams);
    return streams;
}

FileStreams OlefileStreams(const QString& path)
{
    // Debian's own interpreter, where python3-olefile is installed. The script prints one
    // line per stream: its path, a tab and its bytes in hexadecimal.
    const QString python = QStringLiteral("/usr/bin/python3");
    // With raise_defects set, olefile raises an exception for a malformed file that it would
    // otherwise read leniently. The script then ends with an exit code other than 0, which the
    // check further down reports.
    const char listStreams[] = R"(
import sys, olefile
ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
for entry in ole.listdir(streams=True, storages=False):
    print('/'.join(entry) + '\t' + ole.openstream(entry).read().hex())
)";
    FileStreams seen;
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import olefile")});
    EXPECT_TRUE(probe.waitForFinished(30000) && probe.exitCode() == 0)
        << "python3-olefile for /usr/bin/python3 is missing; scripts/setup installs it";
    QProcess script;
    script.start(python, {QStringLiteral("-c"), QString::fromLatin1(listStreams), path});
    EXPECT_TRUE(script.waitForFinished(60000));
    EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    QTextStream lines(script.readAllStandardOutput());
    while (!lines.atEnd()) {
        // The bytes 01 and FF of stream s in storage A come as A/s, a tab and 01ff. An empty
        // stream still gives two fields, the second one empty.
        const QStringList fields = lines.readLine().split(u'\t');
        EXPECT_EQ(fields.size(), 2);
        if (fields.size() == 2)
            seen[fields[0]] = QByteArray::fromHex(fields[1].toLatin1());
    }
    return seen;
}

QStringList RootElements(const QString& path)
{
    QStringList names;
    for (const auto& [name, bytes] : ReadFileStreams(path))
        names.append(name.section(u'/', 0, 0));
    names.removeDuplicates();
    return names;
}

void WriteFileStreams(const QString& path, const FileStreams& streams)
{
    ComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(jobfile::Utf16(path), STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                               root.ReleaseAndGetAddressOf()),
              S_OK);
    constexpr DWORD kMode = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
    for (const auto& [name, bytes] : streams) {
        // A path "storage/.../stream" names a stream inside storages of the root, made as needed.
        std::vector<ComPtr<IStorage>> chain{root};
        const QStringList parts = name.split(u'/');
        for (int i = 0; i + 1 < parts.size(); ++i) {
            ComPtr<IStorage> child;
            IStorage* parent = chain.back().Get();
            // Opening is tried first because an earlier stream may have made the storage: for A/s
            // and then A/t, the first creates A and the second opens it.
            if (FAILED(parent->OpenStorage(jobfile::Utf16(parts[i]), kMode, child.ReleaseAndGetAddressOf()))) {
                ASSERT_EQ(parent->CreateStorage(jobfile::Utf16(parts[i]), kMode, child.ReleaseAndGetAddressOf()), S_OK);
            }
            chain.push_back(child);
        }
        ComPtr<IStream> stream;
        ASSERT_EQ(chain.back()->CreateStream(jobfile::Utf16(parts.back()), STGM_CREATE | kMode,
                                             stream.ReleaseAndGetAddressOf()),
                  S_OK);
        ULONG written = 0;
        ASSERT_EQ(stream->Write(bytes.constData(), static_cast<ULONG>(bytes.size()), &written), S_OK);
        stream.Reset();
        // Commits from the inside out, since a storage's changes reach the file only through the
        // commits of its parents; the root follows after the last stream. Popping also closes the
        // storage, which its exclusive mode demands before the next stream can open it again.
        while (chain.size() > 1) {
            ASSERT_EQ(chain.back()->Commit(STGC_DEFAULT), S_OK);
            chain.pop_back();
        }
    }
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
}

bool EventLog::OnEvent(EventSource* /*source*/, Event& event)
{
    // For a polymorphic class typeid gives the class of the object fired, not the declared one. A
    // type_info lives as long as the program, so its address can outlast the event.
    types.push_back(&typeid(event));
    return false;
}

JobFileTest::JobFileTest()
{
    EXPECT_TRUE(folder.isValid());
    qputenv("BREVANTO_SETTINGS_DIR", folder.filePath(QStringLiteral("settings")).toUtf8());
    GetJobFileSettings() = JobFileSettings();
    GetJobFileSettings().FilesPath = folder.path() + u'/';
    m_colorSettings = GetColorManagementSettings();
    GetColorManagementSettings() = ColorManagementSettings();
    GetColorManagementSettings().BitmapSpace = 0;
    // File dialogs are answered from dialogAnswers and leave their title; on-top boxes get Ok and
    // leave nothing. Other messages leave their text and take the next of messageAnswers, or
    // Cancel when none is left, so an unexpected question cannot block a test.
    SetMessagePresenter([this](const UserMessage& message) -> QMessageBox::StandardButton {
            if (message.fileDialog) {
                dialogTitles.push_back(message.fileDialog->windowTitle());
                return testsupport::AnswerFromQueue(message, dialogAnswers);
            }
            // The error boxes are not the back end's questions.
            if (message.onTop)
                return QMessageBox::Ok;
            messages.push_back(message.text);
            if (messageAnswers.empty())
                return QMessageBox::Cancel;
            const auto answer = messageAnswers.front();
            messageAnswers.pop_front();
            return answer;
        });
    document.Connect(&events);
}

JobFileTest::~JobFileTest()
{
    // The presenter set in the constructor holds this, so it has to go before the object does.
    SetMessagePresenter({});
    GetColorManagementSettings() = m_colorSettings;
}

QString JobFileTest::PathOf(const QString& name) const
{
    return folder.filePath(name);
}

// The order of the writes is the layout of the stream. The second text is always empty; key and
// firstText are what a caller can vary.
QByteArray OneEntryListStream(const QString& key, const QString& firstText)
{
    ArchiveMemory list;
    list.WriteWord(0x0100);
    list.WriteWord(0x0100);
    list.Write32(std::uint32_t{1});
    CObjectID::Write(list, key);
    list.WriteWord(0x0100);
    list.WriteString(firstText);
    list.WriteString(QString());
    list.Write32(std::uint32_t{0});
    list.Write32(std::uint32_t{0});
    // The bytes are copied, because the archive and its buffer end with this function.
    return QByteArray(reinterpret_cast<const char*>(list.GetBuffer()), static_cast<int>(list.GetLength()));
}

QByteArray OneLinkLinksStream(const QString& item, const QString& owner)
{
    ArchiveMemory links;
    links.WriteWord(0x0100);
    CObjectLinksOneMany table;
    table.SetOwner(item, owner);
    CObjectLinksOneMany::Write(links, table);
    return QByteArray(reinterpret_cast<const char*>(links.GetBuffer()), static_cast<int>(links.GetLength()));
}

void JobFileTest::MakeSavedJob(const QString& path)
{
    ASSERT_TRUE(backEnd.NewJob(path, 0, {}, false));
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
}

void JobFileTest::OpenSavedJob(const QString& path)
{
    // A failed assertion in there returns from MakeSavedJob only, so OpenJob is tried all the same
    // and has its own check.
    MakeSavedJob(path);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
}

void JobFileTest::SaveCloseAndOpen(const QString& path)
{
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
}

void JobFileTest::MakeSavedJobWithout(const QString& path, const QString& storage)
{
    MakeSavedJob(path);
    FileStreams streams = ReadFileStreams(path);
    // The slash keeps a storage whose name merely begins alike: leaving out A drops A/s and A/B/t
    // but not AB/s. The file is then written anew from the streams that remain.
    std::erase_if(streams, [&](const auto& entry) { return entry.first.startsWith(storage + u'/'); });
    WriteFileStreams(path, streams);
}

QByteArray JobFileTest::StreamOf(const QString& path, const QString& stream)
{
    const FileStreams streams = ReadFileStreams(path);
    const auto it = streams.find(stream);
    // The test goes on after a failed EXPECT_NE, so the end iterator must be caught again below
    // before it is read.
    EXPECT_NE(it, streams.end()) << stream.toStdString();
    return it == streams.end() ? QByteArray() : it->second;
}

void OpenJobFileTest::SetUp()
{
    ASSERT_TRUE(backEnd.NewJob(path, 0, {{QStringLiteral("Empty"), oleauto::Variant(true)}}, false));
}

void OpenJobFileTest::SaveAndReopen()
{
    SaveCloseAndOpen(path);
}

void OpenJobFileTest::AddSubject(const char* id)
{
    // The record goes straight into the subject list and not through backEnd.AddSubject, with
    // nothing but its id filled in.
    CItemRecord record;
    record.SubjectID = CObjectID(QString::fromLatin1(id));
    backEnd.GetEntities().Subjects.Add(record);
}
