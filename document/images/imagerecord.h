#pragma once

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"
#include "document/images/chromakey.h"
#include "document/images/imagecropscale.h"
#include "document/images/imagefaces.h"
#include "foundation/archive/archivememory.h"
#include "foundation/archive/objectid.h"
#include "foundation/graphics/colorcorrection.h"
#include "foundation/records/createdstamp.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <string>

// How an image's own mask is placed on it.
struct MaskPlacement {
    std::int16_t Auto = 0;
    std::int16_t Black = 0;
    std::int16_t White = 255;
    double CropX = 0.0;
    double CropY = 0.0;
    double Scale = 1.0;
    double Rotate = 0.0;
    double Blur = 0.0;
};

// One body mark; unset until one is stored.
struct MarkPosition {
    double Value = -1.0;
    bool Unset = true;
};

struct ImageMarks {
    MarkPosition Head;
    MarkPosition Feet;
    MarkPosition Navel;
};

// Per-view crops of one image, keyed by view id.
using ImageViewCrops = QMap<CObjectID, ImageCropScale>;

// The in-memory record of one image, the one form both back ends hand out. It is a value:
// copies share the views, the faces, the details and the extras until one of them changes
// (the containers copy on write), and each copy has streams of its own.
struct ImageRecord {
    // The status flags.
    enum Flag : std::int32_t {
        kBlank = 0x0001,             // no stored thumbnail and no file name
        kIsOff = 0x0002,
        kIsTagged = 0x0004,
        kIsDuplicate = 0x0008,       // made by duplicating another image
        kPreference = 0x0030,        // the preference, 0 to 3, shifted left by 4
        kIsInLab = 0x0100,
        kMaskOn = 0x0200,
        kBackgroundOn = 0x0400,
        kThumbnailHasAlpha = 0x0800, // the stored thumbnail is a PNG with an alpha channel
        kHasColorSettings = 0x2000,  // Orientation, the flips and the two streams count
        kHasImageFile = 0x8000,
    };
    static constexpr int kPreferenceShift = 4;

    CObjectID ImageID;
    CreatedStamp Created;
    std::string ImageGID;
    std::int32_t Type = 0; // the image set; 0 for an id without a stored image
    std::int32_t Number = -1; // kept by the job file's image lists only
    QString ImageKey;
    QString FilePath;
    QString MaskFilePath;
    MaskPlacement Mask;
    ImageCropScale Crop;
    ImageViewCrops Views;
    ImageFaceList FaceList; // in the order they were found
    bool NoFaceControls = true; // faces were never detected on the image
    ImageMarks Marks;
    CColorCorrection ColorCorrection;
    ImageChromaKey ChromaKey;
    std::int32_t Rotate = 0; // fine rotation, tenths of a degree
    std::int32_t Flags = 0;
    QString AuxText;
    DetailValues Details;
    DetailFields ExtraFields;
    DetailValues ExtraValues;
    std::int32_t Orientation = 0; // quarter turns
    bool FlipVertical = false;
    bool FlipHorizontal = false;
    ArchiveMemory LutStream{ArchiveMemory::kGranule};
    ArchiveMemory SharpenStream{ArchiveMemory::kGranule};
};
