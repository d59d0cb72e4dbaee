#pragma once

#include <QByteArray>
#include <QString>

// Sending a printout by e-mail over SMTP (libcurl). STARTTLS is asked for by
// default and the server's certificate checked; the password is kept in the
// program settings protected by this computer's key and never sent without
// TLS (no security together with a user name is refused).
struct TRaporMailAyarlari {
    enum class TGuvenlik { StartTls = 0, Ssl = 1, Yok = 2 };
    QString Sunucu;
    int Port = 587;
    QString Kullanici;
    QString Sifre;
    QString Gonderen;
    TGuvenlik Guvenlik = TGuvenlik::StartTls;
    QByteArray GuvenilenSertifikalar; // PEM; empty: the system's
    int ZamanAsimiSn = 60;

    // From the program settings "RaporMailSunucu", "RaporMailPort",
    // "RaporMailKullanici", "RaporMailSifre", "RaporMailGonderen" and
    // "RaporMailGuvenlik"; a password found in plain is protected at once.
    static TRaporMailAyarlari ProgramAyarlarindan();
    // Stores the settings, the password protected.
    void ProgramAyarlarinaYaz() const;
};

namespace RaporMail {

// Raises Exception with the server's or the connection's reason.
void Gonder(const TRaporMailAyarlari &aAyarlar, const QString &aAlici, const QString &aKonu, const QString &aMetin,
            const QString &aEkAdi, const QByteArray &aEk);

} // namespace RaporMail
