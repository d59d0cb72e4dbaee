#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The inventory list file that the inventory preparation writes and the
// count comparison reads: one line a product, no header, CR LF between
// lines, seven fields separated by ";" (barcode, name, quantity, profit
// rate, VAT rate, unit cost, cost amount), in Windows-1254. The two text
// fields are quoted (a doubled quote inside), so a ";" in a name stays in the
// name; numbers are their shortest text with "," as decimal separator.
// Reading also takes unquoted lines of earlier files, "." as decimal
// separator, and UTF-8 when the file starts with its signature.

// One product of an inventory list file.
struct TEnvanterDosyaSatiri {
    QString Barkod;
    QString UrunAdi;
    double Mevcut = 0;
    double Kar = 0;
    double KdvOrani = 0;
    double Maliyet = 0;
    double MaliyetTutar = 0;
};

// One row of the count comparison.
struct TKarsilastirDto {
    QString Barkod;
    QString UrunAdi;
    double Mevcut1 = 0;
    double Mevcut2 = 0;
    double KarOrani1 = 0;
    double KarOrani2 = 0;
    double Kdv1 = 0;
    double Kdv2 = 0;
    double Maliyet1 = 0;
    double Maliyet2 = 0;
    double MaliyetTutar1 = 0;
    double MaliyetTutar2 = 0;
    bool IsExistList1 = false;
    bool IsExistList2 = false;
};

namespace EnvanterDosyasi {

// The file's bytes (Windows-1254).
QByteArray Yaz(const QList<TEnvanterDosyaSatiri> &aSatirlar);
// The lines of the file's bytes (UTF-8 after its signature, else Windows-1254).
QStringList Satirlar(const QByteArray &aIcerik);
// The fields of one line: ";" outside quotes separates; a quoted field keeps
// its ";" and its doubled quotes as one.
QStringList Alanlar(const QString &aSatir);
// A number field: "," or "." as decimal separator; 0 for anything else.
double Sayi(const QString &aAlan);
// The lines of a file; raises Exception in Turkish when it cannot be read.
QStringList DosyaOku(const QString &aDosya);
// Writes the file, replacing it; raises Exception when it cannot be written.
void DosyaYaz(const QString &aDosya, const QList<TEnvanterDosyaSatiri> &aSatirlar);

// The two lists side by side: every product of list 1 in file order (with
// list 2's values when list 2 has a line whose first field is exactly its
// barcode), then the products of list 2 that list 1 has not. Empty lines and
// lines of fewer than seven fields are left out.
QList<TKarsilastirDto> Karsilastir(const QStringList &aListe1, const QStringList &aListe2);

} // namespace EnvanterDosyasi
