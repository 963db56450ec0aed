#pragma once

#include "document/details/details.h"
#include "document/details/infosourcesearch.h"
#include "foundation/archive/objectid.h"

#include <optional>

class CTheDocument;

// The info source of one family, for its display name, sort key and printed texts: the
// family's set, home folder, names, key and stamp, then its values, its home folder's and
// that folder's ancestors', the job's, then the document. Reads the job once, at the first
// question, and keeps what it read.
class CFamilyInfoSource : public CObjectInfoSource {
public:
    // The document is not owned; without one nothing is answered.
    CFamilyInfoSource(CTheDocument* document, const CObjectID& family);
    ~CFamilyInfoSource() override;

private:
    bool HasObject() const override;
    // The family's set, home folder and records; a family the job does not hold has none.
    void Load() override;
    // "folder", "family" and "file" each search their one record.
    bool GetScopedField(const QString& scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
                        std::int32_t mode) override;
    // The set's and the home folder's names, the order and retouch texts and the primary
    // image's texts.
    QString ComputedText(const QString& key) override;
    bool GetOwnField(const QString& key, std::int32_t flags, oleauto::Variant& result, std::int32_t mode) override;
    // The family's primary image, read when a key first asks for it.
    const CObjectID& PrimaryImage();
    // The texts answered directly in mode 0, even when empty; false for other keys.
    bool AnswerDirectly(const QString& key, oleauto::Variant& result);

    CObjectID m_family;
    std::optional<CObjectID> m_primaryImage;
    CObjectID m_set;
    CObjectID m_homeFolder;
    CDetails m_familyRecord;
    CDetails m_folderRecord;
    CDetails m_jobRecord;
    bool m_loaded = false;
};
