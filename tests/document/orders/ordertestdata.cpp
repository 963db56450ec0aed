/*
 * Builds order records whose values follow from a seed and compares two records with one
 * expectation per member, so that a failure names the member. MakeOrder fills an order and its two
 * items through the helpers of the unnamed namespace. Stored turns such a record into the expected
 * side of a comparison with what a reader returned. ExpectSameOrder checks the order's own
 * members, then the number of items, and only then hands the items in pairs to ExpectSameItem.
 * Both comparisons are written out by hand, so a member added to the records is checked only once
 * it is set in MakeOrder and compared here.
 */
#include "ordertestdata.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace ordertest {

namespace {

// A text that tells the member and the seed apart, with characters beyond ASCII.
QString Text(const char* member, int seed)
{
    // Text("name", 1) gives "name1 é€". The é lies within Latin-1 and the € outside it, so a path
    // that narrows the text to Latin-1 changes it and the comparison fails.
    return QString::fromLatin1(member) + QString::number(seed) + QStringLiteral(" é€");
}

// For one seed the subject and the family share their id, folder and extra texts, so it takes the
// kind and the remaining texts to tell them apart. The object is const and copies of an item share
// it.
std::shared_ptr<const COrderItemIdentifiyObject> Identification(std::int32_t kind, int seed)
{
    switch (kind) {
    case CObjectRef::kFolder:
        return std::make_shared<COrderItemIdentifiyFolder>(Text("name", seed), Text("id", seed), Text("folder", seed),
                                                           Text("extra", seed));
    case CObjectRef::kSubject:
        return std::make_shared<COrderItemIdentifiySubject>(Text("last", seed), Text("first", seed),
                                                            Text("id", seed), Text("folder", seed),
                                                            Text("extra", seed));
    case CObjectRef::kFamily:
        return std::make_shared<COrderItemIdentifiyFamily>(Text("name", seed), Text("members", seed),
                                                           Text("id", seed), Text("folder", seed),
                                                           Text("extra", seed));
    default:
        // Kind 0, like a kind without a case above, gives no object; ExpectSameItem treats the
        // null pointer as COrderItemIdentifiyNone.
        return nullptr;
    }
}

// Seed 1 gives 4 copies, 301 DPI and images "image1 é€" and "image2 é€". Copies start at 3 for
// seed 0, so they never equal the 0 or 1 a default might give.
OrderComponent Component(int seed)
{
    OrderComponent component;
    component.ProductKey = Text("product", seed);
    component.ProductCode = Text("code", seed);
    component.ProductDescription = Text("description", seed);
    component.ProductOptions = Text("options", seed);
    component.TemplateCode = Text("template", seed);
    // The second image takes the next seed and no background, so one component covers both a
    // filled and an empty background text.
    component.Images = {OrderComponentImage{1, Text("image", seed), Text("background", seed)},
                        OrderComponentImage{2, Text("image", seed + 1), QString()}};
    component.Copies = seed + 3;
    component.DigitalDPI = 300 + seed;
    return component;
}

} // namespace

// The same seed and kind give equal records, so a test can call this again for its expected value
// instead of keeping a copy. The seed must not be negative: -1 would ask for day 0 and minute -1,
// which makes the creation time invalid.
OrderRecord MakeOrder(int seed, std::int32_t identificationKind)
{
    // The remainders keep day and minute in range: seed 26 gives 27 March 10:26:30, seed 27 starts
    // again at 1 March with 10:27:30. UTC makes the time independent of the machine's time zone.
    const QDateTime created(QDate(2024, 3, 1 + seed % 27), QTime(10, seed % 60, 30), Qt::UTC);
    OrderRecord order(seed % 7, created, QDate(2024, 3, 2), Text("order", seed), Text("customer", seed),
                      CObjectRef(CObjectRef::kCustomer, QString::number(seed)));
    // Owner has the seed as its id and Object the next number with another kind, so a mix-up of
    // the two shows.
    order.Object = CObjectRef(CObjectRef::kSubject, QString::number(seed + 1));
    order.Language = Text("language", seed);
    // The running sum gives the ten members different amounts: seed 1 goes from 101.25 for
    // ProductsCost to 112.5 for PmtAmount. Multiples of a quarter are exact in binary, so no
    // rounding enters, and seed 0 still starts at 1.25 rather than zero.
    double amount = seed * 100.0;
    for (double* member : {&order.ProductsCost, &order.OptionsCost, &order.Discount, &order.Deductions,
                           &order.PostageCost, &order.Surcharge, &order.Tax, &order.TaxIncluded, &order.CcSurcharge,
                           &order.PmtAmount})
        *member = (amount += 1.25);
    // Pairs of member pointer and name, so that a further text member needs just one more entry.
    // The names differ from one another, which exposes two members read in the wrong order; the
    // one for Notes also carries a line break.
    const std::pair<QString OrderRecord::*, const char*> texts[] = {
        {&OrderRecord::Currency, "currency"},   {&OrderRecord::Firstname, "first"},
        {&OrderRecord::Lastname, "last"},       {&OrderRecord::Address, "address"},
        {&OrderRecord::City, "city"},           {&OrderRecord::State, "state"},
        {&OrderRecord::Postal, "postal"},       {&OrderRecord::Country, "country"},
        {&OrderRecord::CountryCode, "cc"},      {&OrderRecord::DeliveryOptionCode, "delivery"},
        {&OrderRecord::Email, "email"},         {&OrderRecord::Notes, "notes\nline two"},
        {&OrderRecord::PmtMethod, "method"},    {&OrderRecord::PmtReference, "reference"},
        {&OrderRecord::PmtCcType, "card"},      {&OrderRecord::PmtCurrency, "paid in"},
        {&OrderRecord::PmtFailureReason, "failure"},
    };
    for (const auto& [member, name] : texts)
        order.*member = Text(name, seed);
    // Negative for seeds from 0 up (seed 1 gives -2), so a 16-bit value read back as unsigned
    // would show; Existence below is the positive counterpart.
    order.Paid = static_cast<std::int16_t>(-1 - seed);
    // Twelve asterisks and four digits, as long as the seed stays below 9000.
    order.PmtCcNumber = QStringLiteral("************") + QString::number(1000 + seed);
    order.Existence = static_cast<std::int16_t>(seed + 2);
    order.Costs = {OrderCost{Text("cost", seed), 1.5}, OrderCost{Text("cost", seed + 1), -2.5}};
    order.Surcharges = {OrderSurcharge{Text("surcharge", seed), 3.5}};
    // 0.19 and 1.9 have no exact binary form, so a detour through float would change them, while
    // the costs and surcharges above would survive it.
    order.Taxes = {OrderTax{Text("tax", seed), 0.19, 10.0, 1.9}};
    // Plain digits without the suffix of Text. For seed 1 this is "41" and the first item's
    // PreOrderID "8", so the two cannot stand in for each other unnoticed.
    order.PreOrderSetID = QString::number(seed + 40);

    OrderItem first(Text("item", seed), order.OrderKey, OrderItem::kTargetFamily, Text("target", seed),
                    Text("offer", seed), Text("package", seed), Text("code", seed), Text("package name", seed),
                    Text("qualifier", seed), Text("<portrait>pose=2</portrait>", seed), seed + 1);
    first.Cost = 9.75;
    first.PreOrderID = QString::number(seed + 7);
    // Seeds ten apart keep the image texts of the two components separate (1 and 2 against 11 and
    // 12). That matters for list versions up to 6, where ReadAsVersion expects the first
    // component's images on both.
    first.Components = {Component(seed), Component(seed + 10)};
    first.Texts = {{Text("Frame", seed), Text("gold", seed)}, {Text("Size", seed), Text("8x10", seed)}};
    first.IdentificationStatus = seed % 3;
    first.Contact = OrderItemContact{Text("contact", seed), Text("phone", seed), Text("mail", seed),
                                     Text("contact notes", seed)};
    first.Identification = Identification(identificationKind, seed);
    // The bare item comes after the full one, so a reader that carries components, texts or a
    // contact over from the item before is caught.
    OrderItem second(Text("item", seed + 100), order.OrderKey, OrderItem::kTargetNone, QString(), QString(),
                     Text("package", seed + 1), QString(), QString(), QString(), QString(), 1);
    order.Items = {first, second};
    return order;
}

// Works on its own copy: the loops below detach the implicitly shared lists, and the caller's
// order keeps its values. A second pass changes nothing further.
OrderRecord Stored(OrderRecord order)
{
    order.OrderDate = QDate();
    order.Owner = CObjectRef();
    order.Object = CObjectRef();
    order.Email.clear();
    for (OrderItem& item : order.Items) {
        // Has no effect on an order from MakeOrder, whose items already hold this key; it counts
        // for orders whose items were given another one.
        item.OrderKey = order.OrderKey;
        item.OfferKey.clear();
        for (OrderComponent& component : item.Components) {
            component.ProductCode.clear();
            component.ProductDescription.clear();
        }
    }
    return order;
}

// Uses EXPECT throughout, so one run reports every member that differs instead of stopping at the
// first.
void ExpectSameItem(const OrderItem& actual, const OrderItem& expected)
{
    EXPECT_EQ(actual.OrderItemKey, expected.OrderItemKey);
    EXPECT_EQ(actual.OrderKey, expected.OrderKey);
    EXPECT_EQ(actual.TargetType, expected.TargetType);
    EXPECT_EQ(actual.TargetKey, expected.TargetKey);
    EXPECT_EQ(actual.OfferKey, expected.OfferKey);
    EXPECT_EQ(actual.PackageKey, expected.PackageKey);
    EXPECT_EQ(actual.PackageCode, expected.PackageCode);
    EXPECT_EQ(actual.PackageName, expected.PackageName);
    EXPECT_EQ(actual.PackageQualifier, expected.PackageQualifier);
    EXPECT_EQ(actual.PackageOptions, expected.PackageOptions);
    EXPECT_EQ(actual.Copies, expected.Copies);
    EXPECT_EQ(actual.Cost, expected.Cost);
    EXPECT_EQ(actual.PreOrderID, expected.PreOrderID);
    EXPECT_EQ(actual.Components, expected.Components);
    EXPECT_EQ(actual.Texts, expected.Texts);
    EXPECT_EQ(actual.IdentificationStatus, expected.IdentificationStatus);
    EXPECT_EQ(actual.Contact, expected.Contact);
    // A null pointer and an explicit "none" object count as equal. The pointers themselves are not
    // compared, since a reader makes its own object. Both branches of the conditionals are const
    // references to the base type, so nothing is copied or sliced.
    const COrderItemIdentifiyObject& none = COrderItemIdentifiyNone::Instance();
    const COrderItemIdentifiyObject& actualIdentification = actual.Identification ? *actual.Identification : none;
    const COrderItemIdentifiyObject& expectedIdentification = expected.Identification ? *expected.Identification : none;
    EXPECT_EQ(actualIdentification.GetKind(), expectedIdentification.GetKind());
    EXPECT_EQ(actualIdentification.GetFieldTexts(), expectedIdentification.GetFieldTexts());
}

void ExpectSameOrder(const OrderRecord& actual, const OrderRecord& expected)
{
    // Adds the order key to failures until this function returns, including those raised in
    // ExpectSameItem, which tells the orders of a list apart.
    SCOPED_TRACE(expected.OrderKey.toStdString());
    EXPECT_EQ(actual.Source, expected.Source);
    EXPECT_EQ(actual.OrderCreated, expected.OrderCreated);
    EXPECT_EQ(actual.OrderDate, expected.OrderDate);
    EXPECT_EQ(actual.OrderKey, expected.OrderKey);
    EXPECT_EQ(actual.Owner, expected.Owner);
    EXPECT_EQ(actual.Object, expected.Object);
    EXPECT_EQ(actual.CustomerKey, expected.CustomerKey);
    EXPECT_EQ(actual.Language, expected.Language);
    // The amounts are compared exactly, without a tolerance: a double that is stored and read back
    // must be the same value.
    EXPECT_EQ(actual.ProductsCost, expected.ProductsCost);
    EXPECT_EQ(actual.OptionsCost, expected.OptionsCost);
    EXPECT_EQ(actual.Discount, expected.Discount);
    EXPECT_EQ(actual.Deductions, expected.Deductions);
    EXPECT_EQ(actual.PostageCost, expected.PostageCost);
    EXPECT_EQ(actual.Surcharge, expected.Surcharge);
    EXPECT_EQ(actual.Tax, expected.Tax);
    EXPECT_EQ(actual.TaxIncluded, expected.TaxIncluded);
    EXPECT_EQ(actual.CcSurcharge, expected.CcSurcharge);
    EXPECT_EQ(actual.Currency, expected.Currency);
    EXPECT_EQ(actual.Firstname, expected.Firstname);
    EXPECT_EQ(actual.Lastname, expected.Lastname);
    EXPECT_EQ(actual.Address, expected.Address);
    EXPECT_EQ(actual.City, expected.City);
    EXPECT_EQ(actual.State, expected.State);
    EXPECT_EQ(actual.Postal, expected.Postal);
    EXPECT_EQ(actual.Country, expected.Country);
    EXPECT_EQ(actual.CountryCode, expected.CountryCode);
    EXPECT_EQ(actual.DeliveryOptionCode, expected.DeliveryOptionCode);
    EXPECT_EQ(actual.Email, expected.Email);
    EXPECT_EQ(actual.Notes, expected.Notes);
    EXPECT_EQ(actual.Paid, expected.Paid);
    EXPECT_EQ(actual.PmtMethod, expected.PmtMethod);
    EXPECT_EQ(actual.PmtReference, expected.PmtReference);
    EXPECT_EQ(actual.PmtCcType, expected.PmtCcType);
    EXPECT_EQ(actual.PmtCcNumber, expected.PmtCcNumber);
    EXPECT_EQ(actual.PmtAmount, expected.PmtAmount);
    EXPECT_EQ(actual.PmtCurrency, expected.PmtCurrency);
    EXPECT_EQ(actual.PmtFailureReason, expected.PmtFailureReason);
    EXPECT_EQ(actual.Existence, expected.Existence);
    EXPECT_EQ(actual.Costs, expected.Costs);
    EXPECT_EQ(actual.Surcharges, expected.Surcharges);
    EXPECT_EQ(actual.Taxes, expected.Taxes);
    EXPECT_EQ(actual.PreOrderSetID, expected.PreOrderSetID);
    // Must stop here on a difference, because the loop indexes both lists by the expected size and
    // at(i) past the end of the shorter one is an error. ASSERT leaves only this function; the
    // calling test goes on.
    ASSERT_EQ(actual.Items.size(), expected.Items.size());
    for (int i = 0; i < expected.Items.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameItem(actual.Items.at(i), expected.Items.at(i));
    }
}

// With the defaults of the declaration, PackageItem("C", 3) is an item without options or
// products. Both texts are taken as UTF-8.
PreOrderItem PackageItem(const char* packageCode, std::int32_t copies, const char* options,
                         const QList<PreOrderComponent>& components)
{
    PreOrderItem item(QString(), QString::fromUtf8(packageCode), QString::fromUtf8(options), copies);
    item.Components = components;
    return item;
}

} // namespace ordertest
