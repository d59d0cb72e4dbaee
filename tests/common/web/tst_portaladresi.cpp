/*
 * Runs table-driven Qt tests of which address texts give a page to open, and of how an environment
 * variable is set before the browser engine starts. Each _data function fills rows that the
 * function of the same name fetches by column. The variable belongs to the whole process, so its
 * test puts it in a known state first and removes it at the end.
 */
#include "common/web/PortalProfili.h"

#include <QtTest>

// The portal's page address and the browser's start as root; no browser runs here.
class tst_PortalAdresi : public QObject {
    Q_OBJECT

private slots:
    void onlyWholeWebAddressesAreOpened_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("https") << QStringLiteral(" https://its.test/its-os/index.php?run=account ") << true;
        QTest::newRow("http") << QStringLiteral("http://127.0.0.1:8080/its-os/") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("setting empty, path only") << QStringLiteral("/its-os/index.php?run=account") << false;
        QTest::newRow("file") << QStringLiteral("file:///its-os/index.php") << false;
        QTest::newRow("no host") << QStringLiteral("https:///its-os/") << false;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("host without scheme") << QStringLiteral("its.test/its-os/") << false;
    }
    void onlyWholeWebAddressesAreOpened()
    {
        QFETCH(QString, adres);
        QFETCH(bool, acilir);
        const QUrl sayfa = Tools::ItsPortalSayfasi(adres);
        // A refused address comes back as an empty QUrl; an accepted one must equal the text
        // without its outer spaces, as the https row shows.
        QCOMPARE(!sayfa.isEmpty(), acilir);
        if (acilir)
            QCOMPARE(sayfa.toString(), adres.trimmed());
    }

    // Run as root the browser's sandbox cannot start: it is turned off for
    // that run only, and a choice made outside the program stays.
    void sandboxOffOnlyForRoot_data()
    {
        QTest::addColumn<bool>("kok");
        QTest::addColumn<QByteArray>("once");
        QTest::addColumn<QByteArray>("sonra");
        QTest::newRow("user") << false << QByteArray() << QByteArray();
        QTest::newRow("root") << true << QByteArray() << QByteArray("1");
        QTest::newRow("root, set outside") << true << QByteArray("0") << QByteArray("0");
    }
    void sandboxOffOnlyForRoot()
    {
        QFETCH(bool, kok);
        QFETCH(QByteArray, once);
        QFETCH(QByteArray, sonra);
        const char *ad = "QTWEBENGINE_DISABLE_SANDBOX";
        // A null QByteArray stands for an unset variable, while an empty but non-null one would
        // mean set to nothing, hence isNull and not isEmpty.
        if (once.isNull())
            qunsetenv(ad);
        else
            qputenv(ad, once);
        Tools::WebMotorunuHazirla(kok);
        QCOMPARE(qEnvironmentVariableIsSet(ad), !sonra.isNull());
        if (!sonra.isNull())
            QCOMPARE(qgetenv(ad), sonra);
        qunsetenv(ad);
    }
};

QTEST_GUILESS_MAIN(tst_PortalAdresi)

#include "tst_portaladresi.moc"
