/*
 * Binds the product card and the stock, price, swap and order windows to their class names in the
 * window registry, each with the section code of the right it needs. One call does all of it:
 * Register gathers what the bindings return into one bundle, and the caller holds that bundle for
 * as long as the windows should be found by name. The section comes from this class, from the
 * window or service that owns it, or stays empty where no section right applies.
 */
#include "stock/forms/StokPencereleri.h"

#include "stock/StokTanimla.h"
#include "stock/TakasService.h"
#include "stock/forms/FFBTakasEkstresi.h"
#include "stock/forms/FFiyatDegistir.h"
#include "stock/forms/FFiyatDosyasiOlustur.h"
#include "stock/forms/FFiyatGor.h"
#include "stock/forms/FKdvDegisim.h"
#include "stock/forms/FStok.h"
#include "stock/forms/FStokAlisFiyat.h"
#include "stock/forms/FStokBirlestirme.h"
#include "stock/forms/FStokDevir.h"
#include "stock/forms/FStokEkstresi.h"
#include "stock/forms/FStokEtkenMadde.h"
#include "stock/forms/FStokMinMaxDegerAta.h"
#include "stock/forms/FStokMuadil.h"
#include "stock/forms/FStokSatisFiyat.h"
#include "stock/forms/FTakas.h"
#include "stock/forms/FTakasSeriAktar.h"
#include "stock/forms/FTakasStokDurum.h"
#include "stock/forms/FUzlasilmisTakas.h"
#include "stock/forms/FStokSayim.h"
#include "stock/forms/FStokSifirla.h"
#include "stock/forms/FSiparisHazirlama.h"
#include "stock/forms/FSiparisHazirlamaOtomatik.h"
#include "stock/forms/FVerilenSiparisler.h"
#include "stock/forms/FUrunResimleriniIndir.h"
#include "stock/forms/FiegmGuncelle.h"
#include "stock/HizliStokGirisiService.h"
#include "stock/ZayiatService.h"
#include "stock/forms/FHizliStokGirisi.h"
#include "stock/forms/FMiadiDolanlar.h"
#include "stock/SeriMiadYedekService.h"
#include "stock/forms/FSilinenSeriler.h"
#include "stock/forms/FStokSeriBilgileri.h"
#include "stock/forms/FTopluMiadGirisi.h"
#include "stock/forms/FZayiat.h"
#include "ui/FRepoForm.h"
#include "ui/WindowRegistry.h"


// Not registered yet, so that their menu items and buttons stay disabled:
// the usage labels (TFUrunTarif) and the drug-information suggestions
// (TFVademecumStokOneri) wait for the drug-information client.

QString TStokPencereleri::TakasIslemleri()
{
    // The code is asked from the swap service instead of being written out again, so the five swap
    // windows registered below follow it when it changes there.
    return TTakasService::YetkiBolumu();
}

// The bundle is returned by value and marked nodiscard in the header, because the bindings end
// with it: a caller that drops the result has none of these windows under its name.
THookRegistrations TStokPencereleri::Register()
{
    THookRegistrations r;
    // The text is the name a window is looked up by, the template argument its class. Nothing ties
    // the two together, so renaming a class means changing the text as well, along with the places
    // that open the window by that name.
    r << PencereKaydet<TFStok>(QStringLiteral("TFStok"), UrunTanimlari());
    r << PencereKaydet<TFStokDevir>(QStringLiteral("TFStokDevir"), UrunTanimlari());
    // The price tools of the service menu are the super user's: no section right of their own.
    r << PencereKaydet<TFKdvDegisim>(QStringLiteral("TFKdvDegisim"), {});
    r << PencereKaydet<TFFiyatDosyasiOlustur>(QStringLiteral("TFFiyatDosyasiOlustur"), {});
    r << PencereKaydet<TFiegmGuncelle>(QStringLiteral("TFiegmGuncelle"), {});
    r << PencereKaydet<TFUrunResimleriniIndir>(QStringLiteral("TFUrunResimleriniIndir"), {});
    r << PencereKaydet<TFStokEkstresi>(QStringLiteral("TFStokEkstresi"), UrunTanimlari());
    // This line and the next carry the same section literal, so one right governs both the sale
    // and the purchase price window. Changing only one of them would separate the two.
    r << PencereKaydet<TFStokSatisFiyat>(QStringLiteral("TFStokSatisFiyat"), QStringLiteral("fiyatlar.hızlıfiyatdeğişikliği"));
    r << PencereKaydet<TFStokAlisFiyat>(QStringLiteral("TFStokAlisFiyat"), QStringLiteral("fiyatlar.hızlıfiyatdeğişikliği"));
    r << PencereKaydet<TFFiyatGor>(QStringLiteral("TFFiyatGor"), TFFiyatGor::Bolum());
    r << PencereKaydet<TFFiyatDegistir>(QStringLiteral("TFFiyatDegistir"), TFFiyatDegistir::Bolum());
    r << PencereKaydet<TFStokMuadil>(QStringLiteral("TFStokMuadil"), UrunTanimlari());
    r << PencereKaydet<TFStokEtkenMadde>(QStringLiteral("TFStokEtkenMadde"), UrunTanimlari());
    // TFStokEndikasyon has no include of its own name above; its class comes in with one of the
    // other headers, so an include that looks superfluous may still be needed here.
    r << PencereKaydet<TFStokEndikasyon>(QStringLiteral("TFStokEndikasyon"), UrunTanimlari());
    r << PencereKaydet<TFStokBirlestirme>(QStringLiteral("TFStokBirlestirme"), UrunTanimlari());
    r << PencereKaydet<TFStokMinMaxDegerAta>(QStringLiteral("TFStokMinMaxDegerAta"), UrunTanimlari());
    // The swap windows' satellites, opened from the swap window.
    r << PencereKaydet<TFTakasSeriAktar>(QStringLiteral("TFTakasSeriAktar"), TakasIslemleri());
    r << PencereKaydet<TFFBTakasEkstresi>(QStringLiteral("TFFBTakasEkstresi"), TakasIslemleri());
    r << PencereKaydet<TFTakasStokDurum>(QStringLiteral("TFTakasStokDurum"), TakasIslemleri());
    r << PencereKaydet<TFUzlasilmisTakas>(QStringLiteral("TFUzlasilmisTakas"), TakasIslemleri());
    r << PencereKaydet<TFTakas>(QStringLiteral("TFTakas"), TakasIslemleri());
    r << PencereKaydet<TFStokSayim>(QStringLiteral("TFStokSayim"), TFStokSayim::Bolum());
    // Orders: each writing action checks its right again inside it.
    r << PencereKaydet<TFSiparisHazirlama>(QStringLiteral("TFSiparisHazirlama"), TFSiparisHazirlama::Bolum());
    // The automatic preparation is filed under the section of TFSiparisHazirlama, not one of its
    // own.
    r << PencereKaydet<TFSiparisHazirlamaOtomatik>(QStringLiteral("TFSiparisHazirlamaOtomatik"), TFSiparisHazirlama::Bolum());
    r << PencereKaydet<TFVerilenSiparisler>(QStringLiteral("TFVerilenSiparisler"), TFVerilenSiparisler::Bolum());
    // The stock tools of the service menu, like the price tools: no section right of their own.
    r << PencereKaydet<TFStokSifirla>(QStringLiteral("TFStokSifirla"), {});
    r << PencereKaydet<TFStokMevcutEsitle>(QStringLiteral("TFStokMevcutEsitle"), {});
    r << PencereKaydet<TFHizliStokGirisi>(QStringLiteral("TFHizliStokGirisi"), THizliStokGirisiService::Bolum());
    r << PencereKaydet<TFZayiat>(QStringLiteral("TFZayiat"), TZayiatService::Bolum());
    // Shares the section of TZayiatService with TFZayiat, so both windows are granted and
    // withdrawn together.
    r << PencereKaydet<TFMiadiDolanlar>(QStringLiteral("TFMiadiDolanlar"), TZayiatService::Bolum());
    // Opened by the document windows for their own line: their rights hold.
    r << PencereKaydet<TFTopluMiadGirisi>(QStringLiteral("TFTopluMiadGirisi"), {});
    r << PencereKaydet<TFStokSeriBilgileri>(QStringLiteral("TFStokSeriBilgileri"), UrunTanimlari());
    r << PencereKaydet<TFSilinenSeriler>(QStringLiteral("TFSilinenSeriler"), TSeriMiadYedekService::Bolum());
    // Not a window but a hook: code that knows only StokTanimlama reaches the routine of TFStok
    // without including the form. Its registration joins the same bundle and so ends together with
    // the windows.
    r << StokTanimlama::Kurulu.Install(&TFStok::StokTanimla);
    return r;
}
