/*
 * Reads a job's stored orders back into an OrderList, in whichever version from 1 to 11 they were
 * stored. ReadOrderList empties the list, checks the leading word and reads the count, then has
 * one OrderListReader build the records and adds each as it is completed. The reader keeps the
 * archive and the list word; its methods take the fields strictly in stored order and test the
 * word to pass over those the version lacks, which keep the value the record was constructed with.
 * A read that is dropped, added or moved shifts every field after it.
 */
#include "orders/orderlistformat.h"

#include "foundation/archive/archive.h"
#include "foundation/archive/objectid.h"
#include "foundation/text/datetext.h"
#include "foundation/text/oledatetime.h"
#include "orders/orderlist.h"
#include "orders/recordwords.h"

#include <memory>

namespace {

constexpr char kSourceName[] = "order";

// Words a list of a later version than 1 may begin with; any word of version 1 is taken.
bool IsAcceptedWord(std::uint16_t word)
{
    // Version 1 is judged by the high byte alone, a later version by a zero low byte as well:
    // 0x0107 and 0x0300 pass, while 0x0000, 0x0301 and 0x0C00 do not.
    return (word >> 8) == 1 || ((word & 0xFF) == 0 && word >= 0x0200 && word <= 0x0B00);
}

using orders::ReadDouble;
using orders::ReadInt32;
using orders::ReadSigned16;
using orders::ReadText;

// Reads one list of a given version. Every version test compares the whole word, so that any
// word of version 1 counts as version 1.
class OrderListReader {
public:
    OrderListReader(Archive& archive, std::uint16_t word)
        : m_archive(archive)
        , m_word(word)
    {
    }

    OrderRecord ReadRecord();

private:
    // With the word 0x0600, From(6) holds and From(7) does not. 0x01FF is still below 0x0200, so
    // it fails every test from 2 up.
    bool From(int version) const { return m_word >= version * 0x100; }
    bool IsVersion1() const { return !From(2); }

    void ReadAmounts(OrderRecord& record);
    void ReadAddress(OrderRecord& record);
    void ReadPayment(OrderRecord& record);
    void ReadLines(OrderRecord& record);
    OrderItem ReadItem(const QString& orderKey);
    QList<OrderComponentImage> ReadImages();
    OrderComponent ReadComponent();
    std::shared_ptr<const COrderItemIdentifiyObject> ReadIdentification();
    // __LINE__ expands here, so a bad record word is reported with this one line, whichever method
    // was reading.
    void ReadRecordWord() { orders::ReadRecordWord(m_archive, kSourceName, __LINE__); }

    // Held by reference, so the archive must outlive the reader. Its position is the only state
    // that moves on from one call to the next.
    Archive& m_archive;
    const std::uint16_t m_word;
};

OrderRecord OrderListReader::ReadRecord()
{
    // Each value goes into a local first: C++ does not fix the order in which constructor
    // arguments are evaluated, so reads placed there could swap fields.
    const std::int32_t source = ReadInt32(m_archive);
    const double created = ReadDouble(m_archive);
    const QString orderKey = ReadText(m_archive);
    const QString customerKey = ReadText(m_archive);
    // The order date and the owner are not stored and start out as default values.
    OrderRecord record(source, OleDateToQDateTime(COleDateTime(created), Qt::UTC), QDate(), orderKey, customerKey,
                       CObjectRef());
    // These four follow the stored layout and cannot change places.
    ReadAmounts(record);
    ReadAddress(record);
    ReadPayment(record);
    ReadLines(record);
    return record;
}

void OrderListReader::ReadAmounts(OrderRecord& record)
{
    if (From(9))
        record.Language = ReadText(m_archive);
    record.ProductsCost = ReadDouble(m_archive);
    record.Discount = ReadDouble(m_archive);
    if (From(8)) {
        record.OptionsCost = ReadDouble(m_archive);
        record.Deductions = ReadDouble(m_archive);
    }
    record.PostageCost = ReadDouble(m_archive);
    if (From(9))
        record.Surcharge = ReadDouble(m_archive);
    record.Tax = ReadDouble(m_archive);
    if (From(9))
        record.TaxIncluded = ReadDouble(m_archive);
    // Version 1 stores this amount further on, at the end of ReadAddress. Version 2 has it in
    // neither place, so there it keeps its initial value.
    if (From(3))
        record.CcSurcharge = ReadDouble(m_archive);
    record.Currency = ReadText(m_archive);
    // The four bytes have to be consumed although their value is dropped, or the address would be
    // read from the wrong position.
    std::uint32_t unused = 0;
    m_archive.Read32(unused);
}

void OrderListReader::ReadAddress(OrderRecord& record)
{
    if (From(2)) {
        record.Firstname = ReadText(m_archive);
        record.Lastname = ReadText(m_archive);
    }
    record.Address = ReadText(m_archive);
    record.City = ReadText(m_archive);
    record.State = ReadText(m_archive);
    record.Postal = ReadText(m_archive);
    record.Country = ReadText(m_archive);
    record.CountryCode = ReadText(m_archive);
    if (From(4))
        record.DeliveryOptionCode = ReadText(m_archive);
    record.Notes = ReadText(m_archive);
    if (IsVersion1()) {
        // Fields the first version kept and nothing uses any more.
        ReadText(m_archive);
        ReadText(m_archive);
        // Both 16-bit fields go into the same throwaway variable; only the move of the position
        // matters.
        std::uint16_t unused = 0;
        m_archive.Read16(unused);
        m_archive.Read16(unused);
        ReadText(m_archive);
        ReadText(m_archive);
        ReadText(m_archive);
        record.CcSurcharge = ReadDouble(m_archive);
    }
}

void OrderListReader::ReadPayment(OrderRecord& record)
{
    // ReadSigned16 widens a 16-bit value, so the cast back loses nothing.
    record.Paid = static_cast<std::int16_t>(ReadSigned16(m_archive));
    record.PmtMethod = ReadText(m_archive);
    record.PmtReference = ReadText(m_archive);
    record.PmtCcType = ReadText(m_archive);
    record.PmtCcNumber = ReadText(m_archive);
    // Version 1 has one more text after the card number; it is read and dropped.
    if (IsVersion1())
        ReadText(m_archive);
    record.PmtAmount = ReadDouble(m_archive);
    record.PmtCurrency = ReadText(m_archive);
    record.PmtFailureReason = ReadText(m_archive);
    if (From(6))
        CObjectID::Read(m_archive, record.PreOrderSetID);
    if (From(10))
        record.Existence = static_cast<std::int16_t>(ReadSigned16(m_archive));
}

// The version decides which lists a record ends with: version 11 has costs, surcharges, taxes and
// items, versions 9 and 10 start at the surcharges, versions 5 to 8 have items alone, and earlier
// ones have none.
void OrderListReader::ReadLines(OrderRecord& record)
{
    if (From(11)) {
        // The count runs down to 0, so a stored 0 reads nothing. A count larger than the data goes
        // on until a read throws, and the unfinished record then never reaches the list.
        for (std::uint32_t n = orders::ReadCount(m_archive); n > 0; --n) {
            ReadRecordWord();
            OrderCost cost;
            cost.Code = ReadText(m_archive);
            cost.Amount = ReadDouble(m_archive);
            record.Costs.append(cost);
        }
    }
    if (From(9)) {
        for (std::uint32_t n = orders::ReadCount(m_archive); n > 0; --n) {
            ReadRecordWord();
            OrderSurcharge surcharge;
            surcharge.Code = ReadText(m_archive);
            surcharge.Amount = ReadDouble(m_archive);
            record.Surcharges.append(surcharge);
        }
        for (std::uint32_t n = orders::ReadCount(m_archive); n > 0; --n) {
            ReadRecordWord();
            OrderTax tax;
            tax.Type = ReadText(m_archive);
            tax.TaxRate = ReadDouble(m_archive);
            tax.ExTaxAmount = ReadDouble(m_archive);
            tax.TaxAmount = ReadDouble(m_archive);
            record.Taxes.append(tax);
        }
    }
    // Items, unlike the lines above and their own components, have no record word in front. The
    // order key is passed in because an item does not store it.
    if (From(5)) {
        for (std::uint32_t n = orders::ReadCount(m_archive); n > 0; --n)
            record.Items.append(ReadItem(record.OrderKey));
    }
}

OrderItem OrderListReader::ReadItem(const QString& orderKey)
{
    OrderItem item;
    CObjectID::Read(m_archive, item.PreOrderID);
    item.OrderItemKey = ReadText(m_archive);
    item.OrderKey = orderKey;
    item.TargetType = ReadSigned16(m_archive);
    item.TargetKey = ReadText(m_archive);
    item.PackageKey = ReadText(m_archive);
    item.PackageCode = ReadText(m_archive);
    item.PackageName = ReadText(m_archive);
    item.PackageQualifier = ReadText(m_archive);
    item.PackageOptions = ReadText(m_archive);
    item.Copies = ReadInt32(m_archive);
    item.Cost = ReadDouble(m_archive);
    for (std::uint32_t n = orders::ReadCount(m_archive); n > 0; --n)
        item.Components.append(ReadComponent());
    // Versions 5 and 6 store one image list after the last component. It is read even for an item
    // without components, to keep the position right; the components then share its data until one
    // of them is changed.
    if (!From(7)) {
        const QList<OrderComponentImage> images = ReadImages();
        for (OrderComponent& component : item.Components)
            component.Images = images;
    }
    for (std::uint32_t n = orders::ReadCount(m_archive); n > 0; --n) {
        ReadRecordWord();
        // Locals again, so that the name is read before the value whatever order emplace's
        // arguments are evaluated in.
        QString name = ReadText(m_archive);
        QString value = ReadText(m_archive);
        item.Texts.emplace(std::move(name), std::move(value)); // a repeated name keeps the first
    }
    item.IdentificationStatus = ReadSigned16(m_archive);
    // A value other than 0 announces a contact. After 0 not even a record word follows, and the
    // contact stays at its default.
    std::uint16_t hasContact = 0;
    m_archive.Read16(hasContact);
    if (hasContact != 0) {
        ReadRecordWord();
        item.Contact.Name = ReadText(m_archive);
        item.Contact.Phone = ReadText(m_archive);
        item.Contact.Email = ReadText(m_archive);
        item.Contact.Notes = ReadText(m_archive);
    }
    item.Identification = ReadIdentification();
    return item;
}

QList<OrderComponentImage> OrderListReader::ReadImages()
{
    QList<OrderComponentImage> images;
    for (std::uint32_t n = orders::ReadCount(m_archive); n > 0; --n) {
        ReadRecordWord();
        OrderComponentImage image;
        image.Sequence = ReadInt32(m_archive);
        image.ImageKey = ReadText(m_archive);
        image.BackgroundKey = ReadText(m_archive);
        images.append(image);
    }
    return images;
}

OrderComponent OrderListReader::ReadComponent()
{
    ReadRecordWord();
    OrderComponent component;
    component.ProductKey = ReadText(m_archive);
    component.ProductOptions = ReadText(m_archive);
    component.TemplateCode = ReadText(m_archive);
    component.Copies = ReadInt32(m_archive);
    component.DigitalDPI = ReadInt32(m_archive);
    // Below version 7 the images stay empty here, and ReadItem fills them in once all components
    // are read.
    if (From(7))
        component.Images = ReadImages();
    return component;
}

// The kind decides how many texts follow: four for a folder, five for a subject or a family. A
// kind without a case reads no text and gives a null pointer, which the writer stores as kind
// "none".
std::shared_ptr<const COrderItemIdentifiyObject> OrderListReader::ReadIdentification()
{
    ReadRecordWord();
    switch (ReadSigned16(m_archive)) {
    case CObjectRef::kFolder: {
        QString name = ReadText(m_archive);
        QString id = ReadText(m_archive);
        QString folder = ReadText(m_archive);
        QString extra = ReadText(m_archive);
        return std::make_shared<const COrderItemIdentifiyFolder>(name, id, folder, extra);
    }
    case CObjectRef::kSubject: {
        QString lastname = ReadText(m_archive);
        QString firstname = ReadText(m_archive);
        QString id = ReadText(m_archive);
        QString folder = ReadText(m_archive);
        QString extra = ReadText(m_archive);
        return std::make_shared<const COrderItemIdentifiySubject>(lastname, firstname, id, folder, extra);
    }
    case CObjectRef::kFamily: {
        QString name = ReadText(m_archive);
        QString members = ReadText(m_archive);
        QString id = ReadText(m_archive);
        QString folder = ReadText(m_archive);
        QString extra = ReadText(m_archive);
        return std::make_shared<const COrderItemIdentifiyFamily>(name, members, id, folder, extra);
    }
    default:
        return nullptr;
    }
}

} // namespace

void ReadOrderList(Archive& archive, OrderList& orders)
{
    // Emptied before the first read, so a refused list word leaves an empty list and not the
    // previous orders.
    orders.RemoveAll();
    const std::uint16_t word = archive.ReadWord();
    if (!IsAcceptedWord(word))
        throw Archive::BadSchema(kSourceName, __LINE__);
    OrderListReader reader(archive, word);
    // The count is signed, unlike those inside a record: zero or a negative number reads no
    // record.
    std::int32_t count = 0;
    archive.Read32(count);
    for (std::int32_t i = 0; i < count; ++i)
        orders.Add(reader.ReadRecord());
}
