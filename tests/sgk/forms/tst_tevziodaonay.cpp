// The chamber-approval statement goes to the preview with its design and
// both datasets; without rows the user is told and nothing is printed.

#include "tests/harness/RecordingInteraction.h"

#include "common/Hook.h"
#include "sgk/forms/TevziOdaOnay.h"

#include <QtTest>

using namespace kalmora::test;

// Captures what would go to the preview, so the statement can be checked without a design being
// shown.
class TestTevziOdaOnay : public QObject {
    Q_OBJECT

private slots:
    void yazdir()
    {
        // A list and not a single text, so that a second, unwanted preview call would be noticed.
        QStringList cagrilar;
        QList<TRaporVeriSeti> setler;
        THookRegistration kanca = TSeriBilgileriRaporu::RaporOnizleme.Install(
            [&](const QString &aBolum, const QString &aTasarim, const QList<TRaporVeriSeti> &aSetler) {
                cagrilar << aBolum + u'.' + aTasarim;
                setler = aSetler;
            });
        TRecordedInteraction kayit;
        TTevziOdaOnay::Yazdir(QList<TTOD_ReceteBilgiDto>{});
        // Must be checked before the next print, which fills the same list.
        QVERIFY(cagrilar.isEmpty());
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Dökümü alınacak reçete satırı bulunamadı.")});

        TTOD_ReceteBilgiDto r;
        r.IslemNo = QStringLiteral("2QX4T7A");
        r.Barkod = QStringLiteral("8690000000035");
        // The same row is passed twice on purpose: both must arrive, so equal rows are not merged.
        TTevziOdaOnay::Yazdir(QList<TTOD_ReceteBilgiDto>{r, r});
        // Two rows still make one preview call.
        QCOMPARE(cagrilar, QStringList{QStringLiteral("TTevzi.TevziOdaOnay")});
        QCOMPARE(setler.size(), 2);
        QCOMPARE(setler[0].Satirlar.size(), 2);
        // The second dataset holds the pharmacy's parameters, next to the rows in the first.
        QCOMPARE(setler[1].Adi, QStringLiteral("Eczane Parametreleri"));
    }
};

QTEST_MAIN(TestTevziOdaOnay)
#include "tst_tevziodaonay.moc"
