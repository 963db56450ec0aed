/*
 * Provides the file-open dialog on which other dialogs build, and the conversion of filters
 * separated by bars into Qt's form. The constructor applies title, folder and filters; a subclass
 * then adds its controls with AddTemplate before DoModal runs the dialog.
 */
#include "shell/fileopendialog.h"

#include "shell/modalrunner.h"

#include <QGridLayout>

QStringList NameFiltersOf(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList names;
    // Takes the parts in pairs. The closing "||" leaves empty parts at the end, and the first
    // empty description stops the loop.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts.at(i).isEmpty())
            break;
        QString description = parts.at(i);
        // Drops the patterns written in the description, since they are added again below: "Text
        // Files (*.txt;*.csv)" with "*.txt;*.csv" becomes "Text Files (*.txt *.csv)".
        const int open = description.lastIndexOf(u'(');
        if (open >= 0 && description.endsWith(u')'))
            description = description.left(open).trimmed();
        QString patterns = parts.at(i + 1);
        patterns.replace(u';', u' ');
        names.append(description + QStringLiteral(" (") + patterns + u')');
    }
    return names;
}

CFileOpenDialog::CFileOpenDialog(const QString& title, const QString& initialFolder, QWidget* parent,
                                 const QString& filter)
    : QFileDialog(parent)
    , m_title(title)
{
    // The program's own controls live inside the dialog, which only Qt's dialog allows.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    // Without a title of the caller's the dialog keeps its own.
    if (!m_title.isEmpty())
        setWindowTitle(m_title);
    if (!initialFolder.isEmpty())
        setDirectory(initialFolder);
    setNameFilters(NameFiltersOf(filter));
}

int CFileOpenDialog::DoModal()
{
    return RunModal(*this);
}

QString CFileOpenDialog::GetPathName() const
{
    // Gives an empty string when nothing is selected.
    return selectedFiles().value(0);
}

void CFileOpenDialog::AddTemplate(QWidget* controls)
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    // Uses a new row below the existing ones, across the full width.
    if (grid)
        grid->addWidget(controls, grid->rowCount(), 0, 1, grid->columnCount());
}
