// The form pages' three commands on the frame's selection.
#include "groups/form/groupformframe.h"

#include "document/groups/groupversions.h"
#include "document/thedocument.h"
#include "foundation/errors/messagepresenter.h"
#include "groups/form/groupformlog.h"
#include "groups/form/groupversiondlg.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/modalrunner.h"

#include <map>
#include <set>

namespace {

// What the selected entries' versions and pages have in common: each text that differs
// between them is empty, and the exclusion is kept only when all agree.
struct CommonDetails {
    // Starts as the first entry's values and only loses what later entries disagree with.
    CGroupVersion version;
    GroupInfo info;
    // True when at least one entry is a numbered version and not a page's own row, which is
    // version 0.
    bool anyNumbered = false;
};

CommonDetails CommonOf(CTheDocument& document, const GroupVersionRefs& selection)
{
    CommonDetails common;
    bool first = true;
    // A cleared text cannot come back: for "A", "B", "A" the second entry empties it, and the
    // third differs from the empty text and clears it again. Empty therefore means either
    // differing or empty throughout, so an edit has to be told by the dialog's change bits and not
    // by the text.
    const auto keep = [](QString& shared, const QString& own) {
        if (shared != own)
            shared.clear();
    };
    for (const GroupVersionRef& entry : selection) {
        const CGroupVersion version = document.GetGroupVersions(entry.GroupID).GetVersion(entry.Version);
        const GroupInfo info = document.GetGroupInfo(entry.GroupID);
        common.anyNumbered = common.anyNumbered || entry.Version != 0;
        if (first) {
            common.version = version;
            common.info = info;
            first = false;
            continue;
        }
        keep(common.version.Code, version.Code);
        keep(common.version.Description, version.Description);
        keep(common.version.PageLayout, version.PageLayout);
        keep(common.version.NameFormat, version.NameFormat);
        // false is both the mixed result and a shared false: true, true, false ends as false, and
        // false, true stays false.
        if (common.version.ExcludeOnline != version.ExcludeOnline)
            common.version.ExcludeOnline = false;
        keep(common.info.first, info.first);
        keep(common.info.second, info.second);
    }
    return common;
}

// Copies into target what the user changed; a page's own version has no code or description.
void ApplyChanges(CGroupVersion& target, const CGroupVersion& edited, std::uint32_t changed, bool numbered)
{
    // numbered is false for a page's own row, so in a mixed selection an edited code reaches the
    // versions alone.
    if (numbered && (changed & CGroupVersionDlg::kChangedCode))
        target.Code = edited.Code;
    if (numbered && (changed & CGroupVersionDlg::kChangedDescription))
        target.Description = edited.Description;
    if (changed & CGroupVersionDlg::kChangedPageLayout)
        target.PageLayout = edited.PageLayout;
    if (changed & CGroupVersionDlg::kChangedNameFormat)
        target.NameFormat = edited.NameFormat;
    if (changed & CGroupVersionDlg::kChangedExcludeOnline)
        target.ExcludeOnline = edited.ExcludeOnline;
}

} // namespace

void CGroupFormFrame::OnSetDetails()
{
    if (m_selection.empty() || !m_document)
        return;
    const CommonDetails common = CommonOf(*m_document, m_selection);
    // One numbered entry is enough for the version form of the dialog; ApplyChanges() later
    // withholds code and description from the pages' own rows.
    CGroupVersionDlg dialog(m_document, common.version, common.info.first, common.info.second,
        common.anyNumbered ? CGroupVersionDlg::kVersionDetails : CGroupVersionDlg::kPageDetails, this);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    const std::uint32_t changed = dialog.GetChanged();
    // Each entry reads its page afresh, so a page's own row and its versions selected together
    // all take their changes.
    for (const GroupVersionRef& entry : m_selection) {
        // stored stays untouched as the measure of whether anything changed; versions is the
        // working copy that target points into.
        const CGroupVersions stored = m_document->GetGroupVersions(entry.GroupID);
        CGroupVersions versions = stored;
        CGroupVersion* target = &versions.Default;
        if (entry.Version != 0) {
            const auto found = versions.Versions.find(entry.Version);
            if (found == versions.Versions.end()) {
                // Made up here it would stand in the versions but not in their order, a record
                // the page could no longer be read back as.
                qCWarning(lcGroupForm) << "Version" << entry.Version << "of group page" << entry.GroupID
                                       << "is gone; its details were not set";
                continue;
            }
            target = &found->second;
        }
        ApplyChanges(*target, dialog.GetVersion(), changed, entry.Version != 0);
        // Writes only on a real difference, so retyping the same text causes no SetGroupVersions
        // call.
        if (!(stored.Default == versions.Default) || !stored.EqualVersions(versions))
            m_document->SetGroupVersions(entry.GroupID, versions);
        // The sub-type belongs to the page, not to a version, and info.first is carried over. With
        // two versions of one page selected, the first entry writes it and the second finds
        // updated equal to info and skips.
        if (changed & CGroupVersionDlg::kChangedSubType) {
            const GroupInfo info = m_document->GetGroupInfo(entry.GroupID);
            const GroupInfo updated(info.first, dialog.GetSubType());
            if (updated != info)
                m_document->SetGroupDescription(entry.GroupID, updated);
        }
    }
}

void CGroupFormFrame::OnNewVersion()
{
    if (m_selection.empty() || !m_document)
        return;
    CGroupVersion start = CommonOf(*m_document, m_selection).version;
    // Layout, name format and exclusion may serve as shared starting values; code and description
    // tell one version from another, so the new one starts without them.
    start.Code.clear();
    start.Description.clear();
    CGroupVersionDlg dialog(m_document, start, QString(), QString(), CGroupVersionDlg::kNewVersion, this);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    // A set, so that a page selected through its own row and two versions gets one new version,
    // not three.
    std::set<CObjectID> pages;
    for (const GroupVersionRef& entry : m_selection)
        pages.insert(entry.GroupID);
    for (const CObjectID& page : pages) {
        CGroupVersions versions = m_document->GetGroupVersions(page);
        versions.AddVersion(dialog.GetVersion());
        m_document->SetGroupVersions(page, versions);
    }
}

void CGroupFormFrame::OnRemoveVersion()
{
    if (m_selection.empty() || !m_document)
        return;
    if (ShowMessage(LoadStringResource(IDS_REMOVE_VERSIONS), QMessageBox::Question,
            QMessageBox::Yes | QMessageBox::No, this)
        != QMessageBox::Yes)
        return;
    // Gathers a page's removals in one record: versions 2 and 3 of the same page end in one
    // SetGroupVersions call, made after the walk over m_selection is done.
    std::map<CObjectID, CGroupVersions> changed;
    for (const GroupVersionRef& entry : m_selection) {
        // A page's own row is not removed; a page selected only by it never enters the map and is
        // not written.
        if (entry.Version == 0)
            continue;
        auto page = changed.find(entry.GroupID);
        if (page == changed.end())
            page = changed.emplace(entry.GroupID, m_document->GetGroupVersions(entry.GroupID)).first;
        page->second.RemoveVersion(entry.Version);
    }
    for (const auto& [page, versions] : changed)
        m_document->SetGroupVersions(page, versions);
}
