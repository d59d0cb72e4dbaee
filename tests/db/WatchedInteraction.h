#pragma once

// Long work behind the window stack's real progress window, watched: the
// thread the work runs in, whether a timer of the GUI thread ran while the
// work was in progress (the window stays responsive), and on request a press
// of the window's stop button while the work waits for it. Messages and
// questions are recorded instead of shown, since a modal box would wait for
// a user.

#include "common/Interaction.h"
#include "common/widgets/ProgressForms.h"
#include "common/widgets/WidgetInteraction.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace kalmora::test {

class TWatchedInteraction : public TWidgetInteraction {
public:
    TWatchedInteraction()
    {
        QObject::connect(&m_tick, &QTimer::timeout, [this] { ++m_ticks; });
        m_tick.start(5);
        QObject::connect(&m_press, &QTimer::timeout, [this] {
            if (!m_wantStop)
                return;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *form = qobject_cast<TFProgress *>(w); form && form->isVisible() && form->btnAbort->isVisible()) {
                    form->btnAbort->click();
                    m_wantStop = false;
                }
        });
        m_press.start(10);
    }

    void Message(TMessageKind, const QString &aTitle, const QString &aText, int) override
    {
        Messages << aTitle + u'|' + aText;
    }
    int Ask(const QString &aTitle, const QString &aText, const TMsgDlgButtons &aButtons, const QStringList &,
            TMsgDlgBtn) override
    {
        Messages << aTitle + u'|' + aText;
        return TUnattendedInteraction::DefaultAnswer(aButtons);
    }
    void RunJob(const QString &aCaption, const QString &aInfo, int aMax, bool aAbortable,
                const std::function<void(IProgress &)> &aWork) override
    {
        ++Jobs;
        TWidgetInteraction::RunJob(aCaption, aInfo, aMax, aAbortable, [&](IProgress &aProgress) {
            TWatchedProgress watched(*this, aProgress);
            aWork(watched);
        });
    }

    // Called from inside the work (the first progress step calls it): notes
    // the thread, waits until the GUI thread's timer ticked twice more and,
    // with StopAtFirstStep, until the stop button was pressed.
    void InWork(IProgress *aProgress)
    {
        if (WorkThread)
            return;
        WorkThread = QThread::currentThread();
        const QDeadlineTimer deadline(10000);
        const int start = m_ticks;
        while (m_ticks < start + 2 && !deadline.hasExpired())
            QThread::msleep(5);
        TicksDuringWork = m_ticks >= start + 2;
        if (StopAtFirstStep && aProgress) {
            m_wantStop = true;
            while (!aProgress->Aborted() && !deadline.hasExpired())
                QThread::msleep(5);
        }
    }

    bool RanOffGuiThread() const { return WorkThread && WorkThread != qApp->thread(); }

    QStringList Messages;
    int Jobs = 0;
    std::atomic<QThread *> WorkThread = nullptr;
    std::atomic<bool> TicksDuringWork = false;
    bool StopAtFirstStep = false;

private:
    class TWatchedProgress : public IProgress {
    public:
        TWatchedProgress(TWatchedInteraction &aOwner, IProgress &aInner) : m_owner(aOwner), m_inner(aInner) {}
        void SetCaption(const QString &aCaption, const QString &aInfo) override { m_inner.SetCaption(aCaption, aInfo); }
        void SetMax(int aMax) override { m_inner.SetMax(aMax); }
        void Update(int aPosition, const QString &aText) override
        {
            m_inner.Update(aPosition, aText);
            m_owner.InWork(&m_inner);
        }
        bool Aborted() const override { return m_inner.Aborted(); }

    private:
        TWatchedInteraction &m_owner;
        IProgress &m_inner;
    };

    std::atomic<int> m_ticks = 0;
    std::atomic<bool> m_wantStop = false;
    QTimer m_tick;
    QTimer m_press;
};

// Installs a watched interaction for the life of the object.
struct TWatchedScope {
    TWatchedInteraction *Interaction;
    Tools::TInteractionScope Scope;

    TWatchedScope() : TWatchedScope(std::make_unique<TWatchedInteraction>()) {}

private:
    explicit TWatchedScope(std::unique_ptr<TWatchedInteraction> aInteraction)
        : Interaction(aInteraction.get()), Scope(std::move(aInteraction))
    {
    }
};

} // namespace kalmora::test
