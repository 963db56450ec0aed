// The image number padded to the count of individual images, over a back end that answers
// only the count and the number.

#include "document/details/sourcekeytexts.h"
#include "document/images/imagesets.h"
#include "document/thedocument.h"
#include "document/orders/objectref.h"
#include "../testbackends.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

class CountingBackEnd : public TestBackEnd {
public:
    using TestBackEnd::TestBackEnd;

    // Any other image set answers a five-digit count, so a count taken from the wrong set would
    // show as 00003 where 3 is expected.
    std::int32_t GetImageCount(std::int32_t imageSet) override { return imageSet == kIndividualImages ? count : 99999; }
    std::int32_t GetImageNumber(const CObjectID&) override { return number; }

    std::int32_t count = 0;
    std::int32_t number = 0;
};

struct PaddingCase {
    const char* name;
    std::int32_t count;
    std::int32_t number;
    const char* text;
};

// Found by GoogleTest through the argument's namespace, so a failing case is reported by its name.
void PrintTo(const PaddingCase& padding, std::ostream* out)
{
    *out << padding.name;
}

class PaddedImageNumber : public ::testing::TestWithParam<PaddingCase> {
protected:
    // Runs after both members below exist. The document is declared first because the back end is
    // built with its address.
    PaddedImageNumber() { document.SetImpl(backEnd); }

    CTheDocument document{0};
    std::shared_ptr<CountingBackEnd> backEnd = std::make_shared<CountingBackEnd>(&document);
};

// One number is read under two keys: ImageNo0 pads it with zeros to the width of the count, and
// imageno gives it as it is.
TEST_P(PaddedImageNumber, HasTheDigitsOfTheCount)
{
    backEnd->count = GetParam().count;
    backEnd->number = GetParam().number;
    EXPECT_EQ(infosource::PrimaryImageKeyText(document, QStringLiteral("i"), QStringLiteral("ImageNo0")),
              QString::fromUtf8(GetParam().text));
    EXPECT_EQ(infosource::PrimaryImageKeyText(document, QStringLiteral("i"), QStringLiteral("imageno")),
              QString::number(GetParam().number));
}

// The width is the number of digits in the count, not in the largest number used: 9 images leave 3
// alone, 10 make it 03, and 1000 turn 42 into 0042. A count of 0 adds no zeros.
INSTANTIATE_TEST_SUITE_P(Counts, PaddedImageNumber,
                         ::testing::Values(PaddingCase{"SevenImages", 7, 3, "3"},
                                           PaddingCase{"NineImages", 9, 3, "3"},
                                           PaddingCase{"TenImages", 10, 3, "03"},
                                           PaddingCase{"HundredTwentyImages", 120, 3, "003"},
                                           PaddingCase{"ThousandImages", 1000, 42, "0042"},
                                           PaddingCase{"NoImagesLeavesTheNumberPlain", 0, 3, "3"}),
                         [](const ::testing::TestParamInfo<PaddingCase>& info) { return info.param.name; });

// A back end whose orders text names what it was asked for.
class OrdersBackEnd : public TestBackEnd {
public:
    using TestBackEnd::TestBackEnd;

    bool IsDatabaseJob() override { return database; }
    QString GetOrdersText(const CObjectRef& object, const QString& orderSetFilter) override
    {
        // The id and the filter go in with one call, so a percent sign in the id would not be
        // taken for a place to fill. A family f asked for with the filter * gives 4:f:*.
        return QStringLiteral("%1:%2:%3").arg(object.Kind).arg(object.Id, orderSetFilter);
    }

    bool database = true;
};

// The same key is read twice over one document, and only the back end's answer to IsDatabaseJob
// changes in between. The first result must come from GetOrdersText above, the second must equal
// what the document itself gives as the summary for all order sets.
TEST(OrderKey, IsTheOrdersTextOfEverySetInAJobDatabaseAndThePreOrderSummaryInAJobFile)
{
    CTheDocument document{0};
    const auto backEnd = std::make_shared<OrdersBackEnd>(&document);
    document.SetImpl(backEnd);
    // Stands for an object without a primary image: the id it returns is empty, so an image key
    // gives an empty text.
    const auto noImage = [] { return CObjectID(); };
    const CObjectRef family(CObjectRef::kFamily, QStringLiteral("f"));
    EXPECT_EQ(infosource::ObjectKeyText(document, family, QStringLiteral("Order"), noImage), QStringLiteral("4:f:*"));
    backEnd->database = false;
    EXPECT_EQ(infosource::ObjectKeyText(document, family, QStringLiteral("order"), noImage),
              document.GetOrderSummary(family, QStringLiteral("*")));
    EXPECT_EQ(infosource::ObjectKeyText(document, family, QStringLiteral("imageno"), noImage), QString())
        << "no primary image";
}

} // namespace
