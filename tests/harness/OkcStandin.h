#pragma once

// The retail tests' cash register: a copy of the stand-in program
// (kalmora_okc_standin, OkcStandin.cpp) under a name of the test's own, so
// that test programs running at once never see each other's, set up as the
// program's service program. The test program defines
// KALMORA_OKC_STANDIN as the stand-in's path.

#include "common/ToolsSettings.h"
#include "common/ToolsVersion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QThread>

namespace kalmora::test {

class TOkcStandin {
public:
    // aOkcKlasoru: the cash-register folder (the stand-in's working folder);
    // aDegisimKlasoru: the exchange folder.
    TOkcStandin(const QString &aAd, const QString &aOkcKlasoru, const QString &aDegisimKlasoru)
        : FAd(aAd), FKlasor(aOkcKlasoru), FDegisim(aDegisimKlasoru)
    {
        QDir().mkpath(FKlasor);
        QDir().mkpath(FDegisim);
        FKomut = FKlasor + FAd;
        // One left running by an earlier run that ended early goes first.
        if (Calisiyor())
            Kapat();
        QFile::remove(FKlasor + QStringLiteral("okc-standin.ini"));
        QFile::remove(FKomut);
        QFile::copy(QStringLiteral(KALMORA_OKC_STANDIN), FKomut);
        QFile(FKomut).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Tools::WriteProgramAyarIni(QStringLiteral("OkcServisProgrami"), FAd);
        Tools::WriteProgramAyarIni(QStringLiteral("OkcServisKomutu"), FKomut);
        Ayarla(QStringLiteral("Klasor"), FDegisim);
    }
    ~TOkcStandin() { Kapat(); }
    TOkcStandin(const TOkcStandin &) = delete;
    TOkcStandin &operator=(const TOkcStandin &) = delete;

    void Ayarla(const QString &aAnahtar, const QString &aDeger)
    {
        QSettings s(FKlasor + QStringLiteral("okc-standin.ini"), QSettings::IniFormat);
        s.setValue(QStringLiteral("Ayar/") + aAnahtar, aDeger);
        s.sync();
    }
    bool Calisiyor() const { return Tools::UygulamaAcikMi(FAd); }
    // Lets an answer written in two halves ("Parcali") go on to its second.
    void Devam()
    {
        QFile f(FKlasor + QStringLiteral("devam"));
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
    // Stops the stand-in and waits (a few seconds at most) until it is gone.
    bool Kapat()
    {
        QFile f(FKlasor + QStringLiteral("kapat"));
        if (f.open(QIODevice::WriteOnly))
            f.close();
        QElapsedTimer t;
        t.start();
        while (Calisiyor() && t.elapsed() < 10000)
            QThread::msleep(20);
        QFile::remove(FKlasor + QStringLiteral("kapat"));
        return !Calisiyor();
    }
    // The names of the requests it read, in order.
    QStringList Okunanlar() const
    {
        QFile f(FDegisim + QStringLiteral("okunan.log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QByteArray Okunan(const QString &aAd) const
    {
        QFile f(FDegisim + QStringLiteral("okunan/") + aAd);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    const QString &Komut() const { return FKomut; }

private:
    QString FAd;
    QString FKlasor;
    QString FDegisim;
    QString FKomut;
};

} // namespace kalmora::test
