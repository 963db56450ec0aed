#pragma once

#include "document/orders/objectref.h"
#include "document/orders/orderitemidentify.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

// A job's orders as both back ends hold them in memory, one set of types so that order code
// does not care where the job lives. The lists inside are Qt's copy-on-write containers:
// handing a record around by value only copies handles until someone changes a copy.

struct OrderCost {
    QString Code;
    double Amount = 0;

    friend bool operator==(const OrderCost&, const OrderCost&) = default;
};

struct OrderSurcharge {
    QString Code;
    double Amount = 0;

    friend bool operator==(const OrderSurcharge&, const OrderSurcharge&) = default;
};

struct OrderTax {
    QString Type;
    double TaxRate = 0;
    double ExTaxAmount = 0;
    double TaxAmount = 0;

    friend bool operator==(const OrderTax&, const OrderTax&) = default;
};

struct OrderComponentImage {
    std::int32_t Sequence = 0; // the image's position in its component
    QString ImageKey;
    QString BackgroundKey; // empty for no background

    friend bool operator==(const OrderComponentImage&, const OrderComponentImage&) = default;
};

// One product of a package line.
struct OrderComponent {
    QString ProductKey;
    QString ProductCode;
    QString ProductDescription;
    QString ProductOptions;
    QString TemplateCode;
    QList<OrderComponentImage> Images;
    std::int32_t Copies = 0;
    std::int32_t DigitalDPI = 0;

    friend bool operator==(const OrderComponent&, const OrderComponent&) = default;
};

// Item text names compare without regard to case: "Size" and "size" are one text.
struct OrderItemTextNameLess {
    bool operator()(const QString& left, const QString& right) const
    {
        return QString::compare(left, right, Qt::CaseInsensitive) < 0;
    }
};
using OrderItemTexts = std::map<QString, QString, OrderItemTextNameLess>;

// One package line of an order.
struct OrderItem {
    // What the target key names.
    static constexpr std::int32_t kTargetNone = -1;
    static constexpr std::int32_t kTargetSubject = 0;
    static constexpr std::int32_t kTargetFolder = 1;
    static constexpr std::int32_t kTargetTicket = 2;
    static constexpr std::int32_t kTargetJob = 3;
    static constexpr std::int32_t kTargetFamily = 4;

    OrderItem() = default;
    OrderItem(QString orderItemKey, QString orderKey, std::int32_t targetType, QString targetKey, QString offerKey,
              QString packageKey, QString packageCode, QString packageName, QString packageQualifier,
              QString packageOptions, std::int32_t copies);

    QString OrderItemKey;
    QString OrderKey; // of the order that holds the item
    std::int32_t TargetType = kTargetNone;
    QString TargetKey;
    QString OfferKey;
    QString PackageKey;
    QString PackageCode;
    QString PackageName;
    QString PackageQualifier;
    QString PackageOptions;
    std::int32_t Copies = 0;
    double Cost = 0;
    CObjectID PreOrderID; // empty when the item was not made from a pre-order
    QList<OrderComponent> Components;
    OrderItemTexts Texts;
    std::int32_t IdentificationStatus = -1;
    OrderItemContact Contact; // delivered with the identification
    // Recipient as stated by the order, or null if it names none. Shared between copies of
    // the item; safe because the object is immutable.
    std::shared_ptr<const COrderItemIdentifiyObject> Identification;
};

// What a customer bought for the job.
struct OrderRecord {
    OrderRecord();
    OrderRecord(std::int32_t source, const QDateTime& orderCreated, const QDate& orderDate,
                const QString& orderKey, const QString& customerKey, const CObjectRef& owner);

    // The kind of source the order came from: 0 for source 0, then 1 for sources 1 and 2, 2
    // for 3 and 4, and so on; the per-object order queries filter by it.
    std::int32_t SourceGroup() const;
    // Which of its group's two sources: 1 for source 0 and odd sources, 2 for even ones.
    std::int32_t SourceVariant() const;
    // The pre-order of every item made from one, in item order, repeats kept.
    QList<CObjectID> GetPreOrderIds() const;

    std::int32_t Source = -1; // where the order came from
    QDateTime OrderCreated;
    QDate OrderDate;
    QString OrderKey; // the order's id, the key of the order list
    CObjectRef Owner; // the customer, or the subject, family, folder or ticket it belongs to
    CObjectRef Object; // for orders of source 0, the object the order was taken for
    QString CustomerKey;
    QString Language;
    double ProductsCost = 0;
    double OptionsCost = 0;
    double Discount = 0;
    double Deductions = 0;
    double PostageCost = 0;
    double Surcharge = 0;
    double Tax = 0;
    double TaxIncluded = 0;
    double CcSurcharge = 0;
    QString Currency;
    QString Firstname;
    QString Lastname;
    QString Address;
    QString City;
    QString State;
    QString Postal;
    QString Country;
    QString CountryCode;
    QString DeliveryOptionCode;
    QString Email;
    QString Notes;
    std::int16_t Paid = 0;
    QString PmtMethod;
    QString PmtReference;
    QString PmtCcType;
    QString PmtCcNumber;
    double PmtAmount = 0;
    QString PmtCurrency;
    QString PmtFailureReason;
    std::int16_t Existence = 0;
    QList<OrderCost> Costs;
    QList<OrderSurcharge> Surcharges;
    QList<OrderTax> Taxes;
    QList<OrderItem> Items;
    CObjectID PreOrderSetID; // the pre-order set of the pre-order the order was made from
};
