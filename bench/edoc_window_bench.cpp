// The e-document windows headless on the generated pharmacy (20,000 issued
// invoices), from the user's action to the result shown:
//   a line posted on a 30-line person invoice, saved, totals shown  < 100 ms;
//   the to-send and sent e-archive and e-invoice lists of 3 months   < 300 ms;
//   "Ön İzleme" of a document with the built-in template to the page
//   loaded                                                            < 1 s;
//   50 documents sent to a stand-in answering at once                 < 15 s,
//   the GUI never held over 200 ms, the stop ending the run within one document;
//   its statements (printed), the document tables asked once for the series.
// Each figure is the median of 7 runs with the slowest beside it, printed
// next to its goal; nothing is asserted.
//
//   edoc_window_bench [--scale f] [--send-only]   (the scale of the rest of the pharmacy; 0.05 is quick)

#include "bench/PharmacyDataGenerator.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/ResmiFatura.h"
#include "data/YetkiManager.h"
#include "db/StoredFiles.h"
#include "db/connection/DBConnection.h"
#include "edoc/ResmiFaturaService.h"
#include "edoc/UblGoruntu.h"
#include "edoc/forms/FEBelgeYonetimi.h"
#include "edoc/forms/FResmiFatura.h"
#include "edoc/forms/FUblShow.h"
#include "edoc/forms/EBelgePencereAraclari.h"
#include "platform/orm/Connection.h"
#include "common/widgets/ProgressForms.h"
#include "common/widgets/WidgetInteraction.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

// An odd count, so the median is one of the measured runs. Cases that need a warm-up loop once
// more and drop the first time.
constexpr int kRuns = 7;

// Times a single call and leaves the repeating to the caller, so preparation can stay outside the
// figure. An exception thrown by the work passes through and no time is returned.
double olc(const std::function<void()> &aIs)
{
    QElapsedTimer t;
    t.start();
    aIs();
    return t.nsecsElapsed() / 1e6;
}

// The median alone decides whether the goal is met; the slowest run is shown beside it. There must
// be at least one time, as the largest element is read without a check for an empty list.
void rapor(const QString &aAd, const std::vector<double> &aSureler, double aHedefMs)
{
    const double medyan = kalmora::bench::MedianOf(aSureler);
    const double enYavas = *std::max_element(aSureler.begin(), aSureler.end());
    kalmora::bench::ReportFigure(aAd, medyan, QStringLiteral("< %1 ms").arg(aHedefMs), medyan < aHedefMs,
                                 QStringLiteral("slowest %1 ms").arg(enYavas, 0, 'f', 1));
}

// Answers every question "Yes" and shows no message, with the program's
// progress window and its event loop around the work.
class TEvetEtkilesimi : public TWidgetInteraction {
public:
    // Counts the messages so that the first three are printed and a repeated one cannot flood the
    // output.
    int Mesajlar = 0;
    void Message(TMessageKind, const QString &aTitle, const QString &aText, int) override
    {
        // A message in a timed run is a fault of the set-up: shown, not waited for.
        if (++Mesajlar <= 3)
            std::fprintf(stderr, "  message: %s: %s\n", qPrintable(aTitle), qPrintable(aText));
    }
    // Gives Yes whatever buttons were offered, so a question asked during the send cannot hold the
    // run up.
    int Ask(const QString &, const QString &, const TMsgDlgButtons &, const QStringList &, TMsgDlgBtn) override
    {
        return mrYes;
    }
    void Notify(const TNotification &) override {}
};

// 50 e-archive invoices of today with two lines each; their ids.
QList<int> faturalar(int aHastaId, int aStokId)
{
    QList<int> idler;
    for (int i = 0; i < 50; ++i) {
        // A new service for each invoice, so that nothing of the one before carries over. The unit
        // price rises with i, from 25 to 74, and the two lines have quantities 1 and 2. The stock
        // ids aStokId and aStokId + 1 must both exist.
        TResmiFaturaService s;
        s.New(rftipSahis, rfktipHepsi);
        s.Entity()->SetCari(s.FindCariBaseByID(aHastaId));
        s.Entity()->SetTarih(QDateTime::currentDateTime());
        s.Entity()->SetEBelgeTipi(ebtEArsiv);
        for (int k = 0; k < 2; ++k) {
            TResmiFaturaHareketDto h;
            h.StokId = aStokId + k;
            h.Aciklama = QStringLiteral("ÜRÜN %1").arg(k);
            h.Miktar = 1 + k;
            h.Fiyat = 25 + i;
            h.KdvOrani = 10;
            s.AddUpdateFaturaHareketi(h);
        }
        s.Save();
        // The id is read after Save(), when the invoice has its row in the database.
        idler << s.Entity()->Id();
    }
    return idler;
}

// The send of 50 documents to a Digital Planet stand-in on 127.0.0.1 that
// answers at once, from "Gönder" to the run's end, with the longest pause of
// the GUI thread meanwhile; then a run stopped after the 10th document.
void GonderimBenchmarki(QSqlDatabase &aDb, int aHastaId, int aStokId)
{
    using kalmora::test::CannedServer;
    kalmora::test::ServerThread sunucu(kalmora::test::TestCertificate::processWide().serverTls);
    const QString yol = QStringLiteral("/IntegrationService.asmx"), ns = QStringLiteral("http://tempuri.org/");
    // Works like a small SOAP server's reply: the operation name forms both the Response and the
    // Result element, and the content is put in as it stands, so it must be well-formed XML.
    const auto cevap = [ns](const QString &aIslem, const QString &aIcerik) {
        CannedServer::Answer a;
        a.contentType = "text/xml; charset=utf-8";
        a.body = QStringLiteral("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                                "<%1Response xmlns=\"%3\"><%1Result>%2</%1Result></%1Response></soap:Body></soap:Envelope>")
                     .arg(aIslem, aIcerik, ns)
                     .toUtf8();
        return a;
    };
    sunucu.server().setSoapAnswer(yol, ns + QStringLiteral("GetFormsAuthenticationTicket"),
                                  cevap(QStringLiteral("GetFormsAuthenticationTicket"), QStringLiteral("BILET")));
    // Atomic because it is raised where the server answers and read by the timer on the GUI
    // thread. It also numbers the returned UUIDs, BENCH-1, BENCH-2 and so on, starting again with
    // each run.
    std::atomic<int> istek{0};
    sunucu.server().setSoapResponder(yol, ns + QStringLiteral("SendEArchiveData"), [&](const QByteArray &) {
        const int n = ++istek;
        return cevap(QStringLiteral("SendEArchiveData"),
                     QStringLiteral("<Invoices><InvoiceStateResult><ServiceResult>Successful</ServiceResult>"
                                    "<UUID>BENCH-%1</UUID><InvoiceId></InvoiceId></InvoiceStateResult></Invoices>"
                                    "<ServiceResult>Successful</ServiceResult>")
                         .arg(n));
    });
    // The function holds references to the server, the path and the namespace of this call, while
    // the variable it is assigned to outlives them. It is therefore cleared at the end of the
    // function.
    EBelgePencereAraclari::AyarKaynagi = [&] {
        TEntegratorAyarlari a;
        a.Tip = efktDigitalPlanet;
        a.DigitalPlanet.FirmaKodu = QStringLiteral("ECZ01");
        a.DigitalPlanet.UserName = QStringLiteral("eczaci");
        a.DigitalPlanet.Password = QStringLiteral("Parola1");
        a.DigitalPlanet.Adres = sunucu.server().url(yol);
        a.DigitalPlanet.AdAlani = ns;
        a.DigitalPlanet.ZamanAsimiMs = 10000;
        return a;
    };
    auto *etkilesim = new TEvetEtkilesimi;
    // The scope takes ownership of the interaction object, which serves the questions and messages
    // of the runs for as long as the scope lives.
    Tools::TInteractionScope kapsam{std::unique_ptr<IInteraction>(etkilesim)};

    // One run: the window, the 50 rows marked, "Gönder"; aDurdur stops after
    // that many requests (0: never). Gives the run's time, its longest GUI
    // pause, and the requests the stand-in got after the stop was pressed.
    struct TTur {
        // Sure and EnUzunDuraklama are in milliseconds. DurdurmaSonrasi stays 0 in a run where the
        // stop was not pressed, and Gonderilen is read back from the database, not from the
        // server's count.
        double Sure = 0, EnUzunDuraklama = 0;
        int DurdurmaSonrasi = 0, Gonderilen = 0;
        // Statements of every connection during the send; of them the number
        // look-ups in the document tables and in the register.
        int Komut = 0, BelgeArama = 0, KayitArama = 0;
    };
    const auto tur = [&](int aDurdur) {
        // Each run makes its own 50 invoices, because those of a finished run are marked as sent.
        // A stopped run leaves some unsent, so the to-send list may hold more than these 50.
        const QList<int> idler = faturalar(aHastaId, aStokId);
        auto f = std::make_unique<TFEBelgeYonetimi>();
        f->show();
        f->PageControl()->setCurrentIndex(1);
        kalmora::ui::TGridModel *m = f->Liste(TFEBelgeYonetimi::lEArsivGonderilecek);
        QElapsedTimer bekle;
        bekle.start();
        // The list is filled while events are processed, so the loop keeps them going until rows
        // are there or 30 seconds have passed. Running out of time is not reported here: the count
        // of marked rows below catches it.
        while (bekle.elapsed() < 30000 && !(m->Active() && m->rowCount() > 0))
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        int isaretli = 0;
        // Column 0 holds the invoice id. Matching it against this run's ids leaves out what else
        // is on the list, such as the rest of a stopped run.
        for (int r = 0; r < m->rowCount(); ++r)
            if (idler.contains(m->Value(r, 0).toInt())) {
                m->SetMarked(r, true);
                ++isaretli;
            }
        if (isaretli != idler.size())
            throw std::runtime_error("the invoices are not on the to-send list");
        TTur t;
        QElapsedTimer saat;
        qint64 onceki = 0;
        int durduruldugundaIstek = -1;
        // Ticks every 5 ms on the GUI thread, so a longer gap between two ticks means the event
        // loop was held. Ticks at 100 and 340 ms, for example, give a pause of 240 ms, over the
        // goal of 200.
        QTimer nabiz;
        nabiz.setInterval(5);
        QObject::connect(&nabiz, &QTimer::timeout, [&] {
            const qint64 simdi = saat.elapsed();
            t.EnUzunDuraklama = std::max(t.EnUzunDuraklama, double(simdi - onceki));
            onceki = simdi;
            // The stop is pressed once: after the first press durduruldugundaIstek is no longer
            // -1. It needs a visible progress window, so when none is up yet the next tick tries
            // again.
            if (aDurdur > 0 && durduruldugundaIstek < 0 && istek.load() >= aDurdur)
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *p = qobject_cast<TFProgress *>(w); p && p->isVisible()) {
                        // Noted before the click, so that requests arriving after it are counted.
                        // With 10 noted and 11 at the end of the run, one document was sent after
                        // the stop.
                        durduruldugundaIstek = istek.load();
                        p->btnAbort->click();
                    }
        });
        // Reset after the window has loaded, just before the send, so that the stop threshold and
        // the UUID numbers count from this run's first document.
        istek = 0;
        std::atomic<int> komut{0}, belgeArama{0}, kayitArama{0};
        // The hook refers to the counters of this run, so it must be removed before they go out of
        // scope. They are atomic because statements may come from connections on other threads.
        const int kanca = kalmora::orm::Connection::AddProgramStatementHook([&](const QString &sql, const QVariantList &) {
            ++komut;
            // The look-ups are recognised by pieces of their SQL text. If those queries are
            // reworded, the counts drop to zero and the goal below appears met, so the pieces must
            // be changed along with them.
            if (sql.contains(QLatin1String("max(NO)")) || sql.contains(QLatin1String("max(SUBSTRING(f.NO")))
                ++belgeArama;
            if (sql.contains(QLatin1String("max(SIRA)")))
                ++kayitArama;
        });
        // Started before the timer, whose ticks read it. As onceki is 0, the first gap is measured
        // from the start of the send.
        saat.start();
        nabiz.start();
        // The time runs until trigger() returns. The timer can tick in between only because the
        // send lets the event loop run; work that blocks it shows up as one long gap.
        t.Sure = olc([&] { f->btnGonder()->trigger(); });
        nabiz.stop();
        kalmora::orm::Connection::RemoveProgramStatementHook(kanca);
        t.Komut = komut;
        t.BelgeArama = belgeArama;
        t.KayitArama = kayitArama;
        if (durduruldugundaIstek >= 0)
            t.DurdurmaSonrasi = istek.load() - durduruldugundaIstek;
        QStringList idMetni;
        for (int id : idler)
            idMetni << QString::number(id);
        QSqlQuery q = kalmora::test::run(
            aDb, QStringLiteral("SELECT count(*) FROM RESMI_FATURA WHERE EBELGE_GONDERILDI = 'T' AND ID = ANY(?::int[])"),
            {QStringLiteral("{%1}").arg(idMetni.join(u','))});
        q.next();
        t.Gonderilen = q.value(0).toInt();
        return t;
    };

    std::vector<double> sureler, duraklamalar, komutlar, belgeAramalari, kayitAramalari;
    for (int i = 0; i < kRuns; ++i) {
        const TTur t = tur(0);
        // A run that left documents out would look faster than it is, so it ends the benchmark and
        // is not averaged in. The stopped runs below are not held to this.
        if (t.Gonderilen != 50)
            throw std::runtime_error(QStringLiteral("%1 of 50 documents sent").arg(t.Gonderilen).toStdString());
        sureler.push_back(t.Sure);
        duraklamalar.push_back(t.EnUzunDuraklama);
        komutlar.push_back(t.Komut);
        belgeAramalari.push_back(t.BelgeArama);
        kayitAramalari.push_back(t.KayitArama);
    }
    rapor(QStringLiteral("50 documents sent to a stand-in answering at once"), sureler, 15000);
    rapor(QStringLiteral("longest GUI stall during the send of 50"), duraklamalar, 200);
    const double komut = kalmora::bench::MedianOf(komutlar);
    // The median is divided by the 50 documents: 500 statements would print as 10.0 a document.
    std::printf("  %-60s %10.0f     %-10s %.1f a document, most %.0f\n", "statements of the send of 50", komut, "",
                komut / 50, *std::max_element(komutlar.begin(), komutlar.end()));
    // One series in the run: the document tables once, the register for each number.
    const double belgeArama = *std::max_element(belgeAramalari.begin(), belgeAramalari.end());
    // Judged by the worst run, not the median: a single run with a second look-up gives MISSED.
    // The register's figure beside it is a median and has no goal.
    std::printf("  %-60s %10.0f     %-10s %s  register %.0f\n", "number look-ups in the document tables (one series)",
                belgeArama, "1", belgeArama <= 1 ? "met" : "MISSED",
                kalmora::bench::MedianOf(kayitAramalari));
    std::vector<double> sonrasi;
    // Presses the stop once ten requests have been counted. Here too the verdict follows the
    // largest of the seven values, while the median is what is printed first.
    for (int i = 0; i < kRuns; ++i)
        sonrasi.push_back(tur(10).DurdurmaSonrasi);
    const double enCok = *std::max_element(sonrasi.begin(), sonrasi.end());
    std::printf("  %-60s %10.0f     %-10s %s  most %.0f\n", "documents sent after \"Durdur\" (stop at the 10th)",
                kalmora::bench::MedianOf(sonrasi), "<= 1", enCok <= 1 ? "met" : "MISSED", enCok);
    // The function stored here refers to this function's locals, which are gone after the return.
    EBelgePencereAraclari::AyarKaynagi = nullptr;
}

} // namespace

// The issued-invoice lists' figures (edoc_window_bench_listeler.cpp).
int EdocListeBenchmarklari(int argc, char **argv);

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the QApplication is constructed, so this has to be set
    // before it. No display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Chromium, on which Qt WebEngine is built, will not start its sandbox as root. The variable
    // is set for root alone, and a value already in the environment is kept.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Must be set before the QApplication exists; Qt WebEngine relies on shared OpenGL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QTemporaryDir dir;
    if (!kalmora::bench::UseTemporaryDeployment(dir.path()))
        return 1;
    QApplication app(argc, argv);
    try {
        InitApplicationPaths(dir.path());
        QString name;
        QSqlDatabase db = kalmora::test::objectsDatabase(96, &name);
        const kalmora::bench::PharmacyVolume v =
            kalmora::bench::PharmacyVolume{}.scaled(kalmora::bench::OptionValue(argc, argv, "--scale", 1.0));
        kalmora::bench::GeneratePharmacyData(db, v, kalmora::bench::PrintedProgress());
        // Refreshes the planner's statistics after the bulk load, so that the list queries are not
        // timed on plans made for empty tables. PostgreSQL does not allow VACUUM inside a
        // transaction block.
        kalmora::test::run(db, QStringLiteral("VACUUM ANALYZE"));
        // The name is set first so that the settings go to the temporary folder, and the
        // connection is opened last because it is made from them.
        TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(kalmora::test::clusterSettings(name));
        TDBConnection::GetInstance().Connection();
        {
            TProgramParametreleriService ps;
            // The parameters are loaded, changed and saved whole, so fields not named here keep
            // their loaded values.
            std::unique_ptr<TProgramParametreleri> p = ps.LoadParametre();
            p->EFaturaKullanimTipi = efktDigitalPlanet;
            p->EArsivBasSeri = QStringLiteral("BEN");
            p->EArsivSahisBasSeri = QStringLiteral("BES");
            p->SgkBasSeri = QStringLiteral("SGK");
            p->GkkBasSeri = QStringLiteral("GKK");
            ps.SaveParametre(*p);
            TEczaneParametreleriService es;
            std::unique_ptr<TEczaneParametreleri> e = es.LoadParametre();
            e->EMail = QStringLiteral("eczane@ornek.com.tr");
            // What the pre-send check asks of the sender.
            e->EczaneAdi = QStringLiteral("Örnek Eczanesi");
            e->EczaciAdi = QStringLiteral("Mehmet");
            e->EczaciSoyadi = QStringLiteral("Demir");
            e->VerNosu = QStringLiteral("1234567890");
            e->VerDairesi = QStringLiteral("Kavaklıdere");
            e->Adres1 = QStringLiteral("Atatürk Cad. No:5");
            e->Ilce = QStringLiteral("Çankaya");
            e->Il = QStringLiteral("Ankara");
            e->PostaKodu = QStringLiteral("06690");
            e->Telefon1 = QStringLiteral("0312 000 00 00");
            e->EID = QStringLiteral("06123456");
            es.SaveParametre(*e);
        }
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle({}, true, false);
        // Comes after both saves above, so that the application-wide parameters are those the
        // benchmark needs.
        TAppManager::GetInstance().ParametreleriYukle();
        // The smallest ids serve as the starting point. The line case uses stokId to stokId + 29,
        // so thirty consecutive stock ids must exist from there on.
        QSqlQuery hq = kalmora::test::run(
            db, QStringLiteral("SELECT (SELECT min(CARI_ID) FROM HASTA), (SELECT min(ID) FROM STOK)"));
        hq.next();
        const int hastaId = hq.value(0).toInt();
        const int stokId = hq.value(1).toInt();
        // The receiver of the sent documents, as the pre-send check wants it.
        kalmora::test::run(db, QStringLiteral("INSERT INTO GRUP (ID, ROW_VERSION, GRUP_TYPE, KOD, ACIKLAMA) VALUES "
                                              "(990101, 1, 'IL', '06', 'Ankara'), (990102, 1, 'ILCE', '0601', 'Keçiören')"));
        // The city and district ids point to the two GRUP rows just inserted, so this update has
        // to follow them.
        kalmora::test::run(db, QStringLiteral("UPDATE HASTA SET TC_KIMLIK_NO = '10000000146', SEHIR_ID = 990101, "
                                              "ILCE_ID = 990102 WHERE CARI_ID = ?"),
                           {hastaId});
        // "--send-only": the send's figures alone.
        const bool yalnizGonderim = std::any_of(argv, argv + argc, [](const char *a) { return qstrcmp(a, "--send-only") == 0; });
        // This path leaves main early: it frees the connection itself and skips the list figures
        // run at the end.
        if (yalnizGonderim) {
            std::printf("\n  %-60s %13s  %-10s\n", "figure", "median", "goal");
            GonderimBenchmarki(db, hastaId, stokId);
            TDBConnection::FreeInstance();
            return 0;
        }

        std::printf("\n  %-60s %13s  %-10s\n", "figure", "median", "goal");

        // --- a line on a 30-line invoice --------------------------------------------------------
        {
            std::vector<double> sureler;
            // One run more than is reported: run 0 warms up caches and the form's first
            // construction, and its time is dropped. Each run saves a new invoice, so the posted
            // line is always the thirty-first.
            for (int tur = 0; tur < kRuns + 1; ++tur) {
                TResmiFaturaService s;
                s.New(rftipSahis, rfktipHepsi);
                s.Entity()->SetCari(s.FindCariBaseByID(hastaId));
                s.Entity()->SetTarih(QDateTime::currentDateTime());
                for (int i = 0; i < 30; ++i) {
                    TResmiFaturaHareketDto h;
                    h.StokId = stokId + i;
                    h.Aciklama = QStringLiteral("ÜRÜN %1").arg(i);
                    h.Miktar = 1 + i % 3;
                    h.Fiyat = 12.5 + i;
                    h.KdvOrani = i % 2 ? 10 : 20;
                    s.AddUpdateFaturaHareketi(h);
                }
                s.Save();
                auto f = std::make_unique<TFResmiFatura>();
                f->LoadEntity(s.Entity()->Id());
                f->show();
                // Lets the first show and its pending events finish before the clock starts;
                // otherwise they would count as part of posting the line.
                QApplication::processEvents();
                kalmora::ui::TGridModel *m = f->Satirlar();
                const QString once = f->cedToplam->text();
                const double sure = olc([&] {
                    m->Append();
                    m->SetValue(0, QStringLiteral("SERBEST SATIR"));
                    m->SetValue(1, 2.0);
                    m->SetValue(2, 20.0);
                    m->SetValue(3, 15.0);
                    // Post() completes the appended row. The events processed after it belong to
                    // the figure, since updates that are queued reach the screen only then.
                    m->Post();
                    QApplication::processEvents();
                });
                // Guards against timing a post that did nothing: the total's text must differ from
                // before and the grid must hold 30 + 1 rows.
                if (f->cedToplam->text() == once || m->rowCount() != 31)
                    throw std::runtime_error("the line was not posted");
                if (tur > 0)
                    sureler.push_back(sure);
            }
            rapor(QStringLiteral("line posted on a 30-line invoice, saved, totals shown"), sureler, 100);
        }

        // --- lists of 3 months -------------------------------------------------------------------------
        {
            auto f = std::make_unique<TFEBelgeYonetimi>();
            using L = TFEBelgeYonetimi::TListe;
            // The start date is moved back for the two sent lists; the to-send lists keep the
            // range the window gives them.
            for (L l : {TFEBelgeYonetimi::lEFaturaGonderilen, TFEBelgeYonetimi::lEArsivGonderilen})
                f->BaslangicTarihi(l)->SetDate(QDate::currentDate().addMonths(-3));
            for (L l : {TFEBelgeYonetimi::lEArsivGonderilecek, TFEBelgeYonetimi::lEArsivGonderilen,
                        TFEBelgeYonetimi::lEFaturaGonderilecek, TFEBelgeYonetimi::lEFaturaGonderilen}) {
                std::vector<double> sureler;
                // An untimed load first, so that the seven measured ones all find warm caches.
                f->ListeyiYukle(l);
                for (int i = 0; i < kRuns; ++i)
                    sureler.push_back(olc([&] {
                        f->ListeyiYukle(l);
                        QApplication::processEvents();
                    }));
                // Indexed by the TListe value itself, so the order must follow that enum. The
                // empty entry keeps the place of a value that is not measured here.
                static const char *const adlar[] = {"e-invoice to-send", "e-invoice sent", "", "e-archive to-send",
                                                    "e-archive sent"};
                rapor(QStringLiteral("%1 list of 3 months (%2 rows)").arg(QLatin1String(adlar[l])).arg(f->Liste(l)->rowCount()),
                      sureler, 300);
            }
        }

        // --- preview ----------------------------------------------------------------------------------------
        {
            // The macro must expand to a string literal, as it is joined with the file name at
            // compile time.
            QFile g(QStringLiteral(KALMORA_UBL_GOLDEN "/kisi_kdvharic_iskontolu.xml"));
            if (!g.open(QIODevice::ReadOnly))
                throw std::runtime_error("golden document missing");
            const QByteArray xml = g.readAll();
            // Read once, outside the timed part. A template that is not in the store becomes an
            // empty byte array and is written out as an empty file.
            const QByteArray xslt = TStoredFiles(QStringLiteral("mxsGenel")).Content(QStringLiteral("eArsiv.xslt")).value_or(QByteArray());
            std::vector<double> sureler;
            for (int tur = 0; tur < kRuns + 1; ++tur) {
                const QString yol = UblGoruntu::GeciciKlasor() + QStringLiteral("onizleme.xml");
                QFile x(yol);
                x.open(QIODevice::WriteOnly);
                x.write(xml);
                x.close();
                // The template's path is derived from the document's, so the two belong together.
                // Both files are written and closed before the window is prepared, so it finds
                // them complete.
                QFile s(UblGoruntu::SablonDosyasi(yol));
                s.open(QIODevice::WriteOnly);
                s.write(xslt);
                s.close();
                auto f = std::make_unique<TFUblShow>();
                TFRepoForm::SetFormParameters(f.get(), TFormParameters{{QStringLiteral("FileName"), yol},
                                                                      {QStringLiteral("BelgeTipi"), int(ebtEArsiv)},
                                                                      {QStringLiteral("IsTest"), true}});
                // Created before Hazirla(), so that a signal sent while the window is being
                // prepared is recorded as well.
                QSignalSpy yuklendi(f.get(), &TFUblShow::SayfaYuklendi);
                const double sure = olc([&] {
                    f->Hazirla();
                    f->show();
                    // The count is looked at first because wait() waits for a new signal: if the
                    // page had already loaded, it would sit out the full ten seconds and the run
                    // would fail.
                    if (!yuklendi.count() && !yuklendi.wait(10000))
                        throw std::runtime_error("the page did not load");
                });
                // The first run also carries the start of the web engine, so its time is left out.
                if (tur > 0)
                    sureler.push_back(sure);
            }
            rapor(QStringLiteral("\"Ön İzleme\" to the page loaded (built-in template)"), sureler, 1000);
        }
        // --- the send of 50 documents -------------------------------------------------------------------------
        GonderimBenchmarki(db, hastaId, stokId);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "edoc_window_bench: %s\n", e.what());
        return 1;
    }
    // The benchmark's own connection is released before the list figures start. Their return value
    // becomes the exit code, and the QApplication and the temporary folder are still alive while
    // they run.
    TDBConnection::FreeInstance();
    return EdocListeBenchmarklari(argc, argv);
}
