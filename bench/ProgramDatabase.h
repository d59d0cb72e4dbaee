#pragma once

// Header only: the benchmarks that run the whole program block link the
// program's libraries themselves.

#include "bench/PharmacyDataGenerator.h"
#include "db/DBConnectionChecks.h"
#include "db/connection/ConnectionConfiguration.h"
#include "db/connection/DBConnection.h"
#include "tests/harness/TestCluster.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace kalmora::bench {

// An up-to-date database the way set-up makes it, on the harness's cluster,
// with the generated pharmacy's products and prices (50,000); its settings
// saved as the program's connection settings in aDir. Prints the products.
// A volume other than the products alone (movements, serials, parties) by aVolume.
inline void CreateProgramDatabase(const QTemporaryDir &aDir, const QString &aPrefix,
                                  const PharmacyVolume *aVolume = nullptr)
{
    const auto &c = kalmora::test::cluster();
    const QString name = QStringLiteral("%1_%2").arg(aPrefix).arg(QCoreApplication::applicationPid());
    const TConnectionConfiguration settings(QStringLiteral("SQL Server"), name,
                                            QStringLiteral("%1,%2").arg(c.socketDir).arg(c.port),
                                            QStringLiteral("postgres"), c.password);
    TDBConnection::SetConfigurationFileName(aDir.filePath(QStringLiteral("kalmora.json")));
    TDBConnection::SaveConnectionConfiguration(settings);
    TDBConnectionChecks::CreateNewDatabase(settings, true);
    QSqlDatabase db = kalmora::test::connect(name.toLower(), QStringLiteral("generator"));
    PharmacyVolume volume;
    volume.productsOnly = true;
    if (aVolume)
        volume = *aVolume;
    std::printf("Generating %d products%s …\n", volume.products,
                volume.productsOnly ? "" : " with their movements, serials and parties");
    GeneratePharmacyData(db, volume, PrintedProgress());
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT count(*) FROM STOK"));
    q.next();
    std::printf("  products in the database: %d\n", q.value(0).toInt());
}

} // namespace kalmora::bench
