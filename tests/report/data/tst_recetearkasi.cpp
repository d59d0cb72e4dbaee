/*
 * Fills a small database, asks the service for one prescription once, and checks that answer field
 * by field. The setup writes groups, products, parties, two documents, their lines and the packs,
 * and keeps the answer in a member that the field checks only read. Fields are looked up by name
 * through the service's own field list, so those checks rely on the case that compares this list
 * with the returned columns. The last case calls the service again for documents that must give no
 * rows.
 */
#include "report/data/GetReceteArkasiService.h"

#include "platform/orm/Connection.h"
#include "tests/db/ListsFixture.h"
#include "tests/db/ObjectsDatabase.h"

#include <QtTest>

using kalmora::test::RowWriter;

// The back print of a prescription through its list service: which lines
// are rows and in which order, the shares by the product's payment kind,
// the yes/no and kind texts, the document totals and the packs' texts.
class TestReceteArkasi : public QObject {
    Q_OBJECT

    enum : int { Arveles = 1, Duofilm = 2, Krem = 3, Bko = 4, ArvelesFort = 5 };
    // Ids that land in one table must differ: 300 to 302 all become CARIBASE rows, 50 and 51
    // STOK_FIS rows, and 400 to 402 GRUP rows.
    enum : int { Hasta = 300, Doktor = 301, Kurum = 302, Recete = 50, SadeceHasta = 51, Tablet = 400, Izmir = 401,
                 Konak = 402 };

private slots:
    void initTestCase();
    void alanlar();
    void satirlar_data();
    void satirlar();
    void hastaninOdedigiSatirlarYok_data();
    void hastaninOdedigiSatirlarYok();

private:
    // An unknown name gives index -1, and value() answers a missing row or column with an empty
    // QVariant instead of asserting. An empty QVariant reads as 0, which is why satirlar checks
    // the name before it calls this.
    QVariant deger(int aSatir, const QString &aAlan) const
    {
        const int k = TGetReceteArkasiService::Alanlar().indexOf(aAlan);
        return m_sonuc.Satirlar.value(aSatir).value(k);
    }

    QSqlDatabase m_db;
    std::unique_ptr<kalmora::orm::Connection> m_connection;
    TRaporVeriSeti m_sonuc;
};

void TestReceteArkasi::initTestCase()
{
    m_db = kalmora::test::objectsDatabase();
    m_connection = std::make_unique<kalmora::orm::Connection>(m_db);
    RowWriter w(m_db);
    w.insert("GRUP", {{"ID", Tablet}, {"GRUP_TYPE", "S_FFM"}, {"KOD", "T"}, {"ACIKLAMA", "TABLET"}});
    w.insert("GRUP", {{"ID", Izmir}, {"GRUP_TYPE", "SEHIR"}, {"KOD", "35"}, {"ACIKLAMA", "İZMİR"}});
    w.insert("GRUP", {{"ID", Konak}, {"GRUP_TYPE", "ILCE"}, {"KOD", "K"}, {"ACIKLAMA", "KONAK"}});
    // The id becomes the last digit of the barcode and so has to stay a single digit: Arveles, id
    // 1, gets 8690000000011, the barcode its packs carry below. Only Arveles has a pharmaceutical
    // form; the others store NULL.
    const auto urun = [&](int id, const QString &ad, int hesapTipi, double kamu) {
        w.insert("STOK", {{"ID", id}, {"URUN_ADI", ad}, {"BARKOD_1", QStringLiteral("869000000001%1").arg(id)},
                          {"DURUM", "T"}, {"RECETE_HESAP_TIPI", hesapTipi}, {"KAMU_INDIRIMI", kamu},
                          {"FARMASOTIK_FORM_ID", id == Arveles ? QVariant(Tablet) : QVariant()}});
    };
    // The third argument is the payment kind that decides the amount column: 1 drug, 2 special
    // share, 3 budget. Kind 4 is paid by the patient and gives no row.
    urun(Arveles, QStringLiteral("ARVELES"), 1, 11);
    urun(Duofilm, QStringLiteral("DUOFİLM"), 2, 0);
    urun(Krem, QStringLiteral("KREM"), 4, 0);
    urun(Bko, QStringLiteral("BKO ÜRÜN"), 3, 0);
    urun(ArvelesFort, QStringLiteral("ARVELES FORT"), 1, 0);
    for (int id : {Hasta, Doktor, Kurum})
        w.insert("CARIBASE", {{"ID", id}, {"KOD", QString::number(id)}, {"DURUM", "T"}});
    w.insert("HASTA", {{"CARI_ID", Hasta}, {"ADI", "İSMAİL"}, {"SOYADI", "O'NEİL"}, {"TC_KIMLIK_NO", "12345678901"},
                       {"GSM", "5330000000"}, {"HASTA_TIPI", 2}, {"SEHIR_ID", Izmir}, {"ILCE_ID", Konak}});
    w.insert("DOKTOR", {{"CARI_ID", Doktor}, {"ADI", "AYŞE"}, {"SOYADI", "IŞIK"}});
    // The rates all differ, so a value taken from the wrong column shows. The patient is retired,
    // so 10 and 20 are expected as shares and not the working patient's 1.
    w.insert("KURUM", {{"CARI_ID", Kurum}, {"ADI", "SGK"}, {"ILAC_KURUMA_INDIRIM", 5.0}, {"OZEL_KURUMA_INDIRIM", 7.0},
                       {"ILAC_EMEKLI_HKP", 10.0}, {"OZEL_EMEKLI_HKP", 20.0}, {"ILAC_CALISAN_HKP", 1.0},
                       {"FFKURUMDAN_AL", "T"}, {"REC_KAREKOD_GOSTER", "T"}, {"DOK_KURUM_FIYAT", "F"}});
    // Both documents get the same header and parties; that the second one prints no rows can
    // therefore only come from its lines.
    for (int fis : {Recete, SadeceHasta}) {
        w.insert("STOK_FIS", {{"ID", fis}, {"FIS_TIPI", 3}, {"TARIH", QDateTime(QDate(2024, 3, 10), QTime(12, 0))},
                              {"NO", QString::number(fis)}});
        w.insert("RECETE", {{"STOK_FIS_ID", fis}, {"HASTA_CARI_ID", Hasta}, {"KURUM_CARI_ID", Kurum},
                            {"DOKTOR_CARI_ID", Doktor}, {"ISLEM_NO", QStringLiteral("IS%1").arg(fis)}, {"RAPORLU", "T"},
                            {"SGK_RECETESI", "F"}, {"FFKURUMDAN_AL", "T"}, {"HKP_HASTADAN", "F"}, {"RECETE_TURU", 2},
                            {"RECETE_ALT_TURU", 1}, {"REC_HASTA_TIPI", 2}, {"TESLIM_YAKINLIK", 2}, {"ITS_BILDIRIM", ""}});
    }
    int next = 1;
    // Writes one line and returns its id, which the packs need as their movement. The institution
    // price is set 3 below the sale price, so a line of 15 would show 12 if the wrong price were
    // read.
    const auto satir = [&](int fis, int stok, double miktar, double fiyat, double kdv, const char *raporlu,
                           QVariant yazilan = {}) {
        const int id = next++;
        w.insert("STOK_HAREKET", {{"ID", id}, {"STOK_FIS_ID", fis}, {"FIS_TIPI", 3}, {"HAREKET_TIPI", 2},
                                  {"STOK_ID", stok}, {"ISLEM_TARIHI", QDateTime(QDate(2024, 3, 10), QTime(12, 0))},
                                  {"MIKTAR", miktar}, {"FIYAT", fiyat}, {"BRUT_FIYAT", fiyat}, {"KURUM_FIYAT", fiyat - 3},
                                  {"TUTAR", miktar * fiyat}, {"CIKAN", miktar}, {"KDV_ORANI", kdv}, {"GECICI", "F"},
                                  {"RAPORLU_ILAC", raporlu}, {"FIYAT_FARKI", 3.0}, {"REC_YAZILAN_STOK_ID", yazilan}});
        return id;
    };
    // The only line with a different prescribed product, hence the expected count of 1. The lines
    // are written in an order other than the one expected back, so the sorting is really tested.
    const int arveles = satir(Recete, Arveles, 2, 15, 10, "F", ArvelesFort);
    satir(Recete, Duofilm, 1, 30, 20, "T");
    satir(Recete, Krem, 1, 9, 0, "F");
    satir(Recete, Bko, 1, 8, 0, "F");
    satir(SadeceHasta, Krem, 1, 9, 0, "F");
    // Two packs of the first line, the second one notified.
    for (int i : {1, 2}) {
        w.insert("SERI_MIAD", {{"ID", i}, {"STOK_ID", Arveles}, {"BARKOD", "8690000000011"},
                               {"SERI_NO", QStringLiteral("S%1").arg(i)}, {"PARTI_NO", "P1"},
                               {"MIAD_TARIHI", QDateTime(QDate(2027, 3, 5), QTime(0, 0))}});
        w.insert("SERI_MIAD_HAREKET", {{"ID", i}, {"SERI_MIAD_ID", i}, {"STOK_HAREKET_ID", arveles},
                                       {"HAREKET_FIS_TIPI", 3}, {"HAREKET_TIPI", 2}, {"ITSBILDIRIM", i == 2 ? "T" : "F"}});
    }
    // Has to come after all the inserts, because the answer is read once and not refreshed.
    m_sonuc = TGetReceteArkasiService(*m_connection).GetReceteArkasi(Recete);
}

void TestReceteArkasi::alanlar()
{
    // The rows carry the print fields under the row class's names, in order.
    const QStringList alanlar = TGetReceteArkasiService::Alanlar();
    // The sizes are compared first, so at(i) in the loop stays within both lists.
    QCOMPARE(m_sonuc.Alanlar.size(), alanlar.size());
    for (int i = 0; i < alanlar.size(); ++i)
        QCOMPARE(m_sonuc.Alanlar.at(i).Adi, alanlar.at(i));
    QCOMPARE(m_sonuc.Satirlar.size(), 3);
}

void TestReceteArkasi::satirlar_data()
{
    QTest::addColumn<int>("satir");
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QVariant>("beklenen");
    // The expected value travels as a QVariant, which lets one column hold both texts and numbers.
    const auto r = [](const char *ad, int satir, const char *alan, QVariant v) {
        QTest::newRow(ad) << satir << QString::fromLatin1(alan) << v;
    };
    // Reported lines first, then by ascending VAT; the patient-paid line is left out.
    r("first: the reported line", 0, "Satir_Ilac_Adi", QStringLiteral("DUOFİLM"));
    r("then VAT 0", 1, "Satir_Ilac_Adi", QStringLiteral("BKO ÜRÜN"));
    r("then VAT 10", 2, "Satir_Ilac_Adi", QStringLiteral("ARVELES"));
    // Id counts from 1 in print order, so row index 2 carries 3.
    r("numbered in that order", 2, "Id", 3);
    r("reported text", 0, "Satir_Rapor_Durumu", QStringLiteral("Rapor Dahili"));
    r("unreported text", 2, "Satir_Rapor_Durumu", QStringLiteral("Rapor Harici"));
    // The amounts go to the column of the product's payment kind.
    r("drug amount: price × quantity", 2, "Satir_Ilac_Tutari", 30.0);
    r("no special share on a drug", 2, "Satir_OKP_Tutari", 0.0);
    r("special share amount", 0, "Satir_OKP_Tutari", 30.0);
    r("budget amount", 1, "Satir_BKO_Tutari", 8.0);
    r("not social security: the sale price", 2, "Satir_Recete_Fiyati", 15.0);
    r("price difference from the institution", 2, "Satir_Fiyat_Farki_Ilac", 3.0);
    r("price difference of another kind is 0", 2, "Satir_Fiyat_Farki_OKP", 0.0);
    // The text joins the product's public discount with the institution's rate for that kind: 11
    // and 5 for the drug, 0 and 7 for the special share.
    r("discount text of a drug", 2, "Satir_Iskonto_Orani", QStringLiteral("11+5"));
    r("discount text of a special share", 0, "Satir_Iskonto_Orani", QStringLiteral("0+7"));
    r("pharmaceutical form", 2, "Satir_Ilac_Formu", QStringLiteral("TABLET"));
    r("prescribed product", 2, "SatirMuadilAdi", QStringLiteral("ARVELES FORT"));
    r("lines with a prescribed product", 0, "ReceteMuadilSayisi", 1);
    // The packs of a line, in movement order.
    r("pack count", 2, "Satir_Karekod_Sayisi", 2);
    // Each pack reads 01, a 0 and the barcode, 21 and the serial, 17 and the expiry, 10 and the
    // lot, then a blank. For the first pack that is 01 08690000000011 21 S1 17 202735 10 P1, with
    // 5 March 2027 written as year, month and day without filling zeros.
    r("pack texts", 2, "Satir_Karekod_Bilgileri",
      QStringLiteral("010869000000001121S1172027351" "0P1 010869000000001121S2172027351" "0P1 "));
    // One word and a blank for each pack, in the same order as the pack texts; only the second
    // pack was notified.
    r("notifications", 2, "Satir_Karekod_ITS_Bildirimleri", QStringLiteral("Hayır Evet "));
    r("a line without packs", 0, "Satir_Karekod_Sayisi", 0);
    // The document and its parties, on every row.
    r("patient's surname with a quote", 1, "Hasta_Soyadi", QStringLiteral("O'NEİL"));
    r("patient's city", 1, "Hasta_Sehir", QStringLiteral("İZMİR"));
    r("patient's district", 1, "Hasta_Ilce", QStringLiteral("KONAK"));
    r("doctor", 1, "Doktor_Soyadi", QStringLiteral("IŞIK"));
    r("institution", 1, "Kurum_Adi", QStringLiteral("SGK"));
    r("kind", 0, "Recete_Turu", QStringLiteral("Yeşil"));
    r("sub-kind", 0, "Recete_Alt_Turu", QStringLiteral("Normal"));
    r("patient kind", 0, "Recete_Hasta_Tipi", QStringLiteral("Emekli"));
    r("receiver", 0, "Recete_Teslim_Alanin_Yakinlik_Durumu", QStringLiteral("Yakını"));
    r("reported: yes", 0, "Recete_Raporlu", QStringLiteral("Evet"));
    r("social security: no", 0, "Recete_SGK_Recetesi", QStringLiteral("Hayır"));
    // An empty value gives the word in capitals, unlike the Hayır of the other yes/no fields.
    r("empty notification", 0, "Recete_ITS_Bildirimi", QStringLiteral("HAYIR"));
    r("data-matrix shown", 0, "Recete_Arkasi_Karekod_Detaylari", QStringLiteral("Görüntüleniyor"));
    // The totals cover the patient-paid line too, although it has no row: 4 lines against 3 rows,
    // and a quantity of 2 + 1 + 1 + 1 = 5.
    r("every line counts", 0, "Recete_Kalem_Sayisi", 4);
    r("every line's quantity", 0, "Recete_Ilac_Miktari", 5.0);
    r("reported lines", 0, "Recete_Rapor_Dahili_Ilac_Sayisi", 1);
    r("unreported lines", 0, "Recete_Rapor_Harici_Ilac_Sayisi", 3);
    r("drug discount rate", 0, "Recete_Eczaci_Indirim_Orani_Ilac", 5.0);
    r("special discount rate", 0, "Recete_Eczaci_Indirim_Orani_OKP", 7.0);
    r("retired patient's drug share", 0, "Recete_Katilim_Payi_Ilac", 10.0);
    r("retired patient's special share", 0, "Recete_Katilim_Payi_OKP", 20.0);
    r("budget share as the drug's", 0, "Recete_Katilim_Payi_BKO", 10.0);
}

void TestReceteArkasi::satirlar()
{
    QFETCH(int, satir);
    QFETCH(QString, alan);
    QFETCH(QVariant, beklenen);
    QVERIFY2(TGetReceteArkasiService::Alanlar().contains(alan), qPrintable(alan));
    const QVariant v = deger(satir, alan);
    // Numbers are compared as doubles, so an expected int matches whatever numeric type the
    // service returns; comparing the QVariants themselves would bring their types into it.
    if (beklenen.typeId() == QMetaType::QString)
        QCOMPARE(v.toString(), beklenen.toString());
    else
        QCOMPARE(v.toDouble(), beklenen.toDouble());
}

void TestReceteArkasi::hastaninOdedigiSatirlarYok_data()
{
    QTest::addColumn<int>("fis");
    // The cast is needed because a data row takes only values of the column's declared type, and
    // an unnamed enum is not int.
    QTest::newRow("every line paid by the patient") << int(SadeceHasta);
    QTest::newRow("no such prescription") << 99999;
}

void TestReceteArkasi::hastaninOdedigiSatirlarYok()
{
    QFETCH(int, fis);
    const TRaporVeriSeti v = TGetReceteArkasiService(*m_connection).GetReceteArkasi(fis);
    QCOMPARE(v.Satirlar.size(), 0);
    // An empty answer still carries the full field list, so a caller can rely on the columns
    // without looking at the rows first.
    QCOMPARE(v.Alanlar.size(), TGetReceteArkasiService::Alanlar().size());
}

QTEST_GUILESS_MAIN(TestReceteArkasi)
#include "tst_recetearkasi.moc"
