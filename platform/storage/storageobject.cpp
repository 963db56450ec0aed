/*
 * Serves the calls on one storage of a compound file by turning names into directory ids and
 * passing the work to a CompoundFile shared with the objects it hands out. Work on the file runs
 * inside Guarded, because the helpers report trouble through Fail rather than a return value. It
 * starts by checking that the object is still current; access and names are checked next where
 * they matter. Copying goes through the destination's public interface, so the target may be any
 * IStorage.
 */
#include "storage/storageobject.h"

#include "storage/comptr.h"
#include "storage/elementenum.h"
#include "storage/elementstat.h"
#include "storage/errors.h"
#include "storage/openmodes.h"
#include "storage/streamobject.h"
#include "storage/streamsupport.h"

namespace storage {
namespace {

// A copied stream replaces an element of the same name, whereas a copied storage merges into an
// existing one, so the open mode goes without STGM_CREATE.
constexpr DWORD kCopyCreateMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kCopyOpenMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

std::u16string ElementName(const char16_t* name)
{
    if (!name)
        Fail(STG_E_INVALIDPOINTER);
    std::u16string text;
    // Stops one unit past kMaxNameLength: a name without a terminator is not read on and on, and
    // an overlong one reaches IsValidName too long instead of being cut to fit.
    while (name[text.size()] != 0 && text.size() <= cfb::kMaxNameLength)
        text.push_back(name[text.size()]);
    if (!cfb::IsValidName(text))
        Fail(STG_E_INVALIDNAME);
    return text;
}

} // namespace

// generation_ and life_ are read through file_, which works because file_ is declared, and so
// initialised, before them.
StorageObject::StorageObject(std::shared_ptr<cfb::CompoundFile> file, std::uint32_t sid, DWORD mode)
    : file_(std::move(file)), sid_(sid), mode_(mode), generation_(file_->generation()), life_(file_->life(sid))
{
    if (!isRoot())
        file_->retain(sid_);
}

StorageObject::~StorageObject()
{
    // The root was never retained and closes the whole file instead. An inner object gives back
    // its own retain, identified by the id together with the generation and life recorded at
    // construction.
    if (isRoot())
        file_->close();
    else
        file_->release(sid_, generation_, life_);
}

void StorageObject::checkCurrent() const
{
    // The root compares no generation, so its own Revert does not make it stale while the file is
    // open.
    if (isRoot())
        file_->checkOpen();
    else
        file_->checkCurrent(generation_, sid_, life_);
}

void StorageObject::checkWritable() const
{
    if (!HasWriteAccess(mode_))
        Fail(STG_E_ACCESSDENIED);
}

std::uint32_t StorageObject::createElement(const char16_t* name, DWORD mode, cfb::EntryType type)
{
    checkCurrent();
    Check(CheckElementMode(mode, true));
    checkWritable();
    const std::u16string text = ElementName(name);
    const std::uint32_t existing = file_->find(sid_, text);
    // The old element may be of either type: with STGM_CREATE, a new storage can take the place of
    // a stream. The check for open objects comes before the destruction, so a refused call changes
    // nothing.
    if (existing != cfb::NOSTREAM) {
        if ((mode & STGM_CREATE) == 0)
            Fail(STG_E_FILEALREADYEXISTS);
        if (file_->isOpenWithin(existing))
            Fail(STG_E_ACCESSDENIED);
        file_->destroyElement(sid_, existing);
    }
    return file_->createElement(sid_, text, type);
}

std::uint32_t StorageObject::openElement(const char16_t* name, DWORD mode, cfb::EntryType type)
{
    checkCurrent();
    Check(CheckElementMode(mode, false));
    // An element cannot be opened for writing through a storage that lacks write access itself.
    if (HasWriteAccess(mode))
        checkWritable();
    const std::uint32_t sid = file_->find(sid_, ElementName(name));
    // A name that exists with the other type counts as missing; copyElements builds on this when a
    // stream stands where a storage has to go.
    if (sid == cfb::NOSTREAM || file_->entry(sid).type != type)
        Fail(STG_E_FILENOTFOUND);
    // Even two readers cannot open the same element; StreamObject::Clone gives a second object on
    // a stream.
    if (file_->isOpen(sid))
        Fail(STG_E_ACCESSDENIED);
    return sid;
}

// The out pointer is cleared before any work, so a failed call leaves null there. The new object
// keeps its mode without STGM_CREATE, which concerns only the making of the element.
HRESULT StorageObject::CreateStream(const char16_t* pwcsName, DWORD grfMode, IStream** ppstm)
{
    if (!ppstm)
        return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    return Guarded([&] {
        const std::uint32_t sid = createElement(pwcsName, grfMode, cfb::EntryType::Stream);
        *ppstm = new StreamObject(file_, sid, grfMode & ~STGM_CREATE);
        return S_OK;
    });
}

HRESULT StorageObject::OpenStream(const char16_t* pwcsName, DWORD grfMode, IStream** ppstm)
{
    if (!ppstm)
        return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    return Guarded([&] {
        const std::uint32_t sid = openElement(pwcsName, grfMode, cfb::EntryType::Stream);
        *ppstm = new StreamObject(file_, sid, grfMode);
        return S_OK;
    });
}

HRESULT StorageObject::CreateStorage(const char16_t* pwcsName, DWORD grfMode, IStorage** ppstg)
{
    if (!ppstg)
        return STG_E_INVALIDPOINTER;
    *ppstg = nullptr;
    return Guarded([&] {
        const std::uint32_t sid = createElement(pwcsName, grfMode, cfb::EntryType::Storage);
        *ppstg = new StorageObject(file_, sid, grfMode & ~STGM_CREATE);
        return S_OK;
    });
}

HRESULT StorageObject::OpenStorage(const char16_t* pwcsName, DWORD grfMode, IStorage** ppstg)
{
    if (!ppstg)
        return STG_E_INVALIDPOINTER;
    *ppstg = nullptr;
    return Guarded([&] {
        const std::uint32_t sid = openElement(pwcsName, grfMode, cfb::EntryType::Storage);
        *ppstg = new StorageObject(file_, sid, grfMode);
        return S_OK;
    });
}

// Walks down from storage through its child storages, looking for the id behind other. A
// destination of another class or on another CompoundFile counts as outside.
bool StorageObject::contains(std::uint32_t storage, const IStorage* other) const
{
    const auto* object = dynamic_cast<const StorageObject*>(other);
    if (!object || object->file_ != file_)
        return false;
    if (object->sid_ == storage)
        return true;
    // Whether it is below, whatever the order.
    for (std::uint32_t child : file_->entry(storage).children) {
        if (file_->entry(child).type == cfb::EntryType::Storage && contains(child, other))
            return true;
    }
    return false;
}

// Copies depth first, calling itself with each child storage and its counterpart in the
// destination. The first failure ends the copy through Check, and nothing here takes back what was
// already copied.
void StorageObject::copyElements(std::uint32_t storage, IStorage* destination)
{
    Check(destination->SetClass(ClsidFromBytes(file_->entry(storage).clsid)));
    // Copies, not references: a destination in this same file adds entries as it goes.
    const std::vector<std::uint32_t> children = file_->children(storage);
    for (std::uint32_t child : children) {
        const std::u16string name = file_->entry(child).name;
        if (file_->entry(child).type == cfb::EntryType::Stream) {
            ComPtr<IStream> target;
            Check(destination->CreateStream(name.c_str(), kCopyCreateMode, target.ReleaseAndGetAddressOf()));
            std::uint64_t offset = 0;
            // Reads by id instead of opening the source, so a stream that is open elsewhere can be
            // copied, which OpenStream would refuse. The offset carries the place from one block
            // to the next.
            const auto read = [&](std::byte* buffer, std::size_t len) {
                const std::size_t n = file_->readStream(child, offset, buffer, len);
                offset += n;
                return n;
            };
            Check(CopyStreamBytes(read, target.Get(), file_->entry(child).size, nullptr, nullptr));
        } else {
            ComPtr<IStorage> target;
            // If a StorageObject destination has a stream of this name, OpenStorage answers
            // STG_E_FILENOTFOUND and CreateStorage then replaces the stream.
            HRESULT hr = destination->OpenStorage(name.c_str(), kCopyOpenMode, target.ReleaseAndGetAddressOf());
            if (hr == STG_E_FILENOTFOUND)
                hr = destination->CreateStorage(name.c_str(), kCopyCreateMode, target.ReleaseAndGetAddressOf());
            Check(hr);
            copyElements(child, target.Get());
        }
    }
}

HRESULT StorageObject::CopyTo(IStorage* pstgDest)
{
    if (!pstgDest)
        return STG_E_INVALIDPOINTER;
    return Guarded([&] {
        checkCurrent();
        // Copying a storage into itself or below itself would never end.
        if (contains(sid_, pstgDest))
            return STG_E_ACCESSDENIED;
        copyElements(sid_, pstgDest);
        return S_OK;
    });
}

HRESULT StorageObject::Commit(DWORD grfCommitFlags)
{
    // The STGC_ flags add up to 1 + 2 + 4 + 8 = 0xF, so a larger value has an unknown bit. The
    // accepted flags do not change what is done.
    if (grfCommitFlags > 0xF)
        return STG_E_INVALIDFLAG;
    return Guarded([&] {
        checkCurrent();
        if (isRoot())
            file_->commit();
        return S_OK;
    });
}

HRESULT StorageObject::Revert()
{
    return Guarded([&] {
        checkCurrent();
        if (isRoot())
            file_->revert();
        return S_OK;
    });
}

HRESULT StorageObject::EnumElements(IEnumSTATSTG** ppenum)
{
    if (!ppenum)
        return STG_E_INVALIDPOINTER;
    *ppenum = nullptr;
    return Guarded([&] {
        checkCurrent();
        // Gathered in full here, so later changes to the storage do not reach the enumerator's
        // records.
        std::vector<STATSTG> elements;
        for (std::uint32_t child : file_->children(sid_))
            elements.push_back(ElementStat(file_->entry(child), 0, true));
        *ppenum = new ElementEnum(std::move(elements));
        return S_OK;
    });
}

HRESULT StorageObject::DestroyElement(const char16_t* pwcsName)
{
    return Guarded([&] {
        checkCurrent();
        checkWritable();
        const std::uint32_t sid = file_->find(sid_, ElementName(pwcsName));
        if (sid == cfb::NOSTREAM)
            return STG_E_FILENOTFOUND;
        // Objects open on the element or within it are reverted by its destruction.
        file_->destroyElement(sid_, sid);
        return S_OK;
    });
}

HRESULT StorageObject::RenameElement(const char16_t* pwcsOldName, const char16_t* pwcsNewName)
{
    return Guarded([&] {
        checkCurrent();
        checkWritable();
        // The new name is checked before the old one is looked up, so an invalid new name is
        // reported even when the old element is missing.
        const std::u16string newName = ElementName(pwcsNewName);
        const std::uint32_t sid = file_->find(sid_, ElementName(pwcsOldName));
        if (sid == cfb::NOSTREAM)
            return STG_E_FILENOTFOUND;
        const std::uint32_t other = file_->find(sid_, newName);
        // A new spelling of the same name is a rename too.
        if (other != cfb::NOSTREAM && other != sid)
            return STG_E_FILEALREADYEXISTS;
        if (file_->isOpen(sid))
            return STG_E_ACCESSDENIED;
        file_->renameElement(sid_, sid, newName);
        return S_OK;
    });
}

HRESULT StorageObject::SetClass(REFCLSID clsid)
{
    return Guarded([&] {
        checkCurrent();
        checkWritable();
        file_->setClass(sid_, ClsidBytes(clsid));
        return S_OK;
    });
}

HRESULT StorageObject::Stat(STATSTG* pstatstg, DWORD grfStatFlag)
{
    if (!pstatstg)
        return STG_E_INVALIDPOINTER;
    // STATFLAG_DEFAULT is 0 and STATFLAG_NONAME is 1, so just these two pass.
    if (grfStatFlag > STATFLAG_NONAME)
        return STG_E_INVALIDFLAG;
    return Guarded([&] {
        checkCurrent();
        const bool withName = grfStatFlag == STATFLAG_DEFAULT;
        *pstatstg = ElementStat(file_->entry(sid_), mode_, withName);
        // The root is named after its file.
        if (isRoot() && withName)
            pstatstg->pwcsName = file_->name();
        return S_OK;
    });
}

} // namespace storage
