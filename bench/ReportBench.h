#pragma once

// The stock report figures of bench/report_bench, on the generated pharmacy
// (50,000 products, 2,000,000 movements): what both sources of the
// benchmark share.

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

class TStokRaporService;

namespace kalmora::bench {

struct TRaporBenchOrtami {
    QSqlDatabase &Db;
    TStokRaporService &Servis;
    QDate Bugun;      // the generator's last day
    int Tekrar = 3;   // runs per figure, the median printed
    bool Plan = false; // --plan: the month's movement list's plan
    QString Sadece;    // --only text: only the figures whose name holds it
};

// Runs aIs aKez times and returns the times in ms.
std::vector<double> Olc(int aKez, const std::function<void()> &aIs);
// The median of aIs's runs printed next to a goal of aHedefMs; aSatir is
// the row count shown in the note.
void Rakam(const TRaporBenchOrtami &aOrtam, const QString &aAd, double aHedefMs,
           const std::function<int()> &aIs, const QString &aNot = {});

// The serial, expiry, purchase-invoice and swap figures (report_bench_seri.cpp).
void SeriRaporFigurleri(TRaporBenchOrtami &aOrtam);

// The cash-desk, account and prescription figures (report_bench_kasa.cpp).
void KasaCariReceteFigurleri(TRaporBenchOrtami &aOrtam);

} // namespace kalmora::bench
