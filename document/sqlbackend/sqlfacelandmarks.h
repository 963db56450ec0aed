#pragma once

#include "document/groupnames/face.h"
#include "document/sql/sqlvalue.h"

#include <QByteArray>

// A face's landmarks as the ImageFaces table keeps them: the binary form of the JSON document
// {"Landmarks": the landmark object}, which older installations wrote and still read.

// NULL, empty or damaged bytes give 21 unset points.
FaceLandmarks ReadFaceLandmarks(const sql::Value& value);
QByteArray WriteFaceLandmarks(const FaceLandmarks& landmarks);
