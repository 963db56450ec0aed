/*
 * Builds a modal warning dialog completely during construction, so the caller only has to show it.
 * The icon and the message share the top row, with the details box and the button row below. The
 * widgets belong to the dialog through Qt's parent ownership and are not kept as members.
 */
#include "document/details/bugdialog.h"

#include "shell/controls/dialogopeningsize.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 48;
// The dialog's size in dialog units.
constexpr int kWidthUnits = 320;
constexpr int kHeightUnits = 177;

} // namespace

CBugDialog::CBugDialog(const QString& caption, const QString& message, const QString& details,
                       QWidget* parent)
    : QDialog(parent)
    , m_caption(caption)
    , m_message(message)
    , m_details(details)
{
    // Called from the body because it reads the three texts, which the initialisers must have
    // stored first.
    OnInitDialog();
}

CBugDialog::~CBugDialog() = default;

void CBugDialog::OnInitDialog()
{
    setWindowTitle(m_caption);
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kIconSize, kIconSize));
    picture->setAlignment(Qt::AlignTop);

    auto* message = new QLabel(m_message, this);
    message->setObjectName(QStringLiteral("message"));
    // QLabel would otherwise guess the format, and a message that looks like HTML would lose its
    // tags.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* details = new QPlainTextEdit(m_details, this);
    details->setObjectName(QStringLiteral("details"));
    details->setReadOnly(true);
    details->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    // A RejectRole button makes the box emit rejected, so this one connection is enough to close
    // the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(message, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The stretch of 1 gives the details box the spare height when the dialog grows.
    layout->addWidget(details, 1);
    layout->addWidget(buttons);

    OpenAtTemplateSize(*this, QSize(kWidthUnits, kHeightUnits));
}
