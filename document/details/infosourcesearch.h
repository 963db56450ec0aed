#pragma once

#include "document/details/details.h"
#include "document/infosource.h"
#include "foundation/archive/objectid.h"
#include "oleauto/variantvalue.h"

#include <QString>

#include <cstdint>

class CTheDocument;
struct CreatedStamp;

// The steps the object info sources share: they search detail records from the object
// outwards (its folder and the folder's ancestors, the job) before the document itself.
namespace infosource {

// The job-level record: the job's field list and values.
CDetails JobRecord(CTheDocument& document);
// The folder's record: the folder field list and the folder's values.
CDetails FolderRecord(CTheDocument& document, const CObjectID& folder);
// The image's record: the image field list with the image's own extra fields, its values
// with every value of its extras set over them.
CDetails ImageRecord(CTheDocument& document, const CObjectID& image);

// Whether the record has the key with a value (not only the field): only then is result set.
bool FindWithValue(CTheDocument& document, const CDetails& record, const QString& key, std::int32_t flags,
                   oleauto::Variant& result, std::int32_t mode);
// The folder, then each of its ancestors, searched by FindWithValue; false at the root. A
// folder met twice (a damaged tree) ends the walk.
bool FindInFolderChain(CTheDocument& document, const CObjectID& folder, const QString& key, std::int32_t flags,
                       oleauto::Variant& result, std::int32_t mode);

// The text answer; always true.
bool AnswerText(oleauto::Variant& result, const QString& text);
// Whether the key is "createdat" or "createdby", which AnswerCreationStamp answers from a
// record's stamp: the local date in the short date format, and the creator; both empty for a
// record without stamp. Always true.
bool IsCreationKey(const QString& key);
bool AnswerCreationStamp(const QString& key, const CreatedStamp& stamp, oleauto::Variant& result);

// Key comparison of the sources: without regard to case.
bool IsKey(const QString& key, const char* name);

} // namespace infosource

// The plan every object's info source follows: nothing without a document or an object, the
// job read at the first question, a scope by the scope's own rules, then in mode 0 the texts
// the source makes (an empty one lets a field of the same name answer), then the source's own
// answer to an unscoped key.
class CObjectInfoSource : public CInfoSource {
public:
    ~CObjectInfoSource() override;

    bool GetField(const QString* scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
                  std::int32_t mode) final;

protected:
    // The document is not owned.
    explicit CObjectInfoSource(CTheDocument* document);

    CTheDocument& Document() const { return *m_document; }

    // Whether the source has an object to answer for.
    virtual bool HasObject() const = 0;
    virtual void Load() = 0;
    virtual bool GetScopedField(const QString& scope, const QString& key, std::int32_t flags,
                                oleauto::Variant& result, std::int32_t mode) = 0;
    virtual QString ComputedText(const QString& key) = 0;
    virtual bool GetOwnField(const QString& key, std::int32_t flags, oleauto::Variant& result, std::int32_t mode) = 0;

private:
    CTheDocument* m_document;
};

