#include "document/settings/detailscolumns.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr int kLastColumnKind = 22;

bool HasKind(const std::vector<DataColumn>& columns, DataColumnKind kind)
{
    return std::any_of(columns.begin(), columns.end(), [kind](const DataColumn& c) { return c.kind == kind; });
}

} // namespace

std::vector<DataColumn>& GetDetailsColumnList()
{
    static std::vector<DataColumn> columns = DefaultDataColumns();
    return columns;
}

std::vector<DataColumn> ReadDetailsColumns(const QString& text, const std::vector<DataColumn>& current)
{
    if (text.isEmpty())
        return current;
    std::vector<DataColumn> columns;
    for (const QString& entry : text.split(u';')) {
        const QStringList parts = entry.split(u',');
        if (parts.size() < 2)
            continue;
        const int id = parts.at(0).trimmed().toInt();
        if (id < 1 || id > kLastColumnKind)
            continue;
        const auto kind = static_cast<DataColumnKind>(id);
        if (HasKind(columns, kind))
            continue;
        columns.push_back({kind, parts.at(1).trimmed().toInt() != 0});
    }
    for (const DataColumn& column : current) {
        if (!HasKind(columns, column.kind))
            columns.push_back(column);
    }
    return columns;
}

QString WriteDetailsColumns(const std::vector<DataColumn>& columns)
{
    QStringList entries;
    for (const DataColumn& column : columns)
        entries.append(QStringLiteral("%1,%2").arg(static_cast<int>(column.kind)).arg(column.shown ? 1 : 0));
    return entries.join(u';');
}
