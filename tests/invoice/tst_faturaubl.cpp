// Sale invoices as UBL-TR documents on a real database: a retail sale as an
// e-archive invoice and a purchase return with two return references and
// serial units that came in on a third invoice, each against its golden
// document (tests/data/ubl/ft_*.xml, run through GİB's schematron by
// "edoc/ubl.validate"), and the pre-send check.

#include "InvoiceFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/ProgramParametreleri.h"
#include "edoc/ubl/UblYazici.h"
#include "tests/harness/RunFolder.h"
#include "tests/harness/UblKarsilastirma.h"

#include <QDir>
#include <QFile>

using namespace invoicefx;

namespace {

std::shared_ptr<TEczaneParametreleri> Eczane()
{
    auto e = std::make_shared<TEczaneParametreleri>();
    e->EczaneAdi = QStringLiteral("Örnek Eczanesi");
    e->VerNosu = QStringLiteral("1234567890");
    e->VerDairesi = QStringLiteral("Kavaklıdere");
    e->Adres1 = QStringLiteral("Atatürk Cad. No:5");
    e->Ilce = QStringLiteral("Çankaya");
    e->Il = QStringLiteral("Ankara");
    e->EID = QStringLiteral("06123456");
    return e;
}

// The service writes the document into aKlasor/<ad>/ (kept for the
// validator); it is compared with its golden document canonicalised, the
// embedded template masked.
void Golden(TFaturaService &s, const QDir &aKlasor, const QString &ad, const QString &aNo)
{
    QDir k(aKlasor.filePath(ad));
    QVERIFY(k.mkpath(QStringLiteral(".")));
    QVERIFY(s.UblCreate(k.path() + QLatin1Char('/'), aNo));
    QFile x(k.filePath(aNo + QStringLiteral(".xml")));
    QVERIFY(x.open(QIODevice::ReadOnly));
    const QByteArray xml = x.readAll();
    QVERIFY(QFile::exists(k.filePath(aNo + QStringLiteral(".xslt"))));
    QVERIFY(QFile::copy(x.fileName(), aKlasor.filePath(ad + QStringLiteral(".xml"))));
    QFile g(QStringLiteral(KALMORA_UBL_GOLDEN "/%1.xml").arg(ad));
    if (qEnvironmentVariableIntValue("KALMORA_UBL_GOLDEN_YAZ")) {
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(ublkarsilastirma::Maskele(xml));
        return;
    }
    QVERIFY2(g.open(QIODevice::ReadOnly), qPrintable(g.fileName()));
    const QByteArray beklenen = ublkarsilastirma::Kanonik(g.readAll());
    QVERIFY(!beklenen.isEmpty());
    QCOMPARE(QString::fromUtf8(ublkarsilastirma::Kanonik(xml)), QString::fromUtf8(beklenen));
}

} // namespace

class TestFaturaUbl : public QObject {
    Q_OBJECT

    InvoiceDb d;
    // Every document the service writes here goes through validate.sh at the end.
    QDir yazilanlar{kalmora::test::ownProcessFolder(QStringLiteral(KALMORA_UBL_YAZILAN))};

    void Parametreler(TFaturaService &s, TEFaturaKullanimTipi tip)
    {
        auto p = std::make_shared<TProgramParametreleri>();
        p->EFaturaKullanimTipi = tip;
        s.SetProgramParametreleri(p);
        s.SetEczaneParametreleri(Eczane());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(yazilanlar.removeRecursively() || !yazilanlar.exists());
        QVERIFY(yazilanlar.mkpath(QStringLiteral(".")));
        d.OpenShared();
        d.w->insert(QStringLiteral("GRUP"), {{"ID", 990101}, {"ROW_VERSION", 1}, {"GRUP_TYPE", "IL"}, {"KOD", "06"},
                                             {"ACIKLAMA", "Ankara"}});
        d.w->insert(QStringLiteral("GRUP"), {{"ID", 990102}, {"ROW_VERSION", 1}, {"GRUP_TYPE", "ILCE"}, {"KOD", "0602"},
                                             {"ACIKLAMA", "Yenimahalle"}});
    }
    void cleanupTestCase() { d.CloseShared(); }

    void perakendeEArsiv()
    {
        auto h = std::make_unique<THasta>();
        h->SetKod(QStringLiteral("H-UBL"));
        h->SetAdi(QStringLiteral("AYŞE"));
        h->SetSoyadi(QStringLiteral("YILMAZ"));
        h->SetTcKimlikNo(QStringLiteral("10000000146"));
        THasta &hastaKarti = d.manager->Save(std::move(h));
        const int hasta = hastaKarti.Id();
        d.Exec("UPDATE HASTA SET SEHIR_ID = 990101, ILCE_ID = 990102 WHERE CARI_ID = ?",
               {hasta});
        TFaturaService s(*d.manager);
        Parametreler(s, efktDigitalPlanet);
        s.New(sftPerakendeSatis, false);
        s.Entity()->SetCari(&hastaKarti);
        s.Entity()->SetNo(QStringLiteral("PS%1").arg(++d.n));
        s.Entity()->SetTarih(at(2026, 3, 7, 14));
        s.Entity()->SetEBelgeTipi(ebtEArsiv);
        s.Entity()->SetEBelgeGonderimSekli(bgsElektronik);
        s.Entity()->SetEBelgeUUID(QStringLiteral("0c1d2e3f-4a5b-4c6d-8e7f-901234567891"));
        TStokHareketiDto a = InvoiceDb::Satir(sftPerakendeSatis, d.UrunEkle(QStringLiteral("Parol & <Kutu>")), 2, 55, 0);
        s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        TStokHareketiDto b = InvoiceDb::Satir(sftPerakendeSatis, d.UrunEkle(), 1, 120, 0, 20);
        s.AddUpdateStokHareketi(b, {}, {}, {}, {}, false, 0, false);
        s.Save();
        const TUblBelge belge = s.UblBelgesi(QStringLiteral("EAR2026000000005"));
        QCOMPARE(UblYazici::Kontrol(belge), QStringList());
        QCOMPARE(belge.TipKodu, QStringLiteral("SATIS"));
        QVERIFY(belge.ImzaVar);
        Golden(s, yazilanlar, QStringLiteral("ft_perakende_earsiv"), QStringLiteral("EAR2026000000005"));
        const TValidateUblDto r = s.ValidateUbl();
        QVERIFY2(r.Success, qPrintable(r.Messages));
    }

    void alisIade()
    {
        TCari *depo = d.Depo(QStringLiteral("İADE DEPO A.Ş."));
        d.Exec("UPDATE CARI SET VERGI_NOSU = '9876543210', VERGI_DAIRESI = 'Yenimahalle', SEHIR_ID = 990101, "
               "ILCE_ID = 990102 WHERE CARI_ID = ?",
               {depo->Id()});
        TFaturaService s(*d.manager);
        Parametreler(s, efktEFinans);
        // The third invoice: its serial units come back on the return.
        TFatura *alis = d.Alis(s, depo, 3, QStringLiteral("A-3"));
        const int alisId = alis->Id();
        d.Exec("UPDATE FATURA SET DEPO_EFATURA_NO = 'DEP2026000000077' WHERE STOK_FIS_ID = ?", {alisId});
        const int alisHareket = d.Value(QStringLiteral("SELECT ID FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {alisId}).toInt();
        const int stokId = d.Value(QStringLiteral("SELECT STOK_ID FROM STOK_HAREKET WHERE ID = ?"), {alisHareket}).toInt();
        const int seri = d.Seri(stokId, QStringLiteral("SN1"), 2, int(sftAlisIadeFaturasi), at(2028, 1, 1));
        d.SeriHareket(seri, alisHareket, int(sftAlisFaturasi), int(shrtGiris));
        QCOMPARE(s.GetIadeKonuAlanFaturaBilgileriDto({}).size(), size_t(0));
        const auto konu = s.GetIadeKonuAlanFaturaBilgileriDto({seri});
        QCOMPARE(konu.size(), size_t(1));
        QCOMPARE(konu.front().FaturaNo, QStringLiteral("DEP2026000000077"));

        s.New(sftAlisIadeFaturasi, false);
        s.Entity()->SetCari(depo);
        s.Entity()->SetNo(QStringLiteral("IR%1").arg(++d.n));
        s.Entity()->SetTarih(at(2026, 3, 9, 11));
        s.Entity()->SetEBelgeTipi(ebtEFatura);
        s.Entity()->SetEBelgeUUID(QStringLiteral("0c1d2e3f-4a5b-4c6d-8e7f-901234567892"));
        s.AddUpdateFaturaOwnerIade(TFaturaOwnerIadeDto{{}, 0, at(2026, 2, 1), QStringLiteral("DEP2026000000101"), false});
        s.AddUpdateFaturaOwnerIade(TFaturaOwnerIadeDto{{}, 0, at(2026, 2, 15), QStringLiteral("DEP2026000000117"), false});
        TStokHareketiDto h = InvoiceDb::Satir(sftAlisIadeFaturasi, stokId, 1, 100);
        h.Iskonto(1) = 10;
        h.Iskonto(2) = 5;
        s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        s.Save();
        const int iadeId = s.Entity()->Id();
        const int iadeHareket = d.Value(QStringLiteral("SELECT ID FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {iadeId}).toInt();
        d.SeriHareket(seri, iadeHareket, int(sftAlisIadeFaturasi), int(shrtCikis));
        TFaturaService t(*d.manager);
        Parametreler(t, efktEFinans);
        t.Load(iadeId);
        const TUblBelge belge = t.UblBelgesi(QStringLiteral("IAD2026000000003"));
        QCOMPARE(belge.TipKodu, QStringLiteral("IADE"));
        QCOMPARE(belge.IadeFaturalari.size(), 3);
        QCOMPARE(belge.IadeFaturalari.last().ID, QStringLiteral("DEP2026000000077"));
        QCOMPARE(UblYazici::Kontrol(belge), QStringList());
        Golden(t, yazilanlar, QStringLiteral("ft_alis_iade"), QStringLiteral("IAD2026000000003"));
        const TValidateUblDto r = t.ValidateUbl();
        QVERIFY2(r.Success, qPrintable(r.Messages));
    }

    // Last: every document written above passes the UBL 2.1 schema and GİB's schematron.
    void writtenDocumentsPassTheValidator()
    {
        QStringList dosyalar;
        for (const QString &a : yazilanlar.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
            dosyalar << yazilanlar.filePath(a);
        QCOMPARE(dosyalar.size(), 2);
        const QString rapor = ublkarsilastirma::Dogrula(dosyalar, QStringLiteral(KALMORA_UBL_DOGRULAYICI),
                                                        QStringLiteral(KALMORA_UBL_ONBELLEK));
        QVERIFY2(rapor.isEmpty(), qPrintable(rapor));
    }
};

QTEST_GUILESS_MAIN(TestFaturaUbl)
#include "tst_faturaubl.moc"
