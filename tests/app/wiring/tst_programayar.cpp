// "Program Ayarları": opened by the main menu's class name; the stored
// program parameters and the workstation's files shown; the margin bands
// computed as they are typed and their order checked at the save; the
// invoice series kept apart; the integrator's groups; the cash-register
// confirmation; the SMS account; the pictures and style sheets stored at
// once; the save with its files, the reload and the future-date rule; the
// integrators' e-invoice user check and the cards marked from their list.

#include "tests/app/wiring/DialogAnswers.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/UiTestSupport.h"

#include "app/wiring/Wiring.h"
#include "common/ApplicationExceptions.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/YetkiManager.h"
#include "db/BackupDatabase.h"
#include "db/connection/DBConnection.h"
#include "invoice/CariBaseService.h"
#include "invoice/EFaturaKullaniciListesi.h"
#include "main/MainMenu.h"
#include "prescription/EFaturaMukellefi.h"
#include "prescription/KurumService.h"
#include "main/forms/FProgramAyar.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGroupBox.h"
#include "ui/WindowRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <algorithm>

using namespace kalmora::test;

namespace {

// Loads the parameters through a service made for this call, so a check sees what was saved and
// not the card's or TAppManager's copy. The plain auto return type hands back a copy, which
// matters because the model is destroyed as soon as the function returns.
template <class F>
auto stored(F aRead)
{
    TProgramParametreleriService service;
    const std::unique_ptr<TProgramParametreleri> model = service.LoadParametre();
    return aRead(*model);
}
// The member's name is pasted into a lambda without captures, so STORED(MinFiyat1) reads that one
// field. Where a local variable is itself called stored, as in eDocumentFieldsStoredAsTyped, the
// macro would pick up the variable; ::stored is called there instead.
#define STORED(member) stored([](const TProgramParametreleri &p) { return p.member; })



QString cusInfo() { return Tools::CusInfoIniFile(); }
// The name is joined as plain text with no separator added, so GetProgramConfigPath() has to end
// with one.
QString okcIni() { return Tools::GetProgramConfigPath() + QStringLiteral("OKC.ini"); }

// A small JPEG picture.
QString resimDosyasi(const QTemporaryDir &aDir, const QString &aName)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    const QString path = aDir.filePath(aName);
    image.save(path, "JPEG");
    return path;
}

// A file just over the pictures' limit.
QString buyukDosya(const QTemporaryDir &aDir)
{
    // 251 * 1024 is 257024 bytes, 1024 more than the 250 KB (256000 bytes) named in the card's
    // warning. The content is just the letter x and no JPEG at all, so the expected size message
    // also shows that the size is judged before the content matters.
    const QString path = aDir.filePath(QStringLiteral("buyuk.jpg"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(251 * 1024, 'x'));
    return path;
}

// The integrators as the test wants them to answer; notes what was asked.
struct TSahteEntegrator {
    TEFaturaMukellefi Cevap;
    // Looked at before Cevap and ListeYaz, so when it is set neither an answer nor a list comes
    // back. The call is still noted in Sorulanlar.
    QString Hata;              // raised by every call when set
    QByteArray Liste;          // the users' list written by the download
    // False makes the download return without an error and without a file, which is a different
    // case from a raised error.
    bool ListeYaz = true;
    QStringList Sorulanlar;    // "1:<vkn>" (DigitalPlanet), "2:<vkn>" (eFinans), "liste"

    // For as long as the registrations live (the hooks hold aBen).
    [[nodiscard]] static THookRegistrations Kaydet(const std::shared_ptr<TSahteEntegrator> &aBen)
    {
        // Both hooks hold a shared_ptr to the fake, so it lives as long as they do. They read its
        // fields when they are called, which lets a test install the fake first and fill in Cevap,
        // Hata or Liste afterwards.
        THookRegistrations kancalar;
        kancalar << EFaturaMukellefi::Sorgu.Install([aBen](TEFaturaKullanimTipi aEntegrator, const QString &aVergiNo) {
            // Noted before the error is raised, so a failed query still counts as asked. The
            // integrator's number goes in front: type 2 with number 1234567890 becomes
            // "2:1234567890".
            aBen->Sorulanlar << QString::number(int(aEntegrator)) + u':' + aVergiNo;
            if (!aBen->Hata.isEmpty())
                throw Exception(aBen->Hata);
            return aBen->Cevap;
        });
        kancalar << EFaturaKullaniciListesi::Indirici.Install([aBen](const QString &aDosya) {
            aBen->Sorulanlar << QStringLiteral("liste");
            if (!aBen->Hata.isEmpty())
                throw Exception(aBen->Hata);
            if (!aBen->ListeYaz)
                return;
            // A file that cannot be opened or is written short is raised as an error, so a broken
            // test setup shows up as an unexpected message and not as a damaged list.
            QFile file(aDosya);
            if (!file.open(QIODevice::WriteOnly) || file.write(aBen->Liste) != aBen->Liste.size())
                throw Exception(QStringLiteral("liste yazılamadı"));
        });
        return kancalar;
    }
};

// Runs a statement with one bound value and steps to the first row. A failed statement is reported
// as a warning and not raised; the values read from it are then empty, so counts become 0 and
// texts become empty and the caller's comparison fails.
QSqlQuery sorgu(const QString &aSql, const QVariant &aDeger)
{
    QSqlQuery q(TDBConnection::GetInstance().Connection()->Database());
    q.prepare(aSql);
    q.addBindValue(aDeger);
    if (!q.exec())
        qWarning() << aSql << q.lastError().text();
    // Needed before value() can be read. For an INSERT or UPDATE there is no row and the call has
    // no effect.
    q.next();
    return q;
}

// A card's e-invoice columns as stored.
QString eBelge(int aId)
{
    // Joins the three columns as "alias|flag|date", for example "urn:mail:ortak|T|2018-01-02". A
    // missing alias gives an empty first part. The time of day is dropped, so 2019-07-15T09:30 is
    // compared as 2019-07-15.
    const QSqlQuery q =
        sorgu(QStringLiteral("SELECT EFATURA_ALIAS, EFATURA_KULLANICISI, EFATURA_TARIH FROM CARIBASE WHERE ID = ?"), aId);
    return q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toDate().toString(Qt::ISODate);
}

// Counts cards by alias over the whole table, which lets a test show that an alias from the list
// reached no card at all, including cards the test did not make.
int aliasiOlan(const QString &aAlias)
{
    return sorgu(QStringLiteral("SELECT count(*) FROM CARIBASE WHERE EFATURA_ALIAS = ?"), aAlias).value(0).toInt();
}

// Goes through the service and not through SQL, so the card is stored as the program stores it.
// That needs the "TCari" number series which initTestCase inserts; kurum() below needs "TKurum" in
// the same way.
int cari(const QString &aUnvan, const QString &aVkn)
{
    TCariService s;
    s.New();
    s.Entity()->SetHesapUnvani(aUnvan);
    s.Entity()->SetVergiNosu(aVkn);
    s.Save();
    return s.Entity()->Id();
}

int kurum(const QString &aAdi, const QString &aVkn)
{
    TKurumService s;
    s.New();
    s.Entity()->SetAdi(aAdi);
    s.Entity()->SetVergiNosu(aVkn);
    s.Save();
    return s.Entity()->Id();
}

} // namespace

// The test functions share one database, one wiring and one directory of files for the whole run.
// init() puts the stored parameters and the workstation's files back to a known state before each
// function and each data row, so a test may rely on those values but not on cards left by another
// test.
class tst_ProgramAyar : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    THookRegistrations m_entegrator; // a test's integrators, taken out after it

    fixture::SharedDatabase m_db;
    std::unique_ptr<kalmora::app::TWiring> m_wiring;
    QTemporaryDir m_files;
    // The path the replaced file chooser answers with. The hook reads it when a button is pressed,
    // so a test sets it just before the click and can change it between two clicks.
    QString m_chosenFile;

    TFProgramAyar *ac()
    {
        // The menu entry supplies the class name to open, so a wrong or missing entry breaks the
        // tests here as well. Without an entry nothing is opened and nullptr comes back; callers
        // check the result before using it.
        const TMainMenuItem *item = MainMenu::Find(QStringLiteral("miProgramAyarlari"));
        if (!item)
            return nullptr;
        TFRepoKart::Execute(item->Target, nullptr, 0, false, false, {}, fskNormal);
        // The card is looked up among the top-level windows, since Execute is not asked for it
        // here. The visibility test passes over a card that was closed but is not deleted yet,
        // which matters when a test closes one card and opens a second.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TFProgramAyar *>(w); form && form->isVisible()) {
                showActive(form);
                return form;
            }
        return nullptr;
    }
    // A button pressed as the user does: focused, then Space (a hidden one,
    // which no user can reach, is clicked).
    static void bas(QPushButton *aDugme)
    {
        // A hidden widget cannot take the focus, so waiting for it would fail. This path is used
        // for rows such as "no integrator", where the e-invoice button is hidden and its handler
        // is still to be run.
        if (!aDugme->isVisible()) {
            aDugme->click();
            return;
        }
        aDugme->setFocus();
        QTRY_VERIFY(aDugme->hasFocus());
        QTest::keyClick(aDugme, Qt::Key_Space);
    }
    template <class T = QLineEdit>
    static T *ctl(QWidget *aCard, const char *aName)
    {
        // Finds a control by object name and type together and gives nullptr when either differs.
        // QLineEdit is the default; a spin box has to be asked for as QDoubleSpinBox, and its
        // inner editor is then fetched by a second findChild.
        return aCard->findChild<T *>(QString::fromLatin1(aName));
    }
    // Chooses an entry of a combo box with the keyboard, as the user does.
    static void secKlavyeyle(QComboBox *aCombo, int aData)
    {
        // aData has to be one of the entries, because the loop ends only when the index of that
        // entry is reached. One key is sent for each step, so the entries in between are chosen on
        // the way; if the entry is already current, no key is sent.
        aCombo->setFocus();
        const int hedef = aCombo->findData(aData);
        while (aCombo->currentIndex() != hedef) {
            QTest::keyClick(aCombo, aCombo->currentIndex() < hedef ? Qt::Key_Down : Qt::Key_Up);
        }
    }

    // Puts the registrations in m_entegrator and not in a local variable, so cleanup() takes them
    // out even when a check leaves the test early. The returned fake can be filled in after this
    // call.
    std::shared_ptr<TSahteEntegrator> entegratorKaydet()
    {
        auto sahte = std::make_shared<TSahteEntegrator>();
        m_entegrator << TSahteEntegrator::Kaydet(sahte);
        return sahte;
    }
    // Loads the whole record and changes one field, so the other values set by init() survive the
    // save. The reload afterwards brings TAppManager's copy in line with the row, as the save here
    // does not go through the card.
    static void entegratorSakla(int aEntegrator)
    {
        TProgramParametreleriService service;
        auto p = service.LoadParametre();
        p->EFaturaKullanimTipi = static_cast<TEFaturaKullanimTipi>(aEntegrator);
        service.SaveParametre(*p);
        TAppManager::GetInstance().ProgramParametreleriniYukle();
    }

private slots:
    void initTestCase()
    {
        // The Turkish locale makes the comma the decimal sign, so "4,5" typed into a spin box is
        // 4.5. It is set before any form is created, because widgets take the default locale when
        // they are made.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // Points the common application directory into the test's temporary directory, before the
        // wiring is built. Paths derived from this variable then stay away from the machine's real
        // files, and QTemporaryDir deletes them at the end.
        qputenv("ALLUSERSPROFILE", QFile::encodeName(m_files.filePath(QStringLiteral("ortak"))));
        m_db.Open();
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);
        // The code series of the account and institution cards made here.
        for (const char *anahtar : {"TCari", "TKurum"})
            sorgu(QStringLiteral("INSERT INTO KAYIT_NUMARASI (ID, ANAHTAR, ON_EK, TOPLAM_UZUNLUK, SON_NUMARA, "
                                 "SIFIRLA_DOLDUR, ROW_VERSION) SELECT COALESCE(MAX(ID), 0) + 1, ?, 'E', 6, 0, 'T', 1 "
                                 "FROM KAYIT_NUMARASI"),
                  QString::fromLatin1(anahtar));
        m_kancalar << TFProgramAyar::DosyaSeciciHook.Install([this](const QString &, const QString &, const QString &) { return m_chosenFile; });
    }
    void cleanupTestCase()
    {
        // The order matters. The chooser hook holds this object and goes first; then the wiring is
        // destroyed, and qWait(0) lets pending events and deferred deletions run while the
        // database is still open. Closing the database earlier would leave them without a
        // connection.
        m_kancalar.Reset();
        m_wiring.reset();
        QTest::qWait(0);
        m_db.Close();
    }
    void init()
    {
        // Runs before each test function and each data row. The later expectations lean on these
        // values: 3.5 is what the opening test reads, and the zero prices are what a refused save
        // must leave behind.
        TProgramParametreleriService service;
        auto p = service.LoadParametre();
        p->KrmIndirim = 3.5;
        p->EFaturaKullanimTipi = efktKullanilmayacak;
        p->EBelgePassword = QStringLiteral("entegrator-gizli");
        p->EBelgeSirketKodu = QStringLiteral("ECZ01");
        // With "EAX" as the e-archive default and an empty e-invoice default, typing "EA" as the
        // e-invoice series clashes in the first two letters while "EFA" does not. The series tests
        // depend on this pair.
        p->EArsivBasSeri = QStringLiteral("EAX");
        p->EFaturaBasSeri = QString();
        p->YetkiIleriTarih = false;
        p->SMSFirma.clear();
        p->MinFiyat1 = p->MinFiyat2 = p->MinFiyat3 = p->MinFiyat4 = p->MinFiyat5 = p->MinFiyat6 = 0;
        p->KdvMuafiyetKodu.clear();
        p->KdvMuafiyetNedeni.clear();
        service.SaveParametre(*p);
        // Both files are removed so that a later test can tell what its own save wrote: a value
        // found in them, or the absence of the file, cannot come from an earlier row.
        QFile::remove(cusInfo());
        QFile::remove(okcIni());
        // The directory is made first, as the two values below are written to a file inside it.
        QDir().mkpath(QFileInfo(TDatabaseBackup::YedekIniFileName()).absolutePath());
        // The blanks around the path are deliberate: the opening test expects "/yedek/iki" and so
        // shows that the card trims what it reads.
        Tools::WriteIni(TDatabaseBackup::YedekIniFileName(), QStringLiteral("Settings"), QStringLiteral("BackupDirectory2"),
                        QStringLiteral("  /yedek/iki  "));
        Tools::WriteIni(TDatabaseBackup::YedekIniFileName(), QStringLiteral("Settings"), QStringLiteral("BackupDirectory3"),
                        QString());
        m_chosenFile.clear();
    }
    void cleanup()
    {
        // The fake integrators are removed here and not at the end of a test, because a failed
        // check returns from the test function at once while cleanup() still runs. Cards left open
        // are then closed, so the next ac() does not find an old one.
        m_entegrator.Reset();
        closeShownWindows([](QWidget *w) { return qobject_cast<TFProgramAyar *>(w) != nullptr; });
    }

    void opensFromTheMenuWithTheStoredSettings()
    {
        QCOMPARE(TWindowRegistry::Instance().SectionCode(QStringLiteral("TFProgramAyar")),
                 QStringLiteral("tanımlar.programayarları"));
        TFProgramAyar *card = ac();
        QVERIFY(card);
        // "Program Ayarları" is 16 characters long, so whatever the title carries after it is left
        // out of the comparison.
        QCOMPARE(card->windowTitle().left(16), QStringLiteral("Program Ayarları"));
        QCOMPARE(ctl<QDoubleSpinBox>(card, "sedKrmIndirim")->value(), 3.5);
        QVERIFY(!ctl(card, "edtParaBirimi")->isEnabled());
        QVERIFY(!ctl(card, "edtYedekDizini1")->isEnabled());
        QCOMPARE(ctl(card, "edtYedekDizini1")->text(), TDatabaseBackup::BackupFolder());
        // Read trimmed from the workstation's backup file.
        QCOMPARE(ctl(card, "bedYedekDizini2")->text(), QStringLiteral("/yedek/iki"));
        // The stored password is loaded into the field but masked; ticking the box switches the
        // echo mode and leaves the text as it is.
        QLineEdit *sifre = ctl(card, "edtEBelgePassword");
        QCOMPARE(sifre->text(), QStringLiteral("entegrator-gizli"));
        QCOMPARE(sifre->echoMode(), QLineEdit::Password);
        card->chkSifreleriGoster->click();
        QCOMPARE(sifre->echoMode(), QLineEdit::Normal);
        // Only the second SMS provider is offered.
        auto *sms = ctl<QComboBox>(card, "cbxSMS_Firma");
        QCOMPARE(sms->count(), 1);
        QCOMPARE(sms->currentData().toInt(), int(smsMobilisim));
        // One record: no Yeni, Sil or Seç, and no separator left alone at the bar's start.
        for (const char *name : {"btnSelect", "btnNew", "btnDelete"})
            QVERIFY2(!card->Button(QString::fromLatin1(name))->isVisible(), name);
        // Looks for the first visible action and not the first one in the list, since hidden
        // actions stay in the bar. A separator still visible before Kaydet would be found here and
        // would fail the name check.
        const QList<QAction *> bar = card->BarManager()->actions();
        const auto first = std::find_if(bar.begin(), bar.end(), [](QAction *a) { return a->isVisible(); });
        QVERIFY(first != bar.end());
        QCOMPARE((*first)->objectName(), QStringLiteral("btnSave"));
        // Filling the controls from the record must not count as a change. Otherwise an untouched
        // card would appear modified, and the e-invoice query would ask for a save first.
        QVERIFY(!card->InputControlManager()->Modified());
    }

    void bandRetailPrice_data()
    {
        QTest::addColumn<double>("taban");
        QTest::addColumn<double>("depocu");
        QTest::addColumn<double>("eczaci");
        QTest::addColumn<double>("perakende");
        // The margins are applied one after the other and not added up: 10.00 * 1.10 = 11.00, then
        // 11.00 * 1.25 = 13.75. Adding them to 35 % would give 13.50.
        QTest::newRow("band 1 of 10.00") << 10.0 << 10.0 << 25.0 << 13.75;
        // The base handed in is already the difference of two band prices, for example 30 - 10 =
        // 20, so 20 * 1.10 * 1.25 = 27.5. The result covers that difference alone; band 1's 13.75
        // is not added to it.
        QTest::newRow("band 2 on the 20.00 difference") << 20.0 << 10.0 << 25.0 << 27.5;
        // 0.0003 * 1.5 = 0.00045 lies halfway between 0.0004 and 0.0005. Rounding to four places
        // takes the even last digit, 4; the usual rounding up would give 0.0005.
        QTest::newRow("a half rounds down to even") << 0.0003 << 50.0 << 0.0 << 0.0004;
        // 0.0001 * 1.5 = 0.00015 lies between 0.0001 and 0.0002, and the even digit is the upper
        // one. The two rows together rule out both always rounding up and always cutting off.
        QTest::newRow("a half rounds up to even") << 0.0001 << 50.0 << 0.0 << 0.0002;
        QTest::newRow("no margins") << 7.25 << 0.0 << 0.0 << 7.25;
    }
    void bandRetailPrice()
    {
        QFETCH(double, taban);
        QFETCH(double, depocu);
        QFETCH(double, eczaci);
        QFETCH(double, perakende);
        QCOMPARE(TFProgramAyar::DilimPerakendeFiyati(taban, depocu, eczaci), perakende);
    }

    // Typing the bands recomputes the retail column: band 2 works on the
    // difference to band 1.
    void bandsFollowTyping()
    {
        TFProgramAyar *card = ac();
        QVERIFY(card);
        retypeText(ctl(card, "cedMinFiyat1"), QStringLiteral("10"));
        retypeText(ctl(card, "cedMinFiyat2"), QStringLiteral("30"));
        // The text is typed into the spin box's inner editor, since that is the widget which takes
        // the user's keys. setValue() would skip the typing this test is about.
        for (const char *name : {"sedFiyDKOran1", "sedFiyDKOran2"})
            retypeText(ctl<QDoubleSpinBox>(card, name)->findChild<QLineEdit *>(), QStringLiteral("10"));
        for (const char *name : {"sedFiyKOran1", "sedFiyKOran2"})
            retypeText(ctl<QDoubleSpinBox>(card, name)->findChild<QLineEdit *>(), QStringLiteral("25"));
        // Band 1 is 10 * 1.10 * 1.25 = 13.75. Band 2 is (30 - 10) * 1.10 * 1.25 = 27.5; working on
        // the full 30 would show 41.25.
        QCOMPARE(ctl<TNorvik_cxCurrencyEdit>(card, "cedPerFiy1")->Value().toDouble(), 13.75);
        QCOMPARE(ctl<TNorvik_cxCurrencyEdit>(card, "cedPerFiy2")->Value().toDouble(), 27.5);
        QVERIFY(!ctl(card, "cedPerFiy1")->isEnabled());
    }

    void bandOrderChecked_data()
    {
        QTest::addColumn<QString>("band1");
        QTest::addColumn<QString>("band2");
        QTest::addColumn<QString>("message");
        // A zero in band 2 means the band is not filled in, so the order check lets it pass
        // although 0 is below 50.
        QTest::newRow("band 2 without price") << "50" << "0" << QString();
        QTest::newRow("band 2 above band 1") << "30" << "31" << QString();
        // The limit itself is refused: band 2 has to be strictly above band 1, and 31 after 30 is
        // accepted in the row before. The text starts with "|" because messages are written as
        // "title|text" and this one has no title.
        QTest::newRow("band 2 equal to band 1")
            << "30" << "30"
            << QStringLiteral("|2.Dilim İmalatçı Fiyatı (KDV Hariç)(30 TL),\n1.Dilim İmalatçı Fiyatı (KDV Hariç)(30 TL) "
                              "dan küçük ya da eşit olamaz!");
    }
    void bandOrderChecked()
    {
        QFETCH(QString, band1);
        QFETCH(QString, band2);
        QFETCH(QString, message);
        TDialogAnswers dialogs;
        if (!message.isEmpty())
            dialogs.expectMessage(message); // a message without a title
        TFProgramAyar *card = ac();
        QVERIFY(card);
        retypeText(ctl(card, "cedMinFiyat1"), band1);
        retypeText(ctl(card, "cedMinFiyat2"), band2);
        // A changed backup directory rides along in each row, so the last check can tell whether
        // the workstation's file was written even though the save was refused.
        retypeText(ctl(card, "bedYedekDizini3"), QStringLiteral("/yedek/uc"));
        pressF2(card);
        if (message.isEmpty()) {
            // The cleared modified state serves as the sign that the save is complete. The stored
            // values are read after it, as they could still be the old ones before.
            QTRY_VERIFY(!card->InputControlManager()->Modified());
            QCOMPARE(dialogs.Seen.join(u'\n'), QString());
            QCOMPARE(STORED(MinFiyat1), band1.toDouble());
        } else {
            // A refused save stores none of the prices: MinFiyat1 is still the 0 from init(), the
            // card stays modified so the typed values are not lost, and the focus goes to the band
            // 2 price that has to be corrected.
            QTRY_COMPARE(dialogs.Seen, QStringList{message});
            QCOMPARE(STORED(MinFiyat1), 0.0);
            QVERIFY(card->InputControlManager()->Modified());
            QCOMPARE(card->focusWidget(), ctl(card, "cedMinFiyat2"));
        }
        // The workstation's files are written before the bands are checked.
        QCOMPARE(Tools::ReadIni(TDatabaseBackup::YedekIniFileName(), QStringLiteral("Settings"),
                                QStringLiteral("BackupDirectory3")),
                 QStringLiteral("/yedek/uc"));
    }

    void seriesKeptApart_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString ilkIki = QStringLiteral("Uyarı|Değerleri kontrol ediniz. Serilerin ilk 2 karakteri benzersiz olmalı.");
        // Checked as the letters are typed: the second letter already clashes.
        QTest::newRow("default series sharing the first two letters") << QByteArray("edtEFaturaBasSeri") << "EA" << ilkIki;
        QTest::newRow("default series of other letters") << QByteArray("edtEFaturaBasSeri") << "EFA" << QString();
        // For this type series the whole text has to be different: "IA" equals the e-invoice
        // return series set in the test and is refused, while "IB" shares the first letter and is
        // accepted.
        QTest::newRow("type series equal to another")
            << QByteArray("edtEArsivIadeBasSeri") << "IA"
            << QStringLiteral("Uyarı|Değerleri kontrol ediniz. Seriler benzersiz olmalı.");
        QTest::newRow("type series sharing only a letter") << QByteArray("edtEArsivIadeBasSeri") << "IB" << QString();
    }
    void seriesKeptApart()
    {
        QFETCH(QByteArray, control);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TDialogAnswers dialogs;
        if (!message.isEmpty())
            dialogs.expectMessage(message);
        TFProgramAyar *card = ac();
        QVERIFY(card);
        // Put in with setText() to set up the other side of the comparison. The typing under test
        // happens in the next line, in the control named by the row.
        ctl(card, "edtEFaturaIadeBasSeri")->setText(QStringLiteral("IA"));
        retypeText(ctl(card, control.constData()), typed);
        if (message.isEmpty()) {
            // No dialog is expected, so there is nothing to wait for. The short pause gives a late
            // message the chance to appear before the list of seen dialogs is compared with empty.
            QTest::qWait(30);
            QCOMPARE(dialogs.Seen.join(u'\n'), QString());
            QCOMPARE(ctl(card, control.constData())->text(), typed);
        } else {
            QTRY_COMPARE(dialogs.Seen, QStringList{message});
            // A refused series is cleared completely and not shortened to its last accepted
            // letter.
            QCOMPARE(ctl(card, control.constData())->text(), QString());
        }
    }

    void integratorShowsItsGroups_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("groups");
        QTest::addColumn<bool>("companyCode");
        QTest::addColumn<bool>("eFinans");
        QTest::newRow("none") << int(efktKullanilmayacak) << false << false << false;
        QTest::newRow("DigitalPlanet") << int(efktDigitalPlanet) << true << true << false;
        QTest::newRow("eFinans") << int(efktEFinans) << true << false << true;
    }
    void integratorShowsItsGroups()
    {
        QFETCH(int, tip);
        QFETCH(bool, groups);
        QFETCH(bool, companyCode);
        QFETCH(bool, eFinans);
        // Written before the card opens, because the eFinans addresses checked at the end are
        // built from this host.
        Tools::WriteProgramAyarIni(QStringLiteral("EFinansAdresi"), QStringLiteral("https://efinans.test"));
        TFProgramAyar *card = ac();
        QVERIFY(card);
        // Opened with no integrator: no e-document group.
        QVERIFY(ctl<QWidget>(card, "gbxWebServisBilgileri")->isHidden());
        QVERIFY(card->btnTarihGetir->isHidden());
        auto *kullanim = ctl<QComboBox>(card, "cbxEFaturaKullanimi");
        // Each row passes through eFinans first. That fills in the eFinans addresses for the rows
        // "none" and "DigitalPlanet" too, and it shows that the groups disappear again when
        // another entry is chosen.
        secKlavyeyle(kullanim, efktEFinans);
        secKlavyeyle(kullanim, tip);
        // isHidden() asks about the widget's own state, while isVisible() would also be false for
        // a control on a tab page that is not in front. Comparing with false turns it into
        // "shown", the sense the data columns use.
        QCOMPARE(ctl<QWidget>(card, "gbxWebServisBilgileri")->isHidden() == false, groups);
        QCOMPARE(ctl<QWidget>(card, "gbxEczaneLogo")->isHidden() == false, groups);
        QCOMPARE(card->btnEFaturaKontrol->isHidden() == false, groups);
        QCOMPARE(ctl(card, "edtEBelgeSirketKodu")->isHidden() == false, companyCode);
        QCOMPARE(ctl(card, "edtDpWebAdress")->isHidden() == false, companyCode);
        QCOMPARE(ctl(card, "edteFinansEFaturaWebAdress")->isHidden() == false, eFinans);
        // The eFinans addresses were put in from the installation's host.
        QCOMPARE(ctl(card, "edteFinansEFaturaWebAdress")->text(),
                 QStringLiteral("https://efinans.test/connector/ws/connectorService?wsdl"));
        QCOMPARE(ctl(card, "edteFinansEArsivWebAdress")->text(),
                 QStringLiteral("https://efinans.test/earsiv/ws/EarsivWebService?wsdl"));
        // The host lies outside what init() restores, so it is emptied here for the tests that
        // follow.
        Tools::WriteProgramAyarIni(QStringLiteral("EFinansAdresi"), QString());
    }

    void saveStoresParametersAndWorkstationFiles()
    {
        TDialogAnswers dialogs; // none expected: any dialog fails the test
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, false, false);
        TFProgramAyar *card = ac();
        QVERIFY(card);
        // The decimal comma is read through the Turkish locale set in initTestCase, and 4.5 is
        // what must be stored.
        retypeText(ctl<QDoubleSpinBox>(card, "sedKrmIndirim")->findChild<QLineEdit *>(), QStringLiteral("4,5"));
        ctl<QCheckBox>(card, "chkYetkiIleriTarih")->click();
        retypeText(ctl(card, "bedYedekDizini2"), QStringLiteral("  /yedek/yeni "));
        retypeText(ctl(card, "edtSmsKullaniciAdi"), QStringLiteral("eczane34"));
        retypeText(ctl(card, "edtSmsSifre"), QStringLiteral("sms-gizli"));
        pressF2(card);
        QTRY_VERIFY(!card->InputControlManager()->Modified());
        QCOMPARE(dialogs.Seen.join(u'\n'), QString());
        QCOMPARE(STORED(KrmIndirim), 4.5);
        QVERIFY(STORED(YetkiIleriTarih));
        QCOMPARE(TAppManager::GetInstance().ProgramParametreleri()->KrmIndirim, 4.5);
        // Forbidden future dates reach the permission manager at once.
        QVERIFY(!TYetkiManager::GetInstance().GetAktifKullaniciBolumYetkisiWithTarih(
            yatYeni, QStringLiteral("stok"), QDateTime::currentDateTime().addDays(2)));
        // The SMS account of the chosen provider.
        const auto hesap = stored([](TProgramParametreleri &p) {
            const TSMSFirma *h = p.GetSmsFirma(smsMobilisim);
            return h ? h->KullaniciAdi + u'/' + h->KullaniciSifresi : QString();
        });
        // Letters are typed as capitals (lower case with Shift); a password as it is typed.
        QCOMPARE(hesap, QStringLiteral("ECZANE34/sms-gizli"));
        QCOMPARE(Tools::ReadIni(TDatabaseBackup::YedekIniFileName(), QStringLiteral("Settings"),
                                QStringLiteral("BackupDirectory2")),
                 QStringLiteral("/yedek/yeni"));
        // init() removed OKC.ini, so this value was written by the save just made.
        QCOMPARE(Tools::ReadIni(okcIni(), QStringLiteral("Settings"), QStringLiteral("IsConnectedThisComputer")),
                 QStringLiteral("False"));
        // No e-invoice account field changed: the customer information stays sent.
        QVERIFY(!QFile::exists(cusInfo()));
    }

    // The public postboxes and the 0 % exemption typed by keyboard, saved
    // with F2 and shown again: the postboxes as typed (the cards' aliases are
    // compared with them as they stand), not upper-cased.
    void eDocumentFieldsStoredAsTyped_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("public accounting postbox") << QByteArray("edtEFaturaKamuPostaKutusu")
                                                   << "urn:mail:kamu@ornek.gov.tr" << "urn:mail:kamu@ornek.gov.tr";
        QTest::newRow("SGK postbox") << QByteArray("edtEFaturaSgkPostaKutusu") << "urn:mail:defaultpk@sgk.gov.tr"
                                     << "urn:mail:defaultpk@sgk.gov.tr";
        // The field takes three characters, so the fourth typed one is dropped and "3511" becomes
        // "351". The reason stays empty here, which this code allows.
        QTest::newRow("exemption code") << QByteArray("edtKdvMuafiyetKodu") << "3511" << "351";
        // Capitals follow the Turkish rule, where i becomes İ and not I. The code is empty in this
        // row, so a reason without a code can be saved as well.
        QTest::newRow("exemption reason") << QByteArray("edtKdvMuafiyetNedeni") << "diğer istisnalar" << "DİĞER İSTİSNALAR";
    }
    void eDocumentFieldsStoredAsTyped()
    {
        QFETCH(QByteArray, control);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // The data column is called stored and hides the function of that name in this test. The
        // reference gives the expected value a clearer name, and ::stored below reaches the
        // function.
        const QString &beklenen = stored;
        TDialogAnswers dialogs; // none expected
        TFProgramAyar *card = ac();
        QVERIFY(card);
        retypeText(ctl(card, control.constData()), typed);
        // The text already has its final form while it is being typed; the save does not change it
        // afterwards.
        QCOMPARE(ctl(card, control.constData())->text(), beklenen);
        pressF2(card);
        QTRY_VERIFY(!card->InputControlManager()->Modified());
        QCOMPARE(dialogs.Seen.join(u'\n'), QString());
        const QString deger = ::stored([&](const TProgramParametreleri &p) {
            return control == "edtEFaturaKamuPostaKutusu" ? p.EFaturaKamuPostaKutusu
                : control == "edtEFaturaSgkPostaKutusu"   ? p.EFaturaSgkPostaKutusu
                : control == "edtKdvMuafiyetKodu"         ? p.KdvMuafiyetKodu
                                                          : p.KdvMuafiyetNedeni;
        });
        QCOMPARE(deger, beklenen);
        // A closed card may be hidden or deleted. The QPointer turns null in the second case, so
        // the wait below works for both and never touches a deleted window.
        QPointer<TFProgramAyar> eski(card);
        card->close();
        QTRY_VERIFY(!eski || !eski->isVisible());
        card = ac();
        QVERIFY(card);
        // A second card is opened to read the value back from the store, as the first one would
        // still show what was typed.
        QCOMPARE(ctl(card, control.constData())->text(), beklenen);
    }

    // The 0 % exemption must hold for every invoice type written (SATIS
    // among them): another code is refused with GİB's rule and not stored.
    void exemptionCodeCheckedByGibRules_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("neden");
        QTest::addColumn<QString>("kural"); // empty: stored
        QTest::newRow("351 with its reason") << "351" << "KDV - İstisna Olmayan Diğer" << QString();
        // The code exists in GİB's list but belongs to other invoice types than SATIS, so the
        // refusal differs from the one for an unknown code such as 999.
        QTest::newRow("an exemption code, invalid with SATIS")
            << "350" << "Diğer istisnalar"
            << QStringLiteral("Uyumsuz fatura tipi: 'SATIS'. Vergi istisna muhafiyet kodu : '350' için fatura tipi "
                              "ISTISNA,IADE,IHRACKAYITLI veya  SGK olabilir.");
        QTest::newRow("a code not in GİB's list")
            << "999" << "Diğer"
            << QStringLiteral("Geçersiz cbc:TaxExemptionReasonCode niteliği : '999' cbc:TaxExemptionReason(vergi istisna "
                              "muhafiyet sebebi) elemanı varken cbc:TaxExemptionReasonCode elamanı dolu ve geçerli bir "
                              "değer olmalıdır. Geçerli değerler için kod listesine bakınız.");
        // Code 351 may be saved with an empty reason, while 151 in the next row is refused for the
        // same gap. The fallback reason is tied to that one code.
        QTest::newRow("351 without a reason takes its own") << "351" << "" << QString();
        QTest::newRow("another code of the list without a reason")
            << "151" << ""
            << QStringLiteral("cbc:TaxExemptionReason(vergi istisna muhafiyet sebebi) elemanı boş değer içermemelidir.");
    }
    void exemptionCodeCheckedByGibRules()
    {
        QFETCH(QString, kod);
        QFETCH(QString, neden);
        QFETCH(QString, kural);
        TDialogAnswers dialogs;
        // The dialog is matched by its opening line alone. The rule that was broken follows in the
        // same text and is compared separately through contains().
        if (!kural.isEmpty())
            dialogs.expect(QString(), QStringLiteral("KDV muafiyet kodu GİB kurallarına uymuyor:"));
        TFProgramAyar *card = ac();
        QVERIFY(card);
        retypeText(ctl(card, "edtKdvMuafiyetKodu"), kod);
        retypeText(ctl(card, "edtKdvMuafiyetNedeni"), neden);
        pressF2(card);
        if (kural.isEmpty()) {
            QTRY_VERIFY(!card->InputControlManager()->Modified());
            QCOMPARE(dialogs.Seen.join(u'\n'), QString());
            QCOMPARE(STORED(KdvMuafiyetKodu), kod);
        } else {
            QTRY_COMPARE(dialogs.Seen.size(), 1);
            QVERIFY2(dialogs.Seen.first().contains(kural), qPrintable(dialogs.Seen.first()));
            QCOMPARE(STORED(KdvMuafiyetKodu), QString());
            QVERIFY(card->InputControlManager()->Modified());
            // The focus goes to the code in each refused row, including 151, where the reason is
            // what is missing.
            QCOMPARE(card->focusWidget(), ctl(card, "edtKdvMuafiyetKodu"));
        }
    }

    void integratorAccountChangeFlagsCustomerInformation()
    {
        TFProgramAyar *card = ac();
        QVERIFY(card);
        // The integrator has to be chosen first, because the company code field is hidden while
        // none is in use.
        secKlavyeyle(ctl<QComboBox>(card, "cbxEFaturaKullanimi"), efktDigitalPlanet);
        // init() stores "ECZ01", so "ECZ02" is a real change of the account.
        retypeText(ctl(card, "edtEBelgeSirketKodu"), QStringLiteral("ECZ02"));
        pressF2(card);
        QTRY_VERIFY(!card->InputControlManager()->Modified());
        QCOMPARE(STORED(EBelgeSirketKodu), QStringLiteral("ECZ02"));
        // The file did not exist before this save, so the "0" is the mark it left: the customer
        // information has to be sent again.
        QCOMPARE(Tools::ReadIni(cusInfo(), QStringLiteral("Config"), QStringLiteral("Gonderildi_1")), QStringLiteral("0"));
    }

    void cashRegisterUseNeedsConfirmation_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("confirmed") << "Onaylıyorum" << true;
        QTest::newRow("given up") << "Vazgeç" << false;
    }
    void cashRegisterUseNeedsConfirmation()
    {
        QFETCH(QString, answer);
        QFETCH(bool, kept);
        TDialogAnswers dialogs;
        TFProgramAyar *card = ac();
        QVERIFY(card);
        auto *kutu = ctl<QCheckBox>(card, "chkUseOKCPerakende");
        auto *servisDisi = ctl<QLabel>(card, "lblPerakendeServisDisi");
        QVERIFY(servisDisi->isHidden() == false);
        // One second is taken off so that a date kept without fractions of a second still compares
        // as not earlier than this moment.
        const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
        dialogs.expect(QStringLiteral("OKC Kullanımı"), QStringLiteral("OKC Kullanılsın işaretlendiğinde;"), answer);
        kutu->click();
        QTRY_COMPARE(dialogs.Seen.size(), 1);
        QVERIFY(dialogs.Seen.first().startsWith(QStringLiteral("OKC Kullanımı|OKC Kullanılsın işaretlendiğinde;")));
        // Giving up takes the tick away again after the dialog closes, so the box is waited for
        // and not read at once.
        QTRY_COMPARE(kutu->isChecked(), kept);
        QCOMPARE(servisDisi->isHidden() == false, !kept);
        // Its picture goes with the text.
        QCOMPARE(servisDisi->parentWidget()->findChildren<QLabel *>().first()->isHidden() == false, !kept);
        QCOMPARE(ctl<TNorvik_cxGroupBox>(card, "gbxOkcAyarlari")->CheckValue(), kept);
        // The date is set in the card's model whichever answer is given. The next line shows that
        // this alone does not make the card modified when the user gives up.
        QVERIFY(card->Model()->UseOKCCheckedDate >= once);
        QCOMPARE(card->InputControlManager()->Modified(), kept);
    }

    void picturesAreStoredAtOnce()
    {
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Dosya boyutu 250 KB'den fazla olmamalı!"));
        TFProgramAyar *card = ac();
        QVERIFY(card);
        // Too large: refused, nothing stored.
        m_chosenFile = buyukDosya(m_files);
        card->btnLogoEkle->click();
        QTRY_COMPARE(dialogs.Seen, QStringList{QStringLiteral("Uyarı|Dosya boyutu 250 KB'den fazla olmamalı!")});
        TEFaturaLogoParametreleriService logolar;
        QVERIFY(logolar.LoadParametre()->Logo.isEmpty());

        m_chosenFile = resimDosyasi(m_files, QStringLiteral("logo.jpg"));
        // The file's own bytes are what the service must return, so a picture that was decoded and
        // encoded again on its way to the store would fail here.
        QFile file(m_chosenFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        card->btnLogoEkle->click();
        // A new service is made inside the macro on purpose: QTRY_COMPARE evaluates the expression
        // again at each attempt, so each one loads the row afresh. F2 is not pressed in this test.
        QTRY_COMPARE(TEFaturaLogoParametreleriService().LoadParametre()->Logo, bytes);
        QCOMPARE(TAppManager::GetInstance().EFaturaLogoParametreleri()->Logo, bytes);
        QVERIFY(!ctl<QLabel>(card, "imgLogo")->pixmap().isNull());
        // The signature is a row of its own.
        QVERIFY(TEArsivImzaParametreleriService().LoadParametre()->Imza.isEmpty());
        card->btnLogoKaldir->click();
        QTRY_VERIFY(TEFaturaLogoParametreleriService().LoadParametre()->Logo.isEmpty());
        QVERIFY(ctl<QLabel>(card, "imgLogo")->pixmap().isNull());
    }

    void styleSheetsAreStoredApart()
    {
        TFProgramAyar *card = ac();
        QVERIFY(card);
        m_chosenFile = m_files.filePath(QStringLiteral("ozel.xslt"));
        QFile xslt(m_chosenFile);
        QVERIFY(xslt.open(QIODevice::WriteOnly));
        xslt.write("<xsl:stylesheet/>");
        // Closed before the buttons are pressed, so the content is on disk when the card reads the
        // file. The same file serves both uploads.
        xslt.close();
        auto *efatura = ctl<QLabel>(card, "lblEFaturaXslt");
        auto *earsiv = ctl<QLabel>(card, "lblEArsivXslt");
        QCOMPARE(efatura->text(), QStringLiteral("Özel XSLT Dosyası YÜKLÜ DEĞİL"));
        card->btnEFaturaXsltYukle->click();
        card->btnEArsivXsltYukle->click();
        QTRY_COMPARE(efatura->text(), QStringLiteral("Özel XSLT Dosyası YÜKLÜ"));
        QCOMPARE(earsiv->text(), QStringLiteral("Özel XSLT Dosyası YÜKLÜ"));
        QCOMPARE(TEFaturaParametreleriService().LoadParametre()->Xslt, QByteArray("<xsl:stylesheet/>"));
        // Removing the e-invoice sheet is followed by a check that the e-archive sheet is still
        // there. Both hold the same bytes, so the separate storage shows at the deletion.
        card->btnEFaturaXsltSil->click();
        QTRY_COMPARE(efatura->text(), QStringLiteral("Özel XSLT Dosyası YÜKLÜ DEĞİL"));
        QVERIFY(TEFaturaParametreleriService().LoadParametre()->Xslt.isEmpty());
        QCOMPARE(TEArsivParametreleriService().LoadParametre()->Xslt, QByteArray("<xsl:stylesheet/>"));
        card->btnEArsivXsltSil->click();
        QTRY_VERIFY(TEArsivParametreleriService().LoadParametre()->Xslt.isEmpty());
    }

    void integratorQuery_data()
    {
        QTest::addColumn<bool>("kayitli");
        QTest::addColumn<int>("entegrator");
        QTest::addColumn<QString>("vergiNo");
        QTest::addColumn<bool>("basarili");
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<bool>("mukellef");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QStringList>("sorulan");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<bool>("kullanilabilir");
        const QString vkn = QStringLiteral("1234567890");
        // The texts the fake notes down: the integrator's number, a colon and the tax number. An
        // empty list means that no integrator may be called in that row.
        const QStringList dp{QStringLiteral("1:1234567890")};
        const QStringList ef{QStringLiteral("2:1234567890")};
        const QStringList yok;
        QTest::newRow("DigitalPlanet: a user") << true << 1 << vkn << true << QString() << true << QString() << dp << yok
                                               << true;
        // The blanks around the tax number must be gone when the integrator is asked, as the
        // expected question is "2:1234567890".
        QTest::newRow("eFinans: a user") << true << 2 << QStringLiteral(" 1234567890 ") << true << QString() << true
                                         << QString() << ef << yok << true;
        // A successful answer that says "not a user" brings no message; the button keeps its
        // normal text and the date is left alone.
        QTest::newRow("answered, not a user") << true << 1 << vkn << true << QString() << false << QString() << dp << yok
                                              << false;
        QTest::newRow("DigitalPlanet: failed")
            << true << 1 << vkn << false << QStringLiteral("1234567890 E-Fatura Mükellefi Değildir") << false << QString()
            << dp << QStringList{QStringLiteral("Uyarı|1234567890 E-Fatura Mükellefi Değildir")} << false;
        // A failed answer is not read further, whatever it holds.
        QTest::newRow("eFinans: failed") << true << 2 << vkn << false << QStringLiteral("Hesap tanımsız") << true
                                         << QString() << ef
                                         << QStringList{QStringLiteral("e-Finans Uyarı|Hesap tanımsız")} << false;
        QTest::newRow("DigitalPlanet: raised") << true << 1 << vkn << true << QString() << true
                                               << QStringLiteral("Servise Gönderilemedi") << dp
                                               << QStringList{QStringLiteral("Uyarı|Servise Gönderilemedi")} << false;
        QTest::newRow("eFinans: raised") << true << 2 << vkn << true << QString() << true
                                         << QStringLiteral("Bağlantı kurulamadı") << ef
                                         << QStringList{QStringLiteral("e-Finans Uyarı|Bağlantı kurulamadı")} << false;
        // Without an integrator or a tax number the press does nothing at all: no question is sent
        // and no message is shown.
        QTest::newRow("no integrator") << true << 0 << vkn << true << QString() << true << QString() << yok << yok
                                       << false;
        QTest::newRow("no tax number") << true << 1 << QString() << true << QString() << true << QString() << yok << yok
                                       << false;
        QTest::newRow("blank tax number") << true << 2 << QStringLiteral("   ") << true << QString() << true << QString()
                                          << yok << yok << false;
        QTest::newRow("query not registered")
            << false << 2 << vkn << true << QString() << true << QString() << yok
            << QStringList{QStringLiteral("e-Finans Uyarı|e-Fatura kullanıcı sorgulaması bu sürümde yapılamıyor.")}
            << false;
    }
    void integratorQuery()
    {
        QFETCH(bool, kayitli);
        QFETCH(int, entegrator);
        QFETCH(QString, vergiNo);
        QFETCH(bool, basarili);
        QFETCH(QString, aciklama);
        QFETCH(bool, mukellef);
        QFETCH(QString, hata);
        QFETCH(QStringList, sorulan);
        QFETCH(QStringList, mesajlar);
        QFETCH(bool, kullanilabilir);
        auto sahte = kayitli ? entegratorKaydet() : std::make_shared<TSahteEntegrator>();
        // The wiring's own query is taken away for the row without one.
        THookRegistrations sorgusuz;
        // An empty function is installed over the present hook. The registration is a local
        // variable, so it is taken back when the test function returns.
        if (!kayitli)
            sorgusuz << EFaturaMukellefi::Sorgu.Install({});
        // The values in the order used here are the success flag, the explanation, whether the
        // number is a user, the registration time and the postbox.
        sahte->Cevap = {basarili, aciklama, mukellef, QDateTime(QDate(2021, 3, 4), QTime(10, 5)),
                        QStringLiteral("urn:mail:defaultpk@eczane")};
        sahte->Hata = hata;
        // Stored before the card is opened, so the card starts with this integrator and has no
        // unsaved change that would stop the query.
        entegratorSakla(entegrator);
        // The tax number is set on the loaded object and not saved, so it lasts until the pharmacy
        // parameters are loaded again.
        TAppManager::GetInstance().EczaneParametreleriniYukle()->VerNosu = vergiNo;

        TDialogAnswers dialogs;
        for (const QString &mesaj : mesajlar)
            dialogs.expectMessage(mesaj);
        TFProgramAyar *card = ac();
        QVERIFY(card);
        auto *tarih = ctl<TNorvik_cxDateEdit>(card, "dtEFaturaTarih");
        // Remembered before the press, because a failed query has to leave the date as it was,
        // whatever it was.
        const QDate once = tarih->Date();
        // Both buttons run the one query.
        bas(entegrator == 2 ? card->btnTarihGetir : card->btnEFaturaKontrol);
        QTRY_COMPARE(dialogs.Seen, mesajlar);
        QCOMPARE(sahte->Sorulanlar, sorulan);
        QPushButton *dugme = card->btnEFaturaKontrol;
        // The answer carries 10:05 as its time, but the field is compared as a date: 2021-03-04.
        QCOMPARE(tarih->Date(), kullanilabilir ? QDate(2021, 3, 4) : once);
        QCOMPARE(dugme->text(), kullanilabilir ? QStringLiteral("e-Fatura Kullanılabilir.")
                                               : QStringLiteral("e-Fatura Aktivasyonu Kontrol Et"));
        QCOMPARE(dugme->font().bold(), kullanilabilir);
        QCOMPARE(dugme->palette().color(QPalette::ButtonText) == QColor(0x00, 0x80, 0x00), kullanilabilir);
    }

    void customerListMarksTheNamedCards()
    {
        const int hesap = cari(QStringLiteral("E-FATURA HESABI"), QStringLiteral("1111111111"));
        const int kurumu = kurum(QStringLiteral("E-FATURA KURUMU"), QStringLiteral("2222222222"));
        // A number on both kinds: the account card takes it.
        const int ikisiHesap = cari(QStringLiteral("ORTAK HESAP"), QStringLiteral("3333333333"));
        const int ikisiKurum = kurum(QStringLiteral("ORTAK KURUM"), QStringLiteral("3333333333"));
        const int tarihsiz = cari(QStringLiteral("TARİHİ OKUNMAYAN"), QStringLiteral("4444444444"));
        const int aliassiz = kurum(QStringLiteral("ALIASSIZ KURUM"), QStringLiteral("5555555555"));
        const int numarasiz = cari(QStringLiteral("NUMARASIZ HESAP"), QString());
        // Writes an empty text straight into the column. The list holds an element without a
        // number, and if empty numbers were looked up, that element would match this card.
        sorgu(QStringLiteral("UPDATE CARI SET VERGI_NOSU = '' WHERE CARI_ID = ?"), numarasiz);
        const int listedeYok = cari(QStringLiteral("LİSTEDE OLMAYAN"), QStringLiteral("9999999999"));
        // All cards first get the alias "eski", the flag F and the date 2010-01-01, so one the
        // list did not touch is recognised by those three values.
        const QList<int> kartlar{hesap, kurumu, ikisiHesap, ikisiKurum, tarihsiz, aliassiz, numarasiz, listedeYok};
        for (int id : kartlar)
            TCariBaseService().UpdateEBelgeInfosById(id, QStringLiteral("eski"), QDateTime(QDate(2010, 1, 1), QTime()), false);

        auto sahte = entegratorKaydet();
        // The elements differ on purpose: blanks around the values, a letter outside ASCII, the
        // fields in another order, an impossible date (month 13, day 40), a missing alias, a
        // missing number and a number no card has.
        sahte->Liste = QStringLiteral(
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Users>\n"
                           " <EInvoiceUser><vkntckn> 1111111111 </vkntckn><alias>  urn:mail:hesap@ş.com.tr </alias>"
                           "<registertime>2019-07-15T09:30:00</registertime><title>X</title></EInvoiceUser>\n"
                           " <EInvoiceUser><registertime>2020-02-29T23:59:59</registertime><alias>urn:mail:kurum@k.tr</alias>"
                           "<vkntckn>2222222222</vkntckn></EInvoiceUser>\n"
                           " <EInvoiceUser><vkntckn>3333333333</vkntckn><alias>urn:mail:ortak</alias>"
                           "<registertime>2018-01-02T00:00:00</registertime></EInvoiceUser>\n"
                           " <EInvoiceUser><vkntckn>4444444444</vkntckn><alias>urn:mail:tarihsiz</alias>"
                           "<registertime>2020-13-40T00:00:00</registertime></EInvoiceUser>\n"
                           " <EInvoiceUser><vkntckn>5555555555</vkntckn><registertime>2017-05-06T08:00:00</registertime>"
                           "</EInvoiceUser>\n"
                           " <EInvoiceUser><alias>urn:mail:numarasiz</alias><registertime>2016-01-01T00:00:00</registertime>"
                           "</EInvoiceUser>\n"
                           " <EInvoiceUser><vkntckn>7777777777</vkntckn><alias>urn:mail:bilinmeyen</alias>"
                           "<registertime>2015-01-01T00:00:00</registertime></EInvoiceUser>\n"
                           "</Users>\n")
                           .toUtf8();
        // Created before the card so that the question, the progress window and any message go to
        // the recorder and no real dialog waits for a user.
        kalmora::test::TRecordedInteraction kayit;
        TFProgramAyar *card = ac();
        QVERIFY(card);
        bas(card->btnCariKartlariKontrol);

        QCOMPARE(sahte->Sorulanlar, QStringList{QStringLiteral("liste")});
        QCOMPARE(kayit.Record->Texts(QStringLiteral("question")).size(), 1);
        QVERIFY(kayit.Record->Texts(QStringLiteral("question")).first().startsWith(
            QStringLiteral("Onay|Vergi numarası alanında boşluk kullanarak")));
        QCOMPARE(kayit.Record->Texts(QStringLiteral("progress")),
                 QStringList{QStringLiteral("Cari Kart Listesi|Cari Kartlar Güncelleniyor...")});
        // There is one progress step for each list element, in the order of the list. The element
        // without a number gives an empty step and the unknown 7777777777 is counted too, so seven
        // elements make seven steps.
        QCOMPARE(kayit.Record->Steps,
                 (QStringList{QStringLiteral("1111111111"), QStringLiteral("2222222222"), QStringLiteral("3333333333"),
                              QStringLiteral("4444444444"), QStringLiteral("5555555555"), QString(),
                              QStringLiteral("7777777777")}));
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")), QStringList());

        // The texts are UTF-8 and have to go through fromUtf8 because of the ş. The card without
        // an alias in the list loses its old "eski" and is still marked T, while the institution
        // sharing 3333333333 keeps all its old values.
        const struct {
            int Id;
            const char *Beklenen;
        } beklenen[] = {
            {hesap, "urn:mail:hesap@ş.com.tr|T|2019-07-15"},
            {kurumu, "urn:mail:kurum@k.tr|T|2020-02-29"},
            {ikisiHesap, "urn:mail:ortak|T|2018-01-02"},
            {ikisiKurum, "eski|F|2010-01-01"},
            // An unreadable date is stored as the empty date.
            {tarihsiz, "urn:mail:tarihsiz|T|1899-12-30"},
            {aliassiz, "|T|2017-05-06"},
            // Without a tax number nothing is looked up.
            {numarasiz, "eski|F|2010-01-01"},
            {listedeYok, "eski|F|2010-01-01"},
        };
        for (const auto &b : beklenen)
            QCOMPARE(eBelge(b.Id), QString::fromUtf8(b.Beklenen));
        // Neither an element without a number nor an unknown number reaches any card.
        QCOMPARE(aliasiOlan(QStringLiteral("urn:mail:numarasiz")), 0);
        QCOMPARE(aliasiOlan(QStringLiteral("urn:mail:bilinmeyen")), 0);
    }

    void customerListFailuresChangeNothing_data()
    {
        QTest::addColumn<bool>("kayitli");
        QTest::addColumn<int>("cevap");
        QTest::addColumn<QByteArray>("liste");
        QTest::addColumn<bool>("listeYaz");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QStringList>("sorulan");
        QTest::addColumn<QString>("mesaj");
        // A valid list that names the test's card. Had it been applied, the card's flag would turn
        // to T, so F at the end shows that nothing was written.
        const QByteArray iyi = "<Users><EInvoiceUser><vkntckn>6666666666</vkntckn><alias>a</alias>"
                               "<registertime>2019-01-01T00:00:00</registertime></EInvoiceUser></Users>";
        const QStringList liste{QStringLiteral("liste")};
        // Saying no ends the run before the download: nothing is asked of the integrator and no
        // message follows.
        QTest::newRow("declined") << true << int(mrNo) << iyi << true << QString() << QStringList() << QString();
        QTest::newRow("client not registered")
            << false << int(mrYes) << iyi << true << QString() << QStringList()
            << QStringLiteral("Uyarı|e-Fatura kullanıcı listesinin alınması bu sürümde yapılamıyor.");
        QTest::newRow("download raised") << true << int(mrYes) << iyi << false << QStringLiteral("Servise ulaşılamadı")
                                         << liste << QStringLiteral("Uyarı|Servise ulaşılamadı");
        // The card of the first element is not marked when a later one is damaged.
        QTest::newRow("damaged list") << true << int(mrYes)
                                      << QByteArray("<Users><EInvoiceUser><vkntckn>6666666666</vkntckn><alias>a</alias>"
                                                    "<registertime>2019-01-01T00:00:00</registertime></EInvoiceUser>"
                                                    "<EInvoiceUser><vkntckn>1</vkntckn></Users>")
                                      << true << QString() << liste << QStringLiteral("Uyarı|e-Fatura kullanıcı listesi okunamadı");
        // The fourth user's alias does not fit the card: refused before the
        // card the first user names is touched.
        QByteArray uzun = "<Users>";
        // The first and the fourth user share a number. At the first one the text is still
        // "<Users>", 7 bytes and not over 10, so it gets the short alias "a"; at the fourth the
        // text has grown and the alias becomes 300 letters.
        for (const QByteArray &vkn : {"6666666666", "6666666601", "6666666602", "6666666666"})
            uzun += "<EInvoiceUser><vkntckn>" + vkn + "</vkntckn><alias>"
                    + (vkn == "6666666666" && uzun.size() > 10 ? QByteArray(300, 'u') : QByteArray("a"))
                    + "</alias><registertime>2019-01-01T00:00:00</registertime></EInvoiceUser>";
        uzun += "</Users>";
        QTest::newRow("alias too long") << true << int(mrYes) << uzun << true << QString() << liste
                                        << QStringLiteral("Uyarı|e-Fatura kullanıcı listesi uygulanamadı: 6666666666 "
                                                          "vergi numaralı kullanıcının etiketi 300 karakter");
        // A list of an earlier run is removed, not applied again.
        QTest::newRow("nothing downloaded") << true << int(mrYes) << iyi << false << QString() << liste << QString();
    }
    void customerListFailuresChangeNothing()
    {
        QFETCH(bool, kayitli);
        QFETCH(int, cevap);
        QFETCH(QByteArray, liste);
        QFETCH(bool, listeYaz);
        QFETCH(QString, hata);
        QFETCH(QStringList, sorulan);
        QFETCH(QString, mesaj);
        // The database lasts over all rows, so the card is made in the first one and found by its
        // number in the others. The id 0 means there is none yet.
        int id = TCariService().GetCariIdByVkn(QStringLiteral("6666666666"));
        if (id == 0)
            id = cari(QStringLiteral("DEĞİŞMEYEN HESAP"), QStringLiteral("6666666666"));
        // Sets the flag back to F before each row, so the final check does not depend on the row
        // before.
        TCariBaseService().UpdateEBelgeInfosById(id, QString(), QDateTime(QDate(2010, 1, 1), QTime()), false);
        // The earlier run's list names the card too.
        const QString dosya = EFaturaKullaniciListesi::Dosyasi();
        QDir().mkpath(QFileInfo(dosya).absolutePath());
        // Written at the very path the download uses and closed before the run, so its content is
        // on disk when the card handles the file.
        QFile eski(dosya);
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write(liste);
        eski.close();

        auto sahte = kayitli ? entegratorKaydet() : std::make_shared<TSahteEntegrator>();
        THookRegistrations listesiz;
        if (!kayitli)
            listesiz << EFaturaKullaniciListesi::Indirici.Install({});
        sahte->Liste = liste;
        sahte->ListeYaz = listeYaz;
        sahte->Hata = hata;
        kalmora::test::TRecordedInteraction kayit;
        // The answer given to the confirmation question: mrNo in the declined row, mrYes in the
        // others.
        kayit.Record->Answers = {cevap};
        TFProgramAyar *card = ac();
        QVERIFY(card);
        bas(card->btnCariKartlariKontrol);

        QCOMPARE(sahte->Sorulanlar, sorulan);
        const QStringList mesajlar = kayit.Record->Texts(QStringLiteral("message"));
        QCOMPARE(mesajlar.size(), mesaj.isEmpty() ? 0 : 1);
        // Compared by its beginning, as the message may go on with details such as those of the
        // damaged place.
        if (!mesaj.isEmpty())
            QVERIFY2(mesajlar.first().startsWith(mesaj), qPrintable(mesajlar.first()));
        // Takes the middle part of "alias|flag|date", the e-invoice user flag.
        QCOMPARE(eBelge(id).section(u'|', 1, 1), QStringLiteral("F"));
        // Removed so that a list left by this row cannot be taken for one of a later run.
        QFile::remove(dosya);
    }

    void queryAsksForSavedChangesFirst()
    {
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Sorgulama için öncelikle değişiklikleri kaydetmelisiniz."));
        TFProgramAyar *card = ac();
        QVERIFY(card);
        // An unsaved change in a field that has nothing to do with the query is enough to hold it
        // back.
        retypeText(ctl(card, "edtIBAN"), QStringLiteral("TR00"));
        // Clicked directly, since the button is hidden while no integrator is in use. The request
        // to save appears all the same, so the check for changes comes before the one for an
        // integrator.
        card->btnTarihGetir->click();
        QTRY_COMPARE(dialogs.Seen,
                     QStringList{QStringLiteral("Uyarı|Sorgulama için öncelikle değişiklikleri kaydetmelisiniz.")});
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc file is
// included below, after the class is complete.
QTEST_MAIN(tst_ProgramAyar)
#include "tst_programayar.moc"
