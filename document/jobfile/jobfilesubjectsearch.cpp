// The subject search of the job file: every subject in memory is tried against the text and
// the ones found are handed out ranked by what found them.

#include "document/jobfile/thedocumentqzh.h"

#include "document/details/detailnames.h"
#include "document/lookupsubjectquery.h"

#include <array>
#include <vector>

namespace {

// What found a subject, in rank order; 0 is nothing.
enum MatchKind : std::int32_t {
    kNoMatch = 0,
    kByKey = 1,
    kByUniqueValue = 2,
    kByLastName = 3,
    kByFirstName = 4,
    kByLastThenFirst = 5,
    kByFirstThenLast = 6,
    kByFolderOnly = 7,
};

// The value begins with the sought text, without regard to case.
bool MatchesPrefix(const QString& value, const QString& sought)
{
    if (value.isEmpty())
        return sought.isEmpty();
    return QStringView(value).left(sought.size()).compare(sought, Qt::CaseInsensitive) == 0;
}

// The field plays its role in the job: the list names one and holds it.
bool HasRoleField(const DetailFields& fields, const CObjectID& field)
{
    return !field.isEmpty() && fields.ContainsId(field);
}

struct FoundSubject {
    CItemRecord Record;
    QString FolderName;
    std::int32_t Kind = kNoMatch;
};

} // namespace

// The results are fixed when the search runs; the names and values of a row are worked out
// as it is handed out, from the record copied then.
class CTheDocumentQZH::LookupSubjectQueryImpl final : public LookupSubjectQuery {
public:
    explicit LookupSubjectQueryImpl(const DetailFields& fields)
        : m_fields(fields), m_unique(HasRoleField(fields, GetUniqueField(fields))),
          m_lastName(HasRoleField(fields, GetLastNameField(fields))),
          m_firstName(HasRoleField(fields, GetFirstNameField(fields)))
    {
    }

    bool HasUniqueField() const override { return m_unique; }
    bool HasLastNameField() const override { return m_lastName; }
    bool HasFirstNameField() const override { return m_firstName; }

    LookupSubjectRow Next() override
    {
        LookupSubjectRow row;
        if (m_cursor + 1 >= static_cast<std::ptrdiff_t>(m_results.size())) {
            m_cursor = static_cast<std::ptrdiff_t>(m_results.size());
            return row;
        }
        const FoundSubject& found = m_results[static_cast<std::size_t>(++m_cursor)];
        const DetailValues& details = found.Record.Details;
        row.MatchKind = found.Kind;
        row.SubjectID = found.Record.SubjectID;
        row.SubjectKey = found.Record.SubjectKey;
        if (m_unique)
            row.UniqueValue = GetUniqueValue(m_fields, details);
        if (m_lastName)
            row.LastName = GetLastName(m_fields, details);
        if (m_firstName)
            row.FirstName = GetFirstName(m_fields, details);
        row.FolderName = found.FolderName;
        return row;
    }

    // Why the record is found by the trimmed text and its words; kNoMatch when it is not.
    std::int32_t Classify(const CItemRecord& record, const QString& text, const QStringList& words) const
    {
        if (MatchesPrefix(record.SubjectKey, text))
            return kByKey;
        const DetailValues& details = record.Details;
        std::int32_t kind = kNoMatch;
        if (words.size() == 2 && m_lastName && m_firstName) {
            const QString last = GetLastName(m_fields, details);
            const QString first = GetFirstName(m_fields, details);
            if (MatchesPrefix(last, words[0]) && MatchesPrefix(first, words[1]))
                kind = kByLastThenFirst;
            else if (MatchesPrefix(first, words[0]) && MatchesPrefix(last, words[1]))
                kind = kByFirstThenLast;
        }
        if (kind != kNoMatch)
            return kind;
        if (m_unique && MatchesPrefix(GetUniqueValue(m_fields, details), text))
            return kByUniqueValue;
        if (m_lastName && MatchesPrefix(GetLastName(m_fields, details), text))
            return kByLastName;
        if (m_firstName && MatchesPrefix(GetFirstName(m_fields, details), text))
            return kByFirstName;
        return kNoMatch;
    }

    void SetResults(std::vector<FoundSubject> results) { m_results = std::move(results); }

private:
    DetailFields m_fields;
    bool m_unique;
    bool m_lastName;
    bool m_firstName;
    std::vector<FoundSubject> m_results;
    std::ptrdiff_t m_cursor = -1;
};

std::shared_ptr<LookupSubjectQuery> CTheDocumentQZH::FindSubjects(const QString& text)
{
    auto query = std::make_shared<LookupSubjectQueryImpl>(m_entities.FieldSet.ItemFields);
    const QString sought = text.trimmed();
    if (sought.size() < 2)
        return query;
    const QStringList words = sought.split(u' ', Qt::SkipEmptyParts);

    // One group per kind, each in the order the subjects were visited.
    std::array<std::vector<FoundSubject>, kByFolderOnly + 1> groups;
    CItemsList& list = m_entities.Subjects;
    for (auto at = list.Begin(CItemsList::Iterator::ListOrder); at.IsValid(); at = list.Next(at)) {
        const CItemRecord& record = at.GetRecord();
        const CObjectID home = GetSubjectHomeFolder(record.SubjectID);
        const QString folderName = !home.isEmpty() && FolderExists(home) ? GetFolderName(home) : QString();
        std::int32_t kind = query->Classify(record, sought, words);
        if (kind == kNoMatch && MatchesPrefix(folderName, sought))
            kind = kByFolderOnly;
        if (kind != kNoMatch)
            groups[static_cast<std::size_t>(kind)].push_back({record, folderName, kind});
    }
    std::vector<FoundSubject> results;
    for (auto& group : groups)
        results.insert(results.end(), std::make_move_iterator(group.begin()), std::make_move_iterator(group.end()));
    query->SetResults(std::move(results));
    return query;
}
