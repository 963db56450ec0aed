/*
 * Builds the OK and Cancel pair, owned by the dialog; AddOkCancelRow reuses AddOkCancelButtons and
 * adds the accept connection.
 */
#include "shell/controls/dialogbuttons.h"

#include "shell/controls/dialogitem.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

constexpr int kOkId = 1;
constexpr int kCancelId = 2;

} // namespace

QPushButton* AddOkCancelButtons(QDialog& dialog, QHBoxLayout& row)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    SetDialogItemId(ok, kOkId);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    SetDialogItemId(cancel, kCancelId);
    row.addWidget(ok);
    row.addWidget(cancel);
    // Only Cancel is connected here; OK does nothing until the caller connects the button
    // returned.
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return ok;
}

QPushButton* AddOkCancelRow(QDialog& dialog, QBoxLayout& column)
{
    auto* row = new QHBoxLayout;
    // The stretch comes before the buttons and so pushes them to the right.
    row->addStretch();
    QPushButton* ok = AddOkCancelButtons(dialog, *row);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // The column takes ownership of the row here.
    column.addLayout(row);
    return ok;
}
