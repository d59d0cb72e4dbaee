#include "db/DBFeeder.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/DBInfoService.h"
#include "data/KayitNumarasi.h"
#include "data/KayitNumarasiService.h"
#include "data/Kullanici.h"
#include "data/KullaniciIslemleri.h"
#include "data/YetkiManager.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/Errors.h"
#include "platform/orm/ObjectManager.h"

namespace {

const QString kSuperRol = QStringLiteral("Süper Kullanıcı");
const QString kNormalRol = QStringLiteral("Normal Kullanıcı");

QString messageOf(const std::exception &e)
{
    if (const auto *x = dynamic_cast<const Exception *>(&e))
        return x->Message();
    if (const auto *x = dynamic_cast<const kalmora::orm::Error *>(&e))
        return x->Message();
    return QString::fromUtf8(e.what());
}

} // namespace

TDBFeeder &TDBFeeder::GetInstance()
{
    static TDBFeeder instance;
    return instance;
}

const QList<TDBFeeder::TKayitNumarasiTanimi> &TDBFeeder::KayitNumarasiTanimlari()
{
    static const QList<TKayitNumarasiTanimi> list = {
        {QStringLiteral("TCari"), QStringLiteral("C"), 5},
        {QStringLiteral("TDoktor"), QStringLiteral("D"), 5},
        {QStringLiteral("THasta"), QStringLiteral("H"), 5},
        {QStringLiteral("TKurum"), QStringLiteral("K"), 5},
        {QStringLiteral("TFatura.sftAlisFaturasi"), QStringLiteral("AF-"), 8},
        {QStringLiteral("TFatura.sftAlisIadeFaturasi"), QStringLiteral("AIF-"), 8},
        {QStringLiteral("TFatura.sftPerakendeSatis"), QStringLiteral("PF-"), 8},
        {QStringLiteral("TRecete.sftReceteliSatis"), QStringLiteral("RCT-"), 8},
        {QStringLiteral("TSatisIade.sftSatisIade"), QStringLiteral("SI-"), 8},
        {QStringLiteral("TTakas.sftTakas"), QStringLiteral("TK-"), 8},
        {QStringLiteral("TBorcIlac.sftBorcIlac"), QStringLiteral("BI-"), 8},
        {QStringLiteral("TZayiat.sftZayiat"), QStringLiteral("ZMD-"), 8},
        {QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HSG-"), 8},
    };
    return list;
}

void TDBFeeder::CreateInitialEntities(kalmora::orm::ObjectManager &aManager)
{
    TDBInfoService(aManager).SetDataVersion(TDBConnection::ExeDBVersion);

    // No program-parameters row: while it is missing the model's defaults
    // apply, where a row of the bare model would turn every one of them off.

    TRolService rolService(aManager);
    const int superRolId = KokRolEkle(rolService, kSuperRol)->Id();
    const int normalRolId = AltRolEkle(rolService, kNormalRol, superRolId)->Id();

    TYetkiManager &yetkiManager = TYetkiManager::GetInstance();
    TRolYetkiService rolYetkiService(aManager);
    yetkiManager.RolYetkileriniOlustur(superRolId, 0, true, TYetkiManager::KokKod, rolYetkiService);
    yetkiManager.RolYetkileriniOlustur(normalRolId, superRolId, false, TYetkiManager::KokKod, rolYetkiService);

    TKullaniciService kullaniciService(aManager);
    kullaniciService.New();
    TKullanici *kullanici = kullaniciService.Entity();
    kullanici->SetKod(QStringLiteral("norvik"));
    kullanici->SetAdi(QStringLiteral("Norvik Kullanıcısı"));
    kullanici->SetSifre(QString()); // replaced by its verifier at the first login
    kullanici->SetDurum(true);
    kullanici->SetRol(rolService.GetById(superRolId));
    kullaniciService.Save();
    TKullaniciYetkiService kullaniciYetkiService(aManager);
    yetkiManager.KullaniciyaRolYetkileriniVer(kullanici->Id(), superRolId, rolYetkiService, kullaniciYetkiService);

    TKayitNumarasiService numaraService(aManager);
    for (const TKayitNumarasiTanimi &t : KayitNumarasiTanimlari()) {
        numaraService.New();
        TKayitNumarasi *n = numaraService.Entity();
        n->SetAnahtar(t.Anahtar);
        n->SetOnEk(t.OnEk);
        n->SetToplamUzunluk(t.ToplamUzunluk);
        n->SetSonNumara(0);
        n->SetSifirlaDoldur(true);
        numaraService.Save();
    }
}

bool TDBFeeder::CreateInitialEntities()
{
    try {
        std::unique_ptr<kalmora::orm::ObjectManager> manager = TDBConnection::GetInstance().CreateObjectManager();
        std::unique_ptr<kalmora::orm::Transaction> transaction = manager->GetConnection().BeginTransaction();
        CreateInitialEntities(*manager);
        transaction->Commit();
        return true;
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Initial Feed Exception"), messageOf(e));
        return false;
    }
}
