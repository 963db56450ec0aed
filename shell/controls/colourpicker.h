#pragma once

#include "shell/controls/nmhdr.h"

#include <QColor>
#include <QPushButton>

#include <cstdint>

// A colour button: it shows its colour as a swatch and, when pressed, offers the colour
// dialog. Colours are OLE colours (0x00BBGGRR); kAutomatic stands for "no colour chosen",
// which the owner turns into its own default. After every colour the user takes (also one
// equal to the current) the owner hears NotifyChoice through notify, with the button's
// control id (dialogitem.h); a cancelled dialog changes nothing and reports nothing.
class CColourPicker : public QPushButton {
    Q_OBJECT

public:
    static constexpr std::uint32_t kAutomatic = 0xFF000000;
    static constexpr int NotifyChoice = 1;

    explicit CColourPicker(QWidget* parent = nullptr);

    // Shows colour (its high byte other than kAutomatic's is dropped) and repaints.
    void SetColour(std::uint32_t colour);
    std::uint32_t GetColour() const { return m_colour; }

signals:
    void notify(const NMHDR& header);

protected:
    // Asks the user for a colour starting at current; an invalid colour when cancelled.
    virtual QColor AskColour(const QColor& current);
    void paintEvent(QPaintEvent* event) override;

private:
    void OnClicked();
    QColor Shown() const;

    std::uint32_t m_colour = kAutomatic;
};
