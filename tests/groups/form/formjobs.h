#pragma once

#include "document/jobfile/jobfiletest.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "document/subjects/namingjob.h"

#include "document/templates/designcataloguesupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

// The form pages' cases run as one table on a job file and on an SQL job of the test server:
// each case builds its pages through the document, works on them and reads them back after
// the job was opened again, which is how the stored form of what the commands changed shows.
class FormJob {
public:
    virtual ~FormJob() = default;
    virtual CTheDocument& Document() = 0;
    // Saves where the back end needs it, closes the job and opens it again.
    virtual void Reopen() = 0;
    NamingJob& Naming() { return *naming; }

protected:
    std::unique_ptr<NamingJob> naming;
};

struct FormCase {
    const char* name;
    std::function<void(FormJob&)> check;
};

std::string FormCaseName(const ::testing::TestParamInfo<FormCase>& info);
void PrintTo(const FormCase& formCase, std::ostream* out);

// Replaces the text of the dialog's edit of that id as typing does, so that the dialog takes
// it for the user's.
void Type(QWidget& dialog, int id, const QString& text);

// A new job file whose template catalogue reads the folder `templates` alone (none of the
// application's folders), once the test has put its templates there and called ReadTemplates.
class CatalogueJobTest : public JobFileTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void ReadTemplates();

    QTemporaryDir templates;

private:
    QStringList m_applicationFolders;
    DesignsChangeCounter m_changes;
};

class FormOnJobFile : public JobFileTest, public FormJob, public ::testing::WithParamInterface<FormCase> {
protected:
    void SetUp() override;
    void TearDown() override;
    CTheDocument& Document() override { return document; }
    void Reopen() override;
};

class FormOnSql : public sqlbackendtest::SqlDocumentTest, public FormJob, public ::testing::WithParamInterface<FormCase> {
protected:
    void SetUp() override;
    void TearDown() override;
    CTheDocument& Document() override { return SqlDocumentTest::Document(); }
    void Reopen() override;

private:
    std::int32_t m_jobId = 0;
};
