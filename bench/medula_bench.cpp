// The Medula screen offscreen on a Medula fixture page of ours served from
// 127.0.0.1, on the generated pharmacy (bench profile database): a completed
// 10-drug prescription page to its record captured and the three columns
// filled (goal < 150 ms), and the save sequence of a confirmed 10-drug
// prescription with its after-save texts, no distribution (goal < 100 ms
// and at most 15 round trips to the server, every statement counted).
// Both from the page's load to the screen's end of that page's work. Also:
// a 20-row prescription list page coloured, from its load (goal < 150 ms);
// the patient picker on the generated 30k patients, from the key-up of a
// digit typed into the identity field to the picker shown (goal < 50 ms,
// one figure per digit count: the fewer digits, the more patients match);
// a 7-drug continuation prescription on a fixture drug page answering at
// once (goal < 3 s). Median of 7 runs (after one warm-up) beside the goal,
// the slowest beside it. Last, in a process of its own, the screen opened
// from the running program's menu (medula_bench_menu.cpp).
// Printed, never asserted.
//
//   medula_bench [--scale f] [--runs n] [--statements 1]
//   (--statements 1 lists the statements of the last measured save)

#include "bench/BenchMain.h"
#include "bench/PharmacyDataGenerator.h"
#include "common/ApplicationConsts.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/YetkiManager.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "sgk/web/FSGKAktarim.h"
#include "sgk/web/SayfaKoprusu.h"
#include "common/web/PageDriver.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/harness/CannedServer.h"
#include "tests/sgk/web/MedulaSitesi.h"

#include <QApplication>
#include <QFrame>
#include <QProcess>
#include <QTest>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

int kRuns = 7; // --runs n
// The statements the program's connection sent (each a round trip to the
// server), and their texts while g_yaz is set (--statements 1).
int g_komut = 0;
bool g_yaz = false;
QStringList g_komutlar;

void rapor(const QString &aAd, std::vector<double> aSureler, double aHedefMs, const QString &aEk = {})
{
    const double medyan = kalmora::bench::MedianOf(aSureler);
    const double enYavas = *std::max_element(aSureler.begin(), aSureler.end());
    kalmora::bench::ReportFigure(aAd, medyan, QStringLiteral("< %1 ms").arg(aHedefMs), medyan < aHedefMs,
                                 QStringLiteral("slowest %1 ms").arg(enYavas, 0, 'f', 1) + aEk);
}

// The 10-drug page with the generated pharmacy's barcodes.
QString OnIlacliSayfa(const QStringList &aBarkodlar, const QString &aIslemNo, const QString &aMesaj)
{
    QString sayfa = medulafx::ReceteSayfasi(aIslemNo, aMesaj, false, 10);
    for (int k = 0; k < 10; ++k) {
        const QString eski = k == 0 ? QStringLiteral("8699000000011") : QStringLiteral("86990000%1").arg(10000 + k, 5, 10, QChar(u'0'));
        sayfa.replace(QStringLiteral("value='%1'").arg(eski), QStringLiteral("value='%1'").arg(aBarkodlar.value(k)));
    }
    return sayfa;
}

// From the load of aUrl to the screen's end of that page's work, in ms; -1 when it did not end in 60 s.
double olc(TFSGKAktarim &f, const QString &aUrl)
{
    QSignalSpy bitti(&f, &TFSGKAktarim::SayfaIslendi);
    QElapsedTimer t;
    t.start();
    f.Web()->load(QUrl(aUrl));
    while (bitti.isEmpty() && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return bitti.isEmpty() ? -1 : t.nsecsElapsed() / 1e6;
}

// Runs a script in the screen's page and waits for its answer.
QString betik(TFSGKAktarim &f, const QString &aBetik)
{
    QString sonuc;
    bool bitti = false;
    TPageDriver surucu(f.Web());
    surucu.Run(aBetik, [&](const QString &a) {
        sonuc = a;
        bitti = true;
    });
    QElapsedTimer t;
    t.start();
    while (!bitti && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return sonuc;
}

// The patient picker: key-up of the n-th digit of a generated patient's number to the picker shown.
bool seciciOlc(TFSGKAktarim &f, QSqlDatabase &db, kalmora::test::CannedServer &s)
{
    // A patient from the middle of the list (at any scale).
    const QString tc = kalmora::test::scalar(db, QStringLiteral("SELECT TC_KIMLIK_NO FROM HASTA ORDER BY CARI_ID "
                                                                "OFFSET (SELECT count(*) / 2 FROM HASTA) LIMIT 1")).toString();
    if (tc.size() < 7) {
        std::fprintf(stderr, "no patient with an identity number to type\n");
        return false;
    }
    olc(f, s.url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?r=0")));
    QWidget *hedef = f.Web()->focusProxy() ? f.Web()->focusProxy() : f.Web();
    for (int rakam : {3, 5, 7}) {
        std::vector<double> secici;
        for (int tur = 0; tur <= kRuns; ++tur) {
            betik(f, QStringLiteral("var e=document.getElementById('f:t18');e.value='';e.focus();true"));
            f.pnlHasta()->hide();
            QSignalSpy tuslar(f.Kopru(), &TSayfaKoprusu::TusBirakildi);
            QTest::keyClicks(hedef, tc.left(rakam - 1));
            QElapsedTimer bekle;
            bekle.start();
            while (tuslar.count() < rakam - 1 && bekle.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            f.pnlHasta()->hide();
            QElapsedTimer t;
            t.start();
            QTest::keyClick(hedef, tc.at(rakam - 1).toLatin1());
            while (!f.pnlHasta()->isVisible() && t.elapsed() < 30000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (tur > 0)
                secici.push_back(f.pnlHasta()->isVisible() ? t.nsecsElapsed() / 1e6 : -1);
        }
        const int eslesen = kalmora::test::scalar(db, QStringLiteral("SELECT count(*) FROM HASTA WHERE TC_KIMLIK_NO LIKE ?"),
                                                  {tc.left(rakam) + u'%'}).toInt();
        rapor(QStringLiteral("patient picker, %1 digits typed (%2 of the patients match)").arg(rakam).arg(eslesen), secici, 50);
    }
    return true;
}

// A 7-drug continuation prescription on a drug page that answers at once.
void devamOlc(TFSGKAktarim &f, kalmora::test::CannedServer &s)
{
    s.setAnswer(QStringLiteral("/medula/anasayfa.jsp"), medulafx::Sayfa(medulafx::AnaSayfa(QStringLiteral("/medula/eczane/DevamIlac.jsp"))));
    s.setAnswer(QStringLiteral("/medula/eczane/DevamIlac.jsp"), medulafx::Sayfa(medulafx::DevamReceteSayfasi()));
    TEczaneParametreleri *e = TAppManager::GetInstance().EczaneParametreleriniYukle();
    e->MedulaWeb1 = s.url(QStringLiteral("/medula/anasayfa.jsp"));
    QList<TSGKIlacDto> ilaclar;
    for (int i = 0; i < 7; ++i) {
        TSGKIlacDto l;
        l.Selected = true;
        l.UrunAdi = QStringLiteral("İLAÇ %1").arg(i);
        l.Adet = 1;
        l.Periyot = QStringLiteral("Günde");
        l.KullanimAdet = QStringLiteral("2");
        l.Doz = QStringLiteral("1");
        ilaclar << l;
    }
    std::vector<double> devam;
    int eklenen = 0;
    for (int tur = 0; tur <= kRuns; ++tur) {
        QElapsedTimer t;
        t.start();
        f.DevamRecetesiOlustur(ilaclar, QStringLiteral("12345678901"), false);
        while (f.DevamRecetesiSuruyor() && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const double ms = f.DevamRecetesiSuruyor() ? -1 : t.nsecsElapsed() / 1e6;
        eklenen = betik(f, QStringLiteral("String(window.__ilacEkle)")).toInt();
        if (tur > 0)
            devam.push_back(ms);
    }
    rapor(QStringLiteral("7-drug continuation prescription (\"f:buttonIlacEkle\" pressed %1 times)").arg(eklenen), devam, 3000);
}

} // namespace

int MedulaMenuBench(int argc, char **argv); // medula_bench_menu.cpp

int main(int argc, char **argv)
{
for (int i = 1; i < argc; ++i)
    if (qstrcmp(argv[i], "--menu") == 0)
        return kalmora::bench::RunReported(argv[0], [&] { return MedulaMenuBench(argc, argv); });
if (const int n = int(kalmora::bench::OptionValue(argc, argv, "--runs", 0)); n > 0)
    kRuns = n;
qputenv("QT_QPA_PLATFORM", "offscreen");
if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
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
    // The number series a Medula import draws from.
    for (const char *key : {"THasta", "TDoktor", "TKurum", "TRecete.sftReceteliSatis"})
        kalmora::bench::AddNumberSeries(db, QString::fromLatin1(key), QStringLiteral("MB"), 10);
    kalmora::test::run(db, QStringLiteral("VACUUM ANALYZE"));
    TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
    TDBConnection::SaveConnectionConfiguration(kalmora::test::clusterSettings(name));
    TDBConnection::GetInstance().Connection();
    QSqlQuery q = kalmora::test::run(db, QStringLiteral("SELECT (SELECT min(CARI_ID) FROM KURUM WHERE CARI_ID > 1), "
                                                        "(SELECT min(URUN_GRUBU_ID) FROM STOK)"));
    q.next();
    const int kurum = q.value(0).toInt();
    const int grup = q.value(1).toInt();
    QStringList barkodlar;
    QSqlQuery b = kalmora::test::run(db, QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE length(BARKOD_1) = 13 ORDER BY ID LIMIT 10"));
    while (b.next())
        barkodlar << b.value(0).toString();
    {
        TEczaneParametreleriService es;
        std::unique_ptr<TEczaneParametreleri> e = es.LoadParametre();
        e->DefGSSKurumKartID = kurum;
        e->MedulaBirKurumaAktar = true;
        e->AktarUrunGrubuID = grup;
        e->AktarilaniAc = false;
        e->TevziGetir = false;
        e->HastaTelGir = false;
        es.SaveParametre(*e);
    }
    TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle({}, true, false);
    TAppManager::GetInstance().ParametreleriYukle();

    kalmora::test::ServerThread sunucu;
    kalmora::test::CannedServer &s = sunucu.server();
    for (int tur = 0; tur <= kRuns; ++tur) {
        const QString no = QStringLiteral("BNCH%1").arg(tur);
        s.setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?r=%1").arg(tur),
                    medulafx::Sayfa(OnIlacliSayfa(barkodlar, no, QString())));
        s.setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=%1").arg(no),
                    medulafx::Sayfa(OnIlacliSayfa(barkodlar, no, medulafx::KayitMesaji(no))));
    }
    const bool yaz = kalmora::bench::OptionValue(argc, argv, "--statements", 0) > 0;
    TDBConnection::GetInstance().Connection()->AddStatementHook([](const QString &aKomut, const QVariantList &) {
        ++g_komut;
        if (g_yaz)
            g_komutlar << aKomut.simplified();
    });
    TFSGKAktarim f;
    f.resize(1280, 900);
    f.show();

    std::printf("\n  %-60s %13s  %-10s\n", "figure", "median", "goal");
    std::vector<double> okuma, kayit;
    for (int tur = 0; tur <= kRuns; ++tur) {
        const double ms = olc(f, s.url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?r=%1").arg(tur)));
        if (tur > 0)
            okuma.push_back(ms);
    }
    rapor(QStringLiteral("10-drug page -> record and three columns"), okuma, 150);
    int kayitKomut = 0;
    for (int tur = 0; tur <= kRuns; ++tur) {
        const int once = g_komut;
        g_yaz = yaz && tur == kRuns;
        const double ms = olc(f, s.url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=BNCH%1").arg(tur)));
        g_yaz = false;
        if (tur > 0)
            kayit.push_back(ms);
        kayitKomut = g_komut - once;
    }
    const int kaydedilen = kalmora::test::scalar(db, QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO LIKE 'BNCH%'")).toInt();
    rapor(QStringLiteral("confirmed 10-drug prescription saved (%1 saved)").arg(kaydedilen), kayit, 100,
          QStringLiteral("; %1 round trips (goal <= 15)").arg(kayitKomut));
    for (const QString &k : std::as_const(g_komutlar))
        std::printf("    %s\n", qPrintable(k.left(160)));

    // A prescription list page of 20 rows: half of them saved here, some open or marked.
    {
        TEczaneParametreleri *e = TAppManager::GetInstance().EczaneParametreleriniYukle();
        e->Renklendir = true;
        QList<medulafx::TListeSatiriFx> liste;
        QSqlQuery n = kalmora::test::run(db, QStringLiteral("SELECT ISLEM_NO FROM RECETE WHERE ISLEM_NO <> '' ORDER BY STOK_FIS_ID LIMIT 10"));
        while (n.next())
            liste << medulafx::TListeSatiriFx{n.value(0).toString()};
        for (int r = liste.size(); r < 20; ++r)
            liste << medulafx::TListeSatiriFx{QStringLiteral("YOK%1").arg(r), r % 3 ? QStringLiteral("Sonlandırıldı")
                                                                                    : QStringLiteral("Sonlandırılmadı"),
                                              r % 4 ? QString() : QStringLiteral("K")};
        for (int tur = 0; tur <= kRuns; ++tur)
            s.setAnswer(QStringLiteral("/medula/eczane/ReceteListe.jsp?r=%1").arg(tur),
                        medulafx::Sayfa(medulafx::ReceteListesiSayfasi(1, liste)));
        std::vector<double> liste20;
        for (int tur = 0; tur <= kRuns; ++tur) {
            const double ms = olc(f, s.url(QStringLiteral("/medula/eczane/ReceteListe.jsp?r=%1").arg(tur)));
            if (tur > 0)
                liste20.push_back(ms);
        }
        const QString plus = betik(f, QStringLiteral("document.getElementById('form1:tableExReceteList:20:tdtext1').innerText"));
        rapor(QStringLiteral("20-row list page coloured (first row \"%1\")").arg(plus), liste20, 150);
    }

    if (!seciciOlc(f, db, s))
        return 1;
    devamOlc(f, s);
} catch (const std::exception &e) {
    std::fprintf(stderr, "medula_bench: %s\n", e.what());
    return 1;
}
// The menu figure in a run of its own: the whole program started as the pharmacist starts it.
std::fflush(stdout);
QProcess menu;
menu.setProcessChannelMode(QProcess::ForwardedChannels);
menu.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--menu"), QStringLiteral("--runs"), QString::number(kRuns)});
if (!menu.waitForFinished(600000) || menu.exitStatus() != QProcess::NormalExit || menu.exitCode() != 0) {
    std::fprintf(stderr, "medula_bench: the menu run failed\n");
    return 1;
}
return 0;
}
