#pragma once

#include "document/details/details.h"
#include "document/infosource.h"
#include "foundation/archive/objectid.h"

#include <set>

class CTheDocument;

// The info source of one folder, for its display name, sort key and printed texts: the
// folder's name, key, stamp and counts of subjects and families, then its values and its ancestors', then the job's,
// then the document. Reads the job once, at the first question, and keeps what it read.
class CFolderInfoSource : public CInfoSource {
public:
    // The document is not owned; without one nothing is answered.
    CFolderInfoSource(CTheDocument* document, const CObjectID& folder);
    ~CFolderInfoSource() override;

    bool GetField(const QString* scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
                  std::int32_t mode) override;

private:
    void Load();
    // The counts and other texts made for mode 0; empty when the key is none of them.
    QString ComputedText(const QString& key);
    // The families whose home folder the folder is and those linked to it as a further
    // folder, each once.
    std::set<CObjectID> FamiliesOfFolder();

    CTheDocument* m_document;
    CObjectID m_folder;
    CDetails m_folderRecord;
    CDetails m_jobRecord;
    bool m_loaded = false;
};
