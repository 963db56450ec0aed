#pragma once

#include "shell/controls/inplaceeditbox.h"

// The editor of text, string, integer and real cells. Integer and real cells filter what is
// typed; cells that may hold several lines take Shift+Enter (or Enter on the keypad) as a line
// break. The box widens as the text grows, up to the right edge of the grid, and never
// narrows. Its clipboard carries line breaks as CR LF.
class CInPlaceEdit : public CInPlaceEditBox {
    Q_OBJECT

public:
    // What typed characters are taken.
    enum CharacterFilter { AnyCharacter = 0, IntegerCharacters = 1, RealCharacters = 2 };

    // text in carriage-return form; it is shown with pilcrows.
    CInPlaceEdit(QWidget* parent, const QRect& rect, Qt::Alignment alignment, int id, int row, int column,
                 const QString& text, unsigned firstKey, int filter, bool multiLine);

    // The box's clipboard commands.
    void Copy();
    void Cut();
    void Paste();

protected:
    QString InitialText() const override;
    QString ResultText() const override;
    bool AcceptsCharacter(QChar character) const override;
    bool HandleOwnKey(QKeyEvent* event) override;
    void TextTyped() override;

private:
    bool PlaceSelectionOnClipboard();

    QString m_initialText;
    int m_filter;
    bool m_multiLine;
    // The cell's rectangle in the parent; its right edge follows the text.
    QRect m_cellRect;
};
