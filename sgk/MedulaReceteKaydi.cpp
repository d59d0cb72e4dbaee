/*
 * Saves a confirmed prescription through TReceteService and, if a distribution type was chosen,
 * replaces its upload at the distribution service. Kaydet drives this: import check, save, then
 * TevziyeGonder, whose failure leaves the saved prescription in the result. Uploader gives sending
 * and deleting the same credentials and settings. KayitSonrasiBilgi is a separate step that only
 * gathers texts and balances for a prescription already saved.
 */
#include "sgk/MedulaReceteKaydi.h"

#include "common/Interaction.h"
#include "common/ToolsNumbers.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Recete.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "prescription/BorcIlacService.h"
#include "prescription/ReceteService.h"
#include "sgk/MedulaSayfasi.h"

TMedulaReceteKaydi::TMedulaReceteKaydi(TReceteService &aServis) : FServis(aServis) {}

// Null parameters mean no distribution; the test must stay first, as the others read through the
// pointer.
bool TMedulaReceteKaydi::TevziyeGider(const TReceteDto &aDto, const TEczaneParametreleri *aParametreler)
{
    return aParametreler && aParametreler->TevziGetir && MedulaSayfasi::TevziRecetesi(aDto, aParametreler->YurtDisiTevziAktar);
}

TMedulaReceteKaydi::TSonuc TMedulaReceteKaydi::Kaydet(TReceteDto &aDto, const TStokTanimla &aStokTanimla,
                                                      const std::optional<TTevziSecimi> &aTevzi)
{
    TSonuc sonuc;
    // This empties the caller's own DTO, and it happens before the import check, so the serials
    // are gone even when the save is refused.
    aDto.SeriItems.clear();
    if (!FServis.ReceteKaydetKontrol())
        return sonuc;
    TRecete *r = nullptr;
    try {
        r = FServis.SaveRecete(aDto, aStokTanimla);
        if (!r || r->Id() < 1)
            sonuc.Hata = QStringLiteral("Reçetenin kurumu bulunamadı: Eczane Tanımlarında SGK kurumunu seçiniz.");
    } catch (const std::exception &e) {
        // An exception ends as text in Hata. The pointer is reset so that the test below treats it
        // like a save that gave no prescription.
        r = nullptr;
        sonuc.Hata = QString::fromUtf8(e.what());
    }
    if (!r || r->Id() < 1)
        return sonuc;
    sonuc.Recete = r;
    if (aTevzi && aTevzi->TipID >= 1) {
        sonuc.TevziyeGitti = TevziyeGonder(*r, *aTevzi);
        // The sheet is asked for only when the upload really went, whatever the user ticked.
        sonuc.OdaOnayDokumu = sonuc.TevziyeGitti && aTevzi->OdaOnay;
    }
    return sonuc;
}

TTevziUploader TMedulaReceteKaydi::Uploader(int aTip, const QString &aFirma) const
{
    const TEczaneParametreleri &p = FServis.EczaneParametreleri();
    TTevziUploader u(TevziAyarlari ? *TevziAyarlari : TTevziAyarlari::FromProgramSettings());
    u.KullaniciAdi = p.EID;
    u.KullaniciSifresi = p.TPassword;
    u.TevziTipID = aTip;
    u.TevziFirma = aFirma;
    return u;
}

bool TMedulaReceteKaydi::TevziyeGonder(TRecete &aRecete, const TTevziSecimi &aSecim)
{
    // The data to send is copied out of the prescription before the job starts, so the job works
    // on this copy and not on aRecete.
    const TTevziRecete recete = TTevziRecete::From(aRecete);
    TTevziUploader u = Uploader(aSecim.TipID, aSecim.Firma);
    // The job writes these through references and they are read right after RunJob, so RunJob must
    // not return before the job has ended.
    bool gitti = false, silindi = false;
    QString durum;
    try {
        // The service is outside: its calls wait in a worker with the wait window.
        Tools::Interaction().RunJob(QStringLiteral("Tevzi Gönderim"),
                                    QStringLiteral("Reçete Tevzi Sistemine gönderiliyor. Lütfen Bekleyiniz..."), 0, false,
                                    [&](IProgress &) {
                                        QString mesaj;
                                        // An upload follows only a deletion that succeeded or
                                        // found nothing, so an older upload is not sent over while
                                        // it may still stand.
                                        silindi = u.DeleteReceteTevzi(recete.IslemNo, mesaj)
                                            || mesaj.contains(QLatin1String("Recete mevcut degil"));
                                        if (silindi)
                                            gitti = u.UploadReceteTevzi(recete, durum);
                                    });
    } catch (const std::exception &e) {
        Tools::Interaction().Message(TMessageKind::Error, QStringLiteral("SGK"), QString::fromUtf8(e.what()), 0);
        return false;
    }
    if (!silindi)
        return false;
    if (!gitti) {
        Tools::Interaction().Message(TMessageKind::Error, QStringLiteral("SGK"), durum, 0);
        return false;
    }
    // The call names no prescription, so the record it marks depends on what the service holds; in
    // Kaydet it follows SaveRecete on the same service.
    FServis.UpdateReceteTevzi(true, aSecim.TipID);
    return true;
}

void TMedulaReceteKaydi::TevzidenSil(const QString &aIslemNo)
{
    // Type 0 and an empty firm are enough here, because this uploader only deletes.
    TTevziUploader u = Uploader(0, {});
    try {
        Tools::Interaction().RunJob(QStringLiteral("Tevzi Gönderim"),
                                    QStringLiteral("Reçete Tevzi Sisteminden Siliniyor. Lütfen Bekleyiniz..."), 0, false,
                                    [&](IProgress &) {
                                        QString mesaj;
                                        u.DeleteReceteTevzi(aIslemNo, mesaj);
                                    });
    } catch (const std::exception &) {
        // The result is not shown, as for a failed deletion before a send.
    }
}

TMedulaReceteKaydi::TKayitBilgisi TMedulaReceteKaydi::KayitSonrasiBilgi(TRecete &aRecete)
{
    TKayitBilgisi b;
    b.Bilgi2 << QStringLiteral(" %1 nolu Reçete Kaydedildi.").arg(aRecete.IslemNo());
    // These stay false and 0 for a prescription without a patient, so no debt lines appear then.
    bool borcIlac = false;
    double bakiye = 0;
    if (THasta *h = aRecete.Hasta()) {
        b.Bildirim << h->AdiSoyadi();
        bakiye = FServis.GetHastaBakiye(h);
        // Owed drugs of the family: any with the parameter, else one of this prescription's products.
        const TEczaneParametreleri &p = FServis.EczaneParametreleri();
        TBorcIlacService borclar;
        if (p.ReceteDisiBorcIlacUyar) {
            borcIlac = borclar.AileFertleriBorcIlacVarMi(h, 0, {});
        } else {
            // The prescription's products are its lines'; the family's owed units of any of them in one query.
            QList<int> idler;
            // Lines without a product are passed over and a product on several lines is asked for
            // once.
            for (TStokHareket *sh : aRecete.StokHareketleri().Items())
                if (const TStok *u = sh->Stok(); u && !idler.contains(u->Id()))
                    idler << u->Id();
            borcIlac = borclar.AileFertleriBorcIlacVarMi(h, idler);
        }
    }
    b.Bildirim << QStringLiteral("Tahsil E.Tutar:") + Tools::TutarMetni(aRecete.EczOdenecekTutar())
               << QStringLiteral("Fiş E.Tutar:") + Tools::TutarMetni(aRecete.IlacKatPayiToplam() + aRecete.FiyatFarkiToplam());
    // The empty strings are spacer lines. With a balance of 150 and no owed drugs, Bilgi1 gets a
    // spacer and the balance warning, and Bilgi2 gets a spacer and the amount after its
    // "Kaydedildi" line. A balance of 0 or below is not mentioned.
    if (borcIlac || bakiye > 0) {
        b.Bilgi1 << QString();
        b.Bildirim << QString();
        if (borcIlac)
            b.Bilgi1 << QStringLiteral("    Borç İlaç Var"), b.Bildirim << QStringLiteral("Borç İlaç Var");
        if (bakiye > 0) {
            b.Bilgi1 << QStringLiteral("   Borç Bakiyesi Var");
            b.Bildirim << QStringLiteral("Borç Bakiyesi Var");
            b.Bilgi2 << QString() << QStringLiteral(" Toplam Para Borcu: ") + Tools::TutarMetni(bakiye) + QStringLiteral(" TL");
        }
    }
    return b;
}
