#pragma once

#include "win/hresult.h"

#include <QByteArray>

#include <memory>

namespace storage {

// A new file made under a temporary name beside the file it is to replace, so that the old
// file stays whole, whatever happens, until the new one is: complete() renames it over the
// old one in one step. Left uncompleted, the temporary file is removed again; a crash leaves
// it behind under a hidden name that nothing opens.
class FileReplacement {
public:
    // Makes the temporary file in the folder of target, with the mode (and, where allowed,
    // the owner) of the file there, and opens it for reading and writing into *fd, which the
    // caller owns. existing: the descriptor of the file being replaced, or -1 for none; the
    // replacement keeps it, and the sharing locks on it, until it is completed.
    static HRESULT Begin(const QByteArray& target, int existing, int* fd, std::unique_ptr<FileReplacement>* out);

    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Puts the new file in place of the old one and flushes the folder; the old file's
    // descriptor is closed. Once done, further calls do nothing.
    HRESULT complete();

private:
    FileReplacement(QByteArray target, QByteArray temporary, int existing);

    QByteArray target_;
    QByteArray temporary_;
    int existing_;
    bool completed_ = false;
};

} // namespace storage
