#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/records/createdstamp.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QString>

// What an insert or a replacement of an image stores.
struct NewImageData {
    // The image's bitmap; none for a blank image.
    ComPtr<qyvImage::IImage> Bitmap;
    // The thumbnail of the bitmap when the caller made it beforehand with the back end's draft
    // maker and the settings the image is stored with (see ImageBackEnd::GetImageDraftMaker);
    // none: the back end makes it from the bitmap.
    ComPtr<qyvImage::IImage> Draft;
    QString FilePath; // may be empty
    QString MaskFilePath; // may be empty
    // The id to give the image (job files only; empty: the back end makes one).
    CObjectID ImageID;
    // Empty: the back end makes a key.
    QString ImageKey;
    // Empty: the back end fills in the present time and user.
    CreatedStamp Created;
};
