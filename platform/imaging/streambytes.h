#pragma once

#include "storage/interfaces.h"

#include <QByteArray>

namespace qyvImage {

// Every byte from the stream's seek pointer to its end; a failing read is returned as it
// is, E_OUTOFMEMORY for more bytes than a byte array holds.
HRESULT ReadToEnd(IStream* stream, QByteArray* bytes);
// Writes all bytes at the stream's seek pointer; STG_E_MEDIUMFULL when the stream takes fewer.
HRESULT WriteAll(IStream* stream, const QByteArray& bytes);

} // namespace qyvImage
