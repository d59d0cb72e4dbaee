/*
 * Builds label records for packs from typed values, a scanned line or spreadsheet rows. The three
 * paths fill the same record and ask the caller's aUrunAdi for the product name, so that callback
 * must hold a function. The typed and scanned paths keep a record with an empty name when no
 * product matches, while the sheet path drops the row. Nothing is kept between calls.
 */
#include "report/data/KarekodEtiketleri.h"

#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "stock/TabloOkuyucu.h"

namespace KarekodEtiketleri {

QString KareKod(const QString &aBarkod, const QString &aSeriNo, const QDate &aMiad, const QString &aPartiNo)
{
    const QString miad = Tools::DateToStrKarekodFormat(aMiad);
    return Tools::KarekodOlustur(aBarkod, aSeriNo, aPartiNo, miad, QString());
}

QList<TSeriBilgileri> SeriOlustur(int aAdet, const QString &aBarkod, const QString &aSeriNo, const QDate &aMiad,
                                  const QString &aPartiNo, const TUrunAdiBul &aUrunAdi)
{
    // A zero or negative aAdet gives an empty list.
    QList<TSeriBilgileri> l;
    for (int i = 0; i < aAdet; ++i) {
        TSeriBilgileri s;
        s.Barkod = aBarkod;
        s.SeriNo = aSeriNo;
        s.MiadTarihi = QDateTime(aMiad, QTime(0, 0));
        s.PartiNo = aPartiNo;
        s.KareKod = KareKod(aBarkod, aSeriNo, aMiad, aPartiNo);
        s.UrunAdi = aUrunAdi(aBarkod).value_or(QString());
        l << s;
    }
    return l;
}

TSeriBilgileri SatirdanAl(const QString &aSatir, const TUrunAdiBul &aUrunAdi)
{
    TSeriBilgileri s;
    QDate miad;
    Tools::FetchBarcode(aSatir, 0, s.Barkod, s.SeriNo, s.PartiNo, miad);
    s.MiadTarihi = QDateTime(miad, QTime(0, 0));
    s.KareKod = QString(aSatir).remove(u'-');
    s.UrunAdi = aUrunAdi(s.Barkod).value_or(QString());
    return s;
}

QList<TSeriBilgileri> TablodanAl(const QList<QStringList> &aSatirlar, const TUrunAdiBul &aUrunAdi,
                                 QStringList *aAtlananlar)
{
    QList<TSeriBilgileri> l;
    // Index 0 is the heading, so the data starts at 1. The message below names row i + 1, the
    // number a reader sees in the sheet: i = 1 is row 2.
    for (int i = 1; i < aSatirlar.size(); ++i) {
        const QStringList &r = aSatirlar.at(i);
        QString barkod = TabloOkuyucu::Hucre(r, 0);
        const QString seri = TabloOkuyucu::Hucre(r, 1);
        if (barkod.isEmpty() || seri.isEmpty())
            continue;
        // The product lookup, the record and the symbol text all use the shortened barcode.
        // "08690000000005" becomes "8690000000005", while "0012" loses a single zero and becomes
        // "012".
        if (barkod.startsWith(u'0'))
            barkod.remove(0, 1);
        const std::optional<QString> ad = aUrunAdi(barkod);
        if (!ad)
            continue;
        const QString miadMetni = TabloOkuyucu::Hucre(r, 3);
        const std::optional<QDate> miad = TabloOkuyucu::Tarih(miadMetni);
        if (!miad || !miad->isValid()) {
            // Only an unreadable expiry is reported; a row without barcode or serial, or with an
            // unknown product, was dropped above without a message. A null aAtlananlar turns the
            // report off.
            if (aAtlananlar)
                aAtlananlar->append(QStringLiteral("Satır %1: %2 / %3, miad tarihi okunamadı (%4)")
                                        .arg(i + 1)
                                        .arg(barkod, seri, miadMetni.isEmpty() ? QStringLiteral("boş") : miadMetni));
            continue;
        }
        TSeriBilgileri s;
        s.Barkod = barkod;
        s.SeriNo = seri;
        s.PartiNo = TabloOkuyucu::Hucre(r, 2);
        s.MiadTarihi = QDateTime(*miad, QTime(0, 0));
        s.KareKod = Tools::KarekodOlustur(barkod, seri, s.PartiNo, Tools::DateToStrKarekodFormat(*miad), QStringLiteral("-"))
                        .remove(u'-');
        s.UrunAdi = *ad;
        l << s;
    }
    return l;
}

} // namespace KarekodEtiketleri
