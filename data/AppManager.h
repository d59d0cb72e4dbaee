#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

class QIODevice;
class TKullanici;
class TProgramParametreleri;
class TEczaneParametreleri;
class TEFaturaParametreleri;
class TEArsivParametreleri;
class TEArsivImzaParametreleri;
class TEFaturaLogoParametreleri;
class IEczaneParametreProvider;

namespace kalmora::orm {
class ObjectManager;
}

// The program's own paths, its start switches, the active user and the
// cached parameter models. One instance for the run, made on the main thread
// before any other thread starts.
class TAppManager {
public:
    static TAppManager &GetInstance();
    // Program end (and tests): frees the active user, the list and the models.
    static void FreeInstance();

    virtual ~TAppManager();
    TAppManager(const TAppManager &) = delete;
    TAppManager &operator=(const TAppManager &) = delete;

    // --- paths and switches --------------------------------------------------
    // Folder of the executable, with a trailing "/".
    const QString &ApplicationPath() const { return FApplicationPath; }
    void SetApplicationPath(const QString &aValue) { FApplicationPath = aValue; }
    // Where the program writes its own files (Info, guncelleme, resim/stok,
    // ITS, OKC, Rapor, Fiyat, Set, the address list, shared files, reports):
    // the program folder of a development tree; for a program installed below
    // /usr (the Debian package) the machine's "/var/lib/kalmora/" (group
    // kalmora) when the package made it, else the user's data folder. With a
    // trailing "/".
    const QString &DataPath() const { return FDataPath.isEmpty() ? FApplicationPath : FDataPath; }
    // That folder for a program in aApplicationPath; empty for a development tree.
    static QString InstalledDataPath(const QString &aApplicationPath);
    // DataPath + "guncelleme/": newer program files waiting for the updater.
    const QString &ApplicationUpgradePath() const { return FApplicationUpgradePath; }
    void SetApplicationUpgradePath(const QString &aValue) { FApplicationUpgradePath = aValue; }
    // DataPath + "resim/stok/": product pictures "<first barcode>.jpg".
    const QString &ApplicationProductImagesPath() const { return FApplicationProductImagesPath; }
    void SetApplicationProductImagesPath(const QString &aValue) { FApplicationProductImagesPath = aValue; }
    bool IsRunningFromLocalDrive() const { return FIsRunningFromLocalDrive; }
    void SetIsRunningFromLocalDrive(bool aValue) { FIsRunningFromLocalDrive = aValue; }
    bool IsInServiceMode() const { return FIsInServiceMode; }
    void SetIsInServiceMode(bool aValue) { FIsInServiceMode = aValue; }
    bool IsInSetupMode() const { return FIsInSetupMode; }
    void SetIsInSetupMode(bool aValue) { FIsInSetupMode = aValue; }
    bool IsInMedulaMode() const { return FIsInMedulaMode; }
    void SetIsInMedulaMode(bool aValue) { FIsInMedulaMode = aValue; }
    bool IsInDataTransferMode() const { return FIsInDataTransferMode; }
    void SetIsInDataTransferMode(bool aValue) { FIsInDataTransferMode = aValue; }
    // The active user's lock file under DataPath + "Info/"; -1 when none is open.
    const QString &AktifUserFileName() const { return FAktifUserFileName; }
    void SetAktifUserFileName(const QString &aValue) { FAktifUserFileName = aValue; }
    int AktifUserFileHandle() const { return FAktifUserFileHandle; }
    void SetAktifUserFileHandle(int aValue) { FAktifUserFileHandle = aValue; }

    // --- cached parameter models ----------------------------------------------
    // Readers take these and never change them; a writer saves through the
    // model's service and then calls the matching reload. nullptr before the
    // first load.
    TProgramParametreleri *ProgramParametreleri() const { return FProgramParametreleri.get(); }
    // With all five POS names empty, the first POS reads as "Banka 1" with
    // no commission, no days and no instalments (in memory only).
    TEczaneParametreleri *EczaneParametreleri();
    TEFaturaParametreleri *EFaturaParametreleri() const { return FEFaturaParametreleri.get(); }
    TEArsivParametreleri *EArsivParametreleri() const { return FEArsivParametreleri.get(); }
    TEArsivImzaParametreleri *EArsivImzaParametreleri() const { return FEArsivImzaParametreleri.get(); }
    TEFaturaLogoParametreleri *EFaturaLogoParametreleri() const { return FEFaturaLogoParametreleri.get(); }

    // Each loads a fresh copy through the model's service and replaces the
    // cached one; on an error the cached copy stays as it was.
    TEczaneParametreleri *EczaneParametreleriniYukle();
    TProgramParametreleri *ProgramParametreleriniYukle();
    TEFaturaParametreleri *EFaturaParametreleriniYukle();
    TEArsivParametreleri *EArsivParametreleriniYukle();
    TEArsivImzaParametreleri *EArsivImzaParametreleriniYukle();
    TEFaturaLogoParametreleri *EFaturaLogoParametreleriniYukle();
    // All six: pharmacy, program, e-invoice, e-archive, e-archive signature, e-invoice logo.
    void ParametreleriYukle();

    // --- active user ---------------------------------------------------------
    // nullptr before login. The manager holds its own copy of the user, with the role loaded.
    TKullanici *AktifKullanici() const { return FAktifKullanici; }
    // Makes the user with aKullanici's Id the active one (nullptr: no active
    // user, nothing loaded). The object passed stays with its owner.
    void SetAktifKullanici(const TKullanici *aKullanici);
    void DestroyAktifKullanici();
    // Around one save that must carry another user in its audit columns.
    void BackupAktifKullanici() { FBackupKullanici = FAktifKullanici; }
    void RestoreAktifKullanici() { FAktifKullanici = FBackupKullanici; }
    TKullanici *BackupKullanici() const { return FBackupKullanici; }
    // The password typed at login, kept in memory for the Medula hand-over only.
    void SetAktifKullaniciSifresi(const QString &aSifre) { FAktifKullaniciSifresi = aSifre; }
    bool HasAktifKullaniciSifresi() const { return !FAktifKullaniciSifresi.isNull(); }

    // Id -> name of every user.
    const QMap<int, QString> &KullaniciListesi() const { return FKullaniciListesi; }
    void KullaniciListesiniYukle();
    // Writes the user's settings map into its row; only the settings column changes.
    void KullaniciAyarlariniSakla(TKullanici *aKullanici);

    // --- Medula hand-over ----------------------------------------------------
    // The first copy: starts this program again with "/medula" and
    // "/user:<Kod>" (and "/servis" in service mode) without waiting, and hands
    // it the active user's password on its standard input, never on the
    // command line. False when it could not start.
    bool MedulaKopyasiniBaslat();
    // The second copy: the user of "/user:", the password from the first
    // line of standard input; verifies the user and makes it active. On failure shows "Kullanıcı Bulunamadı!"
    // and returns false; the caller then ends the program.
    bool MedulaKullanicisiniDevral();
    // The same from a given device (tests).
    bool MedulaKullanicisiniDevral(QIODevice &aGiris);

    // One line of at most MedulaSatirSiniri bytes up to LF, without CR LF; empty when nothing arrives.
    static QString MedulaSatiriniOku(QIODevice &aGiris);
    // The value of the "/user:" argument (everything after it); empty without one.
    const QString &MedulaKullaniciKodu() const { return FMedulaKullaniciKodu; }
    void SetMedulaKullaniciKodu(const QString &aValue) { FMedulaKullaniciKodu = aValue; }
    // Starts aProgram with aArguments, its standard input a pipe that only the
    // child inherits; writes aSatir to it and closes it. Does not wait.
    static bool GirisSatiriylaBaslat(const QString &aProgram, const QStringList &aArguments, const QByteArray &aSatir);
    static constexpr int MedulaSatirSiniri = 4096;

protected:
    // Makes aManager the singleton (a subclass made with chosen paths and switches).
    static void InstallInstance(std::unique_ptr<TAppManager> aManager);
    // aApplicationPath: the executable's folder; aArguments: the command line without the program.
    TAppManager(const QString &aApplicationPath, const QStringList &aArguments);

private:
    void ClearSifre();

    QString FApplicationPath;
    QString FDataPath; // empty: the program folder
    QString FApplicationUpgradePath;
    QString FApplicationProductImagesPath;
    bool FIsRunningFromLocalDrive = false;
    bool FIsInServiceMode = false;
    bool FIsInSetupMode = false;
    bool FIsInMedulaMode = false;
    bool FIsInDataTransferMode = false;
    QString FMedulaKullaniciKodu;
    QString FAktifUserFileName;
    int FAktifUserFileHandle = -1;

    // Holds the active user (and users made active for one save) with their roles.
    std::unique_ptr<kalmora::orm::ObjectManager> FKullaniciManager;
    TKullanici *FAktifKullanici = nullptr;
    TKullanici *FBackupKullanici = nullptr;
    QString FAktifKullaniciSifresi;
    QMap<int, QString> FKullaniciListesi;

    std::unique_ptr<TProgramParametreleri> FProgramParametreleri;
    std::unique_ptr<TEczaneParametreleri> FEczaneParametreleri;
    std::unique_ptr<TEFaturaParametreleri> FEFaturaParametreleri;
    std::unique_ptr<TEArsivParametreleri> FEArsivParametreleri;
    std::unique_ptr<TEArsivImzaParametreleri> FEArsivImzaParametreleri;
    std::unique_ptr<TEFaturaLogoParametreleri> FEFaturaLogoParametreleri;
    // Lets the shared tools read the cached pharmacy parameters.
    std::unique_ptr<IEczaneParametreProvider> FEczaneParametreProvider;
};
