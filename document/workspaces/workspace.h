#pragma once

#include "document/detailfieldset.h"
#include "document/images/aspectratios.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

// What a new job file made under a code starts with: its guides, its detail fields and its
// template folders. Flags let any of the three fall back to the program-wide guides and
// fields, or to the job's own template folder.
struct Workspace {
    enum FlagBits : std::int32_t {
        kDefaultAspectRatios = 0x1,
        kDefaultDetailFields = 0x2,
        kJobTemplates = 0x4,
        kAllDefaults = kDefaultAspectRatios | kDefaultDetailFields | kJobTemplates,
    };

    QString Code;
    QString Description;
    std::int32_t Flags = kAllDefaults;
    AspectRatioSet AspectRatios;
    DetailFieldSet DetailFields;
    // Template folders separated by tabs.
    QString Templates;
};

// The program's workspaces in the user's order, found by code ignoring case, and whether the
// program asks for one when a job file is made. Kept in the profile section "Workspaces"
// with one numbered section per workspace below it. User-interface thread only.
class CWorkspaceList {
public:
    // Reads the list from the profile; the number of workspace sections it named.
    int Load();
    // Writes the list back, numbering the sections from 1 and deleting those left over from a
    // longer list.
    void Save() const;

    // Appends a copy; of two workspaces with the same code the later one is found.
    void Add(const Workspace& workspace);
    // Empties the list; the enabled flag stays.
    void Clear();
    bool Contains(const QString& code) const;
    // None for an unknown code.
    const Workspace* Find(const QString& code) const;

    int GetCount() const { return static_cast<int>(m_workspaces.size()); }
    const Workspace& GetAt(int index) const { return m_workspaces.at(static_cast<std::size_t>(index)); }

    bool Enabled = false;

private:
    static QString Key(const QString& code) { return code.toCaseFolded(); }

    std::vector<Workspace> m_workspaces;
    QHash<QString, int> m_index;
};

// The program's one list, empty and disabled until the start list loads it.
CWorkspaceList& GetWorkspaceList();
