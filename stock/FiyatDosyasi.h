#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The price-list file (.fiy): one line per product, bracketed fields of
// fixed width, preceded by header lines that the reader ignores except the
// version line. One reader and one writer, so that what one pharmacy
// writes another one reads.

// One record line.
struct TFiyatDosyasiKaydi {
    QDate STarih;                     // from when the price is valid
    std::array<QString, 10> Barkodlar; // BARKOD_1 … BARKOD_10
    QString UrunAdi;
    QString IcBirim;                  // ICBIRIMID: the inner unit's description
    double IcAdedi = 0;
    QString MuadilGrupNo;             // the official list's equivalence code
    QString AtcKod;
    QString AtcAciklama;
    QString Ithal;                    // "İTHAL" or "İMAL"
    QString FirmaKod;
    QString FirmaAdi;
    QString UrunGrubu;
    int ReceteTipi = 0;
    double KdvOrani = 0;
    double Fiyat = 0;
    double KamuIndirim = 0;
    QString KurumKodu;
    bool Iegm = false;

    // A value containing "BEŞERİ İLAÇ": human medicine.
    bool BeseriIlac() const;
    // Only records with a first barcode and a name are applied.
    bool Uygulanabilir() const { return !Barkodlar[0].isEmpty() && !UrunAdi.isEmpty(); }
};

// What a file holds.
struct TFiyatDosyasi {
    std::optional<int> Versiyon;        // the version line's number; none without one
    bool YazarDosyasi = false;          // written by TFiyatDosyasiYazici (its header)
    QList<TFiyatDosyasiKaydi> Kayitlar; // readable record lines, in file order
    QStringList Hatalar;                // record lines skipped for a bad value, with their line number
};

namespace FiyatDosyasi {

// UTF-8 when the bytes are valid UTF-8 (a byte-order mark decides when
// present), else Windows-1254.
QString Coz(const QByteArray &aIcerik);
TFiyatDosyasi Oku(const QByteArray &aIcerik);
// Raises with the file's name when it cannot be read.
TFiyatDosyasi OkuDosya(const QString &aDosyaAdi);

// The header the writer puts before the records (CR LF line ends).
QString Baslik(const QDate &aBugun);
// One record line without its line end. Brackets in a value would end the
// field early on reading; they are written as parentheses.
QString KayitSatiri(const TFiyatDosyasiKaydi &aKayit);
// The whole file: header and records, CR LF line ends, Windows-1254.
QByteArray Yaz(const QList<TFiyatDosyasiKaydi> &aKayitlar, const QDate &aBugun);

} // namespace FiyatDosyasi
