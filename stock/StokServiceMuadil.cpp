// The product service's equivalents and the choice among them.

#include "stock/StokService.h"

#include "common/ToolsDates.h"
#include "common/ToolsNumbers.h"
#include "data/SeriMiad.h"
#include "data/Stok.h"
#include "platform/orm/ResultText.h"
#include "stock/StokPaneli.h"
#include "stock/StokSorgu.h"

using kalmora::orm::Condition;
using kalmora::orm::Prop;

namespace {

Condition mevcutKosulu(TMevcutTipi aMevcut)
{
    const QString bakiye = QStringLiteral("coalesce((SELECT b.GIREN - b.CIKAN FROM STOK_BAKIYE b WHERE b.STOK_ID = {Id}), 0)");
    if (aMevcut == mevtOlan)
        return Condition::Sql(bakiye + QStringLiteral(" > 0"));
    if (aMevcut == mevtOlmayan)
        return Condition::Sql(bakiye + QStringLiteral(" <= 0"));
    return Condition();
}

} // namespace

double TStokService::IndirimiUygula(double aFiyat, double aOran, int OndalikHane, TYuvarlamaTipi aYuvarlamaTipi)
{
    return aFiyat - Tools::NorvikRound(aFiyat * aOran / 100, OndalikHane, aYuvarlamaTipi);
}

double TStokService::StokEsdegerHesapla(TStok *aStok, double aFiyat, double aKurumIndirimOrani)
{
    if (!aStok)
        return 0;
    return StokEsdegerHesapla(aStok->Icadedi(), aStok->KamuIndirimi(), aFiyat, aKurumIndirimOrani);
}

double TStokService::StokEsdegerHesapla(double aIcadedi, double aKamuIndirimi, double aFiyat, double aKurumIndirimOrani)
{
    const double p1 = IndirimiUygula(aFiyat, aKamuIndirimi, 2, ytYuvarlama);
    const double p2 = IndirimiUygula(p1, aKurumIndirimOrani, 2, ytYuvarlama);
    return Tools::Divide(p2, aIcadedi);
}

int TStokService::GetNewMuadilGrupNo()
{
    return StokSorgu::Deger(*FManager, QStringLiteral("SELECT coalesce(max(MUADIL_GRUP_NO), 0) + 1 FROM STOK")).toInt();
}

int TStokService::GetMuadilGrupNo(const QString &aMuadilGrupKodu)
{
    return StokSorgu::Deger(*FManager,
                            QStringLiteral("SELECT coalesce(MUADIL_GRUP_NO, 0) FROM STOK WHERE MUADIL_KODU = ? "
                                           "ORDER BY ID LIMIT 1"),
                            {aMuadilGrupKodu})
        .toInt();
}

QList<TStok *> TStokService::GetBrowseListByMuadilKod(const QString &aMuadilKod, TStokFarmasotikForm *aFarmasotikForm,
                                                     TMevcutTipi aMevcut)
{
    if (aMuadilKod.isEmpty())
        return {};
    auto c = GetAll();
    c.Where(Prop(QStringLiteral("MuadilKodu")) == aMuadilKod);
    if (aFarmasotikForm)
        c.Where(Prop(QStringLiteral("FarmasotikForm.Id")) == aFarmasotikForm->Id());
    return c.Where(mevcutKosulu(aMevcut)).OrderBy(QStringLiteral("Id")).List();
}

QList<TStok *> TStokService::GetBrowseListByMuadilGrupNo(int aMuadilGrupNo, TStokFarmasotikForm *aFarmasotikForm,
                                                        TMevcutTipi aMevcut)
{
    if (aMuadilGrupNo < 1)
        return {};
    auto c = GetAll();
    c.Where(Prop(QStringLiteral("MuadilGrupNo")) == aMuadilGrupNo);
    if (aFarmasotikForm)
        c.Where(Prop(QStringLiteral("FarmasotikForm.Id")) == aFarmasotikForm->Id());
    return c.Where(mevcutKosulu(aMevcut)).OrderBy(QStringLiteral("Id")).List();
}

void TStokService::UpdateStokMuadil(int aStokID, const QString &aMuadilKodu, int aMuadilGrupNo, bool TumGrubuAktar)
{
    TStok *stok = GetById(aStokID);
    if (!stok)
        return;
    QList<TStok *> stoklar{stok};
    // A product without a code has no group to move: only itself changes.
    if (TumGrubuAktar && !stok->MuadilKodu().isEmpty())
        stoklar = GetAll().Where(Prop(QStringLiteral("MuadilKodu")) == stok->MuadilKodu()).OrderBy(QStringLiteral("Id")).List();
    for (TStok *s : stoklar) {
        s->SetMuadilKodu(aMuadilKodu);
        s->SetMuadilGrupNo(aMuadilGrupNo);
        Save(s);
    }
}

TOwningList<TStokMuadilDto> TStokService::GetStokMuadilList(int aStokId, TStokFarmasotikForm *aFarmasotikForm,
                                                            TMevcutTipi aMevcut, double aKurumIndirimOrani,
                                                            TMuadilOzeti &aOzet)
{
    aOzet = TMuadilOzeti();
    TStok *stok = GetById(aStokId);
    aOzet.MuadilGrupNo = stok ? stok->MuadilGrupNo() : 0;
    if (aOzet.MuadilGrupNo <= 0)
        aOzet.MuadilGrupNo = GetNewMuadilGrupNo(); // handed out, not saved
    aOzet.MuadilKodu = stok ? stok->MuadilKodu() : QString();
    if (aOzet.MuadilKodu.isEmpty())
        aOzet.MuadilKodu = QString::number(aOzet.MuadilGrupNo);

    // All equivalents with stock, price in force today and nearest expiry in one query.
    TOwningList<TStokMuadilDto> list =
        StokMuadilSatirlari(*FManager, aOzet.MuadilKodu, aFarmasotikForm ? aFarmasotikForm->Id() : 0, aMevcut,
                            aKurumIndirimOrani, QDateTime::currentDateTime());
    int ucuz = 0, pahali = 0, ucuzEsdeger = 0;
    for (const auto &d : list) {
        const double fiyat = d->SatisFiyat;
        if (fiyat > 0 && fiyat < aOzet.EnUcuzUrunFiyat) {
            ucuz = d->StokId;
            aOzet.EnUcuzUrunFiyat = fiyat;
        }
        if (fiyat > aOzet.EnPahaliUrunFiyat) {
            pahali = d->StokId;
            aOzet.EnPahaliUrunFiyat = fiyat;
        }
        // An equivalent without a price or pack count has no equivalent price:
        // taking its 0 as the cheapest would leave the institution paying nothing.
        if (d->StokEsdeger > 0 && d->StokEsdeger < aOzet.EnUcuzEsdegerFiyat) {
            ucuzEsdeger = d->StokId;
            aOzet.EnUcuzEsdegerFiyat = Tools::RoundDecimal(d->StokEsdeger, 4);
        }
        aOzet.ToplamSatisFiyat += fiyat;
    }
    aOzet.EnUcuzUrun = ucuz ? GetById(ucuz) : nullptr;
    aOzet.EnPahaliUrun = pahali ? GetById(pahali) : nullptr;
    aOzet.EnUcuzEsdeger = ucuzEsdeger ? GetById(ucuzEsdeger) : nullptr;
    return list;
}

double TStokService::EnUcuzEsdegerGetir(TStok *aStok, const QDateTime &aIslemTarihi, double aKurumIndirimOrani)
{
    if (!aStok || aStok->MuadilKodu().isEmpty())
        return 0;
    // A prescription prices its lines one by one, so this runs once a line:
    // the server must not plan it each time. Given as a plain value, the day
    // let the planner guess from it how many price rows come before it, and
    // that guess kept every call on a plan of its own, whose planning cost
    // more than the run. Through a sub-select the day is only known when the
    // statement runs, and the server keeps one plan for it.
    QSqlQuery q = StokSorgu::Sec(
        *FManager,
        QStringLiteral("SELECT s.ICADEDI, s.KAMU_INDIRIMI, "
                       "coalesce((SELECT f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 "
                       "AND f.ISLEM_TARIHI < (SELECT $2::timestamp) ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1), 0) "
                       "FROM STOK s WHERE s.MUADIL_KODU = $1"),
        {aStok->MuadilKodu(), StokSorgu::SonrakiGun(aIslemTarihi)});
    // Read as the server's text: the cheapest of a handful of rows, no value objects.
    const kalmora::orm::ResultText t(q);
    double enUcuz = 999999999;
    for (int r = 0; r < t.RowCount(); ++r) {
        const double e = StokEsdegerHesapla(t.Double(r, 0), t.Double(r, 1), t.Double(r, 2), aKurumIndirimOrani);
        if (e > 0 && e < enUcuz)
            enUcuz = e;
    }
    return enUcuz == 999999999 ? 0 : enUcuz;
}

double TStokService::EnUcuzEsdegereGoreKKarsiladigiHesapla(double aUcuzEsdeger)
{
    return Tools::NorvikRound(Tools::IncreasePercent(aUcuzEsdeger, MuadilOrani()), 4, ytYuvarlama);
}

TSeriMiad *TStokService::GetMuadilEnYakinMiad(const QList<int> &aMuadilStokIdList)
{
    if (aMuadilStokIdList.isEmpty())
        return nullptr;
    QVariantList ids;
    for (int id : aMuadilStokIdList)
        ids << id;
    return FSeriMiadService->GetAll()
        .Where(Prop(QStringLiteral("Stok.Id")).In(ids) && Prop(QStringLiteral("SonDurumu")) == int(smdtStokta))
        .OrderBy(QStringLiteral("MiadTarihi"))
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

TStok *TStokService::GetMuadilEnKarliStok(const QList<int> &aMuadilStokIdList)
{
    if (aMuadilStokIdList.isEmpty())
        return nullptr;
    const QVariant id = StokSorgu::Deger(
        *FManager,
        MuadilEnKarliStokSorgusu(),
        {StokSorgu::IdDizisi(aMuadilStokIdList), StokSorgu::SonrakiGun(QDateTime::currentDateTime())});
    return id.isValid() && !id.isNull() ? GetById(id.toInt()) : nullptr;
}

TStok *TStokService::GetMuadilEnFazlaBakiyeliStok(const QList<int> &aMuadilStokIdList)
{
    if (aMuadilStokIdList.isEmpty())
        return nullptr;
    const QVariant id = StokSorgu::Deger(
        *FManager,
        MuadilEnFazlaBakiyeliStokSorgusu(),
        {StokSorgu::IdDizisi(aMuadilStokIdList)});
    return id.isValid() && !id.isNull() ? GetById(id.toInt()) : nullptr;
}
