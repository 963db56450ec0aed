#pragma once

#include <QString>

#include <functional>
#include <vector>

class CCmdUI;
class QAction;

// The recently used jobs, kept in the profile section "Recent File List" as "File1" to
// "File<size>", most recent first. A job file is kept by its full path and found again
// without regard to case; an SQL job ("SQL:" and the job) by its exact name.
class CMyRecentFileList {
public:
    // The File menu's entries take the commands from firstCommand upward; the entry format
    // names an entry's value by its number from 1 ("File%1").
    CMyRecentFileList(unsigned int firstCommand, const QString& section, const QString& entryFormat, int size,
                      int maxDisplayLength);

    // Puts the job first: an entry naming it moves to the top, a new one pushes the oldest
    // out.
    void Add(const QString& name);
    void Remove(int index);
    // Drops every entry naming the job, found as Add finds it; the entries below move up.
    void Remove(const QString& name);
    int GetSize() const { return static_cast<int>(m_names.size()); }
    const QString& operator[](int index) const { return m_names.at(index); }

    void ReadList();
    // Replaces the section with the entries that are not empty.
    void WriteList() const;

    // The menu text of an entry: "&1 " and the name, shortened to the display length
    // (keeping at least the file name); empty for an empty entry.
    QString GetDisplayName(int index) const;

    // Shows the entries in the update's menu, from its item (the first entry's command) on,
    // in place of the entries shown before; with no entries the item reads "Recent files",
    // disabled. The update's item stays and becomes the first entry; each item added goes
    // through the hook, which connects it to its command.
    void UpdateMenu(CCmdUI& ui, const std::function<void(QAction*)>& hook) const;

private:
    unsigned int m_firstCommand;
    QString m_section;
    QString m_entryFormat;
    int m_maxDisplayLength;
    std::vector<QString> m_names;
};
