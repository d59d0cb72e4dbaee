#pragma once

#include "data/EntityBase.h"

#include <QDateTime>
#include <QString>

// The sharing program's sign of life: one row per computer it runs on, its
// LAST_BEAT renewed by the sharing program on the database server's clock.
// Any workstation can so tell whether the program runs anywhere, not only on
// itself.
class TSharingHeartbeat : public TEntityBase {
public:
    static void Map(kalmora::orm::ClassMap<TSharingHeartbeat> &m);

    int RowVersion() const { return FRowVersion; }
    QString MachineName() const { return FMachineName; }
    void SetMachineName(const QString &aValue) { FMachineName = aValue; }
    QDateTime LastBeat() const { return FLastBeat; }
    void SetLastBeat(const QDateTime &aValue) { FLastBeat = aValue; }

private:
    int FRowVersion = 0;
    QString FMachineName;
    QDateTime FLastBeat = kalmora::orm::EmptyDateTime();
};
