#include "document/details/schemaword.h"

#include "foundation/archive/archive.h"

void ReadVersion1Word(Archive& archive, const char* source, int line)
{
    if ((archive.ReadWord() >> 8) != 1)
        throw Archive::BadSchema(source, line);
}
