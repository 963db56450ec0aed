#pragma once

#include "document/details/details.h"
#include "document/details/infosourcesearch.h"
#include "foundation/archive/objectid.h"

class CTheDocument;

// The info source of one image, for its display name, export file names and printed texts:
// the image's number, tag, file names, corrections and group pages, then its values, its
// folder's and that folder's ancestors', the job's, then the document. Only job files keep a
// folder per image. Reads the job once, at the first question, and keeps what it read.
class CImageInfoSource : public CObjectInfoSource {
public:
    // The document is not owned; without one nothing is answered.
    CImageInfoSource(CTheDocument* document, const CObjectID& image);
    ~CImageInfoSource() override;

private:
    bool HasObject() const override;
    void Load() override;
    // Only "folder", the image folder's own record, is known.
    bool GetScopedField(const QString& scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
                        std::int32_t mode) override;
    QString ComputedText(const QString& key) override;
    bool GetOwnField(const QString& key, std::int32_t flags, oleauto::Variant& result, std::int32_t mode) override;
    // "First Last" from the image record's name fields.
    QString NameOfRecord() const;
    // The names of the group pages that show the image, joined by ", ".
    QString GroupPagesText();

    CObjectID m_image;
    CObjectID m_folder;
    CDetails m_imageRecord;
    CDetails m_folderRecord;
    CDetails m_jobRecord;
    bool m_loaded = false;
};
