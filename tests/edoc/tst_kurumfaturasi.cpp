// The institution invoice's shared rules: the fee with its VAT inside it,
// the amount of a new invoice (fee and price difference both in it), the
// portal's lines, element numbers and next document number.

#include "data/Kurum.h"
#include "data/ResmiFatura.h"
#include "edoc/KurumFaturasi.h"

#include <QtTest>

// Calls the KurumFaturasi functions directly on an institution and an invoice built in memory and
// compares the results with literal figures. The table-driven tests take their inputs and expected
// values from the slot of the same name ending in _data, and Qt Test runs the test once for each
// row. The tests share no state, so any of them can run alone.
class TestKurumFaturasi : public QObject {
    Q_OBJECT

    static std::unique_ptr<TKurum> kurum(bool aHizmet, bool aFiyatFarki)
    {
        // The caller owns the institution and has to keep it in a variable while the pointer from
        // get() is in use. The fee is always set to 0.25 with 18 % VAT; the two flags decide
        // whether the fee and the price difference count.
        auto k = std::make_unique<TKurum>();
        k->SetAdi(QStringLiteral("SGK İL MÜDÜRLÜĞÜ"));
        k->SetVergiNosu(QStringLiteral("1234567890"));
        k->SetHizmetBedeliAlinsin(aHizmet);
        k->SetHizmetBedeli(0.25);
        k->SetHizmetBedeliKdv(18);
        k->SetFFKurumdanAl(aFiyatFarki);
        return k;
    }

private Q_SLOTS:
    void hizmetBedeli()
    {
        const auto k = kurum(true, false);
        const KurumFaturasi::THizmetBedeli h = KurumFaturasi::HizmetBedeli(k.get(), 10);
        QCOMPARE(h.Tutar, 2.5);
        // The VAT is taken out of the 2.50 and not put on top of it: 2.50 x 18 / 118 = 0.381,
        // rounded to 0.38.
        QCOMPARE(h.Kdv, 0.38);
        QCOMPARE(h.KdvOrani, 18);
        const auto yok = kurum(false, false);
        // This institution still carries the 0.25 rate, so the flag alone has to bring the fee to
        // 0. No institution at all gives 0 too.
        QCOMPARE(KurumFaturasi::HizmetBedeli(yok.get(), 10).Tutar, 0.0);
        QCOMPARE(KurumFaturasi::HizmetBedeli(nullptr, 10).Tutar, 0.0);
    }

    void faturaTutari_data()
    {
        QTest::addColumn<bool>("hizmet");
        QTest::addColumn<bool>("fiyatFarki");
        QTest::addColumn<double>("tutar");
        QTest::newRow("neither") << false << false << 1000.0;
        QTest::newRow("fee") << true << false << 1002.5;
        QTest::newRow("price difference") << false << true << 1050.0;
        // Both are posted, so both are in the amount.
        QTest::newRow("fee and price difference") << true << true << 1052.5;
    }
    void faturaTutari()
    {
        QFETCH(bool, hizmet);
        QFETCH(bool, fiyatFarki);
        QFETCH(double, tutar);
        const auto k = kurum(hizmet, fiyatFarki);
        // The fee and the price difference are passed in for every row, so it is the institution's
        // flags that keep them out of the amount.
        QCOMPARE(KurumFaturasi::FaturaTutari(k.get(), 1000, 2.5, 50), tutar);
    }

    void portalKaydi_data()
    {
        QTest::addColumn<bool>("hizmet");
        QTest::addColumn<QStringList>("fiyatlar");
        QTest::newRow("amount only") << false << QStringList{QStringLiteral("909.09")};
        // The fee is already inside the 1000, so it is split off before the VAT is removed: 997.50
        // / 1.10 = 906.82 and 2.50 / 1.20 = 2.08.
        QTest::newRow("amount and fee") << true << QStringList{QStringLiteral("906.82"), QStringLiteral("2.08")};
    }
    void portalKaydi()
    {
        QFETCH(bool, hizmet);
        QFETCH(QStringList, fiyatlar);
        const auto k = kurum(hizmet, false);
        TResmiFatura f;
        f.SetTarih(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        f.SetNetTutar(1000);
        f.SetHizmetBedeli(hizmet ? 2.5 : 0);
        const TEArsivPortalDto d = KurumFaturasi::PortalKaydi(f, *k);
        QCOMPARE(d.VergiNo, QStringLiteral("1234567890"));
        QCOMPARE(d.Unvani, QStringLiteral("SGK İL MÜDÜRLÜĞÜ"));
        QCOMPARE(d.FaturaTipi, pftSatis);
        QStringList okunan, oranlar;
        for (const TEArsivPortalSatirDto &s : d.SatirList) {
            okunan << s.BirimFiyat;
            oranlar << s.KdvOrani;
            QCOMPARE(s.Miktar, QStringLiteral("1"));
        }
        QCOMPARE(okunan, fiyatlar);
        // The comparison above leaves the test when the lines differ, so the list is not empty
        // here. The fee line carries 20 % although the institution was set up with 18 %.
        QCOMPARE(oranlar.first(), QStringLiteral("10"));
        if (hizmet)
            QCOMPARE(oranlar.last(), QStringLiteral("20"));
    }

    void portalElemanNo_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<int>("sayi"); // -1: refused
        QTest::newRow("number") << "1024" << 1024;
        QTest::newRow("blanks around") << " 7 " << 7;
        // Leading digits are not enough: the whole text has to be a number.
        QTest::newRow("script") << "1);alert(1" << -1;
        QTest::newRow("letters") << "abc" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("negative") << "-3" << -1;
    }
    void portalElemanNo()
    {
        QFETCH(QString, deger);
        QFETCH(int, sayi);
        const std::optional<int> r = KurumFaturasi::PortalElemanNo(deger);
        // Refusal is an empty optional, so its presence is compared first and the value is read
        // only when there is one.
        QCOMPARE(r.has_value(), sayi >= 0);
        if (r)
            QCOMPARE(*r, sayi);
    }

    void sonrakiNumara_data()
    {
        QTest::addColumn<QString>("son");
        QTest::addColumn<int>("yil");
        QTest::addColumn<QString>("sonraki");
        QTest::addColumn<QString>("hata");
        QTest::newRow("same year") << "GIB2024000000041" << 2024 << "GIB2024000000042" << "";
        // A number is three letters, four year digits and nine sequence digits. When the year
        // asked for differs, it replaces the stored one and the sequence starts again at 1.
        QTest::newRow("new year") << "GIB2024000000041" << 2025 << "GIB2025000000001" << "";
        QTest::newRow("year not digits")
            << "GIBABCD000000041" << 2024 << "" << "Numara Formatı Hatalı. Kontrol Edin";
        QTest::newRow("short") << "GIB2024" << 2024 << "" << "Numara Formatı Hatalı. Kontrol Edin";
        QTest::newRow("past the last sequence")
            << "GIB2024999999999" << 2024 << "" << "Fatura sıra numarası 999999999'u aşamaz. Kontrol Edin";
        // The limit applies within a year only; the restart at 1 makes the used-up sequence
        // harmless.
        QTest::newRow("last sequence, new year") << "GIB2024999999999" << 2025 << "GIB2025000000001" << "";
    }
    void sonrakiNumara()
    {
        QFETCH(QString, son);
        QFETCH(int, yil);
        QFETCH(QString, sonraki);
        QFETCH(QString, hata);
        QString h;
        // The call fills h, so it has to come before h is compared. A failure returns an empty
        // number with the message in h, and a success leaves h empty.
        QCOMPARE(KurumFaturasi::SonrakiPortalNumarasi(son, yil, h), sonraki);
        QCOMPARE(h, hata);
    }

    void tahsilatAciklamasi() { QCOMPARE(KurumFaturasi::TahsilatAciklamasi(42), QStringLiteral("42 Nolu Kurum Faturasının Tahsilatı")); }
};

QTEST_MAIN(TestKurumFaturasi)
#include "tst_kurumfaturasi.moc"
