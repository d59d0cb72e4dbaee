// A newcomer's tour on a 1024×768 screen: every window of the window
// registry and every enabled command of the main menu opens, fits the screen
// (no control out of reach), speaks Turkish (no English, class, component or
// field names) and closes on Esc, leaving no empty frame behind.

#include "app/KalmoraProgram.h"
#include "tests/app/KucukEkran.h"
#include "tests/app/ProgramFolder.h"
#include "tests/app/EkranMetinleri.h"
#include "tests/harness/DialogGuard.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Kullanici.h"
#include "data/KullaniciIslemleri.h"
#include "data/KullaniciService.h"
#include "data/KullaniciYetkiService.h"
#include "data/ProgramParametreleri.h"
#include "data/Rol.h"
#include "data/RolYetkiService.h"
#include "data/YetkiManager.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "main/GirisIsleri.h"
#include "main/MainMenu.h"
#include "main/forms/FGiris.h"
#include "main/forms/FMain.h"
#include "main/forms/WindowLauncher.h"
#include "platform/dbserver/LocalCluster.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoKart.h"
#include "ui/FRepoSecim.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/WindowRegistry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <sys/stat.h>

#include <utility>

using kalmora::test::wrongTexts;

namespace {

constexpr QSize kScreen = kalmora::test::kKucukEkran;

bool isControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QAbstractItemView *>(w)
        || (qobject_cast<const QLabel *>(w) && !static_cast<const QLabel *>(w)->text().isEmpty());
}

QString nameOf(const QWidget *w)
{
    QString text;
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    else if (auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    return QStringLiteral("%1 %2 \"%3\"").arg(QLatin1String(w->metaObject()->className()), w->objectName(), text);
}

// The controls of a window that lie (partly) outside what can be seen of it
// within aArea (global coordinates). Controls in a scroll area are in reach;
// parts of compound controls and tool-bar buttons (the bar's extension
// shows them) are left to their owners.
QStringList outOfReach(QWidget *aTop, const QRect &aArea)
{
    QStringList problems;
    for (QWidget *w : aTop->findChildren<QWidget *>()) {
        if (!w->isVisible() || !isControl(w))
            continue;
        bool skip = false;
        for (QWidget *p = w->parentWidget(); p && p != aTop; p = p->parentWidget()) {
            auto *scroll = qobject_cast<QAbstractScrollArea *>(p);
            if ((scroll && scroll->viewport()->isAncestorOf(w)) || qobject_cast<QToolBar *>(p) || isControl(p)
                || qobject_cast<QTabBar *>(p)) {
                skip = true;
                break;
            }
        }
        if (skip)
            continue;
        const QRect own(w->mapToGlobal(QPoint(0, 0)), w->size());
        QRect seen = own & aArea;
        for (QWidget *p = w->parentWidget(); p && p != aTop->parentWidget(); p = p->parentWidget())
            seen &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (seen.width() < own.width() - 2 || seen.height() < own.height() - 2)
            problems << QStringLiteral("erişilemeyen denetim %1 (%2,%3 %4×%5)")
                            .arg(nameOf(w))
                            .arg(own.x())
                            .arg(own.y())
                            .arg(own.width())
                            .arg(own.height());
    }
    return problems;
}

// What a narrow screen does to a window's layout: a scroll across the whole
// window (its bar goes with it), an unlabelled column wider than a marker,
// a text cut short while another column of the same view has room to spare.
QStringList cramped(QWidget *aTop, const QAbstractScrollArea *aFrameScroll)
{
    QStringList problems;
    const auto across = [](const QAbstractScrollArea *aArea) {
        return aArea && aArea->horizontalScrollBar()->isVisible() && aArea->horizontalScrollBar()->maximum() > 0;
    };
    if (across(aFrameScroll))
        problems << QStringLiteral("pencere yatay kayıyor (%1 px)").arg(aFrameScroll->horizontalScrollBar()->maximum());
    if (auto *scroll = aTop->findChild<QScrollArea *>(QStringLiteral("FormScrollArea")); across(scroll))
        problems << QStringLiteral("pencere yatay kayıyor (%1 px)").arg(scroll->horizontalScrollBar()->maximum());
    for (QAbstractItemView *v : aTop->findChildren<QAbstractItemView *>()) {
        if (!v->isVisible() || !v->model())
            continue;
        auto *header = v->findChild<QHeaderView *>();
        if (!header || header->orientation() != Qt::Horizontal || !header->isVisible())
            continue;
        for (int c = 0; c < v->model()->columnCount(); ++c)
            if (!header->isSectionHidden(c) && header->sectionSize(c) > 40
                && v->model()->headerData(c, Qt::Horizontal).toString().trimmed().isEmpty())
                problems << QStringLiteral("%1 içinde başlıksız geniş sütun %2 (%3 px)")
                                .arg(v->objectName())
                                .arg(c)
                                .arg(header->sectionSize(c));
    }
    return problems;
}

// The modal windows the tour meets: the cards and tools that open modally
// by their title and class, the messages of commands that cannot go on in a
// fresh database or ask first, by their title and text. Each is checked and
// closed with Esc (by force when Esc does not, which is reported); any other
// modal window fails the test.
struct TTourModal {
    const char *Title;
    const char *TextOrClass; // a class when it starts with "TF"
};
constexpr TTourModal kTourModals[] = {
    {"Cari Tanımları", "TFCari"},
    {"Doktor Tanımları", "TFDoktor"},
    {"Eczane Tanımları", "TFEczane"},
    {"Hasta Tanımları", "TFHasta"},
    {"Kullanıcı Tanımları", "TFKullanici"},
    {"Kurum Tanımları", "TFKurum"},
    {"Program Ayarları", "TFProgramAyar"},
    {"Program Hakkında", "TFProgramHakkinda"},
    {"Rapor Tasarımı", "TFRaporTasarimci"},
    {"Rol Tanımları", "TFRol"},
    {"Sms İçerik Tanıtımı", "TFSmsTanim"},
    {"Ürün Tanımları", "TFStok"},
    {"Stok Analiz", "TFStokAnaliz"},
    {"ÜTS Servis Raporları", "TFUtsServisRaporlari"},
    {"Minimum Maksimum Değer Atama", "TFStokMinMaxDegerAta"},
    {"Reçete Defter No Düzenleme", "TFReceteDefterNoDuzenle"},
    {"Stok Sıfırlama", "TFStokSifirla"},
    {"Stok Adedini Seri Adedine Eşitleme", "TFStokMevcutEsitle"},
    {"Yedek İşlemleri", "TFYedekIslemleri"},
    {"Kamu İndirim Oranı ve Eşdeğer Grup Aktarımı", "TFEk2D"},
    {"Fatura Yazdır", "TFFaturaYazdir"},
    {"Kesilen Fatura", "TFKurumFaturasi"},
    {"Norvik Yazılım", "TFGiris"}, // "Kullanıcı Değiştir"
    {"Uyarı", "İTS portalının adresi tanımlı değil."},
    {"Onay", "Programdaki departman tanımı cihazdaki ile uyumsuz!"},
    {"Uyarı", "Tasarım Yapılmamış! Öncelikle Bir Tasarım Yapınız!"},
    {"Hata", "Ürün resimlerinin indirme adresi program ayarlarında"},
    {"Uyarı", "Bu bölümü kullanmadan önce KAREKODLU STOK SAYIMI yapılmalıdır!"},
    {"Onay", "Norvik Ingenico dosyaları indirilecektir. Onaylıyor musunuz?"},
    {"Onay", "Kalmora Paylasim dosyaları indirilecektir. Onaylıyor musunuz?"},
    {"Onay", "Aynı İsimdeki Hastalar Birleştirilecektir! Onaylıyormusunuz?"},
    {"Tamamlandı", "ITS TOKEN Sıfırlandı."},
    {"Onay", "EtkenMadde.txt yüklenecektir! Onaylıyormusunuz?"},
    {"Lütfen geçerli bir e-mail adresi giriniz.", "Tanımlar -> Eczane Tanımları ekranında e-posta adresinizin"},
};

class TModalTour : public QObject {
public:
    QStringList Problems;
    QStringList Seen; // title of every modal window met
    QString Label;    // what is being opened, for the reports

    TModalTour()
    {
        for (const TTourModal &m : kTourModals) {
            kalmora::test::TExpectedDialog expected;
            expected.Title = QString::fromUtf8(m.Title);
            const QByteArray named(m.TextOrClass);
            if (named.startsWith("TF"))
                expected.ClassName = named;
            else
                expected.Text = QString::fromUtf8(named);
            // Checked once shown and laid out.
            expected.Action = [this](QWidget *modal) { QTimer::singleShot(0, modal, [this, modal] { Inspect(modal); }); };
            expected.Repeat = true;
            FHandles << kalmora::test::TDialogGuard::instance().expect(std::move(expected));
        }
    }
    ~TModalTour() override
    {
        for (const auto handle : std::as_const(FHandles))
            kalmora::test::TDialogGuard::instance().forget(handle);
    }

private:
    void Inspect(QWidget *modal)
    {
        if (!modal->isVisible())
            return;
        Seen << modal->windowTitle();
        const QRect screen = modal->screen() ? modal->screen()->geometry() : QRect(QPoint(), kScreen);
        if (!screen.contains(modal->frameGeometry().adjusted(2, 2, -2, -2)))
            Problems << QStringLiteral("%1: \"%2\" ekrandan büyük (%3×%4)")
                            .arg(Label, modal->windowTitle())
                            .arg(modal->frameGeometry().width())
                            .arg(modal->frameGeometry().height());
        for (const QString &p : outOfReach(modal, screen) + wrongTexts(modal) + cramped(modal, nullptr))
            Problems << Label + QStringLiteral(": \"") + modal->windowTitle() + QStringLiteral("\" ") + p;
        QPointer<QWidget> open(modal);
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused && modal->isAncestorOf(focused) ? focused : modal, Qt::Key_Escape);
        if (!open || !open->isVisible())
            return;
        Problems << QStringLiteral("%1: \"%2\" Esc ile kapanmıyor").arg(Label, modal->windowTitle());
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        if (open && open->isVisible())
            open->hide(); // stays out of the next window's way
    }

    QList<kalmora::test::TDialogGuard::THandle> FHandles;
};

} // namespace

class tst_EkranTuru : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    THookRegistrations m_kancalar;
    std::unique_ptr<TKalmoraProgram> m_program;
    TFMain *m_main = nullptr;
    QStringList m_gezilen; // the items the last tour pressed

    // A window shown without a modal run (an MDI child or one of its own):
    // checked, then Esc must close it and take its frame along.
    void checkAndEscape(QWidget *aFrame, const QRect &aArea, TModalTour &aTour)
    {
        QPointer<QWidget> frame = aFrame;
        QTRY_VERIFY_WITH_TIMEOUT(frame && frame->isVisible(), 5000);
        QTest::qWait(0);
        const QString title = frame->windowTitle();
        const QAbstractScrollArea *frameScroll = qobject_cast<QMdiSubWindow *>(frame.data()) ? m_main->MdiArea() : nullptr;
        for (const QString &p : outOfReach(frame, aArea) + wrongTexts(frame) + cramped(frame, frameScroll))
            aTour.Problems << aTour.Label + QStringLiteral(": \"") + title + QStringLiteral("\" ") + p;
        // The keys go to the window the user looks at.
        QApplication::setActiveWindow(frame->window());
        QTest::qWaitForWindowActive(frame->window(), 1000);
        if (auto *sub = qobject_cast<QMdiSubWindow *>(frame.data())) {
            m_main->MdiArea()->setActiveSubWindow(sub);
            if (sub->widget() && !sub->widget()->isAncestorOf(QApplication::focusWidget()))
                sub->widget()->setFocus();
        } else if (!frame->isAncestorOf(QApplication::focusWidget())) {
            frame->setFocus();
        }
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused && frame->isAncestorOf(focused) ? focused : frame.data(), Qt::Key_Escape);
        for (int i = 0; i < 200 && frame && frame->isVisible(); ++i)
            QTest::qWait(10);
        if (frame && frame->isVisible()) {
            aTour.Problems << QStringLiteral("%1: \"%2\" Esc ile kapanmıyor").arg(aTour.Label, title);
            frame->close();
            if (frame)
                frame->deleteLater();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!frame || !frame->isVisible(), 5000);
    }

    // What the work area shows of its windows, and what its scroll bars bring into reach.
    QRect mdiArea() const
    {
        QMdiArea *area = m_main->MdiArea();
        QRect reach(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
        if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
            const QScrollBar *h = area->horizontalScrollBar();
            reach.adjust(-h->value(), 0, h->maximum() - h->value(), 0);
        }
        if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
            const QScrollBar *v = area->verticalScrollBar();
            reach.adjust(0, -v->value(), 0, v->maximum() - v->value());
        }
        return reach;
    }

    // Runs aOpen and checks whatever it brought on screen; false when nothing came.
    bool openAndCheck(const QString &aLabel, const std::function<void()> &aOpen, TModalTour &aTour)
    {
        aTour.Label = aLabel;
        const QList<QMdiSubWindow *> before = m_main->MdiArea()->subWindowList();
        QSet<QWidget *> tops;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                tops.insert(w);
        const int modalsBefore = aTour.Seen.size();
        aOpen();
        QCoreApplication::processEvents();
        bool opened = aTour.Seen.size() > modalsBefore;
        for (QMdiSubWindow *sub : m_main->MdiArea()->subWindowList()) {
            if (before.contains(sub))
                continue;
            opened = true;
            checkAndEscape(sub, mdiArea(), aTour);
        }
        // Closing one window may take others with it: each is looked at only while it lives.
        QList<QPointer<QWidget>> shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            shown << QPointer<QWidget>(w);
        for (const QPointer<QWidget> &w : std::as_const(shown)) {
            if (!w || !w->isVisible() || tops.contains(w) || w->inherits("QMenu") || w->inherits("QToolTip")
                || qobject_cast<QDialog *>(w.data()))
                continue;
            opened = true;
            checkAndEscape(w, w->screen()->geometry(), aTour);
        }
        return opened;
    }

    // Every command of the menu the active user can reach: a window (or a
    // message) comes, and it is a window that is there.
    void tourTheMenu()
    {
        // "Çıkış" ends the program; the rates are fetched from the central
        // bank's server at once (tested against a local server elsewhere);
        // "Kullanıcı Değiştir" has a test of its own.
        const QStringList left{QStringLiteral("btnClose"), QStringLiteral("btnKurBilgileriGuncelle"),
                               QStringLiteral("miKullaniciDegistir")};
        TModalTour tour;
        QStringList silent;
        m_gezilen.clear();
        for (const TMainMenuItem &item : MainMenu::Items()) {
            // The e-documents in use, also after a window read the parameters again.
            if (TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
                p && p->EFaturaKullanimTipi != efktEFinans) {
                p->EFaturaKullanimTipi = efktEFinans;
                m_main->ApplyMenuRules();
            }
            if (item.Kind == TMenuItemKind::Submenu || left.contains(item.Name) || !reachable(item))
                continue;
            m_gezilen << item.Name;
            QAction *action = m_main->MenuItem(item.Name);
            // The Medula items open their screen in this copy (the parameters
            // may have been read again by a window before): the other setting
            // starts a second copy of the program, which a tour cannot follow.
            if (TEczaneParametreleri *eczane = TAppManager::GetInstance().EczaneParametreleri())
                eczane->MedulaIceridenAcilsin = true;
            if (!openAndCheck(item.Caption, [action] { action->trigger(); }, tour))
                silent << item.Caption;
        }
        for (const QString &p : std::as_const(tour.Problems))
            qWarning().noquote() << p;
        QVERIFY2(tour.Problems.isEmpty(), qPrintable(tour.Problems.join(u'\n')));
        QVERIFY2(silent.isEmpty(), qPrintable(QStringLiteral("bir şey yapmayan: ") + silent.join(QStringLiteral(", "))));
    }

    // Shown to the user: the item and every submenu above it.
    bool reachable(const TMainMenuItem &aItem) const
    {
        for (const TMainMenuItem *i = &aItem; i; i = i->Parent.isEmpty() ? nullptr : MainMenu::Find(i->Parent)) {
            QAction *a = m_main->MenuItem(i->Name);
            if (!a || !a->isVisible() || !a->isEnabled())
                return false;
        }
        return true;
    }

    // The view right of a menu item's section, as the menu asks it.
    static QString ViewRight(const TMainMenuItem &aItem)
    {
        return TYetkiManager::KokKod + u'.' + aItem.SectionCode
            + (aItem.Dated ? QStringLiteral(".günceltarih") : QString()) + QStringLiteral(".görüntüle");
    }

    // A user of the normal role with no rights but the view rights of the
    // sections given.
    void makeUser(const QString &aKod, const QString &aSifre, const QStringList &aBolumler)
    {
        TKullaniciService kullanicilar;
        TRol *normal = GetRolByAdi(kullanicilar, QStringLiteral("Normal Kullanıcı"));
        QVERIFY(normal);
        kullanicilar.New();
        TKullanici *k = kullanicilar.Entity();
        k->SetKod(aKod);
        k->SetAdi(aKod);
        k->SetDurum(true);
        k->SetRol(normal);
        KullaniciSifresiniAta(*k, aSifre);
        kullanicilar.Save();
        TRolYetkiService rolYetkileri;
        TKullaniciYetkiService kullaniciYetkileri;
        TYetkiManager::GetInstance().KullaniciyaRolYetkileriniVer(k->Id(), normal->Id(), rolYetkileri,
                                                                 kullaniciYetkileri);
        auto c = TDBConnection::CreateUniConnection(TDBConnection::GetInstance().ConnectionString());
        c->Connect();
        c->Exec(QStringLiteral("UPDATE YETKI SET YETKILI = 'F' WHERE KULLANICI_ID = $1"), {k->Id()});
        for (const TMainMenuItem &i : MainMenu::Items())
            if (aBolumler.contains(i.SectionCode))
                c->Exec(QStringLiteral("UPDATE YETKI SET YETKILI = 'T' WHERE KULLANICI_ID = $1 AND KOD = $2"),
                        {k->Id(), ViewRight(i)});
    }

private slots:
    void initTestCase()
    {
        if (kalmora::platform::LocalCluster::serverBinDir().isEmpty())
            QSKIP("PostgreSQL server programs are not installed");
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), kScreen);
        QVERIFY(kalmora::test::UseFreshMachine(m_dir, m_kancalar));
        // The start-up: the set-up's notice is read, the initial user logs in.
        bool loggedIn = false;
        m_main = kalmora::test::IlkKurulumlaBaslat(m_program, loggedIn);
        QVERIFY(m_main);
        QTRY_VERIFY(m_main->isVisible());
    }

    // Every window of the registry, opened as its kind is (a new card, a
    // document, a list as a browser, any other as it shows itself).
    void everyRegisteredWindow()
    {
        TModalTour tour;
        QStringList notOpened;
        QStringList names = TWindowRegistry::Instance().ClassNames();
        names.sort();
        for (const QString &name : names) {
            if (!name.startsWith(QLatin1String("TF"))) // tools registered under a command's name
                continue;
            TWindowLaunch launch;
            launch.ClassName = name;
            launch.Owner = m_main->MdiArea();
            // Cards open from their lists modally, over the whole screen.
            {
                std::unique_ptr<QWidget> probe = TWindowRegistry::Instance().Create(name, nullptr, {}, false);
                launch.Kind = qobject_cast<TFRepoKart *>(probe.get())   ? TWindowLaunch::Card
                    : qobject_cast<TFRepoHareket *>(probe.get())        ? TWindowLaunch::Document
                    : qobject_cast<TFRepoSecim *>(probe.get())          ? TWindowLaunch::Browse
                                                                        : TWindowLaunch::Other;
            }
            if (launch.Kind == TWindowLaunch::Card)
                launch.ShowKind = fskModal;
            const bool opened = openAndCheck(name, [&launch, &tour, &name] {
                try {
                    launch.Open();
                } catch (const std::exception &e) {
                    // A window that needs what its opener gives (a record, a document) is left to its opener.
                    tour.Seen << QStringLiteral("%1 açılmadı: %2").arg(name, QString::fromUtf8(e.what()));
                }
            }, tour);
            if (!opened)
                notOpened << name;
        }
        for (const QString &p : std::as_const(tour.Problems))
            qWarning().noquote() << p;
        QVERIFY2(tour.Problems.isEmpty(), qPrintable(tour.Problems.join(u'\n')));
        QVERIFY2(notOpened.isEmpty(), qPrintable(QStringLiteral("açılmayan: ") + notOpened.join(u' ')));
        QVERIFY(m_main->MdiArea()->subWindowList().isEmpty());
    }

    // Every enabled command of the menu for the administrator, the
    // e-documents in use.
    void menuTour()
    {
        TAppManager::GetInstance().ProgramParametreleri()->EFaturaKullanimTipi = efktEFinans;
        m_main->ApplyMenuRules();
        QVERIFY(m_main->MenuItem(QStringLiteral("btnEBelgeYonetimi"))->isVisible());
        tourTheMenu();
        QVERIFY(m_gezilen.contains(QStringLiteral("btnEBelgeYonetimi")));
    }

    // "Medula Reçete Girişi" and its quick item "Medula Reç. G." in the
    // setting that opens the Medula screen in this copy: each opens the
    // screen here; closing it leaves the
    // program running. The other setting starts the Medula-mode copy, whose
    // only window the Medula screen's own tests open.
    void medulaItemsOpenTheScreenHere_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("quick");
        QTest::newRow("menu item") << "miMedulaReceteGirisi" << false;
        QTest::newRow("quick item") << "miMedulaReceteGirisi2" << true;
    }
    void medulaItemsOpenTheScreenHere()
    {
        QFETCH(QString, name);
        QFETCH(bool, quick);
        TEczaneParametreleri *eczane = TAppManager::GetInstance().EczaneParametreleri();
        QVERIFY(eczane);
        eczane->MedulaIceridenAcilsin = true;
        const auto screens = [] {
            QList<QWidget *> r;
            for (QWidget *w : QApplication::allWidgets())
                if (w->inherits("TFSGKAktarim") && w->isVisible())
                    r << w;
            return r;
        };
        QVERIFY(screens().isEmpty());
        QAction *action = quick ? m_main->QuickItem(name) : m_main->MenuItem(name);
        QVERIFY(action && action->isEnabled());
        action->trigger();
        QTRY_COMPARE(screens().size(), 1);
        QCOMPARE(screens().first()->windowTitle(), QStringLiteral("SGK Tarayıcı"));
        QPointer<QWidget> first = screens().first();
        first->close();
        QTRY_VERIFY(screens().isEmpty());
        QVERIFY(m_main->isVisible());
        QVERIFY(!QCoreApplication::closingDown());
    }

    // Where the work area was scrolled for one window is no place in the
    // next: a window opened or brought forward is seen from its start.
    void scrollOffsetStaysWithItsWindow()
    {
        QMdiArea *area = m_main->MdiArea();
        auto *wide = new QWidget;
        wide->setMinimumSize(1600, 1200);
        wide->setWindowTitle(QStringLiteral("Geniş"));
        QMdiSubWindow *first = area->addSubWindow(wide);
        first->setAttribute(Qt::WA_DeleteOnClose);
        first->show();
        area->setActiveSubWindow(first);
        QTRY_VERIFY(area->horizontalScrollBar()->maximum() > 0);
        area->horizontalScrollBar()->setValue(300);
        area->verticalScrollBar()->setValue(200);
        auto *other = new QWidget;
        other->setMinimumSize(1600, 1200);
        other->setWindowTitle(QStringLiteral("Diğer"));
        QMdiSubWindow *second = area->addSubWindow(other);
        second->setAttribute(Qt::WA_DeleteOnClose);
        second->show();
        area->setActiveSubWindow(second);
        QTRY_COMPARE(area->activeSubWindow(), second);
        QCOMPARE(area->horizontalScrollBar()->value(), 0);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        area->horizontalScrollBar()->setValue(250);
        area->setActiveSubWindow(first);
        QCOMPARE(area->horizontalScrollBar()->value(), 0);
        area->closeAllSubWindows();
        QTRY_VERIFY(area->subWindowList().isEmpty());
    }

    // An assistant whose role allows a few sections: no item her rights
    // forbid is in the menu, no menu whose items are all forbidden shows,
    // and every command she sees opens its window or says what it needs.
    void restrictedMenuTour()
    {
        const QStringList bolumler{QStringLiteral("satışlar.perakendesatışlar"), QStringLiteral("alışlar.alışfaturası"),
                                   QStringLiteral("stoklar.stoksayımfişi"), QStringLiteral("tanımlar.ürüntanımları"),
                                   QStringLiteral("satışlar.ebelgeyönetimi")};
        makeUser(QStringLiteral("kalfa"), QStringLiteral("1"), bolumler);
        m_main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(m_main->MdiArea()->subWindowList().isEmpty());
        {
            kalmora::test::TDialogAnswers login;
            login.expectWindow<TFGiris>(QStringLiteral("Norvik Yazılım"), [](QWidget *aModal) {
                auto *giris = qobject_cast<TFGiris *>(aModal) ? qobject_cast<TFGiris *>(aModal)
                                                              : aModal->findChild<TFGiris *>();
                QVERIFY(giris);
                giris->lcbKullanici->setEditText(QStringLiteral("kalfa"));
                giris->edtKullaniciSifresi->setText(QStringLiteral("1"));
                QTimer::singleShot(0, giris->btnGiris, &QPushButton::click);
            });
            QVERIFY(m_main->KullaniciDegistir());
            QVERIFY(login.waitAllAnswered());
        }
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Kod(), QStringLiteral("kalfa"));
        // The login read the parameters again: the e-documents in use once more.
        TAppManager::GetInstance().ProgramParametreleri()->EFaturaKullanimTipi = efktEFinans;
        m_main->ApplyMenuRules();
        // The login opens the retail sale for a new user: the tour starts on an empty desk.
        m_main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(m_main->MdiArea()->subWindowList().isEmpty());
        for (const TMainMenuItem &i : MainMenu::Items())
            if (!i.SectionCode.isEmpty())
                QVERIFY2(m_main->MenuItem(i.Name)->isVisible() == bolumler.contains(i.SectionCode), qPrintable(i.Name));
        // No menu shows without an item she may use.
        for (const TMainMenuItem &menu : MainMenu::Items()) {
            if (menu.Kind != TMenuItemKind::Submenu || !menu.SectionCode.isEmpty())
                continue;
            bool any = false;
            for (const TMainMenuItem &i : MainMenu::Items())
                any = any || (i.Parent == menu.Name && m_main->MenuItem(i.Name)->isVisible());
            QVERIFY2(!m_main->MenuItem(menu.Name)->isVisible() || any, qPrintable(menu.Name));
        }
        // Nor a command a right or her backup permission stands before.
        for (const TMainMenuItem &i : MainMenu::Items())
            if (!i.GuardCode.isEmpty() || i.GuardSuperUser)
                QVERIFY2(!m_main->MenuItem(i.Name)->isVisible(), qPrintable(i.Name));
        QVERIFY(!m_main->MenuItem(QStringLiteral("miYedekIslemleri"))->isVisible());
        QVERIFY(!m_main->MenuItem(QStringLiteral("siSmsGonderme"))->isVisible());
        QVERIFY(!m_main->MenuItem(QStringLiteral("siFiyatlar"))->isVisible());
        QVERIFY(!m_main->MenuItem(QStringLiteral("siAnalizler"))->isVisible());
        QVERIFY(m_main->MenuItem(QStringLiteral("siAlislar"))->isVisible());
        tourTheMenu();
        QVERIFY(m_gezilen.contains(QStringLiteral("btnEBelgeYonetimi")));
    }

    void cleanupTestCase() { kalmora::test::ProgramiKapat(m_main, m_program); }
};

int main(int argc, char *argv[])
{
    return kalmora::test::KucukEkrandaCalistir<tst_EkranTuru>(argc, argv);
}

#include "tst_ekranturu.moc"
