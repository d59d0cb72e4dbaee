#pragma once

// The list services over the database's table functions: each turns its
// arguments into one call of its function with every argument bound, the
// result columns under the row class's property names (URUN_ADI as
// UrunAdi). The list form runs it on the caller's connection; the
// statement form (…Sorgusu) is for a screen's stoppable worker.

#include "db/SeriBilgileriRaporu.h"
#include "report/data/RaporSorgu.h"

#include <QDate>
#include <QStringList>

namespace kalmora::orm {
class Connection;
}

namespace ListeServisleri {
// "UrunAdi" → "URUN_ADI", "Iskonto3" → "ISKONTO_3".
QString KolonAdi(const QString &aOzellik);
// SELECT of the properties from dbo.<function>(?, …); the Boolean ones
// are read as Booleans.
TRaporSorgu FonksiyonSorgusu(const QString &aFonksiyon, const QStringList &aOzellikler, const QVariantList &aArgumanlar,
                             const QStringList &aMantiksal = {});
TRaporVeriSeti Oku(kalmora::orm::Connection &aConnection, const TRaporSorgu &aSorgu);
// Day, month and year of the start and of the end; a zero date as 0, 0, 0.
QVariantList GunAyYil(const QDate &aBaslangic, const QDate &aBitis);
} // namespace ListeServisleri

class TGetStokListesiService {
public:
    explicit TGetStokListesiService(kalmora::orm::Connection &aConnection) : FConnection(aConnection) {}
    static TRaporSorgu GetStokListesiSorgusu(
        const QString &GirisUyari, bool aSeriStokAdediFarkliOlanlariGoster, bool aGetEldekiSeriler, bool minLimiteGore,
        bool maxLimiteGore, bool mevcudaGore, int BaslangicUrunId, int BitisUrunId, double MinMevcut, double MaxMevcut,
        const QString &Durum, const QString &KdvOran, const QString &FirmaIdList, const QString &receteTipiIdList,
        const QString &receteHesapTipiIdList, const QString &urunGrubuIdList, const QString &farmasotikFormIdList,
        const QString &farmasotikSekilIdList, const QString &farmakolojikGrupIdList, const QString &kullanimSekliIdList,
        const QString &butceTalimatiIdList, const QString &ozelGrup1IdList, const QString &ozelGrup2IdList,
        const QString &ozelGrup3IdList, const QString &orderIndex, const QString &RRUyariTipId, bool aUts);
    TRaporVeriSeti GetStokListesi(const TRaporSorgu &aSorgu) { return ListeServisleri::Oku(FConnection, aSorgu); }

private:
    kalmora::orm::Connection &FConnection;
};

class TGetBitimSuresiDolacakListesiService {
public:
    explicit TGetBitimSuresiDolacakListesiService(kalmora::orm::Connection &aConnection) : FConnection(aConnection) {}
    static TRaporSorgu GetBitimSuresiDolacakListesiSorgusu(
        const QDate &aBaslangic, const QDate &aBitis, int BaslangicUrunId, int BitisUrunId, int BaslangicCariId,
        int BitisCariId, const QString &Durum, const QString &FirmaIdList, const QString &SiralamaTipi,
        const QString &FisTipi, int HastaDurumTipi, const QString &ozelGrup1IdList, const QString &ozelGrup2IdList,
        const QString &ozelGrup3IdList);
    TRaporVeriSeti GetBitimSuresiDolacakListesi(const TRaporSorgu &aSorgu) { return ListeServisleri::Oku(FConnection, aSorgu); }

private:
    kalmora::orm::Connection &FConnection;
};

class TGetStokAylikService {
public:
    explicit TGetStokAylikService(kalmora::orm::Connection &aConnection) : FConnection(aConnection) {}
    // Id, Giren, Cikan, Recete, Perakende of the month; aSatilanlar "1":
    // only retail and prescription sales count as outgoing.
    TRaporVeriSeti GetStokAylik(int aStokId, int aBasMonth, int aBasYear, const QString &aSatilanlar);

private:
    kalmora::orm::Connection &FConnection;
};

class TUrunuKullananHastalarService {
public:
    explicit TUrunuKullananHastalarService(kalmora::orm::Connection &aConnection) : FConnection(aConnection) {}
    TRaporVeriSeti GetUrunuKullananHastalarList(const QDate &aBaslangic, const QDate &aBitis, int aStokId);

private:
    kalmora::orm::Connection &FConnection;
};

// The remaining members, each one function call: the dates as day, month,
// year of the start and of the end where the function takes them.
class TListeServisi {
public:
    explicit TListeServisi(kalmora::orm::Connection &aConnection) : FConnection(aConnection) {}

protected:
    TRaporVeriSeti Cagir(const char *aFonksiyon, const char *aOzellikler, const QVariantList &aArgumanlar,
                         const QStringList &aMantiksal = {QStringLiteral("OldData")});
    kalmora::orm::Connection &FConnection;
};

class TGetHastaIlaclariService : public TListeServisi {
public:
    using TListeServisi::TListeServisi;
    // The statement alone, for a screen's stoppable worker; aEnFazla > 0
    // reads only the list's first rows (the same rows, ids and order).
    static TRaporSorgu GetHastaIlaclariSorgusu(const QDate &aBas, const QDate &aBit, int BaslangicUrunId, int BitisUrunId,
                                               int BaslangicHastaId, const QString &Durum, const QString &FirmaIdList,
                                               const QString &ozelGrup1IdList, const QString &ozelGrup2IdList,
                                               const QString &ozelGrup3IdList, int aEnFazla = 0);
    TRaporVeriSeti GetHastaIlaclari(const QDate &aBas, const QDate &aBit, int BaslangicUrunId, int BitisUrunId,
                                    int BaslangicHastaId, const QString &Durum, const QString &FirmaIdList,
                                    const QString &ozelGrup1IdList, const QString &ozelGrup2IdList,
                                    const QString &ozelGrup3IdList);
};

class TGetTakibiZorunluIlacListesiService : public TListeServisi {
public:
    using TListeServisi::TListeServisi;
    TRaporVeriSeti GetTakibiZorunluIlacListesi(const QDate &aBas, const QDate &aBit, const QString &receteTipiIdList,
                                               const QString &fbReceteTipiIdList, const QString &fisTipiIdList,
                                               const QString &fbFisTipiIdList, const QString &GirisUyari,
                                               const QString &RRUyariTipId, bool aHareketOlmayanlariGetir,
                                               bool aEskiDatadanVeriGetir);
};

class TItsHareketRaporService : public TListeServisi {
public:
    using TListeServisi::TListeServisi;
    TRaporVeriSeti GetList(const QDate &aBas, const QDate &aBit, int RaporTipi, int StokId);
};

class TGetReceteKayitDefteriService : public TListeServisi {
public:
    using TListeServisi::TListeServisi;
    TRaporVeriSeti GetReceteKayitDefteri(int aDokumYili, int aBasDefterNo, int aBitDefterNo, int aBasAy, int aBitAy,
                                         const QString &aDurum);
};

class TGetKymtReceteListesiService : public TListeServisi {
public:
    using TListeServisi::TListeServisi;
    TRaporVeriSeti GetKymtReceteListesi(const QDate &aBas, const QDate &aBit, int receteTipi, int kurumId,
                                        const QString &renkliReceteUyari);
};

class TGetCariSonDurumListesiService : public TListeServisi {
public:
    using TListeServisi::TListeServisi;
    TRaporVeriSeti GetCariSonDurumListesi(int aBaslangicCariId, int aBitisCariId, int aCariSecimGrubu,
                                          const QString &aMinLimit, const QString &aMaxLimit,
                                          const QString &aMinKrediLimit, const QString &aMaxKrediLimit,
                                          const QString &aDurum, const QString &aVeresiye, const QString &aIskonto,
                                          const QString &aBakiyeTipi, bool aBakiyeSifirOlanlariGosterme);
};

// A failing query gives an empty list: the reminder screen shows nothing.
class TGetIlaciBitecekHastalaraHatirlatmaListesiService : public TListeServisi {
public:
    using TListeServisi::TListeServisi;
    TRaporVeriSeti GetIlaciBitecekHastalaraHatirlatmaListesi(const QDate &aBas, const QDate &aBit, int BaslangicUrunId,
                                                             int BitisUrunId, int BaslangicCariId, int BitisCariId,
                                                             const QString &FirmaIdList, const QString &FisTipi,
                                                             const QString &UrunGrubuIdList);
    // The statement alone, for the screen's stoppable worker.
    static TRaporSorgu GetIlaciBitecekHastalaraHatirlatmaListesiSorgusu(const QDate &aBas, const QDate &aBit,
                                                                        int BaslangicUrunId, int BitisUrunId,
                                                                        int BaslangicCariId, int BitisCariId,
                                                                        const QString &FirmaIdList, const QString &FisTipi,
                                                                        const QString &UrunGrubuIdList);
};

class TGetHastaDoktorlariService : public TListeServisi {
public:
    using TListeServisi::TListeServisi;
    TRaporVeriSeti GetHastaDoktorlari(const QDate &aBas, const QDate &aBit, int BaslangicHastaId);
};

class TGetDoktorHastalariService : public TListeServisi {
public:
    using TListeServisi::TListeServisi;
    TRaporVeriSeti GetDoktorHastalari(const QDate &aBas, const QDate &aBit, int DoktorId);
};

class TGetDoktorIlaclariService : public TListeServisi {
public:
    using TListeServisi::TListeServisi;
    TRaporVeriSeti GetDoktorIlaclari(const QDate &aBas, const QDate &aBit, int DoktorId);
};

class TKurumHastaIlacService : public TListeServisi {
public:
    using TListeServisi::TListeServisi;
    TRaporVeriSeti GetList(const QDate &aBas, const QDate &aBit, int KurumId);
};

class TGetFbStokSonAlisHareketService : public TListeServisi {
public:
    using TListeServisi::TListeServisi;
    TRaporVeriSeti GetFbStokSonAlisHareket(int aFbStokId, const QDate &aBas, const QDate &aBit, int aFisTipId,
                                           int aFbCariId);
};

// The earlier program's unsettled swaps with another pharmacy.
class TGetFBTakasEkstresiService : public TListeServisi {
public:
    using TListeServisi::TListeServisi;
    TRaporVeriSeti GetFBTakasEkstresi(int aFbCariId);
    // Out (GirisCikis 2) into borc, in (1) into alacak, the rest ignored;
    // bakiye and bakiyeTipi of borc − alacak ("Borç", "Alacak", "Kapalı").
    void GetFBTakasDetay(int aFbCariId, double &borc, double &alacak, double &bakiye, QString &bakiyeTipi);
    static void TakasDetayi(const TRaporVeriSeti &aSatirlar, double &borc, double &alacak, double &bakiye,
                            QString &bakiyeTipi);
};
