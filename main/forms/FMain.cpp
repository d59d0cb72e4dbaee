/*
 * Runs the main window: it builds the menu and quick access bar from the tables in MainMenu, shows
 * or enables the items for the logged-in user, and opens windows in a tabbed work area. A click
 * goes through RunItem, which checks the item and the user's right again and then passes it to
 * RunCommand, OpenWindow or the browser. Whether an item is enabled comes from two sources joined
 * by AND: the rule verdict kept in FRuleEnabled and the live answer of Available. Rights must be
 * loaded by YetkileriYukle before ApplyMenuRules asks for them, at start-up as well as after a
 * change of user. Closing goes through closeEvent, which asks, closes the child windows and then
 * runs the ordered steps of FormClose.
 */
#include "main/forms/FMain.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/Interaction.h"
#include "common/MedulaPipe.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "common/ToolsVersion.h"
#include "common/web/PortalProfili.h"
#include "data/AppManager.h"
#include "data/EFaturaParametreleri.h"
#include "data/EczaneParametreleri.h"
#include "data/Kullanici.h"
#include "data/KullaniciIslemleri.h"
#include "data/KullaniciService.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/VeritabaniHatasi.h"
#include "data/YetkiManager.h"
#include "db/BackupDatabase.h"
#include "db/ChatServer.h"
#include "db/DBConnectionChecks.h"
#include "db/DM.h"
#include "db/connection/ConnectionConfiguration.h"
#include "db/connection/DBConnection.h"
#include "db/ReleaseCheck.h"
#include "db/forms/YedekIslemleri.h"
#include "main/DatabaseEventHooks.h"
#include "main/GirisIsleri.h"
#include "main/KullaniciKilidi.h"
#include "main/MainMenu.h"
#include "main/forms/FGiris.h"
#include "main/forms/FNews.h"
#include "main/News.h"
#include "main/NorvikApiService.h"
#include "db/connection/DeploymentSettings.h"
#include "main/forms/RecordActionList.h"
#include "main/forms/WindowLauncher.h"
#include "ui/FRepoForm.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QMdiArea>
#include <QScrollBar>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QSettings>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

namespace {

// Becomes null by itself once the window is destroyed, so FMain and PostMainFormMessage test it
// before use.
QPointer<TFMain> g_main;

// Created on first use, so a command can be supplied before the main window exists; the
// constructor's ApplyMenuRules then finds it through Available.
QHash<QString, TFMain::TCommand> &commands()
{
    static QHash<QString, TFMain::TCommand> c;
    return c;
}

// Key of the user setting that holds the bar's place as the number ToolbarDockingStyle returns; it
// is read in SetupForUser and written in FormClose.
const QString kDockingStyleKey = QStringLiteral("TFMain.bmbToolbar.DockingStyle");

TKullanici *aktifKullanici() { return TAppManager::GetInstance().AktifKullanici(); }

// A failed rights lookup counts as "no right": the error is logged and the caller gets false, so
// one unreadable right neither stops the menu from being built nor opens an item.
bool hasRight(const QString &aCode, TYetkiAksiyonTipi aAction, const QDateTime &aDate = {})
{
    try {
        return TYetkiManager::GetInstance().GetAktifKullaniciYetkisi(aAction, aCode, aDate);
    } catch (const std::exception &e) {
        qWarning().noquote() << e.what();
        return false;
    }
}

// The program's own files (users' settings, downloads): its data folder.
QString programPath() { return TAppManager::GetInstance().DataPath(); }

} // namespace

TFMain *TFMain::FMain() { return g_main.data(); }

namespace {

// Supplies (or, empty, takes back) a command; a tool's item is usable while
// its command is supplied.
void komutuKoy(const QString &aName, TFMain::TCommand aCommand)
{
    // An empty function is never stored, so contains() in Available is enough to tell that a
    // command can really be called.
    if (aCommand)
        commands().insert(aName, std::move(aCommand));
    else
        commands().remove(aName);
    // The table is changed before the window is told, because KomutDegisti reads it again through
    // Available.
    if (TFMain *main = TFMain::FMain())
        main->KomutDegisti(aName);
}

} // namespace

// Puts a command in place and hands back a registration holding the undo, which restores whatever
// stood under the name before. With A supplied and then B, undoing B brings A back; undoing A then
// restores an empty function, which komutuKoy turns into a removal. Registrations over one name
// therefore need undoing in reverse order.
THookRegistration TFMain::SetCommand(const QString &aName, TCommand aCommand)
{
    TCommand previous = commands().value(aName);
    komutuKoy(aName, std::move(aCommand));
    return THookRegistration([aName, previous = std::move(previous)] { komutuKoy(aName, previous); });
}

void TFMain::KomutDegisti(const QString &aName)
{
    // A supplied command cannot override the rules: if FRuleEnabled holds false, the item stays
    // disabled. A name without a rule counts as allowed, and a name that is no menu item is
    // ignored.
    if (QAction *a = FItems.value(aName))
        a->setEnabled(FRuleEnabled.value(aName, true) && Available(aName));
}

// Tells whether an item could do anything if clicked, apart from the user's rights. A supplied
// command, under the item's name or its target, settles it first; then come the checks by launch
// kind, and last the availability action made in BuildMenu. The answer holds for the moment of the
// call, so a caller has to ask again after a change.
bool TFMain::Available(const QString &aName) const
{
    if (commands().contains(aName))
        return true;
    // A command that cannot do anything here is disabled rather than silent.
    if (const TMainMenuItem *item = MainMenu::Find(aName); item && item->Kind != TMenuItemKind::Submenu) {
        if (commands().contains(item->Target))
            return true;
        switch (item->Launch) {
        case TMenuLaunch::None:
            return false;
        case TMenuLaunch::Url:
            // A setting that is missing or holds only spaces disables the item, since RunItem
            // would have no address to open.
            return !Tools::LoadLocalSettingAsString(item->Target, QString()).trimmed().isEmpty();
        case TMenuLaunch::Command:
            // These three commands depend on something outside the program: a document, a support
            // program or a known upgrade address. Other commands leave the switch and are judged
            // by their availability action.
            if (item->Target == QLatin1String("YeniNeVar"))
                return QFileInfo::exists(programPath() + QStringLiteral("YeniNeVar.pdf"));
            if (item->Target == QLatin1String("Destek")) {
                const QString program = Tools::LoadLocalSettingAsString(QStringLiteral("DestekProgrami"), QString());
                return !program.isEmpty() && QFileInfo::exists(programPath() + program);
            }
            if (item->Target == QLatin1String("YeniVersiyonKontrolu"))
                return FDM && TAppManager::GetInstance().IsRunningFromLocalDrive()
                    && !FDM->ReleaseCheck().GetUpgradeUrl().isEmpty();
            break;
        default:
            break;
        }
    }
    // No availability action means nothing has to be registered first, so the item is usable. An
    // item that has one follows its enabled state.
    const QAction *available = FAvailability.value(aName);
    return !available || available->isEnabled();
}

// Carries a message to the main window through its event queue, so the sender returns before
// anything is shown. Because the window is the context object, a message still waiting when it is
// destroyed is dropped. Both numbers are used only by MsgProgress, as maximum and position;
// MsgKdvDegisim reads the second one as a yes or no.
void TFMain::PostMainFormMessage(int aMessage, qint64 aWParam, qint64 aLParam)
{
    TFMain *main = g_main.data();
    if (!main)
        return;
    QMetaObject::invokeMethod(
        main,
        [main, aMessage, aWParam, aLParam] {
            switch (aMessage) {
            case MsgShowProgress: main->ShowProgressBar(); break;
            case MsgHideProgress: main->HideProgressBar(); break;
            case MsgProgress: main->SetProgress(quint64(aWParam), aLParam); break;
            case MsgKdvDegisim: main->OpenKdvDegisim(aLParam != 0); break;
            default: break;
            }
        },
        Qt::QueuedConnection);
}

TFMain::TFMain(TDM *aDM, QWidget *aParent) : QMainWindow(aParent), FDM(aDM)
{
    // Set before anything is built, so code that reaches the window through FMain() during
    // construction already finds it.
    g_main = this;
    setObjectName(QStringLiteral("FMain"));
    // Closing only hides the window; whoever created it remains responsible for deleting it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(238, 238, 238));
    setPalette(pal);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);

    FMdiArea = new QMdiArea(this);
    FMdiArea->setObjectName(QStringLiteral("MdiArea"));
    FMdiArea->setViewMode(QMdiArea::TabbedView);
    // A window larger than the work area (a small screen) scrolls into reach.
    FMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FMdiArea->setTabsClosable(true);
    // Each window is seen from its own start: where the last one was
    // scrolled to is no place in the next.
    connect(FMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *aWindow) {
        // Activating the same window again leaves its scroll position alone; only a change of
        // window goes back to the top left corner.
        if (aWindow == FScrolledFor)
            return;
        FScrolledFor = aWindow;
        FMdiArea->horizontalScrollBar()->setValue(0);
        FMdiArea->verticalScrollBar()->setValue(0);
    });
    setCentralWidget(FMdiArea);
    FActionList = new TRecordActionList(FMdiArea, this);
    FPipeServer = std::make_unique<TMedulaServer>();

    FStatusPanel = new QLabel(this);
    FStatusPanel->setMinimumWidth(300);
    FProgressBar = new QProgressBar(this);
    FProgressBar->setObjectName(QStringLiteral("pbMain"));
    FProgressBar->setFixedWidth(100);
    FProgressBar->setToolTip(QStringLiteral("Güncelleniyor."));
    FProgressBar->hide();
    statusBar()->setObjectName(QStringLiteral("sbMain"));
    statusBar()->addWidget(FStatusPanel, 1);
    statusBar()->addPermanentWidget(FProgressBar);

    // The order matters: the toolbar looks up its originals in FItems, which BuildMenu fills, and
    // SetupForUser applies rules to those items and docks the bar.
    BuildMenu();
    BuildToolbar();
    SetupForUser();
}

TFMain::~TFMain()
{
    // The work area outlives this part of the window: closing its windows in
    // the base's destructor must not reach the members already gone.
    if (FMdiArea)
        FMdiArea->disconnect(this);
    // FormClose has already unsubscribed on an ordinary close; this covers a window that is
    // destroyed without having gone through it.
    if (TDatabaseEventHooks::IsSubscribed())
        TDatabaseEventHooks::UnsubscribeAureliusEventhandlers();
}

void TFMain::showEvent(QShowEvent *aEvent)
{
    QMainWindow::showEvent(aEvent);
    // A window can be shown many times, for example after being minimised or hidden, but the pipe
    // server and the login jobs start only on the first showing.
    if (FShown)
        return;
    FShown = true;
    // A Medula-mode copy sends to the main copy; it never listens itself.
    if (!TAppManager::GetInstance().IsInMedulaMode() && (!FDM || FDM->DatabaseSchemeIsValid()))
        FPipeServer->SetActive(true);
    // The jobs at login, after the window is on screen; the background ones end with the window.
    QMetaObject::invokeMethod(
        this,
        [this] {
            TGirisOrtami ortam = TGirisOrtami::Program(FDM);
            // The tax change window is asked for by message rather than opened here, so it appears
            // only after the running login job has returned to the event loop. The flag travels as
            // 1 or 0 and is turned back into a bool on arrival.
            ortam.KdvDegisimiAc = [](bool aOtomatik) { PostMainFormMessage(MsgKdvDegisim, 0, aOtomatik ? 1 : 0); };
            FGirisIsleri = std::make_unique<TGirisIsleri>();
            FGirisIsleri->Calistir(ortam);
        },
        Qt::QueuedConnection);
}

QMenuBar *TFMain::bmbMainMenu() const { return menuBar(); }

// Walks the item table once, making a QMenu for each submenu and a QAction for everything else,
// and files them all in FItems by name. A parent has to stand in the table before its children: if
// it is not yet in the local hash, the child is placed directly on the menu bar.
void TFMain::BuildMenu()
{
    menuBar()->setObjectName(QStringLiteral("bmbMainMenu"));
    QHash<QString, QMenu *> menus;
    for (const TMainMenuItem &item : MainMenu::Items()) {
        QAction *action = nullptr;
        QMenu *parentMenu = item.Parent.isEmpty() ? nullptr : menus.value(item.Parent);
        if (item.Kind == TMenuItemKind::Submenu) {
            auto *menu = new QMenu(item.Caption, parentMenu ? static_cast<QWidget *>(parentMenu) : menuBar());
            menu->setObjectName(item.Name);
            menus.insert(item.Name, menu);
            action = parentMenu ? parentMenu->addMenu(menu) : menuBar()->addMenu(menu);
        } else {
            action = new QAction(item.Caption, this);
            if (parentMenu)
                parentMenu->addAction(action);
            else
                menuBar()->addAction(action);
            if (!item.Shortcut.isEmpty()) {
                action->setShortcut(QKeySequence(item.Shortcut));
                // Application scope lets the shortcut work from windows outside the main window
                // too; RunItem still decides whether the item may run.
                action->setShortcutContext(Qt::ApplicationShortcut);
            }
            const QString name = item.Name;
            // The item is captured by name and looked up again at each click, so no pointer into
            // the table has to stay valid.
            connect(action, &QAction::triggered, this, [this, name] { RunItem(name); });
            // Windows and tools of other subsystems: enabled once registered.
            const QString window = !item.Window.isEmpty() ? item.Window
                : item.Launch != TMenuLaunch::None && item.Launch != TMenuLaunch::Url
                    && !(item.Launch == TMenuLaunch::Command && item.Target != item.Name)
                ? item.Target
                : QString();
            // The name is taken from Window if given, otherwise from Target, except for items that
            // launch nothing, open an address, or run a command whose target differs from the
            // item's name. So a command item X with target "Close" gets no entry here, while a
            // command item X with target X waits for a tool registered as X.
            if (!window.isEmpty()) {
                TWindowRegistry::Instance().SetCaption(window, item.Caption);
                // This action is in no menu; it only carries the registry's state. Keeping it
                // apart from the visible item lets that state be combined with the rules instead
                // of overwriting them.
                auto *available = new QAction(this);
                FAvailability.insert(item.Name, available);
                TWindowRegistry::Instance().BindAction(available, window);
                connect(available, &QAction::changed, this, [this, name] {
                    if (QAction *a = FItems.value(name))
                        a->setEnabled(FRuleEnabled.value(name, true) && Available(name));
                });
            }
        }
        action->setObjectName(item.Name);
        action->setToolTip(item.Caption);
        FItems.insert(item.Name, action);
    }
    if (QMenu *pencere = menus.value(QStringLiteral("siPencere"))) {
        pencere->addSeparator();
        // Filled each time the menu is about to open, so the titles, the check mark and the set of
        // windows are current without tracking every change.
        connect(pencere, &QMenu::aboutToShow, this, [this, pencere] { FillWindowList(pencere); });
    }
}

// Rebuilds the open-window part of the menu. The entries carry a property as a mark, so the fixed
// items and the separator survive the clearing. The loop runs over the list returned by actions(),
// which stays unchanged while entries are removed from the menu.
void TFMain::FillWindowList(QMenu *aMenu)
{
    for (QAction *a : aMenu->actions())
        if (a->property("windowListEntry").toBool())
            aMenu->removeAction(a), a->deleteLater();
    for (QMdiSubWindow *w : FMdiArea->subWindowList()) {
        QAction *a = aMenu->addAction(w->windowTitle());
        a->setProperty("windowListEntry", true);
        a->setCheckable(true);
        a->setChecked(w == FMdiArea->activeSubWindow());
        // An entry can outlive its window until the menu is next opened, so the window is held by
        // a QPointer and a click on a closed one does nothing.
        connect(a, &QAction::triggered, this, [this, w = QPointer<QMdiSubWindow>(w)] {
            if (w)
                FMdiArea->setActiveSubWindow(w);
        });
    }
}

void TFMain::BuildToolbar()
{
    FToolbar = new QToolBar(QStringLiteral("Hızlı Erişim"), this);
    FToolbar->setObjectName(QStringLiteral("bmbToolbar"));
    FToolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::TopToolBarArea, FToolbar);
    for (const TQuickAccessItem &q : MainMenu::QuickAccessItems()) {
        if (q.BeginGroup)
            FToolbar->addSeparator();
        auto *copy = new QAction(q.Caption, this);
        copy->setObjectName(q.Name);
        copy->setToolTip(q.Caption);
        FQuickItems.insert(q.Name, copy);
        FToolbar->addAction(copy);
        QAction *original = FItems.value(q.Original);
        // An entry without a matching menu item is shown but can never be clicked, and has nothing
        // to follow.
        if (!original) {
            copy->setEnabled(false); // the logo
            continue;
        }
        // The copy shows, enables and runs exactly as its original does.
        auto sync = [copy, original] {
            copy->setVisible(original->isVisible());
            copy->setEnabled(original->isEnabled());
        };
        // Run once by hand because changed is emitted only for later changes; without it the copy
        // would keep its default state until the original first altered.
        sync();
        connect(original, &QAction::changed, copy, sync);
        // Triggering the original rather than calling RunItem here keeps a single path for menu,
        // shortcut and toolbar.
        connect(copy, &QAction::triggered, original, [original] { original->trigger(); });
    }
}

// Prepares folders, rights, menu, status bar and layout for the active user when the window is
// created. KullaniciDegistir repeats only the parts that depend on the user.
void TFMain::SetupForUser()
{
    TAppManager &app = TAppManager::GetInstance();
    QDir().mkpath(programPath() + QStringLiteral("Fiyat"));
    QDir().mkpath(programPath() + QStringLiteral("GelFiyat"));
    // Must come before ApplyMenuRules, whose callbacks ask the rights manager about the active
    // user.
    YetkileriYukle();
    ApplyMenuRules();
    StatusBarRefresh();
    // Gives the bar a place even when the user has no layout file; LoadBarLayout further down then
    // overrides it if a saved layout exists. Without a user or a setting the bar goes to the top
    // (1).
    SetToolbarDockingStyle(aktifKullanici() ? aktifKullanici()->GetAyarAsInteger(kDockingStyleKey, 1) : 1);
    TDatabaseEventHooks::SubscribeAureliusEventhandlers();
    QDir().mkpath(programPath() + QStringLiteral("ITS"));
    SetCaption();
    LoadBarLayout();
    if (!app.IsInMedulaMode())
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Reloads parameters, user list and rights, in that order, because loading the rights needs
// YetkiIleriTarih from the program parameters. With no active user it stops before the rights. The
// caller still has to run ApplyMenuRules for the menu to show the result.
void TFMain::YetkileriYukle()
{
    TAppManager &app = TAppManager::GetInstance();
    app.ParametreleriYukle();
    app.KullaniciListesiniYukle();
    TKullanici *k = aktifKullanici();
    if (!k)
        return;
    const TProgramParametreleri *p = app.ProgramParametreleri();
    TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(k->Id(), k->isSuperKullanici(),
                                                                p && p->YetkiIleriTarih);
}

// Gathers everything the menu rules depend on into a TMenuContext, lets MainMenu::States judge
// every item, and puts the verdicts on the actions. It can be run again at any time and has to be
// after each change of rights or user.
void TFMain::ApplyMenuRules()
{
    TAppManager &app = TAppManager::GetInstance();
    TMenuContext c;
    c.ServiceMode = app.IsInServiceMode();
    c.DataTransferMode = app.IsInDataTransferMode();
    c.UtsReady = FDM && FDM->IsUtsReadyToUse();
    if (const TProgramParametreleri *p = app.ProgramParametreleri()) {
        c.OkcUsed = p->UseOKCPerakende || p->UseOKCRecete;
        c.EBelgeUsed = p->EFaturaKullanimTipi != efktKullanilmayacak;
    }
    // Without a data module there is nothing to judge the schema by, so it counts as valid, as it
    // does in showEvent.
    c.SchemaValid = !FDM || FDM->DatabaseSchemeIsValid();
    c.LocalDrive = app.IsRunningFromLocalDrive();
    c.HasViewRight = [](const QString &aCode, bool aDated) {
        // Dated rights are asked for the present moment; the others pass an empty date.
        return hasRight(aCode, yatGoruntule, aDated ? QDateTime::currentDateTime() : QDateTime());
    };
    const TKullanici *k = aktifKullanici();
    c.SuperUser = k && k->Rol() && k->isSuperKullanici();
    c.HasRight = [](const QString &aCode, TYetkiAksiyonTipi aAction) { return hasRight(aCode, aAction); };
    try {
        // This check answers by throwing, so an exception here means "no" and is not an error to
        // report.
        TDatabaseBackup::CheckUserMayBackup();
    } catch (const Exception &) {
        c.MayBackup = false;
    }
    const QHash<QString, TMenuItemState> states = MainMenu::States(c);
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        QAction *a = FItems.value(it.key());
        if (!a)
            continue;
        // The bare verdict is stored before Available is mixed in. When a command or window is
        // registered later, the item can be worked out again from it: verdict true and Available
        // changing from false to true enables the item, verdict false keeps it disabled.
        FRuleEnabled.insert(it.key(), it->Enabled);
        a->setVisible(it->Visible);
        a->setEnabled(it->Enabled && Available(it.key()));
    }
}

QString TFMain::StatusText() const { return FStatusPanel->text(); }

// If the connection settings are missing or cannot be read, the server and database names stay
// blank and the user is still shown.
void TFMain::StatusBarRefresh()
{
    QString server, database;
    try {
        if (auto settings = TDBConnection::LoadConnectionConfiguration()) {
            server = settings->ServerAddress();
            database = settings->DatabaseName();
        }
    } catch (const std::exception &) {
    }
    const TKullanici *k = aktifKullanici();
    FStatusPanel->setText(QStringLiteral("SQL Sunucusu : ") + server + QStringLiteral(" Veritabanı : ") + database
                          + QStringLiteral(" Kullanıcı : ") + (k ? k->Kod() : QString()));
}

void TFMain::SetCaption()
{
    const TKullanici *k = aktifKullanici();
    TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    setWindowTitle(QStringLiteral("Norvik Kalmora - ") + Tools::GetApplicationVersionAndDateTime()
                   + QStringLiteral(" - ") + QString::number(TDBConnection::ExeDBVersion) + QStringLiteral(" - ")
                   + (k ? k->Kod() : QString()) + QStringLiteral(" - ") + (p ? p->EczaneAdi : QString()));
}

bool TFMain::NewsGosterildi() const
{
    const TKullanici *k = aktifKullanici();
    return k && k->HaberlerGosterildi();
}

// The stored value is written first; if that throws, the copy in memory keeps its old value and
// the two do not drift apart.
void TFMain::SetNewsGosterildi(bool aValue)
{
    TKullaniciService service;
    UpdateAktifKullaniciHaber(service, aValue);
    // The application manager's copy of the user follows the stored row.
    if (TKullanici *k = aktifKullanici())
        k->SetHaberlerGosterildi(aValue);
}

TDBConnectionResult TFMain::SchemaCheck(QStringList *aWarnings, QStringList *aActions, QStringList *aErrors)
{
    auto settings = TDBConnection::LoadConnectionConfiguration();
    if (!settings)
        return dbcrConfigurationNotFound;
    return TDBConnectionChecks::ValidateDatabaseSchema(*settings, aWarnings, aErrors, aActions, nullptr);
}

// One file per user code: a user with code ALI gets Set/ALI_Ayar.Ini under the data folder. Saving
// and loading both go by this name, so the active user at the time of the call decides whose
// layout is meant.
QString TFMain::LayoutFileName(const QString &aKullaniciKod)
{
    return programPath() + QStringLiteral("Set/") + aKullaniciKod + QStringLiteral("_Ayar.Ini");
}

void TFMain::SaveBarLayout()
{
    const TKullanici *k = aktifKullanici();
    if (!k)
        return;
    QDir().mkpath(programPath() + QStringLiteral("Set"));
    QSettings s(LayoutFileName(k->Kod()), QSettings::IniFormat);
    s.setValue(QStringLiteral("TFMain/BarLayout"), saveState());
    s.sync();
}

// Returns false, leaving the bars where they are, when there is no user, no file, or no state in
// it that Qt accepts. Qt matches toolbars by object name, so renaming "bmbToolbar" would make
// saved layouts lose track of the bar.
bool TFMain::LoadBarLayout()
{
    const TKullanici *k = aktifKullanici();
    if (!k || !QFileInfo::exists(LayoutFileName(k->Kod())))
        return false;
    QSettings s(LayoutFileName(k->Kod()), QSettings::IniFormat);
    return restoreState(s.value(QStringLiteral("TFMain/BarLayout")).toByteArray());
}

// Gives the place as a number for the user's settings: 0 floating, 1 top, 2 bottom, 3 left, 4
// right. The numbers are stored, so they must keep their meaning and match the array in
// SetToolbarDockingStyle.
int TFMain::ToolbarDockingStyle() const
{
    if (FToolbar->isFloating())
        return 0;
    switch (toolBarArea(FToolbar)) {
    case Qt::BottomToolBarArea: return 2;
    case Qt::LeftToolBarArea: return 3;
    case Qt::RightToolBarArea: return 4;
    default: return 1;
    }
}

void TFMain::SetToolbarDockingStyle(int aStyle)
{
    // A floating bar (0) comes back docked on top.
    static const Qt::ToolBarArea areas[] = {Qt::TopToolBarArea, Qt::TopToolBarArea, Qt::BottomToolBarArea,
                                            Qt::LeftToolBarArea, Qt::RightToolBarArea};
    // A number outside 0 to 4 falls back to the top: a stored 7 becomes index 1, while 3 gives the
    // left side.
    const Qt::ToolBarArea area = areas[(aStyle >= 0 && aStyle <= 4) ? aStyle : 1];
    removeToolBar(FToolbar);
    addToolBar(area, FToolbar);
    // removeToolBar also hides the bar, so it has to be shown again after being added.
    FToolbar->show();
}

bool TFMain::DesktopEmpty(const QString &aMessage)
{
    if (FMdiArea->subWindowList().isEmpty())
        return true;
    Tools::MessageDialog(QStringLiteral("Hata"), aMessage);
    return false;
}

QString TFMain::NewsServiceAddress() { return DeploymentSettings::Value(QStringLiteral("HaberSunucusu")).trimmed(); }

// Asks the news server without blocking; the answer arrives in cliNewsRequestDone. It is called
// again by the news window's refresh signal, and a call made while a request is still under way,
// or with no address configured, does nothing.
void TFMain::GetNews()
{
    const QString address = NewsServiceAddress();
    if (FNewsReply || address.isEmpty())
        return;
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    const QUrl url = News::NewsRequestUrl(address, TNorvikApiService::MusteriNo(), Tools::GetApplicationVersion(),
                                          p && p->UsePos);
    // The customer number goes in the address: never in clear.
    if (const QString hata = Tools::PlainAddressError(url, QStringLiteral("Haber")); !hata.isEmpty()) {
        qWarning().noquote() << hata;
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(30 * 1000);
    // A redirect from an encrypted address to a plain one is refused, which keeps the rule above
    // for the whole way and not just for the first address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!FHttp)
        FHttp = new QNetworkAccessManager(this);
    FNewsReply = FHttp->get(request);
    Tools::BoundReply(FNewsReply);
    connect(FNewsReply, &QNetworkReply::finished, this, [this, reply = FNewsReply.data()] {
        reply->deleteLater();
        // A network error, an oversized reply or any status other than 200 is passed on as empty
        // data, so the handler below is the one place that decides what to do with an answer.
        const bool ok = reply->error() == QNetworkReply::NoError && !Tools::TooLargeReply(reply)
            && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
        cliNewsRequestDone(ok ? reply->readAll() : QByteArray());
    });
}

// Stores the received news and decides whether to show it. Data that is not a news stream is
// dropped without a message. New items reset the user's "shown" flag; an open news window is then
// merely reloaded, otherwise the window opens if the flag is false. So when the same news arrives
// again for a user who has seen it, nothing pops up.
void TFMain::cliNewsRequestDone(const QByteArray &aData)
{
    if (!News::IsNewsStream(aData))
        return;
    try {
        if (News::StoreReceivedNews(aData))
            SetNewsGosterildi(false);
        if (FNews) {
            FNews->LoadNewsFile();
        } else if (!NewsGosterildi()) {
            SetNewsGosterildi(true);
            ShowNews();
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "Haberler alınamadı:" << QString::fromUtf8(e.what());
    }
}

void TFMain::ShowNews()
{
    if (!FNews) {
        // Created without a parent, so it is a window of its own rather than a child in the work
        // area. The main window therefore does not delete it, and the connection to destroyed
        // below closes it instead.
        FNews = new TFNews(nullptr);
        FNews->setAttribute(Qt::WA_DeleteOnClose);
        connect(FNews, &TFNews::YenileIstendi, this, &TFMain::GetNews);
        connect(this, &QObject::destroyed, FNews, &QWidget::close);
    }
    FNews->LoadNewsFile();
    FNews->show();
    FNews->raise();
}

TFNews *TFMain::NewsWindow() const { return FNews; }

// The common entry for clicks, shortcuts and toolbar copies. Visibility and enabled state are
// checked first and quietly; a missing right gets a message. Exceptions from opening a window or
// running a command end here as an error dialog instead of escaping into Qt's event handling.
void TFMain::RunItem(const QString &aName)
{
    const TMainMenuItem *item = MainMenu::Find(aName);
    QAction *action = FItems.value(aName);
    if (!item || !action || !action->isVisible() || !action->isEnabled())
        return;
    const TKullanici *k = aktifKullanici();
    const bool super = k && k->isSuperKullanici();
    // The right is asked for again at the click, since the menu shows only what held when
    // ApplyMenuRules last ran.
    if (!MainMenu::MayRun(*item, super, [](const QString &c, TYetkiAksiyonTipi a) { return hasRight(c, a); })) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Bu işlem için yetkiniz yok!"));
        return;
    }
    try {
        if (item->Launch == TMenuLaunch::Command)
            RunCommand(*item);
        else if (item->Launch == TMenuLaunch::Url) {
            const QString address = Tools::LoadLocalSettingAsString(item->Target, QString());
            if (!address.isEmpty())
                QDesktopServices::openUrl(QUrl(address));
        } else if (item->Launch != TMenuLaunch::None)
            OpenWindow(*item);
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), HataMesaji(e));
    }
}

// Translates a menu item into a TWindowLaunch and opens it. Values in aExtra come after the item's
// own parameters. RunCommand and OpenKdvDegisim also come here with altered or hand-made items, so
// only the fields of aItem count, not its place in the table.
void TFMain::OpenWindow(const TMainMenuItem &aItem, const QList<QPair<QString, QVariant>> &aExtra)
{
    TWindowLaunch launch;
    launch.ClassName = aItem.Target;
    launch.Kind = aItem.Launch == TMenuLaunch::Card       ? TWindowLaunch::Card
        : aItem.Launch == TMenuLaunch::Document           ? TWindowLaunch::Document
        : aItem.Launch == TMenuLaunch::Browse             ? TWindowLaunch::Browse
                                                          : TWindowLaunch::Other;
    // The main window owns what the menu opens (an MDI child), unless the
    // item names no owner or a plain modal window.
    launch.Owner = aItem.NoOwner || aItem.Launch == TMenuLaunch::PlainModal ? nullptr : FMdiArea;
    launch.Parameters = aItem.Parameters + aExtra;
    launch.ShowKind = aItem.Launch == TMenuLaunch::PlainModal ? fskModal : TFormShowKind(aItem.ForceShowKind);
    launch.CloseAfterSave = aItem.CloseAfterSave;
    launch.OnlyOneInstance = aItem.OnlyOneInstance;
    const bool roleCard = aItem.Name == QLatin1String("btnRolTanimlari");
    if (!launch.Open() || !roleCard)
        return;
    // Rights the role card changes reach the active user when it closes (a
    // modal card has closed already).
    QMdiSubWindow *sub = FMdiArea->activeSubWindow();
    // An active role card means it was opened as a child and is still being edited, so the reload
    // waits for its destruction. Any other active window, or none, means the card was modal and is
    // already finished, so the reload happens at once.
    if (sub && sub->widget() && sub->widget()->inherits("TFRol")) {
        connect(sub->widget(), &QObject::destroyed, this, [this] {
            YetkileriYukle();
            ApplyMenuRules();
        });
    } else {
        YetkileriYukle();
        ApplyMenuRules();
    }
}

// Carries out items that are more than "open this window". Several branches copy the item, change
// the target or launch kind and pass the copy to OpenWindow, which leaves the menu table
// untouched. Errors are left to RunItem to report.
void TFMain::RunCommand(const TMainMenuItem &aItem)
{
    TAppManager &app = TAppManager::GetInstance();
    const QString &c = aItem.Target;
    // A command a later subsystem supplies goes first.
    if (const auto supplied = commands().value(c)) {
        supplied(*this);
        return;
    }
    if (c == QLatin1String("Close")) {
        close();
    } else if (c == QLatin1String("miNorvikHaberler")) {
        ShowNews();
    } else if (c == QLatin1String("KullaniciDegistir")) {
        KullaniciDegistir();
    } else if (c == QLatin1String("Medula")) {
        TEczaneParametreleri *p = app.EczaneParametreleri();
        // One parameter decides between a screen inside this window and a second copy of the
        // program; only a failure to start the copy is reported.
        if (p && p->MedulaIceridenAcilsin) {
            TMainMenuItem screen = aItem;
            screen.Target = QStringLiteral("TFSGKAktarim");
            OpenWindow(screen);
        } else if (!app.MedulaKopyasiniBaslat()) {
            Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Medula ekranı başlatılamadı!"));
        }
    } else if (c == QLatin1String("ItsOnlineIslemler")) {
        TEczaneParametreleri *p = app.EczaneParametreleri();
        // The address set in the parameters wins; the portal's account page is used only when that
        // one is blank and a portal address is known. If no usable page results, the user is told
        // and no window opens.
        QString address = p ? p->UrunSorgulama.trimmed() : QString();
        if (address.isEmpty() && !Tools::ItsPortalAdresi().isEmpty())
            address = Tools::ItsPortalAdresi() + QStringLiteral("/its-os/index.php?run=account");
        if (Tools::ItsPortalSayfasi(address).isEmpty()) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), Tools::ItsPortalAdresiYokMesaji());
            return;
        }
        TMainMenuItem screen = aItem;
        screen.Target = QStringLiteral("TFItsOnlineIslemler");
        screen.OnlyOneInstance = true;
        OpenWindow(screen, {{QStringLiteral("ItsAdres"), address}});
    } else if (c == QLatin1String("SayimUyarisi")) {
        const int counted = Tools::CreateCustomDialog(
            QStringLiteral("Uyarı"),
            QStringLiteral("Bu bölümü kullanmadan önce KAREKODLU STOK SAYIMI yapılmalıdır!\r\nStok sayımı yaptınız mı?"),
            {mbYes, mbNo}, {QStringLiteral("&Yaptım"), QStringLiteral("&Yapmadım")});
        // Two confirmations guard the screen: the count must have been made, and then the warning
        // about the irreversible step accepted. Closing either dialog in another way also ends
        // here, because only mrYes and then mrOk go on.
        if (counted != mrYes) {
            // Not counted yet: the maker's page on counting, for the coloured-prescription stock only.
            const QString site = Tools::ReadProgramAyarIni(QStringLiteral("WebSitesiAdresi")).trimmed();
            if (aItem.Name == QLatin1String("miRReceteStokDuzenleme") && !site.isEmpty()) {
                QString page = site;
                // Trailing slashes are all removed because the path added below brings its own: a
                // site ending in two slashes still gives a page address with just one there.
                while (page.endsWith(u'/'))
                    page.chop(1);
                QDesktopServices::openUrl(QUrl(page + QStringLiteral("/haberler/sayim_giris.htm")));
            }
            return;
        }
        const QString eposta = Tools::ReadProgramAyarIni(QStringLiteral("ItsYardimMasasiEPosta")).trimmed();
        const int go = Tools::CreateCustomDialog(
            QStringLiteral("Uyarı"),
            QStringLiteral("Deaktivasyon işleminin geri dönüşü yoktur.!\r\nHatalı bir işlem yapmanız halinde its yardım "
                           "masasından yardım alabilirsiniz?\r\n")
                + QStringLiteral("Hatalı işlenen karekodları açıklamasıyla birlikte İTS yardım masasının e-posta "
                                 "adresine%1 bildirebilirsiniz.")
                      .arg(eposta.isEmpty() ? QString() : QStringLiteral(" (") + eposta + u')'),
            {mbOK, mbCancel}, {QStringLiteral("&Tamam"), QStringLiteral("&Vazgeç")});
        if (go != mrOk)
            return;
        TMainMenuItem screen = aItem;
        screen.Launch = TMenuLaunch::ClassFunction;
        screen.Target = aItem.Name == QLatin1String("miStokAffiIslemleri") ? QStringLiteral("TFStokAffiIslemleri")
                                                                            : QStringLiteral("TFRenkliReceteStokKontrol");
        OpenWindow(screen);
    } else if (c == QLatin1String("KamuEsdeger")) {
        if (DesktopEmpty(QStringLiteral("Kamu İndirim Oranı ve Eşdeğer Grup Aktarımının başlaması için ekrandaki açık "
                                        "bölümlerin kapatılması gerekiyor."))) {
            TMainMenuItem screen = aItem;
            // A plain modal launch gets no owner and is always shown modally, so no other section
            // can be opened while it runs.
            screen.Launch = TMenuLaunch::PlainModal;
            screen.Target = QStringLiteral("TFEk2D");
            OpenWindow(screen);
        }
    } else if (c == QLatin1String("YedekIslemleri")) {
        // The order of the conditions is the order of the steps: the right to back up, then an
        // empty work area, and only then the dialog. Execute returning true leads to the restart
        // below.
        if (TFYedekIslemleri::MayBackup() && DesktopEmpty(QStringLiteral("Yedek işlemleri öncesi, ekrandaki açık bölümlerin kapatılması gerekiyor."))
            && TFYedekIslemleri::Execute()) {
            // A restored database: the program starts again on it.
            QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
            // Makes a closeEvent that still arrives accept at once, without the closing question
            // and without the steps of FormClose.
            FClosing = true;
            QCoreApplication::exit(0);
        }
    } else if (c == QLatin1String("YeniNeVar")) {
        const QString file = programPath() + QStringLiteral("YeniNeVar.pdf");
        if (QFileInfo::exists(file))
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    } else if (c == QLatin1String("YeniVersiyonKontrolu")) {
        if (FDM)
            FDM->CheckNewReleases(true, true);
    } else if (c == QLatin1String("Sohbet")) {
        if (FDM)
            FDM->GetSharedChatForm(true, true);
    } else if (c == QLatin1String("Destek")) {
        const QString program = Tools::LoadLocalSettingAsString(QStringLiteral("DestekProgrami"), QString());
        if (!program.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(programPath() + program));
    } else {
        // A tool of a later subsystem, registered under the item's name.
        TMainMenuItem tool = aItem;
        // Having no owner, the tool opens outside the work area.
        tool.NoOwner = true;
        OpenWindow(tool);
    }
}

// Switches the program to another user and returns true only if the login succeeded. It stops with
// false if a child window refuses to close, or if the login is given up; in the second case the
// windows are closed already.
bool TFMain::KullaniciDegistir()
{
    // The windows of the user being left are closed first, each with its own
    // save prompt: none of them goes on with that user's rights.
    FMdiArea->closeAllSubWindows();
    if (!FMdiArea->subWindowList().isEmpty())
        return false;
    // Has to come before the login: the file name is built from the active user, so afterwards the
    // old user's layout would be saved under the new user's code.
    SaveBarLayout();
    if (!TFGiris::Execute(this))
        return false;
    StatusBarRefresh();
    SetCaption();
    // The rights of the new user are loaded before the rules are applied, and LoadBarLayout now
    // reads the new user's file.
    YetkileriYukle();
    ApplyMenuRules();
    LoadBarLayout();
    // The new user's own start: the retail list when his card asks for it.
    TGirisIsleri::Calistir(QStringLiteral("PerakendeSatislar"), TGirisOrtami::Program(FDM));
    return true;
}

void TFMain::ShowProgressBar() { FProgressBar->show(); }
void TFMain::HideProgressBar() { FProgressBar->hide(); }

void TFMain::SetProgress(quint64 aMaximum, qint64 aPosition)
{
    FProgressBar->show();
    // The maximum is set before the position because QProgressBar ignores a value outside its
    // current range. A maximum of 0 turns the bar into Qt's busy indicator.
    FProgressBar->setMaximum(int(qMin<quint64>(aMaximum, INT_MAX)));
    FProgressBar->setValue(int(aPosition));
}

// Opens the tax change window from a message instead of a menu click, so it builds the item
// itself; fields not set here keep their defaults. AutoStart tells the window whether it was
// opened by the login jobs to run on its own.
void TFMain::OpenKdvDegisim(bool aAutoStart)
{
    TMainMenuItem item;
    item.Name = QStringLiteral("btnKdvDegisim");
    item.Launch = TMenuLaunch::ClassFunction;
    item.Target = QStringLiteral("TFKdvDegisim");
    OpenWindow(item, {{QStringLiteral("AutoStart"), aAutoStart}});
}

bool TFMain::FormCloseQuery()
{
    if (TAppManager::GetInstance().IsInMedulaMode())
        return true;
    return Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                     QStringLiteral("Norvik Kalmora Kapatılacaktır! Onaylıyormusunuz?"), mbNo);
}

// Runs the closing steps in a fixed order. Each goes through the step helper, so a failure in one
// is logged and the next still runs. The user's settings and layout are saved for the active user,
// who must therefore still be set when those steps run.
void TFMain::FormClose()
{
    TAppManager &app = TAppManager::GetInstance();
    FKapanisAdimlari.clear();
    auto step = [this](const char *aName, const std::function<void()> &aBody) {
        // The name is noted before the step runs, so the list also contains steps that failed.
        FKapanisAdimlari << QString::fromLatin1(aName);
        try {
            aBody();
        } catch (const std::exception &e) {
            qWarning().noquote() << aName << e.what();
        }
    };
    step("ChatServer", [this] {
        if (FDM)
            FDM->ChatServer().commGateway().Close();
    });
    step("ChatClient", [this] {
        if (const auto c = commands().value(QStringLiteral("ChatClientKapat")))
            c(*this);
    });
    step("PipeServer", [this] { FPipeServer->SetActive(false); });
    step("KullaniciAyarlari", [this, &app] {
        if (TKullanici *k = aktifKullanici()) {
            // The place is read from the toolbar itself and stored as a number; SetupForUser reads
            // it back at the next start.
            k->SetAyarAsInteger(kDockingStyleKey, ToolbarDockingStyle());
            app.KullaniciAyarlariniSakla(k);
        }
    });
    step("PerakendeBildirimi", [this, &app] {
        TEczaneParametreleri *p = app.EczaneParametreleri();
        // Sent here only by a main copy running from a local drive whose parameters ask for
        // notification at closing. A supplied command takes the place of the built-in one.
        if (!app.IsInMedulaMode() && app.IsRunningFromLocalDrive() && p && p->PerIslemSekli == pobKapanistaBildir) {
            if (const auto c = commands().value(QStringLiteral("PerakendeBildirimi")))
                c(*this);
            else
                TGirisIsleri::PerakendeBildirimi();
        }
    });
    step("Unsubscribe", [] { TDatabaseEventHooks::UnsubscribeAureliusEventhandlers(); });
    step("KullaniciKilidi", [] { TKullaniciKilidi::SetAktifKilit(nullptr); });
    step("ReceteSecBitTarih", [&app] {
        TEczaneParametreleriService service;
        // Sets the end date to today at midnight, then reloads the parameters so the copy in
        // memory agrees with what was saved.
        service.UpdateParametre(
            [](TEczaneParametreleri &p) { p.ReceteSecBitTarih = QDateTime(QDate::currentDate(), QTime()); });
        app.EczaneParametreleriniYukle();
    });
    // Comes after the steps that save the user's settings and the parameters, so their changes are
    // already made when the backup is considered.
    step("OtomatikYedek", [&app] {
        if (!app.IsInMedulaMode())
            TDatabaseBackup::CheckAutoBackup(ysklProgCikis);
    });
    step("BarLayout", [this] { SaveBarLayout(); });
}

void TFMain::closeEvent(QCloseEvent *aEvent)
{
    // Set when the closing has already been decided, by an earlier pass or by the restart after a
    // restore; asking again or repeating FormClose would be wrong then.
    if (FClosing) {
        aEvent->accept();
        return;
    }
    if (!FormCloseQuery()) {
        aEvent->ignore();
        return;
    }
    FClosing = true;
    // Each child window may ask about its own unsaved changes and refuse. The list is checked
    // afterwards because closeAllSubWindows gives no result. FormClose runs only when all are
    // gone, so pipe, lock and event hooks stay in place if the program goes on.
    FMdiArea->closeAllSubWindows();
    if (!FMdiArea->subWindowList().isEmpty()) {
        // A window kept its unsaved changes: the program stays.
        FClosing = false;
        aEvent->ignore();
        return;
    }
    FormClose();
    aEvent->accept();
}
