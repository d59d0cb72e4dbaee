#pragma once

// The money rule of every document the program issues as an e-document
// (issued and person invoices, retail e-archive sales, purchase returns,
// institution invoices, imported UBL purchases): its lines, rate subtotals,
// totals, words, stored totals and ledger posting all come from the same
// whole-kuruş figures, so they agree to the kuruş. Rounding is half away
// from zero, as Tools::RoundDecimal(…, 2). Hand-entered purchase documents
// keep their own arithmetic and do not use this.

#include <QList>

#include <cstdint>

namespace Tools {

// An amount in whole kuruş (half away from zero, binary noise removed first).
std::int64_t Kurus(double aTl);
// Whole kuruş as an amount.
double KurustanTl(std::int64_t aKurus);
// The amount rounded to the kuruş: KurustanTl(Kurus(aTl)).
double Kurusa(double aTl);

// One amount split into its VAT-exclusive base and its VAT; Brut = Matrah + Kdv
// exactly, each to the kuruş.
struct TKdvAyrimi {
    double Brut = 0;
    double Matrah = 0;
    double Kdv = 0;
};

// A VAT-inclusive amount (retail, prescriptions, returns, person invoices
// with VAT-inclusive prices): the gross is kept to the kuruş, the base is
// round(gross ÷ (1 + rate)) and the VAT what is left, so that base and VAT
// always come to the gross.
TKdvAyrimi KdvDahilAyir(double aBrut, double aOran);
// A VAT-exclusive amount: the base is kept to the kuruş, the VAT is
// round(base × rate), the gross their sum.
TKdvAyrimi KdvHaricEkle(double aMatrah, double aOran);

// A discount of a rate (percent) on an amount, rounded once: round(amount × rate ÷ 100).
double KurusIndirim(double aTutar, double aOran);
// Successive discounts, each on what the ones before left, each rounded
// once; no remainder is carried to another line. Rates outside (0, 100] give 0.
QList<double> ArdisikIndirimler(double aTutar, const QList<double> &aOranlar);

// The exact sum of amounts, each rounded to the kuruş first.
double KurusToplam(const QList<double> &aTutarlar);

} // namespace Tools
