#pragma once

#include "render/colormanagement/colormanagementpage.h"

#include <QString>

class EllipsisText;
class ProfileLineCombo;

// What the two colour pages with a list of profiles share: the list, the note on the chosen
// line and its path, and how a move in the list goes: separators are stepped over, and the
// "Load..." line lets the user add a file of their own.
class CProfileListPage : public CColorManagementPage {
public:
    explicit CProfileListPage(QWidget* parent);

    // The line chosen, -1 none.
    int CurrentLine() const { return m_current; }

    ProfileLineCombo& List() const { return *m_list; }

    // Adds a line for the profile file at the position (-1: before "Load..."): the line, or a
    // ProfileReadResult. A strict call takes only the page's kinds of profile, the class
    // unchecked when skipped; a lenient one takes any file.
    virtual int AddProfile(int position, const QString& path, bool skipClassCheck, bool lenient) = 0;

    const QString& NoteText() const;
    const QString& PathText() const;

protected:
    // The page builds its own controls in OnInitDialog; the list, note and path exist already
    // then, for it to lay out.
    void showEvent(QShowEvent* event) override;

    virtual bool IsLoadLine(int line) const = 0;
    // Adds and chooses a file the user picked; the line, or a ProfileReadResult.
    virtual int ChooseFile(const QString& path) = 0;
    // The message for a picked file that is a profile of a kind the page does not take.
    virtual unsigned RefusedProfileString() const = 0;
    // The line became current (or none did): the page shows what goes with it.
    virtual void OnCurrentLineChanged() = 0;
    // The path of the line, as the line keeps it.
    virtual QString LinePath(int line) const = 0;

    void SetCurrentLine(int line);
    // Where a line added at the position goes: a position outside the list means just before
    // its last line, "Load...".
    int InsertPosition(int position) const;
    // Chooses the first line of the profile (the path as lines keep it, any case), adding the
    // file when no line has it: the line, or why the file was not added.
    int ChooseProfileLine(const QString& path, bool skipClassCheck, bool lenient);
    void SetNote(const QString& text);

    EllipsisText* m_note = nullptr;
    EllipsisText* m_path = nullptr;

private:
    void OnMove(int previous, int chosen);
    void LoadFile(int previous);

    ProfileLineCombo* m_list = nullptr;
    int m_current = -1;
};
