#include "data/ParametreService.h"
#include "data/EczaneAdresListesi.h"

#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "data/Cari.h"
#include "data/Doktor.h"
#include "data/GrupBase.h"
#include "data/Kurum.h"
#include "data/ParametreAnahtari.h"
#include "data/StokUrunGrubu.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

#include <set>

using kalmora::orm::Entity;
using kalmora::orm::ObjectManager;
using kalmora::orm::Prop;

QString ParametreAnahtari() { return TParametreAnahtari::Key(); }

void TParametreServiceCore::ReleaseRow(ObjectManager &aManager, TParametre *aRow)
{
    if (!aRow)
        return;
    if (aManager.IsAttached(aRow))
        aManager.Evict(aRow);
    delete aRow;
}

TParametreServiceCore::TDegerler TParametreServiceCore::Degerler(const TParametreClass &aClass, const void *aModel,
                                                                const TParametreSerializer::KeyFunc &aKey)
{
    TDegerler values;
    QJsonObject json;
    bool jsonRead = false;
    for (const TParametreMember &m : aClass.Members) {
        if (m.Kind != TParametreMemberKind::ObjectList) {
            values.insert(m.Name, m.Get(aModel));
            continue;
        }
        if (!jsonRead) {
            json = QJsonDocument::fromJson(TParametreSerializer::ToJson(aClass, aModel, aKey)).object();
            jsonRead = true;
        }
        values.insert(m.Name, json.value(m.Name).toVariant());
    }
    return values;
}

QStringList TParametreServiceCore::DegisenUyeler(const TParametreClass &aClass, const TDegerler &aOnce,
                                                 const TDegerler &aSonra)
{
    QStringList changed;
    for (const TParametreMember &m : aClass.Members)
        if (aOnce.value(m.Name) != aSonra.value(m.Name))
            changed << m.Name;
    return changed;
}

QByteArray TParametreServiceCore::Birlestir(const TParametreClass &aClass, const QByteArray &aStored,
                                            const void *aModel, const QStringList &aUyeler, void *aBosModel,
                                            const TParametreSerializer::KeyFunc &aKey)
{
    QJsonObject stored = QJsonDocument::fromJson(aStored).object();
    const QJsonObject changed = QJsonDocument::fromJson(TParametreSerializer::ToJson(aClass, aModel, aKey)).object();
    for (const QString &name : aUyeler) {
        // The reader matches keys without case: drop every spelling of the member.
        for (const QString &key : stored.keys())
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                stored.remove(key);
        stored.insert(name, changed.value(name));
    }
    // Read back and written again: the stored form, secrets encrypted anew.
    TParametreSerializer::FromJson(aClass, aBosModel, QJsonDocument(stored).toJson(QJsonDocument::Compact), aKey);
    return TParametreSerializer::ToJson(aClass, aBosModel, aKey);
}

namespace {

// Hands resolved entities from a manager that does not own them to the model: each object once.
std::vector<std::unique_ptr<Entity>> takeDistinct(ObjectManager &manager, const QList<Entity *> &entities)
{
    std::vector<std::unique_ptr<Entity>> owned;
    std::set<Entity *> seen;
    for (Entity *e : entities) {
        if (!e || !seen.insert(e).second)
            continue;
        if (manager.IsAttached(e))
            manager.Evict(e);
        owned.emplace_back(e);
    }
    return owned;
}

} // namespace

// --- program parameters ------------------------------------------------------

std::unique_ptr<TProgramParametreleri> TProgramParametreleriService::LoadParametre()
{
    std::unique_ptr<TProgramParametreleri> model = TParametreService::LoadParametre();
    model->IcBirim = TParametreServiceCore::FindEntity<TStokIcAdet>(*FManager, model->IcBirimID);
    model->FormulBirim = TParametreServiceCore::FindEntity<TStokFormulBirim>(*FManager, model->FormulBirimID);
    if (!FManager->OwnsObjects()) {
        std::unique_ptr<TStokIcAdet> icBirim(model->IcBirim);
        std::unique_ptr<TStokFormulBirim> formulBirim(model->FormulBirim);
        for (kalmora::orm::Entity *e : {static_cast<kalmora::orm::Entity *>(model->IcBirim),
                                          static_cast<kalmora::orm::Entity *>(model->FormulBirim)})
            if (e && FManager->IsAttached(e))
                FManager->Evict(e);
        model->TakeExternals(std::move(icBirim), std::move(formulBirim));
    }
    if (model->OkcMaxFisTutari <= 0)
        model->OkcMaxFisTutari = 4400;
    return model;
}

void TProgramParametreleriService::SetDefaultParameters(TProgramParametreleri &aModel)
{
    aModel.KrmIndirim = 3.5;
    aModel.IrsKarHesTipi = TIrsKarHesTipi(1);
    aModel.SMS_FirmaID = TSmsFirmaTipi(2);
    aModel.ParaBirimi = QStringLiteral("TL");
    aModel.YaziciUyarisi = TYazUyariGelsin(1);
    aModel.YedekSekli = TYedekSekli(1);
}

// --- pharmacy parameters -----------------------------------------------------

namespace {
// The application manager's reload of the cached pharmacy parameters.
template <class A>
void reloadCached(A &aManager)
{
    if constexpr (requires { aManager.EczaneParametreleriniYukle(); })
        aManager.EczaneParametreleriniYukle();
}

const std::function<void()> &yenileyici()
{
    static const std::function<void()> varsayilan = [] { reloadCached(TAppManager::GetInstance()); };
    const std::function<void()> &kurulu = *TEczaneParametreleriService::YenileHook;
    return kurulu ? kurulu : varsayilan;
}
} // namespace

std::unique_ptr<TEczaneParametreleri> TEczaneParametreleriService::LoadParametre()
{
    std::unique_ptr<TEczaneParametreleri> model = TParametreService::LoadParametre();
    TEczaneParametreleri &p = *model;
    p.DestroyExternals = !FManager->OwnsObjects();

    kalmora::orm::ObjectManager &m = *FManager;
    using C = TParametreServiceCore;
    p.UrunGrubu = C::FindEntity<TStokUrunGrubu>(m, p.UrunGrubuID);
    p.AktarUrunGrubu = C::FindEntity<TStokUrunGrubu>(m, p.AktarUrunGrubuID);
    p.DefDoktor = C::FindEntity<TDoktor>(m, p.DefDoktorID);
    p.DefEczDepo = C::FindEntity<TCari>(m, p.DefEczDepoID);
    p.DefTakasEcz = C::FindEntity<TCari>(m, p.DefTakasEczID);
    p.DefKurum = C::FindEntity<TKurum>(m, p.DefKurumID);
    p.DefGSSKurumKart = C::FindEntity<TKurum>(m, p.DefGSSKurumKartID);
    p.DefTSKKurumKart = C::FindEntity<TKurum>(m, p.DefTSKKurumKartID);
    p.DefProKurumKart = C::FindEntity<TKurum>(m, p.DefProKurumKartID);
    p.DefISBANKKurumKart = C::FindEntity<TKurum>(m, p.DefISBANKKurumKartID);

    p.CalisEczaDepolari.Clear();
    const QMetaEnum depolar = QMetaEnum::fromType<TCalisilacakEczaDepo>();
    for (const TEnumItem &item : std::as_const(p.CalisEczaDepolariStore))
        if (depolar.valueToKey(item.Id))
            p.CalisEczaDepolari.Include(TCalisilacakEczaDepo(item.Id));

    if (p.DestroyExternals)
        p.TakeExternals(takeDistinct(m, {p.UrunGrubu, p.AktarUrunGrubu, p.DefDoktor, p.DefEczDepo, p.DefTakasEcz,
                                         p.DefKurum, p.DefGSSKurumKart, p.DefTSKKurumKart, p.DefProKurumKart,
                                         p.DefISBANKKurumKart}));
    return model;
}

void TEczaneParametreleriService::PrepareSave(TEczaneParametreleri &aModel)
{
    aModel.CalisEczaDepolariStore.clear();
    for (TCalisilacakEczaDepo depo : aModel.CalisEczaDepolari.Values())
        aModel.CalisEczaDepolariStore.append(TEnumItem(depo));
}

void TEczaneParametreleriService::SetDefaultParameters(TEczaneParametreleri &aModel)
{
    aModel.EczaneAdi = QStringLiteral("Norvik Eczanesi");
    aModel.EczaciAdi = QStringLiteral("Norvik Eczacısı");
    aModel.KrmIskUrunden = true;
    aModel.MuadilOrani = 22;
    aModel.Kdv1 = 8;
    aModel.Kdv2 = 18;
    aModel.PerIslemSekli = TPerOtoBildir(1);
    aModel.CariHesapTipi = TCariHesapTipi(2);
    aModel.MediClaimKurum = TMCKurumBilgisi(1);
    aModel.GuvenlikGetir = true;
    aModel.TevziGetir = true;
    aModel.MedulaBirKurumaAktar = true;
    aModel.Renklendir = true;
    aModel.ProvizyonsuzKurumNo = 1;
    TKurum *sgk = KurumService()
                      .GetAll()
                      .Where(Prop(QStringLiteral("Adi")) == QStringLiteral("SGK"))
                      .OrderBy(QStringLiteral("Id"))
                      .Take(1)
                      .UniqueResult();
    aModel.DefGSSKurumKartID = sgk ? sgk->Id() : 0;
    aModel.CalisEczaDepolari.Clear();
    aModel.CalisEczaDepolari.Include(TCalisilacakEczaDepo(1));
    aModel.ReceteSecTarihTip = -1;
    aModel.ReceteSecTarihPeriyot = -1;
    aModel.TibbiMalzemeKdvOrani = 18;
    SaveParametre(aModel);
}

namespace {

// The address list is 42 lines long; raised before anything is read or written.
void AdresSatirlariniDenetle(const QStringList &aLines)
{
    constexpr int kLines = 42;
    if (aLines.size() < kLines)
        throw EListError(QStringLiteral("Adres listesi eksik: %1 satır bekleniyordu, %2 satır geldi.")
                             .arg(kLines)
                             .arg(aLines.size()));
}

} // namespace

void TEczaneParametreleriService::ITSAdresGuncelle(const QStringList &aLines)
{
    AdresSatirlariniDenetle(aLines);
    std::unique_ptr<TEczaneParametreleri> model = LoadParametre();
    EczaneAdresListesi::ITSAdresleriniAta(*model, aLines);
    SaveParametre(*model);
    Yenile();
}

void EczaneAdresListesi::ITSAdresleriniAta(TEczaneParametreleri &p, const QStringList &aLines)
{
    AdresSatirlariniDenetle(aLines);
    const struct {
        int line;
        QString TEczaneParametreleri::*member;
    } members[] = {
        {1, &TEczaneParametreleri::Dogrulama},       {2, &TEczaneParametreleri::Alis},
        {3, &TEczaneParametreleri::AlisIade},        {4, &TEczaneParametreleri::Satis},
        {5, &TEczaneParametreleri::SatisIade},       {6, &TEczaneParametreleri::Deaktivasyon},
        {7, &TEczaneParametreleri::SGKOnay},         {8, &TEczaneParametreleri::MedulaWeb1},
        {9, &TEczaneParametreleri::MedulaWeb2},      {11, &TEczaneParametreleri::EOSID},
        {12, &TEczaneParametreleri::EOSUser},        {13, &TEczaneParametreleri::EOSPassword},
        {14, &TEczaneParametreleri::Devir},          {15, &TEczaneParametreleri::DevirIptal},
        {16, &TEczaneParametreleri::GunlukSeri},     {17, &TEczaneParametreleri::EOSUSerMC},
        {18, &TEczaneParametreleri::EOSPasswordMC},  {19, &TEczaneParametreleri::EOSIDMC},
        {20, &TEczaneParametreleri::UrunSorgulama},  {21, &TEczaneParametreleri::DeaktivasyonIptal},
        {40, &TEczaneParametreleri::ItsLoginUrl},    {41, &TEczaneParametreleri::ItsBaseUrl},
    };
    for (const auto &[line, member] : members)
        p.*member = aLines.at(line);
}

void TEczaneParametreleriService::UTSAdresGuncelle(const QStringList &aLines)
{
    std::unique_ptr<TEczaneParametreleri> model = LoadParametre();
    EczaneAdresListesi::UTSAdresleriniAta(*model, aLines);
    SaveParametre(*model);
    Yenile();
}

void EczaneAdresListesi::UTSAdresleriniAta(TEczaneParametreleri &p, const QStringList &aLines)
{
    QString TEczaneParametreleri::*const members[] = {
        &TEczaneParametreleri::BaseUrl,
        &TEczaneParametreleri::AlmaBildirim,
        &TEczaneParametreleri::AlmaBildirimEssizKimlik,
        &TEczaneParametreleri::TuketiciyeVermeBildirim,
        &TEczaneParametreleri::TuketiciyeVermeBildirimEssizKimlik,
        &TEczaneParametreleri::TuketiciyeVermeIptalBildirim,
        &TEczaneParametreleri::TuketicidenIadeAlmaBildirim,
        &TEczaneParametreleri::TuketicidenIadeAlmaBildirimEssizKimlik,
        &TEczaneParametreleri::TuketicidenIadeAlmaIptalBildirim,
        &TEczaneParametreleri::VermeBildirim,
        &TEczaneParametreleri::VermeBildirimEssizKimlik,
        &TEczaneParametreleri::VermeIptalBildirim,
        &TEczaneParametreleri::StokYapilabilirUrunSorgulama,
        &TEczaneParametreleri::StokBildirimi,
        &TEczaneParametreleri::AlmaBekleyenUrunSorgulama,
        &TEczaneParametreleri::AskidakiUrunSorgulama,
        &TEczaneParametreleri::TekilUrunSorgulama,
        &TEczaneParametreleri::AlmakIstemiyorum,
    }; // lines 22 to 39
    for (int i = 0; i < int(std::size(members)); ++i)
        if (22 + i < aLines.size())
            p.*members[i] = aLines.at(22 + i);
}


void TEczaneParametreleriService::Yenile()
{
    if (const auto &f = yenileyici())
        f();
}

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TParametre>;
template class TRepositoryBase<TParametre>;
template class IServiceBase<TParametre>;
template class TServiceBase<TParametre, TParametreRepository>;
template class TParametreService<TProgramParametreleri>;
template class TParametreService<TEczaneParametreleri>;
template class TParametreService<TEFaturaParametreleri>;
template class TParametreService<TEArsivParametreleri>;
template class TParametreService<TEArsivImzaParametreleri>;
template class TParametreService<TEFaturaLogoParametreleri>;
template class TEBelgeParametreService<TEFaturaParametreleri>;
template class TEBelgeParametreService<TEArsivParametreleri>;
template class TEBelgeParametreService<TEArsivImzaParametreleri>;
template class TEBelgeParametreService<TEFaturaLogoParametreleri>;
