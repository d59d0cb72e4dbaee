#pragma once

// Uploads files over SFTP (libssh). The server's host key is recorded in a
// known-hosts file the first time the host is seen and must match it at every
// later connection; a changed key is refused before any credential is sent.
// Every network step is bounded by the time-out.

#include <QString>

#include <memory>

struct TSftpAyarlari {
    QString Sunucu;
    quint16 Port = 22;
    QString Kullanici;
    QString Sifre;          // password authentication when set
    QString AnahtarDosyasi; // else a private key file (OpenSSH format)
    QString HostKeyDosyasi; // the known-hosts file that keeps the server's key
    int ZamanAsimiSn = 30;
};

class TSftpIstemcisi {
public:
    explicit TSftpIstemcisi(TSftpAyarlari aAyarlar);
    ~TSftpIstemcisi();
    TSftpIstemcisi(const TSftpIstemcisi &) = delete;
    TSftpIstemcisi &operator=(const TSftpIstemcisi &) = delete;

    // Connects, checks the host key and logs in; raises Exception with a
    // Turkish text. Called by Gonder when not connected yet.
    void Baglan();
    // Writes the local file to aUzakYol (replacing it); raises on failure
    // and removes a partly written remote file.
    void Gonder(const QString &aYerelDosya, const QString &aUzakYol);

private:
    struct Oturum;
    TSftpAyarlari FAyarlar;
    std::unique_ptr<Oturum> FOturum;
};
