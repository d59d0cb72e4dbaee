#pragma once

// The IMS sell-out job of the start-up: asks the maker's web service whether
// the pharmacy takes part, has the product service write the due daily and
// monthly files and uploads them over SFTP, daily files first, each in the
// order listed. A file that reached the server is deleted here and advances
// the last day or month sent; the first failure ends the run and leaves the
// rest on disk for a later start.

#include "common/Hook.h"
#include "main/SftpIstemcisi.h"

#include <QString>

#include <atomic>
#include <functional>

class TBStringList;
class TEczaneParametreleri;
namespace kalmora::orm {
class ObjectManager;
}

struct TImsAyarlari {
    QString WebServisAdresi; // the maker's web service, e.g. "https://servis.example"
    QString MusteriNo;       // the pharmacy's customer number at the maker
    TSftpAyarlari Sftp;
    QString UzakKlasor = QStringLiteral("/"); // where the files go on the server
    int HttpZamanAsimiMs = 15000;

    // From Set/ProgramAyar.ini (the customer number from the deployment
    // settings); the server's key is kept in the data folder.
    static TImsAyarlari FromProgramSettings();
    // "IMSSftpSifre" of the program settings, stored protected by this
    // computer's key (a plain value is protected on its first reading).
    static QString SftpSifresi();
};

class TImsGonderim {
public:
    // The services work on aManager when given, else on the program's
    // connection. With aDur, no further file is sent once it is set.
    explicit TImsGonderim(TImsAyarlari aAyarlar, kalmora::orm::ObjectManager *aManager = nullptr,
                          const std::atomic<bool> *aDur = nullptr);

    // Fills the login job "IMSKontrol": the whole job on the background
    // job's own thread and connection, with the settings aAyarlar gives
    // there; the cached parameters are reloaded on the program's thread.
    // For as long as the registration lives.
    [[nodiscard]] static THookRegistration Register(
        std::function<TImsAyarlari()> aAyarlar = &TImsAyarlari::FromProgramSettings);

    // True when the web service answers with a text that begins with "var".
    bool ImsKontrol() const;
    // The whole job: when the check says yes, writes and sends the files and
    // marks the pharmacy as taking part. Returns the number of files sent.
    int Calistir();
    // Sends the listed files ("<dd.MM.yyyy>=<path>"), removing each entry
    // that reached the server. Returns the number sent.
    int DosyalariGonder(TBStringList &aGunDosyaList, TBStringList &aAyDosyaList);

private:
    void ParametreGuncelle(const std::function<void(TEczaneParametreleri &)> &aDegistir) const;

    TImsAyarlari FAyarlar;
    kalmora::orm::ObjectManager *FManager;
    const std::atomic<bool> *FDur;
};
