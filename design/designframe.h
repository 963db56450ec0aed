#pragma once

#include "design/designuser.h"
#include "shell/childframe.h"

#include <QString>

#include <memory>
#include <vector>

class CAlphaToolBar;
class CDesignToolsDlg;
class CDesignImageView;
class CDesignTemplate;
class CTheDocument;

// The pane of the Template designer mode: the open template of the frame's kind, the file,
// properties and options commands, and the version and orientation commands, over the
// designer's tool bars and the client the design view fills. The frame's CDesignUser base
// holds the edit state the view and the geometry bar share.
class CDesignFrame : public CChildFrame, public CDesignUser {
    Q_OBJECT

public:
    CDesignFrame(CTheDocument* document, int kind, QWidget* parent = nullptr);
    ~CDesignFrame() override;

    // Builds the tool bars and the client and puts back the saved bar layout; false when a
    // bar cannot be made.
    bool Create();
    unsigned int GetMenuId() const override;

    // True to go on: nothing unsaved, the user said No, or said Yes and the save succeeded.
    bool AskSave();
    // Opens the template file of any kind in place of the open one (after AskSave); false when
    // the user stopped or the file did not open, which was then reported.
    bool OpenTemplate(const QString& path);
    // The edited template in a new edit state; null closes the editing.
    void SetDesign(std::unique_ptr<CDesignTemplate> design);
    CDesignTemplate* GetTemplate() const;
    int GetKind() const { return m_kind; }

    bool OnEvent(EventSource* source, Event& event) override;
    // Brings the tool bars' buttons in step with the commands' states.
    void UpdateBars();
    const std::vector<CAlphaToolBar*>& GetBars() const { return m_bars; }
    // The view that fills the frame's client; null before Create.
    CDesignImageView* GetView() const { return m_view; }

protected:
    void OnShow() override;
    bool OnFrameCmdMsg(unsigned int id, CCmdUI* ui) override;

private:
    bool CreateBar(int resource, const char* title);
    void CreateToolsBar();
    // Runs a command; a failure is shown with the standard error boxes.
    void Run(unsigned int id);
    bool Update(unsigned int id, CCmdUI& ui) const;

    void OnFileNew();
    void OnFileOpen();
    void OnFileSave(bool asNew);
    void OnCloseCompact();
    void OnProperties();
    void OnOptions();
    // Lets the template file dialogs start where the job's catalogue looks first.
    void OfferTemplateFolder();
    // Reports a template that would not open; false always, for the callers' return.
    bool ReportOpenFailure();

    CTheDocument* m_document;
    int m_kind;
    std::vector<CAlphaToolBar*> m_bars;
    CDesignToolsDlg* m_toolsBar = nullptr;
    CDesignImageView* m_view = nullptr;
    bool m_created = false;
    QString m_offeredFolder;
};
