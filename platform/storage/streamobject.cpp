/*
 * Gives one opened stream a position of its own and turns reads and writes there into calls on the
 * shared CompoundFile by directory id. Calls that use the file first check that the element is
 * still the one taken at construction, then the access mode where it matters. Written data goes to
 * the shared file at once, so a clone sees it without a commit.
 */
#include "storage/streamobject.h"

#include "storage/elementstat.h"
#include "storage/errors.h"
#include "storage/openmodes.h"
#include "storage/streamsupport.h"

namespace storage {

StreamObject::StreamObject(std::shared_ptr<cfb::CompoundFile> file, std::uint32_t sid, DWORD mode,
                           std::uint64_t position)
    : file_(std::move(file)), sid_(sid), mode_(mode), generation_(file_->generation()), life_(file_->life(sid)), position_(position)
{
    // Marks the element as open until the destructor's release; StorageObject asks for this when
    // it refuses a second open, a rename or a replacement.
    file_->retain(sid_);
}

StreamObject::~StreamObject()
{
    file_->release(sid_, generation_, life_);
}

// At the end of the stream the call still succeeds with fewer bytes or none, so a caller learns of
// the end from pcbRead.
HRESULT StreamObject::Read(void* pv, ULONG cb, ULONG* pcbRead)
{
    if (pcbRead)
        *pcbRead = 0;
    if (!pv && cb > 0)
        return STG_E_INVALIDPOINTER;
    return Guarded([&] {
        file_->checkCurrent(generation_, sid_, life_);
        if (!HasReadAccess(mode_))
            return STG_E_ACCESSDENIED;
        const std::size_t n = file_->readStream(sid_, position_, pv, cb);
        position_ += n;
        if (pcbRead)
            *pcbRead = static_cast<ULONG>(n);
        return S_OK;
    });
}

HRESULT StreamObject::Write(const void* pv, ULONG cb, ULONG* pcbWritten)
{
    if (pcbWritten)
        *pcbWritten = 0;
    if (!pv && cb > 0)
        return STG_E_INVALIDPOINTER;
    return Guarded([&] {
        file_->checkCurrent(generation_, sid_, life_);
        if (!HasWriteAccess(mode_))
            return STG_E_ACCESSDENIED;
        file_->writeStream(sid_, position_, pv, cb);
        // Reached only when the write succeeded, so after a failure the position is unchanged and
        // pcbWritten still holds 0.
        position_ += cb;
        if (pcbWritten)
            *pcbWritten = cb;
        return S_OK;
    });
}

HRESULT StreamObject::Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition)
{
    return Guarded([&] {
        file_->checkCurrent(generation_, sid_, life_);
        // Worked out aside, so a failed seek leaves the position where it was.
        std::uint64_t target = 0;
        const HRESULT hr = SeekTarget(position_, file_->entry(sid_).size, dlibMove, dwOrigin, &target);
        if (FAILED(hr))
            return hr;
        position_ = target;
        if (plibNewPosition)
            plibNewPosition->QuadPart = position_;
        return S_OK;
    });
}

HRESULT StreamObject::SetSize(ULARGE_INTEGER libNewSize)
{
    return Guarded([&] {
        file_->checkCurrent(generation_, sid_, life_);
        if (!HasWriteAccess(mode_))
            return STG_E_ACCESSDENIED;
        // The position stays, even past a smaller new end; a read there gives 0 bytes, and a write
        // first fills the gap with zeros.
        file_->resizeStream(sid_, libNewSize.QuadPart);
        return S_OK;
    });
}

HRESULT StreamObject::CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten)
{
    if (!pstm)
        return STG_E_INVALIDPOINTER;
    return Guarded([&] {
        file_->checkCurrent(generation_, sid_, life_);
        if (!HasReadAccess(mode_))
            return STG_E_ACCESSDENIED;
        // Moves the position with each block read, so it ends after the last byte read even if
        // writing to pstm fails.
        const auto read = [this](std::byte* buffer, std::size_t len) {
            const std::size_t n = file_->readStream(sid_, position_, buffer, len);
            position_ += n;
            return n;
        };
        return CopyStreamBytes(read, pstm, cb.QuadPart, pcbRead, pcbWritten);
    });
}

// Stores nothing, so S_OK does not mean that the data is committed; that takes Commit on the root
// storage.
HRESULT StreamObject::Commit(DWORD grfCommitFlags)
{
    if (grfCommitFlags > 0xF)
        return STG_E_INVALIDFLAG;
    return Guarded([&] {
        file_->checkCurrent(generation_, sid_, life_);
        return S_OK;
    });
}

// Undoes nothing: earlier writes through this object stay until the root reverts.
HRESULT StreamObject::Revert()
{
    return Guarded([&] {
        file_->checkCurrent(generation_, sid_, life_);
        return S_OK;
    });
}

// Region locks are not offered: the answer is the same for any region, whatever the state of the
// element.
HRESULT StreamObject::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT StreamObject::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT StreamObject::Stat(STATSTG* pstatstg, DWORD grfStatFlag)
{
    if (!pstatstg)
        return STG_E_INVALIDPOINTER;
    if (grfStatFlag > STATFLAG_NONAME)
        return STG_E_INVALIDFLAG;
    return Guarded([&] {
        file_->checkCurrent(generation_, sid_, life_);
        *pstatstg = ElementStat(file_->entry(sid_), mode_, grfStatFlag == STATFLAG_DEFAULT);
        return S_OK;
    });
}

// The clone starts at this position and then moves by itself. It has the same mode and adds its
// own retain, matched by its own release, without passing the check in openElement that refuses an
// element already open.
HRESULT StreamObject::Clone(IStream** ppstm)
{
    if (!ppstm)
        return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    return Guarded([&] {
        file_->checkCurrent(generation_, sid_, life_);
        *ppstm = new StreamObject(file_, sid_, mode_, position_);
        return S_OK;
    });
}

} // namespace storage
