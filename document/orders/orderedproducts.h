#pragma once

#include "document/orders/preorders.h"
#include "foundation/text/nocaseorder.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>

// What an object's orders ask for of one product type (1 portrait, 2 composite, 3 group).

// Template text to the copies ordered of it, in exact text order.
using TemplateCopies = std::map<QString, std::int32_t>;
// Sub-type, then version, to the copies ordered; texts that differ in letter case alone are
// one key at both levels.
using OrderedVersionCopies = std::map<QString, std::int32_t, NoCaseTextLess>;
using OptionCopies = std::map<QString, OrderedVersionCopies, NoCaseTextLess>;

// Over every item of every pre-order of the map, the copies of its components of the type:
// by component text, and with the whole text as the sub-type and the empty version.
TemplateCopies CountPreOrderedTemplates(const PreOrderGroupMap& preOrders, std::int32_t productType);
OptionCopies CountPreOrderedOptions(const PreOrderGroupMap& preOrders, std::int32_t productType);

// The component one line of a package makes of the item: a portrait's text is the product's
// template key followed by the item's portrait options, a composite's or group's the item's
// options of that type; its copies are the item's times the line's. None for a line of any
// other type or of no product.
std::optional<PreOrderComponent> PackageLineComponent(const PreOrderItem& item, std::optional<std::int32_t> productType,
                                                      const QString& templateKey, std::int32_t lineCopies);

// Adds the copies under the "subtype" and "version" that the key=value list of an order's
// options names, and where it names none under the product's own.
void AddOrderedOptionCopies(OptionCopies& copies, const QString& orderOptions, const QString& productSubType,
                            const QString& productVersion, std::int32_t count);
