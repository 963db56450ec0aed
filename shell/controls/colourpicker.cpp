/*
 * Keeps the colour as one number with red in the low byte and converts to QColor only for
 * painting, the tooltip and the dialog. A click goes through AskColour and SetColour before notify
 * is emitted, so a listener already reads the new colour.
 */
#include "shell/controls/colourpicker.h"

#include "shell/controls/dialogitem.h"

#include <QColorDialog>
#include <QPainter>

CColourPicker::CColourPicker(QWidget* parent)
    : QPushButton(parent)
{
    setToolTip(tr("Automatic"));
    connect(this, &QPushButton::clicked, this, &CColourPicker::OnClicked);
}

void CColourPicker::SetColour(std::uint32_t colour)
{
    // kAutomatic is tested first because the mask would turn it into 0, plain black.
    m_colour = colour == kAutomatic ? kAutomatic : colour & 0x00FFFFFF;
    setToolTip(m_colour == kAutomatic ? tr("Automatic") : Shown().name());
    update();
}

QColor CColourPicker::AskColour(const QColor& current)
{
    return QColorDialog::getColor(current, this);
}

// Automatic shows as black, the colour it is stored as by its owners.
QColor CColourPicker::Shown() const
{
    if (m_colour == kAutomatic)
        return Qt::black;
    return QColor(int(m_colour & 0xFF), int((m_colour >> 8) & 0xFF), int((m_colour >> 16) & 0xFF));
}

void CColourPicker::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // drawRect reaches one pixel further right and down than the rectangle, so the 6 there leaves
    // the same 5 pixel margin as on the other sides.
    const QRect swatch = rect().adjusted(5, 5, -6, -6);
    painter.fillRect(swatch, isEnabled() ? Shown() : palette().color(QPalette::Disabled, QPalette::Button));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(swatch);
}

void CColourPicker::OnClicked()
{
    const QColor chosen = AskColour(Shown());
    if (!chosen.isValid())
        return;
    // Red 255, green 128, blue 0 becomes 0x000080FF.
    SetColour(std::uint32_t(chosen.red()) | std::uint32_t(chosen.green()) << 8 | std::uint32_t(chosen.blue()) << 16);
    emit notify(NMHDR{this, DialogItemId(this), NotifyChoice});
}
