#pragma once

#include "document/details/detailsfields.h"
#include "document/details/detailstags.h"

#include <QDialog>

class QPlainTextEdit;
class QToolButton;

// Control ids of the tags dialog.
enum DetailsTagsControl : int {
    kTagTextEditId = 3102,
    kUseDefaultTagTextId = 3103,
    kSpecificTagTextId = 3104,
    kInsertFieldId = 3031,
};

// The dialog in which the user writes the identifying text of a level's objects: a template
// of references to the level's fields, which a pop-up menu inserts at the caret. It edits the
// identifying entry of the tag codes on OK and leaves every other entry and every flag alone.
class CDetailsTagsDlg : public QDialog {
    Q_OBJECT

public:
    CDetailsTagsDlg(DetailTagCodes* tagCodes, DetailFields fields, QWidget* parent = nullptr);

    QPlainTextEdit& TextEdit() const { return *m_text; }
    QToolButton& InsertButton() const { return *m_insert; }

    // The reference the insert menu puts in for the field: its name in the bracket form, so
    // a name with blanks stays one reference.
    static QString FieldReference(const QString& name);
    // Replaces the focused edit box's selection by the reference to field index (of the
    // list, from 0); does nothing when the focus is not on the text.
    void InsertField(int index);

    void accept() override;

private:
    void OnInsertClicked();

    DetailTagCodes* m_tagCodes;
    DetailFields m_fields;
    QPlainTextEdit* m_text = nullptr;
    QToolButton* m_insert = nullptr;
};
