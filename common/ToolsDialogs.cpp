#include "common/ToolsDialogs.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/CustomToolForm.h"
#include "common/OCallWithDelay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHash>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <map>

namespace Tools {

bool DialogsEnabled = true;

namespace {

struct ButtonInfo {
    QString caption;               // the Turkish default caption
    TModalResult result;
    QMessageBox::ButtonRole role;
};

const ButtonInfo &buttonInfo(TMsgDlgBtn button)
{
    static const std::map<TMsgDlgBtn, ButtonInfo> table = {
        {mbYes, {QStringLiteral("&Evet"), mrYes, QMessageBox::YesRole}},
        {mbNo, {QStringLiteral("&Hayır"), mrNo, QMessageBox::NoRole}},
        {mbOK, {QStringLiteral("&Tamam"), mrOk, QMessageBox::AcceptRole}},
        {mbCancel, {QStringLiteral("&Vazgeç"), mrCancel, QMessageBox::RejectRole}},
        {mbAbort, {QStringLiteral("İ&ptal"), mrAbort, QMessageBox::RejectRole}},
        {mbRetry, {QStringLiteral("Tek&rar"), mrRetry, QMessageBox::AcceptRole}},
        {mbIgnore, {QStringLiteral("&Yoksay"), mrIgnore, QMessageBox::AcceptRole}},
        {mbAll, {QStringLiteral("&Hepsi"), mrAll, QMessageBox::YesRole}},
        {mbNoToAll, {QStringLiteral("Tümü &Hayır"), mrNoToAll, QMessageBox::NoRole}},
        {mbYesToAll, {QStringLiteral("Tümü &Evet"), mrYesToAll, QMessageBox::YesRole}},
        {mbHelp, {QStringLiteral("&Yardım"), mrHelp, QMessageBox::HelpRole}},
        {mbClose, {QStringLiteral("&Kapat"), mrClose, QMessageBox::RejectRole}},
    };
    return table.at(button);
}

// The Enter that a barcode scanner sends after a code must not press the
// dialog's default button: after a digit key the first Enter is eaten. The
// digit flag lives for the whole run.
bool digitFlag = false;

class TMessageDialogHelper : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (!digitFlag) {
            if (key >= Qt::Key_0 && key <= Qt::Key_9)
                digitFlag = true;
            return false;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            digitFlag = false;
            return true;
        }
        return false;
    }
};

// Installs the keyboard filter for the life of one dialog.
class KeyFilterScope {
public:
    KeyFilterScope() { qApp->installEventFilter(&m_helper); }
    ~KeyFilterScope() { qApp->removeEventFilter(&m_helper); }

private:
    TMessageDialogHelper m_helper;
};

QWidget *dialogParent()
{
    QWidget *active = QApplication::activeModalWidget();
    return active ? active : QApplication::activeWindow();
}

int messageDialog(const QString &title, const QString &text, const TMsgDlgButtons &buttons,
                  const QStringList &captions, int autoCloseInterval, TMsgDlgBtn defaultButton)
{
    if (!DialogsEnabled)
        return mrYes;

    if (defaultButton == mbOK) {
        if (buttons.count(mbCancel))
            defaultButton = mbCancel;
        else if (buttons.count(mbNo))
            defaultButton = mbNo;
        else if (buttons.count(mbYes))
            defaultButton = mbYes;
    }
    const TMsgDlgBtn escapeButton = buttons.count(mbCancel) ? mbCancel : buttons.count(mbNo) ? mbNo : mbOK;

    KeyFilterScope keyFilter;
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, dialogParent());
    QHash<QAbstractButton *, TModalResult> results;
    qsizetype nextCaption = 0;
    for (const TMsgDlgBtn button : buttons) {   // std::set walks them in button order
        const ButtonInfo &info = buttonInfo(button);
        const QString caption = nextCaption < captions.size() ? captions[nextCaption++] : info.caption;
        QPushButton *pushButton = box.addButton(caption, info.role);
        results.insert(pushButton, info.result);
        if (button == defaultButton)
            box.setDefaultButton(pushButton);
        if (button == escapeButton)
            box.setEscapeButton(pushButton);
    }

    bool closedByTimer = false;
    if (autoCloseInterval > 0) {
        auto *timer = new QTimer(&box);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, &box, [&box, &closedByTimer] {
            closedByTimer = true;
            box.done(mrOk);
        });
        timer->start(autoCloseInterval);
    }

    box.exec();
    if (closedByTimer)
        return mrOk;
    return results.value(box.clickedButton(), mrCancel);
}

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
    // asked for here (No focused, Enter and Esc answer No).
    Q_UNUSED(dialogType);
    int result = mrYes;
    if (DialogsEnabled) {
        QMessageBox box(QMessageBox::Question, caption.isEmpty() ? QStringLiteral("Onay") : caption, message,
                        QMessageBox::NoButton, dialogParent());
        QPushButton *yes = box.addButton(buttonInfo(mbYes).caption, QMessageBox::YesRole);
        QPushButton *no = box.addButton(buttonInfo(mbNo).caption, QMessageBox::NoRole);
        for (const QString &line : captions) {   // lines "Yes=Kaydet"
            const QString name = line.section(u'=', 0, 0);
            const QString text = line.section(u'=', 1);
            if (name == QLatin1String("Yes"))
                yes->setText(text);
            else if (name == QLatin1String("No"))
                no->setText(text);
        }
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        result = box.clickedButton() == yes ? mrYes : mrNo;
    }
    if (focusControl)
        isCanSetFocus(focusControl);
    return result;
}

TShowMsgDlg &showMsgDlgHandler()
{
    static TShowMsgDlg handler = defaultShowMsgDlg;
    return handler;
}

THareketinYeriniGoster &hareketinYeriniGosterHandler()
{
    static THareketinYeriniGoster handler;
    return handler;
}

// Delphi-style filter "Text|*.a;*.b|All|*.*" as Qt name filters.
QStringList nameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts[i + 1];
        masks.replace(u';', u' ');
        result << QStringLiteral("%1 (%2)").arg(parts[i], masks);
    }
    return result;
}

} // namespace

void MessageDialog(const QString &aTitle, const QString &aText, int aAutoCloseInterval)
{
    messageDialog(aTitle, aText, {mbOK}, {QStringLiteral("&Tamam")}, aAutoCloseInterval, mbOK);
}

bool ConfirmationDialog(const QString &aTitle, const QString &aText, TMsgDlgBtn aDefaultButton)
{
    return messageDialog(aTitle, aText, {mbYes, mbNo}, {QStringLiteral("&Evet"), QStringLiteral("&Hayır")}, 0,
                         aDefaultButton)
        == mrYes;
}

int YesNoCancelDialog(const QString &aTitle, const QString &aText)
{
    return messageDialog(aTitle, aText, {mbYes, mbNo, mbCancel},
                         {QStringLiteral("&Evet"), QStringLiteral("&Hayır"), QStringLiteral("&Vazgeç")}, 0, mbOK);
}

int YesYesToAllNoNoToAllDialog(const QString &aTitle, const QString &aText)
{
    return messageDialog(aTitle, aText, {mbYes, mbNo, mbNoToAll, mbYesToAll},
                         {QStringLiteral("&Evet"), QStringLiteral("&Hayır"), QStringLiteral("Tümüne Hayır"),
                          QStringLiteral("Tümüne Evet")},
                         0, mbOK);
}

int CreateCustomDialog(const QString &aTitle, const QString &aText, const TMsgDlgButtons &aButtons,
                       const QStringList &aCaptions)
{
    return messageDialog(aTitle, aText, aButtons, aCaptions, 0, mbOK);
}

bool InputDialog(const QString &aTitle, const QString &aLabel, QString &aResult)
{
    if (!DialogsEnabled)
        return true;
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(aTitle);
    dialog.setLabelText(aLabel);
    dialog.setTextValue(aResult);
    dialog.setOkButtonText(buttonInfo(mbOK).caption);
    dialog.setCancelButtonText(buttonInfo(mbCancel).caption);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    aResult = dialog.textValue();
    return true;
}

bool YNSor(const QString &AMsg, const QString &aCaption, QWidget *NoFocusControl)
{
    const QPointer<QWidget> focus(NoFocusControl);
    const bool yes = ShowMsgDlg(aCaption, AMsg, nullptr, dtYesNo, 0, {}) == mrYes;
    if (!yes && focus)
        isCanSetFocus(focus);
    return yes;
}

bool SaveFileDialog(const QString &aTitle, const QString &aInitialDir, const QString &aFilter,
                    const QString &aDefaultExt, QString &aFileFullPath)
{
    if (!DialogsEnabled)
        return true;
    QFileDialog dialog(dialogParent(), aTitle, aInitialDir);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = nameFilters(aFilter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.first());
    }
    QString suffix = aDefaultExt;
    if (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    aFileFullPath = chosen ? dialog.selectedFiles().first() : QString();
    return chosen;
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

void DelayWithoutFreeze(int dwMilliseconds)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    } while (timer.elapsed() < dwMilliseconds);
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
    if (const THareketinYeriniGoster &handler = hareketinYeriniGosterHandler())
        handler(nullptr, aE.FisTipi, values);
    else
        MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Belge penceresi bu programda açılamıyor."));
}

void SetShowMsgDlg(TShowMsgDlg handler)
{
    showMsgDlgHandler() = handler ? std::move(handler) : TShowMsgDlg(defaultShowMsgDlg);
}

int ShowMsgDlg(const QString &caption, const QString &message, QWidget *focusControl, TDialogType dialogType,
               int defaultButton, const QStringList &captions)
{
    return showMsgDlgHandler()(caption, message, focusControl, dialogType, defaultButton, captions);
}

void SetHareketinYeriniGoster(THareketinYeriniGoster handler) { hareketinYeriniGosterHandler() = std::move(handler); }

} // namespace Tools
