#pragma once

#include "designengine/designelement.h"
#include "document/groups/groupversions.h"
#include "shell/controls/buttonlistctl.h"
#include "shell/controls/ownerctl.h"
#include "storage/comptr.h"
#include "foundation/text/nocaseorder.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <map>

class CTheDocument;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// One dialog for one version and for many at once, because a studio sets the template or the
// names format of a whole class of pages in one go; for several it shows only what they share. The caller
// reads back the result and the change flags, which name only what the user touched, so that
// applying them to a mixed selection leaves every other field of each entry as it was.
class CGroupVersionDlg : public QDialog, public CButtonListCtlOwner {
    Q_OBJECT

public:
    // The dialog's kinds.
    static constexpr std::int32_t kNewVersion = 0;
    static constexpr std::int32_t kVersionDetails = 1;
    static constexpr std::int32_t kPageDetails = 2;

    // The change flags.
    static constexpr std::uint32_t kChangedCode = 0x01;
    static constexpr std::uint32_t kChangedDescription = 0x02;
    static constexpr std::uint32_t kChangedPageLayout = 0x04;
    static constexpr std::uint32_t kChangedNameFormat = 0x08;
    static constexpr std::uint32_t kChangedExcludeOnline = 0x10;
    static constexpr std::uint32_t kChangedSubType = 0x20;

    // Control ids.
    static constexpr int kFolderCombo = 1004;
    static constexpr int kScopeAll = 1008;
    static constexpr int kScopeFolder = 1009;
    static constexpr int kTemplateList = 3134;
    static constexpr int kCodeLabel = 3136;
    static constexpr int kCodeEdit = 3137;
    static constexpr int kDescriptionLabel = 3138;
    static constexpr int kDescriptionEdit = 3139;
    static constexpr int kNameFormatEdit = 3140;
    static constexpr int kExcludeCheck = 3141;
    static constexpr int kSubTypeLabel = 3142;
    static constexpr int kSubTypeEdit = 3143;
    static constexpr int kPreview = 3343;

    // The template preview: the chosen template's page on white, fitted into the control.
    class CPreviewCtl : public COwnerCtl {
    public:
        explicit CPreviewCtl(QWidget* parent = nullptr);

        // Replaces the shown page; none shows only the background.
        void SetPage(ComPtr<IDesignElement> page);
        IDesignElement* GetPage() const { return m_page.Get(); }

        void DoPaint(QPainter* dc, const QRect& client, const QRect& paint) override;

    private:
        ComPtr<IDesignElement> m_page;
    };

    // The document is not owned.
    CGroupVersionDlg(CTheDocument* document, const CGroupVersion& version, const QString& description,
        const QString& subType, std::int32_t kind, QWidget* parent = nullptr);
    ~CGroupVersionDlg() override;

    const CGroupVersion& GetVersion() const { return m_version; }
    const QString& GetDescription() const { return m_description; }
    const QString& GetSubType() const { return m_subType; }
    std::uint32_t GetChanged() const { return m_changed; }

    CButtonListCtl* GetTemplateList() const { return m_templates; }
    CPreviewCtl* GetPreview() const { return m_preview; }
    QComboBox* GetFolderCombo() const { return m_folders; }
    QPushButton* GetOkButton() const;

    void OnButtonListSelChanged(CButtonListCtl& list, const QString& key) override;
    void OnButtonListDblClk(CButtonListCtl& list) override;

    void accept() override;

private:
    void BuildControls();
    void Start();
    void FillFolders();
    void FillTemplates();
    // The scope radio value: 1 the folder scope, 0 every template.
    int Scope() const;
    void OnScopeClicked();
    void OnFolderChosen(int index);
    void LoadPreview(const QString& name);
    void UpdateOk();

    CTheDocument* m_document;
    std::int32_t m_kind;
    CGroupVersion m_version;
    QString m_description;
    QString m_subType;
    std::uint32_t m_changed = 0;
    // Set while the dialog itself fills the template list, whose selection it must not take
    // for the user's.
    bool m_filling = false;
    std::map<QString, int, NoCaseTextLess> m_folderIndex;

    QRadioButton* m_scopeAll = nullptr;
    QRadioButton* m_scopeFolder = nullptr;
    QComboBox* m_folders = nullptr;
    CButtonListCtl* m_templates = nullptr;
    CPreviewCtl* m_preview = nullptr;
    QLabel* m_codeLabel = nullptr;
    QLineEdit* m_code = nullptr;
    QLabel* m_descriptionLabel = nullptr;
    QLineEdit* m_descriptionEdit = nullptr;
    QLineEdit* m_nameFormat = nullptr;
    QCheckBox* m_exclude = nullptr;
    QLabel* m_subTypeLabel = nullptr;
    QLineEdit* m_subTypeEdit = nullptr;
    QPushButton* m_ok = nullptr;
};
