// The prescription reports on a small pharmacy: two institutions, patients
// whose names hold a quote and dotted/dotless I, prescriptions of every
// patient kind (reported, inpatient, working, retired, other), one without
// doctor, registers of two years numbered out of creation order, an owed
// drug and a private prescription.

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "data/Fatura.h"
#include "data/Recete.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "report/data/ReceteRaporService.h"
#include "tests/stock/StockFixture.h"

#include <QtTest>

using namespace ApplicationConsts;

namespace {

// Finds a column by name in any letter case, which is why the cases may ask for "recdefterno"; -1
// means there is none.
int alan(const TRaporVeriSeti &v, const QString &ad)
{
    for (int i = 0; i < v.Alanlar.size(); ++i)
        if (v.Alanlar.at(i).Adi.compare(ad, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Reads one column as texts, in row order. A missing column gives "?" for each row, so the
// comparison fails with a visible hint instead of an index error. Whole amounts lose their
// decimals: 204.0 becomes "204".
QStringList kolon(const TRaporVeriSeti &v, const QString &ad)
{
    QStringList l;
    const int i = alan(v, ad);
    for (const QVariantList &r : v.Satirlar)
        l << (i >= 0 ? r.at(i).toString() : QStringLiteral("?"));
    return l;
}

} // namespace

// Lets a query be a test data column, as donemIndekstenOkunur needs.
Q_DECLARE_METATYPE(TRaporSorgu)

class TestReceteRaporService : public QObject {
    Q_OBJECT

    stockfx::StockDb d;
    std::unique_ptr<TReceteRaporService> s;
    // Ids of the shared rows; they are 0 until initTestCase fills them.
    int sgk = 0, ozel = 0, ayse = 0, isik = 0, doktor = 0, urun = 0;

    // Writes only the common card. The caller adds the HASTA, KURUM or DOKTOR row with the
    // returned id as its CARI_ID. Status "F" makes the card passive.
    int Kart(const QString &durum = QStringLiteral("T"))
    {
        const int id = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("K%1").arg(id)},
                                                  {"DURUM", durum}});
        return id;
    }
    // Writes a whole prescription: the stock document, its RECETE row and one movement of a single
    // pack of urun. The amounts are the same for all, so expected totals are multiples of 100, or
    // of 102 where the price difference of 2 is included. Returns the id of the stock document,
    // which is also the key of the RECETE row.
    int Recete(const QString &islemNo, const QDateTime &t, int hasta, const QVariant &kurum, const QVariant &doktorId,
               int hastaTipi, int altTuru, bool raporlu, int tur, const QString &defterYili, const QVariant &defterNo)
    {
        const int fis = d.Fis(sftReceteliSatis, t, hasta);
        d.Exec(QStringLiteral("UPDATE STOK_FIS SET TOPLAM = 100 WHERE ID = ?"), {fis});
        QVariantMap row{{"STOK_FIS_ID", fis}, {"HASTA_CARI_ID", hasta}, {"ISLEM_NO", islemNo}, {"ALIS_TARIHI", t},
                        {"RECETE_TARIHI", t}, {"REC_HASTA_TIPI", hastaTipi}, {"RECETE_ALT_TURU", altTuru},
                        {"RAPORLU", raporlu ? "T" : "F"}, {"RECETE_TURU", tur}, {"DEFTER_YILI", defterYili},
                        {"REC_BRUT_TOPLAM", 100.0}, {"FIYAT_FARKI_TOPLAM", 2.0}, {"ILAC_KAT_PAYI_TOPLAM", 10.0},
                        {"ECZ_ISKONTO_TOPLAM", 5.0}, {"ODENECEK_TUTAR", 85.0}};
        // An invalid QVariant means "none": the column is left out of the insert and so keeps its
        // default.
        if (kurum.isValid())
            row.insert("KURUM_CARI_ID", kurum);
        if (doktorId.isValid())
            row.insert("DOKTOR_CARI_ID", doktorId);
        if (defterNo.isValid())
            row.insert("DEFTER_NO", defterNo);
        d.w->insert(QStringLiteral("RECETE"), row);
        d.Hareket(fis, urun, sftReceteliSatis, 2, 1, t);
        return fis;
    }
    static QDateTime an(int ay, int g) { return QDateTime(QDate(2026, ay, g), QTime(10, 0)); }

private slots:
    void initTestCase()
    {
        d.Open();
        s = std::make_unique<TReceteRaporService>(*d.manager);
        urun = d.Urun(QStringLiteral("8690000100011"), QStringLiteral("AĞRI KESİCİ"));
        sgk = Kart();
        d.w->insert(QStringLiteral("KURUM"), {{"CARI_ID", sgk}, {"ADI", "SGK"}});
        // The passive institution, and the one with a quote in its name; the status filters and
        // the name bounds both use it.
        ozel = Kart(QStringLiteral("F"));
        d.w->insert(QStringLiteral("KURUM"), {{"CARI_ID", ozel}, {"ADI", "İŞ'BANKASI"}});
        ayse = Kart();
        d.w->insert(QStringLiteral("HASTA"), {{"CARI_ID", ayse}, {"ADI", "AYŞE"}, {"SOYADI", "O'NEİL"}, {"KURUM_CARI_ID", sgk}});
        isik = Kart();
        d.w->insert(QStringLiteral("HASTA"), {{"CARI_ID", isik}, {"ADI", "IŞIK"}, {"SOYADI", "İNCE"}});
        doktor = Kart();
        d.w->insert(QStringLiteral("DOKTOR"), {{"CARI_ID", doktor}, {"ADI", "DR"}, {"SOYADI", "KAYA"}});
        // Register 2026 numbered 1..3, the last created holding 2; 2025 up to 40.
        Recete("R1", an(3, 1), ayse, sgk, doktor, 1, 1, false, 1, "2026", 1);  // working
        Recete("R2", an(3, 2), ayse, sgk, doktor, 2, 1, false, 2, "2026", 3);  // retired
        Recete("R3", an(3, 3), isik, sgk, {}, 2, 1, true, 1, "2026", 2);       // reported, no doctor
        // The year text "2026!" is not equal to "2026", so number 7 must not count as the
        // register's highest.
        Recete("R4", an(3, 4), isik, ozel, doktor, 1, 2, false, 1, "2026!", 7); // inpatient, outside the register
        Recete("R5", an(3, 5), isik, ozel, doktor, 3, 1, false, 6, "2025", 40); // other kind, private
    }
    void cleanupTestCase()
    {
        s.reset();
        d.Close();
    }

    // Qt Test runs the slots in the order they are declared. Later cases add documents, among them
    // a 2026 prescription with number 9, so this case and those that count all prescriptions have
    // to stay ahead of them.
    void sonDefterNo()
    {
        // The highest number of the year, not the newest prescription's.
        QCOMPARE(s->GetLastEDefterNo(QStringLiteral("2026")), 3);
        QCOMPARE(s->GetLastEDefterNo(QStringLiteral("2025")), 40);
        // A year without any prescription answers 1, not 0.
        QCOMPARE(s->GetLastEDefterNo(QStringLiteral("2019")), 1);
    }

    void isExist()
    {
        QVERIFY(!TReceteRaporService::isExist(3, {}));
        QVERIFY(TReceteRaporService::isExist(3, {1, 3}));
        QVERIFY(!TReceteRaporService::isExist(2, {1, 3}));
    }

    void kurumReceteleri_data()
    {
        QTest::addColumn<QList<int>>("hastaTipi");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("every kind") << QList<int>{} << QStringList{"R1", "R2", "R3", "R4", "R5"};
        // The filter's numbers are not the stored patient kinds: 3 asks for reported and 5 for
        // other, while R5 is stored with kind 3. R3 is both retired and reported and comes in
        // through the 3; a 2 alone would pass it over.
        QTest::newRow("reported or retired: retired only when not reported") << QList<int>{3, 2} << QStringList{"R2", "R3"};
        QTest::newRow("inpatient") << QList<int>{4} << QStringList{"R4"};
        // R4 is also stored as kind 1, but its sub-kind 2 makes it inpatient, so it is left out
        // here.
        QTest::newRow("working: not the inpatient one") << QList<int>{1} << QStringList{"R1"};
        QTest::newRow("other") << QList<int>{5} << QStringList{"R5"};
        QTest::newRow("values outside the kinds add nothing") << QList<int>{0, 9} << QStringList{"R1", "R2", "R3", "R4", "R5"};
    }
    void kurumReceteleri()
    {
        QFETCH(QList<int>, hastaTipi);
        QFETCH(QStringList, beklenen);
        // The catch turns an exception into a failure that shows its message.
        try {
            TKurumReceteFiltresi f;
            f.HastaTipi = hastaTipi;
            // The lists are compared in order, so the sorting is set explicitly.
            f.SiralamaTipi = 1;
            QCOMPARE(kolon(s->GetKurumReceteleriListesi(f), "HiddenIslemNo"), beklenen);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    void kurumReceteleriNormal()
    {
        try {
            TKurumReceteFiltresi f;
            f.ListeTipi = 1;
            f.BaslangicTarih = QDate(2026, 3, 1);
            f.BitisTarih = QDate(2026, 3, 3);
            const TRaporVeriSeti v = s->GetKurumReceteleriListesi(f);
            // One row per institution and patient: AYŞE twice summed, IŞIK once.
            QCOMPARE(v.Satirlar.size(), 2);
            // Each prescription counts 100 plus the price difference of 2: R1 and R2 make 204 for
            // AYŞE, R3 makes 102 for IŞIK.
            QCOMPARE(kolon(v, "ReceteToplam"), (QStringList{"204", "102"}));
            // A passive institution; a name with a quote as its bound.
            f.ListeTipi = 0;
            // An invalid date leaves the end open, which brings R4 and R5 of 4 and 5 March back
            // into the period.
            f.BitisTarih = {};
            f.Durum = 2;
            QCOMPARE(kolon(s->GetKurumReceteleriListesi(f), "KurumAdi"), (QStringList{"İŞ'BANKASI", "İŞ'BANKASI"}));
            f.Durum = 0;
            // The names bound a range; the same name at both ends picks just that institution, and
            // its quote has to survive as data.
            f.BaslangicKurum = QStringLiteral("İŞ'BANKASI");
            f.BitisKurum = QStringLiteral("İŞ'BANKASI");
            QCOMPARE(s->GetKurumReceteleriListesi(f).Satirlar.size(), 2);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    void digerListeler()
    {
        try {
            // A prescription without doctor is listed with an empty name.
            QCOMPARE(s->GetHastaReceteleriListesi({}, {}, {}, {}, {}, {}, 0, {}, {}).Satirlar.size(), 5);
            QCOMPARE(s->GetDoktorReceteleriListesi({}, {}, {}, {}, 0, 0, {}, {}).Satirlar.size(), 5);
            QCOMPARE(kolon(s->GetHastalarListesi({}, {}, 0, 1), "HastaAdiSoyadi"), (QStringList{"IŞIK İNCE"}));
            QCOMPARE(kolon(s->GetHastalarListesi(QStringLiteral("AYŞE O'NEİL"), QStringLiteral("AYŞE O'NEİL"), 0, 0),
                           "HastaAdiSoyadi"),
                     (QStringList{"AYŞE O'NEİL"}));
            QCOMPARE(kolon(s->GetKurumlarListesi({}, {}, 1), "HesapUnvani"), (QStringList{"SGK"}));
            QCOMPARE(kolon(s->GetDoktorlarListesi({}, {}, 0), "DoktorAdiSoyadi"), (QStringList{"DR KAYA"}));
            QCOMPARE(kolon(s->GetOzelReceteListesi({}, {}, {}, 0), "IslemNo"), (QStringList{"R5"}));
            QCOMPARE(kolon(s->GetReceteDagilimListesi({}, {}), "KurumAdi"), (QStringList{"SGK", "İŞ'BANKASI"}));
            // R1 to R3 at 100 each for SGK, R4 and R5 for the other institution; the price
            // difference is not part of this amount.
            QCOMPARE(kolon(s->GetReceteDagilimListesi({}, {}), "ReceteTutar"), (QStringList{"300", "200"}));
            // Three agrees with SGK's prescriptions R1 to R3, not with its two patients.
            QCOMPARE(s->GetKurumaAitHastalar({}, {}, {}, {}, QStringLiteral("SGK"), 0, 0).Satirlar.size(), 3);
            // R3 has no doctor, so four of the five lines are left. The next check finds IŞIK's
            // three lines, from R3, R4 and R5.
            QCOMPARE(s->GetDoktorIlaclariListesi({}, {}, {}, {}, QStringLiteral("DR KAYA"), {}, 0, 0).Satirlar.size(), 4);
            QCOMPARE(s->GetHastaIlaclariListesi({}, {}, {}, {}, QStringLiteral("IŞIK İNCE"), {}, 0, 1).Satirlar.size(), 3);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    void kayitDefteri()
    {
        try {
            // The register year's lines, by number.
            QCOMPARE(kolon(s->GetReceteKayitDefteri("2026", {}, {}, {}, {}, 0), "HiddenIslemNo"),
                     (QStringList{"R1", "R3", "R2"}));
            // Numbers 2 to 3 leave out R1, which holds number 1.
            QCOMPARE(kolon(s->GetReceteKayitDefteri("2026", "2", "3", "3", "3", 0), "recdefterno"),
                     (QStringList{"2", "3"}));
            QCOMPARE(kolon(s->GetReceteKayitDefteri("2026", {}, {}, {}, {}, 0), "Tarih"),
                     (QStringList{"01/03", "03/03", "02/03"}));
            // A bound that is not a number is refused with an exception rather than read as 12 or
            // ignored. The macro catches it, so the handler below does not see it.
            QVERIFY_THROWS_EXCEPTION(Exception, s->GetReceteKayitDefteri("2026", "12a", {}, {}, {}, 0));
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    void borcluHastalar()
    {
        try {
            const int fis = d.Fis(sftBorcIlac, an(3, 6), isik);
            // Two packs at 7.5 make the 15 expected below.
            d.Hareket(fis, urun, sftBorcIlac, 2, 2, an(3, 6), false, 0, 7.5);
            TBorcluHastaFiltresi f;
            f.ListeTipi = 1;
            const TRaporVeriSeti v = s->GetBorcluHastalarListesi(f);
            QCOMPARE(kolon(v, "CariUnvani"), (QStringList{"IŞIK İNCE"}));
            QCOMPARE(kolon(v, "Tutar"), (QStringList{"15"}));
            QCOMPARE(kolon(v, "BakiyeTipi"), (QStringList{"Kapalı"}));
            f.ListeTipi = 0;
            f.SiralamaTipi = 3;
            QCOMPARE(s->GetBorcluHastalarListesi(f).Satirlar.size(), 1);
            // The product's stock is negative: its lines go.
            f.NegatifMevcutGosterme = true;
            // The five prescriptions each took one pack out and the owed document two more, with
            // nothing brought in by these cases.
            QCOMPARE(s->GetBorcluHastalarListesi(f).Satirlar.size(), 0);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    // The entity lists count calendar days: a document at the last minute
    // of the end day is in, one at midnight after it is not; the kind is
    // kept apart (a prescription is no retail sale).
    void varlikListeleri_data()
    {
        QTest::addColumn<QDate>("bas");
        QTest::addColumn<QDate>("bit");
        QTest::addColumn<QStringList>("perakende");
        QTest::addColumn<QStringList>("receteler");
        QTest::addColumn<int>("hareketler");
        // P1 lies at 00:00:00 of the day and P2 at 23:59:59, so both edges are inside; P3 at the
        // next midnight belongs to the following day.
        QTest::newRow("the day, both ends") << QDate(2027, 2, 1) << QDate(2027, 2, 1)
                                            << QStringList{"P1", "P2"} << QStringList{"E1"} << 2;
        QTest::newRow("open start") << QDate() << QDate(2027, 2, 1) << QStringList{"P1", "P2"}
                                    << QStringList{"E1"} << 2;
        QTest::newRow("open end") << QDate(2027, 2, 2) << QDate() << QStringList{"P3"} << QStringList{} << 1;
        // A reversed period gives nothing; the ends are not swapped.
        QTest::newRow("start after end") << QDate(2027, 2, 2) << QDate(2027, 2, 1) << QStringList{} << QStringList{} << 0;
    }
    void varlikListeleri()
    {
        QFETCH(QDate, bas);
        QFETCH(QDate, bit);
        QFETCH(QStringList, perakende);
        QFETCH(QStringList, receteler);
        QFETCH(int, hareketler);
        static bool hazir = false;
        // The body runs once for each data row, but the documents may be written only once, or
        // every expected list would hold duplicates. The flag is static because it has to outlive
        // a single run.
        if (!hazir) {
            hazir = true;
            const QDate gun(2027, 2, 1);
            auto fatura = [&](const QString &no, const QDateTime &t) {
                const int fis = d.Fis(sftPerakendeSatis, t, ayse);
                d.Exec(QStringLiteral("UPDATE STOK_FIS SET NO = ? WHERE ID = ?"), {no, fis});
                // The retail list returns invoices, so a stock document needs its FATURA row to be
                // found there.
                d.w->insert(QStringLiteral("FATURA"), {{"STOK_FIS_ID", fis}});
                d.Hareket(fis, urun, sftPerakendeSatis, 2, 1, t);
                return fis;
            };
            fatura(QStringLiteral("P1"), QDateTime(gun, QTime(0, 0)));
            fatura(QStringLiteral("P2"), QDateTime(gun, QTime(23, 59, 59)));
            fatura(QStringLiteral("P3"), QDateTime(gun.addDays(1), QTime(0, 0)));
            const int e1 = Recete("E1", QDateTime(gun, QTime(12, 0)), ayse, sgk, doktor, 1, 1, false, 1, "2027", 1);
            // The entities are compared by No(), while Recete sets only ISLEM_NO, so the number is
            // written separately.
            d.Exec(QStringLiteral("UPDATE STOK_FIS SET NO = 'E1' WHERE ID = ?"), {e1});
        }
        try {
            // Other cases make documents of 2026 only: the year tells this case's.
            auto buYil = [](const QDateTime &t) { return t.date().year() == 2027; };
            QStringList p, r, fisler;
            for (const TFatura *f : s->GetPerakendeForCiroAnaliz(bas, bit))
                if (buYil(f->Tarih()))
                    p << f->No();
            QCOMPARE(p, perakende);
            const QList<TRecete *> tum = s->GetReceteListesi(bas, bit);
            for (const TRecete *x : tum)
                if (buYil(x->Tarih()))
                    r << x->No();
            QCOMPARE(r, receteler);
            // With an open start the five prescriptions of March 2026 have to be in the full list
            // as well, which shows that no hidden lower bound is applied.
            if (!bas.isValid())
                QVERIFY(tum.size() >= 5 + r.size());
            int h = 0;
            for (const TStokHareket *x : s->GetStokHareketForCiroAnaliz(sftPerakendeSatis, bas, bit))
                h += buYil(x->IslemTarihi()) ? 1 : 0;
            // E1 has a movement on the same day, but of the prescription kind, so the day counts 2
            // and not 3.
            QCOMPARE(h, hareketler);
            for (const TStokFis *f : s->GetStokFisForCiroAnaliz(sftPerakendeSatis, bas, bit))
                if (buYil(f->Tarih()))
                    fisler << f->No();
            QCOMPARE(fisler, perakende);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    // The period bounds are ranges the prescription date indexes serve (the
    // planner kept off whole-table reads, the fixture being tiny).
    void donemIndekstenOkunur_data()
    {
        QTest::addColumn<TRaporSorgu>("sorgu");
        QTest::addColumn<QString>("indeks");
        TKurumReceteFiltresi k;
        k.BaslangicTarih = QDate(2026, 3, 1);
        k.BitisTarih = QDate(2026, 3, 31);
        // Only the query is built here, not run, so its plan can be asked for later. The
        // "received" rows expect one date index and the "written" rows further down another.
        QTest::newRow("institution prescriptions, received") << TReceteRaporService::GetKurumReceteleriListesiSorgusu(k)
                                                             << QStringLiteral("idx_recete_02");
        k.ListeTipi = 1;
        QTest::newRow("institution totals, received") << TReceteRaporService::GetKurumReceteleriListesiSorgusu(k)
                                                      << QStringLiteral("idx_recete_02");
        QTest::newRow("institution's patients, received")
            << TReceteRaporService::GetKurumaAitHastalarSorgusu(k.BaslangicTarih, k.BitisTarih, {}, {}, {}, 0, 0)
            << QStringLiteral("idx_recete_02");
        QTest::newRow("doctor's prescriptions, written")
            << TReceteRaporService::GetDoktorReceteleriListesiSorgusu(k.BaslangicTarih, k.BitisTarih, {}, {}, 0, 0, {}, {})
            << QStringLiteral("idx_recete_03");
        QTest::newRow("private prescriptions, written")
            << TReceteRaporService::GetOzelReceteListesiSorgusu(k.BaslangicTarih, k.BitisTarih, {}, 1)
            << QStringLiteral("idx_recete_03");
    }
    void donemIndekstenOkunur()
    {
        QFETCH(TRaporSorgu, sorgu);
        QFETCH(QString, indeks);
        // EXPLAIN cannot be prepared: the values go in as literals here. The
        // other indexes of the table and its key are dropped for the plan (and
        // restored by the rollback): what is left to read the period by is the date
        // index, which the planner uses only when the bounds are a range of
        // the bare column.
        d.Exec(QStringLiteral("BEGIN"));
        // Names beginning with pk are left out because an index behind a constraint cannot be
        // removed with DROP INDEX; the key goes through ALTER TABLE below. With no other index
        // string_agg yields NULL, hence the check for an empty text before the drop.
        const QVariant digerleri = d.Value(QStringLiteral(
            "SELECT string_agg(quote_ident(i.indexname), ', ') FROM pg_indexes i "
            "WHERE i.tablename = 'recete' AND i.indexname <> ? AND i.indexname NOT LIKE 'pk%'"), {indeks});
        if (!digerleri.toString().isEmpty())
            d.Exec(QStringLiteral("DROP INDEX ") + digerleri.toString());
        // CASCADE also takes the foreign keys that refer to the key, which would otherwise block
        // the drop.
        d.Exec(QStringLiteral("ALTER TABLE RECETE DROP CONSTRAINT IF EXISTS PK_RECETE CASCADE"));
        // LOCAL limits the setting to this transaction. It makes whole-table reads very costly to
        // the planner but does not forbid them.
        d.Exec(QStringLiteral("SET LOCAL enable_seqscan = off"));
        QSqlQuery p(d.db);
        const bool ok = p.exec(QStringLiteral("EXPLAIN ") + d.connection->Inline(sorgu.Sql, sorgu.Params));
        // If EXPLAIN fails, the error text takes the place of the plan, so the check below fails
        // and prints the reason.
        QString plan = ok ? QString() : p.lastError().text();
        while (ok && p.next())
            plan += p.value(0).toString() + QLatin1Char('\n');
        p.finish();
        // Comes before the checks because QVERIFY2 leaves the function on failure; the transaction
        // would then stay open, with the indexes gone, for the cases that follow.
        d.Exec(QStringLiteral("ROLLBACK"));
        QVERIFY2(plan.contains(indeks, Qt::CaseInsensitive), qPrintable(plan));
        // The index name alone could also come from a full index scan with the dates as a mere
        // filter. "Index Cond" with a lower bound shows that the period really limits what is
        // read.
        QVERIFY2(plan.contains(QRegularExpression(QStringLiteral("Index Cond: .*_tarihi >="), QRegularExpression::CaseInsensitiveOption)),
                 qPrintable(plan));
    }

    void ciroAnalizi()
    {
        try {
            // May 2026: two packs sold and one returned of a drug of 20 % profit
            // and 10 % VAT, a prescription line at its institution price, a
            // product without group.
            const int grup = d.Grup(QStringLiteral("İLAÇ"), 10, 1, 25);
            const int ilac = d.Urun(QStringLiteral("8690000200010"), QStringLiteral("İLAÇ A"), grup,
                                    {{"KAR_ORANI", 20.0}, {"KDV_ORANI", 10.0}});
            const int grupsuz = d.Urun(QStringLiteral("8690000200027"), QStringLiteral("GRUPSUZ"), 0, {{"KAR_ORANI", 0.0}});
            const QDateTime t(QDate(2026, 5, 10), QTime(10, 0));
            const int satis = d.Fis(sftPerakendeSatis, t, ayse);
            d.Hareket(satis, ilac, sftPerakendeSatis, 2, 2, t, false, 0, 50);
            d.Hareket(satis, grupsuz, sftPerakendeSatis, 2, 1, t, false, 0, 10);
            const int iade = d.Fis(sftSatisIade, t, ayse);
            d.Hareket(iade, ilac, sftSatisIade, 1, 1, t, false, 0, 50);
            const int rec = Recete("R9", t, ayse, sgk, doktor, 1, 1, false, 1, "2026", 9);
            // Recete adds a movement of its standard product, which would disturb the sums; it is
            // replaced by the drug's own line.
            d.Exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {rec});
            const int h = d.Hareket(rec, ilac, sftReceteliSatis, 2, 1, t, false, 0, 30);
            // The institution price of 40 differs from the line's 30, so the expected sale of 40
            // tells which of the two was used.
            d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET KURUM_FIYAT = 40, FIYAT_FARKI = 3, ECZ_ISKONTO_TOPLAM = 2 WHERE ID = ?"), {h});

            // No other case has documents in May 2026, so the sums hold these alone. Start and end
            // are the same day, and the documents of 10:00 still count.
            const TCiroAnalizi c = s->GetCiroAnalizi(t.date(), t.date());
            // 2 × 50 for the drug and 10 for the product without group.
            QCOMPARE(c.Perakende.SatisToplam, 110.0);
            // Profit here is amount × 0.20 × 1.10, so 100 gives 22, the return's 50 gives 11 and
            // the prescription's 40 gives 8.8. The product without group has a rate of 0 and adds
            // nothing.
            QCOMPARE(c.Perakende.KarToplam, 22.0);
            QCOMPARE(c.Iade.SatisToplam, 50.0);
            QCOMPARE(c.Iade.KarToplam, 11.0);
            QCOMPARE(c.Recete.SatisToplam, 40.0);
            QCOMPARE(c.Recete.KarToplam, 8.8);
            QCOMPARE(c.Recete.FFarkiToplam, 3.0);
            // The return comes off the retail side: 110 - 50 = 60, and for the profit 22 - 11 =
            // 11.
            QCOMPARE(c.PerNetSatis, 60.0);
            QCOMPARE(c.PerKar, 11.0);
            // The rate of the profit shown, price differences included.
            QCOMPARE(c.ReceteKar, 11.8);
            QCOMPARE(c.RecKarOran, 29.5);
            QCOMPARE(c.ReceteNetKar, 9.8);
            // The return takes its amount and profit off the group.
            QCOMPARE(c.UrunGruplari.size(), 2);
            // The order of the groups is not assumed: the one with a name is picked. Its amount is
            // 100 - 50 + 40 = 90, so retail, return and prescription all meet in the group.
            QCOMPARE(c.UrunGruplari.at(0).UrunGrupAdi.isEmpty() ? c.UrunGruplari.at(1).SatisToplam
                                                                : c.UrunGruplari.at(0).SatisToplam,
                     90.0);
            for (const TUrunGrubuDagilimDto &g : c.UrunGruplari)
                if (g.UrunGrupId == grup)
                    QCOMPARE(g.KarToplam, 19.8);
                else
                    QCOMPARE(g.SatisToplam, 10.0);
            const TCiroAnalizi bos = s->GetCiroAnalizi(QDate(2030, 1, 1), QDate(2030, 1, 2));
            QCOMPARE(bos.SatislarToplami, 0.0);
            // Without sales the rate has to be 0, not the outcome of a division by zero.
            QCOMPARE(bos.SatisKarOran, 0.0);
            QVERIFY(bos.UrunGruplari.isEmpty());
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }
};

QTEST_GUILESS_MAIN(TestReceteRaporService)
#include "tst_receteraporservice.moc"
