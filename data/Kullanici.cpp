/*
 * Builds and maps a user, and turns its settings blob into a map and back. The blob is parsed when
 * a setting is first read or written; after that the getters and setters work on the map. The
 * changes reach the blob when MoveAyarlarDictionaryToEntityField runs, so a caller changes
 * settings, calls it and then saves the user, or the changes are lost. A malformed blob raises
 * Exception at the first access, not when the user is loaded.
 */
#include "data/Kullanici.h"

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "data/PasswordVerifier.h"
#include "data/Rol.h"
#include "data/ValidationAttributes.h"

TKullanici::TKullanici(const QString &aKod, const QString &aAdi, const QString &aSifre, TRol *aRol, bool aDurum)
{
    FKod = aKod;
    FAdi = aAdi;
    // SetSifre would store the text as given, so the plain password is turned into a verifier
    // here.
    FSifre = PasswordVerifier::Create(aSifre);
    SetRol(aRol);
    FDurum = aDurum;
}

void TKullanici::Map(kalmora::orm::ClassMap<TKullanici> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    auto kod = ORM_FIELD(m, FKod);
    ValidationType_Required(kod, QStringLiteral("Kullanıcı Kodu Boş Olamaz"));
    ValidationType_Unique(kod, QStringLiteral("Kod"), QStringLiteral("Kod"),
                          QStringLiteral("Bu Kullanıcı Koduna Sahip Başka Kayıt Var"));
    MapControlName(kod, QStringLiteral("edtKod"));
    MapControlName(ORM_FIELD(m, FAdi), QStringLiteral("edtAdi"));
    MapControlName(ORM_FIELD(m, FSifre), QStringLiteral("edtSifre"));
    MapControlName(ORM_FIELD(m, FDurum), QStringLiteral("chkDurum"));
    MapControlName(ORM_FIELD(m, FShowSpeedBar), QStringLiteral("chkShowSpeedBar"));
    MapControlName(ORM_FIELD(m, FTabSheetTop), QStringLiteral("chkTabSheetTop"));
    MapControlName(ORM_FIELD(m, FMaxIskonto), QStringLiteral("sedMaxIskonto"));
    // ordinal of TBarkodOkumaTipi
    MapControlName(ORM_FIELD(m, FBOkumaTipi), QStringLiteral("cbxBOkumaTipi"));
    MapControlName(ORM_FIELD(m, FIsKartUyari), QStringLiteral("chkIsKartUyari"));
    MapControlName(ORM_FIELD(m, FBackupDB), QStringLiteral("chkBackupDB"));
    MapControlName(ORM_FIELD(m, FKaydetSor), QStringLiteral("chkKaydetSor"));
    MapControlName(ORM_FIELD(m, FKaydetTemizle), QStringLiteral("chkKaydetTemizle"));
    MapControlName(ORM_FIELD(m, FCikisSor), QStringLiteral("chkCikisSor"));
    MapControlName(ORM_FIELD(m, FSSKHarFastSave), QStringLiteral("chkSSKHarFastSave"));
    MapControlName(ORM_FIELD(m, FGecSatKaydetSor), QStringLiteral("chkGecSatKaydetSor"));
    MapControlName(ORM_FIELD(m, FOTHatirlat), QStringLiteral("sedOTHatirlat"));
    MapControlName(ORM_FIELD(m, FMiadHatirlat), QStringLiteral("sedMiadHatirlat"));
    MapControlName(ORM_FIELD(m, FBorcMiadHatirlat), QStringLiteral("sedBorcMiadHatirlat"));
    MapControlName(ORM_FIELD(m, FFatMiadHatirlat), QStringLiteral("sedFatMiadHatirlat"));
    MapControlName(ORM_FIELD(m, FRapIlacHatirlat), QStringLiteral("sedRapIlacHatirlat"));
    MapControlName(ORM_FIELD(m, FBorcIlacHatirlat), QStringLiteral("sedBorcIlacHatirlat"));
    MapControlName(ORM_FIELD(m, FPerGuncelSure), QStringLiteral("sedPerGuncelSure"));
    MapControlName(ORM_FIELD(m, FPerOnStart), QStringLiteral("chkPerOnStart"));
    MapControlName(ORM_FIELD(m, FDovizOnStart), QStringLiteral("chkDovizOnStart"));
    MapControlName(ORM_FIELD(m, FReceteKariGoster), QStringLiteral("chkReceteKariGoster"));
    // Mapped without a control name; UpdateAktifKullaniciHaber in data/KullaniciIslemleri.cpp sets
    // it from code.
    ORM_FIELD(m, FHaberlerGosterildi);
    MapControlName(ORM_FIELD(m, FShowPerakendeSubTotals), QStringLiteral("chkShowPerakendeSubTotals"));
    // "key|value" lines ended by CR LF, Windows-1254
    ORM_FIELD(m, FAyarlar);
    ORM_FIELD(m, FRol);
}

TRol *TKullanici::Rol() const
{
    return FRol.Get();
}

void TKullanici::SetRol(TRol *aValue)
{
    FRol.Set(aValue);
}

bool TKullanici::isSuperKullanici() const
{
    const TRol *rol = Rol();
    // A user without a role is an error rather than false, so a missing role is not mistaken for
    // an ordinary one.
    if (!rol)
        throw Exception(QStringLiteral("Kullanıcıya Rol Seçilmemiş!"));
    return rol->UstRolId() == 0;
}

void TKullanici::FillAyarDictionary()
{
    // A filled map is not parsed again, as that would throw away settings changed since. After a
    // failed parse the map is still empty, so the next access parses and raises again.
    if (!FAyarDictionary.isEmpty() || FAyarlar.isEmpty())
        return;
    // Parsed into a copy first: a bad blob leaves the map empty rather than half filled.
    QMap<QString, QString> ayarlar;
    QString text = TextCodec::fromWindows1254(FAyarlar);
    // CR LF goes first: replacing single CRs first would turn each pair into two line feeds, and
    // the empty line between them would raise the separator error below.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The final line end leaves an empty piece: A|1 and B|2, each ended, split into three.
    // Dropping it keeps the check below from raising; an empty line in the middle still does.
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    for (const QString &line : std::as_const(lines)) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        if (bar < 0)
            throw Exception(QStringLiteral("Separatör | Bulunamadı! '%1'").arg(line));
        // The first bar splits, so a value may hold bars itself: Yol|C|D gives the key Yol and the
        // value C|D. Keys are case-sensitive and not trimmed.
        const QString key = line.left(bar);
        if (ayarlar.contains(key))
            throw Exception(QStringLiteral("Anahtar Zaten Var! '%1'").arg(key));
        ayarlar.insert(key, line.mid(bar + 1));
    }
    FAyarDictionary = std::move(ayarlar);
}

const QMap<QString, QString> &TKullanici::AyarDictionary()
{
    FillAyarDictionary();
    return FAyarDictionary;
}

QString TKullanici::GetAyarAsString(const QString &aKey)
{
    // A missing key gives a null string, which compares equal to a stored empty value.
    return AyarDictionary().value(aKey);
}

int TKullanici::GetAyarAsInteger(const QString &aKey, int aDefault)
{
    // AyarDictionary() fills and returns FAyarDictionary itself, so this iterator may be compared
    // with that map's end.
    const auto it = AyarDictionary().constFind(aKey);
    if (it == FAyarDictionary.constEnd())
        return aDefault;
    bool ok = false;
    const int value = it->trimmed().toInt(&ok);
    // Text that is no whole number in int range counts as missing: 12 with spaces around it gives
    // 12, while 1.5 or an empty value gives aDefault.
    return ok ? value : aDefault;
}

bool TKullanici::GetAyarAsBoolean(const QString &aKey, bool aDefault)
{
    const auto it = AyarDictionary().constFind(aKey);
    if (it == FAyarDictionary.constEnd())
        return aDefault;
    const QString text = it->trimmed();
    bool ok = false;
    // Numbers are tried first, so the -1 written by SetAyarAsBoolean reads as true, and so does
    // 0.5. True and False are then taken in any letter case; other text, such as Evet, gives
    // aDefault.
    const double number = text.toDouble(&ok);
    if (ok)
        return number != 0;
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return aDefault;
}

void TKullanici::SetAyarAsString(const QString &aKey, const QString &aValue)
{
    FillAyarDictionary(); // keeps the stored settings that were never read
    FAyarDictionary.insert(aKey, aValue);
}

void TKullanici::SetAyarAsInteger(const QString &aKey, int aValue)
{
    SetAyarAsString(aKey, QString::number(aValue));
}

void TKullanici::SetAyarAsBoolean(const QString &aKey, bool aValue)
{
    SetAyarAsString(aKey, aValue ? QStringLiteral("-1") : QStringLiteral("0"));
}

void TKullanici::MoveAyarlarDictionaryToEntityField()
{
    // Without this, a user whose settings were not read yet would get an empty blob over the
    // stored one. A malformed blob raises here, before FAyarlar is touched.
    FillAyarDictionary();
    QString text;
    // QMap runs in key order, so equal settings give the same text whatever order they were set
    // in.
    for (auto it = FAyarDictionary.constBegin(); it != FAyarDictionary.constEnd(); ++it)
        text += it.key() + QLatin1Char('|') + it.value() + QLatin1String("\r\n");
    FAyarlar = TextCodec::toWindows1254(text);
}
