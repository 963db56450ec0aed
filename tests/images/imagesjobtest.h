#pragma once

#include "allimagesview.h"
#include "../document/filecommands/filecommandtest.h"

#include <memory>

// A new empty job file in a fresh settings folder, the imaging engine registered, and an
// images view over it, made and created by the test.
class ImagesJobTest : public filecommandtest::FileCommandTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The view over the document, created; its cells are the test's to add.
    AllImagesView& View();

    std::unique_ptr<AllImagesView> view;
};
