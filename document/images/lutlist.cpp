/*
 * Keeps a locked list of look-up tables, stores it as one archive in a profile value, and
 * registers each list in a process-wide set so that all can be emptied together. Reading collects
 * the entries apart and swaps them in at the end, and writing works from a copy, so neither holds
 * the list's lock while entries pass through the archive. Where both locks are held, the set's is
 * taken before the list's; the opposite order elsewhere could deadlock.
 */
#include "document/images/lutlist.h"

#include "document/images/documentimageslog.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/capturedexception.h"
#include "imaging/lutobject.h"
#include "registry/profile.h"

#include <QByteArray>

#include <new>
#include <set>
#include <utility>

namespace {

constexpr std::uint16_t kSchema = 0x0100;
const QString kSection = QStringLiteral("LUTs");

struct LiveLists {
    std::mutex lock;
    std::set<LutList*> lists;
};

LiveLists& Live()
{
    // Made during the first LutList constructor at the latest, so it is destroyed after any list
    // of static storage, whose destructor still needs it.
    static LiveLists live;
    return live;
}

} // namespace

LutList::LutList()
{
    LiveLists& live = Live();
    const std::lock_guard<std::mutex> guard(live.lock);
    live.lists.insert(this);
}

LutList::~LutList()
{
    // Taking the set's lock makes the destructor wait for a running ReleaseLutLists, which may be
    // clearing this very list.
    LiveLists& live = Live();
    const std::lock_guard<std::mutex> guard(live.lock);
    live.lists.erase(this);
}

std::uint32_t LutList::GetCount() const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<std::uint32_t>(m_entries.size());
}

LutEntry LutList::GetAt(std::uint32_t index) const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    // The returned copy is built before guard is destroyed, so the lock covers the copying too.
    return index < m_entries.size() ? m_entries[index] : LutEntry();
}

LutEntry LutList::Find(const CObjectID& id) const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    for (const LutEntry& entry : m_entries) {
        if (static_cast<const QString&>(entry.id) == static_cast<const QString&>(id))
            return entry;
    }
    return LutEntry();
}

std::vector<LutEntry> LutList::GetEntries() const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_entries;
}

void LutList::Clear()
{
    Replace({});
}

void LutList::Add(const LutEntry& entry)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    // Duplicate ids are not checked: a second entry with the same id is kept, but Find stops at
    // the first.
    m_entries.push_back(entry);
}

void LutList::Replace(std::vector<LutEntry> entries)
{
    std::vector<LutEntry> old;
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        // The swap leaves m_entries empty, so the move below has no old tables to free under the
        // lock.
        old.swap(m_entries);
        m_entries = std::move(entries);
    }
    // The old tables go outside the lock.
}

bool LutList::LoadFromProfile(const QString& valueName)
{
    QByteArray bytes;
    // An empty value is treated like a missing one: the list stays and the result is true.
    if (!GetProfileBinary(kSection, valueName, bytes) || bytes.isEmpty())
        return true;
    try {
        ArchiveMemory archive(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
        ReadLutList(archive, *this);
        return true;
    } catch (const Archive::Exception&) {
        qCWarning(lcDocumentImages).noquote() << "The look-up tables" << valueName
                                              << "could not be read:" << DescribeCurrentException();
        return false;
    }
}

bool LutList::SaveToProfile(const QString& valueName) const
{
    QByteArray bytes;
    try {
        ArchiveMemory archive(ArchiveMemory::kGranule);
        WriteLutList(archive, *this);
        // This constructor copies the buffer, so bytes outlives the archive, which goes at the end
        // of the try block.
        bytes = QByteArray(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
    } catch (const std::bad_alloc&) {
        qCWarning(lcDocumentImages).noquote() << "The look-up tables" << valueName << "could not be built: out of memory";
        return false;
    } catch (const Archive::Exception&) {
        qCWarning(lcDocumentImages).noquote() << "The look-up tables" << valueName
                                              << "could not be built:" << DescribeCurrentException();
        return false;
    }
    if (!WriteProfileBinary(kSection, valueName, bytes)) {
        qCWarning(lcDocumentImages).noquote() << "The look-up tables" << valueName << "could not be written to the profile";
        return false;
    }
    return true;
}

void ReadLutList(Archive& archive, LutList& list)
{
    std::uint16_t schema = 0;
    archive.Read16(schema);
    // The low byte is ignored: 0x0105 gives 1 and is read, 0x0200 gives 2 and is refused.
    if ((schema >> 8) != (kSchema >> 8))
        throw Archive::BadSchema(__FILE__, __LINE__);
    // From here the old entries are gone, so a failure to read the count leaves the list empty.
    list.Clear();
    std::uint32_t count = 0;
    archive.Read32(count);
    // No room is reserved from count, since a damaged value could ask for billions of entries; the
    // vector grows with what is really read.
    std::vector<LutEntry> entries;
    for (std::uint32_t n = 0; n < count; ++n) {
        LutEntry entry;
        try {
            ReadLutEntry(archive, entry);
        } catch (const Archive::EndOfFile&) {
            qCWarning(lcDocumentImages).noquote() << "A list of look-up tables ends after" << n << "of its" << count << "entries";
            // With a count of 5 and data for two entries, n is 2 here and what was collected so
            // far still goes into the list.
            break;
        } catch (const Archive::Exception&) {
            qCWarning(lcDocumentImages).noquote() << "A look-up table is left out:" << DescribeCurrentException();
            continue;
        }
        // An entry whose table the engine cannot make (another class, another length) would
        // be offered for choosing and then change nothing when applied.
        if (entry.HasTable() && !qyvImage::LutObject::Load(entry.table)) {
            qCWarning(lcDocumentImages).noquote() << "The look-up table" << entry.name
                                                  << "is left out: the engine cannot read its stored table";
            continue;
        }
        entries.push_back(std::move(entry));
    }
    list.Replace(std::move(entries));
}

void WriteLutList(Archive& archive, const LutList& list)
{
    // One snapshot gives both the count and the entries, so they agree even if another thread
    // replaces the list meanwhile.
    const std::vector<LutEntry> entries = list.GetEntries();
    archive.Write16(kSchema);
    archive.Write32(static_cast<std::uint32_t>(entries.size()));
    for (const LutEntry& entry : entries)
        WriteLutEntry(archive, entry);
}

void ReleaseLutLists()
{
    LiveLists& live = Live();
    // Held through the whole loop, so no list can join or leave the set while it is walked. The
    // lists stay registered and can be filled again.
    const std::lock_guard<std::mutex> guard(live.lock);
    for (LutList* list : live.lists)
        list->Clear();
}
