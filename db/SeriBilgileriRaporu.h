#pragma once

#include "common/Hook.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

#include <functional>

// Records of the serial, batch and expiry list print-out of a document.
struct TRaporSeriMiadDto {
    int Id = 0;
    QString Barkod;
    QString KareKod;
    QString SeriNo;
    QDateTime MiadTarihi;
    QString PartiNo;
    bool ITSBildirim = false;
    QString UrunAdi;
};

struct TRaporHastaDto {
    QString Adi;
    QString Soyadi;
    QString Tckimlik;
};

struct TRaporKurumDto {
    QString HesapUnvani;
};

// One dataset handed to a report preview: the name the design knows it by,
// its fields and its rows (values in field order).
struct TRaporVeriAlani {
    QString Adi;
    QMetaType::Type Tipi = QMetaType::QString;
    int Uzunluk = 0; // texts; 0 for the default length
};

struct TRaporVeriSeti {
    QString Adi;
    QList<TRaporVeriAlani> Alanlar;
    QList<QVariantList> Satirlar;
};

class TParametreClass;
namespace RaporVeriSetleri {
// A parameter model as a one-row dataset of a print-out ("Eczane
// Parametreleri", "Program Parametreleri"); enciphered members left out.
TRaporVeriSeti ParametreVeriSeti(const QString &aAdi, const TParametreClass &aClass, const void *aModel);
} // namespace RaporVeriSetleri

// The serial list print-out: builds its three datasets and hands them to
// the report preview, which the report layer installs.
class TSeriBilgileriRaporu {
public:
    // Opens the preview of design (section, design name) over the datasets
    // and returns when the preview window is closed.
    using TRaporOnizleme = std::function<void(const QString &aBolum, const QString &aTasarimAdi,
                                              const QList<TRaporVeriSeti> &aVeriSetleri)>;
    static inline THook<TRaporOnizleme> RaporOnizleme;

    static QString Bolum() { return QStringLiteral("TSeri"); }
    static QString TasarimAdi() { return QStringLiteral("SeriBilgileri"); }

    // "Seri Bilgileri" (one row a serial), "Kurum Bilgileri" and "Hasta
    // Bilgileri" (one row each, none without a record).
    static QList<TRaporVeriSeti> VeriSetleri(const QList<TRaporSeriMiadDto> &aSeriler, const TRaporHastaDto *aHasta,
                                             const TRaporKurumDto *aKurum);

    // Raises Exception while no preview is installed.
    static void SeriBilgileriYazdir(const QList<TRaporSeriMiadDto> &aSeriler, const TRaporHastaDto *aHasta,
                                    const TRaporKurumDto *aKurum);
};
