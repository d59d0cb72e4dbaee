#include "data/EFaturaService.h"

#include "data/EFaturaRepository.h"
#include "data/Fatura.h"

using kalmora::orm::Prop;

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TEFatura>;
template class TRepositoryBase<TEFatura>;
template class IServiceBase<TEFatura>;
template class TServiceBase<TEFatura, TEFaturaRepository>;

namespace {

bool tarihVar(const QDateTime &aTarih)
{
    return aTarih.isValid() && aTarih.date().year() > 1900;
}

} // namespace

QString TEFaturaService::GuneyFaturaNo(const QString &aFaturaNo)
{
    QString no = aFaturaNo.trimmed();
    qsizetype i = 0;
    while (i + 1 < no.size() && no.at(i) == u'0')
        ++i;
    return no.mid(i);
}

TEFatura *TEFaturaService::SearchEFatura(TCalisilacakEczaDepo aEczaDeposu, const QString &aFaturaNo,
                                         const QDateTime &aTarih)
{
    auto c = GetAll();
    if (aEczaDeposu != cedHepsi)
        c.Where(Prop(QStringLiteral("FirmaID")) == int(aEczaDeposu));
    if (!aFaturaNo.isEmpty()) {
        if (aEczaDeposu == cedGuneyEcza) {
            // Stored with or without the zeros: both forms match.
            const QString kisa = GuneyFaturaNo(aFaturaNo);
            c.Where(Prop(QStringLiteral("FisNo")) == kisa || Prop(QStringLiteral("FisNo")) == aFaturaNo);
        } else {
            c.Where(Prop(QStringLiteral("FisNo")) == aFaturaNo);
        }
    }
    if (tarihVar(aTarih)) {
        const QDateTime gun(aTarih.date(), QTime(0, 0));
        c.Where(Prop(QStringLiteral("Tarih")) >= gun);
        c.Where(Prop(QStringLiteral("Tarih")) < gun.addDays(1));
    }
    return c.OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}

TEFatura *TEFaturaService::AddUpdateEFatura(TCalisilacakEczaDepo aEczaDeposu, const TEFaturaDto &aDto)
{
    TEFatura *e = SearchEFatura(aEczaDeposu, aDto.FaturaNo, aDto.FaturaTarihi);
    if (!e) {
        New();
        e = Entity();
    }
    e->SetFirma(aDto.FirmaAdi);
    e->SetFirmaID(aEczaDeposu);
    e->SetTarih(aDto.FaturaTarihi);
    e->SetFisNo(aDto.FaturaNo);
    e->SetGLNNo(aDto.GlnNo);
    // A fetched-again invoice keeps the purchase invoice made from it.
    if (aDto.FaturaId > 0)
        e->SetFatura(ObjectManager().Find<TFatura>(aDto.FaturaId));
    e->SetKalemSayisi(aDto.IlacItems.size());
    e->SetIskontoTutar(aDto.IskontoTutar);
    e->SetKDVTutar(aDto.KDVTutar);
    e->SetGenelTutar(aDto.Toplam);
    e->SetFaturaTipi(aDto.FaturaTipi);
    e->SetFaturaIptal(false);
    e->SetFatXml(aDto.FatXml);
    e->SetSilindi(aDto.Silindi);
    Save(e);
    return e;
}

QList<TEFatura *> TEFaturaService::GetBrowseList(TCalisilacakEczaDepo aEczaDeposu)
{
    return GetAll()
        .Where(Prop(QStringLiteral("FirmaID")) == int(aEczaDeposu))
        .Where(Prop(QStringLiteral("Silindi")) == false)
        .OrderBy(QStringLiteral("Tarih"), false)
        .OrderBy(QStringLiteral("Id"), false)
        .List();
}

TEFaturaDto TEFaturaService::ToDto(const TEFatura &aEntity)
{
    TEFaturaDto d;
    d.ID = aEntity.Id();
    d.FirmaID = aEntity.FirmaID();
    d.FirmaAdi = aEntity.Firma();
    d.FaturaNo = aEntity.FisNo();
    d.FaturaTarihi = aEntity.Tarih();
    d.GlnNo = aEntity.GLNNo();
    const TFatura *f = aEntity.Fatura();
    d.FaturaId = f && f->Id() > 0 ? f->Id() : -1;
    d.KalemSayisi = aEntity.KalemSayisi();
    d.IskontoTutar = aEntity.IskontoTutar();
    d.KDVTutar = aEntity.KDVTutar();
    d.Toplam = aEntity.GenelTutar();
    d.FaturaTipi = aEntity.FaturaTipi();
    d.FaturaIptal = aEntity.FaturaIptal();
    d.FatXml = aEntity.FatXml();
    d.Silindi = aEntity.Silindi();
    return d;
}

QList<TEFaturaDto> TEFaturaService::GetFaturaList(TCalisilacakEczaDepo aEczaDeposu)
{
    QList<TEFaturaDto> sonuc;
    for (const TEFatura *e : GetBrowseList(aEczaDeposu))
        sonuc << ToDto(*e);
    return sonuc;
}

QList<TEFaturaDto> TEFaturaService::GetFaturaListAsCursor(TCalisilacakEczaDepo aEczaDeposu)
{
    QList<TEFaturaDto> sonuc = GetFaturaList(aEczaDeposu);
    std::reverse(sonuc.begin(), sonuc.end());
    return sonuc;
}

TEFatura *TEFaturaService::GetByFatura(const TFatura *aFatura)
{
    if (!aFatura || aFatura->Id() <= 0)
        return nullptr;
    return GetAll()
        .Where(Prop(QStringLiteral("Fatura.Id")) == aFatura->Id())
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

void TEFaturaService::MarkAsDelete(TEFatura *aEntity)
{
    if (!aEntity)
        return;
    aEntity->SetSilindi(true);
    Save(aEntity);
}
