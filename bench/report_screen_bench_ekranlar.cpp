// The cash-desk, account, turnover, prescription and history windows on the
// generated pharmacy (ten years: 200,000 prescriptions, 30,000 patients),
// driven as the user drives them — made from the window registry and
// shown (offscreen), the period typed, F5, until the rows and the footer
// sums are shown. Each figure is the median of seven runs with the slowest
// beside it, next to its goal; printed, never asserted.

#include "bench/PharmacyDataGenerator.h"
#include "common/BStringList.h"
#include "data/AppManager.h"
#include "data/KullaniciService.h"
#include "data/YetkiManager.h"
#include "db/connection/DBConnection.h"
#include "report/account/forms/FCariRapor_SonDurumListesi.h"
#include "report/account/forms/FKarlilikVeTahsilatAnalizi.h"
#include "report/account/forms/FKasaRapor.h"
#include "report/account/forms/HesapRaporPencereleri.h"
#include "report/data/ListeServisleri.h"
#include "report/forms/RaporPencereleri.h"
#include "report/prescription/forms/FReceteRapor_HastaIlaclariListesi.h"
#include "report/prescription/forms/FReceteRapor_KurumReceteleriListesi.h"
#include "report/prescription/forms/GecmisPencereleri.h"
#include "report/prescription/forms/ReceteRaporPencereleri.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Converts nanoseconds to milliseconds and keeps the fraction: 1,500,000 ns gives 1.5.
double ms(const QElapsedTimer &aTimer)
{
    return double(aTimer.nsecsElapsed()) / 1e6;
}

// The times of one figure's runs in milliseconds, with a note to print beside them. A run that
// writes the note replaces the one before, so the printed note belongs to the last run.
struct TOlcum {
    std::vector<double> Sureler;
    QString Not;
};

// Prints one row of the table. The verdict looks at the median alone and the comparison is strict:
// a median of exactly 300 against a goal of 300 is "NOT MET", while 299.7 is shown as 300 and is
// "met". A slow outlier shows in the second column but does not change the verdict.
void yaz(const char *aAd, const TOlcum &aOlcum, double aHedef)
{
    const double medyan = kalmora::bench::MedianOf(aOlcum.Sureler);
    // max_element on an empty list returns end(), which must not be dereferenced, so a figure
    // without runs gets 0 here.
    const double enYavas = aOlcum.Sureler.empty() ? 0 : *std::max_element(aOlcum.Sureler.begin(), aOlcum.Sureler.end());
    std::printf("  %-58s %8.0f ms %8.0f ms  < %5.0f ms %s%s\n", aAd, medyan, enYavas, aHedef,
                medyan < aHedef ? "met" : "NOT MET", aOlcum.Not.isEmpty() ? "" : qPrintable(QStringLiteral("  (") + aOlcum.Not + u')'));
    // Each row is out as soon as it is measured, even with stdout sent to a file, and stays there
    // if a later section throws.
    std::fflush(stdout);
}

// What is shown: every footer figure read, the view painted.
void gosterilen(TFRepoRaporFiltre &aEkran)
{
    // Events queued by the load are handled first, so the footer and the painting below work on
    // the state they leave behind.
    QApplication::processEvents();
    for (int c = 0; c < aEkran.dsMain->columnCount(); ++c)
        if (aEkran.dsMain->Column(c).Summary != kalmora::ui::TSummaryKind::skNone)
            (void)aEkran.MasterGrid->FooterText(c);
    // repaint() paints at once, where update() would only queue it; this keeps the painting inside
    // the caller's timed run.
    aEkran.MasterGrid->viewport()->repaint();
}

// Makes a window by its class name and hands it over shown and owned by the caller. T may be a
// base class of the window, as in the menu section, because qobject_cast accepts derived classes.
// A result that is not kept destroys the window at the end of that statement.
template <class T>
std::unique_ptr<T> ac(const QString &aSinif)
{
    // The window gets no parent, so the smart pointer is its only owner.
    std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(aSinif, nullptr, {});
    auto *e = qobject_cast<T *>(w.get());
    // Null means either that the registry gave no window or that the window is not a T. On the
    // throw, w still owns whatever was made and deletes it.
    if (!e)
        throw std::runtime_error("window not registered: " + aSinif.toStdString());
    // Ownership moves from the QWidget pointer to the typed one. Without the release both would
    // delete the same window.
    w.release();
    std::unique_ptr<T> r(e);
    r->resize(1280, 860);
    r->show();
    QApplication::processEvents();
    return r;
}

// Runs aIs aKez times and times each call on its own. The measurement is passed in so that a run
// can set its note, and everything the callable does counts, reading the row count for the note
// included. Preparation that should not count belongs before the call.
template <class F>
TOlcum olc(int aKez, F aIs)
{
    TOlcum o;
    for (int i = 0; i < aKez; ++i) {
        QElapsedTimer t;
        t.start();
        aIs(o);
        o.Sureler.push_back(ms(t));
    }
    return o;
}

} // namespace

namespace kalmora::bench {

// Its return value becomes that of RaporEkranlari, and main returns that as the exit code.
int SmsHatirlatma(const QDate &aBugun);

// The report windows' figures on the program's database (the generated
// pharmacy), aBugun its last day.
int RaporEkranlari(const QDate &aBugun)
{
    // An odd number of runs has a single middle one, so the median is a time that was really
    // measured.
    const int kez = 7;
    {
        // The role and user are made through this manager, which lives only in this block. The
        // active user is the object read again by id through the service, not the one the fixture
        // returned.
        kalmora::orm::ObjectManager kurulum(*TDBConnection::GetInstance().Connection());
        TRol *rol = fixture::NewRol(kurulum, QStringLiteral("Rapor Kalfa"), QStringLiteral("99001"), 0);
        TKullanici *k = fixture::NewKullanici(kurulum, QStringLiteral("raporkalfa"), QStringLiteral("x"), rol);
        TKullaniciService kullanicilar;
        TAppManager::GetInstance().SetAktifKullanici(kullanicilar.GetById(k->Id()));
    }
    // Comes after the active user is set, whose permissions it loads, and before the first window
    // is made.
    TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle({}, true, false);
    // The registrations of all three groups gather in this one object. ac() finds its windows
    // through them, so it must be kept until the last section is done.
    THookRegistrations pencereler = RaporPencereleri::Register();
    pencereler << HesapRaporPencereleri::Register();
    pencereler << ReceteRaporPencereleri::Register();
    // Both periods include their first and last day. With 31 March as the last day, the year
    // starts on 1 April of the year before. For the month, addMonths(-1) stops at the end of
    // February, and the added day gives 1 March.
    const QDate yilBasi = aBugun.addYears(-1).addDays(1), ayBasi = aBugun.addMonths(-1).addDays(1);
    // KALMORA_BENCH_SADECE="hasta,sms" runs only the sections named.
    const QStringList sadece = qEnvironmentVariable("KALMORA_BENCH_SADECE").split(u',', Qt::SkipEmptyParts);
    // With the variable unset or empty every section runs. Names are compared whole, with case and
    // spaces: "hasta, sms" selects hasta but not sms, because the second name starts with a space.
    const auto bolum = [&](const char *aAd) { return sadece.isEmpty() || sadece.contains(QLatin1String(aAd)); };
    std::printf("\nReport windows on the generated pharmacy (median of %d, slowest beside it), last day %s:\n", kez,
                qPrintable(aBugun.toString(QStringLiteral("dd.MM.yyyy"))));
    // The columns are 11 wide to stand over the rows of yaz(), where a number takes 8 characters
    // and " ms" takes 3.
    std::printf("  %-58s %11s %11s  %s\n", "", "median", "slowest", "goal");

    // Menu command to the screen shown, for the heaviest screens.
    if (bolum("menu")) {
        const QStringList siniflar{QStringLiteral("TFKasaRapor"), QStringLiteral("TFKarlilikVeTahsilatAnalizi"),
                                   QStringLiteral("TFCariRapor_SonDurumListesi"),
                                   QStringLiteral("TFReceteRapor_KurumReceteleriListesi"),
                                   QStringLiteral("TFReceteRapor_HastaIlaclariListesi")};
        TOlcum o;
        for (const QString &s : siniflar) {
            // The returned window is not kept, so each run builds a new one, and its destruction
            // is part of the measured time.
            TOlcum bir = olc(kez, [&](TOlcum &) { ac<TFRepoRaporFiltre>(s); });
            o.Sureler.push_back(*std::max_element(bir.Sureler.begin(), bir.Sureler.end()));
        }
        o.Not = QStringLiteral("the slowest of 5 screens each run");
        yaz("menu command to screen shown", o, 300);
    }

    // The cash desk: a year's summary with the active tab, a month's tab
    // change, a year's day table.
    if (bolum("kasa")) {
        auto e = ac<TFKasaRapor>(QStringLiteral("TFKasaRapor"));
        // The editors are looked up by object name, so these strings have to follow any renaming
        // in the form.
        e->findChild<TNorvik_cxDateEdit *>(QStringLiteral("dtBaslangicTarihi"))->SetDate(yilBasi);
        e->findChild<TNorvik_cxDateEdit *>(QStringLiteral("dtBitisTarihi"))->SetDate(aBugun);
        yaz("\"Kasa Raporu\" of a year: summary and active tab", olc(kez, [&](TOlcum &) {
                e->btnShowReportClick();
                gosterilen(*e);
            }),
            1500);
        // Only the start changes; the end stays at the last day. The report is run once here,
        // outside the timing, so the runs below measure the tab change alone.
        e->findChild<TNorvik_cxDateEdit *>(QStringLiteral("dtBaslangicTarihi"))->SetDate(ayBasi);
        e->btnShowReportClick();
        // Kept outside the callable so that it carries over from run to run. The tabs alternate
        // because setting the index a tab widget already has changes nothing and would time an
        // idle call. Of seven runs, four go to skPerakende and three to skRecete, and the last,
        // whose rows the note gives, is skPerakende.
        int sekme = TFKasaRapor::skPerakende;
        TOlcum degisim = olc(kez, [&](TOlcum &o) {
            e->RaporPageControl->setCurrentIndex(sekme);
            gosterilen(*e);
            o.Not = QStringLiteral("%1 rows on the last").arg(e->dsMain->rowCount());
            sekme = sekme == TFKasaRapor::skPerakende ? TFKasaRapor::skRecete : TFKasaRapor::skPerakende;
        });
        yaz("\"Kasa Raporu\": a tab change on a month", degisim, 500);
        e->RaporPageControl->setCurrentIndex(TFKasaRapor::skOzet);
        e->findChild<TNorvik_cxDateEdit *>(QStringLiteral("dtBaslangicTarihi"))->SetDate(yilBasi);
        e->btnShowReportClick();
        yaz("\"Detay Bilgi\" of a year", olc(kez, [&](TOlcum &o) {
                // Each run first goes back to the summary, since the run before ended on the
                // detail tab and selecting that again would be no change. Both changes are inside
                // the measured time.
                e->RaporPageControl->setCurrentIndex(TFKasaRapor::skOzet);
                QApplication::processEvents();
                e->RaporPageControl->setCurrentIndex(TFKasaRapor::skDetay);
                gosterilen(*e);
                o.Not = QStringLiteral("%1 days").arg(e->dsMain->rowCount());
            }),
            1200);
    }

    // The turnover analysis of a year, its four tabs.
    if (bolum("analiz")) {
        auto e = ac<TFKarlilikVeTahsilatAnalizi>(QStringLiteral("TFKarlilikVeTahsilatAnalizi"));
        e->findChild<TNorvik_cxDateEdit *>(QStringLiteral("dtBaslangicTarihi"))->SetDate(yilBasi);
        e->findChild<TNorvik_cxDateEdit *>(QStringLiteral("dtBitisTarihi"))->SetDate(aBugun);
        // One click fills the main grid and dsUrunGrubu, and the note takes a row count from each.
        // The footer figures are read for the main grid only.
        yaz("turnover analysis of a year, the four tabs", olc(kez, [&](TOlcum &o) {
                e->btnShowReportClick();
                gosterilen(*e);
                o.Not = QStringLiteral("%1 institutions, %2 groups").arg(e->dsMain->rowCount()).arg(e->findChild<kalmora::ui::TGridModel *>(QStringLiteral("dsUrunGrubu"))->rowCount());
            }),
            3500);
    }

    // Every card's balance.
    if (bolum("cari")) {
        auto e = ac<TFCariRapor_SonDurumListesi>(QStringLiteral("TFCariRapor_SonDurumListesi"));
        // No criteria are typed, so the report runs with what the window opens with.
        yaz("\"Cari Son Durum Listesi\" of every card", olc(kez, [&](TOlcum &o) {
                e->btnShowReportClick();
                gosterilen(*e);
                o.Not = QStringLiteral("%1 cards").arg(e->dsMain->rowCount());
            }),
            2000);
    }

    // A year's institution prescriptions with their lines for the printout.
    if (bolum("kurum")) {
        auto e = ac<TFReceteRapor_KurumReceteleriListesi>(QStringLiteral("TFReceteRapor_KurumReceteleriListesi"));
        e->findChild<TNorvik_cxDateEdit *>(QStringLiteral("dtBaslangicTarihi"))->SetDate(yilBasi);
        e->findChild<TNorvik_cxDateEdit *>(QStringLiteral("dtBitisTarihi"))->SetDate(aBugun);
        e->findChild<QCheckBox *>(QStringLiteral("chkReceteIlaclari"))->setChecked(true);
        yaz("\"Kurum Reçeteleri Listesi\" of a year with lines", olc(kez, [&](TOlcum &o) {
                e->btnShowReportClick();
                gosterilen(*e);
                // The printout's data is part of the run: the rows taken here are passed to
                // ReceteIlaclari, which returns their lines. Nothing is printed.
                const TRaporVeriSeti satirlar = e->ApplyGridFilterAndSort();
                const int n = e->ReceteIlaclari(satirlar, true).Satirlar.size();
                o.Not = QStringLiteral("%1 prescriptions, %2 lines").arg(e->dsMain->rowCount()).arg(n);
            }),
            3500);
    }

    // A year's patient drugs: F5 shows the first page at once (painted and
    // its footer read before any event runs), the whole list right after.
    if (bolum("hasta")) {
        auto e = ac<TFReceteRapor_HastaIlaclariListesi>(QStringLiteral("TFReceteRapor_HastaIlaclariListesi"));
        e->findChild<TNorvik_cxDateEdit *>(QStringLiteral("dtBaslangicTarihi"))->SetDate(yilBasi);
        e->findChild<TNorvik_cxDateEdit *>(QStringLiteral("dtBitisTarihi"))->SetDate(aBugun);
        // Two figures come from each run, which olc() cannot record, so the loop is written out.
        // The timer is not restarted between them: the time for all rows includes that of the
        // first rows.
        TOlcum ilk, hepsi;
        for (int i = 0; i < kez; ++i) {
            QElapsedTimer t;
            t.start();
            e->btnShowReportClick();
            // gosterilen() is not used here because it starts by processing events, which could
            // let the remaining rows in before the first figure is taken.
            for (int c = 0; c < e->dsMain->columnCount(); ++c)
                if (e->dsMain->Column(c).Summary != kalmora::ui::TSummaryKind::skNone)
                    (void)e->MasterGrid->FooterText(c);
            e->MasterGrid->viewport()->repaint();
            ilk.Sureler.push_back(ms(t));
            ilk.Not = QStringLiteral("%1 rows first").arg(e->dsMain->rowCount());
            // Waits for the rest of the rows while keeping the event loop going, in turns of at
            // most 20 ms. The limit of 60 seconds counts from the click. When it is reached the
            // run is not dropped: its time and the rows present by then are recorded like any
            // other.
            while (!e->Tamam() && t.elapsed() < 60000)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
            gosterilen(*e);
            hepsi.Sureler.push_back(ms(t));
            hepsi.Not = QStringLiteral("%1 rows").arg(e->dsMain->rowCount());
        }
        yaz("\"Hasta İlaçları Listesi\" of a year: first rows", ilk, 300);
        yaz("\"Hasta İlaçları Listesi\" of a year: all rows", hepsi, 2000);
        // Where the time goes: the database function alone (not a goal).
        kalmora::orm::Connection *c = TDBConnection::GetInstance().Connection();
        // The value goes in as the function's last argument: 0 is the run printed as the whole
        // function, IlkSayfa the one printed as the first page.
        for (const int enFazla : {0, e->IlkSayfa}) {
            TOlcum db = olc(kez, [&](TOlcum &o) {
                // Counting on the server means that a single row travels to the client, so this
                // figure leaves out reading the rows. If no row comes back, the note says -1.
                QSqlQuery q = c->Select(QStringLiteral("SELECT count(*) FROM dbo.GetHastaIlaclari($1, $2, $3, $4, $5, $6, "
                                                       "-1, -1, -1, 'H', '', '', '', '', $7)"),
                                        {yilBasi.day(), yilBasi.month(), yilBasi.year(), aBugun.day(), aBugun.month(),
                                         aBugun.year(), enFazla});
                o.Not = QStringLiteral("%1 rows").arg(q.next() ? q.value(0).toInt() : -1);
            });
            // Printed here and not through yaz(), which needs a goal and gives a verdict.
            std::printf("  %-58s %8.0f ms %8.0f ms  (not a goal: %s)\n",
                        enFazla ? "  the database function, first page alone" : "  the database function alone",
                        kalmora::bench::MedianOf(db.Sureler), *std::max_element(db.Sureler.begin(), db.Sureler.end()),
                        qPrintable(db.Not));
        }
        {
            // Inside this block ilk is the statement and hides the measurement of the same name
            // above.
            const TRaporSorgu ilk = TGetHastaIlaclariService::GetHastaIlaclariSorgusu(yilBasi, aBugun, -1, -1, -1, QStringLiteral("H"),
                                                                                     {}, {}, {}, {}, e->IlkSayfa);
            // Unlike the count above, this run brings the page's rows to the client.
            TOlcum w = olc(kez, [&](TOlcum &) { (void)e->SorguCalistir(ilk.Sql, ilk.Params); });
            std::printf("  %-58s %8.0f ms %8.0f ms  (not a goal)\n", "  the first page through the worker (a connection of its own)",
                        kalmora::bench::MedianOf(w.Sureler), *std::max_element(w.Sureler.begin(), w.Sureler.end()));
        }
        // KALMORA_BENCH_EXPLAIN set: the plans inside the function (as the
        // server's warnings, on stderr).
        if (qEnvironmentVariableIsSet("KALMORA_BENCH_EXPLAIN")) {
            // The settings last for the session, so they must go through the same connection as
            // the statements to be explained. A minimum duration of 0 logs every statement, and
            // nested statements are needed to see inside the function, not just the outer SELECT.
            // The level is raised to warning because PostgreSQL does not send plain log messages
            // to the client by default.
            for (const char *s : {"LOAD 'auto_explain'", "SET auto_explain.log_min_duration = 0",
                                  "SET auto_explain.log_analyze = on", "SET auto_explain.log_buffers = on",
                                  "SET auto_explain.log_nested_statements = on", "SET auto_explain.log_level = warning"})
                c->Select(QLatin1String(s));
            for (const int enFazla : {e->IlkSayfa, 0})
                c->Select(QStringLiteral("SELECT count(*) FROM dbo.GetHastaIlaclari($1, $2, $3, $4, $5, $6, -1, -1, -1, 'H', '', '', '', '', $7)"),
                          {yilBasi.day(), yilBasi.month(), yilBasi.year(), aBugun.day(), aBugun.month(), aBugun.year(), enFazla});
            // -1 switches the logging off again. Otherwise the next section's query on this
            // connection would be explained as well.
            c->Select(QStringLiteral("SET auto_explain.log_min_duration = -1"));
        }
    }

    // The patient's drugs window on a year of the patient with most lines.
    if (bolum("gecmis")) {
        kalmora::orm::Connection *c = TDBConnection::GetInstance().Connection();
        // Counts each patient's movement lines from the start of the year and takes the highest
        // count. The join with HASTA leaves out accounts that are not patients. Midnight as the
        // time makes the first day count in full.
        QSqlQuery q = c->Select(QStringLiteral(
            "SELECT f.CARI_ID, count(*) FROM STOK_HAREKET h JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID "
            "JOIN HASTA p ON p.CARI_ID = f.CARI_ID WHERE h.FIS_TIPI IN (2, 3) AND h.ISLEM_TARIHI >= $1 "
            "GROUP BY f.CARI_ID ORDER BY 2 DESC LIMIT 1"),
            {QDateTime(yilBasi, QTime(0, 0))});
        // Without any matching line the window is opened with -1 as the patient.
        const int hasta = q.next() ? q.value(0).toInt() : -1;
        // Made directly, not through ac(), so that the patient's id and name are in place before
        // show().
        TFHastaninAldigiilaclar e;
        e.InitialHastaID = hasta;
        e.InitialHastaIsmi = QStringLiteral("EN ÇOK ALAN");
        e.resize(1000, 700);
        e.show();
        QApplication::processEvents();
        e.findChild<TNorvik_cxDateEdit *>(QStringLiteral("deBaslangicTarihi"))->SetDate(yilBasi);
        e.findChild<TNorvik_cxDateEdit *>(QStringLiteral("deBitisTarihi"))->SetDate(aBugun);
        // gosterilen() does not fit this window, whose grid and model are reached through
        // functions; the painting is done here and no footer figures are read.
        yaz("history window \"Hastanın Aldığı İlaçlar\", a year of one patient", olc(kez, [&](TOlcum &o) {
                e.Listele();
                QApplication::processEvents();
                e.MasterGrid()->viewport()->repaint();
                o.Not = QStringLiteral("%1 lines").arg(e.Model()->rowCount());
            }),
            1000);
    }
    // The windows made above belong to their sections' blocks and are gone by now, so no open
    // window is left when the registrations are dropped.
    pencereler.Reset();
    return bolum("sms") ? SmsHatirlatma(aBugun) : 0;
}

} // namespace kalmora::bench
