/*
 * Gives each test an empty job over default options, puts those defaults back afterwards, and
 * builds the view only when a test first asks for it.
 */
#include "imagesjobtest.h"
#include "../foundation/testpictures.h"

#include "document/newjobparameters.h"
#include "document/settings/options.h"
#include "document/settings/optionsvariables.h"

void ImagesJobTest::SetUp()
{
    testpictures::RegisterEngines();
    GetOptions() = COptions();
    GetOptionsVariables() = OptionsVariables();
    const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
    ASSERT_TRUE(document->NewJob(JobPath(QStringLiteral("Cells.qzh")), 0, empty, true));
}

void ImagesJobTest::TearDown()
{
    // The view works on document.get(), so it goes while the document still exists.
    view.reset();
    GetOptions() = COptions();
    GetOptionsVariables() = OptionsVariables();
}

AllImagesView& ImagesJobTest::View()
{
    if (!view) {
        view = std::make_unique<AllImagesView>(document.get());
        view->resize(400, 300);
        view->Create();
    }
    return *view;
}
