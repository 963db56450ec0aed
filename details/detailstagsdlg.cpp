/*
 * Edits one text of a caller's tag codes: the constructor shows it in a plain text box, and accept
 * writes it back. Between the two, the insert button pops up a menu of the level's fields, and the
 * chosen one goes into the text as a bracketed reference. Both steps of inserting require the
 * focus to be in the text box, so the button is built not to take it.
 */
#include "details/detailstagsdlg.h"

#include "document/detailfieldset.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogopeningsize.h"

#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

// The tag codes stay the caller's and must outlive the dialog, since accept writes through the
// pointer. The field list is the dialog's own.
CDetailsTagsDlg::CDetailsTagsDlg(DetailTagCodes* tagCodes, DetailFields fields, QWidget* parent)
    : QDialog(parent)
    , m_tagCodes(tagCodes)
    , m_fields(std::move(fields))
{
    setWindowTitle(tr("Details Tag Text"));
    OpenAtLayoutSize(*this);
    auto* group = new QGroupBox(tr("Identifying text for items"));
    // The text is always the level's own: the default choice is shown but cannot be taken.
    auto* useDefault = new QRadioButton(tr("Use default"));
    useDefault->setProperty("controlId", static_cast<int>(kUseDefaultTagTextId));
    useDefault->setEnabled(false);
    auto* specific = new QRadioButton(tr("Specific"));
    specific->setProperty("controlId", static_cast<int>(kSpecificTagTextId));
    specific->setChecked(true);
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("tagText"));
    m_text->setProperty("controlId", static_cast<int>(kTagTextEditId));
    // The editor keeps the record's line feeds as they are.
    m_text->setPlainText(TagCodeText(*m_tagCodes, kTagCodeName));

    m_insert = new QToolButton;
    m_insert->setProperty("controlId", static_cast<int>(kInsertFieldId));
    m_insert->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    // Without this a click could move the focus to the button, and OnInsertClicked would then
    // return before showing its menu.
    m_insert->setFocusPolicy(Qt::NoFocus);
    auto* insertRow = new QHBoxLayout;
    insertRow->addWidget(new QLabel(tr("Insert field:")));
    insertRow->addWidget(m_insert);
    insertRow->addStretch();

    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(useDefault);
    inGroup->addWidget(specific);
    inGroup->addWidget(m_text);
    inGroup->addLayout(insertRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    AddOkCancelRow(*this, *layout);

    connect(m_insert, &QToolButton::clicked, this, &CDetailsTagsDlg::OnInsertClicked);
    m_text->setFocus();
}

QString CDetailsTagsDlg::FieldReference(const QString& name)
{
    // A field named "Cut size" becomes @<Cut size>.
    return QStringLiteral("@<") + name + QLatin1Char('>');
}

void CDetailsTagsDlg::OnInsertClicked()
{
    if (m_fields.GetCount() == 0 || QApplication::focusWidget() != m_text)
        return;
    QMenu menu(this);
    // Each action carries its field's index, so the choice does not depend on the shown name being
    // unique.
    for (int index = 0; index < m_fields.GetCount(); ++index)
        menu.addAction(m_fields.GetAt(index).Name)->setData(index);
    // exec returns null when the menu is dismissed without a choice, and the text is then left as
    // it was.
    if (const QAction* chosen = menu.exec(QCursor::pos()))
        InsertField(chosen->data().toInt());
}

void CDetailsTagsDlg::InsertField(int index)
{
    if (index < 0 || index >= m_fields.GetCount() || QApplication::focusWidget() != m_text)
        return;
    // insertPlainText replaces the selection as one step the user can undo.
    m_text->insertPlainText(FieldReference(m_fields.GetAt(index).Name));
}

void CDetailsTagsDlg::accept()
{
    // Only the Text member is assigned, so the entry's other members keep their values. Cancel
    // never gets here, which leaves the caller's record untouched.
    m_tagCodes->Entries[kTagCodeName].Text = m_text->toPlainText();
    QDialog::accept();
}
