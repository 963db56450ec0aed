#pragma once

#include "document/backendkinds.h"
#include "oleauto/variantvalue.h"

#include <gtest/gtest.h>

#include <QString>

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

} // namespace filecommandtest
