// The provision portal's rules on snapshots of our own fixture pages: page
// recognition, what clicks collect (the doctor page's "Devam Et" reads
// nothing, diagnoses once per code), the claim's record with the chosen
// insurer's card and an undividable total left unpriced, and a claim cancel
// deleting only once the portal shows it, after the question, within the
// insurer's institution (a real database).

#include "tests/harness/RecordingInteraction.h"
#include "tests/invoice/InvoiceFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/EczaneParametreleri.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "prescription/ReceteService.h"
#include "sgk/SencardAktarimi.h"

#include <QtTest>

using namespace kalmora::test;

namespace {

TSayfaOgesi oge(const QString &aId, const QString &aHtml, const QString &aEtiket = QStringLiteral("SPAN"))
{
    TSayfaOgesi e;
    e.Etiket = aEtiket;
    e.Id = aId;
    e.InnerHtml = aHtml;
    e.InnerText = aHtml;
    return e;
}

TSayfaOgesi girdi(const QString &aAd, const QString &aDeger)
{
    TSayfaOgesi e;
    e.Etiket = QStringLiteral("INPUT");
    e.Id = aAd;
    e.Name = aAd;
    e.Type = QStringLiteral("text");
    e.Value = aDeger;
    return e;
}

TSayfaGoruntusu doktorSayfasi()
{
    TSayfaGoruntusu s;
    s.Kaynak = QStringLiteral("<h1>Doktor Adı</h1> MainContent_txtDoctorName ctl00$MainContent$txtDoctorName "
                              "ctl00$MainContent$rdDateRecipe$dateInput ctl00_MainContent_rdGridIcd10Added_ctl00__0");
    s.Formlar = {{girdi(QStringLiteral("ctl00$MainContent$txtDoctorName"), QStringLiteral("Ayşe Nur Kaya")),
                  girdi(QStringLiteral("ctl00$MainContent$rdDateRecipe$dateInput"), QStringLiteral("14.03.2026"))}};
    s.IdliOgeler = {oge(QStringLiteral("ctl00_MainContent_rdGridIcd10Added_ctl00__0"),
                        QStringLiteral("<td>1</td><td class=\"k\">J06.9</td><td> Akut üst solunum yolu enfeksiyonu </td>")),
                    oge(QStringLiteral("ctl00_MainContent_rdGridIcd10Added_ctl00__1"),
                        QStringLiteral("<td>2</td><td>R50</td><td>Ateş</td>"))};
    return s;
}

TSayfaGoruntusu talepSayfasi(const QString &aDurum = {})
{
    TSayfaGoruntusu s;
    s.Kaynak = QStringLiteral("İlaç İşlemleri MainContent_rdProvisionOperationType_0");
    s.IdliOgeler = {oge(QStringLiteral("MainContent_lblClaimId"), QStringLiteral(" 77001 ")),
                    oge(QStringLiteral("MainContent_lblDate"), QStringLiteral("15.03.2026 10:42")),
                    oge(QStringLiteral("MainContent_lblPersonId"), QStringLiteral("P-55")),
                    oge(QStringLiteral("MainContent_lblName"), QStringLiteral("Deniz Can Öztürk")),
                    oge(QStringLiteral("MainContent_lblClaimStatus"), aDurum)};
    s.Tablolar = {{{QStringLiteral("X")}},
                  {{QStringLiteral("BARKOD"), QStringLiteral("ADI"), QStringLiteral("ADET"), QStringLiteral("TUTAR")},
                   {QStringLiteral("8699000077011"), QStringLiteral("İLAÇ A"), QStringLiteral("2"), QStringLiteral("25,50")},
                   {QStringLiteral("8699000077028"), QStringLiteral("İLAÇ B"), QStringLiteral("0"), QStringLiteral("10,00")},
                   {QStringLiteral("Data pager 1 2"), QString(), QString(), QString()}}};
    return s;
}

} // namespace

class TestSencardAktarimi : public QObject {
    Q_OBJECT
    invoicefx::InvoiceDb d;

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenShared();
        for (const char *anahtar : {"THasta", "TDoktor", "TKurum", "TRecete.sftReceteliSatis"})
            d.BelgeNumarasi(QString::fromLatin1(anahtar), QStringLiteral("SC"));
    }
    void cleanupTestCase() { d.CloseShared(); }

    void sayfalar_data()
    {
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<int>("sayfa");
        QTest::newRow("drugs") << "İlaç İşlemleri MainContent_rdProvisionOperationType_0 Doktor Adı MainContent_txtDoctorName" << int(scapIlacBilgileri);
        QTest::newRow("doctor") << "Doktor Adı MainContent_txtDoctorName" << int(scapTaniDoktorBilgileri);
        QTest::newRow("insurer") << "Sigorta Şirketi Seçimi MainContent_insCmp1" << int(scapSigortaSirketSecimi);
        QTest::newRow("search") << "Sigortalı Arama Ekranı ctl00_MainContent_drpCustomerNumberSearch_ClientState" << int(scapSigortaliArama);
        QTest::newRow("prescription") << "Reçete Tipi ctl00_MainContent_drpRecipeType_DropDown" << int(scapReceteBilgileri);
        QTest::newRow("one of two") << "Doktor Adı" << int(scapNone);
    }
    void sayfalar()
    {
        QFETCH(QString, kaynak);
        QFETCH(int, sayfa);
        TSayfaGoruntusu s;
        s.Kaynak = kaynak;
        QCOMPARE(int(TSencardAktarimi::Sayfa(s)), sayfa);
    }

    // The clicks of one visit and the record of the claim page.
    void kayit()
    {
        TSencardAktarimi a;
        TSayfaGoruntusu secim;
        secim.Kaynak = QStringLiteral("Sigorta Şirketi Seçimi MainContent_insCmp1");
        a.Tiklandi(secim, {QStringLiteral("MainContent_insCmp2"), QString(), QString()});
        QCOMPARE(a.SigortaSirketi, sctAkSigorta);
        TSayfaGoruntusu arama;
        arama.Kaynak = QStringLiteral("Sigortalı Arama Ekranı ctl00_MainContent_drpCustomerNumberSearch_ClientState");
        arama.Formlar = {{girdi(QStringLiteral("ctl00$MainContent$txtCustomerNumberSearch"), QStringLiteral(" 12345678950 "))}};
        a.SayfaYuklendi(arama);
        QCOMPARE(a.TCNo, QStringLiteral("12345678950"));
        // A new search drops the person's data and keeps the insurer chosen before it.
        a.Tiklandi(arama, {QStringLiteral("MainContent_btnSearch"), QStringLiteral("Ara"), QString()});
        QVERIFY(a.TCNo.isEmpty());
        QCOMPARE(a.SigortaSirketi, sctAkSigorta);
        a.SayfaYuklendi(arama);
        // "Devam Et" reads nothing; two clicks on the page give each diagnosis once.
        a.Tiklandi(doktorSayfasi(), {QStringLiteral("x"), QStringLiteral("Devam Et"), QString()});
        QVERIFY(a.Doktor.isEmpty());
        QVERIFY(a.Tanilar.isEmpty());
        a.Tiklandi(doktorSayfasi(), {QStringLiteral("y"), QString(), QString()});
        a.Tiklandi(doktorSayfasi(), {QStringLiteral("y"), QString(), QString()});
        QCOMPARE(a.Doktor, QStringLiteral("Ayşe Nur Kaya"));
        QCOMPARE(a.ReceteTarihi, QDate(2026, 3, 14));
        QCOMPARE(a.Tanilar.size(), 2);
        QCOMPARE(a.Tanilar.at(0).Kodu, QStringLiteral("J06.9"));
        QCOMPARE(a.Tanilar.at(0).Aciklama, QStringLiteral("Akut üst solunum yolu enfeksiyonu"));
        // A click elsewhere keeps the insurer chosen.
        a.Tiklandi(talepSayfasi(), {QStringLiteral("z"), QString(), QString()});
        QCOMPARE(a.SigortaSirketi, sctAkSigorta);

        TEczaneParametreleri p;
        p.DefACIBADEMKurumKartID = 11;
        p.DefAKSIGORTAKurumKartID = 22;
        QCOMPARE(TSencardAktarimi::KurumKartId(p, a.SigortaSirketi), 22);
        QCOMPARE(TSencardAktarimi::KurumKartId(p, sctAegon), 0);
        QStringList uyarilar;
        const TReceteDto r = a.KayitOlustur(talepSayfasi(), 22, uyarilar);
        QCOMPARE(r.KurumId, 22);
        QCOMPARE(r.ReceteAktarimTipi, raktipSenCard);
        QCOMPARE(r.IslemNo, QStringLiteral("77001"));
        QCOMPARE(r.TCKimlikNo, QStringLiteral("12345678950"));
        QCOMPARE(r.DrAdi, QStringLiteral("AYŞE NUR"));
        QCOMPARE(r.DrSoyadi, QStringLiteral("KAYA"));
        QCOMPARE(r.ReceteTarihi.date(), QDate(2026, 3, 14));
        QCOMPARE(r.TaniItems.size(), 2);
        QCOMPARE(r.IlacItems.size(), 2);
        QCOMPARE(r.IlacItems.at(0).KurumFiyat, 12.75);
        QCOMPARE(r.IlacItems.at(0).Miktar, 2.0);
        QCOMPARE(r.IlacItems.at(1).KurumFiyat, 0.0);
        QCOMPARE(r.IlacItems.at(1).Miktar, 1.0);
        QCOMPARE(uyarilar.size(), 1);
        QVERIFY2(uyarilar.first().contains(QStringLiteral("8699000077028")), qPrintable(uyarilar.first()));
    }

    // The cancel: nothing until the portal shows it; then a question; the
    // prescription of another institution with the same number stays.
    void iptal()
    {
        auto k1 = std::make_unique<TKurum>(QStringLiteral("SC1"), QStringLiteral("AK SİGORTA"));
        auto k2 = std::make_unique<TKurum>(QStringLiteral("SC2"), QStringLiteral("ACIBADEM SİGORTA"));
        const int ak = d.manager->Save(std::move(k1)).Id();
        const int aci = d.manager->Save(std::move(k2)).Id();
        auto p = std::make_shared<TEczaneParametreleri>();
        p->AktarUrunGrubuID = d.grup;
        TSencardAktarimi a;
        a.SigortaSirketi = sctAkSigorta;
        for (int kurum : {ak}) {
            TReceteService s;
            s.SetEczaneParametreleri(p);
            s.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
            QStringList uyarilar;
            TReceteDto r = a.KayitOlustur(talepSayfasi(), kurum, uyarilar);
            try {
                QVERIFY(s.SaveRecete(r));
            } catch (const Exception &e) {
                QFAIL(qPrintable(e.Message()));
            }
        }
        const auto sayi = [&](int kurum) {
            return d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '77001' AND KURUM_CARI_ID = $1"), {kurum}).toInt();
        };
        QCOMPARE(sayi(ak), 1);

        a.Tiklandi(talepSayfasi(), {QStringLiteral("MainContent_btnCancelClaim"), QString(), QString()});
        QCOMPARE(a.BekleyenIptal, QStringLiteral("77001"));
        QVERIFY(a.IptalGosterildi(talepSayfasi()).isEmpty()); // the portal did not cancel (yet)
        QCOMPARE(a.BekleyenIptal, QStringLiteral("77001"));
        const QString iptal = a.IptalGosterildi(talepSayfasi(QStringLiteral("Provizyon İptal Edildi")));
        QCOMPARE(iptal, QStringLiteral("77001"));
        QVERIFY(a.BekleyenIptal.isEmpty());

        TReceteService s;
        s.SetEczaneParametreleri(p);
        {
            // Another insurer's institution holds no prescription of the claim: nothing asked.
            TRecordedInteraction kayit;
            QVERIFY(!TSencardAktarimi::ReceteyiSil(s, iptal, aci));
            QVERIFY(kayit.Record->Entries.isEmpty());
        }
        QCOMPARE(sayi(ak), 1);
        {
            TRecordedInteraction kayit;
            kayit.Record->Answers = {mrNo};
            QVERIFY(!TSencardAktarimi::ReceteyiSil(s, iptal, ak));
            QCOMPARE(kayit.Record->Texts(QStringLiteral("question")).size(), 1);
        }
        QCOMPARE(sayi(ak), 1);
        {
            TRecordedInteraction kayit;
            kayit.Record->Answers = {mrYes};
            QVERIFY(TSencardAktarimi::ReceteyiSil(s, iptal, ak));
            QCOMPARE(kayit.Record->Texts(QStringLiteral("notification")), QStringList{QStringLiteral("Reçete Silindi|İşlem No : 77001")});
        }
        QCOMPARE(sayi(ak), 0);
        // Nothing local of that number any more: no question.
        TRecordedInteraction kayit;
        QVERIFY(!TSencardAktarimi::ReceteyiSil(s, iptal, ak));
        QVERIFY(kayit.Record->Entries.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSencardAktarimi)
#include "tst_sencardaktarimi.moc"
