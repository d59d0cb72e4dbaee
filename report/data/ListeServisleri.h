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
