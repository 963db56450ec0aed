#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QStringList>

// Records a model's notifications and chosen signals of its own, in the order they come, as
// short texts: "inserted 3-3", "data 3,0-3,12 [258]", "changed", "faceAdded 3".
class SignalLog {
public:
    explicit SignalLog(QAbstractItemModel& model);

    template <typename Model>
    void watch(Model& model, void (Model::*signal)(), const char* name)
    {
        QObject::connect(&model, signal, &m_context, [this, name] { entries << name; });
    }
    template <typename Model>
    void watch(Model& model, void (Model::*signal)(int), const char* name)
    {
        QObject::connect(&model, signal, &m_context,
                         [this, name](int index) { entries << QStringLiteral("%1 %2").arg(name).arg(index); });
    }

    QStringList entries;

private:
    QObject m_context;
};
