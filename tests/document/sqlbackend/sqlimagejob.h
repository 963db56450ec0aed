#pragma once

#include "document/sqlbackend/sqlbackendtest.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace sqlbackendtest {

// Job "Spring" open on a document; its images are made with rows of the statements given or
// with the back end's own operations.
class SqlImageJob : public SqlDocumentTest {
protected:
    void SetUp() override;

    // An image row with the columns and values given after JobID; its id.
    CObjectID AddImageRow(const std::string& columns = "", const std::string& values = "");

    // Gives the job a store, its file in the folder or the MySQL tables, that keeps the group
    // images in the sizes (KB).
    void CreateStore(bool file, const std::vector<int>& sizes);

    // How many of the logged events' type names hold the text.
    int Events(const std::string& name) const;
    // The image's record as a back end of its own reads it from the database.
    ImageRecord ReadFresh(const CObjectID& image);

    std::int32_t job = 0;
    QTemporaryDir folder;
};

// The same with one group image, first of its set.
class SqlOneImageJob : public SqlImageJob {
protected:
    void SetUp() override;

    CObjectID image;
};

} // namespace sqlbackendtest
