#include "common/widgets/WidgetInteraction.h"

#include "common/widgets/NotificationPopup.h"
#include "common/widgets/ProgressForms.h"
#include "common/widgets/ToolsWindows.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QSpacerItem>
#include <QHash>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QEventLoop>
#include <QMessageBox>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <QTimer>

#include <atomic>
#include <exception>
#include <map>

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

    // A short message keeps its title whole.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(Tools::TitleWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());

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


// Progress in a TFProgress window; each step lets the window repaint.
class TWindowProgress : public IProgress {
public:
    TWindowProgress(const QString &aCaption, const QString &aInfo, int aMax, bool aAbortable)
        : m_form(CreateProgress(aMax, aInfo, aCaption, aAbortable, false))
    {
    }
    void SetCaption(const QString &aCaption, const QString &aInfo) override
    {
        m_form->setWindowTitle(aCaption);
        m_form->lblInfo->setText(aInfo);
    }
    void SetMax(int aMax) override
    {
        m_form->ProgressBar->setRange(0, qMax(0, aMax));
        m_form->ProgressBar->setValue(0);
        if (aMax > 0 && !m_form->isVisible())
            m_form->show();
    }
    void Update(int aPosition, const QString &aText) override { m_form->UpdateProgress(aPosition, aText); }
    bool Aborted() const override { return m_form->AbortProcess; }

private:
    std::unique_ptr<TFProgress> m_form;
};

// The worker's side of a job's progress: the worker writes, the window
// reads at its own pace; the stop button's flag goes the other way.
class TSharedProgress : public IProgress {
public:
    void SetCaption(const QString &aCaption, const QString &aInfo) override
    {
        const QMutexLocker lock(&m_mutex);
        m_caption = aCaption;
        m_info = aInfo;
        m_captionChanged = true;
    }
    void SetMax(int aMax) override { m_max = aMax; }
    void Update(int aPosition, const QString &aText) override
    {
        const QMutexLocker lock(&m_mutex);
        m_position = aPosition;
        m_text = aText;
    }
    bool Aborted() const override { return m_aborted; }

    // On the GUI thread.
    void ShowIn(TFProgress &aForm)
    {
        const QMutexLocker lock(&m_mutex);
        if (m_captionChanged) {
            aForm.setWindowTitle(m_caption);
            aForm.lblInfo->setText(m_info);
            m_captionChanged = false;
        }
        const int max = m_max;
        if (max > 0 && aForm.ProgressBar->maximum() != max)
            aForm.ProgressBar->setRange(0, max);
        if (max > 0)
            aForm.ProgressBar->setValue(std::min(m_position, max));
        aForm.lblAciklama->setText(m_text);
        if (aForm.AbortProcess)
            m_aborted = true;
    }

private:
    mutable QMutex m_mutex;
    QString m_caption, m_info, m_text;
    bool m_captionChanged = false;
    int m_position = 0;
    std::atomic<int> m_max = 0;
    std::atomic<bool> m_aborted = false;
};

// Runs f on the GUI thread and returns its result; a question asked from a
// worker thread waits there for the answer. While the GUI thread itself
// waits for the workers (closing), a question it has not started to show is
// given up and answered unattended, so neither thread waits for the other.
template <typename F, typename G>
auto onGuiThread(F f, G aUnattended)
{
    using R = decltype(f());
    if (QThread::currentThread() == qApp->thread())
        return f();
    struct TState {
        std::mutex Lock;
        std::condition_variable Done;
        bool Started = false;
        bool Finished = false;
        bool GivenUp = false;
        R Result{};
    };
    auto state = std::make_shared<TState>();
    QMetaObject::invokeMethod(
        qApp,
        [state, &f] {
            {
                std::lock_guard lock(state->Lock);
                if (state->GivenUp)
                    return; // the asking thread has gone on; f's captures may be gone
                state->Started = true;
            }
            R result = f();
            std::lock_guard lock(state->Lock);
            state->Result = result;
            state->Finished = true;
            state->Done.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(state->Lock);
    while (!state->Finished) {
        if (!state->Started && Tools::ProgramThreadWaiting()) {
            state->GivenUp = true;
            lock.unlock();
            return aUnattended();
        }
        state->Done.wait_for(lock, std::chrono::milliseconds(20));
    }
    return state->Result;
}

} // namespace

QString DefaultButtonCaption(TMsgDlgBtn aButton)
{
    return buttonInfo(aButton).caption;
}

TWidgetInteraction::~TWidgetInteraction()
{
    for (const QPointer<TNotificationPopup> &p : m_notifications)
        delete p.data();
}

void TWidgetInteraction::Message(TMessageKind aKind, const QString &aTitle, const QString &aText, int aAutoCloseMs)
{
    onGuiThread(
        [&] { return messageDialog(aTitle, aText, {mbOK}, {QStringLiteral("&Tamam")}, aAutoCloseMs, mbOK); },
        [&] {
            TUnattendedInteraction().Message(aKind, aTitle, aText, 0);
            return int(mrOk);
        });
}

int TWidgetInteraction::Ask(const QString &aTitle, const QString &aText, const TMsgDlgButtons &aButtons,
                            const QStringList &aCaptions, TMsgDlgBtn aDefaultButton)
{
    return onGuiThread([&] { return messageDialog(aTitle, aText, aButtons, aCaptions, 0, aDefaultButton); },
                       [&] { return TUnattendedInteraction().Ask(aTitle, aText, aButtons, aCaptions, aDefaultButton); });
}

bool TWidgetInteraction::Input(const QString &aTitle, const QString &aLabel, QString &aResult)
{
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

bool TWidgetInteraction::ChooseSaveFile(const QString &aTitle, const QString &aInitialDir, const QString &aFilter,
                    const QString &aDefaultExt, QString &aFileFullPath)
{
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

std::unique_ptr<IProgress> TWidgetInteraction::BeginProgress(const QString &aCaption, const QString &aInfo,
                                                             int aMax, bool aAbortable)
{
    // Windows belong to the GUI thread; work in a worker reports through RunJob.
    if (QThread::currentThread() != qApp->thread())
        return TUnattendedInteraction().BeginProgress(aCaption, aInfo, aMax, aAbortable);
    return std::make_unique<TWindowProgress>(aCaption, aInfo, aMax, aAbortable);
}

void TWidgetInteraction::Notify(const TNotification &aNotification)
{
    if (QThread::currentThread() != qApp->thread()) {
        QMetaObject::invokeMethod(
            qApp, [aNotification] { Tools::Interaction().Notify(aNotification); }, Qt::QueuedConnection);
        return;
    }
    auto *popup = new TNotificationPopup(aNotification.Title, aNotification.Text, QColor::fromRgb(aNotification.Rgb),
                                         aNotification.TimeOut, aNotification.Height);
    if (aNotification.OnClick)
        QObject::connect(popup, &TNotificationPopup::clicked, popup, aNotification.OnClick);
    m_notifications.removeAll(nullptr);
    if (popup->Popup())
        m_notifications.append(popup);
}

void TWidgetInteraction::RunJob(const QString &aCaption, const QString &aInfo, int aMax, bool aAbortable,
                                const std::function<void(IProgress &)> &aWork)
{
    std::unique_ptr<TFProgress> form = CreateProgress(0, aInfo, aCaption, aAbortable, aMax <= 0);
    form->setWindowModality(Qt::ApplicationModal);
    TSharedProgress progress;
    progress.SetMax(aMax);
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            aWork(progress);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, form.get(), [&] { progress.ShowIn(*form); });
    // A stop reaches the work at once, not at the next poll.
    QObject::connect(form->btnAbort, &QPushButton::clicked, form.get(), [&] { progress.ShowIn(*form); });
    form->show();
    poll.start();
    worker->start();
    // The window's own loop until the work ends; the work has its own connection.
    loop.exec();
    worker->wait();
    poll.stop();
    form.reset();
    if (failure)
        std::rethrow_exception(failure);
}

QList<TNotificationPopup *> TWidgetInteraction::Notifications() const
{
    QList<TNotificationPopup *> list;
    for (const QPointer<TNotificationPopup> &p : m_notifications)
        if (p && p->isVisible())
            list.append(p.data());
    return list;
}
