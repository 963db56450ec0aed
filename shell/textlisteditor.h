#pragma once

#include "shell/controls/gridctrl.h"

#include <QStringList>
#include <QWidget>

class QPushButton;

// The item ids of a list editor's grid and buttons; a browse id of 0 means no "..." button.
struct TextListEditorIds {
    int grid;
    int up;
    int down;
    int add;
    int remove;
    int browse;
};

// An ordered list of texts on a grid, one row per text, with the buttons that move the
// current row up and down, append a row and edit it at once, delete the current row and,
// for folder lists, pick a folder for it. The dialogs that edit folder lists and group rows
// all work this way, so they share it. Nothing is checked: empty and repeated texts stay.
class CTextListEditor : public QWidget {
    Q_OBJECT

public:
    explicit CTextListEditor(const TextListEditorIds& ids, QWidget* parent = nullptr);
    ~CTextListEditor() override;

    // One row per text, in order; the rows held before go.
    void SetTexts(const QStringList& texts);
    // The text of every row, top to bottom, a running edit taken first.
    QStringList Texts();

    CGridCtrl& Grid() { return m_grid; }
    QPushButton* Button(int id) const;

    void OnAdd();
    void OnRemove();
    void OnBrowse();
    void OnMoveUp();
    void OnMoveDown();

private:
    void SetUpGrid();
    int CurrentRow() const;
    void MoveCurrentRow(int by);
    // Remove and "..." need a current row; up one below the first, down one above the last.
    void UpdateButtons();
    void OnGridNotify(const CGridCtrl::NotifyRecord& record);

    CGridCtrl m_grid;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_browse = nullptr;
};
