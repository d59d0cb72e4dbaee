// The official price-list update: files applied in version order, cards
// created, updated and merged, dated prices, a run that stops resuming
// where it stopped, and the downloads checked against the server's MD5
// (a local server on 127.0.0.1).

#include "StockFixture.h"
#include "tests/stock/FiyatDosyasiSupport.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsExchangeRates.h"
#include "common/ToolsSettings.h"
#include "stock/FiyatSunucusu.h"
#include "stock/IegmGuncellemeService.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"

#include <QTemporaryDir>

using namespace stockfx;
using kalmora::test::CannedServer;

namespace {

// Builds one price-list record whose fields other than barcodes, name, price and date are fixed,
// so a test names just what it varies. The fixed product group sends the record down the medicine
// path, where cards and prices are written; a test for other goods overwrites UrunGrubu
// afterwards. The fixed KamuIndirim of 11 is checked again on the stored card.
TFiyatDosyasiKaydi ilac(const QString &barkod, const QString &adi, double fiyat, const QDate &tarih,
                        const QString &barkod2 = QString())
{
    TFiyatDosyasiKaydi k;
    k.STarih = tarih;
    k.Barkodlar[0] = barkod;
    k.Barkodlar[1] = barkod2;
    k.UrunAdi = adi;
    k.IcBirim = QStringLiteral("TABLET");
    k.IcAdedi = 20;
    k.MuadilGrupNo = QStringLiteral("E1");
    k.AtcKod = QStringLiteral("N02BE01");
    k.AtcAciklama = QStringLiteral("PARASETAMOL");
    k.Ithal = QStringLiteral("İMAL");
    k.FirmaKod = QStringLiteral("F1");
    k.FirmaAdi = QStringLiteral("FİRMA");
    k.UrunGrubu = QStringLiteral("BEŞERİ İLAÇ");
    k.ReceteTipi = 2;
    k.KdvOrani = 10;
    k.Fiyat = fiyat;
    k.KamuIndirim = 11;
    k.KurumKodu = QStringLiteral("A0001");
    k.Iegm = true;
    return k;
}

} // namespace

// The tests share one database, and temizle() leaves cards, prices and the stored file version in
// place. They therefore lean on declaration order, in which Qt Test runs the slots: the versions
// in the published files grow from 179 to 502, and writerFileKeepsTheVersion needs an earlier test
// to have stored one above 178. A new test should bring barcodes and product names of its own,
// because a name already on another card triggers the renaming that nameClashAndMerge checks.
class TestIegmGuncelleme : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    StockDb d;
    QTemporaryDir klasor;
    // The price files sit in a subfolder of klasor, while the logs of failed merges are written to
    // klasor itself. Emptying this folder between tests therefore leaves older logs behind.
    QString fiyat() const { return klasor.filePath(QStringLiteral("Fiyat")); }
    void koy(const QString &ad, const QByteArray &icerik) { dosyaKoy(fiyat(), ad, icerik); }
    // Removes the files of the test before and the stored resume point. If that row stayed after
    // an interrupted run, the next Tumu.fiy could be entered part-way through and its first
    // records would be missing. Cards and the stored version are not reset.
    void temizle()
    {
        QDir(fiyat()).removeRecursively();
        d.Exec(QStringLiteral("DELETE FROM PARAMETRE WHERE PARAMETRE_ID = 'FiyatGuncellemeDevamNoktasi'"));
    }
    // Gives a new service on the shared connection at each call, so what passes from one call to
    // the next goes through the database and the folder. Tests that read the version before and
    // after a run keep one instance instead.
    TIegmGuncellemeService servis() { return TIegmGuncellemeService(*d.connection, fiyat(), klasor.path()); }
    // Gives 0 when no card has this as its first barcode, which the tests use as proof that no
    // card was created. A match in BARKOD_2 is not looked for.
    int stokId(const QString &barkod)
    {
        return d.Value(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = ?"), {barkod}).toInt();
    }
    // The sale price with the latest date, the higher ID deciding between equal dates. Today's
    // date plays no part, so a price dated in the future would be returned too. A card without a
    // sale price gives 0, the value failedMergesOneLogPerRun expects.
    double satisFiyati(int stok)
    {
        return d.Value(QStringLiteral("SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = 2 "
                                      "ORDER BY ISLEM_TARIHI DESC, ID DESC LIMIT 1"),
                       {stok})
            .toDouble();
    }

private Q_SLOTS:
    void initTestCase()
    {
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
    }
    // The connection in d is open on the database that shared owns, so it is closed before shared
    // lets go of it.
    void cleanupTestCase()
    {
        d.Close();
        shared.Close();
    }

    // Tumu.fiy first, its version line setting where the numbered files go
    // on; a missing file stops the chain and the version stays at the last
    // file applied.
    void filesApplyInOrderAndAGapStops()
    {
        temizle();
        const QDate t(2025, 2, 1);
        koy(QStringLiteral("Tumu.fiy"), fiyatYayini(179, {ilac("8680000000011", "ZİNCİR A", 100, t),
                                                    ilac("8680000000012", "ZİNCİR B", 50, t)}));
        koy(QStringLiteral("180.fiy"), fiyatYayini(180, {ilac("8680000000011", "ZİNCİR A", 110, t.addDays(10))}));
        koy(QStringLiteral("181.fiy"), fiyatYayini(181, {ilac("8680000000012", "ZİNCİR B", 55, t.addDays(20))}));
        // File 182 is left out on purpose and 183 carries a price of 99 for the second card. If
        // the chain jumped over the gap, that card would end at 99 instead of 55 and the version
        // at 183 instead of 181.
        koy(QStringLiteral("183.fiy"), fiyatYayini(183, {ilac("8680000000012", "ZİNCİR B", 99, t.addDays(30))}));
        auto s = servis();
        // A first argument of -1 starts with Tumu.fiy; a version number starts with the file after
        // it, as the repeat with 179 below shows by beginning at 180. The second argument is the
        // last number wanted, here 183, which the gap keeps out of reach.
        const auto sonuc = s.IceAktar(-1, 183);
        QCOMPARE(sonuc.Uygulanan, QStringList({"Tumu.fiy", "180.fiy", "181.fiy"}));
        QCOMPARE(sonuc.SonVersiyon, std::optional<int>(181));
        QCOMPARE(s.FiyatVersiyon(), 181);
        QCOMPARE(sonuc.YeniStokSayisi, 2);
        const int a = stokId(QStringLiteral("8680000000011"));
        const int b = stokId(QStringLiteral("8680000000012"));
        QCOMPARE(satisFiyati(a), 110.0);
        QCOMPARE(satisFiyati(b), 55.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT IEGM FROM STOK WHERE ID = ?"), {a}).toString(), QStringLiteral("T"));
        QCOMPARE(d.Value(QStringLiteral("SELECT KAMU_INDIRIMI FROM STOK WHERE ID = ?"), {a}).toDouble(), 11.0);
        QVERIFY(d.Value(QStringLiteral("SELECT MUADIL_GRUP_NO FROM STOK WHERE ID = ?"), {a}).toInt() > 0);
        // Two entries come from Tumu.fiy and one from each numbered file. Index 2 is therefore the
        // change in 180.fiy, from 100 to 110, a rise of 10 percent.
        QCOMPARE(sonuc.Fiyatlar.size(), 4);
        QCOMPARE(sonuc.Fiyatlar[2].Artis, 10);

        // The same files again: nothing changes price.
        const auto tekrar = servis().IceAktar(179, 181);
        QCOMPARE(tekrar.Uygulanan, QStringList({"180.fiy", "181.fiy"}));
        QCOMPARE(tekrar.Fiyatlar.size(), 0);
        QCOMPARE(tekrar.YeniStokSayisi, 0);
    }

    // A card named like a record of another barcode is renamed; a card that
    // carries the record's second barcode merges into the record's card.
    void nameClashAndMerge()
    {
        temizle();
        const int grup = d.Grup(QStringLiteral("ESKİ GRUP"));
        // This card has the record's name but neither of its barcodes, so it must stay a separate
        // product. The next card is the opposite case: another name, but its barcode is the
        // record's second one.
        const int adas = d.Urun(QStringLiteral("8680000000021"), QStringLiteral("ADAŞ İLAÇ"), grup);
        const int ikinci = d.Urun(QStringLiteral("8680000000099"), QStringLiteral("ELLE AÇILMIŞ"), grup);
        const QDateTime t = at(2025, 3, 1);
        // Gives the card that will disappear a movement of its own. After the merge that movement
        // must be found under the new card, which shows that history is carried over and not
        // deleted with the old card.
        d.Hareket(d.Fis(1, t), ikinci, 1, 1, 4, t);
        koy(QStringLiteral("Tumu.fiy"),
            fiyatYayini(190, {ilac("8680000000022", "ADAŞ İLAÇ", 20, QDate(2025, 3, 2), "8680000000099")}));
        const auto sonuc = servis().IceAktar(-1, 0);
        const int yeni = stokId(QStringLiteral("8680000000022"));
        QVERIFY(yeni > 0);
        // The old card keeps its name as a prefix and gets something after the space, which frees
        // the plain name for the record's card. What is appended is left open here.
        QVERIFY(d.Value(QStringLiteral("SELECT URUN_ADI FROM STOK WHERE ID = ?"), {adas}).toString().startsWith(
            QStringLiteral("ADAŞ İLAÇ ")));
        QCOMPARE(sonuc.BirlestirilenStokSayisi, 1);
        QVERIFY(sonuc.Birlestirilemeyen.isEmpty());
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK WHERE ID = ?"), {ikinci}).toInt(), 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = ?"), {yeni}).toInt(), 1);
        QCOMPARE(satisFiyati(yeni), 20.0);
        QVERIFY(d.OzetDogru());
    }

    // Failed merges of every file of a run land in one log; the record's
    // price is left alone.
    void failedMergesOneLogPerRun()
    {
        temizle();
        const int grup = d.Grup(QStringLiteral("KİLİTLİ GRUP"));
        const int k1 = d.Urun(QStringLiteral("8680000000031"), QStringLiteral("KİLİTLİ 1"), grup);
        const int k2 = d.Urun(QStringLiteral("8680000000032"), QStringLiteral("KİLİTLİ 2"), grup);
        // A merge ends by deleting the card merged away, so a trigger that refuses the delete
        // makes the merge fail late. The WHEN clause limits it to names beginning with KİLİTLİ,
        // and other cards can still be deleted.
        d.Exec(QStringLiteral("CREATE OR REPLACE FUNCTION test_kilit() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$ BEGIN RAISE EXCEPTION 'kilitli kart'; END $$"));
        d.Exec(QStringLiteral("CREATE TRIGGER TRG_KILIT BEFORE DELETE ON STOK FOR EACH ROW "
                              "WHEN (OLD.URUN_ADI LIKE 'KİLİTLİ%') EXECUTE FUNCTION test_kilit()"));
        koy(QStringLiteral("200.fiy"), fiyatYayini(200, {ilac("8680000000041", "RESMİ 1", 30, QDate(2025, 4, 1), "8680000000031")}));
        koy(QStringLiteral("201.fiy"), fiyatYayini(201, {ilac("8680000000042", "RESMİ 2", 40, QDate(2025, 4, 1), "8680000000032")}));
        // Logs of earlier runs may be in the folder already, so the test compares the count before
        // and after. Two files with one failed merge each must add exactly one log.
        const QStringList onceki = QDir(klasor.path()).entryList({QStringLiteral("BirleştirilemeyenStoklar_*.txt")});
        const auto sonuc = servis().IceAktar(199, 201);
        // Dropped before the first check, because a failing QCOMPARE leaves the function at once
        // and the trigger would stay in the shared database for the tests that follow.
        d.Exec(QStringLiteral("DROP TRIGGER TRG_KILIT ON STOK"));
        QCOMPARE(sonuc.Uygulanan.size(), 2);
        // The counter reads 2 although neither merge went through, so it includes failed merges.
        // Whether a merge succeeded has to be read from Birlestirilemeyen or its log.
        QCOMPARE(sonuc.BirlestirilenStokSayisi, 2);
        const QStringList loglar = QDir(klasor.path()).entryList({QStringLiteral("BirleştirilemeyenStoklar_*.txt")});
        QCOMPARE(loglar.size(), onceki.size() + 1);
        QFile log(sonuc.BirlestirilemeyenDosyasi);
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The checks below look for card numbers in square brackets, which are plain ASCII.
        // Decoding as Latin-1 is enough for them, whatever becomes of the Turkish letters in the
        // log.
        const QString metin = QString::fromLatin1(log.readAll());
        QVERIFY(metin.contains(QStringLiteral("[%1]").arg(k1)));
        QVERIFY(metin.contains(QStringLiteral("[%1]").arg(k2)));
        // Both cards kept everything, the new cards got no price from these records.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK WHERE ID IN (?, ?)"), {k1, k2}).toInt(), 2);
        QCOMPARE(satisFiyati(stokId(QStringLiteral("8680000000041"))), 0.0);
    }

    // A run that fails half-way through a file goes on, next time, after the
    // last committed step (20 records); the step that failed left nothing,
    // and the file's version is stored only at its end.
    void restartResumes()
    {
        temizle();
        auto s = servis();
        const int onceki = s.FiyatVersiyon();
        const QDate t(2025, 5, 1);
        QList<TFiyatDosyasiKaydi> kayitlar;
        // Record i costs 10 + i, apart from number 23, whose 666 sets off the trigger below. With
        // steps of 20 records the first step holds 1 to 20 and the second 21 to 24, so the failure
        // falls inside the second step after two of its records have been handled.
        for (int i = 1; i <= 24; ++i)
            kayitlar << ilac(QStringLiteral("86800001%1").arg(i, 5, 10, QLatin1Char('0')),
                             QStringLiteral("DEVAM %1").arg(i), i == 23 ? 666 : 10 + i, t);
        koy(QStringLiteral("Tumu.fiy"), fiyatYayini(300, kayitlar));
        d.Exec(QStringLiteral("CREATE OR REPLACE FUNCTION test_ariza() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$ BEGIN RAISE EXCEPTION 'ariza'; END $$"));
        d.Exec(QStringLiteral("CREATE TRIGGER TRG_FIYAT_ARIZA BEFORE INSERT ON STOK_FIYAT FOR EACH ROW "
                              "WHEN (NEW.FIYAT = 666) EXECUTE FUNCTION test_ariza()"));
        QVERIFY_THROWS_EXCEPTION(std::exception, s.IceAktar(-1, 0));
        d.Exec(QStringLiteral("DROP TRIGGER TRG_FIYAT_ARIZA ON STOK_FIYAT"));
        // An interrupted file must not count as applied. Had the version moved to 300 already, the
        // numbered files would go on from there with records 21 to 24 still missing.
        QCOMPARE(s.FiyatVersiyon(), onceki);
        // Indexes are one below the record numbers: index 19 is record 20 at 10 + 20 = 30, the
        // last of the committed step. Index 20 is record 21, handled before the failure, and its
        // absence shows that the whole step was rolled back.
        QCOMPARE(satisFiyati(stokId(kayitlar[19].Barkodlar[0])), 30.0); // the first step stands
        QCOMPARE(stokId(kayitlar[20].Barkodlar[0]), 0);                 // the failed step left nothing
        QCOMPARE(stokId(kayitlar[22].Barkodlar[0]), 0);

        // The trigger is gone and the file is unchanged, so the same call now picks up the stored
        // resume point. Starting over would list 24 cards in Stoklar instead of 4.
        const auto sonuc = s.IceAktar(-1, 0);
        QCOMPARE(sonuc.Stoklar.size(), 4); // records 21 to 24 only
        QCOMPARE(sonuc.Stoklar[0].Barkod, kayitlar[20].Barkodlar[0]);
        QCOMPARE(satisFiyati(stokId(kayitlar[22].Barkodlar[0])), 666.0);
        QCOMPARE(satisFiyati(stokId(kayitlar[23].Barkodlar[0])), 34.0);
        QCOMPARE(s.FiyatVersiyon(), 300);
    }

    // A record whose price or VAT rate is no number ("nan", "inf") is listed
    // as unreadable and skipped; the records around it and the file's
    // version are applied, and no such value reaches the database.
    void nonFiniteRecordsAreSkipped()
    {
        temizle();
        const QDate t(2025, 5, 10);
        // Each bad record is broken in one field and is valid otherwise, so the price check and
        // the VAT check are tried separately. Good records stand before and after them, which
        // shows that reading goes on past both.
        TFiyatDosyasiKaydi nanFiyat = ilac("8680000000071", "NAN FİYAT", 10, t);
        nanFiyat.Fiyat = std::numeric_limits<double>::quiet_NaN();
        TFiyatDosyasiKaydi sonsuzKdv = ilac("8680000000072", "SONSUZ KDV", 10, t);
        sonsuzKdv.KdvOrani = std::numeric_limits<double>::infinity();
        koy(QStringLiteral("Tumu.fiy"), fiyatYayini(310, {ilac("8680000000070", "ÖNCEKİ", 20, t), nanFiyat, sonsuzKdv,
                                                          ilac("8680000000073", "SONRAKİ", 30, t)}));
        auto s = servis();
        const auto sonuc = s.IceAktar(-1, 0);
        QCOMPARE(sonuc.Okunamayan.size(), 2);
        // Each reported line must begin with the file's name and the word for line, so that the
        // user can find the record in the file.
        for (const QString &satir : sonuc.Okunamayan)
            QVERIFY2(satir.startsWith(QStringLiteral("Tumu.fiy Satır ")), qPrintable(satir));
        QCOMPARE(satisFiyati(stokId(QStringLiteral("8680000000070"))), 20.0);
        QCOMPARE(satisFiyati(stokId(QStringLiteral("8680000000073"))), 30.0);
        QCOMPARE(stokId(QStringLiteral("8680000000071")), 0);
        QCOMPARE(stokId(QStringLiteral("8680000000072")), 0);
        QCOMPARE(s.FiyatVersiyon(), 310);
        // PostgreSQL treats NaN as equal to itself, unlike C++ arithmetic, so a plain IN list does
        // find a stored NaN.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT WHERE FIYAT IN ('NaN', 'Infinity', '-Infinity')"))
                     .toInt(),
                 0);
    }

    // A file made by the pharmacy's own writer (version 178 in its header)
    // applies its prices but never lowers the version.
    void writerFileKeepsTheVersion()
    {
        temizle();
        auto s = servis();
        const int onceki = s.FiyatVersiyon();
        // The test proves something only when the stored version is above the 178 in the header.
        // The files applied by the tests before this one have raised it to 310.
        QVERIFY(onceki > 178);
        koy(QStringLiteral("Tumu.fiy"), FiyatDosyasi::Yaz({ilac("8680000000061", "YAZAR", 12, QDate(2025, 6, 1))},
                                                          QDate(2025, 6, 1)));
        const auto sonuc = s.IceAktar(-1, 0);
        QCOMPARE(sonuc.Uygulanan.size(), 1);
        // SonVersiyon stays empty although one file was applied, so a caller must test it before
        // reading a number from it. An empty value does not mean that nothing was done.
        QVERIFY(!sonuc.SonVersiyon);
        QCOMPARE(s.FiyatVersiyon(), onceki);
        QCOMPARE(satisFiyati(stokId(QStringLiteral("8680000000061"))), 12.0);
    }

    // For goods outside the medicine group the run changes neither prices nor cards. A record with
    // a card is listed in Itriyat with the card's current price and the rate of change; one
    // without a card is listed in Bulunamayan with Id 0. The user's choice from such lists is
    // applied by OnerilenFiyatlariUygula and KartlariAc, tested below.
    void nonMedicineOnlyProposes()
    {
        temizle();
        const int grup = d.Grup(QStringLiteral("KOZMETİK"), 20, 2);
        const int var = d.Urun(QStringLiteral("8680000000071"), QStringLiteral("KREM"), grup, {{"KDV_ORANI", 20}});
        d.Fiyat(var, 2, at(2025, 1, 1), 80);
        auto krem = ilac("8680000000071", "KREM", 100, QDate(2025, 7, 1));
        krem.UrunGrubu = QStringLiteral("KOZMETİK");
        auto yok = ilac("8680000000072", "YOK", 5, QDate(2025, 7, 1));
        yok.UrunGrubu = QStringLiteral("KOZMETİK");
        koy(QStringLiteral("Tumu.fiy"), fiyatYayini(400, {krem, yok}));
        const auto sonuc = servis().IceAktar(-1, 0);
        QCOMPARE(sonuc.Itriyat.size(), 1);
        QCOMPARE(sonuc.Itriyat[0].Id, var);
        QCOMPARE(sonuc.Itriyat[0].Fiyat, 80.0);
        // The card costs 80 and the list says 100, so the rate is 20 / 80 = 25 percent. The card
        // must still cost 80 after the run.
        QCOMPARE(sonuc.Itriyat[0].ArtisOrani, 25);
        QCOMPARE(sonuc.Bulunamayan.size(), 1);
        QCOMPARE(sonuc.Bulunamayan[0].Id, 0);
        QCOMPARE(satisFiyati(var), 80.0);
        QCOMPARE(stokId(QStringLiteral("8680000000072")), 0);
    }

    // The chosen recommended prices: a drop is asked about while the box is
    // ticked; "Hayır" holds back the drop it answered, "Tümüne Hayır" every
    // later price, "Tümüne Evet" asks no more. Every product takes the new
    // VAT rate whatever the answer.
    void recommendedPricesFollowAnswers_data()
    {
        QTest::addColumn<bool>("onayli");
        QTest::addColumn<QList<int>>("cevaplar");
        QTest::addColumn<int>("soru");
        QTest::addColumn<QList<double>>("fiyatlar"); // drop, rise, drop
        // The expected prices belong to the pairs 100 to 80, 50 to 60 and 40 to 30. The rise in
        // the middle is not asked about, so two answers cover three products.
        QTest::newRow("evet") << true << QList<int>{mrYes, mrYes} << 2 << QList<double>{80, 60, 30};
        QTest::newRow("hayır") << true << QList<int>{mrNo, mrNo} << 2 << QList<double>{100, 60, 40};
        QTest::newRow("hayır sonra evet") << true << QList<int>{mrNo, mrYes} << 2 << QList<double>{100, 60, 30};
        // One refusal for all comes at the first product and also blocks the rise from 50 to 60,
        // which a plain refusal lets through. The second drop is then not asked about.
        QTest::newRow("tümüne hayır") << true << QList<int>{mrNoToAll} << 1 << QList<double>{100, 50, 40};
        QTest::newRow("tümüne evet") << true << QList<int>{mrYesToAll} << 1 << QList<double>{80, 60, 30};
        QTest::newRow("onaysız") << false << QList<int>{} << 0 << QList<double>{80, 60, 30};
    }
    void recommendedPricesFollowAnswers()
    {
        QFETCH(bool, onayli);
        QFETCH(QList<int>, cevaplar);
        QFETCH(int, soru);
        QFETCH(QList<double>, fiyatlar);
        // Each data row runs against the same database, so the counter goes into the group, the
        // names and the barcodes. Row 1, product 0 gives 86810, 0001 and 0000, a 13-digit barcode.
        static int seri = 0;
        ++seri;
        const int grup = d.Grup(QStringLiteral("ÖNERİ %1").arg(seri), 20, 2);
        QList<TFiyatDto> secili;
        QList<int> idler;
        const QList<QPair<double, double>> eskiYeni{{100, 80}, {50, 60}, {40, 30}};
        for (int i = 0; i < eskiYeni.size(); ++i) {
            const QString barkod = QStringLiteral("86810%1%2").arg(seri, 4, 10, QLatin1Char('0')).arg(i, 4, 10, QLatin1Char('0'));
            const int id = d.Urun(barkod, QStringLiteral("ÖNERİ %1 %2").arg(seri).arg(i), grup, {{"KDV_ORANI", 20}});
            d.Fiyat(id, 2, at(2025, 1, 1), eskiYeni[i].first);
            TFiyatDto dto;
            dto.Id = id;
            dto.Selected = true;
            dto.Barkodlar[0] = barkod;
            dto.UrunAdi = QStringLiteral("ÖNERİ %1").arg(i);
            dto.YeniFiyat = eskiYeni[i].second;
            dto.YeniKdvOran = 10;
            // Yesterday is later than the old price's date, so satisFiyati() returns the new price
            // if it was written and the old one if it was held back.
            dto.DegisimTarihi = QDate::currentDate().addDays(-1);
            secili << dto;
            idler << id;
        }
        kalmora::test::TRecordedInteraction kayit;
        for (const int c : cevaplar)
            kayit.Record->Answers.push_back(c);
        const QList<int> uygulanan = servis().OnerilenFiyatlariUygula(secili, onayli);
        const QStringList sorular = kayit.Record->Texts(QStringLiteral("question"));
        QCOMPARE(sorular.size(), soru);
        // The first product is a drop, so it is the first one asked about. The text takes the name
        // from the record, ÖNERİ 0, and not the longer name on the card, and shows both prices
        // with two decimals.
        if (soru > 0)
            QCOMPARE(sorular.first(), QStringLiteral("Fiyat Uyarısı|ÖNERİ 0 ürününe ait aktarılmak istenen fiyat [80.00],\r\n"
                                                     "kartındaki [100.00]\r\nBu şartlarda fiyatın değişmesini istiyor musunuz ?"));
        for (int i = 0; i < idler.size(); ++i) {
            QCOMPARE(satisFiyati(idler[i]), fiyatlar[i]);
            // The returned ids must be exactly the products whose price changed. A refused product
            // is left out, even though its VAT rate was updated, as the next check shows.
            QCOMPARE(uygulanan.contains(idler[i]), fiyatlar[i] == eskiYeni[i].second);
            QCOMPARE(d.Value(QStringLiteral("SELECT KDV_ORANI FROM STOK WHERE ID = ?"), {idler[i]}).toDouble(), 10.0);
        }
    }

    // Cards for records no product carries: named in Turkish upper case, in
    // the record's group with its VAT and profit rates, with the price from
    // the record's date; a barcode that got a card meanwhile is skipped.
    void cardsForUnknownRecords()
    {
        const int grup = d.Grup(QStringLiteral("PARFÜM"), 20, 2, 35);
        const int var = d.Urun(QStringLiteral("8681900000002"), QStringLiteral("ARADA AÇILDI"), grup);
        TFiyatDto yeni;
        yeni.Barkodlar[0] = QStringLiteral("8681900000001");
        yeni.Barkodlar[1] = QStringLiteral("8681900000009");
        yeni.UrunAdi = QStringLiteral("gül suyu");
        yeni.UrunGrubuStr = QStringLiteral("PARFÜM");
        yeni.YeniFiyat = 42.5;
        yeni.DegisimTarihi = QDate(2025, 6, 1);
        yeni.FirmaKodStr = QStringLiteral("FX");
        yeni.IEGM = false;
        // The copy drops both barcodes before taking its own. Otherwise it would still carry the
        // second barcode of the first record, and the two records would no longer be independent.
        TFiyatDto arada = yeni;
        arada.Barkodlar = {};
        arada.Barkodlar[0] = QStringLiteral("8681900000002");
        const QStringList acilan = servis().KartlariAc({yeni, arada});
        // The result holds the first barcodes of the cards opened, not their ids. The record whose
        // barcode already has a card is left out without an error, and that card stays the only
        // one with the barcode.
        QCOMPARE(acilan, QStringList{QStringLiteral("8681900000001")});
        const int id = stokId(QStringLiteral("8681900000001"));
        QVERIFY(id > 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT URUN_ADI FROM STOK WHERE ID = ?"), {id}).toString(), QStringLiteral("GÜL SUYU"));
        QCOMPARE(d.Value(QStringLiteral("SELECT BARKOD_2 FROM STOK WHERE ID = ?"), {id}).toString(), QStringLiteral("8681900000009"));
        QCOMPARE(d.Value(QStringLiteral("SELECT URUN_GRUBU_ID FROM STOK WHERE ID = ?"), {id}).toInt(), grup);
        QCOMPARE(d.Value(QStringLiteral("SELECT KDV_ORANI FROM STOK WHERE ID = ?"), {id}).toDouble(), 20.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT DURUM FROM STOK WHERE ID = ?"), {id}).toString(), QStringLiteral("T"));
        QCOMPARE(satisFiyati(id), 42.5);
        QCOMPARE(d.Value(QStringLiteral("SELECT ISLEM_TARIHI::date FROM STOK_FIYAT WHERE STOK_ID = ?"), {id}).toDate(),
                 QDate(2025, 6, 1));
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 = '8681900000002'")).toInt(), 1);
        QCOMPARE(stokId(QStringLiteral("8681900000002")), var);
    }

    // With the pharmacy's "leave the official list" flag a full list first
    // clears every card's flag (the list marks its own again) and the flag;
    // a numbered file alone clears nothing.
    void fullListClearsOfficialFlags()
    {
        temizle();
        const int eski = d.Urun(QStringLiteral("8681800000001"), QStringLiteral("ESKİ RESMİ"), 0, {{"IEGM", "T"}});
        TEczaneParametreleriService(*d.manager).UpdateParametre([](TEczaneParametreleri &p) { p.TumStoklariIEGMdenCikart = true; });
        koy(QStringLiteral("501.fiy"), fiyatYayini(501, {ilac("8681800000002", "YENİ RESMİ", 10, QDate(2025, 8, 1))}));
        // The flag is already set here, yet the old card must stay official: a numbered file holds
        // changes only, so a card missing from it has not left the list.
        servis().IceAktar(500, 501);
        QCOMPARE(d.Value(QStringLiteral("SELECT IEGM FROM STOK WHERE ID = ?"), {eski}).toString(), QStringLiteral("T"));
        koy(QStringLiteral("Tumu.fiy"), fiyatYayini(502, {ilac("8681800000002", "YENİ RESMİ", 10, QDate(2025, 8, 1))}));
        servis().IceAktar(-1, 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT IEGM FROM STOK WHERE ID = ?"), {eski}).toString(), QStringLiteral("F"));
        QCOMPARE(d.Value(QStringLiteral("SELECT IEGM FROM STOK WHERE BARKOD_1 = '8681800000002'")).toString(), QStringLiteral("T"));
        // A new manager on the same connection loads the parameters from the database, so the
        // check does not depend on an object that d.manager may already hold.
        kalmora::orm::ObjectManager taze(*d.connection);
        QVERIFY(!TEczaneParametreleriService(taze).LoadParametre()->TumStoklariIEGMdenCikart);
    }

    void increaseRate_data()
    {
        QTest::addColumn<double>("eski");
        QTest::addColumn<double>("yeni");
        QTest::addColumn<int>("oran");
        QTest::newRow("rise") << 80.0 << 100.0 << 25;
        // The expected -25 is the fall of 20 taken over the new price of 80, not over the old 100.
        // A rise and its reverse thus have the same size with opposite signs.
        QTest::newRow("drop") << 100.0 << 80.0 << -25;
        // The change is 1 / 200 = 0.5 percent, exactly halfway, and goes to the even neighbour 0.
        // Rounding halves up would give 1. In the next row an old price of 0 gives 0 instead of a
        // division by zero.
        QTest::newRow("half to even") << 200.0 << 201.0 << 0;
        QTest::newRow("no old price") << 0.0 << 10.0 << 0;
    }
    void increaseRate()
    {
        QFETCH(double, eski);
        QFETCH(double, yeni);
        QFETCH(int, oran);
        QCOMPARE(TIegmGuncellemeService::ArtisOrani(eski, yeni), oran);
    }

    // Numbered files from the server: each whole and matching its digest,
    // in order; a 404 ends the chain, a file that keeps failing stops it
    // after a bounded number of tries.
    // The server's address is a program setting; a missing or unusable one
    // is refused with a message, never guessed.
    void serverAddressSetting_data()
    {
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<QString>("adres");
        // Spaces around the address are trimmed. An empty expected address in the rows below means
        // that the setting must be refused: nothing entered, no scheme, or a scheme other than
        // http and https.
        QTest::newRow("yerel") << " http://127.0.0.1:8080/ " << "http://127.0.0.1:8080/";
        QTest::newRow("https") << "https://fiyat.example.com" << "https://fiyat.example.com";
        QTest::newRow("bos") << "" << "";
        QTest::newRow("sema yok") << "fiyat.example.com" << "";
        QTest::newRow("ftp") << "ftp://127.0.0.1/" << "";
    }
    void serverAddressSetting()
    {
        QFETCH(QString, ayar);
        QFETCH(QString, adres);
        Tools::WriteProgramAyarIni(TFiyatSunucusu::AdresAyari, ayar);
        if (adres.isEmpty())
            QVERIFY_THROWS_EXCEPTION(Exception, TFiyatSunucusu::AyarliAdres());
        else
            QCOMPARE(TFiyatSunucusu::AyarliAdres(), QUrl(adres));
        // The setting is written to the program's own settings and outlives the data row, so it is
        // emptied again at the end.
        Tools::WriteProgramAyarIni(TFiyatSunucusu::AdresAyari, QString());
    }

    // Runs the downloader against a local server whose answers are replaced step by step, so each
    // stage builds on the one before. The start version passed in decides which file is asked for
    // first: 179 asks for 180, and 181 asks for 182, the file used for all the failures.
    void downloads()
    {
        temizle();
        kalmora::test::ServerThread thread;
        CannedServer &srv = thread.server();
        const QString dosya = Tools::GetFLWebFiyat() + QStringLiteral("yenioto/");
        const QString md5 = Tools::FLWebFiyatMd5() + QStringLiteral("yenioto/");
        // The files hold no records. The downloader compares bytes with a digest, and the price
        // list is not applied here, so the version line alone is enough.
        const QByteArray f180 = fiyatYayini(180, {}), f181 = fiyatYayini(181, {}), f182 = fiyatYayini(182, {});
        srv.setAnswer(dosya + "180.fiy", {200, f180, -1});
        // The digests come in two shapes, in upper or mixed form with a line end for 180 and in
        // lower case without one for 181. Both must match, so the comparison has to ignore case
        // and surrounding white space.
        srv.setAnswer(md5 + "180.fiy", {200, TFiyatSunucusu::Md5Of(f180).toLatin1() + "\n", -1});
        srv.setAnswer(dosya + "181.fiy", {200, f181, -1});
        srv.setAnswer(md5 + "181.fiy", {200, TFiyatSunucusu::Md5Of(f181).toLower().toLatin1(), -1});
        const TFiyatSunucusu sunucu(QUrl(srv.url(QString())), 3, 5000);
        auto s = servis();
        QCOMPARE(s.NumaraliDosyalariIndir(sunucu, 179), 181); // 182 is not there (404)
        QVERIFY(QFile::exists(QDir(fiyat()).filePath(QStringLiteral("181.fiy"))));

        // A digest that never matches: three tries, then a clear failure; the file is not kept.
        srv.setAnswer(dosya + "182.fiy", {200, f182, -1});
        srv.setAnswer(md5 + "182.fiy", {200, QByteArray(32, 'A'), -1});
        // 182.fiy was already requested once when the chain ended with a 404, so the tries are
        // counted as a difference. The 3 expected below is the number of tries given to the
        // TFiyatSunucusu constructor.
        const int istekler = srv.requestCount(dosya + "182.fiy");
        try {
            s.NumaraliDosyalariIndir(sunucu, 181);
            QFAIL("no error");
        } catch (const Exception &e) {
            QVERIFY(e.Message().contains(QStringLiteral("182.fiy")));
            QVERIFY(e.Message().contains(QStringLiteral("MD5")));
        }
        QCOMPARE(srv.requestCount(dosya + "182.fiy") - istekler, 3);
        QVERIFY(!QFile::exists(QDir(fiyat()).filePath(QStringLiteral("182.fiy"))));

        // A truncated body and an error page are never taken.
        srv.setAnswer(md5 + "182.fiy", {200, TFiyatSunucusu::Md5Of(f182).toLatin1(), -1});
        // Sends 10 bytes while announcing the full length. The digest on the server is the right
        // one at this point, so the refusal is due to the short body alone.
        srv.setAnswer(dosya + "182.fiy", {200, f182.left(10), f182.size()});
        QVERIFY_THROWS_EXCEPTION(Exception, s.NumaraliDosyalariIndir(sunucu, 181));
        srv.setAnswer(dosya + "182.fiy", {500, "<html>hata</html>", -1});
        QVERIFY_THROWS_EXCEPTION(Exception, s.NumaraliDosyalariIndir(sunucu, 181));
        QVERIFY(!QFile::exists(QDir(fiyat()).filePath(QStringLiteral("182.fiy"))));
        // The server answers "<BR />" for a file it does not have a digest for.
        srv.setAnswer(dosya + "182.fiy", {200, f182, -1});
        // With the whole file available again, a digest answer that is no digest must still stop
        // the download. An unverified file is not accepted merely because there is nothing to
        // compare it with.
        srv.setAnswer(md5 + "182.fiy", {200, "<BR />", -1});
        QVERIFY_THROWS_EXCEPTION(Exception, s.NumaraliDosyalariIndir(sunucu, 181));
    }

    // A reference list applies in one transaction or not at all; lines that
    // cannot be read are skipped and reported.
    void referenceLists()
    {
        temizle();
        const int grup = d.Grup(QStringLiteral("LİSTE GRUBU"));
        const int a = d.Urun(QStringLiteral("8680000000081"), QStringLiteral("LİSTE A"), grup, {{"KDV_ORANI", 18}});
        const int b = d.Urun(QStringLiteral("8680000000082"), QStringLiteral("LİSTE B"), grup, {{"KDV_ORANI", 18}});
        kalmora::test::ServerThread thread;
        CannedServer &srv = thread.server();
        // The heading is passed over without a report. Of the four lines after it one is good; the
        // others have a rate that is no number, no brackets at all, and a negative rate, which
        // makes the three reported lines. The second card appears in two of those, so it must keep
        // its 18.
        const QByteArray kdv = "BARKOD KDV\r\n[8680000000081][20]\r\n[8680000000082][ab]\r\nbozuk satır\r\n[8680000000082][-1]\r\n";
        const QString yol = Tools::GetFLWebFiyat() + QStringLiteral("stokkdvliste.txt");
        const QString md5 = Tools::FLWebFiyatMd5() + QStringLiteral("stokkdvliste.txt");
        srv.setAnswer(yol, {200, kdv, -1});
        srv.setAnswer(md5, {200, TFiyatSunucusu::Md5Of(kdv).toLatin1(), -1});
        const TFiyatSunucusu sunucu(QUrl(srv.url(QString())), 2, 5000);
        const QStringList okunamayan = servis().StokKdvListesiniUygula(sunucu);
        QCOMPARE(okunamayan.size(), 3);
        QCOMPARE(d.Value(QStringLiteral("SELECT KDV_ORANI FROM STOK WHERE ID = ?"), {a}).toDouble(), 20.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT KDV_ORANI FROM STOK WHERE ID = ?"), {b}).toDouble(), 18.0);

        // Digest mismatch: nothing changes.
        d.Exec(QStringLiteral("UPDATE STOK SET KDV_ORANI = 18 WHERE ID = ?"), {a});
        srv.setAnswer(md5, {200, QByteArray(32, 'B'), -1});
        QVERIFY_THROWS_EXCEPTION(Exception, servis().StokKdvListesiniUygula(sunucu));
        QCOMPARE(d.Value(QStringLiteral("SELECT KDV_ORANI FROM STOK WHERE ID = ?"), {a}).toDouble(), 18.0);

        // The coloured-prescription list clears every warning first, in the same transaction.
        const QByteArray renkli = "BARKOD TUR\r\n[8680000000081][1]\r\n[8680000000082][9]\r\n";
        srv.setAnswer(Tools::GetFLWebFiyat() + QStringLiteral("renklireceteliste.txt"), {200, renkli, -1});
        srv.setAnswer(Tools::FLWebFiyatMd5() + QStringLiteral("renklireceteliste.txt"),
                      {200, TFiyatSunucusu::Md5Of(renkli).toLatin1(), -1});
        // One line has an unknown kind, yet the call does not fail: the line is returned and the
        // other one is applied. Only a failure of the download or the transaction discards the
        // whole list.
        const QStringList renkliHata = servis().RenkliReceteListesiniUygula(sunucu);
        QCOMPARE(renkliHata.size(), 1); // kind 9 does not exist
        QCOMPARE(d.Value(QStringLiteral("SELECT RRECETE_UYARI_TIP FROM STOK WHERE ID = ?"), {a}).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestIegmGuncelleme)
#include "tst_iegmguncelleme.moc"
