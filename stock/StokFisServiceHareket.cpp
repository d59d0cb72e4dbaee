// Line editing of a document (adding, updating and removing lines from line
// records, with the stock-level check) and the line views handed to forms.

#include "stock/StokFisService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDocumentKinds.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/GrupBase.h"
#include "data/ProgramParametreleri.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "stock/IskontoAlanlari.h"
#include "platform/orm/Connection.h"
#include "stock/StokHareketService.h"
#include "stock/StokService.h"

namespace {


// Derives the three stock columns from the line's quantity plus its free goods, so it has to run
// after direction, Miktar and MalFazlasi are final. With 10 paid and 2 free units, an entry gets
// Giren 12, Cikan 0, Fark 12, and an exit gets Giren 0, Cikan 12, Fark -12. Any other direction
// zeroes all three, so no figures from an earlier direction stay behind.
void MiktarlariYaz(TStokHareket &h)
{
    const double adet = h.Miktar() + h.MalFazlasi();
    switch (h.HareketTipi()) {
    case shrtGiris:
        h.SetGiren(adet);
        h.SetCikan(0);
        h.SetFark(adet);
        break;
    case shrtCikis:
        h.SetGiren(0);
        h.SetCikan(adet);
        h.SetFark(-adet);
        break;
    default:
        h.SetGiren(0);
        h.SetCikan(0);
        h.SetFark(0);
    }
}

} // namespace

// Returns true when the edit may go on. It changes no line itself: it works out the balance the
// stock would have after moving x units and leaves the decision to the ProcOfStokSeviyeKontrol
// callback. aHareket may be null, which is the case for a line that does not exist yet.
bool TStokFisServiceCore::StokSeviyesiniKontrolEt(TStokHareket *aHareket, TStok *aStok, TStokHareketTipi aYon, double x)
{
    // The minimum and maximum are kept per month, so the date of the movement picks the limits,
    // not today's date.
    const QDateTime tarih = aHareket ? aHareket->IslemTarihi() : GecerliFis().Tarih();
    const int ay = tarih.date().month();
    const double enAz = TStokService::GetMinValue(aStok, ay);
    const double enCok = TStokService::GetMaxValue(aStok, ay);
    const TProgramParametreleri &p = ProgramParametreleri();
    const bool giris = aYon == shrtGiris;
    const bool cikis = aYon == shrtCikis;
    // Leaves before the balance is fetched when no enabled warning applies to this direction. A
    // limit of zero or less counts as not set, and a direction that is neither entry nor exit
    // passes here.
    if (!((giris && p.StkMaxUyarisi && enCok > 0) || (cikis && p.StkMinUyarisi && enAz > 0)
          || (cikis && p.StkYokUyarisi)))
        return true;
    double bakiye = GetStokBakiye(aStok);
    // A stored line is in the quantity already: its stored quantity comes out again.
    QVariant eski;
    // Example for an exit: the balance is 7 and the stored line took out 3, so undoing it gives
    // 10. A new quantity of 5 then leaves 5, where counting on from 7 would wrongly give 2.
    if (aHareket && aHareket->Id() > 0 && Manager().OldValue(aHareket, QStringLiteral("MIKTAR"), &eski))
        bakiye += giris ? -eski.toDouble() : eski.toDouble();
    const double yeni = giris ? bakiye + x : bakiye - x;
    bool devam = true;
    // Without a callback nobody can be asked, so the edit is allowed.
    if (!ProcOfStokSeviyeKontrol)
        return devam;
    // The second argument tells the callback which limit was crossed: 1 above the maximum, 2 below
    // the minimum, 3 nothing left. devam starts as true, so the edit goes on unless the callback
    // changes it.
    if (giris) {
        if (yeni > enCok && enCok > 0)
            ProcOfStokSeviyeKontrol(aStok, 1, devam, enCok, yeni);
    } else if (yeni < enAz && enAz > 0) {
        ProcOfStokSeviyeKontrol(aStok, 2, devam, enAz, yeni);
    } else if (yeni <= 0) {
        // Reached only when no positive minimum is set. With a minimum of 5, a new balance of -1
        // is reported as case 2 above, not as case 3.
        ProcOfStokSeviyeKontrol(aStok, 3, devam, 0, yeni);
    }
    return devam;
}

// Adds a line or updates an existing one from aDto and returns it; the document's line list keeps
// ownership. Refusals come as exceptions: Exception with a message for invalid data, EAbort when
// the user or the stock-level check stops the edit. aDto is written to as well: it receives the
// barcode, the product name and the line's TransientId.
TStokHareket *TStokFisServiceCore::AddUpdateStokHareketi(TStokHareketiDto &aDto, const QString &aBarkod,
                                                         const QString &aSeriNo, const QString &aPartiNo,
                                                         const QDateTime &aMiadTarihi, bool aMerge, int aSeriMiadId,
                                                         bool aStokSeviyeKontoluYap)
{
    TStokFis &fis = GecerliFis();
    // An empty TransientId means a new line. An id that matches no line also gives null and is
    // then handled like a new one.
    TStokHareket *mevcut = aDto.TransientId.isEmpty() ? nullptr : FindStokHareketByTransientId(aDto.TransientId);
    if (aDto.StokId == 0)
        throw Exception(QStringLiteral("Stok Id Sıfır Olamaz!"));
    // Free goods alone are enough: Miktar 0 with MalFazlasi 2 is accepted.
    if (aDto.Miktar == 0 && aDto.MalFazlasi == 0)
        throw Exception(QStringLiteral("Miktar ve Mal Fazlası Sıfır Olamaz!"));
    if (fis.FisTipi() == sftAlisFaturasi && aDto.BrutFiyat <= 0)
        throw Exception(QStringLiteral("Girilen Ürünün Fiyat Sıfırdan Küçük Olamaz!"));
    // A cached stock whose id is not in FTazeStoklar is refreshed first, so the checks below work
    // on current data. In the other cases the stock is fetched by id, which may still give null
    // and is caught below.
    TStok *stok = FStokService->GetFromCacheById(aDto.StokId);
    if (stok && !FTazeStoklar.contains(aDto.StokId))
        FStokService->Refresh(stok);
    else
        stok = FStokService->GetById(aDto.StokId);
    if (!stok)
        throw Exception(QStringLiteral("Stok Olmadan Stok Hareketi Oluşturulamaz!"));

    // The question is asked only for a retail sale outside data transfer, with the parameter
    // switched on. Editing a line that already holds this same stock does not ask again.
    if (stok->ReceteTipi() == rtReceteIleSatisiZorunlu && !SkipEFaturaException
        && !TAppManager::GetInstance().IsInDataTransferMode() && EczaneParametreleri().RecSatisZorunlu
        && fis.FisTipi() == sftPerakendeSatis && !(mevcut && mevcut->Stok() == stok)) {
        if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                       QStringLiteral("Bu ürün reçeteli olarak satılır!\r\nDevam etmek istiyor musunuz?"),
                                       mbNo))
            throw EAbort();
    }
    // A shelf id of zero or less gives null, and that null is written to the line later, which
    // clears its shelf.
    TStokRaf *raf = aDto.StokRafId > 0 ? Manager().Find<TStokRaf>(aDto.StokRafId) : nullptr;
    // Nothing is changed before every check has passed.
    if (mevcut && mevcut->HareketTipi() != aDto.HareketTipi && mevcut->SeriMiadHareketleri().Count() > 0)
        throw Exception(QStringLiteral("Stok Hareket Tipi Seri Hareket Girildiğinde Değiştirilemez!"));

    // Copied before CheckSeriMiad runs, so that a stop in the stock-level check can put the list
    // of pending serial deletions back as it was.
    const QList<int> bekleyenSilmeler = FSilinecekSeriHareketIdList;
    // sftHepsi in the record stands for no type of its own, so the document's type is used.
    const TStokFisTipi satirTipi = aDto.FisTipi != sftHepsi ? aDto.FisTipi : fis.FisTipi();
    TSeriMiad *seri = CheckSeriMiad(stok, false, aSeriMiadId, nullptr, aMiadTarihi, aPartiNo, aSeriNo, aBarkod,
                                    aDto.HareketTipi, satirTipi);
    aDto.Barkod = stok->Barkod1();
    aDto.UrunAdi = stok->UrunAdi();

    TStokHareket *h = mevcut;
    bool birlesti = false;
    // Merging is tried only when the record named no existing line. birlesti then marks that the
    // line found belongs to an earlier entry, so its quantities are added to and its prices are
    // left alone.
    if (aMerge && !h) {
        h = FindStokHareketByStokAndHareketTipi(stok->Id(), aDto.HareketTipi);
        birlesti = h != nullptr;
    }
    // The stock-level check runs before a new line is appended: a stopped
    // edit leaves no empty line behind.
    if (aStokSeviyeKontoluYap
        && !StokSeviyesiniKontrolEt(h, stok, h ? h->HareketTipi() : aDto.HareketTipi, aDto.Miktar)) {
        FSilinecekSeriHareketIdList = bekleyenSilmeler;
        throw EAbort();
    }
    if (!h) {
        // The list takes over the new line through the unique_ptr, and h is only a plain pointer
        // to it.
        h = fis.StokHareketleri().Add(std::make_unique<TStokHareket>(&fis, stok, fis.FisTipi(), aDto.HareketTipi));
    } else {
        // Resets the date to the document's; a valid date in the record replaces it further down
        // unless the line was merged.
        h->SetStok(stok);
        h->SetIslemTarihi(fis.Tarih());
    }

    // A direct edit replaces the quantities, a merge adds to them. With a serial pack the count
    // matters: a line of 3 units with 2 packs still has room, so a third pack leaves it at 3. With
    // 3 packs already there, a fourth pack of Miktar 1 raises it to 4.
    if (!birlesti) {
        h->SetHareketTipi(aDto.HareketTipi);
        h->SetMiktar(aDto.Miktar);
        h->SetMalFazlasi(aDto.MalFazlasi);
    } else if (!(seri && h->Miktar() + h->MalFazlasi() > h->SeriMiadHareketleri().Count())) {
        // A pack scanned into a unit already counted does not raise the quantity.
        h->SetMiktar(h->Miktar() + aDto.Miktar);
        h->SetMalFazlasi(h->MalFazlasi() + aDto.MalFazlasi);
    }

    h->SetTutar(aDto.Tutar);
    h->SetKdvTutari(aDto.KdvTutari);
    h->SetStokRafi(raf);
    h->SetKdvOrani(aDto.KdvOrani);
    h->SetAciklama(aDto.Aciklama);
    h->SetFiyatFarki(aDto.FiyatFarki);
    h->SetRaporluIlac(aDto.RaporluIlac);
    h->SetRaporKodu(aDto.RaporKodu);
    // An invalid date leaves the line's earlier end date in place.
    if (aDto.IlacBitimTarihi.isValid())
        h->SetIlacBitimTarihi(aDto.IlacBitimTarihi);
    h->SetEczIskontoOrani(aDto.EczIskontoOrani);
    h->SetIlacKatPayiOrani(aDto.IlacKatPayiOrani);
    h->SetEczIskontoTutari(aDto.EczIskontoTutari);
    h->SetIlacKatPayiTutari(aDto.IlacKatPayiTutari);
    h->SetRecYazilanMiktar(aDto.RecYazilanMiktar);
    h->SetStokSeriNo(aDto.StokSeriNo);
    // The prescribed stock is replaced only when the id is positive and the stock is found;
    // otherwise the line keeps the one it had.
    if (aDto.RecYazilanStokID > 0)
        if (TStok *yazilan = FStokService->GetById(aDto.RecYazilanStokID))
            h->SetRecYazilanStok(yazilan);
    // A merged line keeps its own prices, discounts and dosage, since it already carries those of
    // the first entry.
    if (!birlesti) {
        h->SetKurumFiyat(aDto.KurumFiyat);
        const bool alis = fis.FisTipi() == sftAlisFaturasi || fis.FisTipi() == sftAlisIadeFaturasi;
        // Purchase and purchase return lines store the record's Fiyat; all other documents store
        // the gross price in both price fields.
        h->SetFiyat(alis ? aDto.Fiyat : aDto.BrutFiyat);
        h->SetBrutFiyat(aDto.BrutFiyat);
        h->SetDepocuFiyat(aDto.DepocuFiyat);
        h->SetIndirimliFiyat(aDto.IndirimliFiyat);
        h->SetEczaciKari(aDto.EczaciKari);
        IskontolariYaz(aDto, *h);
        h->SetFisIskontoTutar1(aDto.FisIskontoTutar1);
        h->SetFisIskontoTutar2(aDto.FisIskontoTutar2);
        // A record without a date keeps the line's (the document's date).
        if (aDto.IslemTarihi.isValid())
            h->SetIslemTarihi(aDto.IslemTarihi);
        h->SetKullanimMiktar(aDto.KullanimMiktar);
        h->SetKullanimDozu(aDto.KullanimDozu);
        h->SetPeriyotSayisi(aDto.PeriyotSayisi);
        h->SetPeriyot(aDto.Periyot);
        h->SetMajKullanimDozu(aDto.MajKullanimDozu);
    }
    // On a prescription sale, dosage values left at zero become 1; values already given are not
    // touched.
    if (fis.FisTipi() == sftReceteliSatis) {
        if (h->KullanimMiktar() == 0)
            h->SetKullanimMiktar(1);
        if (h->KullanimDozu() == 0)
            h->SetKullanimDozu(1);
        if (h->PeriyotSayisi() == 0)
            h->SetPeriyotSayisi(1);
    }
    // Runs after both the replace and the merge path, so the stock columns follow the final
    // quantity.
    MiktarlariYaz(*h);
    if (seri)
        YeniSeriHareketi(h, seri, aDto.HareketTipi);
    const TProgramParametreleri &p = ProgramParametreleri();
    const bool bekliyor = fis.OkcState() == okcBeklemede || fis.OkcState() == okcYazdirmaHatasi;
    // The line is marked temporary while the document's OKC state is waiting or print error, and
    // only for the sale type whose OKC parameter is on. The flag is only set here, never cleared.
    if (bekliyor && ((fis.FisTipi() == sftPerakendeSatis && p.UseOKCPerakende)
                     || (fis.FisTipi() == sftReceteliSatis && p.UseOKCRecete)))
        h->SetGecici(true);
    // Handing the id back lets the caller pass the same record again and update this line instead
    // of adding a second one.
    aDto.TransientId = h->TransientId();
    return h;
}

// Shared by both delete methods. Every check that can throw comes before the first change, so a
// refused removal leaves the line and the deletion list untouched.
void TStokFisServiceCore::SatiriKaldir(TStokHareket *aHareket)
{
    // The list of packs is taken once and used for the checks and for collecting the ids.
    const QList<TSeriMiadHareket *> seriler = aHareket->SeriMiadHareketleri().Items();
    // A pack that moved on a later document keeps this line: removing it
    // would rewrite that pack's history.
    if (aHareket->FisTipi() != sftAlisFaturasi)
        for (TSeriMiadHareket *s : seriler)
            SonrakiHareketKontrolu(s, QStringLiteral("] Nolu Serinin başka hareketi mevcuttur, değişiklik yapılamaz!"));
    if (!CanDeleteSeriMiad(seriler))
        throw Exception(QStringLiteral("İTS İptal Bildirimi Yapılamadı!"));
    // Only packs with a stored serial id are noted, each id once, even if several movements point
    // to the same serial.
    for (TSeriMiadHareket *s : seriler)
        if (const int seriId = s->SeriMiadId(); seriId > 0 && !FDeletedSeriMiadIdList.contains(seriId))
            FDeletedSeriMiadIdList.append(seriId);
    // Comes last because the serial ids have to be read from the line's packs first.
    if (TStokFis *fis = aHareket->StokFisi())
        fis->StokHareketleri().Remove(aHareket);
}

void TStokFisServiceCore::DeleteStokHareketiById(int aId)
{
    // Looks in the cache only; an id that is not there is passed over without an error.
    if (TStokHareket *h = FStokHareketService->GetFromCacheById(aId))
        SatiriKaldir(h);
}

void TStokFisServiceCore::DeleteStokHareketiByTransientId(const QString &aTransientId)
{
    // The refresh has to come before the lookup, so that the line found and its packs reflect the
    // refreshed state.
    if (RefreshEntitiesBeforeDelete)
        FService.RefreshAllEntitiesInObjectManager();
    if (TStokHareket *h = FindStokHareketByTransientId(aTransientId))
        SatiriKaldir(h);
}

// --- line views -------------------------------------------------------------------------

void TStokFisServiceCore::StokHareketiToDto(TStokHareket *aHareket, TStokHareketiDto &aDto)
{
    aDto.TransientId = aHareket->TransientId();
    aDto.Id = aHareket->Id();
    aDto.FisTipi = aHareket->FisTipi();
    aDto.HareketTipi = aHareket->HareketTipi();
    // In turbo mode the stock fields come from the cached row, and the line's stock object is not
    // asked for. Without a row the stock itself is used, and if that is null too, the stock fields
    // of aDto stay as they were.
    const TStokHareketCacheRow *row = TurboBoostModeOnLoad ? GetStokHareketByIdFromCache(aHareket->Id()) : nullptr;
    if (row) {
        aDto.StokId = row->StokId;
        aDto.StokTipi = row->StokTipi;
        aDto.Barkod = row->Barkod;
        aDto.UrunAdi = row->UrunAdi;
        aDto.KarOrani = row->KarOrani;
    } else if (TStok *stok = aHareket->Stok()) {
        aDto.StokId = stok->Id();
        aDto.StokTipi = stok->StokTipi();
        aDto.Barkod = stok->Barkod1();
        aDto.UrunAdi = stok->UrunAdi();
        aDto.KarOrani = stok->KarOrani();
    }
    aDto.Miktar = aHareket->Miktar();
    aDto.Fiyat = aHareket->Fiyat();
    aDto.BrutFiyat = aHareket->BrutFiyat();
    aDto.DepocuFiyat = aHareket->DepocuFiyat();
    aDto.KurumFiyat = aHareket->KurumFiyat();
    aDto.IndirimliFiyat = aHareket->IndirimliFiyat();
    aDto.MalFazlasi = aHareket->MalFazlasi();
    aDto.KdvOrani = aHareket->KdvOrani();
    aDto.KdvTutari = aHareket->KdvTutari();
    aDto.EczaciKari = aHareket->EczaciKari();
    IskontolariAl(*aHareket, aDto);
    aDto.FisIskontoTutar1 = aHareket->FisIskontoTutar1();
    aDto.FisIskontoTutar2 = aHareket->FisIskontoTutar2();
    aDto.Tutar = aHareket->Tutar();
    aDto.IslemTarihi = aHareket->IslemTarihi();
    aDto.KullanimMiktar = aHareket->KullanimMiktar();
    aDto.KullanimDozu = aHareket->KullanimDozu();
    aDto.PeriyotSayisi = aHareket->PeriyotSayisi();
    aDto.Periyot = aHareket->Periyot();
    aDto.MajKullanimDozu = aHareket->MajKullanimDozu();
    aDto.FiyatFarki = aHareket->FiyatFarki();
    aDto.RaporluIlac = aHareket->RaporluIlac();
    aDto.RaporKodu = aHareket->RaporKodu();
    aDto.IlacBitimTarihi = aHareket->IlacBitimTarihi();
    aDto.EczIskontoOrani = aHareket->EczIskontoOrani();
    aDto.IlacKatPayiOrani = aHareket->IlacKatPayiOrani();
    aDto.EczIskontoTutari = aHareket->EczIskontoTutari();
    aDto.IlacKatPayiTutari = aHareket->IlacKatPayiTutari();
    aDto.RecYazilanMiktar = aHareket->RecYazilanMiktar();
    aDto.Aciklama = aHareket->Aciklama();
    aDto.StokSeriNo = aHareket->StokSeriNo();
    // Without a shelf the shelf fields are not written, so callers should pass a fresh record, as
    // the methods below do.
    if (TStokRaf *raf = aHareket->StokRafi()) {
        aDto.StokRafId = raf->Id();
        aDto.StokRaf = raf->Aciklama();
    }
    if (TStok *yazilan = aHareket->RecYazilanStok())
        aDto.RecYazilanStokID = yazilan->Id();
}

// Returns null when the line is not found; otherwise the caller owns the record.
std::unique_ptr<TStokHareketiDto> TStokFisServiceCore::GetStokHareketiById(int aHareketId)
{
    TStokHareket *h = FindStokHareketById(aHareketId);
    if (!h)
        return nullptr;
    auto dto = std::make_unique<TStokHareketiDto>();
    StokHareketiToDto(h, *dto);
    return dto;
}

TOwningList<TStokHareketiDto> TStokFisServiceCore::GetStokHareketleriByTip(TStokHareketTipi aStokHareketTipi)
{
    TOwningList<TStokHareketiDto> list;
    TStokFis *fis = Fis();
    if (!fis)
        return list;
    // shrtHepsi lets every line through.
    for (TStokHareket *h : fis->StokHareketleri().Items()) {
        if (aStokHareketTipi != shrtHepsi && h->HareketTipi() != aStokHareketTipi)
            continue;
        auto dto = std::make_unique<TStokHareketiDto>();
        StokHareketiToDto(h, *dto);
        // Numbers the lines that were kept, not their place in the document: if only the second
        // and fourth lines match, they get 1 and 2.
        dto->SiraNo = int(list.size()) + 1;
        list.push_back(std::move(dto));
    }
    return list;
}

TOwningList<TStokHareketiDto> TStokFisServiceCore::GetStokHareketleriDto(int aStokFisId, TStokHareketTipi aStokHareketTipi)
{
    TOwningList<TStokHareketiDto> list;
    // Reads the lines by query, without building line objects. The values are read by position: 0
    // to 4 come from BelgeSatirlari itself, 5 to 9 are the columns named here in this order, so a
    // change in either place shifts the indexes below.
    QSqlQuery q = BelgeSatirlari(aStokFisId, aStokHareketTipi,
                                 QStringLiteral("sh.MIKTAR, sh.FIYAT, sh.TUTAR, sh.ACIKLAMA, f.FIS_TIPI"));
    while (q.next()) {
        auto dto = std::make_unique<TStokHareketiDto>();
        dto->Id = q.value(0).toInt();
        dto->StokId = q.value(1).toInt();
        dto->StokTipi = TStokTipi(q.value(2).toInt());
        dto->Barkod = q.value(3).toString();
        dto->UrunAdi = q.value(4).toString();
        dto->Miktar = q.value(5).toDouble();
        dto->Fiyat = q.value(6).toDouble();
        dto->Tutar = q.value(7).toDouble();
        dto->Aciklama = q.value(8).toString();
        dto->FisTipi = TStokFisTipi(q.value(9).toInt());
        // The direction is derived from the document type, because it is not among the columns
        // read.
        dto->HareketTipi = Tools::StokFisTipiToStokHareketTipi(dto->FisTipi);
        list.push_back(std::move(dto));
    }
    return list;
}

// Works on the packs of a line held in the open document, so it takes a TransientId and can also
// show packs not saved yet. An unknown id gives an empty list.
TOwningList<TSeriMiadHareketiDto> TStokFisServiceCore::GetSeriMiadHareketleri(const QString &aStokHareketTransientId)
{
    TOwningList<TSeriMiadHareketiDto> list;
    TStokHareket *h = FindStokHareketByTransientId(aStokHareketTransientId);
    if (!h)
        return list;
    for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items()) {
        auto dto = std::make_unique<TSeriMiadHareketiDto>();
        dto->TransientId = s->TransientId();
        dto->Id = s->Id();
        dto->SiraNo = int(list.size()) + 1;
        // A movement without a serial record is still listed, with its serial fields left at their
        // defaults.
        if (TSeriMiad *seri = s->SeriMiad()) {
            dto->StokId = seri->Stok() ? seri->Stok()->Id() : 0;
            dto->SeriID = seri->Id();
            dto->Barkod = seri->Barkod();
            dto->SeriNo = seri->SeriNo();
            dto->PartiNo = seri->PartiNo();
            dto->MiadTarihi = seri->MiadTarihi();
        }
        dto->ITSBildirim = s->ITSBildirim();
        dto->UTSBildirim = s->UTSBildirim();
        list.push_back(std::move(dto));
    }
    return list;
}

// Database counterpart for a stored line: it sees saved movements only and leaves TransientId
// unset. The inner joins drop movements that have no serial record, and ordering by movement id
// keeps SiraNo the same from call to call.
TOwningList<TSeriMiadHareketiDto> TStokFisServiceCore::GetSeriMiadHareketleriDto(int aStokHareketId)
{
    TOwningList<TSeriMiadHareketiDto> list;
    QSqlQuery q = Connection().Select(
        QStringLiteral("SELECT smh.ID, sh.STOK_ID, sm.ID, sm.BARKOD, sm.SERI_NO, sm.PARTI_NO, sm.MIAD_TARIHI, "
                       "smh.ITSBILDIRIM, smh.UTSBILDIRIM FROM STOK_HAREKET sh "
                       "JOIN SERI_MIAD_HAREKET smh ON smh.STOK_HAREKET_ID = sh.ID "
                       "JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID WHERE sh.ID = $1 ORDER BY smh.ID"),
        {aStokHareketId});
    while (q.next()) {
        auto dto = std::make_unique<TSeriMiadHareketiDto>();
        dto->Id = q.value(0).toInt();
        dto->SiraNo = int(list.size()) + 1;
        dto->StokId = q.value(1).toInt();
        dto->SeriID = q.value(2).toInt();
        dto->Barkod = q.value(3).toString();
        dto->SeriNo = q.value(4).toString();
        dto->PartiNo = q.value(5).toString();
        dto->MiadTarihi = q.value(6).toDateTime();
        // The flags are stored as text; only "T" counts as true, so NULL or any other value reads
        // as false.
        dto->ITSBildirim = q.value(7).toString() == QLatin1String("T");
        dto->UTSBildirim = q.value(8).toString() == QLatin1String("T");
        list.push_back(std::move(dto));
    }
    return list;
}
