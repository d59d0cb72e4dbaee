/*
 * Runs GelenEFaturalariIndir against a source and a store held in memory and checks what it saves,
 * reports and fetches again. The source notes each call and can fail either the listing or single
 * invoices; the store keeps documents by key. Passing the same pair to two runs shows the retry,
 * because the store remembers what the first run saved.
 */
#include "main/GelenEFaturaIndirme.h"

#include <QSet>
#include <QtTest>

#include <stdexcept>

namespace {

struct TSahteKaynak : IGelenEFaturaKaynagi {
    QList<TGelenEFaturaBilgisi> Faturalar;
    QSet<QString> Bozuk; // fail once each
    bool ListeBozuk = false;
    QStringList Getirilen;
    QList<QDate> Sorulan;

    QList<TGelenEFaturaBilgisi> Listele(const QDate &aBaslangic) override
    {
        Sorulan << aBaslangic;
        if (ListeBozuk)
            throw std::runtime_error("zaman aşımı");
        return Faturalar;
    }
    QByteArray Getir(const TGelenEFaturaBilgisi &aFatura) override
    {
        // Noted before the possible failure, so failed attempts are in the list as well.
        Getirilen << aFatura.BelgeNo;
        // remove() is true only while the number is still in the set, so the first fetch throws
        // and the next one succeeds.
        if (Bozuk.remove(aFatura.BelgeNo))
            throw std::runtime_error("500");
        return aFatura.BelgeNo.toUtf8();
    }
};

struct TSahteDepo : IGelenEFaturaDeposu {
    QHash<QString, QByteArray> Kayitlar;
    bool Kayitli(const TGelenEFaturaBilgisi &aFatura) override { return Kayitlar.contains(aFatura.Anahtar); }
    void Kaydet(const TGelenEFaturaBilgisi &aFatura, const QByteArray &aBelge) override
    {
        Kayitlar.insert(aFatura.Anahtar, aBelge);
    }
};

// The key differs from the number ("k-" in front), so code that mixed up the two would not find
// its invoice in the store.
TGelenEFaturaBilgisi fatura(const QString &aNo) { return {QStringLiteral("k-") + aNo, aNo, {}}; }

} // namespace

class TestGelenEFatura : public QObject {
    Q_OBJECT

private slots:
    // A failed invoice (even one older than those stored after it) is reported and fetched
    // at the next run; stored ones are not fetched again.
    void failedInvoiceIsRetriedAndReported()
    {
        TSahteKaynak kaynak;
        kaynak.Faturalar = {fatura(QStringLiteral("ABC2025000000001")), fatura(QStringLiteral("ABC2025000000002")),
                            fatura(QStringLiteral("ABC2025000000003"))};
        kaynak.Bozuk = {QStringLiteral("ABC2025000000002")};
        TSahteDepo depo;
        const std::atomic<bool> dur{false};
        const QDate baslangic(2025, 1, 1);

        TGelenEFaturaSonucu ilk = GelenEFaturalariIndir(kaynak, depo, baslangic, dur);
        QCOMPARE(ilk.Kaydedilen, 2);
        QCOMPARE(ilk.Hatalar.size(), 1);
        QVERIFY(ilk.Hatalar.first().startsWith(QStringLiteral("ABC2025000000002: ")));
        QVERIFY(!depo.Kayitlar.contains(QStringLiteral("k-ABC2025000000002")));

        // Cleared so that the check below sees the second run's fetches only. Sorulan is kept on
        // purpose, to compare the start dates of both runs.
        kaynak.Getirilen.clear();
        TGelenEFaturaSonucu ikinci = GelenEFaturalariIndir(kaynak, depo, baslangic, dur);
        QCOMPARE(ikinci.Kaydedilen, 1);
        QVERIFY(ikinci.Hatalar.isEmpty());
        QCOMPARE(kaynak.Getirilen, QStringList{QStringLiteral("ABC2025000000002")});
        QCOMPARE(depo.Kayitlar.value(QStringLiteral("k-ABC2025000000002")), QByteArray("ABC2025000000002"));
        // Listed by date every time, never from the highest stored number.
        QCOMPARE(kaynak.Sorulan, (QList<QDate>{baslangic, baslangic}));
    }

    void listFailureIsReported()
    {
        TSahteKaynak kaynak;
        kaynak.ListeBozuk = true;
        TSahteDepo depo;
        const std::atomic<bool> dur{false};
        // The exception from Listele must come back as one entry in Hatalar and not leave the
        // call.
        const TGelenEFaturaSonucu s = GelenEFaturalariIndir(kaynak, depo, QDate(2025, 1, 1), dur);
        QCOMPARE(s.Kaydedilen, 0);
        QCOMPARE(s.Hatalar.size(), 1);
        QVERIFY(s.Hatalar.first().contains(QStringLiteral("zaman aşımı")));
    }
};

QTEST_GUILESS_MAIN(TestGelenEFatura)
#include "tst_gelenefatura.moc"
