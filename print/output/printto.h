#pragma once

#include "document/infosource.h"
#include "foundation/graphics/bitmapdc.h"
#include "win/hresult.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class CPage;
class CPrintingDlg;
class CTheDocument;

// The base of every output back end (printers, print-job file, bitmap files, printer plug-ins,
// PDF) and the driver of one job through it: start, one call per page, end, and one report of
// the run's first error. A back end overrides the steps; each step answers false after it has
// recorded why (or left an earlier record), and the driver stops at the first false.
// User-interface thread only.
class CPrintTo {
public:
    class CBlankInfoSource;
    class CBackprintInfoSource;
    class CBitmapDC;

    // Told by a back end how many output pieces a page yields, when the page is only counted.
    struct PageCounter {
        std::int32_t pieces = 0;
    };

    // A new back end of the output the print settings choose, for the document (which it
    // does not own).
    static std::unique_ptr<CPrintTo> Create(CTheDocument* document);
    // While set, Create asks this in place of the print settings, so that a run can be
    // followed through a back end of the caller's own; an empty one gives the choice back to
    // the settings. Returns the one it replaces.
    using Factory = std::function<std::unique_ptr<CPrintTo>(CTheDocument* document)>;
    static Factory SetFactory(Factory factory);

    virtual ~CPrintTo();
    CPrintTo(const CPrintTo&) = delete;
    CPrintTo& operator=(const CPrintTo&) = delete;

    // The steps a back end overrides; the base's answers are in the comments.
    // true.
    virtual bool BeginBatch(std::int32_t batch);
    virtual bool EndBatch(std::int32_t batch);
    // false: only the PDF back end says true.
    virtual bool IsPdfOutput();
    // Prepare (jobTitle).
    virtual bool StartJob(const QString& jobTitle, CInfoSource& infoSource);
    // true.
    virtual bool Prepare(const QString& jobTitle);
    virtual bool OpenOutput(CPrintingDlg* progress);
    virtual bool BeginPage(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index);
    // Outputs the page, or with countOnly only tells counter its pieces. counter may be null.
    virtual bool OutputPage(CPrintingDlg* progress, CPage& page, PageCounter* counter, bool countOnly,
                            std::int32_t copies, std::int32_t index) = 0;
    // OutputPage (progress, page, no counter, false, copies, index).
    virtual bool DrawPage(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index);
    // true.
    virtual bool EndPage(CPrintingDlg* progress, bool success);
    virtual bool FinishOutput(CPrintingDlg* progress, bool success);
    virtual bool EndJob(bool success);
    // The width in inches the cutter's header page is made for; 0 takes the cutter's own.
    virtual float GetHeaderSize();

    // The driver. Begin takes the job title from the document, keeps the dialog (may be null)
    // and the number the progress divides by, and starts the job.
    bool Begin(CPrintingDlg* progress, std::int32_t pageTotal);
    // StartJob, then OpenOutput (a failure there ends the job at once: EndJob (false)); with
    // the cutter on, its header page goes out first and counts as no progress.
    bool Start(CInfoSource& infoSource);
    // One page: BeginPage, OutputPage, a progress step unless the run was aborted, EndPage.
    bool PrintPage(CPage& page, std::int32_t copies, std::int32_t index);
    // FinishOutput and EndJob, for a job that started; true at once for one that did not.
    bool End(bool success);
    // Shows the recorded error once, unless it was shown already.
    void ReportError();
    // Before a run: the text that names the empty setting that should give a folder the run
    // writes into (its files would land wherever the program happens to run), or an empty
    // text when every such folder is set.
    QString EmptyFolderSettingText();

    // The first error of the run wins; each returns false, for a failing step to return.
    // RecordLastError takes the error of the system call that failed last on this thread.
    bool RecordLastError();
    bool RecordError(HRESULT code, bool reported);
    bool RecordErrorText(HRESULT code, const QString& text, bool reported);
    // Makes the output folder of the current kind with every folder above it; false, with the
    // failure recorded, when it cannot be made.
    bool CreateOutputFolder();
    // Records the exception being handled, with its own code and text, after logging it under
    // what failed. Only inside a catch block.
    bool RecordCurrentException(const QString& what);
    bool HasError() const { return m_hasError; }
    HRESULT GetErrorCode() const { return m_errorCode; }

    // The texts of a page's output. index is -1 for none, piece -1 for a whole page.
    // The page's title, with its owner's name when the page asks for it.
    QString GetPageName(CPage& page);
    // The page name with the cut piece's mark.
    QString GetOutputName(CPage& page, std::int32_t copies, std::int32_t index, std::int32_t piece);
    // The file name the print settings make for the page; every call counts as a use of the
    // name, so that a name made again gets a mark of its own.
    QString GetOutputFileName(CPage& page, std::int32_t copies, std::int32_t index, std::int32_t piece);
    // The file name in the output folder of the current kind.
    QString GetOutputPath(CPage& page, std::int32_t copies, std::int32_t index, std::int32_t piece);
    // The print settings' backprint text with its field codes filled for the page.
    QString GetBackprintText(CPage& page, std::int32_t copies, std::int32_t index, std::int32_t piece);

    CTheDocument* GetDocument() const { return m_document; }
    std::int32_t GetPagesDone() const { return m_pagesDone; }

protected:
    explicit CPrintTo(CTheDocument* document);

    // Whether the run writes its files into the output folder of the current kind: false.
    virtual bool WritesIntoOutputFolder() const;
    // Whether the run has the cutter write its batch file: false.
    virtual bool WritesCutterBatchFile() const;

private:
    CTheDocument* m_document;
    QString m_jobTitle;
    CPrintingDlg* m_progress = nullptr;
    bool m_started = false;
    bool m_hasError = false;
    bool m_errorReported = false;
    HRESULT m_errorCode = S_OK;
    QString m_errorText;
    std::int32_t m_pageTotal = 0;
    std::int32_t m_pagesDone = 0;
    std::map<QString, std::int32_t> m_usedNames;
};

// The field source of a job's start: it knows no field.
class CPrintTo::CBlankInfoSource final : public CInfoSource {
public:
    bool GetField(const QString* scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
                  std::int32_t mode) override;
};

// The field source of a page's backprint text: the page's own texts by name, the job's fields
// in the scope "job", and whatever the page knows besides.
class CPrintTo::CBackprintInfoSource final : public CInfoSource {
public:
    CBackprintInfoSource(CPrintTo& backEnd, CPage& page);

    bool GetField(const QString* scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
                  std::int32_t mode) override;

private:
    QString OwnText(const QString& key);

    CPrintTo& m_backEnd;
    CTheDocument* m_document;
    CPage& m_page;
};

// The bitmap a page loop renders a page into: white before anything is drawn.
class CPrintTo::CBitmapDC final : public ::CBitmapDC {
public:
    CBitmapDC() { SetFillColor(kWhite); }
};
