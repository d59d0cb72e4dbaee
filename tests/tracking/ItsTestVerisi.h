#pragma once

// Rows the drug-tracking tests write with plain SQL: counterparty cards,
// documents of packs with their unconfirmed serial movements, and the reset
// that counts every movement notified.

#include "tests/stock/StockFixture.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <utility>

namespace kalmora::test {

// A card of the table (CARI, KURUM, HASTA, …) with its CARIBASE row; returns its id.
inline int CariKarti(stockfx::StockDb &d, const QString &aTablo, const QVariantMap &aSatir)
{
    const int id = ++d.nextId;
    d.w->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("K%1").arg(id)},
                                             {"DURUM", "T"}});
    QVariantMap satir = aSatir;
    satir.insert(QStringLiteral("CARI_ID"), id);
    d.w->insert(aTablo, satir);
    return id;
}

// An account (a wholesaler) with its GLN.
inline int GlnliCari(stockfx::StockDb &d, const QString &aUnvan, const QString &aGln)
{
    return CariKarti(d, QStringLiteral("CARI"), {{"HESAP_UNVANI", aUnvan}, {"HESAP_TIPI", 1}, {"GLN_NO", aGln}});
}

// Every serial movement counted notified: a test starts from its own packs.
inline void HepsiBildirilmis(stockfx::StockDb &d)
{
    d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET ITSBILDIRIM = 'T'"));
}

// Documents of packs, each pack a product of its own: barcode BarkodOnEki
// and a running number of nine digits, name AdOnEki and the same number.
struct TPaketBelgeleri {
    stockfx::StockDb &d;
    QString BarkodOnEki;
    QString AdOnEki;
    int Grup = 0;
    QString PartiNo = QStringLiteral("L1");
    int n = 0;

    // A document of the type at aAn with a line a pack (serial, direction:
    // 1 in, 2 out); each pack's serial row is in stock after an entry and
    // out after an exit, its one movement unconfirmed. Returns the document.
    int Belge(int aTip, const QDateTime &aAn, const QList<std::pair<QString, int>> &aPaketler, const QVariant &aCari = {})
    {
        const int fis = d.Fis(aTip, aAn, aCari);
        for (const auto &[seriNo, yon] : aPaketler) {
            const QString barkod = BarkodOnEki + QStringLiteral("%1").arg(++n, 9, 10, QLatin1Char('0'));
            const int stok = d.Urun(barkod, AdOnEki + QString::number(n), Grup);
            const int satir = d.Hareket(fis, stok, aTip, yon, 1, aAn);
            const int seri = d.Seri(stok, seriNo, yon == 1 ? smdtStokta : smdtCikmis, aTip,
                                    QDateTime(QDate(2029, 1, 31), QTime()), PartiNo, {{"BARKOD", barkod}});
            d.SeriHareket(seri, satir, aTip, yon);
        }
        return fis;
    }
    // An entry document: every pack comes in.
    int Giris(int aTip, const QDateTime &aAn, const QStringList &aSeriler, const QVariant &aCari = {})
    {
        QList<std::pair<QString, int>> paketler;
        for (const QString &s : aSeriler)
            paketler.append({s, 1});
        return Belge(aTip, aAn, paketler, aCari);
    }
};

} // namespace kalmora::test
