// A test program on the run's cluster, for tst_testcluster: makes databases
// the three ways test programs do (freshDatabase, a copy named after it, a
// name of its own that carries its process id), prints their names, ends.
#include "tests/harness/TestCluster.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString fresh;
    {
        QSqlDatabase db = kalmora::test::freshDatabase(QStringLiteral("probe"), &fresh);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    const QString copy = fresh + QStringLiteral("_aktarim_1");
    const QString own = QStringLiteral("probe_%1_kendi").arg(::getpid());
    for (const QString &name : {copy, own})
        kalmora::test::adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(name));
    std::printf("%s %s %s\n", qPrintable(fresh), qPrintable(copy), qPrintable(own));
    return 0;
}
