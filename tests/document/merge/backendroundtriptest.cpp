// One job written through its document into a job file and into the job database, then read
// by a document that opens it again: each kind of back end gives back what was written, and
// both give back the same job.
#include "backendpairs.h"
#include "../../foundation/testpictures.h"

#include "document/details/itemrecord.h"
#include "document/images/imagesets.h"
#include "document/jobpaths.h"
#include "oleauto/variantvalue.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <string>

namespace filecommandtest {
namespace {

// Write and Reopen share this name and the key below; both must name the same job for the second
// document to find what the first one stored.
constexpr const char* kJobName = "Spring";
constexpr const char* kJobKey = "SPR1NG00";

// The field gets no Id here, so the rest of the test asks the job's own field set for the Id by
// name.
DetailFieldDef YesNoField(const char* name)
{
    DetailFieldDef field;
    field.Name = QString::fromLatin1(name);
    field.Scope = DetailScopeJob;
    field.Type = DetailFieldYesNo;
    return field;
}

// Shows a yes/no value as a word and a value of another type as its type number. A value that
// comes back empty reads "vt 0", which differs from both "no" and "yes" and so fails the
// comparison.
QString Text(const oleauto::Variant& value)
{
    if (value.vt() == VT_BOOL)
        return value.get().boolVal == VARIANT_FALSE ? QStringLiteral("no") : QStringLiteral("yes");
    return QStringLiteral("vt %1").arg(value.vt());
}

// Writes each region as shape:left,top,right,bottom in list order, so regions that come back in
// another order count as a difference. A list without regions gives an empty text, seen as [] in
// the key's line.
QString Text(const ChromaKeyRegions& regions)
{
    QStringList shown;
    for (const ChromaKeyRegion& region : regions)
        shown << QStringLiteral("%1:%2,%3,%4,%5").arg(region.shape).arg(region.left).arg(region.top).arg(region.right)
                     .arg(region.bottom);
    return shown.join(u' ');
}

// Shows the kind and the switch for each key, then only the fields of that kind. A difference in
// the colour numbers of an engine key therefore goes unseen, as does one in the profile of the
// other kind.
QString Text(const ImageChromaKey& key)
{
    QString text = QStringLiteral("kind %1 on %2").arg(key.kind).arg(key.isOn);
    // The three texts go in through one arg call, so a percent sign inside the profile is not
    // taken for a placeholder.
    if (key.kind == ImageChromaKey::kEngineProfile)
        return text + QStringLiteral(" profile '%1' opaque [%2] garbage [%3]")
                          .arg(QString::fromStdString(key.profile), Text(key.opaque), Text(key.garbage));
    // The default format keeps six significant digits, so 0.1f reads 0.1 whether a back end stores
    // the threshold as float or as double.
    return text + QStringLiteral(" colour %1 hue %2 angles %3,%4 thresholds %5,%6")
                      .arg(key.keyColor)
                      .arg(key.keyHueOffset)
                      .arg(key.angleA)
                      .arg(key.angleB)
                      .arg(static_cast<double>(key.thresholdA))
                      .arg(static_cast<double>(key.thresholdB));
}

// The numbers all differ from one another, so two fields swapped on the way through a back end
// show up. With on false the same settings must survive although the key is switched off.
ImageChromaKey BuiltInKey(bool on)
{
    ImageChromaKey key;
    key.isOn = on;
    key.keyColor = 1;
    key.keyHueOffset = 12;
    key.angleA = 35;
    key.angleB = 6;
    key.thresholdA = 0.1f;
    key.thresholdB = 0.35f;
    return key;
}

// Only the opaque list is filled and garbage keeps its default, so regions read back into the
// wrong list move from one pair of brackets to the other.
ImageChromaKey EngineKey()
{
    ImageChromaKey key;
    key.kind = ImageChromaKey::kEngineProfile;
    key.isOn = true;
    key.profile = "spill=0.4";
    key.opaque = {{0, 100, 200, 300, 400}};
    return key;
}

// What one image of the job is made of: in the lab or not, its key, its yes/no value.
struct ImageContent {
    bool inLab;
    ImageChromaKey key;
    bool smile;
};

// The rows cover an untouched key, a key switched on, one switched off and an engine profile, with
// both lab states and both yes/no values. Write inserts them in this order and Describe lists them
// without sorting.
const ImageContent kImages[] = {
    {true, ImageChromaKey(), true},
    {false, ImageChromaKey(), false},
    {true, BuiltInKey(true), true},
    {true, BuiltInKey(false), false},
    {false, EngineKey(), true},
};

// Write fills a job and leaves it open, Close stores it, and Reopen reads it with a new document.
// Describe and Stamps turn an open job into text, so the tests compare texts and not ids. Close
// has to succeed before Reopen.
class BackEndRoundTrip : public MergeJobTest {
protected:
    // The job of the kind with the content, left open.
    std::unique_ptr<CTheDocument> Write(DocumentKind kind)
    {
        std::unique_ptr<CTheDocument> job = MakeEmptyJob(kind, kJobName, kJobKey);
        if (!job)
            return nullptr;
        // Each field list is copied, extended and set back whole, so fields the new job already
        // has are kept.
        DetailFields jobFields = job->GetDetailFieldSet().JobFields;
        jobFields.Add(YesNoField("Outdoor"));
        job->SetJobDetailFields(jobFields);
        DetailFields subjectFields = job->GetDetailFieldSet().ItemFields;
        subjectFields.Add(YesNoField("Paid"));
        job->SetSubjectDetailFields(subjectFields);
        DetailFields imageFields = job->GetDetailFieldSet().ImageFields;
        imageFields.Add(YesNoField("Smile"));
        job->SetImageDetailFields(imageFields);
        // Taken after all three lists are set, so that the lookups by name below find the new
        // fields.
        const DetailFieldSet& fields = job->GetDetailFieldSet();

        DetailValues jobValues;
        jobValues.SetValue(fields.JobFields.GetByName(QStringLiteral("Outdoor")).Id, oleauto::Variant(true));
        job->SetJobDetails(jobValues);
        // Ann is paid and Bo is not, so both values of the field pass through the back end.
        for (const bool paid : {true, false}) {
            DetailValues values;
            values.SetValue(fields.ItemFields.GetByName(QStringLiteral("Paid")).Id, oleauto::Variant(paid));
            job->CreateSubject(CObjectID(), paid ? QStringLiteral("Ann") : QStringLiteral("Bo"), values);
        }
        const CObjectID smile = fields.ImageFields.GetByName(QStringLiteral("Smile")).Id;
        for (const ImageContent& content : kImages) {
            NewImageData data;
            data.Bitmap = testpictures::Solid(qRgb(10, 200, 30), 8, 6);
            data.FilePath = QStringLiteral("/shots/a.jpg");
            const CObjectID image = job->InsertImage(kIndividualImages, -1, data, 0, ImageColorSettings());
            // Only false is written; a row with inLab true shows the state a new image starts
            // with.
            if (!content.inLab)
                job->Images().SetImageInLab(image, false);
            // Rows with a default key skip the call, which also covers images that were never
            // given a key.
            if (!(content.key == ImageChromaKey()))
                job->SetImageChromaKey(image, content.key);
            DetailValues values;
            values.SetValue(smile, oleauto::Variant(content.smile));
            job->SetImageDetails(image, values);
        }
        return job;
    }

    // Stores and closes the job; false when it does not close.
    bool Close(DocumentKind kind, CTheDocument& job)
    {
        // Only a job file is saved explicitly. When that fails, the job is not closed here.
        if (kind == kJobFileBackEnd && !jobFile->Save())
            return false;
        return job.CloseJob();
    }

    std::unique_ptr<CTheDocument> Reopen(DocumentKind kind) { return ReopenJob(kind, kJobName, kJobKey); }

    // Everything of the job the round trip is about, one line per fact, by names and numbers
    // that do not depend on the back end.
    static QStringList Describe(CTheDocument& job)
    {
        const DetailFieldSet& fields = job.GetDetailFieldSet();
        QStringList lines;
        lines << QStringLiteral("job outdoor ")
                     + Text(job.GetJobDetails().GetValue(fields.JobFields.GetByName(QStringLiteral("Outdoor")).Id));
        const CObjectID paid = fields.ItemFields.GetByName(QStringLiteral("Paid")).Id;
        QStringList subjects;
        for (const CObjectID& subject : job.GetSubjects()) {
            const CItemRecord record = job.GetSubjectRecord(subject);
            subjects << record.Label + QStringLiteral(" paid ") + Text(record.Details.GetValue(paid));
        }
        // Sorted by text, so the order in which a back end lists its subjects does not count.
        subjects.sort();
        lines << subjects;
        const CObjectID smile = fields.ImageFields.GetByName(QStringLiteral("Smile")).Id;
        // Images stay in the order of the set, because that order has to survive too.
        for (const CObjectID& image : job.GetImages(kIndividualImages)) {
            const ImageRecord record = job.Images().GetImageRecord(image);
            lines << QStringLiteral("image %1 in lab %2 key %3 smile %4 created by %5")
                         .arg(job.GetImageNumber(image))
                         .arg(job.Images().IsImageInLab(image))
                         .arg(Text(job.GetImageChromaKey(image)), Text(job.GetImageDetailValue(image, smile)),
                              record.Created.Empty ? QStringLiteral("nobody") : record.Created.CreatedBy);
        }
        return lines;
    }

    // When the job's images were made, to the second the job database keeps.
    static QStringList Stamps(CTheDocument& job)
    {
        // Kept apart from Describe because the two jobs are written one after the other and their
        // times may differ. Stamps are compared only between the two readings of one job.
        QStringList stamps;
        for (const CObjectID& image : job.GetImages(kIndividualImages))
            stamps << QString::number(job.Images().GetImageRecord(image).Created.CreatedAt.toSecsSinceEpoch());
        return stamps;
    }
};

TEST_F(BackEndRoundTrip, EachBackEndReadsBackWhatWasWrittenAndBothReadTheSame)
{
    // Entry 0 is the job file's reading and entry 1 the job database's; both outlive the loop for
    // the last comparison.
    QStringList read[2];
    const DocumentKind kinds[2] = {kJobFileBackEnd, kSqlBackEnd};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kinds[i] == kSqlBackEnd ? "job database" : "job file");
        const std::unique_ptr<CTheDocument> written = Write(kinds[i]);
        ASSERT_TRUE(written);
        // Described while the first document is still open, so this is the job as written, not as
        // read back.
        const QStringList before = Describe(*written);
        const QStringList stampsBefore = Stamps(*written);
        ASSERT_TRUE(Close(kinds[i], *written));
        const std::unique_ptr<CTheDocument> reopened = Reopen(kinds[i]);
        ASSERT_TRUE(reopened);
        read[i] = Describe(*reopened);
        // Joined into one string so that a failure shows the lines that differ.
        EXPECT_EQ(read[i].join(u'\n').toStdString(), before.join(u'\n').toStdString());
        EXPECT_EQ(Stamps(*reopened).join(u' ').toStdString(), stampsBefore.join(u' ').toStdString());
        ASSERT_TRUE(reopened->CloseJob());
    }
    // The loop compares each job with itself; this compares the two kinds with each other, creator
    // names included.
    EXPECT_EQ(read[1].join(u'\n').toStdString(), read[0].join(u'\n').toStdString());
}

} // namespace
} // namespace filecommandtest
