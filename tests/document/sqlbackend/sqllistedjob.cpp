/*
 * Builds a job of a chosen size straight in the database and reads it back object by object, so
 * that a test can measure what the reading costs. ShapeOf derives the other counts from the number
 * of images, FillJob writes rows to that shape, and ReadEveryObject queries a back end opened on
 * the job. SessionCounter, read before and after on the connection in use, gives the number of
 * statements in between.
 */
#include "document/sqlbackend/sqllistedjob.h"

#include "document/details/familydata.h"
#include "document/details/folderdata.h"
#include "document/details/itemrecord.h"
#include "document/images/imagerecord.h"
#include "document/sqlbackend/thedocumentsql.h"

#include <algorithm>
#include <string>

namespace sqllisted {

namespace {

// The table holds the numbers 1 to count in its column seq. A count below 1 is raised to 1,
// because a name ending in 0 would not stand for an empty table; a caller that wants no rows must
// filter them out itself.
std::string Sequence(int count)
{
    return "seq_1_to_" + std::to_string(std::max(count, 1));
}

} // namespace

JobShape ShapeOf(int images)
{
    JobShape shape;
    shape.images = images;
    // Whole-number division with a lower bound: 40 images give 10 subjects, 2 families and 2
    // folders, and 400 give 100, 20 and 5. At least two folders means there is a parent and a
    // child, and a subject's home and member folders can differ.
    shape.subjects = std::max(images / 4, 2);
    shape.families = std::max(shape.subjects / 5, 1);
    shape.folders = std::max(shape.subjects / 20, 2);
    return shape;
}

// Keys are a letter and a running number, such as F3 or S12, so a later statement can compute the
// key of the row it wants and join on it, without knowing the ids the database gave out. A second
// call for the same job would write the same keys again.
void FillJob(sql::Server& connection, std::int32_t jobId, const JobShape& shape)
{
    const std::string job = std::to_string(jobId);
    const std::string folders = std::to_string(shape.folders);
    // Rounded up, so there are never more children than roots and each child finds a parent: of 5
    // folders, F1 to F3 are roots, and F4 and F5 go under F1 and F2.
    const int roots = (shape.folders + 1) / 2;
    const std::string families = std::to_string(shape.families);
    // The n-th folder of the job, by its key.
    const auto folderKey = [&](const std::string& n) { return "CONCAT('F'," + n + ")"; };
    // The order matters: a statement that joins or selects from a table needs the rows an earlier
    // one put there. With 5 folders, subject 4 has its home in F5 (1+4%5) and is a member of F1
    // (1+5%5), the next one round. With 20 families, subject 21 wraps back to M1. Every tenth
    // image gets type -1, the others -2. Views, marks and faces go by the generated ImageID, so
    // which images have them depends on the ids.
    const std::string statements[] = {
        "INSERT INTO Folders (JobID,FolderKey,Name) SELECT " + job + "," + folderKey("seq") + ",CONCAT('Class ',seq) "
            + "FROM " + Sequence(roots),
        "INSERT INTO Folders (JobID,FolderKey,Name,ParentID) SELECT " + job + "," + folderKey("s.seq+" + std::to_string(roots))
            + ",CONCAT('Team ',s.seq),p.FolderID FROM " + Sequence(shape.folders - roots) + " s JOIN Folders p ON p.JobID="
            + job + " AND p.FolderKey=" + folderKey("s.seq") + (shape.folders > roots ? "" : " WHERE 0"),
        "INSERT INTO FolderTags (FolderID,Tag) SELECT FolderID,CONCAT('T',FolderID%3) FROM Folders WHERE JobID=" + job,
        "INSERT INTO GroupPages (JobID,GroupPageKey,FolderID) SELECT " + job
            + ",CONCAT('G',FolderID),FolderID FROM Folders WHERE JobID=" + job + " AND FolderID%2=0",
        "INSERT INTO Subjects (JobID,SubjectKey,FolderID) SELECT " + job + ",CONCAT('S',s.seq),f.FolderID FROM "
            + Sequence(shape.subjects) + " s JOIN Folders f ON f.JobID=" + job + " AND f.FolderKey="
            + folderKey("1+s.seq%" + folders),
        "INSERT INTO SubjectFolders (SubjectID,FolderID,Type) SELECT s.SubjectID,f.FolderID,0 FROM Subjects s JOIN "
          "Folders f ON f.JobID=s.JobID AND f.FolderKey="
            + folderKey("1+(SUBSTRING(s.SubjectKey,2)+1)%" + folders) + " WHERE s.JobID=" + job,
        "INSERT INTO Families (JobID,FamilyKey,Name,FolderID) SELECT " + job
            + ",CONCAT('M',s.seq),CONCAT('Family ',s.seq),f.FolderID FROM " + Sequence(shape.families)
            + " s JOIN Folders f ON f.JobID=" + job + " AND f.FolderKey=" + folderKey("1+s.seq%" + folders),
        "INSERT INTO FamilyMembers (FamilyID,SubjectID,SortOrder) SELECT m.FamilyID,s.SubjectID,'1' FROM Subjects s "
          "JOIN Families m ON m.JobID=s.JobID AND m.FamilyKey=CONCAT('M',1+(SUBSTRING(s.SubjectKey,2)-1)%"
            + families + ") WHERE s.JobID=" + job,
        "INSERT INTO FamilyFolders (FamilyID,FolderID,Type) SELECT m.FamilyID,f.FolderID,0 FROM Families m JOIN "
          "Folders f ON f.JobID=m.JobID AND f.FolderKey="
            + folderKey("1+(SUBSTRING(m.FamilyKey,2)+1)%" + folders) + " WHERE m.JobID=" + job,
        "INSERT INTO FamilyTags (FamilyID,Tag) SELECT FamilyID,CONCAT('T',FamilyID%3) FROM Families WHERE JobID=" + job,
        "INSERT INTO Images (JobID,ImageKey,Type,Number,Name,Path,Filename) SELECT " + job
            + ",CONCAT('I',seq),IF(seq%10=0,-1,-2),seq,CONCAT('img',seq),'D:\\\\Pictures',CONCAT('img',seq,'.jpg') "
              "FROM "
            + Sequence(shape.images),
        "INSERT INTO ImageExtras (ImageID,FieldName,TextValue) SELECT ImageID,'Note',CONCAT('n',ImageID) FROM Images "
          "WHERE JobID="
            + job,
        "INSERT INTO ImageViews (ImageID,ImageViewID,Scale,CropX,CropY) SELECT ImageID,1,1.5,0.1,0.2 FROM Images "
          "WHERE JobID="
            + job + " AND ImageID%2=0",
        "INSERT INTO ImageMarks (ImageID,Head,Feet,Navel) SELECT ImageID,0.1,0.9,0.5 FROM Images WHERE JobID=" + job
            + " AND ImageID%3=0",
        "INSERT INTO ImageFaceControls (ImageID,Options) SELECT ImageID,0 FROM Images WHERE JobID=" + job
            + " AND ImageID%4=0",
        "INSERT INTO ImageFaces (ImageID,FaceIndex,CaptureX,CaptureY,CaptureCX,CaptureCY,PitchAngle,YawAngle,RollAngle) "
          "SELECT ImageID,0,0.2,0.2,0.3,0.4,1,2,3 FROM Images WHERE JobID="
            + job + " AND ImageID%8=0",
    };
    for (const std::string& statement : statements)
        connection.Query(statement);
}

// The calls are made one object at a time on purpose: a back end that sent a statement for each
// call would show a cost that grows with the job. The sum mixes lengths, counts and flags, so its
// value has no meaning beyond showing that something was read.
std::int64_t ReadEveryObject(CTheDocumentSQL& backEnd)
{
    std::int64_t sum = 0;
    for (const CObjectID& subject : backEnd.GetSubjects()) {
        sum += backEnd.GetSubjectRecord(subject).SubjectKey.size();
        sum += backEnd.GetSubjectHomeFolder(subject).size();
        sum += static_cast<std::int64_t>(backEnd.ListSubjectFolders(subject).size());
        sum += static_cast<std::int64_t>(backEnd.GetFamiliesOfSubject(subject).size());
    }
    for (const CObjectID& image : backEnd.GetAllImages()) {
        const ImageRecord record = backEnd.GetImageRecord(image);
        sum += record.Flags + record.Views.size() + record.FaceList.size() + record.ExtraFields.GetCount();
        // Marks were written for a third of the ids, so both outcomes occur in a job of some size.
        sum += record.Marks.Head.Unset ? 0 : 1;
        sum += backEnd.GetImageBackground(image).size() + backEnd.GetImageMask(image).size();
        sum += backEnd.GetImageType(image);
    }
    for (const CObjectID& folder : backEnd.GetFolders()) {
        sum += backEnd.GetFolderInfo(folder).Name.size();
        sum += backEnd.GetFolderParent(folder).size();
        sum += static_cast<std::int64_t>(backEnd.GetChildFolders(folder).size());
        sum += static_cast<std::int64_t>(backEnd.GetFolderTags(folder).size());
        sum += backEnd.GetFolderGroup(folder).size();
    }
    for (const CObjectID& family : backEnd.GetFamilies()) {
        sum += backEnd.GetFamilyInfo(family).Name.size();
        sum += static_cast<std::int64_t>(backEnd.GetFamilyMembers(family).size());
        sum += backEnd.GetFamilyHomeFolder(family).size();
        sum += static_cast<std::int64_t>(backEnd.GetFamilyFolders(family).size());
        sum += static_cast<std::int64_t>(backEnd.GetFamilyTags(family).size());
    }
    return sum;
}

// The name is used as a LIKE pattern, in which an underscore matches any one character, and the
// first row found is taken. The result is -1 when there is no such row, which a real count cannot
// be.
std::int64_t SessionCounter(sql::Server& connection, const std::string& name)
{
    const auto rows = connection.Query("SHOW SESSION STATUS LIKE '" + name + "'");
    sql::Value value;
    // Column 0 is the counter's name, column 1 its value.
    if (!rows || !rows->Next() || !rows->GetColumn(1, &value))
        return -1;
    return value.ToInt64();
}

} // namespace sqllisted
