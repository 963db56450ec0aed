#pragma once

class Archive;

// Fields the job file's own records share.
namespace jobfile {

// Reads a record's schema word; any version but 1 in its high byte raises Archive::BadSchema,
// placed at the caller's source file and line.
void ReadVersion1Schema(Archive& archive, const char* sourceFile, int line);

// A byte: 1 for true, 0 for false; any value but 0 reads as true.
bool ReadFlag(Archive& archive);
void WriteFlag(Archive& archive, bool flag);

} // namespace jobfile
