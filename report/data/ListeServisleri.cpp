/*
 * Turns report requests into calls of database table functions: the methods collect their filters
 * into a positional argument list, name the columns they want, and get a SELECT from a dbo
 * function with one placeholder per argument. The property names serve twice, as source of the
 * upper-case column names and as the aliases under which the fields come back. Methods ending in
 * Sorgusu only build the statement, while the others run it on FConnection and return the rows.
 * The code computes nothing from the rows except the swap statement's debit, credit and balance.
 * Argument order is the contract with the database, so it has to change on both sides together.
 */
#include "report/data/ListeServisleri.h"

#include "platform/orm/Connection.h"
#include "common/ToolsNumbers.h"
#include "report/RaporSorgusu.h"

#include <QSqlQuery>

namespace ListeServisleri {

// Derives the database column from a property name: everything goes to upper case, with an
// underscore where a lower-case letter meets an upper-case one or a letter meets a digit. "StokId"
// gives STOK_ID and "Gsm1" gives GSM_1. Two capitals in a row stay together, so "EReceteNo" gives
// ERECETE_NO, not E_RECETE_NO; a new property must be spelled with that in mind.
QString KolonAdi(const QString &aOzellik)
{
    QString k;
    for (int i = 0; i < aOzellik.size(); ++i) {
        const QChar c = aOzellik.at(i);
        if (i > 0) {
            const QChar p = aOzellik.at(i - 1);
            if ((p.isLower() && c.isUpper()) || (p.isLetter() && c.isDigit()))
                k += QLatin1Char('_');
        }
        // QChar::toUpper ignores the locale, so "Id" becomes ID on a Turkish system too, not a
        // name with a dotted capital I.
        k += c.toUpper();
    }
    return k;
}

// Builds the statement text and passes the arguments through unchanged as its parameters. Function
// and column names become part of the SQL itself, so they have to be fixed identifiers from the
// code; only aArgumanlar is bound. For instance, property "StokId" with two arguments yields
// SELECT STOK_ID AS "StokId" FROM dbo.F(?, ?).
TRaporSorgu FonksiyonSorgusu(const QString &aFonksiyon, const QStringList &aOzellikler, const QVariantList &aArgumanlar,
                             const QStringList &aMantiksal)
{
    QStringList kolonlar, yerler;
    // The quoted alias keeps the property's exact upper and lower case, which later lookups by
    // field name depend on. A property listed in aMantiksal is compared with 0 so that it arrives
    // as a truth value; a NULL stays NULL. The match is case-sensitive, and a misspelt entry
    // silently leaves the raw number in place.
    for (const QString &o : aOzellikler)
        kolonlar << (aMantiksal.contains(o) ? QStringLiteral("(%1 <> 0) AS \"%2\"") : QStringLiteral("%1 AS \"%2\""))
                        .arg(KolonAdi(o), o);
    // One placeholder per argument keeps the two counts equal by construction. An empty list gives
    // "()", a call without arguments.
    for (int i = 0; i < aArgumanlar.size(); ++i)
        yerler << QStringLiteral("?");
    return {QStringLiteral("SELECT ") + kolonlar.join(QStringLiteral(", ")) + QStringLiteral(" FROM dbo.") + aFonksiyon
                + QLatin1Char('(') + yerler.join(QStringLiteral(", ")) + QLatin1Char(')'),
            aArgumanlar};
}

// Runs a built statement and hands the open query to RaporSorgusu::Oku, which makes the data set
// from it. Params are matched to the placeholders by position.
TRaporVeriSeti Oku(kalmora::orm::Connection &aConnection, const TRaporSorgu &aSorgu)
{
    QSqlQuery q = aConnection.Select(aSorgu.Sql, aSorgu.Params);
    return RaporSorgusu::Oku(q);
}

// Splits a period into six integers in the order start day, month, year, end day, month, year. An
// invalid date contributes three zeros, so the list is six long in every case and the arguments
// after it keep their positions. 5 March 2024 with an invalid end gives 5, 3, 2024, 0, 0, 0.
QVariantList GunAyYil(const QDate &aBaslangic, const QDate &aBitis)
{
    QVariantList v;
    for (const QDate &d : {aBaslangic, aBitis})
        v << (d.isValid() ? d.day() : 0) << (d.isValid() ? d.month() : 0) << (d.isValid() ? d.year() : 0);
    return v;
}

} // namespace ListeServisleri

using namespace ListeServisleri;

// Passes 27 arguments in the order of the parameters, without any dates. The flags go as 0 or 1.
// RRUyariTipId arrives as text but is bound as an integer, and text that is not a number, the
// empty string included, becomes 0. The id lists are sent as the strings received, without being
// split or checked here.
TRaporSorgu TGetStokListesiService::GetStokListesiSorgusu(
    const QString &GirisUyari, bool aSeriStokAdediFarkliOlanlariGoster, bool aGetEldekiSeriler, bool minLimiteGore,
    bool maxLimiteGore, bool mevcudaGore, int BaslangicUrunId, int BitisUrunId, double MinMevcut, double MaxMevcut,
    const QString &Durum, const QString &KdvOran, const QString &FirmaIdList, const QString &receteTipiIdList,
    const QString &receteHesapTipiIdList, const QString &urunGrubuIdList, const QString &farmasotikFormIdList,
    const QString &farmasotikSekilIdList, const QString &farmakolojikGrupIdList, const QString &kullanimSekliIdList,
    const QString &butceTalimatiIdList, const QString &ozelGrup1IdList, const QString &ozelGrup2IdList,
    const QString &ozelGrup3IdList, const QString &orderIndex, const QString &RRUyariTipId, bool aUts)
{
    return FonksiyonSorgusu(
        QStringLiteral("GetStokListesi"),
        {QStringLiteral("Id"), QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("KarOrani"),
         QStringLiteral("Miktar"), QStringLiteral("Fiyat"), QStringLiteral("KamuOrani"), QStringLiteral("KamuFiyati"),
         QStringLiteral("KamuTutari"), QStringLiteral("Tutar"), QStringLiteral("EldekiSeriSayisi"),
         QStringLiteral("UrunGrubu"), QStringLiteral("FarmasotikForm"), QStringLiteral("FarmasotikSekil"),
         QStringLiteral("FarmakolojikGrup"), QStringLiteral("KullanimSekli"), QStringLiteral("Firma"),
         QStringLiteral("Yeri")},
        {GirisUyari, int(aSeriStokAdediFarkliOlanlariGoster), int(aGetEldekiSeriler), int(minLimiteGore),
         int(maxLimiteGore), int(mevcudaGore), BaslangicUrunId, BitisUrunId, MinMevcut, MaxMevcut, Durum, KdvOran,
         FirmaIdList, receteTipiIdList, receteHesapTipiIdList, urunGrubuIdList, farmasotikFormIdList,
         farmasotikSekilIdList, farmakolojikGrupIdList, kullanimSekliIdList, butceTalimatiIdList, ozelGrup1IdList,
         ozelGrup2IdList, ozelGrup3IdList, orderIndex, RRUyariTipId.toInt(), int(aUts)});
}

TRaporSorgu TGetBitimSuresiDolacakListesiService::GetBitimSuresiDolacakListesiSorgusu(
    const QDate &aBaslangic, const QDate &aBitis, int BaslangicUrunId, int BitisUrunId, int BaslangicCariId,
    int BitisCariId, const QString &Durum, const QString &FirmaIdList, const QString &SiralamaTipi,
    const QString &FisTipi, int HastaDurumTipi, const QString &ozelGrup1IdList, const QString &ozelGrup2IdList,
    const QString &ozelGrup3IdList)
{
    // The earlier program's dates as day numbers from 30.12.1899.
    const QDate sifir(1899, 12, 30);
    // The period is sent in two forms, first as the six date parts and then as two day numbers, so
    // a change to the dates has to reach both.
    QVariantList a = GunAyYil(aBaslangic, aBitis);
    // An invalid date is sent as 0, the same number as the base day itself. Otherwise 1 January
    // 1900 is 2 and 1 January 2024 is 45292. The cast to double fixes the bound type, as daysTo
    // returns a 64-bit integer.
    a << double(aBaslangic.isValid() ? sifir.daysTo(aBaslangic) : 0) << double(aBitis.isValid() ? sifir.daysTo(aBitis) : 0)
      << BaslangicUrunId << BitisUrunId << BaslangicCariId << BitisCariId << Durum << FirmaIdList << SiralamaTipi
      << FisTipi << HastaDurumTipi << ozelGrup1IdList << ozelGrup2IdList << ozelGrup3IdList;
    // Both columns named in the last list are flags and come back as truth values; the remaining
    // columns are read as they are.
    return FonksiyonSorgusu(
        QStringLiteral("GetBitimSuresiDolacakListesi"),
        {QStringLiteral("Id"), QStringLiteral("StokId"), QStringLiteral("HastaId"), QStringLiteral("OldData"),
         QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("IlacBitimTarihi"), QStringLiteral("Telefon"),
         QStringLiteral("Gsm"), QStringLiteral("AdiSoyadi"), QStringLiteral("TcKimlik"), QStringLiteral("Adet"),
         QStringLiteral("FisTipi"), QStringLiteral("GetIlacBitimTarihindeGelen"), QStringLiteral("EReceteNo"),
         QStringLiteral("SgkIslemNo"), QStringLiteral("ReceteId"), QStringLiteral("ReceteTarihi")},
        a, {QStringLiteral("OldData"), QStringLiteral("GetIlacBitimTarihindeGelen")});
}

// Takes the start as month and year, in that order and without a day. aSatilanlar is text bound as
// an integer, so anything not numeric counts as 0.
TRaporVeriSeti TGetStokAylikService::GetStokAylik(int aStokId, int aBasMonth, int aBasYear, const QString &aSatilanlar)
{
    return Oku(FConnection, FonksiyonSorgusu(QStringLiteral("GetStokAylikListesi"),
                                             {QStringLiteral("Id"), QStringLiteral("Giren"), QStringLiteral("Cikan"),
                                              QStringLiteral("Recete"), QStringLiteral("Perakende")},
                                             {aStokId, aBasMonth, aBasYear, aSatilanlar.toInt()}));
}

// The product id follows the six date parts, as seventh argument.
TRaporVeriSeti TUrunuKullananHastalarService::GetUrunuKullananHastalarList(const QDate &aBaslangic, const QDate &aBitis,
                                                                           int aStokId)
{
    QVariantList a = GunAyYil(aBaslangic, aBitis);
    a << aStokId;
    return Oku(FConnection, FonksiyonSorgusu(QStringLiteral("GetUrunuKullananHastalar"),
                                             {QStringLiteral("Id"), QStringLiteral("OldData"), QStringLiteral("HastaId"),
                                              QStringLiteral("FisTipi"), QStringLiteral("Miktar"), QStringLiteral("Fiyat"),
                                              QStringLiteral("Tutar"), QStringLiteral("HastaAdi"), QStringLiteral("KurumAdi"),
                                              QStringLiteral("IslemYeri"), QStringLiteral("IslemTarihi"),
                                              QStringLiteral("TcKimlik")},
                                             a, {QStringLiteral("OldData")}));
}

// Short form for the list methods: the properties come as one space-separated string, and the
// result is read at once. Empty parts are skipped, so a doubled space does no harm, but a space
// left out between two joined literals would fuse two names into one unknown column. The strings
// are read as Latin-1, so names with Turkish letters outside that set cannot be written here.
TRaporVeriSeti TListeServisi::Cagir(const char *aFonksiyon, const char *aOzellikler, const QVariantList &aArgumanlar,
                                    const QStringList &aMantiksal)
{
    return Oku(FConnection, FonksiyonSorgusu(QString::fromLatin1(aFonksiyon),
                                             QString::fromLatin1(aOzellikler).split(QLatin1Char(' '), Qt::SkipEmptyParts),
                                             aArgumanlar, aMantiksal));
}

namespace {
// Returns the first list followed by the elements of the second. The first is taken by value, so
// the caller's list stays as it was, and the elements are added one by one rather than as a single
// nested list, which keeps one placeholder per value.
QVariantList ile(QVariantList a, const QVariantList &b)
{
    a << b;
    return a;
}
} // namespace

// Runs the statement of GetHastaIlaclariSorgusu without giving aEnFazla, so the default declared
// for that parameter applies.
TRaporVeriSeti TGetHastaIlaclariService::GetHastaIlaclari(const QDate &aBas, const QDate &aBit, int BaslangicUrunId,
                                                          int BitisUrunId, int BaslangicHastaId, const QString &Durum,
                                                          const QString &FirmaIdList, const QString &ozelGrup1IdList,
                                                          const QString &ozelGrup2IdList, const QString &ozelGrup3IdList)
{
    return Oku(FConnection, GetHastaIlaclariSorgusu(aBas, aBit, BaslangicUrunId, BitisUrunId, BaslangicHastaId, Durum,
                                                    FirmaIdList, ozelGrup1IdList, ozelGrup2IdList, ozelGrup3IdList));
}

TRaporSorgu TGetHastaIlaclariService::GetHastaIlaclariSorgusu(const QDate &aBas, const QDate &aBit, int BaslangicUrunId,
                                                              int BitisUrunId, int BaslangicHastaId, const QString &Durum,
                                                              const QString &FirmaIdList, const QString &ozelGrup1IdList,
                                                              const QString &ozelGrup2IdList,
                                                              const QString &ozelGrup3IdList, int aEnFazla)
{
    QVariantList argumanlar = ile(GunAyYil(aBas, aBit), {BaslangicUrunId, BitisUrunId, BaslangicHastaId, Durum, FirmaIdList,
                                                          ozelGrup1IdList, ozelGrup2IdList, ozelGrup3IdList});
    // The limit is added only when positive, as a fifteenth argument after the usual fourteen (six
    // date parts and eight filters). Zero or a negative value leaves it out altogether instead of
    // sending 0, so the database function has to accept both argument counts.
    if (aEnFazla > 0)
        argumanlar << aEnFazla;
    // This split keeps empty parts, unlike the one in Cagir, so the names must be separated by
    // exactly one space; a doubled one would put a nameless column into the SELECT.
    return FonksiyonSorgusu(QStringLiteral("GetHastaIlaclari"),
                            QStringLiteral("Id StokId OldData Barkod UrunAdi HastaId HastaAdi HastaSoyadi HastaTcKimlik "
                                           "KurumId Firma Adet Fiyat Tutar FisTipi IslemTarihi")
                                .split(QLatin1Char(' ')),
                            argumanlar, {QStringLiteral("OldData")});
}

// The four id lists come right after the date parts, each plain list followed by its "fb"
// counterpart. They are all strings, so swapping two would raise no error when compiling.
TRaporVeriSeti TGetTakibiZorunluIlacListesiService::GetTakibiZorunluIlacListesi(
    const QDate &aBas, const QDate &aBit, const QString &receteTipiIdList, const QString &fbReceteTipiIdList,
    const QString &fisTipiIdList, const QString &fbFisTipiIdList, const QString &GirisUyari, const QString &RRUyariTipId,
    bool aHareketOlmayanlariGetir, bool aEskiDatadanVeriGetir)
{
    return Cagir("GetTakibiZorunluIlacListesi",
                 "Id StokId Barkod OldData UrunAdi Fiyat Mevcut Giren Cikan GirenlerToplami CikanlarToplami SonAlisFiyati",
                 ile(GunAyYil(aBas, aBit), {receteTipiIdList, fbReceteTipiIdList, fisTipiIdList, fbFisTipiIdList, GirisUyari,
                                            RRUyariTipId.toInt(), int(aHareketOlmayanlariGetir), int(aEskiDatadanVeriGetir)}));
}

TRaporVeriSeti TItsHareketRaporService::GetList(const QDate &aBas, const QDate &aBit, int RaporTipi, int StokId)
{
    return Cagir("GetItsRaporListesi", "Id OldData Barkod UrunAdi SeriNo PartiNo MiadTarih Karekod Durum",
                 ile(GunAyYil(aBas, aBit), {RaporTipi, StokId}));
}

// Works with a year, a range of register numbers and a range of months in place of two dates, so
// GunAyYil is not used. The year comes first and the months only after the register numbers.
TRaporVeriSeti TGetReceteKayitDefteriService::GetReceteKayitDefteri(int aDokumYili, int aBasDefterNo, int aBitDefterNo,
                                                                    int aBasAy, int aBitAy, const QString &aDurum)
{
    return Cagir("GetReceteKayitDefteri",
                 "Id ReceteId Yil OldData DefterNo IslemNo DoktorAdiSoyadi Tarih UrunAdi StokId Adet StokHareketId "
                 "HastaAdiSoyadi TcKimlikNo Fiyat",
                 {aDokumYili, aBasDefterNo, aBitDefterNo, aBasAy, aBitAy, aDurum});
}

TRaporVeriSeti TGetKymtReceteListesiService::GetKymtReceteListesi(const QDate &aBas, const QDate &aBit, int receteTipi,
                                                                  int kurumId, const QString &renkliReceteUyari)
{
    return Cagir("GetKymtReceteListesi",
                 "Id OldData StokFisId SeriNo IslemNo CariUnvani TcKimlik ProtokolNo DoktorAdSoyad DiplomaNo RecYazilanIlac "
                 "RecYazilanMiktar StokId StokHareketId EczIlacAdi EczVerdigiMiktar RecDefterNo KontrolNo KurumAdi RafMevcudu "
                 "Teshis KanamaYeri SicilNo AlisTarihi ReceteTarihi ERaporNo ERaporTarihi Uyari DoktorKurum TahsilatTutar "
                 "TedaviOldu",
                 ile(GunAyYil(aBas, aBit), {receteTipi, kurumId, renkliReceteUyari}));
}

// The four limits are bound as text exactly as received, without conversion to numbers; how an
// empty limit is read is left to the database function. The closing empty list states that no
// column is turned into a truth value.
TRaporVeriSeti TGetCariSonDurumListesiService::GetCariSonDurumListesi(
    int aBaslangicCariId, int aBitisCariId, int aCariSecimGrubu, const QString &aMinLimit, const QString &aMaxLimit,
    const QString &aMinKrediLimit, const QString &aMaxKrediLimit, const QString &aDurum, const QString &aVeresiye,
    const QString &aIskonto, const QString &aBakiyeTipi, bool aBakiyeSifirOlanlariGosterme)
{
    return Cagir("GetCariSonDurumListesi", "Id HiddenCariGrubuId HesapUnvani HesapTipi Telefon Borc Alacak Bakiye BakiyeTipi",
                 {aBaslangicCariId, aBitisCariId, aCariSecimGrubu, aMinLimit, aMaxLimit, aMinKrediLimit, aMaxKrediLimit,
                  aDurum, aVeresiye, aIskonto, aBakiyeTipi, int(aBakiyeSifirOlanlariGosterme)},
                 {});
}

// The one list here that catches its own errors.
TRaporVeriSeti TGetIlaciBitecekHastalaraHatirlatmaListesiService::GetIlaciBitecekHastalaraHatirlatmaListesi(
    const QDate &aBas, const QDate &aBit, int BaslangicUrunId, int BitisUrunId, int BaslangicCariId, int BitisCariId,
    const QString &FirmaIdList, const QString &FisTipi, const QString &UrunGrubuIdList)
{
    try {
        return Oku(FConnection, GetIlaciBitecekHastalaraHatirlatmaListesiSorgusu(aBas, aBit, BaslangicUrunId, BitisUrunId,
                                                                                  BaslangicCariId, BitisCariId, FirmaIdList,
                                                                                  FisTipi, UrunGrubuIdList));
    } catch (const std::exception &) {
        // Anything derived from std::exception, whether thrown while building or while reading,
        // ends as an empty data set. For the caller a failed query therefore looks the same as a
        // period without rows.
        return {};
    }
}

// The database function has a different name from this method, GetSmsGonderimListesi, so search
// for that one when changing the SQL side. As in the expiry list above, the dates go first as six
// parts and then as two day numbers with 0 for an invalid date, but the filters that follow are
// fewer and differ in order.
TRaporSorgu TGetIlaciBitecekHastalaraHatirlatmaListesiService::GetIlaciBitecekHastalaraHatirlatmaListesiSorgusu(
    const QDate &aBas, const QDate &aBit, int BaslangicUrunId, int BitisUrunId, int BaslangicCariId, int BitisCariId,
    const QString &FirmaIdList, const QString &FisTipi, const QString &UrunGrubuIdList)
{
    const QDate sifir(1899, 12, 30);
    return FonksiyonSorgusu(
        QStringLiteral("GetSmsGonderimListesi"),
        QStringLiteral("Id CariId OldData IlacBitimTarihi Gsm Gsm1 AdiSoyadi TcKimlik UrunAdi").split(QLatin1Char(' ')),
        ile(GunAyYil(aBas, aBit),
            {double(aBas.isValid() ? sifir.daysTo(aBas) : 0), double(aBit.isValid() ? sifir.daysTo(aBit) : 0),
             BaslangicUrunId, BitisUrunId, BaslangicCariId, BitisCariId, FirmaIdList, FisTipi, UrunGrubuIdList}),
        {QStringLiteral("OldData")});
}

TRaporVeriSeti TGetHastaDoktorlariService::GetHastaDoktorlari(const QDate &aBas, const QDate &aBit, int BaslangicHastaId)
{
    return Cagir("GetHastaDoktorlari", "Id OldData DoktorIsmi IslemTarihi", ile(GunAyYil(aBas, aBit), {BaslangicHastaId}));
}

TRaporVeriSeti TGetDoktorHastalariService::GetDoktorHastalari(const QDate &aBas, const QDate &aBit, int DoktorId)
{
    return Cagir("GetDoktorHastalari", "Id OldData HastaIsmi IslemTarihi", ile(GunAyYil(aBas, aBit), {DoktorId}));
}

TRaporVeriSeti TGetDoktorIlaclariService::GetDoktorIlaclari(const QDate &aBas, const QDate &aBit, int DoktorId)
{
    return Cagir("GetDoktorIlaclari", "Id StokId OldData Barkod UrunAdi Adet Fiyat Tutar IslemTarihi",
                 ile(GunAyYil(aBas, aBit), {DoktorId}));
}

TRaporVeriSeti TKurumHastaIlacService::GetList(const QDate &aBas, const QDate &aBit, int KurumId)
{
    return Cagir("GetKurumHastaIlacList", "OldData Id StokId UrunAdi Tarih Fiyat Adet Tutar",
                 ile(GunAyYil(aBas, aBit), {KurumId}));
}

// Here the product id comes before the dates, while the other lists put their ids after them. That
// makes nine arguments: the id, six date parts, then aFisTipId and aFbCariId.
TRaporVeriSeti TGetFbStokSonAlisHareketService::GetFbStokSonAlisHareket(int aFbStokId, const QDate &aBas,
                                                                        const QDate &aBit, int aFisTipId, int aFbCariId)
{
    QVariantList a{aFbStokId};
    a << GunAyYil(aBas, aBit) << aFisTipId << aFbCariId;
    return Cagir("GetFbStokSonAlisHareket",
                 "Id StokId IrsNo CariHesunvani IslemTarihi Barkod UrunAdi Miktar MalFazlasi IrsfiyatKrmfiyat Fiyat Tutar "
                 "KdvOrani IrsEczacikariRyadet IrsiskontoRhesaptipi Iskonto3 Iskonto4 Iskonto5 Iskonto6",
                 a, {});
}

// TakasDetayi looks up "GirisCikis" and "Tutar" by these exact names, so renaming either here
// would leave its totals at 0 without an error.
TRaporVeriSeti TGetFBTakasEkstresiService::GetFBTakasEkstresi(int aFbCariId)
{
    return Cagir("GetFbUzlasilmamisTakasList", "GirisCikis Fiyat Miktar StokId UrunAdi Id IslemTarihi Tutar Barkod",
                 {aFbCariId}, {});
}

// Adds up the rows of the swap statement by direction and derives the balance from the two sums.
// It needs only the data set, so rows already loaded can be totalled without another query. All
// four outputs are reset first, so an empty set gives zero sums.
void TGetFBTakasEkstresiService::TakasDetayi(const TRaporVeriSeti &aSatirlar, double &borc, double &alacak,
                                             double &bakiye, QString &bakiyeTipi)
{
    borc = alacak = bakiye = 0;
    bakiyeTipi.clear();
    // -1 stands for a column not found. QList::value answers such an index with an empty QVariant,
    // which reads as 0, so a missing column adds nothing instead of reading outside the row.
    int yon = -1, tutar = -1;
    for (int i = 0; i < aSatirlar.Alanlar.size(); ++i) {
        // The loop runs to the end without stopping at a match, so if a name occurred twice the
        // last one would count.
        yon = aSatirlar.Alanlar.at(i).Adi == QLatin1String("GirisCikis") ? i : yon;
        tutar = aSatirlar.Alanlar.at(i).Adi == QLatin1String("Tutar") ? i : tutar;
    }
    for (const QVariantList &s : aSatirlar.Satirlar) {
        // Direction 1 adds to the credit side and 2 to the debit side; a row with any other value,
        // or NULL, is left out of both.
        if (s.value(yon).toInt() == 1)
            alacak += s.value(tutar).toDouble();
        else if (s.value(yon).toInt() == 2)
            borc += s.value(tutar).toDouble();
    }
    // The difference is debit less credit, so it is positive when the debit side is larger. Rows
    // of 100 and 30 with direction 1 and one of 250 with direction 2 give alacak 130, borc 250 and
    // a difference of 120.
    Tools::SetBalanceAndBalanceType(borc - alacak, bakiye, bakiyeTipi);
}

// Loads the statement for one account and totals it in a single call, for callers that do not need
// the rows.
void TGetFBTakasEkstresiService::GetFBTakasDetay(int aFbCariId, double &borc, double &alacak, double &bakiye,
                                                 QString &bakiyeTipi)
{
    // TakasDetayi resets these as well, but only after the query has run. Clearing them here means
    // that an exception during the read leaves zeros and not the caller's earlier figures.
    borc = alacak = bakiye = 0;
    bakiyeTipi.clear();
    TakasDetayi(GetFBTakasEkstresi(aFbCariId), borc, alacak, bakiye, bakiyeTipi);
}
