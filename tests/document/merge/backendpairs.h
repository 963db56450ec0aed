#pragma once

#include "../filecommands/filecommandtest.h"

#include "document/backendkinds.h"
#include "oleauto/variantvalue.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <ostream>
#include <string>

namespace filecommandtest {

// The kinds of back end of the job a merge reads from and of the job it writes into.
struct BackEndPair {
    const char* name;
    DocumentKind from;
    DocumentKind into;
};

void PrintTo(const BackEndPair& pair, std::ostream* os);

// Job file into job file, job file into SQL, SQL into job file, SQL into SQL.
extern const BackEndPair kBackEndPairs[4];

// The pair's name, for the instantiations of the merge tests.
std::string BackEndPairName(const ::testing::TestParamInfo<BackEndPair>& info);

// A text value as the detail values hold it.
oleauto::Variant Text(const QString& text);

// The jobs of a merge: the merge settings at their defaults around each test, the imaging
// engine registered for the pictures the jobs keep.
class MergeJobTest : public SqlFileCommandTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new job without content of the kind: an SQL job of the test database with the name
    // and key, or a job file of the name in the test's folder. None when it does not open.
    std::unique_ptr<CTheDocument> MakeEmptyJob(DocumentKind kind, const char* name, const char* key);
    // The job made so, opened again by a new document; none when it does not open.
    std::unique_ptr<CTheDocument> ReopenJob(DocumentKind kind, const char* name, const char* key);
};

} // namespace filecommandtest
