// The designs shipped with the program: each reads and writes back byte for
// byte, prepares over sample data of its callers, and its PDF shows its texts
// with Turkish letters and the lira sign.

#include "ReportTestSupport.h"
#include "tests/report/GonderilenTasarim.h"
#include "db/ReportDesigns.h"
#include "report/ReportExport.h"
#include "report/ReportJob.h"

#include <QDirIterator>
#include <QtTest>

using namespace reporttest;

namespace {

// Builds a dataset whose columns carry explicit types, where the calls to veriSeti in this file
// pass column names and rows alone. The types matter because the expected texts depend on them: a
// Double 1234.5 is awaited as 1.234,50 and a QDateTime as 01.03.2027. Each row is positional, so
// its values must stand in the same order and number as aFields; nothing here compares the two.
TRaporVeriSeti tipli(const QString &aName, const QList<std::pair<QString, QMetaType::Type>> &aFields,
                     const QList<QVariantList> &aRows)
{
    // Starts with no columns and no rows, so whatever is set below is the whole content of the
    // set.
    TRaporVeriSeti v;
    v.Adi = aName;
    // Columns are appended in list order, and that order is the only tie between a field name and
    // its value in a row. Inserting a field in the middle of a sample therefore means inserting a
    // value at the same position in each of its rows. The third member is 0 for all fields built
    // here.
    for (const auto &[name, type] : aFields)
        v.Alanlar << TRaporVeriAlani{name, type, 0};
    // Rows are taken over without a look at their length or value types. An empty list is allowed
    // and yields a set that has its columns but no data, which several samples below use for
    // datasets their design names but that hold nothing to print.
    v.Satirlar = aRows;
    return v;
}

// The pharmacy's own dataset, one row with one column, handed to many of the designs next to their
// main data. The static is built on the first call and returned by const reference; the samples
// copy it into their lists, so no design can change it for the next one.
const TRaporVeriSeti &eczane()
{
    // Initialised once, on first use. Changing the name in this row means changing the expected
    // texts of the designs that print it, since those repeat it literally.
    static const TRaporVeriSeti v = veriSeti(QStringLiteral("Eczane Parametreleri"), {QStringLiteral("EczaneAdi")},
                                             {{QStringLiteral("Güneş Eczanesi")}});
    // Returning the reference is fine after the call ends because the object has static storage
    // duration.
    return v;
}

// One product line for the three price label designs further down. They share the data but not the
// expected form of the price: 1234.5 is awaited as the single text "1.234,50 ₺" by two of them and
// as the separate pieces "1.234", ",50" and "₺" by the third.
TRaporVeriSeti fiyatBandrol()
{
    // Ten columns and ten values. The last four pairs are easy to shift by one: Fiyat 1234.5,
    // ZamTarihi 1 March 2027 at 10:00, BasimAdedi 1 and YerliUretim true. The date is awaited by
    // the domestic production label as "Değ. Tarihi 01.03.2027", without its time of day.
    return tipli(QStringLiteral("Rapor Hareketleri"),
                 {{QStringLiteral("StokId"), QMetaType::Int}, {QStringLiteral("Barkod"), QMetaType::QString},
                  {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Firma"), QMetaType::QString},
                  {QStringLiteral("UrunGrubu"), QMetaType::QString}, {QStringLiteral("Mevcut"), QMetaType::Double},
                  {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("ZamTarihi"), QMetaType::QDateTime},
                  {QStringLiteral("BasimAdedi"), QMetaType::Int}, {QStringLiteral("YerliUretim"), QMetaType::Bool}},
                 {{1, QStringLiteral("8690000000005"), QStringLiteral("ŞURUP ÇİLEK AROMALI"), QStringLiteral("Öz İlaç"),
                   QStringLiteral("OTC"), 3.0, 1234.5, QDateTime(QDate(2027, 3, 1), QTime(10, 0)), 1, true}});
}

// What one design needs to be tried: the datasets to prepare it with and the texts to look for
// afterwards. It is an aggregate, so the samples fill it by nested braces in the order Sets,
// Texts. A default constructed value has empty Texts, and designs() reads that as "no sample for
// this design", so each entry must hold at least one text.
struct TOrnek {
    // Passed on as a whole. Each set carries its name in Adi, and several samples hold the same
    // columns and rows under a different name, so the name has to be spelled as in the design,
    // Turkish letters included.
    QList<TRaporVeriSeti> Sets;
    QStringList Texts; // what the PDF must show
};

// Sample data of each shipped design, as its caller hands it over.
QHash<QString, TOrnek> ornekler()
{
    // Keyed by the file name of the design, the part of the item after the store folder. The key
    // must match letter for letter, spaces and brackets included, or the lookup finds nothing and
    // the test reports missing sample data. Inserting a key twice silently replaces the earlier
    // sample, so a copied block needs its key changed.
    QHash<QString, TOrnek> o;
    // An invoice to a person, with header and line values side by side in one row of 19 columns.
    // The line adds up: 2 x 617.25 = 1234.5, and 1234.5 without 10 percent tax is 1122.27. The
    // header's own Tutar is 0.0; the totals awaited in the text come from the second set, whose
    // Aciklama and Tutar are expected joined as "FATURA TOPLAMI : 1.234,50".
    o.insert(QStringLiteral("TFResmiFatura.SahisFaturasi"),
             {{tipli(QStringLiteral("Resmi Fatura"),
                     {{QStringLiteral("No"), QMetaType::Int},
                      {QStringLiteral("Unvani"), QMetaType::QString}, {QStringLiteral("Adres1"), QMetaType::QString},
                      {QStringLiteral("Adres2"), QMetaType::QString}, {QStringLiteral("Ilce"), QMetaType::QString},
                      {QStringLiteral("Sehir"), QMetaType::QString}, {QStringLiteral("Tarihi"), QMetaType::QDateTime},
                      {QStringLiteral("FaturaNo"), QMetaType::QString}, {QStringLiteral("VergiDairesi"), QMetaType::QString},
                      {QStringLiteral("VergiNo"), QMetaType::QString}, {QStringLiteral("Tutar"), QMetaType::Double},
                      {QStringLiteral("NetTutarYaziyla"), QMetaType::QString}, {QStringLiteral("HarAciklama"), QMetaType::QString},
                      {QStringLiteral("HarMiktar"), QMetaType::Double}, {QStringLiteral("HarKdvOrani"), QMetaType::Double},
                      {QStringLiteral("HarFiyat"), QMetaType::Double}, {QStringLiteral("HarKDVsizTutar"), QMetaType::Double},
                      {QStringLiteral("HarTutar"), QMetaType::Double}, {QStringLiteral("HarNotlar"), QMetaType::QString}},
                     {{1, QStringLiteral("ŞAYŞE YILMAZİ"), QStringLiteral("Çiçek Sk. 3"), QString(), QStringLiteral("Keçiören"),
                       QStringLiteral("Ankara"), QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ABC2027000000042"),
                       QStringLiteral("Kavaklıdere"), QStringLiteral("10000000146"), 0.0,
                       QStringLiteral("BinİkiYüzOtuzDörtTL"), QStringLiteral("ŞSATIRİ"), 2.0, 10.0, 617.25, 1122.27, 1234.5,
                       QString()}}),
               tipli(QStringLiteral("Fatura Tutar"), {{QStringLiteral("Aciklama"), QMetaType::QString}, {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{QStringLiteral("FATURA TOPLAMI"), 1234.5}, {QStringLiteral("FATURA NET TOPLAMI"), 1234.5}})},
              {QStringLiteral("ŞAYŞE YILMAZİ"), QStringLiteral("ABC2027000000042"), QStringLiteral("01.03.2027"),
               QStringLiteral("ŞSATIRİ"), QStringLiteral("FATURA TOPLAMI : 1.234,50"),
               QStringLiteral("FATURA NET TOPLAMI : 1.234,50"), QStringLiteral("BinİkiYüzOtuzDörtTL")}});
    // The line total follows the reduced price, 2 x 9.75 = 19.5, and is awaited as "19,50 ₺"; the
    // full price of 10.5 would give 21. "Sayfa 1 / 1" holds only while the sample fits on one
    // page, so adding many rows here would change that text.
    o.insert(QStringLiteral("TFFiyatGor.Varsayılan"),
             {{tipli(QStringLiteral("Fiş Hareketleri"),
                     {{QStringLiteral("Barkod"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString},
                      {QStringLiteral("Miktar"), QMetaType::Int}, {QStringLiteral("Fiyat"), QMetaType::Double},
                      {QStringLiteral("IndirimliFiyat"), QMetaType::Double}, {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{QStringLiteral("8690000000005"), QStringLiteral("İĞNE ŞIRINGA"), 2, 10.5, 9.75, 19.5}})},
              {QStringLiteral("Ürün Adı"), QStringLiteral("İĞNE ŞIRINGA"), QStringLiteral("19,50 ₺"),
               QStringLiteral("Sayfa 1 / 1")}});
    // Three sets: the serial, the institution and the patient. The first and last name are
    // separate columns but are awaited as one text with a space between. ITSBildirim is a Bool,
    // and the sentence "İTS bildirimi yapıldı" appears nowhere in the data, so it has to come from
    // the design for the value true. QDateTime with a valid date and a null QTime is midnight of
    // that day.
    o.insert(QStringLiteral("TSeri.SeriBilgileri"),
             {{tipli(QStringLiteral("Seri Bilgileri"),
                     {{QStringLiteral("Id"), QMetaType::Int}, {QStringLiteral("Barkod"), QMetaType::QString},
                      {QStringLiteral("KareKod"), QMetaType::QString}, {QStringLiteral("SeriNo"), QMetaType::QString},
                      {QStringLiteral("MiadTarihi"), QMetaType::QDateTime}, {QStringLiteral("PartiNo"), QMetaType::QString},
                      {QStringLiteral("ITSBildirim"), QMetaType::Bool}, {QStringLiteral("UrunAdi"), QMetaType::QString}},
                     {{1, QStringLiteral("8690000000005"), QStringLiteral("01086900000000052112345171703011042"),
                       QStringLiteral("12345"), QDateTime(QDate(2017, 3, 1), QTime()), QStringLiteral("42"), true,
                       QStringLiteral("ÇÖĞÜŞ İLAÇ")}}),
               veriSeti(QStringLiteral("Kurum Bilgileri"), {QStringLiteral("HesapUnvani")}, {{QStringLiteral("SGK Şubesi")}}),
               veriSeti(QStringLiteral("Hasta Bilgileri"), {QStringLiteral("Adi"), QStringLiteral("Soyadi"), QStringLiteral("Tckimlik")},
                        {{QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"), QStringLiteral("11111111110")}})},
              {QStringLiteral("ÇÖĞÜŞ İLAÇ"), QStringLiteral("SGK Şubesi"), QStringLiteral("Ayşe Yılmaz"),
               QStringLiteral("İTS bildirimi yapıldı"), QStringLiteral("01.03.2017")}});
    // The ledger with the products behind its debit note, linked by the document.
    o.insert(QStringLiteral("TFCariHareketIslemleri.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("Aciklama"), QMetaType::QString},
                      {QStringLiteral("FisTipi"), QMetaType::QString}, {QStringLiteral("Borc"), QMetaType::Double},
                      {QStringLiteral("Alacak"), QMetaType::Double}, {QStringLiteral("Bakiye"), QMetaType::Double},
                      {QStringLiteral("BakiyeTipi"), QMetaType::QString}, {QStringLiteral("StokFisId"), QMetaType::Int}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("Perakende satış"), QStringLiteral("Borç Dekontu"),
                       25.0, 0.0, 25.0, QStringLiteral("B"), 7},
                      {QDateTime(QDate(2027, 3, 2), QTime(11, 0)), QStringLiteral("Nakit ödeme"), QStringLiteral("Nakit Tahsilat"),
                       0.0, 10.0, 15.0, QStringLiteral("B"), 0}}),
               tipli(QStringLiteral("Hareket İlaçları"),
                     {{QStringLiteral("StokFisId"), QMetaType::Int}, {QStringLiteral("StokAdi"), QMetaType::QString},
                      {QStringLiteral("Miktar"), QMetaType::Double}, {QStringLiteral("Fiyat"), QMetaType::Double},
                      {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{7, QStringLiteral("ŞURUP ÇİLEK AROMALI"), 2.0, 12.5, 25.0}})},
              {QStringLiteral("01.03.2027"), QStringLiteral("Borç Dekontu"), QStringLiteral("ŞURUP ÇİLEK AROMALI"),
               QStringLiteral("12,50"), QStringLiteral("Nakit Tahsilat"), QStringLiteral("15,00 B")}});
    // The purchase invoice's lines and header (TFFatura::btnPrintClick).
    {
        // Created with its two text columns and no row, because the numeric columns are added by
        // the loop below. The row must not be added before the columns are known to be complete,
        // or the positions become hard to match.
        TRaporVeriSeti satir = tipli(QStringLiteral("Satır Bilgileri"),
                                     {{QStringLiteral("Barkod"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString}},
                                     {});
        // Adds twelve Double columns after Barkod and UrunAdi, fourteen in all. The order of this
        // list decides which number in the row below belongs to which name. The names are plain
        // ASCII, so fromLatin1 converts them without loss.
        for (const char *a : {"Miktar", "MalFazlasi", "BrutFiyat", "DepocuFiyat", "KdvOrani", "KdvTutari", "EczaciKari",
                              "Iskonto1", "Iskonto2", "Iskonto3", "Iskonto4", "Tutar"})
            satir.Alanlar << TRaporVeriAlani{QString::fromLatin1(a), QMetaType::Double, 0};
        // Reads, after the two texts, as quantity 2, surplus 1, gross price 100, wholesale price
        // 90, tax rate 10, tax 18, margin 25, first discount 10, three zero discounts and the
        // amount 180. It adds up: 100 less 10 percent is 90, 2 x 90 = 180, and 10 percent of 180
        // is 18.
        satir.Satirlar << QVariantList{QStringLiteral("8690000000005"), QStringLiteral("ŞURUP ÇİLEK AROMALI"), 2.0, 1.0,
                                       100.0, 90.0, 10.0, 18.0, 25.0, 10.0, 0.0, 0.0, 0.0, 180.0};
        // The header agrees with the single line above: discount 2 x (100 - 90) = 20, tax 18 and
        // total 180 + 18 = 198, awaited as "198,00". Changing a figure in the line means
        // recomputing these by hand, since nothing here derives them.
        TRaporVeriSeti ust = tipli(QStringLiteral("Fatura Bilgileri"),
                                   {{QStringLiteral("DepoUnvani"), QMetaType::QString}, {QStringLiteral("FaturaNo"), QMetaType::QString},
                                    {QStringLiteral("IrsaliyeNo"), QMetaType::QString}, {QStringLiteral("Aciklama"), QMetaType::QString},
                                    {QStringLiteral("FaturaTarih"), QMetaType::QDateTime},
                                    {QStringLiteral("IrsaliyeTarih"), QMetaType::QDateTime},
                                    {QStringLiteral("IskontoToplam"), QMetaType::Double}, {QStringLiteral("KdvToplam"), QMetaType::Double},
                                    {QStringLiteral("FaturaToplam"), QMetaType::Double}, {QStringLiteral("KdvHaricKar"), QMetaType::Double}},
                                   {{QStringLiteral("GÜNEŞ ECZA DEPOSU"), QStringLiteral("GD-2027-14"), QStringLiteral("GD-2027-14"),
                                     QStringLiteral("Şubat siparişi"), QDateTime(QDate(2027, 3, 1), QTime(10, 0)),
                                     QDateTime(QDate(2027, 3, 1), QTime(10, 0)), 20.0, 18.0, 198.0, 40.0}});
        // Both sets are named locals of this block, so satir and ust can be reused as names by the
        // later blocks without clashing.
        o.insert(QStringLiteral("TFFatura.AlisFaturaBasim"),
                 {{satir, ust},
                  {QStringLiteral("Alış Faturası"), QStringLiteral("01.03.2027"), QStringLiteral("GÜNEŞ ECZA DEPOSU"),
                   QStringLiteral("GD-2027-14"), QStringLiteral("ŞURUP ÇİLEK AROMALI"), QStringLiteral("198,00")}});
    }
    // The wastage day's lines (TFZayiat::btnPrintClick).
    o.insert(QStringLiteral("TFZayiat.Miadı Dolanlar Listesi"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("StokId"), QMetaType::Int}, {QStringLiteral("Barkod"), QMetaType::QString},
                      {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Miktar"), QMetaType::Double},
                      {QStringLiteral("MalFazlasi"), QMetaType::Double}, {QStringLiteral("BrutFiyat"), QMetaType::Double},
                      {QStringLiteral("Tutar"), QMetaType::Double}, {QStringLiteral("Aciklama"), QMetaType::QString},
                      {QStringLiteral("IslemTarihi"), QMetaType::QDateTime}},
                     {{7, QStringLiteral("8690000000005"), QStringLiteral("ŞURUP ÇİLEK AROMALI"), 2.0, 0.0, 12.5, 25.0,
                       QStringLiteral("Miadı geçmiş"), QDateTime(QDate(2027, 3, 1), QTime(10, 0))}})},
              {QStringLiteral("Zayiat / Miadı Dolanlar Listesi"), QStringLiteral("ŞURUP ÇİLEK AROMALI"),
               QStringLiteral("Miadı geçmiş"), QStringLiteral("25,00")}});
    {
        // Nineteen columns shared by two designs. The patient's name is present twice, as HastaAdi
        // with HastaSoyadi and already joined in HastaIsmi, so a design may use either form and
        // the same joined text is awaited from both. KullanimDozu is a number here, while another
        // sample below gives a field of the same name as text.
        const QList<std::pair<QString, QMetaType::Type>> alanlar{
            {QStringLiteral("Barkod"), QMetaType::QString}, {QStringLiteral("StokAdi"), QMetaType::QString},
            {QStringLiteral("Miktar"), QMetaType::Double}, {QStringLiteral("KullanimMiktar"), QMetaType::Double},
            {QStringLiteral("KullanimDozu"), QMetaType::Double}, {QStringLiteral("IlacBitimTarihi"), QMetaType::QDateTime},
            {QStringLiteral("IslemNo"), QMetaType::QString}, {QStringLiteral("HastaAdi"), QMetaType::QString},
            {QStringLiteral("HastaSoyadi"), QMetaType::QString}, {QStringLiteral("HastaIsmi"), QMetaType::QString},
            {QStringLiteral("AlisTarihi"), QMetaType::QDateTime}, {QStringLiteral("RecKatilimElden"), QMetaType::Double},
            {QStringLiteral("RecKatilimMaas"), QMetaType::Double}, {QStringLiteral("MuayeneKatilimElden"), QMetaType::Double},
            {QStringLiteral("MuayeneKatilimMaas"), QMetaType::Double}, {QStringLiteral("IlacKatPayiToplam"), QMetaType::Double},
            {QStringLiteral("FiyatFarkiToplam"), QMetaType::Double}, {QStringLiteral("EczOdenecekTutar"), QMetaType::Double},
            {QStringLiteral("HastaTipi"), QMetaType::QString}};
        // Two different dates stand in the row: IlacBitimTarihi is 21 March and AlisTarihi is 1
        // March. Both designs are expected to show 21.03.2027, so a mix-up of the two columns
        // would not go unnoticed.
        const QList<QVariantList> satirlar{
            {QStringLiteral("8690000000005"), QStringLiteral("ŞURUP ÇİLEK AROMALI"), 2.0, 3.0, 1.0,
             QDateTime(QDate(2027, 3, 21), QTime(0, 0)), QStringLiteral("2ABC4DE"), QStringLiteral("Ömer"),
             QStringLiteral("Çağlar"), QStringLiteral("Ömer Çağlar"), QDateTime(QDate(2027, 3, 1), QTime(10, 0)), 5.0, 0.0,
             0.0, 0.0, 12.4, 3.1, 1234.5, QStringLiteral("E")}};
        // The information slip gets the shared rows under the set name "Bilgi Fişi" and the
        // pharmacy set as well, whose name is among its expected texts. The amount to pay, 1234.5,
        // is awaited as "1.234,50".
        o.insert(QStringLiteral("TSGKAktarim.MedulaBilgiFisi"),
                 {{tipli(QStringLiteral("Bilgi Fişi"), alanlar, satirlar), eczane()},
                  {QStringLiteral("Güneş Eczanesi"), QStringLiteral("ŞURUP ÇİLEK AROMALI"), QStringLiteral("Ömer Çağlar"),
                   QStringLiteral("2ABC4DE"), QStringLiteral("21.03.2027"), QStringLiteral("1.234,50")}});
        // The label takes the same columns and rows, but the set is called "Bilgi Etiketi" and
        // there is no pharmacy set. Consequently neither the pharmacy's name nor an amount is
        // among its expected texts.
        o.insert(QStringLiteral("TSGKAktarim.MedulaReceteEtiketi"),
                 {{tipli(QStringLiteral("Bilgi Etiketi"), alanlar, satirlar)},
                  {QStringLiteral("Ömer Çağlar"), QStringLiteral("ŞURUP ÇİLEK AROMALI"), QStringLiteral("21.03.2027")}});
    }
    // These two dates are declared as plain QDate, not QDateTime, and are awaited in the same
    // form, 25.03.2024 and 10.03.2024. The dose is free text in this set, "Günde 2 x 1", so it is
    // handed over as a string.
    o.insert(QStringLiteral("TFIlacSorgulaYazdir.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("VerTarihi"), QMetaType::QDate},
                      {QStringLiteral("RecTarihi"), QMetaType::QDate}, {QStringLiteral("Miktar"), QMetaType::Double},
                      {QStringLiteral("KullanimDozu"), QMetaType::QString}, {QStringLiteral("RaporTeshis"), QMetaType::QString}},
                     {{QStringLiteral("ŞURUP ÇİLEK AROMALI"), QDate(2024, 3, 25), QDate(2024, 3, 10), 2.0,
                       QStringLiteral("Günde 2 x 1"), QStringLiteral("04.02 İnsülin")}})},
              {QStringLiteral("İlaç Verilebilecek Tarihler"), QStringLiteral("ŞURUP ÇİLEK AROMALI"),
               QStringLiteral("25.03.2024"), QStringLiteral("10.03.2024"), QStringLiteral("04.02 İnsülin")}});
    // The only time of day awaited by this sample is in "01.03.2027 09:30", so here the time part
    // of the QDateTime counts and may not be dropped or set to midnight. The patient's two name
    // columns are awaited joined by a space.
    o.insert(QStringLiteral("TFHasta.TansiyonTakip"),
             {{tipli(QStringLiteral("Satır Bilgileri"),
                     {{QStringLiteral("Tarih"), QMetaType::QDateTime}, {QStringLiteral("BuyukTansiyon"), QMetaType::Double},
                      {QStringLiteral("KucukTansiyon"), QMetaType::Double}, {QStringLiteral("Notlar"), QMetaType::QString}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(9, 30)), 13.0, 8.0, QStringLiteral("İlaç öncesi ölçüm")}}),
               veriSeti(QStringLiteral("Hasta Bilgileri"), {QStringLiteral("Adi"), QStringLiteral("Soyadi")},
                        {{QStringLiteral("Ömer"), QStringLiteral("Çağlar")}})},
              {QStringLiteral("Tansiyon Takip Çizelgesi"), QStringLiteral("Ömer Çağlar"), QStringLiteral("İlaç öncesi ölçüm"),
               QStringLiteral("01.03.2027 09:30")}});
    // Three sets with a name each: the products, one header row with the patient's full name in a
    // single column, and the pharmacy. The warning and the time of intake are plain texts taken
    // from the product row, so they must appear unchanged.
    o.insert(QStringLiteral("TFUrunTarif.Varsayılan"),
             {{tipli(QStringLiteral("Urunler"),
                     {{QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Periyot"), QMetaType::QString},
                      {QStringLiteral("PeriyotTekrar"), QMetaType::Double}, {QStringLiteral("Doz"), QMetaType::Double},
                      {QStringLiteral("IlacZamani"), QMetaType::QString}, {QStringLiteral("Aciklama"), QMetaType::QString},
                      {QStringLiteral("Uyari"), QMetaType::QString}},
                     {{QStringLiteral("PAROL 500 MG"), QStringLiteral("Günde"), 3.0, 1.0, QStringLiteral("Tok karnına"),
                       QStringLiteral("Ağrı için"), QStringLiteral("Alkolle almayınız")}}),
               veriSeti(QStringLiteral("Üst Bilgi"), {QStringLiteral("HastaAdSoyad")}, {{QStringLiteral("Şükrü Öztürk")}}),
               eczane()},
              {QStringLiteral("Güneş Eczanesi"), QStringLiteral("PAROL 500 MG"), QStringLiteral("Şükrü Öztürk"),
               QStringLiteral("Tok karnına"), QStringLiteral("Alkolle almayınız")}});
    // The product name is long, and only its beginning up to "ÇOCUK" is awaited, so the sample
    // holds whether the rest is printed on another line or not at all. "Listelenen Karekod Adeti :
    // 1" is a count over the rows: a second row would make it 2 and the expected text would have
    // to follow.
    o.insert(QStringLiteral("TFKareKodYazdirma.Varsayılan"),
             {{tipli(QStringLiteral("KareKod Bilgileri"),
                     {{QStringLiteral("Barkod"), QMetaType::QString}, {QStringLiteral("SeriNo"), QMetaType::QString},
                      {QStringLiteral("PartiNo"), QMetaType::QString}, {QStringLiteral("MiadTarihi"), QMetaType::QDateTime},
                      {QStringLiteral("KareKod"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString}},
                     {{QStringLiteral("8690000000005"), QStringLiteral("SN1"), QStringLiteral("P1"),
                       QDateTime(QDate(2027, 3, 1), QTime()), QStringLiteral("010869000000000521SN11727030110P1"),
                       QStringLiteral("GÖZ DAMLASI ŞİŞE 10 ML ÇOCUK İÇİN UZUN AD")}})},
              {QStringLiteral("Karekod Listesi"), QStringLiteral("GÖZ DAMLASI ŞİŞE 10 ML ÇOCUK"),
               QStringLiteral("Listelenen Karekod Adeti : 1")}});
    // The texts the ordinary label and the shelf label have in common. Each insert appends its own
    // price text, and operator+ returns a new list, so tag itself stays as it is.
    const QStringList tag = {QStringLiteral("ŞURUP ÇİLEK AROMALI"), QStringLiteral("Güneş Eczanesi")};
    // The price is awaited with its thousands point, decimal comma and lira sign in one piece,
    // which means 1234.5 has to be printed by a single text or by texts that end up adjacent with
    // one space.
    o.insert(QStringLiteral("TFFiyatBandrolBasimi.Varsayılan"),
             {{fiyatBandrol(), eczane()}, tag + QStringList{QStringLiteral("1.234,50 ₺")}});
    // The shelf label is tried with exactly the data and texts of the default label; only the key,
    // and so the design that is read, is different.
    o.insert(QStringLiteral("TFFiyatBandrolBasimi.Raf Etiketi (Varsayılan)"),
             {{fiyatBandrol(), eczane()}, tag + QStringList{QStringLiteral("1.234,50 ₺")}});
    // Here the price is awaited in three pieces, "1.234", ",50" and "₺", each looked up on its
    // own, so they may stand apart in the text. The pharmacy set is handed over too, but its name
    // is not among the expected texts, which is why tag is not used.
    o.insert(QStringLiteral("TFFiyatBandrolBasimi.Yerli Üretim (Varsayılan)"),
             {{fiyatBandrol(), eczane()},
              {QStringLiteral("ŞURUP ÇİLEK AROMALI"), QStringLiteral("YERLİ ÜRETİM"), QStringLiteral("Menşe TÜRKİYE"),
               QStringLiteral("Değ. Tarihi 01.03.2027"), QStringLiteral("1.234"), QStringLiteral(",50"), QStringLiteral("₺")}});
    // Two addresses. The first joins three columns into one awaited text, "06100 Ankara /
    // Çankaya"; the postal code is a string, which keeps its leading zero. The second has a name
    // and six null strings, so it stands for an account with nothing else filled in, and its name
    // must still be printed.
    o.insert(QStringLiteral("TFAdresEtiketBasimi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("HesapUnvani"), QMetaType::QString}, {QStringLiteral("Telefon1"), QMetaType::QString},
                      {QStringLiteral("Telefon2"), QMetaType::QString}, {QStringLiteral("Adres"), QMetaType::QString},
                      {QStringLiteral("PostaKodu"), QMetaType::QString}, {QStringLiteral("Il"), QMetaType::QString},
                      {QStringLiteral("Ilce"), QMetaType::QString}},
                     {{QStringLiteral("Doğan Şahin"), QStringLiteral("0532 000 00 00"), QString(),
                       QStringLiteral("Atatürk Cad. No: 5"), QStringLiteral("06100"), QStringLiteral("Ankara"),
                       QStringLiteral("Çankaya")},
                      {QStringLiteral("İkinci Kişi"), QString(), QString(), QString(), QString(), QString(), QString()}})},
              {QStringLiteral("Doğan Şahin"), QStringLiteral("Atatürk Cad. No: 5"), QStringLiteral("06100 Ankara / Çankaya"),
               QStringLiteral("İkinci Kişi")}});
    // The prescription list's print-outs.
    const TRaporVeriSeti receteUst = tipli(QStringLiteral("Üst Bilgiler"),
                                           {{QStringLiteral("EczaneAdi"), QMetaType::QString},
                                            {QStringLiteral("EczaciAdiSoyadi"), QMetaType::QString},
                                            {QStringLiteral("Kurumu"), QMetaType::QString},
                                            {QStringLiteral("Donem"), QMetaType::QString},
                                            {QStringLiteral("ReceteSayisi"), QMetaType::Double},
                                            {QStringLiteral("OrtalamaReceteTutari"), QMetaType::Double},
                                            {QStringLiteral("SicilNo"), QMetaType::QString}},
                                           {{QStringLiteral("Güneş Eczanesi"), QStringLiteral("Ayşe Yılmaz"),
                                             QStringLiteral("Çalışanlar Kurumu"), QStringLiteral("01.03.2027 - 03.03.2027"),
                                             2.0, 12.5, QStringLiteral("SİCİL-7")}});
    // One prescription for the four summary designs that follow. The amounts agree: 1234.5 less
    // the patient's share of 10 is 1224.5, awaited as "1.224,50". First and last name are separate
    // columns, and the designs are expected to print them joined.
    const TRaporVeriSeti receteListesi =
        tipli(QStringLiteral("Reçete Listesi"),
              {{QStringLiteral("No"), QMetaType::QString}, {QStringLiteral("IslemNo"), QMetaType::QString},
               {QStringLiteral("HastaAdi"), QMetaType::QString}, {QStringLiteral("HastaSoyadi"), QMetaType::QString},
               {QStringLiteral("ReceteTarihi"), QMetaType::QDateTime}, {QStringLiteral("ReceteTutari"), QMetaType::Double},
               {QStringLiteral("Hkp"), QMetaType::Double}, {QStringLiteral("OdenecekTutar"), QMetaType::Double}},
              {{QStringLiteral("1H"), QStringLiteral("2A3B"), QStringLiteral("Ömer"), QStringLiteral("Çağlar"),
                QDateTime(QDate(2027, 3, 1), QTime(9, 0)), 1234.5, 10.0, 1224.5}});
    // Two designs read the same header and list, so their samples differ in the key only. The keys
    // are pure ASCII, which is why fromLatin1 is enough here, unlike the loops whose keys hold
    // Turkish letters.
    for (const char *tasarim : {"TRecete.HesapliReceteDokumu.HesapliReceteDokumu", "TRecete.HesapliReceteDokumu.KurumFaturasi"})
        o.insert(QString::fromLatin1(tasarim),
                 {{receteUst, receteListesi}, {QStringLiteral("Güneş Eczanesi"), QStringLiteral("Ömer Çağlar"),
                                               QStringLiteral("2A3B"), QStringLiteral("1.224,50")}});
    // The issued-invoice list's Cetas printouts (their totals as variables) and the list itself.
    for (const char *tasarim : {"TRecete.CetasHesapliReceteDokumu.HesapliReceteDokumu", "TRecete.CetasHesapliReceteDokumu.KurumFaturasi"})
        o.insert(QString::fromLatin1(tasarim),
                 {{receteUst, receteListesi}, {QStringLiteral("Güneş Eczanesi"), QStringLiteral("Ömer Çağlar"),
                                               QStringLiteral("2A3B"), QStringLiteral("1.224,50"), QStringLiteral("Net Tutar")}});
    // The invoice number is awaited as "ŞGK 42", put together from the text column SeriNo and the
    // Int column No. An Int matters here: 42 is expected without decimals, while the Double
    // NetTutar 1234.5 is expected as "1.234,50".
    o.insert(QStringLiteral("TFKesilenFaturalar.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("Tarih"), QMetaType::QDateTime}, {QStringLiteral("SeriNo"), QMetaType::QString},
                      {QStringLiteral("No"), QMetaType::Int}, {QStringLiteral("NetTutar"), QMetaType::Double},
                      {QStringLiteral("ReceteSayisi"), QMetaType::Int}, {QStringLiteral("VadeTarihi"), QMetaType::QDateTime},
                      {QStringLiteral("OdemeDurum"), QMetaType::QString}, {QStringLiteral("DokumNo"), QMetaType::QString}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(0, 0)), QStringLiteral("ŞGK"), 42, 1234.5, 10,
                       QDateTime(QDate(2027, 3, 31), QTime(0, 0)), QStringLiteral("Ödenmemiş"), QStringLiteral("D-77")}}),
               eczane()},
              {QStringLiteral("Kesilen Fatura Listesi"), QStringLiteral("ŞGK 42"), QStringLiteral("1.234,50"),
               QStringLiteral("01.03.2027"), QStringLiteral("Ödenmemiş"), QStringLiteral("D-77")}});
    {
        // The header shared by both official invoice designs, ten text and date columns with one
        // row. The amount in words is handed over ready made in YaziIle, so it is looked up
        // exactly as written and is not derived from the figures in the other set.
        const TRaporVeriSeti ust = tipli(
            QStringLiteral("Üst Bilgiler"),
            {{QStringLiteral("Baslik"), QMetaType::QString}, {QStringLiteral("Dokum"), QMetaType::QString},
             {QStringLiteral("Iban"), QMetaType::QString}, {QStringLiteral("VergiDairesi"), QMetaType::QString},
             {QStringLiteral("VergiNumarasi"), QMetaType::QString}, {QStringLiteral("FaturaNo"), QMetaType::QString},
             {QStringLiteral("Tarih"), QMetaType::QDateTime}, {QStringLiteral("Aciklama"), QMetaType::QString},
             {QStringLiteral("FaturaAltAciklama"), QMetaType::QString}, {QStringLiteral("YaziIle"), QMetaType::QString}},
            {{QStringLiteral("T.C. SOSYAL GÜVENLIK KURUMU"), QStringLiteral("DÖKÜM-3"), QStringLiteral("TR00 0000"),
              QStringLiteral("Çankaya"), QStringLiteral("1234567890"), QStringLiteral("SGK2027000000001"),
              QDateTime(QDate(2027, 3, 1), QTime(0, 0)), QStringLiteral("MART AYINA AİT"), QStringLiteral("Alt"),
              QStringLiteral("Yalnız: Bin Lira dir.")}});
        // Columns and values of the second set are collected in parallel by the loop below, one of
        // each per pass, so their positions cannot drift apart.
        QList<std::pair<QString, QMetaType::Type>> alanlar;
        // A single row; it is wrapped in braces when the set is built, because tipli takes a list
        // of rows.
        QVariantList satir;
        // Thirteen amount columns. A further one needs only its name in this list, since type and
        // value are added by the loop body.
        for (const char *a : {"GenelTutar", "KurumIsk", "Tutar", "IskontoTutar", "KatPayi", "Kdv8", "Kdv18", "MuayeneUcreti",
                              "MuayeneUcretiElden", "OdenecekTutar", "HizmetBedeli", "HizmetBedeliKdv18", "ToplamOdenecekTutar"}) {
            // std::pair deduces its types from QString and the enumerator, which gives exactly the
            // pair type the list holds.
            alanlar << std::pair{QString::fromLatin1(a), QMetaType::Double};
            // Each amount is the same 1234.5, so one formatted text, "1.234,50", is what the
            // sample waits for. The figures are not meant to add up with each other here.
            satir << 1234.5;
        }
        // These names hold the dotless ı, which Latin-1 does not have. fromUtf8 is required:
        // fromLatin1 would turn each such letter into two characters, the key would not equal the
        // file name, and the sample would count as missing.
        for (const char *tasarim : {"TFFaturaYazdir.Varsayılan", "TFFaturaYazdir.Sgk Tasarımı (Varsayılan)"})
            o.insert(QString::fromUtf8(tasarim),
                     {{ust, tipli(QStringLiteral("Satır Bilgileri"), alanlar, {satir})},
                      {QStringLiteral("SGK2027000000001"), QStringLiteral("DÖKÜM-3"), QStringLiteral("Toplam Ödenecek Tutar"),
                       QStringLiteral("1.234,50"), QStringLiteral("Yalnız: Bin Lira dir."), QStringLiteral("01.03.2027")}});
    }
    // The prescription and one of its lines share a row; the line's columns carry the prefix Har_,
    // and the last name is called HastaSAdi here. The sums agree: 2 x 12.5 = 25, less the share of
    // 2.75 leaves 22.25, awaited as "22,25". The set "Seri Listesi" has its column but no row, so
    // the design must also cope with an empty dataset.
    o.insert(QStringLiteral("TRecete.ReceteArkasiDokum.ReceteArkasiDokum"),
             {{receteUst,
               tipli(QStringLiteral("Reçete Listesi"),
                     {{QStringLiteral("IslemNo"), QMetaType::QString}, {QStringLiteral("ReceteTarihi"), QMetaType::QDateTime},
                      {QStringLiteral("HastaAdi"), QMetaType::QString}, {QStringLiteral("HastaSAdi"), QMetaType::QString},
                      {QStringLiteral("TCKimlikNo"), QMetaType::QString}, {QStringLiteral("KurumAdi"), QMetaType::QString},
                      {QStringLiteral("Har_UrunAdi"), QMetaType::QString}, {QStringLiteral("Har_Miktar"), QMetaType::Double},
                      {QStringLiteral("Har_Fiyat"), QMetaType::Double}, {QStringLiteral("Har_Tutar"), QMetaType::Double},
                      {QStringLiteral("OdenecekTutar"), QMetaType::Double},
                      {QStringLiteral("IlacKatPayiToplam"), QMetaType::Double}},
                     {{QStringLiteral("2A3B"), QDateTime(QDate(2027, 3, 1), QTime(9, 0)), QStringLiteral("Ömer"),
                       QStringLiteral("Çağlar"), QStringLiteral("10000000146"), QStringLiteral("Çalışanlar Kurumu"),
                       QStringLiteral("ŞURUP ÇİLEK"), 2.0, 12.5, 25.0, 22.25, 2.75}}),
               veriSeti(QStringLiteral("Seri Listesi"), {QStringLiteral("UrunAdi")}, {})},
              {QStringLiteral("ŞURUP ÇİLEK"), QStringLiteral("Ömer Çağlar"), QStringLiteral("22,25")}});
    // One row of data matrix information, used by the two designs that follow together with
    // receteUst.
    const TRaporVeriSeti karekodlar =
        tipli(QStringLiteral("KarekodBilgileri"),
              {{QStringLiteral("ReceteNo"), QMetaType::QString}, {QStringLiteral("HastaAdi"), QMetaType::QString},
               {QStringLiteral("HastaSoyadi"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString},
               {QStringLiteral("KareKod"), QMetaType::QString}},
              {{QStringLiteral("2A3B"), QStringLiteral("Ömer"), QStringLiteral("Çağlar"), QStringLiteral("ŞURUP ÇİLEK"),
                QStringLiteral("01086900000000052112-17270301101")}});
    // Besides its title it awaits the registration number from the header set and the count
    // "Karekod Adeti : 1", which equals the number of rows in karekodlar. Adding a row there
    // changes this text.
    o.insert(QStringLiteral("TRecete.RecBazKarekodDok"),
             {{receteUst, karekodlar}, {QStringLiteral("Reçete Bazlı Karekod Dökümü"), QStringLiteral("SİCİL-7"),
                                        QStringLiteral("Karekod Adeti : 1")}});
    // Same datasets as the previous design under another title; here the product name from the row
    // is awaited instead of the count.
    o.insert(QStringLiteral("TRecete.KKRecIlacListesi"),
             {{receteUst, karekodlar}, {QStringLiteral("Karekodlu İlaç İçeren Reçete Listesi"), QStringLiteral("ŞURUP ÇİLEK")}});
    // The stock report lists: one sample row each, as their screens hand it over.
    o.insert(QStringLiteral("TFStokRapor_MiadiDolacakUrunlerListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("MiadTarihi"), QMetaType::QDateTime}, {QStringLiteral("SeriNo"), QMetaType::QString}, {QStringLiteral("PartiNo"), QMetaType::QString}, {QStringLiteral("Miktar"), QMetaType::Double}, {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("Tutar"), QMetaType::Double}, {QStringLiteral("HastaAdiSoyadi"), QMetaType::QString}},
                     {{QStringLiteral("ŞUrunAdİ"), QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞSeriNoİ"), QStringLiteral("ŞPartiNİ"), 12.0, 1234.5, 1234.5, QStringLiteral("ŞHastaAİ")}})},
              {QStringLiteral("ŞUrunAdİ"), QStringLiteral("1.234,50"), QStringLiteral("01.03.2027")}});
    // From here on many text values begin with Ş and end with İ, so a value is found only if both
    // letters survive and it was not cut at either end. Quantity, price and amount are independent
    // sample figures: 12 x 1234.5 would be 14814, but the awaited text is the 1234.5 handed over.
    o.insert(QStringLiteral("TFStokRapor_HareketGormeyenUrunlerListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Barkod"), QMetaType::QString}, {QStringLiteral("Firma"), QMetaType::QString}, {QStringLiteral("UrunGrubu"), QMetaType::QString}, {QStringLiteral("Miktar"), QMetaType::Double}, {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{QStringLiteral("ŞUrunAdİ"), QStringLiteral("ŞBarkodİ"), QStringLiteral("ŞFirmaİ"), QStringLiteral("ŞUrunGrİ"), 12.0, 1234.5, 1234.5}})},
              {QStringLiteral("ŞUrunAdİ"), QStringLiteral("1.234,50")}});
    // This list has quantities and no money, hence no "1.234,50" among the texts. The three
    // quantities are all 12.0, so they say nothing about each other, although the columns name a
    // calculated, a present and a surplus amount.
    o.insert(QStringLiteral("TFStokRapor_StokFazlasiUrunlerListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Barkod"), QMetaType::QString}, {QStringLiteral("Hesaplanan"), QMetaType::Double}, {QStringLiteral("Mevcut"), QMetaType::Double}, {QStringLiteral("Fazlalik"), QMetaType::Double}},
                     {{QStringLiteral("ŞUrunAdİ"), QStringLiteral("ŞBarkodİ"), 12.0, 12.0, 12.0}})},
              {QStringLiteral("ŞUrunAdİ")}});
    // The key contains a space, as the design's file name does. Four amounts follow the three
    // identifying columns and are all 1234.5; the date comes from a QDateTime at 10:00 and is
    // awaited without the time.
    o.insert(QStringLiteral("TFStokRapor_AlisFaturaListesi.Detay Liste"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("DepoUnvani"), QMetaType::QString}, {QStringLiteral("FaturaTarih"), QMetaType::QDateTime}, {QStringLiteral("FaturaNo"), QMetaType::QString}, {QStringLiteral("IskontoToplam"), QMetaType::Double}, {QStringLiteral("KdvToplam"), QMetaType::Double}, {QStringLiteral("AlisTutari"), QMetaType::Double}, {QStringLiteral("SatisTutari"), QMetaType::Double}},
                     {{QStringLiteral("ŞDepoUnİ"), QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞFaturaİ"), 1234.5, 1234.5, 1234.5, 1234.5}})},
              {QStringLiteral("ŞDepoUnİ"), QStringLiteral("1.234,50"), QStringLiteral("01.03.2027")}});
    // The condensed form of the purchase invoice list needs only two columns, the depot and the
    // amount. It has its own sample rather than the detailed one, so a design that asked for one
    // of the detailed columns would not find it here.
    o.insert(QStringLiteral("TFStokRapor_AlisFaturaListesi.Tek Kalem Liste"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("DepoUnvani"), QMetaType::QString}, {QStringLiteral("AlisTutari"), QMetaType::Double}},
                     {{QStringLiteral("ŞDepoUnİ"), 1234.5}})},
              {QStringLiteral("ŞDepoUnİ"), QStringLiteral("1.234,50")}});
    // Ten columns with two dates, IslemTarih first and MiadTarih near the end. Both hold 1 March
    // 2027, so the single date text covers both columns.
    o.insert(QStringLiteral("TFStokRapor_TakaslarListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarih"), QMetaType::QDateTime}, {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("IslemTipi"), QMetaType::QString}, {QStringLiteral("Adet"), QMetaType::Double}, {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("Tutar"), QMetaType::Double}, {QStringLiteral("SeriNo"), QMetaType::QString}, {QStringLiteral("PartiNo"), QMetaType::QString}, {QStringLiteral("MiadTarih"), QMetaType::QDateTime}, {QStringLiteral("HesapUnvani"), QMetaType::QString}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞUrunAdİ"), QStringLiteral("ŞIslemTİ"), 12.0, 1234.5, 1234.5, QStringLiteral("ŞSeriNoİ"), QStringLiteral("ŞPartiNİ"), QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞHesapUİ")}})},
              {QStringLiteral("ŞUrunAdİ"), QStringLiteral("1.234,50"), QStringLiteral("01.03.2027")}});
    // Waits for the barcode value rather than the product name as its marker. The barcode is a
    // text column, so letters are allowed in the sample and it does not need to be a valid number.
    o.insert(QStringLiteral("TFStokRapor_SeriSonDurumListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("Barkod"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("SeriNo"), QMetaType::QString}, {QStringLiteral("MiadTarihi"), QMetaType::QDateTime}, {QStringLiteral("PartiNo"), QMetaType::QString}, {QStringLiteral("SonHareketBolum"), QMetaType::QString}, {QStringLiteral("SonGirisHareketCari"), QMetaType::QString}, {QStringLiteral("SonDurumu"), QMetaType::QString}, {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("BorcIlacCari"), QMetaType::QString}},
                     {{QStringLiteral("ŞBarkodİ"), QStringLiteral("ŞUrunAdİ"), QStringLiteral("ŞSeriNoİ"), QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞPartiNİ"), QStringLiteral("ŞSonHarİ"), QStringLiteral("ŞSonGirİ"), QStringLiteral("ŞSonDurİ"), 1234.5, QStringLiteral("ŞBorcIlİ")}})},
              {QStringLiteral("ŞBarkodİ"), QStringLiteral("1.234,50"), QStringLiteral("01.03.2027")}});
    // The fullest of the three serial movement samples, thirteen columns. Its marker text is the
    // place of the movement, a column the other two designs under the same section are not given.
    o.insert(QStringLiteral("TFStokRapor_SeriHareketListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("IslemYeri"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("SeriNo"), QMetaType::QString}, {QStringLiteral("PartiNo"), QMetaType::QString}, {QStringLiteral("MiadTarihi"), QMetaType::QDateTime}, {QStringLiteral("Karekod"), QMetaType::QString}, {QStringLiteral("Islem"), QMetaType::QString}, {QStringLiteral("IslemIzahi"), QMetaType::QString}, {QStringLiteral("Kdv"), QMetaType::Double}, {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("Adet"), QMetaType::Double}, {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞIslemYİ"), QStringLiteral("ŞUrunAdİ"), QStringLiteral("ŞSeriNoİ"), QStringLiteral("ŞPartiNİ"), QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞKarekoİ"), QStringLiteral("ŞIslemİ"), QStringLiteral("ŞIslemIİ"), 12.0, 1234.5, 12.0, 1234.5}})},
              {QStringLiteral("ŞIslemYİ"), QStringLiteral("1.234,50"), QStringLiteral("01.03.2027")}});
    // Eleven columns: those of the default list without IslemYeri and Islem. The bracket in the
    // key follows the word directly, without a space, and has to stay that way to match the file
    // name.
    o.insert(QStringLiteral("TFStokRapor_SeriHareketListesi.İmha Bildirim Çizelgesi(Varsayılan)"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("SeriNo"), QMetaType::QString}, {QStringLiteral("PartiNo"), QMetaType::QString}, {QStringLiteral("MiadTarihi"), QMetaType::QDateTime}, {QStringLiteral("Karekod"), QMetaType::QString}, {QStringLiteral("IslemIzahi"), QMetaType::QString}, {QStringLiteral("Kdv"), QMetaType::Double}, {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("Adet"), QMetaType::Double}, {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞUrunAdİ"), QStringLiteral("ŞSeriNoİ"), QStringLiteral("ŞPartiNİ"), QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞKarekoİ"), QStringLiteral("ŞIslemIİ"), 12.0, 1234.5, 12.0, 1234.5}})},
              {QStringLiteral("ŞUrunAdİ"), QStringLiteral("1.234,50"), QStringLiteral("01.03.2027")}});
    o.insert(QStringLiteral("TFStokRapor_SeriHareketListesi.Küpürlü Imha Bildirimi(Varsayılan)"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("SeriNo"), QMetaType::QString}, {QStringLiteral("PartiNo"), QMetaType::QString}, {QStringLiteral("MiadTarihi"), QMetaType::QDateTime}, {QStringLiteral("Karekod"), QMetaType::QString}, {QStringLiteral("Adet"), QMetaType::Double}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞUrunAdİ"), QStringLiteral("ŞSeriNoİ"), QStringLiteral("ŞPartiNİ"), QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞKarekoİ"), 12.0}})},
              {QStringLiteral("ŞUrunAdİ"), QStringLiteral("01.03.2027")}});
    // Text and amount columns alternate in this row: two texts, then Mevcut 12, KdvOrani 12, three
    // values of 1234.5 and two texts. The profit and the two cost columns share the figure, so
    // they are covered by the one amount text.
    o.insert(QStringLiteral("TFEnvanterHazirlama.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("Barkod"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Mevcut"), QMetaType::Double}, {QStringLiteral("KdvOrani"), QMetaType::Double}, {QStringLiteral("Kar"), QMetaType::Double}, {QStringLiteral("Maliyet"), QMetaType::Double}, {QStringLiteral("MaliyetTutar"), QMetaType::Double}, {QStringLiteral("UrunGrubu"), QMetaType::QString}, {QStringLiteral("Firma"), QMetaType::QString}},
                     {{QStringLiteral("ŞBarkodİ"), QStringLiteral("ŞUrunAdİ"), 12.0, 12.0, 1234.5, 1234.5, 1234.5, QStringLiteral("ŞUrunGrİ"), QStringLiteral("ŞFirmaİ")}})},
              {QStringLiteral("ŞBarkodİ"), QStringLiteral("1.234,50")}});
    // Only three totals and no text column at all, so the formatted number is the one thing that
    // can be looked up. It shows that the design prints its row even without any product data.
    o.insert(QStringLiteral("TFEnvanterHazirlama.Alt Toplam"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("SatisFiyatToplamKdvli"), QMetaType::Double}, {QStringLiteral("SatisFiyatToplamKdvsiz"), QMetaType::Double}, {QStringLiteral("MaliyetToplami"), QMetaType::Double}},
                     {{1234.5, 1234.5, 1234.5}})},
              {QStringLiteral("1.234,50")}});
    // BildirimTarihi is declared as a string here, so it is a text like the others and no date
    // form is awaited. The set is called "Karekod Bilgisi", unlike most of the surrounding lists.
    o.insert(QStringLiteral("TFItsHareketRapor.Varsayılan"),
             {{tipli(QStringLiteral("Karekod Bilgisi"),
                     {{QStringLiteral("BildirimTarihi"), QMetaType::QString}, {QStringLiteral("Islem"), QMetaType::QString}, {QStringLiteral("IslemYapan"), QMetaType::QString}, {QStringLiteral("KarsiPaydas"), QMetaType::QString}, {QStringLiteral("Sonuc"), QMetaType::QString}, {QStringLiteral("Barkod"), QMetaType::QString}, {QStringLiteral("SeriNo"), QMetaType::QString}, {QStringLiteral("PartiNo"), QMetaType::QString}},
                     {{QStringLiteral("ŞBildirİ"), QStringLiteral("ŞIslemİ"), QStringLiteral("ŞIslemYİ"), QStringLiteral("ŞKarsiPİ"), QStringLiteral("ŞSonucİ"), QStringLiteral("ŞBarkodİ"), QStringLiteral("ŞSeriNoİ"), QStringLiteral("ŞPartiNİ")}})},
              {QStringLiteral("ŞBildirİ")}});
    // Quantities and amounts are kept apart by their values: the four columns that hold money use
    // 1234.5 and the three that hold quantities use 12.0. A text of "1.234,50" can therefore only
    // come from a money column.
    o.insert(QStringLiteral("TFTakibiZorunluIlaclarListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("Mevcut"), QMetaType::Double}, {QStringLiteral("Giren"), QMetaType::Double}, {QStringLiteral("Cikan"), QMetaType::Double}, {QStringLiteral("GirenlerToplami"), QMetaType::Double}, {QStringLiteral("CikanlarToplami"), QMetaType::Double}, {QStringLiteral("SonAlisFiyati"), QMetaType::Double}},
                     {{QStringLiteral("ŞUrunAdİ"), 1234.5, 12.0, 12.0, 12.0, 1234.5, 1234.5, 1234.5}})},
              {QStringLiteral("ŞUrunAdİ"), QStringLiteral("1.234,50")}});
    // The stock report screens' lists: one row each, every field of the design.
    const auto liste = [&o](const char *aTasarim, const QList<std::pair<QString, QVariant>> &aSatir, const QString &aBaslik) {
        // The column types are not written down for these lists but taken from the values, so the
        // C++ type of each literal matters: 3.0 makes a Double column, 2 an Int column,
        // QStringLiteral a QString column, and QDate and QDateTime stay distinct.
        QList<std::pair<QString, QMetaType::Type>> alanlar;
        // The single row of the sample, filled in step with the columns.
        QVariantList satir;
        // The report's title is always awaited first, whatever the row holds.
        QStringList metinler{aBaslik};
        // One pass builds the column, the value and, for strings, the expected text. Because all
        // three come from the same pair, a caller cannot get the order of names and values wrong.
        for (const auto &[ad, deger] : aSatir) {
            // metaType().id() is the numeric id of the type the QVariant holds; for the Qt types
            // used here it equals the QMetaType::Type enumerator, so the cast gives the same
            // constant that the other samples spell out.
            alanlar << std::pair{ad, QMetaType::Type(deger.metaType().id())};
            // Must run for every pair, including those without an expected text, or the following
            // values would slide one column to the left.
            satir << deger;
            // Only strings become expected texts, since they are printed as they are. Numbers and
            // dates depend on the format the design chooses, for instance 37.5 or 37,50, so they
            // are handed over but not looked up. In return every string given to liste has to be
            // visible in the print.
            if (deger.metaType().id() == QMetaType::QString)
                metinler << deger.toString();
        }
        // Writes into the hash captured by reference, so the lambda is usable only while o exists,
        // which is the case inside this function. The pharmacy set goes along with each of these
        // designs. fromUtf8 is needed because the names contain letters outside Latin-1.
        o.insert(QString::fromUtf8(aTasarim),
                 {{tipli(QStringLiteral("Rapor Hareketleri"), alanlar, {satir}), eczane()}, metinler});
    };
    // One minute before midnight on the last day of a month. It is used as the movement time in
    // most of the lists below; being a date, it is not among the texts that liste looks for.
    const QDateTime t(QDate(2026, 3, 31), QTime(23, 59));
    // 3 x 12.5 = 37.5. The expected texts are the title, the barcode and the product name, as
    // these are the strings; the three numbers are only handed over.
    liste("TFStokRapor_UrunListesi.Varsayılan",
          {{"Barkod", QStringLiteral("8690000000005")}, {"UrunAdi", QStringLiteral("ŞURUP ÇİLEK")}, {"Miktar", 3.0},
           {"Fiyat", 12.5}, {"Tutar", 37.5}},
          QStringLiteral("Ürünler Listesi"));
    // The detailed movement list: on top of the normal one it has the explanation, the user and
    // the unit price. Both of the added strings are therefore awaited in the print.
    liste("TFStokRapor_HareketListesi.Detay Liste",
          {{"IslemTarihi", t}, {"IslemYeri", QStringLiteral("Perakende Satış")}, {"UrunAdi", QStringLiteral("ŞURUP ÇİLEK")},
           {"IslemIzahi", QStringLiteral("AYŞE YILMAZ")}, {"Kullanici", QStringLiteral("KALFA")}, {"Miktar", 3.0},
           {"Fiyat", 12.5}, {"Tutar", 37.5}},
          QStringLiteral("Stok Hareketleri Listesi"));
    // Same title as the detailed list, but five columns. A design that still referred to the user
    // or the price would not find them in this sample.
    liste("TFStokRapor_HareketListesi.Normal Liste",
          {{"IslemTarihi", t}, {"IslemYeri", QStringLiteral("Perakende Satış")}, {"UrunAdi", QStringLiteral("ŞURUP ÇİLEK")},
           {"Miktar", 3.0}, {"Tutar", 37.5}},
          QStringLiteral("Stok Hareketleri Listesi"));
    // The stock figures agree: opening 1 plus 20 in minus 5 out gives 16 on hand. The title is
    // different from the other two movement lists.
    liste("TFStokRapor_HareketListesi.Tek Kalem Liste",
          {{"Barkod", QStringLiteral("8690000000005")}, {"UrunAdi", QStringLiteral("ŞURUP ÇİLEK")}, {"BasMevcut", 1.0},
           {"Giren", 20.0}, {"Cikan", 5.0}, {"Mevcut", 16.0}},
          QStringLiteral("Stok Hareketleri (Tek Kalem)"));
    // The end date is a plain QDate, so its column becomes a Date column, and Adet is the integer
    // 2, so its column becomes Int. Writing 2.0 instead would change the column type and possibly
    // the printed form.
    liste("TFStokRapor_BitimSuresiDolacakListesi.Varsayılan",
          {{"IlacBitimTarihi", QDate(2026, 4, 1)}, {"AdiSoyadi", QStringLiteral("İSMAİL ÖZ")}, {"Gsm", QStringLiteral("5321112233")},
           {"UrunAdi", QStringLiteral("ŞURUP ÇİLEK")}, {"Adet", 2}},
          QStringLiteral("Bitim Süresi Dolacak İlaçlar"));
    // The profit figures agree: sales of 3 x 12.5 = 37.5 less a cost of 30 leave 7.5, and 7.5 of
    // 37.5 is 20 percent, so KarOrani is measured against the sales total and not against the
    // cost.
    liste("TFStokRapor_SatisKarlilik.Varsayılan",
          {{"IslemTarihi", t}, {"UrunAdi", QStringLiteral("ŞURUP ÇİLEK")}, {"IslemYeri", QStringLiteral("Perakende Satışlar")},
           {"Miktar", 3.0}, {"BirimSatisFiyat", 12.5}, {"SatisToplam", 37.5}, {"MaliyetToplami", 30.0},
           {"KarTutariKdvli", 7.5}, {"KarOrani", 20.0}},
          QStringLiteral("Satış Karlılık"));
    // 2 x 20 = 40, less a discount of 3 leaves 37. IslemNumarasi is an integer, and, like the
    // amounts, it is not looked up in the text.
    liste("TFStokRapor_SatisAnalizListesi.Varsayılan",
          {{"IslemNumarasi", 1}, {"IslemTarihi", t}, {"CariUnvani", QStringLiteral("AYŞE YILMAZ")},
           {"UrunAdi", QStringLiteral("ŞURUP ÇİLEK")}, {"Miktar", 2.0}, {"Fiyat", 20.0}, {"Tutar", 40.0}, {"Iskonto", 3.0},
           {"IskontoluTutar", 37.0}},
          QStringLiteral("Satış Analiz Listesi"));
    // The increase is 12.5 - 10 = 2.5, and Tutar is the increase times the stock, 15 x 2.5 = 37.5,
    // not the value of the stock at the new price, which would be 187.5. Four strings are awaited
    // here: title, product, firm and state.
    liste("TFStokRapor_ZamAlanUrunFirma.Varsayılan",
          {{"UrunAdi", QStringLiteral("ŞURUP ÇİLEK")}, {"Firma", QStringLiteral("Öz İlaç")}, {"Durum", QStringLiteral("Zam Alan")},
           {"FiyatTarihi", t}, {"EskiFiyat", 10.0}, {"YeniFiyat", 12.5}, {"ArtisMiktari", 2.5}, {"Mevcut", 15.0},
           {"Tutar", 37.5}},
          QStringLiteral("Zam Alan Ürün ve Firmalar"));
    // One month with 20 in and 4 out, leaving 16. The month's name is the only string in the row,
    // so it and the title are the whole expectation.
    liste("TFStokAylik.Varsayılan",
          {{"AyName", QStringLiteral("Şubat")}, {"Giren", 20.0}, {"Cikan", 4.0}, {"Mevcut", 16.0}},
          QStringLiteral("Stok Aylık Rapor"));
    // The identity number is given as a string, so it becomes an expected text of its own and must
    // be printed in full; the same holds for the institution and the place of the movement.
    liste("TFStokHastalar.Varsayılan",
          {{"IslemTarihi", t}, {"HastaAdi", QStringLiteral("AYŞE YILMAZ")}, {"TcKimlik", QStringLiteral("11111111110")},
           {"KurumAdi", QStringLiteral("SGK")}, {"Miktar", 2.0}, {"Fiyat", 20.0}, {"IslemYeri", QStringLiteral("Reçeteli Satış")}},
          QStringLiteral("Ürünü Kullanan Hastalar Listesi"));
    // Back to samples with written types. Debit, credit and balance all hold 1234.5, so the
    // balance is not the difference of the two; a design that computed it would print 0 instead.
    o.insert(QStringLiteral("TFCariRapor_SonDurumListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("HesapUnvani"), QMetaType::QString}, {QStringLiteral("HesapTipi"), QMetaType::QString}, {QStringLiteral("Telefon"), QMetaType::QString}, {QStringLiteral("Borc"), QMetaType::Double}, {QStringLiteral("Alacak"), QMetaType::Double}, {QStringLiteral("Bakiye"), QMetaType::Double}, {QStringLiteral("BakiyeTipi"), QMetaType::QString}},
                     {{QStringLiteral("ŞHesapUİ"), QStringLiteral("ŞHesapTİ"), QStringLiteral("ŞTelefoİ"), 1234.5, 1234.5, 1234.5, QStringLiteral("ŞBakiyeİ")}})},
              {QStringLiteral("ŞHesapUİ"), QStringLiteral("1.234,50")}});
    // Takes the same seven columns as the balance list above, in the same order. Only the design
    // under test changes, so a column added for one of them has to be added to the other's sample
    // separately.
    o.insert(QStringLiteral("TFCariRapor_HareketGormeyenlerListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("HesapUnvani"), QMetaType::QString}, {QStringLiteral("HesapTipi"), QMetaType::QString}, {QStringLiteral("Telefon"), QMetaType::QString}, {QStringLiteral("Borc"), QMetaType::Double}, {QStringLiteral("Alacak"), QMetaType::Double}, {QStringLiteral("Bakiye"), QMetaType::Double}, {QStringLiteral("BakiyeTipi"), QMetaType::QString}},
                     {{QStringLiteral("ŞHesapUİ"), QStringLiteral("ŞHesapTİ"), QStringLiteral("ŞTelefoİ"), 1234.5, 1234.5, 1234.5, QStringLiteral("ŞBakiyeİ")}})},
              {QStringLiteral("ŞHesapUİ"), QStringLiteral("1.234,50")}});
    // Nine columns with two dates, the movement's and the due date, both 1 March 2027. AK is a
    // text column and gets a value in the same Ş to İ pattern as the rest.
    o.insert(QStringLiteral("TFCariRapor_HareketlerListesi.Detay Liste"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("HesapUnvani"), QMetaType::QString}, {QStringLiteral("IslemIzahi"), QMetaType::QString}, {QStringLiteral("Sekli"), QMetaType::QString}, {QStringLiteral("AK"), QMetaType::QString}, {QStringLiteral("VadeTarihi"), QMetaType::QDateTime}, {QStringLiteral("Borc"), QMetaType::Double}, {QStringLiteral("Alacak"), QMetaType::Double}, {QStringLiteral("Bakiye"), QMetaType::Double}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞHesapUİ"), QStringLiteral("ŞIslemIİ"), QStringLiteral("ŞSekliİ"), QStringLiteral("ŞAKİ"), QDateTime(QDate(2027, 3, 1), QTime(10, 0)), 1234.5, 1234.5, 1234.5}})},
              {QStringLiteral("01.03.2027"), QStringLiteral("ŞHesapUİ"), QStringLiteral("1.234,50")}});
    // One line per account without dates or explanations, so no date is awaited. Account name and
    // formatted amount are enough to show that the row was printed.
    o.insert(QStringLiteral("TFCariRapor_HareketlerListesi.Tek Kalem Liste"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("HesapUnvani"), QMetaType::QString}, {QStringLiteral("HesapTipi"), QMetaType::QString}, {QStringLiteral("Borc"), QMetaType::Double}, {QStringLiteral("Alacak"), QMetaType::Double}, {QStringLiteral("Bakiye"), QMetaType::Double}},
                     {{QStringLiteral("ŞHesapUİ"), QStringLiteral("ŞHesapTİ"), 1234.5, 1234.5, 1234.5}})},
              {QStringLiteral("ŞHesapUİ"), QStringLiteral("1.234,50")}});
    // The invoice form of this list carries the tax, the discount and the invoice amount, and a
    // text column for the payment. The next sample belongs to the same section but has due dates
    // in their place.
    o.insert(QStringLiteral("TFCariRapor_GelenFaturalarListesi.Faturalar Listesi"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("FaturaTarih"), QMetaType::QDateTime}, {QStringLiteral("HesapUnvani"), QMetaType::QString}, {QStringLiteral("FaturaNo"), QMetaType::QString}, {QStringLiteral("KdvToplam"), QMetaType::Double}, {QStringLiteral("IskontoToplam"), QMetaType::Double}, {QStringLiteral("AlisFaturaTutar"), QMetaType::Double}, {QStringLiteral("Odeme"), QMetaType::QString}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞHesapUİ"), QStringLiteral("ŞFaturaİ"), 1234.5, 1234.5, 1234.5, QStringLiteral("ŞOdemeİ")}})},
              {QStringLiteral("01.03.2027"), QStringLiteral("ŞHesapUİ"), QStringLiteral("1.234,50")}});
    // Invoice amount and instalment amount are separate columns with the same figure, as are
    // invoice date and due date. The column names end in Tarih, not Tarihi, and have to keep that
    // spelling.
    o.insert(QStringLiteral("TFCariRapor_GelenFaturalarListesi.Vadeler Listesi"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("FaturaTarih"), QMetaType::QDateTime}, {QStringLiteral("HesapUnvani"), QMetaType::QString}, {QStringLiteral("FaturaNo"), QMetaType::QString}, {QStringLiteral("FaturaTutar"), QMetaType::Double}, {QStringLiteral("VadeTarih"), QMetaType::QDateTime}, {QStringLiteral("VadeTutar"), QMetaType::Double}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞHesapUİ"), QStringLiteral("ŞFaturaİ"), 1234.5, QDateTime(QDate(2027, 3, 1), QTime(10, 0)), 1234.5}})},
              {QStringLiteral("01.03.2027"), QStringLiteral("ŞHesapUİ"), QStringLiteral("1.234,50")}});
    // The type of the invoice stands before its date, so the order is text, text, date, text,
    // number. Type and number of the invoice hold the same value and are not among the expected
    // texts.
    o.insert(QStringLiteral("TFCariRapor_KesilenFaturalarListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("HesapUnvani"), QMetaType::QString}, {QStringLiteral("FaturaTipi"), QMetaType::QString}, {QStringLiteral("FaturaTarih"), QMetaType::QDateTime}, {QStringLiteral("FaturaNo"), QMetaType::QString}, {QStringLiteral("FaturaTutar"), QMetaType::Double}},
                     {{QStringLiteral("ŞHesapUİ"), QStringLiteral("ŞFaturaİ"), QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞFaturaİ"), 1234.5}})},
              {QStringLiteral("ŞHesapUİ"), QStringLiteral("01.03.2027"), QStringLiteral("1.234,50")}});
    // A log of user actions without any number column; the date and the receipt number are what is
    // awaited.
    o.insert(QStringLiteral("TFKullaniciTakipRapor.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarih"), QMetaType::QDateTime}, {QStringLiteral("FisNo"), QMetaType::QString}, {QStringLiteral("IslemYeri"), QMetaType::QString}, {QStringLiteral("KullaniciAdi"), QMetaType::QString}, {QStringLiteral("IslemTipi"), QMetaType::QString}, {QStringLiteral("CariUnvani"), QMetaType::QString}, {QStringLiteral("Aciklama"), QMetaType::QString}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞFisNoİ"), QStringLiteral("ŞIslemYİ"), QStringLiteral("ŞKullanİ"), QStringLiteral("ŞIslemTİ"), QStringLiteral("ŞCariUnİ"), QStringLiteral("ŞAciklaİ")}})},
              {QStringLiteral("01.03.2027"), QStringLiteral("ŞFisNoİ")}});
    // One date and nine amounts in a row. A value left out at the end would leave the last column
    // without data, and as all figures are equal the shift would not show in the expected texts.
    o.insert(QStringLiteral("TFKasaRapor.Detay Bilgi"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("PerakendeToplam"), QMetaType::Double}, {QStringLiteral("RecBrutToplam"), QMetaType::Double}, {QStringLiteral("HastadanAlinan"), QMetaType::Double}, {QStringLiteral("MuayeneUcreti"), QMetaType::Double}, {QStringLiteral("IskontoToplam"), QMetaType::Double}, {QStringLiteral("VeresiyeSatis"), QMetaType::Double}, {QStringLiteral("KrediliSatis"), QMetaType::Double}, {QStringLiteral("NakitOdeme"), QMetaType::Double}, {QStringLiteral("NakitTahsilat"), QMetaType::Double}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), 1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5}})},
              {QStringLiteral("01.03.2027"), QStringLiteral("1.234,50")}});
    // Card collections name the bank in CalcBankaAdi, between the explanation and the amount. The
    // cash variants below have no such column, which is the one difference between the two kinds
    // of sample.
    o.insert(QStringLiteral("TFKasaRapor.Kredili Tahsilatlar"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("FisTipi"), QMetaType::QString}, {QStringLiteral("Aciklama"), QMetaType::QString}, {QStringLiteral("CalcBankaAdi"), QMetaType::QString}, {QStringLiteral("Tutar"), QMetaType::Double}, {QStringLiteral("Kullanici"), QMetaType::QString}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞFisTipİ"), QStringLiteral("ŞAciklaİ"), QStringLiteral("ŞCalcBaİ"), 1234.5, QStringLiteral("ŞKullanİ")}})},
              {QStringLiteral("01.03.2027"), QStringLiteral("ŞFisTipİ"), QStringLiteral("1.234,50")}});
    // Same columns and row as the card collections, for the payments design. The two are separate
    // files, so each needs an entry under its own name.
    o.insert(QStringLiteral("TFKasaRapor.Kredili Ödemeler"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("FisTipi"), QMetaType::QString}, {QStringLiteral("Aciklama"), QMetaType::QString}, {QStringLiteral("CalcBankaAdi"), QMetaType::QString}, {QStringLiteral("Tutar"), QMetaType::Double}, {QStringLiteral("Kullanici"), QMetaType::QString}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞFisTipİ"), QStringLiteral("ŞAciklaİ"), QStringLiteral("ŞCalcBaİ"), 1234.5, QStringLiteral("ŞKullanİ")}})},
              {QStringLiteral("01.03.2027"), QStringLiteral("ŞFisTipİ"), QStringLiteral("1.234,50")}});
    // Five columns, without a bank. The marker is the type of the receipt, found in the second
    // column.
    o.insert(QStringLiteral("TFKasaRapor.Nakit Tahsilatlar"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("FisTipi"), QMetaType::QString}, {QStringLiteral("Aciklama"), QMetaType::QString}, {QStringLiteral("Tutar"), QMetaType::Double}, {QStringLiteral("Kullanici"), QMetaType::QString}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞFisTipİ"), QStringLiteral("ŞAciklaİ"), 1234.5, QStringLiteral("ŞKullanİ")}})},
              {QStringLiteral("01.03.2027"), QStringLiteral("ŞFisTipİ"), QStringLiteral("1.234,50")}});
    // The payments counterpart of the cash collections, with the same data. Its key holds a
    // capital Ö, and QStringLiteral keeps it as one character, so it can be compared directly with
    // the file name.
    o.insert(QStringLiteral("TFKasaRapor.Nakit Ödemeler"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("FisTipi"), QMetaType::QString}, {QStringLiteral("Aciklama"), QMetaType::QString}, {QStringLiteral("Tutar"), QMetaType::Double}, {QStringLiteral("Kullanici"), QMetaType::QString}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞFisTipİ"), QStringLiteral("ŞAciklaİ"), 1234.5, QStringLiteral("ŞKullanİ")}})},
              {QStringLiteral("01.03.2027"), QStringLiteral("ŞFisTipİ"), QStringLiteral("1.234,50")}});
    // Lists products instead of receipts: name and group take the place of type and explanation,
    // and the profit without tax follows the amount.
    o.insert(QStringLiteral("TFKasaRapor.Perakende Satışlar"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("UrunGrubu"), QMetaType::QString}, {QStringLiteral("Tutar"), QMetaType::Double}, {QStringLiteral("KarTutariKdvsiz"), QMetaType::Double}, {QStringLiteral("Kullanici"), QMetaType::QString}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞUrunAdİ"), QStringLiteral("ŞUrunGrİ"), 1234.5, 1234.5, QStringLiteral("ŞKullanİ")}})},
              {QStringLiteral("01.03.2027"), QStringLiteral("ŞUrunAdİ"), QStringLiteral("1.234,50")}});
    // Prescription sales are marked by the institution and the type of prescription. Three amounts
    // follow, all 1234.5, covered by one expected text.
    o.insert(QStringLiteral("TFKasaRapor.Reçeteli Satışlar"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("KurumAdi"), QMetaType::QString}, {QStringLiteral("ReceteTipi"), QMetaType::QString}, {QStringLiteral("RecBrutToplam"), QMetaType::Double}, {QStringLiteral("HastadanAlinan"), QMetaType::Double}, {QStringLiteral("MuayeneUcreti"), QMetaType::Double}, {QStringLiteral("Kullanici"), QMetaType::QString}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞKurumAİ"), QStringLiteral("ŞReceteİ"), 1234.5, 1234.5, 1234.5, QStringLiteral("ŞKullanİ")}})},
              {QStringLiteral("01.03.2027"), QStringLiteral("ŞKurumAİ"), QStringLiteral("1.234,50")}});
    // The shortest form of the cash report's lists: date, explanation, amount and user.
    o.insert(QStringLiteral("TFKasaRapor.Satış İadeleri"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("Aciklama"), QMetaType::QString}, {QStringLiteral("Tutar"), QMetaType::Double}, {QStringLiteral("Kullanici"), QMetaType::QString}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞAciklaİ"), 1234.5, QStringLiteral("ŞKullanİ")}})},
              {QStringLiteral("01.03.2027"), QStringLiteral("ŞAciklaİ"), QStringLiteral("1.234,50")}});
    // Identical to the returns sample except that the date column is called Tarih rather than
    // IslemTarihi. Giving both the same name would leave one of the two designs without its date.
    o.insert(QStringLiteral("TFKasaRapor.Veresiye Satışlar"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("Tarih"), QMetaType::QDateTime}, {QStringLiteral("Aciklama"), QMetaType::QString}, {QStringLiteral("Tutar"), QMetaType::Double}, {QStringLiteral("Kullanici"), QMetaType::QString}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞAciklaİ"), 1234.5, QStringLiteral("ŞKullanİ")}})},
              {QStringLiteral("01.03.2027"), QStringLiteral("ŞAciklaİ"), QStringLiteral("1.234,50")}});
    // Eighteen totals in a single row and no text or date column. The number of values has to stay
    // equal to the number of names, which is worth counting again after each change, since equal
    // figures hide a shift.
    o.insert(QStringLiteral("TFKasaRapor.Özet Bilgi"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("PerakendeBrutToplam"), QMetaType::Double}, {QStringLiteral("PerakendeIskontoToplam"), QMetaType::Double}, {QStringLiteral("PerakendeNakitTahsilatToplam"), QMetaType::Double}, {QStringLiteral("PerakendeKrediliSatisToplam"), QMetaType::Double}, {QStringLiteral("PerakendeVeresiyeToplam"), QMetaType::Double}, {QStringLiteral("ReceteBrutToplam"), QMetaType::Double}, {QStringLiteral("ReceteIskontoToplam"), QMetaType::Double}, {QStringLiteral("ReceteNakitTahsilatToplam"), QMetaType::Double}, {QStringLiteral("ReceteKrediliTahsilatToplam"), QMetaType::Double}, {QStringLiteral("ReceteVeresiyeToplam"), QMetaType::Double}, {QStringLiteral("HastadanAlinanToplam"), QMetaType::Double}, {QStringLiteral("MuayeneUcretiToplam"), QMetaType::Double}, {QStringLiteral("KurumKarsiladigiToplam"), QMetaType::Double}, {QStringLiteral("SatisIadeToplam"), QMetaType::Double}, {QStringLiteral("NakitTahsilatToplam"), QMetaType::Double}, {QStringLiteral("NakitOdemeToplam"), QMetaType::Double}, {QStringLiteral("KrediKartiTahsilatToplam"), QMetaType::Double}, {QStringLiteral("KrediKartiOdemeToplam"), QMetaType::Double}},
                     {{1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5, 1234.5}})},
              {QStringLiteral("1.234,50")}});
    // The design name begins with the dotted capital İ, a different letter from I. The key must
    // carry the same letter as the file name, as QHash compares strings exactly and does not fold
    // case.
    o.insert(QStringLiteral("TFKasaRapor.İskonto Girişleri"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("Aciklama"), QMetaType::QString}, {QStringLiteral("ToplamTutar"), QMetaType::Double}, {QStringLiteral("IskontoTutar"), QMetaType::Double}, {QStringLiteral("AlinanTutar"), QMetaType::Double}, {QStringLiteral("Kullanici"), QMetaType::QString}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞAciklaİ"), 1234.5, 1234.5, 1234.5, QStringLiteral("ŞKullanİ")}})},
              {QStringLiteral("01.03.2027"), QStringLiteral("ŞAciklaİ"), QStringLiteral("1.234,50")}});
    // A contact list without dates or amounts; the institution's name is the one text awaited.
    // Both telephone columns hold the same value.
    o.insert(QStringLiteral("TFReceteRapor_KurumlarListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("HesapUnvani"), QMetaType::QString}, {QStringLiteral("Telefon1"), QMetaType::QString}, {QStringLiteral("Telefon2"), QMetaType::QString}, {QStringLiteral("Fax"), QMetaType::QString}},
                     {{QStringLiteral("ŞHesapUİ"), QStringLiteral("ŞTelefoİ"), QStringLiteral("ŞTelefoİ"), QStringLiteral("ŞFaxİ")}})},
              {QStringLiteral("ŞHesapUİ")}});
    // The doctors' contact list, like the institutions' but with a mobile number as the fifth
    // column and DoktorAdiSoyadi as the marker.
    o.insert(QStringLiteral("TFReceteRapor_DoktorlarListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("DoktorAdiSoyadi"), QMetaType::QString}, {QStringLiteral("Telefon1"), QMetaType::QString}, {QStringLiteral("Telefon2"), QMetaType::QString}, {QStringLiteral("Fax"), QMetaType::QString}, {QStringLiteral("Gsm"), QMetaType::QString}},
                     {{QStringLiteral("ŞDoktorİ"), QStringLiteral("ŞTelefoİ"), QStringLiteral("ŞTelefoİ"), QStringLiteral("ŞFaxİ"), QStringLiteral("ŞGsmİ")}})},
              {QStringLiteral("ŞDoktorİ")}});
    // Each row is one drug prescribed by a doctor. Adet is a Double of 3.0 that is handed over
    // without being awaited, because its printed form is up to the design.
    o.insert(QStringLiteral("TFReceteRapor_DoktorIlaclariListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarih"), QMetaType::QDateTime}, {QStringLiteral("DoktorAdiSoyadi"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Firma"), QMetaType::QString}, {QStringLiteral("Adet"), QMetaType::Double}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞDoktorİ"), QStringLiteral("ŞUrunİ"), QStringLiteral("ŞFirmaİ"), 3.0}})},
              {QStringLiteral("ŞDoktorİ"), QStringLiteral("ŞUrunİ"), QStringLiteral("01.03.2027")}});
    // The patients' list has Gsm where the doctors' list has Fax, and ends with the institution.
    // Taking over a row from the doctors' sample would therefore put values in the wrong columns.
    o.insert(QStringLiteral("TFReceteRapor_HastalarListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("HastaAdiSoyadi"), QMetaType::QString}, {QStringLiteral("Telefon1"), QMetaType::QString}, {QStringLiteral("Telefon2"), QMetaType::QString}, {QStringLiteral("Gsm"), QMetaType::QString}, {QStringLiteral("KurumAdi"), QMetaType::QString}},
                     {{QStringLiteral("ŞHastaAİ"), QStringLiteral("ŞTelefoİ"), QStringLiteral("ŞTelefoİ"), QStringLiteral("ŞGsmİ"), QStringLiteral("ŞKurumAİ")}})},
              {QStringLiteral("ŞHastaAİ")}});
    // The prescription lists with their lines under each prescription.
    const auto ilaclar = [] {
        // The detail set for the prescription lists below. Its first line, 2 x 617.25 = 1234.5,
        // belongs to ReceteId 7, the prescription used in each of those lists; the second belongs
        // to 8, which none of them contains. A design that links lines by ReceteId thus has one
        // line to take and one to pass over.
        return tipli(QStringLiteral("Reçete İlaçları"),
                     {{QStringLiteral("ReceteId"), QMetaType::Int}, {QStringLiteral("StokId"), QMetaType::Int},
                      {QStringLiteral("StokAdi"), QMetaType::QString}, {QStringLiteral("Miktar"), QMetaType::Double},
                      {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{7, 1, QStringLiteral("ŞIlacİ"), 2.0, 617.25, 1234.5}, {8, 1, QStringLiteral("ŞBaskaİ"), 1.0, 1.0, 1.0}});
    };
    // The prescription's ReceteId 7 leads to the line "ŞIlacİ", which appears only in the detail
    // set. Finding it in the print shows that the second dataset was reached and not just the list
    // of prescriptions.
    o.insert(QStringLiteral("TFReceteRapor_HastaReceteleriListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("ReceteId"), QMetaType::Int}, {QStringLiteral("ReceteTarihi"), QMetaType::QDateTime}, {QStringLiteral("HastaAdiSoyadi"), QMetaType::QString}, {QStringLiteral("KurumAdi"), QMetaType::QString}, {QStringLiteral("DoktorAdiSoyadi"), QMetaType::QString}, {QStringLiteral("Hkp"), QMetaType::Double}, {QStringLiteral("ReceteToplam"), QMetaType::Double}},
                     {{7, QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞHastaİ"), QStringLiteral("ŞKurumİ"), QStringLiteral("ŞDoktorİ"), 1234.5, 1234.5}}),
               ilaclar()},
              {QStringLiteral("ŞHastaİ"), QStringLiteral("01.03.2027"), QStringLiteral("1.234,50"), QStringLiteral("ŞIlacİ")}});
    // The detailed list of an institution's prescriptions, dated by AlisTarihi rather than
    // ReceteTarihi. Four amounts close the row, and the drug under the prescription is again
    // awaited through ReceteId 7.
    o.insert(QStringLiteral("TFReceteRapor_KurumReceteleriListesi.Detay Liste"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("ReceteId"), QMetaType::Int}, {QStringLiteral("AlisTarihi"), QMetaType::QDateTime}, {QStringLiteral("KurumAdi"), QMetaType::QString}, {QStringLiteral("HastaAdiSoyadi"), QMetaType::QString}, {QStringLiteral("ReceteTuru"), QMetaType::QString}, {QStringLiteral("Hkp"), QMetaType::Double}, {QStringLiteral("KurumIskonto"), QMetaType::Double}, {QStringLiteral("NetTutar"), QMetaType::Double}, {QStringLiteral("ReceteToplam"), QMetaType::Double}},
                     {{7, QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞKurumİ"), QStringLiteral("ŞHastaİ"), QStringLiteral("ŞTurİ"), 1234.5, 1234.5, 1234.5, 1234.5}}),
               ilaclar()},
              {QStringLiteral("ŞKurumİ"), QStringLiteral("ŞHastaİ"), QStringLiteral("01.03.2027"), QStringLiteral("1.234,50"), QStringLiteral("ŞIlacİ")}});
    // One line per institution. There is no ReceteId, and the drugs are not handed over either, so
    // this design must do with the totals.
    o.insert(QStringLiteral("TFReceteRapor_KurumReceteleriListesi.Tek Kalem Liste"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("KurumAdi"), QMetaType::QString}, {QStringLiteral("Hkp"), QMetaType::Double}, {QStringLiteral("KurumIskonto"), QMetaType::Double}, {QStringLiteral("NetTutar"), QMetaType::Double}, {QStringLiteral("ReceteToplam"), QMetaType::Double}},
                     {{QStringLiteral("ŞKurumİ"), 1234.5, 1234.5, 1234.5, 1234.5}})},
              {QStringLiteral("ŞKurumİ"), QStringLiteral("1.234,50")}});
    // Same principle as the patient's list, with the doctor before the patient. The expectation
    // names the doctor, the patient, the date and the linked drug but leaves out the amounts.
    o.insert(QStringLiteral("TFReceteRapor_DoktorReceteleriListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("ReceteId"), QMetaType::Int}, {QStringLiteral("ReceteTarihi"), QMetaType::QDateTime}, {QStringLiteral("DoktorAdiSoyadi"), QMetaType::QString}, {QStringLiteral("HastaAdiSoyadi"), QMetaType::QString}, {QStringLiteral("ReceteTuru"), QMetaType::QString}, {QStringLiteral("NetTutar"), QMetaType::Double}, {QStringLiteral("ReceteToplam"), QMetaType::Double}},
                     {{7, QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞDoktorİ"), QStringLiteral("ŞHastaİ"), QStringLiteral("ŞTurİ"), 1234.5, 1234.5}}),
               ilaclar()},
              {QStringLiteral("ŞDoktorİ"), QStringLiteral("ŞHastaİ"), QStringLiteral("01.03.2027"), QStringLiteral("ŞIlacİ")}});
    // First and last name are looked up separately here, so the design may print them in one field
    // or two. The product is in the list itself and not in a linked set.
    o.insert(QStringLiteral("TFReceteRapor_HastaIlaclariListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("HastaAdi"), QMetaType::QString}, {QStringLiteral("HastaSoyadi"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Firma"), QMetaType::QString}, {QStringLiteral("Adet"), QMetaType::Double}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞAdİ"), QStringLiteral("ŞSoyadİ"), QStringLiteral("ŞUrunİ"), QStringLiteral("ŞFirmaİ"), 2.0}})},
              {QStringLiteral("ŞAdİ"), QStringLiteral("ŞSoyadİ"), QStringLiteral("ŞUrunİ"), QStringLiteral("01.03.2027")}});
    // Tarih is a string in this register, "01/03", and is awaited unchanged, unlike the dates
    // elsewhere that are formatted from a QDateTime. DefterNo is an integer and is not looked up.
    o.insert(QStringLiteral("TFReceteRapor_ReceteKayitDefteri.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("DefterNo"), QMetaType::Int}, {QStringLiteral("Tarih"), QMetaType::QString}, {QStringLiteral("DoktorAdiSoyadi"), QMetaType::QString}, {QStringLiteral("HastaAdiSoyadi"), QMetaType::QString}, {QStringLiteral("TcKimlikNo"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Adet"), QMetaType::Double}, {QStringLiteral("Fiyat"), QMetaType::Double}},
                     {{42, QStringLiteral("01/03"), QStringLiteral("ŞDoktorİ"), QStringLiteral("ŞHastaİ"), QStringLiteral("11111111110"), QStringLiteral("ŞUrunİ"), 2.0, 1234.5}})},
              {QStringLiteral("ŞDoktorİ"), QStringLiteral("ŞHastaİ"), QStringLiteral("ŞUrunİ"), QStringLiteral("01/03"), QStringLiteral("1.234,50")}});
    // 2 x 617.25 = 1234.5, so the awaited "1.234,50" is the amount of the line. Each owed product
    // has its own row, with the debtor's name repeated in it.
    o.insert(QStringLiteral("TFBorcluHastalarListesi.Detay Liste"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("CariUnvani"), QMetaType::QString}, {QStringLiteral("Gsm"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Adet"), QMetaType::Double}, {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞHastaİ"), QStringLiteral("ŞGsmİ"), QStringLiteral("ŞUrunİ"), 2.0, 617.25, 1234.5}})},
              {QStringLiteral("ŞHastaİ"), QStringLiteral("ŞUrunİ"), QStringLiteral("01.03.2027"), QStringLiteral("1.234,50")}});
    // One row per debtor: the balance, its kind as a text and an amount. "Borç" is awaited because
    // BakiyeTipi holds the word itself, where the ledger samples hold just the letter B.
    o.insert(QStringLiteral("TFBorcluHastalarListesi.Tek Kalem Liste"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("CariUnvani"), QMetaType::QString}, {QStringLiteral("Gsm"), QMetaType::QString}, {QStringLiteral("BorcluBakiye"), QMetaType::Double}, {QStringLiteral("BakiyeTipi"), QMetaType::QString}, {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{QStringLiteral("ŞHastaİ"), QStringLiteral("ŞGsmİ"), 1234.5, QStringLiteral("Borç"), 1234.5}})},
              {QStringLiteral("ŞHastaİ"), QStringLiteral("Borç"), QStringLiteral("1.234,50")}});
    // The controlled-prescription lists: one line with every field of the lists.
    const auto kymt = [&o](const char *aTasarim, const QString &aBaslik) {
        // This t belongs to the lambda and hides the t declared further up for the stock lists. It
        // is 1 March 2027 here, not 31 March 2026, so the two must not be confused when a date is
        // added to the expected texts.
        const QDateTime t(QDate(2027, 3, 1), QTime(10, 0));
        // Six designs share these sixteen columns, so the row holds everything any of them may ask
        // for. A new field of one design can be added here without disturbing the others, provided
        // its value goes to the same position. AlisTarihi and ReceteTarihi are the same moment.
        o.insert(QString::fromUtf8(aTasarim),
                 {{tipli(QStringLiteral("Rapor Hareketleri"),
                         {{QStringLiteral("SeriNo"), QMetaType::QString}, {QStringLiteral("CariUnvani"), QMetaType::QString}, {QStringLiteral("TcKimlik"), QMetaType::QString}, {QStringLiteral("DoktorAdSoyad"), QMetaType::QString}, {QStringLiteral("DiplomaNo"), QMetaType::QString}, {QStringLiteral("RecYazilanIlac"), QMetaType::QString}, {QStringLiteral("EczIlacAdi"), QMetaType::QString}, {QStringLiteral("EczVerdigiMiktar"), QMetaType::Double}, {QStringLiteral("RecDefterNo"), QMetaType::Int}, {QStringLiteral("AlisTarihi"), QMetaType::QDateTime}, {QStringLiteral("ReceteTarihi"), QMetaType::QDateTime}, {QStringLiteral("Teshis"), QMetaType::QString}, {QStringLiteral("SicilNo"), QMetaType::QString}, {QStringLiteral("Uyari"), QMetaType::QString}, {QStringLiteral("TahsilatTutar"), QMetaType::Double}, {QStringLiteral("TedaviOldu"), QMetaType::QString}},
                         {{QStringLiteral("A123"), QStringLiteral("ŞHastaİ"), QStringLiteral("11111111110"), QStringLiteral("ŞDoktorİ"), QStringLiteral("D9"), QStringLiteral("ŞYazilanİ"), QStringLiteral("ŞIlacİ"), 1.0, 5, t, t, QStringLiteral("ŞTeshisİ"), QStringLiteral("S1"), QStringLiteral("ŞUyariİ"), 1234.5, QStringLiteral("E")}}),
                   eczane()},
                  {aBaslik, QStringLiteral("ŞHastaİ")}});
    };
    // For the lists of this group the awaited heading equals the design's own name, so key and
    // second argument are changed together.
    kymt("TFReceteRapor_KymtReceteler.Yeşil Reçete Listesi", QStringLiteral("Yeşil Reçete Listesi"));
    // Differs from the line above by colour only; the data come from the lambda and are the same
    // for all designs of the group.
    kymt("TFReceteRapor_KymtReceteler.Kırmızı Reçete Listesi", QStringLiteral("Kırmızı Reçete Listesi"));
    // The narrow string in the first argument goes through fromUtf8, the second is already a
    // QString. Both spell the same Turkish letters and must agree with the file name and the
    // printed heading respectively.
    kymt("TFReceteRapor_KymtReceteler.Mor Reçete Listesi", QStringLiteral("Mor Reçete Listesi"));
    // A list added for another kind of controlled prescription follows this pattern: one call with
    // the file name and one text that its print must contain.
    kymt("TFReceteRapor_KymtReceteler.Turuncu Reçete Listesi", QStringLiteral("Turuncu Reçete Listesi"));
    // The longest of the headings. It is looked up as one piece, so it has to come out of the PDF
    // text with single spaces between the words.
    kymt("TFReceteRapor_KymtReceteler.Reçete ile Satışı Zorunlu İlaçlar Listesi",
         QStringLiteral("Reçete ile Satışı Zorunlu İlaçlar Listesi"));
    // The second argument is simply a text to look for, so it need not be a heading. Here it is
    // the amount 1234.5 of TahsilatTutar in its printed form, which shows that the money column
    // reached this list.
    kymt("TFReceteRapor_KymtReceteler.Muayene Katılım Listesi", QStringLiteral("1.234,50"));
    // A letter with no list behind it: the pharmacy is its only dataset. The addressee's line is
    // not in the data, so it must be a fixed text of the design.
    o.insert(QStringLiteral("TRecete.KymtDilekce"), {{eczane()}, {QStringLiteral("Güneş Eczanesi"), QStringLiteral("İL SAĞLIK MÜDÜRLÜĞÜNE")}});
    // Two dates one day apart, the prescription's on 1 March and the registration's on 2 March.
    // The awaited 01.03.2027 can therefore only come from ReceteTarihi.
    o.insert(QStringLiteral("TFOzelReceteListesi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("ReceteTarihi"), QMetaType::QDateTime}, {QStringLiteral("KayitTarihi"), QMetaType::QDateTime}, {QStringLiteral("KurumAdi"), QMetaType::QString}, {QStringLiteral("IslemNo"), QMetaType::QString}, {QStringLiteral("TcKimlikNo"), QMetaType::QString}, {QStringLiteral("HastaAdiSoyadi"), QMetaType::QString}, {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QDateTime(QDate(2027, 3, 2), QTime(10, 0)), QStringLiteral("ŞKurumİ"), QStringLiteral("OZ1"), QStringLiteral("11111111110"), QStringLiteral("ŞHastaİ"), 1234.5}})},
              {QStringLiteral("ŞHastaİ"), QStringLiteral("ŞKurumİ"), QStringLiteral("01.03.2027"), QStringLiteral("1.234,50")}});
    // The history windows: the card's name is the title.
    const QDateTime gecmis(QDate(2027, 3, 1), QTime(10, 0));
    // Two columns are enough for this window. The title is awaited in addition to the row's
    // values, so an empty print with a heading would not satisfy it, nor would a row without the
    // heading.
    o.insert(QStringLiteral("TFDoktorunHastalari.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"), {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("HastaIsmi"), QMetaType::QString}},
                     {{gecmis, QStringLiteral("ŞHastaİ")}})},
              {QStringLiteral("Doktorun Hastaları"), QStringLiteral("ŞHastaİ"), QStringLiteral("01.03.2027")}});
    // The drug list of a doctor; 2 x 617.25 = 1234.5. The barcode is handed over, though the
    // expectation rests on the product, the date and the amount.
    o.insert(QStringLiteral("TFDoktorIlaclari.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("Barkod"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Adet"), QMetaType::Double}, {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{gecmis, QStringLiteral("8690000000005"), QStringLiteral("ŞUrunİ"), 2.0, 617.25, 1234.5}})},
              {QStringLiteral("ŞUrunİ"), QStringLiteral("01.03.2027"), QStringLiteral("1.234,50")}});
    // Has no barcode, and its date column is called Tarih, whereas the neighbouring history lists
    // use IslemTarihi for the same moment.
    o.insert(QStringLiteral("TFKurumHastaIlaclari.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("Tarih"), QMetaType::QDateTime}, {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Adet"), QMetaType::Double}, {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{gecmis, QStringLiteral("ŞUrunİ"), 2.0, 617.25, 1234.5}})},
              {QStringLiteral("ŞUrunİ"), QStringLiteral("01.03.2027"), QStringLiteral("1.234,50")}});
    // Ends with the type of the receipt as a text, which is awaited as well. The value is the
    // printed wording itself, not a code that the design would have to translate.
    o.insert(QStringLiteral("TFHastaninAldigiilaclar.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Adet"), QMetaType::Double}, {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("Tutar"), QMetaType::Double}, {QStringLiteral("FisTipi"), QMetaType::QString}},
                     {{gecmis, QStringLiteral("ŞUrunİ"), 2.0, 617.25, 1234.5, QStringLiteral("Reçeteli Satışlar")}})},
              {QStringLiteral("ŞUrunİ"), QStringLiteral("01.03.2027"), QStringLiteral("1.234,50"), QStringLiteral("Reçeteli Satışlar")}});
    // A plain list of names without dates or amounts. Patient and institution are awaited; the
    // patient's type between them is only supplied.
    o.insert(QStringLiteral("TFReceteRapor_KurumaAitHastalar.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("HastaAdiSoyadi"), QMetaType::QString}, {QStringLiteral("HastaTipi"), QMetaType::QString}, {QStringLiteral("KurumAdi"), QMetaType::QString}},
                     {{QStringLiteral("ŞHastaİ"), QStringLiteral("ŞTipİ"), QStringLiteral("ŞKurumİ")}})},
              {QStringLiteral("ŞHastaİ"), QStringLiteral("ŞKurumİ")}});
    // The two dates are different days and both are awaited, 01.03.2027 and 02.03.2027, so each
    // column has to be printed from its own field. Aktarilmis is a Bool; its printed form is left
    // open.
    o.insert(QStringLiteral("TFEksikReceteAktarimi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemNo"), QMetaType::QString}, {QStringLiteral("ReceteTarihi"), QMetaType::QDateTime}, {QStringLiteral("sonIslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("HastaAdi"), QMetaType::QString}, {QStringLiteral("HastaSoyadi"), QMetaType::QString}, {QStringLiteral("Karekod"), QMetaType::QString}, {QStringLiteral("Aktarilmis"), QMetaType::Bool}},
                     {{QStringLiteral("2QX4T7A"), QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QDateTime(QDate(2027, 3, 2), QTime(10, 0)), QStringLiteral("ŞAYŞEİ"), QStringLiteral("ÇİÇEKĞ"), QStringLiteral("Var"), true}})},
              {QStringLiteral("2QX4T7A"), QStringLiteral("ŞAYŞEİ"), QStringLiteral("ÇİÇEKĞ"), QStringLiteral("01.03.2027"), QStringLiteral("02.03.2027")}});
    // Prescription, doctor and drug stand together in one row of twelve columns, as in a joined
    // query. The pharmacy set accompanies it, and its name is awaited. Product and amount show
    // that the drug part of the row is printed too.
    o.insert(QStringLiteral("TTevzi.TevziOdaOnay"),
             {{tipli(QStringLiteral("Reçete Onay Döküm"),
                     {{QStringLiteral("ReceteTarihi"), QMetaType::QDateTime}, {QStringLiteral("HastaIsmi"), QMetaType::QString}, {QStringLiteral("TcKimlikNo"), QMetaType::QString}, {QStringLiteral("TevziTipAdi"), QMetaType::QString}, {QStringLiteral("DrIsmi"), QMetaType::QString}, {QStringLiteral("DrTecilNo"), QMetaType::QString}, {QStringLiteral("IslemNo"), QMetaType::QString}, {QStringLiteral("RecBrutToplam"), QMetaType::Double}, {QStringLiteral("Barkod"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Miktar"), QMetaType::Double}, {QStringLiteral("KurumFiyat"), QMetaType::Double}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("ŞHastaİ"), QStringLiteral("22222222220"), QStringLiteral("ŞTipİ"), QStringLiteral("ŞDoktorİ"), QStringLiteral("D77"), QStringLiteral("2QX4T7A"), 1234.5, QStringLiteral("8690000000035"), QStringLiteral("ŞİLAÇİ"), 2.0, 1234.5}}),
               eczane()},
              {QStringLiteral("Güneş Eczanesi"), QStringLiteral("ŞHastaİ"), QStringLiteral("2QX4T7A"), QStringLiteral("ŞİLAÇİ"), QStringLiteral("01.03.2027"), QStringLiteral("1.234,50")}});
    // The distribution list's pages as "  Yazdır" hands them over (the grid's columns without the id).
    {
        // A single moment serves for both date columns of the two lists built below.
        const QDateTime gun(QDate(2027, 3, 1), QTime(10, 0));
        // The columns common to both pages start here. QPair is an alias of std::pair in Qt 6, so
        // these lists can be handed to tipli, which is declared with std::pair.
        QList<QPair<QString, QMetaType::Type>> recete{{QStringLiteral("AlisTarihi"), QMetaType::QDateTime}, {QStringLiteral("ReceteTarihi"), QMetaType::QDateTime}};
        // The two values that belong to the two date columns above; keep both lists equally long.
        QVariantList satir{gun, gun};
        // Builds the page of prescriptions not yet passed on first and the passed on ones second.
        // The two differ by one column, the heading and the key, so the common part is written
        // once.
        for (const bool aktarilan : {false, true}) {
            // A copy on each pass. Appending to the shared list itself would carry the columns of
            // the first pass into the second.
            QList<QPair<QString, QMetaType::Type>> alanlar = recete;
            // Copied for the same reason, so that both passes start from just the two dates.
            QVariantList s = satir;
            // The type of distribution exists only for prescriptions already passed on. Name and
            // value are added in the same branch and directly after the dates, which keeps the two
            // lists aligned in either case.
            if (aktarilan) {
                // Becomes the third column, in front of the patient's name; the first page has the
                // patient's name in that place.
                alanlar << qMakePair(QStringLiteral("TevziTipAdi"), QMetaType::QString);
                // The value for the column added one line earlier. Without it the ten columns
                // would have nine values, and all that follow would be read from the wrong place.
                s << QStringLiteral("ŞTipİ");
            }
            // Five text columns; their values are streamed further down in this same order.
            for (const char *a : {"HastaIsmi", "IslemNo", "ERaporNo", "KurumKodu", "DrIsmi"})
                alanlar << qMakePair(QString::fromLatin1(a), QMetaType::QString);
            // The two amounts come last, which gives nine columns for the first page and ten for
            // the second.
            alanlar << qMakePair(QStringLiteral("RecBrutToplam"), QMetaType::Double) << qMakePair(QStringLiteral("OdenecekTutar"), QMetaType::Double);
            // Five texts and two numbers for the seven names appended above. 1234.5 and 617.25 are
            // different on purpose of the expectation, which waits for "1.234,50" and "617,25" and
            // so for both columns.
            s << QStringLiteral("ŞHastaİ") << QStringLiteral("2QX4T7A") << QStringLiteral("ER9") << QStringLiteral("ŞKurumİ")
              << QStringLiteral("ŞDoktorİ") << 1234.5 << 617.25;
            // The heading depends on the page, the remaining texts do not. ERaporNo is supplied
            // with "ER9" but not awaited.
            QStringList metinler{aktarilan ? QStringLiteral("Tevziye Aktarılan Reçeteler") : QStringLiteral("Tevziye Aktarılmayan Reçeteler"),
                                 QStringLiteral("ŞHastaİ"), QStringLiteral("2QX4T7A"), QStringLiteral("ŞKurumİ"), QStringLiteral("ŞDoktorİ"),
                                 QStringLiteral("01.03.2027"), QStringLiteral("1.234,50"), QStringLiteral("617,25")};
            // Awaited only where the column exists; on the other page the text could not be found.
            if (aktarilan)
                metinler << QStringLiteral("ŞTipİ");
            // The key is chosen by the same flag as the columns, so the right set reaches the
            // right design. The single row is wrapped in braces because tipli expects a list of
            // rows.
            o.insert(aktarilan ? QStringLiteral("TFTevziListesi.Aktarılan Reçeteler") : QStringLiteral("TFTevziListesi.Aktarılmayan Reçeteler"),
                     {{tipli(QStringLiteral("Rapor Hareketleri"), alanlar, {s})}, metinler});
        }
        // Shows three kinds of conversion: the Bool true is awaited as "Evet", the Int 1500 as
        // "1.500" with a thousands point but no decimals, and the Double 1234.5 as "1.234,50".
        // Changing Limit to a Double would therefore put its text at risk.
        o.insert(QStringLiteral("TFTevziListesi.Reçete Tipleri"),
                 {{tipli(QStringLiteral("Rapor Hareketleri"),
                         {{QStringLiteral("Adi"), QMetaType::QString}, {QStringLiteral("IsSira"), QMetaType::Bool}, {QStringLiteral("SiraKimde"), QMetaType::QString},
                          {QStringLiteral("SiraIletisim"), QMetaType::QString}, {QStringLiteral("Limit"), QMetaType::Int}, {QStringLiteral("Toplam"), QMetaType::Double}},
                         {{QStringLiteral("ŞGrupİ"), true, QStringLiteral("ŞEczaneİ"), QStringLiteral("0212 555 00 00"), 1500, 1234.5}})},
                  {QStringLiteral("Tevziye Tipleri"), QStringLiteral("ŞGrupİ"), QStringLiteral("Evet"), QStringLiteral("ŞEczaneİ"),
                   QStringLiteral("0212 555 00 00"), QStringLiteral("1.500"), QStringLiteral("1.234,50")}});
    }
    // The owed drugs of a patient with their serials (TFBorcIlac::btnPrintClick); the
    // first serial row is the screen's placeholder and belongs to no line.
    o.insert(QStringLiteral("TFBorcIlac.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("StokId"), QMetaType::Int}, {QStringLiteral("IslemTarihi"), QMetaType::QDateTime},
                      {QStringLiteral("Barkod"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString},
                      {QStringLiteral("Miktar"), QMetaType::Double}, {QStringLiteral("BrutFiyat"), QMetaType::Double},
                      {QStringLiteral("Tutar"), QMetaType::Double}, {QStringLiteral("Aciklama"), QMetaType::QString},
                      {QStringLiteral("TransientId"), QMetaType::QString}},
                     {{7, QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("8690000000005"),
                       QStringLiteral("ŞURUP ÇİLEK AROMALI"), 2.0, 617.25, 1234.5, QStringLiteral("Yarın gelecek"),
                       QStringLiteral("t-1")}}),
               tipli(QStringLiteral("Seri Hareketleri"),
                     {{QStringLiteral("Id"), QMetaType::Int}, {QStringLiteral("TransientId"), QMetaType::QString},
                      {QStringLiteral("Barkod"), QMetaType::QString}, {QStringLiteral("SeriNo"), QMetaType::QString},
                      {QStringLiteral("PartiNo"), QMetaType::QString}, {QStringLiteral("MiadTarihi"), QMetaType::QDateTime},
                      {QStringLiteral("ITSBildirim"), QMetaType::Bool}, {QStringLiteral("UrunAdi"), QMetaType::QString}},
                     {{-1, QStringLiteral("11"), QStringLiteral("11"), QStringLiteral("YERTUTUCU"), QStringLiteral("11"),
                       QDateTime(QDate(2027, 3, 1), QTime()), false, QStringLiteral("11")},
                      {1, QStringLiteral("t-1"), QStringLiteral("8690000000005"), QStringLiteral("SN42"), QStringLiteral("P7"),
                       QDateTime(QDate(2028, 5, 31), QTime()), false, QStringLiteral("ŞURUP ÇİLEK AROMALI")}})},
              {QStringLiteral("Borç İlaç Listesi"), QStringLiteral("ŞURUP ÇİLEK AROMALI"), QStringLiteral("Yarın gelecek"),
               QStringLiteral("Seri No : SN42"), QStringLiteral("Miad : 31.05.2028"), QStringLiteral("617,25"),
               QStringLiteral("1.234,50")}});
    // The purchase return printed as an invoice, its totals listed under the last line.
    {
        // Starts with the line number alone; the other columns are added in groups of one type.
        // Together they make 26: one Int, ten texts, one date, thirteen numbers and one Bool, and
        // each row must list its values in that order.
        TRaporVeriSeti resmi = tipli(QStringLiteral("Resmi Fatura"), {{QStringLiteral("No"), QMetaType::Int}}, {});
        // Header fields of the invoice, closed by the product name of the line, so the tenth text
        // is the only one that differs between the two rows below.
        for (const char *a : {"Unvani", "Adres1", "Adres2", "Ilce", "Sehir", "VergiDairesi", "VergiNo", "FaturaNo",
                              "NetTutarYaziyla", "HarUrunAdi"})
            resmi.Alanlar << TRaporVeriAlani{QString::fromLatin1(a), QMetaType::QString, 0};
        // Stands between the text and the number groups. Moving it would mean moving tarih in the
        // rows as well.
        resmi.Alanlar << TRaporVeriAlani{QStringLiteral("Tarihi"), QMetaType::QDateTime, 0};
        // Thirteen numbers per line. HarFiyat and HarBrutFiyat are neighbours: the sample gives
        // 0.0 for the first and 560.0 for the second, and the awaited line shows 560,00.
        for (const char *a : {"HarMiktar", "HarMalFazlasi", "HarEczaciKari", "HarKdvOrani", "HarFiyat", "HarBrutFiyat",
                              "HarTutar", "HarIskontoOran1", "HarIskontoOran2", "HarIskontoOran3", "HarIskontoOran4",
                              "HarKDVTutar", "HarKDVTenzili"})
            resmi.Alanlar << TRaporVeriAlani{QString::fromLatin1(a), QMetaType::Double, 0};
        // Last column, with false in both rows.
        resmi.Alanlar << TRaporVeriAlani{QStringLiteral("HarIsItriyat"), QMetaType::Bool, 0};
        // Shared by both lines, as they belong to one invoice.
        const QDateTime tarih(QDate(2027, 3, 1), QTime(10, 0));
        // Two lines of one invoice. The header values repeat in each row, and only the number and
        // the product change. Each line comes to 2 x 560 = 1120 with 10 percent tax of 112, so the
        // subtotal in the next set is 2 x 1120 = 2240.
        for (int no : {1, 2})
            resmi.Satirlar << QVariantList{no, QStringLiteral("GÜNEŞ ECZA DEPOSU"), QStringLiteral("Çınar Sk. 4"), QString(),
                                           QStringLiteral("Keçiören"), QStringLiteral("Ankara"), QStringLiteral("Kavaklıdere"),
                                           QStringLiteral("1234567890"), QStringLiteral("AI-2027-9"),
                                           QStringLiteral("YalnızBinİkiYüzOtuzDörtTL"),
                                           no == 1 ? QStringLiteral("ŞURUP ÇİLEK AROMALI") : QStringLiteral("İĞNE UCU"),
                                           tarih, 2.0, 0.0, 25.0, 10.0, 0.0, 560.0, 1120.0, 5.0, 0.0, 0.0, 0.0, 112.0, 0.0,
                                           false};
        // Ready made totals with their captions: 2240 for the two lines and 2240 + 2 x 112 = 2464
        // with tax. They are rows and not columns, so the design can list as many totals as it is
        // given.
        const TRaporVeriSeti alt = tipli(QStringLiteral("Fatura Tutar"),
                                         {{QStringLiteral("Aciklama"), QMetaType::QString}, {QStringLiteral("Tutar"), QMetaType::Double}},
                                         {{QStringLiteral("Ara Toplam"), 2240.0}, {QStringLiteral("Genel Toplam"), 2464.0}});
        // The long expected text fixes an order and not just a presence: the second line's figures
        // must be followed directly by both totals. A space separates the pieces, so a cell
        // printed in between, or the totals placed above the lines, would make the lookup fail.
        o.insert(QStringLiteral("TFFatura.AlisIadeFaturaBasim"),
                 {{resmi, alt},
                  {QStringLiteral("Alış İade Faturası"), QStringLiteral("GÜNEŞ ECZA DEPOSU"), QStringLiteral("AI-2027-9"),
                   QStringLiteral("01.03.2027"), QStringLiteral("İĞNE UCU"), QStringLiteral("1.120,00"),
                   // the totals once, after the last line
                   QStringLiteral("İĞNE UCU 2 0 560,00 5,00 10 112,00 1.120,00 Ara Toplam : 2.240,00 Genel Toplam : 2.464,00"),
                   QStringLiteral("YalnızBinİkiYüzOtuzDörtTL")}});
    }
    // 3 received less 1 given leaves a difference of 2, and HareketTipiStr says so in words. The
    // set is called "Stok Bilgileri". The barcode is the last column of the row although it is
    // awaited like the rest.
    o.insert(QStringLiteral("TFTakasStokDurum.StokDurumListesi"),
             {{tipli(QStringLiteral("Stok Bilgileri"),
                     {{QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Giren"), QMetaType::Double},
                      {QStringLiteral("Cikan"), QMetaType::Double}, {QStringLiteral("Fark"), QMetaType::Double},
                      {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("HareketTipiStr"), QMetaType::QString},
                      {QStringLiteral("StokId"), QMetaType::Int}, {QStringLiteral("Barkod"), QMetaType::QString}},
                     {{QStringLiteral("ŞURUP ÇİLEK AROMALI"), 3.0, 1.0, 2.0, 1234.5, QStringLiteral("Alınan Fazla"), 7,
                       QStringLiteral("8690000000005")}})},
              {QStringLiteral("Verilen-Alınan Takas Ürünleri Durumu"), QStringLiteral("ŞURUP ÇİLEK AROMALI"),
               QStringLiteral("Alınan Fazla"), QStringLiteral("1.234,50"), QStringLiteral("8690000000005")}});
    // Two rows give the total something to add: 1234.5 + 10 = 1244.5, awaited with its caption as
    // "Toplam : 1.244,50". With one row a total and a plain amount could not be told apart.
    o.insert(QStringLiteral("TFBorcluUrunler.BorcluUrunlerListesi"),
             {{tipli(QStringLiteral("Stok Bilgileri"),
                     {{QStringLiteral("StokId"), QMetaType::Int}, {QStringLiteral("Barkod"), QMetaType::QString},
                      {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Miktar"), QMetaType::Double},
                      {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{7, QStringLiteral("8690000000005"), QStringLiteral("ŞURUP ÇİLEK AROMALI"), 2.0, 617.25, 1234.5},
                      {8, QStringLiteral("8690000000012"), QStringLiteral("İĞNE UCU"), 1.0, 10.0, 10.0}})},
              {QStringLiteral("Borçlu Ürünler Durumu"), QStringLiteral("Ortalama Fiyat"), QStringLiteral("ŞURUP ÇİLEK AROMALI"),
               QStringLiteral("617,25"), QStringLiteral("Toplam : 1.244,50")}});
    // A single debtor, so the total equals the row's amount, but it is awaited together with its
    // caption. The second mobile number is a null string; identity and first mobile number are
    // text and keep their leading digits.
    o.insert(QStringLiteral("TFBorcluHastalar.BorcluHastalarListesi"),
             {{tipli(QStringLiteral("Stok Bilgileri"),
                     {{QStringLiteral("HastaId"), QMetaType::Int}, {QStringLiteral("HastaIsmi"), QMetaType::QString},
                      {QStringLiteral("HastaTCNo"), QMetaType::QString}, {QStringLiteral("Miktar"), QMetaType::Double},
                      {QStringLiteral("Tutar"), QMetaType::Double}, {QStringLiteral("Gsm"), QMetaType::QString},
                      {QStringLiteral("Gsm2"), QMetaType::QString}},
                     {{3, QStringLiteral("Şükrü Öztürk"), QStringLiteral("10000000146"), 2.0, 1234.5,
                       QStringLiteral("05321234567"), QString()}})},
              {QStringLiteral("Borçlu Hastalar Durumu"), QStringLiteral("Şükrü Öztürk"), QStringLiteral("10000000146"),
               QStringLiteral("05321234567"), QStringLiteral("Toplam : 1.234,50")}});
    // The swap window prints the received or the given side under the design's name.
    for (const char *tasarim : {"TFTakas.Alınan İlaçlar(Varsayılan)", "TFTakas.Verilen İlaçlar(Varsayılan)"})
        o.insert(QString::fromUtf8(tasarim),
                 {{tipli(QStringLiteral("Rapor Hareketleri"),
                         {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("Barkod"), QMetaType::QString},
                          {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Miktar"), QMetaType::Double},
                          {QStringLiteral("MalFazlasi"), QMetaType::Double}, {QStringLiteral("Fiyat"), QMetaType::Double},
                          {QStringLiteral("Tutar"), QMetaType::Double}},
                         {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("8690000000005"),
                           QStringLiteral("ŞURUP ÇİLEK AROMALI"), 2.0, 1.0, 617.25, 1234.5}})},
                  {QStringLiteral("Takas ") + QString::fromUtf8(tasarim).section(u'.', 1).section(u'(', 0, 0),
                   QStringLiteral("ŞURUP ÇİLEK AROMALI"), QStringLiteral("01.03.2027"), QStringLiteral("617,25"),
                   QStringLiteral("Toplam : 1.234,50")}});
    {
        // Builds a one row set under the name both order designs read. It takes names and values
        // as two lists, so they have to be of equal length and in the same order.
        const auto satirBilgileri = [](const QStringList &aAlanlar, const QVariantList &aSatir) {
            // Aggregate initialisation in the order name, columns, rows. The columns are left
            // empty here and appended by the loop; the row is already in place.
            TRaporVeriSeti v{QStringLiteral("Satır Bilgileri"), {}, {aSatir}};
            // The type follows from the column's name: Barkod and UrunAdi are text and anything
            // else is a Double. A date or Bool column would be declared wrongly, so it needs its
            // own case here before it is used in these samples.
            for (const QString &a : aAlanlar)
                v.Alanlar << TRaporVeriAlani{a, a == QLatin1String("Barkod") || a == QLatin1String("UrunAdi")
                                                    ? QMetaType::QString : QMetaType::Double, 0};
            return v;
        };
        // "Hesaplanan" is awaited as a heading, since the column's value is 4.0 and no text in the
        // data holds the word. The price 1234.5 is the only number that is looked up.
        o.insert(QStringLiteral("TFSiparisHazirlama.SiparisHazirlama"),
                 {{satirBilgileri({QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("Bekleyen"),
                                   QStringLiteral("Hesaplanan"), QStringLiteral("Verilen"), QStringLiteral("MalFazlasi"),
                                   QStringLiteral("Fiyat")},
                                  {QStringLiteral("8690000000005"), QStringLiteral("ŞURUP ÇİLEK AROMALI"), 1.0, 4.0, 5.0, 1.0,
                                   1234.5})},
                  {QStringLiteral("Sipariş Listesi"), QStringLiteral("Hesaplanan"), QStringLiteral("ŞURUP ÇİLEK AROMALI"),
                   QStringLiteral("1.234,50")}});
        // The margin of 25 is awaited as "25,00" and its heading as "Ecz. Kârı", which is worded
        // differently from the column name EczaciKari. The tax rate of 10 is supplied without
        // being looked up.
        o.insert(QStringLiteral("TFVerilenSiparisler.VerilenSiparisler"),
                 {{satirBilgileri({QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("Verilen"),
                                   QStringLiteral("MalFazlasi"), QStringLiteral("Fiyat"), QStringLiteral("EczaciKari"),
                                   QStringLiteral("Kdv")},
                                  {QStringLiteral("8690000000005"), QStringLiteral("ŞURUP ÇİLEK AROMALI"), 5.0, 1.0, 1234.5,
                                   25.0, 10.0})},
                  {QStringLiteral("Verilen Siparişler"), QStringLiteral("Ecz. Kârı"), QStringLiteral("ŞURUP ÇİLEK AROMALI"),
                   QStringLiteral("1.234,50"), QStringLiteral("25,00")}});
    }
    // Two months with a running balance: 1234.5 owed in the first, 234.5 paid in the second, 1000
    // left. The last text fixes the end of the list: the second month's balance, then the column
    // sums 1234.5 and 234.5, then the caption. In the extracted text the caption comes after its
    // figures.
    o.insert(QStringLiteral("TFCariAylik.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("AyNo"), QMetaType::Int}, {QStringLiteral("AyName"), QMetaType::QString},
                      {QStringLiteral("BorcTutar"), QMetaType::Double}, {QStringLiteral("AlacakTutar"), QMetaType::Double},
                      {QStringLiteral("BakiyeTutar"), QMetaType::Double}, {QStringLiteral("BakiyeTipi"), QMetaType::QString}},
                     {{1, QStringLiteral("Ocak"), 1234.5, 0.0, 1234.5, QStringLiteral("B")},
                      {2, QStringLiteral("Şubat"), 0.0, 234.5, 1000.0, QStringLiteral("B")}})},
              {QStringLiteral("Cari Aylık Rapor"), QStringLiteral("Şubat"), QStringLiteral("1.000,00 B"),
               QStringLiteral("1.000,00 B 1.234,50 234,50 Toplam :")}});
    {
        // The invoice list hands its grid over: every column as text, the values as the grid holds them.
        TRaporVeriSeti faturalar{QStringLiteral("Rapor Hareketleri"), {}, {}};
        // Fourteen columns, all declared as text although the row holds an int, a date, doubles
        // and Bools. The awaited "01.03.2027" and "1.234,50" show that the print has to go by the
        // value that is held and not by the declared type.
        for (const char *a : {"ID", "No", "Tarih", "HesapUnvani", "Yetkili", "ToplamOdeme", "FatToplam", "ItsDurum",
                              "ToplamKar", "Gonderildi", "IsIptal", "GlnNo", "OrtalamaVade", "Aciklama"})
            faturalar.Alanlar << TRaporVeriAlani{QString::fromLatin1(a), QMetaType::QString, 0};
        // Deliver the values with their own types; converting them to strings first would no
        // longer be the case this sample covers. In order they are the id, number, date, account,
        // contact, payment 234.5, total 1234.5, state, profit, two flags, a null string, 30 and
        // another null string.
        faturalar.Satirlar << QVariantList{5, QStringLiteral("GD-2027-14"), QDateTime(QDate(2027, 3, 1), QTime(10, 0)),
                                           QStringLiteral("GÜNEŞ ECZA DEPOSU"), QStringLiteral("Ömer Çağlar"), 234.5, 1234.5,
                                           QStringLiteral("Bildirildi"), 40.0, true, false, QString(), 30, QString()};
        // The columns with null strings and the flags are left out of the expectation; the texts
        // cover the title, one date, two names, the invoice number and the two amounts.
        o.insert(QStringLiteral("TFFaturaSec.Varsayılan"),
                 {{faturalar},
                  {QStringLiteral("Fatura Listesi"), QStringLiteral("GD-2027-14"), QStringLiteral("01.03.2027"),
                   QStringLiteral("GÜNEŞ ECZA DEPOSU"), QStringLiteral("Ömer Çağlar"), QStringLiteral("1.234,50"),
                   QStringLiteral("234,50")}});
    }
    // The direction is given twice, as the number 2 in GirisCikis and as a word in GirisCikisIzah.
    // The word is what is awaited in the print. The amount is 2 x 617.25 = 1234.5.
    o.insert(QStringLiteral("TFFBTakasEkstresi.Varsayılan"),
             {{tipli(QStringLiteral("Takas Hareketleri"),
                     {{QStringLiteral("Id"), QMetaType::Int}, {QStringLiteral("StokId"), QMetaType::Int},
                      {QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("GirisCikis"), QMetaType::Int},
                      {QStringLiteral("GirisCikisIzah"), QMetaType::QString}, {QStringLiteral("Barkod"), QMetaType::QString},
                      {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Miktar"), QMetaType::Double},
                      {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{1, 7, QDateTime(QDate(2027, 3, 1), QTime(10, 0)), 2, QStringLiteral("Çıkış"),
                       QStringLiteral("8690000000005"), QStringLiteral("ŞURUP ÇİLEK AROMALI"), 2.0, 617.25, 1234.5}})},
              {QStringLiteral("Takas Ekstresi"), QStringLiteral("Çıkış"), QStringLiteral("ŞURUP ÇİLEK AROMALI"),
               QStringLiteral("01.03.2027"), QStringLiteral("1.234,50")}});
    // The calculated summary with every prescription's lines under it (TFReceteSec's design menu).
    {
        // Two prescriptions with the ids 11 and 12. The amounts to pay are 1234.5 - 10 = 1224.5
        // and 20 - 0 = 20, so their sum is 1244.5, the total awaited at the end of the print.
        const TRaporVeriSeti liste =
            tipli(QStringLiteral("Reçete Listesi"),
                  {{QStringLiteral("No"), QMetaType::QString}, {QStringLiteral("HastaAdi"), QMetaType::QString},
                   {QStringLiteral("HastaSoyadi"), QMetaType::QString}, {QStringLiteral("ReceteId"), QMetaType::Int},
                   {QStringLiteral("ReceteTarihi"), QMetaType::QDateTime}, {QStringLiteral("IslemNo"), QMetaType::QString},
                   {QStringLiteral("Hkp"), QMetaType::Double}, {QStringLiteral("OdenecekTutar"), QMetaType::Double},
                   {QStringLiteral("ReceteTutari"), QMetaType::Double}},
                  {{QStringLiteral("1H"), QStringLiteral("Ömer"), QStringLiteral("Çağlar"), 11,
                    QDateTime(QDate(2027, 3, 1), QTime(9, 0)), QStringLiteral("2A3B"), 10.0, 1224.5, 1234.5},
                   {QStringLiteral("2"), QStringLiteral("Ayşe"), QStringLiteral("Işık"), 12,
                    QDateTime(QDate(2027, 3, 2), QTime(9, 0)), QStringLiteral("4C5D"), 0.0, 20.0, 20.0}});
        // The lines stand in the opposite order of the prescriptions, 12 before 11, so pairing
        // them by position would put each drug under the wrong patient. The price difference
        // agrees with the prices: 2 x (617.25 - 610) = 14.5, awaited as "14,50".
        const TRaporVeriSeti hareketler =
            tipli(QStringLiteral("Reçete Hareketleri"),
                  {{QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Miktar"), QMetaType::Double},
                   {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("KurumFiyati"), QMetaType::Double},
                   {QStringLiteral("Tutar"), QMetaType::Double}, {QStringLiteral("FiyatFarki"), QMetaType::Double},
                   {QStringLiteral("IthIndirim"), QMetaType::Double}, {QStringLiteral("ReceteId"), QMetaType::Int},
                   {QStringLiteral("RecIslemNo"), QMetaType::QString}},
                  {{QStringLiteral("İKİNCİ İLAÇ"), 1.0, 20.0, 20.0, 20.0, 0.0, 0.0, 12, QStringLiteral("4C5D")},
                   {QStringLiteral("ŞURUP ÇİLEK"), 2.0, 617.25, 610.0, 1234.5, 14.5, 1.25, 11, QStringLiteral("2A3B")}});
        // A set the design is given with its columns but without a row. Its three columns are
        // text, including the two that are named after amounts.
        const TRaporVeriSeti bosAlt = tipli(QStringLiteral("Alt Bilgiler"),
                                            {{QStringLiteral("HastaTipi"), QMetaType::QString},
                                             {QStringLiteral("ToplamTutar"), QMetaType::QString},
                                             {QStringLiteral("OdenecekTutar"), QMetaType::QString}},
                                            {});
        // One tax rate with its amount: 1234.5 including 10 percent contains 1234.5 x 10 / 110 =
        // 112.23 of tax. The figure is supplied and is not awaited in the text.
        const TRaporVeriSeti kdv = tipli(QStringLiteral("Alt KDV Bilgisi"),
                                         {{QStringLiteral("KDVOrani"), QMetaType::Double}, {QStringLiteral("KDVTutar"), QMetaType::Double}},
                                         {{10.0, 112.23}});
        // Patient and drug are looked up as one text, so the line must follow its own prescription
        // directly. Together the two joined texts show that the link between the sets works for
        // both prescriptions, in spite of the reversed order of the lines.
        o.insert(QStringLiteral("TRecete.HesapliReceteDokumu.HesapliReceteDokumuDetayListe"),
                 {{receteUst, liste, bosAlt, kdv, hareketler},
                  {QStringLiteral("Hesaplı Reçete Dökümü (Detay Liste)"), QStringLiteral("Güneş Eczanesi"),
                   // each prescription with its own lines only
                   QStringLiteral("Ömer Çağlar ŞURUP ÇİLEK"), QStringLiteral("Ayşe Işık İKİNCİ İLAÇ"), QStringLiteral("610,00"),
                   QStringLiteral("14,50"), QStringLiteral("1,25"),
                   QStringLiteral("Toplam Ödenecek : 1.244,50")}});
    }
    // The retail sale's slip: each receipt with its own lines (TFPerakendeSatis and its list).
    const auto satisAlanlari = [](const QString &aAdi, bool aHareketId) {
        // The columns of a receipt line, seven in number, ending with the receipt id. Miktar is an
        // Int here, and the slip awaits it as "2 x 617,25" without decimals.
        QList<std::pair<QString, QMetaType::Type>> a{{QStringLiteral("FisNo"), QMetaType::QString},
                                                      {QStringLiteral("Barkod"), QMetaType::QString},
                                                      {QStringLiteral("UrunAdi"), QMetaType::QString},
                                                      {QStringLiteral("Miktar"), QMetaType::Int},
                                                      {QStringLiteral("Fiyat"), QMetaType::Double},
                                                      {QStringLiteral("Iskonto"), QMetaType::Double},
                                                      {QStringLiteral("StokFisId"), QMetaType::Int}};
        // Only the coupon design links serials to single lines and needs the movement id. It is
        // appended last, so the first seven values of a row mean the same in both variants.
        if (aHareketId)
            a.push_back({QStringLiteral("StokHareketId"), QMetaType::Int});
        // Returned without rows. The callers append them, with seven values when aHareketId is
        // false and eight when it is true.
        return tipli(aAdi, a, {});
    };
    // Two receipts, 41 and 42, each identified by FisNo and by StokFisId. The first total agrees
    // with its line: 2 x 617.25 = 1234.5, less the discount of 5 is 1229.5. The second is 1 x 10
    // without a discount. Both slip designs below use this set.
    const TRaporVeriSeti fisToplami =
        tipli(QStringLiteral("Fis Toplami"),
              {{QStringLiteral("FisNo"), QMetaType::QString}, {QStringLiteral("Tarih"), QMetaType::QDateTime},
               {QStringLiteral("Iskonto"), QMetaType::Double}, {QStringLiteral("Toplam"), QMetaType::Double},
               {QStringLiteral("HesapUnvani"), QMetaType::QString}, {QStringLiteral("StokFisId"), QMetaType::Int}},
              {{QStringLiteral("PS-41"), QDateTime(QDate(2027, 3, 1), QTime(10, 5)), 5.0, 1229.5,
                QStringLiteral("Şükrü Öztürk"), 41},
               {QStringLiteral("PS-42"), QDateTime(QDate(2027, 3, 2), QTime(11, 0)), 0.0, 10.0, QStringLiteral("Perakende"), 42}});
    {
        // The name is written without Turkish letters here, "Satis Hareketleri", while the coupon
        // design's set is called "Satış Hareketleri". They are two different names, each belonging
        // to its own design.
        TRaporVeriSeti satislar = satisAlanlari(QStringLiteral("Satis Hareketleri"), false);
        // One line per receipt, tied to it by the last value, 41 or 42. With lines for both
        // receipts in one set, the print has to sort out which belongs where.
        satislar.Satirlar << QVariantList{QStringLiteral("PS-41"), QStringLiteral("8690000000005"),
                                          QStringLiteral("ŞURUP ÇİLEK AROMALI"), 2, 617.25, 5.0, 41}
                          << QVariantList{QStringLiteral("PS-42"), QStringLiteral("8690000000012"), QStringLiteral("İĞNE UCU"),
                                          1, 10.0, 0.0, 42};
        // The long texts follow one receipt from its number to its total, so a line printed under
        // the wrong receipt breaks them. The discount is awaited as "İsk. 5,00" on the first line;
        // on the second, where it is 0, the text goes straight from "1 x 10,00" to the amount. The
        // two adjacent literals are joined by the compiler into one.
        o.insert(QStringLiteral("TFPerakendeSatis.Varsayılan"),
                 {{fisToplami,
                   veriSeti(QStringLiteral("Basliklar"), {QStringLiteral("UstBaslik"), QStringLiteral("AltBaslik")},
                            {{QStringLiteral("GÜNEŞ ECZANESİ"), QStringLiteral("Geçmiş olsun")}}),
                   satislar},
                  {QStringLiteral("GÜNEŞ ECZANESİ"), QStringLiteral("Satış Fişi Fiş No : PS-41 01.03.2027 10:05 Şükrü Öztürk "
                                                                    "ŞURUP ÇİLEK AROMALI 2 x 617,25 İsk. 5,00 1.229,50 Satış Fişi"),
                   QStringLiteral("Fiş No : PS-42 02.03.2027 11:00 Perakende İĞNE UCU 1 x 10,00 10,00 İskonto"),
                   QStringLiteral("Geçmiş olsun")}});
    }
    {
        // Built with the movement id, so the row needs the eighth value, 401 below, for the
        // serials to find their line.
        TRaporVeriSeti satislar = satisAlanlari(QStringLiteral("Satış Hareketleri"), true);
        // Only receipt 41 has a line in this set, though fisToplami also lists 42. The design is
        // thus tried with a receipt that has nothing to show.
        satislar.Satirlar << QVariantList{QStringLiteral("PS-41"), QStringLiteral("8690000000005"),
                                          QStringLiteral("ŞURUP ÇİLEK AROMALI"), 2, 617.25, 5.0, 41, 401};
        // Two serials carry receipt 41 and movement 401, which match the line above; the third
        // carries 9 and 999, which match nothing here. The expiry is a plain QDate and is awaited
        // as 31.05.2028.
        const TRaporVeriSeti seriler =
            tipli(QStringLiteral("Seri Hareketleri"),
                  {{QStringLiteral("FisNo"), QMetaType::QString}, {QStringLiteral("Barkod"), QMetaType::QString},
                   {QStringLiteral("SeriNo"), QMetaType::QString}, {QStringLiteral("PartiNo"), QMetaType::QString},
                   {QStringLiteral("MiadTarihi"), QMetaType::QDate}, {QStringLiteral("Karekod"), QMetaType::QString},
                   {QStringLiteral("StokFisId"), QMetaType::Int}, {QStringLiteral("StokHareketId"), QMetaType::Int}},
                  {{QStringLiteral("PS-41"), QStringLiteral("8690000000005"), QStringLiteral("SN1"), QStringLiteral("P1"),
                    QDate(2028, 5, 31), QStringLiteral("010869000000000521SN117280531" "10P1"), 41, 401},
                   {QStringLiteral("PS-41"), QStringLiteral("8690000000005"), QStringLiteral("SN2"), QStringLiteral("P1"),
                    QDate(2028, 5, 31), QStringLiteral("010869000000000521SN217280531" "10P1"), 41, 401},
                   {QStringLiteral("PS-9"), QStringLiteral("8690000000012"), QStringLiteral("BASKA"), QStringLiteral("P9"),
                    QDate(2028, 1, 1), QStringLiteral("010869000000001221BASKA1728010110P9"), 9, 999}});
        // The awaited text runs from the first serial's expiry directly into "Seri No : SN2", so
        // both serials of the line must be printed one after the other in the order they were
        // given.
        o.insert(QStringLiteral("TFPerakendeSatis.Kupur"),
                 {{fisToplami, seriler, satislar},
                  {QStringLiteral("Küpür Listesi"), QStringLiteral("Şükrü Öztürk"), QStringLiteral("ŞURUP ÇİLEK AROMALI"),
                   QStringLiteral("Seri No : SN1 Parti No : P1 Miad : 31.05.2028 Seri No : SN2")}});
    }
    // The header's sums agree with the line at its gross price: 2 x 620 = 1240, less 5.5 is
    // 1234.5, the same as 2 x 617.25. The line is awaited as one text in which the tax rate 10.0
    // appears as "%10", without decimals. The lira sign is awaited with the amount to collect.
    o.insert(QStringLiteral("TFPerakendeSatisBilgiFisi.Varsayılan"),
             {{tipli(QStringLiteral("Fiş Hareketleri"),
                     {{QStringLiteral("Barkod"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString},
                      {QStringLiteral("Miktar"), QMetaType::Double}, {QStringLiteral("BrutFiyat"), QMetaType::Double},
                      {QStringLiteral("IndirimliFiyat"), QMetaType::Double}, {QStringLiteral("KdvOrani"), QMetaType::Double},
                      {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{QStringLiteral("8690000000005"), QStringLiteral("ŞURUP ÇİLEK AROMALI"), 2.0, 620.0, 617.25, 10.0, 1234.5}}),
               tipli(QStringLiteral("Fiş Bilgileri"),
                     {{QStringLiteral("EczaneAdi"), QMetaType::QString}, {QStringLiteral("EczaciAdiSoyadi"), QMetaType::QString},
                      {QStringLiteral("EczaneTelefon"), QMetaType::QString}, {QStringLiteral("IslemNo"), QMetaType::QString},
                      {QStringLiteral("Kullanici"), QMetaType::QString}, {QStringLiteral("IslemTipi"), QMetaType::QString},
                      {QStringLiteral("IslemTarih"), QMetaType::QDateTime}, {QStringLiteral("GenelToplam"), QMetaType::Double},
                      {QStringLiteral("IskontoTutar"), QMetaType::Double},
                      {QStringLiteral("TahsilEdilecekTutar"), QMetaType::Double}, {QStringLiteral("Kdv8"), QMetaType::Double},
                      {QStringLiteral("Kdv18"), QMetaType::Double}},
                     {{QStringLiteral("Güneş Eczanesi"), QStringLiteral("Ayşe Yılmaz"), QStringLiteral("03121234567"),
                       QStringLiteral("PS-41"), QStringLiteral("KALFA"), QStringLiteral("Nakit + Kredi Kartı"),
                       QDateTime(QDate(2027, 3, 1), QTime(10, 5)), 1240.0, 5.5, 1234.5, 0.0, 0.0}})},
              {QStringLiteral("Güneş Eczanesi"), QStringLiteral("BİLGİ FİŞİ"), QStringLiteral("01.03.2027 10:05"),
               QStringLiteral("ŞURUP ÇİLEK AROMALI 2 x 617,25 %10 1.234,50"), QStringLiteral("Tahsil Edilecek"),
               QStringLiteral("1.234,50 ₺"),
               QStringLiteral("Ödeme : Nakit + Kredi Kartı")}});
    // The cash register's information receipts: one design for retail, one for prescriptions, the same datasets.
    {
        // One line, used for both receipts. Price, quantity and rate are awaited as one text in
        // ortak, so the designs must print them next to each other and in that order.
        const TRaporVeriSeti hareketler =
            tipli(QStringLiteral("Hareketler"),
                  {{QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Adet"), QMetaType::Double},
                   {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("Tutar"), QMetaType::Double},
                   {QStringLiteral("KdvOran"), QMetaType::Double}},
                  {{QStringLiteral("ŞURUP ÇİLEK AROMALI"), 2.0, 617.25, 1234.5, 10.0}});
        // Not const, because the amount columns and the final code column are still to be
        // appended. The six columns here take the first six values of the row.
        QList<std::pair<QString, QMetaType::Type>> ustAlanlar{
            {QStringLiteral("Id"), QMetaType::Int}, {QStringLiteral("HesapUnvani"), QMetaType::QString},
            {QStringLiteral("Tarih"), QMetaType::QDateTime}, {QStringLiteral("FisTipi"), QMetaType::Int},
            {QStringLiteral("FisNo"), QMetaType::QString}, {QStringLiteral("StokFisId"), QMetaType::Int}};
        // Eight amounts in the order in which the row gives them. The shares come in pairs, one
        // paid in cash and one from the salary, and in this sample the salary ones are 0.
        for (const char *a : {"OdenecekTutar", "IskontoToplam", "FiyatFarkiToplam", "IlacKatPayiToplam", "RecKatilimElden",
                              "RecKatilimMaastan", "MuayeneKatilimElden", "MuayeneKatilimMaastan"})
            ustAlanlar.push_back({QString::fromLatin1(a), QMetaType::Double});
        // A text column at the very end; its value in the row is the string "7" and not the
        // number.
        ustAlanlar.push_back({QStringLiteral("QRCode"), QMetaType::QString});
        // Fifteen values for fifteen columns. After the six of the base list they read: to pay
        // 1234.5, discount 5, price difference 14.5, drug share 20, prescription share 3 and 0,
        // examination share 7.5 and 0, then the code.
        const TRaporVeriSeti ust =
            tipli(QStringLiteral("Üst Bilgi"), ustAlanlar,
                  {{1, QStringLiteral("Ömer Çağlar"), QDateTime(QDate(2027, 3, 1), QTime(10, 5)), 3, QStringLiteral("RS-7"), 7,
                    1234.5, 5.0, 14.5, 20.0, 3.0, 0.0, 7.5, 0.0, QStringLiteral("7")}});
        // Has the same set name as eczane() but more columns, so the shared one cannot be used
        // here. The pharmacist's name comes in two columns and is awaited joined; the second
        // telephone number is a null string.
        const TRaporVeriSeti eczaneParametreleri =
            veriSeti(QStringLiteral("Eczane Parametreleri"),
                     {QStringLiteral("EczaneAdi"), QStringLiteral("EczaciAdi"), QStringLiteral("EczaciSoyadi"),
                      QStringLiteral("Telefon1"), QStringLiteral("Telefon2")},
                     {{QStringLiteral("Güneş Eczanesi"), QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"),
                       QStringLiteral("03121234567"), QString()}});
        // One row of settings with a Bool and a Double. Neither is awaited as a text; they are
        // there because both designs are handed this set as well.
        const TRaporVeriSeti program = tipli(QStringLiteral("Program Parametreleri"),
                                             {{QStringLiteral("UseOKCPerakende"), QMetaType::Bool},
                                              {QStringLiteral("OkcMaxFisTutari"), QMetaType::Double}},
                                             {{true, 5000.0}});
        // The texts both receipts must show. "Fiş No : RS-7 01.03.2027 10:05" is one text, so
        // number, date and time have to follow each other; the time shows that the hour of the
        // QDateTime is printed.
        const QStringList ortak{QStringLiteral("Güneş Eczanesi"), QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Ömer Çağlar"),
                                QStringLiteral("Fiş No : RS-7 01.03.2027 10:05"),
                                QStringLiteral("ŞURUP ÇİLEK AROMALI 2 x 617,25 %10"), QStringLiteral("Ödenecek Tutar"),
                                QStringLiteral("1.234,50 ₺")};
        // The retail receipt adds its own title and the word for the discount. The shares of a
        // prescription are supplied to it too, but they are not expected.
        o.insert(QStringLiteral("TPerakendeOkcBilgiFisi.Varsayılan"),
                 {{hareketler, ust, eczaneParametreleri, program},
                  ortak + QStringList{QStringLiteral("PERAKENDE SATIŞ BİLGİ FİŞİ"), QStringLiteral("İskonto")}});
        // The prescription receipt is given the same sets and awaits each share with its caption
        // and amount: 14.5 as "14,50", 20 as "20,00", 3 as "3,00" and 7.5 as "7,50". The shares
        // from the salary are 0 and are not looked up.
        o.insert(QStringLiteral("TReceteOkcBilgiFisi.Varsayılan"),
                 {{hareketler, ust, eczaneParametreleri, program},
                  ortak + QStringList{QStringLiteral("REÇETE BİLGİ FİŞİ"), QStringLiteral("Fiyat Farkı 14,50"),
                                      QStringLiteral("İlaç Katılım Payı 20,00"), QStringLiteral("Reçete Katılım Payı 3,00"),
                                      QStringLiteral("Muayene Katılım Payı 7,50")}});
    }
    // The ledger window offers its section's designs over the same datasets; the customer
    // form lists the movements with their due dates and what is still owed.
    {
        // Starts with the set's name and neither columns nor rows; both are filled below.
        TRaporVeriSeti hareketler{QStringLiteral("Rapor Hareketleri"), {}, {}};
        // Eleven columns, with names as narrow strings that are converted in the loop. Beyond the
        // ledger sample further up, these include Kapali, BankaPosNo and the due date.
        const QList<std::pair<const char *, QMetaType::Type>> alanlar{
            {"IslemTarihi", QMetaType::QDateTime}, {"Aciklama", QMetaType::QString}, {"FisTipi", QMetaType::QString},
            {"Kapali", QMetaType::Bool},           {"BankaPosNo", QMetaType::Int},   {"VadeTarihi", QMetaType::QDateTime},
            {"Borc", QMetaType::Double},           {"Alacak", QMetaType::Double},    {"Bakiye", QMetaType::Double},
            {"BakiyeTipi", QMetaType::QString},    {"StokFisId", QMetaType::Int}};
        // fromLatin1 suffices because these names are ASCII. The order of the table is the order
        // of the values in both rows below.
        for (const auto &[ad, tip] : alanlar)
            hareketler.Alanlar << TRaporVeriAlani{QString::fromLatin1(ad), tip, 0};
        // A debt of 1234.5 due on 1 April, then a payment of 234.5 that leaves 1000. The payment
        // has no due date and carries an invalid QDateTime, so the design must be able to print a
        // line without one. Its StokFisId is 0, where the debt has 7.
        hareketler.Satirlar << QVariantList{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("Perakende satış"),
                                            QStringLiteral("Borç Dekontu"), false, 0, QDateTime(QDate(2027, 4, 1), QTime()),
                                            1234.5, 0.0, 1234.5, QStringLiteral("B"), 7}
                            << QVariantList{QDateTime(QDate(2027, 3, 2), QTime(11, 0)), QStringLiteral("Nakit ödeme"),
                                            QStringLiteral("Nakit Tahsilat"), false, 0, QDateTime(), 0.0, 234.5, 1000.0,
                                            QStringLiteral("B"), 0};
        // The drug set has its columns but no rows, so the form is tried for a movement without
        // products. The remaining debt is awaited by its caption alone, "Kalan Borç :", while the
        // balance of the last line is awaited with its letter as "1.000,00 B".
        o.insert(QStringLiteral("TFCariHareketIslemleri.Müşteri Bilgi Formu (Varsayılan)"),
                 {{hareketler, tipli(QStringLiteral("Hareket İlaçları"),
                                     {{QStringLiteral("StokFisId"), QMetaType::Int}, {QStringLiteral("StokAdi"), QMetaType::QString},
                                      {QStringLiteral("Miktar"), QMetaType::Double}, {QStringLiteral("Fiyat"), QMetaType::Double},
                                      {QStringLiteral("Tutar"), QMetaType::Double}},
                                     {})},
                  {QStringLiteral("Müşteri Bilgi Formu"), QStringLiteral("Vade Tarihi"), QStringLiteral("01.04.2027"),
                   QStringLiteral("Nakit Tahsilat"), QStringLiteral("1.000,00 B"), QStringLiteral("Kalan Borç :"),
                   QStringLiteral("Müşteri İmza")}});
    }
    // The whole table is returned by value and built afresh on each call; designs() calls it once
    // for each design it tries.
    return o;
}

// Lists the designs compiled into the program's resources as "store/file name". The list is read
// from the resources and not written down here, so a newly shipped design is tested without being
// registered, and fails until ornekler() has a sample for it.
QStringList shippedItems()
{
    // Collected from both stores into one list, so the store stays part of each item to keep the
    // path complete.
    QStringList items;
    // The two resource folders that are searched. A design placed in any other folder is not seen
    // by this test.
    for (const QString &store : {QStringLiteral("mxsDokumler"), QStringLiteral("mxsRaporlar")}) {
        // With its default flags the iterator stays in the folder itself and does not enter
        // subfolders. A folder that does not exist simply gives no entries and no error, which is
        // why the number of items is tested by the caller.
        QDirIterator it(QStringLiteral(":/db/stored/") + store);
        // next() returns the full path, of which only the file name is kept; the path is put
        // together again from the item when the file is opened.
        while (it.hasNext())
            items << store + u'/' + QFileInfo(it.next()).fileName();
    }
    // QDirIterator promises no particular order. Sorting gives the test rows the same order on
    // each run, which keeps two logs comparable.
    items.sort();
    return items;
}

} // namespace

// One data driven test over the shipped designs. Qt Test finds the slots through the meta-object,
// calls designs_data() first to create one row per design, and then runs designs() once for each
// row, so a failing design does not stop the others.
class TestShippedDesigns : public QObject {
    Q_OBJECT

private slots:
    // Belongs to designs() through the suffix _data in its name; renaming one of the two without
    // the other would separate them.
    void designs_data();
    // Must be a private slot, since Qt Test runs private slots as test functions.
    void designs();
};

// Creates one row per shipped design. It works on the resources only and opens none of the files,
// so a design that cannot be read fails in its own row and not here.
void TestShippedDesigns::designs_data()
{
    // The column's name and type are repeated by QFETCH in designs(); both places have to be
    // changed together.
    QTest::addColumn<QString>("item");
    // Taken once into a local, so the count and the rows come from the same list.
    const QStringList items = shippedItems();
    // Guards against an empty or badly reduced list, for example when the resources were not
    // linked in. Without it the test would have no rows and nothing would be tried. On failure
    // QVERIFY leaves the function, so no rows are created.
    QVERIFY(items.size() >= 8);
    // The item also serves as the row's tag, so a failure names the design it belongs to.
    // qPrintable gives a temporary that lives to the end of the statement, long enough for newRow
    // to use it.
    for (const QString &item : items)
        QTest::newRow(qPrintable(item)) << item;
}

// Takes one design through the whole way: known to the data module, read and written back
// unchanged, prepared over its sample and searched for its texts. The order matters, as each
// QVERIFY or QCOMPARE ends the function on failure and the later steps would only repeat an
// earlier problem.
void TestShippedDesigns::designs()
{
    // Declares a local QString named item and fills it from the current row.
    QFETCH(QString, item);
    // Everything after the first slash, so "mxsRaporlar/TSeri.SeriBilgileri" would give
    // "TSeri.SeriBilgileri". The store is dropped, since the samples are keyed by the design's
    // name alone, and a name found in both stores would use the same sample.
    const QString name = item.section(u'/', 1);
    // Every shipped design is one the data module seeds.
    QVERIFY(ReportDesigns::DokumTasarimlari().contains(name) || ReportDesigns::RaporTasarimlari().contains(name));
    // The full item is used here, store included, because the file has to be opened from the
    // folder it was found in.
    QFile f(QStringLiteral(":/db/stored/") + item);
    // Opened without the Text flag, so line ends are not converted. That is needed for the
    // comparison with the written form below.
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Kept for the rest of the test: it is parsed, compared with what is written back, and later
    // used for the print.
    const QByteArray xml = f.readAll();
    // Only the round trip uses this object; the print further down is made from the file's own
    // bytes.
    const TReportDesign design = TReportDesign::FromXml(xml);
    // Reading and writing must give the file back exactly, including white space and the order of
    // attributes, so a design that is saved without changes stays the same. Both sides are
    // converted to QString, which makes Qt Test print readable text and the place of the
    // difference.
    QCOMPARE(QString::fromUtf8(design.ToXml()), QString::fromUtf8(xml));

    // value() returns a default constructed TOrnek for an unknown name and adds nothing to the
    // hash, so a missing sample shows up as empty Texts.
    const TOrnek ornek = ornekler().value(name);
    // Stops here with a clear message when the design has no sample. Without this line the loop at
    // the end would run zero times for such a design and leave its texts untested.
    QVERIFY2(!ornek.Texts.isEmpty(), "sample data missing");
    // Gives the text of the printed design for the sample's datasets. The lookups below depend on
    // its form: words are separated by single spaces, as the longer expected texts show.
    const QString text = tasarimMetni(xml, ornek.Sets);
    // Separates "nothing was printed at all" from "one text is missing", which would otherwise be
    // reported as the first expected text not being found.
    QVERIFY(!text.isEmpty());
    // Each text has to occur somewhere in the print as one unbroken piece, with upper and lower
    // case as given. The order of the list plays no part, and a text may occur more than once;
    // where order matters, the sample joins the parts into one longer text. The message holds the
    // missing text and the whole print for comparison.
    for (const QString &t : ornek.Texts)
        QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" missing in: ") + text));
}

// Supplies main() with an application object and runs the class's tests. The moc file is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header, so
// its meta-object code has to be compiled here.
QTEST_MAIN(TestShippedDesigns)
#include "tst_shippeddesigns.moc"
