#pragma once

#include "document/backendkinds.h"
#include "document/infosource.h"
#include "foundation/eventbus.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class CDesigns;
class CTheDocumentImpl;
struct CDetails;

// The document's Qt face and its event source. The three signals relay the back end's signals
// of the same names, so that a Qt-side subscriber connects once and keeps receiving them when
// the back end is replaced; event sinks likewise stay connected to the source.
class TheDocumentSignals : public QObject, public EventSource {
    Q_OBJECT
public:
    TheDocumentSignals();
    ~TheDocumentSignals() override;

    // Installs the back end and moves the relays to it; the back end held before is let go
    // (and destroyed unless somebody else holds it). When relaying fails the failure passes
    // on and the document holds no back end.
    void SetImpl(std::shared_ptr<CTheDocumentImpl> impl);

signals:
    void fileClosing();
    void fileClosed();
    void icmChanged();

protected:
    std::shared_ptr<CTheDocumentImpl> m_impl; // empty before the first back end is set
};

// The one job document of the program: every view reads and changes the job through it, and
// it hands each job operation to its current back end. A document made with a kind that has no
// back end must not be used for job operations. It is also the job-level info source.
// User-interface thread only.
class CTheDocument : public CInfoSource, public TheDocumentSignals {
public:
    // Reads the default kind from the setting "JobTypes", then makes a back end of the kind
    // (kinds 1 and 2; any other kind leaves the document without one).
    explicit CTheDocument(std::int32_t kind);
    ~CTheDocument() override;

    // The kind of the current back end, from its exact class; 0 without one.
    std::int32_t GetKind() const;
    std::int32_t GetDefaultKind() const { return m_defaultKind; }
    // Makes sure the back end is of the kind, replacing it by a new, empty one when it is not;
    // the job of the replaced back end must be closed first. False for a kind other than 1
    // and 2, for kind 1 while the shared database connection is not open, and when making the
    // back end fails; the current back end then stays.
    bool SetKind(std::int32_t kind);

    // Whether a job is open; false without a back end.
    bool IsOpen();

    // --- Forwarders to the back end -----------------------------------------------------
    QString GetPathName();
    QString GetJobTitle();
    QString GetJobFileName();
    bool IsDatabaseJob();
    bool HasIndexedImages(std::int32_t imageSet);
    QString GetTemplateFolder();
    void SetTemplateFolder(const QString& path);
    CDesigns* GetDesigns();

    // --- Info source --------------------------------------------------------------------
    // The job's fields, answered by the back end: the scope "" or "*" asks the date and time
    // fields only, "file" (either case) the job's name and path fields only, and no scope
    // both, the date and time first; any other scope is not answered. False without a back
    // end.
    bool GetField(const QString* scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
                  std::int32_t mode) override;
    // A detail field of the details, for every info source of the job: in mode 0 the token's
    // text (a field's value or a name form; non-zero flags take the key as a plain field
    // name); false when the key names nothing, true with result untouched for an empty
    // value. Other modes are not answered.
    bool GetJobField(const CDetails& details, const QString& key, std::int32_t flags, oleauto::Variant& result,
                     std::int32_t mode);

    // --- Runtime helpers ----------------------------------------------------------------
    // A height text in centimetres: a one-letter indicator placed by the job's height
    // settings, any other text read by ParseHeight; 0 when it cannot be read.
    std::int32_t HeightFromText(const QString& text);
    // Announces the end of a print run (PostPrintEvent).
    void FirePostPrint();

    // --- Commands -----------------------------------------------------------------------
    // Whether the job-level command is enabled now; nothing when the document does not
    // decide the command's state.
    std::optional<bool> UpdateCommand(unsigned int commandId);

private:
    std::int32_t m_defaultKind = kNoBackEnd;
};
