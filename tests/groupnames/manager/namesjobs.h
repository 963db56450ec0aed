#pragma once

#include "document/jobfile/jobfileimagefixture.h"
#include "document/sqlbackend/sqlimagejob.h"

#include "document/groupnames/face.h"
#include "document/thedocument.h"

#include <QImage>
#include <QList>
#include <QString>

#include <string>
#include <type_traits>
#include <vector>

// The jobs the names manager is tried on, each through its document only, with a way to read
// the job again as a later session would. Both build their objects the same way.

// A new job file; reopening saves it, closes it and opens the file again.
class JobFileNamesJob : public JobFileImages {
protected:
    void SetUp() override;
    CTheDocument& Document() { return document; }
    void Reopen();
    // An image of the set from the picture file, its bitmap kept in the job.
    CObjectID Photo(std::int32_t imageSet, const QString& file);
};

// Job "Spring" in the test database; reopening puts a fresh back end under the document, so
// that nothing comes from what the first one kept in memory.
class SqlNamesJob : public sqlbackendtest::SqlImageJob {
protected:
    void SetUp() override;
    void Reopen();
    // An image of the set that names the picture file: the job's own bitmaps of a picture it
    // is given are drafts within the set's budget, too coarse for recognising faces.
    CObjectID Photo(std::int32_t imageSet, const QString& file);

private:
    std::int32_t m_photoNumber = 0;
};

// Both kinds, for typed tests, named by kind.
using NamesJobs = testing::Types<JobFileNamesJob, SqlNamesJob>;
class NamesJobNames {
public:
    template <class T>
    static std::string GetName(int)
    {
        return std::is_same_v<T, JobFileNamesJob> ? "JobFile" : "Sql";
    }
};

// The objects of a test job.
namespace namesjob {

CObjectID Folder(CTheDocument& document, const char* name);
CObjectID Subject(CTheDocument& document, const CObjectID& folder, const char* key);
// A group or portrait image of the picture; its id.
CObjectID Image(CTheDocument& document, std::int32_t imageSet, const QImage& picture);
// The image matched with the subject, as its primary image when asked.
void Match(CTheDocument& document, const CObjectID& image, const CObjectID& subject, bool primary);
// A page of the folder showing the images, in order.
CObjectID Page(CTheDocument& document, const CObjectID& folder, const std::vector<CObjectID>& images = {});
// A face of the template, its box centred on the point, the size a fraction of the image's
// width and height; its landmarks make a box of the same proportions.
Face FaceAt(double x, double y, double size, const char* faceTemplate = "T");

} // namespace namesjob
