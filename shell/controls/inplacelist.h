#pragma once

#include "shell/controls/gridtypes.h"
#include "shell/controls/picklist.h"

#include <QStringList>

// The drop-down editor of list cells, and of text cells whose column has a list when the
// user opens them with Ctrl held: a pick list that pops up below the cell, follows the
// pointer, and ends at a click, at Enter, Tab or an arrow that leaves it, or at the first
// loss of the keyboard focus. It then reports the chosen row's value (or text) and the key
// that ended it to the grid in one EditResultEvent, and closes and deletes itself.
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
