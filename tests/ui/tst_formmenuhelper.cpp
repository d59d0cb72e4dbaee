// Document navigation from list rows through the window registry, and the
// descriptions of stock documents and their counterparties.
#include "UiTestSupport.h"

#include "common/BStringList.h"
#include "data/Cari.h"
#include "data/Doktor.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/Recete.h"
#include "data/StokFis.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoKart.h"
#include "ui/FormMenuHelper.h"
#include "ui/Norvik_cxGrid.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace kalmora::test;

namespace {

// Fills a list from "name=value" lines.
void Fill(TBStringList &aList, const QStringList &aLines)
{
    // Adds to what the list already holds, so each caller starts with a new one.
    for (const QString &line : aLines)
        aList.Add(line);
}

// Turns the parameters into one string such as "LoadStokHareketId=8", which lets a data row state
// names, values and order together. No parameters give an empty string.
QString Describe(const TFormParameters &aParameters)
{
    QStringList parts;
    for (const auto &[name, value] : aParameters)
        parts << name + u'=' + value.toString();
    return parts.join(u',');
}

// A document window of the registry that notes what it was opened with.
class TFTestBelge : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int LoadStokHareketId MEMBER LoadStokHareketId)
public:
    explicit TFTestBelge(QWidget *aOwner) : TFRepoHareket(aOwner) {}
    // A new document is noted as -1 and a loaded one by its id, so Opened shows which of the two
    // ways the window was started.
    void NewEntity() override { Opened << -1; }
    void LoadEntity(int aId) override { Opened << aId; }
    // Written through the property of the same name when the row's parameters are applied. It is
    // the one Load property this class declares; the wastage case in opensThroughTheRegistry
    // depends on LoadStokFisId not being there.
    int LoadStokHareketId = -1;
    // Static, so the notes outlive the windows: a modal window may be gone by the time the test
    // looks. Both test windows write to it, and cleanup() empties it.
    static inline QList<int> Opened;
};

// An institution invoice: a card.
class TFTestKurumFaturasi : public TFRepoKart {
    Q_OBJECT
public:
    explicit TFTestKurumFaturasi(QWidget *aOwner) : TFRepoKart(aOwner) {}
    // Uses the list of the other window, so that openings of both kinds appear in one sequence.
    void NewEntity() override { TFTestBelge::Opened << -1; }
    // The sign marks the card: id 77 is noted as -77 here and as 77 by the document window.
    void LoadEntity(int aId) override { TFTestBelge::Opened << -aId; }
};

// The registry goes by name, so the same test window can stand for different documents. The tests
// register it as TFBorcIlac, TFZayiat and TFResmiFatura.
TWindowRegistry::TFactory BelgeFactory()
{
    return PencereFabrikasi<TFTestBelge>();
}

} // namespace

// The target tests check the plain mapping from kind and row to a window's name, id and
// parameters, and need no window. The opening tests register test windows under those names and
// follow a row until its window is open. The descriptions work on entities in memory.
class TestFormMenuHelper : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and after each data row. The registry is one
    // object for the whole process; a name left in it would spoil the part of
    // opensThroughTheRegistry that expects TFBorcIlac to be unregistered.
    void cleanup()
    {
        for (const QString &name : TWindowRegistry::Instance().ClassNames())
            TWindowRegistry::Instance().Unregister(name);
        TFTestBelge::Opened.clear();
    }

    // Which window a movement's document kind opens, and with what.
    void stockDocumentTargets_data()
    {
        // The kind travels as int and is cast back in the test. An empty window name means that
        // nothing is to open.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("parameters");
        const QString base;
        // Two kinds share the window TFFatura, and the FisTipi parameter tells it which one it
        // shows: 1 for the purchase invoice, 5 for the return.
        QTest::newRow("purchase invoice") << int(sftAlisFaturasi) << QStringList{"ID=12"} << "TFFatura"
                                          << "FisTipi=1";
        QTest::newRow("purchase return") << int(sftAlisIadeFaturasi) << QStringList{"ID=12"} << "TFFatura"
                                         << "FisTipi=5";
        QTest::newRow("retail sale") << int(sftPerakendeSatis) << QStringList{"ID=12"} << "TFPerakendeSatis" << base;
        QTest::newRow("prescription") << int(sftReceteliSatis) << QStringList{"ID=12"} << "TFRecete" << base;
        QTest::newRow("sale return") << int(sftSatisIade) << QStringList{"ID=12"} << "TFSatisIade" << base;
        // The swap's type, not its kind, decides on the window. Type 2 leads to TFUzlasilmisTakas;
        // a type that is missing or is not a number leads to TFTakas.
        QTest::newRow("reconciled swap") << int(sftTakas) << QStringList{"ID=12", "LoadTakasTipi=2"}
                                         << "TFUzlasilmisTakas" << base;
        QTest::newRow("swap, odd type") << int(sftTakas) << QStringList{"ID=12", "LoadTakasTipi=x"} << "TFTakas"
                                        << base;
        QTest::newRow("swap, no type") << int(sftTakas) << QStringList{"ID=12"} << "TFTakas" << base;
        // This window gets all four Load ids, whatever the row holds. The text "x" can't be read
        // as a number and LoadSeriMiadHareketId is missing, so both arrive as -1.
        QTest::newRow("wastage") << int(sftZayiat)
                                 << QStringList{"ID=12", "LoadStokFisId=12", "LoadStokHareketId=7", "LoadSeriMiadId=x"}
                                 << "TFZayiat"
                                 << "LoadStokFisId=12,LoadStokHareketId=7,LoadSeriMiadId=-1,LoadSeriMiadHareketId=-1";
        QTest::newRow("quick stock entry") << int(sftHizliStokGirisi)
                                           << QStringList{"ID=12", "LoadSeriMiadHareketId=3"} << "TFHizliStokGirisi"
                                           << "LoadStokFisId=-1,LoadStokHareketId=-1,LoadSeriMiadId=-1,LoadSeriMiadHareketId=3";
        // Takes the movement's id alone, not the set of four that wastage and quick stock entry
        // get.
        QTest::newRow("owed drug") << int(sftBorcIlac) << QStringList{"ID=12", "LoadStokHareketId=8"}
                                   << "TFBorcIlac" << "LoadStokHareketId=8";
        QTest::newRow("count opens nothing") << int(sftSayim) << QStringList{"ID=12"} << "" << "";
        QTest::newRow("stock entry opens nothing") << int(sftStokGiris) << QStringList{"ID=12"} << "" << "";
        QTest::newRow("all kinds opens nothing") << int(sftHepsi) << QStringList{"ID=12"} << "" << "";
        QTest::newRow("carry-over opens nothing") << int(sftDevir) << QStringList{"ID=12"} << "" << "";
        // A row without a document: nothing, never a new empty document.
        QTest::newRow("no ID") << int(sftPerakendeSatis) << QStringList{} << "" << "";
        // Text that is no number, -1 and 0 are treated like a missing id. The cases use different
        // kinds, among them wastage, which would otherwise pass on four parameters.
        QTest::newRow("ID not a number") << int(sftPerakendeSatis) << QStringList{"ID=abc"} << "" << "";
        QTest::newRow("ID -1") << int(sftReceteliSatis) << QStringList{"ID=-1"} << "" << "";
        QTest::newRow("ID 0") << int(sftZayiat) << QStringList{"ID=0"} << "" << "";
    }
    void stockDocumentTargets()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, values);
        QFETCH(QString, window);
        QFETCH(QString, parameters);
        TBStringList list;
        Fill(list, values);
        const FormMenuHelper::TTarget target = FormMenuHelper::HareketHedefi(static_cast<TStokFisTipi>(kind), list);
        QCOMPARE(target.ClassName, window);
        QCOMPARE(Describe(target.Parameters), parameters);
        // Each row that names a window has ID=12, so the expected id can be fixed here. A target
        // without a window has -1.
        QCOMPARE(target.Id, window.isEmpty() ? -1 : 12);
        QVERIFY(!target.Kart);
    }

    // The institution's invoice is the one target marked as a card. Asking for all types names no
    // window, since no single document is meant.
    void issuedInvoiceTargets()
    {
        TBStringList list;
        Fill(list, {"ID=5"});
        QCOMPARE(FormMenuHelper::ResmiFaturaHedefi(rftipSahis, list).ClassName, QStringLiteral("TFResmiFatura"));
        QCOMPARE(FormMenuHelper::ResmiFaturaHedefi(rftipKurum, list).ClassName, QStringLiteral("TFKurumFaturasi"));
        QCOMPARE(FormMenuHelper::ResmiFaturaHedefi(rftipKurum, list).Id, 5);
        QVERIFY(FormMenuHelper::ResmiFaturaHedefi(rftipKurum, list).Kart);
        QVERIFY(!FormMenuHelper::ResmiFaturaHedefi(rftipSahis, list).Kart);
        QVERIFY(FormMenuHelper::ResmiFaturaHedefi(rftipHepsi, list).ClassName.isEmpty());
        // Without an id there is no target, even for a type that has a window.
        TBStringList empty;
        QVERIFY(FormMenuHelper::ResmiFaturaHedefi(rftipSahis, empty).ClassName.isEmpty());
    }

    // Opening: the registered window for the row's document, an MDI child of
    // the main window; a row without id opens nothing; a window that is not
    // registered is disabled and says so, nothing worse.
    void opensThroughTheRegistry()
    {
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        QVERIFY(showActive(&main));
        TBStringList row;
        Fill(row, {"ID=31", "LoadStokHareketId=4"});

        // From here on messages are recorded as "title|text", so the test can compare them.
        TRecordedInteraction recorded;
        // The order matters: these checks need TFBorcIlac to be unregistered, and it is registered
        // further down. The question alone adds no message; the attempt to open adds one.
        QVERIFY(!FormMenuHelper::CanHareketinYeriniGoster(sftBorcIlac, row));
        QVERIFY(!FormMenuHelper::HareketinYeriniGoster(&main, sftBorcIlac, row));
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|") + TWindowRegistry::NotRegisteredMessage("TFBorcIlac")});
        QCOMPARE(area->subWindowList().size(), 0);

        TWindowRegistry::Instance().Register(QStringLiteral("TFBorcIlac"), BelgeFactory());
        QVERIFY(FormMenuHelper::CanHareketinYeriniGoster(sftBorcIlac, row));
        FormMenuHelper::HareketinYeriniGoster(&main, sftBorcIlac, row);
        QCOMPARE(area->subWindowList().size(), 1);
        // The MDI area holds a frame, and the document window is the widget inside it. The cast
        // gives null for another class, which the next line catches before the pointer is used.
        auto *opened = qobject_cast<TFTestBelge *>(area->subWindowList().first()->widget());
        QVERIFY(opened);
        QCOMPARE(opened->LoadEntityId(), 31);
        // Exactly one entry: the document was loaded once, and no new one was started beforehand.
        QCOMPARE(TFTestBelge::Opened, QList<int>{31});
        // The 4 comes from the row and travels as a parameter to the window's property of the same
        // name.
        QCOMPARE(opened->LoadStokHareketId, 4);
        QVERIFY(!opened->CloseAfterSave());
        QVERIFY(!opened->ReturnFormResult());

        TBStringList noId;
        Fill(noId, {"LoadStokHareketId=4"});
        // The window is registered by now, so the missing id is the only reason for the refusal.
        // It adds neither a window nor a message: the one entry is still the earlier warning.
        QVERIFY(!FormMenuHelper::CanHareketinYeriniGoster(sftBorcIlac, noId));
        FormMenuHelper::HareketinYeriniGoster(&main, sftBorcIlac, noId);
        QCOMPARE(area->subWindowList().size(), 1);
        QCOMPARE(recorded.Record->Entries.size(), 1);

        // A window that does not take the row's values: its error is shown, nothing opens.
        TWindowRegistry::Instance().Register(QStringLiteral("TFZayiat"), BelgeFactory());
        // The row has no Load ids, but the wastage target passes all four, as -1. The test window
        // has no LoadStokFisId property, so applying the parameters fails and the message names
        // that property.
        TBStringList zayiat;
        Fill(zayiat, {"ID=8"});
        FormMenuHelper::HareketinYeriniGoster(&main, sftZayiat, zayiat);
        QCOMPARE(area->subWindowList().size(), 1);
        QCOMPARE(recorded.Record->Entries.size(), 2);
        QVERIFY(recorded.Record->Entries.last().Text.contains(QStringLiteral("LoadStokFisId")));
        area->closeAllSubWindows();
    }

    // Without the main window as owner the document opens modally; an
    // institution invoice opens as a card.
    void opensModallyElsewhere()
    {
        // The two registrations use the names that issuedInvoiceTargets expects for a personal and
        // an institution invoice.
        TWindowRegistry::Instance().Register(QStringLiteral("TFResmiFatura"), BelgeFactory());
        const THookRegistration kayit = PencereKaydet<TFTestKurumFaturasi>(QStringLiteral("TFKurumFaturasi"));
        TBStringList row;
        Fill(row, {"ID=77"});
        // The test's windows have no title.
        TDialogAnswers dialogs;
        // The answer has to be in place before the call below, because a modal window doesn't
        // return control until it is closed. Escape closes it.
        dialogs.expectWindow<TFTestBelge>({}, [](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        FormMenuHelper::ResmiFaturaYeriniGoster(nullptr, rftipSahis, row);
        dialogs.expectWindow<TFTestKurumFaturasi>({}, [](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        FormMenuHelper::ResmiFaturaYeriniGoster(nullptr, rftipKurum, row);
        // Without this check a call that opened no window at all could go unnoticed up to here.
        QVERIFY(dialogs.allAnswered());
        // First the document, then the card, each loaded once with the row's id.
        QCOMPARE(TFTestBelge::Opened, (QList<int>{77, -77}));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // --- descriptions -------------------------------------------------------------

    void descriptions()
    {
        // The documents below point at these entities. Being declared first, they are destroyed
        // last.
        TCari abc;
        abc.SetHesapUnvani(QStringLiteral("ABC"));
        abc.SetGlnNo(QStringLiteral("8680000000017"));
        THasta hasta;
        hasta.SetAdi(QStringLiteral("AYŞE"));
        hasta.SetSoyadi(QStringLiteral("YILDIZ"));
        hasta.SetTcKimlikNo(QStringLiteral("10000000146"));
        TDoktor doktor;
        doktor.SetAdi(QStringLiteral("İSMAİL"));
        doktor.SetSoyadi(QStringLiteral("ÖZ"));
        TKurum kurum;
        kurum.SetAdi(QStringLiteral("SGK"));
        kurum.SetGLNNo(QStringLiteral("8680001001002"));

        QCOMPARE(FormMenuHelper::GetCariUnvan(nullptr), QString());
        QCOMPARE(FormMenuHelper::GetCariUnvan(&abc), QStringLiteral("ABC"));
        // A person's title is built from first name and surname with a blank between them;
        // accounts and institutions give their one name.
        QCOMPARE(FormMenuHelper::GetCariUnvan(&hasta), QStringLiteral("AYŞE YILDIZ"));
        QCOMPARE(FormMenuHelper::GetCariUnvan(&doktor), QStringLiteral("İSMAİL ÖZ"));
        QCOMPARE(FormMenuHelper::GetCariUnvan(&kurum), QStringLiteral("SGK"));

        QCOMPARE(FormMenuHelper::FisIslemIzah(nullptr), QString());
        TStokFis satis(&abc);
        satis.SetFisTipi(sftPerakendeSatis);
        satis.SetNo(QStringLiteral("1234"));
        // Label, document number and counterparty, in that order. The label depends on the kind of
        // document.
        QCOMPARE(FormMenuHelper::FisIslemIzah(&satis), QStringLiteral("Per.No: 1234 ABC"));
        satis.SetFisTipi(sftAlisIadeFaturasi); // no label: starts with a blank
        QCOMPARE(FormMenuHelper::FisIslemIzah(&satis), QStringLiteral(" 1234 ABC"));
        satis.SetFisTipi(sftSatisIade);
        satis.SetCari(&hasta); // a patient with the identity number
        QCOMPARE(FormMenuHelper::FisIslemIzah(&satis), QStringLiteral("Sat.İade No: 1234 AYŞE YILDIZ 10000000146"));
        // Without a counterparty the blank after the number stays, so the text ends with it.
        satis.SetCari(nullptr);
        satis.SetFisTipi(sftTakas);
        QCOMPARE(FormMenuHelper::FisIslemIzah(&satis), QStringLiteral("Tak.No: 1234 "));

        TRecete recete;
        recete.SetFisTipi(sftReceteliSatis);
        recete.SetIslemNo(QStringLiteral("2K4L9"));
        recete.SetHasta(&hasta);
        // A prescription shows its transaction number in place of the document number. The patient
        // appears without the identity number, although this patient has one.
        QCOMPARE(FormMenuHelper::FisIslemIzah(&recete), QStringLiteral("İşl.No: 2K4L9 AYŞE YILDIZ"));

        // Location and transaction numbers of the tracking screens.
        QString gln = QStringLiteral("önce"), islemNo = QStringLiteral("önce");
        // Both outputs start with a marker text, so it shows that they are overwritten. Without an
        // institution the location number becomes thirteen zeros and the transaction number is
        // emptied, although the prescription has one.
        QCOMPARE(FormMenuHelper::GetStokFisBilgileri(&recete, gln, islemNo), QString());
        QCOMPARE(gln, QStringLiteral("0000000000000"));
        QCOMPARE(islemNo, QString());
        recete.SetKurum(&kurum);
        FormMenuHelper::GetStokFisBilgileri(&recete, gln, islemNo);
        QCOMPARE(gln, QStringLiteral("8680001001002"));
        QCOMPARE(islemNo, QStringLiteral("2K4L9"));

        TStokFis fatura(&abc);
        fatura.SetFisTipi(sftAlisFaturasi);
        // The purchase invoice takes the account's location number and clears the transaction
        // number left over from the prescription.
        FormMenuHelper::GetStokFisBilgileri(&fatura, gln, islemNo);
        QCOMPARE(gln, QStringLiteral("8680000000017"));
        QCOMPARE(islemNo, QString());
        fatura.SetCari(&hasta); // not an account: no location number
        FormMenuHelper::GetStokFisBilgileri(&fatura, gln, islemNo);
        QCOMPARE(gln, QString());
        // For a retail sale the counterparty doesn't count: the location number is the thirteen
        // zeros, although the same patient gave an empty one just before.
        fatura.SetFisTipi(sftPerakendeSatis);
        FormMenuHelper::GetStokFisBilgileri(&fatura, gln, islemNo);
        QCOMPARE(gln, QStringLiteral("0000000000000"));
        // One marker in both variables, so that a single comparison of the joined text shows both
        // unchanged.
        gln = islemNo = QStringLiteral("aynı");
        fatura.SetFisTipi(sftZayiat); // other kinds leave both alone
        FormMenuHelper::GetStokFisBilgileri(&fatura, gln, islemNo);
        QCOMPARE(gln + islemNo, QStringLiteral("aynıaynı"));
    }
};

// The tests open real windows, so the generated main creates the application object first. The moc
// code covers the test windows as well as the test class.
QTEST_MAIN(TestFormMenuHelper)
#include "tst_formmenuhelper.moc"
