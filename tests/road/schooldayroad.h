#pragma once

#include "../groupnames/manager/namesjobs.h"

#include "document/images/faces.h"
#include "document/images/imagecropscale.h"
#include "document/images/imagesets.h"
#include "road/roadsteps.h"
#include "support/schoolday/schooldayfiles.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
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
    // Faces named at all, and of those the ones named with the subject who stands there.
    int named = 0;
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

// The steps, over the document the job gives, and what the tests read of the job after them.
class Road : public RoadSteps {
public:
    explicit Road(CTheDocument& document);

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

private:
    CTheDocument& m_document;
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
