#include "shell/editimagewait.h"

#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"

#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CWaitDlg::CWaitDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint)
    , m_continue(new QPushButton(tr("Continue"), this))
{
    setObjectName(QStringLiteral("IDD_%1").arg(IDD));
    OpenAtLayoutSize(*this);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(tr("Editing image(s) ... when finished click on Continue"), this);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    layout->addWidget(m_continue, 0, Qt::AlignHCenter);
    m_continue->setDefault(true);
    SetDialogItemId(m_continue, 1);
    connect(m_continue, &QPushButton::clicked, this, &QDialog::accept);
}

void CWaitDlg::Wait()
{
    // Modeless: the rest of the program keeps its events, timers and idle work, while the
    // parent, disabled by the caller, takes no input.
    setModal(false);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    if (QWidget* over = parentWidget())
        move(over->geometry().center() - rect().center());
    raise();
    activateWindow();
    loop.exec();
}
