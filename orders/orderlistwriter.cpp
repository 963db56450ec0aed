/*
 * Stores an OrderList in the layout of version 11, the counterpart of the path the reader takes
 * for that version. WriteOrderList puts out the list word and the count, then WriteRecord writes
 * each order and passes its items to WriteItem, which passes on the components, their images and
 * the identification. The helpers keep no state and are linked only by the archive's position, so
 * their writes must match the reader's reads field by field. A field added or moved here needs a
 * new version that the reader knows too.
 */
#include "orders/orderlistformat.h"

#include "foundation/archive/archive.h"
#include "foundation/archive/objectid.h"
#include "foundation/text/datetext.h"
#include "oleauto/date.h"
#include "orders/orderlist.h"
#include "orders/recordwords.h"

namespace {

// The only version written: it carries every field the records have.
constexpr std::uint16_t kListWord = 0x0B00;
// Past the last day a stored date can name: reads back as no date at all.
constexpr DATE kNoDate = oleauto::kDateMax + 1.0;
constexpr int kCardDigitsShown = 4;

using orders::kRecordWord;
using orders::WriteCount;
using orders::WriteSigned16;

// A card number may come with an order in full; a job file never keeps more than its last
// digits. A number masked before comes through unchanged.
QString MaskedCardNumber(const QString& number)
{
    QString masked = number;
    // In a 16-character number positions 0 to 11 are replaced and 12 to 15 kept. The size is
    // signed, so a text of 2 characters gives the bound -2 and the loop does not run.
    for (int i = 0; i < masked.size() - kCardDigitsShown; ++i)
        masked[i] = u'*';
    return masked;
}

// The parameter type fixes what is stored: a number of another type becomes a double first, which
// is what ReadDouble expects.
void WriteDouble(Archive& archive, double value)
{
    archive.Write64(value);
}

void WriteInt32(Archive& archive, std::int32_t value)
{
    archive.Write32(value);
}

// An empty list still writes its count of 0, since the reader looks for a count in every
// component.
void WriteImages(Archive& archive, const QList<OrderComponentImage>& images)
{
    WriteCount(archive, images.size());
    for (const OrderComponentImage& image : images) {
        archive.WriteWord(kRecordWord);
        WriteInt32(archive, image.Sequence);
        archive.WriteString(image.ImageKey);
        archive.WriteString(image.BackgroundKey);
    }
}

void WriteComponent(Archive& archive, const OrderComponent& component)
{
    // A component starts with a record word of its own, while the item around it has none.
    archive.WriteWord(kRecordWord);
    archive.WriteString(component.ProductKey);
    archive.WriteString(component.ProductOptions);
    archive.WriteString(component.TemplateCode);
    WriteInt32(archive, component.Copies);
    WriteInt32(archive, component.DigitalDPI);
    WriteImages(archive, component.Images);
}

// The kind, then the texts in the kind's own order; an item without an identification is
// written as kind "none", which no text follows.
void WriteIdentification(Archive& archive, const COrderItemIdentifiyObject& identification)
{
    archive.WriteWord(kRecordWord);
    // The kind has to precede the texts, because ReadIdentification chooses by it how many to
    // read. GetFieldTexts must give them in the order read there, for a subject last name, first
    // name, id, folder and extra.
    WriteSigned16(archive, identification.GetKind());
    for (const QString& text : identification.GetFieldTexts())
        archive.WriteString(text);
}

// The item's order key is not written; the reader copies it from the record that holds the item.
void WriteItem(Archive& archive, const OrderItem& item)
{
    CObjectID::Write(archive, item.PreOrderID);
    archive.WriteString(item.OrderItemKey);
    WriteSigned16(archive, item.TargetType);
    archive.WriteString(item.TargetKey);
    archive.WriteString(item.PackageKey);
    archive.WriteString(item.PackageCode);
    archive.WriteString(item.PackageName);
    archive.WriteString(item.PackageQualifier);
    archive.WriteString(item.PackageOptions);
    WriteInt32(archive, item.Copies);
    WriteDouble(archive, item.Cost);
    WriteCount(archive, item.Components.size());
    for (const OrderComponent& component : item.Components)
        WriteComponent(archive, component);
    WriteCount(archive, static_cast<std::int64_t>(item.Texts.size()));
    for (const auto& [name, value] : item.Texts) {
        archive.WriteWord(kRecordWord);
        archive.WriteString(name);
        archive.WriteString(value);
    }
    WriteSigned16(archive, item.IdentificationStatus);
    // A contact equal to a default one is stored as the flag 0 alone and reads back as that same
    // default.
    const bool hasContact = item.Contact != OrderItemContact();
    archive.Write16(static_cast<std::uint16_t>(hasContact ? 1 : 0));
    if (hasContact) {
        archive.WriteWord(kRecordWord);
        archive.WriteString(item.Contact.Name);
        archive.WriteString(item.Contact.Phone);
        archive.WriteString(item.Contact.Email);
        archive.WriteString(item.Contact.Notes);
    }
    // An item without an identification still needs the record word and the kind, since the reader
    // expects both at the end of every item. Its default case then gives the null pointer back.
    WriteIdentification(archive, item.Identification ? *item.Identification : COrderItemIdentifiyNone::Instance());
}

// OrderDate and Owner are not stored, so they come back as default values.
void WriteRecord(Archive& archive, const OrderRecord& record)
{
    WriteInt32(archive, record.Source);
    // The reader takes the stored number as UTC, so a local time is converted first: 10:00 in a
    // zone two hours ahead is stored as 8:00. An invalid time stays invalid and is stored as
    // kNoDate.
    const QDateTime created = record.OrderCreated.toUTC();
    WriteDouble(archive, created.isValid() ? QDateTimeToOleDate(created) : kNoDate);
    archive.WriteString(record.OrderKey);
    archive.WriteString(record.CustomerKey);
    archive.WriteString(record.Language);
    WriteDouble(archive, record.ProductsCost);
    WriteDouble(archive, record.Discount);
    WriteDouble(archive, record.OptionsCost);
    WriteDouble(archive, record.Deductions);
    WriteDouble(archive, record.PostageCost);
    WriteDouble(archive, record.Surcharge);
    WriteDouble(archive, record.Tax);
    WriteDouble(archive, record.TaxIncluded);
    WriteDouble(archive, record.CcSurcharge);
    archive.WriteString(record.Currency);
    archive.Write32(std::uint32_t{0}); // a field nothing reads
    archive.WriteString(record.Firstname);
    archive.WriteString(record.Lastname);
    archive.WriteString(record.Address);
    archive.WriteString(record.City);
    archive.WriteString(record.State);
    archive.WriteString(record.Postal);
    archive.WriteString(record.Country);
    archive.WriteString(record.CountryCode);
    archive.WriteString(record.DeliveryOptionCode);
    archive.WriteString(record.Notes);
    WriteSigned16(archive, record.Paid);
    archive.WriteString(record.PmtMethod);
    archive.WriteString(record.PmtReference);
    archive.WriteString(record.PmtCcType);
    // Only the stored text is masked; the record in memory keeps its number.
    archive.WriteString(MaskedCardNumber(record.PmtCcNumber));
    WriteDouble(archive, record.PmtAmount);
    archive.WriteString(record.PmtCurrency);
    archive.WriteString(record.PmtFailureReason);
    CObjectID::Write(archive, record.PreOrderSetID);
    WriteSigned16(archive, record.Existence);
    // The four lists follow in the order ReadLines takes them, each led by its count even when it
    // is empty.
    WriteCount(archive, record.Costs.size());
    for (const OrderCost& cost : record.Costs) {
        archive.WriteWord(kRecordWord);
        archive.WriteString(cost.Code);
        WriteDouble(archive, cost.Amount);
    }
    WriteCount(archive, record.Surcharges.size());
    for (const OrderSurcharge& surcharge : record.Surcharges) {
        archive.WriteWord(kRecordWord);
        archive.WriteString(surcharge.Code);
        WriteDouble(archive, surcharge.Amount);
    }
    WriteCount(archive, record.Taxes.size());
    for (const OrderTax& tax : record.Taxes) {
        archive.WriteWord(kRecordWord);
        archive.WriteString(tax.Type);
        WriteDouble(archive, tax.TaxRate);
        WriteDouble(archive, tax.ExTaxAmount);
        WriteDouble(archive, tax.TaxAmount);
    }
    WriteCount(archive, record.Items.size());
    for (const OrderItem& item : record.Items)
        WriteItem(archive, item);
}

} // namespace

void WriteOrderList(Archive& archive, OrderList& orders)
{
    archive.WriteWord(kListWord);
    // Taken once, so the stored count and the number of records written come from the same value.
    const int count = orders.Count();
    WriteInt32(archive, count);
    for (int i = 0; i < count; ++i)
        WriteRecord(archive, orders.At(i));
}
