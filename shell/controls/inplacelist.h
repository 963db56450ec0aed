#pragma once

#include "shell/controls/gridtypes.h"
#include "shell/controls/picklist.h"

#include <QStringList>

// Editing a list cell (or, with Ctrl held, a text cell whose column offers a list) drops a
// pick list under the cell that tracks the pointer. It is meant to be a quick choice, so
// it ends at the first decisive input: a click, Enter, Tab, an arrow key that leaves it, or
// the focus moving away. The grid then gets one EditResultEvent with the chosen value (or
// text) and the ending key, and the list deletes itself, as nothing else owns it.
class CInPlaceList : public CPickList {
    Q_OBJECT

public:
    // Rows carry the column list's values; the row whose value equals the cell's is current.
    // cellRect is in the grid's coordinates.
    CInPlaceList(QWidget* grid, const QRect& cellRect, int id, int row, int column, const GridTypes::ColumnList& list,
                 const oleauto::Variant& value, unsigned firstKey);
    // Rows carry texts; the row whose text equals the cell's is current.
    CInPlaceList(QWidget* grid, const QRect& cellRect, int id, int row, int column, const QStringList& texts,
                 const QString& text, unsigned firstKey);

    int Row() const { return m_row; }
    int Column() const { return m_column; }
    // The row that was current when the list opened; -1 when the cell matched none.
    int InitialRow() const { return m_initialRow; }
    // Reports the result, once.
    void EndEdit();

protected:
    void OnItemClicked(int index) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CInPlaceList(QWidget* grid, int id, int row, int column, int valueMode);
    void Open(QWidget* grid, const QRect& cellRect, const QStringList& texts);
    void EndWithKey(unsigned key);

    int m_id;
    int m_row;
    int m_column;
    // 1: the rows carry the column list's values; 0: they carry texts.
    int m_valueMode;
    int m_initialRow = -1;
    unsigned m_endKey = 0;
    bool m_reported = false;
};
