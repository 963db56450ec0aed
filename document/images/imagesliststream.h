#pragma once

#include <cstdint>

class Archive;
class CImagesList;
struct ImageRecord;

// On-disk form of an image list inside a job file's "@List" stream, following the back
// end's schema word:
//   u16 schema 0x0100 (any 1.x is accepted), u32 0, u32 0, u32 count, then the records by
//   position.
// A record is saved in the lowest version able to hold its contents (0x0100..0x0A00, 0x0800
// only ever read), so unused features cost no bytes; group-list records add one string.
// Throws Archive::BadSchema on an unknown schema word and Archive::EndOfFile when the data
// runs out.

// Empties the list (marking it modified) once the list's schema is read, then adds each
// record read; a failure leaves the records read so far.
void ReadImagesList(Archive& archive, CImagesList& list, bool groupSet, std::int32_t kind);
void WriteImagesList(Archive& archive, const CImagesList& list, bool groupSet, std::int32_t kind);

// One record, from its schema word on. A record read always has a creation stamp (an empty
// one when its version has none) and '|' in its id read as '/'.
void ReadImageRecord(Archive& archive, ImageRecord& record, bool groupSet);
void WriteImageRecord(Archive& archive, const ImageRecord& record, bool groupSet);
