#pragma once

// The set of back ends with deferred image writes pending, for CTheDocumentSQL.

class CTheDocumentSQL;

namespace sqlidle {

// Adds the back end (once) and starts the timer again at 100 ms.
void Add(CTheDocumentSQL* backEnd);
// Removes the back end; the timer stops with the last one.
void Remove(CTheDocumentSQL* backEnd);

} // namespace sqlidle
