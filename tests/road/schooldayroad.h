#pragma once

#include "../groupnames/manager/namesjobs.h"

#include "document/images/faces.h"
#include "document/images/imagecropscale.h"
#include "document/images/imagesets.h"
#include "foundation/errors/messagepresenter.h"
#include "support/schoolday/schooldayfiles.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRectF>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class CTheDocument;
class CObjectID;

// The road a user walks on a group day, each step through the entry point its menu item
// calls, on the job of the test's back end.
namespace schooldayroad {

// The files of a group day of three classes of thirty, made once for the whole program.
const schoolday::Files& SharedFiles();
// The face engine over the system's models, made once.
Faces& SharedEngine();

// What the names on the group pages came to, face by face.
struct NamingScore {
    int faces = 0;
    int right = 0;
};

// A PDF page rendered and read back: its picture and the words found on it with their boxes in
// fractions of the page.
struct PrintedPage {
    struct Word {
        QString text;
        QRectF box;
    };
    QImage picture;
    std::vector<Word> words;
    // Whether the words of the text follow each other inside the area (in fractions of the page).
    bool Shows(const QString& text, const QRectF& area) const;
    // Every word with its box, for a failure's message.
    std::string Words() const;
};

// The PDF's one page rendered at 150 dpi and read by an OCR engine.
PrintedPage ReadPrintedPage(const QString& pdf);

// The steps, over the document the job gives.
class Road {
public:
    explicit Road(CTheDocument& document);
    ~Road();
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    // File > Import of the class list, its file chosen in the file dialog.
    void ImportClassList(const QString& file);
    // The images from disk dialog over a folder, barcode from EXIF data, every image with its
    // own barcode; waits for the run's end and gives the result label's text.
    QString ImportGroupPhotos(const QString& folder);
    // Each group page takes the group template, as the page details do.
    void UseTemplateOnEveryPage(const QString& templateFolder, const QString& templateName);
    // The Names mode's detect and recognise over every group page.
    void DetectNamesOnEveryPage(Faces& engine);
    // The print command on every group page to PDF files in the folder, one a page; the files
    // there afterwards.
    QStringList PrintEveryPage(const QString& folder);

    CObjectID FolderNamed(const QString& name);
    // The file names of the photos on the folder's group page.
    QStringList PagePhotos(const CObjectID& folder);
    QString IdOf(const CObjectID& subject);
    CObjectID SubjectWithId(const QString& id);
    NamingScore ScoreNames(const schoolday::Files& files);
    // What the job holds, as text: each folder (sorted) with the file names of its group page's
    // photos, and the number of subjects.
    QString Snapshot();
    // The names the class's page holds, as the names block prints them.
    QStringList NamesOnPage(const schoolday::Files& files, const schoolday::Class& group);

    // Messages put to the user, each answered OK; the file dialogs get the queued paths.
    QStringList messages;
    std::deque<QString> fileAnswers;

private:
    CTheDocument& m_document;
    QString m_templateFolder;
    QWidget m_mainWindow;
    MessagePresenter m_previous;
};

} // namespace schooldayroad

// The road on each kind of job, through its document only; reopening reads the job again as a
// later session would.
template <class Job>
class SchoolDayRoad : public Job {
protected:
    void SetUp() override
    {
        if (!schooldayroad::SharedFiles().subjects.size())
            GTEST_SKIP() << "No group day files: the face photographs of scripts/facephotos are missing";
        Job::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        road = std::make_unique<schooldayroad::Road>(this->Document());
    }
    void TearDown() override
    {
        road.reset();
        Job::TearDown();
    }

    CTheDocument& Doc() { return this->Document(); }
    const schoolday::Files& Files() const { return schooldayroad::SharedFiles(); }

    // The portraits the studio took before the group day, each matched with its subject as
    // its primary image and its face found, as the Images mode's face command finds it.
    void AddPortraits()
    {
        for (const schoolday::Subject& person : Files().subjects) {
            const CObjectID subject = road->SubjectWithId(person.id);
            ASSERT_FALSE(subject.isEmpty()) << person.id.toStdString();
            const CObjectID portrait = this->Photo(kIndividualImages, person.portrait);
            namesjob::Match(Doc(), portrait, subject, true);
            ASSERT_TRUE(Doc().DetectImageFaces(schooldayroad::SharedEngine(), portrait, ImageCropScale()))
                << person.id.toStdString();
        }
    }
    schooldayroad::Road& Walk() { return *road; }

    QTemporaryDir output;
    std::unique_ptr<schooldayroad::Road> road;
};

using RoadJobs = testing::Types<JobFileNamesJob, SqlNamesJob>;
using RoadJobNames = NamesJobNames;
