/*
 * Shows three plain fields, enabled, softProofing and intent, as controls and copies the controls
 * back on apply. The fields are read once, when the dialog is built, so they must be set before
 * that. Applying ends in the sheet's own callback, whose answer becomes the page's answer.
 */
#include "render/colormanagement/colormanagementbasicsppg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace {

// The intents as the engines number them, in the order the list shows them.
constexpr std::array<std::int32_t, 4> kIntentsInListOrder = {0, 2, 1, 3};

} // namespace

CColorManagementBasicsPpg::CColorManagementBasicsPpg(QWidget* parent)
    : CColorManagementPage(parent)
{
    setWindowTitle(QStringLiteral("Basics"));
}

// The position is the index in the order table: intent 2 is found at position 1 and intent 1 at
// position 2.
int CColorManagementBasicsPpg::IntentPosition(std::int32_t intent)
{
    for (std::size_t n = 0; n < kIntentsInListOrder.size(); ++n) {
        if (kIntentsInListOrder[n] == intent)
            return int(n);
    }
    return -1;
}

// A combo box with no selection reports -1, which comes back as intent -1, so an unset intent
// survives a round trip through the page.
std::int32_t CColorManagementBasicsPpg::IntentAtPosition(int position)
{
    return position >= 0 && position < int(kIntentsInListOrder.size()) ? kIntentsInListOrder[std::size_t(position)] : -1;
}

void CColorManagementBasicsPpg::OnInitDialog()
{
    m_enable = new QCheckBox(QStringLiteral("&Enable Color Management"), this);
    m_enable->setObjectName(QStringLiteral("enable"));
    m_faithful = new QRadioButton(
        QStringLiteral("&View the most faithful image reproduction possible on the monitor, without regard to the printer"), this);
    m_faithful->setObjectName(QStringLiteral("faithful"));
    m_proof = new QRadioButton(QStringLiteral("View images on the monitor as they will appear when printed ('soft &proofing')"), this);
    m_proof->setObjectName(QStringLiteral("proof"));
    m_intent = new QComboBox(this);
    m_intent->setObjectName(QStringLiteral("intent"));
    // These texts must stay in the order of kIntentsInListOrder, as only the position links a text
    // to its intent.
    m_intent->addItems({QStringLiteral("Perceptual (recommended)"), QStringLiteral("Saturation"),
        QStringLiteral("Relative Colorimetric"), QStringLiteral("Absolute Colorimetric")});
    auto* intentLabel = new QLabel(QStringLiteral("Rendering &intent:"), this);
    intentLabel->setBuddy(m_intent);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_enable);
    column->addSpacing(fontMetrics().height());
    column->addWidget(m_faithful);
    column->addWidget(m_proof);
    column->addSpacing(fontMetrics().height());
    column->addWidget(intentLabel);
    column->addWidget(m_intent);
    column->addStretch(1);

    m_enable->setChecked(enabled != 0);
    (softProofing ? m_proof : m_faithful)->setChecked(true);
    // An intent the table lacks gives -1, which leaves the combo box without a selection.
    m_intent->setCurrentIndex(IntentPosition(intent));
    // The clicked signal comes from the user and not from setChecked, so the first enabling has to
    // be done by the direct call below.
    connect(m_enable, &QCheckBox::clicked, this, [this] { OnEnable(); });
    OnEnable();
}

void CColorManagementBasicsPpg::OnEnable()
{
    const bool on = m_enable->isChecked();
    m_faithful->setEnabled(on);
    m_proof->setEnabled(on);
    m_intent->setEnabled(on);
}

bool CColorManagementBasicsPpg::OnApply()
{
    // Without a window the controls were never created, and the fields keep the values they were
    // given.
    if (HasWindow()) {
        enabled = m_enable->isChecked() ? 1 : 0;
        // Greyed controls are read as well, so switching colour management off does not lose the
        // other two choices.
        softProofing = m_proof->isChecked() ? 1 : 0;
        intent = IntentAtPosition(m_intent->currentIndex());
    }
    // With no callback set, applying counts as successful.
    return !sheetApply || sheetApply();
}
