/*
 * Builds a product's sale and purchase price histories and applies edits to its sale prices. Sale
 * rows are read and written through TStokFiyatService, reached by way of the shared TStokService,
 * and both edits must first pass DuzenlenebilirMi. Purchase rows are only read: EskiAlislar adds
 * the older ones, AlisFiyatlari then adds the invoice lines, and Marj fills the margin of each
 * once its cost and sale price are set. OrtalamaMaliyet works on such a finished list and runs no
 * query.
 */
#include "stock/StokFiyatGecmisi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsNumbers.h"
#include "data/Cari.h"
#include "data/Fatura.h"
#include "data/ProgramParametreleri.h"
#include "data/Stok.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "data/YetkiManager.h"
#include "platform/orm/Connection.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"

#include <QSqlQuery>

// Only a reference is kept, so the TStokService must outlive this object.
TStokFiyatGecmisi::TStokFiyatGecmisi(TStokService &aStokService) : FStokService(aStokService) {}

TOwningList<TStokFiyatDto> TStokFiyatGecmisi::SatisFiyatlari(int aStokId)
{
    // The empty date sets no upper limit, so prices dated in the future are listed too.
    return FStokService.StokFiyatService().TumFiyatlariGetir(aStokId, sfytSatis, QDateTime());
}

// Refuses by throwing, not by a return value, so callers run it before they write anything. The
// null test comes first because IEGM() needs a product.
void TStokFiyatGecmisi::DuzenlenebilirMi(const TStok *aStok)
{
    if (!aStok)
        throw Exception(QStringLiteral("Stok Bilgisi Bulunamadı"));
    if (aStok->IEGM())
        throw Exception(QStringLiteral("Resmi fiyat listesindeki ürünün fiyatları değiştirilemez."));
}

void TStokFiyatGecmisi::SatisFiyatiKaydet(TStok *aStok, const TStokFiyatDto &aSatir)
{
    DuzenlenebilirMi(aStok);
    if (aSatir.BirimFiyat <= 0)
        throw Exception(QStringLiteral("Girilen Fiyat Sıfırdan Büyük Olmalı!"));
    // Covers both price rows and the product, so a failure in any step undoes the steps before it.
    std::unique_ptr<kalmora::orm::Transaction> t = FStokService.ObjectManager().GetConnection().BeginTransaction();
    try {
        TStokFiyatService &fiyatlar = FStokService.StokFiyatService();
        if (aStok->StokTipi() == stIlac) {
            // Its own row: with the sale row's id it would turn that row into a purchase price.
            TStokFiyatDto alis = aSatir;
            alis.Id = 0;
            alis.FiyatTipi = sfytAlis;
            // With Id 0 the row is matched by day alone: a purchase price already standing on that
            // day is overwritten, otherwise one is added. Saving the sale price twice on one day
            // thus leaves a single purchase row for it.
            fiyatlar.AddUpdateFiyat(aStok, alis);
        }
        TStokFiyatDto satis = aSatir;
        satis.FiyatTipi = sfytSatis;
        fiyatlar.AddUpdateFiyat(aStok, satis);
        double karOrani = 0, karTutari = 0;
        // Fills karOrani and karTutari by reference; only the rate is kept. It must be set on the
        // product before Save, which stores it.
        FStokService.GetKarOraniForFiyat(aStok->StokTipi(), aSatir.BirimFiyat, aStok->KarOrani(), aStok->KdvOrani(),
                                         karOrani, karTutari, true);
        aStok->SetKarOrani(karOrani);
        FStokService.Save(aStok);
        t->Commit();
    } catch (...) {
        t->Rollback();
        // The bare throw passes on the original exception with its type and message.
        throw;
    }
}

// Only an Exception is turned into a refusal; anything else thrown still reaches the caller.
bool TStokFiyatGecmisi::SatisFiyatiDegistirebilir()
{
    try {
        return TYetkiManager::GetInstance().GetAktifKullaniciYetkisi(yatDuzelt, FiyatBolumu());
    } catch (const Exception &) {
        return false;
    }
}

// Removes this one row only: a medicine's purchase price of the same day and the product's profit
// rate stay as they are. An id of 0 or less deletes nothing.
void TStokFiyatGecmisi::SatisFiyatiSil(TStok *aStok, int aFiyatId)
{
    DuzenlenebilirMi(aStok);
    FStokService.StokFiyatService().DeleteFiyatById(aFiyatId);
}

namespace {

// A dynamic_cast of null gives null, so a missing account and one that is not a TCari both yield
// an empty name.
QString CariUnvani(TCariBase *aCari)
{
    const auto *cari = dynamic_cast<TCari *>(aCari);
    return cari ? cari->HesapUnvani() : QString();
}

} // namespace

// Needs KdvAlisFiyat and KdvSatisFiyat filled beforehand. The second formula divides by the cost,
// so with a cost of 0 it is skipped and Oran keeps the value it had.
void TStokFiyatGecmisi::Marj(TStokFiyatDto &aSatir, TIrsKarHesTipi aKarHesTipi)
{
    if (aKarHesTipi == ikhtAsagiIc)
        aSatir.Oran = Tools::CalculatePercent(aSatir.KdvAlisFiyat, aSatir.KdvSatisFiyat);
    else if (aSatir.KdvAlisFiyat != 0)
        aSatir.Oran = (aSatir.KdvAlisFiyat - aSatir.KdvSatisFiyat) / aSatir.KdvAlisFiyat * 100;
}

void TStokFiyatGecmisi::EskiAlislar(TOwningList<TStokFiyatDto> &aList, const TStok &aStok, const QDateTime &aBasTarih,
                                    const QDateTime &aBitTarih, TCariBase *aCari, TIrsKarHesTipi aKarHesTipi)
{
    // The query finds the product by FbId, so one without it adds no rows and the list stays as it
    // was.
    if (aStok.FbId() <= 0)
        return;
    const QDate bas = aBasTarih.date();
    const QDate bit = aBitTarih.date();
    // Each date goes in as separate day, month and year numbers, and -1 stands for no particular
    // account. The loop reads columns by position, so any change to the SELECT order must be
    // matched there.
    QSqlQuery q = StokSorgu::Sec(
        FStokService.ObjectManager(),
        QStringLiteral("SELECT CARI_HESUNVANI, TUTAR, MIKTAR, MAL_FAZLASI, IRSFIYAT_KRMFIYAT, IRS_ECZACIKARI_RYADET, "
                       "KDV_ORANI, IRS_NO, ISLEM_TARIHI, IRSISKONTO_RHESAPTIPI, ISKONTO_3, ISKONTO_4, ISKONTO_5, "
                       "ISKONTO_6 FROM dbo.GetFbStokSonAlisHareket(?, ?, ?, ?, ?, ?, ?, 11, ?)"),
        {aStok.FbId(), bas.day(), bas.month(), bas.year(), bit.day(), bit.month(), bit.year(),
         aCari ? aCari->FbId() : -1});
    while (q.next()) {
        auto d = std::make_unique<TStokFiyatDto>();
        d->FiyatTipi = sfytAlis;
        d->FBDatasindan = true;
        d->CariUnvan = aCari ? QString() : q.value(0).toString();
        d->Tutar = q.value(1).toDouble();
        d->Miktar = q.value(2).toDouble();
        d->MalFazlasi = q.value(3).toDouble();
        d->BirimFiyat = q.value(4).toDouble();
        d->KDV = q.value(6).toDouble();
        d->FaturaNo = q.value(7).toString();
        d->Tarih = q.value(8).toDateTime();
        // The earlier program kept the first discount and the third to sixth.
        d->Iskonto[0] = q.value(9).toDouble();
        // Columns 10 to 13 land in Iskonto[2] to Iskonto[5]: i = 2 reads column 10, i = 5 reads
        // column 13. Iskonto[1] is not written.
        for (int i = 2; i < 6; ++i)
            d->Iskonto[i] = q.value(8 + i).toDouble();
        // Free goods share the cost: an amount of 100 for 8 units plus 2 free ones gives 100 / 10
        // = 10 a unit.
        d->KdvAlisFiyat = Tools::Divide(d->Tutar, d->Miktar + d->MalFazlasi);
        d->KdvSatisFiyat =
            Tools::BrutFiyattanSatisFiyatHesapla(aStok.StokTipi(), d->BirimFiyat, d->KDV, q.value(5).toDouble());
        Marj(*d, aKarHesTipi);
        aList.push_back(std::move(d));
    }
}

TOwningList<TStokFiyatDto> TStokFiyatGecmisi::AlisFiyatlari(int aStokId, const QDateTime &aBasTarih,
                                                           const QDateTime &aBitTarih, TCariBase *aCari)
{
    const TIrsKarHesTipi karHesTipi = FStokService.Parametreler().IrsKarHesTipi;
    TOwningList<TStokFiyatDto> list;
    // A product that is not found only skips the older purchases; the invoice lines are still
    // queried by id.
    if (const TStok *stok = FStokService.GetById(aStokId))
        EskiAlislar(list, *stok, aBasTarih, aBitTarih, aCari, karHesTipi);
    const QList<TStokHareket *> hareketler = FStokService.StokHareketService().GetListByStokId(
        aStokId, aBasTarih, aBitTarih, sftAlisFaturasi, shrtGiris, aCari);
    for (const TStokHareket *h : hareketler) {
        auto d = std::make_unique<TStokFiyatDto>();
        // A line without a product is priced as a medicine, since the sale price calculation needs
        // some product type.
        const TStokTipi stokTipi = h->Stok() ? h->Stok()->StokTipi() : stIlac;
        d->FiyatTipi = sfytAlis;
        d->Tarih = h->IslemTarihi();
        d->StokHareketId = h->Id();
        if (const TStokFis *fis = h->StokFisi()) {
            d->StokFisId = fis->Id();
            d->FaturaNo = fis->No();
            if (!aCari)
                d->CariUnvan = CariUnvani(fis->Cari());
            // The invoice's average due date and its days from the purchase.
            if (const auto *fatura = dynamic_cast<const TFatura *>(fis);
                fatura && StokSorgu::TarihVar(fatura->OrtalamaVade())) {
                d->OrtVadeTarihi = fatura->OrtalamaVade();
                // Counts calendar days and ignores the time: a purchase on 1 March at 18:00 due on
                // 31 March gives 30. A due date before the purchase gives a negative number.
                d->OrtVadeGun = int(h->IslemTarihi().date().daysTo(fatura->OrtalamaVade().date()));
            }
        }
        // Stands outside the slip block, so a line without a slip still gets the name of the
        // account asked for.
        if (aCari)
            d->CariUnvan = CariUnvani(aCari);
        d->Miktar = h->Miktar();
        d->MalFazlasi = h->MalFazlasi();
        d->BirimFiyat = h->BrutFiyat();
        d->KDV = h->KdvOrani();
        d->Tutar = h->Tutar();
        const double iskontolar[15] = {h->Iskonto1(),  h->Iskonto2(),  h->Iskonto3(),  h->Iskonto4(),  h->Iskonto5(),
                                       h->Iskonto6(),  h->Iskonto7(),  h->Iskonto8(),  h->Iskonto9(),  h->Iskonto10(),
                                       h->Iskonto11(), h->Iskonto12(), h->Iskonto13(), h->Iskonto14(), h->Iskonto15()};
        // Copies all 15 discounts, so Iskonto must have room for at least 15 values.
        std::copy(std::begin(iskontolar), std::end(iskontolar), std::begin(d->Iskonto));
        d->KdvAlisFiyat = Tools::Divide(h->Tutar(), h->Miktar() + h->MalFazlasi());
        d->KdvSatisFiyat =
            Tools::BrutFiyattanSatisFiyatHesapla(stokTipi, h->BrutFiyat(), h->KdvOrani(), h->EczaciKari());
        Marj(*d, karHesTipi);
        list.push_back(std::move(d));
    }
    return list;
}

// Each unit cost counts as often as its quantity: 10 units at 8 and 30 units at 10 give (80 + 300)
// / 40 = 9.5. An empty list gives 0.
double TStokFiyatGecmisi::OrtalamaMaliyet(const TOwningList<TStokFiyatDto> &aAlislar)
{
    double tutar = 0, miktar = 0;
    for (const auto &a : aAlislar) {
        tutar += a->KdvAlisFiyat * a->Miktar;
        miktar += a->Miktar;
    }
    return miktar > 0 ? Tools::RoundDecimal(tutar / miktar, 2) : 0;
}
