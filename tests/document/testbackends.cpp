/*
 * Gives document tests an in-memory job, a recorder of event types and a fixture that registers
 * factories for the test back ends. A document gets its back end through those factories, and the
 * fixture keeps weak references to reach it.
 */
#include "testbackends.h"

#include "document/documentsettings.h"
#include "foundation/text/datetext.h"
#include "foundation/errors/myexception.h"
#include "foundation/text/oledatetime.h"
#include "oleauto/date.h"

#include <typeindex>

bool TestBackEnd::NewJob(const QString& newPath, std::int32_t, const NewJobParameters&, bool)
{
    open = true;
    path = newPath;
    return true;
}

bool TestBackEnd::OpenJob(const QString& newPath, std::int32_t)
{
    open = true;
    path = newPath;
    return true;
}

bool TestBackEnd::ReopenJob(std::int32_t)
{
    return open;
}

bool TestBackEnd::CloseJob()
{
    if (!open)
        return false;
    // Slots of this signal still see an open job with its path; those of fileClosed see it closed.
    emit fileClosing();
    open = false;
    emit fileClosed();
    return true;
}

bool EventRecorder::OnEvent(EventSource*, Event& event)
{
    // Type information lives as long as the program, so the pointer stays valid after the event is
    // gone.
    events.push_back(&typeid(event));
    return false;
}

template <class BackEnd>
BackEndFactory BackEndTest::Factory()
{
    return [this](CTheDocument& document) -> std::shared_ptr<CTheDocumentImpl> {
        if (failMaking)
            throw CMyException(E_OUTOFMEMORY, "making a back end");
        auto backEnd = std::make_shared<BackEnd>(&document);
        // Held weakly, so recording a back end doesn't keep it alive.
        made.push_back(backEnd);
        return backEnd;
    };
}

BackEndTest::BackEndTest()
    : m_sql(kSqlBackEnd, typeid(TestSqlBackEnd), Factory<TestSqlBackEnd>())
    , m_jobFile(kJobFileBackEnd, typeid(TestJobFileBackEnd), Factory<TestJobFileBackEnd>())
{
    // The settings are shared between tests, so they are reset both before and after each.
    GetDocumentSettings() = DocumentSettings{};
}

BackEndTest::~BackEndTest()
{
    GetDocumentSettings() = DocumentSettings{};
}

QString DateText(const QDateTime& when)
{
    DATE date = 0.0;
    EXPECT_TRUE(oleauto::DateFromQDateTime(when, &date));
    return FormatDateLong(COleDateTime(date));
}

QString TimeText(const QDateTime& when)
{
    DATE date = 0.0;
    EXPECT_TRUE(oleauto::DateFromQDateTime(when, &date));
    return FormatTime(COleDateTime(date));
}

QString Text(const oleauto::Variant& value)
{
    EXPECT_EQ(value.vt(), VT_BSTR);
    return value.vt() == VT_BSTR ? QString::fromUtf16(value.get().bstrVal) : QString();
}
