/*
 * Turns what a document fires and asks into plain data a test can compare: events become short
 * strings, and questions are collected and answered on the spot. SetUp registers a factory for the
 * SQL back end before it makes the document, because making the document is what runs the factory,
 * and TearDown undoes the steps in reverse order.
 */
#include "document/sqlbackend/sqllifecycletest.h"

#include "document/documentevents.h"
#include "document/jobselectionevents.h"
#include "document/sqlbackend/sqlrefreshevents.h"

namespace sqllifecycletest {

bool LifecycleLog::OnEvent(EventSource*, Event& event)
{
    if (dynamic_cast<FileNewEvent*>(&event))
        entries.push_back("new");
    else if (dynamic_cast<FileOpenEvent*>(&event))
        entries.push_back("open");
    else if (dynamic_cast<FileClosingEvent*>(&event))
        entries.push_back("closing");
    else if (dynamic_cast<FileCloseEvent*>(&event))
        entries.push_back("closed");
    else if (dynamic_cast<QueuesSelectedEvent*>(&event))
        entries.push_back("queues");
    else if (auto* ask = dynamic_cast<FileOkToRefreshEvent*>(&event)) {
        entries.push_back("ok to refresh");
        // The verdict travels back in the event itself, as the return value is false whatever
        // happens.
        ask->Refused = refuseRefresh;
    } else if (dynamic_cast<FileRefreshBeginEvent*>(&event))
        entries.push_back("refresh begin");
    else if (dynamic_cast<FileRefreshEvent*>(&event))
        entries.push_back("refresh");
    else if (dynamic_cast<FileRefreshEndEvent*>(&event))
        entries.push_back("refresh end");
    return false;
}

void SqlLifecycleTest::SetUp()
{
    SqlBackEndTest::SetUp();
    // A skip or fatal failure in the base only ends the base's own SetUp, so it has to be asked
    // for here.
    if (IsSkipped() || HasFatalFailure())
        return;
    sqlbackendtest::EnsureApplication();
    m_previousPresenter = SetMessagePresenter([this](const UserMessage& message) {
        questions.push_back(message.text);
        return answer;
    });
    m_registration
        = std::make_unique<BackEndRegistration>(kSqlBackEnd, typeid(LifecycleBackEnd), [this](CTheDocument& document) {
              auto backEnd = std::make_shared<LifecycleBackEnd>(Server(), &document);
              // The test keeps a bare pointer, since the shared one goes to the document;
              // BackEnd() must not be used after the document is gone.
              m_backEnd = backEnd.get();
              return backEnd;
          });
    m_document = std::make_unique<CTheDocument>(kSqlBackEnd);
    ASSERT_TRUE(m_backEnd);
    // Connected after construction, so events fired while the document is being made are not in
    // the log.
    m_document->Connect(&log);
}

void SqlLifecycleTest::TearDown()
{
    // TearDown runs even when SetUp returned early, and then there is no document.
    if (m_document)
        m_document->Disconnect(&log);
    m_document.reset();
    m_registration.reset();
    SetMessagePresenter(m_previousPresenter);
    SqlBackEndTest::TearDown();
}

std::string SqlLifecycleTest::Scalar(const std::string& statement)
{
    const sql::Value value = Run(statement)->ScalarValue(false);
    return value.IsNull() ? std::string("NULL") : value.ToStdString();
}

std::int64_t SqlLifecycleTest::Count(const std::string& statement)
{
    return Run(statement)->ScalarValue(false).ToInt64();
}

} // namespace sqllifecycletest
