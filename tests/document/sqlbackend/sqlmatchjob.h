#pragma once

#include "document/images/matchshiftcases.h"
#include "document/sqlbackend/sqlimagejob.h"

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sqlbackendtest {

// Job "Spring" with individual images made as rows, their matches as ImageMatches rows, and
// the document's match events written with the images' names.
class SqlMatchJob : public SqlImageJob {
protected:
    void SetUp() override;
    void TearDown() override;

    // An image row of the set with the number, known to the event log by the name.
    CObjectID AddImage(const char* name, int number, int imageSet = -2);
    void AddMatchRow(const CObjectID& image, const std::string& columns, const std::string& values);
    // The image's row as "IsLocked IsPrimary SubjectID FamilyID FolderID Miscellaneous", NULL
    // written "-" and the text quoted; "none" without a row.
    std::string StoredRow(const CObjectID& image);
    // Another back end on the job, which reads what the database holds.
    std::unique_ptr<OpenedSqlBackEnd> Reloaded();
    // A trigger that makes every insert, update or delete of the table fail.
    void FailWritesOf(const std::string& table);
    // The idle timer's tick.
    void Tick();

    // Writes the individual images in number order as the shift cases do; the target ids
    // stored for the cases' tokens read as the tokens again.
    std::string WrittenSequence(CTheDocumentSQL& backEnd);
    // The match events so far, as the shift cases write them.
    std::string Events() const { return events.Text().toStdString(); }
    // Makes the case's images with their rows, in order.
    void LoadSequence(const char* text);
    // The image of a name; the empty id for the empty name.
    CObjectID ImageOf(const char* name) const;

    MatchEventLog events;

private:
    // The number stored for a target token of the cases, and the token of a stored id.
    std::string StoredTarget(const MatchTarget& target);
    MatchTarget TargetOfRecord(const MatchRecord& record) const;

    std::map<QString, CObjectID> m_images;
    std::map<QString, int> m_targetIds;
    std::map<CObjectID, QString> m_targetTokens;
};

} // namespace sqlbackendtest
