#pragma once

#include <functional>

struct DesignSource;

// Runs read, which reads what the opened storage of source holds. A stream it does not find,
// finds cut short or cannot make sense of means the file is damaged: the failure is logged and
// raised again as CMyException with the text of a file that cannot be opened as invalid and the
// source's path, so that whoever shows it names the file. The code stays as it was; an archive
// failure becomes STG_E_DOCFILECORRUPT. Other failures pass on unchanged.
void ReadDesignStorage(const DesignSource& source, const std::function<void()>& read);
