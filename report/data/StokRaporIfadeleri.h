#pragma once

// The per-product and per-account expressions the stock report statements
// share (StokRaporService.cpp, StokRaporServiceSeri.cpp): one text each, so
// a balance, a price or a title means the same in every report.

#include <QString>

namespace StokRaporIfadeleri {

// A product's quantity on hand now, from the summary the triggers keep
// (final rows only, as dbo.GetStokBakiye counts them); aStokId is an
// expression naming the product.
QString Bakiye(const QString &aStokId);
// The same quantity where many products are read at once: the join of the
// summary under aTakmaAd (" LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = ...") and
// its value.
QString BakiyeKatilimi(const QString &aStokId, const QString &aTakmaAd = QStringLiteral("b"));
QString BakiyeDegeri(const QString &aTakmaAd = QStringLiteral("b"));

// A product's sale price at a moment (as dbo.GetStokFiyat (id, 2, moment)),
// read from the price index newest first; 0 without a price. Now (the
// default) it is the kept price of STOK_SATIS_FIYATI while that holds.
QString SatisFiyati(const QString &aStokId, const QString &aAn = QStringLiteral("localtimestamp"));
// The same price now where many products are read at once: the join of the
// kept price under aTakmaAd (hashed by the planner instead of a look-up per
// product) and its value, 0 without a price.
QString SatisFiyatiKatilimi(const QString &aStokId, const QString &aTakmaAd = QStringLiteral("ssf_k"));
QString SatisFiyatiDegeri(const QString &aTakmaAd = QStringLiteral("ssf_k"));

// The accounts of the ids in aKaynak (a statement with one column ID) with
// their title (UNVAN) and mobile number (GSM), as dbo.GetCariHesapUnvani and
// dbo.GetCariGsm give them, by joins instead of a call per account.
QString CariBilgileri(const QString &aKaynak);

} // namespace StokRaporIfadeleri
