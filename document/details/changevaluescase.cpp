/*
 * Works out new text values for a list of objects and returns them in a map of its own, so the
 * current values stay as they were. The rule number is turned into a function once, and that
 * function is then run on the text form of each object's value.
 */
#include "document/details/changevaluescase.h"

#include "document/details/detailorder.h"
#include "document/details/detailvalue.h"

#include <QString>

#include <functional>

namespace {

std::function<QString(const QString&)> CaseRule(std::int32_t rule)
{
    switch (rule) {
    case 0: return [](const QString& text) { return text.toUpper(); };
    case 1: return [](const QString& text) { return text.toLower(); };
    case 2: return MakeNameCase;
    default: return {};
    }
}

} // namespace

FieldValueMap ChangeValuesCase(const ChangeCaseChoice& choice, const std::vector<CObjectID>& objects,
                               const FieldValueMap& current)
{
    FieldValueMap changed;
    const auto recase = CaseRule(choice.Rule);
    // An unknown rule gives an empty std::function, and calling one would throw, so this test has
    // to come before the loop.
    if (!recase)
        return changed;
    for (const CObjectID& object : objects) {
        const auto it = current.find(object);
        const QString text = it == current.end() ? QString() : DetailValueToText(it->second);
        // An object without a value keeps none: re-casing must not give it an empty text.
        if (text.isEmpty())
            continue;
        // An entry is made even when the case does not change, and it is a text whatever the type
        // was: a number 12 comes back as "12".
        changed[object] = oleauto::Variant(recase(text));
    }
    return changed;
}
