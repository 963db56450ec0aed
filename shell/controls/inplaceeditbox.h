#pragma once

#include "shell/controls/gridtypes.h"

#include <QLineEdit>

// What the three edit-box editors of grid cells share: an edit box laid exactly over the
// cell, started by the key that began the editing, ended by the first loss of the keyboard
// focus. A key that leaves the cell (Tab, Enter, the arrows and page keys) gives the focus
// back to the grid, and the editor then reports its text and that key to its parent in one
// EditResultEvent; the grid decides from the key where the focus goes next. The editor closes and deletes itself
// afterwards, so whoever made it keeps no pointer to it.
class CInPlaceEditBox : public QLineEdit {
    Q_OBJECT

public:
    int Row() const { return m_row; }
    int Column() const { return m_column; }

protected:
    // rect is in the parent's coordinates; alignment the cell text's horizontal alignment.
    CInPlaceEditBox(QWidget* parent, const QRect& rect, Qt::Alignment alignment, int id, int row, int column);

    // Shows the text and sets the start state for the first key: the character typed to
    // start editing, 1 for the mouse, 32 for F2 or Space, or the key that ended the editor
    // before. Called by each editor's constructor once it can answer the virtuals below.
    void Start(const QString& shown, unsigned firstKey);

    // The text Escape puts back.
    virtual QString InitialText() const = 0;
    // The text the report carries, in carriage-return form.
    virtual QString ResultText() const = 0;
    // Whether a typed character is taken; a refused one beeps.
    virtual bool AcceptsCharacter(QChar) const { return true; }
    // Keys an editor handles beyond the common ones; true when handled.
    virtual bool HandleOwnKey(QKeyEvent*) { return false; }
    // After a key has changed the text.
    virtual void TextTyped() {}

    // Ends editing with the key: the focus goes back to the grid.
    void EndWithKey(unsigned key);
    void TypeCharacter(QChar character);

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Report();

    int m_row;
    int m_column;
    int m_id;
    unsigned m_endKey = 0;
    // Left and Right leave the cell, until the caret has been moved within the text.
    bool m_arrowsLeave = true;
    bool m_reported = false;
};
