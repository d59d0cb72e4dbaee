/*
 * Signs users in and runs the queries and edits behind users, roles and their rights, as free
 * functions over a service the caller passes in. Reads build criteria from GetAll; where another
 * service is needed, it is made over the same object manager. Edits go through the service's
 * current entity: Load or New selects it, the setters fill it and Save stores it, so these
 * functions replace whatever entity the caller had current. Roles form a tree through UstRolId,
 * with 0 for a root, and their dotted codes repeat that tree so that a prefix search finds a whole
 * branch.
 */
#include "data/KullaniciIslemleri.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsText.h"
#include "data/AppManager.h"
#include "data/PasswordVerifier.h"
#include "data/Rol.h"
#include "data/StokFis.h"

using kalmora::orm::Condition;
using kalmora::orm::Projection;
using kalmora::orm::Prop;
using kalmora::orm::ResultRow;

namespace {

// One text for an unknown code and a wrong password, so the message does not tell which codes
// exist.
const QString kSifreHatali = QStringLiteral("Kullanıcı Şifresi Hatalı!");
const QString kKullaniciPasif = QStringLiteral("Kullanıcı Pasif Durumda! Giriş Yapılamaz!");

// The form of the stored value decides the comparison, so rows with a verifier and older rows can
// stand side by side in the table.
bool SifreUyuyor(const QString &aSifre, const QString &aStored)
{
    if (PasswordVerifier::IsVerifier(aStored))
        return PasswordVerifier::Matches(aSifre, aStored);
    // An older row: the value as stored, compared exactly (case-sensitive).
    return aSifre == aStored;
}

// Shared by user rights and role rights, which differ in the property naming the owner. A prefix
// of 01 becomes the pattern 01%, which finds 01 and 01.02 but also 015; pass 01. to get just the
// entries below 01.
template <class T>
QList<T *> ByOwnerAndPrefix(kalmora::orm::Criteria<T> c, const QString &ownerProperty, int ownerId,
                            const QString &prefix)
{
    return c.Where(Prop(ownerProperty) == ownerId && Prop(QStringLiteral("Kod")).Like(LikePrefixPattern(prefix)))
        .OrderBy(QStringLiteral("Id"))
        .List();
}

// Makes the existing row, or a new one when existing is null, the service's current entity and
// fills the fields both kinds of right share. Nothing is saved here: the caller must still set the
// owner, whose setter differs by type, and then call Save.
template <class S>
auto *AddUpdateYetki(S &aService, typename std::remove_pointer_t<decltype(aService.Entity())> *existing,
                     const QString &aKod, const QString &aAdi, bool aYetkili, int aUstYetkiId)
{
    if (existing)
        aService.Load(existing->Id());
    else
        aService.New();
    auto *row = aService.Entity();
    row->SetYetkili(aYetkili);
    row->SetKod(aKod);
    row->SetAdi(aAdi);
    row->SetUstYetkiId(aUstYetkiId);
    return row;
}

} // namespace

QString LikePrefixPattern(const QString &aPrefix)
{
    // Escaping comes before the wildcard is added; the other way round, our own % would go through
    // EscapeLike too.
    return Tools::EscapeLike(aPrefix) + QLatin1Char('%');
}

// --- users -------------------------------------------------------------------

TKullanici *KullaniciDogrula(TKullaniciService &aService, const QString &aKod, const QString &aSifre)
{
    // The checks run in order: code, password, then status. The passive message therefore appears
    // just to someone who gave the right password.
    TKullanici *kullanici = aService.GetByKod(aKod);
    if (!kullanici || !SifreUyuyor(aSifre, kullanici->Sifre()))
        throw Exception(kSifreHatali);
    // Every way in goes through this check, so a passive user is kept out everywhere.
    if (!kullanici->Durum())
        throw Exception(kKullaniciPasif);
    // The plain password is at hand here, so an older row is moved to a verifier now. Coming after
    // both checks, this writes nothing for a refused sign-in; later sign-ins take the verifier
    // branch of SifreUyuyor.
    if (!PasswordVerifier::IsVerifier(kullanici->Sifre())) {
        KullaniciSifresiniAta(*kullanici, aSifre);
        aService.Save(kullanici);
    }
    return kullanici;
}

// Changes the entity in memory; the caller saves it, as KullaniciDogrula does.
void KullaniciSifresiniAta(TKullanici &aKullanici, const QString &aSifre)
{
    aKullanici.SetSifre(PasswordVerifier::Create(aSifre));
}

QList<TKullanici *> AktifKullaniciList(TKullaniciService &aService)
{
    return aService.GetAll().Where(Prop(QStringLiteral("Durum")) == true).List();
}

QList<TKullanici *> GetAllByRolId(TKullaniciService &aService, int aRolId)
{
    // The role is a reference, so it is joined under the alias r to filter on its Id.
    return aService.GetAll()
        .CreateAlias(QStringLiteral("Rol"), QStringLiteral("r"))
        .Where(Prop(QStringLiteral("r.Id")) == aRolId)
        .List();
}

// aDurum has three cases: T lists active users, an empty string lists everyone, and any other
// text, even a small t, lists passive users.
QList<ResultRow> GetBrowseListAsCursor(TKullaniciService &aService, const QString &aDurum)
{
    auto c = aService.GetAll();
    // With projections the query returns rows of three named values instead of whole TKullanici
    // entities.
    c.SetProjections({Projection::Property(QStringLiteral("Id")).As(QStringLiteral("Id")),
                      Projection::Property(QStringLiteral("Kod")).As(QStringLiteral("Kod")),
                      Projection::Property(QStringLiteral("Adi")).As(QStringLiteral("Adi"))});
    if (aDurum == QLatin1String("T"))
        c.Where(Prop(QStringLiteral("Durum")) == true);
    else if (!aDurum.isEmpty())
        c.Where(Prop(QStringLiteral("Durum")) == false);
    c.OrderBy(QStringLiteral("Adi"));
    return c.ListValues();
}

// Active and passive users together and in no set order, unlike GetBrowseListAsCursor, which sorts
// by name.
QList<ResultRow> GetBrowseList(TKullaniciService &aService)
{
    auto c = aService.GetAll();
    c.SetProjections({Projection::Property(QStringLiteral("Id")).As(QStringLiteral("Id")),
                      Projection::Property(QStringLiteral("Kod")).As(QStringLiteral("Kod")),
                      Projection::Property(QStringLiteral("Adi")).As(QStringLiteral("Adi"))});
    return c.ListValues();
}

QList<TKullanici *> GetByAdiGetAll(TKullaniciService &aService, const QString &aAdi)
{
    return aService.GetAll().Where(Prop(QStringLiteral("Adi")) == aAdi).List();
}

QList<TKullanici *> SearchByAdiGetAll(TKullaniciService &aService, const QString &aText)
{
    QString pattern = LikePrefixPattern(aText);
    // The leading wildcard lets the text stand anywhere in the name: ali becomes %ali%. Empty text
    // becomes %%, which matches every name that is not NULL.
    pattern.prepend(QLatin1Char('%'));
    return aService.GetAll().Where(Prop(QStringLiteral("Adi")).Like(pattern)).List();
}

TRol *GetRolByAdi(TKullaniciService &aService, const QString &aAdi)
{
    TRolService roller(aService.ObjectManager());
    // Take(1) limits the result before UniqueResult, so two roles with one name do not count as an
    // ambiguous result; which of them is returned is not fixed, as there is no order.
    return roller.GetAll().Where(Prop(QStringLiteral("Adi")) == aAdi).Take(1).UniqueResult();
}

TRol *GetRolById(TKullaniciService &aService, int aRolId)
{
    TRolService roller(aService.ObjectManager());
    return roller.GetById(aRolId);
}

QList<TKullaniciYetki *> GetYetkiListByKullaniciID(TKullaniciService &aService, int aKullaniciId)
{
    TKullaniciYetkiService yetkiler(aService.ObjectManager());
    // The service type picks the overload further down, so this does not call itself.
    return GetYetkiListByKullaniciID(yetkiler, aKullaniciId);
}

// A stock slip counts whether the user created it or was the last to change it; an earlier change
// by someone else's hand is not seen once the slip is changed again.
bool HareketiVarMi(TKullaniciService &aService, int aKullaniciId)
{
    return aService.ObjectManager()
               .Find<TStokFis>()
               .Where(Prop(QStringLiteral("CreatorUserId")) == aKullaniciId
                      || Prop(QStringLiteral("LastModifierUserId")) == aKullaniciId)
               .Count()
        > 0;
}

void UpdateAktifKullaniciHaber(TKullaniciService &aService, bool aValue)
{
    const TKullanici *aktif = TAppManager::GetInstance().AktifKullanici();
    if (!aktif)
        throw Exception(QStringLiteral("Aktif Kullanıcı Yok!"));
    // Loaded by Id through the caller's service, because Save works on that service's own entity
    // and not on the object TAppManager holds.
    aService.Load(aktif->Id());
    // The row may have been deleted since the user signed in.
    if (!aService.Entity())
        throw Exception(QStringLiteral("Kullanıcı Bulunamadı!"));
    aService.Entity()->SetHaberlerGosterildi(aValue);
    aService.Save();
}

// Returns quietly when the user may be deleted or aEntity is null; raising is what stops the
// deletion, so call it beforehand.
void KullaniciDeleteValidate(TKullaniciService &aService, TKullanici *aEntity)
{
    if (aEntity && HareketiVarMi(aService, aEntity->Id()))
        throw Exception(QStringLiteral("Bu Kullanıcıya Girilmiş Hareketler Var! Kullanıcıyı Silemezsiniz!"));
}

// --- roles -------------------------------------------------------------------

QString SonrakiRolKodu(TRolService &aService, int aUstRolId)
{
    auto c = aService.GetAll();
    // The last five characters are a role's own number below its parent. Children 00001.00002 and
    // 00001.00012 give 2 and 12, so the result is 00013; with no children COALESCE gives 0 and the
    // result is 00001. The parent's code is not included.
    c.Where(Prop(QStringLiteral("UstRolId")) == aUstRolId)
        .SetProjections({Projection::Sql(QStringLiteral("COALESCE(MAX(CAST(RIGHT({Kod}, 5) AS INTEGER)), 0)"))
                             .As(QStringLiteral("maxvalue"))});
    const std::optional<ResultRow> row = c.UniqueValue();
    const int max = row ? row->Value(QStringLiteral("maxvalue")).toInt() : 0;
    return QStringLiteral("%1").arg(max + 1, 5, 10, QLatin1Char('0'));
}

TRol *KokRolEkle(TRolService &aService, const QString &aAdi)
{
    // Parent 0 marks a root role, and isSuperKullanici is true for users who hold one.
    const QString kod = SonrakiRolKodu(aService, 0);
    aService.New();
    TRol *rol = aService.Entity();
    rol->SetKod(kod);
    rol->SetAdi(aAdi);
    rol->SetUstRolId(0);
    aService.Save();
    return aService.Entity();
}

TRol *AltRolEkle(TRolService &aService, const QString &aAdi, int aUstRolId)
{
    const TRol *ust = aService.GetById(aUstRolId);
    // Checked before anything is created, so an unknown parent leaves no new role behind.
    if (!ust)
        throw Exception(QStringLiteral("Üst Rol Bulunamadı!"));
    // The first child of 00001 becomes 00001.00001, and its own first child 00001.00001.00001.
    const QString kod = ust->Kod() + QLatin1Char('.') + SonrakiRolKodu(aService, aUstRolId);
    aService.New();
    TRol *rol = aService.Entity();
    rol->SetKod(kod);
    rol->SetAdi(aAdi);
    rol->SetUstRolId(aUstRolId);
    aService.Save();
    return aService.Entity();
}

// A null role counts as having no children. Direct children are enough for the answer, as deeper
// roles hang below one of them.
bool CheckAltRolExist(TRolService &aService, const TRol *aRol)
{
    if (!aRol)
        return false;
    return aService.CountWithCriteria(Prop(QStringLiteral("UstRolId")) == aRol->Id()) > 0;
}

QList<TRol *> GetSubRolList(TRolService &aService, const QString &aKodPrefix)
{
    // The role whose code equals the prefix is in the list too, and ordering by Kod puts it before
    // its descendants.
    return aService.GetAll()
        .Where(Prop(QStringLiteral("Kod")).Like(LikePrefixPattern(aKodPrefix)))
        .OrderBy(QStringLiteral("Kod"))
        .List();
}

// --- rights of users ---------------------------------------------------------

TKullaniciYetki *GetByYetkiKod(TKullaniciYetkiService &aService, int aKullaniciId, const QString &aKod)
{
    // If a user has the same right twice, the row with the lowest Id is used each time, so reads
    // and updates meet the same row.
    return aService.GetAll()
        .Where(Prop(QStringLiteral("KullaniciId")) == aKullaniciId && Prop(QStringLiteral("Kod")) == aKod)
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

QList<TKullaniciYetki *> GetYetkiListByKullaniciID(TKullaniciYetkiService &aService, int aKullaniciId)
{
    return aService.GetAll().Where(Prop(QStringLiteral("KullaniciId")) == aKullaniciId).OrderBy(QStringLiteral("Id")).List();
}

QList<TKullaniciYetki *> GetYetkiListByYetkiKod(TKullaniciYetkiService &aService, int aKullaniciId,
                                               const QString &aKodPrefix)
{
    return ByOwnerAndPrefix(aService.GetAll(), QStringLiteral("KullaniciId"), aKullaniciId, aKodPrefix);
}

TKullaniciYetki *AddUpdateKullaniciYetki(TKullaniciYetkiService &aService, const QString &aKod,
                                         const QString &aAdi, bool aYetkili, int aUstYetkiId, int aKullaniciId)
{
    // The look-up decides between update and insert, so calling this again with the same user and
    // code changes the row instead of adding another.
    TKullaniciYetki *row = AddUpdateYetki(aService, GetByYetkiKod(aService, aKullaniciId, aKod), aKod, aAdi,
                                          aYetkili, aUstYetkiId);
    // Set before Save because a new row has no owner yet; without it GetByYetkiKod would not find
    // the row next time.
    row->SetKullaniciId(aKullaniciId);
    aService.Save();
    return aService.Entity();
}

// --- rights of roles ---------------------------------------------------------

TRolYetki *GetByYetkiKod(TRolYetkiService &aService, int aRolId, const QString &aKod)
{
    // Same choice as for user rights: the lowest Id wins among duplicates.
    return aService.GetAll()
        .Where(Prop(QStringLiteral("RolId")) == aRolId && Prop(QStringLiteral("Kod")) == aKod)
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

QList<TRolYetki *> GetAllByRolId(TRolYetkiService &aService, int aRolId)
{
    return aService.GetAll().Where(Prop(QStringLiteral("RolId")) == aRolId).OrderBy(QStringLiteral("Id")).List();
}

QList<TRolYetki *> GetRolYetkiList(TRolYetkiService &aService, int aRolId, const QString &aKodPrefix)
{
    return ByOwnerAndPrefix(aService.GetAll(), QStringLiteral("RolId"), aRolId, aKodPrefix);
}

TRolYetki *AddUpdateRolYetki(TRolYetkiService &aService, const QString &aKod, const QString &aAdi, bool aYetkili,
                             int aUstYetkiId, int aRolId)
{
    // As in AddUpdateKullaniciYetki, with the role as owner; aUstYetkiId and aAdi overwrite the
    // stored values even when the right already exists.
    TRolYetki *row =
        AddUpdateYetki(aService, GetByYetkiKod(aService, aRolId, aKod), aKod, aAdi, aYetkili, aUstYetkiId);
    row->SetRolId(aRolId);
    aService.Save();
    return aService.Entity();
}
