#pragma once

#include "foundation/archive/archive.h"
#include "storage/comptr.h"
#include "storage/storage.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Reading a print-job file back with the compound-file reader and the archive, field by field.
// A part that is missing is a failed expectation and a null answer.
namespace tofiletest {

ComPtr<IStorage> Open(const QString& path);
ComPtr<IStream> Stream(IStorage* parent, const char16_t* name);
ComPtr<IStorage> Storage(IStorage* parent, const char16_t* name);
// Everything from the stream's seek pointer on.
QByteArray Bytes(IStream* stream);
QString ReadText(Archive& archive);

std::uint16_t U16(Archive& archive);
std::uint32_t U32(Archive& archive);
std::int32_t I32(Archive& archive);
double F64(Archive& archive);

// Reads and checks the header up to the colour section's end; the colour entries' sets and
// spaces, each profile's length after its space.
std::vector<std::int32_t> ReadHeaderStart(Archive& header, const QString& jobTitle = QString());

} // namespace tofiletest
