#pragma once

#include "oleauto/varianttypes.h"

// An OLE date with a status: days since 30 December 1899, the fraction the time of day.
class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    explicit COleDateTime(DATE value, DateTimeStatus status = valid)
        : m_dt(value)
        , m_status(status)
    {
    }

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

// An OLE currency amount with a status: ten-thousandths in a signed 64-bit count.
class COleCurrency {
public:
    enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };

    COleCurrency() = default;
    explicit COleCurrency(CY value, CurrencyStatus status = valid)
        : m_cur(value)
        , m_status(status)
    {
    }

    CurrencyStatus GetStatus() const { return m_status; }
    void SetStatus(CurrencyStatus status) { m_status = status; }

    CY m_cur{0};
    CurrencyStatus m_status = valid;
};
