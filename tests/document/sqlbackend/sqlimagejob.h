#pragma once

#include "document/sqlbackend/sqlbackendtest.h"

#include <string>

namespace sqlbackendtest {

// Job "Spring" open on a document; its images are made with rows of the statements given or
// with the back end's own operations.
class SqlImageJob : public SqlDocumentTest {
protected:
    void SetUp() override;

    // An image row with the columns and values given after JobID; its id.
    CObjectID AddImageRow(const std::string& columns = "", const std::string& values = "");

    std::int32_t job = 0;
};

} // namespace sqlbackendtest
