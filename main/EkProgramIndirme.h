#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <functional>

// A companion program from the maker's download server: the archive comes
// over HTTPS with a verified certificate and must match the digest published
// beside it ("<address>.md5", its first line 32 hexadecimal digits); only then
// is it extracted (every entry inside the target folder) and its program
// started. Otherwise the downloaded archive is kept as it is, nothing is
// started, and the result says why.
class TEkProgramIndirme {
public:
    struct TSonuc {
        bool Indirildi = false;    // the archive is on disk
        bool Acildi = false;       // verified and extracted
        bool Calistirildi = false;
        QString Hata; // Turkish text for the user; empty when all went well
    };

    // The largest archive taken (held in memory until it is written).
    static constexpr qint64 EnBuyukArsiv = 512LL * 1024 * 1024;

    explicit TEkProgramIndirme(QUrl aArsivAdresi, int aZamanAsimiMs = 120000);
    // Certificate authorities trusted besides the system's (a private server).
    void SetGuvenilenSertifikalar(QList<QSslCertificate> aSertifikalar) { FSertifikalar = std::move(aSertifikalar); }
    // Starts the program; QProcess::startDetached unless replaced.
    void SetCalistirici(std::function<bool(const QString &)> aCalistirici) { FCalistirici = std::move(aCalistirici); }

    // The archive into aArsivYolu, extracted into aHedefKlasor; aProgram (a
    // name inside the target folder, may be empty) started when it is there.
    // The archive is removed after a successful extraction.
    TSonuc Indir(const QString &aArsivYolu, const QString &aHedefKlasor, const QString &aProgram);

private:
    QUrl FAdres;
    int FZamanAsimiMs;
    QList<QSslCertificate> FSertifikalar;
    std::function<bool(const QString &)> FCalistirici;
};
