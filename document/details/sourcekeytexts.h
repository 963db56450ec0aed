#pragma once

#include "foundation/archive/objectid.h"

#include <QString>

#include <functional>

class CTheDocument;

// The texts the info sources make of an image and of an object's orders, by key (without
// regard to case); each is empty for a key it does not make, which lets a detail field of
// that name answer.
namespace infosource {

// "imageno" the image's number, "imagetag" its tag, "imagefilename" the last element of its
// file's name, "imagepathfilename" the stored path of its file.
QString ImageKeyText(CTheDocument& document, const CObjectID& image, const QString& key);

// What the subject, family and folder sources make of their primary image: the keys of
// ImageKeyText, "imageno0" the number padded with zeros to as many digits as the count of
// individual images has, and "pose" the image's poses joined by "; ".
QString PrimaryImageKeyText(CTheDocument& document, const CObjectID& image, const QString& key);

// What the subject, family and folder sources make alike: the keys of PrimaryImageKeyText for
// the image primaryImage gives, which is asked for those keys only (reading it costs a look
// at the object's matches).
QString ObjectKeyText(CTheDocument& document, const QString& key, const std::function<CObjectID()>& primaryImage);

} // namespace infosource
