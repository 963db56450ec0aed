#pragma once

#include "foundation/archive/objectid.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

class Archive;

// The relationships of subjects to folders with a relationship text, as the job file keeps
// them: per folder its subjects in id order, and a reverse index from subject to folders.
// Operations take the subject first and the folder second. A folder keeps its entry (written
// with no relationships) when its last subject is unrelated; deleting the folder
// (RemoveAll) drops it.
class CItemRelationships {
public:
    // An existing relationship takes the text when one is given and keeps its own
    // otherwise; a new one gets the text, or an empty one.
    void SetRelationship(const CObjectID& subject, const CObjectID& folder,
                         const std::optional<QString>& text = std::nullopt);
    bool IsRelated(const CObjectID& subject, const CObjectID& folder) const;
    // CMyException E_INVALIDARG when the folder does not list the subject.
    const QString& GetRelationship(const CObjectID& subject, const CObjectID& folder) const;
    // A folder's subjects, sorted by id for a stable listing. An unknown folder simply has
    // none.
    std::vector<CObjectID> GetRelated(const CObjectID& folder) const;
    // The subject's folders in the order they were related.
    std::vector<CObjectID> GetRelatedTo(const CObjectID& subject) const;
    // Removes the relationship from both directions; nothing when there is none.
    void Unrelate(const CObjectID& subject, const CObjectID& folder);
    // Removes the folder with every relationship it has.
    void RemoveAll(const CObjectID& folder);
    // Removes every relationship of the subject.
    void RemoveSubject(const CObjectID& subject);
    // The subjects of the reverse index in its order, once per relationship.
    std::vector<CObjectID> Subjects() const;
    void Clear();

    // Stored form: u16 schema word 0x0100 (readers take version 1), u32 folder count (read
    // as signed, 0 or less is none), then per folder its id, a u32 count and per
    // relationship the subject id and the text; folders and subjects in id order. Reading
    // empties the table first and fills it in place, so what was read before a failure
    // stays.
    static void Read(Archive& archive, CItemRelationships& table);
    static void Write(Archive& archive, const CItemRelationships& table);

private:
    using Texts = std::map<CObjectID, QString>;

    // Adds a relationship the folder does not have yet.
    void Relate(const CObjectID& subject, const CObjectID& folder, Texts& texts, const QString& text);
    void RemoveReverse(const CObjectID& subject, const CObjectID& folder);

    std::map<CObjectID, Texts> m_folders;             // folder -> subject -> text
    std::multimap<CObjectID, CObjectID> m_subjects;   // subject -> folder
};
