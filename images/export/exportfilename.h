#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class CImageExportSettings;
class CObjectID;
class CTheDocument;

// How the export names its files: prefix + the image's name part + postfix, then "." and
// the extension. The export and the setup dialog's example both go through ExportFileName,
// so that what the example shows is what the export writes.
struct ExportNameRule {
    // kExportNameNumbered, kExportNameOriginal or kExportNameText.
    std::int32_t mode = 0;
    // The least number of digits of a numbered name.
    std::int32_t width = 1;
    QString prefix;
    QString postfix;
    QString extension;
    // The example shows the point also without an extension, so that the user sees where
    // it would go; the export writes none.
    bool pointWithoutExtension = false;
};

// What an image gives for its name part.
struct ExportNameSource {
    std::int32_t number = 0;
    // The title (no folder, no extension) of the image's file; none when it refers to none.
    std::optional<QString> fileTitle;
    // The text of the text mode, used as it stands.
    QString text;
};

// The file name (no folder), apart from the job so that the setup's example shows exactly
// what the run will write.
QString ExportFileName(const ExportNameRule& rule, const ExportNameSource& source);

// The file name of the image under the settings: its number, its file title, or the settings'
// text template expanded for it with each character a file name cannot hold as "_". Reads
// the document: user-interface thread.
QString ExportImageFileName(CTheDocument& document, const CObjectID& image, const CImageExportSettings& settings);
