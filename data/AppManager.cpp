/*
 * Keeps one process-wide object that works out the program's folders and start switches once,
 * caches six parameter models and holds the active user with the password typed at login.
 * GetInstance builds it on first use from the running application, unless InstallInstance has put
 * another in its place. Each model is loaded by a short-lived service and then belongs to this
 * object. The active user lives in a separate object manager, so dropping that manager also drops
 * the users made active through it. For the Medula hand-over, one process writes the password as a
 * line to its child's standard input, and the child reads it, verifies the user and makes it
 * active.
 */
#include "data/AppManager.h"

#include "common/OzelDosya.h"

#include "common/ApplicationExceptions.h"
#include "common/IEczaneParametreProvider.h"
#include "common/ToolsText.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "common/ToolsVersion.h"
#include "data/Kullanici.h"
#include "data/KullaniciIslemleri.h"
#include "data/KullaniciService.h"
#include "data/ParametreService.h"
#include "data/Rol.h"
#include "data/ServiceBase.h"
#include "platform/process/DetachedProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>


namespace {

// Returns the holder itself, so that installing, creating and freeing all work on the same
// pointer. The local static is built on the first call.
std::unique_ptr<TAppManager> &Instance()
{
    static std::unique_ptr<TAppManager> instance;
    return instance;
}

QString WithSlash(const QString &aPath)
{
    return aPath.endsWith(QLatin1Char('/')) ? aPath : aPath + QLatin1Char('/');
}

// Overwrites the bytes before they are released.
void Wipe(QByteArray &aBytes)
{
    // The fill must come first, because clear alone lets the buffer go with its contents. The
    // array should be the only user of its buffer: on a shared one, fill detaches and overwrites
    // just a private copy.
    aBytes.fill('\0');
    aBytes.clear();
}

// Loads one model through its service on a manager that does not own what it
// loads, so the cards the model resolves stay with the model.
template <class S, class M>
M *Reload(std::unique_ptr<M> &aCached)
{
    // The service is destroyed at the end of the inner block, before the cache changes. If it
    // throws, the move below is not reached. The move frees the old model, so a pointer from an
    // earlier load must not be kept across a reload.
    std::unique_ptr<M> fresh;
    {
        S service(false);
        fresh = service.LoadParametre();
    }
    aCached = std::move(fresh);
    return aCached.get();
}

// Asks the manager again on each call instead of keeping a model pointer, so it stays valid across
// reloads and answers 0 before the first load.
class TEczaneParametreProvider : public IEczaneParametreProvider {
public:
    explicit TEczaneParametreProvider(TAppManager &aManager) : FManager(aManager) {}
    int BankaGunSayisi(int aKKPos) const override
    {
        const TEczaneParametreleri *p = FManager.EczaneParametreleri();
        if (!p)
            return 0;
        // POS numbers run from 1 to 5; any other number gives 0, the same answer as a model that
        // is not loaded.
        switch (aKKPos) {
        case 1: return p->BankaGunSayisi1;
        case 2: return p->BankaGunSayisi2;
        case 3: return p->BankaGunSayisi3;
        case 4: return p->BankaGunSayisi4;
        case 5: return p->BankaGunSayisi5;
        default: return 0;
        }
    }

private:
    // A plain reference is enough, because the manager owns this provider.
    TAppManager &FManager;
};

} // namespace

void TAppManager::InstallInstance(std::unique_ptr<TAppManager> aManager)
{
    // The instance held before is destroyed here, so references taken from it end with this call.
    Instance() = std::move(aManager);
}

TAppManager &TAppManager::GetInstance()
{
    std::unique_ptr<TAppManager> &instance = Instance();
    if (!instance) {
        // The constructor is protected, which std::make_unique could not reach. QCoreApplication
        // must already exist, and mid(1) drops the program's name from the arguments.
        instance.reset(new TAppManager(QCoreApplication::applicationDirPath(),
                                       QCoreApplication::arguments().mid(1)));
    }
    return *instance;
}

void TAppManager::FreeInstance()
{
    // A later GetInstance builds a new object, with no user and no models loaded.
    Instance().reset();
}

// "/usr/bin/" is cleaned to "/usr/bin" and counts as installed, while "/home/x/build" gives an
// empty result and DataPath() falls back to the program folder.
QString TAppManager::InstalledDataPath(const QString &aApplicationPath)
{
    // Nothing below /usr is the program's to write (a package's files).
    if (!QDir::cleanPath(aApplicationPath).startsWith(QStringLiteral("/usr/")))
        return {};
    // Existing is not enough: a user who may not write there gets a folder of their own instead.
    const QFileInfo machine(QStringLiteral("/var/lib/kalmora"));
    if (machine.isDir() && machine.isWritable())
        return QStringLiteral("/var/lib/kalmora/");
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kalmora"));
}

// Where the group's folder is in use, the umask of the whole process becomes 0002: a file
// requested with 0666 is made 0664. This is set before the folders at the end are made.
TAppManager::TAppManager(const QString &aApplicationPath, const QStringList &aArguments)
{
    // cleanPath removes a trailing slash and WithSlash puts exactly one back; the paths below are
    // built by plain concatenation and need it.
    FApplicationPath = WithSlash(QDir::cleanPath(aApplicationPath));
    // Must be set before the next two lines, since DataPath() chooses its folder by whether this
    // is empty.
    FDataPath = InstalledDataPath(FApplicationPath);
    FApplicationUpgradePath = DataPath() + QStringLiteral("guncelleme/");
    FApplicationProductImagesPath = DataPath() + QStringLiteral("resim/stok/");
    FIsRunningFromLocalDrive = Tools::IsLocalDrive(FApplicationPath);
    FIsInServiceMode = Tools::IsParamExists(QStringLiteral("/servis"), aArguments);
    FIsInSetupMode = Tools::IsParamExists(QStringLiteral("/setup"), aArguments);
    FIsInMedulaMode = Tools::IsParamExists(QStringLiteral("/medula"), aArguments);
    FIsInDataTransferMode = Tools::IsParamExists(QStringLiteral("/aktarim"), aArguments);
    // The prefix is six characters long, so "/USER:ali veli" gives "ali veli". With several such
    // arguments the last one wins.
    for (const QString &argument : aArguments)
        if (argument.startsWith(QStringLiteral("/user:"), Qt::CaseInsensitive))
            FMedulaKullaniciKodu = argument.mid(6);
    FAktifUserFileName.clear();
    FAktifUserFileHandle = -1;
    // The installed program's data folder is its group's (setgid): what any
    // member makes there, the others may change too (secrets are made 0600
    // on their own).
    if (!FDataPath.isEmpty() && Tools::GrupKlasorunde(FDataPath + QStringLiteral("Info")))
        ::umask(S_IWOTH);
    // A folder that cannot be made is not reported: the program runs on without it.
    Tools::GrupKlasoru(DataPath() + QStringLiteral("Info"));
    Tools::GrupKlasoru(FApplicationUpgradePath);
}

TAppManager::~TAppManager()
{
    // Another provider may have been registered since, and that one must stay. If ours is still
    // current, it is taken out before it is freed, or the shared tools would keep a dangling
    // pointer.
    if (FEczaneParametreProvider && IEczaneParametreProvider::Current() == FEczaneParametreProvider.get())
        IEczaneParametreProvider::Register(nullptr);
    DestroyAktifKullanici();
}

// --- parameter models ----------------------------------------------------------

TEczaneParametreleri *TAppManager::EczaneParametreleri()
{
    TEczaneParametreleri *p = FEczaneParametreleri.get();
    // Happens at most once per loaded copy, because the name set here makes the test false next
    // time. The pointer returned by EczaneParametreleriniYukle itself has not been through this
    // step.
    if (p && Tools::IsEmpty(p->BankaPosAdi1) && Tools::IsEmpty(p->BankaPosAdi2) && Tools::IsEmpty(p->BankaPosAdi3)
        && Tools::IsEmpty(p->BankaPosAdi4) && Tools::IsEmpty(p->BankaPosAdi5)) {
        p->BankaPosAdi1 = QStringLiteral("Banka 1");
        p->BankaKomisyonOrani1 = 0;
        p->BankaGunSayisi1 = 0;
        p->BankaTaksit1 = false;
    }
    return p;
}

TEczaneParametreleri *TAppManager::EczaneParametreleriniYukle()
{
    Reload<TEczaneParametreleriService>(FEczaneParametreleri);
    // One provider serves all later loads. It is registered again each time, and only after a load
    // that succeeded.
    if (!FEczaneParametreProvider)
        FEczaneParametreProvider = std::make_unique<TEczaneParametreProvider>(*this);
    IEczaneParametreProvider::Register(FEczaneParametreProvider.get());
    return FEczaneParametreleri.get();
}

TProgramParametreleri *TAppManager::ProgramParametreleriniYukle()
{
    return Reload<TProgramParametreleriService>(FProgramParametreleri);
}

TEFaturaParametreleri *TAppManager::EFaturaParametreleriniYukle()
{
    return Reload<TEFaturaParametreleriService>(FEFaturaParametreleri);
}

TEArsivParametreleri *TAppManager::EArsivParametreleriniYukle()
{
    return Reload<TEArsivParametreleriService>(FEArsivParametreleri);
}

TEArsivImzaParametreleri *TAppManager::EArsivImzaParametreleriniYukle()
{
    return Reload<TEArsivImzaParametreleriService>(FEArsivImzaParametreleri);
}

TEFaturaLogoParametreleri *TAppManager::EFaturaLogoParametreleriniYukle()
{
    return Reload<TEFaturaLogoParametreleriService>(FEFaturaLogoParametreleri);
}

void TAppManager::ParametreleriYukle()
{
    // The loads are independent: if one throws, those before it are already replaced and those
    // after it keep their old copies.
    EczaneParametreleriniYukle();
    ProgramParametreleriniYukle();
    EFaturaParametreleriniYukle();
    EArsivParametreleriniYukle();
    EArsivImzaParametreleriniYukle();
    EFaturaLogoParametreleriniYukle();
}

// --- active user -------------------------------------------------------------

void TAppManager::SetAktifKullanici(const TKullanici *aKullanici)
{
    // Only the pointer is cleared; the manager and the users it holds stay, as does the password.
    if (!aKullanici) {
        FAktifKullanici = nullptr;
        return;
    }
    if (aKullanici->Id() <= 0)
        throw Exception(QStringLiteral("Kullanıcı Kaydedilmemiş!"));
    // Kept from one user to the next, so a user set aside by BackupAktifKullanici stays valid
    // while another one is active.
    if (!FKullaniciManager)
        FKullaniciManager = CreateServiceObjectManager(true);
    // Looked up by Id in the manager's own set, so the result does not depend on how long the
    // caller's object lives. A throw up to here leaves the previous user active.
    TKullanici *kullanici = FKullaniciManager->Find<TKullanici>(aKullanici->Id());
    if (!kullanici)
        throw Exception(QStringLiteral("Kullanıcı Bulunamadı!"));
    kullanici->Rol(); // the role is at hand after the loading service is gone
    FAktifKullanici = kullanici;
}

void TAppManager::DestroyAktifKullanici()
{
    // The pointers are cleared before the manager that owns their objects is reset, so none is
    // left pointing at a freed user.
    if (FBackupKullanici == FAktifKullanici)
        FBackupKullanici = nullptr;
    FAktifKullanici = nullptr;
    // Every user made active through this manager goes with it.
    if (FKullaniciManager) {
        FBackupKullanici = nullptr;
        FKullaniciManager.reset();
    }
    ClearSifre();
}

void TAppManager::ClearSifre()
{
    FAktifKullaniciSifresi.fill(QChar(0));
    // HasAktifKullaniciSifresi tests for a null string, so the value must become null and not
    // merely empty.
    FAktifKullaniciSifresi = QString();
}

void TAppManager::KullaniciListesiniYukle()
{
    // Emptied first, so a load that throws leaves an empty list and not the old one.
    FKullaniciListesi.clear();
    TKullaniciService service;
    for (const TKullanici *k : service.GetAllList())
        FKullaniciListesi.insert(k->Id(), k->Adi());
}

void TAppManager::KullaniciAyarlariniSakla(TKullanici *aKullanici)
{
    // A missing or unsaved user is skipped without an error.
    if (!aKullanici || aKullanici->Id() <= 0)
        return;
    // Brings the map into the field that Ayarlar() returns, so it has to come before the copy
    // below.
    aKullanici->MoveAyarlarDictionaryToEntityField();
    TKullaniciService service;
    // The row is loaded afresh and takes over the settings alone, so other unsaved changes in
    // aKullanici are not written.
    service.Load(aKullanici->Id());
    if (!service.Entity())
        throw Exception(QStringLiteral("Kullanıcı Bulunamadı!"));
    service.Entity()->SetAyarlar(aKullanici->Ayarlar());
    service.Save();
}

// --- Medula hand-over ----------------------------------------------------------

QString TAppManager::MedulaSatiriniOku(QIODevice &aGiris)
{
    // The sender may write 4096 bytes plus CR LF. Reading stops at 4097 bytes, which is the text
    // and the CR; the loop strips the CR, and the LF stays unread.
    QByteArray satir = aGiris.readLine(MedulaSatirSiniri + 1);
    while (satir.endsWith('\n') || satir.endsWith('\r'))
        satir.chop(1);
    const QString text = QString::fromUtf8(satir);
    Wipe(satir);
    return text;
}

bool TAppManager::MedulaKullanicisiniDevral()
{
    // Started by hand from a terminal: nothing is handed over, and nothing is waited for.
    QFile giris;
    // On a terminal, or if the open fails, the device stays closed and the overload takes an empty
    // password. DontCloseHandle leaves descriptor 0 open when giris is destroyed.
    if (!isatty(STDIN_FILENO))
        giris.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
    return MedulaKullanicisiniDevral(giris);
}

bool TAppManager::MedulaKullanicisiniDevral(QIODevice &aGiris)
{
    const QString kod = FMedulaKullaniciKodu;
    QString sifre = aGiris.isOpen() ? MedulaSatiriniOku(aGiris) : QString();
    bool dogrulandi = false;
    // Without a user code nothing is loaded or tried, and the message below is shown.
    if (!kod.isEmpty()) {
        try {
            EczaneParametreleriniYukle();
            TKullaniciService service;
            TKullanici *kullanici = KullaniciDogrula(service, kod, sifre);
            // Comes before the password is stored, because it wipes the stored one. The service is
            // still alive here, so kullanici is valid while its Id is read.
            DestroyAktifKullanici();
            SetAktifKullanici(kullanici);
            FAktifKullaniciSifresi = sifre;
            dogrulandi = true;
        } catch (const std::exception &) {
            dogrulandi = false;
        }
    }
    // The password stored above keeps its characters: the two strings share a buffer, and fill
    // detaches before it writes.
    sifre.fill(QChar(0));
    if (!dogrulandi)
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Kullanıcı Bulunamadı!"));
    return dogrulandi;
}

bool TAppManager::MedulaKopyasiniBaslat()
{
    if (!FAktifKullanici)
        return false;
    // One argument, blanks and all: the process is started without a shell.
    QStringList arguments{QStringLiteral("/medula"), QStringLiteral("/user:") + FAktifKullanici->Kod()};
    if (FIsInServiceMode)
        arguments.append(QStringLiteral("/servis"));
    // An empty password still sends CR LF, which the other side reads as an empty line.
    QByteArray satir = FAktifKullaniciSifresi.toUtf8() + "\r\n";
    const bool started = GirisSatiriylaBaslat(QCoreApplication::applicationFilePath(), arguments, satir);
    Wipe(satir);
    return started;
}

bool TAppManager::GirisSatiriylaBaslat(const QString &aProgram, const QStringList &aArguments,
                                       const QByteArray &aSatir)
{
    // The 2 stands for CR LF. A longer line would be cut by the limit in MedulaSatiriniOku, so it
    // is refused before anything is started.
    if (!QFileInfo(aProgram).isExecutable() || aSatir.size() > MedulaSatirSiniri + 2)
        return false;
    return kalmora::platform::StartDetachedWithInput(aProgram, aArguments, aSatir);
}
