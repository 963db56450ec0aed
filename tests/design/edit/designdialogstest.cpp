// The template properties dialog and the designer's grid options.
#include "platform/designengine/designenginetestsupport.h"
#include "platform/registry/temporarysettings.h"

#include "design/designoptionsdlg.h"
#include "design/designoptionsgridppg.h"
#include "design/designpropertiesdlg.h"
#include "document/templates/designkinds.h"
#include "foundation/graphics/designersettings.h"
#include "shell/controls/dialogitem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

template <class Control>
Control* Item(const QWidget& dialog, int id)
{
    auto* control = qobject_cast<Control*>(FindDialogItem(&dialog, id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

class DesignPropertiesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { designenginetest::RegisterEngines(); }
    void SetUp() override
    {
        design = NewDesignTemplate(4);
        design->m_description = QStringLiteral("Class photo");
        design->SetModified(false);
    }
    std::unique_ptr<CDesignTemplate> design;
};

struct PropertyCase {
    const char* name;
    int id;
    QString CDesignTemplate::*member;
};

class PropertyEdits : public DesignPropertiesTest, public ::testing::WithParamInterface<PropertyCase> {};

// OK with a changed text must leave the template modified, or closing would drop the change.
TEST_P(PropertyEdits, OkWritesTheTextAndMarksTheTemplateModified)
{
    CDesignPropertiesDlg dialog(*design, nullptr);
    Item<QLineEdit>(dialog, GetParam().id)->setText(QStringLiteral("new;text"));
    dialog.accept();
    EXPECT_EQ((*design).*GetParam().member, QStringLiteral("new;text"));
    EXPECT_TRUE(design->IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PropertyEdits,
    ::testing::Values(PropertyCase{"Description", CDesignPropertiesDlg::IDC_DESCRIPTION, &CDesignTemplate::m_description},
                      PropertyCase{"Key", CDesignPropertiesDlg::IDC_KEY, &CDesignTemplate::m_key},
                      PropertyCase{"PriceCode", CDesignPropertiesDlg::IDC_PRICE_CODE, &CDesignTemplate::m_priceCode},
                      PropertyCase{"SizeCode", CDesignPropertiesDlg::IDC_SIZE_CODE, &CDesignTemplate::m_sizeCode},
                      PropertyCase{"ItemTags", CDesignPropertiesDlg::IDC_ITEM_TAGS, &CDesignTemplate::m_itemTags},
                      PropertyCase{"DefaultItem", CDesignPropertiesDlg::IDC_DEFAULT_ITEM, &CDesignTemplate::m_defaultItem}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignPropertiesTest, TheComponentFlagCountsAsAChange)
{
    CDesignPropertiesDlg dialog(*design, nullptr);
    EXPECT_EQ(Item<QLineEdit>(dialog, CDesignPropertiesDlg::IDC_DESCRIPTION)->text(), QStringLiteral("Class photo"));
    Item<QCheckBox>(dialog, CDesignPropertiesDlg::IDC_COMPONENT)->setChecked(true);
    dialog.accept();
    EXPECT_TRUE(design->m_component);
    EXPECT_TRUE(design->IsModified());
}

TEST_F(DesignPropertiesTest, OkWithoutChangesOrCancelLeavesTheTemplateAsItWas)
{
    {
        CDesignPropertiesDlg dialog(*design, nullptr);
        dialog.accept();
    }
    EXPECT_FALSE(design->IsModified());
    CDesignPropertiesDlg dialog(*design, nullptr);
    Item<QLineEdit>(dialog, CDesignPropertiesDlg::IDC_DESCRIPTION)->setText(QStringLiteral("other"));
    dialog.reject();
    EXPECT_EQ(design->m_description, QStringLiteral("Class photo"));
    EXPECT_FALSE(design->IsModified());
}

class DesignGridOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        TheDesignerSettings() = DesignerSettings();
    }
    void TearDown() override { TheDesignerSettings() = DesignerSettings(); }
    TemporarySettingsFolder folder;
};

struct GroupCase {
    const char* name;
    int automatic;
    std::vector<int> controls;
};

class GridGroups : public DesignGridOptionsTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GridGroups, SpacingUnitsAndSubdivisionsAreEditableOnlyWithoutAutomaticSpacing)
{
    CDesignOptionsGridPpg page;
    auto* automatic = Item<QCheckBox>(page, GetParam().automatic);
    ASSERT_TRUE(automatic->isChecked());
    for (int id : GetParam().controls)
        EXPECT_FALSE(FindDialogItem(&page, id)->isEnabled()) << id;
    automatic->click();
    for (int id : GetParam().controls)
        EXPECT_TRUE(FindDialogItem(&page, id)->isEnabled()) << id;
}

INSTANTIATE_TEST_SUITE_P(
    Groups, GridGroups,
    ::testing::Values(GroupCase{"Layouts", CDesignOptionsGridPpg::IDC_ABSOLUTE_AUTO,
                                {CDesignOptionsGridPpg::IDC_ABSOLUTE_SPACING, CDesignOptionsGridPpg::IDC_ABSOLUTE_UNITS,
                                 CDesignOptionsGridPpg::IDC_ABSOLUTE_SUBDIVISIONS}},
                      GroupCase{"DesignsItems", CDesignOptionsGridPpg::IDC_ABSTRACT_AUTO,
                                {CDesignOptionsGridPpg::IDC_ABSTRACT_SPACING, CDesignOptionsGridPpg::IDC_ABSTRACT_UNITS,
                                 CDesignOptionsGridPpg::IDC_ABSTRACT_SUBDIVISIONS}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignGridOptionsTest, OkStoresTheGridsAndCancelLeavesThem)
{
    {
        CDesignOptionsDlg dialog(nullptr);
        Item<QCheckBox>(dialog, CDesignOptionsGridPpg::IDC_ABSOLUTE_AUTO)->click();
        Item<QLineEdit>(dialog, CDesignOptionsGridPpg::IDC_ABSOLUTE_SPACING)->setText(QStringLiteral("0.5"));
        Item<QComboBox>(dialog, CDesignOptionsGridPpg::IDC_ABSOLUTE_UNITS)->setCurrentIndex(1);
        Item<QLineEdit>(dialog, CDesignOptionsGridPpg::IDC_ABSTRACT_SUBDIVISIONS)->setText(QStringLiteral("8"));
        dialog.reject();
    }
    EXPECT_TRUE(TheDesignerSettings().GridAbsoluteAuto);
    EXPECT_EQ(TheDesignerSettings().GridAbstractSubdivisions, 2);

    CDesignOptionsDlg dialog(nullptr);
    Item<QCheckBox>(dialog, CDesignOptionsGridPpg::IDC_ABSOLUTE_AUTO)->click();
    Item<QLineEdit>(dialog, CDesignOptionsGridPpg::IDC_ABSOLUTE_SPACING)->setText(QStringLiteral("0.5"));
    Item<QComboBox>(dialog, CDesignOptionsGridPpg::IDC_ABSOLUTE_UNITS)->setCurrentIndex(1);
    Item<QLineEdit>(dialog, CDesignOptionsGridPpg::IDC_ABSTRACT_SUBDIVISIONS)->setText(QStringLiteral("8"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const DesignerSettings& settings = TheDesignerSettings();
    EXPECT_FALSE(settings.GridAbsoluteAuto);
    EXPECT_FLOAT_EQ(settings.GridAbsoluteSpacing, 0.5f);
    EXPECT_EQ(settings.GridAbsoluteUnits, 1);
    EXPECT_EQ(settings.GridAbstractSubdivisions, 8);
}

TEST_F(DesignGridOptionsTest, ASpacingThatIsNoNumberKeepsTheSheetOpen)
{
    CDesignOptionsDlg dialog(nullptr);
    Item<QLineEdit>(dialog, CDesignOptionsGridPpg::IDC_ABSTRACT_SPACING)->setText(QString());
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(TheDesignerSettings().GridAbstractSpacing, 1.0f);
}

} // namespace
