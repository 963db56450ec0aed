#include "shell/controls/dialogopeningsize.h"

#include "shell/controls/dialogunits.h"

#include <QDialog>
#include <QEvent>

namespace {

// Sizes its dialog each time it is about to appear: only then are the dialog's contents and
// font final (pages are filled and texts set after construction).
class OpeningSizer : public QObject {
public:
    OpeningSizer(QDialog& dialog, const QSize& templateUnits)
        : QObject(&dialog)
        , m_dialog(dialog)
        , m_templateUnits(templateUnits)
    {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A spontaneous show is the window system restoring a window already sized.
        if (watched == &m_dialog && event->type() == QEvent::Show && !event->spontaneous())
            m_dialog.resize(OpeningSize(m_dialog, m_templateUnits));
        return false;
    }

private:
    QDialog& m_dialog;
    QSize m_templateUnits;
};

} // namespace

QSize OpeningSize(const QDialog& dialog, const QSize& templateUnits)
{
    const QSize designed = DialogUnitsToPixels(templateUnits, DialogBaseUnitsOf(dialog.font()));
    return dialog.size().expandedTo(dialog.sizeHint()).expandedTo(designed);
}

void OpenAtTemplateSize(QDialog& dialog, const QSize& templateUnits)
{
    new OpeningSizer(dialog, templateUnits);
}

void OpenAtLayoutSize(QDialog& dialog)
{
    OpenAtTemplateSize(dialog, QSize());
}
