#pragma once

#include "document/details/details.h"
#include "document/details/infosourcesearch.h"
#include "foundation/archive/objectid.h"

#include <optional>

class CTheDocument;

// The info source of one subject, for its display name, sort key, file names and printed
// texts: a few texts made from the subject, its home folder and its family, then the
// subject's values, its home folder's and that folder's ancestors', its family's, the job's,
// and finally the document's own answer. Short-lived: it reads each part of the job it needs
// once and keeps what it read.
class CItemInfoSource : public CObjectInfoSource {
public:
    // The document is not owned; without one nothing is answered. A caller that has just
    // found the subject in the job says so, which spares the source asking again.
    CItemInfoSource(CTheDocument* document, const CObjectID& subject, bool knownToExist = false);
    ~CItemInfoSource() override;

private:
    bool HasObject() const override;
    void Load() override;
    // The home folder, the family, their records and the job's record, read on their first
    // use: most questions are answered before any of them is needed.
    const CObjectID& HomeFolder();
    const CObjectID& Family();
    // The subject's primary image, read when a key first asks for it.
    const CObjectID& PrimaryImage();
    const CDetails& FolderRecord();
    const CDetails& FamilyRecord();
    const CDetails& JobRecord();
    bool GetScopedField(const QString& scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
                        std::int32_t mode) override;
    // The texts tried before the values in mode 0.
    QString ComputedText(const QString& key) override;
    bool GetOwnField(const QString& key, std::int32_t flags, oleauto::Variant& result, std::int32_t mode) override;
    // The texts answered directly in mode 0, even when empty; false for other keys.
    bool AnswerDirectly(const QString& key, oleauto::Variant& result);
    bool SearchOutwards(const QString& key, std::int32_t flags, oleauto::Variant& result, std::int32_t mode);

    CObjectID m_subject;
    std::optional<CObjectID> m_homeFolder;
    std::optional<CObjectID> m_family;
    std::optional<CObjectID> m_primaryImage;
    bool m_knownToExist;
    bool m_exists = false;
    CDetails m_subjectRecord;
    std::optional<CDetails> m_folderRecord;
    std::optional<CDetails> m_familyRecord;
    std::optional<CDetails> m_jobRecord;
    bool m_loaded = false;
};
