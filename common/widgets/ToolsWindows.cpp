#include "common/widgets/ToolsWindows.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/widgets/CustomToolForm.h"
#include "common/OCallWithDelay.h"
#include "common/ToolsSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHash>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <map>

namespace Tools {

namespace {

// Qt's cursor is a stack of overrides; the program knows one screen cursor.
void setScreenCursor(const Qt::CursorShape *shape)
{
    if (!shape) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        return;
    }
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(QCursor(*shape));
    else
        QApplication::setOverrideCursor(QCursor(*shape));
}

QMainWindow *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<QMainWindow *>(widget))
            return main;
    return nullptr;
}

} // namespace

void CenterOnMainWindow(QWidget *aWindow)
{
    if (!aWindow)
        return;
    QRect area;
    if (QMainWindow *main = mainWindow(); main && main->isVisible())
        area = main->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    QRect frame = aWindow->frameGeometry();
    frame.moveCenter(area.center());
    aWindow->move(frame.topLeft());
}

namespace {

// Open wait windows by panel, with where each panel came from.
struct WaitWindow {
    std::unique_ptr<TCustomToolForm> form;
    QPointer<QWidget> formerParent;
    QPointer<QMainWindow> disabledMain;
};
std::map<QWidget *, WaitWindow> &waitWindows()
{
    static std::map<QWidget *, WaitWindow> windows;
    return windows;
}

int defaultShowMsgDlg(const QString &caption, const QString &message, QWidget *focusControl,
                      TDialogType dialogType, int, const QStringList &captions)
{
    // Stand-in for the program's own message window: only the yes/no kind is
    // asked for here (No is the default and the escape answer).
    Q_UNUSED(dialogType);
    QStringList buttonCaptions = {QStringLiteral("&Evet"), QStringLiteral("&Hayır")};
    for (const QString &line : captions) {   // lines "Yes=Kaydet"
        const QString name = line.section(u'=', 0, 0);
        const QString text = line.section(u'=', 1);
        if (name == QLatin1String("Yes"))
            buttonCaptions[0] = text;
        else if (name == QLatin1String("No"))
            buttonCaptions[1] = text;
    }
    const int result = Interaction().Ask(caption.isEmpty() ? QStringLiteral("Onay") : caption, message,
                                         {mbYes, mbNo}, buttonCaptions, mbNo);
    if (focusControl)
        isCanSetFocus(focusControl);
    return result;
}

} // namespace

bool YNSor(const QString &AMsg, const QString &aCaption, QWidget *NoFocusControl)
{
    const QPointer<QWidget> focus(NoFocusControl);
    const bool yes = ShowMsgDlg(aCaption, AMsg, nullptr, dtYesNo, 0, {}) == mrYes;
    if (!yes && focus)
        isCanSetFocus(focus);
    return yes;
}

void Panel_CreateForm(QWidget *pnl, const QString &FCaption)
{
    if (!pnl)
        return;
    Panel_FormFree(pnl);   // one wait window per panel

    WaitWindow window;
    window.formerParent = pnl->parentWidget();
    window.form = std::make_unique<TCustomToolForm>(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    TCustomToolForm *form = window.form.get();
    form->setWindowTitle(FCaption);
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    const QSize size = pnl->size();
    layout->addWidget(pnl);
    pnl->setVisible(true);
    form->resize(size);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        form->move(screen->availableGeometry().center() - form->rect().center());

    if (QMainWindow *main = mainWindow(); main && main->isEnabled()) {
        main->setEnabled(false);
        window.disabledMain = main;
    }
    form->show();
    form->raise();
    form->activateWindow();
    const Qt::CursorShape hourglass = Qt::WaitCursor;
    setScreenCursor(&hourglass);
    waitWindows()[pnl] = std::move(window);
    QCoreApplication::processEvents();
}

void Panel_FormFree(QWidget *pnl)
{
    auto it = waitWindows().find(pnl);
    if (it == waitWindows().end())
        return;
    WaitWindow window = std::move(it->second);
    waitWindows().erase(it);

    if (window.disabledMain)
        window.disabledMain->setEnabled(true);
    pnl->hide();
    // Take the panel out before the window goes; it returns hidden to the
    // widget that owned it (a panel that had none stays without a parent).
    pnl->setParent(window.formerParent.data());
    setScreenCursor(nullptr);
    window.form.reset();
}

int TitleWidth(const QString &aTitle)
{
    // Title bars write in a bold face of the system font; the icon and the
    // three buttons take about as much again as a short title.
    constexpr int DecorationWidth = 140;
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(aTitle) + DecorationWidth;
}

void SetCursorBusy()
{
    const Qt::CursorShape busy = Qt::BusyCursor;
    setScreenCursor(&busy);
    QCoreApplication::processEvents();
}

void SetCursorNormal()
{
    setScreenCursor(nullptr);
    QCoreApplication::processEvents();
}

void DelayedSetFocus(QObject *aOwner, QWidget *aControl)
{
    const QPointer<QWidget> control(aControl);
    TOCallWithDelay::Create(aOwner, 100, [control] {
        if (control)
            control->setFocus();
    });
}

bool isCanSetFocus(QWidget *FocusObj)
{
    if (!FocusObj)
        return false;
    QWidget *form = FocusObj->window();
    if (!form || !form->isVisible())
        return false;
    if (!FocusObj->isVisible() || !FocusObj->isEnabled() || FocusObj->focusPolicy() == Qt::NoFocus)
        return false;
    FocusObj->setFocus();
    return true;
}

void HareketinYeriniGoster(const ESeriAlreadyOutOfStock &aE)
{
    if (!ConfirmationDialog(QStringLiteral("Onay"),
                            aE.Message() + QStringLiteral("\r\n\r\nSeri Hareketlerini Görmek İstermisiniz?"), mbNo))
        return;
    TBStringList values;
    values.Add(QStringLiteral("ID=%1").arg(aE.StokFisId));
    values.Add(QStringLiteral("LoadStokFisId=%1").arg(aE.StokFisId));
    values.Add(QStringLiteral("LoadSeriMiadHareketId=%1").arg(aE.SeriMiadHareketId));
    values.Add(QStringLiteral("LoadStokHareketId=%1").arg(aE.StokHareketId));
    values.Add(QStringLiteral("LoadSeriMiadId=%1").arg(aE.SeriMiadId));
    values.Add(QStringLiteral("LoadSeriMiadHareketId=%1").arg(aE.SeriMiadHareketId));
    if (const THareketinYeriniGoster &handler = *HareketinYeriniGosterHook)
        handler(nullptr, aE.FisTipi, values);
    else
        MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Belge penceresi bu programda açılamıyor."));
}

bool IsControlKeyPressed()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void CopyToMemory(const QString &Txt)
{
    if (Txt.isEmpty() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QGuiApplication::clipboard()->setText(Txt);
}

QString GetClipboardText()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    return QGuiApplication::clipboard()->text();
}

void PresentSharedWindow(QObject *aWindow, bool aShowWhenNotShown, bool aBringToTop)
{
    auto *w = qobject_cast<QWidget *>(aWindow);
    if (!w)
        return;
    if (w->isActiveWindow() || aBringToTop) {
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->raise();
        w->activateWindow();
    } else {
        w->setWindowState(w->windowState() | Qt::WindowMinimized);
    }
    if (aShowWhenNotShown && !w->isVisible())
        w->show();
}

int ShowMsgDlg(const QString &caption, const QString &message, QWidget *focusControl, TDialogType dialogType,
               int defaultButton, const QStringList &captions)
{
    const TShowMsgDlg &installed = *ShowMsgDlgHook;
    return (installed ? installed : TShowMsgDlg(defaultShowMsgDlg))(caption, message, focusControl, dialogType,
                                                                   defaultButton, captions);
}

} // namespace Tools

namespace Tools {

void RunCalculator()
{
    QString program = ReadProgramAyarIni(QStringLiteral("HesapMakinesi")).trimmed();
    if (program.isEmpty())
        program = QStringLiteral("gnome-calculator");
    if (!QProcess::startDetached(program, {}))
        MessageDialog(QStringLiteral("Hata"), QStringLiteral("Hesap makinesi çalıştırılamadı: ") + program);
}

} // namespace Tools
