#pragma once

#include <QDialog>
#include <QString>

class CTextListEditor;

// Edits the folders a workspace's template catalogue searches, in order. The folders travel
// as one text, separated by TAB characters; a field in double quotes is read as quoted.
// Each folder loses the spaces at its ends when the dialog opens; nothing else is checked.
class CTemplatePathsDlg : public QDialog {
    Q_OBJECT

public:
    enum ItemId : int {
        IDC_PATHS = 3528,
        IDC_NEW = 3529,
        IDC_REMOVE = 3530,
        IDC_BROWSE = 3531,
        IDC_UP = 3532,
        IDC_DOWN = 3533,
    };

    // The text stays the caller's; it is replaced only when the dialog ends with OK.
    explicit CTemplatePathsDlg(QString& text);
    ~CTemplatePathsDlg() override;

    // On OK the text holds the rows, top to bottom, joined with TAB.
    int DoModal();

    CTextListEditor& Editor() const { return *m_editor; }

private:
    QString& m_text;
    CTextListEditor* m_editor = nullptr;
};
