#include "prescription/BorcIlacService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsNumbers.h"
#include "data/Hasta.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/TempBorcIlac.h"
#include "data/TempBorcIlacService.h"
#include "prescription/HastaService.h"
#include "stock/StokHareketiDto.h"

#include <QSqlQuery>
#include <algorithm>

using kalmora::orm::Prop;

// The generic part of the owed-drug document, compiled once here.
template class TStokFisService<TBorcIlac, TBorcIlacRepository>;

TBorcIlacService::TBorcIlacService() : Base(true)
{
    FHastaService = std::make_unique<THastaService>(*FManager);
    FTempBorcIlacService = std::make_unique<TTempBorcIlacService>(*FManager);
}

TBorcIlacService::TBorcIlacService(kalmora::orm::ObjectManager &aManager) : Base(aManager)
{
    FHastaService = std::make_unique<THastaService>(*FManager);
    FTempBorcIlacService = std::make_unique<TTempBorcIlacService>(*FManager);
}

TBorcIlacService::~TBorcIlacService() = default;

void TBorcIlacService::New()
{
    Base::New(sftBorcIlac, true);
    FEntity->SetOkcState(okcYazdirmaGerekmiyor);
}

void TBorcIlacService::Save()
{
    if (!FEntity || !FEntity->Cari())
        throw Exception(QStringLiteral("Hesap Ünvanı Boş Geçilemez"));
    Save(FEntity);
}

void TBorcIlacService::Save(TBorcIlac *aEntity)
{
    if (aEntity == FEntity)
        FisiHesapla(false);
    Base::Save(aEntity);
}

THasta *TBorcIlacService::FindHastaByID(int aId)
{
    return FHastaService->GetById(aId);
}

THasta *TBorcIlacService::FindHastaByKod(const QString &aKod)
{
    return FHastaService->GetByKod(aKod);
}

TCariSecimDtoList TBorcIlacService::GetAileFertleri(const THasta *aHasta)
{
    return FHastaService->GetAileFertleri(aHasta);
}

TBorcIlac *TBorcIlacService::GetBorcIlacByHasta(int aHastaId)
{
    return GetAll().Where(Prop(QStringLiteral("Cari.Id")) == aHastaId).OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}

QList<TStokHareket *> TBorcIlacService::GetBorcIlacListByHasta(int aHastaId)
{
    TBorcIlac *b = GetBorcIlacByHasta(aHastaId);
    return b ? b->StokHareketleri().Items() : QList<TStokHareket *>();
}

QList<TStokHareket *> TBorcIlacService::GetBorcIlacByHastaAndStok(int aHastaId, int aStokId)
{
    QList<TStokHareket *> r;
    for (TStokHareket *h : GetBorcIlacListByHasta(aHastaId))
        if (h->Stok() && h->Stok()->Id() == aStokId)
            r << h;
    return r;
}

QList<TStokHareket *> TBorcIlacService::GetBorcIlacByHastaAndStokUntilDate(int aHastaId, int aStokId,
                                                                          const QDateTime &aBitTar)
{
    QList<TStokHareket *> r;
    for (TStokHareket *h : GetBorcIlacByHastaAndStok(aHastaId, aStokId))
        if (h->IslemTarihi().date() <= aBitTar.date())
            r << h;
    return r;
}

namespace {

TSeriMiadHareket *sonEslesen(const QList<TStokHareket *> &aSatirlar, int aStokId, const QString &aSeriNo)
{
    TSeriMiadHareket *son = nullptr;
    for (TStokHareket *h : aSatirlar) {
        if (!h->Stok() || h->Stok()->Id() != aStokId)
            continue;
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items())
            if (s->SeriMiad() && s->SeriMiad()->SeriNo() == aSeriNo)
                son = s;
    }
    return son;
}

} // namespace

TSeriMiadHareket *TBorcIlacService::GetBorcIlacByHastaAndSeriNo(int aHastaId, int aStokId, const QString &aSeriNo)
{
    return sonEslesen(GetBorcIlacListByHasta(aHastaId), aStokId, aSeriNo);
}

TSeriMiadHareket *TBorcIlacService::GetAileFertleriBorcIlacByHastaAndSeriNo(THasta *aHasta, int aStokId,
                                                                           const QString &aSeriNo)
{
    if (!aHasta)
        return nullptr;
    TSeriMiadHareket *son = nullptr;
    for (const TCariSecimDto &fert : FHastaService->GetAileFertleri(aHasta)) {
        TBorcIlac *b = GetBorcIlacByHasta(fert.Id);
        if (!b)
            continue;
        RefreshStokFisHareket(b);
        if (TSeriMiadHareket *s = sonEslesen(b->StokHareketleri().Items(), aStokId, aSeriNo))
            son = s;
    }
    return son;
}

namespace {

const QString kAileBorcIlaci = QStringLiteral(
    "SELECT count(sh.MIKTAR) FROM STOK_FIS f JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = f.ID "
    "JOIN SERI_MIAD_HAREKET smh ON smh.STOK_HAREKET_ID = sh.ID JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID "
    "WHERE f.FIS_TIPI = $1 AND f.CARI_ID IN (SELECT CARI_ID FROM HASTA WHERE AILE_REISI_CARI_ID = $2 OR CARI_ID = $2)");

int aileReisi(THasta *aHasta)
{
    return aHasta->AileReisi() ? aHasta->AileReisi()->Id() : aHasta->Id();
}

} // namespace

bool TBorcIlacService::AileFertleriBorcIlacVarMi(THasta *aHasta, const QList<int> &aStokIdler)
{
    if (!aHasta || aStokIdler.isEmpty())
        return false;
    QStringList idler;
    for (int id : aStokIdler)
        idler << QString::number(id);
    QSqlQuery q = FManager->GetConnection().Select(
        kAileBorcIlaci + QStringLiteral(" AND sh.STOK_ID = ANY(string_to_array($3, ',')::int[])"),
        {int(sftBorcIlac), aileReisi(aHasta), idler.join(u',')});
    return q.next() && q.value(0).toInt() > 0;
}

bool TBorcIlacService::AileFertleriBorcIlacVarMi(THasta *aHasta, int aStokId, const QString &aSeriNo)
{
    if (!aHasta)
        return false;
    QString sql = kAileBorcIlaci;
    QVariantList params{int(sftBorcIlac), aileReisi(aHasta)};
    if (aStokId > 0) {
        params << aStokId;
        sql += QStringLiteral(" AND sh.STOK_ID = $%1").arg(params.size());
    }
    if (!aSeriNo.isEmpty()) {
        params << aSeriNo;
        sql += QStringLiteral(" AND sm.SERI_NO = $%1").arg(params.size());
    }
    QSqlQuery q = FManager->GetConnection().Select(sql, params);
    return q.next() && q.value(0).toInt() > 0;
}

void TBorcIlacService::RefreshBorcIlac(int aHastaID)
{
    if (aHastaID <= 0)
        return;
    if (TBorcIlac *b = GetBorcIlacByHasta(aHastaID)) {
        FManager->Refresh(b);
        RefreshStokFisHareket(b);
    }
}

bool TBorcIlacService::BirimiDus(TStokHareket &aSatir)
{
    if (aSatir.Miktar() <= 1)
        return true;
    aSatir.SetMiktar(aSatir.Miktar() - 1);
    aSatir.SetTutar(aSatir.BrutFiyat() * aSatir.Miktar());
    const double adet = aSatir.Miktar() + aSatir.MalFazlasi();
    aSatir.SetCikan(adet);
    aSatir.SetFark(-adet);
    return false;
}

QList<int> TBorcIlacService::SerileriBorcIlactanCikar(const QList<int> &aSeriIdleri)
{
    QList<int> cikanlar;
    for (int seriId : aSeriIdleri) {
        const TSeriMiad *seri = GetSeriById(seriId);
        if (!seri || seri->SonHareketBolumu() != sftBorcIlac)
            continue;
        TSeriMiadHareket *son = GetSonHareket(seriId);
        TStokHareket *satir = son && son->HareketFisTipi() == sftBorcIlac ? son->StokHareketi() : nullptr;
        const TStokFis *belge = satir ? satir->StokFisi() : nullptr;
        if (!belge || belge->FisTipi() != sftBorcIlac)
            continue;
        const int satirId = satir->Id();
        const int hareketId = son->Id();
        Load(belge->Id());
        std::unique_ptr<TStokHareketiDto> dto = GetStokHareketiById(satirId);
        if (!dto)
            continue;
        // A unit less (a negative line one nearer 0); the line goes at 0.
        const double yeni = dto->Miktar > 0 ? dto->Miktar - 1 : dto->Miktar + 1;
        if (yeni != 0) {
            DeleteSeriMiadHareketiById(satirId, hareketId);
            dto = GetStokHareketiById(satirId);
            dto->Miktar = yeni;
            AddUpdateStokHareketi(*dto, QString(), QString(), QString(), QDateTime(), false, 0, false);
        } else {
            TStokFisServiceCore::DeleteStokHareketiById(satirId);
        }
        Save();
        cikanlar << seriId;
    }
    return cikanlar;
}

TStokHareket *TBorcIlacService::RecetedenBorcIlacaGeriDon(TTempBorcIlac *aTempBorcIlac)
{
    if (!aTempBorcIlac || !aTempBorcIlac->Hasta() || !aTempBorcIlac->Stok())
        return nullptr;
    THasta *hasta = aTempBorcIlac->Hasta();
    TStok *stok = aTempBorcIlac->Stok();
    if (TBorcIlac *b = GetBorcIlacByHasta(hasta->Id())) {
        Load(b->Id());
    } else {
        New();
        FEntity->SetCari(hasta);
    }
    TStokHareket *bulunan = nullptr;
    for (TStokHareket *h : FEntity->StokHareketleri().Items())
        if (h->Stok() == stok && h->KdvOrani() == aTempBorcIlac->KdvOrani() && h->BrutFiyat() == aTempBorcIlac->Fiyat()
            && h->IslemTarihi().date() == aTempBorcIlac->Tarih().date()) {
            bulunan = h;
            break;
        }
    TStokHareketiDto d;
    d.TransientId = bulunan ? bulunan->TransientId() : QString();
    d.FisTipi = sftBorcIlac;
    d.HareketTipi = shrtCikis;
    d.StokId = stok->Id();
    d.StokTipi = stok->StokTipi();
    d.Miktar = bulunan ? bulunan->Miktar() + 1 : 1;
    d.BrutFiyat = aTempBorcIlac->Fiyat();
    d.KdvOrani = aTempBorcIlac->KdvOrani();
    d.IslemTarihi = aTempBorcIlac->Tarih();
    d.RecYazilanStokID = -1;
    d.RecYazilanMiktar = 1;
    TStokHareket *satir = AddUpdateStokHareketi(d, {}, {}, {}, {}, false, 0, false);
    const QString tid = satir ? satir->TransientId() : d.TransientId;
    Save();
    FisiHesapla(false);
    FManager->Remove(aTempBorcIlac);
    return FindStokHareketByTransientId(tid);
}

std::vector<TBorcluUrunlerDto> TBorcIlacService::GetBorcluUrunlerList(int aHastaId)
{
    std::vector<TBorcluUrunlerDto> r;
    for (TStokHareket *h : GetBorcIlacListByHasta(aHastaId)) {
        TStok *s = h->Stok();
        if (!s)
            continue;
        auto it = std::find_if(r.begin(), r.end(), [s](const TBorcluUrunlerDto &x) { return x.StokId == s->Id(); });
        if (it == r.end()) {
            r.push_back({h->Id(), s->Id(), s->Barkod1(), s->UrunAdi(), 0, 0, 0});
            it = r.end() - 1;
        }
        it->Miktar += h->Miktar();
        it->Tutar += h->Tutar();
        it->Fiyat = it->Miktar != 0 ? Tools::NorvikRound(it->Tutar / it->Miktar, 2, ytNormal) : 0;
    }
    return r;
}

std::vector<TBorcluHastalarDto> TBorcIlacService::GetBorcluHastalarList()
{
    std::vector<TBorcluHastalarDto> r;
    for (TBorcIlac *b : GetAllList()) {
        double miktar = 0, tutar = 0;
        for (TStokHareket *h : b->StokHareketleri().Items()) {
            miktar += h->Miktar();
            tutar += h->Tutar();
        }
        if (miktar <= 0 && tutar <= 0)
            continue;
        auto *hasta = dynamic_cast<THasta *>(b->Cari());
        if (!hasta)
            continue;
        r.push_back({hasta->Id(), hasta->AdiSoyadi(), hasta->TcKimlikNo(), hasta->Gsm(), hasta->Gsm2(), miktar, tutar});
    }
    return r;
}

TSeriMiadHareket *TBorcIlacService::SeriyiSatiraEkle(TStokHareket *aSatir, TSeriMiad *aSeri, bool aITSBildirim)
{
    if (!aSatir || !aSeri)
        return nullptr;
    auto yeni = std::make_unique<TSeriMiadHareket>(aSatir, aSeri, sftBorcIlac, shrtCikis);
    yeni->SetITSBildirim(aITSBildirim);
    aSeri->SetSonHareketBolumu(sftBorcIlac);
    aSeri->SetSonDurumu(Tools::StokFisTipiToSeriMiadDurumTipi(sftBorcIlac, shrtCikis));
    TSeriMiadHareket *h = aSatir->SeriMiadHareketleri().Add(std::move(yeni));
    FManager->Flush(aSatir);
    FManager->Flush(aSeri);
    return h;
}

TBorcIlac *TBorcIlacService::GetBorcIlacByStokIdAndSeriNo(int, const QString &aSeriNo)
{
    // The product takes no part: the serial number finds the document.
    QSqlQuery q = FManager->GetConnection().Select(
        QStringLiteral("SELECT f.ID FROM STOK_FIS f JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = f.ID "
                       "JOIN SERI_MIAD_HAREKET smh ON smh.STOK_HAREKET_ID = sh.ID JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID "
                       "WHERE f.FIS_TIPI = $1 AND sm.SERI_NO = $2 ORDER BY f.ID LIMIT 1"),
        {int(sftBorcIlac), aSeriNo});
    return q.next() ? GetById(q.value(0).toInt()) : nullptr;
}

TSeriMiadHareket *TBorcIlacService::GetBorcIlacSeriHareketiByStokIdAndSeriNo(int aStokId, const QString &aSeriNo)
{
    TBorcIlac *b = GetBorcIlacByStokIdAndSeriNo(aStokId, aSeriNo);
    return b ? sonEslesen(b->StokHareketleri().Items(), aStokId, aSeriNo) : nullptr;
}
