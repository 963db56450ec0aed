// The correction bar's list of the job's image views: filling it, choosing, adding, removing
// and renaming views.
#include "images/imagecorrectdlg.h"

#include "document/images/imageevents.h"
#include "document/thedocument.h"
#include "foundation/errors/messagepresenter.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/gridcellvalue.h"
#include "shell/controls/menulist.h"
#include "shell/modalrunner.h"

#include <QApplication>
#include <QInputDialog>
#include <QPointer>

// Refills the list from the document and keeps the choice where it can: first the view whose id
// equals select, else the one whose code matches m_currentViewCode, else the default entry.
// OnViewChanged runs only if the chosen id really differs, so a reload that ends on the same view
// tells nobody.
void CImageCorrectDlg::ReloadImageViews(const CObjectID& select)
{
    // Read before RemoveAll, because the comparison at the end needs the value the list had on
    // entry.
    const QString before = FormatStringValue(m_viewList->GetValue());
    const ImageViewSets views = m_document->GetImageViewSets();
    m_viewList->RemoveAll();
    for (auto view = views.cbegin(); view != views.cend(); ++view)
        m_viewList->AddItem(oleauto::Variant(QString(view.value())), view.key(),
                            !select.isEmpty() && view.value() == select);
    m_viewList->SortItems();
    // Inserted after the sort, so that the default entry stands first whatever the codes are. Its
    // value is the empty string.
    m_viewList->InsertItem(0, oleauto::Variant(QString()), LoadStringResource(IDS_DEFAULT_IMAGE_VIEW));
    if (!m_viewList->HasCurrent()) {
        QString found;
        for (auto view = views.cbegin(); view != views.cend(); ++view) {
            if (!m_currentViewCode.isEmpty() && view.key().compare(m_currentViewCode, Qt::CaseInsensitive) == 0)
                found = view.value();
        }
        // With no match, found is still empty, which is the default entry's value. This is the
        // path after a removal, when the old code is no longer among the views.
        m_viewList->SetValue(oleauto::Variant(found));
    }
    m_viewList->setEnabled(!views.isEmpty());
    m_viewList->update();
    if (FormatStringValue(m_viewList->GetValue()) != before)
        OnViewChanged();
}

void CImageCorrectDlg::OnViewChanged()
{
    // An empty id means the default entry. Id and code are both set before Reselect and the event,
    // so whatever these reach sees the new choice.
    m_currentViewId = FormatStringValue(m_viewList->GetValue());
    m_currentViewCode = m_currentViewId.isEmpty() ? QString() : m_viewList->CurrentText();
    Reselect();
    ImageViewSelectEvent selected(m_currentViewId);
    m_document->Fire(selected);
}

// The text is both input and output: it fills the box at first and is overwritten only when the
// box is accepted.
bool CImageCorrectDlg::AskText(const QString& label, QString& text)
{
    // The focus goes back where it was once the box is gone.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    QInputDialog box(this);
    box.setWindowTitle(QStringLiteral("Image View"));
    box.setLabelText(label);
    box.setTextValue(text);
    const bool accepted = RunModal(box) == QDialog::Accepted;
    if (focus)
        focus->setFocus();
    if (accepted)
        text = box.textValue();
    return accepted;
}

void CImageCorrectDlg::OnViewAdd()
{
    QString code;
    if (!AskText(QStringLiteral("Add new"), code) || code.isEmpty() || m_document->IsReadOnly())
        return;
    ReloadImageViews(m_document->AddImageView(code));
}

void CImageCorrectDlg::OnViewRemove()
{
    if (m_currentViewId.isEmpty() || m_document->IsReadOnly())
        return;
    UserMessage question;
    question.caption = QStringLiteral("ImageView");
    question.text = QStringLiteral("Do you want to remove '%1'?").arg(m_currentViewCode);
    question.icon = QMessageBox::Question;
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.parent = this;
    if (PresentMessage(question) != QMessageBox::Yes)
        return;
    m_document->RemoveImageView(m_currentViewId);
    ReloadImageViews(CObjectID());
}

void CImageCorrectDlg::OnViewRename()
{
    if (m_currentViewId.isEmpty() || m_document->IsReadOnly())
        return;
    QString code = m_currentViewCode;
    if (!AskText(QStringLiteral("Rename '%1' to").arg(m_currentViewCode), code) || code.isEmpty())
        return;
    // A copy, so that the id handed to the reload stays the same even if m_currentViewId is
    // assigned in between.
    const CObjectID view = m_currentViewId;
    m_document->RenameImageView(view, code);
    // The same view stays chosen under its new code.
    m_currentViewCode = code;
    ReloadImageViews(view);
}
