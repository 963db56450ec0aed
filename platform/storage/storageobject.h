#pragma once

#include "storage/comobject.h"
#include "storage/compoundfile.h"
#include "storage/interfaces.h"

#include <cstdint>
#include <memory>

namespace storage {

// A storage of a compound file: the root, which owns the open file and closes it with its
// last reference, or a storage inside it. Only the root commits and reverts; changes made
// through the storages and streams inside belong to the root's transaction.
class StorageObject final : public ComObject<IStorage, IID_IStorage> {
public:
    StorageObject(std::shared_ptr<cfb::CompoundFile> file, std::uint32_t sid, DWORD mode);

    HRESULT CreateStream(const char16_t* pwcsName, DWORD grfMode, IStream** ppstm) override;
    HRESULT OpenStream(const char16_t* pwcsName, DWORD grfMode, IStream** ppstm) override;
    HRESULT CreateStorage(const char16_t* pwcsName, DWORD grfMode, IStorage** ppstg) override;
    HRESULT OpenStorage(const char16_t* pwcsName, DWORD grfMode, IStorage** ppstg) override;
    HRESULT CopyTo(IStorage* pstgDest) override;
    HRESULT Commit(DWORD grfCommitFlags) override;
    HRESULT Revert() override;
    HRESULT EnumElements(IEnumSTATSTG** ppenum) override;
    HRESULT DestroyElement(const char16_t* pwcsName) override;
    HRESULT RenameElement(const char16_t* pwcsOldName, const char16_t* pwcsNewName) override;
    HRESULT SetClass(REFCLSID clsid) override;
    HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;

private:
    ~StorageObject() override;

    bool isRoot() const { return sid_ == 0; }
    void checkCurrent() const;
    void checkWritable() const;
    // The directory id of a new element, replacing an old one of that name when mode says
    // STGM_CREATE.
    std::uint32_t createElement(const char16_t* name, DWORD mode, cfb::EntryType type);
    std::uint32_t openElement(const char16_t* name, DWORD mode, cfb::EntryType type);
    void copyElements(std::uint32_t storage, IStorage* destination);
    bool contains(std::uint32_t storage, const IStorage* other) const;

    std::shared_ptr<cfb::CompoundFile> file_;
    std::uint32_t sid_;
    DWORD mode_;
    std::uint32_t generation_;
    std::uint32_t life_;
};

} // namespace storage
