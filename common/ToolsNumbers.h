#pragma once

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"

#include <QChar>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

// A number text that does not read as a number.
namespace Tools {

// The program's number format: Turkish, fixed, whatever the process locale is.
inline constexpr QChar DecimalSeparator() { return QChar(u','); }
inline constexpr QChar ThousandSeparator() { return QChar(u'.'); }
inline QString CurrencyString() { return QStringLiteral("₺"); }

// Rounds halves away from zero, after removing the binary noise of Value × 10^Decimals.
double RoundDecimal(double Value, int Decimals);
// Price rounding by the user's rounding kind; only ytKucuk truncates.
double NorvikRound(double Value, int Decimals, TYuvarlamaTipi YuvType);
// The rounded fractional part as text with the program's decimal separator ("0,35", "-1,00").
QString GetDecimal(double Value, std::uint8_t Decimals, TYuvarlamaTipi YuvType);

double Divide(double dividend, double denominator);
double Percent(double number, double percent);
double IncreasePercent(double number, double percent);
double DecreasePercent(double number, double percent);
double SubtractPercent(double number, double percent);
double CalculatePercent(double number1, double number2);
double CalculateTotalPercent(double number1, double number2);
double CalculateDiscountPercent(double total, double discount);
double BrutFiyattanSatisFiyatHesapla(TStokTipi aStoktipi, double aAlisfiyat, double aKdv, double aIlacDisiKarOrani);

namespace detail {
template <class T> const T &lineOf(const T &line) { return line; }
template <class T> const T &lineOf(const T *line) { return *line; }
template <class T> const T &lineOf(const std::unique_ptr<T> &line) { return *line; }
template <class T> const T &lineOf(const std::shared_ptr<T> &line) { return *line; }
} // namespace detail

// Profit of an invoice without VAT over its movement lines. Any range of line
// records (or pointers to them) with the fields StokTipi, BrutFiyat, KdvOrani,
// KarOrani, Fiyat, Miktar and MalFazlasi will do.
template <class Lines>
double FaturaKdvHaricKarlilikHesaplaDto(const Lines &lines)
{
    double result = 0;
    for (const auto &item : lines) {
        const auto &line = detail::lineOf(item);
        const double satisFiyat = BrutFiyattanSatisFiyatHesapla(
            static_cast<TStokTipi>(line.StokTipi), line.BrutFiyat, line.KdvOrani, line.KarOrani);
        result += SubtractPercent((satisFiyat - line.Fiyat) * (line.Miktar + line.MalFazlasi), line.KdvOrani);
    }
    return result;
}

// An amount as every message shows it: "12.345,67" (two decimals, Turkish separators).
QString TutarMetni(double Value);
// "1.234,56 ₺"
QString CurrToStrF(double Value);
// The amount in Turkish words as printed on invoices.
QString NumberToWord(double Number, std::uint8_t Dec, bool isYalniz);

// Readers of typed or downloaded number texts. A leading minus sign is kept.
double myStrToFloat(const QString &inStr, QChar aDecimalSeparator);
double myStrToFloat(const QString &inStr);
double myStrToFloatExt(const QString &inStr);
double StringToFloat(const QString &aValue, double aDefault);
QChar FetchDecimalSeparator(const QString &aValue);

QString ZeroStr(std::uint8_t Dummy);
QString FormatText(const QString &InValue, std::uint8_t Len, QChar PadChar, bool FormatToRight);
void SetBalanceAndBalanceType(double aBalance, double &aBalanceOut, QString &aBalanceTypeOut);
bool SayiCiftmi(int aSayi);

// aToplam split into aAdet parts of 2 decimals that add up to it exactly:
// every part but the last is the rounded share, the last takes the rest.
// Empty for aAdet < 1.
QList<double> EsitParcalar(double aToplam, int aAdet);

// Amounts and quantities that come from outside (wholesaler and UBL
// invoices, tracking answers, price files) are checked before anything is
// written: finite, and within what the columns hold and what sums of them
// keep finite. A double keeps kuruş exact far beyond the amount bound; the
// quantity bound fits an INTEGER column, and bound × bound stays finite.
inline constexpr double EnBuyukDisTutar = 1e12;
inline constexpr double EnBuyukDisMiktar = 1e9;
// Empty when aDeger is finite and |aDeger| <= aSinir; else the Turkish
// refusal naming the field and the document: "A123 numaralı fatura:
// <miktar> değeri geçersiz (1e+200); en çok 1.000.000.000 olabilir." (no
// document: the text from the field on).
QString DisSayiHatasi(double aDeger, double aSinir, const QString &aAlan, const QString &aBelge);
// The same, raised as an Exception; the value is returned when it holds.
double DisTutar(double aDeger, const QString &aAlan, const QString &aBelge);
double DisMiktar(double aDeger, const QString &aAlan, const QString &aBelge);

} // namespace Tools
