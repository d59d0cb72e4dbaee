/*
 * Carries the sale side of a prescription: its lines, the comparison with the institution's price,
 * the split of the payment, saving and deleting. The prescription and its lines live in the
 * service given to the constructor, and the methods ask it for the current one at each call. Most
 * line edits change a copy of the line and hand it back through AddUpdateStokHareketi. The payment
 * amounts travel in a TReceteTahsilat held by the caller: KayitliTahsilat fills it from the
 * prescription, TahsilatHesapla and OdemeButonu rebalance it, and Kaydet writes it back.
 */
#include "prescription/ReceteSatisi.h"
#include "prescription/ReceteTahsilat.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsText.h"
#include "data/AppManager.h"
#include "data/CKBHareket.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kullanici.h"
#include "data/Kurum.h"
#include "data/Recete.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/SeriMiadHareket.h"
#include "data/StokHareket.h"
#include "data/StokUrunGrubu.h"
#include "data/YetkiManager.h"
#include "prescription/HastaService.h"
#include "prescription/ReceteService.h"

#include <QScopeGuard>
#include <QSqlQuery>

#include <algorithm>

namespace {

const QString kSeriSayisi = QStringLiteral(
    "Miktar Sayısı Seri Sayısından Küçük Olamaz!\r\nSeriyi Çıkartmak İçin Üzerine Gelip Silin");

double round2(double v) { return Tools::NorvikRound(v, 2, ytNormal); }

// Amounts inside messages: plain decimal text.
QString sayi(double v) { return Tools::TutarMetni(v); }

// A valid date up to the end of 1900 still counts as not entered.
bool tarihVar(const QDateTime &t) { return t.isValid() && t.date().year() > 1900; }

} // namespace

TReceteSatisi::TReceteSatisi(TReceteService &aService) : FService(aService) {}

const QString &TReceteSatisi::YetkiBolumKodu()
{
    static const QString kod = QStringLiteral("satışlar.reçetelisatışlar");
    return kod;
}

// The right is checked for the prescription's own date, or for now when none is open. Nothing is
// returned, so a refusal can stop the calling method only by an exception.
void TReceteSatisi::YetkiKontrol(TYetkiAksiyonTipi aAksiyon) const
{
    const TRecete *r = FService.Entity();
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aAksiyon, YetkiBolumKodu(),
                                                            r ? r->ReceteTarihi() : QDateTime::currentDateTime());
}

// --- lines ---------------------------------------------------------------------------

TKarekod TReceteSatisi::KoduCoz(const TKarekod &aKod, bool &aOkundu)
{
    const QString kod = aKod.Metin.trimmed();
    // A trimmed text of 13 characters, the length of an EAN-13, is taken as a plain barcode: it
    // goes whole into Barkod and aOkundu is false. From 14 characters on, the code is returned as
    // it came.
    aOkundu = kod.size() >= 14;
    if (aOkundu)
        return aKod;
    TKarekod barkod;
    barkod.Metin = aKod.Metin;
    barkod.Barkod = kod;
    return barkod;
}

double TReceteSatisi::SatisFiyati(TStok *aStok) const
{
    if (!aStok)
        return 0;
    const TRecete *r = FService.Entity();
    const TKurum *kurum = r ? r->Kurum() : nullptr;
    // The price of the purchase date counts only when the institution asks for it and that date
    // lies before today. A missing or zero price for that date falls through to today's price.
    if (kurum && kurum->RecFiyatKontrolu() && r && tarihVar(r->AlisTarihi()) && r->AlisTarihi().date() < QDate::currentDate())
        if (TStokFiyat *f = FService.FindStokFiyat(aStok, sfytSatis, r->AlisTarihi()); f && f->Fiyat() > 0)
            return f->Fiyat();
    TStokFiyat *f = FService.FindStokFiyat(aStok, sfytSatis, QDateTime::currentDateTime());
    // 0 stands for "no price found", as it does for a missing product.
    return f ? f->Fiyat() : 0;
}

void TReceteSatisi::SatirKontrol(TStok *aStok, const QString &aTransientId, bool aUyar)
{
    if (!aStok)
        return;
    // An empty id means a line about to be added. For an existing line the search by product could
    // find the line itself, so the test is skipped.
    if (aTransientId.isEmpty())
        if (TStokHareket *h = FService.FindStokHareketByStok(aStok->Id()); h)
            throw Exception(QStringLiteral("Seçilen ürün aynı fiş üzerinde başka bir satırda bulunmaktadır. Diğer "
                                           "satırda miktar arttırınız"));
    const TRecete *r = FService.Entity();
    // Without a prescription the product is checked as for rturBeyaz. A failed check ends the
    // operation with EAbort, so callers need no result to test.
    if (!FService.ReceteStokTuruKontrol(r ? r->ReceteTuru() : rturBeyaz, aStok, aUyar))
        throw EAbort();
    if (aUyar && aStok->ReceteHesapTipi() == rhtBedeliniHastaOdeyecek)
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Resmi kurumlar tarafından bu ilacın bedeli ödenmez!"));
}

QString TReceteSatisi::UrunEkle(TStok *aStok, const QString &aBarkodMetni, const QString &aSeriNo,
                                const QString &aPartiNo, const QDate &aMiadTarihi, bool aBirlestir)
{
    if (!aStok)
        throw EStokHareketStokCannotBeEmpty(QStringLiteral("Ürün seçilmedi."));
    // A prescription must be open here; its id decides whether the right to change or the right to
    // create is needed.
    YetkiKontrol(FService.Entity()->Id() > 0 ? yatDuzelt : yatYeni);
    const TRecete *r = FService.Entity();
    TStokHareket *mevcut = FService.FindStokHareketByStok(aStok->Id());
    const bool paket = !aSeriNo.isEmpty();
    // A product already on the prescription gets past this point only as a pack or with
    // aBirlestir. Otherwise SatirKontrol runs and raises for the duplicate. A product not yet on
    // it is checked in both branches.
    if (!paket && !aBirlestir)
        SatirKontrol(aStok, {}, true);
    else if (!mevcut)
        SatirKontrol(aStok, {}, true);

    TStokHareketiDto dto;
    if (mevcut && !paket && aBirlestir) {
        // The full line is copied first, so that adding one unit keeps its prices, doses and
        // discounts as they are.
        for (const auto &h : FService.GetStokHareketleri())
            if (h->TransientId == mevcut->TransientId())
                dto = *h;
        dto.Miktar += 1;
        FService.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, true);
        return dto.TransientId;
    }
    // A new record: a pack of a product on the prescription merges into its
    // line (one unit more only when every unit has its pack already) and
    // keeps the line's price difference.
    dto.FisTipi = sftReceteliSatis;
    dto.HareketTipi = shrtCikis;
    dto.StokId = aStok->Id();
    dto.StokTipi = aStok->StokTipi();
    dto.Miktar = 1;
    dto.KullanimMiktar = 1;
    dto.KullanimDozu = 1;
    dto.PeriyotSayisi = 1;
    dto.Periyot = pryGunde;
    dto.KendisiMuadil = rkmKendisi;
    dto.KdvOrani = aStok->KdvOrani();
    dto.BrutFiyat = SatisFiyati(aStok);
    dto.Iskonto1 = FService.KurumIndirimOranGetir(aStok, r->Kurum());
    dto.Iskonto2 = aStok->KamuIndirimi();
    if (mevcut)
        dto.FiyatFarki = mevcut->FiyatFarki();
    // Without a valid expiry date a null QDateTime is passed on.
    const QDateTime miad = aMiadTarihi.isValid() ? QDateTime(aMiadTarihi, QTime(0, 0)) : QDateTime();
    // A pack merges into its product's line (one more unit when all units
    // already have their packs).
    FService.AddUpdateStokHareketi(dto, paket ? aBarkodMetni : QString(), aSeriNo, aPartiNo, miad, paket, 0, !paket);
    return dto.TransientId;
}

// Returns a copy owned by aTutucu, so the pointer lives only as long as that holder. Changes to it
// reach the prescription only when the caller passes it to AddUpdateStokHareketi. If the line is
// not found, nullptr is returned and the holder stays as it was.
TStokHareketiDto *TReceteSatisi::Satir(const QString &aTransientId, std::unique_ptr<TStokHareketiDto> &aTutucu)
{
    for (auto &h : FService.GetStokHareketleri())
        if (h->TransientId == aTransientId) {
            aTutucu = std::make_unique<TStokHareketiDto>(*h);
            return aTutucu.get();
        }
    return nullptr;
}

void TReceteSatisi::FiyatKontroluUygula(const QString &aTransientId, const TFiyatKontrolu &aKontrol, bool aKabul,
                                        bool aDegisti)
{
    std::unique_ptr<TStokHareketiDto> tutucu;
    TStokHareketiDto *dto = Satir(aTransientId, tutucu);
    if (!dto)
        return;
    const TRecete *r = FService.Entity();
    const TKurum *kurum = r ? r->Kurum() : nullptr;
    // aKabul true keeps the working price; false takes the gross price that matches what the
    // institution accepts. Both come from FiyatKontroluHesapla.
    const double brut = aKabul ? aKontrol.CalismaBrut : aKontrol.KabulBrut;
    if (kurum && kurum->DokKurumFiyat()) {
        const double kurumFiyati = KurumFiyati(brut, aKontrol.UrunIskontoOrani);
        // A price of 0 is filled in without asking. An entered one is replaced only if it differs
        // at two decimals, the caller reports a change and the user agrees; the order of the tests
        // keeps the question from appearing when nothing differs.
        if (dto->KurumFiyat == 0
            || (Tools::RoundDecimal(dto->KurumFiyat, 2) != Tools::RoundDecimal(kurumFiyati, 2) && aDegisti
                && Tools::Interaction().Ask(QStringLiteral("Onay"),
                                            QStringLiteral("Hesaplanan kurum fiyatı ile girilmiş olan farklı.\r\nKurum "
                                                           "fiyatı yeniden hesaplansın mı?"),
                                            {mbYes, mbNo}, {}, mbYes)
                       == mrYes)) {
            // These three belong to the same calculation and change together. Iskonto2 has to be
            // set before the discount amounts below are worked out from it.
            dto->KurumFiyat = kurumFiyati;
            dto->FiyatFarki = aKontrol.Fark;
            dto->Iskonto2 = aKontrol.UrunIskontoOrani;
        }
    }
    dto->BrutFiyat = brut;
    // Both discounts are taken from the gross price, not the second from what the first leaves.
    dto->IskontoTutar1 = Tools::Percent(dto->BrutFiyat, dto->Iskonto1);
    dto->IskontoTutar2 = Tools::Percent(dto->BrutFiyat, dto->Iskonto2);
    FService.AddUpdateStokHareketi(*dto, {}, {}, {}, {}, false, 0, false);
}

QString TReceteSatisi::MuadilleDegistir(const QString &aTransientId, TStok *aMuadil)
{
    if (!aMuadil)
        return aTransientId;
    // The old line goes first, because UrunEkle refuses a product that is already on the
    // prescription. The replacement is a new line with quantity 1 and its own id, so the caller
    // must go on with the returned id.
    FService.DeleteStokHareketiByTransientId(aTransientId);
    return UrunEkle(aMuadil, {}, {}, {}, {}, false);
}

bool TReceteSatisi::AdimDegistir(const QString &aTransientId, int aFark, bool aKullanim)
{
    std::unique_ptr<TStokHareketiDto> tutucu;
    TStokHareketiDto *dto = Satir(aTransientId, tutucu);
    if (!dto)
        return false;
    YetkiKontrol(dto->Id > 0 ? yatDuzelt : yatYeni);
    // A reference into the copied line, so one path serves both the quantity and the dose amount.
    double &deger = aKullanim ? dto->KullanimMiktar : dto->Miktar;
    const double yeni = deger + aFark;
    // Neither the quantity nor the doses go below one.
    if (yeni < 1)
        return false;
    // Each recorded pack needs a unit: with 3 packs on the line, going from 3 to 2 raises, while
    // going below one merely returns false. The dose amount has no such bound.
    if (!aKullanim)
        if (TStokHareket *h = FService.FindStokHareketByTransientId(aTransientId);
            h && yeni < h->SeriMiadHareketleri().Items().size())
            throw Exception(kSeriSayisi);
    deger = yeni;
    FService.AddUpdateStokHareketi(*dto, {}, {}, {}, {}, false, 0, !aKullanim);
    return true;
}

// True only for a product whose group is marked MajistralIlac, on a prescription that is neither
// rturMor nor rturTuruncu. SatirDegistir asks again before storing, so a dose text sent for
// another line is ignored.
bool TReceteSatisi::MajistralDozYazilir(const QString &aTransientId) const
{
    const TRecete *r = FService.Entity();
    if (!r || r->ReceteTuru() == rturMor || r->ReceteTuru() == rturTuruncu)
        return false;
    const TStokHareket *h = FService.FindStokHareketByTransientId(aTransientId);
    const TStokUrunGrubu *g = h && h->Stok() ? h->Stok()->UrunGrubu() : nullptr;
    return g && g->MajistralIlac();
}

void TReceteSatisi::SatirDegistir(const QString &aTransientId, double aMiktar, double aBrutFiyat,
                                  const TReceteSatirKullanimi *aKullanim)
{
    std::unique_ptr<TStokHareketiDto> tutucu;
    TStokHareketiDto *dto = Satir(aTransientId, tutucu);
    if (!dto)
        return;
    // A saved line needs the right to change, a line without an id the right to create.
    YetkiKontrol(dto->Id > 0 ? yatDuzelt : yatYeni);
    if (aMiktar < 1)
        throw Exception(QStringLiteral("Miktar Sıfır Olamaz!"));
    if (TStokHareket *h = FService.FindStokHareketByTransientId(aTransientId);
        h && aMiktar < h->SeriMiadHareketleri().Items().size())
        throw Exception(kSeriSayisi);
    dto->Miktar = aMiktar;
    dto->BrutFiyat = aBrutFiyat;
    if (aKullanim) {
        // Period count and amount are raised to at least 1, so 0.5 becomes 1. The dose may be a
        // fraction: 0.5 stays, and only zero or less becomes 1.
        dto->PeriyotSayisi = std::max(1.0, aKullanim->PeriyotSayisi);
        dto->KullanimMiktar = std::max(1.0, aKullanim->KullanimMiktar);
        dto->KullanimDozu = aKullanim->KullanimDozu <= 0 ? 1 : aKullanim->KullanimDozu;
        if (MajistralDozYazilir(aTransientId))
            dto->MajKullanimDozu = aKullanim->MajKullanimDozu.trimmed();
        // An invalid end date means "not given" and leaves the stored one in place.
        if (aKullanim->IlacBitimTarihi.isValid())
            dto->IlacBitimTarihi = aKullanim->IlacBitimTarihi;
    }
    // Recomputed because the gross price may have changed; the discount rates themselves are not
    // touched here.
    dto->IskontoTutar1 = Tools::Percent(dto->BrutFiyat, dto->Iskonto1);
    dto->IskontoTutar2 = Tools::Percent(dto->BrutFiyat, dto->Iskonto2);
    FService.AddUpdateStokHareketi(*dto, {}, {}, {}, {}, false, 0, true);
}

bool TReceteSatisi::YazilanIlacSorulur(TStok *aStok, TRecKendisiMuadil aKendisiMuadil) const
{
    if (aKendisiMuadil == rkmMuadil)
        return true;
    const TRecete *r = FService.Entity();
    const TReceteTuru tur = r ? r->ReceteTuru() : rturBeyaz;
    // The range tests depend on the order of both enums: a value inserted between the first and
    // last bound would be included. Prescription and product must both fall in their range, though
    // not necessarily on the same type.
    return aStok && tur >= rturYesil && tur <= rturTuruncu && aStok->ReceteTipi() >= rtYesilReceteKapsaminda
        && aStok->ReceteTipi() <= rtTuruncuReceteKapsaminda;
}

void TReceteSatisi::YazilanIlaciKaydet(const QString &aTransientId, int aStokId, double aMiktar,
                                       const QString &aStokSeriNo, const QString &aRecSeriNo2)
{
    TStokHareket *h = FService.FindStokHareketByTransientId(aTransientId);
    if (!h)
        return;
    YetkiKontrol(h->Id() > 0 ? yatDuzelt : yatYeni);
    // An id of 0 or less clears the written product and sets its quantity to 0. With a product, a
    // quantity of 0 or less becomes 1. Both serial numbers are stored in either case. These
    // setters work on the line itself, not on a copy.
    h->SetRecYazilanStok(aStokId > 0 ? FService.FindStokById(aStokId) : nullptr);
    h->SetRecYazilanMiktar(aStokId > 0 ? (aMiktar > 0 ? aMiktar : 1) : 0);
    h->SetStokSeriNo(aStokSeriNo);
    if (TRecete *r = FService.Entity())
        r->SetSeriNo2(aRecSeriNo2);
}

// --- price check ----------------------------------------------------------------------

TFiyatKontrolu TReceteSatisi::FiyatKontroluHesapla(TStok *aStok, double aMiktar, double aBrutFiyat) const
{
    TFiyatKontrolu k;
    if (!aStok)
        return k;
    // Filled before the first exits, so an institution that does not compare with the cheapest
    // equivalent gets the entered price back in both fields, with no question text.
    k.UrunIskontoOrani = aStok->KamuIndirimi();
    k.CalismaBrut = aBrutFiyat;
    k.KabulBrut = aBrutFiyat;
    const TRecete *r = FService.Entity();
    TKurum *kurum = r ? r->Kurum() : nullptr;
    if (!kurum || !kurum->UcuzMuadil())
        return k;
    const QDateTime simdi = QDateTime::currentDateTime();
    double referans = 0;
    QDateTime tarih = simdi;
    // With price control and a purchase date, that day's price becomes the reference. If there is
    // none, the working price turns to today's and the reference stays 0, while the search still
    // uses the purchase date. In other cases today's price is the reference and the entered price
    // is kept.
    if (kurum->RecFiyatKontrolu() && tarihVar(r->AlisTarihi())) {
        tarih = r->AlisTarihi();
        if (TStokFiyat *f = FService.FindStokFiyat(aStok, sfytSatis, r->AlisTarihi()); f && f->Fiyat() > 0)
            referans = f->Fiyat();
        else if (TStokFiyat *b = FService.FindStokFiyat(aStok, sfytSatis, simdi); b && b->Fiyat() > 0)
            k.CalismaBrut = b->Fiyat();
    } else if (TStokFiyat *b = FService.FindStokFiyat(aStok, sfytSatis, simdi)) {
        referans = b->Fiyat();
    }
    // Fills KKarsiladigi and StokEsdeger, the two values compared below. They are multiplied by
    // the pack's inner count, which is taken as 1 when the product has none.
    FService.UcuzEsdegeriGetir(aStok, tarih, referans, kurum->IlacKurumaIndirim(), k.KKarsiladigi, k.StokEsdeger);
    const double icAdedi = aStok->Icadedi() > 0 ? aStok->Icadedi() : 1;
    // A covered amount of 0 means there is nothing to compare with, so it gives no difference.
    if (k.StokEsdeger > k.KKarsiladigi && k.KKarsiladigi != 0) {
        // Each pack price is rounded before subtracting, then the difference is multiplied by the
        // quantity. With inner count 20, 1.234 against 1.111 gives 24.68 - 22.22 = 2.46 per pack,
        // and 7.38 for 3 packs.
        const double paketFarki = round2(icAdedi * k.StokEsdeger) - round2(icAdedi * k.KKarsiladigi);
        k.Fark = round2(aMiktar * paketFarki);
    }
    k.KabulFiyat = icAdedi * k.KKarsiladigi;
    // No difference: both gross prices are made equal, so accepting or declining leads to the same
    // price.
    if (k.Fark <= 0) {
        k.Fark = 0;
        k.KabulBrut = k.CalismaBrut;
        return k;
    }
    // Works back from the accepted price to a gross price. With no institution discount and a
    // product discount of 10, an accepted 90 gives 90 / 90 * 100 = 100, which KurumFiyati turns
    // into 90 again. The product discount must stay below 100, or the divisor reaches zero.
    k.KabulBrut = round2(round2(k.KabulFiyat * (1 + kurum->IlacKurumaIndirim() / 100)) / (100 - k.UrunIskontoOrani) * 100);
    k.Soru = QStringLiteral("Kurum [") + aStok->UrunAdi() + QStringLiteral("] ilacının,\r\nfiyatını ") + sayi(k.KabulFiyat)
        + QStringLiteral(" olarak kabul eder!\r\nAradaki ") + sayi(k.Fark)
        + QStringLiteral(" fark hastadan tahsil edilmelidir!\r\nBu ilacın yerine muadilini vermek ister misiniz?");
    return k;
}

double TReceteSatisi::KurumFiyati(double aBrut, double aUrunIskontoOrani) const
{
    const TRecete *r = FService.Entity();
    // On an rturOzel prescription the product discount is not deducted.
    if (r && r->ReceteTuru() == rturOzel)
        return aBrut;
    // The discount is rounded, not the result: 49.99 at 10 percent loses 5.00 and gives 44.99.
    return aBrut - round2(aBrut * aUrunIskontoOrani / 100);
}

// --- collection --------------------------------------------------------------------------

void TReceteSatisi::TahsilatHesapla(TReceteTahsilat &t, TTahsilatAlani aDegisen)
{
    TRecete *r = FService.Entity();
    if (!r)
        return;
    // Outside SGK prescriptions the hand-entered shares go to the prescription before FisiHesapla
    // runs. For SGK ones they are not passed on, and the values read back afterwards replace them.
    if (!r->SgkRecetesi()) {
        r->SetRecKatilimElden(t.RecKatilimElden);
        r->SetMuayeneKatilimElden(t.MuayeneKatilimElden);
    }
    FService.FisiHesapla(false);
    t.RecKatilimElden = r->RecKatilimElden();
    t.MuayeneKatilimElden = r->MuayeneKatilimElden();
    t.Tutar = Tools::RoundDecimal(r->EczOdenecekTutar(), 2);
    t.Odenecek = Tools::RoundDecimal(t.OncekiBorc + t.Tutar - t.Iskonto, 2);
    // The payment follows a changed total only when nothing is on credit and the user is not
    // typing the cash or card amount, which would otherwise be overwritten.
    if (t.Veresiye <= 0 && aDegisen != TTahsilatAlani::Nakit && aDegisen != TTahsilatAlani::KrediKarti) {
        // A single means of payment takes the whole new total: cash 40 becomes 50 when 50 is due.
        // If cash and card both hold an amount, neither moves and the change ends up in Veresiye.
        if ((t.Nakit == 0 && t.KrediKarti == 0) || (t.Nakit > 0 && t.KrediKarti == 0))
            t.Nakit = t.Odenecek;
        else if (t.Nakit == 0 && t.KrediKarti > 0)
            t.KrediKarti = t.Odenecek;
    }
    // The credit part is whatever remains: 50 due with 20 in cash and 20 by card leaves 10. It
    // turns negative when more is collected than is due, and Kaydet asks about that.
    t.Veresiye = Tools::RoundDecimal(t.Odenecek - (t.Nakit + t.KrediKarti), 2);
}

void TReceteSatisi::SgkHkpHastadan(TReceteTahsilat &t, bool aHastadan)
{
    TRecete *r = FService.Entity();
    if (!r)
        return;
    // The patient's share of the medicines is added only when aHastadan is set; the other three
    // amounts count either way.
    const double tutar = Tools::RoundDecimal(r->RecKatilimElden() + r->MuayeneKatilimElden() + r->FiyatFarkiToplam()
                                                 + (aHastadan ? r->IlacKatPayiToplam() : 0),
                                             2);
    // The new total goes to cash if cash holds an amount, otherwise to the card. With neither, t
    // keeps its values and only the prescription's total is set.
    if (t.Nakit > 0 || t.KrediKarti > 0) {
        t.Odenecek = t.Tutar = tutar;
        (t.Nakit > 0 ? t.Nakit : t.KrediKarti) = tutar;
    }
    r->SetEczOdenecekTutar(tutar);
}

void TReceteSatisi::OdemeButonu(TReceteTahsilat &t, TOdemeTuru aTur)
{
    // One means takes the full amount due and the other two are cleared, so the three still add up
    // to Odenecek.
    t.Nakit = aTur == TOdemeTuru::Nakit ? t.Odenecek : 0;
    t.KrediKarti = aTur == TOdemeTuru::KrediKarti ? t.Odenecek : 0;
    t.Veresiye = aTur == TOdemeTuru::Veresiye ? t.Odenecek : 0;
}

TReceteTahsilat TReceteSatisi::KayitliTahsilat(bool aOncekiBorcTahsil)
{
    TReceteTahsilat t;
    TRecete *r = FService.Entity();
    if (!r)
        return t;
    int pos = 0;
    int taksit = 1;
    r->GetKrediKartiylaTahsilatDetay(pos, taksit);
    // The prescription counts terminals from 1 and t from 0, so a stored 0 becomes -1, no
    // terminal. Kaydet adds the 1 back.
    t.PosIndex = pos - 1;
    t.Taksit = std::max(1, taksit);
    t.RecKatilimElden = r->RecKatilimElden();
    t.MuayeneKatilimElden = r->MuayeneKatilimElden();
    t.OncekiBorc = aOncekiBorcTahsil ? r->OdenenGecmisBorcTutar() : 0;
    t.Iskonto = r->IskontoToplam();
    t.Nakit = FService.GetNakitTahsilatTutari();
    t.KrediKarti = FService.GetKrediKartiylaTahsilatTutari();
    t.Tutar = r->EczOdenecekTutar();
    // The same formula as in TahsilatHesapla, but on stored amounts: loading does not recalculate
    // the prescription.
    t.Odenecek = Tools::RoundDecimal(t.OncekiBorc + t.Tutar - t.Iskonto, 2);
    t.Veresiye = Tools::RoundDecimal(t.Odenecek - (t.Nakit + t.KrediKarti), 2);
    if (TCKBHareket *dekont = r->GetBorcDekontuHareketi(FService.OdeyenCari(r), true))
        t.Aciklama = dekont->Aciklama();
    return t;
}

double TReceteSatisi::GuncelBorc(THasta *aHasta)
{
    if (!aHasta)
        return 0;
    // The balance is read from the family head's card when there is one. A balance in the
    // patient's favour is reported as 0.
    const double bakiye = FService.HastaService().GetBakiye(aHasta->AileReisi() ? aHasta->AileReisi() : aHasta);
    return bakiye > 0 ? bakiye : 0;
}

bool TReceteSatisi::AileBorcIlaciVar(THasta *aHasta, const QList<int> &aStokIdler)
{
    if (!aHasta)
        return false;
    // The family is the head's own card plus each card that names it as head; a patient without a
    // head is looked up as the head.
    const int reis = aHasta->AileReisi() ? aHasta->AileReisi()->Id() : aHasta->Id();
    QString sql = QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM STOK_FIS f JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = f.ID "
        "JOIN SERI_MIAD_HAREKET smh ON smh.STOK_HAREKET_ID = sh.ID "
        "WHERE f.FIS_TIPI = $1 AND f.CARI_ID IN (SELECT CARI_ID FROM HASTA WHERE AILE_REISI_CARI_ID = $2 OR CARI_ID = $2)");
    QVariantList degerler{int(sftBorcIlac), reis};
    if (!aStokIdler.isEmpty()) {
        QStringList idler;
        for (int id : aStokIdler)
            idler << QString::number(id);
        // The ids 5 and 7 become the array text {5,7}, passed as one parameter. With an empty list
        // the condition is left out and any product counts.
        degerler << QLatin1Char('{') + idler.join(u',') + QLatin1Char('}');
        sql += QStringLiteral(" AND sh.STOK_ID = ANY($3::int[])");
    }
    // The closing bracket of EXISTS is added last, so that the optional product condition stays
    // inside the subquery.
    QSqlQuery q = FService.ObjectManager().GetConnection().Select(sql + QLatin1Char(')'), degerler);
    return q.next() && q.value(0).toBool();
}

// --- provision-free numbers ------------------------------------------------------------------

QString TReceteSatisi::ProvizyonsuzNumara(TKurum *aKurum, const QString &aIslemNo)
{
    // An empty result means "leave the number alone": the prescription already has one, or the
    // institution does not work this way. No number is requested from the service in those cases.
    if (!aKurum || !TReceteService::ProvizyonsuzKurum(aKurum) || !aIslemNo.trimmed().isEmpty())
        return {};
    const int no = FService.ProvizyonsuzKurumIslemNoGetir(aKurum);
    return no > 0 ? QString::number(no) : QString();
}

// --- save ------------------------------------------------------------------------------------------

THasta *TReceteSatisi::HastaKartinaAktar(const TReceteHastaBilgisi &b)
{
    QString gsm;
    QString sabit;
    // The fourth character of "(0-5..": a mobile area code.
    const QString rakamlar = b.Telefon;
    QString temiz;
    for (const QChar c : rakamlar)
        if (c.isDigit())
            temiz += c;
    // The position is tested on the formatted text, not on the digits: "(0-5" has its 5 at index
    // 3. The digits then go to only one of the two numbers.
    if (b.Telefon.size() >= 4 && b.Telefon.at(3) == u'5')
        gsm = temiz;
    else
        sabit = temiz;
    // A number the header does not give is taken from the chosen card, so it is not passed on as
    // empty.
    if (b.Secili) {
        if (gsm.isEmpty())
            gsm = b.Secili->Gsm();
        if (sabit.isEmpty())
            sabit = b.Secili->Telefon1();
    }
    QString adi;
    QString soyadi;
    Tools::GetAdiSAdi(b.AdSoyad.trimmed(), adi, soyadi);
    // With neither a name nor a chosen card there is nobody to store; Kaydet reports the nullptr
    // as an empty patient name.
    if (adi.isEmpty() && soyadi.isEmpty() && !b.Secili)
        return nullptr;
    // A card found by the header is the one updated when none was chosen.
    THasta *bulunan = FService.HastaKartiBul(-1, adi, soyadi, b.TCNo);
    THasta *verilen = bulunan ? (b.Secili ? b.Secili : bulunan) : nullptr;
    // A card that already holds what the header says is not written again
    // (every posted line saves the prescription).
    const bool ayni = verilen && bulunan && verilen->Id() == bulunan->Id() && verilen->TcKimlikNo() == b.TCNo
        && verilen->Adi() == adi && verilen->Soyadi() == soyadi && verilen->Gsm() == gsm && verilen->Telefon2() == sabit
        && verilen->Kurum() == b.Kurum;
    THasta *hasta = ayni ? verilen : FService.AddUpdateHasta(verilen, b.TCNo, adi, soyadi, gsm, sabit, b.Kurum);
    if (!hasta && b.Secili)
        hasta = b.Secili;
    if (!hasta)
        return nullptr;
    // An empty institution or the type htipHepsi leaves the card's value unchanged, whereas the
    // registry number is written even when it is empty.
    if (b.Kurum)
        hasta->SetKurum(b.Kurum);
    if (b.HastaTipi != htipHepsi && hasta->HastaTipi() != b.HastaTipi)
        hasta->SetHastaTipi(b.HastaTipi);
    hasta->SetSicilNo(b.SicilNo);
    return hasta;
}

// Returns false when the user declines, no patient results or the credit is not allowed; a refused
// right or an unknown user raises instead. The patient must be settled before the credit test, and
// the prescription fields and collections before Save.
bool TReceteSatisi::Kaydet(TReceteTahsilat &t, const TReceteHastaBilgisi &aHasta, int aKullaniciId,
                           const std::function<THasta *()> &aAileReisiSec)
{
    TRecete *r = FService.Entity();
    if (!r)
        return false;
    IInteraction &ui = Tools::Interaction();
    // Negative credit means that more is collected than is due. The default answer is No.
    if (t.Veresiye < 0
        && ui.Ask(QStringLiteral("Onay"),
                  QStringLiteral("Tahsil Edilmek İstenen Tutar Toplam Borçdan Fazladır! Devam Etmek İstiyormusunuz?"),
                  {mbYes, mbNo}, {}, mbNo)
            != mrYes)
        return false;
    FService.ReceteTarihKontrol(r->ReceteTarihi(), r->AlisTarihi(), aHasta.Kurum);
    YetkiKontrol(r->Id() > 0 ? yatDuzelt : yatYeni);
    r->SetFisTipi(sftReceteliSatis);

    THasta *hasta = HastaKartinaAktar(aHasta);
    if (!hasta) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Hasta adı boş geçilemez!"));
        return false;
    }
    if (!ReceteTahsilat::VeresiyeUygun(FService, *r, hasta, t.Veresiye))
        return false;
    r->SetHasta(hasta);
    r->SetHastaTCNo(hasta->TcKimlikNo());
    r->SetKurum(aHasta.Kurum);
    r->SetIskontoToplam(t.Iskonto);
    r->SetOdenenGecmisBorcTutar(t.OncekiBorc);
    // A provision-free institution's prescription without a number takes
    // one at its save, a loaded one too (the right was checked above).
    if (const QString no = ProvizyonsuzNumara(aHasta.Kurum, r->IslemNo()); !no.isEmpty())
        r->SetIslemNo(no);
    // Kept for the step after Save, which also runs when the prescription already had its number.
    const bool provizyonsuz = aHasta.Kurum && TReceteService::ProvizyonsuzKurum(aHasta.Kurum);

    // The save is recorded under the chosen user; the active one comes back
    // on every path.
    TAppManager &app = TAppManager::GetInstance();
    bool kullaniciDegisti = false;
    // Set up before the switch, so an exception in any later step, Save included, still restores
    // the user. The flag keeps it from restoring when no backup was made.
    const auto geriAl = qScopeGuard([&app, &kullaniciDegisti] {
        if (kullaniciDegisti)
            app.RestoreAktifKullanici();
    });
    if (aKullaniciId > 0 && (!app.AktifKullanici() || app.AktifKullanici()->Id() != aKullaniciId)) {
        // Looked up before the backup, so an unknown id raises with the active user unchanged.
        TKullanici *k = FService.ObjectManager().Find<TKullanici>(aKullaniciId);
        if (!k)
            throw Exception(QStringLiteral("Kullanıcı bulunamadı."));
        app.BackupAktifKullanici();
        kullaniciDegisti = true;
        app.SetAktifKullanici(k);
    }

    const TEczaneParametreleri &ep = FService.EczaneParametreleri();
    r->SetIskUrunden(ep.KrmIskUrunden);
    // Asked only for a credit sale to a patient without a family head.
    if (ep.VeresiyeUyar && !hasta->AileReisi() && t.Veresiye > 0) {
        const int cevap = ui.Ask(QStringLiteral("Uyarı"),
                                 hasta->Adi() + QLatin1Char(' ') + hasta->Soyadi()
                                     + QStringLiteral(" Carisinin Aile Reisi Tanımlanmamış. \r\nVeresiye işlemini yap"),
                                 {mbYes, mbNo}, {QStringLiteral("&Bu Karta"), QStringLiteral("&Aile Reisi Seç")}, mbYes);
        THasta *reis = nullptr;
        // Yes carries the label for this card, No the one for choosing a head. Without a selection
        // function, No has the same effect as Yes.
        if (cevap == mrNo && aAileReisiSec)
            reis = aAileReisiSec();
        if (reis)
            reis = FService.GetHastaByID(reis->Id());
        // Cancelling the choice, or picking the patient, makes the patient their own head. The
        // card then has a head, so the question does not come up for it again.
        hasta->SetAileReisi(reis && reis != hasta ? reis : hasta);
    }
    if (aHasta.Kurum)
        r->SetFFKurumdanAl(aHasta.Kurum->FFKurumdanAl());
    FService.AddUpdateNakitTahsilat(t.Nakit, true);
    // Back to counting from 1; an index of -1 becomes 0, no terminal.
    int pos = t.PosIndex + 1;
    FService.AddUpdateKrediKartiylaTahsilat(t.KrediKarti, pos, std::max(1, t.Taksit),
                                            t.KrediKarti > 0 ? Tools::PosHesabaGecmeGunSayisi(pos) : 0, true);
    // Without a debt voucher on the prescription there is no place for the note, and it is not
    // stored.
    if (TCKBHareket *dekont = r->GetBorcDekontuHareketi(FService.OdeyenCari(r), true))
        dekont->SetAciklama(t.Aciklama);
    FService.Save();
    // Comes after Save, so a save that raises never reaches the recording of the number.
    if (provizyonsuz)
        FService.ProvizyonsuzKurumIslemNoKaydet();
    return true;
}

// --- deleting --------------------------------------------------------------------------------------

ReceteKomutlari::TSilmeSonucu TReceteSatisi::Sil()
{
    TRecete *r = FService.Entity();
    // A prescription that was never saved has nothing to delete and counts as given up.
    if (!r || r->Id() <= 0)
        return ReceteKomutlari::TSilmeSonucu::Vazgecildi;
    TRecete *kayitli = FService.GetById(r->Id());
    if (!kayitli)
        return ReceteKomutlari::TSilmeSonucu::Vazgecildi;
    // The right to delete is checked against the date of the record fetched by id, not that of the
    // open prescription.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, YetkiBolumKodu(), kayitli->Tarih());
    IInteraction &ui = Tools::Interaction();
    if (kayitli->OkcState() == okcYazdirildi
        && ui.Ask(QStringLiteral("Onay"),
                  QStringLiteral("Silmek istediğiniz reçete Fiş kesilmiş reçetedir, Yazarkasa üzerinden fiş iptal "
                                 "yapmalısınız. Yinede devam etmek istiyor musunuz?"),
                  {mbYes, mbNo}, {}, mbNo)
            != mrYes)
        return ReceteKomutlari::TSilmeSonucu::Vazgecildi;
    // An invoiced prescription cannot be deleted, whatever was answered above; this raises instead
    // of returning a result.
    if (kayitli->ResmiFatura())
        throw Exception(QStringLiteral("Faturalanmış reçete kaydını silemezsiniz."));
    return ReceteKomutlari::Sil(FService, kayitli);
}
