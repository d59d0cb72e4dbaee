/*
 * Transfers private insurers' claims into the local prescriptions. Kontrol checks the request,
 * Downloader prepares the object that fetches the claims, Kaydet stores or deletes a prescription
 * for each claim, and SonucuBildir shows the outcome. Kontrol has to succeed first, because
 * Downloader uses the institution without testing it for null. The steps share FReceteService,
 * which Kontrol refreshes at the start. One claim's failure becomes a note in the result and the
 * rest go on.
 */
#include "sgk/OzelSigortaAktarimi.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDocumentKinds.h"
#include "data/EczaneParametreleri.h"
#include "data/Kurum.h"
#include "sgk/OzelSigortaParser.h"

namespace {
const QString kHata = QStringLiteral("Hata");
} // namespace

bool TOzelSigortaAktarimi::Kontrol(const TOzelSigortaIstegi &aIstek)
{
    FReceteService.Refresh();
    if (!aIstek.Kurum) {
        Tools::MessageDialog(kHata, QStringLiteral("İşleme devam etmek için kurum seçmelisiniz."));
        return false;
    }
    if (aIstek.Kurum->Saymanlik().trimmed().isEmpty()) {
        Tools::MessageDialog(kHata, QStringLiteral("Kurumun Saymanlık Kodu tanımlı değil! Aktarım Yapılmayacaktır."));
        return false;
    }
    // The dates matter only when no prescription number is given; with a number they may be
    // invalid.
    if (aIstek.ReceteNo.isEmpty()) {
        if (!aIstek.BasTarih.isValid() || !aIstek.BitTarih.isValid() || aIstek.BitTarih < aIstek.BasTarih) {
            Tools::MessageDialog(kHata, QStringLiteral("Geçerli bir tarih aralığı giriniz!"));
            return false;
        }
        // Both end days count, hence the + 1: the 1st to the 10th is 9 + 1 = 10 days and passes,
        // the 1st to the 11th is 11 and is refused.
        if (aIstek.BasTarih.daysTo(aIstek.BitTarih) + 1 > 10) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("En Fazla 10 Günlük Tarih Aralığı girebilirsiniz!"));
            return false;
        }
    }
    return FReceteService.ReceteKaydetKontrol();
}

std::unique_ptr<TOzelSigortaDownloader> TOzelSigortaAktarimi::Downloader(const TOzelSigortaIstegi &aIstek,
                                                                         const TEczaneParametreleri &p)
{
    const QString kod = aIstek.Kurum->Saymanlik();
    std::unique_ptr<TOzelSigortaDownloader> d;
    // The institution's code decides both the downloader class and which set of the pharmacy's
    // accounts is copied into it. The two sets must not be mixed.
    if (Tools::OzelSigortaTipi(kod) == ostMediClaim) {
        d = std::make_unique<TMediClaimDownloader>();
        const TMCKurumBilgisi tur = Tools::OzelSigortaKurumTipi(kod);
        // The last entry of the insurer counts, as the pharmacy window keeps them.
        for (const TMCSigorta &hesap : p.MCSigorta)
            if (hesap.Id == tur) {
                // There is no break, so a later entry with the same Id overwrites this one.
                // Without a matching entry both fields keep the downloader's initial values.
                d->KullaniciAdi = hesap.KullaniciAdi;
                d->KullaniciSifresi = hesap.KullaniciSifresi;
            }
        d->EOSID = p.EOSIDMC;
        d->EOSUser = p.EOSUSerMC;
        d->EOSPassword = p.EOSPasswordMC;
    } else {
        d = std::make_unique<TECPDownloader>();
        d->EOSID = p.EOSID;
        d->EOSUser = p.EOSUser;
        d->EOSPassword = p.EOSPassword;
        d->KullaniciAdi = p.OSUserName;
        d->KullaniciSifresi = p.OSPassword;
    }
    d->SaymanlikKodu = kod;
    d->ReceteNo = aIstek.ReceteNo;
    d->BasTarih = aIstek.BasTarih;
    d->BitTarih = aIstek.BitTarih;
    return d;
}

TOzelSigortaSonucu TOzelSigortaAktarimi::Kaydet(const TOzelSigortaCevabi &aCevap, IProgress *aIlerleme,
                                                const TStokTanimla &aStokTanimla)
{
    TOzelSigortaSonucu s;
    TOzelSigortaParser parser;
    int sira = 0;
    for (const TOzelSigortaTalebi &t : aCevap.Talepler) {
        if (aIlerleme) {
            if (aIlerleme->Aborted()) {
                // sira counts the claims already begun: stopping before the 4th of 10 leaves it at
                // 3, so 7 are reported as not transferred.
                s.Notlar << QStringLiteral("Aktarım durduruldu; %1 talep aktarılmadı.").arg(aCevap.Talepler.size() - sira);
                break;
            }
            aIlerleme->Update(sira, QStringLiteral("%1 işlem numaralı talep").arg(t.IslemNo));
        }
        // Raised before the parsing, so that claims left by one of the continue statements are
        // counted too.
        ++sira;
        try {
            parser.LoadAndParse(t);
        } catch (const Exception &e) {
            // A claim that cannot be parsed is skipped with its reason, and the loop moves on to
            // the next one.
            ++s.Atlanan;
            s.Notlar << QStringLiteral("%1 işlem numaralı talep aktarılmadı: %2").arg(t.IslemNo).arg(e.Message());
            continue;
        }
        s.Notlar << parser.Uyarilar();
        // A reference into the parser, not a copy: the code and KurumId set below are what gets
        // saved. It must not be used after the parser loads the next claim.
        TReceteDto &r = parser.GetReceteAll().first();
        // These two names are replaced by local codes before the institution lookup, which would
        // otherwise search for the insurer's own spelling. Claims with Pai set keep their code.
        if (!t.Pai) {
            if (r.Saymanlik == QLatin1String("FORTIS"))
                r.Saymanlik = QStringLiteral("FORTISSANDIK");
            else if (r.Saymanlik == QLatin1String("Halk Anonim Türk Sigorta Sirketi"))
                r.Saymanlik = QStringLiteral("HALKSIGORTA");
        }
        TKurum *kurum = FReceteService.GetKurumBySaymanlik(r.Saymanlik);
        if (!kurum) {
            ++s.Atlanan;
            s.Notlar << r.Saymanlik + QStringLiteral(" Saymanlık Kodu Tanımlı değil!");
            continue;
        }
        r.KurumId = kurum->Id();
        try {
            // Two facts decide: whether the prescription exists at this institution and whether
            // the claim is cancelled. New and valid is saved, existing and cancelled is deleted,
            // existing and valid only gets a note. A cancelled claim that was never stored needs
            // nothing and is not counted.
            TRecete *yerel = FReceteService.GetReceteByIslemNoKurum(r.IslemNo, kurum);
            if (!yerel && !r.IptalIade) {
                if (FReceteService.SaveRecete(r, aStokTanimla))
                    ++s.Kaydedilen;
                else
                    ++s.Atlanan;
            } else if (yerel && r.IptalIade) {
                if (FReceteService.DeleteRecete(yerel))
                    ++s.Silinen;
                else
                    s.Notlar << QStringLiteral("%1 işlem numaralı iptal edilen reçete silinemedi.").arg(r.IslemNo);
            } else if (yerel) {
                s.Notlar << r.IslemNo + QStringLiteral(" işlem numarası ") + r.Saymanlik + QStringLiteral(" kurumunda mevcut!");
            }
        } catch (const EAbort &) {
            // Passed on so that an abort ends the whole transfer; the next handler would count it
            // as one skipped claim. The caller then gets no result, though claims handled earlier
            // have already gone through the service.
            throw;
        } catch (const Exception &e) {
            ++s.Atlanan;
            s.Notlar << QStringLiteral("%1 işlem numaralı talep kaydedilemedi: %2").arg(r.IslemNo, e.Message());
        }
    }
    return s;
}

void TOzelSigortaAktarimi::SonucuBildir(const TOzelSigortaCevabi &aCevap, const TOzelSigortaSonucu &aSonuc)
{
    // Tested before the empty list, because missing account details would otherwise be reported as
    // no prescriptions found.
    if (!aCevap.Var) {
        Tools::MessageDialog(kHata, QStringLiteral("Özel sigorta EOS hesap bilgileri eksik! Eczane Tanımlarından "
                                                   "\"Ayarları Yenile\" ile alınız."));
        return;
    }
    if (aCevap.Talepler.empty()) {
        // An empty list has two readings: result code 100 means the user was refused, any other
        // code that there was nothing to transfer.
        Tools::MessageDialog(QStringLiteral("Uyarı"), aCevap.SonucKodu == 100 ? QStringLiteral("Geçersiz Kullanıcı!")
                                                                          : QStringLiteral("Aktarılacak Reçete Bulunamadı!"));
        return;
    }
    QString metin = QStringLiteral("Aktarım Tamamlandı");
    if (!aSonuc.Notlar.isEmpty())
        metin += QStringLiteral("\n\n") + aSonuc.Notlar.join(QLatin1Char('\n'));
    Tools::MessageDialog(QStringLiteral("Bilgi"), metin);
}
