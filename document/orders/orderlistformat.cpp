/*
 * Stores the orders of a job in an archive and reads them back from lists of versions 1 to 11.
 * ReadOrderList checks the leading word and hands it down through ReadFields and ReadLines, so
 * that orders, items, components and images are all judged by the version of the whole list. Plain
 * members are handled by the type of their member pointer, the rest by functions given in the
 * tables. Nothing in the stream names a field, so an entry misplaced or given the wrong versions
 * shifts everything read after it.
 */
#include "document/orders/orderlistformat.h"

#include "document/orders/cardnumber.h"
#include "document/orders/orderlist.h"
#include "document/orders/recordwords.h"
#include "foundation/archive/archive.h"
#include "foundation/archive/objectid.h"
#include "foundation/text/datetext.h"
#include "foundation/text/oledatetime.h"
#include "oleauto/date.h"

#include <memory>
#include <variant>
#include <vector>

// The reader and the writer walk the same tables of fields, so that the one is the other's
// exact inverse: each record, line and part is a list of fields with the versions that carry
// them, read in that order from a list of any version and written in that order as version 11.

namespace {

constexpr char kSourceName[] = "order";
// The only version written: it carries every field the records have.
constexpr int kWrittenVersion = 11;
// The version stands in the high byte and the low byte is zero: version 11 gives 0x0B00.
constexpr std::uint16_t kListWord = kWrittenVersion << 8;
// Past the last day a stored date can name: reads back as no date at all.
constexpr DATE kNoDate = oleauto::kDateMax + 1.0;

using orders::kRecordWord;

// Words a list of a later version than 1 may begin with; any word of version 1 is taken.
bool IsAcceptedWord(std::uint16_t word)
{
    // 0x0107 passes as version 1 and 0x0300 as version 3, while 0x0301 fails for its low byte,
    // 0x0C00 for being newer than the writer and 0x0001 for having no version.
    return (word >> 8) == 1 || ((word & 0xFF) == 0 && word >= 0x0200 && word <= kListWord);
}

// Every version test compares the whole word, so that any word of version 1 counts as 1.
bool Carries(std::uint16_t word, int from, int to)
{
    // Both ends count: for versions 1 to 6 the words 0x0100 to 0x06FF pass and 0x0700 does not.
    // Multiplying the upper end by 0x100 without the + 1 would shut out 0x0107 from a field of
    // version 1 alone.
    return word >= from * 0x100 && word < (to + 1) * 0x100;
}

// A 32-bit number kept in 16 bits, read back sign-extended.
template <class Record> struct Short {
    // A type of its own, because a bare std::int32_t member pointer already stands for the 32-bit
    // form in the variant.
    std::int32_t Record::*member;
};

// A field read and written by functions of its own; the word is the list's.
template <class Record> struct Custom {
    // The word is passed on because nested lines have versioned fields too, such as the images of
    // a component.
    void (*read)(Archive&, Record&, std::uint16_t word);
    // May be null for a field whose last version is below the written one, since WriteFields skips
    // such a field before it gets to the call.
    void (*write)(Archive&, const Record&);
};

// The member's type decides the stored form, so changing a record member from std::int16_t to
// std::int32_t changes the list's layout without any edit here.
template <class Record>
using Member = std::variant<QString Record::*, CObjectID Record::*, double Record::*, std::int32_t Record::*,
                            std::int16_t Record::*, Short<Record>, Custom<Record>>;

template <class Record> struct Field {
    // First and last version that carry the field, both included. When kWrittenVersion is raised,
    // the upper end of each field still in use must rise with it: with 12 as the written version,
    // a field ending at 11 would be read from old lists but no longer written.
    int from;
    int to;
    Member<Record> member;
};

template <class Record> using Fields = std::vector<Field<Record>>;

template <class Record>
void ReadFields(Archive& archive, Record& record, const Fields<Record>& fields, std::uint16_t word)
{
    // A field the version lacks is left alone, so the record keeps the value it was constructed
    // with. Callers therefore pass a fresh record.
    for (const Field<Record>& field : fields) {
        if (!Carries(word, field.from, field.to))
            continue;
        std::visit(
            [&](const auto& member) {
                using M = std::decay_t<decltype(member)>;
                // The tests must be made at compile time: the lambda is instantiated once per
                // alternative, and an expression such as record.*member does not compile for Short
                // or Custom. The last branch takes what is left, which is Custom, so a new
                // alternative needs a branch above it.
                if constexpr (std::is_same_v<M, QString Record::*>)
                    archive.ReadString(record.*member);
                else if constexpr (std::is_same_v<M, CObjectID Record::*>)
                    CObjectID::Read(archive, record.*member);
                else if constexpr (std::is_same_v<M, double Record::*>)
                    record.*member = orders::ReadDouble(archive);
                else if constexpr (std::is_same_v<M, std::int32_t Record::*>)
                    record.*member = orders::ReadInt32(archive);
                else if constexpr (std::is_same_v<M, std::int16_t Record::*>)
                    archive.Read16(record.*member);
                else if constexpr (std::is_same_v<M, Short<Record>>)
                    record.*(member.member) = orders::ReadSigned16(archive);
                else
                    member.read(archive, record, word);
            },
            field.member);
    }
}

template <class Record> void WriteFields(Archive& archive, const Record& record, const Fields<Record>& fields)
{
    for (const Field<Record>& field : fields) {
        // The lower end needs no test, as no field can begin after the newest version. This skip
        // drops the fields that ended at version 1 or 6 and keeps their null write functions from
        // being called.
        if (field.to < kWrittenVersion)
            continue;
        std::visit(
            [&](const auto& member) {
                using M = std::decay_t<decltype(member)>;
                if constexpr (std::is_same_v<M, QString Record::*>)
                    archive.WriteString(record.*member);
                else if constexpr (std::is_same_v<M, CObjectID Record::*>)
                    CObjectID::Write(archive, record.*member);
                else if constexpr (std::is_same_v<M, double Record::*>)
                    archive.Write64(record.*member);
                else if constexpr (std::is_same_v<M, std::int32_t Record::*>)
                    archive.Write32(record.*member);
                else if constexpr (std::is_same_v<M, std::int16_t Record::*>)
                    archive.Write16(record.*member);
                else if constexpr (std::is_same_v<M, Short<Record>>)
                    orders::WriteSigned16(archive, record.*(member.member));
                else
                    member.write(archive, record);
            },
            field.member);
    }
}

// A u32 count, then each line, behind its record word when the lines have one (every kind of
// line but the items).
template <class Line>
QList<Line> ReadLines(Archive& archive, const Fields<Line>& fields, std::uint16_t word, bool worded = true)
{
    // A count of 0 gives an empty list, with nothing read behind the count.
    QList<Line> lines;
    for (std::uint32_t n = orders::ReadCount(archive); n > 0; --n) {
        if (worded)
            orders::ReadRecordWord(archive, kSourceName, __LINE__);
        // Made anew for each line, so that a field the version does not carry shows its default
        // and not the value of the line before.
        Line line;
        ReadFields(archive, line, fields, word);
        lines.append(line);
    }
    return lines;
}

template <class Line>
void WriteLines(Archive& archive, const QList<Line>& lines, const Fields<Line>& fields, bool worded = true)
{
    // The count goes out for an empty list as well, because the reader expects one in any case.
    orders::WriteCount(archive, lines.size());
    for (const Line& line : lines) {
        // The flag must be the same here and in the matching ReadLines call; otherwise the reader
        // would take the first bytes of a line for its record word, or the other way round.
        if (worded)
            archive.WriteWord(kRecordWord);
        WriteFields(archive, line, fields);
    }
}

// --- The parts of an item -----------------------------------------------------------------

const Fields<OrderComponentImage>& ImageFields()
{
    // Serves both places where images have been stored: behind the item's components up to version
    // 6, inside each component from version 7 on.
    static const Fields<OrderComponentImage> fields = {
        {1, 11, &OrderComponentImage::Sequence},
        {1, 11, &OrderComponentImage::ImageKey},
        {1, 11, &OrderComponentImage::BackgroundKey},
    };
    return fields;
}

const Fields<OrderComponent>& ComponentFields()
{
    static const Fields<OrderComponent> fields = {
        {1, 11, &OrderComponent::ProductKey},
        {1, 11, &OrderComponent::ProductOptions},
        {1, 11, &OrderComponent::TemplateCode},
        {1, 11, &OrderComponent::Copies},
        {1, 11, &OrderComponent::DigitalDPI},
        // Until version 7 the images were the item's, after all its components.
        {7, 11, Custom<OrderComponent>{[](Archive& archive, OrderComponent& component, std::uint16_t word) {
                                           // Replaces the component's images as a whole; in a list
                                           // older than version 7 this entry is passed over and
                                           // the item's own entry fills them in.
                                           component.Images = ReadLines(archive, ImageFields(), word);
                                       },
                                       [](Archive& archive, const OrderComponent& component) {
                                           WriteLines(archive, component.Images, ImageFields());
                                       }}},
    };
    return fields;
}

const Fields<OrderItemContact>& ContactFields()
{
    static const Fields<OrderItemContact> fields = {
        {1, 11, &OrderItemContact::Name},
        {1, 11, &OrderItemContact::Phone},
        {1, 11, &OrderItemContact::Email},
        {1, 11, &OrderItemContact::Notes},
    };
    return fields;
}

// The texts of the identification's kind in its constructor's order; any kind without a
// class of its own has none, and the item no identification.
std::shared_ptr<const COrderItemIdentifiyObject> ReadIdentification(Archive& archive)
{
    orders::ReadRecordWord(archive, kSourceName, __LINE__);
    // The kind alone tells how many texts follow, since no count is stored: four for a folder,
    // five for a subject or a family, none for the rest.
    const std::int32_t kind = orders::ReadSigned16(archive);
    const auto text = [&archive] { return orders::ReadText(archive); };
    // Each text is read in its own statement: the order of the reads is the stored order.
    switch (kind) {
    case CObjectRef::kFolder: {
        QString name = text();
        QString id = text();
        QString folder = text();
        // One read is left inside the call, and the other arguments are already in variables, so
        // the open order in which C++ evaluates arguments cannot swap two texts.
        return std::make_shared<const COrderItemIdentifiyFolder>(name, id, folder, text());
    }
    // Both kinds store five texts in the same layout and differ in the meaning of the first two:
    // lastname and firstname for a subject, name and members for a family.
    case CObjectRef::kSubject:
    case CObjectRef::kFamily: {
        QString first = text();
        QString second = text();
        QString id = text();
        QString folder = text();
        QString extra = text();
        if (kind == CObjectRef::kSubject)
            return std::make_shared<const COrderItemIdentifiySubject>(first, second, id, folder, extra);
        return std::make_shared<const COrderItemIdentifiyFamily>(first, second, id, folder, extra);
    }
    default:
        // The item is left with a null pointer and is written back as kind "none", whatever number
        // was read.
        return nullptr;
    }
}

// An item without an identification is written as kind "none", which no text follows.
void WriteIdentification(Archive& archive, const COrderItemIdentifiyObject& identification)
{
    archive.WriteWord(kRecordWord);
    // The texts follow in the constructor's order, which is what ReadIdentification relies on. The
    // folder's different hashing order plays no part here; it belongs to the key, which is not
    // stored but made again from the texts.
    orders::WriteSigned16(archive, identification.GetKind());
    for (const QString& text : identification.GetFieldTexts())
        archive.WriteString(text);
}

const Fields<OrderItem>& ItemFields()
{
    // The components must stay ahead of the images of versions 1 to 6, because reading those
    // images hands them to the components already in the item.
    static const Fields<OrderItem> fields = {
        {1, 11, &OrderItem::PreOrderID},
        {1, 11, &OrderItem::OrderItemKey},
        {1, 11, Short<OrderItem>{&OrderItem::TargetType}},
        {1, 11, &OrderItem::TargetKey},
        {1, 11, &OrderItem::PackageKey},
        {1, 11, &OrderItem::PackageCode},
        {1, 11, &OrderItem::PackageName},
        {1, 11, &OrderItem::PackageQualifier},
        {1, 11, &OrderItem::PackageOptions},
        {1, 11, &OrderItem::Copies},
        {1, 11, &OrderItem::Cost},
        {1, 11, Custom<OrderItem>{[](Archive& archive, OrderItem& item, std::uint16_t word) {
                                      item.Components = ReadLines(archive, ComponentFields(), word);
                                  },
                                  [](Archive& archive, const OrderItem& item) {
                                      WriteLines(archive, item.Components, ComponentFields());
                                  }}},
        {1, 6, Custom<OrderItem>{[](Archive& archive, OrderItem& item, std::uint16_t word) {
                                     // The images are read even if the item has no components, as
                                     // the stream must move past them; they are then dropped.
                                     const QList<OrderComponentImage> images = ReadLines(archive, ImageFields(), word);
                                     // Old lists did not say which component an image belongs to,
                                     // so each one gets them all: two components and three images
                                     // give three images on both.
                                     for (OrderComponent& component : item.Components)
                                         component.Images = images;
                                 },
                                 nullptr}},
        {1, 11, Custom<OrderItem>{[](Archive& archive, OrderItem& item, std::uint16_t) {
                                      for (std::uint32_t n = orders::ReadCount(archive); n > 0; --n) {
                                          orders::ReadRecordWord(archive, kSourceName, __LINE__);
                                          // Name and value are read in two statements, because as
                                          // arguments of one call they could be read in either
                                          // order.
                                          QString name = orders::ReadText(archive);
                                          QString value = orders::ReadText(archive);
                                          item.Texts.emplace(std::move(name), std::move(value)); // the first stays
                                      }
                                  },
                                  [](Archive& archive, const OrderItem& item) {
                                      orders::WriteCount(archive, static_cast<std::int64_t>(item.Texts.size()));
                                      for (const auto& [name, value] : item.Texts) {
                                          archive.WriteWord(kRecordWord);
                                          archive.WriteString(name);
                                          archive.WriteString(value);
                                      }
                                  }}},
        {1, 11, Short<OrderItem>{&OrderItem::IdentificationStatus}},
        {1, 11, Custom<OrderItem>{[](Archive& archive, OrderItem& item, std::uint16_t word) {
                                      // A 16-bit mark tells whether a contact follows. Any value
                                      // but 0 means yes; at 0 the item keeps its empty contact and
                                      // no record word is expected.
                                      std::uint16_t present = 0;
                                      archive.Read16(present);
                                      if (present == 0)
                                          return;
                                      orders::ReadRecordWord(archive, kSourceName, __LINE__);
                                      ReadFields(archive, item.Contact, ContactFields(), word);
                                  },
                                  [](Archive& archive, const OrderItem& item) {
                                      // A contact with four empty texts equals a default one and
                                      // is stored as the mark alone. With one text set, for
                                      // example a phone number, all four are written, the empty
                                      // ones included.
                                      const bool present = item.Contact != OrderItemContact();
                                      archive.Write16(static_cast<std::uint16_t>(present ? 1 : 0));
                                      if (!present)
                                          return;
                                      archive.WriteWord(kRecordWord);
                                      WriteFields(archive, item.Contact, ContactFields());
                                  }}},
        {1, 11, Custom<OrderItem>{[](Archive& archive, OrderItem& item, std::uint16_t) {
                                      item.Identification = ReadIdentification(archive);
                                  },
                                  [](Archive& archive, const OrderItem& item) {
                                      // A null identification goes out through the null object,
                                      // whose kind is "none" and whose text list is empty, and
                                      // comes back as null. Both branches yield a reference to the
                                      // base class, so nothing is copied.
                                      WriteIdentification(archive, item.Identification
                                                                       ? *item.Identification
                                                                       : COrderItemIdentifiyNone::Instance());
                                  }}},
    };
    return fields;
}

// --- The record ---------------------------------------------------------------------------

// A cost line and a surcharge line: a code and an amount.
template <class Line> const Fields<Line>& CodeAmountFields()
{
    // Each line type gets its own static table from the template; it works for any line with
    // members named Code and Amount.
    static const Fields<Line> fields = {{1, 11, &Line::Code}, {1, 11, &Line::Amount}};
    return fields;
}

const Fields<OrderTax>& TaxFields()
{
    static const Fields<OrderTax> fields = {
        {1, 11, &OrderTax::Type},
        {1, 11, &OrderTax::TaxRate},
        {1, 11, &OrderTax::ExTaxAmount},
        {1, 11, &OrderTax::TaxAmount},
    };
    return fields;
}

// Fields of the first version that nothing uses any more: read past, never written.
void SkipText(Archive& archive, OrderRecord&, std::uint16_t)
{
    // The text is read for its effect on the archive's position; the result is dropped.
    orders::ReadText(archive);
}

void SkipFirstVersionFields(Archive& archive, OrderRecord& record, std::uint16_t word)
{
    SkipText(archive, record, word);
    SkipText(archive, record, word);
    // Takes the 32 bits between the second and the third text. The size matters and the value does
    // not: a shorter read would leave the next text starting at the wrong place.
    std::uint32_t twoWords = 0;
    archive.Read32(twoWords);
    for (int i = 0; i < 3; ++i)
        SkipText(archive, record, word);
}

const Fields<OrderRecord>& RecordFields()
{
    // Entries stand where the stream has the field, not by version: from version 9 on Language
    // lies between CustomerKey and ProductsCost, where version 8 goes straight from one to the
    // other. CcSurcharge is listed twice because its place moved: version 1 has it behind the
    // skipped fields, versions from 3 on ahead of Currency, and version 2 not at all, so there it
    // keeps its default.
    static const Fields<OrderRecord> fields = {
        {1, 11, &OrderRecord::Source},
        {1, 11, Custom<OrderRecord>{[](Archive& archive, OrderRecord& record, std::uint16_t) {
                                        // The stored number is an OLE date, in days, and is taken
                                        // as UTC; the writer converts to UTC before storing, so
                                        // the moment does not depend on the machine's time zone.
                                        record.OrderCreated
                                            = OleDateToQDateTime(COleDateTime(orders::ReadDouble(archive)), Qt::UTC);
                                    },
                                    [](Archive& archive, const OrderRecord& record) {
                                        const QDateTime created = record.OrderCreated.toUTC();
                                        // An order without a valid creation time still needs its
                                        // eight bytes in the stream, so the marker beyond the last
                                        // date fills the place.
                                        archive.Write64(created.isValid() ? QDateTimeToOleDate(created) : kNoDate);
                                    }}},
        {1, 11, &OrderRecord::OrderKey},
        {1, 11, &OrderRecord::CustomerKey},
        {9, 11, &OrderRecord::Language},
        {1, 11, &OrderRecord::ProductsCost},
        {1, 11, &OrderRecord::Discount},
        {8, 11, &OrderRecord::OptionsCost},
        {8, 11, &OrderRecord::Deductions},
        {1, 11, &OrderRecord::PostageCost},
        {9, 11, &OrderRecord::Surcharge},
        {1, 11, &OrderRecord::Tax},
        {9, 11, &OrderRecord::TaxIncluded},
        {3, 11, &OrderRecord::CcSurcharge},
        {1, 11, &OrderRecord::Currency},
        {1, 11, Custom<OrderRecord>{[](Archive& archive, OrderRecord&, std::uint16_t) { orders::ReadCount(archive); },
                                    [](Archive& archive, const OrderRecord&) { orders::WriteCount(archive, 0); }}},
        {2, 11, &OrderRecord::Firstname},
        {2, 11, &OrderRecord::Lastname},
        {1, 11, &OrderRecord::Address},
        {1, 11, &OrderRecord::City},
        {1, 11, &OrderRecord::State},
        {1, 11, &OrderRecord::Postal},
        {1, 11, &OrderRecord::Country},
        {1, 11, &OrderRecord::CountryCode},
        {4, 11, &OrderRecord::DeliveryOptionCode},
        {1, 11, &OrderRecord::Notes},
        {1, 1, Custom<OrderRecord>{SkipFirstVersionFields, nullptr}},
        {1, 1, &OrderRecord::CcSurcharge},
        {1, 11, &OrderRecord::Paid},
        {1, 11, &OrderRecord::PmtMethod},
        {1, 11, &OrderRecord::PmtReference},
        {1, 11, &OrderRecord::PmtCcType},
        {1, 11, Custom<OrderRecord>{[](Archive& archive, OrderRecord& record, std::uint16_t) {
                                        // The text is taken as stored. The entry has functions of
                                        // its own for the sake of the writer, which does not put
                                        // out the member as it is.
                                        record.PmtCcNumber = orders::ReadText(archive);
                                    },
                                    [](Archive& archive, const OrderRecord& record) {
                                        // The list receives what MaskedCardNumber returns, and a
                                        // list read back holds that text instead of the one the
                                        // record had in memory. The record itself is not changed
                                        // by writing.
                                        archive.WriteString(MaskedCardNumber(record.PmtCcNumber));
                                    }}},
        {1, 1, Custom<OrderRecord>{SkipText, nullptr}},
        {1, 11, &OrderRecord::PmtAmount},
        {1, 11, &OrderRecord::PmtCurrency},
        {1, 11, &OrderRecord::PmtFailureReason},
        {6, 11, &OrderRecord::PreOrderSetID},
        {10, 11, &OrderRecord::Existence},
        {11, 11, Custom<OrderRecord>{[](Archive& archive, OrderRecord& record, std::uint16_t word) {
                                         // Lists older than version 11 carry no cost lines, and
                                         // the record's Costs stay empty.
                                         record.Costs = ReadLines(archive, CodeAmountFields<OrderCost>(), word);
                                     },
                                     [](Archive& archive, const OrderRecord& record) {
                                         WriteLines(archive, record.Costs, CodeAmountFields<OrderCost>());
                                     }}},
        {9, 11, Custom<OrderRecord>{[](Archive& archive, OrderRecord& record, std::uint16_t word) {
                                        // Surcharges and taxes both came with version 9 and lie in
                                        // this order, behind the cost lines when the version has
                                        // those.
                                        record.Surcharges
                                            = ReadLines(archive, CodeAmountFields<OrderSurcharge>(), word);
                                    },
                                    [](Archive& archive, const OrderRecord& record) {
                                        WriteLines(archive, record.Surcharges, CodeAmountFields<OrderSurcharge>());
                                    }}},
        {9, 11, Custom<OrderRecord>{[](Archive& archive, OrderRecord& record, std::uint16_t word) {
                                        record.Taxes = ReadLines(archive, TaxFields(), word);
                                    },
                                    [](Archive& archive, const OrderRecord& record) {
                                        WriteLines(archive, record.Taxes, TaxFields());
                                    }}},
        {5, 11, Custom<OrderRecord>{[](Archive& archive, OrderRecord& record, std::uint16_t word) {
                                        // Items are the one kind of line without a record word,
                                        // hence the false here and in the writer below.
                                        record.Items = ReadLines(archive, ItemFields(), word, false);
                                        // An item's order key is not stored with it but copied
                                        // from the record. That works because OrderKey stands
                                        // earlier in this table and has been read by now.
                                        for (OrderItem& item : record.Items)
                                            item.OrderKey = record.OrderKey;
                                    },
                                    [](Archive& archive, const OrderRecord& record) {
                                        WriteLines(archive, record.Items, ItemFields(), false);
                                    }}},
    };
    return fields;
}

} // namespace

void ReadOrderList(Archive& archive, OrderList& orders)
{
    // Whatever the list held is gone even if the word is then refused. If reading fails later on,
    // the orders completed up to that point remain in the list.
    orders.RemoveAll();
    const std::uint16_t word = archive.ReadWord();
    if (!IsAcceptedWord(word))
        throw Archive::BadSchema(kSourceName, __LINE__);
    std::int32_t count = 0;
    // The count is signed: at 0 or below the loop does not run and the list stays empty.
    archive.Read32(count);
    for (std::int32_t i = 0; i < count; ++i) {
        // A fresh record per order, so that fields missing from an older version hold their
        // defaults and not the values of the order before.
        OrderRecord record;
        ReadFields(archive, record, RecordFields(), word);
        // Adding just appends and marks the indexes as outdated; the sorting waits for the first
        // look-up, so a long list is sorted once and not once per order.
        orders.Add(record);
    }
}

// The list is not const because reaching a record through At may sort it first. The orders are
// therefore written by key, source group and customer, whatever order they were added in.
void WriteOrderList(Archive& archive, OrderList& orders)
{
    archive.WriteWord(kListWord);
    // Taken ahead of any sorting, which moves records but does not change how many there are.
    const std::int32_t count = orders.Count();
    archive.Write32(count);
    // The first At call sorts if a change is pending; the later ones find the indexes current, so
    // the positions hold through the loop and each order is written once.
    for (std::int32_t i = 0; i < count; ++i)
        WriteFields(archive, orders.At(i), RecordFields());
}
