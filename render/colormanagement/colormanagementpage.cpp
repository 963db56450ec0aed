/*
 * Builds a page's controls on its first show event and sets the flag that HasWindow reports.
 */
#include "render/colormanagement/colormanagementpage.h"

CColorManagementPage::CColorManagementPage(QWidget* parent)
    : QWidget(parent)
{
}

void CColorManagementPage::showEvent(QShowEvent* event)
{
    if (!m_built) {
        m_built = true;
        OnInitDialog();
    }
    QWidget::showEvent(event);
}
