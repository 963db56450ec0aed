#pragma once

#include "groupnames/rownames/rownamesoptions.h"

#include <QString>
#include <QStringList>

// Turns a number of rows into their titles by the row-naming options. The base keeps its own
// copy of the options; a kind that keeps them elsewhere overrides the two accessors.
class RowNames {
public:
    RowNames() = default;
    explicit RowNames(const RowNamesOptions& options);
    virtual ~RowNames();

    virtual RowNamesOptions options() const;
    virtual void setOptions(const RowNamesOptions& options);

    // One title per row, the back (top) row first; none while naming is off.
    QStringList names(int rows) const;
    // The plain numbered title of the 0-based row number, before fixed names and decoration;
    // empty for a negative number and past the end of the word lists.
    QString rowName(int row) const;

private:
    static QString rowName(const RowNamesOptions& options, int row);

    RowNamesOptions m_options;
};
