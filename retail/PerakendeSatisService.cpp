/*
 * Runs a sale over the counter from the first scan to the receipt. Scanned or listed codes become
 * lines through UrunEkle, edits work on a copy of a line and go back through SatiriYaz, and
 * SatirDenetle checks quantity and discount on both ways. OdemeHesapla keeps discount, cash, card
 * and credit consistent with the totals; SatisiKaydet then asks its questions, writes the
 * collections and saves, and OkcyeGonder records what became of the fiscal receipt. All of them
 * work on the sale held by Entity(), so one must be opened or loaded first. Line edits are refused
 * once its receipt is printed.
 */
#include "retail/PerakendeSatisService.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsNumbers.h"
#include "data/AppManager.h"
#include "data/Cari.h"
#include "invoice/CariService.h"
#include "data/CKBHareket.h"
#include "data/Doktor.h"
#include "data/Fatura.h"
#include "data/Hasta.h"
#include "data/Kullanici.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/EczaneParametreleri.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/StokHareket.h"
#include "data/YetkiManager.h"
#include "prescription/CariKartSorgu.h"
#include "retail/OkcTools.h"
#include "stock/StokFiyatGecmisi.h"
#include "stock/StokFisKoprusu.h"
#include "stock/StokService.h"

#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "stock/SeriMiadService.h"

#include <QLocale>
#include <QSet>
#include <QRegularExpression>

#include <cmath>

namespace {

// The permission section asked about when a sale is stored.
const QString kBolum = QStringLiteral("satışlar.perakendesatışlar");

// Delimited text: items separated by commas, an item in double quotes may
// hold commas and doubled quotes.
QStringList VirgulluMetniAyir(const QString &aMetin)
{
    // A small state machine over the characters. The text "x,y",z gives the two items x,y and z,
    // since a comma inside quotes belongs to the item. A doubled quote counts as one character
    // only inside quotes, and a quote left open takes the rest of the text.
    QStringList ogeler;
    QString oge;
    bool tirnakta = false;
    for (qsizetype i = 0; i < aMetin.size(); ++i) {
        const QChar c = aMetin.at(i);
        if (tirnakta) {
            if (c == u'"') {
                if (i + 1 < aMetin.size() && aMetin.at(i + 1) == u'"') {
                    oge += u'"';
                    ++i;
                } else {
                    tirnakta = false;
                }
            } else {
                oge += c;
            }
        } else if (c == u'"') {
            tirnakta = true;
        } else if (c == u',') {
            ogeler << oge;
            oge.clear();
        } else {
            oge += c;
        }
    }
    // The last item has no comma after it and is added here, so an empty text gives one empty item
    // and a trailing comma an empty last one. BarkodListesiniCoz skips such blanks.
    ogeler << oge;
    return ogeler;
}

// A price in the user's form ("15,50") or with a full stop.
bool FiyatOku(const QString &aMetin, double &aFiyat)
{
    const QString m = aMetin.trimmed();
    static const QRegularExpression bicim(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
    if (!bicim.match(m).hasMatch())
        return false;
    aFiyat = QString(m).replace(u',', u'.').toDouble();
    return true;
}

// Each account type has its own accessor, so the types are tried in turn. Null or another type
// gives 0, which SatisiKaydet reads as "no limit".
double KrediLimiti(const TCariBase *aCari)
{
    if (auto *h = dynamic_cast<const THasta *>(aCari))
        return h->KrediLimiti();
    if (auto *c = dynamic_cast<const TCari *>(aCari))
        return c->KrediLimiti();
    if (auto *d = dynamic_cast<const TDoktor *>(aCari))
        return d->KrediLimiti();
    if (auto *k = dynamic_cast<const TKurum *>(aCari))
        return k->KrediLimiti();
    return 0;
}

// Null or an unlisted account type gives false, so SatisiKaydet refuses credit to it. A new
// account type must be added here, in KrediLimiti and in CariAdi.
bool VeresiyeVar(const TCariBase *aCari)
{
    if (auto *h = dynamic_cast<const THasta *>(aCari))
        return h->Veresiye();
    if (auto *c = dynamic_cast<const TCari *>(aCari))
        return c->Veresiye();
    if (auto *d = dynamic_cast<const TDoktor *>(aCari))
        return d->Veresiye();
    if (auto *k = dynamic_cast<const TKurum *>(aCari))
        return k->Veresiye();
    return false;
}

// Amount for error texts, with two decimals and a full stop: 12.5 gives "12.50".
QString Sayi(double aDeger) { return QString::number(Tools::RoundDecimal(aDeger, 2), 'f', 2); }

// Drugs and device-tracked goods go by whole packs.
bool PaketleSatilir(const TStok *aStok) { return aStok && (aStok->StokTipi() != stIlacDisi || aStok->Uts()); }

// Shared by SatiriYaz and SeriMiktariniTamamla, which both refuse a quantity smaller than the
// number of packs on the line.
const QString kSeriSayisindanAz =
    QStringLiteral("Miktar Sayısı Seri Sayısından Küçük Olamaz!\r\nSeriyi Çıkartmak İçin Üzerine Gelip Silin");

// The active user the sale is made in the name of, back on every path.
class TKullaniciDegisimi {
public:
    // An id of 0 or less keeps the present user. An unknown id raises before the backup is taken,
    // so there is nothing to restore then; the destructor does not run for an object whose
    // constructor raised.
    explicit TKullaniciDegisimi(int aKullaniciId, kalmora::orm::ObjectManager &aManager)
    {
        if (aKullaniciId <= 0)
            return;
        TKullanici *k = aManager.Find<TKullanici>(aKullaniciId);
        if (!k)
            throw Exception(QStringLiteral("Satışı yapan kullanıcı bulunamadı."));
        TAppManager &app = TAppManager::GetInstance();
        app.BackupAktifKullanici();
        FDegisti = true;
        app.SetAktifKullanici(k);
    }
    ~TKullaniciDegisimi()
    {
        if (FDegisti)
            TAppManager::GetInstance().RestoreAktifKullanici();
    }
    // Not copyable: a copy would restore the user a second time when it goes out of scope.
    TKullaniciDegisimi(const TKullaniciDegisimi &) = delete;
    TKullaniciDegisimi &operator=(const TKullaniciDegisimi &) = delete;

private:
    bool FDegisti = false;
};

} // namespace

// Both constructors set the same two flags, so the service behaves alike with a manager of its
// base class and with one handed in. A further constructor has to set them too.
TPerakendeSatisService::TPerakendeSatisService() : TFaturaService()
{
    HareketiOlmayanFisiSil = true;
    RefreshEntitiesBeforeDelete = true;
}

TPerakendeSatisService::TPerakendeSatisService(kalmora::orm::ObjectManager &aManager) : TFaturaService(aManager)
{
    HareketiOlmayanFisiSil = true;
    RefreshEntitiesBeforeDelete = true;
}

void TPerakendeSatisService::YeniSatis()
{
    New(sftPerakendeSatis, true);
    Entity()->SetFisTipi(sftPerakendeSatis);
    Entity()->SetTarih(QDateTime::currentDateTime());
    // A new sale starts on the counter account, so it can be saved without choosing a patient. On
    // a new installation this call also creates and stores that account.
    Entity()->SetCari(PerakendeCarisi());
}

TCari *TPerakendeSatisService::PerakendeCarisi()
{
    if (TCari *cari = GetPerakendeCari())
        return cari;
    // A new installation has no account of the sales over the counter yet:
    // without it no sale could be saved ("Hesap Ünvanı Boş Geçilemez").
    auto cari = std::make_unique<TCari>(QStringLiteral("Perakende"), QStringLiteral("Perakende Carisi"), QString(),
                                        QString(), chtDiger);
    cari->SetDurum(true);
    // The unique_ptr still owns the account while it is saved, so a failing Save frees it.
    // Ownership is given up only after Save has returned.
    CariService().Save(cari.get());
    return cari.release(); // the object manager's now
}

// Compares ids, so two objects of the same account match. It asks GetPerakendeCari and not
// PerakendeCarisi, so a mere question does not create the account; without one the answer is
// false.
bool TPerakendeSatisService::PerakendeCarisiMi(const TCariBase *aCari)
{
    if (!aCari)
        return false;
    const TCari *perakende = GetPerakendeCari();
    return perakende && perakende->Id() == aCari->Id();
}

// A patient with a family head is measured by the head's account. The result is not negative: 300
// owed and 120 paid gives 180, while 100 owed and 150 paid gives 0. The counter account has no
// debt of its own here and gives 0.
double TPerakendeSatisService::GuncelBorc(TCariBase *aCari)
{
    if (!aCari || PerakendeCarisiMi(aCari))
        return 0;
    TCariBase *hesap = aCari;
    if (auto *h = dynamic_cast<THasta *>(aCari); h && h->AileReisi())
        hesap = h->AileReisi();
    double borc = 0;
    double alacak = 0;
    CariKartSorgu::GetBorcAlacak(ObjectManager(), hesap->Id(), borc, alacak, {}, {}, false);
    return std::max(0.0, borc - alacak);
}

// The name shown in the credit limit question; empty for null or an account type not listed.
QString TPerakendeSatisService::CariAdi(const TCariBase *aCari)
{
    if (auto *h = dynamic_cast<const THasta *>(aCari))
        return h->Adi() + QLatin1Char(' ') + h->Soyadi();
    if (auto *c = dynamic_cast<const TCari *>(aCari))
        return c->HesapUnvani();
    if (auto *d = dynamic_cast<const TDoktor *>(aCari))
        return d->Adi() + QLatin1Char(' ') + d->Soyadi();
    if (auto *k = dynamic_cast<const TKurum *>(aCari))
        return k->Adi();
    return {};
}

// Called first by the methods that add or change lines, before they touch anything. Without an
// open sale it lets the call through.
void TPerakendeSatisService::DegisiklikDenetle()
{
    if (Entity() && Entity()->OkcState() == okcYazdirildi)
        throw Exception(QStringLiteral("Yazdırılan fişte değişiklik yapılamaz!"));
}

// Reads items of the form code=quantity|price. The quantity is required, the price optional. A
// price with a comma needs the whole item in quotes: "123=2|15,50" gives code 123, quantity 2 and
// price 15.5.
std::vector<TBarkodListesiOgesi> TPerakendeSatisService::BarkodListesiniCoz(const QString &aBarkodList,
                                                                           QStringList &aHatalar)
{
    std::vector<TBarkodListesiOgesi> ogeler;
    if (aBarkodList.trimmed().isEmpty())
        return ogeler;
    for (const QString &oge : VirgulluMetniAyir(aBarkodList)) {
        if (oge.trimmed().isEmpty())
            continue;
        const qsizetype esit = oge.indexOf(u'=');
        TBarkodListesiOgesi o;
        o.Kod = (esit < 0 ? oge : oge.left(esit)).trimmed();
        // Without "=" the value is empty and toInt fails, so a bare code is reported as unreadable
        // and does not count as one unit. A quantity such as "2.5" fails in the same way.
        const QString deger = esit < 0 ? QString() : oge.mid(esit + 1);
        const QString miktar = deger.section(u'|', 0, 0).trimmed();
        const QString fiyat = deger.contains(u'|') ? deger.section(u'|', 1) : QString();
        bool tamam = false;
        o.Miktar = miktar.toInt(&tamam);
        if (o.Kod.isEmpty() || !tamam || o.Miktar < 1 || (!fiyat.isNull() && !FiyatOku(fiyat, o.Fiyat))) {
            // A bad item is reported and skipped, and the others are still returned, so the caller
            // has to look at both lists.
            aHatalar << QStringLiteral("\"%1\" okunamadı").arg(oge);
            continue;
        }
        ogeler.push_back(o);
    }
    return ogeler;
}

// Two kinds of message. A product of a coloured class gets the statement that it must go by that
// prescription, whatever its warning flag says. Others get a question offering the transfer, if
// their card asks for a warning. Empty means there is nothing to say.
QString TPerakendeSatisService::RenkliReceteMesaji(const TStok *aStok)
{
    if (!aStok)
        return {};
    const QString ad = aStok->UrunAdi();
    switch (aStok->ReceteTipi()) {
    case rtYesilReceteKapsaminda:
        return ad + QStringLiteral(" Yeşil Reçete kapsamındadır. Yeşil Reçete ile verilmesi gerekir!");
    case rtKirmiziReceteKapsaminda:
        return ad + QStringLiteral(" Kırmızı Reçete kapsamındadır. Kırmızı Reçete ile verilmesi gerekir!");
    case rtMorReceteKapsaminda:
        return ad + QStringLiteral(" Mor Reçete kapsamındadır. Mor Reçete ile verilmesi gerekir!");
    case rtTuruncuReceteKapsaminda:
        return ad + QStringLiteral(" Turuncu Reçete kapsamındadır. Turuncu Reçete ile verilmesi gerekir!");
    default:
        break;
    }
    const int tip = int(aStok->RReceteUyariTip());
    // The range check also guards the array below: tip is its index, and 0 or anything above 6
    // must not reach it.
    if (!aStok->RenkliReceteGirisUyarisi() || tip < 1 || tip > 6)
        return {};
    if (aStok->RReceteUyariTip() == rrstipAntibiyotik && EczaneParametreleri().PerakendeAntibiyotikUyarma)
        return {};
    // Indexed by the value of RReceteUyariTip, so the order must follow that enumeration; 3 gives
    // "Mor Reçete". The first entry is a filler for 0.
    static const char *gruplar[] = {"", "Kırmızı Reçete", "Yeşil Reçete", "Mor Reçete", "Turuncu Reçete", "Kontrole Tabi",
                                    "Antibiyotik"};
    return QStringLiteral("İlaç ") + QString::fromUtf8(gruplar[tip])
        + QStringLiteral(" grubuna girmektedir. Bu İlaçların RENKLİ REÇETE sistemine kaydedilmesi gerekiyor.\r\n"
                         "Renkli Reçete Sistemine girmeyi unutmayınız! \r\n\r\nÖzel reçeteteye aktarmak ister misiniz?");
}

// False means the user declined and the product must not be added. A null product or a code that
// already has a serial passes unchanged. aKod may be altered, so the caller must hand the same
// object on to UrunEkle.
bool TPerakendeSatisService::UrunGirisi(TStok *aStok, TKarekod &aKod)
{
    if (!aStok || !aKod.SeriNo.isEmpty())
        return true;
    if (aStok->StokTipi() != stIlacDisi) {
        if (EczaneParametreleri().PerakendeKarekodsuzIlacUyar
            && !Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                          QStringLiteral("İlacınızı karekodsuz olarak çıkış yaptınız.\r\n\r\nDevam "
                                                         "etmek istiyor musunuz?"),
                                          mbYes))
            return false;
        // Without its pack the line takes no barcode of one.
        aKod = {};
        return true;
    }
    // The result is not needed: when no pack is found aKod stays as it was and the product is sold
    // without one.
    EnYakinPaketiAl(aStok, aKod);
    return true;
}

// An empty barcode is answered with null at once and does not reach the product search.
TStok *TPerakendeSatisService::KodunUrunu(const TKarekod &aKod)
{
    return aKod.Barkod.isEmpty() ? nullptr : FindStokByBarkod(aKod.Barkod);
}

// Adds a line at the card price of the sale's date and expresses a different selling price as a
// discount. aFiyat of 0 or less means the card price. The line is checked before it is handed to
// AddUpdateStokHareketi, so a refused one leaves the sale unchanged.
QString TPerakendeSatisService::UrunEkle(TStok *aStok, const TKarekod &aKod, int aMiktar, double aFiyat)
{
    if (!aStok)
        throw EStokHareketStokCannotBeEmpty(QStringLiteral("Ürün seçilmedi."));
    DegisiklikDenetle();
    TFatura *fis = Entity();
    double kartFiyati = 0;
    double kurumFiyati = 0;
    if (TStokFiyat *f = FindStokFiyat(aStok, Tools::StokFisTipiToStokFiyatTipi(sftPerakendeSatis), fis->Tarih())) {
        kartFiyati = f->Fiyat();
        kurumFiyati = f->KurumFiyat();
    }
    const double satisFiyati = aFiyat > 0 ? aFiyat : kartFiyati;
    TStokHareketiDto dto;
    dto.FisTipi = sftPerakendeSatis;
    dto.HareketTipi = Tools::StokFisTipiToStokHareketTipi(sftPerakendeSatis);
    dto.StokId = aStok->Id();
    dto.StokTipi = aStok->StokTipi();
    dto.Miktar = aMiktar;
    dto.Fiyat = kartFiyati;
    dto.BrutFiyat = kartFiyati;
    dto.KurumFiyat = kurumFiyati;
    dto.KdvOrani = aStok->KdvOrani();
    dto.IndirimliFiyat = satisFiyati;
    // Card price 20, asked price 15 and quantity 2 give a discount of 10. An asked price above the
    // card's makes it negative, which SatirDenetle refuses just below.
    dto.IskontoTutar1 = (kartFiyati - satisFiyati) * aMiktar;
    dto.Iskonto1 = Tools::CalculateDiscountPercent(kartFiyati, satisFiyati);
    SatirDenetle(dto, PaketleSatilir(aStok));
    const QDateTime miad = aKod.MiadTarihi.isValid() ? QDateTime(aKod.MiadTarihi, QTime(0, 0)) : QDateTime();
    // The barcode is passed only together with a serial, since the two describe a pack; without a
    // serial the line is added by product alone.
    AddUpdateStokHareketi(dto, aKod.SeriNo.isEmpty() ? QString() : aKod.Barkod, aKod.SeriNo, aKod.PartiNo, miad, true,
                          0, false);
    return dto.TransientId;
}

// Adds one unit per line at the card price and asks nothing itself. Unknown products and refused
// lines are returned with the reason, and the rest are still added; blank lines are skipped
// without a note.
QStringList TPerakendeSatisService::DosyadanEkle(const QStringList &aSatirlar)
{
    QStringList atlananlar;
    for (const QString &satir : aSatirlar) {
        if (satir.trimmed().isEmpty())
            continue;
        const TKarekod kod = TKarekod::Tampondan(satir);
        TStok *stok = KodunUrunu(kod);
        if (!stok) {
            atlananlar << QStringLiteral("%1: ürün bulunamadı").arg(satir.trimmed());
            continue;
        }
        try {
            UrunEkle(stok, kod, 1, 0);
        } catch (const EAbort &) {
            // An abort stops the whole import. It has to be caught before the general handler,
            // which would turn it into one more skipped line.
            throw;
        } catch (const Exception &e) {
            atlananlar << QStringLiteral("%1: %2").arg(satir.trimmed(), e.Message());
        }
    }
    return atlananlar;
}

void TPerakendeSatisService::SatirDenetle(const TStokHareketiDto &aDto, bool aSeriliUrun)
{
    // Written as a negated comparison so that a quantity that is not a number is refused too.
    if (!(aDto.Miktar >= 1))
        throw Exception(QStringLiteral("Miktar en az 1 olmalıdır."));
    if (aSeriliUrun && aDto.Miktar != std::floor(aDto.Miktar))
        throw Exception(QStringLiteral("Bu ürünün miktarı tam sayı olmalıdır."));
    const double tutar = Tools::RoundDecimal(aDto.BrutFiyat * aDto.Miktar, 2);
    // Both amounts are rounded before they are compared, so a floating-point remainder does not
    // refuse a full discount. At 10.00 for 3 units a discount of 30.00 passes and 30.01 is
    // refused.
    const double iskonto = Tools::RoundDecimal(aDto.IskontoTutar1, 2);
    if (iskonto < 0)
        throw Exception(QStringLiteral("İskonto tutarı sıfırdan küçük olamaz."));
    if (iskonto > tutar)
        throw Exception(QStringLiteral("İskonto tutarı satırın tutarından (%1) büyük olamaz.").arg(Sayi(tutar)));
}

// Returns a copy. Changes made to it reach the sale only through SatiriYaz, so a refused edit
// leaves the line as it was. Null when no line has this id.
std::unique_ptr<TStokHareketiDto> TPerakendeSatisService::SatirKaydi(const QString &aTransientId)
{
    for (auto &h : GetStokHareketleri())
        if (h->TransientId == aTransientId)
            return std::make_unique<TStokHareketiDto>(*h);
    return nullptr;
}

// The common end of SatirDegistir and MiktarDegistir. Both checks come before the write: a line
// with 3 packs cannot go down to 2 until one is taken off. Afterwards packs are added for goods
// that are neither drugs nor device-tracked, counted in whole units, so a quantity of 2.5 asks for
// 2 packs.
void TPerakendeSatisService::SatiriYaz(const QString &aTransientId, TStokHareketiDto &aDto, TStok *aStok,
                                       bool aMiktarDegisti)
{
    SatirDenetle(aDto, PaketleSatilir(aStok));
    if (TStokHareket *h = FindStokHareketByTransientId(aTransientId);
        h && aDto.Miktar < h->SeriMiadHareketleri().Items().size())
        throw Exception(kSeriSayisindanAz);
    AddUpdateStokHareketi(aDto, {}, {}, {}, {}, false, 0, true);
    // Other goods kept by pack take their nearest-expiry packs for the new quantity.
    if (aMiktarDegisti && aStok && aStok->StokTipi() == stIlacDisi && !aStok->Uts())
        SeriMiktariniTamamla(aTransientId, int(std::trunc(aDto.Miktar)));
}

// aEski holds the values shown before the edit and aYeni those after it. The first field that
// differs, in the order gross price, discounted price, discount amount, discount rate, quantity,
// decides how the others are derived, and differences further down the chain are not used as
// input. The new quantity is used in every branch that computes with it.
void TPerakendeSatisService::SatirDegistir(const QString &aTransientId, const TSatirGirdisi &aEski,
                                           const TSatirGirdisi &aYeni)
{
    DegisiklikDenetle();
    std::unique_ptr<TStokHareketiDto> dto = SatirKaydi(aTransientId);
    if (!dto)
        throw EStokHareketStokCannotBeEmpty(QStringLiteral("Ürün seçilmedi."));
    TStok *stok = FindStokById(dto->StokId);
    const double miktar = aYeni.Miktar;
    double brut = aYeni.BrutFiyat;
    double indirimli = aYeni.IndirimliFiyat;
    double iskonto = aYeni.IskontoTutari;
    if (miktar == 0)
        throw Exception(QStringLiteral("Miktar Sıfır Olamaz!"));
    // The fields are compared exactly, so an untouched one must come back with the very value it
    // had in aEski; a value rounded by the screen would count as an edit.
    if (aYeni.BrutFiyat != aEski.BrutFiyat) {
        if (stok && stok->StokTipi() != stIlacDisi) {
            brut = aEski.BrutFiyat; // a drug's price is the card's
        } else if (const QString soru = BrutFiyatSorusu(stok, brut);
                   !soru.isEmpty() && TStokFiyatGecmisi::SatisFiyatiDegistirebilir()
                   && Tools::ConfirmationDialog(QStringLiteral("Fiyat Uyarısı"), soru, mbNo)) {
            // Reached when the card price differs, the user may change sale prices and the
            // question was answered with yes. Otherwise the new price stays on this line alone.
            KartFiyatiniGuncelle(stok, brut);
        }
        // A new gross price drops the discount, so the unit is sold at that price.
        indirimli = brut;
        iskonto = 0;
    } else if (aYeni.IndirimliFiyat != aEski.IndirimliFiyat) {
        if (indirimli > brut) {
            if (const QString soru = IndirimliFiyatSorusu(stok, indirimli, brut);
                !soru.isEmpty() && TStokFiyatGecmisi::SatisFiyatiDegistirebilir()
                && Tools::ConfirmationDialog(QStringLiteral("Onay"), soru, mbYes))
                KartFiyatiniGuncelle(stok, indirimli);
            // A selling price above the gross price raises the gross price with it, so the
            // discount becomes 0 and not negative: gross 20 and 25 typed gives 25 for both.
            brut = indirimli;
        }
        // Gross 20, discounted 18 and quantity 3 give a discount of 6.
        iskonto = (brut - indirimli) * miktar;
    } else if (aYeni.IskontoTutari != aEski.IskontoTutari) {
        // The reverse way: gross 20, quantity 3 and a discount of 6 leave 54, which is 18 a unit.
        // The test for a positive quantity avoids a division by zero and leaves a negative
        // quantity for SatirDenetle to refuse.
        indirimli = miktar > 0 ? (brut * miktar - iskonto) / miktar : brut;
    } else if (aYeni.IskontoOrani != aEski.IskontoOrani) {
        iskonto = Tools::Percent(brut * miktar, aYeni.IskontoOrani);
        indirimli = miktar > 0 ? (brut * miktar - iskonto) / miktar : brut;
    } else if (aYeni.Miktar != aEski.Miktar) {
        // The unit price stays and the discount follows the quantity: at 20 and 18, going from 3
        // to 5 units changes it from 6 to 10.
        iskonto = (brut - indirimli) * miktar;
    }
    dto->Miktar = miktar;
    dto->BrutFiyat = brut;
    dto->Fiyat = brut;
    dto->IndirimliFiyat = indirimli;
    dto->IskontoTutar1 = Tools::RoundDecimal(iskonto, 2);
    // The discount is handed on as an amount and the percentage is cleared, even when a rate was
    // what the user typed.
    dto->Iskonto1 = 0;
    if (aYeni.BitisTarihi != aEski.BitisTarihi)
        dto->IlacBitimTarihi = aYeni.BitisTarihi;
    // The last argument is true only for a changed quantity, so editing a price does not pull
    // further packs onto the line.
    SatiriYaz(aTransientId, *dto, stok, aYeni.Miktar != aEski.Miktar);
}

bool TPerakendeSatisService::MiktarDegistir(const QString &aTransientId, int aFark)
{
    DegisiklikDenetle();
    std::unique_ptr<TStokHareketiDto> dto = SatirKaydi(aTransientId);
    if (!dto)
        return false;
    // Keeps the discount per unit: 10 on 2 units is 5 each, so one more unit makes it 15. Going
    // from 1 to 0 is refused by SatirDenetle, so the line has to be removed another way.
    const double birim = dto->Miktar > 0 ? dto->IskontoTutar1 / dto->Miktar : 0;
    dto->Miktar += aFark;
    dto->IskontoTutar1 = Tools::RoundDecimal(birim * dto->Miktar, 2);
    SatiriYaz(aTransientId, *dto, FindStokById(dto->StokId), true);
    return true;
}

// Adds packs until the line has aMiktar of them. With 5 wanted, 2 attached and only 2 on hand it
// adds those 2 and returns true: the result tells that something was added, not that the number
// was reached. False when nothing was missing or nothing could be added.
bool TPerakendeSatisService::SeriMiktariniTamamla(const QString &aTransientId, int aMiktar)
{
    TStokHareket *satir = FindStokHareketByTransientId(aTransientId);
    if (!satir || !satir->Stok())
        return false;
    const int mevcut = int(satir->SeriMiadHareketleri().Items().size());
    if (aMiktar < mevcut)
        throw Exception(kSeriSayisindanAz);
    int eksik = aMiktar - mevcut;
    if (eksik < 1)
        return false;
    const QList<TSeriMiad *> eldekiler = SatilabilirPaketler(satir->Stok()->Id());
    const TStokHareketTipi yon = Tools::StokFisTipiToStokHareketTipi(sftPerakendeSatis);
    bool eklendi = false;
    for (TSeriMiad *seri : eldekiler) {
        // The count is tested before it is lowered, so with 3 missing the loop adds three packs
        // and stops at the fourth.
        if (eksik-- < 1)
            break;
        AddUpdateSeriMiadHareketi(aTransientId, {}, yon, seri->Barkod(), seri->SeriNo(), seri->PartiNo(),
                                  seri->MiadTarihi(), false, {}, 0, seri->Id(), true, {}, false);
        eklendi = true;
    }
    return eklendi;
}

QList<TSeriMiad *> TPerakendeSatisService::SatilabilirPaketler(int aStokId)
{
    // The packs already on the sale stay in stock until it is saved: they
    // are passed over here, so that no pack is taken twice.
    QSet<int> kullanilan;
    for (TStokHareket *h : Entity()->StokHareketleri().Items())
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items())
            if (s->SeriMiad())
                kullanilan << s->SeriMiad()->Id();
    QList<TSeriMiad *> eldekiler = SeriMiadService().GetEldekilerListByStokId(aStokId);
    const QDate bugun = QDate::currentDate();
    // Drops the packs in use and those whose expiry is today or earlier. A pack without an expiry
    // date stays in the list.
    eldekiler.removeIf([&](const TSeriMiad *s) {
        return kullanilan.contains(s->Id()) || (s->MiadTarihi().isValid() && s->MiadTarihi().date() <= bugun);
    });
    // Nearest expiry first; the callers take from the front. Qt orders an invalid date before a
    // valid one, so packs without a date lead the list. The stable sort keeps the order of the
    // stock list among equal dates.
    std::stable_sort(eldekiler.begin(), eldekiler.end(),
                     [](const TSeriMiad *a, const TSeriMiad *b) { return a->MiadTarihi() < b->MiadTarihi(); });
    return eldekiler;
}

// For goods that are neither drugs nor device-tracked. The barcode is the product's first one, the
// serial, batch and expiry are the pack's. On false aKod has not been touched, which UrunGirisi
// relies on.
bool TPerakendeSatisService::EnYakinPaketiAl(TStok *aStok, TKarekod &aKod)
{
    if (!aStok || aStok->StokTipi() != stIlacDisi || aStok->Uts())
        return false;
    const QList<TSeriMiad *> paketler = SatilabilirPaketler(aStok->Id());
    if (paketler.isEmpty())
        return false;
    const TSeriMiad *seri = paketler.first();
    aKod.Barkod = aStok->Barkod1();
    aKod.SeriNo = seri->SeriNo();
    aKod.PartiNo = seri->PartiNo();
    aKod.MiadTarihi = seri->MiadTarihi().date();
    return true;
}

// An empty text means there is nothing to ask. Both prices are rounded to two decimals first, so
// 20.004 against 20.00 raises no question.
QString TPerakendeSatisService::IndirimliFiyatSorusu(const TStok *aStok, double aIndirimliFiyat, double aBrutFiyat)
{
    if (!aStok || aStok->IEGM() || Tools::RoundDecimal(aIndirimliFiyat, 2) <= Tools::RoundDecimal(aBrutFiyat, 2))
        return {};
    return QLatin1Char('[') + aStok->UrunAdi() + QStringLiteral("] adlı ürünün satış fiyatı [")
        + Tools::CurrToStrF(aIndirimliFiyat) + QStringLiteral("]\r\rkartındaki [") + Tools::CurrToStrF(aBrutFiyat)
        + QStringLiteral("] satış fiyatından büyük,\ryeni fiyat karta işlensin mi?");
}

// Compares with the card price valid now, not on the date of the sale. A product without a price
// counts as 0, so a price entered for it brings up the question. Drugs give an empty text.
QString TPerakendeSatisService::BrutFiyatSorusu(TStok *aStok, double aFiyat)
{
    if (!aStok || aStok->StokTipi() != stIlacDisi)
        return {};
    const TStokFiyat *kart = FindStokFiyat(aStok, sfytSatis, QDateTime::currentDateTime());
    const double kartFiyati = kart ? kart->Fiyat() : 0;
    if (Tools::RoundDecimal(aFiyat, 2) == Tools::RoundDecimal(kartFiyati, 2))
        return {};
    return aStok->UrunAdi() + QStringLiteral(" ürününe ait aktarılmak istenen fiyat [") + Tools::CurrToStrF(aFiyat)
        + QStringLiteral("],\r\nkartındaki [") + Tools::CurrToStrF(kartFiyati)
        + QStringLiteral("]\r\nBu şartlarda fiyatın değişmesini istiyor musunuz ?");
}

void TPerakendeSatisService::KartFiyatiniGuncelle(TStok *aStok, double aFiyat)
{
    if (!aStok)
        return;
    // SatirDegistir has already tested this right before asking the user; the test here covers
    // calls that come without that question.
    if (!TStokFiyatGecmisi::SatisFiyatiDegistirebilir())
        throw EDuzeltYetkisiYok(ExceptionMessages::DuzeltYetkisiYok);
    // The new price applies from the start of today, with two decimals.
    StokService().AddUpdateFiyat(aStok, sfytSatis, QDateTime(QDate::currentDate(), QTime(0, 0)),
                                 Tools::RoundDecimal(aFiyat, 2));
}

// Puts the lines on today's card prices and drops their discounts, whatever had been agreed on the
// line. Lines without a product or with no price above 0 keep theirs. The totals are recomputed
// before Save, so lines and totals are stored together.
void TPerakendeSatisService::FiyatlariGuncelle()
{
    DegisiklikDenetle();
    const QDateTime simdi = QDateTime::currentDateTime();
    for (TStokHareket *h : Entity()->StokHareketleri().Items()) {
        if (!h->Stok())
            continue;
        const TStokFiyat *f = FindStokFiyat(h->Stok(), sfytSatis, simdi);
        if (!f || f->Fiyat() <= 0)
            continue;
        h->SetFiyat(f->Fiyat());
        h->SetBrutFiyat(f->Fiyat());
        h->SetIndirimliFiyat(f->Fiyat());
        h->SetIskontoTutar1(0);
        h->SetIskonto1(0);
    }
    FisiHesapla(false);
    Save();
}

// Recomputes the payment fields after an edit, aDegisen telling which one the user changed. The
// discount must be on the sale before FisiHesapla, because the totals read afterwards depend on
// it.
void TPerakendeSatisService::OdemeHesapla(TPerakendeOdeme &aOdeme, TOdemeAlani aDegisen)
{
    TFatura *fis = Entity();
    fis->SetIskontoTutar1(aOdeme.Iskonto);
    FisiHesapla(false);
    // Tutar is the amount before the sale's own discount. A total of 90 after a discount of 10
    // gives Tutar 100, and with an old debt of 30 Odenecek becomes 120.
    aOdeme.Tutar = fis->Toplam() + fis->IskontoTutar1();
    aOdeme.Odenecek = aOdeme.OncekiBorc + fis->Toplam();
    aOdeme.FisToplami = fis->IskontoToplam() + fis->Toplam();
    const bool perakende = PerakendeCarisiMi(fis->Cari());
    double &c = aOdeme.Nakit;
    double &k = aOdeme.KrediKarti;
    const double v = (aOdeme.Veresiye < 0 || perakende) ? 0 : aOdeme.Veresiye;
    // Without credit, and when neither cash nor card was typed, the one method in use follows the
    // amount due: cash when there is no card part, the card when there is no cash. A typed cash or
    // card value is not overwritten by this step.
    if (v == 0 && aDegisen != TOdemeAlani::Nakit && aDegisen != TOdemeAlani::KrediKarti) {
        if (k == 0)
            c = aOdeme.Odenecek;
        else if (c == 0)
            k = aOdeme.Odenecek;
        else if (perakende)
            c = aOdeme.Odenecek;
    } else if (v == 0 && aDegisen == TOdemeAlani::KrediKarti) {
        // A card part typed: the cash pays the rest (never below 0), so the
        // two together stay the amount due.
        c = std::max(0.0, Tools::RoundDecimal(aOdeme.Odenecek - k, 2));
    }
    // Credit is what cash and card leave open: 120 due, 50 in cash and 20 by card give 50. The
    // value passed in is replaced; it serves above only to keep cash and card from being filled
    // up. The counter account has no credit, and SatisiKaydet turns its shortfall into discount.
    aOdeme.Veresiye = perakende ? 0 : std::max(0.0, Tools::RoundDecimal(aOdeme.Odenecek - (c + k), 2));
}

// Rebuilds the payment fields of a sale from its stored collections without recomputing the sale.
// Credit is not read but derived, as in OdemeHesapla, from the amount due less cash and card.
TPerakendeOdeme TPerakendeSatisService::KayitliOdeme()
{
    TFatura *fis = Entity();
    TPerakendeOdeme o;
    o.Iskonto = fis->IskontoTutar1();
    o.OncekiBorc = fis->OdenenGecmisBorcTutar();
    o.Nakit = GetNakitTahsilatTutari();
    o.KrediKarti = GetKrediKartiylaTahsilatTutari();
    o.Tutar = fis->Toplam() + fis->IskontoTutar1();
    o.Odenecek = fis->Toplam() + fis->OdenenGecmisBorcTutar();
    o.FisToplami = fis->IskontoToplam() + fis->Toplam();
    o.Veresiye = std::max(0.0, Tools::RoundDecimal(o.Odenecek - (o.Nakit + o.KrediKarti), 2));
    int pos = 0;
    int taksit = 1;
    fis->GetKrediKartiylaTahsilatDetay(pos, taksit);
    // The stored device number counts from 1 and PosIndex from 0: 3 becomes 2, and 0 becomes -1,
    // meaning none. SatisiKaydet adds the 1 again.
    o.PosIndex = pos - 1;
    o.Taksit = std::max(1, taksit);
    if (TCKBHareket *dekont = fis->GetBorcDekontuHareketi(OdemeCarisi(), true))
        o.TahsilatAciklamasi = dekont->Aciklama();
    return o;
}

// Puts the whole amount due on one method and clears the other two. It relies on Odenecek being
// current, so OdemeHesapla or KayitliOdeme comes first. On false aOdeme is unchanged.
bool TPerakendeSatisService::TekOdeme(TPerakendeOdeme &aOdeme, TOdemeTuru aTur)
{
    if (aTur == TOdemeTuru::Veresiye && PerakendeCarisiMi(Entity()->Cari())) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Veresiye için hasta seçmelisiniz."));
        return false;
    }
    const double tutar = aOdeme.Odenecek;
    aOdeme.Nakit = aTur == TOdemeTuru::Nakit ? tutar : 0;
    aOdeme.KrediKarti = aTur == TOdemeTuru::KrediKarti ? tutar : 0;
    aOdeme.Veresiye = aTur == TOdemeTuru::Veresiye ? tutar : 0;
    return true;
}

// Reaches a wanted amount due by setting the discount. With Tutar 100 and an old debt of 30, a
// target of 120 gives a discount of 10. Tutar is the amount before discount, so the result
// replaces the earlier discount and repeated calls do not add up. A negative target, or one of 130
// or more, changes nothing.
void TPerakendeSatisService::OdenecegeIndir(TPerakendeOdeme &aOdeme, double aOdenecek)
{
    const double sinir = Tools::RoundDecimal(aOdeme.Tutar + aOdeme.OncekiBorc, 2);
    const double hedef = Tools::RoundDecimal(aOdenecek, 2);
    if (hedef < 0 || hedef >= sinir)
        return;
    aOdeme.Iskonto = Tools::RoundDecimal(sinir - hedef, 2);
    OdemeHesapla(aOdeme, TOdemeAlani::Iskonto);
}

// An account not stored yet has no row to read again and is returned as it is.
TCariBase *TPerakendeSatisService::CariYenidenOku(TCariBase *aCari)
{
    if (!aCari || aCari->Id() <= 0)
        return aCari;
    ObjectManager().Refresh(aCari);
    return aCari;
}

// False means that credit was refused or the user answered no, and Save has not run. The questions
// come first and the collections are written after them. aOdeme may come back changed, since a
// shortfall on the counter account is added to its discount.
bool TPerakendeSatisService::SatisiKaydet(TPerakendeOdeme &aOdeme, int aKullaniciId,
                                          const std::function<THasta *()> &aAileReisiSec)
{
    TFatura *fis = Entity();
    // A stored sale needs the right to edit, a new one the right to create, both for the date of
    // the sale. The check runs under the present user, before the switch to aKullaniciId further
    // down.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(fis->Id() > 0 ? yatDuzelt : yatYeni, kBolum, fis->Tarih());
    fis->SetFisTipi(sftPerakendeSatis);
    if (!fis->Cari())
        fis->SetCari(PerakendeCarisi());
    IInteraction &ui = Tools::Interaction();
    TCariBase *cari = fis->Cari();
    const bool perakende = PerakendeCarisiMi(cari);

    if (aOdeme.Veresiye > 0 && !perakende) {
        // Read again so that the credit approval and the limit tested below are the stored ones,
        // not those loaded when the account was chosen.
        CariYenidenOku(cari);
        if (!VeresiyeVar(cari)) {
            ui.Message(TMessageKind::Error, QStringLiteral("Hata"),
                       QStringLiteral("Bu cari karta ait veresiye satış yapamazsınız.\r\n(cari kartında veresiye "
                                      "onaylanmamış)!"),
                       0);
            return false;
        }
        const double limit = KrediLimiti(cari);
        const double borc = GuncelBorc(cari);
        // A limit of 0 means none. With a limit of 1000, a debt of 900 and 150 on credit the limit
        // is passed by 50 and the user is asked, with no as the default answer.
        if (limit != 0 && borc + aOdeme.Veresiye > limit) {
            const QString soru = QStringLiteral("[ ") + CariAdi(cari) + QStringLiteral(" ] adlı carinin \r\nBorcu ")
                + Tools::TutarMetni(borc) + QStringLiteral(" TL ,\r\nKredi limiti ") + Tools::TutarMetni(limit)
                + QStringLiteral(" TL olup;\r\n\r\nBorcu kredi limitini ")
                + Tools::TutarMetni(aOdeme.Veresiye + borc - limit)
                + QStringLiteral(" TL aşmaktadır!\r\nDevam etmek istiyor musunuz?");
            if (ui.Ask(QStringLiteral("Onay"), soru, {mbYes, mbNo}, {}, mbNo) != mrYes)
                return false;
        }
    }
    // Both sides are rounded, so a remainder below a hundredth does not bring up the question.
    // Paying more than is due is allowed once confirmed.
    if (Tools::RoundDecimal(aOdeme.Nakit + aOdeme.KrediKarti + aOdeme.Veresiye, 2) > Tools::RoundDecimal(aOdeme.Odenecek, 2)
        && ui.Ask(QStringLiteral("Onay"),
                  QStringLiteral("Tahsil edilmek istenen tutar, toplam borçtan fazladır. Devam etmek istiyor musunuz?"),
                  {mbYes, mbNo}, {}, mbNo)
            != mrYes)
        return false;
    if (perakende) {
        // The shortfall joins the discount; cash and card stay as entered.
        const double eksik = Tools::RoundDecimal(aOdeme.Odenecek - (aOdeme.Nakit + aOdeme.KrediKarti), 2);
        // With 100 due and 95 paid the discount grows by 5. Recomputing with TOdemeAlani::Nakit as
        // the changed field keeps OdemeHesapla from refilling cash or card.
        if (eksik > 0) {
            aOdeme.Iskonto = Tools::RoundDecimal(aOdeme.Iskonto + eksik, 2);
            OdemeHesapla(aOdeme, TOdemeAlani::Nakit);
            ui.Message(TMessageKind::Info, QStringLiteral("Hata"),
                       QStringLiteral("Tahsilat toplamı ile satış toplam tutarı arasındaki fark iskontoya atılacaktır."),
                       0);
        }
    }
    const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
    // Asked for a patient without a family head who buys on credit, if the pharmacy's parameter
    // wants it. Without loaded parameters the question is left out.
    if (auto *hasta = dynamic_cast<THasta *>(cari);
        hasta && !perakende && ep && ep->VeresiyeUyar && !hasta->AileReisi() && aOdeme.Veresiye > 0 && hasta->Veresiye()) {
        const int cevap = ui.Ask(QStringLiteral("Uyarı"),
                                 hasta->Adi() + QLatin1Char(' ') + hasta->Soyadi()
                                     + QStringLiteral(" Carisinin Aile Reisi Tanımlanmamış. \r\nVeresiye işlemini;"),
                                 {mbYes, mbNo}, {QStringLiteral("&Bu Karta"), QStringLiteral("&Aile Reisi Seç")}, mbYes);
        THasta *reis = nullptr;
        if (cevap == mrNo && aAileReisiSec)
            reis = aAileReisiSec();
        // When no head is picked the patient becomes their own head. The field is then filled, so
        // the question does not come up for this card again once that is stored.
        hasta->SetAileReisi(reis ? reis : hasta);
    }

    fis->SetIskontoTutar1(aOdeme.Iskonto);
    fis->SetOdenenGecmisBorcTutar(aOdeme.OncekiBorc);
    AddUpdateNakitTahsilat(aOdeme.Nakit, true);
    int gun = 0;
    // PosIndex 0 to 4 selects one of the five day counts, so 2 takes BankaGunSayisi3. With another
    // index, or without parameters, the count stays 0; the test also keeps the index inside the
    // array.
    if (ep && aOdeme.PosIndex >= 0 && aOdeme.PosIndex < 5) {
        const int gunler[5] = {ep->BankaGunSayisi1, ep->BankaGunSayisi2, ep->BankaGunSayisi3, ep->BankaGunSayisi4,
                               ep->BankaGunSayisi5};
        gun = gunler[aOdeme.PosIndex];
    }
    AddUpdateKrediKartiylaTahsilat(aOdeme.KrediKarti, aOdeme.PosIndex + 1, std::max(1, aOdeme.Taksit), gun, true);
    if (TCKBHareket *dekont = fis->GetBorcDekontuHareketi(OdemeCarisi(), true))
        dekont->SetAciklama(aOdeme.TahsilatAciklamasi);
    // Stays in force until the method returns, so Save runs under this user, and the previous one
    // comes back even if Save raises. An unknown id raises here, before anything is saved.
    TKullaniciDegisimi kullanici(aKullaniciId, ObjectManager());
    // The sale lists show who made it.
    if (const TKullanici *aktif = TAppManager::GetInstance().AktifKullanici(); aktif && fis->Id() <= 0)
        fis->SetCreatorUserId(aktif->Id());
    Save();
    return true;
}

// Decides what happens to the receipt and stores the outcome on the sale, a failed print included.
// aCevap is filled only when a request was really sent, so the caller must read the return value
// first.
TOkcGonderim TPerakendeSatisService::OkcyeGonder(bool aCihazBuradaMi, TOkcFisYazdirResponseDto &aCevap)
{
    TFatura *fis = Entity();
    const TProgramParametreleri &p = ProgramParametreleri();
    // The limit itself is still allowed: a total equal to OkcMaxFisTutari goes on to the register,
    // and only a larger one is marked as needing no receipt.
    if (p.OkcMaxFisTutari < fis->Toplam()) {
        fis->SetOkcState(okcYazdirmaGerekmiyor);
        fis->UpdateGeciciStokHareketleri(false);
        Save();
        return TOkcGonderim::SahisFaturasi;
    }
    if (!aCihazBuradaMi) {
        fis->SetOkcState(okcBeklemede);
        fis->UpdateGeciciStokHareketleri(true);
        Save();
        return TOkcGonderim::Beklemede;
    }
    if (fis->OkcState() == okcYazdirildi)
        return TOkcGonderim::ZatenYazdirilmis;
    // The request is prepared before the state is touched, so an exception from this step leaves
    // the sale's state as it was.
    std::unique_ptr<TOkcXmlDto> istek = TakipKoprusu().PrepareOkcXmlDto(fis);
    aCevap = OkcTools::OkcYazdir(*istek);
    fis->SetOkcState(aCevap.OkcState);
    // The flag is true while the receipt is still outstanding, as in the waiting case above, and
    // false once it is printed or not needed.
    fis->UpdateGeciciStokHareketleri(aCevap.OkcState != okcYazdirildi);
    Save();
    return aCevap.OkcState == okcYazdirildi ? TOkcGonderim::Yazdirildi : TOkcGonderim::Basarisiz;
}
