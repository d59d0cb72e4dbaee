// The missing-prescription transfer's rules on page snapshots made here, no
// browser: periods and days, the list scan with its pager, the QR-code
// path's states and the run's report.

#include "sgk/EksikReceteAktarimi.h"

#include "common/ApplicationExceptions.h"
#include "sgk/SayfaGoruntusu.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

TSayfaOgesi oge(const QString &aId, const QString &aMetin = {})
{
    TSayfaOgesi o;
    o.Etiket = QStringLiteral("SPAN");
    o.Id = aId;
    o.InnerText = aMetin;
    return o;
}

// A stand-in of the Medula list: a day's numbers, 20 to a page, rows
// numbered on across the pages, a pager link for every other page.
struct TListeSitesi {
    QList<QStringList> Gunler; // index: day - 1
    QStringList EkIdler;       // stray ids on every page

    int sayfaSayisi(int aGun) const { return std::max<int>(1, (int(Gunler.value(aGun - 1).size()) + 19) / 20); }
    TSayfaGoruntusu sayfa(int aGun, int aSayfa) const
    {
        TSayfaGoruntusu s;
        s.Adres = QStringLiteral("https://medula.example.gov.tr/eczane/ReceteListeGunluk.jsp");
        const QStringList nolar = Gunler.value(aGun - 1);
        for (int n = aSayfa * 20; n < std::min<int>(int(nolar.size()), aSayfa * 20 + 20); ++n) {
            const QString p = QStringLiteral("form1:tableExReceteList:%1").arg(n);
            s.IdliOgeler << oge(p + QStringLiteral(":text97"), QStringLiteral(" %1 ").arg(nolar[n]))
                         << oge(p + QStringLiteral(":text98"), QStringLiteral("%1.03.2024").arg(aGun, 2, 10, QLatin1Char('0')))
                         << oge(p + QStringLiteral(":text99"), QStringLiteral("0%1-03-2024").arg(aGun % 10))
                         << oge(p + QStringLiteral(":text10"), QStringLiteral("ayşe"))
                         << oge(p + QStringLiteral(":text19"), QStringLiteral("yıldız"))
                         << oge(p + QStringLiteral(":text18"), QStringLiteral("Var"));
        }
        const int toplam = sayfaSayisi(aGun);
        if (toplam > 1)
            for (int k = 0; k < toplam; ++k)
                if (k != aSayfa)
                    s.IdliOgeler << oge(EksikRecete::PagerOneki + QString::number(k), QString::number(k + 1));
        for (const QString &id : EkIdler)
            s.IdliOgeler << oge(id);
        return s;
    }
};

QStringList numaralar(const QString &aOnek, int aAdet)
{
    QStringList l;
    for (int i = 0; i < aAdet; ++i)
        l << QStringLiteral("%1%2").arg(aOnek).arg(i, 3, 10, QLatin1Char('0'));
    return l;
}

} // namespace

class TestEksikReceteAktarimi : public QObject {
    Q_OBJECT

private slots:
    void donemler()
    {
        const QStringList l = EksikRecete::Donemler(QDate(2024, 3, 15));
        QCOMPARE(l.size(), 15 * 12);
        QCOMPARE(l.first(), QStringLiteral("2024 Aralık"));
        QCOMPARE(l.at(9), QStringLiteral("2024 Mart"));
        QCOMPARE(l.last(), QStringLiteral("2010 Ocak"));
        QVERIFY(EksikRecete::Donemler(QDate(2009, 5, 1)).isEmpty());
    }

    void gunler_data()
    {
        QTest::addColumn<QString>("donem");
        QTest::addColumn<int>("gun");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<int>("sonGun");
        QTest::newRow("January, first day 5") << QStringLiteral("2025 Ocak") << 5 << QStringLiteral("05.01.2025")
                                              << QStringLiteral("20250101") << 31;
        QTest::newRow("December is 12") << QStringLiteral("2024 Aralık") << 1 << QStringLiteral("01.12.2024")
                                        << QStringLiteral("20241201") << 31;
        QTest::newRow("31 February, leap year") << QStringLiteral("2024 Şubat") << 31 << QStringLiteral("29.02.2024")
                                                << QStringLiteral("20240201") << 29;
        QTest::newRow("31 February") << QStringLiteral("2023 Şubat") << 31 << QStringLiteral("28.02.2023")
                                     << QStringLiteral("20230201") << 28;
        QTest::newRow("31 April") << QStringLiteral("2024 Nisan") << 31 << QStringLiteral("30.04.2024")
                                  << QStringLiteral("20240401") << 30;
        QTest::newRow("not a period") << QStringLiteral("Mart") << 3 << QString() << QString() << 0;
    }
    void gunler()
    {
        QFETCH(QString, donem);
        QFETCH(int, gun);
        QFETCH(QString, tarih);
        QFETCH(QString, baslangic);
        QFETCH(int, sonGun);
        QCOMPARE(EksikRecete::DonemGunTarihi(donem, gun), tarih);
        QCOMPARE(EksikRecete::DonemBaslangici(donem), baslangic);
        QCOMPARE(EksikRecete::AyinSonGunu(donem), sonGun);
    }

    void aralik_data()
    {
        QTest::addColumn<QString>("donem");
        QTest::addColumn<int>("ilk");
        QTest::addColumn<int>("son");
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<int>("sonrakiSon");
        QTest::addColumn<int>("onerilen");
        const QString ileri = QStringLiteral("İleriye Dönük sorgulama yapmazsınız");
        QTest::newRow("a future day") << QStringLiteral("2024 Mart") << 1 << 20 << QDate(2024, 3, 15) << ileri << 15 << 15;
        QTest::newRow("today") << QStringLiteral("2024 Mart") << 1 << 15 << QDate(2024, 3, 15) << QString() << 15 << 15;
        QTest::newRow("a later month") << QStringLiteral("2024 Nisan") << 1 << 3 << QDate(2024, 3, 15) << ileri << 3 << 30;
        QTest::newRow("January of next year in December")
            << QStringLiteral("2025 Ocak") << 1 << 5 << QDate(2024, 12, 20) << ileri << 5 << 31;
        QTest::newRow("the same month last year")
            << QStringLiteral("2024 Mart") << 1 << 31 << QDate(2025, 3, 10) << QString() << 31 << 31;
        QTest::newRow("31 February ends on its last day")
            << QStringLiteral("2024 Şubat") << 1 << 31 << QDate(2024, 6, 1) << QString() << 29 << 29;
        QTest::newRow("first after last") << QStringLiteral("2024 Şubat") << 20 << 10 << QDate(2024, 6, 1)
                                          << QStringLiteral("Başlangıç günü bitiş gününden sonra olamaz.") << 10 << 29;
    }
    void aralik()
    {
        QFETCH(QString, donem);
        QFETCH(int, ilk);
        QFETCH(int, son);
        QFETCH(QDate, bugun);
        QFETCH(QString, hata);
        QFETCH(int, sonrakiSon);
        QFETCH(int, onerilen);
        QCOMPARE(EksikRecete::AralikHatasi(donem, ilk, son, bugun), hata);
        QCOMPARE(son, sonrakiSon);
        QCOMPARE(EksikRecete::OnerilenSonGun(donem, bugun), onerilen);
    }

    void tarama_data()
    {
        QTest::addColumn<QList<QStringList>>("gunler");
        QTest::addColumn<int>("ilkGun");
        QTest::addColumn<QStringList>("ekIdler");
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("okunan");
        QTest::addColumn<QStringList>("adimlar");
        QTest::addColumn<QString>("durum");
        const QString bitti = QStringLiteral("Reçete Tarama İşlemi Bitti...");
        const QString L = EksikRecete::PagerOneki;
        QTest::newRow("45 rows over 3 pages")
            << QList<QStringList>{numaralar(QStringLiteral("1A"), 45)} << 1 << QStringList{} << 45 << 45
            << QStringList{L + "1", L + "2", QStringLiteral("bitti")} << bitti;
        QStringList onIki;
        for (int k = 1; k < 12; ++k)
            onIki << L + QString::number(k);
        onIki << QStringLiteral("bitti");
        QTest::newRow("12 pages") << QList<QStringList>{numaralar(QStringLiteral("1B"), 230)} << 1 << QStringList{}
                                  << 230 << 230 << onIki << bitti;
        QStringList tekrar = numaralar(QStringLiteral("1C"), 30);
        tekrar[25] = tekrar[3]; // the same number again on the second page
        QTest::newRow("one number on two pages")
            << QList<QStringList>{tekrar} << 1 << QStringList{} << 29 << 30 << QStringList{L + "1", QStringLiteral("bitti")} << bitti;
        QTest::newRow("page 1 with a stray pager 10")
            << QList<QStringList>{numaralar(QStringLiteral("1D"), 25)} << 1 << QStringList{L + "10"} << 25 << 25
            << QStringList{L + "1", QStringLiteral("bitti")} << bitti;
        QTest::newRow("two days, back to the first page between")
            << QList<QStringList>{numaralar(QStringLiteral("1E"), 25), numaralar(QStringLiteral("2E"), 3)} << 1
            << QStringList{} << 28 << 28 << QStringList{L + "1", L + "0", QStringLiteral("gün 2"), QStringLiteral("bitti")} << bitti;
        QTest::newRow("a day without rows, then one")
            << QList<QStringList>{{}, numaralar(QStringLiteral("2F"), 2)} << 1 << QStringList{} << 2 << 2
            << QStringList{QStringLiteral("gün 2"), QStringLiteral("bitti")} << bitti;
        QTest::newRow("nothing to transfer") << QList<QStringList>{{}} << 1 << QStringList{} << 0 << 0
                                             << QStringList{QStringLiteral("bitti")}
                                             << QStringLiteral("Aktarılacak Reçete Bulunamadı...");
    }
    void tarama()
    {
        QFETCH(QList<QStringList>, gunler);
        QFETCH(int, ilkGun);
        QFETCH(QStringList, ekIdler);
        QFETCH(int, satir);
        QFETCH(int, okunan);
        QFETCH(QStringList, adimlar);
        QFETCH(QString, durum);
        TListeSitesi site{gunler, ekIdler};
        TEksikReceteTaramasi t(ilkGun, int(gunler.size()));
        QList<int> sorgular;
        t.Aktarilanlar = [&](const QStringList &aNolar) {
            sorgular << int(aNolar.size());
            QSet<QString> s;
            for (const QString &n : aNolar)
                if (n.endsWith(QLatin1Char('0')))
                    s.insert(n);
            return s;
        };
        int gun = ilkGun, sayfa = 0;
        QStringList yapilan;
        for (int adim = 0; adim < 100; ++adim) {
            const TTaramaAdimi a = t.SayfaOku(site.sayfa(gun, sayfa));
            if (a.Tur == TTaramaAdimi::Bitti) {
                yapilan << QStringLiteral("bitti");
                QCOMPARE(a.Durum, durum);
                break;
            }
            if (a.Tur == TTaramaAdimi::GunuSorgula) {
                yapilan << QStringLiteral("gün %1").arg(a.Gun);
                gun = a.Gun;
                sayfa = 0;
            } else {
                yapilan << a.Id;
                QVERIFY(a.Id.startsWith(EksikRecete::PagerOneki));
                sayfa = a.Id.mid(EksikRecete::PagerOneki.size()).toInt();
            }
        }
        QCOMPARE(yapilan, adimlar);
        QCOMPARE(t.Liste.size(), satir);
        QCOMPARE(t.RecCount, okunan);
        int dbde = 0, isaretli = 0;
        for (const QStringList &g : gunler)
            for (const QString &n : g)
                dbde += n.endsWith(QLatin1Char('0')) ? 1 : 0;
        for (const TEksikReceteDto &r : t.Liste) {
            QCOMPARE(r.Aktarilmis, r.IslemNo.endsWith(QLatin1Char('0')));
            isaretli += r.Aktarilmis ? 1 : 0;
            QCOMPARE(r.HastaAdi, QStringLiteral("AYŞE"));
            QCOMPARE(r.HastaSoyadi, QStringLiteral("YILDIZ"));
            QVERIFY(r.ReceteTarihi.date().isValid() && r.ReceteTarihi.date().year() == 2024);
            QCOMPARE(r.SonIslemTarihi.date().month(), 3);
            QVERIFY(!r.IslemNo.startsWith(QLatin1Char(' ')));
        }
        QCOMPARE(t.ARecCount, dbde);
        Q_UNUSED(isaretli);
        // One look-up per page with rows, never more than the page's 20.
        for (int n : sorgular)
            QVERIFY(n >= 1 && n <= 20);
        int sayfaliGun = 0;
        for (const QStringList &g : gunler)
            sayfaliGun += int(g.size() + 19) / 20;
        QCOMPARE(int(sorgular.size()), sayfaliGun);
    }

    // The QR-code path of one prescription, page after page.
    void karekod_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<bool>("kk");
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<int>("yeniDurum");
        QTest::addColumn<QString>("tikla");
        QTest::addColumn<bool>("oku");
        QTest::addColumn<bool>("kaydet");
        QTest::addColumn<bool>("islendi");
        const QString recete = QStringLiteral("Karekod Sonland&#305;rma &#304;ptal ITS Karekod &#304;&#351;lemleri");
        QTest::newRow("0: cancelled") << 0 << true << QStringLiteral("Karekod bilgileri iptal edildi") << 1
                                      << QStringLiteral("ITS Karekod İşlemleri") << false << false << true;
        QTest::newRow("1: QR-code page") << 1 << true << QStringLiteral("<h1>Karekod &#304;&#351;lemleri</h1>") << 2
                                         << QStringLiteral("Geri Dön") << true << false << true;
        QTest::newRow("2: back, finish again") << 2 << true << recete << 3 << QStringLiteral("Karekod Sonlandır")
                                               << false << true << true;
        QTest::newRow("2: back, not finished before") << 2 << false << recete << 3 << QStringLiteral("Geri Dön") << false
                                                      << true << true;
        QTest::newRow("3: drawn from ITS") << 3 << true << QStringLiteral("Karekod bilgileri &#304;TS'den &#231;ekildi") << 4
                                           << QStringLiteral("Geri Dön") << false << false << true;
        QTest::newRow("3: drawn, other text") << 3 << true
                                              << QStringLiteral("Karekod bilgileri ITS sisteminden &#231;ekildi") << 4
                                              << QStringLiteral("Geri Dön") << false << false << true;
        QTest::newRow("1: another page waits") << 1 << false << QStringLiteral("Sistem bekleniyor") << 1 << QString()
                                               << false << false << false;
    }
    void karekod()
    {
        QFETCH(int, durum);
        QFETCH(bool, kk);
        QFETCH(QString, kaynak);
        QFETCH(int, yeniDurum);
        QFETCH(QString, tikla);
        QFETCH(bool, oku);
        QFETCH(bool, kaydet);
        QFETCH(bool, islendi);
        const TKarekodAdimi a = EksikRecete::KarekodSonraki(durum, kk, kaynak);
        QCOMPARE(a.Durum, yeniDurum);
        QCOMPARE(a.Tikla, tikla);
        QCOMPARE(a.SerileriOku, oku);
        QCOMPARE(a.Kaydet, kaydet);
        QCOMPARE(a.SonrakiSatir, kaydet);
        QCOMPARE(a.Islendi, islendi);
        QCOMPARE(a.KKOnayAl, kk);
    }

    void karekodBaslat()
    {
        // Not finished on Medula: straight to the QR-code page.
        TKarekodAdimi a = EksikRecete::KarekodBaslat(
            QStringLiteral("Karekod Sonland&#305;rma &#304;ptal ITS Karekod &#304;&#351;lemleri id=\"f:buttonKarekodSonlandir\""));
        QCOMPARE(a.Durum, 1);
        QCOMPARE(a.Tikla, QStringLiteral("ITS Karekod İşlemleri"));
        QVERIFY(!a.KKOnayAl);
        // Finished before: cancel first and finish again afterwards.
        a = EksikRecete::KarekodBaslat(QStringLiteral("Karekod Sonland&#305;rma &#304;ptal Re&#231;ete Sonland&#305;r&#305;ld&#305;"));
        QCOMPARE(a.Durum, 0);
        QCOMPARE(a.Tikla, QStringLiteral("Karekod Sonlandırma İptal"));
        QVERIFY(a.KKOnayAl);
        QVERIFY(!EksikRecete::KarekodBaslat(QStringLiteral("Reçete No :")).Islendi);
    }

    void seriler()
    {
        const QString gs(QChar(0x1d));
        const QList<TReceteSeriNoItemDto> l = EksikRecete::KarekodAlanindanSerileriAl(
            QStringLiteral("0108690000000035") + QStringLiteral("21ABC123") + gs + QStringLiteral("17270630") + QStringLiteral("10LOT1")
                + QStringLiteral("\r\nyazı\r\n\r\n8690000000035\n0108690000000042") + QStringLiteral("21XYZ") + gs
                + QStringLiteral("17280101") + QStringLiteral("10L2"),
            true);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].Barkod, QStringLiteral("8690000000035"));
        QCOMPARE(l[0].SeriNo, QStringLiteral("ABC123"));
        QCOMPARE(l[0].PartiNo, QStringLiteral("LOT1"));
        QCOMPARE(l[0].MiadTarihi.date(), QDate(2027, 6, 30));
        QVERIFY(l[0].ITSBildirim);
        QVERIFY(l[1].ReceteNo.isEmpty());

        QList<TReceteSeriNoItemDto> tumu = l;
        tumu[0].ReceteNo = QStringLiteral("1A000");
        tumu[1].ReceteNo = QStringLiteral("9Z999");
        QCOMPARE(EksikRecete::ReceteninSerileri(tumu, QStringLiteral("1A000")).size(), 1);
        QCOMPARE(EksikRecete::ReceteninSerileri(tumu, QStringLiteral("1A001")).size(), 0);
        QCOMPARE(EksikRecete::ReceteninSerileri(tumu, QString()).size(), 2);
    }

    // The prescription page: the drug table found by its "Barkod" heading,
    // a row without a barcode skipped, the period by the select's value.
    void receteSayfasi_data()
    {
        QTest::addColumn<QString>("periyot");
        QTest::addColumn<QString>("adi");
        QTest::addColumn<int>("sira");
        QTest::newRow("4") << "4" << "Haftada" << 1;
        QTest::newRow("5") << "5" << "Ayda" << 2;
        QTest::newRow("6") << "6" << "Yılda" << 3;
        QTest::newRow("3 is daily") << "3" << "Günde" << 0;
        QTest::newRow("empty is daily") << "" << "Günde" << 0;
    }
    void receteSayfasi()
    {
        QFETCH(QString, periyot);
        QFETCH(QString, adi);
        QFETCH(int, sira);
        TSayfaGoruntusu s;
        s.Tablolar << QList<QStringList>{{QStringLiteral("Reçete"), QStringLiteral("Bilgi")}};
        s.Tablolar << QList<QStringList>{
            {QStringLiteral(""), QStringLiteral("Barkod"), QStringLiteral("x"), QStringLiteral("Adı"), QStringLiteral("Fiyat"),
             QStringLiteral("Fark"), QStringLiteral("Rapor"), QStringLiteral("Bitiş")},
            {QString(), QString(), QString(), QStringLiteral("PAROL 500 MG"), QStringLiteral("12,50"), QStringLiteral("1,25"),
             QStringLiteral(" 04.01 "), QStringLiteral("15.03.2024")},
            {QString(), QString(), QString(), QStringLiteral("BOŞ SATIR"), QStringLiteral("1"), QString(), QString(), QString()},
            {QString(), QString(), QString(), QStringLiteral("AUGMENTIN"), QStringLiteral("40"), QString(), QString(), QString()}};
        s.Tablolar << QList<QStringList>{{QString(), QStringLiteral("Tanılar")}, {QStringLiteral("J01"), QStringLiteral("SOĞUK ALGINLIĞI")}};
        const auto girdi = [&](const QString &aAd, const QString &aTur, const QString &aDeger) {
            TSayfaOgesi o;
            o.Etiket = QStringLiteral("INPUT");
            o.Id = o.Name = aAd;
            o.Type = aTur;
            o.Value = aDeger;
            return o;
        };
        s.Formlar << QList<TSayfaOgesi>{
            girdi("f:tbl1:0:t1", "text", " 8699000000011 "), girdi("f:tbl1:0:t2", "text", "2"), girdi("f:tbl1:0:t3", "text", "1,5"),
            girdi("f:tbl1:0:t4", "text", "3"), girdi("f:tbl1:0:m1", "select-one", periyot),
            girdi("f:tbl1:1:t1", "text", "  "), girdi("f:tbl1:2:t1", "text", "8699000000028"), girdi("f:tbl1:2:t2", "text", "1"),
            girdi("f:tableEx1:0:text7", "text", "J01"), girdi("f:tableEx1:0:text3", "text", "SOĞUK ALGINLIĞI")};
        const TReceteDto r = EksikRecete::ReceteSayfasiniOku(s);
        QCOMPARE(r.IlacItems.size(), 2);
        QCOMPARE(r.IlacItems[0].Barkod, QStringLiteral("8699000000011"));
        QCOMPARE(r.IlacItems[0].Adi, QStringLiteral("PAROL 500 MG"));
        QCOMPARE(r.IlacItems[0].KurumFiyat, 12.5);
        QCOMPARE(r.IlacItems[0].FiyatFarki, 1.25);
        QCOMPARE(r.IlacItems[0].Miktar, 2.0);
        QCOMPARE(r.IlacItems[0].KullanimMiktar, 1.5);
        QCOMPARE(r.IlacItems[0].KullanimDozu, 3.0);
        QCOMPARE(r.IlacItems[0].Periyot, adi);
        QCOMPARE(r.IlacItems[0].PeriyotIndex, sira);
        QCOMPARE(r.IlacItems[0].RaporKodu, QStringLiteral("04.01"));
        QCOMPARE(r.IlacItems[0].IlacBitimTarihi.date(), QDate(2024, 3, 15));
        QCOMPARE(r.IlacItems[1].Barkod, QStringLiteral("8699000000028"));
        QVERIFY(r.Raporlu);
        QCOMPARE(r.TaniItems.size(), 1);
        QCOMPARE(r.TaniItems[0].Kodu, QStringLiteral("J01"));
        // No "Barkod" table: no lines, not on report.
        TSayfaGoruntusu bos;
        QVERIFY(EksikRecete::ReceteSayfasiniOku(bos).IlacItems.isEmpty());
    }

    void rapor()
    {
        const QString s = TEksikReceteRaporu::Satir(QStringLiteral("1A2B3C4"), QStringLiteral("AYŞE"),
                                                    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"), QDate(2024, 3, 5), QString());
        QCOMPARE(s, QStringLiteral("1A2B3C4  AYŞE") + QString(14, QLatin1Char(' ')) + QStringLiteral(" ABCDEFGHIJKLMNOPQR 05.03.2024 "));
        TEksikReceteRaporu r;
        QVERIFY(r.Bos());
        r.Ekle(QStringLiteral("1A"), QStringLiteral("ALİ"), QStringLiteral("VELİ"), QDate(2024, 3, 5), false);
        r.Ekle(QStringLiteral("1B"), QStringLiteral("ALİ"), QStringLiteral("VELİ"), QDate(2024, 3, 5), true);
        r.HataEkle(QStringLiteral("1C"), QString(), QString(), QStringLiteral("Bazı Serilerin Çıkışı Başarısız!\r\nKontrol Ediniz!"));
        QCOMPARE(r.HataSayisi(), 1);
        QVERIFY(r.Satirlar()[0].endsWith(TEksikReceteRaporu::SeriYokNotu));
        QVERIFY(r.Satirlar()[2].endsWith(QStringLiteral("AKTARILAMADI: Bazı Serilerin Çıkışı Başarısız! Kontrol Ediniz!")));
        QTemporaryDir dir;
        const QString yol = r.Yaz(dir.path());
        QCOMPARE(yol, QDir::toNativeSeparators(dir.filePath(QStringLiteral("AktarilanEksikRecete.Txt"))));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        QCOMPARE(b.count("\r\n"), 3);
        QVERIFY(b.startsWith("1A  ALİ"));
        const QString m = r.Mesaj(yol);
        QVERIFY(m.contains(yol));
        QVERIFY(m.contains(QStringLiteral("1 reçete aktarılamadı")));
        QVERIFY_THROWS_EXCEPTION(Exception, r.Yaz(dir.filePath(QStringLiteral("yok/alt"))));
    }
};

QTEST_GUILESS_MAIN(TestEksikReceteAktarimi)
#include "tst_eksikreceteaktarimi.moc"
