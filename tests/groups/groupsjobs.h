#pragma once

#include "document/jobfile/jobfiletest.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "document/subjects/namingjob.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

// The group composites' cases run as one table on a job file and on an SQL job of the test
// server, each built by NamingJob through the document alone. The test program links the
// widget application (tests/support/widgetapplication.cpp).
struct GroupsCase {
    const char* name;
    std::function<void(NamingJob&)> check;
};

std::string GroupsCaseName(const ::testing::TestParamInfo<GroupsCase>& info);
void PrintTo(const GroupsCase& groupsCase, std::ostream* out);

// The job in a new job file.
class JobFileGroups : public JobFileTest, public ::testing::WithParamInterface<GroupsCase> {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<NamingJob> job;
};

// Job "Spring" of the test server.
class SqlGroups : public sqlbackendtest::SqlDocumentTest, public ::testing::WithParamInterface<GroupsCase> {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<NamingJob> job;
};

// A group page of the folder with the sub-type, showing the images in order.
CObjectID AddPage(CTheDocument& document, const CObjectID& folder, const QString& subType = QString(),
    const std::vector<CObjectID>& images = {});
// The page's versions with one more of the code, template and name format; its number.
std::int32_t AddVersion(CTheDocument& document, const CObjectID& page, const QString& code,
    const QString& design = QString(), const QString& nameFormat = QString());
