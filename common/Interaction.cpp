#include "common/Interaction.h"

#include <atomic>

#include <QDebug>
#include <QThread>

#include <exception>

#include <map>

TModalResult ModalResultOf(TMsgDlgBtn aButton)
{
    static const std::map<TMsgDlgBtn, TModalResult> results = {
        {mbYes, mrYes},       {mbNo, mrNo},           {mbOK, mrOk},     {mbCancel, mrCancel},
        {mbAbort, mrAbort},   {mbRetry, mrRetry},     {mbIgnore, mrIgnore}, {mbAll, mrAll},
        {mbNoToAll, mrNoToAll}, {mbYesToAll, mrYesToAll}, {mbHelp, mrHelp}, {mbClose, mrClose},
    };
    return results.at(aButton);
}

namespace {

class TLoggedProgress : public IProgress {
public:
    void SetCaption(const QString &, const QString &) override {}
    void SetMax(int) override {}
    void Update(int, const QString &) override {}
    bool Aborted() const override { return false; }
};

std::unique_ptr<IInteraction> &installed()
{
    static std::unique_ptr<IInteraction> interaction = std::make_unique<TUnattendedInteraction>();
    return interaction;
}

} // namespace

int TUnattendedInteraction::DefaultAnswer(const TMsgDlgButtons &aButtons)
{
    if (aButtons.empty() || aButtons.count(mbYes))
        return mrYes;
    if (aButtons.count(mbOK))
        return mrOk;
    return ModalResultOf(*aButtons.begin());
}

void TUnattendedInteraction::Message(TMessageKind aKind, const QString &aTitle, const QString &aText, int)
{
    switch (aKind) {
    case TMessageKind::Info:
        qInfo().noquote() << aTitle + QStringLiteral(": ") + aText;
        break;
    case TMessageKind::Warning:
    case TMessageKind::Error:
        qWarning().noquote() << aTitle + QStringLiteral(": ") + aText;
        break;
    }
}

int TUnattendedInteraction::Ask(const QString &aTitle, const QString &aText, const TMsgDlgButtons &aButtons,
                                const QStringList &, TMsgDlgBtn)
{
    const int answer = DefaultAnswer(aButtons);
    qInfo().noquote() << aTitle + QStringLiteral(": ") + aText + QStringLiteral(" → %1").arg(answer);
    return answer;
}

bool TUnattendedInteraction::Input(const QString &, const QString &, QString &) { return true; }

bool TUnattendedInteraction::ChooseSaveFile(const QString &, const QString &, const QString &, const QString &,
                                            QString &)
{
    return true;
}

std::unique_ptr<IProgress> TUnattendedInteraction::BeginProgress(const QString &aCaption, const QString &aInfo, int,
                                                                 bool)
{
    qInfo().noquote() << aCaption + QStringLiteral(": ") + aInfo;
    return std::make_unique<TLoggedProgress>();
}

void TUnattendedInteraction::Notify(const TNotification &aNotification)
{
    qInfo().noquote() << aNotification.Title + QStringLiteral(": ") + aNotification.Text;
}

void TUnattendedInteraction::RunJob(const QString &aCaption, const QString &aInfo, int aMax, bool aAbortable,
                                    const std::function<void(IProgress &)> &aWork)
{
    const std::unique_ptr<IProgress> progress = BeginProgress(aCaption, aInfo, aMax, aAbortable);
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            aWork(*progress);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    worker->start();
    worker->wait();
    if (failure)
        std::rethrow_exception(failure);
}

namespace Tools {

IInteraction &Interaction() { return *installed(); }

namespace {
std::atomic<bool> programThreadWaiting{false};
}

void SetProgramThreadWaiting(bool aWaiting) { programThreadWaiting = aWaiting; }

bool ProgramThreadWaiting() { return programThreadWaiting; }

std::unique_ptr<IInteraction> InstallInteraction(std::unique_ptr<IInteraction> aInteraction)
{
    std::unique_ptr<IInteraction> former = std::move(installed());
    installed() = aInteraction ? std::move(aInteraction) : std::make_unique<TUnattendedInteraction>();
    return former;
}

} // namespace Tools
