/*
 * Splits the amount due on a prescription between cash, card and on-account, and stores the split
 * through the service. Oku fills a plain struct from the service's current prescription, the edit
 * functions change just that struct, and Kaydet writes it back and saves. Veresiye carries state
 * between edits: its value before a change decides whether the payment follows the new amount due.
 * Kaydet asks its questions before it touches the prescription.
 */
#include "prescription/ReceteTahsilat.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsNumbers.h"
#include "data/Hasta.h"
#include "data/Recete.h"
#include "data/YetkiManager.h"
#include "prescription/HastaService.h"
#include "prescription/ReceteService.h"
#include "stock/StokSorgu.h"

namespace ReceteTahsilat {

namespace {

// Rounding to two decimals lets results be compared with zero: 0.3 - (0.1 + 0.2) is slightly
// negative in binary and would otherwise count as an overpayment.
double r2(double aDeger)
{
    return Tools::RoundDecimal(aDeger, 2);
}

void veresiyeyiBul(TReceteTahsilatDegerleri &d)
{
    d.Veresiye = r2(d.Odenecek() - (d.Nakit + d.KrediKarti));
}

QString tl(double aDeger)
{
    return Tools::TutarMetni(aDeger);
}

} // namespace

void Hesapla(TReceteTahsilatDegerleri &d, TDegisen aDegisen)
{
    const double odenecek = r2(d.Odenecek());
    const bool odemeAlani = aDegisen == TDegisen::Nakit || aDegisen == TDegisen::KrediKarti;
    // Veresiye still holds the value from before this edit, so it must be tested before
    // veresiyeyiBul overwrites it. An open on-account rest keeps cash and card as entered, and a
    // payment field being typed in is not overwritten.
    const bool uygula = aDegisen == TDegisen::GuncelBorc ? d.Veresiye == 0 : (d.Veresiye <= 0 && !odemeAlani);
    if (uygula) {
        // With 100 in cash and nothing open, a discount of 10 brings the cash to 90. A split of 60
        // cash and 40 card has no single field to adjust, so it stays and Veresiye becomes -10.
        if ((d.Nakit == 0 && d.KrediKarti == 0) || (d.Nakit > 0 && d.KrediKarti == 0))
            d.Nakit = odenecek;
        else if (d.Nakit == 0 && d.KrediKarti > 0)
            d.KrediKarti = odenecek;
    }
    veresiyeyiBul(d);
}

void GuncelBorcOdensin(TReceteTahsilatDegerleri &d, bool aOdensin)
{
    // With 100 paid in cash and a debt of 50, ticking raises the cash to 150; if 40 was already
    // open, the debt goes on account instead and Veresiye becomes 90.
    d.OncekiBorc = aOdensin ? d.GuncelBorc : 0;
    Hesapla(d, TDegisen::GuncelBorc);
}

void Nakit(TReceteTahsilatDegerleri &d)
{
    d.Nakit = r2(d.Odenecek());
    d.KrediKarti = 0;
    d.Veresiye = 0;
}

void KrediKarti(TReceteTahsilatDegerleri &d)
{
    d.KrediKarti = r2(d.Odenecek());
    d.Nakit = 0;
    d.Veresiye = 0;
}

void Veresiye(TReceteTahsilatDegerleri &d)
{
    d.Veresiye = r2(d.Odenecek());
    d.Nakit = 0;
    d.KrediKarti = 0;
}

TReceteTahsilatDegerleri Oku(TReceteService &aService, double aGuncelBorc)
{
    TReceteTahsilatDegerleri d;
    d.GuncelBorc = aGuncelBorc;
    TRecete *r = aService.Entity();
    if (!r) {
        d.PosIndex = 0;
        return d;
    }
    int posNo = 0;
    int taksit = 1;
    r->GetKrediKartiylaTahsilatDetay(posNo, taksit);
    d.Nakit = aService.GetNakitTahsilatTutari();
    d.KrediKarti = aService.GetKrediKartiylaTahsilatTutari();
    d.Tutar = r->EczOdenecekTutar();
    d.OncekiBorc = r->OdenenGecmisBorcTutar();
    d.Iskonto = r->IskontoToplam();
    d.Veresiye = r2(d.Tutar - (d.Nakit + d.KrediKarti));
    // POS numbers start at 1, so a stored 0 becomes -1, no selection; Kaydet adds the 1 back.
    d.PosIndex = posNo - 1;
    d.Taksit = std::max(1, taksit);
    return d;
}

bool VeresiyeUygun(TReceteService &aService, const TRecete &aRecete, THasta *aHasta, double aVeresiye)
{
    if (aVeresiye <= 0 || !aHasta)
        return true;
    IInteraction &ui = Tools::Interaction();
    THasta *odeyen = aHasta->AileReisi() ? aHasta->AileReisi() : aHasta;
    if (odeyen->Id() > 0)
        aService.ObjectManager().Refresh(odeyen);
    if (!odeyen->Veresiye()) {
        ui.Message(TMessageKind::Error, QStringLiteral("Hata"),
                   QStringLiteral("Bu cari karta ait veresiye satış yapamazsınız.\r\n(cari kartında veresiye "
                                  "onaylanmamış)!"),
                   0);
        return false;
    }
    const double limit = odeyen->KrediLimiti();
    // A limit of zero or less means no limit.
    if (limit <= 0 || odeyen->Id() <= 0)
        return true;
    // The balance without what this prescription booked so far.
    const double buRecete = aRecete.Id() > 0
        ? StokSorgu::Deger(aService.ObjectManager(),
                           QStringLiteral("SELECT coalesce(sum(BORC - ALACAK), 0) FROM CKBHAREKET WHERE "
                                          "STOK_FIS_ID = ? AND CARI_ID = ?"),
                           {aRecete.Id(), odeyen->Id()})
              .toDouble()
        : 0;
    // Saving again replaces this prescription's booking, so it must not count twice. With a limit
    // of 500, a balance of 450 that includes 100 from here and a new 120, the check sees 350 + 120
    // = 470 and passes.
    const double bakiye = r2(aService.HastaService().GetBakiye(odeyen) - buRecete);
    if (aVeresiye + bakiye <= limit)
        return true;
    const QString soru = QStringLiteral("[ ") + odeyen->Adi() + QLatin1Char(' ') + odeyen->Soyadi()
        + QStringLiteral(" ] adlı carinin ") + QStringLiteral("\r\n") + QStringLiteral("Borcu ") + tl(bakiye)
        + QStringLiteral(" TL ,") + QStringLiteral("\r\n") + QStringLiteral("Kredi limiti ") + tl(limit)
        + QStringLiteral(" TL olup;") + QStringLiteral("\r\n\r\n") + QStringLiteral("Borcu kredi limitini ")
        + tl(aVeresiye + bakiye - limit) + QStringLiteral(" TL aşmaktadır!") + QStringLiteral("\r\n")
        + QStringLiteral("Devam etmek istiyor musunuz?");
    return ui.Ask(QStringLiteral("Onay"), soru, {mbYes, mbNo}, {}, mbNo) == mrYes;
}

bool Kaydet(TReceteService &aService, const TReceteTahsilatDegerleri &d)
{
    TRecete *r = aService.Entity();
    if (!r)
        return false;
    IInteraction &ui = Tools::Interaction();
    // The prescription's right, as its own save asks for it.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(r->Id() > 0 ? yatDuzelt : yatYeni,
                                                            QStringLiteral("satışlar.reçetelisatışlar"),
                                                            r->ReceteTarihi().isValid() ? r->ReceteTarihi() : r->Tarih());
    // Recomputed from the amounts, so a stale d.Veresiye cannot skip either check below.
    const double veresiye = r2(d.Odenecek() - (d.Nakit + d.KrediKarti));
    if (veresiye < 0
        && ui.Ask(QStringLiteral("Onay"),
                  QStringLiteral("Tahsil Edilmek İstenen Tutar Toplam Borçdan Fazladır! Devam Etmek İstiyormusunuz?"),
                  {mbYes, mbNo}, {}, mbNo)
            != mrYes)
        return false;
    if (veresiye > 0 && !VeresiyeUygun(aService, *r, r->Hasta(), veresiye))
        return false;
    const int posNo = d.PosIndex + 1;
    r->SetIskontoToplam(d.Iskonto);
    r->SetOdenenGecmisBorcTutar(d.OncekiBorc);
    aService.AddUpdateNakitTahsilat(d.Nakit, false);
    aService.AddUpdateKrediKartiylaTahsilat(d.KrediKarti, posNo, d.Taksit, Tools::PosHesabaGecmeGunSayisi(posNo), false);
    aService.Save();
    return true;
}

} // namespace ReceteTahsilat
