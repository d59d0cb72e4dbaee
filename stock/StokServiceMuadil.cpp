// The product service's equivalents and the choice among them.

#include "stock/StokService.h"

#include "common/ToolsDates.h"
#include "common/ToolsNumbers.h"
#include "data/SeriMiad.h"
#include "data/Stok.h"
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
    const double p1 = IndirimiUygula(aFiyat, aStok->KamuIndirimi(), 2, ytYuvarlama);
    const double p2 = IndirimiUygula(p1, aKurumIndirimOrani, 2, ytYuvarlama);
    return Tools::Divide(p2, aStok->Icadedi());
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
    QString sql = QStringLiteral(
        "SELECT s.ID, s.MUADIL_GRUP_NO, s.MUADIL_KODU, s.URUN_ADI, s.ICADEDI, s.KAMU_INDIRIMI, "
        "coalesce(b.GIREN - b.CIKAN, 0)::double precision, "
        "coalesce((SELECT f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 "
        "AND f.ISLEM_TARIHI < $2::timestamp ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1), 0), "
        "(SELECT min(m.MIAD_TARIHI) FROM SERI_MIAD m WHERE m.STOK_ID = s.ID AND m.SON_DURUMU = 1) "
        "FROM STOK s LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID WHERE s.MUADIL_KODU = $1");
    QVariantList params{aOzet.MuadilKodu, StokSorgu::SonrakiGun(QDateTime::currentDateTime())};
    if (aFarmasotikForm) {
        params << aFarmasotikForm->Id();
        sql += QStringLiteral(" AND s.FARMASOTIK_FORM_ID = $3");
    }
    if (aMevcut == mevtOlan)
        sql += QStringLiteral(" AND coalesce(b.GIREN - b.CIKAN, 0) > 0");
    else if (aMevcut == mevtOlmayan)
        sql += QStringLiteral(" AND coalesce(b.GIREN - b.CIKAN, 0) <= 0");
    sql += QStringLiteral(" ORDER BY s.ID");

    TOwningList<TStokMuadilDto> list;
    int ucuz = 0, pahali = 0, ucuzEsdeger = 0;
    QSqlQuery q = StokSorgu::Sec(*FManager, sql, params);
    while (q.next()) {
        TStok hesap; // only the fields the equivalent price reads
        hesap.SetIcadedi(q.value(4).toDouble());
        hesap.SetKamuIndirimi(q.value(5).toDouble());
        const int id = q.value(0).toInt();
        const double fiyat = q.value(7).toDouble();
        const double esdeger = StokEsdegerHesapla(&hesap, fiyat, aKurumIndirimOrani);
        if (fiyat > 0 && fiyat < aOzet.EnUcuzUrunFiyat) {
            ucuz = id;
            aOzet.EnUcuzUrunFiyat = fiyat;
        }
        if (fiyat > aOzet.EnPahaliUrunFiyat) {
            pahali = id;
            aOzet.EnPahaliUrunFiyat = fiyat;
        }
        // An equivalent without a price or pack count has no equivalent price:
        // taking its 0 as the cheapest would leave the institution paying nothing.
        if (esdeger > 0 && esdeger < aOzet.EnUcuzEsdegerFiyat) {
            ucuzEsdeger = id;
            aOzet.EnUcuzEsdegerFiyat = Tools::RoundDecimal(esdeger, 4);
        }
        aOzet.ToplamSatisFiyat += fiyat;
        auto d = std::make_unique<TStokMuadilDto>();
        d->StokId = id;
        d->MuadilGrupNo = q.value(1).toInt();
        d->MuadilKodu = q.value(2).toString();
        d->UrunAdi = q.value(3).toString();
        d->IcAdedi = hesap.Icadedi();
        d->YakinMiad = q.value(8).isNull() ? QString() : q.value(8).toDate().toString(Tools::ShortDateFormat());
        d->SatisFiyat = fiyat;
        d->KamuIndOran = hesap.KamuIndirimi();
        d->Bakiye = q.value(6).toDouble();
        d->StokEsdeger = esdeger;
        d->KurumunKarsiladigi = Tools::DecreasePercent(fiyat, d->KamuIndOran);
        list.push_back(std::move(d));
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
    QSqlQuery q = StokSorgu::Sec(
        *FManager,
        QStringLiteral("SELECT s.ICADEDI, s.KAMU_INDIRIMI, "
                       "coalesce((SELECT f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 "
                       "AND f.ISLEM_TARIHI < $2::timestamp ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1), 0) "
                       "FROM STOK s WHERE s.MUADIL_KODU = $1 ORDER BY s.ID"),
        {aStok->MuadilKodu(), StokSorgu::SonrakiGun(aIslemTarihi)});
    double enUcuz = 999999999;
    while (q.next()) {
        TStok hesap;
        hesap.SetIcadedi(q.value(0).toDouble());
        hesap.SetKamuIndirimi(q.value(1).toDouble());
        const double e = StokEsdegerHesapla(&hesap, q.value(2).toDouble(), aKurumIndirimOrani);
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
        QStringLiteral("SELECT h.STOK_ID FROM STOK_HAREKET h WHERE h.STOK_ID = ANY($1::integer[]) AND h.FIS_TIPI = 1 "
                       "AND h.HAREKET_TIPI = 1 AND h.ISLEM_TARIHI < $2::timestamp "
                       "ORDER BY dbo.GetStandartOrtalamaKar(h.STOK_ID, h.ISLEM_TARIHI) DESC, h.ID LIMIT 1"),
        {StokSorgu::IdDizisi(aMuadilStokIdList), StokSorgu::SonrakiGun(QDateTime::currentDateTime())});
    return id.isValid() && !id.isNull() ? GetById(id.toInt()) : nullptr;
}

TStok *TStokService::GetMuadilEnFazlaBakiyeliStok(const QList<int> &aMuadilStokIdList)
{
    if (aMuadilStokIdList.isEmpty())
        return nullptr;
    const QVariant id = StokSorgu::Deger(
        *FManager,
        QStringLiteral("SELECT s.ID FROM STOK s LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID "
                       "WHERE s.ID = ANY($1::integer[]) ORDER BY coalesce(b.GIREN - b.CIKAN, 0) DESC, s.ID LIMIT 1"),
        {StokSorgu::IdDizisi(aMuadilStokIdList)});
    return id.isValid() && !id.isNull() ? GetById(id.toInt()) : nullptr;
}
