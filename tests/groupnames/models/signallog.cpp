#include "groupnames/models/signallog.h"

SignalLog::SignalLog(QAbstractItemModel& model)
{
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_context,
                     [this](const QModelIndex&, int first, int last) {
                         entries << QStringLiteral("inserted %1-%2").arg(first).arg(last);
                     });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_context,
                     [this](const QModelIndex&, int first, int last) {
                         entries << QStringLiteral("removed %1-%2").arg(first).arg(last);
                     });
    QObject::connect(&model, &QAbstractItemModel::modelReset, &m_context, [this] { entries << "reset"; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &m_context,
                     [this](const QModelIndex& from, const QModelIndex& to, const QVector<int>& roles) {
                         QStringList names;
                         for (int role : roles)
                             names << QString::number(role);
                         entries << QStringLiteral("data %1,%2-%3,%4 [%5]")
                                        .arg(from.row())
                                        .arg(from.column())
                                        .arg(to.row())
                                        .arg(to.column())
                                        .arg(names.join(','));
                     });
}
