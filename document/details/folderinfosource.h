#pragma once

#include "document/details/details.h"
#include "document/details/infosourcesearch.h"
#include "foundation/archive/objectid.h"

#include <optional>

#include <set>

class CTheDocument;

// The info source of one folder, for its display name, sort key and printed texts: the
// folder's name, key, stamp and counts of subjects and families, then its values and its
// ancestors', then the job's, then the document. Reads the job once, at the first question,
// and keeps what it read.
class CFolderInfoSource : public CObjectInfoSource {
public:
    // The document is not owned; without one nothing is answered.
    CFolderInfoSource(CTheDocument* document, const CObjectID& folder);
    ~CFolderInfoSource() override;

private:
    bool HasObject() const override;
    // The folder's record and the job's, whether or not the job holds the folder.
    void Load() override;
    // Only "file", the job's record, is known.
    bool GetScopedField(const QString& scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
                        std::int32_t mode) override;
    // The counts, the order and retouch texts and the primary image's texts made for mode 0.
    QString ComputedText(const QString& key) override;
    bool GetOwnField(const QString& key, std::int32_t flags, oleauto::Variant& result, std::int32_t mode) override;
    // The folder's primary image, read when a key first asks for it.
    const CObjectID& PrimaryImage();
    // The families whose home folder the folder is and those linked to it as a further
    // folder, each once.
    std::set<CObjectID> FamiliesOfFolder();

    CObjectID m_folder;
    std::optional<CObjectID> m_primaryImage;
    CDetails m_folderRecord;
    CDetails m_jobRecord;
    bool m_loaded = false;
};
