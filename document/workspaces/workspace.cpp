/*
 * Holds the workspaces in a vector that keeps their order and a hash from case-folded code to
 * vector position, and moves them to and from the profile. Load refills both through Add; Save
 * numbers the sections by vector order. Positions in the hash stay right because records are only
 * appended or cleared together with it.
 */
#include "document/workspaces/workspace.h"

#include "document/workspaces/workspaceprofile.h"
#include "document/workspaces/workspaceslog.h"
#include "foundation/files/propertybagreg.h"
#include "registry/profile.h"
#include "win/win32error.h"

namespace {

const QString kSection = QStringLiteral("Workspaces");

QString WorkspaceSection(int number)
{
    // Number 3 gives "Workspaces\Workspace3", a section below the one that holds the count.
    return QStringLiteral("%1\\Workspace%2").arg(kSection).arg(number);
}

} // namespace

int CWorkspaceList::Load()
{
    // The present value is the default, so a profile without the entry leaves the flag unchanged.
    Enabled = GetProfileInt(kSection, QStringLiteral("Enabled"), Enabled ? 1 : 0) != 0;
    Clear();
    const int count = GetProfileInt(kSection, QStringLiteral("Count"), 0);
    for (int number = 1; number <= count; ++number) {
        const QString section = WorkspaceSection(number);
        // A fresh record for each section: the two binary readers leave their set untouched when
        // there is no value, and a reused record would carry over the previous workspace's.
        Workspace workspace;
        workspace.Code = GetProfileString(section, QStringLiteral("Code"));
        workspace.Description = GetProfileString(section, QStringLiteral("Description"));
        workspace.Flags = GetProfileInt(section, QStringLiteral("Flags"), Workspace::kAllDefaults);
        ReadProfileAspectRatios(section, QStringLiteral("AspectRatios"), workspace.AspectRatios);
        ReadProfileWorkspaceDetailFields(section, QStringLiteral("DetailFields"), workspace.DetailFields);
        workspace.Templates = GetProfileString(section, QStringLiteral("Templates"));
        Add(workspace);
    }
    return count;
}

void CWorkspaceList::Save() const
{
    WriteProfileInt(kSection, QStringLiteral("Enabled"), Enabled ? 1 : 0);
    int number = 0;
    for (const Workspace& workspace : m_workspaces) {
        const QString section = WorkspaceSection(++number);
        WriteProfileString(section, QStringLiteral("Code"), workspace.Code);
        WriteProfileString(section, QStringLiteral("Description"), workspace.Description);
        WriteProfileInt(section, QStringLiteral("Flags"), workspace.Flags);
        WriteProfileAspectRatios(section, QStringLiteral("AspectRatios"), workspace.AspectRatios);
        WriteProfileWorkspaceDetailFields(section, QStringLiteral("DetailFields"), workspace.DetailFields);
        WriteProfileString(section, QStringLiteral("Templates"), workspace.Templates);
    }
    // The old count has to be read before the new one replaces it. With 5 stored and 3 in the
    // list, sections 4 and 5 are deleted below.
    const int before = GetProfileInt(kSection, QStringLiteral("Count"), 0);
    WriteProfileInt(kSection, QStringLiteral("Count"), number);
    // Sections of a longer list would come back as workspaces if the count grew again.
    for (int stale = number + 1; stale <= before; ++stale) {
        const QString key = registry::GetProfileKeyPath() + u'\\' + WorkspaceSection(stale);
        // A failed deletion is logged and the loop goes on to the next section.
        if (const DWORD error = DeleteRegistryKeyTree(HKEY_CURRENT_USER, key); error != ERROR_SUCCESS)
            qCWarning(lcWorkspaces) << "cannot delete the workspace section" << key << "error" << error;
    }
}

void CWorkspaceList::Add(const Workspace& workspace)
{
    m_workspaces.push_back(workspace);
    // Inserting an existing key replaces its position, so Find gives the later workspace while
    // GetAt still reaches both.
    m_index.insert(Key(workspace.Code), static_cast<int>(m_workspaces.size() - 1));
}

void CWorkspaceList::Clear()
{
    m_index.clear();
    m_workspaces.clear();
}

bool CWorkspaceList::Contains(const QString& code) const
{
    return m_index.contains(Key(code));
}

const Workspace* CWorkspaceList::Find(const QString& code) const
{
    const auto it = m_index.constFind(Key(code));
    // The pointer leads into the vector: a later Add may move the records, and Clear or Load
    // destroys them.
    return it == m_index.constEnd() ? nullptr : &m_workspaces[static_cast<std::size_t>(*it)];
}

CWorkspaceList& GetWorkspaceList()
{
    static CWorkspaceList list;
    return list;
}
