// A working day on a 1024×768 screen from a fresh install, walked as an
// assistant would: the pharmacist makes a restricted role in "Rol
// Tanımları" by keys and mouse and a user of it in the user card; the
// assistant logs in, enters a purchase invoice of two data-matrix packs
// (one scanned with the scanner's symbology prefix) and prints it to PDF,
// puts one of its packs on today's wastage document and prints its list,
// prints the expiring-packs list to PDF, sells two lines over the counter
// on the cash register the pharmacist set up (its departments defined in
// the program), finds the prescription's patient by her identity number,
// counts three products and takes a backup. No dialog comes that the day does not expect (the dialog
// guard fails any), no window shows a field or class name.

#include "app/KalmoraProgram.h"
#include "data/AppManager.h"
#include "data/Cari.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/Kullanici.h"
#include "data/KullaniciIslemleri.h"
#include "data/KullaniciService.h"
#include "data/Rol.h"
#include "data/Stok.h"
#include "data/YetkiManager.h"
#include "db/connection/DBConnection.h"
#include "invoice/forms/FCari.h"
#include "invoice/forms/FFatura.h"
#include "main/forms/FProgramAyar.h"
#include "prescription/ReceteService.h"
#include "prescription/forms/FRecete.h"
#include "retail/OkcTools.h"
#include "retail/forms/FPerakendeSatis.h"
#include "select/FDepartmanSec.h"
#include "stock/OkcTools.h"
#include "data/StokFiyat.h"
#include "stock/forms/FStok.h"
#include "stock/forms/FStokSayim.h"
#include "stock/forms/FZayiat.h"
#include "db/forms/YedekIslemleri.h"
#include "report/stock/forms/FStokRapor_MiadiDolacakUrunlerListesi.h"
#include "ui/Norvik_cxDateEdit.h"
#include "main/forms/FGiris.h"
#include "main/forms/FMain.h"
#include "main/forms/FKullanici.h"
#include "main/forms/FRol.h"
#include "platform/dbserver/LocalCluster.h"
#include "platform/orm/Criteria.h"
#include "platform/orm/ObjectManager.h"
#include "platform/orm/Statement.h"
#include "tests/app/EkranMetinleri.h"
#include "tests/app/KucukEkran.h"
#include "tests/app/ProgramFolder.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/OkcStandin.h"
#include "tests/harness/PdfMetni.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/report/forms/OnizlemeTestSupport.h"
#include "tests/ui/GridTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/FRepoForm.h"
#include "ui/FRepoKart.h"
#include "ui/GridModel.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDBTreeList.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace kalmora::test;
using kalmora::ui::TDataSetState;
using kalmora::ui::TNorvik_cxGrid;

namespace {

// Drives the whole program through its own windows as one long story: Qt Test runs the private
// slots in the order they stand, against one running program and one database. Each slot builds on
// rows the earlier ones left, so moving or skipping one breaks those after it: the two purchased
// packs feed the expiry list, the wastage document and the counter sale. Keys and clicks go in
// through the helpers, results are read back from the windows, by SQL or out of printed PDFs.
// Questions a step will raise are queued in TDialogAnswers before the action that raises them.
constexpr QSize kScreen = kalmora::test::kKucukEkran;

// Each character travels as the event's text under Key_unknown, so letters such as İ or Ş, which
// have no plain key code, can be typed. The events go straight to aTarget whether or not it has
// the focus. A widget that decides by key code sees nothing useful here; the wastage and counting
// steps send real codes for that reason.
void typeInto(QWidget *aTarget, const QString &aText)
{
    for (const QChar c : aText)
        QTest::sendKeyEvent(QTest::Click, aTarget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Gives the first column of the first row and ignores further rows. With no row the result is an
// invalid QVariant, which reads as 0 or as an empty string, so callers test an ID with "> 0" to
// catch a missing record.
QVariant dbValue(const QString &aSql, const QVariantList &aParams = {})
{
    QSqlQuery q = kalmora::orm::ExecuteStatement(TDBConnection::GetInstance().Connection()->Database(), aSql, aParams);
    return q.next() ? q.value(0) : QVariant();
}

// The window of class T the work area shows, once it is there.
template <class T>
T *mdiWindow(TFMain *aMain)
{
    T *found = nullptr;
    // Polls for up to five seconds, because a window may appear some time after its menu item is
    // triggered. If several windows of class T are visible, the last one found wins, so a step
    // should close its windows before the next opens one of the same class. On a timeout the
    // result is null, and callers check it first.
    QTest::qWaitFor([&] {
        for (T *w : aMain->MdiArea()->findChildren<T *>())
            if (w->isVisible())
                found = w;
        return found != nullptr;
    }, 5000);
    return found;
}

// A command of a window's tool bar clicked with the mouse.
bool clickCommand(QWidget *aWindow, const QString &aName)
{
    QAction *action = aWindow->findChild<QAction *>(aName);
    if (!action || !action->isVisible() || !action->isEnabled())
        return false;
    // The click goes to the button the bar shows for the action, not to the action itself. A
    // command that is enabled but has no visible button on a bar therefore gives false, just as
    // the user could not click it.
    for (QToolBar *bar : aWindow->findChildren<QToolBar *>())
        if (QWidget *button = bar->widgetForAction(action); button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    return false;
}

// A box ticked by a click on its indicator.
void clickBox(QCheckBox *aBox)
{
    QStyleOptionButton o;
    o.initFrom(aBox);
    o.text = aBox->text();
    // The style is asked where the indicator lies, since a box stretched by its layout can be far
    // wider than its label, and a click at the widget's centre could then miss the part that
    // reacts.
    const QRect indicator = aBox->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, aBox);
    QTest::mouseClick(aBox, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

} // namespace

class tst_Gunluk : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Members are destroyed in reverse order of declaration, so the program goes before these
    // registrations, and the temporary folder goes last of the three. Keep this order when adding
    // members.
    THookRegistrations m_kancalar;
    std::unique_ptr<TKalmoraProgram> m_program;
    // A plain pointer that this class never deletes. It is null until initTestCase has started the
    // program, and cleanup returns early on null.
    TFMain *m_main = nullptr;
    // The ID of the "ASİSTAN" role, 0 until its row has been read from ROL. The rights counts and
    // the check on the new user's ROL_ID use it.
    int m_rol = 0;
    // Set by pharmacistEntersTheDaysGoods and compared by prescriptionFoundByIdentityNumber, so
    // these two steps depend on each other.
    int m_hasta = 0, m_kurum = 0; // the prescription's patient and institution
    std::unique_ptr<TOkcStandin> m_okc; // the register's service program
    // Fixed once, so that the purchase, the wastage and the sale encode the same expiry for the
    // same pack. Twenty days stays inside the report's range of today to one month ahead, since
    // even the shortest month has 28 days.
    const QDate m_miad = QDate::currentDate().addDays(20); // the packs' expiry

    // No field, class or English name in a window the day uses.
    static QString screenTexts(QWidget *aWindow)
    {
        // An empty string means the window passed. Otherwise the joined text serves as the failure
        // message too, which is why callers pass the same call to QVERIFY2 twice.
        return wrongTexts(aWindow).join(u'\n');
    }

    // The login window: the user's code and password typed, "Giriş" clicked.
    bool login(const QString &aKod, const QString &aSifre)
    {
        // The answer is queued first because KullaniciDegistir does not return until the login
        // window has been dealt with; nothing after that call could fill the window in.
        TDialogAnswers answers;
        answers.expectWindow<TFGiris>(QStringLiteral("Norvik Yazılım"), [aKod, aSifre](QWidget *aModal) {
            auto *giris = qobject_cast<TFGiris *>(aModal);
            QVERIFY(giris);
            QLineEdit *kod = giris->lcbKullanici->lineEdit();
            QVERIFY(kod);
            kod->setFocus();
            // The text already in the code box is selected, so the typed code replaces it instead
            // of being added to it.
            kod->selectAll();
            typeInto(kod, aKod);
            giris->edtKullaniciSifresi->setFocus();
            typeInto(giris->edtKullaniciSifresi, aSifre);
            // The click waits for the next turn of the event loop, so that this handler has
            // returned before the window it works on is closed.
            QTimer::singleShot(0, giris->btnGiris, [giris] { QTest::mouseClick(giris->btnGiris, Qt::LeftButton); });
        });
        const bool ok = m_main->KullaniciDegistir();
        // A new user's desk opens the windows he starts with: the day starts from an empty one.
        QCoreApplication::processEvents();
        m_main->MdiArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        // Both halves are needed: the first says the program accepted the user, the second that
        // the login window really came and was answered. A QVERIFY that fails inside the handler
        // leaves only the handler, not this method.
        return ok && answers.allAnswered();
    }

    // A product typed into a new product card: the group picked from its
    // list (F4, Down, Enter), barcode, name and VAT rate typed, F2, no
    // opening stock.
    void urunKartiGir(const QString &aBarkod, const QString &aAdi, const QString &aGrup, int aKdv, TStokTipi aTip)
    {
        TFRepoKart::Execute(QStringLiteral("TFStok"), m_main, 0, false, false, {}, fskNormal);
        auto *kart = mdiWindow<TFStok>(m_main);
        QVERIFY(kart);
        QVERIFY2(screenTexts(kart).isEmpty(), qPrintable(screenTexts(kart)));
        // Qt gives a widget the keyboard focus only in an active window, so without this the focus
        // checks below would time out.
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        kart->lcbUrunGrubu->setFocus();
        // An editable box may hand its focus to an inner editor, so either one counts. For the
        // same reason the F4 that follows is sent to whatever widget holds the focus.
        QTRY_VERIFY(kart->lcbUrunGrubu->hasFocus() || kart->lcbUrunGrubu->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QAbstractItemView *gruplar = kart->lcbUrunGrubu->view();
        QTRY_VERIFY(gruplar->isVisible());
        // Moves down at most six times and stops on the wanted name. A group further down is not
        // reached; Return would then pick another one, and the comparison of the box's text after
        // it reports that.
        for (int j = 0; j < 6 && gruplar->currentIndex().data().toString() != aGrup; ++j)
            QTest::keyClick(gruplar, Qt::Key_Down);
        QTest::keyClick(gruplar, Qt::Key_Return);
        QTRY_COMPARE(kart->lcbUrunGrubu->currentText(), aGrup);
        for (const auto &[name, text] : {std::pair{"edtBarkod1", aBarkod}, std::pair{"edtUrunAdi", aAdi}}) {
            auto *edit = kart->findChild<QLineEdit *>(QString::fromLatin1(name));
            QVERIFY2(edit && edit->isVisible(), name);
            edit->setFocus();
            QTRY_VERIFY(edit->hasFocus());
            edit->selectAll();
            typeInto(edit, text);
        }
        QLineEdit *kdv = kart->cbKdvOrani->lineEdit();
        QVERIFY(kdv);
        kdv->setFocus();
        QTRY_VERIFY(kdv->hasFocus());
        kdv->selectAll();
        typeInto(kdv, QString::number(aKdv));
        // Queued before F2, because saving a new product raises this question. "No" leaves the
        // product without stock, so the quantities seen later come from the purchase invoice
        // alone.
        TDialogAnswers acilis;
        acilis.expect(QStringLiteral("Onay"), QStringLiteral("Girdiğiniz ürüne ait adet ve fiyat girişi yapmak istiyor musunuz?"),
                      QStringLiteral("No"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QVERIFY(acilis.waitAllAnswered());
        // The count must be exactly 1, so a card stored twice fails as well as one not stored. It
        // is retried because the row may arrive after the key event has returned.
        QTRY_COMPARE(dbValue(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 = $1"), {aBarkod}).toInt(), 1);
        QCOMPARE(dbValue(QStringLiteral("SELECT KDV_ORANI FROM STOK WHERE BARKOD_1 = $1"), {aBarkod}).toDouble(), double(aKdv));
        // The product type is never typed. What is checked is the type the card stored after the
        // group was picked: stIlac with "Beşeri İlaç (Yerli)" and stIlacDisi with "İtriyat".
        QCOMPARE(dbValue(QStringLiteral("SELECT STOK_TIPI FROM STOK WHERE BARKOD_1 = $1"), {aBarkod}).toInt(), int(aTip));
        QTRY_VERIFY(!kart->InputControlManager()->Modified());
        m_main->MdiArea()->closeAllSubWindows();
        // Waits until the card is really gone. The next call opens the same class of window, and
        // mdiWindow could otherwise return the old card while it is still visible.
        QTRY_VERIFY(m_main->MdiArea()->subWindowList().isEmpty());
    }

private slots:
    // A step that failed leaves no window for the next.
    void cleanup()
    {
        if (!m_main)
            return;
        // Unsaved input of a failed step is dropped by clearing the modified mark first, so
        // closing the windows has no reason to stop at a question that nobody would answer.
        for (auto *w : m_main->MdiArea()->findChildren<TFRepoForm *>())
            w->InputControlManager()->SetModified(false);
        m_main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(m_main->MdiArea()->subWindowList().isEmpty());
    }

    void initTestCase()
    {
        // A skip here, before the program is started, leaves out all the steps of the day, since
        // they all need a database server.
        if (kalmora::platform::LocalCluster::serverBinDir().isEmpty())
            QSKIP("PostgreSQL server programs are not installed");
        // The checks of what is in sight at the counter and in the prescription mean something
        // only on this exact screen size, so another size stops the run at once.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), kScreen);
        // A fresh machine's own settings and data folders: nothing another
        // run left (the cash register's settings) is found there.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        // Both variables have to be in place before the program starts, because Qt looks them up
        // when it works out the settings and data folders.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("share"))));
        // The shipped print designs reach the new database at login, as on a pharmacy's first day.
        QVERIFY(UseFreshMachine(m_dir, m_kancalar, {QStringLiteral("RaporTasarimlari")}));
        bool loggedIn = false;
        // Starts the program through its first installation and reports in loggedIn whether the
        // login went through. The two are checked apart, since a main window can exist without a
        // logged-in user.
        m_main = kalmora::test::IlkKurulumlaBaslat(m_program, loggedIn);
        QVERIFY(m_main);
        QTRY_VERIFY(m_main->isVisible());
        QVERIFY(loggedIn);
        QCoreApplication::processEvents();
        m_main->MdiArea()->closeAllSubWindows();
    }

    // The pharmacist: "Rol Ekle" from the role tree's menu key under the
    // root, the name typed; "Kullanıcı Tanımları" and "Rol Tanımları"
    // unticked by a click on their boxes, then a user of the role in the
    // user card: code, name and password typed, the role picked with F4
    // and Enter, saved with F2.
    void pharmacistMakesARestrictedUser()
    {
        // One set of answers serves the whole step. Handlers may add further answers to it while
        // they run, as the role picker below does.
        TDialogAnswers dialogs;
        // The name dialog opens from inside the menu command, while the test itself is still held
        // up in sending the menu event, so its answer has to be ready beforehand.
        dialogs.expect(QStringLiteral("Rol Ekle"), QStringLiteral("Rol Adı"), [](QWidget *aDialog) {
            auto *name = aDialog->findChild<QLineEdit *>();
            QVERIFY(name);
            typeInto(name, QStringLiteral("ASİSTAN"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        m_main->MenuItem(QStringLiteral("btnRolTanimlari"))->trigger();
        TFRol *rol = mdiWindow<TFRol>(m_main);
        QVERIFY(rol);
        QVERIFY2(screenTexts(rol).isEmpty(), qPrintable(screenTexts(rol)));
        rol->dbtlRol->setFocus();
        QTest::keyClick(rol->dbtlRol, Qt::Key_Home);
        TKullaniciService kullanicilar;
        const int super = GetRolByAdi(kullanicilar, QStringLiteral("Süper Kullanıcı"))->Id();
        // The new role is meant to go under the root, so the test makes sure that Home has reached
        // the "Süper Kullanıcı" row before it opens the menu.
        QTRY_COMPARE(rol->FocusedRolId(), super);
        bool chosen = false;
        // Looks for the open menu every 10 ms, up to 300 times, so for about three seconds. A
        // lambda cannot name itself, hence it receives itself as aSelf. The result goes back
        // through the captured flag.
        const auto chooseInMenu = [&chosen](auto &&aSelf, int aTries) -> void {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) {
                if (aTries > 0)
                    QTimer::singleShot(10, [aSelf, aTries] { aSelf(aSelf, aTries - 1); });
                return;
            }
            for (int i = 0; i < 6 && !(menu->activeAction() && menu->activeAction()->text() == QStringLiteral("Rol Ekle")); ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            chosen = menu->activeAction() && menu->activeAction()->text() == QStringLiteral("Rol Ekle");
            // Escape closes the menu when "Rol Ekle" was not found within six moves. Without it
            // the menu would stay open and the test would hang instead of failing on the flag.
            QTest::keyClick(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
        };
        // Must be started before the event is sent: the menu runs its own event loop, and only a
        // timer already waiting can act inside it. Once the menu has closed, the send returns and
        // the flag can be checked directly.
        QTimer::singleShot(0, [chooseInMenu] { chooseInMenu(chooseInMenu, 300); });
        const QRect focused = rol->dbtlRol->visualRect(rol->dbtlRol->currentIndex());
        // Keyboard is given as the reason, so this acts as the menu key and not as a right click.
        // The position is that of the focused row, in the viewport's coordinates and on the
        // screen.
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, focused.center(),
                                  rol->dbtlRol->viewport()->mapToGlobal(focused.center()));
        QApplication::sendEvent(rol->dbtlRol, &menuKey);
        QVERIFY(chosen);
        QVERIFY(dialogs.waitAllAnswered());
        m_rol = dbValue(QStringLiteral("SELECT ID FROM ROL WHERE ADI = $1"), {QStringLiteral("ASİSTAN")}).toInt();
        QVERIFY(m_rol > 0);
        // The clicks that follow are checked against the rights of m_rol, so the tree has to have
        // moved on to the new role first.
        QTRY_COMPARE(rol->FocusedRolId(), m_rol);

        TNorvik_cxDBTreeList *haklar = rol->dbtlRolYetki;
        // Finds a right by its code, not by its place in the tree. The code is read as UTF-8
        // because it contains Turkish letters. Below, column 3 gives the place of the node's text,
        // column 4 that of the tick box.
        const auto cell = [&](const char *aKod, int aColumn) {
            return haklar->TreeModel()->IndexOfRow(rol->YetkiRow(QString::fromUtf8(aKod)), aColumn);
        };
        // "Tanımlar" opened by its node's button, then the two boxes clicked.
        const QRect tanimlar = haklar->visualRect(cell("kalmora.tanımlar", 3));
        QVERIFY(tanimlar.isValid());
        // The button that opens a node is drawn in the indentation to the left of its cell. With a
        // cell starting at x = 40 and an indentation of 20, the click lands at x = 30.
        QTest::mouseClick(haklar->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(tanimlar.left() - haklar->indentation() / 2, tanimlar.center().y()));
        // A tree view keeps the open state under the index of the first column, so the question is
        // asked with column 0 although the position came from column 3.
        QVERIFY(haklar->isExpanded(cell("kalmora.tanımlar", 0)));
        // Counts this role's rights that match a LIKE pattern and carry the given flag, "T" or
        // "F". It reads the table and not the tree, so it proves that a tick was stored.
        const auto hak = [this](const char *aKod, const char *aYetkili) {
            return dbValue(QStringLiteral("SELECT count(*) FROM YETKI WHERE KOD LIKE $1 AND YETKILI = '%1' AND ROL_ID = %2")
                               .arg(QLatin1String(aYetkili))
                               .arg(m_rol),
                           {QString::fromUtf8(aKod)})
                .toInt();
        };
        for (const char *kod : {"kalmora.tanımlar.kullanıcıtanımları", "kalmora.tanımlar.roltanımları"}) {
            // Brings the row into the viewport first, since a click at a position outside it would
            // not reach the box.
            haklar->scrollTo(cell(kod, 4));
            const QRect kutu = haklar->visualRect(cell(kod, 4));
            QVERIFY2(kutu.isValid(), kod);
            QTest::mouseClick(haklar->viewport(), Qt::LeftButton, Qt::NoModifier, kutu.center());
            // The added percent sign takes in the rights below the clicked one as well: unticking
            // the node must leave none of them granted.
            QTRY_COMPARE(hak((QByteArray(kod) + '%').constData(), "T"), 0);
        }
        // The other direction: no right under purchases may have been withdrawn by the two clicks.
        // The assistant needs them for the invoice later in the day.
        QCOMPARE(hak("kalmora.alışlar%", "F"), 0);
        QTest::mouseClick(rol->BarManager()->widgetForAction(rol->Button(QStringLiteral("btnClose"))), Qt::LeftButton);
        QTRY_VERIFY(m_main->MdiArea()->subWindowList().isEmpty());

        // The user card.
        TFRepoKart::Execute(QStringLiteral("TFKullanici"), m_main, 0, false, false, {}, fskNormal);
        TFKullanici *kart = mdiWindow<TFKullanici>(m_main);
        QVERIFY(kart);
        QVERIFY2(screenTexts(kart).isEmpty(), qPrintable(screenTexts(kart)));
        // The password goes in twice, as the card has a second box for repeating it. The same "7"
        // is typed again when the assistant logs in.
        for (const auto &[name, text] : {std::pair{"edtKod", "asistan"}, std::pair{"edtAdi", "Eczane Asistanı"},
                                         std::pair{"edtParola", "7"}, std::pair{"edtSifreCheck", "7"}}) {
            auto *edit = kart->findChild<QLineEdit *>(QString::fromLatin1(name));
            QVERIFY2(edit, name);
            edit->setFocus();
            typeInto(edit, QString::fromUtf8(text));
        }
        bool picked = false;
        const int rolId = m_rol;
        dialogs.expectWindow<TFRol>(QStringLiteral("Rol Tanımları"), [&dialogs, &picked, rolId](QWidget *aPicker) {
            // The modal window may be the role window itself or a frame around it, so both are
            // tried.
            auto *picker = qobject_cast<TFRol *>(aPicker) ? qobject_cast<TFRol *>(aPicker) : aPicker->findChild<TFRol *>();
            QVERIFY(picker);
            picker->dbtlRol->setFocus();
            QTest::keyClick(picker->dbtlRol, Qt::Key_Home);
            // Starts from the first row and goes down at most twenty rows until the new role is
            // focused. Comparing IDs keeps this independent of how the tree sorts its names.
            for (int i = 0; i < 20 && picker->FocusedRolId() != rolId; ++i)
                QTest::keyClick(picker->dbtlRol, Qt::Key_Down);
            picked = picker->FocusedRolId() == rolId;
            // Return in the picker raises a further question, so its answer is queued just before
            // that key is pressed, from inside the running handler.
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("rolüne ait yetkiler yüklenecektir."), [](QWidget *aQuestion) {
                QTest::keyClick(aQuestion->focusWidget() ? aQuestion->focusWidget() : aQuestion, Qt::Key_Return);
            });
            QTest::keyClick(picker->dbtlRol, Qt::Key_Return);
        });
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        QLineEdit *rolKutusu = Kontrol<QLineEdit>(kart, QStringLiteral("beRol"));
        rolKutusu->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(rolKutusu));
        QTest::keyClick(rolKutusu, Qt::Key_F4);
        // Can be checked straight after the key, because F4 returns only when the picker has
        // closed. It tells a picker that never found the role from a box that did not take it
        // over.
        QVERIFY(picked);
        QTRY_COMPARE(rolKutusu->text(), QStringLiteral("ASİSTAN"));
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        rolKutusu->setFocus();
        QTest::keyClick(rolKutusu, Qt::Key_F2);
        QTRY_VERIFY(!kart->InputControlManager()->Modified());
        QVERIFY(dialogs.waitAllAnswered());
        // Both sides go through the server's own upper, so they follow the same case rule for the
        // letter i however the card stored the code.
        const int kullanici = dbValue(QStringLiteral("SELECT ID FROM KULLANICI WHERE upper(KOD) = upper('asistan')")).toInt();
        QVERIFY(kullanici > 0);
        QCOMPARE(dbValue(QStringLiteral("SELECT ROL_ID FROM KULLANICI WHERE ID = $1"), {kullanici}).toInt(), m_rol);
        m_main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(m_main->MdiArea()->subWindowList().isEmpty());

    }

    // The day's goods: the product of the data-matrix packs, the three
    // counted ones and the wholesaler typed into their cards; the shelf
    // prices of the two sold over the counter, the prescription's drug and
    // patient.
    void pharmacistEntersTheDaysGoods()
    {
        kalmora::orm::ObjectManager manager(*TDBConnection::GetInstance().Connection());
        // The prices are dated yesterday morning, so they already apply at whatever hour of today
        // the test runs.
        const QDateTime dun(QDate::currentDate().addDays(-1), QTime(9, 0));
        // The product of the data-matrix packs and the three counted ones
        // typed into new product cards.
        urunKartiGir(QStringLiteral("8691234500017"), QStringLiteral("KAREKOD İLACI"), QStringLiteral("Beşeri İlaç (Yerli)"), 10,
                     stIlac);
        // A failed check inside urunKartiGir returns from that helper alone. This step has to ask
        // for the failure itself, or it would carry on without the card.
        if (QTest::currentTestFailed())
            return;
        for (int i = 1; i <= 3 && !QTest::currentTestFailed(); ++i)
            urunKartiGir(QStringLiteral("869555000000%1").arg(i), QStringLiteral("SAYILAN ÜRÜN %1").arg(i),
                         QStringLiteral("İtriyat"), 20, stIlacDisi);
        if (QTest::currentTestFailed())
            return;
        // Loads a product that was typed into its card back as an entity of this manager, so that
        // a price can be attached to it. The result is null when there is no such barcode, and
        // both uses check that.
        const auto kartli = [&manager](const char *aBarkod) {
            return manager.Find<TStok>()
                .Where(kalmora::orm::Prop(QStringLiteral("Barkod1")) == QString::fromLatin1(aBarkod))
                .UniqueResult();
        };
        TStok *ilacKarti = kartli("8691234500017");
        QVERIFY(ilacKarti);
        // This price of 150 and the 40 given to the first counted product make up the 190 that the
        // counter sale expects. Changing one means changing the totals there.
        manager.Save(std::make_unique<TStokFiyat>(ilacKarti, sfytSatis, dun, 150));
        TStok *sayilan = kartli("8695550000001");
        QVERIFY(sayilan);
        manager.Save(std::make_unique<TStokFiyat>(sayilan, sfytSatis, dun, 40));

        // The wholesaler typed into a new account card, saved with F2.
        TFRepoKart::Execute(QStringLiteral("TFCari"), m_main, 0, false, false, {}, fskNormal);
        auto *cari = mdiWindow<TFCari>(m_main);
        QVERIFY(cari);
        QVERIFY2(screenTexts(cari).isEmpty(), qPrintable(screenTexts(cari)));
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        for (const auto &[name, text] : {std::pair{"edtKodu", "GD1"}, std::pair{"edtHesapUnvani", "GÜNLÜK DEPOSU"}}) {
            auto *edit = cari->findChild<QLineEdit *>(QString::fromLatin1(name));
            QVERIFY2(edit && edit->isVisible(), name);
            edit->setFocus();
            QTRY_VERIFY(edit->hasFocus());
            typeInto(edit, QString::fromUtf8(text));
        }
        TDialogAnswers devir;
        devir.expect(QStringLiteral("Onay"), QStringLiteral("Devir Değeri Girmek İstiyormusunuz?"), QStringLiteral("No"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QVERIFY(devir.waitAllAnswered());
        QTRY_COMPARE(dbValue(QStringLiteral("SELECT count(*) FROM CARI WHERE HESAP_UNVANI = $1"), {QStringLiteral("GÜNLÜK DEPOSU")})
                         .toInt(),
                     1);
        QTRY_VERIFY(!cari->InputControlManager()->Modified());
        m_main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(m_main->MdiArea()->subWindowList().isEmpty());

        // The prescription's drug, the patient of a valid identity number and her institution.
        auto receteli = std::make_unique<TStok>();
        receteli->SetBarkod1(QStringLiteral("8691234500024"));
        receteli->SetUrunAdi(QStringLiteral("REÇETE İLACI"));
        receteli->SetStokTipi(stIlac);
        receteli->SetKdvOrani(10);
        receteli->SetReceteHesapTipi(rhtIlac);
        receteli->SetDurum(true);
        // The inner Save stores the product and returns a reference to it, which the price then
        // points to. The order matters: the product has to exist before a price can refer to it.
        manager.Save(std::make_unique<TStokFiyat>(&manager.Save(std::move(receteli)), sfytSatis, dun, 50));
        auto kurum = std::make_unique<TKurum>(QStringLiteral("GK1"), QStringLiteral("GÜNLÜK KURUMU"));
        kurum->SetIlacCalisanHKP(20);
        kurum->SetIlacEmekliHKP(10);
        TKurum &kayitliKurum = manager.Save(std::move(kurum));
        m_kurum = kayitliKurum.Id();
        auto hasta = std::make_unique<THasta>(QStringLiteral("GH1"), QStringLiteral("ZEYNEP"), QStringLiteral("KAYA"));
        // The number has to pass the check digits. Its first nine digits have a 1 at each end: the
        // odd places add up to 2, times 7 is 14, which gives the tenth digit 4; the first ten
        // digits add up to 1 + 1 + 4 = 6, the last digit.
        hasta->SetTcKimlikNo(QStringLiteral("10000000146"));
        hasta->SetHastaTipi(htipCalisan);
        hasta->SetDurum(true);
        // Links the patient to the institution just saved. The prescription step relies on this
        // link when it expects the institution to be filled in from the patient alone.
        hasta->SetKurum(&kayitliKurum);
        m_hasta = manager.Save(std::move(hasta)).Id();
    }

    // The cash register on the fresh install, set up by the pharmacist in
    // "Program Ayarları" by mouse and keys: its use ticked and confirmed,
    // "OKC Bu Bilgisayara Bağlı" ticked with Space; the ellipsis of "H.K.P için
    // departman" opens "Departman Seçim", where the register's two
    // departments are typed as new rows, given to every product by VAT
    // rate, and the first one picked; F2 saves the settings. The register's
    // service program (the stand-in) is installed on the computer.
    void pharmacistSetsUpTheRegister()
    {
        m_okc = std::make_unique<TOkcStandin>(QStringLiteral("okc-standin-gunluk"), OkcTools::GetOkcPath(),
                                              OkcTools::GetOkcXmlPath());
        // The register is told the same two departments that are typed into the program below, so
        // that number, name and VAT rate agree on both sides.
        m_okc->Ayarla(QStringLiteral("Departmanlar"), QStringLiteral("1;İLAÇ;10|2;GENEL;20"));

        m_main->MenuItem(QStringLiteral("miProgramAyarlari"))->trigger();
        auto *ayar = mdiWindow<TFProgramAyar>(m_main);
        QVERIFY(ayar);
        QVERIFY2(screenTexts(ayar).isEmpty(), qPrintable(screenTexts(ayar)));
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        QTabWidget *sayfalar = nullptr;
        int okcSayfasi = -1;
        for (QTabWidget *t : ayar->findChildren<QTabWidget *>())
            for (int i = 0; i < t->count(); ++i)
                if (t->tabText(i).remove(u'&') == QStringLiteral("OKC Ayarları"))
                    sayfalar = t, okcSayfasi = i;
        QVERIFY(sayfalar);
        QTest::mouseClick(sayfalar->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          sayfalar->tabBar()->tabRect(okcSayfasi).center());
        QTRY_COMPARE(sayfalar->currentIndex(), okcSayfasi);

        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("OKC Kullanımı"), QStringLiteral("OKC Kullanılsın işaretlendiğinde;"),
                       QStringLiteral("Onaylıyorum"));
        auto *kullan = ayar->findChild<QCheckBox *>(QStringLiteral("chkUseOKCPerakende"));
        QVERIFY(kullan && kullan->isVisible());
        clickBox(kullan);
        QVERIFY(dialogs.waitAllAnswered());
        QTRY_VERIFY(kullan->isChecked());
        auto *bagli = ayar->findChild<QCheckBox *>(QStringLiteral("chkOkcBagli"));
        QVERIFY(bagli && bagli->isVisible());
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        QTRY_VERIFY(bagli->isEnabled());
        // Ticked by the keyboard this time: the box focused, Space.
        bagli->setFocus();
        QTRY_VERIFY(bagli->hasFocus());
        QTest::keyClick(bagli, Qt::Key_Space);
        QTRY_VERIFY2(bagli->isChecked(), qPrintable(QStringLiteral("%1x%2 enabled %3").arg(bagli->width()).arg(bagli->height())
                                                         .arg(bagli->isEnabled())));

        // The dialogs object is captured by reference, because the handler queues two more answers
        // while the window is open.
        dialogs.expectWindow<TFDepartmanSec>(QStringLiteral("Departman Seçim"), [&dialogs](QWidget *aDialog) {
            auto *liste = qobject_cast<TFDepartmanSec *>(aDialog) ? qobject_cast<TFDepartmanSec *>(aDialog)
                                                                   : aDialog->findChild<TFDepartmanSec *>();
            QVERIFY(liste);
            // The cells' editors need the keyboard focus, and that requires this modal window, not
            // the main one, to be the active window.
            QApplication::setActiveWindow(aDialog);
            QVERIFY2(screenTexts(aDialog).isEmpty(), qPrintable(screenTexts(aDialog)));
            TNorvik_cxGrid *grid = liste->BrowseGrid();
            for (const QStringList &departman : {QStringList{"1", "İLAÇ", "10"}, QStringList{"2", "GENEL", "20"}}) {
                QVERIFY(clickCommand(liste, QStringLiteral("btnNew")));
                for (const QString &deger : departman) {
                    // Return in a cell opens the editor of the next one, so the focused editor is
                    // waited for and fetched anew for every value. After the third value the row
                    // is finished, and the grid must leave its editing state before the next row
                    // begins.
                    QTRY_VERIFY(lineEditor(grid) && lineEditor(grid)->hasFocus());
                    QLineEdit *hucre = lineEditor(grid);
                    hucre->selectAll();
                    typeInto(hucre, deger);
                    QTest::keyClick(hucre, Qt::Key_Return);
                }
                QTRY_VERIFY(!liste->BrowseGridModel()->IsEditing());
            }
            QCOMPARE(liste->BrowseGridModel()->rowCount(), 2);
            // The beginning of the question is enough to recognise it, and it is taken from the
            // class itself, so a change of wording there does not break the test. "Yes" lets the
            // program give every product a department by its VAT rate.
            dialogs.expect(QStringLiteral("Onay"), TFDepartmanSec::AtamaSorusu().left(30), QStringLiteral("Yes"));
            dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("İşlem Tamamlandı"));
            QVERIFY(clickCommand(liste, QStringLiteral("btnDepartmanAta")));
            QVERIFY(dialogs.waitAllAnswered());
            grid->setFocus();
            // Goes back to the first row before selecting, because the selected row is the one
            // taken over: the box is expected to show "İLAÇ" afterwards.
            QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
            QTRY_COMPARE(grid->currentIndex().row(), 0);
            QVERIFY(clickCommand(liste, QStringLiteral("btnSelect")));
        });
        auto *hkp = ayar->findChild<TNorvik_cxEntityComboBox *>(QStringLiteral("cbxOkcHKPDepartman"));
        QVERIFY(hkp && hkp->isVisible() && hkp->lineEdit());
        QToolButton *uclu = nullptr;
        // The ellipsis is a tool button inside the box's line edit. The hidden ones are passed
        // over, since they could not be clicked.
        for (QToolButton *b : hkp->lineEdit()->findChildren<QToolButton *>())
            if (b->isVisible())
                uclu = b;
        QVERIFY(uclu);
        QTest::mouseClick(uclu, Qt::LeftButton);
        QVERIFY(dialogs.waitAllAnswered());
        QTRY_COMPARE(hkp->currentText(), QStringLiteral("İLAÇ"));
        const auto departmani = [](const char *aBarkod) {
            return dbValue(QStringLiteral("SELECT d.ADI FROM STOK s JOIN STOK_DEPARTMAN d ON d.ID = s.DEPARTMAN_ID "
                                          "WHERE s.BARKOD_1 = $1"),
                           {QString::fromLatin1(aBarkod)})
                .toString();
        };
        // The assignment followed the rates: the data-matrix product was entered with 10 and got
        // the department of rate 10, the counted one with 20 and got the department of rate 20.
        QCOMPARE(departmani("8691234500017"), QStringLiteral("İLAÇ"));
        QCOMPARE(departmani("8695550000001"), QStringLiteral("GENEL"));

        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        hkp->setFocus();
        QTRY_VERIFY(QApplication::focusWidget() && ayar->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QTRY_VERIFY(!ayar->InputControlManager()->Modified());
        QVERIFY(dialogs.waitAllAnswered());
        // Looks at the running program's own settings and not at the database, since the sale
        // later in the day works with the values in memory.
        QVERIFY(TAppManager::GetInstance().ProgramParametreleri()->UseOKCPerakende);
        QVERIFY(OkcTools::OkcConnectedThisPc());
    }

    // The assistant logs in: his rights, not the pharmacist's.
    void assistantLogsIn()
    {
        const int kullanici = dbValue(QStringLiteral("SELECT ID FROM KULLANICI WHERE upper(KOD) = upper('asistan')")).toInt();
        QVERIFY(kullanici > 0);
        QVERIFY(login(QStringLiteral("asistan"), QStringLiteral("7")));
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Id(), kullanici);
        // The visible menu shows that the new user's rights are in force: the role window,
        // withdrawn from the role, has gone, while the purchase invoice is still there.
        QVERIFY(!m_main->MenuItem(QStringLiteral("btnRolTanimlari"))->isVisible());
        QVERIFY(m_main->MenuItem(QStringLiteral("miAlisFaturasi"))->isVisible());
    }

    // "Alış Faturası" from its menu item: the wholesaler typed and picked,
    // the number typed, two packs scanned (the second with "]d2"), the
    // price of the new line typed; then "Yazdır" reaches a PDF.
    void purchaseInvoiceOfTwoPacks()
    {
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Kod().toUpper(), QStringLiteral("ASİSTAN"));
        m_main->MenuItem(QStringLiteral("miAlisFaturasi"))->trigger();
        TFFatura *f = mdiWindow<TFFatura>(m_main);
        QVERIFY(f);
        QVERIFY2(screenTexts(f).isEmpty(), qPrintable(screenTexts(f)));
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        f->sbeCari->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->sbeCari));
        // Once the list drops down, it takes the keyboard as the active popup. The receiver is
        // therefore worked out again for every letter, and again for Down and Return.
        for (const QChar c : QStringLiteral("GÜNLÜK")) {
            QWidget *popup = QApplication::activePopupWidget();
            QTest::sendKeyEvent(QTest::Click, popup ? popup : f->sbeCari, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QTRY_VERIFY(f->sbeCari->IsListDroppedDown());
        QWidget *popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : f->sbeCari, Qt::Key_Down);
        popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : f->sbeCari, Qt::Key_Return);
        // A positive ID means that a stored account was picked. The typed text alone would look
        // right in the box without being linked to any account.
        QVERIFY(f->sbeCari->CurrentItemId() > 0);
        f->edtFisNo->setFocus();
        f->edtFisNo->selectAll();
        typeInto(f->edtFisNo, QStringLiteral("GUN-1"));

        const QString barkod = QStringLiteral("8691234500017");
        const QString GS(QChar(0x1D));
        // Builds the content of a pack's code: 01 with the product number, padded by a zero from
        // 13 to 14 digits, 21 with the serial, 17 with the expiry as six digits, 10 with the lot.
        // The serial has no fixed length, so the GS character closes it; the lot stands last and
        // needs none. For "GN1" this gives 010, the barcode, 21GN1, GS, 17, the date, 10LT5.
        const auto paket = [&](const QString &aOnEk, const QString &aSeri) {
            return aOnEk + QStringLiteral("010") + barkod + QStringLiteral("21") + aSeri + GS + QStringLiteral("17")
                + m_miad.toString(QStringLiteral("yyMMdd")) + QStringLiteral("10LT5");
        };
        TNorvik_cxGrid *grid = f->MasterGrid();
        // Scans into the barcode cell of a line being inserted. Insert is pressed only when no
        // line is open, because after a finished line the grid may already have started the next
        // one.
        const auto okut = [&](const QString &aKarekod) {
            grid->setFocus();
            if (!f->Satirlar()->IsEditing())
                QTest::keyClick(grid, Qt::Key_Insert);
            QTRY_COMPARE(f->Satirlar()->State(), TDataSetState::dsInsert);
            // An editor open in another column is closed first, otherwise the scan would land in
            // that cell instead of the barcode's.
            if (grid->ActiveEditor() && grid->currentIndex().column() != 0)
                QTest::keyClick(grid->ActiveEditor(), Qt::Key_Escape);
            grid->setCurrentIndex(f->Satirlar()->index(f->Satirlar()->EditRow(), 0));
            if (!lineEditor(grid))
                grid->OpenEditor();
            QTRY_VERIFY(lineEditor(grid));
            scan(lineEditor(grid), aKarekod);
        };
        okut(paket(QString(), QStringLiteral("GN1")));
        // The line waits for its price when the product has none: typed into
        // "Fiyat", the line left with Down.
        const int fiyat = f->Satirlar()->FindColumn(QStringLiteral("BrutFiyat"));
        // Accepts two outcomes: the line is still open with its product found, or it has already
        // been stored as the first row. The branch below types a price only in the first case.
        QTRY_VERIFY((f->Satirlar()->IsEditing()
                     && f->Satirlar()->FieldValue(f->Satirlar()->EditRow(), QStringLiteral("StokId")).toInt() > 0)
                    || (!f->Satirlar()->IsEditing() && f->Satirlar()->rowCount() == 1));
        if (f->Satirlar()->IsEditing()) {
            grid->setCurrentIndex(f->Satirlar()->index(f->Satirlar()->EditRow(), fiyat));
            grid->OpenEditor();
            QTRY_VERIFY(lineEditor(grid));
            lineEditor(grid)->selectAll();
            QTest::keyClicks(lineEditor(grid), QStringLiteral("120"));
            // Leaving the line with Down is what stores it; the wait after this block checks for
            // exactly one finished row.
            QTest::keyClick(grid->ActiveEditor(), Qt::Key_Down);
        }
        QTRY_VERIFY(!f->Satirlar()->IsEditing() && f->Satirlar()->rowCount() == 1);
        QVERIFY(f->Satirlar()->FieldValue(0, QStringLiteral("StokId")).toInt() > 0);
        okut(paket(QStringLiteral("]d2"), QStringLiteral("GN2")));
        const QString paketBarkodu = QStringLiteral("SELECT BARKOD FROM SERI_MIAD WHERE SERI_NO = $1");
        // The stored barcode is the plain one of 13 digits: neither the scanner's prefix nor the
        // padding zero may have reached the table.
        QTRY_COMPARE(dbValue(paketBarkodu, {QStringLiteral("GN2")}).toString(), barkod);
        QCOMPARE(dbValue(paketBarkodu, {QStringLiteral("GN1")}).toString(), barkod);
        const int faturaId = f->faturaService().Entity()->Id();
        QVERIFY(faturaId > 0);
        // Adds up quantities and does not count rows, so it holds whether the two packs share a
        // line or have one each.
        QCOMPARE(dbValue(QStringLiteral("SELECT sum(MIKTAR) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {faturaId}).toDouble(), 2.0);
        QVERIFY2(screenTexts(f).isEmpty(), qPrintable(screenTexts(f)));

        // "Yazdır" on the bar: the preview, "Pdf Dosyasına Kaydet".
        QAction *yazdir = f->findChild<QAction *>(QStringLiteral("btnPrint"));
        QVERIFY(yazdir && yazdir->isVisible() && yazdir->isEnabled());
        QWidget *dugme = f->BarManager()->widgetForAction(yazdir);
        QVERIFY(dugme && dugme->isVisible());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("alis.pdf"));
        // Shared between the test and the interaction, which is moved into the scope below; the
        // test can thus still read what was recorded.
        auto record = std::make_shared<TInteractionRecord>();
        auto interaction = std::make_unique<TDosyaSecen>(record);
        interaction->Dosya = pdf;
        Tools::TInteractionScope scope(std::move(interaction));
        QString failure;
        // Armed before the click, since the preview opens as a result of it. Problems met there
        // are written into failure, which the test reads after the wait.
        onizlemeyiPdfKaydet(this, record, failure);
        QTest::mouseClick(dugme, Qt::LeftButton);
        // Ends on either outcome, so a problem in the preview is reported at once and not after
        // the full ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf) || !failure.isEmpty(), 10000);
        QCOMPARE(failure, QString());
        const QString text = kalmora::test::pdfMetni(pdf);
        QVERIFY2(text.contains(QStringLiteral("KAREKOD İLACI")) && text.contains(QStringLiteral("GÜNLÜK DEPOSU"))
                     && text.contains(QStringLiteral("GUN-1")),
                 qPrintable(text));
        // The lines and quantities were already confirmed in the database. Clearing the mark lets
        // the window close without asking about changes.
        f->InputControlManager()->SetModified(false);
        m_main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(m_main->MdiArea()->subWindowList().isEmpty());
    }

    // "Miadı Dolacak Ürünler Listesi" from its menu item: the next month's
    // expiring packs listed ("Rapor Al"), then "Yazdır" to a PDF.
    void expiringPacksToPdf()
    {
        m_main->MenuItem(QStringLiteral("miMiadiDolacakUrunlerListesi"))->trigger();
        auto *e = mdiWindow<TFStokRapor_MiadiDolacakUrunlerListesi>(m_main);
        QVERIFY(e);
        QVERIFY2(screenTexts(e).isEmpty(), qPrintable(screenTexts(e)));
        Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBasTar"))->SetDate(QDate::currentDate());
        Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBitTar"))->SetDate(QDate::currentDate().addMonths(1));
        QVERIFY(clickCommand(e, QStringLiteral("btnRaporAl")));
        // Both purchased packs are still in stock here, and they share product, expiry and lot, so
        // the list shows them as one row. The step has to run before the wastage and the sale use
        // the packs up.
        QTRY_COMPARE(e->dsMain->rowCount(), 1);
        QVERIFY2(screenTexts(e).isEmpty(), qPrintable(screenTexts(e)));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("miad.pdf"));
        auto record = std::make_shared<TInteractionRecord>();
        auto interaction = std::make_unique<TDosyaSecen>(record);
        interaction->Dosya = pdf;
        Tools::TInteractionScope scope(std::move(interaction));
        QString failure;
        onizlemeyiPdfKaydet(this, record, failure);
        QVERIFY(clickCommand(e, QStringLiteral("btnYazdir")));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf) || !failure.isEmpty(), 10000);
        // Joins the preview's failure and the program's messages, so either one makes the
        // comparison fail and appears in the test's output.
        QCOMPARE(failure + record->Texts(QStringLiteral("message")).join(u'\n'), QString());
        const QString text = kalmora::test::pdfMetni(pdf);
        QVERIFY2(text.contains(QStringLiteral("Miadı Dolacak Ürünler Listesi")) && text.contains(QStringLiteral("KAREKOD İLACI")),
                 qPrintable(text));
        m_main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(m_main->MdiArea()->subWindowList().isEmpty());
    }

    // "Miadı Dolan ve Zayiat Çıkışları": a pack of the purchase scanned
    // into today's document, then "Liste" prints the day's lines to a PDF.
    void wastageAndItsList()
    {
        m_main->MenuItem(QStringLiteral("miMiadiDolanZayiatCikislari"))->trigger();
        auto *w = mdiWindow<TFZayiat>(m_main);
        QVERIFY(w);
        QVERIFY2(screenTexts(w).isEmpty(), qPrintable(screenTexts(w)));
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        // As a scanner types: each key where the focus is, so the grid's digit
        // rule opens the new line at the first digit.
        TNorvik_cxGrid *grid = w->MasterGrid();
        grid->setFocus();
        // The same content as the first pack of the purchase. This step uses up serial GN1, which
        // is why the counter sale has to take GN2.
        const QString karekod = QStringLiteral("010") + QStringLiteral("8691234500017") + QStringLiteral("21GN1") + QChar(0x1D)
            + QStringLiteral("17") + m_miad.toString(QStringLiteral("yyMMdd")) + QStringLiteral("10LT5");
        for (const QChar c : karekod) {
            // The receiver is looked up for each character: the first digit goes to the grid and
            // opens the line, the rest go to the editor that has appeared.
            QWidget *target = lineEditor(grid) ? static_cast<QWidget *>(lineEditor(grid)) : grid;
            // Printable characters carry their real key code, because the grid recognises a digit
            // by it. The GS separator has none and travels as text only.
            const int key = c.isPrint() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        }
        QVERIFY(lineEditor(grid));
        QTest::keyClick(lineEditor(grid), Qt::Key_Return);
        // Counts over the whole table, which works because no earlier step has made a movement of
        // this type.
        QTRY_COMPARE(dbValue(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE FIS_TIPI = 8")).toInt(), 1);
        // The line must be stored and the grid out of editing before printing, as the list is made
        // from the day's stored lines.
        QTRY_COMPARE(w->Satirlar()->State(), TDataSetState::dsBrowse);
        QVERIFY2(screenTexts(w).isEmpty(), qPrintable(screenTexts(w)));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("zayiat.pdf"));
        auto record = std::make_shared<TInteractionRecord>();
        auto interaction = std::make_unique<TDosyaSecen>(record);
        interaction->Dosya = pdf;
        Tools::TInteractionScope scope(std::move(interaction));
        QString failure;
        onizlemeyiPdfKaydet(this, record, failure);
        QVERIFY(clickCommand(w, QStringLiteral("btnPrint")));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf) || !failure.isEmpty(), 10000);
        QCOMPARE(failure + record->Texts(QStringLiteral("message")).join(u'\n'), QString());
        const QString text = kalmora::test::pdfMetni(pdf);
        QVERIFY2(text.contains(QStringLiteral("KAREKOD İLACI")), qPrintable(text));
    }

    // "Perakende Satışlar" from its menu item: a pack of the purchase
    // scanned and a counted product's barcode typed, two lines and the
    // payment block in sight at 1024×768; "(F2) Kaydet" clicked prints the
    // receipt on the register (started by the program, its departments
    // those the pharmacist defined) and the sale is stored as printed.
    void retailSaleOfTwoLinesOnTheRegister()
    {
        m_main->MenuItem(QStringLiteral("miPerakendeSatislar"))->trigger();
        auto *f = mdiWindow<TFPerakendeSatis>(m_main);
        QVERIFY(f);
        QVERIFY2(screenTexts(f).isEmpty(), qPrintable(screenTexts(f)));
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        auto *barkod = f->findChild<QLineEdit *>(QStringLiteral("edtBarkod"));
        QVERIFY(barkod);
        barkod->setFocus();
        QTRY_VERIFY(barkod->hasFocus());
        scan(barkod, QStringLiteral("010") + QStringLiteral("8691234500017") + QStringLiteral("21GN2") + QChar(0x1D)
                         + QStringLiteral("17") + m_miad.toString(QStringLiteral("yyMMdd")) + QStringLiteral("10LT5"));
        // Waits for the first line before scanning again, so the second barcode cannot run into
        // the handling of the first.
        QTRY_COMPARE(f->Satirlar()->rowCount(), 1);
        scan(barkod, QStringLiteral("8695550000001"));
        QTRY_COMPARE(f->Satirlar()->rowCount(), 2);
        // The sale already has a stored document while its lines are being entered. Its ID is
        // kept, because after saving the window moves on to another one.
        const int fisId = f->Service().Entity()->Id();
        QVERIFY(fisId > 0);
        auto *odenecek = f->findChild<TNorvik_cxCurrencyEdit *>(QStringLiteral("cedHastaninOdeyecegiTutar"));
        QVERIFY(odenecek);
        // The pack at 150 and the counted product at 40 make 190, the prices set in
        // pharmacistEntersTheDaysGoods.
        QTRY_COMPARE(odenecek->Value().toDouble(), 190.0);

        // In sight without scrolling: both lines, the payment and its button.
        QCoreApplication::processEvents();
        QWidget *alan = m_main->MdiArea()->viewport();
        // Translates a rectangle of any widget inside the work area into the work area's own
        // coordinates, so everything can be measured against what the user sees there.
        const auto gorunur = [alan](QWidget *aWidget, const QRect &aRect) {
            return QRect(aWidget->mapTo(alan, aRect.topLeft()), aRect.size());
        };
        TNorvik_cxGrid *grid = f->MasterGrid();
        const int urunAdi = f->Satirlar()->FindColumn(QStringLiteral("UrunAdi"));
        QVERIFY(urunAdi >= 0);
        for (int satir = 0; satir < 2; ++satir) {
            const QRect yer = grid->visualRect(f->Satirlar()->index(satir, urunAdi));
            // The whole height of the line, and its name's cell, in sight.
            const QRect ekranda = gorunur(grid->viewport(), yer);
            // A line has to fit in height twice: inside the grid's viewport and inside the work
            // area. In width it is enough that part of the name shows. The bottom of a QRect is
            // its last pixel row, so a row from 24 to 47 still fits into a height of 48.
            QVERIFY2(yer.isValid() && yer.top() >= 0 && yer.bottom() < grid->viewport()->height()
                         && ekranda.top() >= 0 && ekranda.bottom() < alan->height()
                         && grid->viewport()->rect().intersects(yer) && alan->rect().intersects(ekranda),
                     qPrintable(QStringLiteral("line %1 at %2,%3 %4x%5").arg(satir).arg(ekranda.x()).arg(ekranda.y())
                                    .arg(ekranda.width()).arg(ekranda.height())));
        }
        auto *kaydet = f->findChild<QPushButton *>(QStringLiteral("btnSaveFatura"));
        for (QWidget *w : {f->findChild<QWidget *>(QStringLiteral("gbxOdeme")), static_cast<QWidget *>(kaydet)}) {
            QVERIFY(w && w->isVisible());
            // Stricter than for the lines: the payment block and the button must lie wholly inside
            // the work area, in width as well.
            QVERIFY2(alan->rect().contains(gorunur(w, w->rect())), qPrintable(w->objectName()));
        }
        QVERIFY2(screenTexts(f).isEmpty(), qPrintable(screenTexts(f)));

        QTest::mouseClick(kaydet, Qt::LeftButton);
        // A new document in the window is the sign that the sale was finished. The wait is long
        // because the program has to start the register's service program and hear back from it.
        QTRY_VERIFY_WITH_TIMEOUT(f->Service().Entity()->Id() != fisId, 20000);
        QCOMPARE(m_okc->Okunanlar().size(), 1);
        QCOMPARE(dbValue(QStringLiteral("SELECT OKC_STATE FROM STOK_FIS WHERE ID = $1"), {fisId}).toInt(), int(okcYazdirildi));
        // Both lines must have become final, so the count leaves out any still marked as
        // temporary.
        QCOMPARE(dbValue(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1 AND GECICI = 'F'"), {fisId})
                     .toInt(),
                 2);
        QCOMPARE(dbValue(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = $1"), {fisId}).toDouble(), 190.0);
        QCOMPARE(dbValue(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE SERI_NO = $1"), {QStringLiteral("GN2")}).toInt(),
                 int(smdtCikmis));
        const QString istek = QString::fromUtf8(m_okc->Okunan(m_okc->Okunanlar().value(0)));
        QVERIFY2(istek.contains(QStringLiteral("<departman>1</departman>")) && istek.contains(QStringLiteral("<departman>2</departman>")),
                 qPrintable(istek));
        QVERIFY2(screenTexts(f).isEmpty(), qPrintable(screenTexts(f)));
    }

    // "Reçeteli Satışlar" from its menu item: the patient's identity number
    // typed and Enter bring the patient's card and its institution; a drug
    // typed by its barcode makes the first line, which stores the
    // prescription of that patient.
    void prescriptionFoundByIdentityNumber()
    {
        m_main->MenuItem(QStringLiteral("miReceteliSatislar"))->trigger();
        auto *r = mdiWindow<TFRecete>(m_main);
        QVERIFY(r);
        QVERIFY2(screenTexts(r).isEmpty(), qPrintable(screenTexts(r)));
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        auto *tc = r->findChild<QLineEdit *>(QStringLiteral("edtTCNo"));
        auto *hasta = r->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeHastaID"));
        auto *kurum = r->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeKurumKartID"));
        QVERIFY(tc && hasta && kurum);
        tc->setFocus();
        QTRY_VERIFY(tc->hasFocus());
        typeInto(tc, QStringLiteral("10000000146"));
        QTest::keyClick(tc, Qt::Key_Return);
        QTRY_COMPARE(hasta->CurrentItemId(), m_hasta);
        QVERIFY2(hasta->lineEdit()->text().contains(QStringLiteral("ZEYNEP")), qPrintable(hasta->lineEdit()->text()));
        // Nobody typed an institution; it has to come from the patient's card, where
        // pharmacistEntersTheDaysGoods linked it.
        QTRY_COMPARE(kurum->CurrentItemId(), m_kurum);
        auto *barkod = r->findChild<QLineEdit *>(QStringLiteral("edtBarkod"));
        QVERIFY(barkod);
        barkod->setFocus();
        typeInto(barkod, QStringLiteral("8691234500024"));
        QTest::keyClick(barkod, Qt::Key_Return);
        // The first line is what stores the prescription: a positive ID is expected before any
        // save command has been given.
        QTRY_VERIFY(r->Service().Entity()->Id() > 0 && r->Satirlar()->rowCount() == 1);
        const int fisId = r->Service().Entity()->Id();
        QTRY_COMPARE(dbValue(QStringLiteral("SELECT HASTA_CARI_ID FROM RECETE WHERE STOK_FIS_ID = $1"), {fisId}).toInt(), m_hasta);
        QCOMPARE(dbValue(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {fisId}).toInt(), 1);
        QVERIFY2(screenTexts(r).isEmpty(), qPrintable(screenTexts(r)));
        // A prescription has up to four drugs: its lines grid shows five rows at least.
        QTableView *satirlar = r->MasterGrid();
        // The viewport's height leaves out the header, so it can be compared with rows directly:
        // at 24 pixels a row, five rows need 120.
        const int satirYuksekligi = satirlar->verticalHeader()->defaultSectionSize();
        QVERIFY2(satirlar->viewport()->height() >= 5 * satirYuksekligi,
                 qPrintable(QStringLiteral("%1 px for rows of %2 px").arg(satirlar->viewport()->height()).arg(satirYuksekligi)));
        // F2 says the prescription was saved.
        {
            // Lives only in this block, so the notification found must come from this F2 and not
            // from something earlier. Entries are recorded as title and text with a bar between
            // them.
            kalmora::test::TRecordedInteraction kayit;
            satirlar->setFocus();
            QTest::keyClick(satirlar, Qt::Key_F2);
            QTRY_VERIFY(kayit.Record->Texts(QStringLiteral("notification")).contains(QStringLiteral("Reçete|Reçete kaydedildi.")));
        }
    }

    // "Stok Sayım Fişi" with "Sayımı Hemen Kaydet": three products, each
    // by its barcode typed into the grid as a scanner types (the first
    // digit opens the new row) and Return; the count typed into the cell
    // the row moves to and left with Return. Each count is stored as it is
    // left, and the rows stay on screen.
    void countOfThreeProducts()
    {
        m_main->MenuItem(QStringLiteral("miStokSayimFisi"))->trigger();
        auto *w = mdiWindow<TFStokSayim>(m_main);
        QVERIFY(w);
        QVERIFY2(screenTexts(w).isEmpty(), qPrintable(screenTexts(w)));
        // Tests the box as the window opens it. The database checks below depend on it, since they
        // look for each count right after its cell is left.
        QVERIFY(Kontrol<QCheckBox>(w, QStringLiteral("chkAninda"))->isChecked());
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        TNorvik_cxGrid *grid = w->MasterGrid();
        const auto tusla = [grid](const QString &aMetin) {
            for (const QChar c : aMetin) {
                QWidget *target = QApplication::focusWidget();
                // Keys go where the focus is, as long as that is the grid or something inside it;
                // otherwise they go to the grid itself. This lets the first digit open the row and
                // the others land in its editor. Real key codes are sent for the same reason as in
                // the wastage step.
                if (!target || (target != grid && !grid->isAncestorOf(target)))
                    target = grid;
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
            }
            // The focus is read again here, because typing the characters may have opened an
            // editor that now has to receive the Return.
            QWidget *target = QApplication::focusWidget();
            QTest::keyClick(target && (target == grid || grid->isAncestorOf(target)) ? target : grid, Qt::Key_Return);
        };
        const int sayimMiktari = w->Satirlar()->FindColumn(QStringLiteral("SayimMiktar"));
        for (int i = 1; i <= 3; ++i) {
            const QString barkod = QStringLiteral("869555000000%1").arg(i);
            grid->setFocus();
            QTRY_VERIFY(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));
            tusla(barkod);
            QTRY_COMPARE(w->Satirlar()->Value(i - 1, 1).toString(), QStringLiteral("SAYILAN ÜRÜN %1").arg(i));
            // The row moves on to the count cell by itself after the barcode. The count is typed
            // without clicking, so it must not start before the cell is reached.
            QTRY_COMPARE(grid->currentIndex().column(), sayimMiktari);
            // The counts are 2, 3 and 4, different for every product and from its row number, so a
            // count stored on the wrong product would show.
            tusla(QString::number(i + 1));
            QTRY_COMPARE(dbValue(QStringLiteral("SELECT SAYIM_MIKTAR FROM STOK_SAYIM s JOIN STOK k ON k.ID = s.STOK_ID "
                                                "WHERE k.BARKOD_1 = $1"),
                                 {barkod})
                             .toDouble(),
                         double(i + 1));
        }
        // The counted rows stay on screen.
        QTRY_COMPARE(w->Satirlar()->rowCount(), 3);
        // Checks the screen apart from the database: the rows must still be in the order of entry
        // and show the counts that were stored.
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(w->Satirlar()->Value(i - 1, sayimMiktari).toDouble(), double(i + 1));
        QVERIFY2(screenTexts(w).isEmpty(), qPrintable(screenTexts(w)));
    }

    // "Yedek İşlemleri": "Yedek Al", then "Başlat" in its run's window,
    // which closes by itself; the backup is listed and the user told where
    // it went; Esc closes the window.
    void backup()
    {
        // Without "Yedek alabilsin" the assistant has no "Yedek İşlemleri",
        // and the backup window, however it is reached, takes none.
        QVERIFY(!m_main->MenuItem(QStringLiteral("miYedekIslemleri"))->isVisible());
        {
            // Creates the window directly, past the hidden menu item, to show that the window
            // itself refuses. It is gone at the end of this block, before the permitted run
            // begins.
            TFYedekIslemleri kapali;
            TDialogAnswers refused;
            // The same warning is queued twice, as both buttons are clicked and each must refuse
            // on its own.
            refused.expect(QStringLiteral("Uyarı"), QStringLiteral("Yedek alma ve geri yükleme yetkiniz yok!"));
            refused.expect(QStringLiteral("Uyarı"), QStringLiteral("Yedek alma ve geri yükleme yetkiniz yok!"));
            kapali.show();
            const int satirlar = kapali.Grid->rowCount();
            QTest::mouseClick(kapali.btnYedekAl, Qt::LeftButton);
            QTest::mouseClick(kapali.btnDosyadanYukle, Qt::LeftButton);
            QVERIFY(refused.waitAllAnswered());
            // Filling the list again would bring in a backup made in spite of the refusal; the
            // unchanged row count shows there is none.
            kapali.FillList();
            QCOMPARE(kapali.Grid->rowCount(), satirlar);
        }
        // The pharmacist ticked it on her card: read again at her next login.
        dbValue(QStringLiteral("UPDATE KULLANICI SET BACKUP_DB = 'T' WHERE upper(KOD) = upper('asistan') RETURNING ID"));
        // The update reaches the table but not the user object already loaded at login, so the
        // right is set on that object too. The menu is then worked out anew to show the item.
        TAppManager::GetInstance().AktifKullanici()->SetBackupDB(true);
        m_main->ApplyMenuRules();
        QString yedek;
        // Both start at the same value, so if the handlers never run the difference is 0 and the
        // last check fails.
        int before = -1, after = -1;
        // Becomes null by itself when the window is destroyed, so the timers and the final wait
        // can ask whether it still exists.
        QPointer<TFYedekIslemleri> pencere;
        TDialogAnswers dialogs;
        // The answers are not queued in the order of the events: the backup window opens first but
        // stands last. Each is told apart by its window title. The actual course is the backup
        // window, the run, the message, then Escape.
        dialogs.expect(QStringLiteral("Yedek Alma"), QStringLiteral("Dosya İsmi"), [](QWidget *aRun) {
            auto *start = aRun->findChild<QPushButton *>(QStringLiteral("btnStart"));
            if (!start) {
                for (QPushButton *b : aRun->findChildren<QPushButton *>())
                    if (b->text() == QStringLiteral("Başlat"))
                        start = b;
            }
            QVERIFY(start);
            // Deferred, so this handler returns before the run begins. The button is the timer's
            // context object, so the click is dropped if the button has gone by then.
            QTimer::singleShot(0, start, [start] { QTest::mouseClick(start, Qt::LeftButton); });
        });
        dialogs.expect(QStringLiteral("Bilgi"), QStringLiteral("Yedek alındı: "), [&](QWidget *aMessage) {
            // The message is the test's source for the file's path: it takes the text after the
            // label, without surrounding spaces, and later checks the file under that name.
            yedek = dialogText(aMessage).section(QStringLiteral("Yedek alındı: "), 1).trimmed();
            QWidget *target = aMessage->focusWidget() ? aMessage->focusWidget() : aMessage;
            QTimer::singleShot(0, target, [target] { QTest::keyClick(target, Qt::Key_Return); });
            // Queued after the Return that closes the message, so the list is counted and the
            // backup window closed once the message is out of the way.
            QTimer::singleShot(0, [&] {
                if (!pencere)
                    return;
                after = pencere->Grid->rowCount();
                QTest::keyClick(pencere->focusWidget() ? pencere->focusWidget() : pencere.data(), Qt::Key_Escape);
            });
        });
        dialogs.expectWindow<TFYedekIslemleri>(QStringLiteral("Yedek İşlemleri"), [&](QWidget *aModal) {
            pencere = qobject_cast<TFYedekIslemleri *>(aModal);
            QVERIFY(pencere);
            // The count before the backup is read in the same deferred call that clicks the
            // button, once this handler has returned. The captured locals stay valid because the
            // method waits for all the answers before it ends.
            QTimer::singleShot(0, pencere, [&] {
                before = pencere->Grid->rowCount();
                QTest::mouseClick(pencere->btnYedekAl, Qt::LeftButton);
            });
        });
        m_main->MenuItem(QStringLiteral("miYedekIslemleri"))->trigger();
        // A full minute is allowed, as a real backup of the database is made here.
        QVERIFY(dialogs.waitAllAnswered(60000));
        QTRY_VERIFY(!pencere || !pencere->isVisible());
        QVERIFY2(QFileInfo(yedek).size() > 0, qPrintable(yedek));
        // Exactly one backup more than before: the list was refreshed while the window was still
        // open, and a single file was added to it.
        QCOMPARE(after - before, 1);
    }

    void cleanupTestCase()
    {
        kalmora::test::ProgramiKapat(m_main, m_program);
        if (m_okc)
            QVERIFY(m_okc->Kapat());
        m_okc.reset();
    }
};

int main(int argc, char *argv[])
{
    // The small screen has to be settled before the application object exists, so this helper
    // takes the place of Qt Test's usual main. Its result is the exit code of the run.
    return kalmora::test::KucukEkrandaCalistir<tst_Gunluk>(argc, argv);
}

#include "tst_gunluk.moc"
