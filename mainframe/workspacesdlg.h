#pragma once

#include "document/workspaces/workspace.h"
#include "shell/controls/gridctrl.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QPushButton;

// "Workspaces": the user's list of workspaces, edited in a grid on copies and taken back into
// the list only at OK, once every code is filled in and none repeats (letter case aside).
class CWorkspacesDlg : public QDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        kEnableId = 3516,
        kUpId = 3518,
        kDownId = 3519,
        kNewId = 3520,
        kRemoveId = 3521,
        kAspectRatiosDefaultId = 3522,
        kAspectRatiosSetId = 3523,
        kDetailFieldsDefaultId = 3524,
        kDetailFieldsSetId = 3525,
        kTemplatesDefaultId = 3526,
        kTemplatesSetId = 3527,
    };

    // The grid of the dialog: each row carries its own copy of a workspace, whose code and
    // description are the texts of its two columns.
    class CTableCtrl : public CGridCtrl {
    public:
        using CGridCtrl::CGridCtrl;

        // Appends a row for a copy of the workspace; the row.
        int AppendWorkspace(const Workspace& workspace);
        // None for a heading row.
        Workspace* WorkspaceAt(int row) const;

        QString GetItemText(int row, int column) const override;
        bool SetItemText(int row, int column, const QString& text) override;

    protected:
        void OnRowDeleting(int row) override;

    private:
        std::vector<std::unique_ptr<Workspace>> m_copies;
    };

    CWorkspacesDlg(CWorkspaceList& list, QWidget* parent = nullptr);
    ~CWorkspacesDlg() override;

    int DoModal();

    CTableCtrl* Grid() const { return m_grid; }
    QCheckBox* EnableCheck() const { return m_enable; }
    QPushButton* Button(ControlId id) const;
    QCheckBox* DefaultCheck(ControlId id) const;

    void accept() override;

private:
    struct DefaultSetting {
        Workspace::FlagBits flag;
        QCheckBox* check;
        QPushButton* set;
    };

    Workspace* CurrentWorkspace() const;
    void OnRowChanged();
    void UpdateButtons();
    void OnDefaultClicked(const DefaultSetting& setting);
    void OnNew();
    void OnRemove();
    void Move(int by);
    void OnSetAspectRatios();
    void OnSetDetailFields();
    void OnSetTemplates();
    // Selects the row and puts the focus on its code cell.
    void GoToRow(int row);

    CWorkspaceList& m_list;
    CTableCtrl* m_grid = nullptr;
    QCheckBox* m_enable = nullptr;
    std::vector<DefaultSetting> m_defaults;
};
