#pragma once

#include "document/sqlbackend/sqlbackendtest.h"
#include "foundation/errors/messagepresenter.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace sqllifecycletest {

// The SQL back end with the open job's flags shown.
class LifecycleBackEnd final : public CTheDocumentSQL {
public:
    using CTheDocumentSQL::CTheDocumentSQL;

    bool PrePaid() const { return m_prePaid; }
    bool PrimaryImageFirst() const { return m_primaryImageFirst; }
    bool MonitorMismatched() const { return m_monitorMismatched; }
    std::int32_t JobId() const { return m_jobId; }
    std::int32_t SeasonId() const { return m_seasonId; }
    std::int32_t WorkspaceId() const { return m_workspaceId; }
};

// The lifecycle events a document fires, by short names ("new", "open", "closing", "closed",
// "queues", "ok to refresh", "refresh begin", "refresh", "refresh end"); others are not logged.
// Refuses the refresh when told to.
class LifecycleLog : public EventSink {
public:
    bool OnEvent(EventSource* source, Event& event) override;
    std::vector<std::string> entries;
    bool refuseRefresh = false;
};

// A document whose SQL back end is a LifecycleBackEnd on a fresh job database, its lifecycle
// events logged, and the back end's questions answered with `answer` and recorded.
class SqlLifecycleTest : public sqlbackendtest::SqlBackEndTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CTheDocument& Document() { return *m_document; }
    LifecycleBackEnd& BackEnd() { return *m_backEnd; }
    // The first column of the statement's only row, as text; "NULL" for a NULL.
    std::string Scalar(const std::string& statement);
    std::int64_t Count(const std::string& statement);

    LifecycleLog log;
    std::vector<QString> questions;
    QMessageBox::StandardButton answer = QMessageBox::Yes;

private:
    std::unique_ptr<BackEndRegistration> m_registration;
    std::unique_ptr<CTheDocument> m_document;
    LifecycleBackEnd* m_backEnd = nullptr;
    MessagePresenter m_previousPresenter;
};

} // namespace sqllifecycletest
