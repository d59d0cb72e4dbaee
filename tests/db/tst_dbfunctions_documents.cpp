// Document, serial and prescription functions of the database objects script,
// on a small fixture: a purchase with serials in, a retail sale, prescriptions
// with reported lines, equivalents, an injector and a patient-paid product,
// payments, an issued invoice's collections and the older program's
// prescriptions.

#include "tests/db/ListsFixture.h"

#include <QtTest>

using namespace kalmora::test;

namespace {

namespace id {
// lookup rows
constexpr int Sehir = 11, Ilce = 12, Ulke = 13, Tablet = 14;
// cards
constexpr int Ayse = 201, Mehmet = 202, Sgk = 203, DrAli = 204, Depo = 205;
// Patient ids in the older tables. Ayse's card carries hers in FB_ID, which links both sets of
// prescriptions; Mehmet's card has FB_ID 0, so 802 occurs just in the older prescription 7003.
constexpr int AyseFb = 801, MehmetFb = 802;
// products
constexpr int Parol = 301, Krem = 302, Enjektor = 303, Kolonya = 304, Orijinal = 305;
// Product ids in the older tables, stored in STOK.FB_ID. The values 601 to 603 also occur as
// serial ids below; they belong to different tables and do not meet.
constexpr int ParolFb = 601, KremFb = 602, EnjektorFb = 603;
// documents
constexpr int Alis = 401, Perakende = 402, Recete1 = 403, BorcIlac = 404, AlisIade = 405,
              NumarasizAlis = 406, Takas = 407, Recete2 = 408, EnjektorAlis = 410,
              HastaOderRecete = 411, BosFis = 412, StokGiris = 413, KartliSatis = 414,
              SatisIade = 415;
// serials
constexpr int Seri1 = 601, Seri2 = 602, Seri3 = 603, Seri4 = 604, HareketsizSeri = 605;
// issued invoices
constexpr int ResmiFatura1 = 901, ResmiFatura2 = 902;
}

// The names that test expressions may use in braces. Constants such as DrAli, Kolonya and Seri4
// are not listed; an expression using one would keep its braces and be rejected by the server as a
// syntax error, so add a constant here before using it.
const QMap<QString, int> &names()
{
    static const QMap<QString, int> map{
        {"Ayse", id::Ayse}, {"Mehmet", id::Mehmet}, {"Sgk", id::Sgk}, {"Depo", id::Depo},
        {"AyseFb", id::AyseFb}, {"MehmetFb", id::MehmetFb},
        {"Parol", id::Parol}, {"Krem", id::Krem}, {"Enjektor", id::Enjektor},
        {"ParolFb", id::ParolFb}, {"KremFb", id::KremFb},
        {"Alis", id::Alis}, {"Perakende", id::Perakende}, {"Recete1", id::Recete1},
        {"BorcIlac", id::BorcIlac}, {"AlisIade", id::AlisIade}, {"NumarasizAlis", id::NumarasizAlis},
        {"Takas", id::Takas}, {"Recete2", id::Recete2}, {"EnjektorAlis", id::EnjektorAlis},
        {"HastaOderRecete", id::HastaOderRecete}, {"BosFis", id::BosFis},
        {"StokGiris", id::StokGiris}, {"KartliSatis", id::KartliSatis}, {"SatisIade", id::SatisIade},
        {"Seri1", id::Seri1}, {"Seri2", id::Seri2}, {"Seri3", id::Seri3},
        {"HareketsizSeri", id::HareketsizSeri},
        {"ResmiFatura1", id::ResmiFatura1}, {"ResmiFatura2", id::ResmiFatura2},
    };
    return map;
}

// "{Ayse}" in a test expression stands for the fixture id of that row.
QString withIds(QString sql)
{
    // The braces are part of the searched text, so {Parol} cannot match inside {ParolFb} and the
    // order of replacement does not matter.
    for (auto it = names().cbegin(); it != names().cend(); ++it)
        sql.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), QString::number(it.value()));
    return sql;
}

// An account takes two rows with one id: the common part in CARIBASE and the details in the given
// table, joined by CARI_ID. The map is taken by value, so adding the id does not change the
// caller's copy. An fbId of 0 means no counterpart in the older tables.
void addCari(RowWriter &w, const QString &table, int cariId, QVariantMap own, int fbId = 0)
{
    w.insert("CARIBASE", {{"ID", cariId}, {"KOD", QString("C%1").arg(cariId)}, {"DURUM", "T"},
                          {"FB_ID", fbId}});
    own.insert("CARI_ID", cariId);
    w.insert(table, own);
}

// hesapTipi decides where GetReceteArkasi puts a line's amount: 1 goes to the ILAC columns, 2 to
// OKP, 3 to BKO, and 4 keeps the product off the printed lines. kamu becomes the first half of the
// printed discount, as in "11+10". Without a formId the form column is NULL.
void addStok(RowWriter &w, int stokId, const QString &adi, int hesapTipi, bool enjektor,
             double kamu, int fbId, QVariant formId = QVariant())
{
    w.insert("STOK", {{"ID", stokId}, {"URUN_ADI", adi}, {"BARKOD_1", QString("869%1").arg(stokId)},
                      {"RECETE_HESAP_TIPI", hesapTipi}, {"ENJEKTOR", enjektor ? "T" : "F"},
                      {"KAMU_INDIRIMI", kamu}, {"FB_ID", fbId}, {"KDV_ORANI", 10.0},
                      {"KAR_ORANI", 20.0}, {"DURUM", "T"}, {"FARMASOTIK_FORM_ID", formId}});
}

// Every document gets the same date; the dates that matter to the tests are on its lines. A
// modifier of 0 means nobody changed the document, and GetFisSonKullaniciId then answers with the
// creator. cariId is a QVariant so that a document can go without an account.
void addFis(RowWriter &w, int fisId, int fisTipi, const QString &no, QVariant cariId,
            int creator = 1, int modifier = 0)
{
    w.insert("STOK_FIS", {{"ID", fisId}, {"FIS_TIPI", fisTipi}, {"NO", no}, {"TARIH", at(2024, 1, 10)},
                          {"CARI_ID", cariId}, {"CREATOR_USER_ID", creator},
                          {"LAST_MODIFIER_USER_ID", modifier}});
}

// A prescription is a document of type 3 in the name of the institution, plus a RECETE row with
// the same id that names the patient. A function that reads the account from STOK_FIS gets Sgk,
// one that reads RECETE gets the patient, and the expected values tell the two apart.
void addRecete(RowWriter &w, int fisId, const QString &no, QVariantMap fields)
{
    addFis(w, fisId, 3, no, id::Sgk);
    fields.insert("STOK_FIS_ID", fisId);
    w.insert("RECETE", fields);
}

// A line; the fields beyond the common ones come in `more`.
void addHareket(RowWriter &w, int hareketId, int fisId, int stokId, int fisTipi, int hareketTipi,
                const QDateTime &tarih, double miktar, double fiyat, double kdv,
                const QVariantMap &more = {})
{
    QVariantMap row{{"ID", hareketId}, {"STOK_FIS_ID", fisId}, {"STOK_ID", stokId},
                    {"FIS_TIPI", fisTipi}, {"HAREKET_TIPI", hareketTipi}, {"ISLEM_TARIHI", tarih},
                    {"MIKTAR", miktar}, {"FIYAT", fiyat}, {"KDV_ORANI", kdv},
                    {"TUTAR", miktar * fiyat}, {"GIREN", hareketTipi == 1 ? miktar : 0.0},
                    {"CIKAN", hareketTipi == 2 ? miktar : 0.0},
                    {"FARK", hareketTipi == 1 ? miktar : -miktar}, {"GECICI", "F"},
                    {"RAPORLU_ILAC", "F"}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        row.insert(it.key(), it.value());
    w.insert("STOK_HAREKET", row);
}

// One row stands for one pack. It says nothing about movements, so a serial stays without any
// until addSeriHareket is called for it.
void addSeri(RowWriter &w, int seriId, int stokId, const QString &barkod, const QString &seriNo,
             const QDateTime &miad, const QString &parti)
{
    w.insert("SERI_MIAD", {{"ID", seriId}, {"STOK_ID", stokId}, {"BARKOD", barkod},
                           {"SERI_NO", seriNo}, {"MIAD_TARIHI", miad}, {"PARTI_NO", parti},
                           {"SON_DURUMU", 1}});
}

// Ties a pack to a stock line, and through that line to its document. The row gets no date, so the
// order of a serial's movements has to come from ISLEM_TARIHI of the stock lines.
void addSeriHareket(RowWriter &w, int hareketId, int seriId, int stokHareketId, int fisTipi,
                    int hareketTipi, bool bildirildi)
{
    w.insert("SERI_MIAD_HAREKET", {{"ID", hareketId}, {"SERI_MIAD_ID", seriId},
                                   {"STOK_HAREKET_ID", stokHareketId},
                                   {"HAREKET_FIS_TIPI", fisTipi}, {"HAREKET_TIPI", hareketTipi},
                                   {"ITSBILDIRIM", bildirildi ? "T" : "F"}});
}

// A collection belongs either to a document or to an issued invoice; the callers leave the other
// id empty. For GetFaturaOdemeTip the expected values treat fisTipi 3 as cash and 9 as card, while
// 1 and 2 add nothing. All rows share one date, so the date cannot order them.
void addCkb(RowWriter &w, int ckbId, QVariant fisId, int fisTipi, QVariant resmiFaturaId = {},
            const QString &aciklama = QStringLiteral(""), bool kapali = false)
{
    w.insert("CKBHAREKET", {{"ID", ckbId}, {"STOK_FIS_ID", fisId}, {"FIS_TIPI", fisTipi},
                            {"RESMI_FATURA_ID", resmiFaturaId}, {"ACIKLAMA", aciklama},
                            {"KAPALI", kapali ? "T" : "F"}, {"ISLEM_TARIHI", at(2024, 1, 10)}});
}

// Rows are written before the rows that point to them: lookups, cards, products, documents, lines,
// serials, serial movements, then collections. Serial movements name their stock lines by the
// literal ids used in addHareket, so changing a line id means changing it there too.
void fillDocumentsFixture(QSqlDatabase &db)
{
    RowWriter w(db);
    // City, district, country and dosage form share this table and are told apart by GRUP_TYPE.
    w.insert("GRUP", {{"ID", id::Sehir}, {"GRUP_TYPE", "ADR_SEHIR"}, {"KOD", "34"}, {"ACIKLAMA", "İstanbul"}});
    w.insert("GRUP", {{"ID", id::Ilce}, {"GRUP_TYPE", "ADR_ILCE"}, {"KOD", "3401"}, {"ACIKLAMA", "Kadıköy"}});
    w.insert("GRUP", {{"ID", id::Ulke}, {"GRUP_TYPE", "ADR_ULKE"}, {"KOD", "DE"}, {"ACIKLAMA", "Almanya"}});
    w.insert("GRUP", {{"ID", id::Tablet}, {"GRUP_TYPE", "S_FFRM"}, {"KOD", "TB"}, {"ACIKLAMA", "Tablet"}});

    // The card's phone number differs from the one written on the first prescription, so mixing up
    // the two header columns would show. Type 2 makes her a retired patient.
    addCari(w, "HASTA", id::Ayse,
            {{"ADI", "Ayşe"}, {"SOYADI", "Yılmaz"}, {"TC_KIMLIK_NO", "11111111110"},
             {"TELEFON_1", "02161234567"}, {"ADRES_1", "Moda Cad. 1"}, {"ADRES_2", "Daire 3"},
             {"GSM", "05321112233"}, {"HASTA_TIPI", 2}, {"SEHIR_ID", id::Sehir}, {"ILCE_ID", id::Ilce}},
            id::AyseFb);
    addCari(w, "HASTA", id::Mehmet, {{"ADI", "Mehmet"}, {"SOYADI", "Demir"}, {"HASTA_TIPI", 1}});
    // The employee, retired and other shares all differ, 20, 10 and 30 for drugs and 15, 5 and 25
    // for the OKP group, so choosing the wrong patient type changes the result. DOK_KURUM_FIYAT
    // "F" matters for the second prescription, which then prints sale prices.
    addCari(w, "KURUM", id::Sgk,
            {{"ADI", "SGK"}, {"ILAC_KURUMA_INDIRIM", 10.0}, {"OZEL_KURUMA_INDIRIM", 20.0},
             {"ILAC_CALISAN_HKP", 20.0}, {"ILAC_EMEKLI_HKP", 10.0}, {"ILAC_DIGER_HKP", 30.0},
             {"OZEL_CALISAN_HKP", 15.0}, {"OZEL_EMEKLI_HKP", 5.0}, {"OZEL_DIGER_HKP", 25.0},
             {"FFKURUMDAN_AL", "T"}, {"DOK_KURUM_FIYAT", "F"}, {"REC_KAREKOD_GOSTER", "T"}});
    addCari(w, "DOKTOR", id::DrAli, {{"ADI", "Ali"}, {"SOYADI", "Kaya"}});
    // A CARI card has one title in place of a first name and surname, so the document descriptions
    // must take the name from a different column for it.
    addCari(w, "CARI", id::Depo, {{"HESAP_UNVANI", "Merkez Ecza Deposu"}, {"HESAP_TIPI", 1}});

    addStok(w, id::Parol, "Parol 500 mg", 1, false, 11, id::ParolFb, id::Tablet);
    addStok(w, id::Krem, "Okp Krem", 2, false, 5.5, id::KremFb);
    addStok(w, id::Enjektor, "Enjektör 5 ml", 3, true, 0, id::EnjektorFb);
    addStok(w, id::Kolonya, "Kolonya", 4, false, 0, 0);
    // No stock line sells this product. It is only the product written on the first prescription,
    // for which the cream was handed over.
    addStok(w, id::Orijinal, "Orijinal İlaç", 2, false, 0, 0);

    addFis(w, id::Alis, 1, "A-100", id::Depo, 3, 0);
    addFis(w, id::Perakende, 2, "P-7", id::Ayse, 3, 5);
    addFis(w, id::BorcIlac, 9, "B-1", id::Ayse);
    addFis(w, id::AlisIade, 5, "I-1", id::Depo);
    // Has an account but an empty number, for which the description function gives empty text.
    addFis(w, id::NumarasizAlis, 1, "", id::Depo);
    addFis(w, id::Takas, 7, "T-3", id::Depo);
    addFis(w, id::EnjektorAlis, 1, "A-102", id::Depo);
    // Gets no lines and no collections, for the cases where there is nothing to add up.
    addFis(w, id::BosFis, 2, "P-8", id::Ayse);
    addFis(w, id::StokGiris, 6, "G-1", QVariant());
    addFis(w, id::KartliSatis, 2, "P-9", id::Ayse);
    addFis(w, id::SatisIade, 4, "S-1", id::Mehmet);
    // Fills the columns that receteArkasiHeader reads. The totals are stored values, not sums of
    // the lines: FIYAT_FARKI_TOPLAM is 4.583, while the lines add up to 1.25 + 3.333 + 0.5 =
    // 5.083, so the header has to show the stored one. An empty ITS_BILDIRIM must print as
    // "HAYIR".
    addRecete(w, id::Recete1, "R-1",
              {{"KURUM_CARI_ID", id::Sgk}, {"HASTA_CARI_ID", id::Ayse}, {"DOKTOR_CARI_ID", id::DrAli},
               {"ULKE_ID", id::Ulke}, {"HASTA_TELEFON", "05329998877"},
               {"RECETE_TARIHI", at(2024, 1, 30)}, {"ALIS_TARIHI", at(2024, 2, 1, 15)},
               {"RAPOR_BAS_TARIHI", at(2024, 1, 1)}, {"RAPOR_BIT_TARIHI", at(2024, 12, 31)},
               {"ISLEM_NO", "2X4Y"}, {"PROTOKOL_NO", "P123"}, {"KONTROL_NO", "K9"},
               {"SERI_NO", "A"}, {"SERI_NO_2", "B"}, {"ERAPOR_NO", "ER1"},
               {"ERAPOR_TARIHI", at(2024, 1, 2)}, {"ERECETE_NO", "1A2B3C"}, {"DEFTER_NO", 42},
               {"DEFTER_YILI", "2024"}, {"TESLIM_YAKINLIK", 2}, {"TESLIM_ADI_SOYADI", "Can Yılmaz"},
               {"TESLIM_TCNO", "22222222220"}, {"TESIS_KODU", "11223344"}, {"RECETE_TURU", 2},
               {"RECETE_ALT_TURU", 1}, {"REC_HASTA_TIPI", 2}, {"RAPORLU", "T"},
               {"FFKURUMDAN_AL", "T"}, {"SGK_RECETESI", "T"}, {"HKP_HASTADAN", "F"},
               {"ITS_BILDIRIM", ""}, {"ECZ_ISKONTO_TOPLAM", 1.78}, {"FIYAT_FARKI_TOPLAM", 4.583},
               {"ILAC_KAT_PAYI_TOPLAM", 2.4}, {"REC_BRUT_TOPLAM", 93.0}, {"ODENECEK_TUTAR", 60.0},
               {"ECZ_ODENECEK_TUTAR", 55.0}, {"MUAYENE_KATILIM_ELDEN", 3.0},
               {"REC_KATILIM_ELDEN", 5.0}});
    // no doctor, not a social-security prescription
    addRecete(w, id::Recete2, "R-2",
              {{"KURUM_CARI_ID", id::Sgk}, {"HASTA_CARI_ID", id::Ayse}, {"ISLEM_NO", "R2X"},
               {"ALIS_TARIHI", at(2024, 2, 10, 11)}, {"SGK_RECETESI", "F"}});
    // Its single line is a patient-paid product, which leaves the printed back without rows.
    addRecete(w, id::HastaOderRecete, "R-3",
              {{"KURUM_CARI_ID", id::Sgk}, {"HASTA_CARI_ID", id::Mehmet}, {"ISLEM_NO", "R3X"},
               {"ALIS_TARIHI", at(2024, 2, 20)}});

    // purchase: two Parol and one cream in, each with its serial
    addHareket(w, 501, id::Alis, id::Parol, 1, 1, at(2024, 1, 10, 9), 2, 11, 10);
    // Purchase prices include VAT: 32.4 is 30.00 plus 8 percent, and the 11 of the line before is
    // 10.00 plus 10 percent. The expected profit of the second prescription rests on these
    // figures.
    addHareket(w, 502, id::Alis, id::Krem, 1, 1, at(2024, 1, 10, 9), 1, 32.4, 8);
    addHareket(w, 503, id::Perakende, id::Parol, 2, 2, at(2024, 1, 15), 1, 17, 10);
    // first prescription: Parol as written, cream in place of another product
    // (reported), an injector, a patient-paid product
    const QDateTime r1 = at(2024, 2, 1, 15);
    // Sale price 15, institution price 12 and gross price 16 differ on purpose of the checks: each
    // feeds another output column. The product written equals the product sold, which
    // GetStokFisMuadilVarmi does not take for an equivalent.
    addHareket(w, 511, id::Recete1, id::Parol, 3, 2, r1, 1, 15, 10,
               {{"KURUM_FIYAT", 12.0}, {"BRUT_FIYAT", 16.0}, {"REC_YAZILAN_STOK_ID", id::Parol},
                {"FIYAT_FARKI", 1.25}, {"ECZ_ISKONTO_ORANI", 2.0}, {"ECZ_ISKONTO_TOPLAM", 0.24},
                {"ILAC_KAT_PAYI_ORANI", 10.0}, {"ILAC_KAT_PAYI_TOPLAM", 1.2}});
    // Two packs are sold but just one serial is tied to this line, which makes the prescription's
    // codes incomplete. At the institution price the line comes to 2 x 25 = 50.
    addHareket(w, 512, id::Recete1, id::Krem, 3, 2, r1, 2, 30, 8,
               {{"KURUM_FIYAT", 25.0}, {"BRUT_FIYAT", 31.0}, {"REC_YAZILAN_STOK_ID", id::Orijinal},
                {"RAPORLU_ILAC", "T"}, {"FIYAT_FARKI", 3.333}, {"ECZ_ISKONTO_ORANI", 3.0},
                {"ECZ_ISKONTO_TOPLAM", 1.5}, {"ILAC_KAT_PAYI_ORANI", 5.0},
                {"ILAC_KAT_PAYI_TOPLAM", 2.5}});
    // No written product is given, so the name of the equivalent is NULL on this line.
    addHareket(w, 513, id::Recete1, id::Enjektor, 3, 2, r1, 1, 4, 8,
               {{"KURUM_FIYAT", 3.5}, {"FIYAT_FARKI", 0.5}, {"ECZ_ISKONTO_ORANI", 1.0},
                {"ECZ_ISKONTO_TOPLAM", 0.04}, {"ILAC_KAT_PAYI_ORANI", 10.0},
                {"ILAC_KAT_PAYI_TOPLAM", 0.35}});
    // Left out of the printed lines, yet part of the header counts: 4 lines, and 1 + 2 + 1 + 1 = 5
    // packs.
    addHareket(w, 514, id::Recete1, id::Kolonya, 3, 2, r1, 1, 7, 18);
    addHareket(w, 515, id::BorcIlac, id::Parol, 9, 2, at(2024, 3, 1), 1, 15, 10);
    // second prescription, for its profit: institution prices 20 and 50
    addHareket(w, 521, id::Recete2, id::Parol, 3, 2, at(2024, 2, 10, 11), 2, 22, 10,
               {{"KURUM_FIYAT", 20.0}, {"FIYAT_FARKI", 1.234}, {"REC_YAZILAN_STOK_ID", id::Parol}});
    addHareket(w, 522, id::Recete2, id::Krem, 3, 2, at(2024, 2, 10, 11), 1, 55, 8,
               {{"KURUM_FIYAT", 50.0}});
    // Bought without serials, so the quantity comparison answers 0, while the check for missing
    // codes still finds nothing missing.
    addHareket(w, 531, id::EnjektorAlis, id::Enjektor, 1, 1, at(2024, 1, 12), 2, 3, 8);
    addHareket(w, 541, id::HastaOderRecete, id::Kolonya, 3, 2, at(2024, 2, 20), 1, 7, 18);
    // 1.5 packs against one serial: the two agree because the half pack is dropped. Rounded up to
    // 2, they would not.
    addHareket(w, 551, id::StokGiris, id::Parol, 6, 1, at(2024, 1, 20), 1.5, 11, 10);

    // The single-digit month and day of the expiry show whether the printed code pads them with
    // zeros.
    addSeri(w, id::Seri1, id::Parol, "8699500000001", "SN001", at(2026, 1, 5), "LOT1");
    addSeri(w, id::Seri2, id::Parol, "8699500000001", "SN002", at(2026, 1, 5), "LOT1");
    addSeri(w, id::Seri3, id::Krem, "8699500000002", "SN003", at(2027, 11, 30), "LOT9");
    addSeri(w, id::Seri4, id::Parol, "8699500000001", "SN004", at(2026, 1, 5), "LOT1");
    addSeri(w, id::HareketsizSeri, id::Parol, "8699500000001", "SN005", at(2026, 1, 5), "LOT1");
    // All three serials of the purchase are notified. Of the first prescription's two, one is and
    // one is not, and the retail sale's single one is not; these give "Evet", "Kısmen" and
    // "Hayır".
    addSeriHareket(w, 701, id::Seri1, 501, 1, 1, true);
    addSeriHareket(w, 702, id::Seri2, 501, 1, 1, true);
    // the cream's later movement has the lower id: the date decides
    addSeriHareket(w, 703, id::Seri3, 512, 3, 2, false);
    addSeriHareket(w, 704, id::Seri2, 503, 2, 2, false);
    addSeriHareket(w, 705, id::Seri1, 511, 3, 2, true);
    addSeriHareket(w, 706, id::Seri3, 502, 1, 1, true);
    // The one serial that matches the 1.5-pack stock entry.
    addSeriHareket(w, 707, id::Seri4, 551, 6, 1, false);

    // Cash and card together, plus a movement of type 1 that must not change the payment text.
    addCkb(w, 801, id::Perakende, 3);
    addCkb(w, 802, id::Perakende, 9);
    addCkb(w, 803, id::Perakende, 1);
    addCkb(w, 804, id::BorcIlac, 3);
    addCkb(w, 805, id::Alis, 2);
    addCkb(w, 806, id::KartliSatis, 9);
    w.insert("RESMI_FATURA", {{"ID", id::ResmiFatura1}});
    w.insert("RESMI_FATURA", {{"ID", id::ResmiFatura2}});
    // This open row and the closed one after it carry the same words in different case. Taking the
    // later one would turn the expected 0 for 'tahsilatı' into 1.
    addCkb(w, 811, QVariant(), 3, id::ResmiFatura1, "Fatura tahsilatı 2024/01", false);
    addCkb(w, 812, QVariant(), 3, id::ResmiFatura1, "FATURA TAHSİLATI 2024/01", true);
    addCkb(w, 813, QVariant(), 3, id::ResmiFatura1, "Kalan ödeme", true);
    // The percent sign is part of the stored text, to test a search that has to treat it as an
    // ordinary character.
    addCkb(w, 814, QVariant(), 3, id::ResmiFatura2, "%100 ödendi", true);

    // The older program: two prescriptions of the old patient 801, one of 802.
    w.insert("kalmora_fb.RECKART", {{"ID", 7001}, {"SGKISLEMNO", "ESKI-1"}, {"RECTARIHI", at(2019, 3, 1)},
                                    {"HASTAKARTID", id::AyseFb}});
    w.insert("kalmora_fb.RECKART", {{"ID", 7002}, {"SGKISLEMNO", "ESKI-2"}, {"RECTARIHI", at(2019, 4, 1)},
                                    {"HASTAKARTID", id::AyseFb}});
    w.insert("kalmora_fb.RECKART", {{"ID", 7003}, {"SGKISLEMNO", "ESKI-3"}, {"RECTARIHI", at(2019, 4, 1)},
                                    {"HASTAKARTID", id::MehmetFb}});
    // Writes one line of an older document. Of these lines, the ones expected to count have yer 22
    // or 23 and patient type 2 or 3; the type is kept in IRSMALFAZLASI_RHASTATIPI.
    auto eski = [&](int hareketId, int urun, int recete, int yer, double hastaTipi, const QDateTime &t) {
        w.insert("kalmora_fb.STOKHAR", {{"ID", hareketId}, {"URUNKARTID", urun}, {"ISLEMNO", recete},
                                        {"ISLEMYERI", yer}, {"ISLEMTIPI", "C"}, {"ISLEMTARIHI", t},
                                        {"RAFAGIRENCIKAN", 1.0}, {"IRSMALFAZLASI_RHASTATIPI", hastaTipi}});
    };
    // Parol has two older lines, one at yer 22 with type 2 and one at yer 23 with type 3; both
    // must count for the answer 1.
    eski(9101, id::ParolFb, 7001, 22, 2, at(2019, 3, 1));
    eski(9102, id::ParolFb, 7002, 23, 3, at(2019, 4, 1));
    // The cream has a single older line. Its sales to the same patient in the newer tables are
    // reached through the FB_ID of card and product.
    eski(9103, id::KremFb, 7001, 22, 2, at(2019, 3, 1));
    // Products 605 and 606 each get two lines in the queried period, as many as Parol, so the
    // expected 0 comes from the patient type or the place and not from too few lines.
    eski(9104, 605, 7001, 22, 1, at(2019, 3, 1));  // patient type 1 does not count
    eski(9105, 605, 7002, 22, 1, at(2019, 4, 1));
    eski(9106, 606, 7001, 21, 2, at(2019, 3, 1));  // retail sales do not count
    eski(9107, 606, 7002, 21, 2, at(2019, 4, 1));
}

// Compares with a tolerance of 1e-8, enough to absorb binary fractions but far too small to hide a
// missing rounding to cents. `why` receives the description of a difference and is empty when the
// values agree.
bool sameValue(const QVariant &actual, const QVariant &expected, QString &why)
{
    why = kalmora::test::valueMismatch(actual, expected, 1e-8);
    return why.isEmpty();
}

} // namespace

class TestDbFunctionsDocuments : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void scalar_data();
    // The slot has the same name as the query helper and hides it inside the class, so the helper
    // has to be called with its full namespace.
    void scalar();
    void receteArkasiHeader();
    void receteArkasiLines_data();
    void receteArkasiLines();
    void receteArkasiOrderAndPrice();
    void receteArkasiPatientPaidOnly();

private:
    QSqlDatabase m_db;
};

// The fixture is written once. The tests send just SELECT statements, so they can share it and run
// in any order.
void TestDbFunctionsDocuments::initTestCase()
{
    m_db = objectsDatabase();
    fillDocumentsFixture(m_db);
}

void TestDbFunctionsDocuments::scalar_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("expected");
    // The names and results contain Turkish letters, so the literals are decoded as UTF-8.
    auto row = [](const char *name, const char *expr, const QVariant &value) {
        QTest::newRow(name) << QString::fromUtf8(expr) << value;
    };
    // An empty QVariant is the expected value wherever a function must return SQL NULL, as opposed
    // to 0 or empty text.
    const QVariant null;
    auto text = [](const char *s) { return QVariant(QString::fromUtf8(s)); };

    // serial-list description of a document
    row("izah purchase", "dbo.GetStokSeriBilgileriIzah({Alis})", text("Fat.No: A-100 Merkez Ecza Deposu"));
    row("izah retail", "dbo.GetStokSeriBilgileriIzah({Perakende})", text("Per.No: P-7 Ayşe Yılmaz"));
    // A prescription is described by its ISLEM_NO and its patient, not by the document number R-1
    // and the institution.
    row("izah prescription", "dbo.GetStokSeriBilgileriIzah({Recete1})", text("İşl.No: 2X4Y Ayşe Yılmaz"));
    row("izah sale return", "dbo.GetStokSeriBilgileriIzah({SatisIade})", text("Sat.İade No: S-1 Mehmet Demir"));
    row("izah swap", "dbo.GetStokSeriBilgileriIzah({Takas})", text("Tak.No: T-3 Merkez Ecza Deposu"));
    row("izah owed drug", "dbo.GetStokSeriBilgileriIzah({BorcIlac})", text("Bor.İl.No: B-1 Ayşe Yılmaz"));
    // The document has a number and an account, so the empty text comes from its type alone.
    row("izah other type", "dbo.GetStokSeriBilgileriIzah({AlisIade})", text(""));
    row("izah no number", "dbo.GetStokSeriBilgileriIzah({NumarasizAlis})", text(""));
    row("izah no document", "dbo.GetStokSeriBilgileriIzah(999999)", text(""));

    // a serial's latest movement line, by movement date
    row("seri son miktar", "dbo.GetSeriMiadSonHareketMiktar({Seri3})", 2.0);
    // The account of the document counts, which for a prescription is the institution and not the
    // patient.
    row("seri son cari", "dbo.GetSeriMiadSonHareketCariId({Seri3})", double(id::Sgk));
    row("seri son fiyat", "dbo.GetSeriMiadSonHareketFiyat({Seri3})", 30.0);
    row("seri son cari sale", "dbo.GetSeriMiadSonHareketCariId({Seri2})", double(id::Ayse));
    row("seri son fiyat sale", "dbo.GetSeriMiadSonHareketFiyat({Seri2})", 17.0);
    row("seri no movement miktar", "dbo.GetSeriMiadSonHareketMiktar({HareketsizSeri})", 0.0);
    row("seri no movement cari", "dbo.GetSeriMiadSonHareketCariId({HareketsizSeri})", 0.0);
    row("seri no movement fiyat", "dbo.GetSeriMiadSonHareketFiyat({HareketsizSeri})", 0.0);

    // drug-tracking notification state of a document's serial movements
    row("durum all notified", "dbo.GetSeriHareketDurum(1, {Alis})", text("Evet"));
    row("durum some notified", "dbo.GetSeriHareketDurum(3, {Recete1})", text("Kısmen"));
    row("durum none notified", "dbo.GetSeriHareketDurum(2, {Perakende})", text("Hayır"));
    row("durum no serials", "dbo.GetSeriHareketDurum(9, {BorcIlac})", text("Hayır"));
    // The type has to fit the document: the same purchase answers "Evet" when asked with type 1.
    row("durum other document type", "dbo.GetSeriHareketDurum(2, {Alis})", text("Hayır"));

    // 2 + 1 packs against three serials. The first prescription below has 5 packs and two serials.
    row("miktar esit", "dbo.GetStokSeriMiktarEsitmi(1, {Alis})", 1);
    row("miktar not esit", "dbo.GetStokSeriMiktarEsitmi(3, {Recete1})", 0);
    row("miktar esit whole packs", "dbo.GetStokSeriMiktarEsitmi(6, {StokGiris})", 1);
    row("miktar no serials", "dbo.GetStokSeriMiktarEsitmi(1, {EnjektorAlis})", 0);
    // injectors need no codes; the patient-paid product and the cream's second pack miss theirs
    row("eksik karekod", "dbo.GetEksikKarekodVarMi(3, {Recete1})", 1);
    row("eksik karekod complete", "dbo.GetEksikKarekodVarMi(1, {Alis})", 0);
    row("eksik karekod injectors only", "dbo.GetEksikKarekodVarMi(1, {EnjektorAlis})", 0);
    row("eksik karekod none read", "dbo.GetEksikKarekodVarMi(9, {BorcIlac})", 1);
    row("muadil var", "dbo.GetStokFisMuadilVarmi(3, {Recete1})", 1);
    // One line names the sold product itself as the written one and the other names none, so
    // neither is an equivalent.
    row("muadil written product itself", "dbo.GetStokFisMuadilVarmi(3, {Recete2})", 0);
    row("muadil none written", "dbo.GetStokFisMuadilVarmi(1, {Alis})", 0);

    row("son kullanici creator", "dbo.GetFisSonKullaniciId({Alis})", 3);
    row("son kullanici modifier", "dbo.GetFisSonKullaniciId({Perakende})", 5);
    // An unknown document gives -1 here, where the description function gives empty text and the
    // sums below give 0 or NULL.
    row("son kullanici no document", "dbo.GetFisSonKullaniciId(999999)", -1);

    row("odeme cash and card", "dbo.GetFaturaOdemeTip({Perakende})", text("Nakit + Kredi Kartı"));
    row("odeme cash", "dbo.GetFaturaOdemeTip({BorcIlac})", text("Nakit"));
    row("odeme card", "dbo.GetFaturaOdemeTip({KartliSatis})", text("Kredi Kartı"));
    row("odeme credit note only", "dbo.GetFaturaOdemeTip({Alis})", text(""));
    row("odeme no movements", "dbo.GetFaturaOdemeTip({BosFis})", text(""));

    // the oldest matching collection decides; the text is plain, any case
    row("odendi first match open", "dbo.GetFaturaOdendi({ResmiFatura1}, 'tahsilatı')", 0);
    row("odendi closed", "dbo.GetFaturaOdendi({ResmiFatura1}, 'KALAN ÖDEME')", 1);
    row("odendi no match", "dbo.GetFaturaOdendi({ResmiFatura1}, 'iade')", 0);
    // Read as a LIKE pattern, 'Kalan%' would find the closed row "Kalan ödeme" and answer 1.
    row("odendi percent sign is text", "dbo.GetFaturaOdendi({ResmiFatura1}, 'Kalan%')", 0);
    row("odendi percent in text", "dbo.GetFaturaOdendi({ResmiFatura2}, '%100')", 1);

    // 4.583 + 2.4 + 3.0 + 5.0 is 14.983, expected rounded to cents.
    row("kredili satis", "dbo.GetReceteKrediliSatisToplam({Recete1})", 14.98);
    row("kredili satis no prescription", "dbo.GetReceteKrediliSatisToplam({Alis})", 0.0);
    // 1.23 + 2 x 18.00 + 45.00 against 2 x 10.00 x 1.10 + 30.00 x 1.08
    row("kar tutari", "dbo.GetToplamKarTutariFromRecete({Recete2})", 27.83);
    // Without lines the profit is NULL, not 0, unlike the credit sale total of a document that is
    // no prescription.
    row("kar tutari no lines", "dbo.GetToplamKarTutariFromRecete({BosFis})", null);
    row("alis tarihi", "dbo.GetAlisTarihiFromRecete({Recete1})", at(2024, 2, 1, 15));
    row("alis tarihi no prescription", "dbo.GetAlisTarihiFromRecete({Alis})", null);
    row("e-recete no", "dbo.GetEReceteNo({Recete1})", text("1A2B3C"));
    row("e-recete no none", "dbo.GetEReceteNo({Alis})", text(""));
    // The patient comes from RECETE; the document's own account is the institution. Retail and
    // owed-drug documents use their own account, and a purchase gives NULL although it has one.
    row("cari prescription", "dbo.GetCariIdFromRecete({Recete1}, 3)", id::Ayse);
    row("cari retail", "dbo.GetCariIdFromRecete({Perakende}, 2)", id::Ayse);
    row("cari owed drug", "dbo.GetCariIdFromRecete({BorcIlac}, 9)", id::Ayse);
    row("cari purchase", "dbo.GetCariIdFromRecete({Alis}, 1)", null);

    row("islem no", "dbo.GetReceteSGKByIslemNo('2X4Y', 0, NULL)", id::Recete1);
    row("islem no main first", "dbo.GetReceteSGKByIslemNo('2X4Y', 1, NULL)", id::Recete1);
    row("islem no old not asked", "dbo.GetReceteSGKByIslemNo('ESKI-1', 0, NULL)", -1);
    // With 1 as the second argument the older prescriptions are searched too, and the id returned
    // is then one from the older table.
    row("islem no old", "dbo.GetReceteSGKByIslemNo('ESKI-1', 1, NULL)", 7001);
    row("islem no old same day", "dbo.GetReceteSGKByIslemNo('ESKI-1', 1, '2019-03-01')", 7001);
    // The third argument is the earliest date accepted. ESKI-1 is dated 1 March 2019, so that day
    // still finds it and 2 March does not.
    row("islem no old too early", "dbo.GetReceteSGKByIslemNo('ESKI-1', 1, '2019-03-02')", -1);
    row("islem no unknown", "dbo.GetReceteSGKByIslemNo('YOK', 1, NULL)", -1);

    // the purchase itself counts: one more prescription line answers 1
    row("geldi", "dbo.GetIlacBitimTarihindeGelen({Parol}, {Ayse}, '2024-02-01 15:00', '2024-03-01')", 1);
    // From 5 February on, the one prescription line left is that of 10 February, and one is not
    // enough. The row before also includes the line of 1 February.
    row("gelmedi", "dbo.GetIlacBitimTarihindeGelen({Parol}, {Ayse}, '2024-02-05', NULL)", 0);
    row("gelmedi other patient", "dbo.GetIlacBitimTarihindeGelen({Parol}, {Mehmet}, '2024-01-01', NULL)", 0);
    row("fb two old lines", "dbo.GetIlacBitimTarihindeGelenFb({ParolFb}, {AyseFb}, '2019-03-01', '2019-04-30')", 1);
    row("fb new prescription after", "dbo.GetIlacBitimTarihindeGelenFb({KremFb}, {AyseFb}, '2019-03-01', '2019-04-30')", 1);
    row("fb nothing after", "dbo.GetIlacBitimTarihindeGelenFb({ParolFb}, {AyseFb}, '2025-01-01', '2025-12-31')", 0);
    row("fb patient type 1", "dbo.GetIlacBitimTarihindeGelenFb(605, {AyseFb}, '2019-03-01', '2019-04-30')", 0);
    row("fb retail sales", "dbo.GetIlacBitimTarihindeGelenFb(606, {AyseFb}, '2019-03-01', '2019-04-30')", 0);
    // Prescription 7003 belongs to this patient but has no lines, so there is nothing to count.
    row("fb other patient", "dbo.GetIlacBitimTarihindeGelenFb({ParolFb}, {MehmetFb}, '2019-03-01', '2019-04-30')", 0);
}

void TestDbFunctionsDocuments::scalar()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, expected);
    const QVariant actual = kalmora::test::scalar(m_db, QStringLiteral("SELECT ") + withIds(expression));
    QString why;
    QVERIFY2(sameValue(actual, expected, why), qPrintable(why));
}

// The header columns are repeated on the line rows, so the first row is enough. Comparing them one
// by one puts the column name in the failure message.
void TestDbFunctionsDocuments::receteArkasiHeader()
{
    QSqlQuery q = run(m_db, withIds(QStringLiteral("SELECT * FROM dbo.GetReceteArkasi({Recete1}) ORDER BY ID")));
    QVERIFY(q.next());
    const QList<QPair<QString, QVariant>> expected{
        {"KURUM_ADI", "SGK"}, {"HASTA_ADI", "Ayşe"}, {"HASTA_SOYADI", "Yılmaz"},
        {"HASTA_TC_KIMLIK_NO", "11111111110"}, {"HASTA_TELEFONU_1", "02161234567"},
        {"HASTA_ADRESI_1", "Moda Cad. 1"}, {"HASTA_ADRESI_2", "Daire 3"},
        {"HASTA_GSM_NUMARASI_1", "05321112233"}, {"HASTA_ILCE", "Kadıköy"},
        {"HASTA_SEHIR", "İstanbul"}, {"DOKTOR_ADI", "Ali"}, {"DOKTOR_SOYADI", "Kaya"},
        {"RECETE_UZERINDEKI_HASTA_TELEFONU", "05329998877"}, {"RECETE_ULKE_BILGISI", "Almanya"},
        {"RECETE_TARIHI", at(2024, 1, 30)}, {"RECETE_ISLEM_NO", "2X4Y"},
        {"RECETE_ALIS_TARIHI", at(2024, 2, 1, 15)}, {"RECETE_RAPOR_BASLANGIC_TARIHI", at(2024, 1, 1)},
        {"RECETE_RAPOR_BITIS_TARIHI", at(2024, 12, 31)}, {"RECETE_PROTOKOL_NO", "P123"},
        {"RECETE_KONTROL_NO", "K9"}, {"RECETE_SERI_NO", "A"}, {"RECETE_SERI_NO_2", "B"},
        {"RECETE_E_RAPOR_NO", "ER1"}, {"RECETE_E_RAPOR_TARIHI", at(2024, 1, 2)},
        {"RECETE_E_RECETE_NO", "1A2B3C"}, {"RECETE_DEFTER_NO", 42}, {"RECETE_DEFTER_YILI", "2024"},
        {"RECETE_TESLIM_ALANIN_YAKINLIK_DURUMU", "Yakını"},
        {"RECETE_TESLIM_ALANIN_ADI_SOYADI", "Can Yılmaz"},
        {"RECETE_TESLIM_ALANIN_TC_KIMLIK_NO", "22222222220"}, {"RECETE_TESIS_KODU", "11223344"},
        {"RECETE_TURU", "Yeşil"}, {"RECETE_ALT_TURU", "Normal"}, {"RECETE_HASTA_TIPI", "Emekli"},
        {"RECETE_RAPORLU", "Evet"}, {"RECETE_FIYAT_FARKI_KURUMDAN_ALINACAK", "Evet"},
        {"RECETE_SGK_RECETESI", "Evet"}, {"RECETE_HASTA_KATILIM_PAYI_HASTADAN_ALINACAK", "Hayır"},
        {"RECETE_ITS_BILDIRIMI", "HAYIR"}, {"RECETE_ECZACI_ISKONTO_TOPLAMI", 1.78},
        {"RECETE_FIYAT_FARKI_TOPLAMI", 4.583}, {"RECETE_ILAC_KATILIM_PAYI_TOPLAMI", 2.4},
        {"RECETE_BRUT_TOPLAM", 93.0}, {"RECETE_ODENECEK_TUTAR", 60.0},
        {"RECETE_ECZ_ODENECEK_TUTAR", 55.0},
        // every line counts here, the patient-paid one too
        {"RECETE_KALEM_SAYISI", 4}, {"RECETE_ILAC_MIKTARI", 5.0},
        {"RECETE_RAPOR_DAHILI_ILAC_SAYISI", 1}, {"RECETE_RAPOR_HARICI_ILAC_SAYISI", 3},
        {"RECETE_ECZACI_INDIRIM_ORANI_ILAC", 10.0}, {"RECETE_ECZACI_INDIRIM_ORANI_OKP", 20.0},
        {"RECETE_ECZACI_INDIRIM_ORANI_BKO", 10.0},
        // a retired patient: the retired shares
        {"RECETE_KATILIM_PAYI_ILAC", 10.0}, {"RECETE_KATILIM_PAYI_OKP", 5.0},
        {"RECETE_KATILIM_PAYI_BKO", 10.0},
        {"RECETE_ARKASI_KAREKOD_DETAYLARI", "Görüntüleniyor"}, {"RECETE_MUADIL_SAYISI", 2},
    };
    // QSqlQuery::value gives an invalid QVariant for a column the result does not have. None of
    // the values expected here is NULL, so a renamed column fails as well.
    for (const auto &[column, value] : expected) {
        QString why;
        QVERIFY2(sameValue(q.value(column), value, why), qPrintable(column + ": " + why));
    }
}

// The row number is the ID that GetReceteArkasi gives each line, and so also its place in print.
// An expected empty QVariant() means NULL, while "" means empty text.
void TestDbFunctionsDocuments::receteArkasiLines_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QVariantMap>("expected");
    // reported line first, then by VAT rate: the cream, the injector, Parol
    QTest::newRow("reported cream") << 1 << QVariantMap{
        {"SATIR_RAPOR_DURUMU", "Rapor Dahili"}, {"SATIR_MIKTAR", 2.0}, {"SATIR_ILAC_FIYATI", 30.0},
        {"SATIR_ILAC_BRUT_FIYATI", 31.0}, {"SATIR_KURUM_FIYATI", 25.0}, {"SATIR_KDV_ORANI", 8.0},
        {"SATIR_RECETE_FIYATI", 25.0}, {"SATIR_ILAC_TUTARI", 0.0}, {"SATIR_OKP_TUTARI", 50.0},
        {"SATIR_BKO_TUTARI", 0.0}, {"SATIR_ISKONTO_ORANI", "5.5+20"}, {"SATIR_ILAC_ADI", "Okp Krem"},
        {"SATIR_MUADIL_ADI", "Orijinal İlaç"}, {"SATIR_ILAC_FORMU", QVariant()},
        {"SATIR_FIYAT_FARKI_TUTARI", 3.333}, {"SATIR_FIYAT_FARKI_ILAC", 0.0},
        {"SATIR_FIYAT_FARKI_OKP", 3.333}, {"SATIR_FIYAT_FARKI_BKO", 0.0},
        {"SATIR_ECZACI_INDIRIM_ORANI_OKP", 3.0}, {"SATIR_ECZACI_INDIRIM_ORANI_ILAC", 0.0},
        {"SATIR_ECZACI_INDIRIM_TUTARI_OKP", 1.5}, {"SATIR_KATILIM_PAYI_ORANI_OKP", 5.0},
        {"SATIR_KATILIM_PAYI_TUTARI_OKP", 2.5}, {"SATIR_KATILIM_PAYI_TUTARI_BKO", 0.0},
        {"SATIR_KAREKOD_SAYISI", 1},
        {"SATIR_KAREKOD_BILGILERI", "010" "8699500000002" "21" "SN003" "17" "2027" "11" "30" "10" "LOT9 "},
        {"SATIR_KAREKOD_ITS_BILDIRIMLERI", "Hayır "}};
    // The second half of the discount is the institution's drug rate of 10, not the 20 used for
    // the cream; the first half is the product's own 0. Amounts go to the BKO columns at the
    // institution price of 3.5.
    QTest::newRow("injector") << 2 << QVariantMap{
        {"SATIR_RAPOR_DURUMU", "Rapor Harici"}, {"SATIR_RECETE_FIYATI", 3.5},
        {"SATIR_ILAC_TUTARI", 0.0}, {"SATIR_BKO_TUTARI", 3.5}, {"SATIR_ISKONTO_ORANI", "0+10"},
        {"SATIR_MUADIL_ADI", QVariant()}, {"SATIR_FIYAT_FARKI_BKO", 0.5},
        {"SATIR_ECZACI_INDIRIM_ORANI_BKO", 1.0}, {"SATIR_ECZACI_INDIRIM_TUTARI_BKO", 0.04},
        {"SATIR_KATILIM_PAYI_ORANI_BKO", 10.0}, {"SATIR_KATILIM_PAYI_TUTARI_BKO", 0.35},
        {"SATIR_KAREKOD_SAYISI", 0}, {"SATIR_KAREKOD_BILGILERI", ""},
        {"SATIR_KAREKOD_ITS_BILDIRIMLERI", ""}};
    // The written product is named even though it is the one sold. That is also why the header
    // counts 2 equivalents, while GetStokFisMuadilVarmi looks just for a different product.
    QTest::newRow("drug as written") << 3 << QVariantMap{
        {"SATIR_RAPOR_DURUMU", "Rapor Harici"}, {"SATIR_ILAC_TUTARI", 12.0}, {"SATIR_OKP_TUTARI", 0.0},
        {"SATIR_ISKONTO_ORANI", "11+10"}, {"SATIR_ILAC_ADI", "Parol 500 mg"},
        {"SATIR_MUADIL_ADI", "Parol 500 mg"}, {"SATIR_ILAC_FORMU", "Tablet"},
        {"SATIR_FIYAT_FARKI_ILAC", 1.25}, {"SATIR_ECZACI_INDIRIM_ORANI_ILAC", 2.0},
        {"SATIR_ECZACI_INDIRIM_TUTARI_ILAC", 0.24}, {"SATIR_KATILIM_PAYI_ORANI_ILAC", 10.0},
        {"SATIR_KATILIM_PAYI_TUTARI_ILAC", 1.2}, {"SATIR_KAREKOD_SAYISI", 1},
        // expiry 5 January 2026 without leading zeros
        {"SATIR_KAREKOD_BILGILERI", "010" "8699500000001" "21" "SN001" "17" "2026" "1" "5" "10" "LOT1 "},
        {"SATIR_KAREKOD_ITS_BILDIRIMLERI", "Evet "}};
}

void TestDbFunctionsDocuments::receteArkasiLines()
{
    QFETCH(int, row);
    QFETCH(QVariantMap, expected);
    QSqlQuery q = run(m_db, withIds(QStringLiteral("SELECT * FROM dbo.GetReceteArkasi({Recete1}) WHERE ID = ?")),
                      {row});
    QVERIFY(q.next());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QString why;
        QVERIFY2(sameValue(q.value(it.key()), it.value(), why), qPrintable(it.key() + ": " + why));
    }
    // A second row would mean that the ID is not unique within the prescription.
    QVERIFY(!q.next());
}

void TestDbFunctionsDocuments::receteArkasiOrderAndPrice()
{
    // patient-paid products stay out; without a social-security prescription
    // or an institution that prints its prices, the line price is the sale price
    const QList<QVariantList> r1 = rows(
        m_db, withIds(QStringLiteral("SELECT ID, SATIR_ILAC_ADI FROM dbo.GetReceteArkasi({Recete1})")));
    // The query has no ORDER BY, so the checks cover the order in which the function itself
    // returns its rows. The size is checked first because the code below indexes into the list.
    QCOMPARE(r1.size(), 3);
    QCOMPARE(r1[0][0].toInt(), 1);
    QCOMPARE(r1[0][1].toString(), QStringLiteral("Okp Krem"));
    QCOMPARE(r1[1][1].toString(), QStringLiteral("Enjektör 5 ml"));
    QCOMPARE(r1[2][1].toString(), QStringLiteral("Parol 500 mg"));

    const QList<QVariantList> r2 = rows(
        m_db, withIds(QStringLiteral("SELECT ID, SATIR_RECETE_FIYATI, SATIR_ILAC_TUTARI, SATIR_OKP_TUTARI, "
                                     "DOKTOR_ADI, KURUM_ADI FROM dbo.GetReceteArkasi({Recete2})")));
    QCOMPARE(r2.size(), 2);
    // The institution price of this line is 50, so 55 shows that the sale price was used.
    QCOMPARE(r2[0][1].toDouble(), 55.0);  // the cream at 8 % VAT first
    QCOMPARE(r2[0][3].toDouble(), 55.0);
    QCOMPARE(r2[1][1].toDouble(), 22.0);
    // Two packs at the sale price of 22; at the institution price of 20 it would be 40.
    QCOMPARE(r2[1][2].toDouble(), 44.0);
    QVERIFY(r2[0][4].isNull());  // no doctor: the back still prints
    QCOMPARE(r2[0][5].toString(), QStringLiteral("SGK"));
}

// The header exists only as part of line rows, so a prescription without printable lines yields an
// empty result, the same as a document id that does not exist.
void TestDbFunctionsDocuments::receteArkasiPatientPaidOnly()
{
    QVERIFY(rows(m_db, withIds(QStringLiteral("SELECT * FROM dbo.GetReceteArkasi({HastaOderRecete})"))).isEmpty());
    QVERIFY(rows(m_db, QStringLiteral("SELECT * FROM dbo.GetReceteArkasi(999999)")).isEmpty());
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDbFunctionsDocuments)
#include "tst_dbfunctions_documents.moc"
