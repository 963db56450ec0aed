#pragma once

#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QString>

#include <functional>

// What a disk import reads from one file. May run on any thread; the images belong to the
// caller.
struct ImportFileRead {
    enum Status { kImage, kMissing, kNoPicture };
    Status status = kMissing;
    ComPtr<qyvImage::IImage> image;
    QString barcode;
    // For an image read from a file that is not whole, what is wrong with it; the image is
    // what could be read (a JPEG cut short shows its missing rows grey).
    QString damage;
};

struct ImportReadOptions {
    // Ask the picture for a barcode it shows.
    bool useBarcode = false;
    // Without a picture barcode: the first item of the EXIF user comment, else the
    // "Auxiliary" value of the image description.
    bool useExif = true;
};

// Called with the percent of the file read so far.
using ImportReadProgress = std::function<void(int percent)>;

// Reads the file through the engine's file reader: the largest of several pictures, the
// barcode text as the options ask. kMissing for a file that does not exist, kNoPicture for
// one that the engine cannot read as a picture (also when the engine makes no reader).
// A JPEG file cut short is still read, and says so in its damage. Progress is reported for
// files of at least 32 KB. The engine's failures other than a
// missing interface are raised as ComError.
ImportFileRead ReadImportFile(const QString& path, const ImportReadOptions& options,
                              const ImportReadProgress& progress);
