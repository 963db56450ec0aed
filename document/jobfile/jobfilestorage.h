#pragma once

#include "storage/comptr.h"
#include "storage/interfaces.h"

#include <QString>

#include <vector>

// The compound files of job files in the modes the job-file back end opens them in, and the
// file-system steps around them. Every call returns the storage's HRESULT (or a Win32 error
// code as an HRESULT) and never throws.
namespace jobfile {

// A new job file, replacing one at the path: exclusive, read and write, transacted unless
// direct is asked for. Also the target of copies (always direct).
HRESULT CreateJobFile(const QString& path, bool transacted, ComPtr<IStorage>& root);
// The job file for writing: transacted, so that nothing reaches the file before a save
// commits, and denying others the right to write.
HRESULT OpenJobFileForWriting(const QString& path, ComPtr<IStorage>& root);
// The job file for reading, denying others the right to write; direct, or transacted as the
// fallback of an open for writing that was refused.
HRESULT OpenJobFileForReading(const QString& path, bool transacted, ComPtr<IStorage>& root);
// The job file alone, for reading: the source of a compaction.
HRESULT OpenJobFileExclusive(const QString& path, ComPtr<IStorage>& root);

// The text as the storage calls take names and paths; valid while the text lives unchanged.
const char16_t* Utf16(const QString& text);

// Whether the storage holds the named element of that kind, tried by opening it for reading
// and letting it go again at once. Only "not found", or a name no element can carry, counts as
// absent: an element that is there but does not open counts as there, for its reader's open to
// report. False without a storage.
bool StorageExists(IStorage* storage, const QString& name);
bool StreamExists(IStorage* storage, const QString& name);

// The elements of a storage, in the storage's order, appended to elements.
HRESULT Elements(IStorage* storage, std::vector<STATSTG>& elements);

// S_OK when the two storages hold the same elements all the way down (names, kinds and
// stream sizes), S_FALSE when they differ, the failure of walking either otherwise.
HRESULT CompareElementTrees(IStorage* first, IStorage* second);

// Puts the file at source in place of the file at target in one step, replacing it, and
// makes the change last through a crash (the folder is flushed).
HRESULT ReplaceFileAtomically(const QString& source, const QString& target);
// Moves the file, replacing one at the target; across file systems it is copied, then
// removed.
HRESULT MoveFileReplacing(const QString& source, const QString& target);
// Removes the file; S_FALSE when there was none.
HRESULT RemoveFile(const QString& path);

} // namespace jobfile
