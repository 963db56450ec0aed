#pragma once

#include "foundation/archive/objectid.h"

#include <QString>

#include <functional>

class CObjectRef;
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

// What the subject, family and folder sources make alike of their object: "order" the text
// of its orders of every order set (the orders text in a job database, the summary of its
// pre-orders in a job file), "retouch" "1" or "0" as a retouch is pending for it, and the keys
// of PrimaryImageKeyText for the image primaryImage gives, which is asked for those keys only
// (reading it costs a look at the object's matches).
QString ObjectKeyText(CTheDocument& document, const CObjectRef& object, const QString& key,
                      const std::function<CObjectID()>& primaryImage);

} // namespace infosource
