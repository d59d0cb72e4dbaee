#pragma once

// The price-list files of the update tests: a published file and putting one
// into the folder a run reads.

#include "stock/FiyatDosyasi.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QtTest>

namespace stockfx {

// A published file: its own header with the version line, then the records.
inline QByteArray fiyatYayini(int aVersiyon, const QList<TFiyatDosyasiKaydi> &aKayitlar)
{
    QByteArray d = "FIYAT LISTESI\r\nVERSİYON : " + QByteArray::number(aVersiyon) + "\r\n";
    for (const auto &k : aKayitlar)
        d += FiyatDosyasi::KayitSatiri(k).toUtf8() + "\r\n";
    return d;
}

// Writes aIcerik as aAd into aKlasor (made when missing).
inline void dosyaKoy(const QString &aKlasor, const QString &aAd, const QByteArray &aIcerik)
{
    QDir().mkpath(aKlasor);
    QFile f(QDir(aKlasor).filePath(aAd));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(aIcerik);
}

} // namespace stockfx
