#pragma once

#include "common/Interaction.h"

#include <QList>
#include <QPointer>

class TNotificationPopup;

// The Turkish caption of a standard button ("&Evet", "&Hayır", "&Tamam", …),
// shared by every message window of the program.
QString DefaultButtonCaption(TMsgDlgBtn aButton);

// The interaction of the window stack: message boxes with the program's
// Turkish captions, progress windows and notification pop-ups. Installed at
// start-up (app/Composition). A question asked from a worker thread is shown
// on the GUI thread and the worker waits for the answer.
class TWidgetInteraction : public IInteraction {
public:
    ~TWidgetInteraction() override;

    void Message(TMessageKind aKind, const QString &aTitle, const QString &aText, int aAutoCloseMs) override;
    int Ask(const QString &aTitle, const QString &aText, const TMsgDlgButtons &aButtons, const QStringList &aCaptions,
            TMsgDlgBtn aDefaultButton) override;
    bool Input(const QString &aTitle, const QString &aLabel, QString &aValue) override;
    bool ChooseSaveFile(const QString &aTitle, const QString &aInitialDir, const QString &aFilter,
                        const QString &aDefaultExt, QString &aFileFullPath) override;
    std::unique_ptr<IProgress> BeginProgress(const QString &aCaption, const QString &aInfo, int aMax,
                                             bool aAbortable) override;
    void Notify(const TNotification &aNotification) override;
    // A progress window on the GUI thread, the work in a worker thread; the
    // window's own event loop runs until the work has ended.
    void RunJob(const QString &aCaption, const QString &aInfo, int aMax, bool aAbortable,
                const std::function<void(IProgress &)> &aWork) override;
    bool IsAttended() const override { return true; }

    // The pop-ups on screen, oldest first.
    QList<TNotificationPopup *> Notifications() const;

private:
    QList<QPointer<TNotificationPopup>> m_notifications;
};
