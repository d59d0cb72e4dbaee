// The coloured-prescription stock control on a real database: the classes
// from the price list and the controlled list, the ITS list's barcodes
// losing one leading "0", the cut-off day (movements of the list's own day
// do not count), a pack out of our stock listed on its class page and, when
// expired, on "Miadı Dolanlar" too; a pack in stock on neither. The ITS
// list read from a 10,000-row CSV whose names hold the separator.

#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/invoice/InvoiceFixture.h"
#include "tests/stock/FiyatDosyasiSupport.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsExchangeRates.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "stock/FiyatSunucusu.h"
#include "sgk/RenkliReceteStokKontrol.h"
#include "stock/FiyatDosyasi.h"
#include "db/SeriBilgileriRaporu.h"
#include "tracking/StokAffi.h"

#include <QTemporaryDir>

#include <thread>
#include <QtTest>

using namespace kalmora::test;
using stockfx::dosyaKoy;
using stockfx::fiyatYayini;

namespace {

TFiyatDosyasiKaydi kayit(const QString &aBarkod, int aSinif, const QString &aIkinci = {})
{
    TFiyatDosyasiKaydi k;
    k.STarih = QDate(2026, 1, 1);
    k.Barkodlar[0] = aBarkod;
    k.Barkodlar[1] = aIkinci;
    k.UrunAdi = QStringLiteral("ÜRÜN ") + aBarkod;
    k.ReceteTipi = aSinif;
    return k;
}

StokAffi::TSatir paket(const QString &aBarkod, const QString &aSeri, const QDate &aMiad)
{
    StokAffi::TSatir s;
    s.Barkod = aBarkod;
    s.SeriNo = aSeri;
    s.PartiNo = QStringLiteral("L1");
    s.MiadTarihi = QDateTime(aMiad, QTime(0, 0));
    s.UrunAdi = QStringLiteral("İTS ADI ") + aSeri;
    s.Karekod = QStringLiteral("010") + aBarkod + QStringLiteral("21") + aSeri;
    return s;
}

// A progress window whose stop was pressed.
class TDurdurulmus : public IProgress {
public:
    void SetCaption(const QString &, const QString &) override {}
    void SetMax(int) override {}
    void Update(int, const QString &) override {}
    bool Aborted() const override { return true; }
};

QStringList seriler(const std::vector<TRRStokKontrol> &aListe)
{
    QStringList l;
    for (const TRRStokKontrol &k : aListe)
        l << k.SeriNo;
    return l;
}

} // namespace

class TestRenkliReceteStokKontrol : public QObject {
    Q_OBJECT
    invoicefx::InvoiceDb d;
    QTemporaryDir klasor;

private Q_SLOTS:
    void initTestCase() { d.OpenShared(); }
    void cleanupTestCase() { d.CloseShared(); }

    // The classes: price-list classes 2-5 added, class 6 only when the
    // controlled list names it (then completed with its other barcodes),
    // Barkod1 of every product before any Barkod2.
    void siniflar()
    {
        const QString fiy = klasor.filePath(QStringLiteral("tumu.fiy"));
        const QString txt = klasor.filePath(QStringLiteral("kontroletabiliste.txt"));
        dosyaKoy(klasor.path(), QStringLiteral("tumu.fiy"),
                 FiyatDosyasi::Yaz({kayit(QStringLiteral("8690000000013"), 4), kayit(QStringLiteral("8690000000020"), 3, QStringLiteral("8690000000099")),
                                    kayit(QStringLiteral("8690000000099"), 5), kayit(QStringLiteral("8690000000037"), 6, QStringLiteral("8690000000044")),
                                    kayit(QStringLiteral("8690000000051"), 6), kayit(QStringLiteral("8690000000068"), 1)},
                                   QDate(2026, 1, 1)));
        dosyaKoy(klasor.path(), QStringLiteral("kontroletabiliste.txt"),
                 "BARKOD|DURUM\r\n 8690000000037 | 1\r\n8690000000075|0\r\n|1\r\n");
        TKontrolluUrunler u;
        u.KontroleTabiListesiOku(txt);
        u.TumFiyatListesiOku(fiy);
        QCOMPARE(u.Sinif(QStringLiteral("8690000000013")), 4);
        QCOMPARE(u.Sinif(QStringLiteral("8690000000099")), 5); // Barkod1 of one beats Barkod2 of another
        QCOMPARE(u.Sinif(QStringLiteral("8690000000037")), 6);
        QCOMPARE(u.Sinif(QStringLiteral("8690000000044")), 6);
        QCOMPARE(u.Sinif(QStringLiteral("8690000000051")), 0); // class 6 not in the controlled list
        QCOMPARE(u.Sinif(QStringLiteral("8690000000068")), 0);
        QCOMPARE(u.Sinif(QStringLiteral("8690000000075")), 0);

        // A price list without the maker's marker is told, nothing read.
        dosyaKoy(klasor.path(), QStringLiteral("isaretsiz.fiy"), fiyatYayini(3, {kayit(QStringLiteral("8690000000082"), 4)}));
        TKontrolluUrunler bos;
        try {
            bos.TumFiyatListesiOku(klasor.filePath(QStringLiteral("isaretsiz.fiy")));
            QFAIL("read");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(QStringLiteral("***&&&***")), qPrintable(e.Message()));
        }
        QCOMPARE(bos.Sayi(), 0);
    }

    void karsilastir()
    {
        const QDateTime bugun(QDate(2026, 6, 10), QTime(9, 0));
        const QDate listeGunu(2026, 6, 5); // the file's date; the cut-off is the day before
        const QDate kesim = listeGunu.addDays(-1);
        const int kirmizi = d.Urun(QStringLiteral("8690001000016"), QStringLiteral("KIRMIZI İLAÇ"), d.grup);
        const int alis = d.Fis(1, QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
        const int giris = d.Hareket(alis, kirmizi, 1, 1, 5, QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
        const int satis = d.Fis(2, QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
        const int cikis = d.Hareket(satis, kirmizi, 2, 2, 1, QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
        const int gunSatisi = d.Fis(2, QDateTime(listeGunu, QTime(8, 0)));
        const int gunCikis = d.Hareket(gunSatisi, kirmizi, 2, 2, 1, QDateTime(listeGunu, QTime(8, 0)));
        const QDateTime ileri(QDate(2028, 1, 31), QTime(0, 0));
        const QDateTime gecmis(QDate(2026, 3, 31), QTime(0, 0));
        const auto seri = [&](const char *no, const QDateTime &miad, std::initializer_list<std::pair<int, int>> hareketler) {
            const int s = d.Seri(kirmizi, QString::fromLatin1(no), 1, 1, miad, QStringLiteral("L1"));
            for (const auto &[h, yon] : hareketler)
                d.SeriHareket(s, h, yon == 1 ? 1 : 2, yon);
        };
        seri("ELDE", ileri, {{giris, 1}});
        seri("SATILDI", ileri, {{giris, 1}, {cikis, 2}});
        seri("GUNUNDE", ileri, {{giris, 1}, {gunCikis, 2}});
        seri("ELDEMIADLI", gecmis, {{giris, 1}});
        seri("SATILDIMIADLI", gecmis, {{giris, 1}, {cikis, 2}});

        TKontrolluUrunler u;
        TKontrolluUrunler::TUrun k;
        k.Barkod[0] = QStringLiteral("8690001000016");
        k.UrunReceteTipi = 4;
        u.Ekle(k);
        k.Barkod[0] = QStringLiteral("8690001000023"); // green, no card of ours
        k.UrunReceteTipi = 3;
        u.Ekle(k);
        k.Barkod[0] = QStringLiteral("0869000100003"); // only matched by a code that keeps its second "0"
        k.UrunReceteTipi = 5;
        u.Ekle(k);

        std::vector<StokAffi::TSatir> liste{
            paket(QStringLiteral("08690001000016"), QStringLiteral("ELDE"), ileri.date()),
            paket(QStringLiteral("08690001000016"), QStringLiteral("SATILDI"), ileri.date()),
            paket(QStringLiteral("08690001000016"), QStringLiteral("GUNUNDE"), ileri.date()),
            paket(QStringLiteral("08690001000016"), QStringLiteral("ELDEMIADLI"), gecmis.date()),
            paket(QStringLiteral("08690001000016"), QStringLiteral("SATILDIMIADLI"), gecmis.date()),
            paket(QStringLiteral("08690001000016"), QStringLiteral("HICGELMEDI"), ileri.date()),
            paket(QStringLiteral("08690001000023"), QStringLiteral("KARTSIZ"), ileri.date()),
            paket(QStringLiteral("00869000100003"), QStringLiteral("IKISIFIR"), ileri.date()),
            paket(QStringLiteral("08699999999999"), QStringLiteral("KONTROLSUZ"), ileri.date()),
        };
        auto kayitPtr = std::make_shared<TInteractionRecord>();
        TRecordingProgress ilerleme(kayitPtr);
        const RenkliReceteStokKontrol::TSonuc s =
            RenkliReceteStokKontrol::Karsilastir(*d.manager, liste, u, kesim, bugun.date(), &ilerleme);
        QCOMPARE(s.Okunan, 9);
        // Sold before the cut-off, never came, or expired and sold: listed;
        // in stock, or sold on the list's own day: not.
        QCOMPARE(seriler(s.Sayfalar.at(4)), (QStringList{"SATILDI", "SATILDIMIADLI", "HICGELMEDI"}));
        QCOMPARE(seriler(s.MiadiDolan), QStringList{"SATILDIMIADLI"});
        QCOMPARE(seriler(s.Sayfalar.at(3)), QStringList{"KARTSIZ"});
        QCOMPARE(seriler(s.Sayfalar.at(5)), QStringList{"IKISIFIR"});
        QCOMPARE(s.Sayfalar.size(), size_t(3));

        const TRRStokKontrol &satildi = s.Sayfalar.at(4).front();
        QCOMPARE(satildi.Barkod, QStringLiteral("8690001000016"));
        QCOMPARE(satildi.StokID, kirmizi);
        QCOMPARE(satildi.NorvikFisTipi, sftPerakendeSatis);
        QCOMPARE(satildi.NorvikFisID, satis);
        QCOMPARE(satildi.NorvikStokHarId, cikis);
        QCOMPARE(satildi.NorvikIslemTarihi, QDate(2026, 6, 1));
        QVERIFY(!satildi.NorvikDurumuStr.isEmpty());
        QCOMPARE(satildi.UrunAdi, QStringLiteral("İTS ADI SATILDI"));
        const TRRStokKontrol &gelmedi = s.Sayfalar.at(4).back();
        QCOMPARE(gelmedi.NorvikFisID, 0);
        QVERIFY(gelmedi.NorvikDurumuStr.isEmpty());
        const TRRStokKontrol &kartsiz = s.Sayfalar.at(3).front();
        QCOMPARE(kartsiz.StokID, -1);
        QCOMPARE(kartsiz.StokMiktar, 0.0);
        QCOMPARE(s.Sayfalar.at(5).front().Barkod, QStringLiteral("0869000100003"));
    }

    // The ITS list as exported: 10,000 rows whose product names hold the
    // separator, each name rejoined up to the yyyy-mm-dd expiry.
    void csvListesi()
    {
        const QString dosya = klasor.filePath(QStringLiteral("ITS_20260605_stok.csv"));
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("GTIN;SERI;PARTI;URUN;SKT;KAREKOD\r\n");
        for (int i = 0; i < 10000; ++i)
            f.write(QStringLiteral("08690001%1;S%2;L%3;ÜRÜN; ADI %2;2027-0%4-15;010869000100001621S%2\r\n")
                        .arg(i % 100, 5, 10, QLatin1Char('0'))
                        .arg(i)
                        .arg(i % 7)
                        .arg(1 + i % 9)
                        .toUtf8());
        f.close();
        const std::vector<StokAffi::TSatir> l = StokAffi::ListeOku(dosya);
        QCOMPARE(int(l.size()), 10000);
        QCOMPARE(l[1234].SeriNo, QStringLiteral("S1234"));
        QCOMPARE(l[1234].UrunAdi, QStringLiteral("ÜRÜN ADI 1234"));
        QCOMPARE(l[1234].MiadTarihi.date(), QDate(2027, 2, 15));
        QCOMPARE(l[1234].Karekod, QStringLiteral("010869000100001621S1234"));
        QCOMPARE(StokAffi::ListeTarihi(dosya), QDate(2026, 6, 5));
        QCOMPARE(StokAffi::DosyaTabani(dosya), QStringLiteral("ITS_20260605_stok"));
    }

    // A download stopped in the progress window, or broken off by the
    // server, leaves the stored price list as it was.
    void tumuIndirmeKesildi_data()
    {
        QTest::addColumn<bool>("sessiz");
        QTest::addColumn<bool>("durdur");
        QTest::newRow("durduruldu") << true << true;
        QTest::newRow("yarım cevap") << false << false;
    }
    void tumuIndirmeKesildi()
    {
        QFETCH(bool, sessiz);
        QFETCH(bool, durdur);
        const QString eskiYol = TAppManager::GetInstance().ApplicationPath();
        TAppManager::GetInstance().SetApplicationPath(klasor.path());
        dosyaKoy(klasor.filePath(QStringLiteral("Fiyat")), QStringLiteral("tumu.fiy"), "ESKI");
        ServerThread sunucu;
        CannedServer::Answer a;
        a.body = FiyatDosyasi::Yaz({kayit(QStringLiteral("8690000000011"), 3)}, QDate(2026, 1, 1));
        a.silent = sessiz;
        a.announcedLength = sessiz ? -1 : a.body.size() * 4;
        sunucu.server().setAnswer(Tools::GetFLWebFiyat() + QStringLiteral("yenioto/tumu.fiy"), a);
        Tools::WriteProgramAyarIni(TFiyatSunucusu::AdresAyari, sunucu.server().url(QString()));
        TDurdurulmus dur;
        QString hata;
        bool durduruldu = false;
        // Off the GUI thread, as in the window's worker.
        std::thread([&] {
            try {
                RenkliReceteStokKontrol::TumuFiyatIndir(durdur ? &dur : nullptr);
            } catch (const EAbort &) {
                durduruldu = true;
            } catch (const Exception &e) {
                hata = e.Message();
            }
        }).join();
        Tools::WriteProgramAyarIni(TFiyatSunucusu::AdresAyari, QString());
        TAppManager::GetInstance().SetApplicationPath(eskiYol);
        QCOMPARE(durduruldu, durdur);
        QCOMPARE(hata.contains(QStringLiteral("İnternetten Tümü.Fiy dosyası indirilemedi")), !durdur);
        QFile f(klasor.filePath(QStringLiteral("Fiyat/tumu.fiy")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("ESKI"));
    }

    // Coupons: one record a pack, by product name, never notified; the
    // list's own data-matrix text, built from the pack where it has none.
    void kupurSerileri()
    {
        StokAffi::TSatir z, a, b;
        z.Barkod = QStringLiteral("8690001000016");
        z.SeriNo = QStringLiteral("Z1");
        z.UrunAdi = QStringLiteral("ZETA");
        z.Karekod = QStringLiteral("01086900010000162 1Z1");
        z.isBildirim = true;
        a = z;
        a.SeriNo = QStringLiteral("A1");
        a.PartiNo = QStringLiteral("L7");
        a.UrunAdi = QStringLiteral("ALFA");
        a.MiadTarihi = QDateTime(QDate(2027, 5, 31), QTime(0, 0));
        a.Karekod.clear();
        b = z;
        b.SeriNo = QStringLiteral("Z0");
        const QList<TRaporSeriMiadDto> l = RenkliReceteStokKontrol::KupurSerileri({z, a, b});
        QCOMPARE(l.size(), 3);
        QCOMPARE(l.at(0).SeriNo, QStringLiteral("A1"));
        // Equal names keep their order.
        QCOMPARE(l.at(1).SeriNo, QStringLiteral("Z1"));
        QCOMPARE(l.at(2).SeriNo, QStringLiteral("Z0"));
        QCOMPARE(l.at(1).KareKod, z.Karekod);
        QCOMPARE(l.at(0).KareKod, QStringLiteral("010869000100001621A11727053110L7"));
        for (const TRaporSeriMiadDto &d : l)
            QVERIFY(!d.ITSBildirim);
        QCOMPARE(l.at(0).MiadTarihi, a.MiadTarihi);
        QCOMPARE(l.at(0).PartiNo, QStringLiteral("L7"));
    }
};

QTEST_GUILESS_MAIN(TestRenkliReceteStokKontrol)
#include "tst_renklirecetestokkontrol.moc"
