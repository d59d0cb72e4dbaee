#include "sgk/forms/SgkPencereleri.h"

#include "retail/forms/FPerakendeSatis.h"
#include "sgk/forms/FCetasReceteFaturaListesi.h"
#include "sgk/forms/FHastaEReceteKimlik.h"
#include "sgk/forms/FOzelSigortaAktarimi.h"
#include "sgk/forms/FIlacSorgulaYazdir.h"
#include "sgk/forms/FSGKKarekodHafizasi.h"
#include "sgk/forms/FRenkliReceteEDefter.h"
#include "sgk/forms/FTevziListesi.h"
#include "sgk/forms/FRenkliReceteStokKontrol.h"
#include "sgk/forms/TevziOdaOnay.h"
#include "sgk/TevziListesi.h"
#include "sgk/web/FCetasMajReceteGiris.h"
#include "sgk/web/FEksikReceteAktarimi.h"
#include "sgk/web/FIsBankasiAktarim.h"
#include "sgk/web/FReceteAktarim.h"
#include "sgk/web/FSGKAktarim.h"
#include "sgk/web/FRenkliReceteSorgu.h"
#include "sgk/web/FSGKKullanilanIlaclar.h"
#include "sgk/web/FSencardAktarimlari.h"
#include "sgk/web/FTibbiMalzemeGiris.h"
#include "ui/FRepoForm.h"
#include "ui/WindowRegistry.h"

THookRegistrations TSgkPencereleri::Register()
{
    THookRegistrations r;
    // The patient card's "Teslim TC" and "E-Reçeteler".
    r << PencereKaydet<TFHastaEReceteKimlik>(QStringLiteral("TFHastaEReceteKimlik"));
    // The main menu's portals.
    r << PencereKaydet<TFIsBankasiAktarim>(QStringLiteral("TFIsBankasiAktarim"));
    r << PencereKaydet<TFTibbiMalzemeGiris>(QStringLiteral("TFTibbiMalzemeGiris"));
    // "Reçetem Sistemi v2" and the special prescription's transfer.
    r << PencereKaydet<TFReceteAktarim>(QStringLiteral("TFReceteAktarim"));
    // The transfer screen's "e-Defter" and the serial screen's "RRS Stok Düzenleme".
    r << PencereKaydet<TFRenkliReceteEDefter>(QStringLiteral("TFRenkliReceteEDefter"));
    // The retail sale's "RR Hasta İlaç Sorgula".
    r << TFPerakendeSatis::RenkliReceteSorgusu.Install(&TFRenkliReceteSorgu::Sorgula);
    // The Cetas prescription invoice list and the magistral entry page.
    r << PencereKaydet<TFCetasReceteFaturaListesi>(QStringLiteral("TFCetasReceteFaturaListesi"));
    r << PencereKaydet<TFCetasMajReceteGiris>(QStringLiteral("TFCetasMajReceteGiris"));
    // The menu's "Eksik Reçete Aktarımı" and "Tevzi Listesi".
    r << PencereKaydet<TFEksikReceteAktarimi>(QStringLiteral("TFEksikReceteAktarimi"));
    r << PencereKaydet<TFTevziListesi>(QStringLiteral("TFTevziListesi"));
    // "Renkli Reçete Stok Düzenleme" of the main menu.
    r << PencereKaydet<TFRenkliReceteStokKontrol>(QStringLiteral("TFRenkliReceteStokKontrol"));
    // "Sencard Aktarımları" of the main menu.
    r << PencereKaydet<TFSencardAktarimlari>(QStringLiteral("TFSencardAktarimlari"));
    // "Özel Sigorta Aktarımı" of the main menu.
    r << PencereKaydet<TFOzelSigortaAktarimi>(QStringLiteral("TFOzelSigortaAktarimi"));
    // The Medula screen's data-matrix, drug-query and patient-phone windows.
    r << PencereKaydet<TFSGKKarekodHafizasi>(QStringLiteral("TFSGKKarekodHafizasi"));
    r << PencereKaydet<TFSGKKarekodIslemleri>(QStringLiteral("TFSGKKarekodIslemleri"));
    r << PencereKaydet<TFIlacSorgulaYazdir>(QStringLiteral("TFIlacSorgulaYazdir"));
    r << PencereKaydet<TFHastaBilgi>(QStringLiteral("TFHastaBilgi"));
    r << PencereKaydet<TFSGKKullanilanIlaclar>(QStringLiteral("TFSGKKullanilanIlaclar"));
    // "Medula Reçete Girişi" and "Medula Reç. G." in the running copy, and the Medula-mode copy's only window.
    r << PencereKaydet<TFSGKAktarim>(QStringLiteral("TFSGKAktarim"));
    // Its "Oda Onaylı Döküm Al": the chamber-approval sheet of the prescription just distributed.
    r << TFSGKAktarim::OdaOnayDokumuYazdir.Install(
        [](QWidget *, TRecete &aRecete) { TTevziOdaOnay::Yazdir(TevziListesi::OnayDokumu(aRecete)); });
    return r;
}
