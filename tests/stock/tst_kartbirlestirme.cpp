// The whole merge of one product card into another: every row that names
// the source moves, barcodes that would be lost refuse the merge up front,
// and a merge that fails half-way leaves both cards as they were.

#include "StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/Stok.h"
#include "platform/orm/Mapping.h"
#include "stock/StokKartBirlestirme.h"
#include "stock/StokService.h"
#include "tests/data/KullaniciTestFixture.h"

#include <QTemporaryDir>

using namespace stockfx;

// Runs product card merges against a real database and checks the result with plain SQL counts
// rather than through the service that did the work. The slots share one database, one fixture and
// one running product number, so each slot creates its own cards and compares only rows that name
// them. Refused or failed merges are checked by taking a text snapshot of both cards before the
// call and comparing it with one taken after. The successful ones are checked column by column,
// using the same column list that the stock service publishes for merging.
class TestKartBirlestirme : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    StockDb d;
    QTemporaryDir rapor;
    // Group id set once in initTestCase; every card made by urun() belongs to it.
    int grup = 0;
    // Grows with every card and is never reset, so barcodes and names stay unique across all slots
    // and data rows.
    int n = 0;

    int urun(const QVariantMap &extra = {})
    {
        ++n;
        // The number is padded to five digits, so n = 1 gives the 13 character barcode
        // 8693000000001.
        return d.Urun(QStringLiteral("86930000%1").arg(n, 5, 10, QLatin1Char('0')), QStringLiteral("BİRLEŞEN %1").arg(n),
                      grup, extra);
    }
    // Returns 0 when the value is NULL or not a number, so it suits counts and ids that are known
    // to exist.
    int sayi(const QString &sql, const QVariantList &params) { return d.Value(sql, params).toInt(); }
    int satir(const QString &tablo, int stok)
    {
        return sayi(QStringLiteral("SELECT count(*) FROM %1 WHERE STOK_ID = ?").arg(tablo), {stok});
    }
    // An empty and a NULL slot both compare equal to an empty QString, so callers need not tell
    // them apart.
    QString barkod(int stok, int slot)
    {
        return d.Value(QStringLiteral("SELECT BARKOD_%1 FROM STOK WHERE ID = ?").arg(slot), {stok}).toString();
    }
    bool var(int stok) { return sayi(QStringLiteral("SELECT count(*) FROM STOK WHERE ID = ?"), {stok}) == 1; }
    // Inserts a bare row for tables the fixture has no helper for. The id comes from the fixture's
    // own counter, so it can't collide with rows created through that counter, and ID or
    // ROW_VERSION given by the caller are overwritten.
    void ek(const QString &tablo, const QVariantMap &row)
    {
        QVariantMap r = row;
        r.insert(QStringLiteral("ID"), ++d.nextId);
        r.insert(QStringLiteral("ROW_VERSION"), 1);
        d.w->insert(tablo, r);
    }
    // Builds a fresh merge object on each call, with reports going to the temporary directory that
    // is removed with the test object.
    TStokKartBirlestirme birlestirme() { return TStokKartBirlestirme(*d.connection, rapor.path()); }

    // What both cards hold, table by table, for the before/after comparison.
    QStringList durum(int a, int b)
    {
        QStringList s;
        for (const QString &sutun : TStokService::BirlestirmeUrunSutunlari()) {
            const QString tablo = sutun.section(QLatin1Char('.'), 0, 0);
            const QString kolon = sutun.section(QLatin1Char('.'), 1, 1);
            // Both counts go into one entry, for example "STOK_HAREKET.STOK_ID 1/2", so a row that
            // moved from b to a shows up even though the total is the same.
            s << sutun + QStringLiteral(" %1/%2").arg(sayi(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                                                               .arg(tablo, kolon), {a}))
                              .arg(sayi(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(tablo, kolon), {b}));
        }
        s << QStringLiteral("STOK %1 %2").arg(var(a)).arg(var(b));
        for (int slot = 1; slot <= 10; ++slot)
            s << barkod(a, slot) + QLatin1Char('|') + barkod(b, slot);
        // Counts alone would miss two serials swapping cards, so each serial is written with its
        // owner. ORDER BY ID keeps the text stable between two snapshots; with no serials the
        // entry is empty.
        s << d.Value(QStringLiteral("SELECT string_agg(SERI_NO || ':' || STOK_ID, ',' ORDER BY ID) FROM SERI_MIAD "
                                    "WHERE STOK_ID IN (?, ?)"),
                     {a, b})
                 .toString();
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The shared database must be open first, because the connection below is made with its
        // name.
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        grup = d.Grup(QStringLiteral("İlaç"));
    }
    void cleanupTestCase()
    {
        // The fixture's connection is closed before the database it is connected to.
        d.Close();
        shared.Close();
    }

    // A table added later with a product column must be taken care of by the merge.
    void everyProductColumnIsRepointed()
    {
        const auto *stok = kalmora::orm::Model::Class<TStok>();
        QStringList modelde;
        // Collects each mapped reference that points to TStok or a class derived from it. A new
        // mapped product column that is not added to the service's list makes the final comparison
        // fail, and so does a list entry with no mapped column behind it.
        for (const auto *cls : kalmora::orm::Model::Instance().EntityClasses())
            for (const auto *m : cls->OwnMembers())
                if (m->Kind == kalmora::orm::MemberKind::Reference && m->Target() && m->Target()->IsA(stok))
                    modelde << cls->Table().toUpper() + QLatin1Char('.') + m->Column.toUpper();
        // Not a mapped reference to the product, so the loop above can't find it and it is added
        // by hand.
        modelde << QStringLiteral("RESMI_FATURA_HAREKET.STOK_ID"); // a plain id column
        // Two classes mapped to one table could yield the same column twice. The service's list is
        // not reduced this way, so a double entry there fails the test.
        modelde.removeDuplicates();
        modelde.sort();
        QStringList birlesen = TStokService::BirlestirmeUrunSutunlari();
        birlesen.sort();
        QCOMPARE(birlesen, modelde);
    }

    void plainMergeMovesEverything()
    {
        const int ana = urun();
        const int kaynak = urun({{"BARKOD_2", "B-EK"}});
        // Both cards get the same first barcode, the one being merged. The source's B-EK is then
        // its only other barcode, and the main card has to take it over.
        d.Exec(QStringLiteral("UPDATE STOK SET BARKOD_1 = 'ORTAK-A' WHERE ID IN (?, ?)"), {ana, kaynak});
        const QDateTime t = at(2025, 5, 2);
        d.Hareket(d.Fis(1, t), ana, 1, 1, 4, t);
        const int kh = d.Hareket(d.Fis(1, t), kaynak, 1, 1, 3, t);
        d.Hareket(d.Fis(2, t), kaynak, 2, 2, 1, t);
        // The same movement row now names the source in a second column as well, so moving STOK_ID
        // alone would not be enough.
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET REC_YAZILAN_STOK_ID = ? WHERE ID = ?"), {kaynak, kh});
        d.SeriHareket(d.Seri(kaynak, QStringLiteral("S-K1"), 1, 1, at(2027, 1, 1)), kh, 1, 1);
        d.Fiyat(kaynak, 2, t, 50);
        const int anaFiyat = d.Fiyat(ana, 2, t, 60);
        ek(QStringLiteral("TEMP_SIPARIS"), {{"STOK_ID", kaynak}});
        ek(QStringLiteral("TEMP_BORC_ILAC"), {{"STOK_ID", kaynak}});
        ek(QStringLiteral("SERI_MIAD_YEDEK"), {{"STOK_ID", kaynak}});
        ek(QStringLiteral("RESMI_FATURA_HAREKET"), {{"STOK_ID", kaynak}, {"ACIKLAMA", "ESKİ AD"}});
        // The id is kept because the serial count row below has to refer to this count; ek() does
        // not return the id it used.
        const int sayim = ++d.nextId;
        d.w->insert(QStringLiteral("STOK_SAYIM"), {{"ID", sayim}, {"ROW_VERSION", 1}, {"STOK_ID", kaynak}});
        ek(QStringLiteral("STOK_SAYIM_SERI_MIAD"), {{"STOK_ID", kaynak}, {"STOK_SAYIM_ID", sayim}, {"BARKOD", "ORTAK-A"}});
        ek(QStringLiteral("SIPARIS_HAREKET"), {{"STOK_ID", kaynak}});
        // Read before the merge, since the source card and its separate balance are gone
        // afterwards.
        const double oncekiToplam = TStokService(*d.manager).GetBakiye(ana) + TStokService(*d.manager).GetBakiye(kaynak);

        const auto sonuc = birlestirme().Birlestir(ana, kaynak, QStringLiteral("ORTAK-A"), false);
        QVERIFY(sonuc.KaynakSilindi);
        QVERIFY(!var(kaynak));
        for (const QString &sutun : TStokService::BirlestirmeUrunSutunlari()) {
            const QString tablo = sutun.section(QLatin1Char('.'), 0, 0);
            const QString kolon = sutun.section(QLatin1Char('.'), 1, 1);
            QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(tablo, kolon), {kaynak}), 0);
        }
        QCOMPARE(barkod(ana, 1), QStringLiteral("ORTAK-A"));
        QCOMPARE(barkod(ana, 2), QStringLiteral("B-EK"));
        QCOMPARE(satir(QStringLiteral("STOK_HAREKET"), ana), 3);
        QCOMPARE(satir(QStringLiteral("TEMP_SIPARIS"), ana), 1);
        QCOMPARE(satir(QStringLiteral("STOK_SAYIM"), ana), 1);
        QCOMPARE(satir(QStringLiteral("STOK_SAYIM_SERI_MIAD"), ana), 1);
        QCOMPARE(satir(QStringLiteral("SIPARIS_HAREKET"), ana), 1);
        // The invoice line was written with another description; the merge must replace it with
        // the main card's product name.
        QCOMPARE(d.Value(QStringLiteral("SELECT ACIKLAMA FROM RESMI_FATURA_HAREKET WHERE STOK_ID = ?"), {ana}).toString(),
                 d.Value(QStringLiteral("SELECT URUN_ADI FROM STOK WHERE ID = ?"), {ana}).toString());
        // The main card keeps its own price; the source's prices go.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_FIYAT WHERE STOK_ID = ?"), {ana}), 1);
        // Here sayi() fetches an id, not a count. The check above has proved there is exactly one
        // row, so this shows that the surviving price is the main card's original row.
        QCOMPARE(sayi(QStringLiteral("SELECT ID FROM STOK_FIYAT WHERE STOK_ID = ?"), {ana}), anaFiyat);
        QCOMPARE(TStokService(*d.manager).GetBakiye(ana), oncekiToplam);
        QVERIFY(d.OzetDogru());
    }

    // The main card has no room for the source's other barcodes: refused
    // before anything changes, the message names them.
    void fullMainCardRefusesTheMerge()
    {
        QVariantMap dolu;
        // Fills slots 2 to 10; urun() supplies the first barcode, so all ten are taken and
        // KAYBOLACAK has nowhere to go.
        for (int i = 2; i <= 10; ++i)
            dolu.insert(QStringLiteral("BARKOD_%1").arg(i), QStringLiteral("DOLU-%1-%2").arg(n).arg(i));
        const int ana = urun(dolu);
        const int kaynak = urun({{"BARKOD_2", "KAYBOLACAK"}});
        const QDateTime t = at(2025, 5, 3);
        d.Hareket(d.Fis(1, t), kaynak, 1, 1, 3, t);
        const QStringList once = durum(ana, kaynak);
        try {
            birlestirme().Birlestir(ana, kaynak, barkod(kaynak, 1), false);
            // QFAIL returns from the slot instead of throwing, so it does not end up in the catch
            // below.
            QFAIL("merge went through");
        } catch (const Exception &e) {
            QVERIFY(e.Message().contains(QStringLiteral("KAYBOLACAK")));
            QVERIFY(e.Message().contains(QStringLiteral("Birleştirme yapılmadı")));
        }
        QCOMPARE(durum(ana, kaynak), once);
    }

    void missingOrSameCard()
    {
        const int ana = urun();
        try {
            // No card has this id, so the source lookup fails. The exact text is compared because
            // it covers either card being absent.
            birlestirme().Birlestir(ana, 987654, QString(), false);
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("AnaStok yada Birleştirilecek Stokdan Biri Bulunamadı!"));
        }
        // Merging a card into itself must be refused; otherwise the card deleted as the source
        // would be the one meant to remain.
        QVERIFY_THROWS_EXCEPTION(Exception, birlestirme().Birlestir(ana, ana, barkod(ana, 1), false));
        QVERIFY(var(ana));
    }

    // In official mode only the named barcode leaves the source. With X|-|Y and X merged, the card
    // stays and Y moves up to slot 1, giving Y|-|-. With X alone no barcode is left, so the card
    // is deleted and there are no remaining slots to compare.
    void officialMerge_data()
    {
        QTest::addColumn<QString>("barkodlar");   // slots 1..3 of the source
        QTest::addColumn<QString>("birlesen");
        QTest::addColumn<bool>("kalir");
        QTest::addColumn<QString>("kalanlar");    // slots 1..3 afterwards
        QTest::newRow("first slot, another left") << "X|-|Y" << "X" << true << "Y|-|-";
        QTest::newRow("third slot") << "Y|-|X" << "X" << true << "Y|-|-";
        QTest::newRow("only barcode") << "X|-|-" << "X" << false << "";
    }
    void officialMerge()
    {
        QFETCH(QString, barkodlar);
        QFETCH(QString, birlesen);
        QFETCH(bool, kalir);
        QFETCH(QString, kalanlar);
        // Every data row creates two cards, so n differs from row to row and the prefixed barcodes
        // never repeat between them.
        const QString onek = QStringLiteral("R%1-").arg(n);
        QVariantMap yuvalar;
        const QStringList b = barkodlar.split(QLatin1Char('|'));
        for (int i = 0; i < 3; ++i)
            yuvalar.insert(QStringLiteral("BARKOD_%1").arg(i + 1), b[i] == QLatin1String("-") ? QStringLiteral("") : onek + b[i]);
        const int ana = urun();
        const int kaynak = urun(yuvalar);
        const QDateTime t = at(2025, 5, 4);
        d.Hareket(d.Fis(1, t), kaynak, 1, 1, 2, t);
        d.Fiyat(kaynak, 2, t, 10);
        const auto sonuc = birlestirme().Birlestir(ana, kaynak, onek + birlesen, true);
        QCOMPARE(sonuc.KaynakSilindi, !kalir);
        QCOMPARE(var(kaynak), kalir);
        QCOMPARE(satir(QStringLiteral("STOK_HAREKET"), ana), 1);
        // The source's prices go in all three cases, even when the card itself stays.
        QCOMPARE(satir(QStringLiteral("STOK_FIYAT"), kaynak), 0);
        if (kalir) {
            QStringList simdi;
            for (int i = 1; i <= 3; ++i) {
                const QString v = barkod(kaynak, i);
                // Turns the stored barcode back into the short form of the data table by cutting
                // off the prefix.
                simdi << (v.isEmpty() ? QStringLiteral("-") : v.mid(onek.size()));
            }
            QCOMPARE(simdi.join(QLatin1Char('|')), kalanlar);
        }
        QCOMPARE(barkod(ana, 2), QString()); // official mode gives the main card no barcode
    }

    // A serial both cards have: the merge either completes (the source's
    // copy goes, named in the report) or, failing half-way, leaves both
    // cards exactly as they were.
    void overlappingSerialAllOrNothing()
    {
        const int ana = urun();
        const int kaynak = urun();
        const QDateTime t = at(2025, 6, 1);
        const int ah = d.Hareket(d.Fis(1, t), ana, 1, 1, 1, t);
        const int kh = d.Hareket(d.Fis(1, t), kaynak, 1, 1, 2, t);
        d.SeriHareket(d.Seri(ana, QStringLiteral("ORTAK-S"), 1, 1, at(2027, 1, 1)), ah, 1, 1);
        d.SeriHareket(d.Seri(kaynak, QStringLiteral("ORTAK-S"), 1, 1, at(2027, 1, 1)), kh, 1, 1);
        d.SeriHareket(d.Seri(kaynak, QStringLiteral("KENDI-S"), 1, 1, at(2027, 1, 1)), kh, 1, 1);
        d.Fiyat(kaynak, 2, t, 10);
        ek(QStringLiteral("TEMP_SIPARIS"), {{"STOK_ID", kaynak}});
        const QStringList once = durum(ana, kaynak);
        const double bakiyeAna = TStokService(*d.manager).GetBakiye(ana);

        // Fails after the lines and serials moved, when the duplicate serial is deleted.
        d.Exec(QStringLiteral("CREATE OR REPLACE FUNCTION ariza_enjekte() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$ BEGIN RAISE EXCEPTION 'enjekte ariza'; END $$"));
        // A row trigger fires only when a serial is really deleted, so the error strikes in the
        // middle of the merge and not at its start.
        d.Exec(QStringLiteral("CREATE TRIGGER TRG_ARIZA BEFORE DELETE ON SERI_MIAD FOR EACH ROW EXECUTE FUNCTION ariza_enjekte()"));
        QVERIFY_THROWS_EXCEPTION(Exception, birlestirme().Birlestir(ana, kaynak, barkod(kaynak, 1), false));
        // The trigger has to go before the second attempt, which deletes the same duplicate
        // serial.
        d.Exec(QStringLiteral("DROP TRIGGER TRG_ARIZA ON SERI_MIAD"));
        QCOMPARE(durum(ana, kaynak), once);
        QCOMPARE(TStokService(*d.manager).GetBakiye(ana), bakiyeAna);
        QVERIFY(d.OzetDogru());

        // Same cards, same arguments: this also proves that the failed attempt left nothing behind
        // that blocks a later merge.
        const auto sonuc = birlestirme().Birlestir(ana, kaynak, barkod(kaynak, 1), false);
        QVERIFY(sonuc.KaynakSilindi);
        // ORTAK-S appears once although both cards had it, and KENDI-S has moved over. Sorting by
        // number makes the joined text predictable.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(SERI_NO, ',' ORDER BY SERI_NO) FROM SERI_MIAD WHERE STOK_ID = ?"),
                         {ana})
                     .toString(),
                 QStringLiteral("KENDI-S,ORTAK-S"));
        // The source's receipt of 2 is added in full; dropping its duplicate serial does not
        // reduce the quantity.
        QCOMPARE(TStokService(*d.manager).GetBakiye(ana), bakiyeAna + 2);
        const QStringList raporlar = QDir(rapor.path()).entryList({QStringLiteral("StokBirlestirme_*.txt")});
        QVERIFY(!raporlar.isEmpty());
        QVERIFY(d.OzetDogru());
    }
};

QTEST_GUILESS_MAIN(TestKartBirlestirme)
#include "tst_kartbirlestirme.moc"
