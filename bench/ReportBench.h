#pragma once

// The stock report figures of bench/report_bench, on the generated pharmacy
// (50,000 products, 2,000,000 movements): what both sources of the
// benchmark share.

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

#include "report/data/RaporSorgu.h"

class TStokRaporService;

namespace kalmora::bench {

// A figure measured, with the statement it ran where one statement makes it.
struct TRaporOlcumu {
    QString Ad;
    double MedyanMs = 0;
    TRaporSorgu Sorgu; // empty Sql: several statements or none
};

struct TRaporBenchOrtami {
    QSqlDatabase &Db;
    TStokRaporService &Servis;
    QDate Bugun;      // the generator's last day
    int Tekrar = 7;   // runs per figure, the median and the slowest printed
    bool Plan = false; // --plan: the month's movement list's plan
    QString Sadece;    // --only text: only the figures whose name holds it
    std::vector<TRaporOlcumu> Olcumler; // every figure measured, in order
};

// Runs aIs aKez times and returns the times in ms.
std::vector<double> Olc(int aKez, const std::function<void()> &aIs);
// The median of aIs's runs printed next to a goal of aHedefMs; aSatir is
// the row count shown in the note.
// aSorgu: the one statement aIs runs, kept for the plans of the slowest.
void Rakam(TRaporBenchOrtami &aOrtam, const QString &aAd, double aHedefMs,
           const std::function<int()> &aIs, const QString &aNot = {}, const TRaporSorgu &aSorgu = {});

// EXPLAIN (ANALYZE, BUFFERS) of the aKac slowest figures that ran one statement.
void EnYavasPlanlari(TRaporBenchOrtami &aOrtam, int aKac);
// EXPLAIN (ANALYZE, BUFFERS) of one statement, with the settings the service
// gives a report statement, under the title aBaslik.
void PlaniYaz(TRaporBenchOrtami &aOrtam, const QString &aBaslik, const TRaporSorgu &aSorgu);

// The serial, expiry, purchase-invoice and swap figures (report_bench_seri.cpp).
void SeriRaporFigurleri(TRaporBenchOrtami &aOrtam);

// The cash-desk, account and prescription figures (report_bench_kasa.cpp).
void KasaCariReceteFigurleri(TRaporBenchOrtami &aOrtam);

} // namespace kalmora::bench
