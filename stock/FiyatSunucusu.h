#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "common/BlockingHttp.h"

// The maker's file server of the official price lists and reference lists.
// A file counts only when it came whole: status 200 and the MD5 that the
// server publishes for it ("md5.php?filename=…"). A digest that does not
// match is fetched again a bounded number of times, then the file fails.
class TFiyatSunucusu {
public:
    // aAdres: scheme, host and port of the server (a setting).
    explicit TFiyatSunucusu(QUrl aAdres, int aDenemeSayisi = 3, int aZamanAsimiMs = 30000);

    // The key of the server's address in the program settings
    // (Set/ProgramAyar.ini), beside the other service addresses.
    static const QString AdresAyari; // "FiyatSunucuAdresi"
    // The address from the settings; raises with a clear message when it is
    // missing or is not an http(s) address. There is no built-in default.
    static QUrl AyarliAdres();

    // aYol is relative to this year's folder ("yenioto/181.fiy",
    // "renklireceteliste.txt"). None when the server has no such file (404);
    // raises for every other failure.
    std::optional<QByteArray> DogrulanmisIndir(const QString &aYol) const;
    // A file the server publishes no digest for (the address list, the
    // EK-2D file): only a complete 200 answer counts. None on 404; raises
    // for every other answer.
    std::optional<QByteArray> Indir(const QString &aYol) const;
    // The same for a long download behind a progress window: aIlerleme gets
    // (received, announced or -1), aDurdur true breaks it off (EAbort).
    std::optional<QByteArray> Indir(const QString &aYol, const std::function<bool()> &aDurdur,
                                    const std::function<void(qint64, qint64)> &aIlerleme) const;
    // The published digest, 32 upper-case hexadecimal digits; raises when
    // the answer holds none.
    QString Md5(const QString &aYol) const;
    static QString Md5Of(const QByteArray &aIcerik);

private:
    Tools::THttpAnswer Getir(const QString &aYol, Tools::THttpOptions aSecenekler = {}) const;
    static QString Neden(const Tools::THttpAnswer &aCevap);
    QUrl Adres(const QString &aYolVeSorgu) const;
    QUrl FAdres;
    int FDenemeSayisi;
    int FZamanAsimiMs;
};
