#pragma once

#include "mainframe/optionspage.h"

#include <QStringList>

#include <array>

class CTextListEditor;
class QTabWidget;

// One tab of the paths page: the folders of one of the application's search lists.
class COptionsPathsPpgDlg : public QWidget {
    Q_OBJECT

public:
    enum ItemId : int {
        IDC_PATHS = 3070,
        IDC_UP = 3071,
        IDC_DOWN = 3072,
        IDC_NEW = 3073,
        IDC_REMOVE = 3074,
        IDC_HINT = 3084,
        IDC_BROWSE = 3173,
    };

    explicit COptionsPathsPpgDlg(const QStringList& folders);

    CTextListEditor& Editor() const { return *m_editor; }
    // The rows, top to bottom.
    QStringList Collect() const;

protected:
    // Enter and Escape on the grid end the sheet, OK and Cancel, as anywhere else on it: the
    // grid would take them for itself.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CTextListEditor* m_editor;
};

// The search folders of job images, graphics and design templates, one tab each. On OK the
// application's lists are replaced directly; they are not part of the options record.
class COptionsPathsPpg : public COptionsPage {
    Q_OBJECT

public:
    enum ItemId : int { IDC_TABS = 3068 };
    enum Tab : int { kImagesTab = 0, kGraphicsTab, kDesignsTab, kTabCount };

    explicit COptionsPathsPpg(COptionsDlg& sheet);

    bool OnOK() override;

    QTabWidget& Tabs() const { return *m_tabs; }
    COptionsPathsPpgDlg& TabPage(int tab) const { return *m_children.at(static_cast<std::size_t>(tab)); }

protected:
    void OnInitDialog() override;

private:
    QTabWidget* m_tabs;
    std::array<COptionsPathsPpgDlg*, kTabCount> m_children{};
};
