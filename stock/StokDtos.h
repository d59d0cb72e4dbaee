#pragma once

// The plain records that the stock-core services hand around: rows of lists
// (patients, doctors, substances, equivalents, price history, serials,
// statements) and the rows of the bulk tools. Whoever creates one frees it or
// hands it to an owning list.

#include "common/ApplicationConsts.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

template <class T>
using TOwningList = std::vector<std::unique_ptr<T>>;

// A product's use by a patient or account.
struct TStokHastalarDto {
    int HastaId = 0;
    int FisTipi = 0;
    QDateTime IslemTarihi;
    int HareketTipi = 0;
    double Miktar = 0;
    double Fiyat = 0;
    double Tutar = 0;
    QString HastaAdi;
    QString KurumAdi;
    QString IslemYeri;
};

// A product dispensed on prescriptions of a doctor.
struct TStokDoktorlarDto {
    int DoktorId = 0;
    int FisTipi = 0;
    QDateTime IslemTarihi;
    int HareketTipi = 0;
    double Miktar = 0;
    double Fiyat = 0;
    double Tutar = 0;
    QString DoktorAdi;
    QString KurumAdi;
    QString IslemYeri;
    QString CariAdi;
    int CariId = 0;
};

// An active substance (or indication) of a product.
struct TStokEtkenDto {
    int Id = 0;
    QString TransientId;
    int StokId = 0;
    int GrupId = 0;
    QString Kod;
    QString Aciklama;
};
using TStokEndikasyonDto = TStokEtkenDto;

// A product's in and out totals.
struct TStokDurumDto {
    int Id = 0;
    QString TransientId;
    int StokId = 0;
    QString UrunAdi;
    QString Barkod;
    double Giren = 0;
    double Cikan = 0;
    double Fiyat = 0;
    double Fark = 0;
    TStokHareketTipi HarekeTipi = shrtHepsi;
    QString HareketTipiStr;
};

// A product as the count screen shows it.
struct TSayimStokBilgiDto {
    int Id = 0;
    QString UrunAdi;
    QString Barkod;
    double Bakiye = 0;
    double Fiyat = 0;
};

// A product's carry-over line.
struct TStokDevirDurumuDto {
    int StokId = 0;
    QDateTime Tarih;
    double Miktar = 0;
    double Tutar = 0;
};

// A card to be merged into the main card, as the merge window lists it.
struct TStokBirlestirmeDto {
    TStokBirlestirmeDto() = default;
    TStokBirlestirmeDto(int aStokId, QString aBarkod, QString aUrunAdi, double aFiyat)
        : StokId(aStokId), Barkod(std::move(aBarkod)), UrunAdi(std::move(aUrunAdi)), Fiyat(aFiyat)
    {
    }
    int StokId = 0;
    QString Barkod;
    QString UrunAdi;
    double Fiyat = 0;
};

// An equivalent product with its price, stock and nearest expiry.
struct TStokMuadilDto {
    QString TransientId;
    int StokId = 0;
    int MuadilGrupNo = 0;
    QString MuadilKodu;
    QString UrunAdi;
    double IcAdedi = 0;
    QString YakinMiad;
    double SatisFiyat = 0;
    double KamuIndOran = 0;
    double Bakiye = 0;
    double StokEsdeger = 0;
    double KurumunKarsiladigi = 0;
    double FiyatFarki = 0;
};

// A row of a price history.
struct TStokFiyatDto {
    QString TransientId;
    int Id = 0;
    QDateTime Tarih;
    QString FaturaNo;
    QString CariUnvan;
    double KdvAlisFiyat = 0;
    double KdvSatisFiyat = 0;
    double Miktar = 0;
    double MalFazlasi = 0;
    double BirimFiyat = 0;
    double KDV = 0;
    double Iskonto[15] = {};
    double Tutar = 0;
    double Oran = 0;
    TStokFiyatTipi FiyatTipi = sfytHepsi;
    QDateTime OrtVadeTarihi;
    int OrtVadeGun = 0;
    bool FBDatasindan = false;
    int StokHareketId = 0;
    int StokFisId = 0; // the purchase invoice of a movement; 0 for the earlier program's rows
};

// A serial row as other subsystems hand it around.
struct TSeriMiadDto {
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QDateTime MiadTarihi;
    int Id = 0;
    int StokId = 0;
};

// One row of a product's serial information.
struct TStokSeriBilgileriDto {
    QString TransientId;
    int Id = 0;
    int StokId = 0;
    int StokFisId = 0;
    int StokHarId = 0;
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QDateTime MiadTarihi;
    QDateTime IslemTarihi;
    QString SonDurum;
    TStokFisTipi SonIslemyeri = sftHepsi;
    QString SonIslemyeriStr;
    QString Aciklama;
    double Miktar = 0;
    QString UrunAdi;
    QString Karekod;
    QString GlnNo;
    QString IslemNo;
    qint16 Okundu = 0;
};

// One serial movement of a document line as the document forms show it.
struct TSeriMiadHareketiDto {
    QString TransientId;
    int Id = 0;
    int SiraNo = 0;
    int StokId = 0;
    int SeriID = 0;
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QDateTime MiadTarihi;
    bool ITSBildirim = false;
    bool UTSBildirim = false;
};

// A unit of a lot for the device-tracking bulk entry.
struct TTopluGirisDto {
    QString Barkod;
    QString SeriNo;
    QDateTime MiadTarihi;
    QString LotNo;
    double Miktar = 0;
};

// A pack or a lot on hand for the device-tracking bulk exit.
struct TTopluCikisDto {
    QString Barkod;
    QString SeriNo;
    QDateTime MiadTarihi;
    QString LotNo;
    double EldekiMiktar = 0;
    double VerilenMiktar = 0;
    TSeriMiadDurumTipi SonDurumu = smdtHepsi;
};

// One row of a product statement.
struct TStokEkstreHareketiDto {
    QString TransientId;
    int Id = 0;
    int StokId = 0;
    int StokFisId = 0;
    QDateTime IslemTarihi;
    double Miktar = 0;
    double SeriMiktar = 0;
    double Fiyat = 0;
    double BrutFiyat = 0;
    double KurumFiyat = 0;
    double Tutar = 0;
    TStokFisTipi FisTipi = sftHepsi;
    TStokHareketTipi HareketTipi = shrtHepsi;
    QString Izah;
    QString Aciklama;
    bool Gecici = false;
    // The swap's kind for a swap line (1 open, 2 reconciled), else 0.
    int TakasTipi = 0;
};

// The sums under a product's statement: quantities with free goods, amounts
// of price times quantity without them. A temporary outgoing line is listed
// but not summed; a temporary incoming one is. TumGiren/TumCikan are every
// final line of the product, whatever the filters.
struct TStokEkstreToplamlari {
    double GirenMiktar = 0;
    double CikanMiktar = 0;
    double GirenTutar = 0;
    double CikanTutar = 0;
    double TumGirenMiktar = 0;
    double TumCikanMiktar = 0;
};

// A product's last purchase.
struct TStokAlimBilgiDto {
    int StokId = 0;
    QDateTime IslemTarihi;
    double Adet = 0;
    double Fiyat = 0;
    int CariId = 0;
    QString CariUnvani;
};

// A product of the VAT-change tool.
struct TBasicStokDto {
    int Id = 0;
    QString Barkod;
    QString UrunAdi;
    double KdvOrani = 0;
    double KarOrani = 0;
};

// A product's VAT and sale price before and after a VAT change.
struct TKdvDegisecekStokDto {
    int Id = 0;
    QString Barkod;
    QString UrunAdi;
    double EskiKdv = 0;
    double EskiFiyat = 0;
    double YeniKdv = 0;
    double YeniFiyat = 0;
};
