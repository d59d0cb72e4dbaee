#include "main/EkProgramIndirme.h"

#include "common/BlockingHttp.h"
#include "common/ToolsSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSslConfiguration>

TEkProgramIndirme::TEkProgramIndirme(QUrl aArsivAdresi, int aZamanAsimiMs)
    : FAdres(std::move(aArsivAdresi)), FZamanAsimiMs(aZamanAsimiMs),
      FCalistirici([](const QString &aProgram) { return QProcess::startDetached(aProgram, {}); })
{
}

TEkProgramIndirme::TSonuc TEkProgramIndirme::Indir(const QString &aArsivYolu, const QString &aHedefKlasor,
                                                   const QString &aProgram)
{
    const auto getir = [this](const QUrl &aAdres) {
        QNetworkRequest istek(aAdres);
        istek.setMaximumRedirectsAllowed(5);
        // Never follow a redirect from https down to plain http.
        istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        if (!FSertifikalar.isEmpty()) {
            QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
            ssl.addCaCertificates(FSertifikalar);
            istek.setSslConfiguration(ssl);
        }
        Tools::THttpOptions secenekler;
        secenekler.TimeoutMs = FZamanAsimiMs;
        // A program's archive, not a service's answer: a bound of its own.
        secenekler.MaxBytes = EnBuyukArsiv;
        return Tools::BlockingHttp(istek, "GET", {}, secenekler);
    };
    const QString ad = QFileInfo(aArsivYolu).fileName();
    TSonuc r;
    const Tools::THttpAnswer arsiv = getir(FAdres);
    if (!arsiv.Ok() || arsiv.Status != 200) {
        r.Hata = QStringLiteral("Dosya indirilemedi");
        return r;
    }
    QDir().mkpath(QFileInfo(aArsivYolu).absolutePath());
    QSaveFile f(aArsivYolu);
    if (!f.open(QIODevice::WriteOnly) || f.write(arsiv.Body) != arsiv.Body.size() || !f.commit()) {
        r.Hata = QStringLiteral("Dosya indirilemedi");
        return r;
    }
    r.Indirildi = true;

    // Certificate errors already failed the request above; a plain address cannot be verified at all.
    if (FAdres.scheme() != QLatin1String("https")) {
        r.Hata = QStringLiteral("%1 güvenli (https) bir bağlantıdan gelmedi; açılmadı ve çalıştırılmadı. "
                                "Dosya %2 konumunda duruyor.")
                     .arg(ad, aArsivYolu);
        return r;
    }
    QUrl ozetAdresi(FAdres);
    ozetAdresi.setPath(FAdres.path() + QStringLiteral(".md5"));
    const Tools::THttpAnswer ozet = getir(ozetAdresi);
    const QString beklenen = QString::fromLatin1(ozet.Body).section(QLatin1Char('\n'), 0, 0).trimmed().toUpper();
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]{32}$"));
    const QString gelen =
        QString::fromLatin1(QCryptographicHash::hash(arsiv.Body, QCryptographicHash::Md5).toHex().toUpper());
    if (!ozet.Ok() || ozet.Status != 200 || !hex.match(beklenen).hasMatch() || beklenen != gelen) {
        r.Hata = QStringLiteral("%1 doğrulanamadı (MD5 özeti tutmadı); açılmadı ve çalıştırılmadı. "
                                "Dosya %2 konumunda duruyor.")
                     .arg(ad, aArsivYolu);
        return r;
    }
    // ExtractZipFile refuses entries outside the folder and tells the user itself.
    if (!Tools::ExtractZipFile(aArsivYolu, aHedefKlasor)) {
        r.Hata = QStringLiteral("%1 açılamadı; hiçbir şey çalıştırılmadı.").arg(ad);
        return r;
    }
    r.Acildi = true;
    QFile::remove(aArsivYolu);
    const QString program = QDir(aHedefKlasor).filePath(aProgram);
    if (!aProgram.isEmpty() && QFile::exists(program))
        r.Calistirildi = FCalistirici(program);
    return r;
}
