// The prescription window's Cetas mode: the lock of a Cetas prescription,
// the prisoner's entitlement on Enter in the identity number, the drug's
// entitlement while a line is entered, the magistral code, the send with its
// drug-tracking approval, and the notice before the back print. Every call
// of the service runs in a worker (ReceteCetas::Cagir); the rules are in
// prescription/ReceteCetas.h.

#include "prescription/forms/FRecete.h"
#include "prescription/forms/FReceteAlanlari.h"
#include "data/ProgramParametreleri.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/Recete.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "prescription/ReceteCetas.h"
#include "prescription/ReceteService.h"
#include "stock/ITSIslemleriDto.h"
#include "ui/FRepoInput.h"
#include "ui/FormResult.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// All notices of the Cetas steps go through here, so they differ only in title, text and colour.
// The text may be empty, as in the drug-tracking approval's success notice.
void cetasBildir(const QString &aBaslik, const QString &aMetin, unsigned aRgb)
{
    TNotification n;
    n.Title = aBaslik;
    n.Text = aMetin;
    n.Rgb = aRgb;
    n.TimeOut = 6;
    Tools::Interaction().Notify(n);
}

// Goes in front of the service's own explanation, which the line break puts on a line of its own.
// CetasHakSahipligi shows it as a warning and goes on; CetasGonder raises it and stops the send.
const QString kElindeIlac = QStringLiteral("Hastanın Elinde İlaç Mevcuttur. VERİLEMEZ\r\n");

} // namespace

// Both conditions count: a ticked box in a pharmacy without the Cetas parameter is not Cetas mode,
// so the entitlement query and the continuation check return at once there.
bool TFRecete::CetasModu() const
{
    return receteService->EczaneParametreleri().CetasActive && ui->chkCetasRecetesi->isChecked();
}

// Works out the state anew from the tick and from whether the prescription has been sent, so it
// can be called again after either changes. It copes with no prescription being loaded: r may be
// null, which counts as not sent.
void TFRecete::CetasKilidi()
{
    const TRecete *r = receteService->Entity();
    const bool cetas = ui->chkCetasRecetesi->isChecked();
    QWidget *borcIlac = findChild<QPushButton *>(QStringLiteral("btnBorcIlac"));
    // These fields follow the tick in both directions: clearing it enables them all again.
    for (QWidget *w : {static_cast<QWidget *>(ui->sbeHastaID), static_cast<QWidget *>(ui->edtHastaTelefon),
                       static_cast<QWidget *>(ui->sbeKurumKartID), static_cast<QWidget *>(ui->cbxTeslimAlan),
                       static_cast<QWidget *>(ui->edtTeslimNo), static_cast<QWidget *>(ui->edtTeslimAdSoyad),
                       static_cast<QWidget *>(ui->edtTesisKodu), static_cast<QWidget *>(ui->edtKontrolNo),
                       static_cast<QWidget *>(ui->edtKanamaYeri), static_cast<QWidget *>(ui->edtSicilNo),
                       static_cast<QWidget *>(ui->chkHKPHastadan), static_cast<QWidget *>(ui->cbxReceteAltTuru),
                       static_cast<QWidget *>(ui->edtBorcDekontAciklama), static_cast<QWidget *>(ui->cbxKapsamTuru),
                       static_cast<QWidget *>(ui->edtSeriNo), static_cast<QWidget *>(ui->chkYDisiSigortali),
                       static_cast<QWidget *>(ui->edtEReceteNo)})
        w->setEnabled(!cetas);
    // "Borç İlaç" follows the patient otherwise (HastaButonlariniYenile).
    if (borcIlac && cetas)
        borcIlac->setEnabled(false);
    // Needs its own line because the country also depends on the insured-abroad tick; enabling it
    // with the fields above would open it without that tick.
    ui->lcbUlke->setEnabled(!cetas && ui->chkYDisiSigortali->isChecked());
    if (cetas)
        ui->chkSiraliDagitim->setChecked(true);
    ui->chkGuncelBorcOdensin->setEnabled(!cetas && !receteService->ProgramParametreleri().UseOKCRecete);
    // An SGK prescription keeps the two cash co-payment fields read-only even when the Cetas tick
    // is off.
    const bool salt = cetas || (r && r->SgkRecetesi());
    ui->cedRecKatElden->setReadOnly(salt);
    ui->cedMuayneKatElden->setReadOnly(salt);

    // From here on the lock depends on the send rather than the tick: a prescription already sent
    // stays closed even if the box is cleared.
    const bool gonderildi = r && r->CetasGonderildi();
    if (QAction *g = Button(QStringLiteral("btnCetasGonder"))) {
        g->setText(gonderildi ? QStringLiteral("CETAS Gönderildi") : QStringLiteral("CETAS Gönder"));
        g->setEnabled(!gonderildi);
    }
    // The magistral window belongs to another library, so besides an unsent Cetas prescription the
    // button also needs that window's class to be registered.
    if (QAction *m = Button(QStringLiteral("btnMajistralEkle")))
        m->setEnabled(cetas && !gonderildi && Kayitli(QStringLiteral("TFCetasMajReceteGiris")));
    // A prescription at Cetas is read-only here until it is withdrawn there.
    tsFisBilgileri()->setEnabled(!gonderildi);
    SeriGrid()->setEnabled(!gonderildi);
    // These two are only ever disabled here. For an unsent prescription their state is left as it
    // was, since other rules decide it.
    for (const char *ad : {"btnItsOnay", "btnItsIptal"})
        if (QAction *a = Button(QString::fromLatin1(ad)); a && gonderildi)
            a->setEnabled(false);
}

// Does nothing unless the line has a reported drug with a product, the prescription has a patient
// and Cetas mode is on. The service then decides from product, patient and prescription date
// whether it is a continuation.
void TFRecete::CetasDevamRecetesi(const TStokHareket *aSatir)
{
    const TRecete *r = receteService->Entity();
    if (!aSatir || !aSatir->RaporluIlac() || !aSatir->Stok() || !r || !r->Hasta() || !CetasModu())
        return;
    if (!receteService->IsDevamRecetesi(aSatir->Stok()->Id(), r->Hasta()->Id(), r->ReceteTarihi(), 180))
        return;
    ui->chkDevamRecetesi->setChecked(true);
    // Disabled after ticking so that the user cannot take the tick back.
    ui->chkDevamRecetesi->setEnabled(false);
    cetasBildir(QStringLiteral("Uyarı"), QStringLiteral("Raporlu ilaç \"Devam reçetesi\" kapsamındadır."),
                TNotification::WarningRgb);
}

// Asks Cetas about the identity number, puts the patient and institution cards it gets into the
// header, then asks about each pack already entered. Without a number or outside Cetas mode it
// does nothing. Errors raised inside end in the message dialog at the bottom and skip the steps
// after them, the lock included.
void TFRecete::CetasHakSahipligi()
{
    const QString tc = ui->edtTCNo->text().trimmed();
    if (tc.isEmpty() || !CetasModu())
        return;
    try {
        const auto hak = ReceteCetas::Cagir<TRespHukumluHakSahipligiDto>(
            QStringLiteral("Hükümlünün hak sahipliği CETAS'tan sorgulanıyor..."),
            [&](ICetasService &c) { return c.HukumluHakSahipligi(tc, QString()); });
        // Status 1 means the query itself worked; the entitlement is a separate answer, checked
        // next.
        if (hak->Status != 1)
            throw Exception(hak->Aciklama);
        // With no entitlement both cards are emptied, selection and typed text alike, so that the
        // header does not keep a person or institution Cetas has refused.
        if (!hak->HakEdis) {
            ui->sbeHastaID->SelectItemId(0);
            ui->sbeHastaID->setEditText(QString());
            ui->sbeKurumKartID->SelectItemId(0);
            ui->sbeKurumKartID->setEditText(QString());
            throw Exception(QStringLiteral("Hükümlünün Hak Sahipliği Yoktur."));
        }
        const ReceteCetas::THukumluKartlari kart = ReceteCetas::HukumluKartlari(*receteService, *hak, tc);
        {
            // The flag is raised while the two cards are set and then put back to its earlier
            // value, not simply to false, so that a caller that had already raised it keeps it.
            const bool eski = skipAltToplamHesaplama;
            skipAltToplamHesaplama = true;
            ui->sbeKurumKartID->SelectItemId(kart.Kurum->Id());
            ui->sbeKurumKartID->ShowItemId(kart.Kurum->Id());
            ui->sbeHastaID->SelectItemId(kart.Hasta->Id());
            ui->sbeHastaID->ShowItemId(kart.Hasta->Id());
            skipAltToplamHesaplama = eski;
        }
        // The card selected in the field is preferred; the one from the entitlement answer stands
        // in when the field yields none.
        HastaGoster(SeciliHasta() ? SeciliHasta() : kart.Hasta);
        KurumGoster(SeciliKurum() ? SeciliKurum() : kart.Kurum, true);
        // The packs already on the prescription, each asked again.
        if (TRecete *r = receteService->Entity())
            for (TStokHareket *h : r->StokHareketleri().Items())
                for (TSeriMiadHareket *sh : h->SeriMiadHareketleri().Items()) {
                    // A pack movement without a pack record has no barcode to ask about and is
                    // passed over.
                    const TSeriMiad *s = sh->SeriMiad();
                    if (!s)
                        continue;
                    const QString barkod = s->Barkod();
                    const auto ilac = ReceteCetas::Cagir<TRespHukumluIlacHakedisDto>(
                        QStringLiteral("İlacın hak edişi CETAS'tan sorgulanıyor..."),
                        [&](ICetasService &c) { return c.HukumluIlacHakedis(tc, barkod); });
                    if (ilac->Status != 1)
                        throw Exception(ilac->Aciklama);
                    // A refused pack only warns here and the loop goes on, so the user sees every
                    // refusal. The same answer stops CetasGonder.
                    if (!ilac->HakEdis)
                        cetasBildir(QStringLiteral("CETAS Uyarı"), kElindeIlac + ilac->Aciklama, TNotification::WarningRgb);
                }
        // Only an empty field gets a new number, so pressing Enter again in the identity number
        // does not replace one already given.
        if (ui->edtIslemNo->text().trimmed().isEmpty())
            ui->edtIslemNo->setText(receteService->ReceteIslemNoOlustur(QStringLiteral("0")));
        CetasKilidi();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
    }
}

// Makes two queries before a line may go in: the prisoner's entitlement to the drug, then the
// product's prices. A failure of either shows a notice and ends in EAbort, so the caller never
// goes on with a refused drug.
void TFRecete::CetasIlacKontrol(const QString &aKod, bool aOkundu)
{
    const QString tc = ui->edtTCNo->text().trimmed();
    try {
        const auto hak = ReceteCetas::Cagir<TRespHukumluIlacHakedisDto>(
            QStringLiteral("İlacın hak edişi CETAS'tan sorgulanıyor..."),
            [&](ICetasService &c) { return c.HukumluIlacHakedis(tc, aKod); });
        if (hak->Status != 1 || !hak->HakEdis)
            throw Exception(hak->Aciklama);
        cetasBildir(QStringLiteral("CETAS Başarılı"), hak->Aciklama, TNotification::SuccessRgb);
        const auto urun = ReceteCetas::Cagir<TRespUrunBilgisiDto>(
            QStringLiteral("Ürün bilgisi CETAS'tan sorgulanıyor..."),
            [&](ICetasService &c) { return c.GetUrunBilgisi(aKod); });
        // aOkundu changes only the wording: a scanned pack shows the service's explanation, a
        // typed code the fixed text.
        if (urun->Status != 1)
            throw Exception(aOkundu ? urun->Aciklama : QStringLiteral("Ürün Bilgisi Cetas Sisteminden Sorgulanamadı."));
        // Filled only once both answers have passed, with Cetas's public share and price
        // difference for the line about to be entered.
        FCetasFiyati = TCetasFiyati{urun->KamuOdenen, urun->FiyatFarki};
    } catch (const EAbort &) {
        // This handler stands before the general one so that an abort goes on as it is, without a
        // notice.
        throw;
    } catch (const Exception &e) {
        cetasBildir(QStringLiteral("CETAS"), e.Message(), TNotification::WarningRgb);
        // The notice has already told the user the reason; EAbort only stops the entry.
        throw EAbort();
    }
}

// Gets a magistral code from its own window and saves it on the prescription. A prescription holds
// one code: when it already has one, this returns without a message.
void TFRecete::CetasMajistralEkle()
{
    TRecete *r = receteService->Entity();
    if (!r || !ui->chkCetasRecetesi->isChecked() || !r->CetasMajistralKod().isEmpty())
        return;
    // Filled from the header as shown, before the save, with the names taken as displayed text
    // rather than from the cards.
    TCetasMajistralDto dto;
    dto.TcKimlik = ui->edtTCNo->text().trimmed();
    dto.ReceteTarihi = ui->dedRecTarihi->Date();
    dto.KurumAdi = ui->sbeKurumKartID->lineEdit()->text();
    dto.HastaAdSoyad = ui->sbeHastaID->lineEdit()->text();
    // The prescription is saved before the window opens; when a check or a question stops the
    // save, no code is asked for.
    if (!Kaydet())
        return;
    // The window gets the address of the local dto as a plain number. It must read it as a
    // TCetasMajistralDto and only while Execute runs, because the dto ends with this method.
    const std::shared_ptr<TFormResult> sonuc = TFRepoInput::Execute(
        QStringLiteral("TFCetasMajReceteGiris"), this, true,
        {{QStringLiteral("CetasMajistralDtoPointer"), QVariant::fromValue(quintptr(&dto))}});
    // A window closed without a result and a blank code end alike: the text is empty, the user is
    // told, and nothing is stored.
    const QString kod = sonuc ? sonuc->GetValue(QStringLiteral("Kod")).toString().trimmed() : QString();
    if (kod.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Majistral Kod Alınamamıştır. Bu durumda CETAS Reçetesi gönderilemez. "
                                            "\r\nLütfen tekrar kod almayı deneyiniz."));
        return;
    }
    // Read again, since the save and the other window have run since the first pointer was taken.
    r = receteService->Entity();
    // Stored as UTF-8 bytes; CetasGonder turns them back with fromUtf8 before sending.
    r->SetCetasMajistralKod(kod.toUtf8());
    receteService->Save(r);
    cetasBildir(QStringLiteral("Majistral Kod!"), QStringLiteral("Majistral Kod Reçete'ye kaydedildi."),
                TNotification::SuccessRgb);
    Tools::MessageDialog(QStringLiteral("Başarılı"),
                         QStringLiteral("Oluşan Majistral ilacınız için majistral stoğunuzu seçebilirsiniz."));
    CetasKilidi();
}

// Gets the drug-tracking approval that must precede the send. True means the send may go on,
// either because the approval was recorded or because there was nothing to report. Some failures
// return false without a message of their own; CetasGonder then shows its general one.
bool TFRecete::CetasItsOnayi()
{
    TRecete *r = receteService->Entity();
    if (!r) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("ITS'ye göderilecek kayıt bulunamadı"));
        return false;
    }
    // Runs on every way out below, early returns and exceptions included, so packs and totals are
    // shown afresh even after a failed approval.
    const auto yenile = qScopeGuard([this] {
        SeriHareketleriniYenile();
        AltToplamlariGoster();
    });
    ProvizyonsuzKurum = TReceteService::ProvizyonsuzKurum(r->Kurum());
    if (!r->Hasta())
        return false;
    // A line counts only when it has a product that is not Uts and at least one pack. With one Uts
    // line holding packs and one other line holding none, nothing is to be reported and the method
    // returns true without calling the service.
    bool bildirilecek = false;
    for (TStokHareket *h : r->StokHareketleri().Items())
        if (h->Stok() && !h->Stok()->Uts() && !h->SeriMiadHareketleri().Items().isEmpty())
            bildirilecek = true;
    if (!bildirilecek)
        return true;
    if (ProvizyonsuzKurum)
        receteService->ReceteITSBildir(true, false);
    const std::unique_ptr<TITSIslemleriDto> sonuc = receteService->ReceteITSBildir(false, true);
    if (!sonuc)
        return false;
    // Three outcomes stop the approval in turn: a failed call shows its message, errors in the
    // result open the result display, and a result without a notification number is not taken as
    // approval.
    if (sonuc->OperationFailed) {
        cetasBildir(QStringLiteral("İTS İletişim Hatası"), sonuc->ExceptionMsg, TNotification::ErrorRgb);
        return false;
    }
    if (sonuc->ErrorCount > 0) {
        ItsSonucunuGoster(*sonuc);
        return false;
    }
    if (sonuc->ITSBildirimID.isEmpty())
        return false;
    // Recorded only after all the checks, so a partly failed notification never counts as
    // approved.
    receteService->UpdateReceteItsOnay(sonuc->ITSBildirimID);
    cetasBildir(QStringLiteral("İTS Onay Bildirimi Başarılı!"), QString(), TNotification::SuccessRgb);
    return true;
}

// Runs the whole send: checks the header, asks Cetas again about the person and the packs,
// confirms with the user, gets the drug-tracking approval where needed, sends, marks the
// prescription as sent and fetches its totals. Checks that fail raise an exception shown in the
// dialog at the end; a user's No simply returns.
void TFRecete::CetasGonder()
{
    try {
        TRecete *r = receteService->Entity();
        // An Id below 1 is a prescription that has not been saved yet.
        if (!r || r->Id() < 1)
            throw Exception(QStringLiteral("Önce reçeteyi kaydediniz."));
        // The request is made of the header as shown.
        BasliktanAktar();
        // The helper returns the text of what is missing; an empty text means the header is
        // complete.
        if (const QString eksik = ReceteCetas::EksikAlanlar(SeciliKurum(), SeciliHasta(), ui->sbeDoktorID->CurrentItemObject(),
                                                            ui->edtIslemNo->text());
            !eksik.isEmpty())
            throw Exception(eksik);
        const QString tc = ui->edtTCNo->text().trimmed();
        // Asked again although Enter in the identity number already did so: the number may have
        // been changed since, or never queried.
        const auto hak = ReceteCetas::Cagir<TRespHukumluHakSahipligiDto>(
            QStringLiteral("Hükümlünün hak sahipliği CETAS'tan sorgulanıyor..."),
            [&](ICetasService &c) { return c.HukumluHakSahipligi(tc, QString()); });
        if (hak->Status != 1 || !hak->HakEdis)
            throw Exception(hak->Aciklama);
        // A magistral code changes the whole route: no pack queries, no drug-tracking approval and
        // a different service call.
        const bool majistral = !r->CetasMajistralKod().isEmpty();
        if (!majistral)
            for (TStokHareket *h : r->StokHareketleri().Items())
                for (TSeriMiadHareket *sh : h->SeriMiadHareketleri().Items()) {
                    const TSeriMiad *s = sh->SeriMiad();
                    if (!s)
                        continue;
                    const QString barkod = s->Barkod();
                    const auto ilac = ReceteCetas::Cagir<TRespHukumluIlacHakedisDto>(
                        QStringLiteral("İlacın hak edişi CETAS'tan sorgulanıyor..."),
                        [&](ICetasService &c) { return c.HukumluIlacHakedis(tc, barkod); });
                    if (ilac->Status != 1)
                        throw Exception(ilac->Aciklama);
                    // Stricter than on Enter: one pack without entitlement stops the send.
                    if (!ilac->HakEdis)
                        throw Exception(kElindeIlac + ilac->Aciklama);
                }
        const TKurum *kurum = r->Kurum();
        if (!kurum)
            throw Exception(QStringLiteral("Önce reçeteyi kaydediniz. Kurum Bilgisi alınamadı."));
        // The institution must carry its Cetas id, a number from 1 up; without it the user is sent
        // back to the identity number's Enter.
        if (kurum->CetasId() < 1)
            throw Exception(QStringLiteral("Hastanın kurumu, CETAS sistemiyle uyuşmuyor. Lütfen kurumu kontrol edin.\r\n\r\n"
                                           "TC Kimlik No alanında ENTER ile kurum doğrulaması yapabilirsiniz."));
        // The question names the approval only when the send will ask for one: no notification yet
        // and no magistral code.
        const QString soru = r->ItsBildirim().isEmpty() && !majistral
                                 ? QStringLiteral("Reçete ITS ONAY Alınarak CETAS Sistemine Gönderilecektir.\r\n\r\nONAYLIYOR MUSUNUZ ?")
                                 : QStringLiteral("Reçete CETAS Sistemine Gonderilecektir.\r\n\r\nONAYLIYOR MUSUNUZ ?");
        if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), soru, mbYes))
            return;
        std::unique_ptr<TRespReceteKaydetDto> cevap;
        if (!majistral) {
            // The approval is requested only while ItsBildirim is empty, so a prescription already
            // notified goes straight to the send.
            if (r->ItsBildirim().isEmpty() && !CetasItsOnayi()) {
                cetasBildir(QStringLiteral("Uyarı"), QStringLiteral("ITS Bildirimi yapılamayan reçete CETAS sistemine gönderilemez."),
                            TNotification::WarningRgb);
                return;
            }
            // The request is built from the prescription read again after the approval, which
            // updates it through the service.
            r = receteService->Entity();
            const TReqReceteDto istek = ReceteCetas::Istek(*r);
            cevap = ReceteCetas::Cagir<TRespReceteKaydetDto>(QStringLiteral("Reçete CETAS sistemine gönderiliyor..."),
                                                             [&](ICetasService &c) { return c.ReceteKaydet(istek); });
        } else {
            // A magistral prescription sends its code alone, so packs found on it stop the send
            // instead of being left out silently.
            if (receteService->RecetedeSeriVar(r, true))
                throw Exception(QStringLiteral("Majistral reçetelerde sadece majistral kod cetasa gönderilir.Lütfen  "
                                               "Majistral dışındaki ilaçlarınızı silip tekrar cetasa göndermeyi deneyin."));
            const TReqReceteDto istek = ReceteCetas::Istek(*r);
            const QString kod = QString::fromUtf8(r->CetasMajistralKod());
            cevap = ReceteCetas::Cagir<TRespReceteKaydetDto>(
                QStringLiteral("Majistral reçete CETAS sistemine gönderiliyor..."),
                [&](ICetasService &c) { return c.MajistralReceteKaydet(istek, kod); });
        }
        if (cevap->Status != 1) {
            cetasBildir(QStringLiteral("CETAS Hata!"), cevap->Aciklama, TNotification::ErrorRgb);
            return;
        }
        // Status 1 tells only that the call worked; ReceteKayit tells whether the prescription was
        // recorded. Both are needed before it is marked as sent.
        if (!cevap->ReceteKayit) {
            cetasBildir(QStringLiteral("CETAS Hata!"),
                        QStringLiteral("Reçete kaydedilemedi. [Status = 1, ReceteKayit = false] ") + cevap->Aciklama,
                        TNotification::ErrorRgb);
            return;
        }
        // Marked and saved before the totals are queried: Cetas already has the prescription, so a
        // failure from here on must not leave it looking unsent and open to a second send.
        r = receteService->Entity();
        r->SetCetasGonderildi(true);
        r->SetCetasReceteId(cevap->ReceteId);
        receteService->Save(r);
        CetasKilidi();
        const int cetasId = cevap->ReceteId;
        const auto sorgu = ReceteCetas::Cagir<TRespReceteDto>(QStringLiteral("Reçete toplamları CETAS'tan alınıyor..."),
                                                              [&](ICetasService &c) { return c.ReceteSorgu(cetasId); });
        // The message says that the prescription was saved, since only its totals are missing; the
        // sent mark stays.
        if (sorgu->Status != 1)
            throw Exception(QStringLiteral("Reçete kaydedildi. Reçete alt toplam bilgileri alınamadı. ") + sorgu->Aciklama);
        receteService->UpdateCetasRecete(receteService->Entity(), *sorgu);
        AltToplamlariGoster();
        cetasBildir(QStringLiteral("CETAS Başarılı!"), QStringLiteral("Reçete CETAS Sistemine Başarıyla Kaydedildi"),
                    TNotification::SuccessRgb);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
    }
}

// Looks at the prescription's own Cetas mark, not at the tick in the header. With no prescription
// or one that is not Cetas it answers true without asking.
bool TFRecete::CetasDokumOnayi() const
{
    const TRecete *r = receteService->Entity();
    if (!r || !r->CetasRecetesi())
        return true;
    const int cevap = Tools::Interaction().Ask(
        QStringLiteral("Cetas Reçete Kontrolü"),
        QStringLiteral("DİKKAT:\r\nCetas sistemine dahil olan reçetelerin hesap bilgileri,\r\nilgili ambar memurluklarında "
                       "olduğu için reçete çıktısı alınmayacaktır.."),
        {mbYes, mbNo}, {QStringLiteral("&Yinede Döküm Al"), QStringLiteral("&Vazgeç")}, mbNo);
    // Yes carries the "print anyway" label, so only that button lets the print go on; any other
    // result counts as cancelled.
    return cevap == mrYes;
}
