/*
 * Checks that LoadPngResource finds the listed pictures by name, ignores case and answers an
 * unknown name with a null pixmap. The GUI application is set up before the first load in each
 * test, because QPixmap needs one.
 */
#include "foundation/graphics/pngresource.h"

#include "guiapplication.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PngResource : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { EnsureGuiApplication(); }
};

TEST_P(PngResource, IsThere)
{
    const QPixmap picture = LoadPngResource(QString::fromLatin1(GetParam()));
    EXPECT_FALSE(picture.isNull());
}

// The picture name doubles as the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Names, PngResource,
                         ::testing::Values("ARROWDOWN", "ARROWUP", "CROSS", "CROSSSMALL", "GROUPFACEIGNORED",
                                           "GROUPFACEMATCHED", "GROUPFACEMATCHERROR", "GROUPFACEMATCHWARNING",
                                           "GROUPFACERECOGNIZED", "GROUPNAMESWARNING", "IDENTIFYCOMPLETED",
                                           "IDENTIFYDEFERRED", "IDENTIFYIDENTIFIED", "IDENTIFYSUGGESTED",
                                           "IDENTIFYVOIDED"),
                         [](const auto& info) { return std::string(info.param); });

TEST(LoadPngResource, ComparesNamesWithoutCase)
{
    EnsureGuiApplication();
    const QPixmap lower = LoadPngResource(QStringLiteral("arrowup"));
    ASSERT_FALSE(lower.isNull());
    // QPixmap has no comparison by content, so the pixels are compared as QImages.
    EXPECT_EQ(lower.toImage(), LoadPngResource(QStringLiteral("ARROWUP")).toImage());
}

TEST(LoadPngResource, AnUnknownNameGivesANullPixmap)
{
    EnsureGuiApplication();
    EXPECT_TRUE(LoadPngResource(QStringLiteral("ARROWLEFT")).isNull());
    EXPECT_TRUE(LoadPngResource(QString()).isNull());
    // ARROWUP alone loads, but a path leading to it is just another unknown name.
    EXPECT_TRUE(LoadPngResource(QStringLiteral("../png/ARROWUP")).isNull());
}

} // namespace
