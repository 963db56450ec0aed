#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

class CDesignSets;
class CGridCtrl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The report of every template file the job's catalogue found, folder by folder: kind,
// description and key of each, with the templates whose identity (kind and file title) or key
// collides with another one's marked. The list filters by a search text, by folders only and by
// issues only, one row per posted step so that the dialog stays responsive over long lists; it
// exports what is shown as a UTF-8 text file, and a double-click on a template closes the
// dialog with that template's path chosen.
class CDesignsReportDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 837;
    static constexpr int IDC_GRID = 4219;
    static constexpr int IDC_SEARCH = 4220;
    static constexpr int IDC_EXPORT = 4221;
    static constexpr int IDC_FOLDERS_ONLY = 4222;
    static constexpr int IDC_ISSUES_ONLY = 4224;
    static constexpr int IDC_SUMMARY = 4225;

    static constexpr int kNameColumn = 1;
    static constexpr int kKindColumn = 2;
    static constexpr int kKeyColumn = 3;
    static constexpr int kIssueColumn = 4;

    CDesignsReportDlg(const CDesignSets& designs, QWidget* parent);
    ~CDesignsReportDlg() override;
    int DoModal();

    // The template double-clicked; empty until then.
    const QString& GetChosenPath() const { return m_chosenPath; }

    // A double-click on the row: a template row chooses its file and closes with OK; any other
    // row beeps and leaves the dialog open.
    void OpenRow(int row);
    // Asks for the export file, then writes the shown rows to it; a file that cannot be
    // written is reported.
    void OnExport();
    // Writes the rows shown now, in grid order; raises CMyException when the file cannot be
    // opened or written.
    void ExportTo(const QString& path) const;

    CGridCtrl* Grid() const { return m_grid; }
    QLineEdit* SearchEdit() const { return m_search; }
    QCheckBox* FoldersOnlyBox() const { return m_foldersOnly; }
    QCheckBox* IssuesOnlyBox() const { return m_issuesOnly; }
    QLabel* SummaryLabel() const { return m_summary; }

protected:
    void customEvent(QEvent* event) override;

private:
    struct RowInfo {
        bool isTemplate = false;
        int kind = -1;
        // The template's file; empty for a folder row.
        QString path;
        // The folder row a template row lies under.
        int folderRow = -1;
        // A duplicate template, or a folder that holds one.
        bool issue = false;
    };

    void SetUpGrid();
    void Fill(const CDesignSets& designs);
    void MarkDuplicates();
    void LayOutColumns();
    void OnSearchChanged(const QString& text);
    void OnFilterToggled();
    // Starts the row-by-row refilter from the first row; steps still pending are dropped.
    void StartRefilter();
    void PostRefilterStep(int row);
    void RefilterRow(int row);
    bool IsRowShown(int row) const;
    bool HasIssue(int row) const;

    CGridCtrl* m_grid;
    QLineEdit* m_search;
    QCheckBox* m_foldersOnly;
    QCheckBox* m_issuesOnly;
    QLabel* m_summary;
    QPushButton* m_export;
    std::vector<RowInfo> m_rows;
    QString m_filter;
    QString m_chosenPath;
    // Each refilter run carries its own number; a step of an earlier run does nothing.
    std::uint64_t m_refilterRun = 0;
};
