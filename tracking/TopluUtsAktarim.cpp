/*
 * Turns rows of lots and quantities into serial movements, one per whole unit, for either a stock
 * document row or a stock count row. The constructor used decides which service pointer is set,
 * and the other methods branch on it. A transfer first adds up the whole units of its rows and
 * throws if they exceed what the row still lacks, so nothing is written on an overrun. Then each
 * unit gets a serial: a temporary lot's, the row's own, or one built as lot, separator and number.
 */
#include "tracking/TopluUtsAktarim.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDocumentKinds.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/StokSayim.h"
#include "stock/SeriMiadService.h"
#include "stock/StokFisService.h"
#include "stock/StokSayimService.h"

#include <cmath>

namespace {

const QString kAyirici = QStringLiteral(".");

// The whole units of a row's count: none for zero, less or no number.
double Adet(double aMiktar)
{
    // 2.7 counts as 2 units. The sums and the loops both go through here, so the units checked are
    // the units written.
    return aMiktar > 0 ? std::floor(aMiktar) : 0;
}

} // namespace

TTopluUtsAktarim::TTopluUtsAktarim(TStokFisServiceCore &aService, const QString &aStokHarTransID,
                                   TStokFisTipi aOwnerStokFisTipi)
    : FService(&aService), FStokHarTransID(aStokHarTransID), FOwnerStokFisTipi(aOwnerStokFisTipi)
{
    if (!Satir())
        throw Exception(QStringLiteral("Stok Hareketi Bulunamdı!"));
}

// Load must come first, as Entity() is read from it. The service has to stay on this count,
// because later calls read Entity() again instead of keeping the row.
TTopluUtsAktarim::TTopluUtsAktarim(TStokSayimService &aSayimService, int aStokSayimId)
    : FSayimService(&aSayimService), FOwnerStokFisTipi(sftSayim)
{
    aSayimService.Load(aStokSayimId);
    if (!aSayimService.Entity() || !aSayimService.Entity()->Stok())
        throw Exception(QStringLiteral("Stok Sayım Hareketi Bulunamdı!"));
}

// Looked up by transient id on each call, so no row pointer is held across the saves made in
// SeriEkle. Null for a count or when the row is not found, which callers have to test.
TStokHareket *TTopluUtsAktarim::Satir() const
{
    return FService ? FService->FindStokHareketByTransientId(FStokHarTransID) : nullptr;
}

// The units still without a serial, which is the ceiling for a transfer. A document row of 10 with
// 2 free goods and 3 serials leaves 9; free goods need serials too.
double TTopluUtsAktarim::StokHareketMiktar() const
{
    if (FSayimService)
        return FSayimService->Entity()->SayimMiktar() - FSayimService->GetSeriMiktar();
    TStokHareket *h = Satir();
    return h ? h->Miktar() + h->MalFazlasi() - double(h->SeriMiadHareketleri().Items().size()) : 0;
}

int TTopluUtsAktarim::StokId() const
{
    // Stok() needs no test here, since the constructor refused a count without a product.
    if (FSayimService)
        return FSayimService->Entity()->Stok()->Id();
    const TStokHareket *h = Satir();
    return h && h->Stok() ? h->Stok()->Id() : 0;
}

QString TTopluUtsAktarim::Barkod() const
{
    const TStok *stok = FSayimService ? FSayimService->Entity()->Stok() : (Satir() ? Satir()->Stok() : nullptr);
    return stok ? stok->Barkod1() : QString();
}

TOwningList<TTopluCikisDto> TTopluUtsAktarim::EldekiLotlar() const
{
    // The lots on hand are offered for documents only; a count gets an empty list.
    if (!FService)
        return {};
    return FService->SeriMiadService().GetEldekiLotlarByStokId(StokId());
}

// Document path only, as FService is used untested. The document is saved after each unit, so the
// number lookup for the next one runs after that save; if a later unit throws, the earlier ones
// have already been through BelgeyiKaydet.
void TTopluUtsAktarim::SeriEkle(const QString &aBarkod, const QString &aSeriNo, const QString &aLotNo,
                                const QDateTime &aMiad)
{
    FService->AddUpdateSeriMiadHareketi(FStokHarTransID, QString(), Tools::StokFisTipiToStokHareketTipi(FOwnerStokFisTipi),
                                        aBarkod, aSeriNo, aLotNo, aMiad, false, QString(), -1, 0, false, QString(),
                                        false);
    FService->BelgeyiKaydet();
}

void TTopluUtsAktarim::GirisAktar(const TOwningList<TTopluGirisDto> &aRows)
{
    if (aRows.empty())
        return;
    // The units the rows make, so that a row below zero cannot make room
    // for another one's.
    double toplam = 0;
    for (const auto &r : aRows)
        toplam += Adet(r->Miktar);
    if (toplam > StokHareketMiktar())
        throw Exception(FazlaMiktarMesaji());
    if (FSayimService)
        return SayimGirisAktar(aRows);
    const int stokId = StokId();
    const QString barkod = Barkod();
    TSeriMiadService &seriler = FService->SeriMiadService();
    for (const auto &r : aRows)
        for (int k = 1; k <= Adet(r->Miktar); ++k) {
            // Asked again for each unit, after the previous one was saved. A temporary lot wins
            // over the row: its serial, lot and expiry are written, even when the row names a
            // serial.
            const TOwningList<TTopluGirisDto> gecici = seriler.GetGeciciLotlar(stokId, r->LotNo);
            if (!gecici.empty()) {
                const TTopluGirisDto &g = *gecici.front();
                SeriEkle(barkod, g.SeriNo, g.LotNo, g.MiadTarihi);
                continue;
            }
            // With lot "A1" and a last number of 4, the new serial is "A1.5".
            const QString seri = !r->SeriNo.trimmed().isEmpty()
                ? r->SeriNo
                : r->LotNo + kAyirici
                    + QString::number(seriler.GetSonSeriNumarasi(stokId, r->LotNo, kAyirici, smdtHepsi) + 1);
            SeriEkle(barkod, seri, r->LotNo, r->MiadTarihi);
        }
}

// Relies on GirisAktar for the quantity check and for a set FSayimService. Unlike the document
// path, it writes the barcode of the row, not of the product.
void TTopluUtsAktarim::SayimGirisAktar(const TOwningList<TTopluGirisDto> &aRows)
{
    TStokSayimService &sayim = *FSayimService;
    TStokSayim *satir = sayim.Entity();
    const int stokId = satir->Stok()->Id();
    TSeriMiadService seriler(sayim.ObjectManager());
    TStokSayimSeriMiadService sayimSerileri(sayim.ObjectManager());
    for (const auto &r : aRows)
        for (int k = 1; k <= Adet(r->Miktar); ++k) {
            if (!FGeciciYuklendi) {
                FGeciciSayimLotlar = seriler.GetGeciciLotlar(stokId, r->LotNo);
                FGeciciYuklendi = true;
            }
            if (!FGeciciSayimLotlar.empty()) {
                const TTopluGirisDto g = *FGeciciSayimLotlar.front();
                sayim.AddUpdateSeriMiadHareketi(satir->Id(), QString(), r->Barkod, g.SeriNo, g.LotNo, g.MiadTarihi, 1);
                // Each temporary lot serves one unit; dropping it makes the next unit take the
                // following one.
                FGeciciSayimLotlar.erase(FGeciciSayimLotlar.begin());
                continue;
            }
            QString seri = r->SeriNo;
            if (seri.trimmed().isEmpty()) {
                // Numbers are looked up both among the serial movements and among the count's own
                // serials, and the larger is the starting point.
                const int a = seriler.GetSonSeriNumarasi(stokId, r->LotNo, kAyirici, smdtHepsi);
                const int b = sayimSerileri.GetSonSeriNumarasi(stokId, r->LotNo, kAyirici);
                seri = r->LotNo + kAyirici + QString::number(std::max(a, b) + k);
            }
            sayim.AddUpdateSeriMiadHareketi(satir->Id(), QString(), r->Barkod, seri, r->LotNo, r->MiadTarihi, 1);
        }
}

void TTopluUtsAktarim::CikisAktar(const TOwningList<TTopluCikisDto> &aRows)
{
    // Issuing exists for documents only, so a count returns here without an error.
    if (aRows.empty() || !FService)
        return;
    double toplam = 0;
    for (const auto &r : aRows)
        toplam += Adet(r->VerilenMiktar);
    if (toplam > StokHareketMiktar())
        throw Exception(FazlaMiktarMesaji());
    const int stokId = StokId();
    const QString barkod = Barkod();
    TSeriMiadService &seriler = FService->SeriMiadService();
    for (const auto &r : aRows)
        for (int k = 1; k <= Adet(r->VerilenMiktar); ++k) {
            QString seri = r->SeriNo;
            // A lot in stock gives out its first stocked serial number as it stands. Otherwise the
            // number follows the last one gone out, so 7 makes 8; the + 1 belongs to that second
            // branch alone.
            if (seri.trimmed().isEmpty())
                seri = r->LotNo + kAyirici
                    + QString::number(r->SonDurumu == smdtStokta
                                          ? seriler.GetIlkSeriNumarasi(stokId, r->LotNo, kAyirici, smdtStokta)
                                          : seriler.GetSonSeriNumarasi(stokId, r->LotNo, kAyirici, smdtCikmis) + 1);
            SeriEkle(barkod, seri, r->LotNo, r->MiadTarihi);
        }
}
