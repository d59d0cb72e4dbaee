/*
 * Builds the text of packs (barcode, serial, expiry, batch) for print-outs and for a text file
 * that is written and read back. Both list functions walk the document's lines, keep those whose
 * transient id was asked for, and go through the serial movements of each. StokFisSeriBilgileri
 * takes the pack data from the stored serial record, FaturaSeriSatirlari from the movement itself.
 * Writing and reading raise an exception when the file cannot be opened.
 */
#include "stock/StokFisSeriBilgileri.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsSettings.h"
#include "data/SeriMiad.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/SeriMiadService.h"
#include "stock/StokFisService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

QList<TRaporSeriMiadDto> StokFisSeriBilgileri(TStokFisServiceCore &aService, const QStringList &aTransientIds)
{
    QList<TRaporSeriMiadDto> kayitlar;
    for (const auto &satir : aService.GetStokHareketleri()) {
        if (!aTransientIds.contains(satir->TransientId))
            continue;
        for (const auto &seri : aService.GetSeriMiadHareketleri(satir->TransientId)) {
            // Only the notification flag and the product name come from the movement and the line;
            // the rest is read from this record.
            const TSeriMiad *kayit = aService.SeriMiadService().FindSeriByStokIdSeriNo(satir->StokId, seri->SeriNo);
            if (!kayit)
                continue;
            const QString miad =
                kayit->MiadTarihi().isValid() ? kayit->MiadTarihi().date().toString(QStringLiteral("yyMMdd")) : QString();
            TRaporSeriMiadDto r;
            r.Id = kayit->Id();
            r.Barkod = kayit->Barkod();
            r.ITSBildirim = seri->ITSBildirim;
            r.MiadTarihi = kayit->MiadTarihi();
            // Barcode 8690000000017, serial 123, expiry 31 May 2027 and batch A1 give
            // 0108690000000017211231727053110A1. Without a valid expiry the 17 is followed
            // directly by the 10.
            r.KareKod = QStringLiteral("010") + kayit->Barkod().leftJustified(13, u' ', true) + QStringLiteral("21")
                        + kayit->SeriNo() + QStringLiteral("17") + miad + QStringLiteral("10") + kayit->PartiNo();
            r.UrunAdi = satir->UrunAdi;
            r.PartiNo = kayit->PartiNo();
            r.SeriNo = kayit->SeriNo();
            kayitlar << r;
        }
    }
    // The sort is stable, so packs of the same product keep the order they have in the document.
    std::stable_sort(kayitlar.begin(), kayitlar.end(),
                     [](const TRaporSeriMiadDto &a, const TRaporSeriMiadDto &b) { return a.UrunAdi < b.UrunAdi; });
    return kayitlar;
}

QString KareBarkodSatiri(const QString &aBarkod, const QString &aSeriNo, const QDateTime &aMiadTarihi,
                         const QString &aPartiNo)
{
    const QString miad = aMiadTarihi.isValid() ? aMiadTarihi.date().toString(QStringLiteral("yyMMdd")) : QString();
    return QStringLiteral("010") + aBarkod.leftJustified(13, u' ', true) + QStringLiteral("21") + aSeriNo +
           QStringLiteral("-") + QStringLiteral("17") + miad + QStringLiteral("10") + aPartiNo;
}

QStringList FaturaSeriSatirlari(TStokFisServiceCore &aService, const QStringList &aTransientIds)
{
    QStringList satirlar;
    for (const auto &satir : aService.GetStokHareketleri()) {
        if (!aTransientIds.contains(satir->TransientId))
            continue;
        for (const auto &seri : aService.GetSeriMiadHareketleri(satir->TransientId)) {
            // The movement's own barcode wins; the line's barcode fills in when it is empty.
            const QString barkod = seri->Barkod.isEmpty() ? satir->Barkod : seri->Barkod;
            satirlar << KareBarkodSatiri(barkod, seri->SeriNo, seri->MiadTarihi, seri->PartiNo);
        }
    }
    return satirlar;
}

QString KareBarkodDosyasi()
{
    return Tools::GetProgramDataPath() + QStringLiteral("Set/KareBarkod.txt");
}

void KareBarkodDosyasiYaz(const QString &aDosya, const QStringList &aSatirlar)
{
    QDir().mkpath(QFileInfo(aDosya).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves the previous file as it was.
    QSaveFile file(aDosya);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Dosya yazılamadı: ") + aDosya);
    for (const QString &s : aSatirlar)
        file.write((s + QStringLiteral("\r\n")).toUtf8());
    if (!file.commit())
        throw Exception(QStringLiteral("Dosya yazılamadı: ") + aDosya);
}

QStringList KareBarkodDosyasiOku(const QString &aDosya)
{
    QFile file(aDosya);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Dosya okunamadı: ") + aDosya);
    QStringList satirlar;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Splitting at LF leaves the CR on each line, and trimming removes it. The empty piece
        // after the last line end is dropped below.
        const QString s = QString::fromUtf8(line).trimmed();
        if (!s.isEmpty())
            satirlar << s;
    }
    return satirlar;
}
