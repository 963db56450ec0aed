#pragma once

#include "storage/comptr.h"
#include "storage/storage.h"

#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace storagetest {

using Bytes = std::vector<std::byte>;

// Modes the program opens with.
constexpr DWORD kCreateDirect = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kCreateTransacted = kCreateDirect | STGM_TRANSACTED;
constexpr DWORD kOpenForWriting = STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE;
constexpr DWORD kOpenReadOnly = STGM_SHARE_DENY_WRITE;
constexpr DWORD kElementWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kElementCreate = STGM_CREATE | kElementWrite;
constexpr DWORD kElementRead = STGM_READ | STGM_SHARE_EXCLUSIVE;

std::u16string U16(const QString& text);
QString FromU16(const std::u16string& text);

// size bytes that differ with seed and with position.
Bytes Pattern(std::size_t size, std::uint32_t seed);

// What a storage holds: every stream by its path ("a/b/c") and every storage's path.
struct Tree {
    std::map<std::u16string, Bytes> streams;
    std::set<std::u16string> storages;
    bool operator==(const Tree&) const = default;
};

// Reads the whole tree below a storage.
Tree ReadTree(IStorage* storage);
// Creates every storage and stream of the tree below a storage.
void WriteTree(IStorage* storage, const Tree& tree);

void WriteAll(IStream* stream, const Bytes& data);
Bytes ReadAll(IStream* stream);
void PutStream(IStorage* storage, const std::u16string& name, const Bytes& data);
Bytes GetStream(IStorage* storage, const std::u16string& name);
std::vector<std::u16string> ElementNames(IStorage* storage);

ComPtr<IStorage> CreateDocfile(const std::u16string& path, DWORD mode);
ComPtr<IStorage> OpenDocfile(const std::u16string& path, DWORD mode);
ComPtr<IStorage> CreateChild(IStorage* parent, const std::u16string& name);
ComPtr<IStorage> OpenChild(IStorage* parent, const std::u16string& name, DWORD mode = kElementWrite);
// The storage at a folder path below root ("a/b"; "" for root itself), made where missing.
ComPtr<IStorage> Descend(IStorage* root, const std::u16string& folder);

QByteArray FileBytes(const std::u16string& path);

// Runs body in a child process; body returns a count (the file changes it made), which this
// returns, or -1 when the child died by SIGKILL, -2 when it failed otherwise.
int CountInChild(const std::function<int()>& body);

// For each kill point (change, part): restore, then kill(change, part) (a run that must die
// there), then the file at path must open with the old or the new tree. Both must be seen:
// the kills fell on both sides of the moment the new state took over.
void ExpectOldOrNewAfterEachKill(const std::u16string& path, int changes, std::size_t runs, unsigned seed,
                                 const std::function<void()>& restore, const std::function<int(int, double)>& kill,
                                 const Tree& oldTree, const Tree& newTree);

// A fresh folder for one test.
class TempFolder {
public:
    std::u16string path(const QString& fileName) const;
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

} // namespace storagetest
