// The issued-invoice service on a real database: the line and invoice
// arithmetic for both VAT states (stored and read back), the print footer,
// an institution invoice's account movements as its amounts change, a
// channel's invoice taken twice, local cancel, the read-only sent invoice,
// the day total and due dates, and the inputs refused.

#include "EdocFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/CKBHareket.h"
#include "data/ResmiFaturaHareket.h"

using namespace edocfx;

namespace {

// Drives the issued-invoice service against one database opened for the whole run, and checks
// mostly with direct SQL so that stored values count and not those in memory. Invoices stay in the
// database between tests, so the tests compare with a count taken at their start, look for their
// own ID, or create a party or series of their own. Sahis builds and saves a person's invoice, and
// Aktarim builds a channel's record. Where a test has to prove that something was stored, it takes
// a second service from the fixture and loads the invoice again.
struct Toplamlar {
    double Toplam, Net, Kdv, Isk1, Isk2, IlkKdvsiz;
};

} // namespace

// Qt needs this to carry the struct through addColumn and QFETCH. It has to stand at global scope,
// outside the unnamed namespace, because the macro specialises a Qt template.
Q_DECLARE_METATYPE(Toplamlar)

class TestResmiFatura : public QObject {
    Q_OBJECT

    EdocDb d;

    // A stored person's invoice of the lines, computed by its save.
    int Sahis(TResmiFaturaService &s, TKdvDurumu durum, const QString &tanim, double isk1, double isk2,
              const QDateTime &tarih = at(2026, 5, 4, 10), int cariId = 0)
    {
        // New comes first, because every setter below works on the entity it puts in place.
        s.New(rftipSahis, rfktipHepsi);
        // A cariId of 0 means the fixture's patient; tests that add up a party's invoices pass one
        // of their own.
        s.Entity()->SetCari(s.FindCariBaseByID(cariId ? cariId : d.hastaId));
        s.Entity()->SetTarih(tarih);
        s.Entity()->SetKdvDurumu(durum);
        s.Entity()->SetIskontoOrani1(isk1);
        s.Entity()->SetIskontoOrani2(isk2);
        // The text lists lines as quantity x price @ VAT rate, separated by semicolons: "2x59@18"
        // is two pieces at 59.00 with 18 % VAT.
        for (TResmiFaturaHareketDto h : satirlar(tanim))
            s.AddUpdateFaturaHareketi(h);
        s.Save();
        return s.Entity()->Id();
    }

    TResmiFaturaDto Aktarim(const QString &dokumNo, double net)
    {
        // Two records with the same dokumNo differ in their amount alone, so a changed amount on
        // an unchanged row count proves an update. The record has no lines; its totals are given.
        TResmiFaturaDto r;
        r.Tarih = at(2026, 4, 30, 12);
        r.DokumNo = dokumNo;
        r.CariId = d.kurumId;
        r.NetTutar = net;
        r.ToplamTutar = net;
        r.SgkFaturaNo = QStringLiteral("SGK1");
        r.SeriNo = QStringLiteral("SGK");
        r.No = 7;
        return r;
    }

private Q_SLOTS:
    // The database is opened once, not per test, so whatever a test stores is still there for the
    // following ones.
    void initTestCase() { d.OpenEdoc(); }
    void cleanupTestCase() { d.CloseShared(); }

    // --- arithmetic ------------------------------------------------------------------------

    void invoiceTotals_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("tanim");
        QTest::addColumn<double>("isk1");
        QTest::addColumn<double>("isk2");
        QTest::addColumn<Toplamlar>("beklenen");
        // Base 100.89 / 1.18 = 85.50, not the 102.61 of subtracting unrounded VAT from the gross.
        QTest::newRow("2 x 59.00 at 18 %, VAT included, 10 % and 5 %")
            << int(kdvDahil) << "2x59@18" << 10.0 << 5.0 << Toplamlar{118, 100.89, 15.39, 10.00, 4.50, 85.50};
        // Without VAT in the prices the discounts work on the 118 itself: 11.80, then 5 % of
        // 106.20 = 5.31. That leaves 100.89 as the base, and 18 % of it is 18.16. NET_TUTAR is
        // then the amount before VAT.
        QTest::newRow("the same without VAT: both discounts apply")
            << int(kdvHaric) << "2x59@18" << 10.0 << 5.0 << Toplamlar{118, 100.89, 18.16, 11.80, 5.31, 100.89};
        QTest::newRow("a 0 % line") << int(kdvDahil) << "3x12.5@0" << 0.0 << 0.0
                                    << Toplamlar{37.50, 37.50, 0, 0, 0, 37.50};
        // Each line loses its own VAT and then the discount: 101 / 1.01, 110 / 1.10 and 120 / 1.20
        // are each 100, less 10 % is 90. The VAT is 0.90 + 9 + 18 = 27.90.
        QTest::newRow("1, 10 and 20 %, VAT included, 10 %")
            << int(kdvDahil) << "1x101@1;1x110@10;1x120@20" << 10.0 << 0.0 << Toplamlar{331, 297.90, 27.90, 30, 0, 90};
        // The lines come to 200, 100 and 100, and the discounts leave 85.5 % of each: 171, 85.50
        // and 85.50. The VAT is 1.71 + 8.55 + 17.10 = 27.36.
        QTest::newRow("1, 10 and 20 %, without VAT, 10 % and 5 %")
            << int(kdvHaric) << "1x200@1;1x100@10;2x50@20" << 10.0 << 5.0 << Toplamlar{400, 342, 27.36, 40, 18, 171};
    }
    void invoiceTotals()
    {
        QFETCH(int, durum);
        QFETCH(QString, tanim);
        QFETCH(double, isk1);
        QFETCH(double, isk2);
        QFETCH(Toplamlar, beklenen);
        int id = 0;
        {
            // The block ends the service's life before the checks, so nothing below can come from
            // its memory.
            auto o = d.Yeni();
            id = Sahis(*o.s, TKdvDurumu(durum), tanim, isk1, isk2);
        }
        // Read back from the database.
        QCOMPARE(d.Value("SELECT TOPLAM_TUTAR FROM RESMI_FATURA WHERE ID = ?", {id}).toDouble(), beklenen.Toplam);
        QCOMPARE(d.Value("SELECT NET_TUTAR FROM RESMI_FATURA WHERE ID = ?", {id}).toDouble(), beklenen.Net);
        QCOMPARE(d.Value("SELECT KDVTUTAR FROM RESMI_FATURA WHERE ID = ?", {id}).toDouble(), beklenen.Kdv);
        QCOMPARE(d.Value("SELECT ISKONTO_TUTAR_1 FROM RESMI_FATURA WHERE ID = ?", {id}).toDouble(), beklenen.Isk1);
        QCOMPARE(d.Value("SELECT ISKONTO_TUTAR_2 FROM RESMI_FATURA WHERE ID = ?", {id}).toDouble(), beklenen.Isk2);
        // Lines are stored in the order they were added, so the lowest ID is the first line of the
        // row's text.
        QCOMPARE(d.Value("SELECT KDVSIZ_TUTAR FROM RESMI_FATURA_HAREKET WHERE RESMI_FATURA_ID = ? ORDER BY ID LIMIT 1",
                         {id})
                     .toDouble(),
                 beklenen.IlkKdvsiz);
        // Line VAT adds up to the invoice's, and base plus VAT is what is payable.
        QCOMPARE(d.Value("SELECT round(sum(KDV_TUTAR)::numeric, 2)::float8 FROM RESMI_FATURA_HAREKET "
                         "WHERE RESMI_FATURA_ID = ?",
                         {id})
                     .toDouble(),
                 beklenen.Kdv);
    }

    // A rate changed on a stored line: every line field follows at the save.
    void rateChangeRewritesLine()
    {
        auto o = d.Yeni();
        Sahis(*o.s, kdvDahil, "2x59@18", 10, 5);
        // This is a copy, so the new rate takes effect only when it is handed back. The price
        // stays 59, so the payable 100.89 stays too and only its split into base and VAT moves.
        TResmiFaturaHareketDto h = o.s->GetResmiFaturaHareketleri().front();
        h.KdvOrani = 8;
        o.s->AddUpdateFaturaHareketi(h);
        o.s->Save();
        const int id = o.s->Entity()->Id();
        // 100.89 / 1.08 = 93.4166 -> 93.42; VAT 7.47.
        QCOMPARE(d.Value("SELECT KDVSIZ_TUTAR FROM RESMI_FATURA_HAREKET WHERE RESMI_FATURA_ID = ?", {id}).toDouble(), 93.42);
        QCOMPARE(d.Value("SELECT KDV_TUTAR FROM RESMI_FATURA_HAREKET WHERE RESMI_FATURA_ID = ?", {id}).toDouble(), 7.47);
        QCOMPARE(d.Value("SELECT KDVTUTAR FROM RESMI_FATURA WHERE ID = ?", {id}).toDouble(), 7.47);
    }

    void printFooter_data()
    {
        QTest::addColumn<QString>("tanim");
        QTest::addColumn<double>("isk1");
        QTest::addColumn<double>("isk2");
        QTest::addColumn<QStringList>("satirlar");
        // The footer takes the VAT out first, discounts the bare amount and puts the VAT back on
        // what is left: 118 - 18 = 100, - 10 = 90, - 4.50 = 85.50, + 15.39 = 100.89.
        QTest::newRow("one rate, two discounts")
            << "2x59@18" << 10.0 << 5.0
            << QStringList{"FATURA TOPLAMI=118", "%18 KDV TENZİLİ=18", "ARA TOPLAM=100", "ISKONTO ORANI (%10)=10",
                           "ARA TOPLAM=90", "ISKONTO ORANI (%5)=4.5", "ARA TOPLAM=85.5", "%18 KDV TUTARI=15.39",
                           "FATURA NET TOPLAMI=100.89"};
        // Each rate has its own line both where VAT is taken out and where it is put back. One
        // discount leaves two subtotals, 300 and 270.
        QTest::newRow("three rates, groups in line order")
            << "1x101@1;1x110@10;1x120@20" << 10.0 << 0.0
            << QStringList{"FATURA TOPLAMI=331", "%1 KDV TENZİLİ=1",  "%10 KDV TENZİLİ=10", "%20 KDV TENZİLİ=20",
                           "ARA TOPLAM=300",     "ISKONTO ORANI (%10)=30", "ARA TOPLAM=270", "%1 KDV TUTARI=0.9",
                           "%10 KDV TUTARI=9",   "%20 KDV TUTARI=18",  "FATURA NET TOPLAMI=297.9"};
        // With both rates at 0 the discount lines and their subtotals are left out, not printed as
        // 0. 20 / 1.10 = 18.18 leaves 1.82 of VAT.
        QTest::newRow("no discount") << "1x20@10" << 0.0 << 0.0
                                     << QStringList{"FATURA TOPLAMI=20", "%10 KDV TENZİLİ=1.82", "ARA TOPLAM=18.18",
                                                    "%10 KDV TUTARI=1.82", "FATURA NET TOPLAMI=20"};
    }
    void printFooter()
    {
        QFETCH(QString, tanim);
        QFETCH(double, isk1);
        QFETCH(double, isk2);
        QFETCH(QStringList, satirlar);
        auto o = d.Yeni();
        const int id = Sahis(*o.s, kdvDahil, tanim, isk1, isk2);
        // A second service loads the invoice, so the footer is built from what was stored.
        auto y = d.Yeni();
        y.s->Load(id);
        std::vector<TResmiFaturaBasimDto> basim;
        std::vector<TResmiFaturaAltBilgiDto> alt;
        y.s->ResmiFaturaBasimi(basim, alt);
        QStringList gercek;
        // QString::number drops trailing zeros, which is why the table says 4.5 and not 4.50.
        for (const auto &a : alt)
            gercek << a.Aciklama + QLatin1Char('=') + QString::number(a.Tutar);
        QCOMPARE(gercek, satirlar);
        // The fetched variable satirlar hides the fixture's function of that name, so the call
        // needs its namespace.
        QCOMPARE(int(basim.size()), int(edocfx::satirlar(tanim).size()));
        QCOMPARE(basim.front().Unvani, QStringLiteral("AYŞE YILMAZ"));
        // The printed rows are numbered from 1, so the last number equals their count.
        QCOMPARE(basim.back().No, int(basim.size()));
    }

    // --- institution invoices -----------------------------------------------------------------

    void institutionMovements()
    {
        auto o = d.Yeni();
        TResmiFaturaService &s = *o.s;
        s.New(rftipKurum, rfktipSgk);
        s.Entity()->SetCari(s.FindCariBaseByID(d.kurumId));
        s.Entity()->SetTarih(at(2026, 4, 30));
        s.Entity()->SetNo(501);
        s.Entity()->SetNetTutar(500);
        s.Entity()->SetHKPTutari(50);
        s.Entity()->SetHastadanAlinan(10);
        // The due date is set on the service and not on the entity, and it has to be there before
        // the save that writes the movement.
        s.VadeTarihi = at(2026, 6, 30);
        s.Save();
        const int id = s.Entity()->Id();
        // The sum is NULL when no movement matches, and coalesce turns that into -1. A missing
        // movement is thus told apart from one of 0. The arg call puts the text between two %
        // wildcards.
        auto tutar = [&](const char *metin) {
            return d.Value(QStringLiteral("SELECT coalesce(sum(TUTAR), -1) FROM CKBHAREKET WHERE RESMI_FATURA_ID = ? "
                                          "AND ACIKLAMA LIKE ?"),
                           {id, QStringLiteral("%%1%").arg(QString::fromUtf8(metin))})
                .toDouble();
        };
        QCOMPARE(tutar("Fatura Tutarı"), 500.0);
        // What the patient has already paid is taken off: 50 - 10 = 40. The examination fee was
        // never set, so it gets no movement at all.
        QCOMPARE(tutar("Katılım Payı"), 40.0);
        QCOMPARE(tutar("Muayene Ücreti"), -1.0);
        QDateTime vade, hkp;
        s.GetVadeTarihleri(vade, hkp);
        QCOMPARE(vade.date(), QDate(2026, 6, 30));

        // The amount drops: the movement follows it.
        s.Entity()->SetNetTutar(300);
        s.Save();
        QCOMPARE(tutar("Fatura Tutarı"), 300.0);
        // Down to 0: the movement goes.
        s.Entity()->SetNetTutar(0);
        // This makes the patient's payment equal to the 50 of HKPTutari, so that difference
        // becomes 0 and its movement goes as well.
        s.Entity()->SetHastadanAlinan(50);
        s.Save();
        QCOMPARE(tutar("Fatura Tutarı"), -1.0);
        QCOMPARE(tutar("Katılım Payı"), -1.0);
        QCOMPARE(d.Sayac("SELECT count(*) FROM CKBHAREKET WHERE RESMI_FATURA_ID = ?", {id}), 0);
        // The institution list: by institution, unpaid; none without an institution.
        s.Entity()->SetNetTutar(250);
        s.Save();
        // The first and last day are the same, so the range includes both ends. The static_cast is
        // unchecked and relies on kurumId being an institution.
        const std::vector<QVariantMap> liste = s.GetBrowseKurumFaturaList(
            at(2026, 4, 30), at(2026, 4, 30), static_cast<TKurum *>(s.FindCariBaseByID(d.kurumId)), odOdenmemis, {});
        // Other invoices of this institution may lie on the same day, so the row is looked up by
        // its ID and not by position.
        auto bu = std::find_if(liste.begin(), liste.end(), [&](const QVariantMap &m) { return m.value("Id").toInt() == id; });
        QVERIFY(bu != liste.end());
        QCOMPARE(bu->value("NetTutar").toDouble(), 250.0);
        // The movement was deleted at amount 0 and made again at 250; the due date has to survive
        // that.
        QCOMPARE(bu->value("VadeTarihi").toDateTime().date(), QDate(2026, 6, 30));
        QCOMPARE(bu->value("KurumAdi").toString(), QStringLiteral("SGK İL MÜDÜRLÜĞÜ"));
        QCOMPARE(bu->value("CetasOnayDurum").toString(), QStringLiteral("İşlem Görmemiş"));
        QVERIFY(s.GetBrowseKurumFaturaList(at(2026, 4, 30), at(2026, 4, 30),
                                           static_cast<TKurum *>(s.FindCariBaseByID(d.kurumId)), odOdenmis, {})
                    .empty());
        QVERIFY(s.GetBrowseKurumFaturaList({}, {}, nullptr, odHepsi, {}).empty());
        // A person's invoice never carries movements.
        QCOMPARE(d.Sayac("SELECT count(*) FROM CKBHAREKET h JOIN RESMI_FATURA f ON f.ID = h.RESMI_FATURA_ID "
                         "WHERE f.FIS_TIPI = 1"),
                 0);
    }

    void transferRecordTakenTwice()
    {
        // Earlier tests have left invoices behind, so only the growth from this count is
        // meaningful.
        const int once = d.Sayac("SELECT count(*) FROM RESMI_FATURA");
        int ilk = 0;
        {
            auto o = d.Yeni();
            o.s->AddUpdateResmiFatura(Aktarim(QStringLiteral("D-77"), 1200));
            ilk = o.s->Entity()->Id();
        }
        {
            // A new service has nothing in memory, so the first invoice can be recognised only
            // through the database.
            auto o = d.Yeni();
            o.s->AddUpdateResmiFatura(Aktarim(QStringLiteral("D-77"), 1250));
            QCOMPARE(o.s->Entity()->Id(), ilk);
        }
        QCOMPARE(d.Sayac("SELECT count(*) FROM RESMI_FATURA"), once + 1);
        QCOMPARE(d.Value("SELECT NET_TUTAR FROM RESMI_FATURA WHERE ID = ?", {ilk}).toDouble(), 1250.0);
        // The movement was rewritten along with the invoice. A second one beside it would mean the
        // institution owes 1200 and 1250.
        QCOMPARE(d.Value("SELECT TUTAR FROM CKBHAREKET WHERE RESMI_FATURA_ID = ?", {ilk}).toDouble(), 1250.0);
        // Cancelled: the next record of that printout makes a new invoice.
        {
            auto o = d.Yeni();
            o.s->Load(ilk);
            o.s->Iptal();
        }
        auto o = d.Yeni();
        o.s->AddUpdateResmiFatura(Aktarim(QStringLiteral("D-77"), 1300));
        QVERIFY(o.s->Entity()->Id() != ilk);
        // The cancelled invoice keeps its row, so there are now two for the same printout.
        QCOMPARE(d.Sayac("SELECT count(*) FROM RESMI_FATURA"), once + 2);
    }

    // --- cancel, sent invoices, totals ---------------------------------------------------------

    void localCancel()
    {
        // An institution of its own keeps other tests' invoices out of the day totals checked
        // below.
        const int kurum = d.Kurum(QStringLiteral("İPTAL KURUMU"));
        auto o = d.Yeni();
        TResmiFaturaService &s = *o.s;
        s.New(rftipKurum, rfktipSgk);
        s.Entity()->SetCari(s.FindCariBaseByID(kurum));
        s.Entity()->SetTarih(at(2026, 5, 2, 9));
        s.Entity()->SetNetTutar(900);
        TResmiFaturaHareketDto h = satirlar("1x900@10").front();
        s.AddUpdateFaturaHareketi(h);
        s.Save();
        const int id = s.Entity()->Id();
        const int recete = d.Fis(3, at(2026, 4, 20), d.hastaId);
        // A prescription is tied to the invoice by hand, so that the cancel has a link to release.
        d.Exec("INSERT INTO RECETE (STOK_FIS_ID, RESMI_FATURA_ID) VALUES (?, ?)", {recete, id});
        QCOMPARE(s.GetToplamTutar(at(2026, 5, 2)), 900.0);
        s.Iptal();
        // Cancelling marks the invoice and does not delete it: its amount and its line stay as a
        // record. What must go is its effect, namely the movements, the prescription's link and
        // its share of the day total.
        QCOMPARE(d.Value("SELECT IS_IPTAL FROM RESMI_FATURA WHERE ID = ?", {id}).toString(), QStringLiteral("T"));
        QCOMPARE(d.Value("SELECT NET_TUTAR FROM RESMI_FATURA WHERE ID = ?", {id}).toDouble(), 900.0);
        QCOMPARE(d.Sayac("SELECT count(*) FROM RESMI_FATURA_HAREKET WHERE RESMI_FATURA_ID = ?", {id}), 1);
        QCOMPARE(d.Sayac("SELECT count(*) FROM CKBHAREKET WHERE RESMI_FATURA_ID = ?", {id}), 0);
        // The link has to be NULL, which leaves the prescription itself in place and tied to no
        // invoice.
        QVERIFY(d.Value("SELECT RESMI_FATURA_ID FROM RECETE WHERE STOK_FIS_ID = ?", {recete}).isNull());
        QCOMPARE(s.GetToplamTutar(at(2026, 5, 2)), 0.0);
    }

    void dayTotal()
    {
        const int hasta = d.Hasta(QStringLiteral("GÜNLÜK"));
        auto o = d.Yeni();
        // The hours 9 and 18 both belong to 1 July, so the total goes by day and not by exact
        // time.
        Sahis(*o.s, kdvDahil, "1x100@10", 0, 0, at(2026, 7, 1, 9), hasta);
        Sahis(*o.s, kdvHaric, "1x100@10", 0, 0, at(2026, 7, 1, 18), hasta); // 110 payable
        Sahis(*o.s, kdvDahil, "1x999@10", 0, 0, at(2026, 7, 2, 9), hasta);   // another day
        // 100 + 110 = 210. The second invoice stores 100 as its net amount, so its VAT has to be
        // added. The current invoice is dated 2 July: it supplies the party, while the day comes
        // from the argument.
        QCOMPARE(o.s->GetToplamTutar(at(2026, 7, 1)), 210.0);
        // No party: nothing to add up.
        o.s->New(rftipSahis, rfktipHepsi);
        QCOMPARE(o.s->GetToplamTutar(at(2026, 7, 1)), 0.0);
    }

    void sentInvoiceIsReadOnly()
    {
        auto o = d.Yeni();
        TResmiFaturaService &s = *o.s;
        const int id = Sahis(s, kdvDahil, "1x50@10", 0, 0);
        // Recording the sending also splits the document number: all but the last nine digits
        // become the series, and the rest becomes the number, here 1.
        s.EBelgeGonderildiKaydet(*s.Entity(), QStringLiteral("GON2026000000001"), QStringLiteral("u-gonderildi"));
        QCOMPARE(d.Value("SELECT SERI_NO || '|' || NO FROM RESMI_FATURA WHERE ID = ?", {id}).toString(),
                 QStringLiteral("GON2026|1"));

        // A fresh load shows that the lock comes from the stored state and not from the service
        // that did the sending.
        auto y = d.Yeni();
        y.s->Load(id);
        // Every way of changing the content has to throw: deleting the invoice, changing a line,
        // removing the lines, and saving a changed header.
        QVERIFY_THROWS_EXCEPTION(Exception, y.s->Delete(y.s->Entity()));
        TResmiFaturaHareketDto h = y.s->GetResmiFaturaHareketleri().front();
        h.Fiyat = 1;
        QVERIFY_THROWS_EXCEPTION(Exception, y.s->AddUpdateFaturaHareketi(h));
        QVERIFY_THROWS_EXCEPTION(Exception, y.s->DeleteFaturaHareketleri());
        y.s->Entity()->SetAciklama(QStringLiteral("değişti"));
        QVERIFY_THROWS_EXCEPTION(Exception, y.s->Save());

        // The state fields change.
        auto z = d.Yeni();
        // A third service is used because the second still holds the refused description and could
        // not save.
        z.s->Load(id);
        z.s->Entity()->SetEBelgeDurum(QStringLiteral("Kabul"));
        z.s->Entity()->SetEBelgeDurumKodu(1300);
        z.s->Save();
        // This call finds the invoice by its UUID, with no need to load it. The apostrophe has to
        // be stored as ordinary text.
        z.s->UpdateEBelgeDurumByUUID(QStringLiteral("u-gonderildi"), QStringLiteral("O'nun durumu"), 1400);
        // The status is that of the later call, 1400 in place of 1300. The empty description shows
        // that the refused text was not stored.
        QCOMPARE(d.Value("SELECT EBELGE_DURUM || '|' || EBELGE_DURUM_KODU || '|' || coalesce(ACIKLAMA, '') "
                         "FROM RESMI_FATURA WHERE ID = ?",
                         {id})
                     .toString(),
                 QStringLiteral("O'nun durumu|1400|"));
        QCOMPARE(d.Sayac("SELECT count(*) FROM RESMI_FATURA WHERE ID = ?", {id}), 1);
    }

    // --- refused inputs --------------------------------------------------------------------------

    void refusedInputs()
    {
        auto o = d.Yeni();
        TResmiFaturaService &s = *o.s;
        const int once = d.Sayac("SELECT count(*) FROM RESMI_FATURA");
        s.New(rftipSahis, rfktipHepsi);
        s.Entity()->SetTarih(at(2026, 5, 5));
        TResmiFaturaHareketDto sifir = satirlar("0x10@10").front();
        // The message is caught and compared as well, since the throwing macro would accept an
        // Exception raised for another reason.
        try {
            s.AddUpdateFaturaHareketi(sifir);
            QFAIL("quantity 0 accepted");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Miktar Sıfır Olamaz!"));
        }
        // With a valid line in place, the missing party is the only thing the save can object to.
        TResmiFaturaHareketDto h = satirlar("1x10@10").front();
        s.AddUpdateFaturaHareketi(h);
        try {
            s.Save();
            QFAIL("no party accepted");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Hesap Ünvanı Boş Geçilemez"));
        }
        // Removing a line saves too: the same check.
        s.Entity()->SetCari(s.FindCariBaseByID(d.hastaId));
        s.Save();
        s.Entity()->SetCari(nullptr);
        QVERIFY_THROWS_EXCEPTION(Exception, s.DeleteFaturaHareketiByTransientId(h.TransientId));
        // Only the one successful save added an invoice. The line is still stored too, so the
        // refused removal left nothing half done.
        QCOMPARE(d.Sayac("SELECT count(*) FROM RESMI_FATURA"), once + 1);
        QCOMPARE(d.Sayac("SELECT count(*) FROM RESMI_FATURA_HAREKET WHERE RESMI_FATURA_ID = ?", {s.Entity()->Id()}), 1);
    }

    // A paper number another save stored first: the next free one is taken.
    void paperNumberUnderLock()
    {
        auto o = d.Yeni();
        QString seri = QStringLiteral("KGD");
        // A series without invoices starts at 1. Asking does not reserve the number: both invoices
        // below can still be given it.
        QCOMPARE(o.s->GetFaturaNo(seri, false), 1);
        auto ilk = d.Yeni();
        auto ikinci = d.Yeni();
        // Both invoices hold number 1 before either is saved, which is the situation of two users
        // typing at once.
        for (auto *s : {ilk.s.get(), ikinci.s.get()}) {
            s->New(rftipSahis, rfktipHepsi);
            s->Entity()->SetCari(s->FindCariBaseByID(d.hastaId));
            s->Entity()->SetTarih(at(2026, 5, 6));
            s->Entity()->SetSeriNo(seri);
            s->Entity()->SetNo(1);
        }
        ilk.s->Save();
        ikinci.s->Save();
        // The save writes the new number back into the entity, so the caller sees 2 and not the 1
        // it had set.
        QCOMPARE(ikinci.s->Entity()->No(), 2);
        QCOMPARE(d.Sayac("SELECT count(DISTINCT NO) FROM RESMI_FATURA WHERE SERI_NO = 'KGD'"), 2);
        QCOMPARE(o.s->GetFaturaNo(seri, false), 3);
    }

    // Removing lines is one save, whatever their number.
    void removingLinesSavesOnce()
    {
        auto o = d.Yeni();
        TResmiFaturaService &s = *o.s;
        const int id = Sahis(s, kdvDahil, "1x10@10;1x20@10;1x30@10", 0, 0);
        // ROW_VERSION serves as a count of saves: removing three lines one save at a time would
        // raise it by 3 and not by 1.
        const int surum = d.Sayac("SELECT ROW_VERSION FROM RESMI_FATURA WHERE ID = ?", {id});
        s.DeleteFaturaHareketleri();
        QCOMPARE(d.Sayac("SELECT count(*) FROM RESMI_FATURA_HAREKET WHERE RESMI_FATURA_ID = ?", {id}), 0);
        QCOMPARE(d.Sayac("SELECT ROW_VERSION FROM RESMI_FATURA WHERE ID = ?", {id}), surum + 1);
        // The totals are worked out again in that same save, so the 60 of the three lines falls to
        // 0.
        QCOMPARE(d.Value("SELECT NET_TUTAR FROM RESMI_FATURA WHERE ID = ?", {id}).toDouble(), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestResmiFatura)
#include "tst_resmifatura.moc"
