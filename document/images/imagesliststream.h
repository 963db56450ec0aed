#pragma once

#include <cstdint>

class Archive;
class CImagesList;
struct ImageRecord;

// The stored form of an image list, as the job file's "@List" streams carry it after the
// back end's own schema word: u16 schema 0x0100 (any version 1 read), two u32 0, the u32
// count and the records in position order. Each record is written in the oldest version that
// holds all it carries (0x0100 up to 0x0A00; 0x0800 is read only), so a record grows only as
// it is used; the group list's records carry one text more. A bad schema word raises
// Archive::BadSchema, a short read Archive::EndOfFile.

// Empties the list (marking it modified) once the list's schema is read, then adds each
// record read; a failure leaves the records read so far.
void ReadImagesList(Archive& archive, CImagesList& list, bool groupSet, std::int32_t kind);
void WriteImagesList(Archive& archive, const CImagesList& list, bool groupSet, std::int32_t kind);

// One record, from its schema word on. A record read always has a creation stamp (an empty
// one when its version has none) and '|' in its id read as '/'.
void ReadImageRecord(Archive& archive, ImageRecord& record, bool groupSet);
void WriteImageRecord(Archive& archive, const ImageRecord& record, bool groupSet);
