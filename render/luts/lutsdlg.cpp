#include "render/luts/lutsdlg.h"

#include "document/images/lutlist.h"
#include "shell/modalrunner.h"

CLUTsDlg::CLUTsDlg(LutList& list, bool outputMode, const CObjectID& initialId, QWidget* parent)
    : QDialog(parent)
    , m_list(list)
    , m_outputMode(outputMode)
    , m_initialId(initialId)
{
    setWindowTitle(QStringLiteral("Look Up Table (LUT) Editor"));
}

void CLUTsDlg::accept()
{
    QDialog::accept();
}

std::optional<CObjectID> EditLuts(LutList& list, bool outputMode, const CObjectID& initialId, QWidget* parent)
{
    CLUTsDlg dialog(list, outputMode, initialId, parent);
    if (RunModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.SelectedId();
}
