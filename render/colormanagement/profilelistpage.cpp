/*
 * Runs the list of a colour page. A move by the user arrives through the list's callback, is
 * turned into a landing line, and ends with that line becoming current, a file being picked from
 * disk, or the earlier line being shown again. The current line is kept apart from what the list
 * displays, so a cancelled move only has to put the display back. The controls are made when the
 * page is first shown, and the methods that use them must not be called before that.
 */
#include "render/colormanagement/profilelistpage.h"

#include "render/colormanagement/ellipsistext.h"
#include "render/colormanagement/profilelinecombo.h"
#include "render/colormanagement/profileread.h"
#include "render/colorprofilefiles.h"

#include "foundation/errors/messagepresenter.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/drawtext.h"

#include <QApplication>

#include <algorithm>

CProfileListPage::CProfileListPage(QWidget* parent)
    : CColorManagementPage(parent)
{
}

const QString& CProfileListPage::NoteText() const
{
    return m_note->Text();
}

const QString& CProfileListPage::PathText() const
{
    return m_path->Text();
}

void CProfileListPage::showEvent(QShowEvent* event)
{
    // Built ahead of the base call, during which the page lays them out; the check keeps a later
    // show from building a second set.
    if (!HasWindow()) {
        m_list = new ProfileLineCombo(this);
        m_list->setObjectName(QStringLiteral("profiles"));
        m_note = new EllipsisText(DT_END_ELLIPSIS, this);
        m_path = new EllipsisText(DT_END_ELLIPSIS | DT_PATH_ELLIPSIS, this);
        m_list->onMove = [this](int previous, int chosen) { OnMove(previous, chosen); };
    }
    CColorManagementPage::showEvent(event);
}

void CProfileListPage::SetCurrentLine(int line)
{
    // Stored before OnCurrentLineChanged, so the page already reads the new line there.
    m_current = line >= 0 && line < m_list->count() ? line : -1;
    m_list->ShowLine(m_current);
    const QString path = m_current < 0 ? QString() : LinePath(m_current);
    m_path->SetText(path.isEmpty() ? QString() : ResolvedProfilePath(path));
    OnCurrentLineChanged();
}

int CProfileListPage::InsertPosition(int position) const
{
    const int lines = m_list->count();
    // With 5 lines, -1 and 6 both give 4, in front of the last line, while 5 is accepted and
    // appends. An empty list gives 0, not -1.
    return position < 0 || position > lines ? std::max(0, lines - 1) : position;
}

int CProfileListPage::ChooseProfileLine(const QString& path, bool skipClassCheck, bool lenient)
{
    int line = -1;
    for (int n = 0; n < m_list->count() && line < 0; ++n) {
        const QString linePath = LinePath(n);
        if (!linePath.isEmpty() && linePath.compare(path, Qt::CaseInsensitive) == 0)
            line = n;
    }
    // A negative result goes straight back to the caller and the current line stays as it was.
    if (line < 0)
        line = AddProfile(-1, path, skipClassCheck, lenient);
    if (line >= 0)
        SetCurrentLine(line);
    return line;
}

void CProfileListPage::SetNote(const QString& text)
{
    m_note->SetText(text);
}

void CProfileListPage::OnMove(int previous, int chosen)
{
    m_path->update();
    if (chosen < 0 || chosen >= m_list->count()) {
        SetCurrentLine(-1);
        return;
    }
    const int line = m_list->LandingLine(previous, chosen);
    // Only the display has moved so far, so showing the previous line undoes the move completely.
    if (line < 0) {
        m_list->ShowLine(previous);
        return;
    }
    if (IsLoadLine(line)) {
        LoadFile(previous);
        return;
    }
    SetCurrentLine(line);
}

void CProfileListPage::LoadFile(int previous)
{
    QString path;
    if (!BrowseColorProfile(path, this)) {
        m_list->ShowLine(previous);
        return;
    }
    const int chosen = ChooseFile(path);
    // ChooseFile has already made the new line current.
    if (chosen >= 0)
        return;
    QApplication::beep();
    unsigned text = 0;
    switch (chosen) {
    case kProfileRefused: text = RefusedProfileString(); break;
    case kProfileInvalid: text = IDS_NOT_AN_ICC_PROFILE; break;
    case kProfileUnreadable: text = IDS_PROFILE_NOT_ACCESSIBLE; break;
    default: break;
    }
    // A result without a text of its own gives the beep alone.
    if (text)
        ShowMessage(LoadStringResource(text), QMessageBox::Warning, QMessageBox::Ok, this);
    m_list->ShowLine(previous);
}
