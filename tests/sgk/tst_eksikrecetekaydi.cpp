// Prescriptions missing from the database saved with the serials a local
// stand-in of the stock-operations service gave, on a real database: each
// gets its own packs, a failed save is reported with its reason and counted.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/stock/StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/EczaneParametreleri.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/StokHareket.h"
#include "prescription/ReceteService.h"
#include "sgk/EczaneStokIslemleriDownloader.h"
#include "sgk/EksikReceteAktarimi.h"

#include <QtTest>

using namespace kalmora::test;

namespace {

// Joins the stock helpers to the shared test database. OpenShared has to run first: grup stays 0
// until then, and the products made in the test are put in that group. Teardown needs two calls,
// the inherited Close and then shared.Close.
struct TDb : stockfx::StockDb {
    fixture::SharedDatabase shared;
    int grup = 0;

    void OpenShared()
    {
        // The shared database is opened before the connection is made, because connect is given
        // its name.
        shared.Open();
        OpenOn(kalmora::test::connect(shared.name, QStringLiteral("eksikfx")));
        grup = Grup(QStringLiteral("İlaç"));
        // One numbering row for each key. Braced lists are evaluated left to right, so ++id runs
        // before the prefix is built and both use the same number: THasta gets ID 1 and prefix S1,
        // the last key ID 5 and S5.
        int id = 0;
        for (const char *key : {"THasta", "TDoktor", "TKurum", "TRecete.sftReceteliSatis", "TBorcIlac.sftBorcIlac"})
            w->insert(QStringLiteral("KAYIT_NUMARASI"),
                      {{"ID", ++id}, {"ANAHTAR", QString::fromLatin1(key)}, {"ON_EK", QStringLiteral("S%1").arg(id)},
                       {"TOPLAM_UZUNLUK", 8}, {"SON_NUMARA", 0}, {"SIFIRLA_DOLDUR", "T"}, {"ROW_VERSION", 1}});
    }
};

// Answers with the body as UTF-8 XML; the other fields of the answer keep their defaults.
CannedServer::Answer xml(const QByteArray &aGovde)
{
    CannedServer::Answer a;
    a.contentType = "text/xml; charset=utf-8";
    a.body = aGovde;
    return a;
}

} // namespace

// Qt Test runs initTestCase before the test slot and cleanupTestCase after it, so d is open for
// the whole of besRecete.
class TestEksikReceteKaydi : public QObject {
    Q_OBJECT
    TDb d;

private slots:
    void initTestCase() { d.OpenShared(); }
    void cleanupTestCase()
    {
        // The connection is closed before the database it was opened on.
        d.Close();
        d.shared.Close();
    }

    void besRecete()
    {
        // The institution has to be stored before the prescriptions: they carry no institution
        // key, only the code SAY09 that is set here too.
        auto sgk = std::make_unique<TKurum>(QStringLiteral("K1"), QStringLiteral("SGK EKSİK"));
        sgk->SetSaymanlik(QStringLiteral("SAY09"));
        sgk->SetRecKayitDefteri(true);
        d.manager->Save(std::move(sgk));

        // Five products with a pack in stock each, bought earlier.
        QStringList barkodlar;
        // One purchase slip holds the entry lines of all five products.
        const int alis = d.Fis(sftAlisFaturasi, at(2026, 3, 1));
        for (int i = 0; i < 5; ++i) {
            // The index is padded to two digits, so the barcode keeps 13: i = 3 gives
            // 8699123000003.
            const QString barkod = QStringLiteral("86991230000%1").arg(i, 2, 10, QLatin1Char('0'));
            const int stok = d.Urun(barkod, QStringLiteral("EKSİK İLAÇ %1").arg(i), d.grup);
            // Serial SNEi, lot Li and the expiry of 1 January 2029 are repeated in the service's
            // answer below; change them in both places.
            const int seri = d.Seri(stok, QStringLiteral("SNE%1").arg(i), smdtStokta, sftAlisFaturasi, at(2029, 1, 1),
                                    QStringLiteral("L%1").arg(i), {{"BARKOD", barkod}});
            // Ties the serial to its purchase line, so the pack has an entry movement of quantity
            // 1 before a sale asks for it.
            d.SeriHareket(seri, d.Hareket(alis, stok, sftAlisFaturasi, shrtGiris, 1, at(2026, 3, 1)), sftAlisFaturasi,
                          shrtGiris);
            barkodlar << barkod;
        }

        // The day's serials from the stand-in: one pack for each of the
        // first four numbers, one for a number not in the list.
        QByteArray liste = "<sonucKodu>0</sonucKodu>";
        // Row i names prescription EKSi and pack SNEi, so a pack given to the wrong prescription
        // shows up in the check of the stored serials.
        for (int i = 0; i < 4; ++i)
            liste += "<receteKarekodListesi><bn>L" + QByteArray::number(i) + "</bn><gtin>" + barkodlar[i].toLatin1()
                     + "</gtin><receteNo>EKS" + QByteArray::number(i) + "</receteNo><sn>SNE" + QByteArray::number(i)
                     + "</sn><xd>01.01.2029</xd></receteKarekodListesi>";
        // The fifth pack is in stock but listed under BASKA1, and EKS4 therefore finds no serial.
        // The row also has no bn element, which must not make the reader drop it.
        liste += "<receteKarekodListesi><gtin>" + barkodlar[4].toLatin1()
                 + "</gtin><receteNo>BASKA1</receteNo><sn>SNE4</sn><xd>01.01.2029</xd></receteKarekodListesi>";
        ServerThread sunucu;
        // The answer is set before the download asks for it; the path has to be the one Adres is
        // built with.
        sunucu.server().setAnswer(QStringLiteral("/ws"),
                                  xml("<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
                                      "<ns2:gunlukStokBilgisiSorgulamaResponse xmlns:ns2=\"urn:stok\"><return>"
                                      + liste + "</return></ns2:gunlukStokBilgisiSorgulamaResponse></S:Body></S:Envelope>"));
        TEczaneStokIslemleriDownloader indirici;
        indirici.EOSID = QStringLiteral("1234");
        indirici.EOSPassword = QStringLiteral("gizli");
        indirici.Adres = QUrl(sunucu.server().url(QStringLiteral("/ws")));
        indirici.AdAlani = QStringLiteral("urn:stok");
        const auto seriler = indirici.DownloadStokIslemleri(QStringLiteral("10.04.2026"));
        // The result is tested before it is dereferenced. All five rows are expected, including
        // the one without a lot.
        QVERIFY(seriler);
        QCOMPARE(seriler->size(), 5);

        // Builds record i from scratch on each call, so a change to one copy does not reach the
        // next. The identity number keeps 11 digits: i = 0 ends in 8950, i = 4 in 8994.
        const auto kayit = [&](int i) {
            TReceteDto r;
            r.ReceteAktarimTipi = raktipSGK;
            r.IslemNo = QStringLiteral("EKS%1").arg(i);
            r.Saymanlik = QStringLiteral("SAY09");
            r.TCKimlikNo = QStringLiteral("1234567%1").arg(8950 + i * 11);
            r.HastaAdi = QStringLiteral("HASTA%1").arg(i);
            r.HastaSoyadi = QStringLiteral("EKSİKOĞLU");
            // The two dates differ on purpose: the report lines are checked for the second one,
            // 10.04.2026, which is also the day asked of the service.
            r.ReceteTarihi = at(2026, 4, 9);
            r.IlacVerTar = at(2026, 4, 10);
            r.EczOdenecekTutar = 0;
            TReceteIlacItemDto l;
            l.Barkod = barkodlar[i];
            l.Adi = QStringLiteral("EKSİK İLAÇ %1").arg(i);
            l.Miktar = 1;
            l.KurumFiyat = 40;
            l.Periyot = QStringLiteral("Günde");
            r.IlacItems << l;
            return r;
        };

        // One report collects all six calls, so its lines stand in call order: 0 to 4 are the
        // saved records, 5 is the refused one.
        TEksikReceteRaporu rapor;
        for (int i = 0; i < 5; ++i) {
            TReceteService s;
            s.SetEczaneParametreleri(std::make_shared<TEczaneParametreleri>());
            s.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
            TReceteDto r = kayit(i);
            // True for the fifth record as well: a missing serial is noted in the report but does
            // not fail the save.
            QVERIFY(EksikRecete::ServisSerileriyleKaydet(s, r, *seriler, rapor));
        }
        // A record the service refuses: reported, counted, nothing stored.
        {
            TReceteService s;
            s.SetEczaneParametreleri(std::make_shared<TEczaneParametreleri>());
            s.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
            TReceteDto r = kayit(0);
            // Starts from a valid record and spoils the coverage: the type is left at rktHepsi
            // with a text that names no coverage. The refusal comes back as false, not as an
            // exception.
            r.IslemNo = QStringLiteral("EKSHATA");
            r.Saymanlik = QString();
            r.ReceteKapsamTuru = rktHepsi;
            r.KapsamIzah = QStringLiteral("Bilinmeyen Kapsam");
            QVERIFY(!EksikRecete::ServisSerileriyleKaydet(s, r, *seriler, rapor));
        }

        // EKSHATA matches the pattern too, so a count of 5 also shows that the refused record left
        // no row.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO LIKE 'EKS%'")).toInt(), 5);
        // Each prescription took its own pack; the fifth, listed under another number, none.
        for (int i = 0; i < 5; ++i) {
            // Follows the prescription's slip to its lines and their serials. Two packs would come
            // back joined by a comma and fail the comparison; with no pack string_agg gives NULL,
            // which reads as an empty string.
            const QString paket = d.Value(QStringLiteral("SELECT string_agg(sm.SERI_NO, ',') FROM RECETE r "
                                                         "JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = r.STOK_FIS_ID "
                                                         "JOIN SERI_MIAD_HAREKET smh ON smh.STOK_HAREKET_ID = sh.ID "
                                                         "JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID WHERE r.ISLEM_NO = $1"),
                                          {QStringLiteral("EKS%1").arg(i)})
                                      .toString();
            QCOMPARE(paket, i < 4 ? QStringLiteral("SNE%1").arg(i) : QString());
        }
        // The scan's look-up of a page: one query, the stored numbers only.
        QCOMPARE(EksikRecete::AktarilanIslemNolari({QStringLiteral("EKS0"), QStringLiteral("EKS4"), QStringLiteral("EKSHATA"),
                                                    QStringLiteral("x' OR '1'='1")}),
                 (QSet<QString>{QStringLiteral("EKS0"), QStringLiteral("EKS4")}));
        QCOMPARE(rapor.Satirlar().size(), 6);
        QCOMPARE(rapor.HataSayisi(), 1);
        for (int i = 0; i < 4; ++i) {
            const QString satir = rapor.Satirlar()[i];
            // arg replaces both %1 marks with the same index, giving "EKS2  HASTA2" for i = 2.
            QVERIFY2(satir.startsWith(QStringLiteral("EKS%1  HASTA%1").arg(i)), qPrintable(satir));
            // The columns have fixed widths: 6 + 18 + 1 + 18 + 1 + 10 + 1 = 55 characters, however
            // short the names are.
            QCOMPARE(satir.size(), QStringLiteral("EKS0  ").size() + 18 + 1 + 18 + 1 + 10 + 1);
            QVERIFY(satir.contains(QStringLiteral(" 10.04.2026 ")));
        }
        QVERIFY(rapor.Satirlar()[4].endsWith(TEksikReceteRaporu::SeriYokNotu));
        QVERIFY2(rapor.Satirlar()[5].startsWith(QStringLiteral("EKSHATA  ")), qPrintable(rapor.Satirlar()[5]));
        // The line has to carry the reason as well as the failure mark, so the unknown coverage
        // text is looked for in it.
        QVERIFY2(rapor.Satirlar()[5].contains(QStringLiteral("AKTARILAMADI: ")) && rapor.Satirlar()[5].contains(QStringLiteral("Bilinmeyen Kapsam")),
                 qPrintable(rapor.Satirlar()[5]));
    }
};

// Needs no GUI. The moc output is included after the class because a Q_OBJECT class defined in a
// .cpp has no header for moc to be built from.
QTEST_GUILESS_MAIN(TestEksikReceteKaydi)
#include "tst_eksikrecetekaydi.moc"
