// The data transfer's interim copy next to its goal: the earlier program's
// database of 50,000 products, 2,000,000 stock movements and 30,000
// patients copied into kalmora_fb < 3 min (private copy of the file, the
// embedded engine's read and the typed COPY together). Printed, never
// asserted: median of the runs and the slowest beside it. Then the whole
// transfer ("Aktar" to the restart question: new database, copy, every
// built step, the switch) < 15 min, the same way.
//
// The EK-2D import next to its goals: "Aktar" in its window to "Aktarım
// Tamamlandı!" on a 12,000-line list against 50,000 products < 10 s and
// "Hepsine Kart Aç" for 1,000 lines < 10 s, the window's thread never held
// > 100 ms; and the prescription steps: a month of 1,700 uninvoiced
// prescriptions with 5,000 lines and their serials migrated < 60 s, their
// clean-up in the interim copy < 10 s.
//
// The move-over of a pharmacy (--only tasinma): the earlier program's file
// of about 92,000 rows (5,000 products, 2,000 patients, 300 doctors, 100
// accounts, 50 institutions, 20,000 prescriptions, 2,000 of them to bring
// over) from "Aktar" to the switch < 60 s, median of --runs with the slowest
// beside it, and each run's slowest steps.
//
// The transfer window next to its goals (--only pencere): on the CI
// fixture "Aktar" to the window's end < 30 s, the gauges moving at least
// twice a second (longest still gauge <= 500 ms) and the window's thread
// never held > 100 ms; on the volume file "Durdur" pressed during the copy
// and during the product step (from its caption on, while its opening query
// runs or its rows go), the run ended within 2 s.
//
//   transfer_bench [--runs n] [--products n] [--copy-runs n] [--transfer-runs n] [--log] [--sql]
//                  [--only kopya|ek2d|recete|pencere|gosterge|durdur|tasinma]
//
// --only pencere: the window's figures (gosterge: those on the CI fixture
// alone; durdur: the "Durdur" ones on the volume file alone).
//
// --sql (with tasinma): the object layer's statements of each run's slowest
// steps, counted by their text.
//
// Each whole transfer also times its own interim copy (the private copy of
// the file, then the read and COPY into kalmora_fb, the schema build between
// them left out), so --copy-runs 0 still gives the copy's figure.
//
// The volume file is generated once beside the program and kept
// (transfer_volume_<products>.fdb); runs on a private PostgreSQL cluster of
// the test harness.

#include "bench/PharmacyDataGenerator.h"
#include "common/Interaction.h"
#include "common/TextCodec.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/EntityModel.h"
#include "data/Hasta.h"
#include "data/ParametreService.h"
#include "db/PgArchive.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/harness/RecordingInteraction.h"
#include "transfer/AraVeritabani.h"
#include "transfer/DataAktarim.h"
#include "transfer/DataAktarimCalistirici.h"
#include "transfer/ReceteAktarimi.h"
#include "transfer/forms/FDataAktarimMain.h"
#include "transfer/forms/FEk2D.h"
#include "transfer/FirebirdVeritabani.h"
#include "tests/harness/FbFixture.h"
#include "tests/db/ClusterSettings.h"
#include "tests/harness/TestCluster.h"

#include <QApplication>
#include <QLabel>
#include <QMutex>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <vector>


namespace {

void yaz(const char *aAd, std::vector<double> aSaniye, const char *aHedef)
{
    std::sort(aSaniye.begin(), aSaniye.end());
    std::printf("%s: median %.2f s, slowest %.2f s (goal %s, %zu runs)\n", aAd, aSaniye[aSaniye.size() / 2],
                aSaniye.back(), aHedef, aSaniye.size());
    std::fflush(stdout);
}

// A line of the public list with its fields at their places.
QString ek2dSatiri(const QString &aBarkod1, const QString &aAdi, const QString &aBarkod2, const QString &aBarkod3,
                   const QString &aKod, const QString &aOran)
{
    QString s(198, u' ');
    s.replace(8, 13, aBarkod1.leftJustified(13, u' ', true));
    s.replace(26, 35, aAdi.leftJustified(35, u' ', true));
    s.replace(97, 13, aBarkod2.leftJustified(13, u' ', true));
    s.replace(112, 13, aBarkod3.leftJustified(13, u' ', true));
    s.replace(127, 5, aKod.leftJustified(5, u' ', true));
    s.replace(193, 5, aOran.leftJustified(5, u' ', true));
    return s;
}

QString ean13(qint64 aGovde)
{
    const QString g = QStringLiteral("%1").arg(aGovde, 12, 10, QLatin1Char('0'));
    int t = 0;
    for (int i = 0; i < 12; ++i)
        t += (g.at(i).unicode() - u'0') * (i % 2 ? 3 : 1);
    return g + QString::number((10 - t % 10) % 10);
}

// The longest time the window's thread went without running its timer.
struct TTikTak {
    QTimer Zaman;
    QElapsedTimer Son;
    qint64 EnUzun = 0;
    TTikTak()
    {
        Zaman.setInterval(5);
        QObject::connect(&Zaman, &QTimer::timeout, [this] {
            EnUzun = std::max(EnUzun, Son.restart());
        });
        Son.start();
        Zaman.start();
    }
};

// One press of aDugme until the message aMesaj shows; seconds, and the window's longest hold.
double bas(QPushButton *aDugme, const std::shared_ptr<kalmora::test::TInteractionRecord> &aKayit,
           const QString &aMesaj, qint64 &aEnUzun)
{
    aKayit->Entries.clear();
    aKayit->Answers = {mrYes};
    const auto geldi = [&] {
        for (const auto &e : aKayit->Entries)
            if (e.Kind == QLatin1String("message") && e.Text.startsWith(aMesaj))
                return true;
        return false;
    };
    TTikTak tik;
    QElapsedTimer t;
    t.start();
    aDugme->click();
    const auto hata = [&] {
        for (const auto &e : aKayit->Entries)
            if (e.Kind == QLatin1String("message") && e.Title == QLatin1String("Hata"))
                return true;
        return false;
    };
    while (!geldi()) {
        if (t.elapsed() > 600000 || hata()) {
            std::printf("no \"%s\": %s\n", qPrintable(aMesaj),
                        qPrintable(aKayit->Texts(QStringLiteral("message")).join(u'\n')));
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const double s = t.elapsed() / 1000.0;
    aEnUzun = std::max(aEnUzun, tik.EnUzun);
    return s;
}

void ek2dOlc(int aRuns)
{
    RegisterEntityModel();
    QString ad;
    QSqlDatabase db = kalmora::test::objectsDatabase(99, &ad);
    kalmora::bench::PharmacyVolume hacim;
    hacim.productsOnly = true;
    kalmora::bench::GeneratePharmacyData(db, hacim, kalmora::bench::PrintedProgress());
    // 12,000 lines: 11,000 found by barcode 1, 1,000 only by barcode 3; the
    // equivalent codes in threes.
    QStringList satirlar;
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT ID, BARKOD_1, URUN_ADI FROM STOK WHERE coalesce(BARKOD_1, '') <> '' ORDER BY ID LIMIT 12000"));
        int i = 0;
        while (q.next()) {
            const QString barkod = q.value(1).toString();
            const QString kod = QStringLiteral("E%1").arg(i / 3, 4, 10, QLatin1Char('0'));
            const QString oran = QStringLiteral("%%1,5").arg(i % 40);
            if (i < 11000)
                satirlar << ek2dSatiri(barkod, q.value(2).toString(), {}, {}, kod, oran);
            else
                satirlar << ek2dSatiri(ean13(990000000000 + i), QStringLiteral("?"), ean13(991000000000 + i), barkod, kod, oran);
            ++i;
        }
    }
    QTemporaryDir klasor;
    const auto dosya = [&](const QString &aAd, const QStringList &aSatirlar) {
        QFile f(klasor.filePath(aAd));
        f.open(QIODevice::WriteOnly);
        f.write(TextCodec::toWindows1254(aSatirlar.join(QStringLiteral("\r\n"))));
        return f.fileName();
    };
    const QString liste = dosya(QStringLiteral("liste.prn"), satirlar);
    // 1,000 new products for "Hepsine Kart Aç".
    QStringList yeni;
    for (int i = 0; i < 1000; ++i)
        yeni << ek2dSatiri(ean13(995000000000 + i), QStringLiteral("YENİ ÜRÜN %1").arg(i), {}, {}, {}, QStringLiteral("10"));
    const QString yeniListe = dosya(QStringLiteral("yeni.prn"), yeni);
    {
        kalmora::orm::Connection c(db);
        kalmora::orm::ObjectManager m(c);
        // The group for imported products: a medicine group.
        kalmora::test::exec(db, QStringLiteral("INSERT INTO STOK_URUN_GRUBU (ID, ADI, KDV_ORANI, STOK_TIPI, KAR_ORANI, "
                                               "ROW_VERSION) VALUES (990000, 'AKTARILAN', 10, 1, 25, 1)"));
        const int grup = 990000;
        TEczaneParametreleriService(m).UpdateParametre([grup](TEczaneParametreleri &p) { p.AktarUrunGrubuID = grup; });
    }
    auto kayit = std::make_shared<kalmora::test::TInteractionRecord>();
    Tools::TInteractionScope etkilesim(std::make_unique<kalmora::test::TRecordingInteraction>(kayit));
    const QString dizesi = kalmora::test::clusterSettings(ad).GetConnectionString();
    std::vector<double> aktar, kart;
    qint64 enUzunAktar = 0, enUzunKart = 0;
    for (int r = 0; r < aRuns; ++r) {
        {
            TFEk2D w;
            w.SetBaglantiDizesi(dizesi);
            w.SetVeriKlasoru(klasor.path());
            w.SetFileName(liste);
            w.show();
            aktar.push_back(bas(w.btnStart, kayit, QStringLiteral("Aktarım Tamamlandı!"), enUzunAktar));
        }
        {
            TFEk2D w;
            w.SetBaglantiDizesi(dizesi);
            w.SetVeriKlasoru(klasor.path());
            w.SetFileName(yeniListe);
            w.show();
            qint64 yok = 0;
            bas(w.btnStart, kayit, QStringLiteral("Aktarım sırasında"), yok);
            kart.push_back(bas(w.btnNewKart, kayit, QStringLiteral("İşlem Tamamlandı!"), enUzunKart));
        }
        QSqlQuery sil(db);
        sil.exec(QStringLiteral("DELETE FROM STOK WHERE BARKOD_1 LIKE '995%'"));
        std::printf("run %d: Aktar %.2f s, Hepsine Kart Aç %.2f s\n", r + 1, aktar.back(), kart.back());
        std::fflush(stdout);
    }
    yaz("EK-2D \"Aktar\" to \"Aktarım Tamamlandı!\" (12,000 lines, 50,000 products)", aktar, "< 10 s");
    std::printf("  window's thread held at most %lld ms (goal <= 100 ms)\n", enUzunAktar);
    yaz("EK-2D \"Hepsine Kart Aç\" (1,000 lines)", kart, "< 10 s");
    std::printf("  window's thread held at most %lld ms (goal <= 100 ms)\n", enUzunKart);
    TAppManager::FreeInstance();
}

// A month of the earlier program's uninvoiced prescriptions: 1,700 of
// them over 500 patients with 5,000 lines over 2,000 products, every
// second line with a serial of its own.
void receteVerisi(QSqlDatabase &db, int &aFisId)
{
    kalmora::orm::Connection c(db);
    kalmora::orm::ObjectManager m(c);
    const auto sql = [&db](const QString &aSql, const QVariantList &aDegerler = {}) {
        kalmora::test::exec(db, aSql, aDegerler);
    };
    sql(QStringLiteral("INSERT INTO STOK_URUN_GRUBU (ID, ADI, KDV_ORANI, STOK_TIPI, KAR_ORANI, ROW_VERSION) "
                       "VALUES (900000, 'İLAÇ', 10, 1, 25, 1)"));
    sql(QStringLiteral("INSERT INTO STOK (ID, ROW_VERSION, BARKOD_1, URUN_ADI, STOK_TIPI, DURUM, ICADEDI, KDV_ORANI, "
                       "URUN_GRUBU_ID, FB_ID) SELECT 900000 + g, 1, '869' || lpad(g::text, 10, '0'), 'İLAÇ ' || g, 1, 'T', 1, 10, "
                       "900000, g FROM generate_series(1, 2000) g"));
    sql(QStringLiteral("INSERT INTO STOK_FIS (ID, ROW_VERSION, FIS_TIPI, TARIH, NO) VALUES (900000, 1, ?, LOCALTIMESTAMP, 'DEVIR')"),
        {int(sftHizliStokGirisi)});
    aFisId = 900000;
    for (const char *key : {"TRecete.sftReceteliSatis"})
        sql(QStringLiteral("INSERT INTO KAYIT_NUMARASI (ID, ANAHTAR, ON_EK, TOPLAM_UZUNLUK, SON_NUMARA, SIFIRLA_DOLDUR, ROW_VERSION) "
                           "VALUES (900000, ?, 'R', 8, 0, 'T', 1)"),
            {QString::fromLatin1(key)});
    {
        auto t = c.BeginTransaction();
        for (int i = 1; i <= 500; ++i) {
            auto h = std::make_unique<THasta>(QStringLiteral("BH%1").arg(i), QStringLiteral("HASTA"), QString::number(i));
            h->SetFbId(i);
            m.Save(std::move(h));
        }
        t->Commit();
    }
    const QDate bugun = QDate::currentDate();
    const QDate ayBasi(bugun.year(), bugun.month(), 1);
    const int gun = ayBasi.daysTo(bugun) + 1;
    sql(QStringLiteral("INSERT INTO kalmora_fb.RECKART (ID, RECTARIHI, ISLEMTARIHI, FATURAID, HASTAKARTID, SGKISLEMNO, ISSGK, "
                       "TCKIMNO, TESLIMTCKIMNO, HASTATIPI, KAPSAMTURU, RECETETIPI, ECZODEMETUTAR) "
                       "SELECT g, ?::date + (g % ?), ?::date + (g % ?), -1, 1 + g % 500, 'SGK' || g, 1, '1' || lpad(g::text, 10, '0'), "
                       "'1' || lpad(g::text, 10, '0'), 0, 1, 0, 5 FROM generate_series(1, 1700) g"),
        {ayBasi, gun, ayBasi, gun});
    sql(QStringLiteral("INSERT INTO kalmora_fb.STOKHAR (ID, ISLEMYERI, ISLEMNO, URUNKARTID, RAFAGIRENCIKAN, DEPOYAGIRENCIKAN, FIYAT, "
                       "ISLEMTARIHI) SELECT g, 23, 1 + g % 1700, 1 + g % 2000, 1, 0, 20, ? FROM generate_series(1, 5000) g"),
        {bugun});
    sql(QStringLiteral("INSERT INTO kalmora_fb.STK_SERI (ID, STOKKARTID, BARKOD, SERINO, PARTINO, MIADTARIHI, DURUM, ISMIAD, ISGECICI) "
                       "SELECT g, 1 + g % 2000, '869' || lpad((1 + g % 2000)::text, 10, '0'), 'SN' || g, 'P' || g, DATE '2029-01-31', "
                       "2, 0, 0 FROM generate_series(2, 5000, 2) g"));
    sql(QStringLiteral("INSERT INTO kalmora_fb.STK_SERIHAR (ID, SERIID, ISLEMYERI, FISID, FISHARID, STOKKARTID, DURUM, ISGECICI) "
                       "SELECT g, g, 23, 1 + g % 1700, g, 1 + g % 2000, 2, 0 FROM generate_series(2, 5000, 2) g"));
}

// The whole move-over of the size, each run into the program's
// database of the cluster (the database it replaces dropped after it).
int tasinmaOlc(int aRuns, const QString &aKlasor, bool aLog, bool aSql)
{
    kalmora::test::firebirdKilitKlasoru();
    const QString file = QDir(aKlasor).filePath(QStringLiteral("transfer_tasinma.fdb"));
    if (!QFileInfo::exists(file)) {
        QElapsedTimer t;
        t.start();
        kalmora::test::eskiProgramTasinmaVeritabani(file);
        std::printf("move-over file generated in %.1f s: %s\n", t.elapsed() / 1000.0, qPrintable(file));
    }
    qint64 satirlar = 0;
    {
        TFirebirdVeritabani fb(file);
        for (const QString &t : fb.Tablolar())
            satirlar += fb.SatirSayisi(t);
    }
    QString program;
    {
        QSqlDatabase p = kalmora::test::freshDatabase(QStringLiteral("program"), &program);
        p.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("program"));
    const TConnectionConfiguration settings = kalmora::test::clusterSettings(program);
    std::vector<double> whole;
    for (int r = 0; r < aRuns; ++r) {
        TDataAktarim aktarim;
        aktarim.SetVarsayilanUrunGrubu(QStringLiteral("İLAÇ"));
        QElapsedTimer t;
        // Each step's time, by its caption.
        QList<QPair<QString, qint64>> adimlar;
        // With --sql, the statements of the object layer per step, by their
        // text (values apart): where a step's time goes.
        QHash<QString, QHash<QString, int>> cumleler;
        QString adim;
        QMutex kilit;
        const int kanca = aSql ? kalmora::orm::Connection::AddProgramStatementHook([&](const QString &aCumle, const QVariantList &) {
            // A load is named by its table, the column list being the same for all.
            static const QRegularExpression kaynak(QStringLiteral("^SELECT t0\\..* FROM (\\S+) t0(.{0,60})"));
            const QRegularExpressionMatch y = kaynak.match(aCumle);
            const QString anahtar = y.hasMatch() ? QStringLiteral("SELECT … FROM ") + y.captured(1) + y.captured(2)
                                                 : aCumle.left(110);
            QMutexLocker l(&kilit);
            ++cumleler[adim][anahtar.simplified()];
        })
                               : -1;
        TDataAktarim::TGeriBildirim geri;
        geri.AdimBasligi = [&](const QString &aBaslik) {
            adimlar.append({aBaslik, t.elapsed()});
            QMutexLocker l(&kilit);
            if (!aBaslik.isEmpty())
                adim = aBaslik;
        };
        aktarim.SetGeriBildirim(std::move(geri));
        t.start();
        QString eski;
        try {
            eski = TDataAktarimCalistirici::Calistir(settings, file, aktarim);
        } catch (const std::exception &e) {
            std::printf("move-over run %d failed: %s\n%s\n", r + 1, e.what(),
                        qPrintable(aktarim.Log().mid(qMax<qsizetype>(0, aktarim.Log().size() - 5)).join(u'\n')));
            return 1;
        }
        const qint64 son = t.elapsed();
        whole.push_back(son / 1000.0);
        if (!eski.isEmpty())
            TPgArchive::DropDatabaseIfExists(settings, eski);
        QList<QPair<qint64, QString>> sureler;
        for (qsizetype i = 0; i < adimlar.size(); ++i) {
            const qint64 bitis = i + 1 < adimlar.size() ? adimlar.at(i + 1).second : son;
            if (!adimlar.at(i).first.isEmpty())
                sureler.append({bitis - adimlar.at(i).second, adimlar.at(i).first});
        }
        std::sort(sureler.begin(), sureler.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        QStringList enUzun;
        for (qsizetype i = 0; i < std::min<qsizetype>(4, sureler.size()); ++i)
            enUzun << QStringLiteral("%1 %2 s").arg(sureler.at(i).second).arg(sureler.at(i).first / 1000.0, 0, 'f', 1);
        std::printf("move-over run %d: %.1f s (slowest steps: %s)\n", r + 1, whole.back(), qPrintable(enUzun.join(QStringLiteral(", "))));
        if (aSql) {
            kalmora::orm::Connection::RemoveProgramStatementHook(kanca);
            for (qsizetype i = 0; i < std::min<qsizetype>(4, sureler.size()); ++i) {
                const QHash<QString, int> &c = cumleler.value(sureler.at(i).second);
                QList<QPair<int, QString>> sirali;
                int hepsi = 0;
                for (auto it = c.cbegin(); it != c.cend(); ++it) {
                    sirali.append({it.value(), it.key()});
                    hepsi += it.value();
                }
                std::sort(sirali.begin(), sirali.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
                std::printf("  %s: %d statements\n", qPrintable(sureler.at(i).second), hepsi);
                for (qsizetype j = 0; j < std::min<qsizetype>(25, sirali.size()); ++j)
                    std::printf("    %7d  %s\n", sirali.at(j).first, qPrintable(sirali.at(j).second));
            }
        }
        if (aLog)
            std::printf("%s\n", qPrintable(aktarim.Log().join(u'\n')));
        std::fflush(stdout);
    }
    std::sort(whole.begin(), whole.end());
    std::printf("move-over (%lld old rows): median %.1f s, slowest %.1f s (goal < 60 s, %d runs)\n", satirlar,
                whole[whole.size() / 2], whole.back(), aRuns);
    return 0;
}

void receteOlc(int aRuns)
{
    RegisterEntityModel();
    std::vector<double> aktar, sil;
    for (int r = 0; r < aRuns; ++r) {
        QString ad;
        QSqlDatabase db = kalmora::test::objectsDatabase(99, &ad);
        int fis = 0;
        receteVerisi(db, fis);
        {
            kalmora::orm::Connection c(db);
            kalmora::orm::ObjectManager m(c);
            TReceteAktarimi::TOrtam o;
            o.Db = db;
            o.Manager = &m;
            o.HizliStokFisId = fis;
            TReceteAktarimi a(o);
            QElapsedTimer t;
            t.start();
            a.ReceteleriAktar();
            aktar.push_back(t.elapsed() / 1000.0);
            t.restart();
            a.AktarilanReceteleriSil();
            sil.push_back(t.elapsed() / 1000.0);
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT (SELECT count(*) FROM RECETE), (SELECT count(*) FROM SERI_MIAD_HAREKET), "
                                  "(SELECT count(*) FROM kalmora_fb.RECKART)"));
            q.next();
            std::printf("run %d: migrated %.2f s (%d prescriptions, %d serial movements), clean-up %.2f s (%d left)\n", r + 1,
                        aktar.back(), q.value(0).toInt(), q.value(1).toInt(), sil.back(), q.value(2).toInt());
            std::fflush(stdout);
        }
        db.close();
        TAppManager::FreeInstance();
    }
    yaz("prescriptions migrated (1,700 prescriptions, 5,000 lines, 2,500 serials)", aktar, "< 60 s");
    yaz("their clean-up in kalmora_fb", sil, "< 10 s");
}

// Answers the transfer window's questions and messages ("Evet", "Tamam")
// as they come, and keeps what they said.
struct TCevaplayici {
    QTimer Zaman;
    QStringList Gorulen;
    TCevaplayici()
    {
        Zaman.setInterval(20);
        QObject::connect(&Zaman, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *m = qobject_cast<QMessageBox *>(w);
                if (!m || !m->isVisible())
                    continue;
                Gorulen << m->windowTitle() + u'|' + m->text();
                for (QAbstractButton *b : m->buttons())
                    if (b->text() == QLatin1String("Evet") || b->text() == QLatin1String("Tamam")) {
                        b->click();
                        break;
                    }
            }
        });
        Zaman.start();
    }
    bool Hata() const
    {
        return std::any_of(Gorulen.begin(), Gorulen.end(), [](const QString &g) { return g.startsWith(QLatin1String("Hata|")); });
    }
};

// The gauges and captions of the window as one picture; the longest time
// it stayed the same while the run worked.
struct TGostergeIzi {
    QTimer Zaman;
    QElapsedTimer Son;
    qint64 EnUzun = 0;
    qint64 Degisim = 0;
    QString Onceki;
    QString EnUzunNerede; // the picture that stayed longest
    explicit TGostergeIzi(TFDataAktarimMain &w)
    {
        Zaman.setInterval(10);
        QObject::connect(&Zaman, &QTimer::timeout, [this, &w] {
            const QString simdi = QStringLiteral("%1 %2 %3 %4 %5 %6")
                                      .arg(w.pbFirebirdInfo->value())
                                      .arg(w.pbFirebirdTotal->value())
                                      .arg(w.pbSQLInfo->value())
                                      .arg(w.pbSQLTotal->value())
                                      .arg(w.lblFirebirdTable->text(), w.lblSQLTable->text());
            if (simdi != Onceki) {
                if (const qint64 gecen = Son.restart(); gecen > EnUzun) {
                    EnUzun = gecen;
                    EnUzunNerede = Onceki;
                }
                Onceki = simdi;
                ++Degisim;
            }
        });
        Son.start();
        Zaman.start();
    }
};

// A transfer window on aDosya, checked and ready for "Aktar".
std::unique_ptr<TFDataAktarimMain> hazirPencere(const TConnectionConfiguration &aAyarlar, const QString &aDosya)
{
    auto w = std::make_unique<TFDataAktarimMain>(aAyarlar, aDosya);
    w->show();
    QElapsedTimer t;
    t.start();
    while (!w->btnStart->isEnabled()) {
        if (t.elapsed() > 120000) {
            std::printf("the window did not accept %s\n", qPrintable(aDosya));
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return w;
}

// Runs events until aBitti or aSinir ms; false on the limit.
template <class F>
bool bekle(F aBitti, qint64 aSinir)
{
    QElapsedTimer t;
    t.start();
    while (!aBitti()) {
        if (t.elapsed() > aSinir)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void pencereOlc(int aRuns, const QString &aHacimDosyasi, bool aCi = true)
{
    QTemporaryDir klasor;
    const QString ci = klasor.filePath(QStringLiteral("Eczane.fdb"));
    kalmora::test::eskiProgramVeritabani(ci);
    QString ad;
    {
        QSqlDatabase p = kalmora::test::freshDatabase(QStringLiteral("pencere"), &ad);
        p.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pencere"));
    const TConnectionConfiguration ayarlar = kalmora::test::clusterSettings(ad);
    // The databases a run replaced, dropped between runs.
    const auto eskileriSil = [&] {
        QStringList adlar;
        {
            QSqlDatabase db = kalmora::test::connect(QStringLiteral("postgres"), QStringLiteral("eskiler"));
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT datname FROM pg_database WHERE starts_with(datname, '%1_')").arg(ad.left(30).toLower()));
            while (q.next())
                adlar << q.value(0).toString();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("eskiler"));
        for (const QString &e : adlar)
            TPgArchive::DropDatabaseIfExists(ayarlar, e);
    };

    std::vector<double> sureler, durgun, tutulan;
    qint64 degisimler = 0;
    double toplamSure = 0;
    for (int r = 0; r < (aCi ? aRuns : 0); ++r) {
        auto w = hazirPencere(ayarlar, ci);
        TCevaplayici cevap;
        TTikTak tik;
        QElapsedTimer t;
        t.start();
        w->btnStart->click();
        TGostergeIzi iz(*w);
        const bool bitti = bekle([&] { return w->result() == QDialog::Accepted || cevap.Hata(); }, 600000);
        const double s = t.elapsed() / 1000.0;
        if (!bitti || cevap.Hata()) {
            std::printf("window run %d did not end well: %s\n", r + 1, qPrintable(cevap.Gorulen.join(u'\n')));
            std::exit(1);
        }
        sureler.push_back(s);
        durgun.push_back(iz.EnUzun);
        tutulan.push_back(tik.EnUzun);
        degisimler += iz.Degisim;
        toplamSure += s;
        std::printf("window run %d: %.2f s, gauges still at most %lld ms (at \"%s\"; %lld changes), thread held at most %lld ms\n",
                    r + 1, s, iz.EnUzun, qPrintable(iz.EnUzunNerede), iz.Degisim, tik.EnUzun);
        std::fflush(stdout);
        w.reset();
        eskileriSil();
        TAppManager::FreeInstance();
    }
    if (!sureler.empty()) {
        yaz("transfer window, CI fixture: \"Aktar\" to the window's end", sureler, "< 30 s");
        std::sort(durgun.begin(), durgun.end());
        std::sort(tutulan.begin(), tutulan.end());
        std::printf("  longest still gauge: median %.0f ms, slowest %.0f ms (goal <= 500 ms, twice a second); %.1f changes a second\n",
                    durgun[durgun.size() / 2], durgun.back(), degisimler / toplamSure);
        std::printf("  window's thread held: median %.0f ms, slowest %.0f ms (goal <= 100 ms)\n", tutulan[tutulan.size() / 2],
                    tutulan.back());
        std::fflush(stdout);
    }

    if (aHacimDosyasi.isEmpty())
        return;
    // "Durdur" on the volume file: during the copy (a few seconds in, a
    // different moment each run) and during the product step.
    for (const bool adimda : {false, true}) {
        std::vector<double> durma, tutulanD;
        const int n = aRuns;
        for (int r = 0; r < n; ++r) {
            auto w = hazirPencere(ayarlar, aHacimDosyasi);
            TCevaplayici cevap;
            TTikTak tik;
            w->btnStart->click();
            bool hazir = false;
            // In the product step: from its caption on (its opening query
            // over the movements runs first), a different moment each run.
            if (adimda)
                hazir = bekle([&, bas = qint64(-1)]() mutable {
                    if (w->lblSQLTable->text() != QStringLiteral("Ürün"))
                        return false;
                    if (bas < 0)
                        bas = QDateTime::currentMSecsSinceEpoch();
                    return QDateTime::currentMSecsSinceEpoch() - bas >= 500 * r;
                }, 900000);
            else
                hazir = bekle([&, bas = QDateTime::currentMSecsSinceEpoch()] {
                    return w->pbFirebirdInfo->value() > 0 && QDateTime::currentMSecsSinceEpoch() - bas > 3000 + 1500 * r;
                }, 900000);
            if (!hazir) {
                std::printf("\"Durdur\" run %d: the run did not reach its point: %s\n", r + 1,
                            qPrintable(cevap.Gorulen.join(u'\n')));
                std::exit(1);
            }
            const QString nerede = adimda ? w->lblSQLTable->text() : w->lblFirebirdTable->text();
            QElapsedTimer t;
            t.start();
            w->btnDurdur->click();
            if (!bekle([&] { return !w->Calisiyor(); }, 900000)) {
                std::printf("\"Durdur\" run %d: the run did not end\n", r + 1);
                std::exit(1);
            }
            durma.push_back(t.elapsed() / 1000.0);
            tutulanD.push_back(tik.EnUzun);
            std::printf("\"Durdur\" %s run %d: ended in %.2f s (at \"%s\"), thread held at most %lld ms\n",
                        adimda ? "in the product step" : "in the copy", r + 1, durma.back(),
                        qPrintable(nerede), tik.EnUzun);
            std::fflush(stdout);
            bekle([&] { return cevap.Hata(); }, 5000);
            w.reset();
            eskileriSil();
            TAppManager::FreeInstance();
        }
        yaz(adimda ? "\"Durdur\" in the product step to the run's end" : "\"Durdur\" in the copy to the run's end", durma,
            "< 2 s");
        std::sort(tutulanD.begin(), tutulanD.end());
        std::printf("  window's thread held: median %.0f ms, slowest %.0f ms (goal <= 100 ms)\n",
                    tutulanD[tutulanD.size() / 2], tutulanD.back());
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 7;
    int products = 50000;
    int transferRuns = -1; // as many as --runs
    int copyRuns = -1;     // the same
    const bool log = QCoreApplication::arguments().contains(QStringLiteral("--log")); // each run's step log
    QString only;
    const QStringList a = app.arguments();
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a.at(i) == QLatin1String("--runs"))
            runs = qMax(1, a.at(i + 1).toInt());
        if (a.at(i) == QLatin1String("--products"))
            products = qMax(1, a.at(i + 1).toInt());
        if (a.at(i) == QLatin1String("--copy-runs"))
            copyRuns = qMax(0, a.at(i + 1).toInt());
        if (a.at(i) == QLatin1String("--transfer-runs"))
            transferRuns = qMax(0, a.at(i + 1).toInt());
        if (a.at(i) == QLatin1String("--only"))
            only = a.at(i + 1);
    }
    if (only == QLatin1String("tasinma"))
        return tasinmaOlc(runs, app.applicationDirPath(), log, a.contains(QStringLiteral("--sql")));
    if (only.isEmpty() || only == QLatin1String("ek2d"))
        ek2dOlc(runs);
    if (only.isEmpty() || only == QLatin1String("recete"))
        receteOlc(runs);
    if (only == QLatin1String("gosterge")) {
        // The CI window's gauges and thread alone.
        kalmora::test::firebirdKilitKlasoru();
        pencereOlc(runs, QString());
        return 0;
    }
    if (!only.isEmpty() && only != QLatin1String("kopya") && only != QLatin1String("pencere") && only != QLatin1String("durdur"))
        return 0;
    kalmora::test::firebirdKilitKlasoru();
    const QString file = QDir(app.applicationDirPath()).filePath(QStringLiteral("transfer_volume_%1.fdb").arg(products));
    if (!QFileInfo::exists(file)) {
        QElapsedTimer t;
        t.start();
        kalmora::test::eskiProgramVeritabani(file, products);
        std::printf("volume file generated in %.1f s: %s\n", t.elapsed() / 1000.0, qPrintable(file));
    }
    if (only.isEmpty() || only == QLatin1String("pencere") || only == QLatin1String("durdur"))
        pencereOlc(runs, file, only != QLatin1String("durdur"));
    if (only == QLatin1String("pencere") || only == QLatin1String("durdur"))
        return 0;
    if (copyRuns < 0)
        copyRuns = runs;
    QSqlDatabase db = kalmora::test::freshDatabase(QStringLiteral("bench"));
    std::vector<double> seconds;
    qint64 rows = 0;
    for (int r = 0; r < copyRuns; ++r) {
        QElapsedTimer t;
        t.start();
        TFirebirdVeritabani fb(file);
        TAraVeritabani::Kopyala(fb, db);
        seconds.push_back(t.elapsed() / 1000.0);
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT (SELECT count(*) FROM kalmora_fb.stokhar) + (SELECT count(*) FROM kalmora_fb.stok) "
                              "+ (SELECT count(*) FROM kalmora_fb.hasta)"));
        rows = q.next() ? q.value(0).toLongLong() : 0;
        std::printf("run %d: %.1f s\n", r + 1, seconds.back());
        std::fflush(stdout);
    }
    if (!seconds.empty()) {
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        std::printf("copy into kalmora_fb (%d products, %lld rows of STOK/STOKHAR/HASTA): median %.1f s, slowest %.1f s "
                    "(goal < 180 s, %zu runs)\n",
                    products, rows, sorted[sorted.size() / 2], sorted.back(), sorted.size());
    }

    // The whole transfer into the program's database of the cluster; the
    // database it replaces is dropped after each run.
    if (transferRuns < 0)
        transferRuns = runs;
    if (transferRuns == 0)
        return 0;
    QString program;
    {
        QSqlDatabase p = kalmora::test::freshDatabase(QStringLiteral("program"), &program);
        p.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("program"));
    const TConnectionConfiguration settings = kalmora::test::clusterSettings(program);
    std::vector<double> whole, copies;
    for (int r = 0; r < transferRuns; ++r) {
        TDataAktarim aktarim;
        aktarim.SetVarsayilanUrunGrubu(QStringLiteral("İLAÇ"));
        QElapsedTimer t;
        // The run's own copy: start to the new database (the private file
        // copy and its check), then the interim preparation.
        qint64 dosyaKopyasi = -1, hazirlikBasi = -1, hazirlikSonu = -1;
        TDataAktarim::TGeriBildirim geri;
        geri.Log = [&](const QString &aSatir) {
            if (dosyaKopyasi < 0 && aSatir.contains(QStringLiteral("Yeni veritabanı oluşturuluyor")))
                dosyaKopyasi = t.elapsed();
            else if (aSatir.endsWith(QStringLiteral("Ara veritabanı hazırlanıyor")))
                hazirlikBasi = t.elapsed();
            else if (aSatir.endsWith(QStringLiteral("Ara veritabanı hazır")))
                hazirlikSonu = t.elapsed();
        };
        aktarim.SetGeriBildirim(std::move(geri));
        t.start();
        QString eski;
        try {
            eski = TDataAktarimCalistirici::Calistir(settings, file, aktarim);
        } catch (const std::exception &e) {
            std::printf("transfer run %d failed: %s\n%s\n", r + 1, e.what(),
                        qPrintable(aktarim.Log().mid(qMax<qsizetype>(0, aktarim.Log().size() - 5)).join(u'\n')));
            return 1;
        }
        whole.push_back(t.elapsed() / 1000.0);
        if (dosyaKopyasi >= 0 && hazirlikBasi >= 0 && hazirlikSonu >= hazirlikBasi)
            copies.push_back((dosyaKopyasi + hazirlikSonu - hazirlikBasi) / 1000.0);
        if (!eski.isEmpty())
            TPgArchive::DropDatabaseIfExists(settings, eski);
        if (log)
            std::printf("%s\n", qPrintable(aktarim.Log().filter(QRegularExpression(QStringLiteral("^\\S+ \\S+ [^A-Z]*[A-ZÇĞİÖŞÜ]"))).join(u'\n')));
        std::printf("transfer run %d: %.1f s (its interim copy %.1f s)\n", r + 1, whole.back(),
                    copies.empty() ? -1.0 : copies.back());
        std::fflush(stdout);
    }
    std::sort(whole.begin(), whole.end());
    std::printf("whole transfer (%d products): median %.1f s, slowest %.1f s (goal < 900 s, %d runs)\n", products,
                whole[whole.size() / 2], whole.back(), transferRuns);
    if (!copies.empty()) {
        std::sort(copies.begin(), copies.end());
        std::printf("interim copy inside the whole transfer: median %.1f s, slowest %.1f s (goal < 180 s, %zu runs)\n",
                    copies[copies.size() / 2], copies.back(), copies.size());
    }
    return 0;
}
