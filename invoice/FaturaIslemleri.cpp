/*
 * Proposes and recalculates invoice line prices, takes scanned packs into the open invoice,
 * carries selected lines on to a purchase return, a swap or a retail sale, and works out the rows
 * of a printed purchase return. The price steps are shared: a proposal fills a line's DTO, the
 * recalculation brings its sums up to date, and the service then posts it. The three transfers
 * follow one path: the source's lines are gathered with the packs still in stock, a target
 * document is opened on the same object manager, and the lines are added going out. In each of
 * them the target is saved last, and only when at least one line was taken.
 */
#include "invoice/FaturaIslemleri.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "data/CKBHareket.h"
#include "data/CKBHareketService.h"
#include "data/Fatura.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/StokHareket.h"
#include "data/StokUrunGrubu.h"
#include "data/YetkiManager.h"
#include "db/SeriBilgileriRaporu.h"
#include "invoice/FaturaService.h"
#include "stock/SeriMiadService.h"
#include "stock/StokFisSeriBilgileri.h"
#include "stock/StokFisHesaplama.h"
#include "stock/StokService.h"
#include "stock/TakasService.h"
#include "data/Takas.h"

#include <QFile>
#include <QMap>
#include <QSaveFile>

#include <algorithm>

#include <cmath>

namespace {

double Round2(double aValue) { return Tools::RoundDecimal(aValue, 2); }

// The sale price of a gross price: a non-drug on a purchase invoice with its
// group's profit rate, otherwise with aKarOrani (a drug's sale price is its price).
double SatisFiyati(TStok &aStok, TStokFisTipi aFisTipi, double aBrutFiyat, double aKdvOrani, double aKarOrani)
{
    // The passed rate gives way only for a non-drug on a purchase invoice, where a product without
    // a group counts as 0 percent. On other document types a non-drug keeps aKarOrani.
    double oran = aKarOrani;
    if (aFisTipi == sftAlisFaturasi && aStok.StokTipi() == stIlacDisi)
        oran = aStok.UrunGrubu() ? aStok.UrunGrubu()->KarOrani() : 0;
    return Tools::BrutFiyattanSatisFiyatHesapla(aStok.StokTipi(), aBrutFiyat, aKdvOrani, oran);
}

// Works back from the sale price: the pharmacist's profit comes off first, then the VAT. Callers
// pass the same two rates that the sale price was made with, so that the steps undo each other.
double DepocuFiyati(double aSatisFiyati, double aKarOrani, double aKdvOrani)
{
    return Tools::SubtractPercent(Tools::DecreasePercent(aSatisFiyati, aKarOrani), aKdvOrani);
}

} // namespace

// --- prices ------------------------------------------------------------------------

TFaturaFiyatOnerisi FaturaFiyatOner(TFaturaService &aService, TStok &aStok, TStokFisTipi aFisTipi,
                                    const QDateTime &aTarih)
{
    // Looks up the gross price, lets the stock service find the profit rate for that price, then
    // derives the wholesaler price through the sale price. The order matters, since each step
    // needs the result of the one before.
    TFaturaFiyatOnerisi o;
    double varsayilanKar = 0;
    // For a non-drug no price is looked up and the default profit stays 0, so BrutFiyat keeps the
    // value the structure starts with.
    if (aStok.StokTipi() != stIlacDisi) {
        // A drug on a purchase invoice is proposed at its sale price type; other cases take the
        // price type that belongs to the document type.
        const TStokFiyatTipi tip = aStok.StokTipi() == stIlac && aFisTipi == sftAlisFaturasi
                                       ? sfytSatis
                                       : Tools::StokFisTipiToStokFiyatTipi(aFisTipi);
        if (TStokFiyat *fiyat = aService.FindStokFiyat(&aStok, tip, aTarih))
            o.BrutFiyat = fiyat->Fiyat();
        varsayilanKar = aStok.KarOrani();
    }
    double karTutari = 0;
    // The rate lands in o.KarOrani, which the next two steps read. The profit amount is required
    // by the call but not used here.
    aService.StokService().GetKarOraniForFiyat(aStok.StokTipi(), o.BrutFiyat, varsayilanKar, aStok.KdvOrani(),
                                               o.KarOrani, karTutari, true);
    const double satis = SatisFiyati(aStok, aFisTipi, o.BrutFiyat, aStok.KdvOrani(), o.KarOrani);
    o.DepocuFiyat = DepocuFiyati(satis, o.KarOrani, aStok.KdvOrani());
    return o;
}

// Brings a line's derived values up to date in place; nothing is posted, so the caller hands the
// DTO to AddUpdateStokHareketi afterwards. With both flags false the prices stay as they are and
// only the line's sums are worked out.
void FaturaSatiriniYenidenHesapla(TFaturaService &aService, TStok &aStok, TStokFisTipi aFisTipi,
                                  TStokHareketiDto &aDto, bool aFiyatDegisti, bool aKarDegisti)
{
    // aKarDegisti counts only together with aFiyatDegisti. To keep a typed profit rate and still
    // get a new wholesaler price, pass both as true; with only the price flag, EczaciKari is
    // overwritten by the rate found for the price.
    if (aFiyatDegisti) {
        if (!aKarDegisti) {
            const double varsayilanKar = aStok.StokTipi() == stIlacDisi ? 0 : aStok.KarOrani();
            double karTutari = 0;
            aService.StokService().GetKarOraniForFiyat(aStok.StokTipi(), aDto.BrutFiyat, varsayilanKar,
                                                       aDto.KdvOrani, aDto.EczaciKari, karTutari, true);
        }
        const double satis = SatisFiyati(aStok, aFisTipi, aDto.BrutFiyat, aDto.KdvOrani, aDto.EczaciKari);
        aDto.DepocuFiyat = DepocuFiyati(satis, aDto.EczaciKari, aDto.KdvOrani);
    }
    aDto.StokTipi = aStok.StokTipi();
    // Without an open invoice the sums are still worked out, with no VAT on free goods. An invoice
    // whose FisHesaplansin is off keeps the line's sums untouched.
    const TFatura *fatura = aService.Entity();
    if (!fatura || fatura->FisHesaplansin())
        TStokFisHesaplama::SatirHesapla(aDto, fatura && TStokFisHesaplama::MalFazlasiKdvAlinsin(*fatura),
                                        aService.TutarMudahaleEdilsin);
}

// --- KareBarkod.txt ----------------------------------------------------------------------

QList<TRaporSeriMiadDto> FaturaSeriBilgileri(TStokFisServiceCore &aService, const QStringList &aTransientIds)
{
    return StokFisSeriBilgileri(aService, aTransientIds);
}

// Adds stored packs to one line of the open document, in the direction its type implies. A pack
// that is refused does not stop the others: its message goes into the returned list, and an empty
// list means that none was refused.
QStringList SecilenSerileriEkle(TFaturaService &aService, const QString &aTransientId, const QList<int> &aSeriIds)
{
    if (!aService.Entity())
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    const TStokHareketTipi yon = Tools::StokFisTipiToStokHareketTipi(aService.Entity()->FisTipi());
    QStringList hatalar;
    for (int id : aSeriIds) {
        try {
            // An id with no pack behind it is passed over and leaves no message.
            const TSeriMiad *seri = aService.GetSeriById(id);
            if (!seri)
                continue;
            aService.AddUpdateSeriMiadHareketi(aTransientId, {}, yon, seri->Barkod(), seri->SeriNo(), seri->PartiNo(),
                                               seri->MiadTarihi(), false, {}, 0, seri->Id(), false, {}, false);
        } catch (const EAbort &) {
            // An abort ends the whole call before the Save below, whereas the refusals caught next
            // are only collected.
            throw;
        } catch (const Exception &e) {
            hatalar << e.Message();
        }
    }
    // Runs once after the loop, also when some of the packs were refused.
    aService.Save();
    return hatalar;
}


// Takes scanned barcode texts into the open invoice one by one: each is split into its parts, its
// product and pack are checked, and it then joins the product's line or starts a new one. The
// result lists the refused ones as "barcode-serial", each after a line break, so a non-empty
// result begins with one. With no open invoice it is empty as well.
QString SerileriFaturayaAl(TFaturaService &aService, const QStringList &aSatirlar)
{
    TFatura *fatura = aService.Entity();
    if (!fatura)
        return {};
    const TStokFisTipi fisTipi = fatura->FisTipi();
    const TStokHareketTipi yon = Tools::StokFisTipiToStokHareketTipi(fisTipi);
    QString reddedilenler;
    for (const QString &metin : aSatirlar) {
        QString barkod, seriNo, partiNo;
        QDate miad;
        Tools::FetchBarcode(metin, 0, barkod, seriNo, partiNo, miad);
        // A missing expiry date becomes a null QDateTime, not the program's own empty date;
        // otherwise the time is midnight.
        const QDateTime miadTarihi =
            miad.isValid() && miad != Tools::EmptyDate() ? QDateTime(miad, QTime(0, 0)) : QDateTime();
        TStok *stok = barkod.isEmpty() ? nullptr : aService.FindStokByBarkod(barkod);
        if (!stok) {
            reddedilenler += QStringLiteral("\r\n") + barkod + QStringLiteral("-") + seriNo;
            continue;
        }
        // Only a pack that is already known and not in stock is refused. One that is not found
        // goes on and is added with the scanned data.
        if (TSeriMiad *seri = aService.FindSeriMiad(stok->Id(), seriNo, miadTarihi, shrtCikis);
            seri && seri->SonDurumu() != smdtStokta) {
            reddedilenler += QStringLiteral("\r\n") + barkod + QStringLiteral("-") + seriNo;
            continue;
        }
        // The line is looked up by product and direction, so packs of one product gather on the
        // line found here.
        TStokHareket *satir = aService.FindStokHareketByStokAndHareketTipi(stok->Id(), yon);
        if (!satir) {
            // A new line of one piece with the proposed prices and the pack.
            const TFaturaFiyatOnerisi o = FaturaFiyatOner(aService, *stok, fisTipi, fatura->Tarih());
            TStokHareketiDto dto;
            dto.FisTipi = fisTipi;
            dto.HareketTipi = yon;
            dto.StokId = stok->Id();
            dto.Miktar = 1;
            dto.BrutFiyat = o.BrutFiyat;
            dto.DepocuFiyat = o.DepocuFiyat;
            dto.EczaciKari = o.KarOrani;
            dto.KdvOrani = stok->KdvOrani();
            // The proposal has just set the prices, so both flags are false and only the sums are
            // filled in before the line is posted.
            FaturaSatiriniYenidenHesapla(aService, *stok, fisTipi, dto, false, false);
            aService.AddUpdateStokHareketi(dto, barkod, seriNo, partiNo, miadTarihi, true, 0, false);
            continue;
        }
        // The line takes one piece more when its pieces are taken by packs.
        if (satir->SeriMiadHareketleri().Count() >= satir->Miktar() + satir->MalFazlasi()) {
            // A line with 2 pieces and 1 free that already holds 3 packs gets quantity 3, which
            // makes room for the fourth. With only 2 packs on it, the new pack fills a free place
            // and the quantity stays. The change is made on the line's DTO and posted, not set on
            // the entity.
            auto dtolar = aService.GetStokHareketleri();
            for (auto &dto : dtolar)
                if (dto->TransientId == satir->TransientId()) {
                    dto->Miktar += 1;
                    FaturaSatiriniYenidenHesapla(aService, *stok, fisTipi, *dto, false, false);
                    aService.AddUpdateStokHareketi(*dto, QString(), QString(), QString(), QDateTime(), false, 0,
                                                   false);
                }
        }
        aService.AddUpdateSeriMiadHareketi(satir->TransientId(), QString(), yon, barkod, seriNo, partiNo, miadTarihi,
                                           false, QString(), 0, 0, false, QString(), false);
    }
    // The document's totals are worked out after the last line change, so that the saved totals
    // include them all.
    aService.FisiHesapla(false);
    aService.Save();
    return reddedilenler;
}

// --- transfer to a purchase return ---------------------------------------------------

namespace {

// A selected line of the source with its packs still in stock.
struct TAktarilacakSatir {
    std::unique_ptr<TStokHareketiDto> Dto;
    // Copies of the pack movements whose pack is in stock now; these are the ones that will move.
    QList<TSeriMiadHareketiDto> Stokta;
    // Counts all packs of the line, gone ones too. This tells a line that never had packs (0) from
    // one whose packs have all left (above 0 with Stokta empty).
    int SeriSayisi = 0;
};

// The selected lines whose product exists, each with its packs in stock;
// the counts of all packs and of those gone out.
std::vector<TAktarilacakSatir> AktarilacakSatirlar(TFaturaService &aKaynak, const QStringList &aTransientIds,
                                                   int &aSeriToplam, int &aDisarida)
{
    // Both counters are reset here and cover the selected lines only, so the caller can compare
    // them: equal and above 0 means that no pack is left to move.
    aKaynak.RefreshStokFisHareket();
    std::vector<TAktarilacakSatir> satirlar;
    aSeriToplam = aDisarida = 0;
    for (auto &dto : aKaynak.GetStokHareketleri()) {
        if (!aTransientIds.contains(dto->TransientId) || !aKaynak.FindStokById(dto->StokId))
            continue;
        TAktarilacakSatir s;
        for (const auto &seri : aKaynak.GetSeriMiadHareketleri(dto->TransientId)) {
            ++s.SeriSayisi;
            // A pack movement without a pack id, or whose pack is not found, counts as gone out,
            // the same as a pack in another state.
            TSeriMiad *kayit = seri->SeriID > 0 ? aKaynak.GetSeriById(seri->SeriID) : nullptr;
            if (kayit && kayit->SonDurumu() == smdtStokta)
                s.Stokta << *seri;
            else
                ++aDisarida;
        }
        aSeriToplam += s.SeriSayisi;
        // The DTO is moved out of the list last, after its ids have served for the look-ups above.
        s.Dto = std::move(dto);
        satirlar.push_back(std::move(s));
    }
    return satirlar;
}

// The lines onto the target document, going out: a line with packs takes as
// many pieces as packs move (the quantity first, then free goods).
// aTumFiyatlar: the wholesaler price, profit and discounts go too (a return);
// otherwise the price is the gross price and they stay 0 (a swap).
int SatirlariEkle(TStokFisServiceCore &aHedef, const std::vector<TAktarilacakSatir> &aSatirlar, TStokFisTipi aHedefTipi,
                  const QDateTime &aTarih, bool aBirlestir, bool aTumFiyatlar, TIadeAktarimSonucu &aSonuc)
{
    // The number of lines taken is returned; callers leave without saving when it is 0. Packs are
    // counted separately in aSonuc.
    int eklenen = 0;
    for (const TAktarilacakSatir &s : aSatirlar) {
        // A line whose packs have all left is skipped. A line that never had packs goes on with
        // its full quantity and free goods.
        if (s.SeriSayisi > 0 && s.Stokta.isEmpty())
            continue;
        const TStokHareketiDto &k = *s.Dto;
        TStokHareketiDto dto;
        dto.FisTipi = aHedefTipi;
        dto.HareketTipi = shrtCikis;
        dto.StokId = k.StokId;
        dto.Miktar = k.Miktar;
        dto.MalFazlasi = k.MalFazlasi;
        if (s.SeriSayisi > 0) {
            // For 10 pieces and 2 free with 11 packs in stock, the target gets 10 and 1 free; with
            // 7 packs it gets 7 and none free. The max keeps free goods from going below 0.
            const double paket = s.Stokta.size();
            dto.Miktar = std::min(k.Miktar, paket);
            dto.MalFazlasi = std::max(0.0, paket - dto.Miktar);
        }
        dto.Fiyat = aTumFiyatlar ? k.Fiyat : k.BrutFiyat;
        dto.BrutFiyat = k.BrutFiyat;
        dto.KdvOrani = k.KdvOrani;
        if (aTumFiyatlar) {
            dto.DepocuFiyat = k.DepocuFiyat;
            dto.EczaciKari = k.EczaciKari;
            dto.Iskonto1 = k.Iskonto1, dto.IskontoTutar1 = k.IskontoTutar1;
            dto.Iskonto2 = k.Iskonto2, dto.IskontoTutar2 = k.IskontoTutar2;
            dto.Iskonto3 = k.Iskonto3, dto.IskontoTutar3 = k.IskontoTutar3;
            dto.Iskonto4 = k.Iskonto4, dto.IskontoTutar4 = k.IskontoTutar4;
            dto.Iskonto5 = k.Iskonto5, dto.IskontoTutar5 = k.IskontoTutar5;
        }
        dto.IslemTarihi = aTarih;
        TStokHareket *yeni =
            aHedef.AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(), aBirlestir, 0, false);
        // A line that was not taken is not counted, and its packs are left out too.
        if (!yeni)
            continue;
        ++eklenen;
        // Packs are attached through the new line's TransientId, so the line has to be posted
        // first. SeriID ties each movement to the stored pack.
        for (const TSeriMiadHareketiDto &seri : s.Stokta) {
            aHedef.AddUpdateSeriMiadHareketi(yeni->TransientId(), QString(), shrtCikis, seri.Barkod, seri.SeriNo,
                                             seri.PartiNo, seri.MiadTarihi, false, QString(), 0, seri.SeriID, false,
                                             QString(), false);
            ++aSonuc.AktarilanSeri;
        }
    }
    return eklenen;
}

} // namespace

// Makes a new purchase return from the selected lines, for the source's account and branch.
// FaturaId is set only after the save; the earlier exits leave it unset, and UygunSeriYok marks
// the one where no pack is in stock.
TIadeAktarimSonucu IadeFaturasinaAktar(TFaturaService &aKaynak, const QStringList &aTransientIds)
{
    TIadeAktarimSonucu sonuc;
    TFatura *kaynak = aKaynak.Entity();
    if (!kaynak || aTransientIds.isEmpty())
        return sonuc;
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatYeni, QStringLiteral("alışlar.alışiadefaturası"),
                                                            QDateTime::currentDateTime());
    int seriToplam = 0, disarida = 0;
    const std::vector<TAktarilacakSatir> satirlar = AktarilacakSatirlar(aKaynak, aTransientIds, seriToplam, disarida);
    // Stops only when the lines have packs and all of them are gone. With 3 packs of which 2 are
    // gone, the transfer goes on and reports 2 in AktarilmayanSeri; lines without packs always
    // pass.
    if (seriToplam > 0 && disarida == seriToplam) {
        sonuc.UygunSeriYok = true;
        return sonuc;
    }
    // A second service on the source's object manager, so the account and branch objects of the
    // source can be set on the new invoice, while the source stays open in its own service.
    TFaturaService hedef(aKaynak.ObjectManager());
    hedef.New(sftAlisIadeFaturasi, true);
    TFatura *iade = hedef.Entity();
    iade->SetCari(kaynak->Cari());
    iade->SetSube(kaynak->Sube());
    iade->SetEBelgeTipi(ebtEFatura);
    iade->SetEBelgeGonderimSekli(bgsKagit);
    iade->SetTarih(QDateTime::currentDateTime());
    sonuc.AktarilmayanSeri = disarida;
    if (SatirlariEkle(hedef, satirlar, sftAlisIadeFaturasi, iade->Tarih(), true, true, sonuc) == 0)
        return sonuc;
    // The return keeps the number of the invoice it came from, dated today at midnight.
    TFaturaOwnerIadeDto bag;
    bag.FisNumarasi = kaynak->No();
    bag.Tarih = QDateTime(QDate::currentDate(), QTime(0, 0));
    hedef.AddUpdateFaturaOwnerIade(bag);
    hedef.FisiHesapla(false);
    hedef.Save(iade);
    sonuc.FaturaId = iade->Id();
    return sonuc;
}

// Puts the selected lines into a swap with the given account. An account that is not found ends
// the call with nothing saved.
TIadeAktarimSonucu TakasaAktar(TFaturaService &aKaynak, const QStringList &aTransientIds, int aCariId)
{
    TIadeAktarimSonucu sonuc;
    if (!aKaynak.Entity() || aTransientIds.isEmpty())
        return sonuc;
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatYeni, QStringLiteral("stoklar.takasişlemleri"),
                                                            QDateTime::currentDateTime());
    int seriToplam = 0, disarida = 0;
    const std::vector<TAktarilacakSatir> satirlar = AktarilacakSatirlar(aKaynak, aTransientIds, seriToplam, disarida);
    if (seriToplam > 0 && disarida == seriToplam) {
        sonuc.UygunSeriYok = true;
        return sonuc;
    }
    TTakasService hedef(aKaynak.ObjectManager());
    TCari *cari = hedef.FindCariById(aCariId);
    if (!cari)
        return sonuc;
    // The account's open swap takes the lines; otherwise a new one.
    if (TTakas *acik = hedef.GetAcikTakasByCari(aCariId))
        hedef.Load(acik->Id());
    else {
        hedef.New(ttAcik);
        hedef.Entity()->SetCari(cari);
        hedef.Entity()->SetTarih(QDateTime::currentDateTime());
    }
    // Set before the lines are added, so the count of packs left behind is reported even if no
    // line is taken.
    sonuc.AktarilmayanSeri = disarida;
    if (SatirlariEkle(hedef, satirlar, hedef.Entity()->FisTipi(), QDateTime::currentDateTime(), false, false, sonuc) == 0)
        return sonuc;
    hedef.Save();
    // This is the id of the swap, which may be one that was open before the call.
    sonuc.FaturaId = hedef.Entity()->Id();
    return sonuc;
}

// Turns the selected lines into a new retail sale with a cash collection for its total. An account
// id of 0 or less stands for the retail account.
TIadeAktarimSonucu PerakendeyeAktar(TFaturaService &aKaynak, const QStringList &aTransientIds, int aCariId)
{
    TIadeAktarimSonucu sonuc;
    if (!aKaynak.Entity() || aTransientIds.isEmpty())
        return sonuc;
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatYeni, QStringLiteral("satışlar.perakendesatışlar"),
                                                            QDateTime::currentDateTime());
    int seriToplam = 0, disarida = 0;
    const std::vector<TAktarilacakSatir> satirlar = AktarilacakSatirlar(aKaynak, aTransientIds, seriToplam, disarida);
    if (seriToplam > 0 && disarida == seriToplam) {
        sonuc.UygunSeriYok = true;
        return sonuc;
    }
    TFaturaService hedef(aKaynak.ObjectManager());
    TCari *cari = aCariId > 0 ? hedef.FindCariById(aCariId) : hedef.GetPerakendeCari();
    if (!cari)
        return sonuc;
    hedef.New(sftPerakendeSatis, true);
    TFatura *satis = hedef.Entity();
    satis->SetCari(cari);
    satis->SetFisTipi(sftPerakendeSatis);
    satis->SetTarih(QDateTime::currentDateTime());
    sonuc.AktarilmayanSeri = disarida;
    // A sale takes every piece (free goods too) at the gross price.
    std::vector<TAktarilacakSatir> adetli;
    // Each line is copied, since the gathered ones are const and own their DTO. 10 pieces and 2
    // free become 12 pieces; SatirlariEkle then cuts this to 11 if 11 packs are in stock, so no
    // piece of the sale is entered as free.
    for (const TAktarilacakSatir &s : satirlar) {
        TAktarilacakSatir k;
        k.Dto = std::make_unique<TStokHareketiDto>(*s.Dto);
        k.Dto->Miktar += k.Dto->MalFazlasi;
        k.Dto->MalFazlasi = 0;
        k.Stokta = s.Stokta;
        k.SeriSayisi = s.SeriSayisi;
        adetli.push_back(std::move(k));
    }
    if (SatirlariEkle(hedef, adetli, sftPerakendeSatis, satis->Tarih(), true, false, sonuc) == 0)
        return sonuc;
    // Must come before the collection, which is posted with the total worked out here.
    hedef.FisiHesapla(false);
    hedef.AddUpdateNakitTahsilat(satis->Toplam(), false);
    hedef.Save(satis);
    sonuc.FaturaId = satis->Id();
    return sonuc;
}

// --- a retail sale's debit note at today's prices ---------------------------------------

double PerakendeBorcDekontunuGuncelle(TFaturaService &aService, int aFisId, int aCKBId, const QString &aFisNo)
{
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatDuzelt, QStringLiteral("alışlar.carihareketişlemleri"),
                                                            QDateTime::currentDateTime());
    // The sale is loaded into aService itself, so the caller's service holds this document
    // afterwards.
    aService.Load(aFisId);
    TFatura *fis = aService.Entity();
    if (!fis || fis->FisTipi() != sftPerakendeSatis)
        throw Exception(QStringLiteral("Perakende satış fişi bulunamadı!"));
    for (auto &dto : aService.GetStokHareketleriWithGuncelFiyat()) {
        TStok *stok = aService.FindStokById(dto->StokId);
        // A line without a product or without a current price above 0 keeps its old amounts, which
        // still count in the new total.
        if (!stok || dto->BrutFiyat <= 0)
            continue;
        dto->Fiyat = dto->BrutFiyat;
        FaturaSatiriniYenidenHesapla(aService, *stok, sftPerakendeSatis, *dto, false, false);
        aService.AddUpdateStokHareketi(*dto, QString(), QString(), QString(), QDateTime(), false, 0, false);
    }
    aService.FisiHesapla(false);
    // One rounded total goes to the debit note, to the account movement and to the caller, so that
    // the three agree to the cent.
    const double yeni = Tools::RoundDecimal(fis->Toplam(), 2);
    aService.AddUpdateBorcDekontu(yeni, false);
    aService.Save();
    TCKBHareketService hareketler(aService.ObjectManager());
    hareketler.Load(aCKBId);
    // Only a debit movement is rewritten; for another kind the sale and its debit note are still
    // updated and the new total is returned.
    if (TCKBHareket *h = hareketler.Entity(); h && h->HareketTipi() == ckbhBorc) {
        hareketler.Refresh(h); // the save above may have written it
        h->SetTutar(yeni);
        h->SetBorc(yeni);
        // The difference is the new debit less the credit already there: 120.50 against 100.00
        // gives 20.50.
        h->SetFark(yeni - h->Alacak());
        h->SetAciklama(aFisNo + QStringLiteral(" Numaralı Harekete Ait Ilaclar Tutar Güncellemesi"));
        hareketler.Save(h);
    }
    return yeni;
}

// --- printed purchase return ---------------------------------------------------------------

TAlisIadeFaturaBaskisi AlisIadeFaturaHesapla(const QList<TAlisIadeFaturaGirdisi> &aSatirlar,
                                             bool aMalFazlasiKdvAlinsin, double aFaturaToplami)
{
    // Goes over the lines once, filling each printed row and adding to the sums, then turns the
    // sums into the footer rows from the gross total down to the net total.
    TAlisIadeFaturaBaskisi b;
    struct TKdv {
        double Kdv = 0;
        double Tenzil = 0;
    };
    // Keeps the VAT rates in the order in which they first appear, because the map sorts by rate.
    // The footer walks this list.
    QList<double> oranSirasi;
    QMap<double, TKdv> kdvler;
    double brutToplam = 0, kar = 0, iskontoToplam = 0, mfKdv = 0, mfIskonto = 0;
    int no = 0;
    for (const TAlisIadeFaturaGirdisi &g : aSatirlar) {
        TAlisIadeFaturaSatiri s;
        s.No = ++no;
        s.HarUrunAdi = g.UrunAdi;
        s.HarMiktar = g.Miktar;
        s.HarMalFazlasi = g.MalFazlasi;
        s.HarEczaciKari = g.EczaciKari;
        s.HarKdvOrani = g.KdvOrani;
        s.HarBrutFiyat = g.BrutFiyat;
        s.HarIsItriyat = g.IsItriyat;
        s.HarTutar = g.BrutFiyat * (g.Miktar + g.MalFazlasi);
        for (int i = 0; i < 4; ++i)
            s.HarIskontoOran[i] = g.Iskonto[i] / 100;
        // Takes the VAT out of a price that includes it. Lines marked IsItriyat are priced without
        // VAT, so below they use their amounts directly.
        const auto net = [&g](double x) { return Tools::SubtractPercent(x, g.KdvOrani); };
        // Discounts are applied one after the other: 10 and 5 percent on 100 give 90, then 85.50,
        // not 85. It reads the rates of s, which have to be filled first.
        const auto disc = [&s](double x) {
            for (double oran : s.HarIskontoOran)
                if (oran > 0)
                    x -= oran * x;
            return x;
        };
        // With 10 pieces and 2 free at 10.00, 20 percent profit and a 10 percent discount, t is
        // 120, a1 is 96 and a2 is 86.40. On an IsItriyat line the discount is then 9.60.
        const double t = Round2((g.Miktar + g.MalFazlasi) * g.BrutFiyat);
        const double a1 = t - t * g.EczaciKari / 100;
        const double a2 = disc(a1);
        s.HarIskonto = g.IsItriyat ? a1 - a2 : net(a1) - net(a2);
        double taban = a2;
        // Free goods are left out of the VAT base: in the same example u is 100, less profit 80,
        // less discount 72.
        if (g.MalFazlasi != 0) {
            const double u = Round2(g.BrutFiyat * g.Miktar);
            taban = disc(u - u * g.EczaciKari / 100);
        }
        // At 10 percent an IsItriyat line carries 7.20 VAT on the base of 72; for other lines the
        // VAT is the part contained in the base. The deduction below uses the full amount t
        // instead, before profit and discounts and with the free goods.
        s.HarKDVTutar = g.IsItriyat ? g.KdvOrani * taban / 100 : taban - net(taban);
        s.HarKDVTenzili = g.IsItriyat ? t * g.KdvOrani / 100 : t - net(t);

        brutToplam += s.HarTutar;
        kar += net(s.HarTutar) * g.EczaciKari / 100;
        iskontoToplam += s.HarIskonto;
        // The test has to come before the additions below, because the map's [] creates a missing
        // entry.
        if (!kdvler.contains(g.KdvOrani))
            oranSirasi << g.KdvOrani;
        kdvler[g.KdvOrani].Kdv += s.HarKDVTutar;
        kdvler[g.KdvOrani].Tenzil += s.HarKDVTenzili;
        if (g.MalFazlasi > 0) {
            // The price of one free piece after profit. In the example p is 8, so the 2 free
            // pieces give 1.60 VAT and a discount of 14.40.
            const double p = g.BrutFiyat - g.EczaciKari * g.BrutFiyat / 100;
            if (g.IsItriyat) {
                mfKdv += g.KdvOrani * p / 100 * g.MalFazlasi;
                mfIskonto += disc(g.MalFazlasi * p);
            } else {
                mfKdv += (p - net(p)) * g.MalFazlasi;
                mfIskonto += disc(g.MalFazlasi * net(p));
            }
        }
        b.Satirlar << s;
    }

    const auto satir = [&b](const QString &aAciklama, double aTutar) { b.AltBilgi << TAlisIadeFaturaAltBilgi{aAciklama, aTutar}; };
    const auto oranMetni = [](double aOran) { return QStringLiteral("%") + QString::number(aOran); };
    // The running total behind the subtotal rows. Each block changes r and prints its row only
    // when its amount is above 0, so the order of the blocks is the order on paper.
    double r = brutToplam;
    satir(QStringLiteral("FATURA TOPLAMI"), brutToplam);
    if (mfIskonto > 0) {
        r -= mfIskonto;
        satir(QStringLiteral("MF ISKONTOSU"), mfIskonto);
        satir(QStringLiteral("ARA TOPLAM"), r);
    }
    if (!b.Satirlar.isEmpty() && !b.Satirlar.last().HarIsItriyat) {
        for (double oran : std::as_const(oranSirasi))
            if (kdvler[oran].Tenzil > 0) {
                r -= kdvler[oran].Tenzil;
                satir(oranMetni(oran) + QStringLiteral(" KDV TENZİLİ"), kdvler[oran].Tenzil);
            }
        satir(QStringLiteral("ARA TOPLAM"), r);
    }
    if (kar > 0) {
        r -= kar;
        satir(QStringLiteral("Ecz. Karı"), kar);
        satir(QStringLiteral("ARA TOPLAM"), r);
    }
    if (iskontoToplam > 0) {
        satir(QStringLiteral("ISKONTO TOPLAM"), iskontoToplam);
        r -= iskontoToplam;
        satir(QStringLiteral("ARA TOPLAM"), r);
    }
    // VAT gets one row per rate and is added back to the running total after all deductions.
    for (double oran : std::as_const(oranSirasi))
        if (kdvler[oran].Kdv > 0) {
            r += kdvler[oran].Kdv;
            satir(oranMetni(oran) + QStringLiteral(" KDV TUTARI"), kdvler[oran].Kdv);
        }
    if (aMalFazlasiKdvAlinsin && mfKdv > 0)
        satir(QStringLiteral("MAL FAZLASI KDV TUTARI"), mfKdv);
    // The last row prints the total the caller passed in, not the running total.
    satir(QStringLiteral("FATURA NET TOPLAMI"), aFaturaToplami);
    return b;
}
