#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"

#include <QList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

class CButtonST;
class CCmdTarget;
class CTheDocument;
class QFrame;
class QMenu;

// The chroma-key bar. It never calls the view: it learns the selection and the tool's state
// from events and sends its choices back the same way, so the bar can be built, docked and
// tested without an images view; only its copy commands write keys through the document.
class CImagePrimatteDlg : public QWidget, public EventSink {
    Q_OBJECT

public:
    class AutoCompute;
    class FineTune;
    class SpillSuppressColor;

    // Control ids of the bar and its pages.
    enum Control : int {
        IDC_MENU = 3618,
        IDC_RESET = 3619,
        IDC_SEPARATOR = 3394,
        IDC_PAGE_AREA = 3393,
        IDC_APPLY = 3819,
        IDC_FINE_RESET = 3820,
    };
    // The "Apply to" commands of the bar's menu.
    enum Command : unsigned int {
        ID_APPLY_REST = 35280,
        ID_APPLY_ALL = 35281,
        ID_APPLY_NEW = 35282,
        ID_APPLY_NEXT = 35443,
    };

    explicit CImagePrimatteDlg(CTheDocument* document);
    ~CImagePrimatteDlg() override;

    // Makes the buttons and the pages as children of the images view, whose commands the
    // buttons raise, and connects to the document's and the application's events.
    bool Create(QWidget* parent);

    bool OnEvent(EventSource* source, Event& event) override;

    void OnApplyNext();
    void OnApplyRest();
    void OnApplyAll();
    void OnApplyNew();
    void OnReset();

    // What the bar shows, for its host and tests.
    std::int32_t GetSelectionMode() const { return m_selectionMode; }
    std::int32_t GetSpillMode() const { return m_spillMode; }
    CButtonST* GetButton(unsigned int id) const;
    QMenu* GetApplyMenu() const { return m_applyMenu; }
    QMenu* GetSpillMenu() const { return m_spillMenu; }
    AutoCompute* GetAutoComputePage() const { return m_autoCompute; }
    FineTune* GetFineTunePage() const { return m_fineTune; }
    SpillSuppressColor* GetSpillSuppressColorPage() const { return m_spillSuppressColor; }
    CTheDocument* GetDocument() const { return m_document; }
    QSize sizeHint() const override;

    // The selection changed: the bar asks the view which images it has now.
    void OnSelectionChanged();
    void SetNone();
    void RefreshSpillMode();
    void UpdateControls();

protected:
    // Keys pressed anywhere in the bar or its pages go first to the frames around it, so that
    // their accelerators keep working while the focus is here.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateButtons();
    void CopyToList(const QList<CObjectID>& list);
    void ResetSelection();
    // The images of an "Apply to" request, answered by the view; none when it does not answer.
    QList<CObjectID> RequestSet(std::int32_t type);
    void RaiseCommand(unsigned int id);

    CTheDocument* m_document;
    CCmdTarget* m_commandTarget = nullptr;
    std::map<unsigned int, CButtonST*> m_buttons;
    AutoCompute* m_autoCompute = nullptr;
    FineTune* m_fineTune = nullptr;
    SpillSuppressColor* m_spillSuppressColor = nullptr;
    QFrame* m_separator = nullptr;
    QWidget* m_pageArea = nullptr;
    QMenu* m_applyMenu = nullptr;
    QMenu* m_spillMenu = nullptr;
    bool m_busy = false;
    std::int32_t m_selectionMode = 0;
    CObjectID m_selectedId;
    QList<CObjectID> m_idList;
    std::int32_t m_spillMode = -1;
    const QEvent* m_keyOffered = nullptr;
};
