/*
 * Declares a user as a mapped entity: code, name and password verifier, a role held through the
 * ORM's lazy reference, options with a mapped field each, and free-form settings kept together in
 * one blob. The option accessors just reach their fields, and nothing here writes to the database;
 * a service saves the user. The settings exist twice, as the mapped blob and as a map beside it,
 * and the two agree again after MoveAyarlarDictionaryToEntityField.
 */
#pragma once

#include "data/EntityBase.h"
#include "data/HaveKod.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// The declaration is enough here because the header handles the role by pointer and Lazy; Rol()
// and SetRol() are defined in the .cpp, which includes data/Rol.h.
class TRol;

// User with the per-user settings kept in AYARLAR as "key|value" lines (Windows-1254).
// SIFRE holds a salted verifier of the password, never the password.
class TKullanici : public TEntityBase, public IHaveKod {
public:
    // Leaves Durum false and the role unset, so until SetDurum(true) KullaniciDogrula refuses the
    // user, and until SetRol isSuperKullanici raises.
    TKullanici() = default;
    // aSifre is the plain password, unlike the argument of SetSifre.
    TKullanici(const QString &aKod, const QString &aAdi, const QString &aSifre, TRol *aRol, bool aDurum);

    static void Map(kalmora::orm::ClassMap<TKullanici> &m);

    // Has no setter: Map registers the field with ORM_VERSION, as the version of the row.
    int RowVersion() const { return FRowVersion; }
    QString Kod() const override { return FKod; }
    void SetKod(const QString &aValue) override { FKod = aValue; }
    QString Adi() const { return FAdi; }
    void SetAdi(const QString &aValue) { FAdi = aValue; }
    // May still be an older value that is no verifier; KullaniciDogrula tells the two apart and
    // replaces such a value at a successful sign-in.
    QString Sifre() const { return FSifre; }
    // Stores the text unchanged, so pass a verifier. KullaniciSifresiniAta makes one from a plain
    // password.
    void SetSifre(const QString &aValue) { FSifre = aValue; }
    bool Durum() const { return FDurum; }
    void SetDurum(bool aValue) { FDurum = aValue; }
    bool ShowSpeedBar() const { return FShowSpeedBar; }
    void SetShowSpeedBar(bool aValue) { FShowSpeedBar = aValue; }
    bool TabSheetTop() const { return FTabSheetTop; }
    void SetTabSheetTop(bool aValue) { FTabSheetTop = aValue; }
    int MaxIskonto() const { return FMaxIskonto; }
    void SetMaxIskonto(int aValue) { FMaxIskonto = aValue; }
    // An int because the column holds the ordinal of TBarkodOkumaTipi; reordering that enum would
    // change the meaning of stored rows.
    int BOkumaTipi() const { return FBOkumaTipi; }
    void SetBOkumaTipi(int aValue) { FBOkumaTipi = aValue; }
    bool IsKartUyari() const { return FIsKartUyari; }
    void SetIsKartUyari(bool aValue) { FIsKartUyari = aValue; }
    bool BackupDB() const { return FBackupDB; }
    void SetBackupDB(bool aValue) { FBackupDB = aValue; }
    bool KaydetSor() const { return FKaydetSor; }
    void SetKaydetSor(bool aValue) { FKaydetSor = aValue; }
    bool KaydetTemizle() const { return FKaydetTemizle; }
    void SetKaydetTemizle(bool aValue) { FKaydetTemizle = aValue; }
    bool CikisSor() const { return FCikisSor; }
    void SetCikisSor(bool aValue) { FCikisSor = aValue; }
    bool SSKHarFastSave() const { return FSSKHarFastSave; }
    void SetSSKHarFastSave(bool aValue) { FSSKHarFastSave = aValue; }
    bool GecSatKaydetSor() const { return FGecSatKaydetSor; }
    void SetGecSatKaydetSor(bool aValue) { FGecSatKaydetSor = aValue; }
    int OTHatirlat() const { return FOTHatirlat; }
    void SetOTHatirlat(int aValue) { FOTHatirlat = aValue; }
    int MiadHatirlat() const { return FMiadHatirlat; }
    void SetMiadHatirlat(int aValue) { FMiadHatirlat = aValue; }
    int BorcMiadHatirlat() const { return FBorcMiadHatirlat; }
    void SetBorcMiadHatirlat(int aValue) { FBorcMiadHatirlat = aValue; }
    int FatMiadHatirlat() const { return FFatMiadHatirlat; }
    void SetFatMiadHatirlat(int aValue) { FFatMiadHatirlat = aValue; }
    int RapIlacHatirlat() const { return FRapIlacHatirlat; }
    void SetRapIlacHatirlat(int aValue) { FRapIlacHatirlat = aValue; }
    int BorcIlacHatirlat() const { return FBorcIlacHatirlat; }
    void SetBorcIlacHatirlat(int aValue) { FBorcIlacHatirlat = aValue; }
    int PerGuncelSure() const { return FPerGuncelSure; }
    void SetPerGuncelSure(int aValue) { FPerGuncelSure = aValue; }
    bool PerOnStart() const { return FPerOnStart; }
    void SetPerOnStart(bool aValue) { FPerOnStart = aValue; }
    bool DovizOnStart() const { return FDovizOnStart; }
    void SetDovizOnStart(bool aValue) { FDovizOnStart = aValue; }
    bool ReceteKariGoster() const { return FReceteKariGoster; }
    void SetReceteKariGoster(bool aValue) { FReceteKariGoster = aValue; }
    bool HaberlerGosterildi() const { return FHaberlerGosterildi; }
    void SetHaberlerGosterildi(bool aValue) { FHaberlerGosterildi = aValue; }
    bool ShowPerakendeSubTotals() const { return FShowPerakendeSubTotals; }
    void SetShowPerakendeSubTotals(bool aValue) { FShowPerakendeSubTotals = aValue; }
    // The blob as last loaded, set or written back; what the SetAyar methods changed is missing
    // from it until it is written back.
    QByteArray Ayarlar() const { return FAyarlar; }
    void SetAyarlar(const QByteArray &aValue) { FAyarlar = aValue; }
    // Can be null, which isSuperKullanici checks for before it asks for the parent role.
    TRol *Rol() const;
    void SetRol(TRol *aValue);

    // True when the user's role has no parent role; raises when the user has no role.
    bool isSuperKullanici() const;

    // The settings map, filled from AYARLAR on first use.
    const QMap<QString, QString> &AyarDictionary();
    // Not const, like the other getters, because the first read may parse AYARLAR; it raises when
    // a line there is malformed.
    QString GetAyarAsString(const QString &aKey);
    // aDefault covers both a missing key and a value that does not read as an int.
    int GetAyarAsInteger(const QString &aKey, int aDefault);
    // Accepts numbers, where nonzero is true, and the words True and False; otherwise aDefault.
    bool GetAyarAsBoolean(const QString &aKey, bool aDefault);
    // Adds the key or replaces its value, in the map and not in AYARLAR. The blob has no escaping,
    // so aKey must hold no bar and neither text a line break.
    void SetAyarAsString(const QString &aKey, const QString &aValue);
    void SetAyarAsInteger(const QString &aKey, int aValue);
    // Kept as -1 for true and 0 for false, which GetAyarAsInteger can read as well.
    void SetAyarAsBoolean(const QString &aKey, bool aValue);
    // Writes the settings map back into AYARLAR; the caller saves the user.
    void MoveAyarlarDictionaryToEntityField();

private:
    int FRowVersion = 0;
    QString FKod;
    QString FAdi;
    QString FSifre;
    // False means passive: such a user cannot sign in even with the right password.
    bool FDurum = false;
    bool FShowSpeedBar = false;
    bool FTabSheetTop = false;
    int FMaxIskonto = 0;
    int FBOkumaTipi = 0;
    bool FIsKartUyari = false;
    bool FBackupDB = false;
    bool FKaydetSor = false;
    bool FKaydetTemizle = false;
    bool FCikisSor = false;
    bool FSSKHarFastSave = false;
    bool FGecSatKaydetSor = false;
    int FOTHatirlat = 0;
    int FMiadHatirlat = 0;
    int FBorcMiadHatirlat = 0;
    int FFatMiadHatirlat = 0;
    int FRapIlacHatirlat = 0;
    int FBorcIlacHatirlat = 0;
    int FPerGuncelSure = 0;
    bool FPerOnStart = false;
    bool FDovizOnStart = false;
    bool FReceteKariGoster = false;
    bool FHaberlerGosterildi = false;
    bool FShowPerakendeSubTotals = false;
    QByteArray FAyarlar;
    kalmora::orm::Lazy<TRol> FRol;
    // Not mapped: the settings of AYARLAR as a map.
    QMap<QString, QString> FAyarDictionary;
    // Does nothing when the map has entries or the blob is empty. Raises on a line without a bar
    // and on a repeated key.
    void FillAyarDictionary();
};
