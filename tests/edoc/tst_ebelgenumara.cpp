// E-document numbers on a real database: the day codes with tracking on and
// off, the dialog for old invoices, the parameter and refusal messages, one
// sequence per prefix for the issued and the sale invoices, the register's
// reservation (kept, freed, sent) and two connections reserving at once.

#include "EdocFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsText.h"
#include "data/EBelgeNumaraKaydi.h"
#include "edoc/EBelgeTools.h"
#include "invoice/FaturaService.h"

#include <QMutex>
#include <QThread>
#include <atomic>

using namespace edocfx;

namespace {

// The tests pass this day in as today, so document ages do not depend on the clock. The expected
// numbers contain 2026, so the year cannot be changed here alone.
const QDate kBugun(2026, 6, 30);

// Builds a parameter set in which each series is different, so the prefix of a number shows which
// field it came from. The two-letter series belong to tracking, where the day code supplies the
// third character; the three-letter ones are complete by themselves.
std::shared_ptr<TProgramParametreleri> seriler(bool takip)
{
    auto p = eBelgeParametreleri();
    p->FaturaNosunaGoreSeriNoTakibi = takip;
    p->EArsivBasSeri = QStringLiteral("ARS");
    p->EFaturaBasSeri = QStringLiteral("EFT");
    p->EArsivInternetBasSeri = QStringLiteral("INT");
    p->SgkBasSeri = QStringLiteral("SGK");
    p->GkkBasSeri = QStringLiteral("GKK");
    p->EArsivSahisBasSeri = QStringLiteral("XY");
    p->EFaturaSahisBasSeri = QStringLiteral("FS");
    p->EArsivIadeBasSeri = QStringLiteral("AI");
    p->EFaturaIadeBasSeri = QStringLiteral("FI");
    p->EArsivOzelKurumBasSeri = QStringLiteral("AK");
    p->EFaturaOzelKurumBasSeri = QStringLiteral("FK");
    p->EFaturaSGKKurumBasSeri = QStringLiteral("SK");
    p->EFaturaGKKKurumBasSeri = QStringLiteral("GX");
    return p;
}

} // namespace

// The slots share one database, so used numbers stay behind for the slots that follow. Tests that
// check exact sequence numbers therefore take a series of their own, such as ORT, RED, IKI or MIX;
// using one of these elsewhere would shift the expected numbers.
class TestEBelgeNumara : public QObject {
    Q_OBJECT

    EdocDb d;
    int depoId = 0;

    // A sent (or unsent) sale-side invoice row with that number.
    void SatisFaturasi(const QString &no, const QDateTime &tarih, bool gonderildi, TEBelgeTipi tip)
    {
        // The sale side splits a document over two tables: the number is on the receipt in
        // STOK_FIS, the e-document type and sent state in FATURA. Both rows are needed for the
        // invoice to count as a numbered e-document.
        const int id = d.Fis(int(sftAlisIadeFaturasi), tarih, depoId);
        d.Exec(QStringLiteral("UPDATE STOK_FIS SET NO = ? WHERE ID = ?"), {no, id});
        d.w->insert(QStringLiteral("FATURA"), QVariantMap{{"STOK_FIS_ID", id}, {"EBELGE_TIPI", int(tip)},
                                                          {"EBELGE_GONDERILDI", gonderildi ? "T" : "F"},
                                                          {"EBELGE_UUID", Tools::GenerateUUID()}});
    }
    // A stored, sent issued invoice numbered aNumara.
    int GonderilmisResmi(TResmiFaturaService &s, const QString &aNumara, const QDateTime &tarih, TEBelgeTipi tip)
    {
        s.New(rftipSahis, rfktipHepsi);
        s.Entity()->SetCari(s.FindCariBaseByID(d.hastaId));
        s.Entity()->SetTarih(tarih);
        s.Entity()->SetEBelgeTipi(tip);
        s.Save();
        // Writes the given number instead of drawing the next one, which lets a test start a
        // series at any point, for example at 999999999.
        s.EBelgeGonderildiKaydet(*s.Entity(), aNumara, Tools::GenerateUUID());
        return s.Entity()->Id();
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenEdoc();
        depoId = d.Depo(QStringLiteral("NUMARA DEPO"))->Id();
    }
    void cleanupTestCase() { d.CloseShared(); }

    void dayCodes_data()
    {
        QTest::addColumn<bool>("takip");
        QTest::addColumn<int>("gun");
        QTest::addColumn<QString>("sonEk");
        // With tracking the code has 35 values: days 0 to 25 give A to Z, days 26 to 34 give 1 to
        // 9. From day 35 on there is none.
        QTest::newRow("tracking, today") << true << 0 << "A";
        QTest::newRow("tracking, 25 days") << true << 25 << "Z";
        QTest::newRow("tracking, 26 days") << true << 26 << "1";
        QTest::newRow("tracking, 34 days") << true << 34 << "9";
        QTest::newRow("tracking, 35 days") << true << 35 << "";
        // Without tracking an empty code has two meanings. Today it means that the full
        // three-letter series is used; from day 8 on it means that no code exists and the series
        // must be asked for. The caller has to tell them apart by the age.
        QTest::newRow("no tracking, today") << false << 0 << "";
        QTest::newRow("no tracking, 1 day") << false << 1 << "1";
        QTest::newRow("no tracking, 7 days") << false << 7 << "7";
        QTest::newRow("no tracking, 8 days") << false << 8 << "";
    }
    void dayCodes()
    {
        QFETCH(bool, takip);
        QFETCH(int, gun);
        QFETCH(QString, sonEk);
        QCOMPARE(EBelgeTools::GetSeriNoSonEk(gun, takip), sonEk);
    }

    void numberForms_data()
    {
        QTest::addColumn<QString>("numara");
        QTest::addColumn<bool>("gecerli");
        QTest::addColumn<bool>("gib");
        // A number is three characters of series, four digits of year and nine of sequence: ABC +
        // 2026 + 000000012.
        QTest::newRow("sixteen") << "ABC2026000000012" << true << true;
        QTest::newRow("fifteen") << "AB2026000000012" << false << false;
        QTest::newRow("seventeen") << "ABCD2026000000012" << false << false;
        // The length is right here, so this row covers the check that the last nine characters are
        // digits.
        QTest::newRow("letters in the sequence") << "ABC20260000000A2" << false << false;
        // The one row where the two checks differ: isFaturaNoValid accepts lower-case letters,
        // GibNumarasiGecerli does not.
        QTest::newRow("lower-case series") << "abc2026000000012" << true << false;
    }
    void numberForms()
    {
        QFETCH(QString, numara);
        QFETCH(bool, gecerli);
        QFETCH(bool, gib);
        QCOMPARE(EBelgeTools::isFaturaNoValid(numara), gecerli);
        QCOMPARE(EBelgeTools::GibNumarasiGecerli(numara), gib);
    }

    // The prefix of a document by its age: tracking on and off, the dialog
    // for what has no day code.
    void prefixes_data()
    {
        QTest::addColumn<bool>("takip");
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("kurumTipi");
        QTest::addColumn<int>("faturaTipi");
        QTest::addColumn<int>("gun");
        QTest::addColumn<QString>("onEk");
        QTest::addColumn<bool>("pencere");
        // Tracking appends the day code to the two-letter series: XY + A for today.
        QTest::newRow("tracking, person e-archive today") << true << int(ebtEArsiv) << 0 << int(ebftSahis) << 0 << "XYA" << false;
        QTest::newRow("tracking, 25 days") << true << int(ebtEArsiv) << 0 << int(ebftSahis) << 25 << "XYZ" << false;
        QTest::newRow("tracking, 26 days") << true << int(ebtEArsiv) << 0 << int(ebftSahis) << 26 << "XY1" << false;
        QTest::newRow("tracking, 34 days") << true << int(ebtEArsiv) << 0 << int(ebftSahis) << 34 << "XY9" << false;
        QTest::newRow("tracking, 35 days: the dialog") << true << int(ebtEArsiv) << 0 << int(ebftSahis) << 35 << "DLG" << true;
        // Three days is the fourth letter, so GX becomes GXD. The series comes from the
        // institution field, not from the person's.
        QTest::newRow("tracking, GKK e-invoice") << true << int(ebtEFatura) << int(rfktipGkk) << int(ebftGkk) << 3 << "GXD" << false;
        QTest::newRow("tracking, internet invoice: its own series")
            << true << int(ebtEArsivInternet) << 0 << int(ebftSahis) << 0 << "INT" << false;
        QTest::newRow("no tracking, today") << false << int(ebtEArsiv) << 0 << int(ebftSahis) << 0 << "ARS" << false;
        // Without tracking the day code replaces the third character of the series: ARS becomes
        // AR3. Appending it would make four characters and a number of seventeen.
        QTest::newRow("no tracking, 3 days") << false << int(ebtEArsiv) << 0 << int(ebftSahis) << 3 << "AR3" << false;
        QTest::newRow("no tracking, 7 days") << false << int(ebtEFatura) << 0 << int(ebftSahis) << 7 << "EF7" << false;
        QTest::newRow("no tracking, 8 days: the dialog, never 2 characters")
            << false << int(ebtEArsiv) << 0 << int(ebftSahis) << 8 << "DLG" << true;
        // The SGK series ignores the age. Under the rule for persons, 20 days would have led to
        // the dialog.
        QTest::newRow("no tracking, SGK 20 days: no day code")
            << false << int(ebtEFatura) << int(rfktipSgk) << int(ebftSgk) << 20 << "SGK" << false;
    }
    void prefixes()
    {
        QFETCH(bool, takip);
        QFETCH(int, tip);
        QFETCH(int, kurumTipi);
        QFETCH(int, faturaTipi);
        QFETCH(int, gun);
        QFETCH(QString, onEk);
        QFETCH(bool, pencere);
        int soruldu = 0;
        // Stands in for the dialog and counts its calls. It answers in lower case, while the rows
        // expect DLG, so the answer must be converted to upper case before it enters the number.
        // The registration is held in a local variable so that it lasts through the call below.
        THookRegistration kayit = EBelgeTools::SeriNoUret.Install([&](const QDateTime &) -> std::optional<QString> {
            ++soruldu;
            return QStringLiteral("dlg");
        });
        auto o = d.Yeni(seriler(takip));
        TFaturaService satis(*o.m);
        // The document date is gun days before kBugun. The oldest, 35 days, is 26 May 2026, so
        // every row stays within one year.
        const QString numara =
            EBelgeTools::GetFaturaNo(*o.s, satis, *seriler(takip), kBugun, QDateTime(kBugun.addDays(-gun), QTime(10, 0)),
                                     TEBelgeTipi(tip), TResmiFaturaKurumTipi(kurumTipi), TEBelgeFaturaTipi(faturaTipi));
        // Only the prefix is compared, since the sequence part depends on what earlier tests have
        // stored.
        QCOMPARE(numara.left(3), onEk);
        QCOMPARE(numara.size(), 16);
        QVERIFY(EBelgeTools::GibNumarasiGecerli(numara));
        // Also fails when the dialog is opened without need or asked twice for one document.
        QCOMPARE(soruldu, pencere ? 1 : 0);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("empty internet series")
            << "internet" << "Program Ayarları -> E-Belge Parametreleri\r\nE-Arşiv Internet Baş Seri\r\nAlanlarını doldurmalısınız.";
        QTest::newRow("empty GKK series names GKK")
            << "gkk" << "Program Ayarları -> E-Belge Parametreleri\r\nE-Arşiv GKK Kurum Baş Seri\r\nAlanlarını doldurmalısınız.";
        QTest::newRow("tomorrow") << "yarin" << "İleri tarihli faturaya e-belge numarası verilemez!";
        QTest::newRow("a series the tax authority refuses") << "kisa" << "Geçersiz e-belge serisi \"AB\": seri 3 karakter, büyük harf ya da rakam olmalıdır. Program Ayarları -> E-Belge Parametreleri alanlarını kontrol ediniz.";
        // The sequence has nine digits. One more after 999999999 would need ten and make the
        // number seventeen characters long.
        QTest::newRow("past 999999999") << "dolu" << "DOL serisinin numaraları dolmuştur (999999999). Yeni bir seri tanımlayınız.";
    }
    void refusals()
    {
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        // Only the GKK row runs with tracking, because the field it empties,
        // EFaturaGKKKurumBasSeri, is one of the tracked series.
        auto p = seriler(durum == QLatin1String("gkk"));
        // The starting values describe a person's e-archive invoice of today, which would get a
        // number. Each case below changes just what leads to its own refusal.
        QDateTime tarih(kBugun, QTime(9, 0));
        TEBelgeTipi tip = ebtEArsiv;
        TEBelgeFaturaTipi faturaTipi = ebftSahis;
        TResmiFaturaKurumTipi kurum = rfktipHepsi;
        if (durum == QLatin1String("internet")) {
            p->EArsivInternetBasSeri.clear();
            tip = ebtEArsivInternet;
        } else if (durum == QLatin1String("gkk")) {
            p->EFaturaGKKKurumBasSeri.clear();
            faturaTipi = ebftGkk;
            kurum = rfktipGkk;
        } else if (durum == QLatin1String("yarin")) {
            tarih = tarih.addDays(1);
        } else if (durum == QLatin1String("kisa")) {
            // Today has no day code without tracking, so the two characters stay as they are and
            // the series is refused as too short.
            p->EArsivBasSeri = QStringLiteral("AB");
        } else if (durum == QLatin1String("dolu")) {
            p->EArsivBasSeri = QStringLiteral("DOL");
            auto o = d.Yeni(p);
            // Puts the last possible number of the series into the database, so the draw below has
            // no number left to give.
            GonderilmisResmi(*o.s, QStringLiteral("DOL2026999999999"), tarih, ebtEArsiv);
        }
        // Created after the cases have changed the parameters, so that the services work with the
        // same values as the call below.
        auto o = d.Yeni(p);
        TFaturaService satis(*o.m);
        try {
            EBelgeTools::GetFaturaNo(*o.s, satis, *p, kBugun, tarih, tip, kurum, faturaTipi);
            // Reached only when no exception came; without it a number given by mistake would pass
            // the test.
            QFAIL("a number was given");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), mesaj);
        }
    }

    // Issued and sale invoices of one prefix draw from one sequence.
    void oneSequenceForBothTables()
    {
        auto p = seriler(false);
        p->EFaturaBasSeri = QStringLiteral("ORT");
        auto o = d.Yeni(p);
        TFaturaService satis(*o.m);
        satis.SetProgramParametreleri(p);
        const QDateTime tarih(kBugun, QTime(11, 0));
        // The issued side reaches 41 and the sale side 57. The next number must follow the higher
        // of the two, so 58 is expected; looking at the issued invoices alone would give 42.
        GonderilmisResmi(*o.s, QStringLiteral("ORT2026000000041"), tarih, ebtEFatura);
        SatisFaturasi(QStringLiteral("ORT2026000000057"), tarih, true, ebtEFatura);
        // GetFaturaNo only works out the number and holds nothing: the reservation further down
        // still gets the same 58.
        QCOMPARE(EBelgeTools::GetFaturaNo(*o.s, satis, *p, kBugun, tarih, ebtEFatura, rfktipHepsi, ebftSahis),
                 QStringLiteral("ORT2026000000058"));
        // Reserved for a stored issued invoice: the register then holds 58,
        // and the sale side's next draw goes after it.
        o.s->New(rftipSahis, rfktipHepsi);
        o.s->Entity()->SetCari(o.s->FindCariBaseByID(d.hastaId));
        o.s->Entity()->SetTarih(tarih);
        o.s->Entity()->SetEBelgeTipi(ebtEFatura);
        o.s->Save();
        TResmiFatura &f = *o.s->Entity();
        QCOMPARE(EBelgeTools::FaturaNumarasiAyir(*o.s, satis, *p, kBugun, f, ebftSahis), QStringLiteral("ORT2026000000058"));
        // Preview and retry reuse it.
        QCOMPARE(EBelgeTools::FaturaNumarasiAyir(*o.s, satis, *p, kBugun, f, ebftSahis), QStringLiteral("ORT2026000000058"));
        // EBelgeNoOlustur still answers 058, although that number is now reserved for f. Its
        // result is therefore not the number a sale invoice ends up with; that one is read after
        // the save below.
        QCOMPARE(satis.EBelgeNoOlustur(tarih, ebtEFatura, QStringLiteral("ORT")).right(3), QStringLiteral("058"));
        satis.New(sftAlisIadeFaturasi, false);
        satis.Entity()->SetCari(satis.FindCariById(depoId));
        satis.Entity()->SetTarih(tarih);
        satis.Entity()->SetEBelgeTipi(ebtEFatura);
        TStokHareketiDto h = invoicefx::InvoiceDb::Satir(sftAlisIadeFaturasi, d.UrunEkle(), 1, 10);
        satis.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        // Asked for before Save, and the number is checked only once the invoice is stored. It
        // must be 59, since 57 is used and 58 is reserved.
        satis.EBelgeNumarasiAl(QStringLiteral("ORT"));
        satis.Save();
        QCOMPARE(satis.Entity()->No(), QStringLiteral("ORT2026000000059"));
        // Four numbers of this prefix are in use by now, 41, 57, 58 and 59, but the register has
        // only two rows. ON_EK holds series and year together, so each year has its own sequence.
        QCOMPARE(d.Sayac("SELECT count(*) FROM EBELGE_NUMARA WHERE ON_EK = 'ORT2026'"), 2);
        // Sent: the number stays given; a refusal frees an unsent one only.
        o.s->EBelgeGonderildiKaydet(f, QStringLiteral("ORT2026000000058"), QStringLiteral("u-ort"));
        // Called on an invoice already sent, so it must change nothing: the row stays and is still
        // marked as sent.
        o.s->EBelgeNumarasiBirak(f);
        QVERIFY(d.Value("SELECT GONDERILDI FROM EBELGE_NUMARA WHERE NUMARA = 'ORT2026000000058'").toBool());
        // A sent invoice cannot reserve again. The call has to throw instead of returning the old
        // number or drawing a new one.
        QVERIFY_THROWS_EXCEPTION(Exception, o.s->EBelgeNumarasiAyir(f, QStringLiteral("ORT")));
    }

    void refusedNumberIsFreed()
    {
        auto p = seriler(false);
        p->EArsivBasSeri = QStringLiteral("RED");
        auto o = d.Yeni(p);
        TFaturaService satis(*o.m);
        o.s->New(rftipSahis, rfktipHepsi);
        o.s->Entity()->SetCari(o.s->FindCariBaseByID(d.hastaId));
        o.s->Entity()->SetTarih(QDateTime(kBugun, QTime(8, 0)));
        o.s->Entity()->SetEBelgeTipi(ebtEArsiv);
        o.s->Save();
        TResmiFatura &f = *o.s->Entity();
        // A series without any numbers starts at 1.
        QCOMPARE(EBelgeTools::FaturaNumarasiAyir(*o.s, satis, *p, kBugun, f, ebftSahis), QStringLiteral("RED2026000000001"));
        o.s->EBelgeNumarasiBirak(f);
        // Releasing removes the register row altogether. The next reservation can then take number
        // 1 again, so a refused document leaves no gap in the sequence.
        QCOMPARE(d.Sayac("SELECT count(*) FROM EBELGE_NUMARA WHERE ON_EK = 'RED2026'"), 0);
        QCOMPARE(EBelgeTools::FaturaNumarasiAyir(*o.s, satis, *p, kBugun, f, ebftSahis), QStringLiteral("RED2026000000001"));
    }

    // Two workstations reserving numbers of one series at once never share one.
    void twoConnectionsNeverShare()
    {
        // Numbers per workstation; twice as many invoices are stored first, so that each
        // reservation has an invoice of its own.
        constexpr int kAdet = 10;
        QList<int> faturalar;
        {
            // The block ends the work of this service before the threads start, and only the ids
            // go on to them.
            auto o = d.Yeni();
            for (int i = 0; i < 2 * kAdet; ++i) {
                o.s->New(rftipSahis, rfktipHepsi);
                o.s->Entity()->SetCari(o.s->FindCariBaseByID(d.hastaId));
                o.s->Entity()->SetTarih(QDateTime(kBugun, QTime(12, 0)));
                o.s->Entity()->SetEBelgeTipi(ebtEFatura);
                o.s->Save();
                faturalar << o.s->Entity()->Id();
            }
        }
        std::atomic<int> hata{0};
        QStringList hatalar;
        QMutex kilit;
        // Each thread opens its own connection under its own name and builds its own manager and
        // service, as two separate programs would. What they share is the database and the error
        // variables.
        auto istasyon = [&](int no) {
            try {
                kalmora::orm::Connection c(kalmora::test::connect(d.shared.name, QStringLiteral("ebelge%1").arg(no)));
                kalmora::orm::ObjectManager m(c);
                TResmiFaturaService s(m);
                s.SetProgramParametreleri(eBelgeParametreleri());
                // Station 0 takes the even positions and station 1 the odd ones. No invoice is
                // handled twice, so the two compete only for the numbers of the series.
                for (int i = no; i < faturalar.size(); i += 2) {
                    TResmiFatura *f = s.GetById(faturalar.at(i));
                    s.EBelgeNumarasiAyir(*f, QStringLiteral("IKI"));
                }
            } catch (const std::exception &e) {
                // Errors are gathered here and checked in the main thread, because an exception
                // that leaves a thread function ends the whole program. The counter is atomic, but
                // the list needs the lock.
                ++hata;
                QMutexLocker l(&kilit);
                hatalar << QString::fromUtf8(e.what());
            }
        };
        // QThread::create hands the thread object to the caller, so the unique_ptr has to delete
        // it.
        std::unique_ptr<QThread> a(QThread::create(istasyon, 0));
        std::unique_ptr<QThread> b(QThread::create(istasyon, 1));
        a->start();
        b->start();
        // Waits up to two minutes for each thread. Both must have finished before hatalar is read,
        // since that is done without the lock.
        QVERIFY(a->wait(120000));
        QVERIFY(b->wait(120000));
        QVERIFY2(hata == 0, qPrintable(hatalar.join(QLatin1Char('\n'))));
        // The expected text is "20|IKI2026000000001|IKI2026000000020". Twenty different numbers
        // from 1 to 20 show that none was given twice and none was left out.
        QCOMPARE(d.Value("SELECT count(DISTINCT NUMARA) || '|' || min(NUMARA) || '|' || max(NUMARA) FROM EBELGE_NUMARA "
                         "WHERE ON_EK = 'IKI2026'")
                     .toString(),
                 QStringLiteral("%1|IKI2026000000001|IKI2026%2").arg(2 * kAdet).arg(2 * kAdet, 9, 10, QLatin1Char('0')));
    }

    // One workstation reserving issued-invoice numbers while another saves
    // sale-side returns numbered in the same series: no number twice.
    void issuedAndSaleAtOnce()
    {
        constexpr int kAdet = 8;
        QList<int> faturalar;
        {
            auto o = d.Yeni();
            for (int i = 0; i < kAdet; ++i) {
                o.s->New(rftipSahis, rfktipHepsi);
                o.s->Entity()->SetCari(o.s->FindCariBaseByID(d.hastaId));
                o.s->Entity()->SetTarih(QDateTime(kBugun, QTime(13, 0)));
                o.s->Entity()->SetEBelgeTipi(ebtEFatura);
                o.s->Save();
                faturalar << o.s->Entity()->Id();
            }
        }
        // Created before the threads start; the sale thread needs only its id.
        const int stokId = d.UrunEkle();
        std::atomic<int> hata{0};
        QStringList hatalar;
        QMutex kilit;
        // Holds what both sides have in common: a connection of its own, a manager and the
        // collecting of errors. The work is called while both objects are alive, so aIs must not
        // keep the manager beyond its return.
        auto calis = [&](const std::function<void(kalmora::orm::ObjectManager &)> &aIs, const QString &aAd) {
            try {
                kalmora::orm::Connection c(kalmora::test::connect(d.shared.name, aAd));
                kalmora::orm::ObjectManager m(c);
                aIs(m);
            } catch (const std::exception &e) {
                ++hata;
                QMutexLocker l(&kilit);
                hatalar << QString::fromUtf8(e.what());
            }
        };
        auto resmi = [&] {
            calis(
                [&](kalmora::orm::ObjectManager &m) {
                    TResmiFaturaService s(m);
                    s.SetProgramParametreleri(eBelgeParametreleri());
                    // The issued side only reserves; its numbers are found in the register, not
                    // yet on sent invoices.
                    for (int id : faturalar)
                        s.EBelgeNumarasiAyir(*s.GetById(id), QStringLiteral("MIX"));
                },
                QStringLiteral("karma1"));
        };
        auto satis = [&] {
            calis(
                [&](kalmora::orm::ObjectManager &m) {
                    TFaturaService s(m);
                    s.SetProgramParametreleri(eBelgeParametreleri());
                    s.SetEczaneParametreleri(std::make_shared<TEczaneParametreleri>());
                    for (int i = 0; i < kAdet; ++i) {
                        s.New(sftAlisIadeFaturasi, false);
                        // The card is fetched through the manager of this thread, so that the
                        // invoice and its card belong to the same connection.
                        s.Entity()->SetCari(m.Find<TCariBase>(depoId));
                        s.Entity()->SetTarih(QDateTime(kBugun, QTime(13, 0)));
                        s.Entity()->SetEBelgeTipi(ebtEFatura);
                        TStokHareketiDto h = invoicefx::InvoiceDb::Satir(sftAlisIadeFaturasi, stokId, 1, 10);
                        s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
                        // Each round asks for a number and saves before the next begins, so draws
                        // and saves of the sale side mix with the reservations of the other
                        // thread.
                        s.EBelgeNumarasiAl(QStringLiteral("MIX"));
                        s.Save();
                    }
                },
                QStringLiteral("karma2"));
        };
        std::unique_ptr<QThread> a(QThread::create(resmi));
        std::unique_ptr<QThread> b(QThread::create(satis));
        a->start();
        b->start();
        QVERIFY(a->wait(120000));
        QVERIFY(b->wait(120000));
        QVERIFY2(hata == 0, qPrintable(hatalar.join(QLatin1Char('\n'))));
        // Issued numbers are read from the register, sale numbers from the receipts. The filter on
        // SAHIP_TABLO leaves any sale-side register rows out, so none is counted twice, and UNION
        // ALL keeps duplicates visible as a difference between the two counts. Expected is
        // "16|16|MIX2026000000016": sixteen numbers, all different, the highest being 16.
        QCOMPARE(d.Value("SELECT count(*) || '|' || count(DISTINCT n) || '|' || max(n) FROM ("
                         "SELECT NUMARA AS n FROM EBELGE_NUMARA WHERE SAHIP_TABLO = 'RESMI_FATURA' AND ON_EK = 'MIX2026' "
                         "UNION ALL SELECT NO FROM STOK_FIS WHERE NO LIKE 'MIX2026%') x")
                     .toString(),
                 QStringLiteral("%1|%1|MIX2026%2").arg(2 * kAdet).arg(2 * kAdet, 9, 10, QLatin1Char('0')));
    }

    void seriesDialogChecks_data()
    {
        QTest::addColumn<QString>("seri");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("two letters") << "ab" << "Girilen seri 3 haneli olmalıdır.";
        QTest::newRow("a letter and a digit") << "A1" << "Girilen seri 3 haneli olmalıdır.";
        QTest::newRow("four letters") << "ABCD" << "Girilen seri 3 haneli olmalıdır.";
        QTest::newRow("the e-archive series, any case") << "ars" << "Girilen seri E-Arşiv başlangıç serisi ile aynı olamaz.!";
        QTest::newRow("the SGK series") << "SGK" << "Girilen seri SGK başlangıç serisi ile aynı olamaz.!";
        // The tracked series are checked even though tracking is off in this test. GX plus any day
        // code could be a tracked prefix, so GXB is refused on its first two characters.
        QTest::newRow("the GKK institution series of tracking") << "GXB" << "Girilen seri E-Fatura GKK Kurum başlangıç serisi ile aynı olamaz.!";
        QTest::newRow("a tracked two-letter series") << "XYQ" << "Girilen seri E-Arşiv Şahıs başlangıç serisi ile aynı olamaz.!";
        // LAT has a sent invoice of 20 May. A document of 1 May would get a higher number with an
        // earlier date, so the series is refused for that day.
        QTest::newRow("a sent invoice dated later") << "LAT" << "Girilen seri bilgisi tarihe göre uyumsuzdur. Farklı seri üretmelisiniz.";
        // An empty message means that the series is accepted.
        QTest::newRow("a free series") << "QWE" << "";
    }
    void seriesDialogChecks()
    {
        QFETCH(QString, seri);
        QFETCH(QString, mesaj);
        auto p = seriler(false);
        auto o = d.Yeni(p);
        TFaturaService satis(*o.m);
        // The slot runs once per row on the same database. The invoice is stored only for the LAT
        // row and only when it is not there yet. SERI_NO holds the series with the year, hence
        // 'LAT2026'.
        if (seri == QLatin1String("LAT") && !d.Sayac("SELECT count(*) FROM RESMI_FATURA WHERE SERI_NO = 'LAT2026'"))
            GonderilmisResmi(*o.s, QStringLiteral("LAT2026000000001"), QDateTime(QDate(2026, 5, 20), QTime(10, 0)), ebtEArsiv);
        QCOMPARE(EBelgeTools::SeriNoKontrol(seri, QDateTime(QDate(2026, 5, 1), QTime(10, 0)), *p, *o.s, satis), mesaj);
    }
};

// Runs without a GUI application, which is enough because the series dialog is replaced by a hook
// in prefixes.
QTEST_GUILESS_MAIN(TestEBelgeNumara)
#include "tst_ebelgenumara.moc"
