#pragma once

class Archive;

// Reads a record's u16 schema word; any version but 1 in its high byte raises
// Archive::BadSchema from the source and line the caller names.
void ReadVersion1Word(Archive& archive, const char* source, int line);
