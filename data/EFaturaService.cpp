/*
 * Keeps downloaded wholesaler invoices as rows and hands them back as records. AddUpdateEFatura
 * first runs DegerHatasi over the record, then uses SearchEFatura to choose between updating a row
 * and making a new one. The browse methods build on one another: GetBrowseList queries,
 * GetFaturaList converts with ToDto, and GetFaturaListAsCursor reverses the result. The link to
 * the purchase invoice is set either from the record's FaturaId or by FaturayaBagla, which writes
 * straight to the table.
 */
#include "data/EFaturaService.h"

#include "data/EFaturaRepository.h"
#include "common/ToolsNumbers.h"
#include "data/Fatura.h"
#include "platform/orm/Connection.h"

#include <cmath>

using kalmora::orm::Prop;

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TEFatura>;
template class TRepositoryBase<TEFatura>;
template class IServiceBase<TEFatura>;
template class TServiceBase<TEFatura, TEFaturaRepository>;

namespace {

// Dates up to the end of 1900 count as not given: 31.12.1900 is no date, 01.01.1901 is one.
bool tarihVar(const QDateTime &aTarih)
{
    return aTarih.isValid() && aTarih.date().year() > 1900;
}

} // namespace

QString TEFaturaService::GuneyFaturaNo(const QString &aFaturaNo)
{
    QString no = aFaturaNo.trimmed();
    qsizetype i = 0;
    // Stops before the last character so a number of zeros does not become empty: "00123" gives
    // "123", "000" gives "0".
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
        // For this wholesaler "00123" looks for both "123" and "00123"; the others are matched on
        // the exact text.
        if (aEczaDeposu == cedGuneyEcza) {
            // Stored with or without the zeros: both forms match.
            const QString kisa = GuneyFaturaNo(aFaturaNo);
            c.Where(Prop(QStringLiteral("FisNo")) == kisa || Prop(QStringLiteral("FisNo")) == aFaturaNo);
        } else {
            c.Where(Prop(QStringLiteral("FisNo")) == aFaturaNo);
        }
    }
    if (tarihVar(aTarih)) {
        // The time of day is dropped and a half-open range used: 15 May 14:30 matches from 15 May
        // 00:00 up to, but not including, 16 May 00:00.
        const QDateTime gun(aTarih.date(), QTime(0, 0));
        c.Where(Prop(QStringLiteral("Tarih")) >= gun);
        c.Where(Prop(QStringLiteral("Tarih")) < gun.addDays(1));
    }
    // Rows marked deleted take part too, so storing such an invoice again reuses its row. The
    // lowest Id wins among several.
    return c.OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}

QString TEFaturaService::DegerHatasi(const TEFaturaDto &aDto)
{
    const QString belge = QStringLiteral("%1 numaralı fatura aktarılamaz").arg(aDto.FaturaNo);
    QString hata;
    // Both helpers keep the first error: once hata is filled, later calls do nothing, so the
    // checks can be listed without a test after each.
    const auto tutar = [&](double aDeger, const QString &aAlan) {
        if (hata.isEmpty())
            hata = Tools::DisSayiHatasi(aDeger, Tools::EnBuyukDisTutar, aAlan, belge);
    };
    const auto miktar = [&](double aDeger, const QString &aAlan) {
        if (hata.isEmpty())
            hata = Tools::DisSayiHatasi(aDeger, Tools::EnBuyukDisMiktar, aAlan, belge);
    };
    // A return lowers the stock by its quantities, a purchase raises it: a
    // purchase below zero would book an outgoing line as incoming.
    const bool alis = aDto.FaturaTipi != QLatin1String("IADE") && aDto.FaturaTipi != QLatin1String("IPTAL");
    for (const TEFaturaIlacItemDto &s : aDto.IlacItems) {
        const QString satir = QStringLiteral("%1 barkodlu satırın ").arg(s.Barkod);
        miktar(s.Miktar, satir + QStringLiteral("miktar"));
        miktar(s.MalFazlasi, satir + QStringLiteral("mal fazlası"));
        tutar(s.EtiketFiyati, satir + QStringLiteral("etiket fiyatı"));
        tutar(s.EczaciFiyati, satir + QStringLiteral("eczacı fiyatı"));
        tutar(s.DepocuFiyati, satir + QStringLiteral("depocu fiyatı"));
        tutar(s.KdvOrani, satir + QStringLiteral("KDV oranı"));
        tutar(s.KdvTutari, satir + QStringLiteral("KDV tutarı"));
        tutar(s.EczaciKarOrani, satir + QStringLiteral("eczacı kârı oranı"));
        tutar(s.EczaciKarTutari, satir + QStringLiteral("eczacı kârı tutarı"));
        for (int k = 0; k < 15; ++k) {
            tutar(s.Iskonto[k], satir + QStringLiteral("%1. iskonto oranı").arg(k + 1));
            tutar(s.IskontoTutar[k], satir + QStringLiteral("%1. iskonto tutarı").arg(k + 1));
        }
        tutar(s.Tutar, satir + QStringLiteral("tutar"));
        // Leaves at the first bad line, before the sign and lot checks use its quantities.
        if (!hata.isEmpty())
            return hata;
        // The bounds checks above do not refuse a minus sign; that depends on the invoice type and
        // is decided here.
        if (alis && (s.Miktar < 0 || s.MalFazlasi < 0))
            return QStringLiteral("%1: %2miktarı eksi (%3); eksi miktar yalnız iade faturasında olabilir.")
                .arg(belge, satir)
                .arg(s.Miktar < 0 ? s.Miktar : s.MalFazlasi);
        // The units of a device lot are made one serial movement each: a
        // count the line does not hold would make them by the million.
        const double birim = std::fabs(s.Miktar + s.MalFazlasi);
        qint64 lotBirimi = 0;
        for (const TEFaturaSeriNoItemDto &seri : s.SeriItems) {
            // Only device entries without a serial number stand for several units; the rest are
            // not counted.
            if (!seri.IsUts || !seri.SeriNo.isEmpty())
                continue;
            // Tested before adding, so a negative count cannot offset a too large one in the sum.
            if (seri.Adet < 1)
                return QStringLiteral("%1: %2%3 lotunun ÜTS adedi geçersiz (%4); en az 1 olmalı.")
                    .arg(belge, satir, seri.PartiNo)
                    .arg(seri.Adet);
            // Summed in 64 bits, because several int counts together can pass the int range.
            lotBirimi += seri.Adet;
        }
        // With quantity 10 and free goods 2 the line holds 12 units: lots of 8 and 4 pass, 8 and 5
        // are refused. The absolute value gives a return of -10 and -2 the same limit of 12.
        if (double(lotBirimi) > birim)
            return QStringLiteral("%1: %2ÜTS lot adetlerinin toplamı (%3) satırın miktarından (%4) fazla.")
                .arg(belge, satir)
                .arg(lotBirimi)
                .arg(birim);
    }
    // The totals after the lines: a line's value is named before the sums it spoiled.
    tutar(aDto.Toplam, QStringLiteral("fatura toplamı"));
    tutar(aDto.KDVTutar, QStringLiteral("KDV tutarı"));
    tutar(aDto.IskontoTutar, QStringLiteral("iskonto tutarı"));
    tutar(aDto.EczTutar, QStringLiteral("eczacı tutarı"));
    for (qsizetype i = 0; i < aDto.VadeselDagilimItems.size(); ++i)
        tutar(aDto.VadeselDagilimItems.at(i).OdemeTutari, QStringLiteral("%1. vadenin tutar").arg(i + 1));
    return hata;
}

TEFatura *TEFaturaService::AddUpdateEFatura(TCalisilacakEczaDepo aEczaDeposu, const TEFaturaDto &aDto)
{
    // Runs before the search, so a refused record changes no row and the caller gets the reason as
    // an exception.
    if (const QString hata = DegerHatasi(aDto); !hata.isEmpty())
        throw Exception(hata);
    // Matching is by day, not by exact time, so the same invoice with another hour updates its
    // row.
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
    // Counted from the lines themselves; the record's own KalemSayisi is not used.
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
    // Id breaks ties within one date, which gives the list a fixed order that
    // GetFaturaListAsCursor can turn round.
    return GetAll()
        .Where(Prop(QStringLiteral("FirmaID")) == int(aEczaDeposu))
        .Where(Prop(QStringLiteral("Silindi")) == false)
        .OrderBy(QStringLiteral("Tarih"), false)
        .OrderBy(QStringLiteral("Id"), false)
        .List();
}

TEFaturaDto TEFaturaService::ToDto(const TEFatura &aEntity)
{
    // The line and payment lists stay empty, since they are not read from the row here; the
    // invoice's content travels in FatXml.
    TEFaturaDto d;
    d.ID = aEntity.Id();
    d.FirmaID = aEntity.FirmaID();
    d.FirmaAdi = aEntity.Firma();
    d.FaturaNo = aEntity.FisNo();
    d.FaturaTarihi = aEntity.Tarih();
    d.GlnNo = aEntity.GLNNo();
    const TFatura *f = aEntity.Fatura();
    // AddUpdateEFatura sets a link only for an id above 0, so this -1 leaves an existing link as
    // it is.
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
    // An invoice not yet saved has no id to search by.
    if (!aFatura || aFatura->Id() <= 0)
        return nullptr;
    return GetAll()
        .Where(Prop(QStringLiteral("Fatura.Id")) == aFatura->Id())
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

void TEFaturaService::FaturayaBagla(int aEFaturaId, int aFaturaId)
{
    // $1 is the purchase invoice and $2 the stored row, the reverse of the parameter order.
    // ROW_VERSION is raised by hand because the statement bypasses the entity; a TEFatura already
    // in memory keeps its old link and version.
    ObjectManager().GetConnection().Execute(
        QStringLiteral("UPDATE EFATURA SET FATURA_STOK_FIS_ID = $1, ROW_VERSION = ROW_VERSION + 1 WHERE ID = $2"),
        {aFaturaId, aEFaturaId});
}

void TEFaturaService::MarkAsDelete(TEFatura *aEntity)
{
    if (!aEntity)
        return;
    // The row stays in the table: GetBrowseList leaves it out, SearchEFatura still finds it.
    aEntity->SetSilindi(true);
    Save(aEntity);
}
