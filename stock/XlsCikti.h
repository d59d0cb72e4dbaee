#pragma once

// What the workbook helper (stock/xls/KalmoraXls.cpp) writes and the
// spreadsheet reader reads back: one line per sheet row, cells separated by
// a tab, each cell's backslash, tab, line feed and carriage return written
// as "\\", "\t", "\n" and "\r"; UTF-8. The exit code says why a file was not read.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace XlsCikti {

enum Durum {
    kTamam = 0,
    kKullanim = 1,
    kCalismaKitabiDegil = 2,
    kSayfaOkunamadi = 3,
    kSayfaCokBuyuk = 4,
    kYazilamadi = 5,
};

// The most a sheet of the binary format holds.
constexpr unsigned int kEnCokSatir = 65536;
constexpr unsigned int kEnCokSutun = 256;

inline void SatirYaz(const QList<QByteArray> &aHucreler, QByteArray &aSatir)
{
    for (qsizetype i = 0; i < aHucreler.size(); ++i) {
        if (i > 0)
            aSatir += '\t';
        for (const char ch : aHucreler[i]) {
            switch (ch) {
            case '\\': aSatir += "\\\\"; break;
            case '\t': aSatir += "\\t"; break;
            case '\n': aSatir += "\\n"; break;
            case '\r': aSatir += "\\r"; break;
            default: aSatir += ch;
            }
        }
    }
    aSatir += '\n';
}

// The rows of the helper's output; nothing when it is not such text or
// holds more than aEnCokHucre cells in all.
inline std::optional<QList<QStringList>> Oku(const QByteArray &aCikti, qsizetype aEnCokHucre)
{
    QList<QStringList> satirlar;
    qsizetype hucreSayisi = 0;
    QStringList satir;
    QByteArray hucre;
    bool kacis = false;
    for (const char ch : aCikti) {
        if (kacis) {
            switch (ch) {
            case '\\': hucre += '\\'; break;
            case 't': hucre += '\t'; break;
            case 'n': hucre += '\n'; break;
            case 'r': hucre += '\r'; break;
            default: return std::nullopt;
            }
            kacis = false;
        } else if (ch == '\\') {
            kacis = true;
        } else if (ch == '\t' || ch == '\n') {
            if (++hucreSayisi > aEnCokHucre)
                return std::nullopt;
            satir << QString::fromUtf8(hucre);
            hucre.clear();
            if (ch == '\n') {
                // A row without cells is written as an empty line.
                if (satir.size() == 1 && satir[0].isEmpty())
                    satir.clear();
                satirlar << satir;
                satir.clear();
            }
        } else {
            hucre += ch;
        }
    }
    if (kacis || !hucre.isEmpty() || !satir.isEmpty())
        return std::nullopt; // cut short
    return satirlar;
}

} // namespace XlsCikti
