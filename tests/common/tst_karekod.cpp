#include "common/ApplicationConsts.h"
#include "common/Karekod.h"
#include "common/ToolsDates.h"

#include <QtTest>

namespace {

const QString B = QStringLiteral("8699123456789"); // the pack's 13-digit barcode
const QString GS(QChar(0x1D));

QString gtin() { return QStringLiteral("010") + B; }

} // namespace

// The one record of a read code: made once, its parts and the text as read
// travel together, and the kept text reads back to the same parts.
class TestKarekod : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void record_data()
    {
        QTest::addColumn<bool>("tampon"); // Tampondan (a scanner's keys) or Coz (a text as it stands)
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QString>("seri");
        QTest::addColumn<QString>("parti");
        QTest::addColumn<QDate>("miad");
        const QDate d(2026, 12, 31);
        const QDate yok = Tools::EmptyDate();

        const QString ayrili = gtin() + "21SERI1" + GS + "17261231" + "10PARTI9";
        QTest::newRow("group separator") << true << ayrili << ayrili << B << "SERI1" << "PARTI9" << d;
        const QString bitisik = gtin() + "21SERI117261231" + "10PARTI9";
        QTest::newRow("no separator") << true << bitisik << bitisik << B << "SERI1" << "PARTI9" << d;
        const QString tire = gtin() + "21SERI1-17261231" + "10PARTI9";
        QTest::newRow("hyphen for the separator") << false << tire << tire << B << "SERI1" << "PARTI9" << d;

        // Lot and expiry in either order, before or after the serial.
        const QString partiOnce = gtin() + "21SERI1" + GS + "10PARTI9" + GS + "17261231";
        QTest::newRow("lot before expiry") << true << partiOnce << partiOnce << B << "SERI1" << "PARTI9" << d;
        const QString miadOnce = gtin() + "17261231" + "21SERI1" + GS + "10PARTI9";
        QTest::newRow("expiry first") << true << miadOnce << miadOnce << B << "SERI1" << "PARTI9" << d;
        const QString partiIlk = gtin() + "10PARTI9" + GS + "21SERI1" + GS + "17261231";
        QTest::newRow("lot first") << false << partiIlk << partiIlk << B << "SERI1" << "PARTI9" << d;
        const QString partisiz = gtin() + "21SERI1" + GS + "17261231";
        QTest::newRow("no lot") << true << partisiz << partisiz << B << "SERI1" << "" << d;

        // The text as read is kept: from the scanner's keys what came before
        // the code goes; a text as it stands stays whole.
        QTest::newRow("keys before the code") << true << QStringLiteral("x") + QChar(20) + ayrili << ayrili << B
                                              << "SERI1" << "PARTI9" << d;
        QTest::newRow("noise before 010") << true << QStringLiteral("QW") + ayrili << ayrili << B << "SERI1"
                                          << "PARTI9" << d;
        const QString onEkli = QStringLiteral("]d2") + ayrili;
        QTest::newRow("symbology identifier kept in the text") << false << onEkli << onEkli << B << "SERI1"
                                                               << "PARTI9" << d;

        QTest::newRow("plain barcode") << true << B << B << B << "" << "" << yok;
        QTest::newRow("barcode with 010 inside") << true << QStringLiteral("8690000001001")
                                                 << QStringLiteral("8690000001001") << QStringLiteral("8690000001001")
                                                 << "" << "" << yok;
        QTest::newRow("blank") << true << QStringLiteral("  ") << QStringLiteral("  ") << "" << "" << "" << QDate();
    }
    void record()
    {
        QFETCH(bool, tampon);
        QFETCH(QString, girdi);
        QFETCH(QString, barkod);
        QFETCH(QString, seri);

        const TKarekod kod = tampon ? TKarekod::Tampondan(girdi) : TKarekod::Coz(girdi);
        QTEST(kod.Metin, "metin");
        QTEST(kod.Barkod, "barkod");
        QTEST(kod.SeriNo, "seri");
        QTEST(kod.PartiNo, "parti");
        QTEST(kod.MiadTarihi, "miad");
        QCOMPARE(kod.IsEmpty(), barkod.isEmpty() && seri.isEmpty());

        // Whoever gets the record later and reads its text again finds the same parts.
        const TKarekod geri = TKarekod::Coz(kod.Metin);
        QCOMPARE(geri.Barkod, kod.Barkod);
        QCOMPARE(geri.SeriNo, kod.SeriNo);
        QCOMPARE(geri.PartiNo, kod.PartiNo);
        QCOMPARE(geri.MiadTarihi, kod.MiadTarihi);
    }

    // The reading mode reaches the split: "801" is a pack's code only in mode 0.
    void readingMode()
    {
        const QString kod = "8" + gtin() + "21S" + GS + "17261231" + "10L";
        QCOMPARE(TKarekod::Coz(kod, otipOkumaTip0).SeriNo, QStringLiteral("S"));
        QCOMPARE(TKarekod::Coz(kod, otipOkumaTip1).SeriNo, QString());
    }
};

QTEST_GUILESS_MAIN(TestKarekod)
#include "tst_karekod.moc"
