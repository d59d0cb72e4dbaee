#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <bitset>
#include <cstddef>
#include <initializer_list>

class TBStringList;

// Enumerations shared by the whole program. Their ordinals are stored in the
// database and in parameter models: never insert, remove or reorder a value.
// They live in a meta-object namespace so that their identifiers are known at
// run time (record-number keys, property mapping), and are visible unqualified.
namespace ApplicationConsts {
Q_NAMESPACE

// ---------------------------------------------------------------------------
// Stored and domain enumerations
// ---------------------------------------------------------------------------

// --- Stock, documents and products ---

// type of a stock document and of each of its movement rows; the captions name the documents.
// Stored in STOK_FIS.FIS_TIPI, STOK_HAREKET.FIS_TIPI, SERI_MIAD.SON_HAREKET_BOLUMU,
// SERI_MIAD_HAREKET.HAREKET_FIS_TIPI, CKBHAREKET.OWNER_STOK_FIS_TIPI.
enum TStokFisTipi : int {
    sftHepsi, sftAlisFaturasi, sftPerakendeSatis, sftReceteliSatis, sftSatisIade,
    sftAlisIadeFaturasi, sftStokGiris, sftTakas, sftZayiat, sftBorcIlac, sftSayim,
    sftHizliStokGirisi, sftDevir
};
Q_ENUM_NS(TStokFisTipi)

// direction of a stock or serial movement: incoming or outgoing. Stored in
// STOK_HAREKET.HAREKET_TIPI, SERI_MIAD_HAREKET.HAREKET_TIPI.
enum TStokHareketTipi : int {
    shrtHepsi, shrtGiris, shrtCikis
};
Q_ENUM_NS(TStokHareketTipi)

// kind of a product: medicine or other goods. Stored in STOK.STOK_TIPI, STOK_URUN_GRUBU.STOK_TIPI.
enum TStokTipi : int {
    stHepsi, stIlac, stIlacDisi
};
Q_ENUM_NS(TStokTipi)

// kind of a dated product price: purchase or sale. Stored in STOK_FIYAT.FIYAT_TIPI.
enum TStokFiyatTipi : int {
    sfytHepsi, sfytAlis, sfytSatis
};
Q_ENUM_NS(TStokFiyatTipi)

// where a serial, lot and expiry record stands: in stock or gone out. Stored in
// SERI_MIAD.SON_DURUMU.
enum TSeriMiadDurumTipi : int {
    smdtHepsi, smdtStokta, smdtCikmis
};
Q_ENUM_NS(TSeriMiadDurumTipi)

// cash-register state of a document: no printing needed, waiting, printing failed, printed,
// stopped. While a sale is waiting or its printing failed, its movement rows stay temporary.
// Stored in STOK_FIS.OKC_STATE.
enum TOkcState : int {
    okcYazdirmaGerekmiyor, okcBeklemede, okcYazdirmaHatasi, okcYazdirildi, okcDurduruldu
};
Q_ENUM_NS(TOkcState)

// whether the prices of an invoice include VAT. Stored in FATURA.KDV_DURUMU,
// RESMI_FATURA.KDV_DURUMU.
enum TKdvDurumu : int {
    kdvDahil, kdvHaric
};
Q_ENUM_NS(TKdvDurumu)

// state of a swap with another pharmacy: open or settled. Stored in TAKAS.TAKAS_TIPI.
enum TTakasTipi : int {
    ttHepsi, ttAcik, ttUzlasilmis
};
Q_ENUM_NS(TTakasTipi)

// price basis of a swap: retail, institution or wholesaler price (VAT included). Stored in
// TAKAS.TAKAS_FIYAT_TIPI.
enum TTakasFiyatTipi : int {
    tftHepsi, tftPerakende, tftKamu, tftDepocu
};
Q_ENUM_NS(TTakasFiyatTipi)

// period of a dosage on a prescription line: per day, week, month or year. Stored in
// STOK_HAREKET.PERIYOT.
enum TPeriyot : int {
    pryHepsi, pryGunde, pryHaftada, pryAyda, pryYilda
};
Q_ENUM_NS(TPeriyot)

// stock-level warning; the caption is the message format, filled with the product name, the
// quantity on hand and the limit (or, for running out, the quantity).
enum TStokSeviyeUyariTipi : int {
    ssutHepsi, ssutMaksimumAsildi, ssutMinimumAltinaDustu, ssutStoktaKalmadi
};
Q_ENUM_NS(TStokSeviyeUyariTipi)

// method of automatic purchase-order preparation.
enum TOtomatikSiparisHazirlamaTipi : int {
    shtNone, shtOutOfStock, shtAverage, shtBelowMinimum, shtCompleteMinimum, shtCompleteMaximum,
    shtCompleteMaximumBelowMinimum
};
Q_ENUM_NS(TOtomatikSiparisHazirlamaTipi)

// barcode-reading mode of the workstation.
enum TBarkodOkumaTipi : int {
    otipHepsi, otipOkumaTip0, otipOkumaTip1
};
Q_ENUM_NS(TBarkodOkumaTipi)

// how the profit of a delivery-note line is computed: from below (inside) or from above (outside).
// Kept in the program parameters IrsKarHesTipi.
enum TIrsKarHesTipi : int {
    ikhtHepsi, ikhtAsagiIc, ikhtYukariDis
};
Q_ENUM_NS(TIrsKarHesTipi)

// --- Current accounts and cards ---

// kind of an account, cash or bank movement (TCKBHareket). Stored in
// CKBHAREKET.FIS_TIPI.
enum TCKBTipi : int {
    ckbHepsi, ckbBorcDekontu, ckbAlacakDekontu, ckbNakitTahsilat, ckbNakitOdeme,
    ckbCekleTahsilat, ckbCekleOdeme, ckbSenetleTahsilat, ckbSenetleOdeme,
    ckbKrediKartiylaTahsilat, ckbKrediKartiylaOdeme, ckbKrediKartiylaTahsilatIptal,
    ckbKrediKartiylaOdemeIptal
};
Q_ENUM_NS(TCKBTipi)

// side of such a movement: debit or credit. Stored in CKBHAREKET.HAREKET_TIPI.
enum TCKBHareketTipi : int {
    ckbhHepsi, ckbhBorc, ckbhAlacak
};
Q_ENUM_NS(TCKBHareketTipi)

// kind of a current account: wholesalers, pharmacies, general expenses, others. Stored in
// CARI.HESAP_TIPI; kept in the pharmacy parameters CariHesapTipi.
enum TCariHesapTipi : int {
    chtHepsi, chtDepolar, chtEczaneler, chtGenelGiderler, chtDiger
};
Q_ENUM_NS(TCariHesapTipi)

// group of a card of the TCariBase family: patient, current account, doctor, institution.
enum TCariGrubu : int {
    cgHepsi, cgHasta, cgCari, cgDoktor, cgKurum
};
Q_ENUM_NS(TCariGrubu)

// groups offered by the account-selection dialog.
enum TCariSecimGrubu : int {
    csgHepsi, csgHasta, csgDoktor, csgKurum, csgCariDepolar, csgCariEczaneler,
    csgCariGenelGiderler, csgCariDiger
};
Q_ENUM_NS(TCariSecimGrubu)

// owner kind of a stored picture: product, current account, doctor, patient.
enum TImageKind : int {
    ikStok, ikCari, ikDoktor, ikHasta
};
Q_ENUM_NS(TImageKind)

// --- Prescriptions, payers and pricing ---

// prescription requirement of a product. Stored in STOK.RECETE_TIPI.
enum TReceteTipi : int {
    rtHepsi, rtSatisiSerbest, rtReceteIleSatisiZorunlu, rtYesilReceteKapsaminda,
    rtKirmiziReceteKapsaminda, rtMorReceteKapsaminda, rtTuruncuReceteKapsaminda
};
Q_ENUM_NS(TReceteTipi)

// how a product is priced on a prescription. Stored in STOK.RECETE_HESAP_TIPI.
enum TReceteHesapTipi : int {
    rhtHepsi, rhtIlac, rhtOzelKatilimPayli, rhtBedeliniKurumOdeyecek, rhtBedeliniHastaOdeyecek
};
Q_ENUM_NS(TReceteHesapTipi)

// coloured-prescription class of a product, shown as a warning. Stored in STOK.RRECETE_UYARI_TIP.
enum TRenkliReceteUyariTip : int {
    rrstipHepsi, rrstipKirmizi, rrstipYesil, rrstipMor, rrstipTuruncu, rrstipKontrol,
    rrstipAntibiyotik
};
Q_ENUM_NS(TRenkliReceteUyariTip)

// colour of a prescription. Stored in RECETE.RECETE_TURU.
enum TReceteTuru : int {
    rturHepsi, rturBeyaz, rturYesil, rturKirmizi, rturMor, rturTuruncu, rturOzel
};
Q_ENUM_NS(TReceteTuru)

// sub-kind of a prescription: normal or inpatient. Stored in RECETE.RECETE_ALT_TURU.
enum TReceteAltTuru : int {
    raltturHepsi, raltturNormal, raltturYatan
};
Q_ENUM_NS(TReceteAltTuru)

// insurance coverage of a prescription; its social-security coverage code is
// ReceteKapsamTuruKodu. Stored in RECETE.RECETE_KAPSAM_TURU.
enum TReceteKapsamTuru : int {
    rktHepsi, rkt4ASigortali, rkt4BSigortali, rkt4CSigortali, rktYesilKart, rkt2022, rktSGK,
    rktVatansiz, rktSerefAyligi, rktSHCEK, rktYabanciUlke, rktIssizlikOdenegi, rkt60gSigorta,
    rkt18YasAlti, rktUniversiteYabanci, rktStajyerAvukat, rktKapsamDisi, rktAIHM, rkt60F1F2,
    rktGKK
};
Q_ENUM_NS(TReceteKapsamTuru)

// status of the insured person: employee, retired, other. Stored in KURUM.HASTA_TIPI,
// HASTA.HASTA_TIPI, RECETE.REC_HASTA_TIPI.
enum TRecHastaTipi : int {
    htipHepsi, htipCalisan, htipEmekli, htipDiger
};
Q_ENUM_NS(TRecHastaTipi)

// relation of the person who receives the medicine to the patient. Stored in
// RECETE.TESLIM_YAKINLIK.
enum TYakinlik : int {
    yknHepsi, yknKendisi, yknYakini, yknDiger
};
Q_ENUM_NS(TYakinlik)

// rounding mode of an institution's prices and patient shares. Stored in KURUM.KRM_FIY_YUV_TIPI,
// KURUM.HKPYUV_TIPI.
enum TYuvarlamaTipi : int {
    ytHepsi, ytYuvarlama, ytNormal, ytKucuk, ytBuyuk
};
Q_ENUM_NS(TYuvarlamaTipi)

// whether an institution's patient share is computed after or before the institution discount.
// Stored in KURUM.HKPHES_TIPI.
enum THKPHesapSekli : int {
    hkphKurumIndSonra, hkphKurumIndOnce
};
Q_ENUM_NS(THKPHesapSekli)

// order of prescriptions in an institution's printed lists. Stored in KURUM.DOKUM_SIRALAMA_TIPI.
enum TRecBilgiSirasi : int {
    rbsHepsi, rbsIslemTarihi, rbsHAdSad, rbsHSadAd, rbsGirisSirasi
};
Q_ENUM_NS(TRecBilgiSirasi)

// how an institution's printed totals are computed: from the totals or by the back of each
// prescription. Stored in KURUM.REC_DOK_HES_TIPI.
enum TDokumHesapTipi : int {
    dhtHepsi, dhtTopHesapla, dhtRecArkasi
};
Q_ENUM_NS(TDokumHesapTipi)

// whether the dispensed product is the prescribed one or an equivalent (captions are the letters).
enum TRecKendisiMuadil : int {
    rkmHepsi, rkmKendisi, rkmMuadil
};
Q_ENUM_NS(TRecKendisiMuadil)

// kind of a coloured prescription.
enum TRenkliReceteTuru : int {
    rrturHepsi, rrturAyaktan, rrturYatan, rrturTaburcu, rrturGunubirlik, rrturAcil,
    rrturYesilAlan, rrturEvdeBakim, rrturGezici
};
Q_ENUM_NS(TRenkliReceteTuru)

// foreign insurance scheme of a patient insured abroad.
enum TYDSigortaTip : int {
    ydstipHepsi, ydstipYUPASS
};
Q_ENUM_NS(TYDSigortaTip)

// channel through which a prescription was taken over.
enum TReceteAktarimTipi : int {
    raktipHepsi, raktipSGK, raktipTSK, raktipIsBank, raktipOzelSigorta, raktipTibbiMalzeme,
    raktipRenkliRecete, raktipSenCard
};
Q_ENUM_NS(TReceteAktarimTipi)

// operation of a prescription take-over request.
enum TReceteAktarIslemTipi : int {
    raitRecete, raitItsbildirim, raitItsIptal, raitKKSonlandir, raitKKSonlandirIptal
};
Q_ENUM_NS(TReceteAktarIslemTipi)

// insurer chosen in the private-insurer card portal transfer.
enum TSencardAktarimTipi : int {
    sctNone, sctAciBademSigorta, sctAkSigorta, sctFibaEmeklilik, sctAegon
};
Q_ENUM_NS(TSencardAktarimTipi)

// private-insurance channel: ECP or MediClaim.
enum TOzelSigortaTipi : int {
    ostHepsi, ostECP, ostMediClaim
};
Q_ENUM_NS(TOzelSigortaTipi)

// insurer of the MediClaim channel; the code the channel expects is MCKurumBilgisiKodu.
// Kept in the pharmacy parameters MediClaimKurum.
enum TMCKurumBilgisi : int {
    mckHepsi, mckMapfreSigorta, mckDHSigorta, mckAXASigorta, mckSekerBankSigorta,
    mckFortisSigorta, mckZiraatSigorta, mckSompoSigorta, mckAnkaraSigorta, mckAkSandik,
    mckHalkSigorta, mckRaySigorta
};
Q_ENUM_NS(TMCKurumBilgisi)

// social-security invoice type of an institution invoice; the code sent to the
// social-security service is SGKFaturaTuruKodu.
enum TSGKFaturaTuru : int {
    sgkftHepsi, sgkftAGrubu, sgkftAIcerikIade, sgkftAMevzuatIade, sgkftBGrubu, sgkftBIcerikIade,
    sgkftBMevzuatIade, sgkftCGrubu, sgkftCIcerikIade, sgkftCMevzuatIade, sgkftCKanUrunu,
    sgkftCKanUrunuIcerikIade, sgkftCKanUrunuMevzuatIade, sgkftG2DGrubu, sgkftG2DIcerikIade,
    sgkftG2DMevzuatIade, sgkftYesilKartNormal, sgkftYesilKartKanUrunu, sgkftYDIlacNormal,
    sgkftYDIlacNormalIcerikIade, sgkftYDIlacNormalMevzuatIade, sgkftYDIlacNormalKanUrunu,
    sgkftYDIlacNormalKanUrunuIcerikIade, sgkftYDIlacNormalKanUrunuMevzuatIade,
    sgkftSahOdemeRecete, sgkftYDSgrtNormal, sgkftYDSgrtNormalMevzuatIade,
    sgkftYDSgrtNormalIcerikIade, sgkftYDSgrtKanUrunu, sgkftYDSgrtKanUrunuMevzuatIade,
    sgkftYDSgrtKanUrunuIcerikIade, sgkftYDIlacYDSgrtNormal, sgkftYDIlacYDSgrtNormalIcerikIade,
    sgkftYDIlacYDSgrtNormalMevzuatIade, sgkftYDIlacYDSgrtKanUrunu,
    sgkftYDIlacYDSgrtKanUrunuIcerikIade, sgkftYDIlacYDSgrtKanUrunuMevzuatIade,
    sgkftGecKorumaKanunu, sgkftGecKorumaKanunuIcerikIade, sgkftGecKorumaKanunuMevzuatIade
};
Q_ENUM_NS(TSGKFaturaTuru)

// --- Issued invoices, electronic documents and wholesalers ---

// kind of an issued invoice: to a person or to an institution. Stored in
// CKBHAREKET.OWNER_RESMI_FATURA_TIPI, RESMI_FATURA.FIS_TIPI.
enum TResmiFaturaTipi : int {
    rftipHepsi, rftipSahis, rftipKurum
};
Q_ENUM_NS(TResmiFaturaTipi)

// kind of an institution invoice. Stored in RESMI_FATURA.KURUM_TIPI.
enum TResmiFaturaKurumTipi : int {
    rfktipHepsi, rfktipSgk, rfktipCetas, rfktipMedical, rfktipGkk, rfktipSgkManuel,
    rfktipSgkOptik
};
Q_ENUM_NS(TResmiFaturaKurumTipi)

// kind of electronic document of an invoice. Stored in FATURA.EBELGE_TIPI,
// RESMI_FATURA.EBELGE_TIPI.
enum TEBelgeTipi : int {
    ebtEArsiv, ebtEFatura, ebtEArsivInternet, ebtDiger
};
Q_ENUM_NS(TEBelgeTipi)

// how an invoice is delivered: on paper or electronically. Stored in FATURA.EBELGE_GONDERIM_SEKLI,
// RESMI_FATURA.EBELGE_GONDERIM_SEKLI.
enum TEBelgeGonderimSekli : int {
    bgsKagit, bgsElektronik
};
Q_ENUM_NS(TEBelgeGonderimSekli)

// category of an electronic document in the e-document lists.
enum TEBelgeFaturaTipi : int {
    ebftIade, ebftSahis, ebftKurum, ebftSgk, ebftMedical, ebftGkk, ebftSgkManuel, ebftSgkOptik
};
Q_ENUM_NS(TEBelgeFaturaTipi)

// which e-invoice integrator the pharmacy uses, if any. Kept in the program parameters
// EFaturaKullanimTipi.
enum TEFaturaKullanimTipi : int {
    efktKullanilmayacak, efktDigitalPlanet, efktEFinans
};
Q_ENUM_NS(TEFaturaKullanimTipi)

// e-invoice scenario: basic or commercial invoice. Stored in CARIBASE.EFATURA_SENARYO,
// EBELGE.SENARYO; kept in the program parameters EFaturaSenaryo.
enum TEFaturaSenaryo : int {
    efsTemelFatura, efsTicariFatura
};
Q_ENUM_NS(TEFaturaSenaryo)

// invoice type on the tax authority's e-archive portal: sale or return.
enum TPortalFaturaTipi : int {
    pftSatis, pftIade
};
Q_ENUM_NS(TPortalFaturaTipi)

// source of an imported wholesaler invoice: the web service, a return file, an approved return.
enum TDepoFaturaAktarimTipi : int {
    dfatWebServisten, dfatIadeDosyadan, dfatOnaylanmisIade
};
Q_ENUM_NS(TDepoFaturaAktarimTipi)

// wholesaler (or other supplier) whose electronic invoices the system downloads; the set type
// TCalisilacakEczaDepolari holds several of them. Stored in EFATURA.FIRMA_ID; kept in the pharmacy
// parameters, as the set of wholesalers the pharmacy works with.
enum TCalisilacakEczaDepo : int {
    cedHepsi, cedAllianceHealthcare, cedIzmirEczaKoop, cedIstanbulEczaKoop, cedBursaEczaKoop,
    cedSelcukEcza, cedGalenosEcza, cedDilekEcza, cedAnadolumedEcza, cedVetIsEcza, cedNevzatEcza,
    cedVetilpaEcza, cedLoreal, cedCinarEcza, cedYusufpasaEcza, cedMeltemEcza, cedLokmanEcza,
    cedBoyutEcza, cedAsyaEcza, cedMelisEcza, cedDempaEcza, cedBirlikEcza, cedYeniEcza,
    cedAlsatEcza, cedAsEcza, cedEminEcza, cedHasekiEcza, cedSeeayPharmaEcza, cedAfyonEcza,
    cedZirveEcza, cedDuruEcza, cedIpekEcza, cedSaglikEcza, cedDundarEcza, cedPrestijEcza,
    cedDamlaEcza, cedMustafaBaharEcza, cedGurcanEcza, cedNazliEcza, cedOksijenEcza,
    cedMarmaraEcza, cedOrjinEcza, cedFatihEcza, cedDuruItriyatEcza, cedBeyhekimEcza,
    cedEgasEcza, cedVelicEcza, cedDoganlarEcza, cedGuneyEcza, cedYediTepeEcza, cedBahselEcza,
    cedAtaseverEcza, cedBaharEcza, cedAfyonSifaEcza, cedAnakentEcza, cedDengeEcza, cedRadEcza,
    cedUpronEcza, cedYeniGalenosEcza, cedYeniYasetEcza, cedAvantajEcza, cedAnkapharmaEcza,
    cedPharmedicaEcza, cedDirilisEcza, cedBerenMedikal, cedAnadoluEcza, cedGempaItriyat,
    cedGekSepeti, cedAnadoluItriyat, cedGuneyEczaYeni, cedYeniDogan, cedSancakEcza,
    cedBaskentGrup, cedSentezEcza, cedImsEcza, cedIdealEcza, cedCamEcza, cedImajEcza,
    cedDoraEcza, cedAkinciEcza, cedOptikSaglik, cedAkvitaEcza, cedSimgeEcza, cedOzunteks
};
Q_ENUM_NS(TCalisilacakEczaDepo)

// branch of one wholesaler.
enum TGalenosEczaDepo : int {
    gedHepsi, gedIstanbul, gedMarmara, gedAnkara, gedAri, gedYaset
};
Q_ENUM_NS(TGalenosEczaDepo)

// branch of one wholesaler.
enum TNevzatEczaDepo : int {
    nedHepsi, nedAnkara, nedSamsun, nedAntalya, nedMersin, nedTrabzon, nedErzurum
};
Q_ENUM_NS(TNevzatEczaDepo)

// branch of one wholesaler.
enum TYusufPasaDepo : int {
    ypedHepsi, ypedAksaray, ypedKadikoy, ypedCorlu, ypedSerra
};
Q_ENUM_NS(TYusufPasaDepo)

// --- Drug tracking, messages and sharing ---

// state of a pack as the drug-tracking system reports it; the captions are the texts shown.
enum TItsDurumTipi : int {
    ItsdtHepsi, ItsdtUrunUzerineKayitliDegil, ItsdtUrunSistemimizdeKayitliDegil,
    ItsdtUrunSatisiYasak, ItsdtUrunEczaneTarafindanSatilmis, ItsdtUrunSonKullanmaTarihiGecmis,
    ItsdtUrunUzerinizeKayitli
};
Q_ENUM_NS(TItsDurumTipi)

// when retail sales are notified to the drug-tracking system. Kept in the pharmacy parameters
// PerIslemSekli.
enum TPerOtoBildir : int {
    pobHepsi, pobManuelBildir, pobKapanistaBildir, pobAcilistaBildir, pobIslemSirasindaBilgir
};
Q_ENUM_NS(TPerOtoBildir)

// SMS gateway provider. Kept in the program parameters SMS_FirmaID.
enum TSmsFirmaTipi : int {
    smsHepsi, smsMobilDev, smsMobilisim
};
Q_ENUM_NS(TSmsFirmaTipi)

// state of an SMS report row: none, waiting, sent, not delivered. Stored in SMS_REPORT.DURUM.
enum TSmsDurum : int {
    sdNone, sdBeklemede, sdGonderildi, sdIletilmedi
};
Q_ENUM_NS(TSmsDurum)

// which mobile number of a card an SMS goes to.
enum TGonderilecekNumaraTipi : int {
    GntHepsi, GntCepTelefonu1, GntCepTelefonu2
};
Q_ENUM_NS(TGonderilecekNumaraTipi)

// kind of a queued sharing item: text or file. Stored in SHARING_ITEMS.MESSAGE_TYPE.
enum TPaylasimMessageType : int {
    pmtText, pmtFile
};
Q_ENUM_NS(TPaylasimMessageType)

// state of a queued sharing item: waiting, sent, not sent. Stored in SHARING_ITEMS.MESSAGE_STATE.
enum TPaylasimMessageState : int {
    msBekliyor, msGonderildi, msGonderilmedi
};
Q_ENUM_NS(TPaylasimMessageState)

// sharing application of a sharing item. Stored in SHARING_APPS.APP_CODE.
enum TPaylasimSharingAppCode : int {
    psaNone, psaWhatsapp, psaTelegram
};
Q_ENUM_NS(TPaylasimSharingAppCode)

// message identifier of the Medula pipe record.
enum TMessageIdTypes : int {
    midNone, midLoadRecete, midCloseRecete, midRefreshRecete, midLoadPerakende
};
Q_ENUM_NS(TMessageIdTypes)

// --- System, logs and screens ---

// result of the connection and schema checks; the captions are the messages shown.
enum TDBConnectionResult : int {
    dbcrAll, dbcrNone, dbcrOk, dbcrConfigurationNotFound, dbcrErrorInConfiguration,
    dbcrServerCannotBeFound, dbcrDatabaseCannotBeFound, dbcrDatabaseSchemaCannotBeFound,
    dbcrDatabaseSchemaValid, dbcrDatabaseSchemaOutOfDate, dbcrDatabaseObjectsCreateFailed,
    dbcrLoginFailed, dbcrUnknown, dbcrDatabaseVersionOlder, dbcrDatabaseVersionNewer,
    dbcrDatabaseVersionCompatible, dbcrDatabaseFound, dbcrDatabaseRestored
};
Q_ENUM_NS(TDBConnectionResult)

// kind of a line of a result log: none, success, error, warning.
enum TLogType : int {
    ltNone, ltSuccess, ltError, ltWarning
};
Q_ENUM_NS(TLogType)

// action recorded in the user log. Stored in USER_LOG.ACTION_TYPE.
enum TLogActionType : int {
    latHepsi, latInsert, latUpdate, latDelete
};
Q_ENUM_NS(TLogActionType)

// result recorded for a row of the official price-list import log. Stored in IEGM_LOG.HATA_KODU.
enum TIegmLogErrType : int {
    let, letInsert
};
Q_ENUM_NS(TIegmLogErrType)

// action of a permission check: new, edit, delete, view, print.
enum TYetkiAksiyonTipi : int {
    yatHepsi, yatYeni, yatDuzelt, yatSil, yatGoruntule, yatYazdir
};
Q_ENUM_NS(TYetkiAksiyonTipi)

// when the automatic backup runs: at program entry or at program exit. Kept in the program
// parameters YedekSekli.
enum TYedekSekli : int {
    ysklHepsi, ysklProgGiris, ysklProgCikis
};
Q_ENUM_NS(TYedekSekli)

// printer-warning behaviour before printing. Kept in the program parameters YaziciUyarisi.
enum TYazUyariGelsin : int {
    yugHepsi, yugYazUyariGelsin, yugYazGonder, yugYazGonderme
};
Q_ENUM_NS(TYazUyariGelsin)

// how a window is shown: not at all, non-modal, modal.
enum TFormShowKind : int {
    fskNone, fskNormal, fskModal
};
Q_ENUM_NS(TFormShowKind)

// how a search text is matched in a search field.
enum TEntitySearchType : int {
    estNone, estStartsWith, estContains, estEndsWith, estEquals
};
Q_ENUM_NS(TEntitySearchType)

// which column a patient search uses: none, first name, surname, identity number.
enum TEntitySearchColumn : int {
    escNone, escAdi, escSoyadi, escTcKimlik
};
Q_ENUM_NS(TEntitySearchColumn)

// page of the social-security screen.
enum TSgkActivePage : int {
    sapNone, sapKarekodIslemleri, sapReceteListesi, sapReceteListesiGunluk, sapReceteDetay,
    sapManuelReceteGiris, sapReceteSorgulama, sapIlacSorgu, sapIlacBilgisi, sapEReceteSorgu,
    sapUtsIslemleri
};
Q_ENUM_NS(TSgkActivePage)

// page of the private-insurer card portal screen.
enum TSenCardActivePage : int {
    scapNone, scapSigortaSirketSecimi, scapSigortaliArama, scapReceteBilgileri,
    scapTaniDoktorBilgileri, scapIlacBilgileri
};
Q_ENUM_NS(TSenCardActivePage)

// ---------------------------------------------------------------------------
// Filter, order and list-kind choices of the list and report screens (not stored in tables)
// ---------------------------------------------------------------------------

// --- General filters ---

// active or passive cards.
enum TDurumTipi : int {
    dtipHepsi, dtipAktif, dtipPasif
};
Q_ENUM_NS(TDurumTipi)

// products with or without quantity on hand.
enum TMevcutTipi : int {
    mevtHepsi, mevtOlan, mevtOlmayan
};
Q_ENUM_NS(TMevcutTipi)

// paid or unpaid documents.
enum TOdemeDurumu : int {
    odHepsi, odOdenmis, odOdenmemis
};
Q_ENUM_NS(TOdemeDurumu)

// with or without an invoice.
enum TFaturaTipi : int {
    ftipHepsi, ftipFaturasiz, ftipFaturali
};
Q_ENUM_NS(TFaturaTipi)

// yes or no.
enum TEvetHayir : int {
    ehtipHepsi, ehtipEvet, ehtipHayir
};
Q_ENUM_NS(TEvetHayir)

// taken or not taken.
enum TAlinanAlinmayan : int {
    aatipHepsi, aatipAlinanlar, aatipAlinmayanlar
};
Q_ENUM_NS(TAlinanAlinmayan)

// empty or non-empty values.
enum TKriterTipi : int {
    ktHepsi, ktEmpty, ktNotEmpty
};
Q_ENUM_NS(TKriterTipi)

// reimbursement state of a product in the official price list: reimbursed or not.
enum TIEGMTipi : int {
    IEGMHepsi, IEGMOdenir, IEGMOdenmez
};
Q_ENUM_NS(TIEGMTipi)

// detailed or normal list.
enum TRaporListeTipi : int {
    rltDetay, rltNormal
};
Q_ENUM_NS(TRaporListeTipi)

// detailed or single-line list.
enum TRaporlarGenelListeTipi : int {
    rgltDetay, rgltNormal
};
Q_ENUM_NS(TRaporlarGenelListeTipi)

// --- Prescriptions, patients and institutions ---

// normal or electronic prescriptions.
enum TSGKReceteTuru : int {
    rsgkturHepsi, rsgkturNormal, rsgkturERecete
};
Q_ENUM_NS(TSGKReceteTuru)

// finalised or not finalised prescriptions.
enum TSGKOnayAlinmis : int {
    rsgkoHepsi, rsgkoOnayliRecete, rsgkoOnaysizRecete
};
Q_ENUM_NS(TSGKOnayAlinmis)

// prescriptions taken over or not taken over.
enum TITSOnayAlinmis : int {
    ritsHepsi, ritsAlinanRecete, ritsAlinmayanRecete
};
Q_ENUM_NS(TITSOnayAlinmis)

// which date a private-prescription list filters on.
enum TOzelReceteTarihTipi : int {
    orttKayitTarihi, orttReceteTarihi
};
Q_ENUM_NS(TOzelReceteTarihTipi)

// patient groups of the prescription reports.
enum TRecRaporHastaTipi : int {
    rrhtHepsi, rrhtCalisan, rrhtEmekli, rrhtRaporlu, rrhtYatan, rrhtDiger
};
Q_ENUM_NS(TRecRaporHastaTipi)

// order of the institution prescription report.
enum TRecRaporKurumRecSiralamaTipi : int {
    rrkrstHepsi, rrkrstTariheGore, rrkrstKurumaGore
};
Q_ENUM_NS(TRecRaporKurumRecSiralamaTipi)

// prescription kinds of the controlled-prescription report.
enum TReceteRaporKymtRecetelerReceteTipi : int {
    rrtHepsi, rrtYesil, rrtKirmizi, rrtMor, rrtTuruncu, rrtReceteIleSatisiZorunlu,
    rrtMuayeneKatilimPayi
};
Q_ENUM_NS(TReceteRaporKymtRecetelerReceteTipi)

// patients whose report follow-up was done or not.
enum THastaRaporTakibi : int {
    hrtHepsi, hrtYapilanlar, hrtYapilmayanlar
};
Q_ENUM_NS(THastaRaporTakibi)

// order of the owed-drug patient list.
enum TBorcluHastaSiralamaTipi : int {
    bhstHepsi, bhstIslemTarihi, bhstAdedeGoreArtan, bhstAdedeGoreAzalan, bhstUrunAdina,
    bhstTutaraGoreArtan, bhstTutaraGoreAzalan, bhstHastaAdina
};
Q_ENUM_NS(TBorcluHastaSiralamaTipi)

// source of the medicine end dates: reported prescriptions or patient-card entries.
enum TStokRaporBitimSuresiHareketTipi : int {
    srbshtHepsi, srbshtRaporluReceteler, srbshtHastaKartiGirisler
};
Q_ENUM_NS(TStokRaporBitimSuresiHareketTipi)

// patients who came or did not come by the end date.
enum TStokRaporBitimSuresiHastaDurumTipi : int {
    srbshdtHepsi, srbshdtGelenler, srbshdtGelmeyenler
};
Q_ENUM_NS(TStokRaporBitimSuresiHastaDurumTipi)

// order of the end-date report.
enum TStokRaporBitimSuresiSiralamaTipi : int {
    srbsstUrunAdinaGore, srbsstBitimTarihineGore, srbsstHastaAdiSoyadinaGore
};
Q_ENUM_NS(TStokRaporBitimSuresiSiralamaTipi)

// prescription requirement filter of a product-list report.
enum TTzilReceteTipi : int {
    tzilrtHepsi, tzilrtReceteIleSatisZorunlu, tzilrtYesil, tzilrtKirmizi, tzilrtMor,
    tzilrtTuruncu
};
Q_ENUM_NS(TTzilReceteTipi)

// sale channel filter of the same report.
enum TTzilIslemYeri : int {
    tzilHepsi, tzilPerakendeSatis, tzilReceteliSatis
};
Q_ENUM_NS(TTzilIslemYeri)

// --- Current accounts, invoices and cash ---

// paid or unpaid invoices in the account invoice list.
enum TCariRaporFaturalarListesiOdemeTuru : int {
    crfodHepsi, crfodOdenenler, crfodOdenmeyenler
};
Q_ENUM_NS(TCariRaporFaturalarListesiOdemeTuru)

// which date the account invoice list filters on.
enum TCariRaporFaturalarListesiTarihTuru : int {
    crfttHepsi, crfttFaturaTarihineGore, crfttOrtalamaVade, crfttVadeTarihineGore
};
Q_ENUM_NS(TCariRaporFaturalarListesiTarihTuru)

// invoices or due dates.
enum TCariRaporFaturalarListesiListeTipi : int {
    crfltHepsi, crfltFaturalar, crfltVadeler
};
Q_ENUM_NS(TCariRaporFaturalarListesiListeTipi)

// open or closed account movements.
enum TCariRaporHareketListesiAcikKapali : int {
    crhitakHepsi, crhitakAcik, crhitakKapali
};
Q_ENUM_NS(TCariRaporHareketListesiAcikKapali)

// order of the account movement list.
enum TCariRaporHareketListesiSiralamaTipi : int {
    crhstIslemTarihi, crhstVadeTarihi
};
Q_ENUM_NS(TCariRaporHareketListesiSiralamaTipi)

// cards with or without credit sales.
enum TCariRaporVeresiyeTipi : int {
    crvtHepsi, crvtVeresiyeVerilen, crvtVeresiyeVerilmeyen
};
Q_ENUM_NS(TCariRaporVeresiyeTipi)

// balance side of the account balance list.
enum TCariRaporBakiyeTipi : int {
    crbtHepsi, crbtBorc, crbtAlacak, crbtKapali
};
Q_ENUM_NS(TCariRaporBakiyeTipi)

// order of the issued-invoice list.
enum TKesilenFaturalarSiralamaTipi : int {
    kfftHesapUnvani, kfftFaturaNo
};
Q_ENUM_NS(TKesilenFaturalarSiralamaTipi)

// kind filter of the issued-invoice list.
enum TKesilenFaturalarFaturaTipi : int {
    kfftHepsi, kfftSahis, kfftIade, kfftKurum
};
Q_ENUM_NS(TKesilenFaturalarFaturaTipi)

// list kind of the cash-desk report.
enum TKasaRaporListeTipi : int {
    krltNormalListe, krltPerakendeSatis, krltReceteliSatis, krltNakitTahsilat, krltNakitOdeme,
    krltKrediliSatis, krltVeresiyeSatis, krltIskontoGiris, krltSatisIade, krltKrediliTahsilat,
    krltKrediliOdeme
};
Q_ENUM_NS(TKasaRaporListeTipi)

// which cards address labels are printed for.
enum TEtiketBasimTipi : int {
    ebtCari, ebtKurum, ebtDoktor
};
Q_ENUM_NS(TEtiketBasimTipi)

// --- Stock reports ---

// products with or without quantity on hand.
enum TKullaniciRaporStokMevcudu : int {
    krsmHepsi, krsmOlanlar, krsmOlmayanlar
};
Q_ENUM_NS(TKullaniciRaporStokMevcudu)

// order of the list of products without movements.
enum THareketGormeyenUrunlerSiralamaTipi : int {
    HgustUrunAdinaGore, HgustBarkodaGore, HgustFirmayaGore, HgustUrunGrubunaGore,
    HgustMiktaraGoreArtan, HgustMiktaraGoreAzalan
};
Q_ENUM_NS(THareketGormeyenUrunlerSiralamaTipi)

// price-change state filter.
enum TStokRaporZamAlanFiyatDurumTipi : int {
    zfdtHepsi, zfdtZamAlanlar, zfdtZararEdenler, zfdtZamAlmayanlar, zfdtFiyatDegisecekler
};
Q_ENUM_NS(TStokRaporZamAlanFiyatDurumTipi)

// order of the single-product movement list.
enum TStokRaporHareketTekKalemListeTipi : int {
    tkltUrunAdi, tkltGireneGoreArtan, tkltGireneGoreAzalan, tkltCikanaGoreArtan,
    tkltCikanaGoreAzalan
};
Q_ENUM_NS(TStokRaporHareketTekKalemListeTipi)

// last state of serial numbers.
enum TStokRaporSeriSonDurumTipi : int {
    ssdtHepsi, ssdtIrsaliyeGiris, ssdtTakasGiris, ssdtHizliStokGiris, ssdtSatisIadeGiris,
    ssdtPerakendeCikis, ssdtReceteCikis, ssdtTakasCikis, ssdtHizliStokCikis, ssdtAlisIadeCikis,
    ssdtMiadDolanCikis, ssdtBorcIlacCikis, ssdtEldekiler, ssdtCikanlar
};
Q_ENUM_NS(TStokRaporSeriSonDurumTipi)

// last state of serial numbers for drug-tracking lists.
enum TStokSeriSonDurumTipiITS : int {
    ssdtITSHepsi, ssdtITSIrsaliyeGiris, ssdtITSTakasGiris, ssdtITSHizliStokGiris,
    ssdtITSSatisIadeGiris, ssdtITSPerakendeCikis, ssdtITSReceteCikis, ssdtITSTakasCikis,
    ssdtITSAlisIadeCikis, ssdtITSMiadDolanCikis
};
Q_ENUM_NS(TStokSeriSonDurumTipiITS)

// how the serial numbers on hand came in.
enum TStokEldekiSonDurumTipi : int {
    sedtITSHepsi, sedtITSIrsaliyeGiris, sedtITSTakasGiris, sedtITSHizliStokGiris,
    sedtITSSatisIadeGiris
};
Q_ENUM_NS(TStokEldekiSonDurumTipi)

// sale channel of the sales profitability report.
enum TStokRaporSatisKarlilikIslemYeri : int {
    skiyHepsi, skiyPerakendeSatis, skiyReceteliSatis
};
Q_ENUM_NS(TStokRaporSatisKarlilikIslemYeri)

// order of the sales profitability report.
enum TStokRaporSatisKarlilikSiralamaTipi : int {
    skstIslemTarihi, skstIslemYeri, skstUrunAdi
};
Q_ENUM_NS(TStokRaporSatisKarlilikSiralamaTipi)

// cost basis of the sales profitability report.
enum TStokRaporSatisKarlilikMaliyetTuru : int {
    skmtSonAlisFiyat, skmtOrtalama
};
Q_ENUM_NS(TStokRaporSatisKarlilikMaliyetTuru)

// sale price basis of the inventory report.
enum TEnvanterRaporFiyatTuru : int {
    erftAktifSatisFiyat, erftEnvanterTarihindekiSatisFiyat
};
Q_ENUM_NS(TEnvanterRaporFiyatTuru)

// order of the inventory report.
enum TEnvanterRaporSiralamaTipi : int {
    erstUrunAdi, erstUrunGrubuVeUrunAdi, erstFirmaAdiUrunAdi
};
Q_ENUM_NS(TEnvanterRaporSiralamaTipi)

// cost basis of the inventory report.
enum TEnvanterRaporMaliyetTuru : int {
    ermtOrtalama, ermtSatisFiyati, ermtSonAlisFiyati, ermtSatisFiyatiMaliyetHaric
};
Q_ENUM_NS(TEnvanterRaporMaliyetTuru)

// query kind of the drug-tracking movement report.
enum TItsHareketRaporSorguTipi : int {
    IhrstSatis, IhrstStok
};
Q_ENUM_NS(TItsHareketRaporSorguTipi)

// detailed or normal swap list.
enum TStokRaporTakaslarListesiListeTipi : int {
    srtlsltDetay, srtlsltNormal
};
Q_ENUM_NS(TStokRaporTakaslarListesiListeTipi)

// order of the swap list.
enum TStokRaporTakaslarListesiSiralamaTipi : int {
    srtlstTariheGore, srtlstUrunIsmeGore, srtlstHesapUnvaninaGore
};
Q_ENUM_NS(TStokRaporTakaslarListesiSiralamaTipi)

// detailed or single-line purchase-invoice list.
enum TStokRaporAlisFaturaListeTipi : int {
    srafltDetay, srafltNormal
};
Q_ENUM_NS(TStokRaporAlisFaturaListeTipi)

// order of the product list.
enum TStokRaporSiralamaTipi : int {
    srstHepsi, srstAdinaGore, srstBarkodunaGore, srstKarOraninaGore, srstFirmasinaGore,
    srstUrunGrubunaGore, srstFarmasotikSeklineGore, srstFarmasotikFormunaGore,
    srstFarmaKolojikGrubunaGore, srstKullanimSeklineGore, srstMiktaraGoreArtan,
    srstMiktaraGoreAzalan, srstYerineGore
};
Q_ENUM_NS(TStokRaporSiralamaTipi)

// list kind of the stock movement report.
enum TStokHareketRaporListeTipi : int {
    shltDetay, shltNormal, shltTekKalem
};
Q_ENUM_NS(TStokHareketRaporListeTipi)

// order of the stock movement report.
enum TStokHareketRaporSiralamaTipi : int {
    shrstIslemTarihineGore, shrstAdedeGoreArtan, shrstAdedeGoreAzalan, shrstUrunAdinaGore,
    shrstTutaraGoreArtan, shrstTutaraGoreAzalan, shrstIslemTarihVeSaatineGore, shrstIslemIzahi
};
Q_ENUM_NS(TStokHareketRaporSiralamaTipi)

// order of the expiry report.
enum TStokRaporMiadSiralamaTipi : int {
    srmstUrunAdiVeMiadaGore, srmstUrunAdinaGore, srmstMiadaGore
};
Q_ENUM_NS(TStokRaporMiadSiralamaTipi)

// The meta-object compiler reads identifiers as ASCII only, so the values
// spelled with Turkish letters are declared with plain letters above and
// exposed under their Turkish spelling here.
#ifndef Q_MOC_RUN
inline constexpr TYuvarlamaTipi ytKüçük = ytKucuk;
inline constexpr TYuvarlamaTipi ytBüyük = ytBuyuk;
inline constexpr TGalenosEczaDepo gedİstanbul = gedIstanbul;
inline constexpr TGalenosEczaDepo gedArı = gedAri;
#endif

// ---------------------------------------------------------------------------
// Sets of enumeration values
// ---------------------------------------------------------------------------

// A set of values of one enumeration (ordinals below N).
template <typename E, std::size_t N = 128>
class TEnumSet {
public:
    TEnumSet() = default;
    TEnumSet(std::initializer_list<E> values)
    {
        for (const E v : values)
            Include(v);
    }

    void Include(E value)
    {
        if (inRange(value))
            m_bits.set(static_cast<std::size_t>(value));
    }
    void Exclude(E value)
    {
        if (inRange(value))
            m_bits.reset(static_cast<std::size_t>(value));
    }
    bool Contains(E value) const { return inRange(value) && m_bits.test(static_cast<std::size_t>(value)); }
    bool IsEmpty() const { return m_bits.none(); }
    int Count() const { return static_cast<int>(m_bits.count()); }
    void Clear() { m_bits.reset(); }

    // Members in ascending ordinal order.
    QList<E> Values() const
    {
        QList<E> result;
        for (std::size_t i = 0; i < N; ++i)
            if (m_bits.test(i))
                result.append(static_cast<E>(i));
        return result;
    }

    bool operator==(const TEnumSet &other) const = default;

private:
    static bool inRange(E value) { return static_cast<int>(value) >= 0 && static_cast<std::size_t>(value) < N; }
    std::bitset<N> m_bits;
};

using TCalisilacakEczaDepolari = TEnumSet<TCalisilacakEczaDepo>;

// One enumeration ordinal as an object: parameter models keep a set of values
// as a list of these, since their JSON form holds lists of objects, not sets.
class TEnumItem {
    Q_GADGET
    Q_PROPERTY(int Id MEMBER Id)
public:
    TEnumItem() = default;
    explicit TEnumItem(int id) : Id(id) {}
    qint32 Id = 0;
};

// ---------------------------------------------------------------------------
// Caption tables
// ---------------------------------------------------------------------------

// The captions of an enumeration, indexed by ordinal. Only enumerations with
// captions have a table; asking for another one does not compile.
template <typename E>
const QStringList &EnumCaptions()
{
    static_assert(sizeof(E) == 0, "this enumeration has no caption table");
    static const QStringList none;
    return none;
}

// The caption of one value; empty for an ordinal outside the table.
template <typename E>
QString EnumCaption(E value)
{
    const QStringList &captions = EnumCaptions<E>();
    const int i = static_cast<int>(value);
    return i >= 0 && i < captions.size() ? captions.at(i) : QString();
}

#define KALMORA_ENUM_CAPTIONS(E) template <> const QStringList &EnumCaptions<E>();
KALMORA_ENUM_CAPTIONS(TStokFisTipi)
KALMORA_ENUM_CAPTIONS(TStokHareketTipi)
KALMORA_ENUM_CAPTIONS(TStokTipi)
KALMORA_ENUM_CAPTIONS(TSeriMiadDurumTipi)
KALMORA_ENUM_CAPTIONS(TOkcState)
KALMORA_ENUM_CAPTIONS(TKdvDurumu)
KALMORA_ENUM_CAPTIONS(TTakasFiyatTipi)
KALMORA_ENUM_CAPTIONS(TPeriyot)
KALMORA_ENUM_CAPTIONS(TStokSeviyeUyariTipi)
KALMORA_ENUM_CAPTIONS(TOtomatikSiparisHazirlamaTipi)
KALMORA_ENUM_CAPTIONS(TBarkodOkumaTipi)
KALMORA_ENUM_CAPTIONS(TIrsKarHesTipi)
KALMORA_ENUM_CAPTIONS(TCKBTipi)
KALMORA_ENUM_CAPTIONS(TCKBHareketTipi)
KALMORA_ENUM_CAPTIONS(TCariHesapTipi)
KALMORA_ENUM_CAPTIONS(TCariSecimGrubu)
KALMORA_ENUM_CAPTIONS(TReceteTipi)
KALMORA_ENUM_CAPTIONS(TReceteHesapTipi)
KALMORA_ENUM_CAPTIONS(TRenkliReceteUyariTip)
KALMORA_ENUM_CAPTIONS(TReceteTuru)
KALMORA_ENUM_CAPTIONS(TReceteAltTuru)
KALMORA_ENUM_CAPTIONS(TReceteKapsamTuru)
KALMORA_ENUM_CAPTIONS(TRecHastaTipi)
KALMORA_ENUM_CAPTIONS(TYakinlik)
KALMORA_ENUM_CAPTIONS(TYuvarlamaTipi)
KALMORA_ENUM_CAPTIONS(THKPHesapSekli)
KALMORA_ENUM_CAPTIONS(TRecBilgiSirasi)
KALMORA_ENUM_CAPTIONS(TDokumHesapTipi)
KALMORA_ENUM_CAPTIONS(TRecKendisiMuadil)
KALMORA_ENUM_CAPTIONS(TRenkliReceteTuru)
KALMORA_ENUM_CAPTIONS(TYDSigortaTip)
KALMORA_ENUM_CAPTIONS(TMCKurumBilgisi)
KALMORA_ENUM_CAPTIONS(TSGKFaturaTuru)
KALMORA_ENUM_CAPTIONS(TEBelgeTipi)
KALMORA_ENUM_CAPTIONS(TEBelgeGonderimSekli)
KALMORA_ENUM_CAPTIONS(TEBelgeFaturaTipi)
KALMORA_ENUM_CAPTIONS(TEFaturaKullanimTipi)
KALMORA_ENUM_CAPTIONS(TEFaturaSenaryo)
KALMORA_ENUM_CAPTIONS(TCalisilacakEczaDepo)
KALMORA_ENUM_CAPTIONS(TGalenosEczaDepo)
KALMORA_ENUM_CAPTIONS(TNevzatEczaDepo)
KALMORA_ENUM_CAPTIONS(TYusufPasaDepo)
KALMORA_ENUM_CAPTIONS(TItsDurumTipi)
KALMORA_ENUM_CAPTIONS(TPerOtoBildir)
KALMORA_ENUM_CAPTIONS(TSmsFirmaTipi)
KALMORA_ENUM_CAPTIONS(TGonderilecekNumaraTipi)
KALMORA_ENUM_CAPTIONS(TDBConnectionResult)
KALMORA_ENUM_CAPTIONS(TLogActionType)
KALMORA_ENUM_CAPTIONS(TYedekSekli)
KALMORA_ENUM_CAPTIONS(TYazUyariGelsin)
KALMORA_ENUM_CAPTIONS(TEntitySearchType)
KALMORA_ENUM_CAPTIONS(TDurumTipi)
KALMORA_ENUM_CAPTIONS(TMevcutTipi)
KALMORA_ENUM_CAPTIONS(TOdemeDurumu)
KALMORA_ENUM_CAPTIONS(TFaturaTipi)
KALMORA_ENUM_CAPTIONS(TEvetHayir)
KALMORA_ENUM_CAPTIONS(TAlinanAlinmayan)
KALMORA_ENUM_CAPTIONS(TKriterTipi)
KALMORA_ENUM_CAPTIONS(TIEGMTipi)
KALMORA_ENUM_CAPTIONS(TRaporListeTipi)
KALMORA_ENUM_CAPTIONS(TRaporlarGenelListeTipi)
KALMORA_ENUM_CAPTIONS(TSGKReceteTuru)
KALMORA_ENUM_CAPTIONS(TSGKOnayAlinmis)
KALMORA_ENUM_CAPTIONS(TITSOnayAlinmis)
KALMORA_ENUM_CAPTIONS(TOzelReceteTarihTipi)
KALMORA_ENUM_CAPTIONS(TRecRaporHastaTipi)
KALMORA_ENUM_CAPTIONS(TRecRaporKurumRecSiralamaTipi)
KALMORA_ENUM_CAPTIONS(TReceteRaporKymtRecetelerReceteTipi)
KALMORA_ENUM_CAPTIONS(THastaRaporTakibi)
KALMORA_ENUM_CAPTIONS(TBorcluHastaSiralamaTipi)
KALMORA_ENUM_CAPTIONS(TStokRaporBitimSuresiHareketTipi)
KALMORA_ENUM_CAPTIONS(TStokRaporBitimSuresiHastaDurumTipi)
KALMORA_ENUM_CAPTIONS(TStokRaporBitimSuresiSiralamaTipi)
KALMORA_ENUM_CAPTIONS(TTzilReceteTipi)
KALMORA_ENUM_CAPTIONS(TTzilIslemYeri)
KALMORA_ENUM_CAPTIONS(TCariRaporFaturalarListesiOdemeTuru)
KALMORA_ENUM_CAPTIONS(TCariRaporFaturalarListesiTarihTuru)
KALMORA_ENUM_CAPTIONS(TCariRaporFaturalarListesiListeTipi)
KALMORA_ENUM_CAPTIONS(TCariRaporHareketListesiAcikKapali)
KALMORA_ENUM_CAPTIONS(TCariRaporHareketListesiSiralamaTipi)
KALMORA_ENUM_CAPTIONS(TCariRaporVeresiyeTipi)
KALMORA_ENUM_CAPTIONS(TCariRaporBakiyeTipi)
KALMORA_ENUM_CAPTIONS(TKesilenFaturalarSiralamaTipi)
KALMORA_ENUM_CAPTIONS(TKesilenFaturalarFaturaTipi)
KALMORA_ENUM_CAPTIONS(TEtiketBasimTipi)
KALMORA_ENUM_CAPTIONS(TKullaniciRaporStokMevcudu)
KALMORA_ENUM_CAPTIONS(THareketGormeyenUrunlerSiralamaTipi)
KALMORA_ENUM_CAPTIONS(TStokRaporZamAlanFiyatDurumTipi)
KALMORA_ENUM_CAPTIONS(TStokRaporHareketTekKalemListeTipi)
KALMORA_ENUM_CAPTIONS(TStokRaporSeriSonDurumTipi)
KALMORA_ENUM_CAPTIONS(TStokSeriSonDurumTipiITS)
KALMORA_ENUM_CAPTIONS(TStokEldekiSonDurumTipi)
KALMORA_ENUM_CAPTIONS(TStokRaporSatisKarlilikIslemYeri)
KALMORA_ENUM_CAPTIONS(TStokRaporSatisKarlilikSiralamaTipi)
KALMORA_ENUM_CAPTIONS(TStokRaporSatisKarlilikMaliyetTuru)
KALMORA_ENUM_CAPTIONS(TEnvanterRaporFiyatTuru)
KALMORA_ENUM_CAPTIONS(TEnvanterRaporSiralamaTipi)
KALMORA_ENUM_CAPTIONS(TEnvanterRaporMaliyetTuru)
KALMORA_ENUM_CAPTIONS(TItsHareketRaporSorguTipi)
KALMORA_ENUM_CAPTIONS(TStokRaporTakaslarListesiListeTipi)
KALMORA_ENUM_CAPTIONS(TStokRaporTakaslarListesiSiralamaTipi)
KALMORA_ENUM_CAPTIONS(TStokRaporAlisFaturaListeTipi)
KALMORA_ENUM_CAPTIONS(TStokRaporSiralamaTipi)
KALMORA_ENUM_CAPTIONS(TStokHareketRaporListeTipi)
KALMORA_ENUM_CAPTIONS(TStokHareketRaporSiralamaTipi)
KALMORA_ENUM_CAPTIONS(TStokRaporMiadSiralamaTipi)
#undef KALMORA_ENUM_CAPTIONS

// Social-security coverage code of each TReceteKapsamTuru value ("0" … "26").
const QStringList &ReceteKapsamTuruKodlari();
QString ReceteKapsamTuruKodu(TReceteKapsamTuru value);

// Insurer code that the MediClaim channel expects, per TMCKurumBilgisi value.
const QStringList &MCKurumBilgisiKodlari();
QString MCKurumBilgisiKodu(TMCKurumBilgisi value);

// Invoice-type code sent to the social-security service, per TSGKFaturaTuru value.
const QList<qint16> &SGKFaturaTuruKodlari();
qint16 SGKFaturaTuruKodu(TSGKFaturaTuru value);

// Turkish month names; AyAdi(1) is "Ocak", AyAdi(12) "Aralık", other numbers give an empty text.
const QStringList &AyAdlari();
QString AyAdi(int month);

// The texts by which an issued invoice recognises its four kinds of account
// movement, indexed 0 to 3: none, invoice amount, participation share, examination fee.
const QStringList &ResmiFaturaCariHareketMetinleri();

// ---------------------------------------------------------------------------
// Caption registry
// ---------------------------------------------------------------------------

using TEnumCaptionMap = QMap<int, QString>;
using TGlobalEnumList = QHash<QString, TEnumCaptionMap>;

// Type name (for example "TStokFisTipi") -> ordinal -> caption, for the
// document and prescription enumerations that datasets show by caption.
const TGlobalEnumList &GlobalEnumList();

// The registered caption; never raises. An unknown ordinal or an unregistered
// type gives a text that names what was not found.
QString GetEnumCaption(const QString &typeName, int ordinal);

// Program-wide name=value list where screens publish the card or product in
// focus ("ActiveStokID", "ActiveCariID", "ActiveHastaID", …) for the context
// menus and quick actions of other screens. Values are texts.
TBStringList &GlobalContextList();

// ---------------------------------------------------------------------------
// Working folders
// ---------------------------------------------------------------------------

// "temp/xml/" and "download/" under the program's data folder, with a trailing
// separator. Empty until InitApplicationPaths ran.
QString TempXmlPath();
QString DownloadPath();

// Computes both folders under programDir (the program's data folder when
// empty) and creates them with any missing parents. The paths are set even
// when a folder cannot be created; then the result is false and *error holds
// the reason. Called once at start; tests call it with a temporary folder.
bool InitApplicationPaths(const QString &programDir = QString(), QString *error = nullptr);

// Set by the main window while the L'Oréal product list is loaded; read by
// its insert, update and delete hooks.
extern bool LorealUrunListesiYuklu;

} // namespace ApplicationConsts

Q_DECLARE_METATYPE(ApplicationConsts::TEnumItem)

using namespace ApplicationConsts;
