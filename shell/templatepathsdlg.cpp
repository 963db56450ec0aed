#include "shell/templatepathsdlg.h"

#include "foundation/text/fieldtext.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/modalrunner.h"
#include "shell/textlisteditor.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr QChar kSeparator = u'\t';

QStringList SplitFolders(QString list)
{
    QStringList folders;
    while (!list.isEmpty())
        folders.append(TrimBlanks(ExtractField(list, kSeparator)));
    return folders;
}

} // namespace

CTemplatePathsDlg::CTemplatePathsDlg(QString& text)
    : m_text(text)
{
    setWindowTitle(tr("Template Paths"));
    OpenAtLayoutSize(*this);
    m_editor = new CTextListEditor({IDC_PATHS, IDC_UP, IDC_DOWN, IDC_NEW, IDC_REMOVE, IDC_BROWSE});
    auto* label = new QLabel(tr("&Paths"));
    label->setBuddy(&m_editor->Grid());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_editor, 1);
    AddOkCancelRow(*this, *layout);

    m_editor->SetTexts(SplitFolders(m_text));
}

CTemplatePathsDlg::~CTemplatePathsDlg() = default;

int CTemplatePathsDlg::DoModal()
{
    const int result = RunModal(*this);
    if (result == QDialog::Accepted)
        m_text = m_editor->Texts().join(kSeparator);
    return result;
}
