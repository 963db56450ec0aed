/*
 * Writes order lists in the stored form of any version from 1 to 11 and works out the order that
 * reading such a version should give. Both jobs walk one table, RecordFields, which has the fields
 * in stored order with the first and last version that carry each: WriteOrderListOfVersion writes
 * the fields that a version has, and ReadAsVersion clears those it lacks. What a version keeps in
 * another place is handled outside the table's ranges, namely the images of items up to version 6
 * and the missing card surcharge of version 2. A change to the table therefore changes the written
 * bytes and the expected order together.
 */
#include "orderlistversions.h"

#include "foundation/archive/archive.h"
#include "foundation/archive/objectid.h"
#include "foundation/text/datetext.h"

#include <functional>
#include <vector>

namespace ordertest {

namespace {

// Stands before each nested record, such as a component, an image, a text or a cost line. It is
// version 1 in the high byte and stays the same whatever the version of the list.
constexpr std::uint16_t kRecordWord = 0x0100;

using Writer = std::function<void(Archive&, const OrderRecord&)>;
using Clearer = std::function<void(OrderRecord&)>;

// One field of the order record: the versions that carry it, how it is written and, for the
// reader's expectation, what to clear when a version lacks it.
struct Field {
    const char* name;
    // Both ends are included: a field from 8 to 11 is absent in version 7 and present in version
    // 11.
    int from;
    int to;
    // Null for the items alone, whose layout depends on the version, which a Writer is not given.
    Writer write;
    // Never null, since ReadAsVersion calls it without a check; Nothing fills the place where
    // there is nothing to clear.
    Clearer clear;
};

// Makes a writer out of a pointer to a member, so that a table row needs only to name its field.
// The lambda keeps the pointer by value because it outlives this call.
Writer Text(QString OrderRecord::*member)
{
    return [member](Archive& archive, const OrderRecord& record) { archive.WriteString(record.*member); };
}

Writer Double(double OrderRecord::*member)
{
    return [member](Archive& archive, const OrderRecord& record) { archive.Write64(record.*member); };
}

Writer Word(std::int16_t OrderRecord::*member)
{
    return [member](Archive& archive, const OrderRecord& record) { archive.Write16(record.*member); };
}

// Member() is zero for a number and empty for a text, an id or a list, which is what a reader
// leaves in a field it never reads.
template <typename Member> Clearer Clear(Member OrderRecord::*member)
{
    return [member](OrderRecord& record) { record.*member = Member(); };
}

void WriteImages(Archive& archive, const QList<OrderComponentImage>& images)
{
    // The count is written even for an empty list, so an item without images still takes four
    // bytes here.
    archive.Write32(static_cast<std::uint32_t>(images.size()));
    for (const OrderComponentImage& image : images) {
        archive.WriteWord(kRecordWord);
        archive.Write32(image.Sequence);
        archive.WriteString(image.ImageKey);
        archive.WriteString(image.BackgroundKey);
    }
}

// The order of the writes is the stored layout: nothing in the bytes names a field, so moving one
// line shifts all that follows.
void WriteItem(Archive& archive, const OrderItem& item, int version)
{
    CObjectID::Write(archive, item.PreOrderID);
    archive.WriteString(item.OrderItemKey);
    archive.Write16(static_cast<std::int16_t>(item.TargetType));
    for (const QString* text : {&item.TargetKey, &item.PackageKey, &item.PackageCode, &item.PackageName,
                                &item.PackageQualifier, &item.PackageOptions})
        archive.WriteString(*text);
    archive.Write32(item.Copies);
    archive.Write64(item.Cost);
    archive.Write32(static_cast<std::uint32_t>(item.Components.size()));
    for (const OrderComponent& component : item.Components) {
        archive.WriteWord(kRecordWord);
        archive.WriteString(component.ProductKey);
        archive.WriteString(component.ProductOptions);
        archive.WriteString(component.TemplateCode);
        archive.Write32(component.Copies);
        archive.Write32(component.DigitalDPI);
        // From version 7 on each component carries its own images.
        if (version >= 7)
            WriteImages(archive, component.Images);
    }
    // Up to version 6 one list stands after all components and holds the images of the first;
    // those of the others are lost. Without components an empty list is written, as front() must
    // not be called on an empty list.
    if (version <= 6)
        WriteImages(archive, item.Components.isEmpty() ? QList<OrderComponentImage>() : item.Components.front().Images);
    archive.Write32(static_cast<std::uint32_t>(item.Texts.size()));
    for (const auto& [name, value] : item.Texts) {
        archive.WriteWord(kRecordWord);
        archive.WriteString(name);
        archive.WriteString(value);
    }
    archive.Write16(static_cast<std::int16_t>(item.IdentificationStatus));
    // A contact equal to a default one counts as absent: the flag 0 is written and no record
    // follows. Otherwise the flag 1 comes before the record's word and its four texts.
    const bool hasContact = item.Contact != OrderItemContact();
    archive.Write16(static_cast<std::uint16_t>(hasContact ? 1 : 0));
    if (hasContact) {
        archive.WriteWord(kRecordWord);
        for (const QString* text :
             {&item.Contact.Name, &item.Contact.Phone, &item.Contact.Email, &item.Contact.Notes})
            archive.WriteString(*text);
    }
    archive.WriteWord(kRecordWord);
    // The word and the kind are written even without an identification, as kind 0. No count of
    // texts is stored, so the reader has to know from the kind how many follow.
    const std::int32_t kind = item.Identification ? item.Identification->GetKind() : 0;
    archive.Write16(static_cast<std::int16_t>(kind));
    if (item.Identification) {
        for (const QString& text : item.Identification->GetFieldTexts())
            archive.WriteString(text);
    }
}

// Writes a list field as its count and then each line behind its own word. The line type is named
// at the call, because it cannot be deduced from a lambda passed for the std::function.
template <typename Line>
Writer Lines(QList<Line> OrderRecord::*member, std::function<void(Archive&, const Line&)> write)
{
    return [member, write](Archive& archive, const OrderRecord& record) {
        archive.Write32(static_cast<std::uint32_t>((record.*member).size()));
        for (const Line& line : record.*member) {
            archive.WriteWord(kRecordWord);
            write(archive, line);
        }
    };
}

// For rows with no member to reset: fields that every version has, values that no member holds,
// and the card surcharge, which ReadAsVersion clears itself.
void Nothing(OrderRecord&) {}

// The record's fields in stored order, with the versions that carry each.
const std::vector<Field>& RecordFields()
{
    // Built once, on the first call. The order of the rows is the order of the bytes, so a new
    // field belongs where it is stored, not at the end.
    static const std::vector<Field> fields = {
        {"source", 1, 11, [](Archive& a, const OrderRecord& r) { a.Write32(r.Source); }, Nothing},
        {"created", 1, 11, [](Archive& a, const OrderRecord& r) { a.Write64(QDateTimeToOleDate(r.OrderCreated)); },
         Nothing},
        {"order key", 1, 11, Text(&OrderRecord::OrderKey), Nothing},
        {"customer key", 1, 11, Text(&OrderRecord::CustomerKey), Nothing},
        {"language", 9, 11, Text(&OrderRecord::Language), Clear(&OrderRecord::Language)},
        {"products cost", 1, 11, Double(&OrderRecord::ProductsCost), Nothing},
        {"discount", 1, 11, Double(&OrderRecord::Discount), Nothing},
        {"options cost", 8, 11, Double(&OrderRecord::OptionsCost), Clear(&OrderRecord::OptionsCost)},
        {"deductions", 8, 11, Double(&OrderRecord::Deductions), Clear(&OrderRecord::Deductions)},
        {"postage", 1, 11, Double(&OrderRecord::PostageCost), Nothing},
        {"surcharge", 9, 11, Double(&OrderRecord::Surcharge), Clear(&OrderRecord::Surcharge)},
        {"tax", 1, 11, Double(&OrderRecord::Tax), Nothing},
        {"tax included", 9, 11, Double(&OrderRecord::TaxIncluded), Clear(&OrderRecord::TaxIncluded)},
        // Version 1 keeps the card surcharge further down; ReadAsVersion clears it for version 2.
        {"card surcharge", 3, 11, Double(&OrderRecord::CcSurcharge), Nothing},
        {"currency", 1, 11, Text(&OrderRecord::Currency), Nothing},
        {"dropped number", 1, 11, [](Archive& a, const OrderRecord&) { a.Write32(std::uint32_t{0}); },
         Nothing},
        {"first name", 2, 11, Text(&OrderRecord::Firstname), Clear(&OrderRecord::Firstname)},
        {"last name", 2, 11, Text(&OrderRecord::Lastname), Clear(&OrderRecord::Lastname)},
        {"address", 1, 11, Text(&OrderRecord::Address), Nothing},
        {"city", 1, 11, Text(&OrderRecord::City), Nothing},
        {"state", 1, 11, Text(&OrderRecord::State), Nothing},
        {"postal", 1, 11, Text(&OrderRecord::Postal), Nothing},
        {"country", 1, 11, Text(&OrderRecord::Country), Nothing},
        {"country code", 1, 11, Text(&OrderRecord::CountryCode), Nothing},
        {"delivery option", 4, 11, Text(&OrderRecord::DeliveryOptionCode), Clear(&OrderRecord::DeliveryOptionCode)},
        {"notes", 1, 11, Text(&OrderRecord::Notes), Nothing},
        {"dropped fields", 1, 1,
         [](Archive& a, const OrderRecord&) {
             // Fillers for values that only version 1 stores and no member keeps: two texts, two
             // 16-bit numbers and three more texts. The reader must step over exactly these, and
             // the é makes it skip texts beyond ASCII too.
             a.WriteString(QStringLiteral("gone"));
             a.WriteString(QStringLiteral("gone too"));
             a.Write16(std::uint16_t{7});
             a.Write16(std::uint16_t{8});
             for (int i = 0; i < 3; ++i)
                 a.WriteString(QStringLiteral("gone é"));
         },
         Nothing},
        {"first card surcharge", 1, 1, Double(&OrderRecord::CcSurcharge), Nothing},
        {"paid", 1, 11, Word(&OrderRecord::Paid), Nothing},
        {"payment method", 1, 11, Text(&OrderRecord::PmtMethod), Nothing},
        {"payment reference", 1, 11, Text(&OrderRecord::PmtReference), Nothing},
        {"card type", 1, 11, Text(&OrderRecord::PmtCcType), Nothing},
        {"card number", 1, 11, Text(&OrderRecord::PmtCcNumber), Nothing},
        {"dropped card field", 1, 1, [](Archive& a, const OrderRecord&) { a.WriteString(QStringLiteral("gone")); },
         Nothing},
        {"amount paid", 1, 11, Double(&OrderRecord::PmtAmount), Nothing},
        {"payment currency", 1, 11, Text(&OrderRecord::PmtCurrency), Nothing},
        {"failure reason", 1, 11, Text(&OrderRecord::PmtFailureReason), Nothing},
        {"order set", 6, 11, [](Archive& a, const OrderRecord& r) { CObjectID::Write(a, r.PreOrderSetID); },
         Clear(&OrderRecord::PreOrderSetID)},
        {"existence", 10, 11, Word(&OrderRecord::Existence), Clear(&OrderRecord::Existence)},
        {"costs", 11, 11,
         Lines<OrderCost>(&OrderRecord::Costs,
                          [](Archive& a, const OrderCost& c) {
                              a.WriteString(c.Code);
                              a.Write64(c.Amount);
                          }),
         Clear(&OrderRecord::Costs)},
        {"surcharges", 9, 11,
         Lines<OrderSurcharge>(&OrderRecord::Surcharges,
                               [](Archive& a, const OrderSurcharge& s) {
                                   a.WriteString(s.Code);
                                   a.Write64(s.Amount);
                               }),
         Clear(&OrderRecord::Surcharges)},
        {"taxes", 9, 11,
         Lines<OrderTax>(&OrderRecord::Taxes,
                         [](Archive& a, const OrderTax& t) {
                             // The rate comes before the two amounts; all three are 64-bit
                             // numbers, so a swap would still read without an error.
                             a.WriteString(t.Type);
                             a.Write64(t.TaxRate);
                             a.Write64(t.ExTaxAmount);
                             a.Write64(t.TaxAmount);
                         }),
         Clear(&OrderRecord::Taxes)},
        {"items", 5, 11, nullptr, Clear(&OrderRecord::Items)},
    };
    return fields;
}

} // namespace

void WriteOrderListOfVersion(Archive& archive, const QList<OrderRecord>& records, int version, std::uint16_t word)
{
    // The word comes from the caller, apart from the version, so that a test can put a wrong word
    // before a valid body.
    archive.WriteWord(word);
    archive.Write32(static_cast<std::int32_t>(records.size()));
    for (const OrderRecord& record : records) {
        for (const Field& field : RecordFields()) {
            if (version < field.from || version > field.to)
                continue;
            // The row without a writer is the items row, which is written below with the version
            // at hand. Versions 1 to 4 skip it above and store no items at all.
            if (field.write) {
                field.write(archive, record);
                continue;
            }
            archive.Write32(static_cast<std::uint32_t>(record.Items.size()));
            for (const OrderItem& item : record.Items)
                WriteItem(archive, item, version);
        }
    }
}

// Takes the order by value and returns the changed copy, so the caller's order stays whole for the
// next version.
OrderRecord ReadAsVersion(OrderRecord stored, int version)
{
    for (const Field& field : RecordFields()) {
        if (version < field.from || version > field.to)
            field.clear(stored);
    }
    // Two rows carry the surcharge, one for version 1 and one for versions 3 to 11. If either had
    // a clearer, it would wipe the value that the other row had written, so version 2 is handled
    // here.
    if (version == 2) // the one version without a card surcharge
        stored.CcSurcharge = 0;
    if (version <= 6) {
        for (OrderItem& item : stored.Items) {
            // Mirrors WriteItem: if the first component has image i1 and the second i2, both are
            // expected to read back with i1. For versions 1 to 4 the items have been cleared above
            // and the loop does nothing.
            const QList<OrderComponentImage> images
                = item.Components.isEmpty() ? QList<OrderComponentImage>() : item.Components.front().Images;
            for (OrderComponent& component : item.Components)
                component.Images = images;
        }
    }
    return stored;
}

} // namespace ordertest
