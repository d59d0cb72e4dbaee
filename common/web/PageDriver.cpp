#include "common/web/PageDriver.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsJavaScript.h"
#include "common/web/ToolsCookies.h"

#include <QJsonDocument>
#include <QLocale>
#include <QWebEngineView>

#include <cmath>

struct TPageChain::TStep {
    enum class TKind { Load, WaitForLoad, Element, Text, Condition, Script, Action, Work };
    TKind Kind = TKind::Work;
    QString Name;
    QUrl Url;
    QString Selector;
    QString Text;
    QString Script;
    TCondition Condition;
    TAnswer Answer;
    TWork Work;
    QWebEnginePage::WebAction WebAction = QWebEnginePage::NoWebAction;
    int TimeoutMs = 0;
};

using TKind = TPageChain::TStep::TKind;

namespace {

// How often a waiting step looks at the page again.
constexpr int kPollMs = 100;
// A look whose answer is this late was lost with the document it went to.
constexpr qint64 kLostProbeMs = 1000;

// A script that throws answers with this object, so that a failure is told
// apart from a script whose value is null.
const QString kFailureKey = QStringLiteral("__kalmoraScriptFailed__");

QString wrapped(const QString &script)
{
    // The completion value of a try statement is that of its block, so the
    // script's last value passes through unchanged.
    return QStringLiteral("try {\n%1\n} catch (kalmoraError) { ({ \"%2\": String(kalmoraError) }) }")
        .arg(script, kFailureKey);
}

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("null");
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool isFailure(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap && value.toMap().contains(kFailureKey);
}

QString resultText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return QStringLiteral("null");
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::QVariantMap:
        if (isFailure(value))
            return {};
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    case QMetaType::QVariantList:
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    default:
        return {};
    }
}

// The look of a waiting step: true once it holds; a bad selector answers the failure object.
QString probeScript(const TPageChain::TStep &step)
{
    const QString body = step.Kind == TKind::Element
        ? QStringLiteral("return document.querySelector(\"%1\") !== null;").arg(Tools::JsStringContent(step.Selector))
        : QStringLiteral("var s = \"%1\"; var e = s ? document.querySelector(s) : document.body; if (!e) return false; "
                         "var x = e.innerText; if (typeof x !== \"string\") x = e.textContent || \"\"; "
                         "return x.indexOf(\"%2\") >= 0;")
              .arg(Tools::JsStringContent(step.Selector), Tools::JsStringContent(step.Text));
    return QStringLiteral("(function () { try { %1 } catch (e) { return { \"%2\": String(e) }; } })()")
        .arg(body, kFailureKey);
}

std::shared_ptr<TPageChain::TStep> step(TKind kind, const QString &name)
{
    auto s = std::make_shared<TPageChain::TStep>();
    s->Kind = kind;
    s->Name = name;
    return s;
}

} // namespace

// ---- the chain ------------------------------------------------------------------------

TPageChain::TPageChain() = default;
TPageChain::~TPageChain() = default;
TPageChain::TPageChain(TPageChain &&) noexcept = default;
TPageChain &TPageChain::operator=(TPageChain &&) noexcept = default;

TPageChain &TPageChain::Add(std::shared_ptr<TStep> aStep)
{
    FSteps.push_back(std::move(aStep));
    return *this;
}

TPageChain &TPageChain::Load(const QUrl &aUrl)
{
    auto s = step(TKind::Load, QStringLiteral("sayfa yüklemesi"));
    s->Url = aUrl;
    return Add(std::move(s));
}

TPageChain &TPageChain::WaitForLoad()
{
    return Add(step(TKind::WaitForLoad, QStringLiteral("sayfa yüklemesi")));
}

TPageChain &TPageChain::WaitForElement(const QString &aSelector)
{
    auto s = step(TKind::Element, QStringLiteral("\"%1\" öğesi").arg(aSelector));
    s->Selector = aSelector;
    return Add(std::move(s));
}

TPageChain &TPageChain::WaitForText(const QString &aText, const QString &aSelector)
{
    auto s = step(TKind::Text, QStringLiteral("\"%1\" metni").arg(aText));
    s->Text = aText;
    s->Selector = aSelector;
    return Add(std::move(s));
}

TPageChain &TPageChain::WaitUntil(TCondition aCondition)
{
    auto s = step(TKind::Condition, QStringLiteral("koşul"));
    s->Condition = std::move(aCondition);
    return Add(std::move(s));
}

TPageChain &TPageChain::Run(const QString &aScript, TAnswer aAnswer)
{
    auto s = step(TKind::Script, QStringLiteral("sayfa betiği"));
    s->Script = aScript;
    s->Answer = std::move(aAnswer);
    return Add(std::move(s));
}

TPageChain &TPageChain::Action(QWebEnginePage::WebAction aAction)
{
    auto s = step(TKind::Action, QStringLiteral("sayfa komutu"));
    s->WebAction = aAction;
    return Add(std::move(s));
}

TPageChain &TPageChain::Do(TWork aWork)
{
    auto s = step(TKind::Work, QStringLiteral("işlem"));
    s->Work = std::move(aWork);
    return Add(std::move(s));
}

TPageChain &TPageChain::Named(const QString &aStep)
{
    if (!FSteps.empty())
        FSteps.back()->Name = aStep;
    return *this;
}

TPageChain &TPageChain::Within(int aMilliseconds)
{
    if (!FSteps.empty())
        FSteps.back()->TimeoutMs = std::max(1, aMilliseconds);
    return *this;
}

TPageChain &TPageChain::OnDone(TDone aDone)
{
    FDone = std::move(aDone);
    return *this;
}

TPageChain &TPageChain::OnFailed(TFailed aFailed)
{
    FFailed = std::move(aFailed);
    return *this;
}

// ---- the driver -----------------------------------------------------------------------

TPageDriver::TPageDriver(QWebEngineView *aView, QObject *aParent)
    : QObject(aParent ? aParent : aView), FView(aView)
{
    FClock.start();
    FDeadline.setSingleShot(true);
    // A coarse timer may fire up to 5 % early: a step gets at least its bound.
    FDeadline.setTimerType(Qt::PreciseTimer);
    FPoll.setInterval(kPollMs);
    connect(&FDeadline, &QTimer::timeout, this, [this] {
        if (FRunning)
            Fail(QStringLiteral("Sayfa beklenirken süre doldu: %1").arg(CurrentStep()));
    });
    connect(&FPoll, &QTimer::timeout, this, &TPageDriver::Probe);
    if (aView) {
        // The earlier the profile's cookies are followed, the fewer are missed.
        Tools::WatchExplorerCookies(aView);
        connect(aView, &QWebEngineView::loadFinished, this, &TPageDriver::PageLoaded);
        connect(aView, &QObject::destroyed, this, &TPageDriver::Cancel);
    }
}

TPageDriver::~TPageDriver() = default;

void TPageDriver::SetTimeoutMs(int aMilliseconds)
{
    FTimeoutMs = std::max(1, aMilliseconds);
}

QString TPageDriver::CurrentStep() const
{
    return FRunning && FCurrent ? FCurrent->Name : QString();
}

void TPageDriver::Start(TPageChain aChain)
{
    Cancel();
    FSteps = std::move(aChain.FSteps);
    FDone = std::move(aChain.FDone);
    FFailed = std::move(aChain.FFailed);
    FRunning = true;
    FLoadsAtStart = FLoads;
    const quint64 run = FRun;
    QMetaObject::invokeMethod(this, [this, run] { Advance(run); }, Qt::QueuedConnection);
}

void TPageDriver::Run(const QString &aScript, TPageChain::TAnswer aAnswer, TPageChain::TFailed aFailed)
{
    TPageChain chain;
    chain.Run(aScript, std::move(aAnswer)).OnFailed(std::move(aFailed));
    Start(std::move(chain));
}

void TPageDriver::Cancel()
{
    Reset();
}

void TPageDriver::Reset()
{
    FRunning = false;
    ++FRun;
    ++FSerial;
    FDeadline.stop();
    FPoll.stop();
    FProbing = false;
    // Taken out first: a closure's end may reach this driver again.
    auto steps = std::move(FSteps);
    FSteps.clear();
    auto current = std::move(FCurrent);
    auto done = std::move(FDone);
    auto failed = std::move(FFailed);
    FDone = {};
    FFailed = {};
}

void TPageDriver::Advance(quint64 aRun)
{
    const QPointer<TPageDriver> self(this);
    while (self && FRunning && FRun == aRun) {
        if (FSteps.empty()) {
            Finish();
            return;
        }
        FCurrent = FSteps.front();
        FSteps.pop_front();
        ++FSerial;
        FLoadsBefore = FLoadsAtStart;
        FLoadsAtStart = FLoads;
        if (!StartStep())
            return;
    }
}

bool TPageDriver::StartStep()
{
    const TStepPtr s = FCurrent; // lives while its work runs, whatever the work does to the chain
    FDeadline.stop();
    FPoll.stop();
    FProbing = false;
    QWebEnginePage *page = FView ? FView->page() : nullptr;
    if (!page && s->Kind != TKind::Work && s->Kind != TKind::Condition) {
        Fail(QStringLiteral("Sayfa açık değil: %1").arg(s->Name));
        return false;
    }
    switch (s->Kind) {
    case TKind::Work: {
        TPageChain next;
        if (s->Work && !Guarded([&] { s->Work(next); }))
            return false;
        FSteps.insert(FSteps.begin(), next.FSteps.begin(), next.FSteps.end());
        return true;
    }
    case TKind::Action:
        page->triggerAction(s->WebAction);
        return true;
    case TKind::Condition: {
        bool held = false;
        if (!Guarded([&] { held = s->Condition && s->Condition(); }))
            return false;
        if (held)
            return true;
        break;
    }
    case TKind::Load:
        FView->setUrl(s->Url);
        break;
    case TKind::WaitForLoad:
        if (LoadDone())
            return true;
        break;
    case TKind::Element:
    case TKind::Text:
        Probe();
        break;
    case TKind::Script:
        RunScript(wrapped(s->Script), &TPageDriver::ScriptAnswered);
        break;
    }
    FDeadline.start(s->TimeoutMs > 0 ? s->TimeoutMs : FTimeoutMs);
    if (s->Kind == TKind::Element || s->Kind == TKind::Text || s->Kind == TKind::Condition)
        FPoll.start();
    return false;
}

bool TPageDriver::LoadDone() const
{
    if (!FCurrent)
        return false;
    if (FCurrent->Kind == TKind::Load)
        return FLoads > FLoadsAtStart;
    return FCurrent->Kind == TKind::WaitForLoad && FLoads > FLoadsBefore;
}

void TPageDriver::Complete(quint64 aSerial)
{
    if (!FRunning || aSerial != FSerial)
        return;
    FDeadline.stop();
    FPoll.stop();
    FProbing = false;
    Advance(FRun);
}

bool TPageDriver::Guarded(const std::function<void()> &aCall)
{
    const QPointer<TPageDriver> self(this);
    const quint64 run = FRun;
    const QString stepName = CurrentStep();
    auto fail = [&](const QString &message, bool aborted) {
        if (self && FRunning && FRun == run)
            Fail(message.isEmpty() && !aborted ? QStringLiteral("Sayfa işlemi yapılamadı: %1").arg(stepName) : message,
                 aborted);
    };
    try {
        aCall();
    } catch (const EAbort &e) {
        fail(e.Message(), true);
        return false;
    } catch (const Exception &e) {
        fail(e.Message(), false);
        return false;
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()), false);
        return false;
    } catch (...) {
        fail(QString(), false);
        return false;
    }
    return self && FRunning && FRun == run;
}

void TPageDriver::Fail(const QString &aMessage, bool aAborted)
{
    const TPageFailure failure{CurrentStep(), aMessage, aAborted};
    const TStepPtr keep = FCurrent;
    TPageChain::TFailed failed = std::move(FFailed);
    Reset();
    const QPointer<TPageDriver> self(this);
    if (failed) {
        try {
            failed(failure);
        } catch (const std::exception &e) {
            qWarning("TPageDriver: the failure handler raised: %s", e.what());
        } catch (...) {
            qWarning("TPageDriver: the failure handler raised");
        }
    }
    if (self)
        emit Failed(failure.Step, failure.Message);
}

void TPageDriver::Finish()
{
    TPageChain::TDone done = std::move(FDone);
    Reset();
    const QPointer<TPageDriver> self(this);
    if (done) {
        try {
            done();
        } catch (const std::exception &e) {
            qWarning("TPageDriver: the completion handler raised: %s", e.what());
        } catch (...) {
            qWarning("TPageDriver: the completion handler raised");
        }
    }
    if (self)
        emit Finished();
}

void TPageDriver::RunScript(const QString &aScript, void (TPageDriver::*aAnswer)(quint64, const QVariant &))
{
    QWebEnginePage *page = FView ? FView->page() : nullptr;
    if (!page)
        return;
    const QPointer<TPageDriver> self(this);
    const quint64 serial = FSerial;
    page->runJavaScript(aScript, [self, serial, aAnswer](const QVariant &aValue) {
        // Handled from the event loop, not inside the engine's callback: the
        // engine also answers this way while the page is being destroyed.
        if (self)
            QMetaObject::invokeMethod(
                self.data(), [self, serial, aAnswer, aValue] { (self.data()->*aAnswer)(serial, aValue); },
                Qt::QueuedConnection);
    });
}

void TPageDriver::Probe()
{
    if (!FRunning || !FCurrent)
        return;
    if (FCurrent->Kind == TKind::Condition) {
        const TStepPtr s = FCurrent;
        const quint64 serial = FSerial;
        bool held = false;
        if (Guarded([&] { held = s->Condition && s->Condition(); }) && held)
            Complete(serial);
        return;
    }
    if (FCurrent->Kind != TKind::Element && FCurrent->Kind != TKind::Text)
        return;
    const qint64 now = FClock.elapsed();
    if (FProbing && now - FProbeSentAt < kLostProbeMs)
        return;
    FProbing = true;
    FProbeSentAt = now;
    RunScript(probeScript(*FCurrent), &TPageDriver::ProbeAnswered);
}

void TPageDriver::ProbeAnswered(quint64 aSerial, const QVariant &aValue)
{
    if (!FRunning || aSerial != FSerial)
        return;
    FProbing = false;
    if (isFailure(aValue)) {
        Fail(QStringLiteral("Sayfa betiği hata verdi: %1 (%2)")
                 .arg(CurrentStep(), aValue.toMap().value(kFailureKey).toString()));
        return;
    }
    if (aValue.typeId() == QMetaType::Bool && aValue.toBool())
        Complete(aSerial);
}

void TPageDriver::ScriptAnswered(quint64 aSerial, const QVariant &aValue)
{
    if (!FRunning || aSerial != FSerial)
        return;
    FDeadline.stop();
    const TStepPtr s = FCurrent;
    if (s->Answer) {
        const QString text = resultText(aValue);
        if (!Guarded([&] { s->Answer(text); }))
            return;
    }
    Complete(aSerial);
}

void TPageDriver::PageLoaded(bool aOk)
{
    if (aOk)
        ++FLoads;
    if (!FRunning || !FCurrent)
        return;
    switch (FCurrent->Kind) {
    case TKind::Load:
    case TKind::WaitForLoad:
        if (LoadDone())
            Complete(FSerial);
        break;
    case TKind::Element:
    case TKind::Text:
        // The new document answers at once; a look sent to the old one may never.
        FProbing = false;
        Probe();
        break;
    default:
        break;
    }
}
