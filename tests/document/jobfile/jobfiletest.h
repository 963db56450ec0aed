#pragma once

#include "document/jobfile/jobfilebusy.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"
#include "foundation/events/eventbus.h"
#include "foundation/graphics/colormanagementsettings.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <map>
#include <optional>
#include <typeinfo>
#include <vector>

// The elements of a job file as the storage reads them: stream paths ("@Details/@File") with
// their bytes.
using FileStreams = std::map<QString, QByteArray>;

// The header a "@Header" stream's bytes hold.
QzhHeader HeaderOf(const QByteArray& bytes);

// Reads every stream of the compound file; fails the test when the file does not open.
FileStreams ReadFileStreams(const QString& path);
// The names of the root's elements.
QStringList RootElements(const QString& path);
// Every stream of the compound file as python3-olefile (under /usr/bin/python3) reads it;
// fails the test when the reader is missing or finds a defect.
FileStreams OlefileStreams(const QString& path);
// A compound file holding exactly these streams ("storage/stream" inside a storage of the root).
void WriteFileStreams(const QString& path, const FileStreams& streams);

// The bytes of an entity storage's "@List" holding one entry (the key with its first text,
// the second empty) and of its "@Links" holding one link of the item to the owner, each
// after its own schema word 0x0100.
QByteArray OneEntryListStream(const QString& key, const QString& firstText);
QByteArray OneLinkLinksStream(const QString& item, const QString& owner);

// Remembers the class of every event fired on the sources it is connected to.
class EventLog : public EventSink {
public:
    bool OnEvent(EventSource* source, Event& event) override;

    template <class E>
    int Count() const
    {
        int count = 0;
        for (const auto* type : types)
            count += *type == typeid(E) ? 1 : 0;
        return count;
    }

    std::vector<const std::type_info*> types;
};

// A job-file back end on a document of its own, over a fresh folder that is also the
// remembered job-file folder and the settings folder. The file dialogs and the message boxes
// are answered from the queues below (a dialog with no answer queued is cancelled, a message
// is answered Cancel). The program has no default colour setting, so a new job stores none
// unless a test gives one.
class JobFileTest : public ::testing::Test {
protected:
    JobFileTest();
    ~JobFileTest() override;

    QString PathOf(const QString& name) const;
    // A job saved at the path and closed.
    void MakeSavedJob(const QString& path);
    // A saved job whose file lost the named storage of the root.
    void MakeSavedJobWithout(const QString& path, const QString& storage);
    // A job saved at the path, closed and open again.
    void OpenSavedJob(const QString& path);
    // Saves the open job, closes it and opens the file at the path again.
    void SaveCloseAndOpen(const QString& path);
    // The bytes of one stream of a file that nothing holds open.
    QByteArray StreamOf(const QString& path, const QString& stream);

    QTemporaryDir folder;
    CTheDocument document{0};
    CTheDocumentQZH backEnd{document};
    EventLog events;

    std::deque<std::optional<QStringList>> dialogAnswers;
    std::vector<QString> dialogTitles;
    std::deque<QMessageBox::StandardButton> messageAnswers;
    std::vector<QString> messages;

private:
    ColorManagementSettings m_colorSettings;
};

// A new empty job open at a path of the folder, to be saved and opened again.
class OpenJobFileTest : public JobFileTest {
protected:
    void SetUp() override;
    void SaveAndReopen();
    // A subject with only its id, in the subjects list.
    void AddSubject(const char* id);

    const QString path = PathOf(QStringLiteral("job.qzh"));
};

// Cancels every save from the first point at which it may stop.
class CancellingUser {
public:
    CancellingUser() { jobfile::SetCancelSource([] { return true; }); }
    ~CancellingUser() { jobfile::SetCancelSource({}); }
    CancellingUser(const CancellingUser&) = delete;
    CancellingUser& operator=(const CancellingUser&) = delete;
};
