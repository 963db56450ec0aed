// The template's "@CutMarks" stream.
#include "document/templates/designtemplate.h"

#include "document/templates/designstore.h"
#include "foundation/archive/archivestream.h"
#include "foundation/errors/myexception.h"
#include "storage/interfaces.h"
#include "storage/storagetypes.h"

void CDesignTemplate::LoadCutMarksStream(IStorage* storage)
{
    if (!storage)
        throw CMyException(E_POINTER, "E_POINTER", "designcutmarks", __LINE__);
    ComPtr<IStream> stream;
    const HRESULT hr = storage->OpenStream(u"@CutMarks", STGM_READ | STGM_SHARE_EXCLUSIVE, stream.ReleaseAndGetAddressOf());
    if (hr == STG_E_FILENOTFOUND) {
        m_cutMarks.Reset();
        return;
    }
    if (FAILED(hr))
        throw CMyException(hr, "@CutMarks", "designcutmarks", __LINE__);
    ArchiveStream archive(stream.Get());
    ReadCutMarks(archive, m_cutMarks);
}

void CDesignTemplate::SaveCutMarksStream(IStorage* storage, bool force)
{
    if (!m_cutMarks.m_modified && !force)
        return;
    const ComPtr<IStream> stream = OpenDesignStreamForWriting(storage, u"@CutMarks", m_readOnlyStorage);
    // A stream left longer by an earlier save needs no trimming: the count written first tells
    // every reader where the marks end.
    ArchiveStream archive(stream.Get());
    WriteCutMarks(archive, m_cutMarks);
    m_cutMarks.m_modified = false;
}
