// Sale invoices as UBL-TR documents on a real database: a retail sale as an
// e-archive invoice and a purchase return with two return references and
// serial units that came in on a third invoice, each against its golden
// document (tests/data/ubl/ft_*.xml, run through GİB's schematron by
// "edoc/ubl.validate"), and the pre-send check.

#include "InvoiceFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsKurus.h"
#include "common/ToolsNumbers.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/ProgramParametreleri.h"
#include "edoc/ubl/UblKurallari.h"
#include "edoc/ubl/UblTaraflar.h"
#include "edoc/ubl/UblYazici.h"
#include "tests/harness/KurusDenetimi.h"
#include "tests/harness/RunFolder.h"
#include "tests/harness/UblKarsilastirma.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QUuid>

using namespace invoicefx;

namespace {

// Fixed literals, so whatever a document takes from this card is the same on each run and can
// match a golden file. Each call makes a new object, so a test that changed one field would not
// reach the services of other tests.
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
    // A failed QVERIFY in here returns from this helper, not from the slot that called it: the
    // test is marked failed, but the caller's next statements still run.
    QDir k(aKlasor.filePath(ad));
    QVERIFY(k.mkpath(QStringLiteral(".")));
    QVERIFY(s.UblCreate(k.path() + QLatin1Char('/'), aNo));
    QFile x(k.filePath(aNo + QStringLiteral(".xml")));
    QVERIFY(x.open(QIODevice::ReadOnly));
    // These are the bytes as the service wrote them. Canonicalising and masking are done on copies
    // held in memory, so the validator later reads the untouched document.
    const QByteArray xml = x.readAll();
    QVERIFY(QFile::exists(k.filePath(aNo + QStringLiteral(".xslt"))));
    // The flat copy is what writtenDocumentsPassTheValidator() finds, since it lists the top
    // folder and not the subfolders. It is made before the comparison, so it is there even when
    // the golden document differs. QFile::copy() does not overwrite, so each ad may be used once
    // per run.
    QVERIFY(QFile::copy(x.fileName(), aKlasor.filePath(ad + QStringLiteral(".xml"))));
    QFile g(QStringLiteral(KALMORA_UBL_GOLDEN "/%1.xml").arg(ad));
    // Rewrites the golden file instead of comparing with it, so a run in this mode proves nothing
    // about the content. The variable has to be a non-zero integer: unset, 0 or a word such as
    // "yes" all read as 0 and leave the comparison on.
    if (qEnvironmentVariableIntValue("KALMORA_UBL_GOLDEN_YAZ")) {
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(ublkarsilastirma::Maskele(xml));
        return;
    }
    QVERIFY2(g.open(QIODevice::ReadOnly), qPrintable(g.fileName()));
    const QByteArray beklenen = ublkarsilastirma::Kanonik(g.readAll());
    // Guards the comparison below: if both canonical forms came out empty they would be equal and
    // the test would pass on nothing.
    QVERIFY(!beklenen.isEmpty());
    QCOMPARE(QString::fromUtf8(ublkarsilastirma::Kanonik(xml)), QString::fromUtf8(beklenen));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and the last two need what the
// earlier ones leave behind: ids in belgeler and files in yazilanlar. Run alone by name, either of
// them fails. A new document test therefore belongs above storedFiguresHoldWholeKurus(), and has
// to add its id to belgeler to have its stored figures checked.
class TestFaturaUbl : public QObject {
    Q_OBJECT

    InvoiceDb d;
    // Every document the service writes here goes through validate.sh at the end.
    QDir yazilanlar{kalmora::test::ownProcessFolder(QStringLiteral(KALMORA_UBL_YAZILAN))};

    // The documents made here, for the check of their stored figures.
    QList<int> belgeler;

    // Saves a patient and returns the id; callers look the card up again through the manager. The
    // city and district are written by SQL afterwards because the UPDATE needs the id that the
    // save gives. They point at the two GRUP rows inserted by initTestCase().
    int HastaKarti(const QString &aKod)
    {
        auto h = std::make_unique<THasta>();
        h->SetKod(aKod);
        h->SetAdi(QStringLiteral("AYŞE"));
        h->SetSoyadi(QStringLiteral("YILMAZ"));
        h->SetTcKimlikNo(QStringLiteral("10000000146"));
        // The manager takes ownership here. The local pointer is empty after the move, so the id
        // has to come from the reference that Save() returns.
        const int id = d.manager->Save(std::move(h)).Id();
        d.Exec("UPDATE HASTA SET SEHIR_ID = 990101, ILCE_ID = 990102 WHERE CARI_ID = ?", {id});
        return id;
    }

    // Gives a service its program and pharmacy settings; the tests call it before New() or Load().
    // The settings object is new on each call, so one test's e-invoice mode does not carry over to
    // another service.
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
        // Files left from an earlier run would be handed to the validator as if written now, and
        // would make the copy in Golden() fail. A folder that does not exist afterwards is as good
        // as one removed.
        QVERIFY(yazilanlar.removeRecursively() || !yazilanlar.exists());
        QVERIFY(yazilanlar.mkpath(QStringLiteral(".")));
        d.OpenShared();
        // The city and district that the customer cards refer to. The ids are fixed because the
        // UPDATE statements in the tests name them as literals, so both rows must exist before the
        // first card is made.
        d.w->insert(QStringLiteral("GRUP"), {{"ID", 990101}, {"ROW_VERSION", 1}, {"GRUP_TYPE", "IL"}, {"KOD", "06"},
                                             {"ACIKLAMA", "Ankara"}});
        d.w->insert(QStringLiteral("GRUP"), {{"ID", 990102}, {"ROW_VERSION", 1}, {"GRUP_TYPE", "ILCE"}, {"KOD", "0602"},
                                             {"ACIKLAMA", "Yenimahalle"}});
    }
    void cleanupTestCase() { d.CloseShared(); }

    void perakendeEArsiv()
    {
        // The card is built here and not by HastaKarti() because the test keeps the reference from
        // Save() and passes that same object to SetCari().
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
        // A fixed UUID, since a generated one would differ from the golden document on each run.
        // The other golden tests do the same.
        s.Entity()->SetEBelgeUUID(QStringLiteral("0c1d2e3f-4a5b-4c6d-8e7f-901234567891"));
        // The name holds an ampersand and angle brackets, which must be escaped in XML: written
        // raw, they would break the document that Golden() reads back.
        TStokHareketiDto a = InvoiceDb::Satir(sftPerakendeSatis, d.UrunEkle(QStringLiteral("Parol & <Kutu>")), 2, 55, 0);
        s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        TStokHareketiDto b = InvoiceDb::Satir(sftPerakendeSatis, d.UrunEkle(), 1, 120, 0, 20);
        s.AddUpdateStokHareketi(b, {}, {}, {}, {}, false, 0, false);
        s.Save();
        const TUblBelge belge = s.UblBelgesi(QStringLiteral("EAR2026000000005"));
        // Kontrol() returns its complaints as a list, so equality with an empty list means the
        // document may be sent, and a failure shows that the list was not empty.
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
        // The ids are read now because the same service starts a different invoice with New()
        // further down.
        const int alisId = alis->Id();
        // The wholesaler's own e-invoice number for the purchase. It is expected back twice: from
        // the lookup by serial unit and as the last reference on the return.
        d.Exec("UPDATE FATURA SET DEPO_EFATURA_NO = 'DEP2026000000077' WHERE STOK_FIS_ID = ?", {alisId});
        const int alisHareket = d.Value(QStringLiteral("SELECT ID FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {alisId}).toInt();
        const int stokId = d.Value(QStringLiteral("SELECT STOK_ID FROM STOK_HAREKET WHERE ID = ?"), {alisHareket}).toInt();
        const int seri = d.Seri(stokId, QStringLiteral("SN1"), 2, int(sftAlisIadeFaturasi), at(2028, 1, 1));
        // Ties the serial unit to the purchase line as an incoming movement. This link is how the
        // lookup below gets from the unit to the invoice it came in on.
        d.SeriHareket(seri, alisHareket, int(sftAlisFaturasi), int(shrtGiris));
        // No serial units must give no invoices, not every invoice.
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
        // Two references are entered by hand. The purchase that the serial unit came in on is not
        // entered, so the third one expected below can only come from the unit's movements.
        s.AddUpdateFaturaOwnerIade(TFaturaOwnerIadeDto{{}, 0, at(2026, 2, 1), QStringLiteral("DEP2026000000101"), false});
        s.AddUpdateFaturaOwnerIade(TFaturaOwnerIadeDto{{}, 0, at(2026, 2, 15), QStringLiteral("DEP2026000000117"), false});
        TStokHareketiDto h = InvoiceDb::Satir(sftAlisIadeFaturasi, stokId, 1, 100);
        h.Iskonto(1) = 10;
        h.Iskonto(2) = 5;
        s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        s.Save();
        const int iadeId = s.Entity()->Id();
        const int iadeHareket = d.Value(QStringLiteral("SELECT ID FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {iadeId}).toInt();
        // The outgoing movement needs the id of the return's line, which exists only after Save().
        // Without it nothing would connect the unit, and so the third invoice, to this return.
        d.SeriHareket(seri, iadeHareket, int(sftAlisIadeFaturasi), int(shrtCikis));
        // The movement was added after s had saved, so a second service loads the return by id and
        // builds the document from that.
        TFaturaService t(*d.manager);
        Parametreler(t, efktEFinans);
        t.Load(iadeId);
        const TUblBelge belge = t.UblBelgesi(QStringLiteral("IAD2026000000003"));
        belgeler << iadeId;
        // What the wholesaler is owed back is what the document says, to the kuruş.
        const double odenecek = UblYazici::Toplamlar(belge).Odenecek;
        QCOMPARE(d.Sayi(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {iadeId}), odenecek);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT sum(TUTAR) FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND CARI_ID = ?"),
                        {iadeId, depo->Id()}),
                 odenecek);
        QCOMPARE(belge.TipKodu, QStringLiteral("IADE"));
        // The two typed references and the one found through the serial unit, which comes last.
        QCOMPARE(belge.IadeFaturalari.size(), 3);
        QCOMPARE(belge.IadeFaturalari.last().ID, QStringLiteral("DEP2026000000077"));
        QCOMPARE(UblYazici::Kontrol(belge), QStringList());
        Golden(t, yazilanlar, QStringLiteral("ft_alis_iade"), QStringLiteral("IAD2026000000003"));
        const TValidateUblDto r = t.ValidateUbl();
        QVERIFY2(r.Success, qPrintable(r.Messages));
    }

    // The 45.63 sale at 20 %: base 38.03 and VAT 7.60 (rounding them apart
    // wrote 7.61, a document of 45.64 whose words said 45.63).
    void perakende4563()
    {
        const int hasta = HastaKarti(QStringLiteral("H-4563"));
        TFaturaService s(*d.manager);
        Parametreler(s, efktEFinans);
        s.New(sftPerakendeSatis, false);
        s.Entity()->SetCari(d.manager->Find<TCariBase>(hasta));
        s.Entity()->SetNo(QStringLiteral("PS%1").arg(++d.n));
        s.Entity()->SetTarih(at(2026, 3, 7, 15));
        s.Entity()->SetEBelgeTipi(ebtEArsiv);
        s.Entity()->SetEBelgeUUID(QStringLiteral("0c1d2e3f-4a5b-4c6d-8e7f-901234564563"));
        TStokHareketiDto a = InvoiceDb::Satir(sftPerakendeSatis, d.UrunEkle(QStringLiteral("Krem 50 ml")), 1, 45.63, 0, 20);
        s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        s.Save();
        belgeler << s.Entity()->Id();
        QCOMPARE(s.Entity()->Toplam(), 45.63);
        const TUblToplamlar t = UblYazici::Toplamlar(s.UblBelgesi(QStringLiteral("EAR2026000004563")));
        // 45.63 / 1.20 is 38.025, which rounds to 38.03, and 45.63 - 38.03 leaves 7.60. Rounding
        // the VAT by itself would start from 7.605 and give the extra kuruş.
        QCOMPARE(t.SatirMatrahlari, QList<double>{38.03});
        QCOMPARE(t.SatirVergileri, QList<double>{7.60});
        QCOMPARE(t.Odenecek, 45.63);
        Golden(s, yazilanlar, QStringLiteral("ft_perakende_4563"), QStringLiteral("EAR2026000004563"));
        const TValidateUblDto r = s.ValidateUbl();
        QVERIFY2(r.Success, qPrintable(r.Messages));
    }

    // A sale with both document discounts and a rounding: the discounts are
    // document allowances off the amount without VAT (the lines and the VAT
    // as they were), the rounding the payable's; the payable is the stored
    // total, the ledger's posting and the words.
    void perakendeFisIskontosuVeYuvarlama()
    {
        const int hasta = HastaKarti(QStringLiteral("H-FISISK"));
        TFaturaService s(*d.manager);
        Parametreler(s, efktEFinans);
        s.New(sftPerakendeSatis, false);
        // Bound after New(), because it refers to the invoice the service holds at that moment.
        TFatura &f = *s.Entity();
        f.SetCari(d.manager->Find<TCariBase>(hasta));
        f.SetNo(QStringLiteral("PS%1").arg(++d.n));
        f.SetTarih(at(2026, 3, 7, 16));
        f.SetEBelgeTipi(ebtEArsiv);
        f.SetEBelgeUUID(QStringLiteral("0c1d2e3f-4a5b-4c6d-8e7f-901234560625"));
        TStokHareketiDto a = InvoiceDb::Satir(sftPerakendeSatis, d.UrunEkle(QStringLiteral("Vitamin C")), 2, 55, 0);
        s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        TStokHareketiDto b = InvoiceDb::Satir(sftPerakendeSatis, d.UrunEkle(QStringLiteral("Tansiyon Aleti")), 1, 120, 0, 20);
        s.AddUpdateStokHareketi(b, {}, {}, {}, {}, false, 0, false);
        f.SetIskontoTutar1(5);
        f.SetIskontoTutar2(1.254); // typed finer than the kuruş: 1.25
        f.SetYuvarlama(-0.03);
        s.Save();
        const int id = f.Id();
        belgeler << id;
        // Retail prices include VAT: 2 x 55 + 120 = 230. Taking off 5 and 1.25 leaves 223.75, and
        // the rounding of -0.03 gives 223.72.
        QCOMPARE(f.Toplam(), 223.72);
        // 10 in the 110 line and 20 in the 120 line. The document discounts do not lower it.
        QCOMPARE(f.KdvToplam(), 30.0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT ISKONTO_TUTAR_2 FROM STOK_FIS WHERE ID = ?"), {id}), 1.25);
        const TUblBelge belge = s.UblBelgesi(QStringLiteral("EAR2026000000625"));
        const TUblToplamlar t = UblYazici::Toplamlar(belge);
        QCOMPARE(belge.BelgeIndirimleri.size(), 2);
        // The lines without VAT: 110 - 10 and 120 - 20, 100 each. From there 200 - 6.25 = 193.75,
        // plus 30 VAT = 223.75, and the rounding is applied last to reach the payable.
        QCOMPARE(t.SatirToplami, 200.0);
        QCOMPARE(t.Indirim, 6.25);
        QCOMPARE(t.VergiHaric, 193.75);
        QCOMPARE(t.Vergi, 30.0);
        QCOMPARE(t.VergiDahil, 223.75);
        QCOMPARE(t.Yuvarlama, -0.03);
        QCOMPARE(t.Odenecek, 223.72);
        // Sums the postings of the sale's own ledger type; a posting of another type under the
        // same STOK_FIS_ID would not be counted.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT sum(TUTAR) FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND FIS_TIPI = ?"),
                        {id, int(Tools::StokFisTipiToCKBTipi(sftPerakendeSatis))}),
                 223.72);
        // value(0) gives an empty string when there are no notes, so a missing note fails the
        // comparison instead of stopping the program.
        QCOMPARE(belge.Notlar.value(0), QStringLiteral("YAZI İLE:") + Tools::NumberToWord(223.72, 2, false));
        Golden(s, yazilanlar, QStringLiteral("ft_perakende_fis_iskontosu"), QStringLiteral("EAR2026000000625"));
        const TValidateUblDto r = s.ValidateUbl();
        QVERIFY2(r.Success, qPrintable(r.Messages));
    }

    // Hundreds of documents of a fixed seed: each one's payable, stored total,
    // ledger posting and amount in words agree to the kuruş, the program
    // refuses none of them, and all go to the validator at the end.
    void randomDocumentsComeToTheKurus_data()
    {
        QTest::addColumn<int>("fisTipi");
        QTest::addColumn<int>("adet");
        // The two counts make 500 documents. writtenDocumentsPassTheValidator() asks for more than
        // 500 files, so lowering a count here means changing that limit too.
        QTest::newRow("retail e-archive sales") << int(sftPerakendeSatis) << 300;
        QTest::newRow("purchase returns") << int(sftAlisIadeFaturasi) << 200;
    }
    void randomDocumentsComeToTheKurus()
    {
        QFETCH(int, fisTipi);
        QFETCH(int, adet);
        const auto tip = TStokFisTipi(fisTipi);
        const bool perakende = tip == sftPerakendeSatis;
        // Seeded from the row's type, so each row draws its own series and repeats it on the next
        // run. Adding, removing or reordering a draw changes the documents that follow it. The
        // UUIDs are not drawn from g and differ from run to run.
        QRandomGenerator g(7900u + uint(fisTipi));
        TCari *depo = nullptr;
        int hasta = 0;
        if (perakende) {
            hasta = HastaKarti(QStringLiteral("H-RASTGELE"));
        } else {
            depo = d.Depo(QStringLiteral("RASTGELE DEPO A.Ş."));
            // Free goods then carry VAT: lines whose VAT is more than their gross holds.
            depo->SetMalFazlasiKDVAlinsin(true);
            // The flag was set on the object, so it is flushed before the SQL below updates the
            // same card behind the manager's back.
            d.manager->Flush(depo);
            d.Exec("UPDATE CARI SET VERGI_NOSU = '9876543211', VERGI_DAIRESI = 'Yenimahalle', SEHIR_ID = 990101, "
                   "ILCE_ID = 990102 WHERE CARI_ID = ?",
                   {depo->Id()});
        }
        QList<int> urunler;
        for (int i = 0; i < 6; ++i)
            urunler << d.UrunEkle();
        // The draws below index these arrays with bounded(4) and bounded(3), so a change in their
        // length has to be made there as well.
        const double oranlar[] = {0, 1, 10, 20};
        const double karlar[] = {0, 25, 22.5};
        const QByteArray sablon = UblTaraflar::Sablon(perakende);
        // Collects a line for each document that fails and goes on, so one run reports all of them
        // with the figures needed to rebuild them.
        QStringList tutmayan;
        for (int i = 0; i < adet; ++i) {
            TFaturaService s(*d.manager);
            Parametreler(s, efktEFinans);
            s.New(tip, false);
            TFatura &f = *s.Entity();
            f.SetCari(perakende ? d.manager->Find<TCariBase>(hasta) : depo);
            f.SetNo(QStringLiteral("R%1").arg(++d.n));
            f.SetTarih(at(2026, 3, 10, 9));
            f.SetEBelgeTipi(perakende ? ebtEArsiv : ebtEFatura);
            f.SetEBelgeUUID(QUuid::createUuid().toString(QUuid::WithoutBraces));
            if (!perakende)
                s.AddUpdateFaturaOwnerIade(TFaturaOwnerIadeDto{{}, 0, at(2026, 2, 1), QStringLiteral("DEP2026000000101"), false});
            QStringList satirlar;
            const int satirSayisi = 1 + int(g.bounded(3));
            for (int k = 0; k < satirSayisi; ++k) {
                const double miktar = 1 + g.bounded(4);
                // bounded() leaves out its upper end, so prices run from 0.01 to 499.99.
                const double fiyat = double(g.bounded(1, 50000)) / 100;
                const double oran = oranlar[g.bounded(4)];
                TStokHareketiDto h = InvoiceDb::Satir(tip, urunler.at(int(g.bounded(urunler.size()))), miktar, fiyat,
                                                      perakende ? 0 : karlar[g.bounded(3)], oran);
                QString iskonto;
                if (perakende && g.bounded(3) == 0) {
                    // Retail discounts are typed as an amount of the line.
                    h.IskontoTutar(1) = double(g.bounded(1, int(fiyat * miktar * 30) + 2)) / 100;
                    iskonto = QStringLiteral(" -%1").arg(h.IskontoTutar(1));
                } else if (!perakende && g.bounded(4) == 0) {
                    // One or two free units. A purchase line gets either free goods or percentage
                    // discounts, not both, because the branches exclude each other.
                    h.MalFazlasi = 1 + g.bounded(2);
                    iskonto = QStringLiteral(" +%1 free").arg(h.MalFazlasi);
                } else if (!perakende && g.bounded(2) == 0) {
                    // The first discount is 0.01 to 19.99 %; the second is 0.01 to 9.99 % in about
                    // half the cases and otherwise 0.
                    h.Iskonto(1) = double(g.bounded(1, 2000)) / 100;
                    h.Iskonto(2) = g.bounded(2) ? double(g.bounded(1, 1000)) / 100 : 0;
                    iskonto = QStringLiteral(" -%1% -%2%").arg(h.Iskonto(1)).arg(h.Iskonto(2));
                }
                // The line's recipe for the failure report, such as "2x55@10 kar 0". The discount
                // text goes in last because it can hold percent signs, which a later arg() could
                // take for markers.
                satirlar << QStringLiteral("%1x%2@%3 kar %4%5").arg(miktar).arg(fiyat).arg(oran).arg(h.EczaciKari).arg(iskonto);
                s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
            }
            // Document discounts and the rounding, some typed finer than the
            // kuruş: each kept to the kuruş, both at the document's level.
            // The discounts stay below the lines' amount without VAT, the
            // rounding's minus below the total.
            s.FisiHesapla(false);
            // Toplam() and KdvToplam() are usable here, before Save(), because the call above has
            // just worked them out from the lines.
            const double matrah = f.Toplam() - f.KdvToplam();
            // 0 leaves the document as it is, 1 adds discounts, 2 a rounding and 3 both.
            const int belgeTuru = int(g.bounded(4));
            if (belgeTuru == 1 || belgeTuru == 3) {
                // Drawn in thousandths, up to about a fifth of the amount: for 100 the top is
                // 20.001. The second discount is in whole kuruş and up to about a tenth, 10.01 for
                // the same amount.
                f.SetIskontoTutar1(double(g.bounded(1, int(matrah * 200) + 2)) / 1000);
                if (g.bounded(2))
                    f.SetIskontoTutar2(double(g.bounded(1, int(matrah * 10) + 2)) / 100);
                satirlar << QStringLiteral("document -%1 -%2").arg(f.IskontoTutar1()).arg(f.IskontoTutar2());
            }
            if (belgeTuru >= 2) {
                const int kurus = int(g.bounded(1, 100));
                // Dividing by 100 gives whole kuruş; dividing by 97 gives a long fraction, such as
                // 50 / 97 = 0.5154..., to be cut to the kuruş. The minus is taken only when the
                // total is above 3, and 99 / 97, about 1.02, is the most it can take off.
                f.SetYuvarlama((g.bounded(2) && f.Toplam() > 3 ? -kurus : kurus) / (g.bounded(3) ? 100.0 : 97.0));
                satirlar << QStringLiteral("rounding %1").arg(f.Yuvarlama(), 0, 'g', 15);
            }
            const QString satir = QStringLiteral("#%1 %2").arg(i).arg(satirlar.join(QStringLiteral("; ")));
            try {
                s.Save();
            } catch (const Exception &e) {
                // A refused document counts as a failure. It is skipped before its id is read, so
                // belgeler holds saved invoices only.
                tutmayan << satir + QStringLiteral(": not saved: ") + e.Message();
                continue;
            }
            const int id = f.Id();
            belgeler << id;
            // Seven characters and nine digits: document 12 of the retail row is EAR2026700000012.
            // The prefix separates the two rows, and the leading 7 keeps the numbers away from
            // those of the golden documents.
            const QString no = QStringLiteral("%1%2").arg(perakende ? QStringLiteral("EAR2026") : QStringLiteral("IAD2026"))
                                   .arg(700000000 + i, 9, 10, QLatin1Char('0'));
            const TUblBelge b = s.UblBelgesi(no);
            const TUblToplamlar t = UblYazici::Toplamlar(b);
            // Complaints from three separate checks in one list: the pre-send check, the rules
            // applied to the document with its totals, and the line amounts. A single entry is
            // enough to fail the document.
            QStringList red =
                UblYazici::Kontrol(b) + UblKurallari::Hatalar(b, t) + ublkarsilastirma::SatirTutarsizliklari(b);
            const double toplam = d.Sayi(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {id});
            const double cari = d.Sayi(QStringLiteral("SELECT sum(TUTAR) FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND FIS_TIPI = ?"),
                                       {id, int(Tools::StokFisTipiToCKBTipi(tip))});
            const QString yazi = QStringLiteral("YAZI İLE:") + Tools::NumberToWord(t.Odenecek, 2, false);
            // The document's discounts and rounding as stored, on the document.
            const double fisIskonto =
                d.Sayi(QStringLiteral("SELECT ISKONTO_TUTAR_1 + ISKONTO_TUTAR_2 FROM STOK_FIS WHERE ID = ?"), {id});
            const double yuvarlama = d.Sayi(QStringLiteral("SELECT YUVARLAMA FROM STOK_FIS WHERE ID = ?"), {id});
            if (Tools::Kurus(t.Indirim) != Tools::Kurus(fisIskonto) || Tools::Kurus(t.Yuvarlama) != Tools::Kurus(yuvarlama))
                red << QStringLiteral("document allowance %1 of %2, rounding %3 of %4")
                           .arg(t.Indirim)
                           .arg(fisIskonto)
                           .arg(t.Yuvarlama)
                           .arg(yuvarlama);
            // Most figures are compared as kuruş, which would hide a finer fraction. The stored
            // total is therefore also compared with itself rounded, so that a value such as 10.004
            // would not pass as 10.00.
            if (!red.isEmpty() || Tools::Kurus(toplam) != Tools::Kurus(t.Odenecek) || toplam != Tools::Kurusa(toplam) ||
                Tools::Kurus(cari) != Tools::Kurus(toplam) || b.Notlar.value(0) != yazi) {
                // One multi-argument arg(): the row's own text is not scanned for markers.
                tutmayan << QStringLiteral("%1: payable %2, stored %3, ledger %4, words \"%5\" %6")
                                .arg(satir, QString::number(t.Odenecek, 'f', 2), QString::number(toplam, 'g', 15),
                                     QString::number(cari, 'g', 15), b.Notlar.value(0), red.join(QLatin1Char(' ')));
                continue;
            }
            try {
                // Reached only by documents that passed the checks above. They go straight into
                // the top folder, where the validator's listing looks.
                UblYazici::Yaz(b, yazilanlar.path(), sablon);
            } catch (const Exception &e) {
                tutmayan << satir + QStringLiteral(": not written: ") + e.Message();
            }
        }
        QVERIFY2(tutmayan.isEmpty(), qPrintable(tutmayan.join(u'\n')));
    }

    // The stored totals and ledger postings of every document above hold
    // whole kuruş.
    void storedFiguresHoldWholeKurus()
    {
        // With no ids the check below would have nothing to look at and would pass.
        QVERIFY(!belgeler.isEmpty());
        // The helper builds the queries and the lambda runs them on this test's database, handing
        // each value back as text.
        const QStringList kesirli = kalmora::test::KesirliTutarlar(
            kalmora::test::TKurusBelgesi::SatisVeIade, belgeler, [&](const QString &aSql) { return d.Value(aSql).toString(); });
        QVERIFY2(kesirli.isEmpty(), qPrintable(kesirli.join(u'\n')));
    }

    // Last: every document written above passes the UBL 2.1 schema and GİB's
    // schematron, all in one call.
    void writtenDocumentsPassTheValidator()
    {
        QStringList dosyalar;
        // Lists the top folder only: the flat copies from Golden() and the random documents.
        // Sorting by name keeps the order the same between runs.
        for (const QString &a : yazilanlar.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
            dosyalar << yazilanlar.filePath(a);
        // Four golden documents and 500 random ones make 504. The limit catches a run in which
        // documents went missing, which the validator could not notice.
        QVERIFY(dosyalar.size() > 500);
        const QString rapor = ublkarsilastirma::Dogrula(dosyalar, QStringLiteral(KALMORA_UBL_DOGRULAYICI),
                                                        QStringLiteral(KALMORA_UBL_ONBELLEK));
        QVERIFY2(rapor.isEmpty(), qPrintable(rapor));
    }
};

// Runs without a GUI application object, so no display is needed. The moc include below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestFaturaUbl)
#include "tst_faturaubl.moc"
