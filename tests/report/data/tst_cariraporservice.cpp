// The account reports on a small set of cards: the bulk message's
// recipients by id range (with kind), kinds and anniversary dates, names
// holding a quote, "%", "_" and dotted/dotless I bound as they are; and the
// ledger print's product lines of a card's debit notes.

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "report/data/CariRaporService.h"
#include "platform/orm/Statement.h"
#include "tests/stock/StockFixture.h"

#include <QtTest>

using namespace ApplicationConsts;

// One row of filter values for the genelMesaj table. The rows fill it by position, in the same
// order as the service's arguments, so a new or moved field shifts the values of existing rows.
struct TMesajFiltresi {
    QString bas, bit;
    QDate dogum, evlilik, ozel;
    QString tipi;
};
// Lets addColumn and QFETCH carry the struct inside a QVariant; it has to stand at global scope,
// after the full definition.
Q_DECLARE_METATYPE(TMesajFiltresi)

class TestCariRaporService : public QObject {
    Q_OBJECT

    stockfx::StockDb d;
    // Filled once in initTestCase and shared by the slots, which all work on the same database.
    // Rows are not removed between tests, and Qt Test runs the slots in the order they are
    // declared, so that order matters: the full recipient list is checked before later slots add
    // more account cards.
    int depo = 0, eczane = 0, ayse = 0, isik = 0, yuzde = 0, kurum = 0, doktor = 0;

    int Kart()
    {
        const int id = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("K%1").arg(id)},
                                                  {"DURUM", "T"}});
        return id;
    }
    // An invalid date leaves DOGUM_TARIHI out of the insert altogether, so the card has no
    // birthday rather than an odd one.
    int Cari(const QString &unvan, int tip, const QDate &dogum = {})
    {
        const int id = Kart();
        QVariantMap r{{"CARI_ID", id}, {"HESAP_TIPI", tip}, {"HESAP_UNVANI", unvan}, {"GSM", "0532 100 00 00"},
                      {"TELEFON_1", "0212 000 00 00"}};
        if (dogum.isValid())
            r.insert("DOGUM_TARIHI", QDateTime(dogum, QTime(0, 0)));
        d.w->insert(QStringLiteral("CARI"), r);
        return id;
    }
    int Hasta(const QString &adi, const QString &soyadi, const QDate &dogum = {})
    {
        const int id = Kart();
        QVariantMap r{{"CARI_ID", id}, {"ADI", adi}, {"SOYADI", soyadi}, {"GSM", "0532 200 00 00"},
                      {"GSM_2", "0533 200 00 00"}};
        // Patients' birthdays are stored at noon while accounts' are stored at midnight, so the
        // anniversary filter has to match both whatever the time of day.
        if (dogum.isValid())
            r.insert("DOGUM_TARIHI", QDateTime(dogum, QTime(12, 0)));
        d.w->insert(QStringLiteral("HASTA"), r);
        return id;
    }

    // Keeps the service's order, so comparing the result checks the sorting as well as who is in
    // the list.
    static QStringList unvanlar(const QList<TGenelMesajGonderimDto> &l)
    {
        QStringList s;
        for (const auto &r : l)
            s << r.HesapUnvani;
        return s;
    }

private slots:
    void initTestCase()
    {
        d.Open();
        // Birthdays are built from today's month and day with an older year, because the
        // anniversary filter is later called with today's date.
        const QDate bugun = QDate::currentDate();
        depo = Cari(QStringLiteral("AAA DEPO"), 1, QDate(1980, bugun.month(), bugun.day()));
        eczane = Cari(QStringLiteral("ZZZ ECZANE"), 2);
        ayse = Hasta(QStringLiteral("AYŞE"), QStringLiteral("O'NEİL"), QDate(1990, bugun.month(), bugun.day()));
        // 400 days back can never be the same day and month as today, as a year has 365 or 366
        // days; this patient has a birthday but must not match.
        isik = Hasta(QStringLiteral("IŞIK"), QStringLiteral("İNCE"), bugun.addDays(-400));
        // If the name were treated as a pattern, these two characters would match other names too.
        // The card has no birthday either.
        yuzde = Hasta(QStringLiteral("%_"), QStringLiteral("YÜZDE"));
        kurum = Kart();
        d.w->insert(QStringLiteral("KURUM"), {{"CARI_ID", kurum}, {"ADI", "SGK"}, {"GSM", "0532 300 00 00"}});
        doktor = Kart();
        d.w->insert(QStringLiteral("DOKTOR"), {{"CARI_ID", doktor}, {"ADI", "DR"}, {"SOYADI", "KAYA"}});
    }
    void cleanupTestCase() { d.Close(); }

    void genelMesaj_data()
    {
        QTest::addColumn<TMesajFiltresi>("f");
        QTest::addColumn<QStringList>("beklenen");
        const QDate bugun = QDate::currentDate();
        // Within accounts and within patients the names are sorted, and "%_" comes before the
        // letters. An empty filter sets no limit at all.
        QTest::newRow("everyone, accounts first, then patients, institutions, doctors")
            << TMesajFiltresi{}
            << QStringList{"AAA DEPO", "ZZZ ECZANE", "%_ YÜZDE", "AYŞE O'NEİL", "IŞIK İNCE", "SGK", "DR KAYA"};
        // The 1980 depot and the 1990 patient match on day and month alone; IŞIK has another day,
        // and the remaining cards have no birthday stored.
        QTest::newRow("born today: accounts and patients of any year, no institution or doctor")
            << TMesajFiltresi{{}, {}, bugun, {}, {}, {}} << QStringList{"AAA DEPO", "AYŞE O'NEİL"};
        // The kinds arrive as text with a comma after each number, the last one included.
        QTest::newRow("patients only") << TMesajFiltresi{{}, {}, {}, {}, {}, "1,"}
                                       << QStringList{"%_ YÜZDE", "AYŞE O'NEİL", "IŞIK İNCE"};
        // These numbers are the message's own kinds, not HESAP_TIPI: the two accounts were stored
        // with 1 and 2 but are picked here by 4 and 5.
        QTest::newRow("depots and pharmacies") << TMesajFiltresi{{}, {}, {}, {}, {}, "4,5,"}
                                               << QStringList{"AAA DEPO", "ZZZ ECZANE"};
        // The id must stay above whatever the counter hands out. An unknown start card drops the
        // bound instead of emptying the list.
        QTest::newRow("a start id naming no card is open") << TMesajFiltresi{"999999", {}, {}, {}, {}, {}}
                                                           << QStringList{"AAA DEPO", "ZZZ ECZANE", "%_ YÜZDE",
                                                                          "AYŞE O'NEİL", "IŞIK İNCE", "SGK", "DR KAYA"};
    }
    void genelMesaj()
    {
        QFETCH(TMesajFiltresi, f);
        QFETCH(QStringList, beklenen);
        // An exception from the service or the database becomes a failure that shows its text.
        try {
            TCariRaporService s(*d.manager);
            QCOMPARE(unvanlar(s.GetGenelMesajGonderimListesi(f.bas, f.bit, f.dogum, f.evlilik, f.ozel, f.tipi)),
                     beklenen);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    // A range given by card ids limits the list by the card's name and also by its kind, which is
    // checked here from the start side, the end side and both.
    void genelMesajAraligiKartinTuruyle()
    {
        try {
            TCariRaporService s(*d.manager);
            // From the quoted name on: patients only (the bound's kind), in Turkish order.
            QCOMPARE(unvanlar(s.GetGenelMesajGonderimListesi(QString::number(ayse), {}, {}, {}, {}, {})),
                     (QStringList{"AYŞE O'NEİL", "IŞIK İNCE"}));
            // Accounts come before patients in the full list, yet an end bound that is a patient
            // does not let them in.
            QCOMPARE(unvanlar(s.GetGenelMesajGonderimListesi({}, QString::number(ayse), {}, {}, {}, {})),
                     (QStringList{"%_ YÜZDE", "AYŞE O'NEİL"}));
            // The same card at both ends leaves exactly that card, so the single row can be
            // checked field by field.
            const auto l = s.GetGenelMesajGonderimListesi(QString::number(isik), QString::number(isik), {}, {}, {}, {});
            QCOMPARE(l.size(), 1);
            QCOMPARE(l.first().HiddenCariId, isik);
            // Patients carry kind 1, the same number that the "1," filter uses.
            QCOMPARE(l.first().HiddenCariGrubuId, 1);
            // For a patient this field holds the second mobile number, GSM_2, and not the first,
            // 0532 200 00 00.
            QCOMPARE(l.first().Telefon1, QStringLiteral("0533 200 00 00"));
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    void genelMesajBozukTip()
    {
        TCariRaporService s(*d.manager);
        // One entry that is not a number makes the whole list invalid, even though the 1 before it
        // is fine.
        QVERIFY_THROWS_EXCEPTION(Exception, s.GetGenelMesajGonderimListesi({}, {}, {}, {}, {}, "1,x;DROP"));
    }

    void stokListesiByCariId()
    {
        // A debit note with a document of two lines, one unnamed product; a
        // collection of the same card with a document is no debit note.
        const int urun = d.Urun(QStringLiteral("8690000000001"), QStringLiteral("AĞRI KESİCİ"));
        // The empty name is the point of this product: its line is on the document but must not
        // appear in the result.
        const int adsiz = d.Urun(QStringLiteral("8690000000002"), QStringLiteral(""));
        const QDateTime t(QDate(2026, 3, 10), QTime(10, 0));
        const int fis = d.Fis(sftPerakendeSatis, t, ayse);
        // Two units at 12.5 give the 25.0 expected below.
        d.Hareket(fis, urun, sftPerakendeSatis, 2, 2, t, false, 0, 12.5);
        d.Hareket(fis, adsiz, sftPerakendeSatis, 2, 1, t);
        // Both movements point to the same document, so counting the collection as well would list
        // the product a second time.
        for (int tip : {int(ckbBorcDekontu), int(ckbNakitTahsilat)})
            d.w->insert(QStringLiteral("CKBHAREKET"), {{"ID", ++d.nextId}, {"ROW_VERSION", 1}, {"FIS_TIPI", tip},
                                                       {"ISLEM_TARIHI", t}, {"TUTAR", 25.0}, {"CARI_ID", ayse},
                                                       {"STOK_FIS_ID", fis}});
        const TCariRaporService s(*d.manager);
        // The start is the day's midnight, before the 10:00 movement, and the invalid QDateTime
        // leaves the end open.
        const auto l = s.GetStokListesiByCariId(ayse, QDateTime(QDate(2026, 3, 10), QTime(0, 0)), QDateTime());
        QCOMPARE(l.size(), size_t(1));
        QCOMPARE(l.front().StokAdi, QStringLiteral("AĞRI KESİCİ"));
        QCOMPARE(l.front().Tutar, 25.0);
        // Starting one day later leaves nothing, which shows that the start date is applied.
        QCOMPARE(s.GetStokListesiByCariId(ayse, QDateTime(QDate(2026, 3, 11), QTime(0, 0)), QDateTime()).size(),
                 size_t(0));
    }

    // Direction 1 fills BORC and 2 fills ALACAK, while FARK is signed: 20 with direction 2 gives
    // -20. It stands among the slots, but Qt Test runs only slots without parameters, so it is not
    // taken for a test.
    void Hareket(int cari, int tip, int yon, const QDateTime &t, const QVariant &vade, double tutar)
    {
        QVariantMap r{{"ID", ++d.nextId}, {"ROW_VERSION", 1}, {"FIS_TIPI", tip}, {"HAREKET_TIPI", yon},
                      {"ISLEM_TARIHI", t}, {"TUTAR", tutar}, {"CARI_ID", cari}, {"BORC", yon == 1 ? tutar : 0.0},
                      {"ALACAK", yon == 2 ? tutar : 0.0}, {"FARK", yon == 1 ? tutar : -tutar}, {"KAPALI", "F"},
                      {"CREATION_TIME", t}};
        // Without a due date the column is left out of the insert, which is the undated case the
        // next test needs.
        if (vade.isValid())
            r.insert("VADE_TARIHI", vade);
        d.w->insert(QStringLiteral("CKBHAREKET"), r);
    }

    // Five movements of one card, each with its own amount, so an amount in the result tells which
    // row was chosen for April.
    void hareketListesiVadesizler()
    {
        const int kart = Cari(QStringLiteral("VADE DEPO"), 1);
        const auto an = [](int ay, int g) { return QDateTime(QDate(2026, ay, g), QTime(10, 0)); };
        Hareket(kart, ckbBorcDekontu, 1, an(4, 5), {}, 10);                     // undated, done in April
        Hareket(kart, ckbBorcDekontu, 1, an(4, 5), QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 11); // the empty date
        Hareket(kart, ckbBorcDekontu, 1, an(1, 5), an(4, 20), 20);              // due in April
        Hareket(kart, ckbBorcDekontu, 1, an(4, 6), an(6, 1), 30);               // due in June
        Hareket(kart, ckbBorcDekontu, 1, an(2, 6), {}, 40);                     // undated, done in February
        TCariRaporService s(*d.manager);
        // Finds the Borc column by its name, so the check does not depend on where the column
        // stands, and returns the amounts as text in row order.
        const auto tutarlar = [&](bool vadesizler) {
            const TRaporVeriSeti v = s.GetCariHareketListesi(QDate(2026, 4, 1), QDate(2026, 4, 30), QString::number(kart),
                                                             QString::number(kart), 0, 0, 1, 1, 0, 0, 0, 0, vadesizler, 0);
            QStringList l;
            int i = -1;
            for (int k = 0; k < v.Alanlar.size(); ++k)
                if (v.Alanlar.at(k).Adi == QLatin1String("Borc"))
                    i = k;
            for (const QVariantList &r : v.Satirlar)
                l << r.at(i).toString();
            return l;
        };
        // Without undated rows only the due date counts: 20 was done in January but is due on 20
        // April, while 30 was done in April and is due in June.
        QCOMPARE(tutarlar(false), (QStringList{"20"}));
        // Undated ones by their operation date, the others by their due date.
        QCOMPARE(tutarlar(true), (QStringList{"10", "11", "20"}));
        // With no dates and these switches, the card's five movements come back as a single row.
        const TRaporVeriSeti normal = s.GetCariHareketListesi({}, {}, QString::number(kart), QString::number(kart), 0, 0,
                                                              0, 0, 0, 0, 0, 1, false, 0);
        QCOMPARE(normal.Satirlar.size(), 1);
    }

    // The card has one credit of 20, so its balance is -20; the limits are tried on either side of
    // that value.
    void sonDurumIsaretliBakiye()
    {
        const int kart = Cari(QStringLiteral("ALACAKLI DEPO"), 1);
        Hareket(kart, ckbAlacakDekontu, 2, QDateTime(QDate(2026, 5, 1), QTime(9, 0)), {}, 20);
        TCariRaporService s(*d.manager);
        // Returns the number of rows for this one card, so 1 means that the balance is within the
        // limits and 0 that it is not. The limits are text, and an empty one sets no limit.
        const auto say = [&](const QString &enAz, const QString &enCok) {
            return s.GetCariSonDurumListesi(QString::number(kart), QString::number(kart), 0, 0, 0, 0, false, enAz, enCok,
                                            {}, {}, {})
                .Satirlar.size();
        };
        QCOMPARE(say({}, {}), 1);
        // The signed balance (-20) is below 10, whatever its absolute value.
        QCOMPARE(say(QStringLiteral("10"), {}), 0);
        // Comma and point are both accepted as the decimal sign, and -20 lies below -12.5 either
        // way.
        QCOMPARE(say({}, QStringLiteral("-12,5")), 1);
        QCOMPARE(say({}, QStringLiteral("-12.5")), 1);
        // Text that is not wholly a number is refused, not read as 12.
        QVERIFY_THROWS_EXCEPTION(Exception, say(QStringLiteral("12a"), {}));
    }

    void kullaniciTakipIslemYeri()
    {
        // A collection's log entry (movement kind 3) and a return's (document kind 4).
        const QDateTime t(QDate(2026, 6, 1), QTime(9, 0));
        // FIS_TIPI alone is ambiguous, as it counts movement kinds for one entity and document
        // kinds for the other; ENTITY_NAME decides which.
        for (auto [varlik, tip] : {std::pair{"TCKBHareket", 3}, std::pair{"TStokFis", 4}})
            d.w->insert(QStringLiteral("USER_LOG"), {{"ID", ++d.nextId}, {"ROW_VERSION", 1}, {"USER_ID", 1},
                                                     {"LOG_DATE", t}, {"ACTION_TYPE", 2}, {"ENTITY_NAME", varlik},
                                                     {"FIS_TIPI", tip}, {"FIS_NO", "N1"}, {"ACIKLAMA", ""}});
        TCariRaporService s(*d.manager);
        const auto yerler = [&](const QList<int> &yer) {
            QStringList l;
            for (const TUserLogDto &r : s.GetKullaniciTakipListesi(t.date(), t.date(), {}, yer, {2, 3}))
                l << r.IslemYeri;
            return l;
        };
        QCOMPARE(yerler({}), (QStringList{"Nakit Tahsilat (Kasadan)", "Satış İade"}));
        // The filter's numbers are document kinds, so 3 must not find the collection, although its
        // log entry also holds a 3.
        QCOMPARE(yerler({3}), QStringList{});
        QCOMPARE(yerler({4}), (QStringList{"Satış İade"}));
        // 0 stands for the collection here, the entry that comes from no stock document.
        QCOMPARE(yerler({0}), (QStringList{"Nakit Tahsilat (Kasadan)"}));
    }

    // Seven due dates on one invoice and one on another make eight. The last slot counts these
    // same rows again, so changing them here changes its result too.
    void faturaVadeleri()
    {
        const QDateTime t(QDate(2026, 7, 1), QTime(9, 0));
        const int f1 = d.Fis(sftAlisFaturasi, t, depo);
        const int f2 = d.Fis(sftAlisFaturasi, t, depo);
        for (int f : {f1, f2})
            d.w->insert(QStringLiteral("FATURA"), {{"STOK_FIS_ID", f}});
        // Steps of 30 days run from 31 July 2026 to 27 January 2027, so the dates cross into the
        // next year.
        for (int i = 0; i < 7; ++i)
            d.w->insert(QStringLiteral("FATURA_VADE"), {{"ID", ++d.nextId}, {"ROW_VERSION", 1}, {"FATURA_FIS_ID", f1},
                                                        {"TARIH", t.addDays(30 * (i + 1))}, {"TUTAR", 10.0}});
        d.w->insert(QStringLiteral("FATURA_VADE"), {{"ID", ++d.nextId}, {"ROW_VERSION", 1}, {"FATURA_FIS_ID", f2},
                                                    {"TARIH", t.addDays(60)}, {"TUTAR", 5.0}});
        const TCariRaporService s(*d.manager);
        // A document listed on several grid rows gives its due dates once.
        QCOMPARE(s.GetFaturaVadeleri({f1, f2, f1, f1}).size(), 8);
        // Ten thousand ids that no document has, with the real one at the very end: getting its
        // one due date shows that a long list is worked through to the last id.
        QList<int> cok;
        for (int i = 0; i < 10000; ++i)
            cok << 5000000 + i;
        cok << f2;
        QCOMPARE(s.GetFaturaVadeleri(cok).size(), 1);
        // An empty list gives an empty result and not the due dates of all invoices.
        QCOMPARE(s.GetFaturaVadeleri({}).size(), 0);
    }

    void faturaListeleri()
    {
        try {
            const QDateTime t(QDate(2026, 8, 3), QTime(9, 0));
            const int iade = d.Fis(sftAlisIadeFaturasi, t, depo);
            d.w->insert(QStringLiteral("FATURA"), {{"STOK_FIS_ID", iade}});
            // The document is created first and its total set afterwards; 12 is what the list must
            // show as the amount.
            d.Exec(QStringLiteral("UPDATE STOK_FIS SET TOPLAM = 12 WHERE ID = ?"), {iade});
            // The institution's invoice is stored first, with number 502, and the person's second,
            // with 501; the list is expected the other way round, so it does not follow the order
            // of storing.
            for (auto [tip, kart] : {std::pair{2, kurum}, std::pair{1, ayse}})
                d.w->insert(QStringLiteral("RESMI_FATURA"), {{"ID", ++d.nextId}, {"ROW_VERSION", 1}, {"TARIH", t},
                                                             {"NO", 500 + tip}, {"FIS_TIPI", tip},
                                                             {"CARI_ID", kart}, {"TOPLAM_TUTAR", 100.0},
                                                             {"NET_TUTAR", 80.0}});
            TCariRaporService s(*d.manager);
            // The day is used by no other slot, so exactly the return and the two official
            // invoices can appear.
            const QList<TCariRaporKesilenFaturaDto> l = s.GetKesilenFaturaListesi(t.date(), t.date(), {}, {}, 0, 0, 0);
            QCOMPARE(l.size(), 3);
            QCOMPARE(l.at(0).FaturaTipi, QStringLiteral("Alış İade Faturası"));
            QCOMPARE(l.at(0).FaturaTutar, 12.0);
            QCOMPARE(l.at(1).FaturaTipi, QStringLiteral("Şahıs Faturası"));
            QCOMPARE(l.at(1).HesapUnvani, QStringLiteral("AYŞE O'NEİL"));
            QCOMPARE(l.at(2).FaturaTipi, QStringLiteral("Kurum Faturası"));
            // The institution's amount is NET_TUTAR, 80, and not the total of 100.
            QCOMPARE(l.at(2).FaturaTutar, 80.0);
            // Here the bounds are names, not ids; the quote and the dotted İ must come through
            // unchanged to find the one invoice.
            QCOMPARE(s.GetKesilenFaturaListesi(t.date(), t.date(), QStringLiteral("AYŞE O'NEİL"),
                                               QStringLiteral("AYŞE O'NEİL"), 0, 0, 0).size(), 1);

            // Every rate 0: no VAT columns; rates given: two columns each.
            const auto kolonlar = [](const TRaporSorgu &q) { return q.Sql.count(QStringLiteral("Matrahi\"")); };
            QCOMPARE(kolonlar(TCariRaporService::GetGelenFaturaListesiSorgusu({}, {}, {}, {}, 1, 0, 1, 0, {0, 0, 0, 0, 0, 0, 0})), 0);
            // Zeros among the rates are skipped: 1, 10 and 20 count, the four zeros do not.
            QCOMPARE(kolonlar(TCariRaporService::GetGelenFaturaListesiSorgusu({}, {}, {}, {}, 1, 0, 1, 0, {1, 10, 20, 0, 0, 0, 0})), 3);
            // The value 3 is refused when the fifth argument is 1, but the next query passes it
            // together with 2 and works.
            QVERIFY_THROWS_EXCEPTION(Exception, TCariRaporService::GetGelenFaturaListesiSorgusu({}, {}, {}, {}, 1, 0, 3, 0, {}));
            // The range reaches to the end of 2027 so that it covers all eight due dates stored by
            // faturaVadeleri, which must have run before.
            const TRaporSorgu vadeler = TCariRaporService::GetGelenFaturaListesiSorgusu(QDate(2026, 7, 1), QDate(2027, 12, 31),
                                                                                       {}, {}, 2, 0, 3, 0, {});
            QSqlQuery q = kalmora::orm::ExecuteStatement(d.db, vadeler.Sql, vadeler.Params);
            int n = 0;
            // Rows are counted by stepping through them, because QSqlQuery::size() returns -1 with
            // drivers that do not report a size.
            while (q.next())
                ++n;
            QCOMPARE(n, 8);
            // On 1 July there are just the two purchase invoices of faturaVadeleri, and each must
            // come once although one of them has seven due dates.
            const TRaporSorgu faturalar = TCariRaporService::GetGelenFaturaListesiSorgusu(QDate(2026, 7, 1), QDate(2026, 7, 1),
                                                                                         {}, {}, 1, 0, 1, 0, {10, 20});
            QSqlQuery f = kalmora::orm::ExecuteStatement(d.db, faturalar.Sql, faturalar.Params);
            n = 0;
            while (f.next())
                ++n;
            QCOMPARE(n, 2);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included after
// it because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestCariRaporService)
#include "tst_cariraporservice.moc"
