#include "sgk/web/SayfaKoprusu.h"

#include "common/ApplicationExceptions.h"
#include "sgk/SayfaGoruntusu.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

// Listens in capture so the page's handlers cannot hide an event from us.
const char *const kDinleyici = R"JS(
(function () {
  if (window.__kalmoraKopru) return;
  window.__kalmoraKopru = true;
  new QWebChannel(qt.webChannelTransport, function (kanal) {
    var k = kanal.objects.kopru;
    var metin = function (e) { return String(e.id || ''); };
    document.addEventListener('keyup', function (e) {
      var t = e.target;
      if (!t || !t.id) return;
      var ad = (t.tagName || '').toUpperCase();
      if (ad !== 'INPUT' && ad !== 'TEXTAREA') return;
      k.tusBirakildi(metin(t), String(t.value || ''));
    }, true);
    document.addEventListener('keydown', function (e) {
      if (e.ctrlKey && !e.altKey && (e.key === 'v' || e.key === 'V')) {
        var a = document.activeElement;
        k.yapistir(a && a.id ? String(a.id) : '');
      }
    }, true);
    document.addEventListener('click', function (e) {
      var t = e.target;
      while (t && t.nodeType !== 1) t = t.parentNode;
      if (!t) return;
      var yazi = String(t.innerText || t.value || '').trim();
      if (yazi.length > 200) yazi = yazi.substring(0, 200);
      var sinif = typeof t.className === 'string' ? t.className : '';
      var idler = window.__kalmoraGoruntuIdleri;
      var kimlik = metin(t);
      if (window.__kalmoraGoruntu && (!idler || idler.some(function (p) { return kimlik.indexOf(p) >= 0; })))
        k.tiklandiGoruntu(metin(t), yazi, sinif, String(t.getAttribute('name') || ''), String(window.__kalmoraGoruntu()));
      else
        k.tiklandi(metin(t), yazi, sinif, String(t.getAttribute('name') || ''));
    }, true);
    k.hazir();
  });
})();
)JS";

QString KanalBetigi()
{
    QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Sayfa köprüsü kurulamadı: qwebchannel.js bulunamadı."));
    return QString::fromUtf8(f.readAll());
}

} // namespace

TSayfaKoprusu::TSayfaKoprusu(QWebEnginePage *aPage, QObject *aParent) : TSayfaKoprusu(aPage, false, aParent) {}

TSayfaKoprusu::TSayfaKoprusu(QWebEnginePage *aPage, bool aGoruntuIle, QObject *aParent)
    : TSayfaKoprusu(aPage, aGoruntuIle, nullptr, aParent)
{
}

TSayfaKoprusu::TSayfaKoprusu(QWebEnginePage *aPage, const QStringList &aGoruntuluIdler, QObject *aParent)
    : TSayfaKoprusu(aPage, true, &aGoruntuluIdler, aParent)
{
}

TSayfaKoprusu::TSayfaKoprusu(QWebEnginePage *aPage, bool aGoruntuIle, const QStringList *aGoruntuluIdler, QObject *aParent)
    : QObject(aParent ? aParent : aPage), FKanal(new QWebChannel(this))
{
    FKanal->registerObject(QStringLiteral("kopru"), this);
    aPage->setWebChannel(FKanal, QWebEngineScript::ApplicationWorld);
    QWebEngineScript s;
    s.setName(QStringLiteral("kalmora-sayfa-koprusu"));
    s.setWorldId(QWebEngineScript::ApplicationWorld);
    s.setInjectionPoint(QWebEngineScript::DocumentReady);
    s.setRunsOnSubFrames(false);
    // The snapshot is taken in our world too: the page's scripts cannot
    // answer in its place.
    QString goruntu = aGoruntuIle ? QStringLiteral("window.__kalmoraGoruntu = function () { return %1; };\n").arg(SayfaGoruntusuBetigi())
                                  : QString();
    if (aGoruntuIle && aGoruntuluIdler)
        goruntu += QStringLiteral("window.__kalmoraGoruntuIdleri = %1;\n")
                       .arg(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(*aGoruntuluIdler)).toJson(QJsonDocument::Compact)));
    s.setSourceCode(KanalBetigi() + QLatin1Char('\n') + goruntu + QString::fromUtf8(kDinleyici));
    aPage->scripts().insert(s);
}

TSayfaKoprusu::~TSayfaKoprusu() = default;

void TSayfaKoprusu::tusBirakildi(const QString &aId, const QString &aDeger)
{
    Q_EMIT TusBirakildi(aId, aDeger);
}

void TSayfaKoprusu::tiklandi(const QString &aId, const QString &aMetin, const QString &aSinif, const QString &aAd)
{
    Q_EMIT Tiklandi(aId, aMetin.left(200), aSinif, aAd);
}

void TSayfaKoprusu::tiklandiGoruntu(const QString &aId, const QString &aMetin, const QString &aSinif, const QString &aAd,
                                    const QString &aGoruntu)
{
    Q_EMIT Tiklandi(aId, aMetin.left(200), aSinif, aAd);
    Q_EMIT TiklandiGoruntu(aId, aMetin.left(200), aSinif, aAd, aGoruntu);
}

void TSayfaKoprusu::yapistir(const QString &aOdakId)
{
    Q_EMIT Yapistir(aOdakId);
}

void TSayfaKoprusu::hazir()
{
    Q_EMIT Hazir();
}
