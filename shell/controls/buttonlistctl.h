#pragma once

#include "shell/controls/gridctrl.h"

#include <QString>

#include <map>

class CButtonListCtl;

// What a button list tells the object that uses it; each default does nothing.
class CButtonListCtlOwner {
public:
    virtual ~CButtonListCtlOwner();
    // The selected row changed; key is that row's key, empty when no row is selected.
    virtual void OnButtonListSelChanged(CButtonListCtl& list, const QString& key);
    virtual void OnButtonListClick(CButtonListCtl& list);
    virtual void OnButtonListDblClk(CButtonListCtl& list);
};

// A read-only list of bold rows on a grid, one column filling the width, each row keyed by a
// text. Selection, clicks and double clicks go to the owner; no grid notification reaches the
// dialog the list sits on.
class CButtonListCtl : public CGridCtrl {
    Q_OBJECT

public:
    // The owner stays the caller's and may be null.
    explicit CButtonListCtl(CButtonListCtlOwner* owner, QWidget* parent = nullptr);

    // Appends a row showing text, keyed by key, and selects it when asked; the new row. A
    // later row with the same key takes the key over.
    int AddItem(const QString& key, const QString& text, bool select = false);
    void RemoveAll();
    // The ellipsis kind (CGridCtrl::Ellipsis) of the rows added from now on.
    void SetEllipsis(int kind) { m_ellipsis = kind; }

    // The row a key was last given to, or -1.
    int FindKey(const QString& key) const;

protected:
    bool AllowNotify(NotifyRecord& record, qintptr* result) override;

private:
    void SetUpList();
    QString KeyOfRow(int row) const;

    CButtonListCtlOwner* m_owner;
    int m_ellipsis = Ellipsis::End;
    std::map<QString, int> m_keyIndex;
};
