#pragma once

#include "data/EntityBase.h"

#include <QByteArray>
#include <QString>

// One stored parameter model: its class name and its data as JSON text.
// Two rows with one PARAMETRE_ID would make every later load fail, so the name is unique.
class TParametre : public TEntityBase {
public:
    TParametre() = default;
    TParametre(const QString &aParametreId, const QByteArray &aParametreData);

    static void Map(kalmora::orm::ClassMap<TParametre> &m);

    int RowVersion() const { return FRowVersion; }
    QString ParametreId() const { return FParametreId; }
    void SetParametreId(const QString &aValue) { FParametreId = aValue; }
    QByteArray ParametreData() const { return FParametreData; }
    void SetParametreData(const QByteArray &aValue) { FParametreData = aValue; }

private:
    int FRowVersion = 0;
    QString FParametreId;
    QByteArray FParametreData;
};
