#pragma once

// The coloured-prescription stock control: the packs of controlled products
// that ITS still counts as the pharmacy's (its exported stock list) while our
// serial movements up to the list's day before say they left the stock or
// never came, one page per prescription class, the expired ones once more.
// The classes come from the price list "Fiyat/tumu.fiy" and the controlled
// list "download/kontroletabiliste.txt" under the program folder; the
// comparison is the amnesty's one statement over a temporary table.

#include "common/ApplicationConsts.h"
#include "tracking/StokAffi.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <map>
#include <vector>

class IProgress;
struct TRaporSeriMiadDto;
namespace kalmora::orm {
class ObjectManager;
}

// One listed pack.
struct TRRStokKontrol {
    QString TransientId;
    int Id = 0;
    QString Barkod, SeriNo, PartiNo;
    QDateTime MiadTarihi;
    QString Karekod, UrunAdi;
    QString ITSDurumStr;
    double StokMiktar = 0, SeriMiktar = 0;
    int StokID = -1;
    TStokFisTipi NorvikFisTipi = sftHepsi;
    QString NorvikDurumuStr;
    QDate NorvikIslemTarihi;
    int NorvikFisID = 0, NorvikStokHarId = 0;
    bool isBildirim = false;
};

// The controlled products: up to ten barcodes and the class code
// (2 control, 3 green, 4 red, 5 purple, 6 orange).
class TKontrolluUrunler {
public:
    struct TUrun {
        std::array<QString, 10> Barkod;
        int UrunReceteTipi = 0;
    };
    // The controlled list: after a header line with "BARKOD", lines
    // "barcode|flag"; flag "1" adds the barcode as class 6. A missing or
    // header-less file adds nothing.
    void KontroleTabiListesiOku(const QString &aDosya, IProgress *aIlerleme = nullptr);
    // The price list: classes 2-5 add a product with its barcodes, class 6
    // completes one of the controlled list. Raises (nothing changed) for a
    // file without the maker's marker or with lines that do not read.
    // The progress may stop the reading (EAbort, nothing kept).
    void TumFiyatListesiOku(const QString &aDosya, IProgress *aIlerleme = nullptr);
    void Ekle(const TUrun &aUrun);
    // The class of a barcode: Barkod1 of every product first, then Barkod2…;
    // 0 when none carries it.
    int Sinif(const QString &aBarkod) const;
    int Sayi() const { return int(FUrunler.size()); }

private:
    std::vector<TUrun> FUrunler;
    QHash<QString, size_t> FIlkBarkod;
    mutable std::array<QHash<QString, int>, 10> FSlotlar;
    mutable bool FHazir = false;
};

namespace RenkliReceteStokKontrol {

QString TumuDosyasi();        // <program>/Fiyat/tumu.fiy
QString KontroleTabiDosyasi(); // <program>/download/kontroletabiliste.txt

struct TSonuc {
    std::map<int, std::vector<TRRStokKontrol>> Sayfalar; // by class code 2-6
    std::vector<TRRStokKontrol> MiadiDolan;
    int Okunan = 0; // packs of the list
};

// The page caption of a class code.
QString SayfaBasligi(int aSinif);

// Every pack of aListe of a controlled product whose serial has no movement
// up to aTarih (the list's date minus one day) or whose last one went out;
// those expired before aBugun also on "Miadı Dolanlar". The progress may stop
// the filling; what was listed stays.
TSonuc Karsilastir(kalmora::orm::ObjectManager &aManager, const std::vector<StokAffi::TSatir> &aListe,
                   const TKontrolluUrunler &aUrunler, const QDate &aTarih, const QDate &aBugun = QDate::currentDate(),
                   IProgress *aIlerleme = nullptr);

// The marker of the maker's price list within its first 20 characters.
bool TumuIsaretli(const QByteArray &aIcerik);
// Downloads "yenioto/tumu.fiy" from the maker's file server (the price
// server's address setting) into TumuDosyasi(). The stored file is replaced
// only by a whole answer that carries the marker; otherwise it stays and
// this raises in Turkish. The progress shows the bytes and may stop it (EAbort).
void TumuFiyatIndir(IProgress *aIlerleme = nullptr);

// The coupons of serial rows: one print record each (barcode, not notified,
// expiry, data-matrix text, product name, lot, serial), by product name.
QList<TRaporSeriMiadDto> KupurSerileri(const std::vector<StokAffi::TSatir> &aSeriler);
// Prints them through the serial list print-out with an empty patient and
// institution; raises when no preview is installed.
void KupurYazdir(const std::vector<StokAffi::TSatir> &aSeriler);

} // namespace RenkliReceteStokKontrol
