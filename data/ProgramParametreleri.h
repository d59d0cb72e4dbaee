/*
 * Holds the program-wide settings and the SMS accounts nested in them, as two models that are each
 * driven by one member list. A list macro is expanded twice: here through KALMORA_PARAMETRE_FIELDS
 * to declare the members, and in the .cpp through KALMORA_PARAMETRE_DESCRIBE to form the body of
 * ParametreClass(). TParametreService works from that description when it converts the program
 * model to and from JSON, compares snapshots and merges changed members into the stored row. The
 * two units stand outside the list as pointers, resolved at load from their stored ids.
 */
#pragma once

#include "data/ParametreModel.h"

#include <memory>

// A declaration is enough for the pointers and unique_ptr members below, as long as the code that
// constructs and destroys the model stays in the .cpp. Moving the constructor or destructor inline
// would require the full types here.
class TStokFormulBirim;
class TStokIcAdet;

// An account at an SMS provider.
class TSMSFirma {
public:
// Each line gives a type, a member name and a third argument that is empty throughout this list.
// The comma before the empty argument must stay, since the macros passed in as PLAIN and SECRET
// take three arguments. SECRET marks a value that is not stored as plain text, so moving a member
// between the two changes how its stored value is read. Although written inside the class, the
// macro is not scoped to it, and the .cpp relies on that.
#define KALMORA_SMS_FIRMA(PLAIN, SECRET) \
    PLAIN(int, Id, )                     \
    PLAIN(QString, KullaniciAdi, )       \
    SECRET(QString, KullaniciSifresi, )  \
    PLAIN(QString, BayiKodu, )           \
    PLAIN(QString, AnahtarKelime, )      \
    PLAIN(QString, IptalMesaji, )

    // Declares the members as public fields. Id is an int, not a TSmsFirmaTipi, and the enum
    // converts to it implicitly both in the constructor and in the comparison made by GetSmsFirma.
    KALMORA_PARAMETRE_FIELDS(KALMORA_SMS_FIRMA)

    TSMSFirma() = default;
    // Fills all six members at once; the default constructor above serves code that creates an
    // account first and sets its members afterwards.
    TSMSFirma(TSmsFirmaTipi aFirma, const QString &aKullaniciAdi, const QString &aKullaniciSifresi,
              const QString &aBayiKodu, const QString &aAnahtarKelime, const QString &aIptalMesaji);

    // An account has a description of its own but no row of its own: it is stored inside the
    // SMSFirma list of TProgramParametreleri.
    static const TParametreClass &ParametreClass();
};

// The program's behaviour for every workstation of the pharmacy; stored as
// JSON in PARAMETRE under "TProgramParametreleri".
class TProgramParametreleri {
public:
// The single place to add, remove or rename a stored setting; declaration and description both
// follow from it. The third argument cannot be derived from the member: EFaturaSenaryo goes with
// cbxVarsayilanSenaryo, and it is empty for members such as UseOKC and IcBirimID. A type that
// contains a comma outside parentheses, such as QHash<QString, int>, would be split into two macro
// arguments. No line comment may be put inside the list, because the backslash joins the next line
// to it and the rest of the members would vanish into the comment. SMSFirma is compared as a
// whole, so changing one account marks the entire list as changed.
#define KALMORA_PROGRAM_PARAMETRELERI(PLAIN, SECRET)                                      \
    PLAIN(QString, ParaBirimi, edtParaBirimi)                                             \
    PLAIN(int, FiyOnHane, sedFiyOnHane)                                                   \
    PLAIN(double, FiyYuvTabani, sedFiyYuvTabani)                                          \
    PLAIN(int, TutarOnHane, sedTutarOnHane)                                               \
    PLAIN(double, FatYuvTabani, sedFatYuvTabani)                                          \
    PLAIN(double, HKPYuvTabani, sedHKPYuvTabani)                                          \
    PLAIN(int, ReceteKayitGunu, sedReceteKayitGunu)                                       \
    PLAIN(double, KrmIndirim, sedKrmIndirim)                                              \
    PLAIN(bool, FiyatOtomatik, chkFiyatOtomatik)                                          \
    PLAIN(bool, StkMinUyarisi, chkStkMinUyarisi)                                          \
    PLAIN(bool, StkMaxUyarisi, chkStkMaxUyarisi)                                          \
    PLAIN(bool, StkYokUyarisi, chkStkYokUyarisi)                                          \
    PLAIN(bool, MinMaxForMonth, chkMinMaxForMonth)                                        \
    PLAIN(QString, DefIlce, edtDefIlce)                                                   \
    PLAIN(QString, DefIl, edtDefIl)                                                       \
    PLAIN(QString, DefIlTelKodu, edtDefIlTelKodu)                                         \
    PLAIN(bool, NewVer, chkNewVer)                                                        \
    PLAIN(bool, YetkiIleriTarih, chkYetkiIleriTarih)                                      \
    PLAIN(int, FiyatVersiyon, sedFiyatVersiyon)                                           \
    PLAIN(TIrsKarHesTipi, IrsKarHesTipi, cbxIrsKarHesTipi)                                \
    PLAIN(bool, KarOraniFiyataGore, gbxKarOraniFiyataGore)                                \
    PLAIN(bool, KarOraniDatadan, chkKarOraniDatadan)                                      \
    PLAIN(double, MinFiyat1, cedMinFiyat1)                                                \
    PLAIN(double, MinFiyat2, cedMinFiyat2)                                                \
    PLAIN(double, MinFiyat3, cedMinFiyat3)                                                \
    PLAIN(double, MinFiyat4, cedMinFiyat4)                                                \
    PLAIN(double, MinFiyat5, cedMinFiyat5)                                                \
    PLAIN(double, MinFiyat6, cedMinFiyat6)                                                \
    PLAIN(double, FiyDKOran1, sedFiyDKOran1)                                              \
    PLAIN(double, FiyDKOran2, sedFiyDKOran2)                                              \
    PLAIN(double, FiyDKOran3, sedFiyDKOran3)                                              \
    PLAIN(double, FiyDKOran4, sedFiyDKOran4)                                              \
    PLAIN(double, FiyDKOran5, sedFiyDKOran5)                                              \
    PLAIN(double, FiyDKOran6, sedFiyDKOran6)                                              \
    PLAIN(double, FiyKOran1, sedFiyKOran1)                                                \
    PLAIN(double, FiyKOran2, sedFiyKOran2)                                                \
    PLAIN(double, FiyKOran3, sedFiyKOran3)                                                \
    PLAIN(double, FiyKOran4, sedFiyKOran4)                                                \
    PLAIN(double, FiyKOran5, sedFiyKOran5)                                                \
    PLAIN(double, FiyKOran6, sedFiyKOran6)                                                \
    PLAIN(double, PerFiy1, cedPerFiy1)                                                    \
    PLAIN(double, PerFiy2, cedPerFiy2)                                                    \
    PLAIN(double, PerFiy3, cedPerFiy3)                                                    \
    PLAIN(double, PerFiy4, cedPerFiy4)                                                    \
    PLAIN(double, PerFiy5, cedPerFiy5)                                                    \
    PLAIN(double, PerFiy6, cedPerFiy6)                                                    \
    PLAIN(TSmsFirmaTipi, SMS_FirmaID, cbxSMS_Firma)                                       \
    PLAIN(bool, SMS_PassSor, chkSMS_PassSor)                                              \
    PLAIN(bool, UsePos, gbxUsePos)                                                        \
    PLAIN(QString, KaydedilecekDizin, bedKaydedilecekDizin)                               \
    PLAIN(TYazUyariGelsin, YaziciUyarisi, cbxYaziciUyarisi)                               \
    PLAIN(bool, MUcretGoster, chkMUcretGoster)                                            \
    PLAIN(TYedekSekli, YedekSekli, cbxYedekSekli)                                         \
    PLAIN(int, YedekPeriyodu, sedYedekPeriyodu)                                           \
    PLAIN(int, YedekSayisi, sedYedekSayisi)                                               \
    PLAIN(bool, YedekOtomatik, chkYedekOtomatik)                                          \
    SECRET(QString, TurmobAnahtari, edtTurmobAnahtari)                                    \
    PLAIN(QString, EArsivPortalUserName, edtEArsivPortalUserName)                         \
    SECRET(QString, EArsivPortalPassword, edtEArsivPortalPassword)                        \
    PLAIN(TEFaturaKullanimTipi, EFaturaKullanimTipi, cbxEFaturaKullanimi)                 \
    PLAIN(QDateTime, EFaturaTarih, dtEFaturaTarih)                                        \
    PLAIN(TEFaturaSenaryo, EFaturaSenaryo, cbxVarsayilanSenaryo)                          \
    PLAIN(QString, EBelgeSirketKodu, edtEBelgeSirketKodu)                                 \
    PLAIN(QString, EBelgeUserName, edtEBelgeUserName)                                     \
    SECRET(QString, EBelgePassword, edtEBelgePassword)                                    \
    PLAIN(QString, DpWebAdress, edtDpWebAdress)                                           \
    PLAIN(QString, eFinansEArsivWebAdress, edteFinansEArsivWebAdress)                     \
    PLAIN(QString, eFinansEFaturaWebAdress, edteFinansEFaturaWebAdress)                   \
    PLAIN(QString, EFaturaBasSeri, edtEFaturaBasSeri)                                     \
    PLAIN(QString, EArsivBasSeri, edtEArsivBasSeri)                                       \
    PLAIN(QString, EArsivInternetBasSeri, edtEArsivInternetBasSeri)                       \
    PLAIN(QString, SgkBasSeri, edtSgkBasSeri)                                             \
    PLAIN(QString, GkkBasSeri, edtGkkBasSeri)                                             \
    PLAIN(QString, IBAN, edtIBAN)                                                         \
    PLAIN(QString, EFaturaOzelKurumBasSeri, edtEFaturaOzelKurumBasSeri)                   \
    PLAIN(QString, EFaturaSGKKurumBasSeri, edtEFaturaSGKKurumBasSeri)                     \
    PLAIN(QString, EFaturaGKKKurumBasSeri, edtEFaturaGKKKurumBasSeri)                     \
    PLAIN(QString, EFaturaIadeBasSeri, edtEFaturaIadeBasSeri)                             \
    PLAIN(QString, EFaturaSahisBasSeri, edtEFaturaSahisBasSeri)                           \
    PLAIN(QString, EArsivOzelKurumBasSeri, edtEArsivOzelKurumBasSeri)                     \
    PLAIN(QString, EArsivIadeBasSeri, edtEArsivIadeBasSeri)                               \
    PLAIN(QString, EArsivSahisBasSeri, edtEArsivSahisBasSeri)                             \
    PLAIN(bool, FaturaNosunaGoreSeriNoTakibi, gbxFaturaTipineGoreSeriNoTakibi)            \
    PLAIN(bool, IlacDisiOtomatik, chkIlacDisiOtomatik)                                    \
    PLAIN(bool, UseOKC, )                                                                 \
    PLAIN(bool, UseOKCRecete, chkUseOKCRecete)                                            \
    PLAIN(bool, UseOKCPerakende, chkUseOKCPerakende)                                      \
    PLAIN(QDateTime, UseOKCCheckedDate, )                                                 \
    PLAIN(QDateTime, UseOKCUnCheckedDate, )                                               \
    PLAIN(int, OkcHKPDepartmanId, )                                                       \
    PLAIN(int, OkcFiyatFarkiDepartmanId, )                                                \
    PLAIN(int, OkcMuayeneUcretiDepartmanId, )                                             \
    PLAIN(double, OkcMaxFisTutari, cedOkcMaxFisTutari)                                    \
    PLAIN(QList<TSMSFirma>, SMSFirma, )                                                   \
    PLAIN(QString, YeniNeVarReleasedFileHashCode, )                                       \
    PLAIN(int, IcBirimID, )                                                               \
    PLAIN(int, FormulBirimID, )                                                           \
    PLAIN(int, ChatAdminUserId, )                                                         \
    PLAIN(int, ChatAdminGroupId, )                                                        \
    PLAIN(QString, OptikFirmaAdi, edtOptikFirmaAdi)                                       \
    PLAIN(QString, OptikTesisKodu, edtOptikTesisKodu)                                     \
    PLAIN(QString, EFaturaKamuPostaKutusu, edtEFaturaKamuPostaKutusu)                     \
    PLAIN(QString, EFaturaSgkPostaKutusu, edtEFaturaSgkPostaKutusu)                       \
    PLAIN(QString, KdvMuafiyetKodu, edtKdvMuafiyetKodu)                                   \
    PLAIN(QString, KdvMuafiyetNedeni, edtKdvMuafiyetNedeni)

    // Must come after the list it expands and after TSMSFirma, which the list uses as an element
    // type. What it declares is what Snapshot compares and what SaveChangedMembers can store.
    KALMORA_PARAMETRE_FIELDS(KALMORA_PROGRAM_PARAMETRELERI)

    // Resolved from IcBirimID and FormulBirimID at load; not stored.
    TStokIcAdet *IcBirim = nullptr;
    // Null until a load resolves it, so check before use. Like IcBirim it frees nothing by itself,
    // and being outside the list it is invisible to Snapshot: to store a different unit,
    // FormulBirimID has to change, as assigning this pointer alone saves nothing.
    TStokFormulBirim *FormulBirim = nullptr;

    // Must stay callable without arguments: LoadParametre creates the model this way before
    // filling it, and SaveChangedMembers creates a blank one for the merge.
    TProgramParametreleri();
    ~TProgramParametreleri();
    // A copy would carry the same unit pointers without owning the units, and they would dangle
    // once the source was destroyed. Deleting the copy also leaves the class without a move, so
    // models are handed around by std::unique_ptr, as LoadParametre does.
    TProgramParametreleri(const TProgramParametreleri &) = delete;
    TProgramParametreleri &operator=(const TProgramParametreleri &) = delete;

    // The mere presence of this function selects the JSON branch in TParametreService (kIsJson)
    // and enables Snapshot, SaveChangedMembers and UpdateParametre. Its Name is the key of the
    // row, so a different Name would miss the stored row and load the defaults. The service holds
    // the returned reference during a whole save, so the description must outlive the call.
    static const TParametreClass &ParametreClass();

    // The account of that provider (the last when several), or null.
    TSMSFirma *GetSmsFirma(TSmsFirmaTipi aFirma);

    // Gives the model the resolved units to free (loaded by a manager that
    // does not own its objects).
    void TakeExternals(std::unique_ptr<TStokIcAdet> aIcBirim, std::unique_ptr<TStokFormulBirim> aFormulBirim);

private:
    // Set only through TakeExternals, which does not touch IcBirim; the caller has to set that
    // pointer separately. Empty when the unit belongs to someone else, and then destroying the
    // model frees nothing.
    std::unique_ptr<TStokIcAdet> FOwnedIcBirim;
    // Same rule as for FOwnedIcBirim. A second TakeExternals call frees the units held before, so
    // FormulBirim and IcBirim must not be left pointing at them.
    std::unique_ptr<TStokFormulBirim> FOwnedFormulBirim;
};
