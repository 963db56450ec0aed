#pragma once

class Archive;

// Small fields that many stored records share, on top of the archive's own encodings.

// Reads the schema word of a record or block that has only version 1; any other version in
// its high byte raises Archive::BadSchema, placed at the caller's source file and line.
void ReadVersion1Schema(Archive& archive, const char* sourceFile, int line);

// A flag as one byte: written 1 for true and 0 for false; any byte but 0 reads as true.
bool ReadFlag(Archive& archive);
void WriteFlag(Archive& archive, bool flag);
