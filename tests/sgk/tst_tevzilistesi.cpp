// The distribution list's actions on a real database against a stand-in of
// the chamber's service on 127.0.0.1 (https): 15 go, 16 are refused before
// anything is sent, the first refusal stops the loop, a delete clears the
// type while marking keeps it, the approval statement has a row per line.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "tests/stock/StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "data/EczaneParametreleri.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/Recete.h"
#include "prescription/ReceteService.h"
#include "sgk/TevziListesi.h"
#include "sgk/TevziUploader.h"

#include <QRegularExpression>
#include <QtTest>

using namespace kalmora::test;

namespace {

const QString kYol = QStringLiteral("/18/rpc/tevzi.php");

struct TDb : stockfx::StockDb {
    fixture::SharedDatabase shared;
    int grup = 0;

    // The shared database comes first because its name is needed for the connection, and the group
    // comes after OpenOn because it is written through that connection.
    void OpenShared()
    {
        shared.Open();
        OpenOn(kalmora::test::connect(shared.name, QStringLiteral("tevzifx")));
        grup = Grup(QStringLiteral("İlaç"));
        int id = 0;
        // One counter row per key, with IDs 1 to 5 and prefixes S1 to S5, so THasta gets S1 and
        // the last key S5. They are inserted before any record is saved through the services.
        for (const char *key : {"THasta", "TDoktor", "TKurum", "TRecete.sftReceteliSatis", "TBorcIlac.sftBorcIlac"})
            w->insert(QStringLiteral("KAYIT_NUMARASI"),
                      {{"ID", ++id}, {"ANAHTAR", QString::fromLatin1(key)}, {"ON_EK", QStringLiteral("S%1").arg(id)},
                       {"TOPLAM_UZUNLUK", 8}, {"SON_NUMARA", 0}, {"SIFIRLA_DOLDUR", "T"}, {"ROW_VERSION", 1}});
    }
};

// aIslem names both the opening and the closing element, so the two match. aIc goes in as it is:
// it must already be escaped and in ISO-8859-1, as the declaration says.
QByteArray cevap(const QByteArray &aIslem, const QByteArray &aIc)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:ns1=\"tvzOto:TvzOtomasyon\"><SOAP-ENV:Body><ns1:"
           + aIslem + "Response>" + aIc + "</ns1:" + aIslem + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

CannedServer::Answer xml(const QByteArray &aGovde)
{
    CannedServer::Answer a;
    a.contentType = "text/xml; charset=ISO-8859-1";
    a.body = aGovde;
    return a;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and these share one database and one
// request log. secimHatalari expects that nothing is sent yet, so it has to stay before
// gonderSilIsaretle.
class TestTevziListesi : public QObject {
    Q_OBJECT
    TDb d;
    // ids[i] is the stored prescription with the number TVZ and i in two digits, so ids[15] is
    // TVZ15. initTestCase fills it and the later slots index it without checking.
    QList<int> ids;
    QStringList barkodlar;
    std::unique_ptr<ServerThread> sunucu;
    // The responder reads this list at each request, so a test changes the answers by assigning it
    // before the call.
    QStringList reddedilen; // numbers the stand-in refuses

    std::unique_ptr<TReceteService> servis()
    {
        auto s = std::make_unique<TReceteService>();
        s->SetEczaneParametreleri(std::make_shared<TEczaneParametreleri>());
        s->SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
        return s;
    }
    TTevziUploader uploader(int aTip)
    {
        TTevziAyarlari a;
        a.Adres = sunucu->server().url(kYol);
        a.OtomasyonSifresi = QStringLiteral("oto");
        a.Guvenilen = {TestCertificate::processWide().certificate};
        a.ZamanAsimiMs = 10000;
        TTevziUploader u(a);
        u.KullaniciAdi = QStringLiteral("1234567");
        u.KullaniciSifresi = QStringLiteral("sifre");
        u.TevziTipID = aTip;
        return u;
    }
    // Sent flag and type of each prescription, as stored.
    QList<QPair<bool, int>> durumlar(const QList<int> &aIdler)
    {
        QList<QPair<bool, int>> l;
        // A service of its own reads the rows again, so the flags are those in the database and
        // not those on objects the service under test still holds.
        auto s = servis();
        for (int id : aIdler) {
            s->Load(id);
            l.append({s->Entity()->TevziyeAktarildi(), s->Entity()->TevziTip()});
        }
        return l;
    }
    // Counts over the whole run, not per test, so a caller compares with an earlier count or knows
    // what went before. The match is on the start of the opening tag, and an operation whose name
    // merely begins with aIslem would count too.
    int istekSayisi(const QString &aIslem)
    {
        int n = 0;
        for (const auto &[yol, govde] : sunucu->server().requestLog())
            n += yol == kYol && govde.contains("<ns1:" + aIslem.toLatin1()) ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase()
    {
        d.OpenShared();
        // Its code SAY18 is the one each prescription below carries in Saymanlik, so it is saved
        // before them.
        auto k = std::make_unique<TKurum>(QStringLiteral("K1"), QStringLiteral("SGK TEVZİ"));
        k->SetSaymanlik(QStringLiteral("SAY18"));
        d.manager->Save(std::move(k));
        // The barcode is read back from the stock row, so the prescription lines and the later
        // comparison use the value as stored.
        for (int i = 0; i < 2; ++i)
            barkodlar << d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"),
                                 {d.Urun(QStringLiteral("869918000000%1").arg(i), QStringLiteral("TEVZİ İLACI %1").arg(i), d.grup)})
                             .toString();
        // Seventeen are needed: 0 to 14 make up the full batch of 15, 15 is sent on its own and 16
        // is the one refused.
        for (int i = 0; i < 17; ++i) {
            TReceteDto r;
            r.ReceteAktarimTipi = raktipSGK;
            r.IslemNo = QStringLiteral("TVZ%1").arg(i, 2, 10, QLatin1Char('0'));
            r.Saymanlik = QStringLiteral("SAY18");
            // A 2 followed by i padded to ten digits gives eleven: i = 0 makes 20000000000, which
            // onayDokumu looks for.
            r.TCKimlikNo = QStringLiteral("2%1").arg(i, 10, 10, QLatin1Char('0'));
            r.HastaAdi = QStringLiteral("TEVZİ");
            r.HastaSoyadi = QStringLiteral("HASTA%1").arg(i);
            r.DrAdi = QStringLiteral("AHMET");
            r.DrSoyadi = QStringLiteral("HEKİM%1").arg(QChar(u'A' + i));
            r.DrDiplomaNo = QStringLiteral("DIP%1").arg(i);
            r.ReceteTarihi = at(2026, 4, 9);
            r.IlacVerTar = at(2026, 4, 10);
            // Only the first prescription has two lines, with quantities 1 and 2. That is what
            // lets onayDokumu tell a row per line from a row per prescription.
            for (int l = 0; l < (i == 0 ? 2 : 1); ++l) {
                TReceteIlacItemDto s;
                s.Barkod = barkodlar[l];
                s.Adi = QStringLiteral("TEVZİ İLACI %1").arg(l);
                s.Miktar = l + 1;
                s.KurumFiyat = 20 + l;
                s.Periyot = QStringLiteral("Günde");
                r.IlacItems << s;
            }
            auto s = servis();
            TRecete *recete = s->SaveRecete(r);
            QVERIFY(recete);
            ids << recete->Id();
        }
        sunucu = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls);
        // The answer depends on the request: the number is taken from provizyonNo, whatever
        // attributes the tag has, and looked up in reddedilen. With TVZ16 listed, TVZ15 gets OK
        // and TVZ16 gets Limit doldu.
        sunucu->server().setSoapResponder(kYol, QStringLiteral("tvzOto:TvzOtomasyon#ReceteEkle"), [this](const QByteArray &b) {
            const QString no = QRegularExpression(QStringLiteral("<provizyonNo[^>]*>([^<]*)<")).match(QString::fromLatin1(b)).captured(1);
            return xml(cevap("ReceteEkle", "<Durum>" + QByteArray(reddedilen.contains(no) ? "Limit doldu" : "OK") + "</Durum>"));
        });
        // A fixed answer: a delete succeeds whatever number it names.
        sunucu->server().setSoapAnswer(kYol, QStringLiteral("tvzOto:TvzOtomasyon#ReceteSil"),
                                       xml(cevap("ReceteSil", "<return>OK</return>")));
    }
    void cleanupTestCase()
    {
        sunucu.reset();
        d.Close();
        d.shared.Close();
    }

    void secimHatalari_data()
    {
        QTest::addColumn<int>("adet");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("hata");
        // Each row breaks one rule only: 16 with a valid type is one over the limit, and 3 with
        // type 0 is an allowed count without a type.
        QTest::newRow("16 refused") << 16 << 7 << QStringLiteral("Seçilen reçete sayısı 15'ten fazla olamaz");
        QTest::newRow("none") << 0 << 7 << QStringLiteral("Tevziye gönderilecek kayıt bulunamadı");
        QTest::newRow("no type") << 3 << 0 << QStringLiteral("Tevziye gönderim yapabilmek için bir reçete tipi seçmelisiniz");
    }
    void secimHatalari()
    {
        QFETCH(int, adet);
        QFETCH(int, tip);
        QFETCH(QString, hata);
        const int once = istekSayisi(QStringLiteral("ReceteEkle"));
        auto s = servis();
        TTevziUploader u = uploader(tip);
        const TevziListesi::TSonuc r = TevziListesi::Gonder(*s, TevziListesi::Cagri(u), ids.mid(0, adet), nullptr);
        QCOMPARE(r.Hata, hata);
        QCOMPARE(r.Islenen, 0);
        // An unchanged count shows that the error came before any request, not from the service's
        // answer.
        QCOMPARE(istekSayisi(QStringLiteral("ReceteEkle")), once);
        for (const auto &dr : durumlar(ids))
            QVERIFY(!dr.first);
        // With false the function gives the wording for a delete. The limit of 15 holds there too,
        // with the same text.
        QCOMPARE(TevziListesi::SecimHatasi(17, false), QStringLiteral("Seçilen reçete sayısı 15'ten fazla olamaz"));
        QCOMPARE(TevziListesi::SecimHatasi(0, false), QStringLiteral("Tevziden silinecek kayıt bulunamadı"));
    }

    // In order: 15 go; then the types, deletes and marks on them.
    void gonderSilIsaretle()
    {
        auto s = servis();
        TTevziUploader u = uploader(7);
        TevziListesi::TSonuc r = TevziListesi::Gonder(*s, TevziListesi::Cagri(u), ids.mid(0, 15), nullptr);
        QCOMPARE(r.Hata, QString());
        QCOMPARE(r.Islenen, 15);
        // The absolute count holds only because the refused selections in secimHatalari posted
        // nothing.
        QCOMPARE(istekSayisi(QStringLiteral("ReceteEkle")), 15);
        for (const auto &dr : durumlar(ids.mid(0, 15)))
            QCOMPARE(dr, qMakePair(true, 7));

        // The service refuses the second: the first stays sent, the third is not asked.
        reddedilen = {QStringLiteral("TVZ16")};
        TTevziUploader u9 = uploader(9);
        // ids[0] was already sent above, so its state would not show a third call. The count does:
        // 15 + 2 = 17 requests, where going on after the refusal would make 18.
        r = TevziListesi::Gonder(*s, TevziListesi::Cagri(u9), {ids[15], ids[16], ids[0]}, nullptr);
        QCOMPARE(r.Hata, QStringLiteral("Limit doldu"));
        QCOMPARE(r.Islenen, 1);
        // The refused prescription keeps type 0, the value it had before, while a deleted one gets
        // -1 below.
        QCOMPARE(durumlar({ids[15], ids[16]}), (QList<QPair<bool, int>>{{true, 9}, {false, 0}}));
        QCOMPARE(istekSayisi(QStringLiteral("ReceteEkle")), 17);

        // Deleted from the service: unsent, no type.
        r = TevziListesi::Sil(*s, TevziListesi::Cagri(u), {ids[1], ids[2]}, nullptr);
        QCOMPARE(r.Islenen, 2);
        QCOMPARE(durumlar({ids[1], ids[2]}), (QList<QPair<bool, int>>{{false, -1}, {false, -1}}));
        // The last request names TVZ02, which is ids[2], so the deletes went out in the order of
        // the list.
        QVERIFY(sunucu->server().lastRequest().contains("TVZ02"));
        // Marked unsent without the service: the type stays; marked sent again: with it.
        TevziListesi::Isaretle(*s, {ids[3], ids[15]}, false);
        QCOMPARE(durumlar({ids[3], ids[15]}), (QList<QPair<bool, int>>{{false, 7}, {false, 9}}));
        TevziListesi::Isaretle(*s, {ids[3]}, true);
        QCOMPARE(durumlar({ids[3]}), (QList<QPair<bool, int>>{{true, 7}}));
        // Still the two deletes from above: marking ids[3] and ids[15] as unsent posted none.
        QCOMPARE(istekSayisi(QStringLiteral("ReceteSil")), 2);
    }

    void onayDokumu()
    {
        auto s = servis();
        QList<TReceteDto> secili;
        // Prescription 0 has two lines and 4 has one, hence the three rows. The identity number,
        // the diploma number and the lines are not set here, so they have to come from the
        // database.
        for (int i : {0, 4}) {
            TReceteDto r;
            r.ID = ids[i];
            r.IslemNo = QStringLiteral("TVZ%1").arg(i, 2, 10, QLatin1Char('0'));
            r.HastaIsmi = QStringLiteral("TEVZİ HASTA%1").arg(i);
            r.TevziTipAdi = QStringLiteral("A GRUBU");
            r.DrIsmi = QStringLiteral("AHMET HEKİM");
            r.RecBrutToplam = 50;
            secili << r;
        }
        TReceteDto yok;
        // An ID that no stored prescription has: it adds no row and does not stop the others.
        yok.ID = 999999;
        secili << yok;
        const QList<TTOD_ReceteBilgiDto> l = TevziListesi::OnayDokumu(*s, secili);
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].IslemNo, QStringLiteral("TVZ00"));
        QCOMPARE(l[1].IslemNo, QStringLiteral("TVZ00"));
        QCOMPARE(l[2].IslemNo, QStringLiteral("TVZ04"));
        QCOMPARE(l[0].TcKimlikNo, QStringLiteral("20000000000"));
        QCOMPARE(l[0].DrTecilNo, QStringLiteral("DIP0"));
        QStringList b{l[0].Barkod, l[1].Barkod};
        // Sorted before comparing, so the test does not depend on the order in which one
        // prescription's lines are read.
        b.sort();
        QCOMPARE(b, barkodlar);
        QCOMPARE(l[2].Miktar, 1.0);
        QCOMPARE(l[2].TevziTipAdi, QStringLiteral("A GRUBU"));

        // The printout's datasets: a row per line, in the design's field names.
        TEczaneParametreleri p;
        p.EczaneAdi = QStringLiteral("GÜNEŞ ECZANESİ");
        const QList<TRaporVeriSeti> v = TevziListesi::OnayDokumuVeriSetleri(l, p);
        QCOMPARE(v.size(), 2);
        QCOMPARE(v[0].Adi, QStringLiteral("Reçete Onay Döküm"));
        QCOMPARE(v[0].Satirlar.size(), 3);
        // Cells are matched to fields by position, so both lists need the same length. Index 6 is
        // checked on both sides: the field is IslemNo and the third row holds TVZ04 there.
        QCOMPARE(v[0].Alanlar.size(), v[0].Satirlar[0].size());
        QCOMPARE(v[0].Alanlar[6].Adi, QStringLiteral("IslemNo"));
        QCOMPARE(v[0].Satirlar[2][6].toString(), QStringLiteral("TVZ04"));
        QCOMPARE(v[1].Adi, QStringLiteral("Eczane Parametreleri"));
        // One row with six cells: only the name was set, and the other five come out as empty
        // strings instead of being left out.
        QCOMPARE(v[1].Satirlar, (QList<QVariantList>{{QStringLiteral("GÜNEŞ ECZANESİ"), QString(), QString(), QString(), QString(), QString()}}));
    }
};

QTEST_GUILESS_MAIN(TestTevziListesi)
#include "tst_tevzilistesi.moc"
