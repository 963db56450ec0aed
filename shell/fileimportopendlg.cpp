/*
 * Adds a row with a Setup button and a hint to the file-open dialog, and passes clicks on the
 * button to the virtual OnSetup. Filter supplies the text and CSV patterns that the constructor
 * gives to the base class.
 */
#include "shell/fileimportopendlg.h"

#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CFileImportOpenDlg::CFileImportOpenDlg(const QString& title, const QString& initialFolder, QWidget* parent)
    : CFileOpenDialog(title, initialFolder, parent, Filter())
{
    auto* controls = new QWidget(this);
    m_setup = new QPushButton(QStringLiteral("&Setup"), controls);
    // A default button would take the Enter meant for the file name.
    m_setup->setAutoDefault(false);
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_setup);
    row->addWidget(new QLabel(QStringLiteral("Press Setup to edit text import parameters"), controls), 1);
    AddTemplate(controls);
    // OnSetup is looked up at the time of the click, so a subclass's override runs although the
    // connection is made in this constructor.
    connect(m_setup, &QPushButton::clicked, this, [this] { OnSetup(); });
}

QString CFileImportOpenDlg::Filter()
{
    return LoadStringResource(IDS_TEXT_FILES) + QStringLiteral(" (*.txt;*.csv)|*.txt;*.csv|")
        + LoadStringResource(IDS_ALL_FILES) + QStringLiteral(" (*.*)|*.*||");
}

void CFileImportOpenDlg::OnSetup() {}
