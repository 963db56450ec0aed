#pragma once

#include <QString>

#include <cstdint>

// Barcode texts of imported images: read from a file's metadata, carried through a run of
// images, and read for where they place an image.

// The first item of an EXIF user comment: the comment trimmed of spaces, leading blanks
// skipped, up to the first ",", ";" or "&".
QString FirstCommentItem(const QString& comment);

// The value of the key "Auxiliary" (any case) of a description made of "key=value;" pairs, up
// to its first ",", less a trailing parenthesised part: "Auxiliary=123(7),A,B;" gives "123".
// Empty when the description has no such key.
QString AuxiliaryValue(const QString& description);

// Where a barcode text places its image: the kind of its prefix (any case) "/%S" 1, "/%K" 2
// (a folder key), "/%F" 3 (a folder name), "/%H" 4, and the text after it; kind 0, with the
// whole text, for any other text.
struct BarcodePlacement {
    enum Kinds : std::int32_t { kNone = 0, kSubject = 1, kFolderKey = 2, kFolderName = 3, kHeight = 4 };
    std::int32_t kind = kNone;
    QString text;
};
BarcodePlacement ParseBarcodePlacement(const QString& barcode);

// What the barcode rules decide for one image of a run.
struct ImageBarcodeDecision {
    QString barcode;
    bool import = true;
    bool dontMatch = false;
};

// The barcode rules of a run, applied to its images in list order. With a lead image
// carrying the barcode (and barcodes in use), an image without a text takes the lead's, and
// an image with another text is a new lead image: imported only when importLeadImage is set,
// and then kept off the group page when dontMatchLead is set. Otherwise every image keeps its
// own text.
class LeadBarcodeRule {
public:
    LeadBarcodeRule(bool leadMode, bool importLeadImage, bool dontMatchLead);

    ImageBarcodeDecision Apply(const QString& barcode);

private:
    bool m_leadMode;
    bool m_importLeadImage;
    bool m_dontMatchLead;
    QString m_lead;
};
