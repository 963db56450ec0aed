#include "mainframe/recentfilelist.h"

#include "shell/commandtarget.h"

#include "document/jobpaths.h"
#include "foundation/files/filesystem.h"
#include "registry/profile.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The text the File menu's item has while the list is empty.
const QString kEmptyListText = QStringLiteral("Recent files");

// The name shortened to at most length characters: the start up to the first separator,
// "...", and as many of the last elements as fit; the last element alone when even that
// does not fit.
QString AbbreviateName(const QString& name, int length)
{
    if (name.size() <= length)
        return name;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList elements = name.split(separators);
    if (elements.size() < 2)
        return name;
    const QString head = elements.front() + u'/' + QStringLiteral("...");
    QString tail = elements.back();
    for (auto it = elements.rbegin() + 1; it != elements.rend() - 1; ++it) {
        const QString longer = *it + u'/' + tail;
        if (head.size() + 1 + longer.size() > length)
            break;
        tail = longer;
    }
    return head.size() + 1 + tail.size() <= length ? head + u'/' + tail : elements.back();
}

// The form in which an entry keeps the name: a job file's full path, an SQL job's name as it is.
QString EntryOf(const QString& name)
{
    QString entry = name;
    if (IsJobFilePath(name))
        MakeFullPath(entry);
    return entry;
}

// Whether the kept entry names the same job as the entry form of a name: a job file without
// regard to case, an SQL job exactly.
bool SameJob(const QString& kept, const QString& entry)
{
    return kept.compare(entry, IsJobFilePath(entry) ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

} // namespace

CMyRecentFileList::CMyRecentFileList(unsigned int firstCommand, const QString& section, const QString& entryFormat,
                                     int size, int maxDisplayLength)
    : m_firstCommand(firstCommand)
    , m_section(section)
    , m_entryFormat(entryFormat)
    , m_maxDisplayLength(maxDisplayLength)
    , m_names(static_cast<std::size_t>(std::max(size, 1)))
{
}

void CMyRecentFileList::Add(const QString& name)
{
    const QString entry = EntryOf(name);
    // The last entry is never searched: it is the one that goes when the name is new.
    std::size_t position = 0;
    while (position + 1 < m_names.size() && !SameJob(m_names[position], entry))
        ++position;
    for (; position > 0; --position)
        m_names[position] = m_names[position - 1];
    m_names[0] = entry;
}

void CMyRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    m_names.erase(m_names.begin() + index);
    m_names.emplace_back();
}

void CMyRecentFileList::Remove(const QString& name)
{
    const QString entry = EntryOf(name);
    for (int index = GetSize() - 1; index >= 0; --index) {
        if (SameJob(m_names[index], entry))
            Remove(index);
    }
}

void CMyRecentFileList::ReadList()
{
    for (int i = 0; i < GetSize(); ++i)
        m_names[i] = GetProfileString(m_section, m_entryFormat.arg(i + 1));
}

void CMyRecentFileList::WriteList() const
{
    DeleteProfileSection(m_section);
    for (int i = 0; i < GetSize(); ++i) {
        if (!m_names[i].isEmpty())
            WriteProfileString(m_section, m_entryFormat.arg(i + 1), m_names[i]);
    }
}

QString CMyRecentFileList::GetDisplayName(int index) const
{
    if (index < 0 || index >= GetSize() || m_names[index].isEmpty())
        return QString();
    QString shown = AbbreviateName(m_names[index], m_maxDisplayLength);
    shown.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

void CMyRecentFileList::UpdateMenu(CCmdUI& ui, const std::function<void(QAction*)>& hook) const
{
    QAction* first = ui.GetAction();
    QMenu* menu = ui.GetMenu();
    if (!first || !menu)
        return;
    for (QAction* item : menu->actions()) {
        const unsigned int id = CommandIdOf(item);
        if (item != first && id > m_firstCommand && id < m_firstCommand + m_names.size()) {
            menu->removeAction(item);
            delete item;
        }
    }
    // The entries shown end at the first empty one.
    if (m_names.front().isEmpty()) {
        first->setText(kEmptyListText);
        ui.Enable(false);
        return;
    }
    first->setText(GetDisplayName(0));
    const QList<QAction*> items = menu->actions();
    QAction* before = items.value(items.indexOf(first) + 1, nullptr);
    for (int i = 1; i < GetSize() && !m_names[i].isEmpty(); ++i) {
        auto* item = new QAction(GetDisplayName(i), menu);
        item->setData(m_firstCommand + i);
        menu->insertAction(before, item);
        if (hook)
            hook(item);
    }
}
