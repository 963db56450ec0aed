#pragma once

#include "document/details/details.h"
#include "document/infosource.h"
#include "foundation/archive/objectid.h"

class CTheDocument;

// The info source of one subject, for its display name, sort key, file names and printed
// texts: a few texts made from the subject and its home folder, then the subject's values,
// its home folder's and that folder's ancestors', the job's, and finally the document's own
// answer. Short-lived: it reads the job once, at the first question, and keeps what it read.
class CItemInfoSource : public CInfoSource {
public:
    // The document is not owned; without one nothing is answered.
    CItemInfoSource(CTheDocument* document, const CObjectID& subject);
    ~CItemInfoSource() override;

    bool GetField(const QString* scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
                  std::int32_t mode) override;

private:
    void Load();
    bool GetScopedField(const QString& scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
                        std::int32_t mode);
    // The texts tried before the values in mode 0; an empty one lets a field of the same name
    // answer.
    QString ComputedText(const QString& key);
    // The texts answered directly in mode 0, even when empty; false for other keys.
    bool AnswerDirectly(const QString& key, oleauto::Variant& result);
    bool SearchOutwards(const QString& key, std::int32_t flags, oleauto::Variant& result, std::int32_t mode);

    CTheDocument* m_document;
    CObjectID m_subject;
    CObjectID m_homeFolder;
    CDetails m_subjectRecord;
    CDetails m_folderRecord;
    CDetails m_jobRecord;
    bool m_loaded = false;
};
