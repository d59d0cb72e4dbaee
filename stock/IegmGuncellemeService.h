#pragma once

#include "stock/FiyatDosyasi.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kalmora::orm {
class Connection;
}
class TFiyatSunucusu;
class TStok;
class TStokService;

// A recommended price of a non-medicine record: the user applies it, or
// opens a card for it, in the update window.
struct TFiyatDto {
    int Id = 0; // the product; 0 when no product carries the barcode
    bool Selected = false;
    std::array<QString, 10> Barkodlar;
    QString UrunAdi;
    double Fiyat = 0;    // current sale price
    double YeniFiyat = 0; // price of the file
    QDate DegisimTarihi;
    int ArtisOrani = 0;
    QString AtcKodStr;
    QString AtcKodAciklama;
    QString FirmaKodStr;
    QString UrunGrubuStr;
    bool IEGM = false;
    double KdvOran = 0;
    double YeniKdvOran = 0;
};

// The engine of the official price-list update: price-list files applied
// in version order (the full list Tumu.fiy, then the numbered files), each
// medicine record creating or updating its card, merging the other cards
// that carry its barcodes and recording its dated sale price; non-medicine
// records only propose prices. The files come from the folder given, which
// the download fills from the file server.
//
// Records are applied in committed steps of a few records, each step
// storing the position it reached; a record whose barcodes bring other
// cards ends the step with its card, then each merge and its price go in
// transactions of their own. A run that stops half-way resumes after the
// last step, never leaving a product half updated. The version of a file is stored once the whole file is applied.
class TIegmGuncellemeService {
public:
    TIegmGuncellemeService(kalmora::orm::Connection &aConnection, QString aFiyatKlasoru, QString aRaporKlasoru);

    struct TStokSatiri {
        QString Barkod, Adi, Aciklama; // "Yeni Kayıt" / "Güncelleme"
    };
    struct TFiyatSatiri {
        QString Barkod, Adi;
        double EskiFiyat = 0, YeniFiyat = 0;
        QDate Tarih;
        int Artis = 0;
    };
    struct TSonuc {
        QList<TStokSatiri> Stoklar;
        QList<TFiyatSatiri> Fiyatlar;
        QList<TFiyatDto> Itriyat;     // recommended prices of existing products
        QList<TFiyatDto> Bulunamayan; // records whose barcode no product carries
        int YeniStokSayisi = 0;
        int BirlestirilenStokSayisi = 0; // merges attempted
        QStringList Birlestirilemeyen;   // the failed merges of the whole run
        QString BirlestirilemeyenDosyasi; // the log file, when there were any
        QStringList Okunamayan;          // record lines not applied, with file and line
        QStringList Uygulanan;           // file names applied, in order
        bool SorunluSeriVar = false;
        std::optional<int> SonVersiyon;  // FiyatVersiyon after the run
    };

    // Applies Tumu.fiy when aBasVersiyonNo < 1, then the numbered files
    // aBasVersiyonNo + 1 … aBitVersiyonNo while they exist. A file written by
    // the pharmacy's own price-file writer never changes the version.
    // An error ends the run after the files already applied; what was
    // reached stays and the next run resumes there.
    TSonuc IceAktar(int aBasVersiyonNo, int aBitVersiyonNo);

    // The numbered files after aSonVersiyon, downloaded in order into the
    // folder until the server has no next one (at most aEnFazla); a file
    // that fails its checks stops the chain there and raises. Returns the
    // last version downloaded (aSonVersiyon when none).
    int NumaraliDosyalariIndir(const TFiyatSunucusu &aSunucu, int aSonVersiyon, int aEnFazla = 1000);
    // The full list into the folder as Tumu.fiy; false when the server has none.
    bool TumListeyiIndir(const TFiyatSunucusu &aSunucu);

    // The reference lists, checked and applied each in one transaction.
    // Lines that cannot be read are skipped and returned. Raises, changing
    // nothing, when the list fails its download checks or has no header.
    QStringList RenkliReceteListesiniUygula(const TFiyatSunucusu &aSunucu);
    QStringList StokKdvListesiniUygula(const TFiyatSunucusu &aSunucu);

    // The chosen recommended prices of existing products. Each product still
    // there takes the record's VAT rate and, unless the user withholds it,
    // the new sale price from the record's date, each product in a
    // transaction of its own. With aDususOnayi a price below the current one
    // is asked about first (Yes / Yes to all / No / No to all): "No" withholds
    // that price, "No to all" every later one, "Yes to all" asks no more.
    // Returns the ids of the products whose price was stored.
    QList<int> OnerilenFiyatlariUygula(const QList<TFiyatDto> &aSecilenler, bool aDususOnayi);
    // New cards for chosen records that no product carries (a barcode that
    // meanwhile got a card is skipped), each saved with its sale price in one
    // transaction. Returns the first barcodes of the cards made.
    QStringList KartlariAc(const QList<TFiyatDto> &aSecilenler);

    // (aToplam, aKonum) after every record line.
    void SetIlerleme(std::function<void(int, int)> aIlerleme) { FIlerleme = std::move(aIlerleme); }

    // The version stored as FiyatVersiyon.
    int FiyatVersiyon();
    static int ArtisOrani(double aEski, double aYeni);

private:
    struct TDosyaDurumu;
    void DosyaUygula(const QString &aDosyaAdi, const TFiyatDosyasi &aDosya, TSonuc &aSonuc, TDosyaDurumu &aDurum);
    void KayitUygula(const TFiyatDosyasiKaydi &aKayit, const QString &aOncekiNokta, const QString &aDevamNoktasi,
                     TSonuc &aSonuc, TDosyaDurumu &aDurum);
    void FiyatGuncelle(const TFiyatDosyasiKaydi &aKayit, TStokService &aServis, TStok *aKart, TSonuc &aSonuc,
                       bool aYeniKart);
    void SetFiyatVersiyon(int aVersiyon);
    QString DevamNoktasi();
    void SetDevamNoktasi(const QString &aDeger);
    void YeniDosya(const QString &aDosyaAdi);
    QStringList ListeUygula(const TFiyatSunucusu &aSunucu, const QString &aAd,
                            const std::function<void(const QString &, int)> &aSatir, const std::function<void()> &aOnce);

    kalmora::orm::Connection &FConnection;
    QString FFiyatKlasoru;
    QString FRaporKlasoru;
    std::function<void(int, int)> FIlerleme;
};
