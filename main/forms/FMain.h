#pragma once

#include "common/ApplicationConsts.h"
#include "common/Hook.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QToolBar;
class TDM;
class TGirisIsleri;
class TMedulaServer;
class TRecordActionList;
struct TMainMenuItem;

// The program's one main window: an MDI frame with the main menu, the
// quick-access bar "Hızlı Erişim", the status bar with its progress bar, the
// change of user and the ordered shut-down. Created once by the program block
// after the login.
class TFNews;
class QNetworkAccessManager;
class QNetworkReply;

class TFMain : public QMainWindow {
    Q_OBJECT
public:
    // Messages other parts of the program post to the main window.
    static constexpr int MsgShowProgress = 2024;
    static constexpr int MsgHideProgress = 2025;
    static constexpr int MsgProgress = 2026; // WParam maximum, LParam position
    static constexpr int MsgKdvDegisim = 2033; // LParam non-zero: start at once

    explicit TFMain(TDM *aDM, QWidget *aParent = nullptr);
    ~TFMain() override;

    // The instance while it exists.
    static TFMain *FMain();
    // Queued to the main window from any thread; nothing when there is none.
    static void PostMainFormMessage(int aMessage, qint64 aWParam, qint64 aLParam);

    QMdiArea *MdiArea() const { return FMdiArea; }
    // The program's main data module, given by the program block (nullptr in tests without one).
    TDM *DM() const { return FDM; }
    QMenuBar *bmbMainMenu() const;
    QToolBar *bmbToolbar() const { return FToolbar; }
    QProgressBar *pbMain() const { return FProgressBar; }
    QString StatusText() const;
    // A main-menu item (a submenu's own entry included), or nullptr.
    QAction *MenuItem(const QString &aName) const { return FItems.value(aName); }
    // The record actions that lists and documents link into their pop-ups.
    TRecordActionList *ActionList() const { return FActionList; }
    // A copy on the quick-access bar, or nullptr.
    QAction *QuickItem(const QString &aName) const { return FQuickItems.value(aName); }

    // Rights reload: parameter models, user list and the active user's rights.
    void YetkileriYukle();
    // The menu's visibility and enabled state for the active user and modes.
    void ApplyMenuRules();
    void StatusBarRefresh();
    void SetCaption();
    // miKullaniciDegistirClick: closes the windows of the user first (with
    // their save prompts), then logs the new user in. False when a window
    // stayed open or the login was given up.
    bool KullaniciDegistir();
    // Runs a menu item as its click would: nothing when it is hidden,
    // disabled or not allowed to the active user.
    void RunItem(const QString &aName);

    // Whether the news were shown to the active user (false without one), and its update.
    bool NewsGosterildi() const;
    void SetNewsGosterildi(bool aValue);
    // The news service's address: deployment setting "HaberSunucusu".
    static QString NewsServiceAddress();
    // Starts fetching the news file and returns at once (nothing while a
    // fetch runs or without an address); cliNewsRequestDone takes the answer.
    void GetNews();
    // A news file replaces news.db when it differs (the user's flag is then
    // cleared); an open news window reloads, else the window opens once per
    // file for the user. Any other answer is dropped.
    void cliNewsRequestDone(const QByteArray &aData);
    // The news window (one at a time), loaded from news.db.
    void ShowNews();
    TFNews *NewsWindow() const;

    // The service menu's schema check: dbcrDatabaseSchemaValid when the schema is valid.
    static TDBConnectionResult SchemaCheck(QStringList *aWarnings, QStringList *aActions, QStringList *aErrors);

    // The per-user bar layout file: program folder + "Set/<Kod>_Ayar.Ini".
    static QString LayoutFileName(const QString &aKullaniciKod);
    void SaveBarLayout();
    bool LoadBarLayout();
    // The quick-access bar's docking style (0 floating, 1 top, 2 bottom, 3 left, 4 right; a
    // floating bar is restored on top).
    int ToolbarDockingStyle() const;
    void SetToolbarDockingStyle(int aStyle);

    // The server of the Medula-mode copy's messages: inactive until the
    // window is first shown (valid schema, not in Medula mode), closed by the
    // shut-down.
    TMedulaServer *PipeServer() const { return FPipeServer.get(); }

    // The steps of the last shut-down, by name, in the order they ran.
    const QStringList &KapanisAdimlari() const { return FKapanisAdimlari; }

    // Main-window commands that later subsystems supply (the retail-sale
    // notifications at closing, the Medula screen, the chat window, ...).
    using TCommand = std::function<void(TFMain &)>;
    // Supplies the command for as long as the registration lives.
    [[nodiscard]] static THookRegistration SetCommand(const QString &aName, TCommand aCommand);
    // The command's item enabled as its rules and its supply say.
    void KomutDegisti(const QString &aName);

public slots:
    void ShowProgressBar();
    void HideProgressBar();
    void SetProgress(quint64 aMaximum, qint64 aPosition);
    void OpenKdvDegisim(bool aAutoStart);

protected:
    void closeEvent(QCloseEvent *aEvent) override;
    // FormShow: the first showing after the login runs the jobs at login once.
    void showEvent(QShowEvent *aEvent) override;

private:
    void BuildMenu();
    void BuildToolbar();
    void SetupForUser();
    bool FormCloseQuery();
    void FormClose();
    void OpenWindow(const TMainMenuItem &aItem, const QList<QPair<QString, QVariant>> &aExtra = {});
    void RunCommand(const TMainMenuItem &aItem);
    bool DesktopEmpty(const QString &aMessage);
    // Whether the item's window is registered or its command supplied.
    bool Available(const QString &aName) const;
    void FillWindowList(QMenu *aMenu);

    TDM *FDM;
    QMdiArea *FMdiArea = nullptr;
    QPointer<QMdiSubWindow> FScrolledFor; // the window the work area was last scrolled for
    TRecordActionList *FActionList = nullptr;
    QToolBar *FToolbar = nullptr;
    QLabel *FStatusPanel = nullptr;
    QProgressBar *FProgressBar = nullptr;
    QHash<QString, QAction *> FItems;
    QHash<QString, QAction *> FQuickItems;
    // Per item: enabled while its target window or tool is registered.
    QHash<QString, QAction *> FAvailability;
    QHash<QString, bool> FRuleEnabled;
    QStringList FKapanisAdimlari;
    std::unique_ptr<TMedulaServer> FPipeServer;
    QNetworkAccessManager *FHttp = nullptr;
    QPointer<QNetworkReply> FNewsReply;
    QPointer<TFNews> FNews;
    bool FClosing = false;
    bool FShown = false;
    std::unique_ptr<TGirisIsleri> FGirisIsleri;
};
