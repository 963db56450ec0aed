/*
 * Puts images and their matches into the database as plain rows and turns what a back end reports
 * about them back into the text of the shift cases. LoadSequence parses a case and writes the
 * rows; WrittenSequence walks a back end's match records the other way. Both depend on shared
 * maps: the names in the event log label the images, and the target maps translate between a
 * case's tokens and the numbers stored for them. A case therefore has to be loaded through the
 * fixture before its result can be read by name.
 */
#include "document/sqlbackend/sqlmatchjob.h"

#include "document/images/matchtarget.h"
#include "document/sqlbackend/sqlidlework.h"

#include <gtest/gtest.h>

namespace sqlbackendtest {

void SqlMatchJob::SetUp()
{
    EnsureApplication();
    SqlImageJob::SetUp();
    // The base set-up can skip or fail without throwing, so its outcome is checked before the
    // document is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    Document().Connect(&events);
}

void SqlMatchJob::TearDown()
{
    if (!IsSkipped())
        Document().Disconnect(&events);
    SqlImageJob::TearDown();
}

CObjectID SqlMatchJob::AddImage(const char* name, int number, int imageSet)
{
    const CObjectID image = AddImageRow(",Type,Number", "," + std::to_string(imageSet) + "," + std::to_string(number));
    m_images[QString::fromUtf8(name)] = image;
    events.names[image] = QString::fromUtf8(name);
    return image;
}

void SqlMatchJob::AddMatchRow(const CObjectID& image, const std::string& columns, const std::string& values)
{
    // Columns and values are appended straight after ImageID, so each must begin with a comma, and
    // both must list the same number of entries.
    Run("INSERT INTO ImageMatches (ImageID" + columns + ") VALUES (" + image.toStdString() + values + ")");
}

std::string SqlMatchJob::StoredRow(const CObjectID& image)
{
    const std::string where = " FROM ImageMatches WHERE ImageID=" + image.toStdString();
    if (Count("SELECT COUNT(*)" + where) == 0)
        return "none";
    // CONCAT_WS leaves out NULL arguments, which would move later columns to the left, so each
    // nullable column is replaced by '-'. A primary, unlocked match to subject 100 reads "0 1 100
    // - - -". CONCAT with a NULL text is itself NULL, so the outer IFNULL catches that too.
    return Scalar("SELECT CONCAT_WS(' ',IsLocked,IsPrimary,IFNULL(SubjectID,'-'),IFNULL(FamilyID,'-'),"
                  "IFNULL(FolderID,'-'),IFNULL(CONCAT('''',Miscellaneous,''''),'-'))"
        + where);
}

std::unique_ptr<OpenedSqlBackEnd> SqlMatchJob::Reloaded()
{
    auto backEnd = MakeBackEnd();
    backEnd->OpenAs(job, QStringLiteral("Spring"));
    return backEnd;
}

void SqlMatchJob::FailWritesOf(const std::string& table)
{
    // A MySQL trigger covers one action, hence three per table. They fire per row, so a statement
    // that touches no row still succeeds.
    for (const char* action : {"INSERT", "UPDATE", "DELETE"})
        Run("CREATE TRIGGER Fail" + std::string(action) + table + " BEFORE " + action + " ON " + table
            + " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'");
}

void SqlMatchJob::Tick()
{
    SqlIdleTimerProc();
}

std::string SqlMatchJob::StoredTarget(const MatchTarget& target)
{
    // The size is read before the insertion, so the first token gets 100 and the second 101; a
    // token seen again keeps its number.
    auto [place, added] = m_targetIds.try_emplace(target.ObjectID, 100 + static_cast<int>(m_targetIds.size()));
    if (added)
        m_targetTokens[CObjectID(QString::number(place->second))] = target.ObjectID;
    return std::to_string(place->second);
}

MatchTarget SqlMatchJob::TargetOfRecord(const MatchRecord& record) const
{
    MatchTarget target = match::TargetOf(record);
    // An id that was not handed out by StoredTarget passes through unchanged.
    if (const auto token = m_targetTokens.find(target.ObjectID); token != m_targetTokens.end())
        target.ObjectID = token->second;
    return target;
}

void SqlMatchJob::LoadSequence(const char* text)
{
    int number = 0;
    for (const WrittenMatch& written : ParseSequence(text)) {
        const CObjectID image = AddImage(written.name.toUtf8().constData(), ++number);
        const bool locked = (written.flags & MatchRecord::IsLocked) != 0;
        const bool primary = (written.flags & MatchRecord::IsPrimary) != 0;
        // Checked after the image is added: a plain unmatched image still takes its number but
        // gets no match row.
        if (written.target.Kind == MatchRecord::kUnmatched && !locked && !primary)
            continue;
        const std::string flags = "," + std::to_string(locked ? 1 : 0) + "," + std::to_string(primary ? 1 : 0);
        switch (written.target.Kind) {
        case MatchRecord::kUnmatched:
            AddMatchRow(image, ",IsLocked,IsPrimary", flags);
            break;
        case MatchRecord::kMiscellaneous:
            AddMatchRow(image, ",IsLocked,IsPrimary,Miscellaneous",
                flags + ",'" + written.target.Text.toStdString() + "'");
            break;
        default: {
            const char* column = written.target.Kind == MatchRecord::kSubject ? ",SubjectID"
                : written.target.Kind == MatchRecord::kFamily                 ? ",FamilyID"
                                                                              : ",FolderID";
            AddMatchRow(image, ",IsLocked,IsPrimary" + std::string(column), flags + "," + StoredTarget(written.target));
        }
        }
    }
}

std::string SqlMatchJob::WrittenSequence(CTheDocumentSQL& backEnd)
{
    std::vector<WrittenMatch> matches;
    for (const CObjectID& image : backEnd.GetMatchIds()) {
        const auto name = events.names.find(image);
        const MatchRecord& record = backEnd.GetMatchRecord(image);
        // An image the fixture did not add, such as one made by a shift, has no name and is
        // written as "X".
        matches.push_back({name == events.names.end() ? QStringLiteral("X") : name->second, TargetOfRecord(record),
                           record.Flags});
    }
    return WriteSequence(matches).toStdString();
}

CObjectID SqlMatchJob::ImageOf(const char* name) const
{
    const QString key = QString::fromUtf8(name);
    // An unknown name throws from at() instead of passing for the empty id.
    return key.isEmpty() ? CObjectID() : m_images.at(key);
}

} // namespace sqlbackendtest
