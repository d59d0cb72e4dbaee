// The main data module: notifications, the chat window, the device-tracking
// query, the copying of default designs and the address data import.

#include "tests/data/KullaniciTestFixture.h"
#include "common/DataVersion.h"

#include "data/AdresIslemleri.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "db/ChatServer.h"
#include "db/DBConnectionChecks.h"
#include "db/DM.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "report/forms/FRaporOnizleme.h"
#include "common/ApplicationExceptions.h"
#include "app/wiring/Wiring.h"
#include "common/widgets/ToolsWindows.h"
#include "common/widgets/WidgetInteraction.h"
#include "db/ReleaseCheck.h"

#include <QTimer>
#include "common/widgets/NotificationPopup.h"
#include "db/TeshisKodlari.h"
#include "db/UpgradeCodeSteps.h"
#include "common/TextCodec.h"

#include <QMap>
#include <QtTest>

namespace {

// The design table as a map of section|design -> content.
struct FakeDeposu : IRaporTasarimDeposu {
    // Points at a map owned by the test, not by the fake. The factories build a new fake whenever
    // one is asked for, so contents written through one instance are still there for the next, and
    // the test can read or alter them directly.
    QMap<QString, QByteArray> *rows;
    explicit FakeDeposu(QMap<QString, QByteArray> *r) : rows(r) {}
    // Section and design are joined with a bar, so "TRecete" and "RecBazKarekodDok" become
    // "TRecete|RecBazKarekodDok". Only the key is looked up: a row with empty content still counts
    // as an existing design.
    bool GetByAdi(const QString &b, const QString &a) override { return rows->contains(b + u'|' + a); }
    void SetRaporTasarim(const QString &b, const QString &a, const QByteArray &c) override
    {
        // QMap::insert replaces the value under an existing key, which is how the tests can tell
        // an overwriting copy from one that leaves the row alone.
        rows->insert(b + u'|' + a, c);
    }
};

// A small list in the delivered format: BOM, CR LF, consecutive commas.
const QByteArray kAdresListesi = QByteArray("\xEF\xBB\xBF") + QStringLiteral(
    "90,Türkiye,322,ADANA,ALADAĞ\r\n"
    "90,Türkiye,,322,ADANA,CEYHAN\r\n"
    "90,Türkiye,312,ANKARA,ÇANKAYA\r\n"
    "355,Arnavutluk\r\n"
    "49,Almanya \r\n"
    "90,KKTC,392,ADANA,GİRNE\r\n").toUtf8();

} // namespace

// Qt Test runs the private slots in order of declaration, and a slot whose name ends in _data
// supplies the rows for the slot of the same name. Most cases build their own TDM. The application
// manager, the startup services and the hook factories are shared by the whole process, so a case
// that changes them has to put them back.
class TestDM : public QObject {
    Q_OBJECT

    int grupCount(fixture::SharedDatabase &d, const QString &type)
    {
        return d.Value(QStringLiteral("SELECT count(*) FROM GRUP WHERE GRUP_TYPE = ?"), {type}).toInt();
    }

    // The window stack's interaction, installed until the test case ends.
    std::unique_ptr<Tools::TInteractionScope> m_windows;
    // The returned reference points into the object held by m_windows. It is valid until cleanup()
    // runs or a second call replaces the scope, so a test calls this once and doesn't keep the
    // reference.
    TWidgetInteraction &windowStack()
    {
        auto owned = std::make_unique<TWidgetInteraction>();
        // Taken before the move: afterwards the unique_ptr is null, while the object itself stays
        // at the same address under its new owner.
        TWidgetInteraction &windows = *owned;
        m_windows = std::make_unique<Tools::TInteractionScope>(std::move(owned));
        return windows;
    }

private slots:
    // Qt Test calls this after every test function and after every data row, also when a check has
    // failed and returned early, so no window stack is carried into the next case.
    void cleanup() { m_windows.reset(); }


    // Goes up one step at a time: no module, a module alone, then a module with wiring. The
    // objects call must fail in the first two states and succeed in the third, which pins the
    // registration on the wiring rather than on the constructor of TDM.
    void registersTheObjectsScript()
    {
        {
            // The inner block destroys this module before the database part starts, so the first
            // CreateDatabaseObjects call below runs with no TDM alive.
            TDM dm;
            QCOMPARE(TDM::ExeDBVersion(), Tools::DataVersion);
            QVERIFY(!dm.DatabaseSchemeIsValid());
        }
        // The registered routine is the real script: a schema build on a
        // database without the model's tables gets past the missing-script error
        // only when a routine is there. Checked through a scratch database.
        QString name;
        kalmora::test::freshDatabase(QStringLiteral("dm_objects"), &name);
        const TConnectionConfiguration settings = fixture::SettingsFor(name);
        QVERIFY(!TDBConnection::CreateDatabaseObjects(settings)); // no routine
        TDM dm;
        QVERIFY(!TDBConnection::CreateDatabaseObjects(settings)); // the module alone wires nothing
        // Declared after the module it points to, so it is destroyed first and can still reach the
        // module while undoing its registrations.
        const kalmora::app::TWiring wiring(&dm, kalmora::app::TWiring::EngineOnly);
        RegisterEntityModel();
        // The schema comes before the objects, and the model must be registered by then because
        // the tables are built from it.
        QVERIFY(TDBConnection::CreateDatabaseSchema(settings));
        QVERIFY(TDBConnection::CreateDatabaseObjects(settings));
        QSqlDatabase db = kalmora::test::connect(name, QStringLiteral("dm_objects_check"));
        QSqlQuery q(db);
        // Counts the routines in the dbo schema through the PostgreSQL catalogue. A lower bound is
        // used instead of an exact number, so the script can gain routines without this check
        // changing.
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                      "WHERE n.nspname = 'dbo'")));
        QVERIFY(q.next());
        QVERIFY(q.value(0).toInt() > 50);
    }

    // Without a configured chat password no server listens; the sell-out
    // timer waits for the stock side to start it.
    void ownsItsServices()
    {
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
        TDM dm;
        QVERIFY(!dm.ChatServer().IsListening());
        QVERIFY(!dm.ActivateChatServer());
        // The timer must already exist but not run: the first check fails if it isn't created at
        // all, the second if the constructor starts it.
        QVERIFY(dm.TimerLoreal());
        QVERIFY(!dm.TimerLoreal()->isActive());
        QVERIFY(!dm.ReleaseCheck().IsBusy());
        // Drops the application manager with the flag set above, so the next case that asks for
        // the instance doesn't inherit it.
        TAppManager::FreeInstance();
    }

    void notificationColoursAndSizes_data()
    {
        // The kind numbers select the case in the switch of the test below. The success row
        // expects 120 because its call passes that height; the other three calls leave the height
        // out and so check the default of 80.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("height");
        QTest::newRow("info") << 0 << QColor(0x00, 0x58, 0x7A) << 80;
        QTest::newRow("success") << 1 << QColor(0x00, 0x80, 0x40) << 120;
        QTest::newRow("error") << 2 << QColor(0xFA, 0x42, 0x28) << 80;
        QTest::newRow("warning") << 3 << QColor(0xFD, 0x5B, 0x03) << 80;
    }

    void notificationColoursAndSizes()
    {
        QFETCH(int, kind);
        QFETCH(QColor, colour);
        QFETCH(int, height);
        TDM dm;
        // Must be installed before anything is shown, since the pop-ups are counted and inspected
        // through this object.
        TWidgetInteraction &windows = windowStack();
        const QString title = QStringLiteral("Başlık");
        const QString hint = QStringLiteral("<b>İleti</b>");
        switch (kind) {
        case 0: dm.ShowInfoNotification(title, hint, 3); break;
        case 1: dm.ShowSuccessNotification(title, hint, 3, 120); break;
        case 2: dm.ShowErrorNotification(title, hint, 3); break;
        default: dm.ShowWarningNotification(title, hint, 3); break;
        }
        QCOMPARE(windows.Notifications().size(), 1);
        TNotificationPopup *p = windows.Notifications().first();
        QCOMPARE(p->Color(), colour);
        QCOMPARE(p->size(), QSize(300, height));
        QCOMPARE(p->Title(), title);
        // The hint holds tags on purpose. Getting "<b>İleti</b>" back unchanged shows that the
        // text was neither stripped nor escaped on the way.
        QCOMPARE(p->Text(), hint); // shown as plain text
    }

    void notificationsCascadeAndCloseByThemselves()
    {
        TDM dm;
        TWidgetInteraction &windows = windowStack();
        dm.ShowNotification(QStringLiteral("1"), QStringLiteral("a"), Qt::blue, 1, 80);
        dm.ShowNotification(QStringLiteral("2"), QStringLiteral("b"), Qt::blue, 1, 80);
        // A copy of the list, so positions 0 and 1 keep meaning the first and second pop-up
        // whatever happens to the live list later.
        const auto shown = windows.Notifications();
        QCOMPARE(shown.size(), 2);
        // Screen coordinates grow downwards, so a bottom edge smaller than the other's top edge
        // means the newer pop-up lies wholly above the older one, without overlap.
        QVERIFY(shown.at(1)->geometry().bottom() < shown.at(0)->geometry().top());
        // Far more than the work area holds: the ones without room are not shown.
        for (int i = 0; i < 100; ++i)
            dm.ShowNotification(QString::number(i), QString(), Qt::blue, 1, 80);
        // 102 pop-ups have been asked for by now. At 80 pixels each, a single column would need
        // 8160 pixels, more than an ordinary screen offers, so a count below 100 shows that some
        // were turned away.
        QVERIFY(windows.Notifications().size() < 100);
        for (TNotificationPopup *p : windows.Notifications())
            QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(p->geometry()));
        // The macro keeps the event loop running while it waits, which the closing timers need in
        // order to fire. The display time of 1 passed above leaves ample room within the 5000 ms
        // limit.
        QTRY_COMPARE_WITH_TIMEOUT(windows.Notifications().size(), 0, 5000);
    }

    // Only the last callback is kept; it runs once, whichever pop-up is clicked.
    void clickRunsTheLastCallbackOnce()
    {
        TDM dm;
        TWidgetInteraction &windows = windowStack();
        int first = 0, second = 0;
        // The long display time of 30 keeps both pop-ups open during the clicks, so a callback
        // can't be missed because its window closed by itself.
        dm.ShowInfoNotification(QStringLiteral("1"), QString(), 30, [&] { ++first; });
        dm.ShowInfoNotification(QStringLiteral("2"), QString(), 30, [&] { ++second; });
        const auto shown = windows.Notifications();
        QCOMPARE(shown.size(), 2);
        QTest::mouseClick(shown.at(0), Qt::LeftButton, {}, QPoint(20, 20));
        // The click lands on the first pop-up, yet its own counter stays at 0: the callback
        // belongs to the module, not to the window, and the second call has replaced it.
        QCOMPARE(first, 0);
        QCOMPARE(second, 1);
        QTest::mouseClick(shown.at(1), Qt::LeftButton, {}, QPoint(20, 20));
        // Still 1 after clicking the pop-up that brought the callback in, because the first click
        // has already used it up.
        QCOMPARE(second, 1);
    }

    void sharedChatForm()
    {
        TDM dm;
        // With no factory installed the result is null rather than an error, so callers have to
        // check it.
        QCOMPARE(dm.GetSharedChatForm(true, true), nullptr); // no chat window layer yet
        int made = 0;
        // The hook has two halves: one makes the window, the other presents it. The counter is
        // captured by reference, so the registration must not outlive this function.
        THookRegistration kanca = TDM::ChatFormFactory.Install({[&](TDM *, const QVariantList &) -> QObject * {
                                     ++made;
                                     return new QWidget;
                                 },
                                 &Tools::PresentSharedWindow});
        auto *w = qobject_cast<QWidget *>(dm.GetSharedChatForm(false, false));
        QVERIFY(w);
        QVERIFY(!w->isVisible());
        QVERIFY(w->windowState() & Qt::WindowMinimized); // in the background: minimised
        // The second request must return the window made by the first. It is then shown and
        // restored from its minimised state, while the counter staying at 1 proves that the
        // factory wasn't called again.
        QCOMPARE(dm.GetSharedChatForm(true, true), w);
        QCOMPARE(made, 1);
        QVERIFY(w->isVisible());
        QVERIFY(!(w->windowState() & Qt::WindowMinimized));
        kanca.Reset();
    }

    void storesGiveBackWhatWasAdded()
    {
        TStoredFiles store(QStringLiteral("mxsGenel"));
        // An unknown name gives an empty optional, which differs from a stored item with empty
        // content. SaveToFile reports the same case by returning false.
        QVERIFY(!store.Content(QStringLiteral("Yok")));
        QVERIFY(!store.SaveToFile(QStringLiteral("Yok"), QDir::temp().filePath(QStringLiteral("h19_yok.txt"))));
        // Large enough to show that the size and bytes of a long item survive storing, not just
        // those of a short string.
        const QByteArray big(100000, 'x');
        store.AddItem(QStringLiteral("Liste"), QStringLiteral("Liste.txt"), big);
        QCOMPARE(store.Content(QStringLiteral("Liste")).value(), big);
        QCOMPARE(store.FileName(QStringLiteral("Liste")), QStringLiteral("Liste.txt"));
    }

    void designKeys()
    {
        // The exact counts pin the two key lists: adding or removing a design means changing the
        // number here too.
        QCOMPARE(ReportDesigns::DokumTasarimlari().size(), 52);
        QCOMPARE(ReportDesigns::RaporTasarimlari().size(), 66);
        // Iterates over copies, since removeDuplicates edits the list it is called on. It returns
        // the number of entries removed, so 0 means that the keys within each list are unique.
        for (QStringList keys : {ReportDesigns::DokumTasarimlari(), ReportDesigns::RaporTasarimlari()})
            QCOMPARE(keys.removeDuplicates(), 0);
        // The split is at the last dot. This key has two, and the first stays in the section:
        // "TRecete.HesapliReceteDokumu" and "KurumFaturasi". Splitting at the first would give the
        // section "TRecete" and file the design under the wrong key.
        QCOMPARE(ReportDesigns::BolumVeAd(QStringLiteral("TRecete.HesapliReceteDokumu.KurumFaturasi")),
                 std::make_pair(QStringLiteral("TRecete.HesapliReceteDokumu"), QStringLiteral("KurumFaturasi")));
        QCOMPARE(ReportDesigns::BolumVeAd(QStringLiteral("TFFiyatBandrolBasimi.Raf Etiketi (Varsayılan)")),
                 std::make_pair(QStringLiteral("TFFiyatBandrolBasimi"), QStringLiteral("Raf Etiketi (Varsayılan)")));
    }

    void designCopying()
    {
        // Declared before the hook and the module, because the factory hands out fakes that write
        // into it by pointer.
        QMap<QString, QByteArray> table;
        THookRegistration kanca = TDM::RaporTasarimDeposuFactory.Install([&](kalmora::orm::Connection *) { return std::make_unique<FakeDeposu>(&table); });
        TDM dm;
        dm.mxsRaporlar().AddItem(QStringLiteral("TFKasaRapor.Özet Bilgi"), QString(), "rapor-1");
        dm.mxsDokumler().AddItem(QStringLiteral("TFPerakendeSatis.Kupur"), QString(), "kupur-1");
        dm.mxsDokumler().AddItem(QStringLiteral("TRecete.RecBazKarekodDok"), QString(), "karekod-1");

        // Not on the main computer: nothing is copied.
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(false);
        // The argument is the overwrite switch. It makes no difference to this step, as the table
        // is empty and the main-computer flag alone must stop the copy.
        dm.StoreReportDesignsToDatabase(false);
        dm.StoreFormReportDesignsToDatabase(false);
        QVERIFY(table.isEmpty());

        // Designs the stores lack are skipped; the upgrade-only design is seeded too.
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
        dm.StoreReportDesignsToDatabase(false);
        dm.StoreFormReportDesignsToDatabase(false);
        // Beside them the designs the program ships (when the report engine is linked in).
        int shipped = 0;
        // The expected count is worked out from the stores instead of being fixed. Of the 52 + 66
        // keys, those found in either store are counted; if only the three designs added above are
        // present, that gives 3, and the table must hold 3 rows.
        for (const QStringList *list : {&ReportDesigns::RaporTasarimlari(), &ReportDesigns::DokumTasarimlari()})
            for (const QString &item : *list)
                shipped += dm.mxsRaporlar().Contains(item) || dm.mxsDokumler().Contains(item) ? 1 : 0;
        QCOMPARE(table.size(), shipped);
        // Without this lower bound the comparison above would also pass with 0 on both sides.
        QVERIFY(shipped >= 3);
        QCOMPARE(table.value(QStringLiteral("TRecete|RecBazKarekodDok")), QByteArray("karekod-1"));

        // A design the user changed survives a copy without overwrite ...
        table[QStringLiteral("TFKasaRapor|Özet Bilgi")] = "kendi";
        dm.StoreReportDesignsToDatabase(false);
        QCOMPARE(table.value(QStringLiteral("TFKasaRapor|Özet Bilgi")), QByteArray("kendi"));
        // ... and is replaced by the recreate command.
        dm.StoreReportDesignsToDatabase(true);
        QCOMPARE(table.value(QStringLiteral("TFKasaRapor|Özet Bilgi")), QByteArray("rapor-1"));

        // Found in the document store after missing in the report store.
        table[QStringLiteral("TFPerakendeSatis|Kupur")] = "kendi";
        // This single-design form has no overwrite switch and replaces the user's "kendi" at once.
        // It returns false only when neither store has the design, as the next check with an
        // unknown section shows.
        QVERIFY(dm.StoreDesignsToDatabase(QStringLiteral("TFPerakendeSatis"), QStringLiteral("Kupur")));
        QCOMPARE(table.value(QStringLiteral("TFPerakendeSatis|Kupur")), QByteArray("kupur-1"));
        QVERIFY(!dm.StoreDesignsToDatabase(QStringLiteral("TFYok"), QStringLiteral("Varsayılan")));
        kanca.Reset();
        TAppManager::FreeInstance();
    }

    void utsReadyToUse_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("ready");
        // A null string and one made only of blanks both have to count as no token, so a length
        // check alone wouldn't satisfy the second row.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks") << QStringLiteral("   ") << false;
        QTest::newRow("token") << QStringLiteral("abc123") << true;
    }

    void utsReadyToUse()
    {
        QFETCH(QString, token);
        QFETCH(bool, ready);
        fixture::SharedDatabase d;
        d.Open();
        TDM dm;
        QVERIFY(!dm.IsUtsReadyToUse()); // nothing loaded yet
        {
            // Changes the token through load, modify and save, so the other parameters in the
            // record keep their values.
            TEczaneParametreleriService service;
            auto model = service.LoadParametre();
            model->UTSToken = token;
            service.SaveParametre(*model);
        }
        // Saving alone doesn't reach the module: it judges by the parameters held in the
        // application manager, which have to be loaded again after the change.
        TAppManager::GetInstance().EczaneParametreleriniYukle();
        QCOMPARE(dm.IsUtsReadyToUse(), ready);
        d.Close();
    }

    // A district name that repeats in the next city is added there too.
    void sameDistrictNameUnderTwoCities()
    {
        fixture::SharedDatabase d;
        d.Open();
        TDM dm;
        // The fields are country code, country, area code, city and district. MERKEZ stands on two
        // neighbouring lines with different cities, so an import that compared only the district
        // name with the previous line would drop the second.
        dm.mxsGenel().AddItem(TDM::AdresListesiAdi, TDM::AdresListesiDosyasi,
                              QStringLiteral("90,Türkiye,1,ADANA,MERKEZ\r\n90,Türkiye,2,ADIYAMAN,MERKEZ\r\n"
                                             "90,Türkiye,2,ADIYAMAN,KAHTA\r\n").toUtf8());
        QList<QPair<int, int>> ilerleme;
        {
            auto manager = TDBConnection::GetInstance().CreateObjectManager();
            // The callback receives the line just finished and the total, so three lines give
            // (1,3), (2,3) and (3,3). The last pair reaching the total lets a progress bar end
            // full.
            QVERIFY(dm.AdresVerileriniAktar(*manager, [&](int aSatir, int aToplam) { ilerleme << qMakePair(aSatir, aToplam); }));
        }
        // Each line told as it is done.
        QCOMPARE(ilerleme, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
        // Joins every MERKEZ to its parent and lists the parents by name. "ADANA,ADIYAMAN" needs
        // two separate rows; a single shared district would give only one city.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(s.ACIKLAMA, ',' ORDER BY s.ACIKLAMA) FROM GRUP i "
                                        "JOIN GRUP s ON s.ID = i.UST_GRUP_ID "
                                        "WHERE i.GRUP_TYPE = 'ADR_ILCE' AND i.ACIKLAMA = 'MERKEZ'")).toString(),
                 QStringLiteral("ADANA,ADIYAMAN"));
        // Two MERKEZ rows and one KAHTA.
        QCOMPARE(grupCount(d, QStringLiteral("ADR_ILCE")), 3);
        d.Close();
    }

    // No global reaches the module: the wiring hands its schema flag, its
    // address list (a new database's step) and its default designs (the
    // report preview's restore) to the layers below, and takes them back
    // when it goes.
    void handsItselfToTheLayersBelow()
    {
        fixture::SharedDatabase d;
        d.Open();
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
        TStartupServices &startup = TStartupServices::Instance();
        // The starting state must be empty, or the checks after the block couldn't tell a hook
        // that was taken back from one that some earlier case had set.
        QVERIFY(!startup.SetDatabaseSchemeIsValid && !startup.ImportAdresler);
        QVERIFY(!*TFRaporOnizleme::VarsayilanTasarimYazici);
        QMap<QString, QByteArray> table;
        {
            // The block sets the lifetimes: on leaving it the fake table's registration goes
            // first, then the wiring, then the module.
            TDM dm;
            const kalmora::app::TWiring wiring(&dm, kalmora::app::TWiring::EngineOnly);
            // Installed after the wiring so that the fake is the factory in effect when the design
            // writer is called below.
            const THookRegistration kanca = TDM::RaporTasarimDeposuFactory.Install(
                [&](kalmora::orm::Connection *) { return std::make_unique<FakeDeposu>(&table); });
            QVERIFY(startup.SetDatabaseSchemeIsValid && startup.ImportAdresler);
            startup.SetDatabaseSchemeIsValid(true);
            QVERIFY(dm.DatabaseSchemeIsValid());

            dm.mxsGenel().AddItem(TDM::AdresListesiAdi, TDM::AdresListesiDosyasi, kAdresListesi);
            // A connection separate from the program's own, as the hook takes the connection to
            // import through. It has to be opened before it is handed over.
            auto baglanti = TDBConnection::CreateUniConnection(TDBConnection::GetInstance().ConnectionString());
            baglanti->Connect();
            startup.ImportAdresler(QString(), *baglanti);
            // Türkiye, Arnavutluk, "Almanya " and KKTC: four countries from six lines.
            QCOMPARE(grupCount(d, QStringLiteral("ADR_ULKE")), 4);

            dm.mxsDokumler().AddItem(QStringLiteral("TFPerakendeSatis.Kupur"), QString(), "kupur-1");
            const TFRaporOnizleme::TVarsayilanTasarim &yazici = *TFRaporOnizleme::VarsayilanTasarimYazici;
            QVERIFY(yazici);
            QVERIFY(yazici(QStringLiteral("TFPerakendeSatis"), QStringLiteral("Kupur")));
            QCOMPARE(table.value(QStringLiteral("TFPerakendeSatis|Kupur")), QByteArray("kupur-1"));
        }
        // The module is gone by now, so a hook still set here would call into a destroyed object.
        QVERIFY(!startup.SetDatabaseSchemeIsValid && !startup.ImportAdresler);
        QVERIFY(!*TFRaporOnizleme::VarsayilanTasarimYazici);
        d.Close();
    }

    // The wiring hands the module's stored diagnosis list and its design
    // copying to the upgrade below it, and takes them back when it goes.
    void registersItsStoresWithTheUpgrade()
    {
        fixture::SharedDatabase d;
        d.Open();
        QMap<QString, QByteArray> table;
        // Filled in by the factory below, so the test can see which connection the design table
        // was requested for.
        kalmora::orm::Connection *tableConnection = nullptr;
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
        // Lives outside the block so that the fake stays installed after the wiring and module are
        // gone; the last check depends on it.
        THookRegistration kanca;
        {
            TDM dm;
            const kalmora::app::TWiring wiring(&dm, kalmora::app::TWiring::EngineOnly);
            // In place of the report engine's table that the wiring installed,
            // kept after the wiring goes.
            kanca = TDM::RaporTasarimDeposuFactory.Install([&](kalmora::orm::Connection *aConnection) {
                tableConnection = aConnection;
                return std::make_unique<FakeDeposu>(&table);
            });
            // The list is stored as Windows-1254 bytes with CR LF line ends. "Bağımlılık" contains
            // letters that differ between that code page and UTF-8, so reading it back intact
            // shows that the import decodes it correctly.
            dm.mxsGenel().AddItem(QStringLiteral("TeshisKodlari"), QStringLiteral("TeshisKodlari.csv"),
                                  TextCodec::toWindows1254(QStringLiteral("A00;Kolera\r\nZ99.9;Bağımlılık\r\n")));
            dm.mxsDokumler().AddItem(QStringLiteral("TFPerakendeSatis.Kupur"), QString(), "kupur-1");
            TTeshisKodlari::ImportTeshisKodlari(d.db);
            QCOMPARE(d.Value(QStringLiteral("SELECT ACIKLAMA FROM GRUP WHERE GRUP_TYPE = 'TANI' AND KOD = 'Z99.9'"))
                         .toString(),
                     QStringLiteral("Bağımlılık"));
            TUpgradeCodeSteps::Run(7, *d.connection);
            QCOMPARE(table.value(QStringLiteral("TFPerakendeSatis|Kupur")), QByteArray("kupur-1"));
            // The design table of the upgrade's connection, not the program's.
            QCOMPARE(tableConnection, d.connection.get());
        }
        table.clear();
        // The fake factory is still in place, so a design copy would leave a row in the cleared
        // map. The map staying empty therefore shows that the upgrade no longer reaches the
        // module.
        TUpgradeCodeSteps::Run(7, *d.connection);
        QVERIFY(table.isEmpty());
        d.Close();
    }

    void addressImport()
    {
        fixture::SharedDatabase d;
        d.Open();
        QTemporaryDir programFolder;
        // Sends the program folder to a temporary one, so that a list file written beside the
        // program would turn up at the path checked below. The path is set with its closing slash.
        TAppManager::GetInstance().SetApplicationPath(programFolder.path() + u'/');
        const QString written = programFolder.filePath(TDM::AdresListesiDosyasi);
        TDM dm;

        dm.mxsGenel().AddItem(TDM::AdresListesiAdi, TDM::AdresListesiDosyasi, kAdresListesi);
        dm.UlkeSehirMahalleSemtBilgileriniGuncelle();
        QVERIFY(!QFile::exists(written));
        // The country line after the district lines adds only the country;
        // ADANA under KKTC is the existing city, reused.
        QCOMPARE(grupCount(d, QStringLiteral("ADR_ULKE")), 4);
        // ADANA and ANKARA. The CEYHAN line has two commas in a row after the country and must
        // still be read with ADANA as its city, otherwise the counts of cities and districts would
        // be off.
        QCOMPARE(grupCount(d, QStringLiteral("ADR_SEHIR")), 2);
        QCOMPARE(grupCount(d, QStringLiteral("ADR_ILCE")), 4);
        // The trailing blank from the list is kept in the name, so a lookup without it wouldn't
        // match this row.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM GRUP WHERE GRUP_TYPE = 'ADR_ULKE' AND ACIKLAMA = ?"),
                         {QStringLiteral("Almanya ")}).toInt(), 1);
        // The first line that names a city decides its country: ADANA stays under Türkiye although
        // a later line places it under KKTC. GİRNE from that later line then hangs under the same
        // ADANA, as the next query shows.
        QCOMPARE(d.Value(QStringLiteral("SELECT u.ACIKLAMA FROM GRUP s JOIN GRUP u ON u.ID = s.UST_GRUP_ID "
                                        "WHERE s.GRUP_TYPE = 'ADR_SEHIR' AND s.ACIKLAMA = 'ADANA'")).toString(),
                 QStringLiteral("Türkiye"));
        QCOMPARE(d.Value(QStringLiteral("SELECT s.ACIKLAMA FROM GRUP i JOIN GRUP s ON s.ID = i.UST_GRUP_ID "
                                        "WHERE i.GRUP_TYPE = 'ADR_ILCE' AND i.ACIKLAMA = ?"),
                         {QStringLiteral("GİRNE")}).toString(),
                 QStringLiteral("ADANA"));

        // A second run adds nothing.
        const int all = d.Value(QStringLiteral("SELECT count(*) FROM GRUP")).toInt();
        dm.UlkeSehirMahalleSemtBilgileriniGuncelle();
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM GRUP")).toInt(), all);

        // The import works in a thread of its own, so it is refused while the
        // program's connection holds a transaction open.
        {
            auto open = TDBConnection::GetInstance().Connection()->BeginTransaction();
            try {
                dm.UlkeSehirMahalleSemtBilgileriniGuncelle();
                // Reached only if the call returns normally. The expected path leaves through the
                // exception, whose exact text is compared so that an unrelated failure can't pass
                // for the refusal.
                QFAIL("not refused");
            } catch (const Exception &e) {
                QCOMPARE(e.Message(),
                         QStringLiteral("Açık bir veritabanı işlemi sürerken uzun işlem başlatılamaz."));
            }
            // Ends the transaction that caused the refusal before the rest of the case goes on to
            // change the same table.
            open->Rollback();
            QFile::remove(written);
        }

        // The form for a creating transaction: rolled back with it.
        d.Exec(QStringLiteral("DELETE FROM GRUP WHERE GRUP_TYPE = 'ADR_ILCE'"));
        d.Exec(QStringLiteral("DELETE FROM GRUP WHERE GRUP_TYPE = 'ADR_SEHIR'"));
        d.Exec(QStringLiteral("DELETE FROM GRUP WHERE GRUP_TYPE = 'ADR_ULKE'"));
        {
            auto manager = TDBConnection::GetInstance().CreateObjectManager();
            // Opened on the manager's own connection, which is the one the import writes through.
            // The import must leave the commit to its caller; if it committed by itself, the
            // rollback would have nothing to undo and the count below wouldn't be 0.
            auto transaction = manager->GetConnection().BeginTransaction();
            QVERIFY(dm.AdresVerileriniAktar(*manager));
            transaction->Rollback();
        }
        QCOMPARE(grupCount(d, QStringLiteral("ADR_ULKE")), 0);
        d.Close();
    }

    // The list delivered with the program: every country once, Turkey's 81
    // cities under it with their area codes and every district once; a
    // second run adds nothing.
    void deliveredAddressList()
    {
        fixture::SharedDatabase d;
        d.Open();
        TDM dm;
        // Nothing is added to the store in this case, so the list has to be there from the
        // construction of the module.
        QVERIFY(dm.mxsGenel().Contains(TDM::AdresListesiAdi));
        // Each run gets a new object manager, so the second run has to recognise existing rows
        // from the database and can't lean on objects held by the first.
        const auto aktar = [&dm] {
            auto manager = TDBConnection::GetInstance().CreateObjectManager();
            QVERIFY(dm.AdresVerileriniAktar(*manager));
        };
        aktar();
        QCOMPARE(grupCount(d, QStringLiteral("ADR_ULKE")), 243);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM GRUP s JOIN GRUP u ON u.ID = s.UST_GRUP_ID "
                                        "WHERE s.GRUP_TYPE = 'ADR_SEHIR' AND u.ACIKLAMA = 'Türkiye'")).toInt(),
                 81);
        QCOMPARE(grupCount(d, QStringLiteral("ADR_ILCE")), 973);
        // Orders by ID, so the districts appear in the order they were inserted, and puts the area
        // code in front: "322|ALADAĞ,CEYHAN,...". One comparison covers code, parent, order and
        // spelling.
        QCOMPARE(d.Value(QStringLiteral("SELECT s.KOD || '|' || string_agg(i.ACIKLAMA, ',' ORDER BY i.ID) FROM GRUP i "
                                        "JOIN GRUP s ON s.ID = i.UST_GRUP_ID WHERE s.GRUP_TYPE = 'ADR_SEHIR' "
                                        "AND s.ACIKLAMA = 'ADANA' GROUP BY s.KOD")).toString(),
                 QStringLiteral("322|ALADAĞ,CEYHAN,ÇUKUROVA,FEKE,İMAMOĞLU,KARAİSALI,KARATAŞ,KOZAN,POZANTI,SAİMBEYLİ,"
                                "SARIÇAM,SEYHAN,TUFANBEYLİ,YUMURTALIK,YÜREĞİR"));
        QCOMPARE(d.Value(QStringLiteral("SELECT KOD FROM GRUP WHERE GRUP_TYPE = 'ADR_ULKE' AND ACIKLAMA = 'Almanya'"))
                     .toString(),
                 QStringLiteral("49"));
        const int all = d.Value(QStringLiteral("SELECT count(*) FROM GRUP")).toInt();
        aktar();
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM GRUP")).toInt(), all);
        d.Close();
    }

    // Lines read alike with or without the BOM and the CR, a missing last
    // line end and short lines left to the import.
    void addressLinesRead_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QStringList>("satirlar");
        const QStringList iki{QStringLiteral("90,Türkiye,322,ADANA,ALADAĞ"), QStringLiteral("49,Almanya")};
        // The literal is broken after the BOM because a hex escape takes in every hex digit that
        // follows: written together, \xBF and the 90 of the first line would be read as one
        // escape.
        QTest::newRow("delivered form") << QByteArray("\xEF\xBB\xBF" "90,Türkiye,322,ADANA,ALADAĞ\r\n49,Almanya\r\n") << iki;
        QTest::newRow("no BOM") << QByteArray("90,Türkiye,322,ADANA,ALADAĞ\r\n49,Almanya\r\n") << iki;
        QTest::newRow("LF only, no last line end") << QByteArray("90,Türkiye,322,ADANA,ALADAĞ\n49,Almanya") << iki;
        // "90" has no country name, yet it comes back as a line of its own. Splitting and judging
        // are separate steps, and the reader doesn't drop what the import may not be able to use.
        QTest::newRow("short line kept") << QByteArray("90\r\n49,Almanya\r\n") << QStringList{"90", "49,Almanya"};
    }
    void addressLinesRead()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(QStringList, satirlar);
        // The whole list is compared, so an extra empty entry after a closing line end would fail
        // just as a lost line would.
        QCOMPARE(TDM::AdresSatirlari(icerik), satirlar);
    }
};

// Supplies main() with the application object that the pop-ups and the chat widget need. The moc
// output is included after it because the Q_OBJECT class is declared in this source file, not in a
// header.
QTEST_MAIN(TestDM)
#include "tst_dm.moc"
