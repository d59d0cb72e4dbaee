#pragma once

#include "common/ApplicationConsts.h"

#include <QDateTime>
#include <QList>
#include <QString>

// One line of an operation log (the schema upgrade writes them, the log
// window shows and saves them).
struct TLogItemDto {
    TLogType LogType = ltNone;
    QDateTime LogDate;
    QString Description;
};

using TLogList = QList<TLogItemDto>;

inline void AddLog(TLogList &log, TLogType type, const QString &text)
{
    log.append(TLogItemDto{type, QDateTime::currentDateTime(), text});
}
