// The product service: look-ups by barcode (plain and data-matrix scans) and
// name, the product edits, and the look-up group services with their
// validation rules and find-or-create operations.

#include "StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsGS1.h"
#include "data/GrupBase.h"
#include "data/Stok.h"
#include "data/StokDepartman.h"
#include "data/StokEtken.h"
#include "data/StokUrunGrubu.h"
#include "stock/StokSecimListesiService.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"

using namespace stockfx;

namespace {
// ASCII group separator. In a GS1 code it ends a field of variable length and also stands for a
// leading FNC1.
const QChar GS(0x1D);
// Builds a GS1 data-matrix text. Field 01 takes 14 digits, so a zero precedes the 13-digit
// barcode: 8699999999007 gives "0108699999999007". The serial after 21 has no fixed length and
// needs the separator, or the expiry would be read as part of it. The expiry 17 is six digits,
// yymmdd, and the lot comes last, so neither is followed by one.
QString karekod(const QString &barkod) { return QStringLiteral("010") + barkod + QStringLiteral("21SERI123") + GS + QStringLiteral("17271231") + QStringLiteral("10LOT5"); }
} // namespace

// The slots share one database and the products seeded in initTestCase, and Qt Test runs them in
// declaration order. Each slot that needs a service builds its own over the same manager, but rows
// written by one slot stay for the next. New products can therefore change the counts and row
// order that other slots expect.
class TestStokService : public QObject {
    Q_OBJECT
    StockDb d;
    // Ids of the seeded group and the two products; they are 0 until initTestCase has run.
    int grup = 0, urun = 0, diger = 0;

private Q_SLOTS:
    void initTestCase()
    {
        d.Open();
        grup = d.Grup(QStringLiteral("İlaç"), 10, 1, 25);
        // This product must be created before the other one: both carry 8690000000300, here in
        // slot 3, and the look-up tests expect the older product to win. Slot 7 holds a barcode of
        // its own, which shows that later slots are searched too.
        urun = d.Urun(QStringLiteral("8690000000100"), QStringLiteral("PAROL 500 MG"), grup,
                      {{"BARKOD_7", QStringLiteral("8699999999007")}, {"BARKOD_3", QStringLiteral("8690000000300")}});
        diger = d.Urun(QStringLiteral("8690000000200"), QStringLiteral("PAROL PLUS"), grup,
                       {{"BARKOD_2", QStringLiteral("8690000000300")}});
    }
    void cleanupTestCase() { d.Close(); }

    // Each row is a scan as the reader or the user might deliver it, and whether it must lead to
    // the first product.
    void findByAnyBarcodeAndScan_data()
    {
        QTest::addColumn<QString>("scan");
        QTest::addColumn<bool>("found");
        QTest::newRow("first slot") << QStringLiteral("8690000000100") << true;
        QTest::newRow("seventh slot") << QStringLiteral("8699999999007") << true;
        QTest::newRow("blanks around") << QStringLiteral("  8699999999007 ") << true;
        QTest::newRow("data-matrix") << karekod(QStringLiteral("8699999999007")) << true;
        QTest::newRow("data-matrix with ]d2") << QStringLiteral("]d2") + karekod(QStringLiteral("8699999999007")) << true;
        QTest::newRow("data-matrix with ]d2 and FNC1") << QStringLiteral("]d2") + GS + karekod(QStringLiteral("8699999999007"))
                                                      << true;
        QTest::newRow("data-matrix with FNC1") << QString(GS) + karekod(QStringLiteral("8699999999007")) << true;
        QTest::newRow("unknown") << QStringLiteral("8690000009999") << false;
        // An empty scan must give null, not a product that has an unfilled slot.
        QTest::newRow("empty") << QString() << false;
        // Quotes, commas, braces and backslashes have a meaning inside a PostgreSQL array literal.
        // Here they are part of the code searched for, which must simply not be found.
        QTest::newRow("array punctuation") << QStringLiteral("86\"9,0}{\\1") << false;
    }
    void findByAnyBarcodeAndScan()
    {
        QFETCH(QString, scan);
        QFETCH(bool, found);
        TStokService s(*d.manager);
        TStok *p = s.GetByBarkodWithFirst(scan);
        QCOMPARE(p != nullptr, found);
        if (found)
            QCOMPARE(p->Id(), urun);
        // Many at once find the same, by the text as given; a barcode two
        // products share goes to the older one, as alone.
        const QString ortak = QStringLiteral("8690000000300");
        // The result is keyed by the text passed in, so a scan with blanks or a whole data-matrix
        // is its own key, not the barcode taken out of it.
        const QHash<QString, TStok *> hepsi = s.GetByBarkodlarWithFirst({scan, ortak, QStringLiteral("8690000000200")});
        // This compares pointers: both look-ups must hand out the same object. For an unknown scan
        // the key is missing, value() gives null, and that equals p.
        QCOMPARE(hepsi.value(scan), p);
        QCOMPARE(hepsi.value(ortak), s.GetByBarkodWithFirst(ortak));
        QCOMPARE(hepsi.value(ortak)->Id(), urun);
        QCOMPARE(hepsi.value(QStringLiteral("8690000000200"))->Id(), diger);
        // Past a thousand codes they are matched in one pass over the slots:
        // the same answers, the unknown codes left out.
        QStringList cok{scan, ortak, QStringLiteral("8690000000200")};
        // With the three codes above this makes 1203. The generated ones run from 8691000000000 to
        // 8691000001199, and no product of this test has a barcode in that range.
        for (int i = 0; i < 1200; ++i)
            cok << QString::number(8691000000000LL + i);
        const QHash<QString, int> idler = s.GetIdsByBarkodlarWithFirst(cok);
        // The sizes must be compared as well, because the loop below visits just the codes that
        // were found and would not notice an extra entry for an unknown one.
        QCOMPARE(idler.size(), hepsi.size());
        for (auto it = hepsi.cbegin(); it != hepsi.cend(); ++it)
            QCOMPARE(idler.value(it.key()), it.value()->Id());
    }

    void otherProductWithBarcode()
    {
        TStokService s(*d.manager);
        // The id names the product to leave out. The first barcode belongs to that product alone,
        // so nothing is left; the shared one below leads to the other product.
        QVERIFY(!s.GetByBarkodWithFirst2(urun, QStringLiteral("8690000000100")));
        TStok *p = s.GetByBarkodWithFirst2(urun, QStringLiteral("8690000000300"));
        QVERIFY(p);
        QCOMPARE(p->Id(), diger);
        QVERIFY(!s.GetByBarkodWithFirst2(urun, QString()));
    }

    void nameSearch()
    {
        TStokService s(*d.manager);
        // Lower case finds the upper-case name. Both names start with PAROL; the expected product
        // is first by name and also the older one.
        QCOMPARE(s.SearchByUrunAdi(QStringLiteral("parol"), estStartsWith)->Id(), urun);
        QCOMPARE(s.SearchByUrunAdi(QStringLiteral("PLUS"), estEndsWith)->Id(), diger);
        QVERIFY(!s.SearchByUrunAdi(QStringLiteral("PLU"), estEquals));
        // No search type is given, and "arol" lies inside the word, so the default has to match
        // anywhere in the name.
        QCOMPARE(s.SearchByUrunAdiGetAll(QStringLiteral("arol")).size(), 2);
        QCOMPARE(s.GetByUrunAdiGetAll(QStringLiteral("PAROL PLUS")).size(), 1);
        // A "%" typed by the user is a letter, not a wildcard.
        QVERIFY(!s.SearchByUrunAdi(QStringLiteral("%PLUS"), estStartsWith));
        // Browse: each ";"-separated word matches the barcode, or each the name.
        auto rows = s.GetBrowseListAsCursor(estContains, nullptr, nullptr, rtHepsi, nullptr, nullptr,
                                            QStringLiteral("PAROL;PLUS"));
        // PAROL alone would give both products; the second word must narrow the result to one.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].Value(QStringLiteral("ID")).toInt(), diger);
        rows = s.GetBrowseListAsCursor(estStartsWith, nullptr, nullptr, rtHepsi, nullptr, nullptr,
                                       QStringLiteral("86900000001"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].Value(QStringLiteral("BARKOD")).toString(), QStringLiteral("8690000000100"));
    }

    // The selection list's search gives the rows of the name-or-barcode
    // search it replaced (a UNION of the two), in the same order: a text
    // found in both a name and a barcode once, a barcode of a later slot,
    // filters on both branches. A text without a digit cannot be a barcode
    // and searches the names alone.
    void selectionListSearch_data()
    {
        // The type is 1 for the start, 2 for anywhere and 3 for the end of the text. The last
        // column says whether the expected statement gets its barcode branch.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("barkodlar");
        // ABC 12 TABLET has 12 in its name and in 8690000000412, so it matches both branches but
        // may be listed once.
        QTest::newRow("digits in a name and a barcode") << "12" << 2 << "" << true;
        QTest::newRow("a later slot") << "99999" << 2 << "" << true;
        QTest::newRow("start of a barcode") << "869000000" << 1 << "" << true;
        QTest::newRow("end of a barcode") << "300" << 3 << "" << true;
        QTest::newRow("filtered") << "12" << 2 << "F" << true;
        QTest::newRow("a name") << "parol" << 2 << "" << false;
        // KOD12AB contains these letters, yet its product ZZZ ÜRÜN must stay out, since without a
        // digit barcodes are not searched.
        QTest::newRow("letters of a barcode") << "AB" << 2 << "" << false;
        QTest::newRow("a name's beginning") << "ab" << 1 << "" << false;
        QTest::newRow("a name's beginning, filtered") << "DEF" << 1 << "F" << false;
        QTest::newRow("a name's beginning with a digit") << "ABC 1" << 1 << "" << true;
    }
    void selectionListSearch()
    {
        QFETCH(QString, metin);
        QFETCH(int, tip);
        QFETCH(QString, durum);
        QFETCH(bool, barkodlar);
        static bool hazir = false;
        // The function runs once per data row, while the database lasts for the whole class. The
        // flag keeps the three products from being inserted again for each row.
        if (!hazir) {
            hazir = true;
            d.Urun(QStringLiteral("8690000000412"), QStringLiteral("ABC 12 TABLET"), grup);
            d.Urun(QStringLiteral("KOD12AB"), QStringLiteral("ZZZ ÜRÜN"), grup, {{"DURUM", QStringLiteral("F")}});
            d.Urun(QStringLiteral("8690000000599"), QStringLiteral("DEF 12"), grup, {{"DURUM", QStringLiteral("F")}});
        }
        // The statement it replaced, written out.
        const QString select = QStringLiteral(
            "SELECT s.ID, s.URUN_ADI FROM STOK s LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID WHERE ");
        const QString filtre = durum.isEmpty() ? QString() : QStringLiteral(" AND s.DURUM = ?");
        QString sql = select + QStringLiteral("upper(s.URUN_ADI) LIKE upper(?)") + filtre;
        const QString desen = StokSorgu::LikeDeseni(metin, tip);
        // The values are bound by position and must follow the order of the question marks:
        // pattern, status, ten patterns, status. With the filter and the barcode branch that makes
        // 13.
        QVariantList params{desen};
        if (!durum.isEmpty())
            params << durum;
        if (barkodlar) {
            QStringList alanlar;
            for (int i = 1; i <= 10; ++i)
                alanlar << QStringLiteral("s.BARKOD_%1 LIKE upper(?)").arg(i);
            // UNION, unlike UNION ALL, drops the second copy of a product that matches by name and
            // by barcode.
            sql += QStringLiteral(" UNION ") + select + QStringLiteral("(") + alanlar.join(QStringLiteral(" OR ")) +
                   QStringLiteral(")") + filtre;
            for (int i = 1; i <= 10; ++i)
                params << desen;
            if (!durum.isEmpty())
                params << durum;
        }
        // The order is by name, then id. Columns are given by number because the sort applies to
        // the result of the whole UNION.
        sql += QStringLiteral(" ORDER BY 2, 1");
        QList<int> beklenen;
        QSqlQuery q = kalmora::test::run(d.db, sql, params);
        while (q.next())
            beklenen << q.value(0).toInt();
        TStokSecimListesiFiltresi f;
        f.SearchText = metin;
        f.SearchType = tip;
        f.Durum = durum;
        TGetStokSecimListesiService s(*d.manager);
        QCOMPARE(s.GetStokSecimListesiIds(f), beklenen);
        // Two empty lists would also compare equal, so each row must really find something.
        QVERIFY(!beklenen.isEmpty());
    }

    void newProductDefaultsAndSaveRules()
    {
        TStokService s(*d.manager);
        s.New();
        TStok *p = s.Entity();
        QVERIFY(p->Durum());
        QCOMPARE(p->ReceteTipi(), rtSatisiSerbest);
        QCOMPARE(p->ReceteHesapTipi(), rhtIlac);
        QCOMPARE(p->RReceteUyariTip(), rrstipKirmizi);

        p->SetBarkod1(QStringLiteral("8690000000400"));
        p->SetBarkod2(QStringLiteral("  8690000000401 "));
        p->SetUrunAdi(QStringLiteral("YENİ"));
        p->SetUrunGrubu(s.GetUrunGrubuById(grup));
        // Everything but the product type has been set, so the message shows which rule stopped
        // the save. The same entity is saved below once the type is there, so the refused save
        // must leave it usable.
        try {
            s.Save();
            QFAIL("saved without a product type");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Stok Tipi Belirtilmemiş!"));
        }
        p->SetStokTipi(stIlac);
        s.Save();
        // Read from the table, not from the entity, to show that the blanks were removed in what
        // was stored.
        QCOMPARE(d.Value(QStringLiteral("SELECT BARKOD_2 FROM STOK WHERE ID = ?"), {p->Id()}).toString(),
                 QStringLiteral("8690000000401"));
    }

    void addStokTakesGroupDefaults()
    {
        TStokService s(*d.manager);
        // AddStok is given no rates or type, so the 20, 40 and type checked on the product can
        // come from this group alone.
        TStokUrunGrubu *g = s.GetAddUrunGrubu(QStringLiteral("Kozmetik"), 20, 40, stIlacDisi);
        TStok *p = s.AddStok(QStringLiteral("8690000000500"), QStringLiteral("KREM"), g);
        QVERIFY(p->Id() > 0);
        QCOMPARE(p->KdvOrani(), 20.0);
        QCOMPARE(p->KarOrani(), 40.0);
        QCOMPARE(p->StokTipi(), stIlacDisi);
        // The existing group comes back as it is, whatever the rates.
        TStokUrunGrubu *again = s.GetAddUrunGrubu(QStringLiteral("Kozmetik"), 1, 2, stIlac);
        QCOMPARE(again->Id(), g->Id());
        QCOMPARE(again->KdvOrani(), 20.0);
    }

    // The lists fill the slots from the first on; slots not listed are expected to be empty.
    void setBarkod_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QStringList>("after");
        const QStringList ten{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
        QTest::newRow("already in slot 4") << QStringList{"1", "2", "3", "X"} << "X" << QStringList{"1", "2", "3", "X"};
        QTest::newRow("first empty slot first") << QStringList{"", "2"} << "X" << QStringList{"X", "2"};
        QTest::newRow("after the filled ones") << QStringList{"1", "2"} << "X" << QStringList{"1", "2", "X"};
        // With no slot free the new barcode is dropped without an exception and the ten stay as
        // they were.
        QTest::newRow("all ten taken") << ten << "X" << ten;
    }
    void setBarkod()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, barkod);
        QFETCH(QStringList, after);
        TStokService s(*d.manager);
        s.New();
        TStok *p = s.Entity();
        // Maps a zero-based index to the setters numbered from 1. The default branch takes index
        // 9, and would take higher ones too, so a row must not list more than ten.
        const auto set = [](TStok *x, int i, const QString &v) {
            switch (i) {
            case 0: x->SetBarkod1(v); break; case 1: x->SetBarkod2(v); break; case 2: x->SetBarkod3(v); break;
            case 3: x->SetBarkod4(v); break; case 4: x->SetBarkod5(v); break; case 5: x->SetBarkod6(v); break;
            case 6: x->SetBarkod7(v); break; case 7: x->SetBarkod8(v); break; case 8: x->SetBarkod9(v); break;
            default: x->SetBarkod10(v);
            }
        };
        for (int i = 0; i < before.size(); ++i)
            set(p, i, before[i]);
        s.SetBarkod(barkod);
        const QStringList got{p->Barkod1(), p->Barkod2(), p->Barkod3(), p->Barkod4(), p->Barkod5(),
                              p->Barkod6(), p->Barkod7(), p->Barkod8(), p->Barkod9(), p->Barkod10()};
        QStringList want = after;
        while (want.size() < 10)
            want << QString();
        QCOMPARE(got, want);
    }

    void activeSubstancesFromText()
    {
        TStokService s(*d.manager);
        s.SetStokEtkenMadde(s.GetStokById(urun), QStringLiteral("PARASETAMOL+ KAFEİN +  Psödoefedrin"));
        TStok *p = s.GetStokById(urun);
        QCOMPARE(p->StokEtkenleri().Count(), 3);
        // Both names are already on the product, so none is added, and PSÖDOEFEDRIN's absence from
        // the text does not remove a record: the count stays 3.
        s.SetStokEtkenMadde(p, QStringLiteral("KAFEİN + PARASETAMOL"));
        QCOMPARE(p->StokEtkenleri().Count(), 3);
        const auto list = s.GetStokEtkenList(p);
        QCOMPARE(list.size(), size_t(3));
        // KAFEİN leads the list although the first text began with PARASETAMOL.
        QCOMPARE(list[0]->Aciklama, QStringLiteral("KAFEİN"));
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_ETKEN WHERE STOK_ID = ?"), {urun}).toInt(), 3);
    }

    void monthlyLimits()
    {
        TStok p;
        p.SetMinimum01(3);
        p.SetMaximum12(9);
        QCOMPARE(TStokService::GetMinValue(&p, 1), 3.0);
        QCOMPARE(TStokService::GetMaxValue(&p, 12), 9.0);
        // There is no month 13; the answer is 0, not an error.
        QCOMPARE(TStokService::GetMinValue(&p, 13), 0.0);
        // The -1 marks values not written to: for month 0 the method must leave both outputs
        // alone.
        double mn = -1, mx = -1;
        TStokService::GetStokMinMaxValue(&p, 0, mn, mx);
        QCOMPARE(mn, -1.0);
        QCOMPARE(mx, -1.0);
    }

    // Only the description is required and unique in the look-ups; the ATC
    // list is keyed by its code instead.
    void lookupValidation()
    {
        TStokService s(*d.manager);
        TStokRaf *r1 = s.RafService().SaveNewRaf(QStringLiteral("A1"));
        TStokRaf *r2 = s.RafService().SaveNewRaf(QStringLiteral("A2"));
        QVERIFY(r1->Id() > 0 && r2->Id() > 0);
        QVERIFY_THROWS_EXCEPTION(Exception, s.RafService().SaveNewRaf(QStringLiteral("A1")));
        QCOMPARE(s.RafService().GetRafByAdi(QStringLiteral("A2"))->Id(), r2->Id());

        TStokAtcKodu *a1 = s.AtcKoduService().GetAtcKodu(QStringLiteral("J01CA04"), QStringLiteral("Antibiyotik"));
        // The same description under another code is a second record, not the first one found
        // again.
        TStokAtcKodu *a2 = s.AtcKoduService().GetAtcKodu(QStringLiteral("J01CR02"), QStringLiteral("Antibiyotik"));
        QVERIFY(a1->Id() != a2->Id());
        QCOMPARE(s.AtcKoduService().GetAtcKodu(QStringLiteral(" J01CA04 "), QString())->Id(), a1->Id());
        // The test keeps ownership of this copy; Save gets a bare pointer and must refuse the code
        // already in use.
        auto kopya = std::make_unique<TStokAtcKodu>();
        kopya->SetKod(QStringLiteral("J01CA04"));
        QVERIFY_THROWS_EXCEPTION(Exception, s.AtcKoduService().Save(kopya.get()));
        // A blank key gives null instead of creating a nameless record, even when a description
        // comes with it.
        QVERIFY(!s.AtcKoduService().GetAtcKodu(QStringLiteral("  "), QStringLiteral("x")));
        QVERIFY(!s.IcBirimService().GetIcBirim(QStringLiteral(" ")));
        QVERIFY(!s.GetDepartmanByAdi(QString()));
    }

    void findOrCreate()
    {
        TStokService s(*d.manager);
        TStokFirma *f = s.FirmaService().GetFirma(QStringLiteral("ABDİ"));
        QCOMPARE(f->Aciklama(), QStringLiteral("ABDİ"));
        // A code that is another manufacturer's description finds that one.
        f->SetKod(QStringLiteral("F1"));
        s.FirmaService().Save(f);
        QCOMPARE(s.FirmaService().GetFirma(QStringLiteral("ABDİ"))->Id(), f->Id());

        // Both texts are stored in capitals by the Turkish rule, where i becomes İ and not I.
        TStokFirma *v = s.FirmaService().AddFirmaWithVademecumId(7, QStringLiteral("ilko"), QStringLiteral("ilko ilaç"));
        QCOMPARE(v->Aciklama(), QStringLiteral("İLKO İLAÇ"));
        QCOMPARE(s.FirmaService().AddFirmaWithVademecumId(7, QStringLiteral("x"), QStringLiteral("İLKO İLAÇ"))->Id(), v->Id());
        // The id is new but the code and description are taken, so the id is appended to both:
        // İLKO becomes İLKO(9).
        TStokFirma *w = s.FirmaService().AddFirmaWithVademecumId(9, QStringLiteral("ilko"), QStringLiteral("ilko ilaç"));
        QCOMPARE(w->Kod(), QStringLiteral("İLKO(9)"));
        QCOMPARE(w->Aciklama(), QStringLiteral("İLKO İLAÇ(9)"));

        TStokIcBirim *b = s.IcBirimService().GetIcBirim(QStringLiteral("ML"));
        QCOMPARE(s.IcBirimService().GetIcBirim(QStringLiteral("ML"))->Id(), b->Id());
        TStokDepartman *dep = s.GetAddDepartman(QStringLiteral("İlaç"), 10);
        // The department is found by name; the rate 20 is ignored and the first 10 stays.
        QCOMPARE(s.GetAddDepartman(QStringLiteral("İlaç"), 20)->Id(), dep->Id());
        QCOMPARE(dep->KdvOrani(), 10.0);
    }
};

QTEST_GUILESS_MAIN(TestStokService)
#include "tst_stokservice.moc"
