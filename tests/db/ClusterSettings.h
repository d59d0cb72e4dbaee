#pragma once

// The connection settings of a database on the tests' private cluster, as
// the program's settings window would store them: its superuser with the
// cluster's secret.

#include "db/connection/ConnectionConfiguration.h"
#include "tests/harness/TestCluster.h"

namespace kalmora::test {

inline TConnectionConfiguration clusterSettings(const QString &aDatabase)
{
    const auto &c = cluster();
    return TConnectionConfiguration(QStringLiteral("SQL Server"), aDatabase,
                                    QStringLiteral("%1,%2").arg(c.socketDir).arg(c.port), QStringLiteral("postgres"),
                                    c.password);
}

} // namespace kalmora::test
