#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace kalmora::orm {
class Connection;
}

// The public discount-rate and equivalent-group list (EK-2D, a fixed-width
// ".prn" text): each line's product found by its barcodes or its name gets
// the public discount rate and the equivalent group of the line; the lines
// whose product is not found are kept for a list from which new cards can be
// made. Runs on the connection it is given (a worker's own); raises
// Exception and leaves nothing half-saved.
class TEk2dAktarim {
public:
    // The fields of one line, cut by character positions (1-based,
    // inclusive): barcode 1 9–21, name 27–61, barcode 2 98–110, barcode 3
    // 113–125, equivalent-group code 128–132 (kept with its blanks), rate
    // 194–198. A short line gives empty fields where it ends.
    struct TSatir {
        QString Barkod1;
        QString UrunAdi;
        QString Barkod2;
        QString Barkod3;
        QString MuadilKodu;
        double KamuIndirimi = 0;
    };
    static TSatir SatirCoz(const QString &aSatir);
    // "%11,5", "11,5" and "11.5" give 11.5; empty, not a number, zero or
    // negative give 0.
    static double OranOku(const QString &aMetin);
    // A 13-digit barcode whose last digit is its check digit.
    static bool GecerliBarkod(const QString &aBarkod);

    // The text of the file: Windows-1254, UTF-8 when it starts with its
    // signature; lines by LF (a CR before it dropped); the lines blank after
    // trimming left out.
    static QStringList Satirlar(const QByteArray &aIcerik);
    // The lines of a file; Exception "<file> dosyası bulunamadı!\nLütfen
    // kontrol ediniz!" when it is missing, unreadable or has no line.
    static QStringList DosyaSatirlari(const QString &aDosya);
    static QString BulunamadiMesaji(const QString &aDosya);

    // "GelFiyat/UrunYok.Txt" under the data folder.
    static QString UrunYokDosyasi(const QString &aVeriKlasoru);
    // Writes the lines (Windows-1254, UTF-8 with its signature when a
    // character has no Windows-1254 form), the folder made when missing.
    static void UrunYokYaz(const QString &aDosya, const QStringList &aSatirlar);

    // The label text and the gauge (position, maximum) as the work goes.
    struct TIlerleme {
        std::function<void(const QString &aMetin)> Metin;
        std::function<void(int aDeger, int aEnBuyuk)> Gosterge;
    };

    explicit TEk2dAktarim(kalmora::orm::Connection &aConnection);

    // Updates the products of the lines in one transaction, then, when
    // aReceteleriHesapla, recomputes the institutions' prescriptions that
    // have no invoice. An equivalent-group code gets one number: the first
    // group number its products already have, else a new one. Returns the
    // lines whose product was not found, unchanged.
    QStringList Aktar(const QStringList &aSatirlar, bool aReceteleriHesapla, const TIlerleme &aIlerleme = {});
    int GuncellenenUrun() const { return FGuncellenen; }
    int HesaplananRecete() const { return FHesaplanan; }

    // New cards in the pharmacy's group for imported products
    // (AktarUrunGrubuID) for the lines with a valid barcode and a name, in
    // one transaction; the other lines are left out. Exception "Ürün
    // tanımlamak için Eczane Tanımlarından, Aktarılacak Ürün Grubunu
    // seçmelisiniz!" without that group, nothing made. Returns the number of
    // cards made.
    int KartAc(const QStringList &aSatirlar, const TIlerleme &aIlerleme = {});

    static const QString UrunGrubuYokMesaji;

private:
    kalmora::orm::Connection &FConnection;
    int FGuncellenen = 0;
    int FHesaplanan = 0;
};
