/*
 * Cancels one issued invoice, asking the user first and leaving the service's own cancel for last.
 * IptalEt checks that the invoice can be cancelled, loads it into the service and branches on its
 * e-document type. Each branch either clears the way or returns false, and only then does Iptal
 * change local data. Failures raised as exceptions are shown in a dialog and become false, so the
 * caller has only the result to look at.
 */
#include "edoc/forms/KurumFaturaIptal.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "data/CariBase.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "data/ResmiFatura.h"
#include "edoc/EBelgeEntegratoru.h"
#include "edoc/ResmiFaturaService.h"

namespace KurumFaturaIptal {

void Bildir(const QString &aBaslik, const QString &aMetin, unsigned aRgb, int aSure)
{
    TNotification n;
    n.Title = aBaslik;
    n.Text = aMetin;
    n.Rgb = aRgb;
    n.TimeOut = aSure;
    Tools::Interaction().Notify(n);
}

namespace {

bool Sor(const QString &aMetin)
{
    return Tools::ConfirmationDialog(QStringLiteral("Onay"), aMetin, mbNo);
}

} // namespace

// False covers several cases: e-invoicing not in use, invoice missing or already cancelled,
// another document type, a "no" from the user, or an error. Only errors bring up a message.
bool IptalEt(TResmiFaturaService &aService, int aFaturaId)
{
    const TEFaturaKullanimTipi tip = aService.ProgramParametreleri().EFaturaKullanimTipi;
    if (tip == efktKullanilmayacak)
        return false;
    try {
        // The refreshed record shows a cancel made elsewhere in the meantime, so the same invoice
        // is not cancelled twice.
        TResmiFatura *fatura = aService.GetByIdRefreshed(aFaturaId);
        if (!fatura || fatura->IsIptal())
            return false;
        // Iptal takes no ID and works on the service's loaded invoice, so loading must come first.
        // The pointer is then taken again from the service.
        aService.Load(aFaturaId);
        fatura = aService.Entity();
        switch (fatura->EBelgeTipi()) {
        case ebtEFatura: {
            const TCariBase *cari = fatura->Cari();
            if (cari && cari->EFaturaSenaryo() == efsTicariFatura) {
                // The status code that counts as a rejection depends on the integrator: status 6
                // passes for the others but is refused where 9988 is expected.
                const int redKodu = tip == efktDigitalPlanet ? 9988 : 6;
                if (fatura->EBelgeDurumKodu() != redKodu)
                    throw Exception(QStringLiteral(
                        "Fatura Durumu Red Olmayan Faturalar İptal edilemez. \r\nÖncelikle Faturanın Alıcısı tarafından red "
                        "edilmesi gerekir. \r\nE-Belge Yönetimi -> e-Fatura Gönderilenler sayfasından durum sorgula yaparak "
                        "faturanın durumunu öğrenebilirsiniz. "));
                if (!Sor(QStringLiteral("Fatura İptal Edilecektir.\r\nFaturaya bağlı Stok Hareketleri ve Cari Hareketleri "
                                        "Silinecektir. Devam etmek istiyor musunuz?")))
                    return false;
            } else {
                // No integrator is called here; the user's answer stands for the portal cancel.
                // The second question appears only after a yes to the first. An invoice without a
                // Cari also takes this branch.
                if (!Sor(QStringLiteral(
                        "Senaryosu \"Temel Fatura\" olarak gönderilmiş faturalar sistemden iptal edilemez,\r\nsadece "
                        "E-FATURA İPTAL PORTALI üzerinde İPTAL edilebilir.\r\n\r\nFaturanızı E-FATURA İPTAL PORTALI üzerinde "
                        "İPTAL ettiğinize eminseniz Evet'e basınız."))
                    || !Sor(QStringLiteral("Bu işlemin geriye dönüşü yoktur. Fatura İptal edilip, faturaya bağlı Stok "
                                           "Hareketleri ve Cari Hareketleri Silinecektir.\r\n\r\nDevam etmek istiyor musunuz?")))
                    return false;
            }
            break;
        }
        case ebtEArsiv: {
            if (!Sor(QStringLiteral("Fatura öncelikle Portal'dan iptal edilip,\r\nFaturaya bağlı Stok Hareketleri ve Cari "
                                    "Hareketleri Silinecektir. Devam etmek istiyor musunuz?")))
                return false;
            // Settings and number are copied out before the job starts, so the job itself does not
            // touch the service or the invoice.
            const TEntegratorAyarlari ayar =
                TEntegratorAyarlari::Oku(aService.ProgramParametreleri(), aService.EczaneParametreleri());
            const QString numara = fatura->GetEBelgeNo();
            TInvoiceResultDto sonuc;
            // The integrator's call never runs on the window's thread.
            Tools::Interaction().RunJob(QStringLiteral("Fatura İptal"), QStringLiteral("Fatura portaldan iptal ediliyor."),
                                        0, false, [&](IProgress &) {
                                            std::unique_ptr<IEBelgeEntegratoru> e = EntegratorOlustur(ayar);
                                            sonuc = e->EArsivIptal(numara);
                                        });
            // Returning here keeps the local invoice and its movements as they were when the
            // integrator did not cancel.
            if (sonuc.Result != dpSuccessful) {
                Bildir(QStringLiteral("GIB Portal Hata"), sonuc.ResultDescription, TNotification::ErrorRgb, 3);
                return false;
            }
            Bildir(QStringLiteral("GIB Portal Başarılı"), QStringLiteral("Fatura iptal edildi."), TNotification::SuccessRgb, 3);
            break;
        }
        default:
            return false;
        }
        // Reached only after the checks and questions of the branch have passed, because it
        // removes the stock and account movements.
        aService.Iptal();
        return true;
    } catch (const EAbort &) {
        // An abort ends quietly, without the warning that the handlers below show.
        return false;
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
        return false;
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace KurumFaturaIptal
