#include "shell/notesdlg.h"

#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/dialogunits.h"
#include "shell/modalrunner.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// The dialog's and its box's sizes in dialog units: wide and tall enough for a page of notes.
constexpr int kDialogWidthUnits = 264;
constexpr int kDialogHeightUnits = 183;
constexpr int kEditWidthUnits = 250;
constexpr int kEditHeightUnits = 148;

} // namespace

CNotesDlg::CNotesDlg(const QString& notes, bool editable, QWidget* parent)
    : QDialog(parent)
    , m_notes(notes)
    , m_edit(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Notes"));
    SetDialogItemId(m_edit, IDC_NOTES);
    m_edit->setPlainText(m_notes);
    m_edit->setMinimumSize(DialogUnitsToPixels(QSize(kEditWidthUnits, kEditHeightUnits), DialogBaseUnits()));
    OpenAtTemplateSize(*this, QSize(kDialogWidthUnits, kDialogHeightUnits));

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_edit);
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_ok = AddOkCancelButtons(*this, *row);
    connect(m_ok, &QPushButton::clicked, this, &CNotesDlg::accept);
    column->addLayout(row);

    // The caret after the last character, nothing selected, so typing adds to the notes.
    m_edit->moveCursor(QTextCursor::End);
    m_edit->setFocus();
    if (!editable) {
        m_ok->hide();
        m_ok->setDefault(false);
        m_edit->setReadOnly(true);
    }
}

int CNotesDlg::DoModal()
{
    return RunModal(*this);
}

void CNotesDlg::accept()
{
    m_notes = m_edit->toPlainText();
    QDialog::accept();
}
