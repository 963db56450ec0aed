#pragma once

#include "document/templates/designsource.h"
#include "storage/comptr.h"
#include "foundation/text/nocaseorder.h"

#include <QString>

#include <list>
#include <map>
#include <memory>
#include <set>

class CCutMarks;
class CDesign;
class IDesignPage;

// The name failures of the catalogue's look-ups are reported under.
inline constexpr const char kDesignsSourceName[] = "designs";

// The catalogue's texts of a template beside its display name, as its header holds them.
struct DesignTexts {
    QString key;
    QString priceCode;
    QString sizeCode;
    QString itemTags;
    QString defaultItem;
};

// One set of templates in a catalogue, found by title, by display name and by folder, all
// without regard to case. Each template is opened on its first request and kept until its
// file changes or it leaves the set. User-interface thread only.
class CDesignSet {
public:
    struct Entry {
        // Empty until first requested.
        std::shared_ptr<CDesign> design;
        // The file's name without folder and extension; the key.
        QString title;
        QString name;
        DesignSource source;
        // The sub-folders below the scanned root, joined with "/"; empty at the root.
        QString folder;
        DesignTexts texts;
    };

    enum Order : int {
        kInsertionOrder = 0,
        kNameOrder = 1,
        kFolderOrder = 2,
    };

    // A place in one of the orders; a plain value, copied freely. It stays usable while the
    // set does not change.
    class Iterator {
    public:
        bool IsValid() const { return m_valid; }
        // An iterator past the end raises E_HANDLE.
        QString GetTitle() const;

    private:
        friend class CDesignSet;
        using Entries = std::list<Entry>;
        using Index = std::multimap<QString, Entries::iterator, NoCaseTextLess>;

        bool m_valid = false;
        Order m_order = kInsertionOrder;
        Entries::const_iterator m_entry;
        Index::const_iterator m_indexed;
        QString m_folder;
    };

    CDesignSet() = default;
    CDesignSet(const CDesignSet&) = delete;
    CDesignSet& operator=(const CDesignSet&) = delete;

    // A new title is appended. A known one keeps its source and folder (the first file that
    // brought it wins) and takes the name and texts, and its kept template goes so that the
    // next request reads the file again; nothing changes when only one of the two sources
    // has a type.
    void AddOrUpdate(const QString& title, const DesignSource& source, const QString& folder, const QString& name,
                     const DesignTexts& texts);
    // Takes out every entry whose source the test refuses; their folders stay listed. True
    // when any went.
    template <class Keep>
    bool RemoveUnless(const Keep& keep)
    {
        bool removed = false;
        for (auto entry = m_entries.begin(); entry != m_entries.end();) {
            if (keep(entry->source)) {
                ++entry;
                continue;
            }
            entry = Remove(entry);
            removed = true;
        }
        return removed;
    }
    void Clear();

    bool IsEmpty() const { return m_entries.empty(); }
    bool Contains(const QString& title) const;
    // A title not in the set raises E_INVALIDARG, here and below.
    QString GetName(const QString& title) const;
    // Opens the template on the first request (a file that is no template raises
    // E_FILE_INVALID) and keeps it for the next. These two open templates, so they are built
    // with the template model rather than with the rest of the set.
    std::shared_ptr<CDesign> GetDesign(const QString& title);
    const CCutMarks& GetCutMarks(const QString& title);
    // The page to draw for the title: with orientation pages in the printable version, the
    // horizontal or the vertical page of the version, else its only page. A missing page
    // raises E_FAIL, a page that is no design element E_POINTER; a page that is no page
    // container gives an empty pointer.
    ComPtr<IDesignPage> GetPageObject(const QString& title, bool horizontal, int version);

    // Insertion order or by display name (equal names in the order they came, a renamed entry
    // as come anew); another order raises E_INVALIDARG.
    Iterator Begin(int order) const;
    // The entries of one folder in the order they came.
    Iterator BeginFolder(const QString& folder) const;
    Iterator Next(Iterator iterator) const;
    // The first folder that ever held an entry and sorts after the given one; empty when none
    // does, so that starting from empty walks them all.
    QString NextFolder(const QString& folder) const;

private:
    using Entries = Iterator::Entries;
    using Index = Iterator::Index;

    Entries::iterator Find(const QString& title);
    Entries::iterator FindOrThrow(const QString& title) const;
    Entries::iterator Remove(Entries::iterator entry);
    // Sets the iterator's entry from its index place, or makes it invalid at the range's end.
    Iterator Indexed(Iterator iterator, Index::const_iterator end) const;

    Entries m_entries;
    std::map<QString, Entries::iterator, NoCaseTextLess> m_titles;
    Index m_folders;
    Index m_names;
    std::set<QString, NoCaseTextLess> m_folderSet;
};
