/*
 * Declares the pharmacy's settings model and the two kinds of account it holds as lists. Each
 * class writes its stored fields once, as a macro list, and that list is expanded twice: in the
 * class to declare the members, and in ParametreClass to describe them. The model stores ids of
 * its default records; the matching entity pointers stand beside the list and are filled at load.
 * Whether the model frees those entities depends on TakeExternals, which moves them into
 * FExternals. GetMCKurum and GetEfatDepo search the account lists by the enum value kept in each
 * item's Id.
 */
#pragma once

#include "data/ParametreModel.h"

#include <memory>
#include <vector>

// These classes are used here only as pointer types, so their names are enough. Code that reads
// through DefEczDepo or its neighbours must include the entity's own header.
class TCari;
class TDoktor;
class TKurum;
class TStokUrunGrubu;
namespace kalmora::orm {
// Enough to declare the owning list, but not to destroy it: deleting through unique_ptr needs the
// complete class, which is why the model's constructor and destructor are only declared below.
class Entity;
}

// A MediClaim insurer account.
class TMCSigorta {
public:
// One row for each stored field: type, member name, and the form control that edits it. The third
// argument is empty here, so no control is named. SECRET marks the password so that an expansion
// can treat it differently from PLAIN fields; a new credential belongs under SECRET too. Each row
// but the last ends in a backslash. A line comment inside the list would swallow the rows after
// it, because continued lines are joined before comments are removed.
#define KALMORA_MC_SIGORTA(PLAIN, SECRET) \
    PLAIN(int, Id, )                      \
    PLAIN(QString, KullaniciAdi, )        \
    SECRET(QString, KullaniciSifresi, )

    // Declares Id, KullaniciAdi and KullaniciSifresi, the members the constructor fills; they are
    // written nowhere else in the class. A member added by hand instead of through the list would
    // work in memory but be absent from the description.
    KALMORA_PARAMETRE_FIELDS(KALMORA_MC_SIGORTA)

    TMCSigorta() = default;
    // Takes the insurer as an enum value but keeps it in an int, the form in which GetMCKurum
    // compares it. The three arguments cover the whole field list, so a field added to the list
    // also needs a decision here.
    TMCSigorta(TMCKurumBilgisi aKurum, const QString &aKullaniciAdi, const QString &aKullaniciSifresi);

    // Belongs to the class and not to an object: it describes the fields built from the same list
    // as the members, so the two stay in step when a row is added or removed.
    static const TParametreClass &ParametreClass();
};

// The e-invoice account at one wholesaler (the item class TEFaturaDepo of
// the stored form; the entity class of that name is another thing).
class TEczaneEFaturaDepo {
public:
// Id holds the TCalisilacakEczaDepo value of the wholesaler as an int, and GetEfatDepo searches by
// it. The three depot enums and HedefV2 are fields of each account, whichever wholesaler it is
// for, so code must look at Id before it gives them a meaning. No row names a form control.
#define KALMORA_ECZANE_EFATURA_DEPO(PLAIN, SECRET) \
    PLAIN(int, Id, )                               \
    PLAIN(QString, EczaneKodu, )                   \
    PLAIN(QString, KullaniciAdi, )                 \
    SECRET(QString, KullaniciSifresi, )            \
    PLAIN(QString, DosyaYolu, )                    \
    PLAIN(TGalenosEczaDepo, DepoGalenos, )         \
    PLAIN(TNevzatEczaDepo, DepoNevzat, )           \
    PLAIN(TYusufPasaDepo, DepoYusufPasa, )         \
    PLAIN(bool, HedefV2, )

    // Turns the nine rows into members. The item is held by value in the model's EFatDepo list, so
    // changing a copy of it does not change the settings; GetEfatDepo returns a pointer to the
    // stored item for that purpose.
    KALMORA_PARAMETRE_FIELDS(KALMORA_ECZANE_EFATURA_DEPO)

    TEczaneEFaturaDepo() = default;
    // Fills the first five of the nine fields. DepoGalenos, DepoNevzat, DepoYusufPasa and HedefV2
    // are not among the arguments and keep the values their declarations give them, so a caller
    // that needs them sets them afterwards.
    TEczaneEFaturaDepo(TCalisilacakEczaDepo aDepo, const QString &aEczaneKodu, const QString &aKullaniciAdi,
                       const QString &aKullaniciSifresi, const QString &aDosyaYolu);

    // Describes the account from the same list that declares its members, just as TMCSigorta does
    // for its own.
    static const TParametreClass &ParametreClass();
};

// The pharmacy-wide settings; stored as JSON in PARAMETRE under "TEczaneParametreleri".
class TEczaneParametreleri {
public:
// The third argument names the editing control and cannot be derived from the field: Kdv1 goes
// with sedKdv0 and so on up to Kdv7 with sedKdv6, BankaPosAdi1 with edtBankaAdi1, and some check
// boxes begin with chck instead of chk. Copy the name exactly when moving a row. An empty argument
// marks a field without a control, such as the ids of the default records. The bank settings are
// five numbered groups of four fields, so a change to one group usually has to be repeated in the
// others.
#define KALMORA_ECZANE_PARAMETRELERI(PLAIN, SECRET) \
    PLAIN(QString, EczaneAdi, edtEczaneAdi)                                                             \
    PLAIN(QString, EczaciAdi, edtEczaciAdi)                                                             \
    PLAIN(QString, EczaciSoyadi, edtEczaciSAdi)                                                         \
    PLAIN(QString, SorumluMudurAdi, edtSMudurAdi)                                                       \
    PLAIN(QString, SorumluMudurSoyadi, edtSMudurSAdi)                                                   \
    PLAIN(QString, TicaretSicilNo, edtTicaretSicilNo)                                                   \
    PLAIN(QString, MersisNo, edtMersisNo)                                                               \
    PLAIN(QString, TCKimlikNo, edtTCKimlikNo)                                                           \
    PLAIN(QString, VerDairesi, edtVerDairesi)                                                           \
    PLAIN(QString, VerNosu, edtVerNosu)                                                                 \
    PLAIN(QString, Adres1, edtAdres1)                                                                   \
    PLAIN(QString, Adres2, edtAdres2)                                                                   \
    PLAIN(QString, Ilce, edtIlce)                                                                       \
    PLAIN(QString, Il, edtIl)                                                                           \
    PLAIN(QString, PostaKodu, edtPostaKodu)                                                             \
    PLAIN(QString, Telefon1, edtTelefon1)                                                               \
    PLAIN(QString, Telefon2, edtTelefon2)                                                               \
    PLAIN(QString, Modem, edtModem)                                                                     \
    PLAIN(QString, Fax, edtFax)                                                                         \
    PLAIN(QString, EMail, edtEMail)                                                                     \
    PLAIN(QString, Web, edtWeb)                                                                         \
    PLAIN(bool, KrmIskUrunden, gbxKrmIskUrunden)                                                        \
    PLAIN(int, MuadilOrani, sedMuadilOrani)                                                             \
    PLAIN(int, IrsRuhKont, sedIrsRuhKont)                                                               \
    PLAIN(bool, RafTakip, chkRafTakip)                                                                  \
    PLAIN(bool, LogFile, chkLogFile)                                                                    \
    PLAIN(bool, ResimTakip, chkResimTakip)                                                              \
    PLAIN(bool, ButceUygulamaTakibi, chkButceUygulamaTakibi)                                            \
    PLAIN(bool, RapIlacTakibi, chkRapIlacTakibi)                                                        \
    PLAIN(bool, RecSeriProtoNo, chkRecSeriProtoNo)                                                      \
    PLAIN(bool, SatistaYanindaVerKontrolu, chkSatistaYanindaVerKontrolu)                                \
    PLAIN(bool, KapCekKasaRapOlmasin, chkKapCekKasaRapOlmasin)                                          \
    PLAIN(bool, CariKrediUyarisi, chkCariKrediUyarisi)                                                  \
    PLAIN(bool, PerIskonto, chkPerIskonto)                                                              \
    PLAIN(bool, PerMiadDolan, chkPerMiadDolan)                                                          \
    PLAIN(bool, BorcMiadDolan, chkBorcMiadDolan)                                                        \
    PLAIN(bool, PerKullanici, chkPerKullanici)                                                          \
    PLAIN(bool, RecSatisZorunlu, chkRecSatisZorunlu)                                                    \
    PLAIN(bool, YakinMiadliSeriVarmi, chkYakinMiadliSeriVarmi)                                          \
    PLAIN(bool, TeslimCariTanimla, chkTeslimCariTanimla)                                                \
    PLAIN(bool, SeciliKolonaGoreAra, chkSeciliKolonaGoreAra)                                            \
    PLAIN(bool, PerakendeAntibiyotikUyarma, chkPerakendeAntibiyotikUyarma)                              \
    PLAIN(bool, PerakendeKarekodsuzIlacUyar, chkPerakendeKarekodsuzIlacUyar)                            \
    PLAIN(bool, ReceteDisiBorcIlacUyar, chkReceteDisiBorcIlacUyar)                                      \
    PLAIN(double, Kdv1, sedKdv0)                                                                        \
    PLAIN(double, Kdv2, sedKdv1)                                                                        \
    PLAIN(double, Kdv3, sedKdv2)                                                                        \
    PLAIN(double, Kdv4, sedKdv3)                                                                        \
    PLAIN(double, Kdv5, sedKdv4)                                                                        \
    PLAIN(double, Kdv6, sedKdv5)                                                                        \
    PLAIN(double, Kdv7, sedKdv6)                                                                        \
    PLAIN(QString, FbYazilacakEczane, edtFbYazilacakEczane)                                             \
    PLAIN(QString, SeriGirisGLNNo, edtSeriGirisGLNNo)                                                   \
    PLAIN(QString, FatSeriNo, edtFatSeriNo)                                                             \
    PLAIN(TPerOtoBildir, PerIslemSekli, cbxPerIslemSekli)                                               \
    PLAIN(TCariHesapTipi, CariHesapTipi, cbxCariHesapTipi)                                              \
    PLAIN(QString, UrunOzelGrup1, edtUrunOzelGrup1)                                                     \
    PLAIN(QString, UrunOzelGrup2, edtUrunOzelGrup2)                                                     \
    PLAIN(QString, UrunOzelGrup3, edtUrunOzelGrup3)                                                     \
    PLAIN(QString, CariOzelGrup1, edtCariOzelGrup1)                                                     \
    PLAIN(QString, CariOzelGrup2, edtCariOzelGrup2)                                                     \
    PLAIN(QString, CariOzelGrup3, edtCariOzelGrup3)                                                     \
    PLAIN(QString, KurumOzelGrup1, edtKurumOzelGrup1)                                                   \
    PLAIN(QString, KurumOzelGrup2, edtKurumOzelGrup2)                                                   \
    PLAIN(QString, KurumOzelGrup3, edtKurumOzelGrup3)                                                   \
    PLAIN(QString, DoktorOzelGrup1, edtDoktorOzelGrup1)                                                 \
    PLAIN(QString, DoktorOzelGrup2, edtDoktorOzelGrup2)                                                 \
    PLAIN(QString, DoktorOzelGrup3, edtDoktorOzelGrup3)                                                 \
    PLAIN(QString, HastaOzelGrup1, edtHastaOzelGrup1)                                                   \
    PLAIN(QString, HastaOzelGrup2, edtHastaOzelGrup2)                                                   \
    PLAIN(QString, HastaOzelGrup3, edtHastaOzelGrup3)                                                   \
    PLAIN(QString, OSUserName, edtOSUserName)                                                           \
    SECRET(QString, OSPassword, edtOSPassword)                                                          \
    PLAIN(TMCKurumBilgisi, MediClaimKurum, cbxMediClaimKurum)                                           \
    PLAIN(QString, UserName, edtUserName)                                                               \
    SECRET(QString, Password, edtPassword)                                                              \
    PLAIN(QString, GLN, edtGLN)                                                                         \
    PLAIN(int, ButonKonum, cbxButonKonum)                                                               \
    SECRET(QString, EPassword, edtEPassword)                                                            \
    SECRET(QString, TPassword, edtTPassword)                                                            \
    PLAIN(QString, EID, edtEID)                                                                         \
    PLAIN(bool, GuvenlikGetir, chkGuvenlikGetir)                                                        \
    PLAIN(bool, SifreGetir, chkSifreGetir)                                                              \
    PLAIN(bool, TevziGetir, chkTevziGetir)                                                              \
    PLAIN(bool, YurtDisiTevziAktar, chkYurtDisiTevziAktar)                                              \
    PLAIN(QString, ItsBaseUrl, edtItsBaseUrl)                                                           \
    PLAIN(QString, ItsLoginUrl, edtItsLoginUrl)                                                         \
    PLAIN(QString, Dogrulama, edtDogrulama)                                                             \
    PLAIN(QString, Alis, edtAlis)                                                                       \
    PLAIN(QString, AlisIade, edtAlisIade)                                                               \
    PLAIN(QString, Satis, edtSatis)                                                                     \
    PLAIN(QString, SatisIade, edtSatisIade)                                                             \
    PLAIN(QString, Devir, edtDevir)                                                                     \
    PLAIN(QString, DeaktivasyonIptal, edtDeaktivasyonIptal)                                             \
    PLAIN(QString, Deaktivasyon, edtDeaktivasyon)                                                       \
    PLAIN(QString, DevirIptal, edtDevirIptal)                                                           \
    PLAIN(QString, MedulaWeb1, edtMedulaWeb1)                                                           \
    PLAIN(QString, GunlukSeri, edtGunlukSeri)                                                           \
    PLAIN(QString, SGKOnay, edtSGKOnay)                                                                 \
    PLAIN(QString, MedulaWeb2, edtMedulaWeb2)                                                           \
    PLAIN(QString, UrunSorgulama, edtUrunSorgulama)                                                     \
    PLAIN(int, SerialSaveDate, sedSerialSaveDate)                                                       \
    PLAIN(bool, MedulaBirKurumaAktar, chkMedulaBirKurumaAktar)                                          \
    PLAIN(bool, AktarilaniAc, chkAktarilaniAc)                                                          \
    PLAIN(bool, Medula_ITSAc, chkMedula_ITSAc)                                                          \
    PLAIN(bool, KontrolluAktarim, chkKontrolluAktarim)                                                  \
    PLAIN(bool, IlacDozKontrol, chckIlacDozKontrol)                                                     \
    PLAIN(bool, HastaTelGir, chkHastaTelGir)                                                            \
    PLAIN(bool, NotlarShow, chkNotlarShow)                                                              \
    PLAIN(bool, Renklendir, chkRenklendir)                                                              \
    PLAIN(bool, SgkStokBilgi, chkSgkStokBilgi)                                                          \
    PLAIN(int, ProvizyonsuzKurumNo, sedProvizyonsuzKurumNo)                                             \
    PLAIN(QString, TMKullaniciAdi, edtTMKullaniciAdi)                                                   \
    SECRET(QString, TMSifresi, edtTMSifresi)                                                            \
    PLAIN(QString, IsBankKullaniciAdi, edtIsBankKullaniciAdi)                                           \
    SECRET(QString, IsBankSifresi, edtIsBankSifresi)                                                    \
    PLAIN(bool, TMSifreGoster, chckTMSifreGoster)                                                       \
    PLAIN(bool, TMGuvenlikGetir, chckTMGuvenlikGetir)                                                   \
    PLAIN(bool, TMSifreGetir, chckTMSifreGetir)                                                         \
    PLAIN(bool, VademecumOneriManuel, chkVademecumOneriManuel)                                          \
    PLAIN(int, MinSearchCharsCount, sedMinSearchCharsCount)                                             \
    PLAIN(QString, EOSID, )                                                                             \
    PLAIN(QString, EOSUser, )                                                                           \
    SECRET(QString, EOSPassword, )                                                                      \
    PLAIN(QString, EOSIDMC, )                                                                           \
    PLAIN(QString, EOSUSerMC, )                                                                         \
    SECRET(QString, EOSPasswordMC, )                                                                    \
    PLAIN(int, UrunGrubuID, )                                                                           \
    PLAIN(int, AktarUrunGrubuID, )                                                                      \
    PLAIN(int, DefDoktorID, )                                                                           \
    PLAIN(int, DefEczDepoID, )                                                                          \
    PLAIN(int, DefTakasEczID, )                                                                         \
    PLAIN(int, DefKurumID, )                                                                            \
    PLAIN(int, DefGKKKurumKartID, )                                                                     \
    PLAIN(int, DefGSSKurumKartID, )                                                                     \
    PLAIN(int, DefTSKKurumKartID, )                                                                     \
    PLAIN(int, DefProKurumKartID, )                                                                     \
    PLAIN(int, DefISBANKKurumKartID, )                                                                  \
    PLAIN(int, DefACIBADEMKurumKartID, )                                                                \
    PLAIN(int, DefAKSIGORTAKurumKartID, )                                                               \
    PLAIN(int, DefFIBAEMEKLILIKKurumKartID, )                                                           \
    PLAIN(int, DefAEGONKurumKartID, )                                                                   \
    PLAIN(QList<TMCSigorta>, MCSigorta, )                                                               \
    PLAIN(QList<TEczaneEFaturaDepo>, EFatDepo, )                                                        \
    PLAIN(QList<TEnumItem>, CalisEczaDepolariStore, )                                                   \
    PLAIN(QString, BankaPosAdi1, edtBankaAdi1)                                                          \
    PLAIN(double, BankaKomisyonOrani1, cedBankaKomisyonOrani1)                                          \
    PLAIN(int, BankaGunSayisi1, sedtBankaGunSayisi1)                                                    \
    PLAIN(bool, BankaTaksit1, chkBankaTaksit1)                                                          \
    PLAIN(QString, BankaPosAdi2, edtBankaAdi2)                                                          \
    PLAIN(double, BankaKomisyonOrani2, cedBankaKomisyonOrani2)                                          \
    PLAIN(int, BankaGunSayisi2, sedtBankaGunSayisi2)                                                    \
    PLAIN(bool, BankaTaksit2, chkBankaTaksit2)                                                          \
    PLAIN(QString, BankaPosAdi3, edtBankaAdi3)                                                          \
    PLAIN(double, BankaKomisyonOrani3, cedBankaKomisyonOrani3)                                          \
    PLAIN(int, BankaGunSayisi3, sedtBankaGunSayisi3)                                                    \
    PLAIN(bool, BankaTaksit3, chkBankaTaksit3)                                                          \
    PLAIN(QString, BankaPosAdi4, edtBankaAdi4)                                                          \
    PLAIN(double, BankaKomisyonOrani4, cedBankaKomisyonOrani4)                                          \
    PLAIN(int, BankaGunSayisi4, sedtBankaGunSayisi4)                                                    \
    PLAIN(bool, BankaTaksit4, chkBankaTaksit4)                                                          \
    PLAIN(QString, BankaPosAdi5, edtBankaAdi5)                                                          \
    PLAIN(double, BankaKomisyonOrani5, cedBankaKomisyonOrani5)                                          \
    PLAIN(int, BankaGunSayisi5, sedtBankaGunSayisi5)                                                    \
    PLAIN(bool, BankaTaksit5, chkBankaTaksit5)                                                          \
    PLAIN(bool, IMS, )                                                                                  \
    PLAIN(QDateTime, IMSGunTarih, dedIMSGunTarih)                                                       \
    PLAIN(QDateTime, IMSAyTarih, dedIMSAyTarih)                                                         \
    PLAIN(int, ReceteSecTarihTip, )                                                                     \
    PLAIN(int, ReceteSecTarihPeriyot, )                                                                 \
    PLAIN(QDateTime, ReceteSecBasTarih, )                                                               \
    PLAIN(QDateTime, ReceteSecBitTarih, )                                                               \
    PLAIN(bool, DestroyExternals, )                                                                     \
    PLAIN(bool, MedulaIceridenAcilsin, chkMedulaIceridenAcilsin)                                        \
    PLAIN(bool, VeresiyeUyar, chkVeresiyeUyar)                                                          \
    PLAIN(bool, CetasActive, chkCetasActive)                                                            \
    PLAIN(QString, VademecumKullaniciAdi, edtVademecumKullaniciAdi)                                     \
    SECRET(QString, VademecumKullaniciSifresi, edtVademecumKullaniciSifresi)                            \
    SECRET(QString, VademecumToken, )                                                                   \
    SECRET(QString, VademecumIframeToken, )                                                             \
    PLAIN(QDateTime, VademecumAbonelikBitisTarih, )                                                     \
    PLAIN(QDateTime, VademecumUrunGuncellemeTarih, )                                                    \
    PLAIN(QDateTime, VademecumFiyatGuncellemeTarih, )                                                   \
    PLAIN(QDateTime, VademecumReceteTuruGuncellemeTarih, )                                              \
    SECRET(QString, VademecumNorvikToken, )                                                             \
    SECRET(QString, VademecumNorvikCreatorToken, )                                                      \
    PLAIN(QDateTime, CetasSessionStartTime, )                                                           \
    SECRET(QString, CetasSession, )                                                                     \
    SECRET(QString, UTSToken, edtUtsToken)                                                              \
    PLAIN(QString, UtsKurumKodu, edtUtsKurumKodu)                                                       \
    PLAIN(QString, BaseUrl, edtBaseUrl)                                                                 \
    PLAIN(QString, AlmaBildirim, edtAlmaBildirim)                                                       \
    PLAIN(QString, AlmaBildirimEssizKimlik, edtAlmaBildirimEssizKimlik)                                 \
    PLAIN(QString, TuketiciyeVermeBildirim, edtTuketiciyeVermeBildirim)                                 \
    PLAIN(QString, TuketiciyeVermeBildirimEssizKimlik, edtTuketiciyeVermeBildirimEssizKimlik)           \
    PLAIN(QString, TuketiciyeVermeIptalBildirim, edtTuketiciyeVermeIptalBildirim)                       \
    PLAIN(QString, VermeBildirim, edtVermeBildirim)                                                     \
    PLAIN(QString, VermeBildirimEssizKimlik, edtVermeBildirimEssizKimlik)                               \
    PLAIN(QString, VermeIptalBildirim, edtVermeIptalBildirim)                                           \
    PLAIN(QString, TuketicidenIadeAlmaBildirim, edtTuketicidenIadeAlmaBildirim)                         \
    PLAIN(QString, TuketicidenIadeAlmaBildirimEssizKimlik, edtTuketicidenIadeAlmaBildirimEssizKimlik)   \
    PLAIN(QString, TuketicidenIadeAlmaIptalBildirim, edtTuketicidenIadeAlmaIptalBildirim)               \
    PLAIN(QString, StokYapilabilirUrunSorgulama, edtStokYapilabilirUrunSorgula)                         \
    PLAIN(QString, StokBildirimi, edtStokBildirimi)                                                     \
    PLAIN(QString, AlmaBekleyenUrunSorgulama, edtAlmaBekleyenUrunSorgulama)                             \
    PLAIN(QString, AskidakiUrunSorgulama, edtAskidakiUrunSorgulama)                                     \
    PLAIN(QString, TekilUrunSorgulama, edtTekilUrunSorgula)                                             \
    PLAIN(QString, AlmakIstemiyorum, edtAlmakIstemiyorum)                                               \
    SECRET(QString, ItsToken, )                                                                         \
    PLAIN(double, TibbiMalzemeKdvOrani, cbTibbiMalzemeKdvOrani)                                         \
    PLAIN(bool, TumStoklariIEGMdenCikart, )                                                             \
    PLAIN(bool, TakastaTumHesapTurleriGelsin, chkTakastaTumHesapTurleriGelsin)                          \
    PLAIN(bool, ReceteKontrolProgramiKullan, chckReceteKontrolProgramiKullan)                           \
    PLAIN(bool, PerakendeKullaniciSec, chkPerakendeKullaniciSec)                                        \
    PLAIN(bool, KdvDegisimCalistir, )                                                                  


    // Declares all stored settings as members, among them the two account lists, whose item
    // classes therefore stand above this one. Members written below this line are not in the list
    // and so not in the description. For the entity pointers that is intended: what is kept of
    // them is the id, whose name is the pointer's name followed by ID, as in DefDoktor and
    // DefDoktorID. Setting a pointer does not change its id, so code that picks another default
    // record must set both.
    KALMORA_PARAMETRE_FIELDS(KALMORA_ECZANE_PARAMETRELERI)

    // Resolved from their ids at load; not stored. Owned by the model when
    // DestroyExternals is set, else by the object manager that loaded them.
    TStokUrunGrubu *UrunGrubu = nullptr;
    // Comes from AktarUrunGrubuID and has the same type as UrunGrubu. If both ids are 5, both
    // pointers may refer to one object. That is why the owning list must hold each object once: a
    // second unique_ptr to it would delete it twice.
    TStokUrunGrubu *AktarUrunGrubu = nullptr;
    // Comes from DefDoktorID. Null until it is resolved, so code has to test the pointer before
    // use even when the id is set.
    TDoktor *DefDoktor = nullptr;
    // Comes from DefEczDepoID. Like the other pointers here it does not own its target, and it
    // must not be used after the owner, model or object manager, has gone.
    TCari *DefEczDepo = nullptr;
    // Comes from DefTakasEczID; being a TCari as well, it can be the same account as DefEczDepo.
    TCari *DefTakasEcz = nullptr;
    // Comes from DefKurumID and is the first of ten pointers to TKurum. The compiler cannot tell
    // them apart by type, so a mix-up between two of them when they are filled goes unnoticed.
    TKurum *DefKurum = nullptr;
    // From here on each pointer is the default record for one particular institution, again paired
    // with the id of the same name. Several may point to one TKurum if their ids are equal.
    TKurum *DefGKKKurumKart = nullptr;
    TKurum *DefGSSKurumKart = nullptr;
    TKurum *DefTSKKurumKart = nullptr;
    TKurum *DefProKurumKart = nullptr;
    TKurum *DefISBANKKurumKart = nullptr;
    TKurum *DefACIBADEMKurumKart = nullptr;
    TKurum *DefAKSIGORTAKurumKart = nullptr;
    TKurum *DefFIBAEMEKLILIKKurumKart = nullptr;
    // The last of the fifteen entity pointers. A further default record needs an id row in the
    // field list, a pointer here that starts as null, and a place where the pointer is filled from
    // the id.
    TKurum *DefAEGONKurumKart = nullptr;
    // The wholesalers the pharmacy works with; stored as CalisEczaDepolariStore.
    TCalisilacakEczaDepolari CalisEczaDepolari;

    // Only declared here, although the body is the default one: a constructor must be able to
    // destroy the members already built, and for FExternals that takes the complete Entity class.
    TEczaneParametreleri();
    // Frees the entities in FExternals and nothing else; the raw pointers above are simply
    // dropped. With FExternals empty, the entities remain with the object manager. They are
    // deleted through Entity pointers, which requires a virtual destructor in Entity.
    ~TEczaneParametreleri();
    // A copy would carry the same raw entity pointers without owning their targets, and they would
    // dangle once the first model is destroyed. Declaring this also means that no move constructor
    // is generated, so the model is passed by reference or held by pointer.
    TEczaneParametreleri(const TEczaneParametreleri &) = delete;
    // Assignment is ruled out for the same reason, and there is no move assignment either. New
    // values have to be written into the existing model field by field.
    TEczaneParametreleri &operator=(const TEczaneParametreleri &) = delete;

    // Can be called without a model at hand. It covers the rows of the list above, not the entity
    // pointers, CalisEczaDepolari or FExternals.
    static const TParametreClass &ParametreClass();

    // The account at that insurer (the last when several), or null.
    TMCSigorta *GetMCKurum(TMCKurumBilgisi aKurum);
    // The account at that wholesaler (the last when several), or null.
    TEczaneEFaturaDepo *GetEfatDepo(TCalisilacakEczaDepo aDepo);

    // Gives the model the resolved entities to free, each object once.
    void TakeExternals(std::vector<std::unique_ptr<kalmora::orm::Entity>> aExternals);

private:
    // Empty until TakeExternals is called, and then the sole owner of what it holds. The named
    // pointers above refer to the same objects, so clearing this list leaves them dangling. As the
    // last member it is destroyed first, which does no harm because destroying a raw pointer does
    // not touch its target.
    std::vector<std::unique_ptr<kalmora::orm::Entity>> FExternals;
};
