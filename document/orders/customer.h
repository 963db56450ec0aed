#pragma once

#include <QString>

#include <array>

// The customer of an order: fifteen texts in their fixed order, all empty until an order
// fills them in.
struct CCustomer {
    static constexpr int kTextCount = 15;
    std::array<QString, kTextCount> Texts;
};
