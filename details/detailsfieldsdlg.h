#pragma once

#include "document/detailfieldset.h"

#include <QDialog>

#include <array>

class CDetailsFieldsPpg;
class QTabWidget;

// The sheet "Detail Fields": one page per level (subject, family, folder and file fields, in
// that order) on which the user defines the level's fields and, where it has them, its tag
// codes. It edits the set it holds; the image fields and image tag codes pass through. Pages
// never shown leave their level as it was given.
class CDetailsFieldsDlg : public QDialog {
    Q_OBJECT

public:
    enum Page : int { kSubjectPage = 0, kFamilyPage, kFolderPage, kFilePage, kPageCount };

    explicit CDetailsFieldsDlg(QWidget* parent = nullptr);
    ~CDetailsFieldsDlg() override;

    // The caller sets the set before the sheet is shown and reads it back after OK.
    DetailFieldSet FieldSet;

    CDetailsFieldsPpg& PageAt(int page) const;
    QTabWidget& Tabs() const { return *m_tabs; }

    // Ends the sheet with OK when every page that was shown builds; otherwise the sheet stays
    // open on the page that does not.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnPageChanged(int index);

    QTabWidget* m_tabs = nullptr;
    std::array<CDetailsFieldsPpg*, kPageCount> m_pages{};
    int m_current = 0;
    bool m_returning = false;
};

// The sheet on the set, as the document and the default-set command run it: true, with the
// set replaced by the sheet's, when the user pressed OK.
bool RunDetailsFieldsSheet(QWidget* parent, DetailFieldSet& set);
