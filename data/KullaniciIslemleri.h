#pragma once

#include "data/KullaniciService.h"
#include "data/KullaniciYetkiService.h"
#include "data/RolService.h"
#include "data/RolYetkiService.h"
#include "data/YetkiBase.h"

#include "platform/orm/Criteria.h"

#include <QList>
#include <QString>

// The operations of the user, role and right services beyond the generic
// service. Each works on the service it is given and on that service's object
// manager, so what it loads shares one identity map and one transaction with
// the caller. Returned lists hold entities of that manager.

// --- users -------------------------------------------------------------------

// The login check. Unknown name and wrong password give the same error; a
// passive user is refused even with the right password. A stored value that is
// not a verifier (an older plain password, the empty password of a new
// database) is compared as it stands and replaced by its verifier after a
// successful check.
TKullanici *KullaniciDogrula(TKullaniciService &aService, const QString &aKod, const QString &aSifre);
// Users with Durum true (the login pick list).
QList<TKullanici *> AktifKullaniciList(TKullaniciService &aService);
QList<TKullanici *> GetAllByRolId(TKullaniciService &aService, int aRolId);
// Id, Kod, Adi of the users ordered by Adi: "T" active ones, any other
// non-empty text passive ones, empty text all.
QList<kalmora::orm::ResultRow> GetBrowseListAsCursor(TKullaniciService &aService, const QString &aDurum);
QList<kalmora::orm::ResultRow> GetBrowseList(TKullaniciService &aService);
QList<TKullanici *> GetByAdiGetAll(TKullaniciService &aService, const QString &aAdi);
QList<TKullanici *> SearchByAdiGetAll(TKullaniciService &aService, const QString &aText);
TRol *GetRolByAdi(TKullaniciService &aService, const QString &aAdi);
TRol *GetRolById(TKullaniciService &aService, int aRolId);
QList<TKullaniciYetki *> GetYetkiListByKullaniciID(TKullaniciService &aService, int aKullaniciId);
// True when a stock document was created or last changed by the user.
bool HareketiVarMi(TKullaniciService &aService, int aKullaniciId);
// Marks whether the news were shown to the active user and saves that user.
void UpdateAktifKullaniciHaber(TKullaniciService &aService, bool aValue);
// The delete check of a user: refused while stock documents carry the user.
void KullaniciDeleteValidate(TKullaniciService &aService, TKullanici *aEntity);
// The stored form of a password typed in the user window: its verifier.
void KullaniciSifresiniAta(TKullanici &aKullanici, const QString &aSifre);

// --- roles -------------------------------------------------------------------

TRol *KokRolEkle(TRolService &aService, const QString &aAdi);
TRol *AltRolEkle(TRolService &aService, const QString &aAdi, int aUstRolId);
bool CheckAltRolExist(TRolService &aService, const TRol *aRol);
// The role whose code is the prefix and every role below it.
QList<TRol *> GetSubRolList(TRolService &aService, const QString &aKodPrefix);
// Next five-digit code among the children of aUstRolId (0: root roles).
QString SonrakiRolKodu(TRolService &aService, int aUstRolId);

// --- rights of users ---------------------------------------------------------

TKullaniciYetki *GetByYetkiKod(TKullaniciYetkiService &aService, int aKullaniciId, const QString &aKod);
QList<TKullaniciYetki *> GetYetkiListByKullaniciID(TKullaniciYetkiService &aService, int aKullaniciId);
// Rows of the user whose code begins with the prefix (the node and its subtree).
QList<TKullaniciYetki *> GetYetkiListByYetkiKod(TKullaniciYetkiService &aService, int aKullaniciId,
                                               const QString &aKodPrefix);
TKullaniciYetki *AddUpdateKullaniciYetki(TKullaniciYetkiService &aService, const QString &aKod,
                                         const QString &aAdi, bool aYetkili, int aUstYetkiId, int aKullaniciId);

// --- rights of roles ---------------------------------------------------------

TRolYetki *GetByYetkiKod(TRolYetkiService &aService, int aRolId, const QString &aKod);
// In ascending Id: a parent row comes before its children.
QList<TRolYetki *> GetAllByRolId(TRolYetkiService &aService, int aRolId);
QList<TRolYetki *> GetRolYetkiList(TRolYetkiService &aService, int aRolId, const QString &aKodPrefix);
TRolYetki *AddUpdateRolYetki(TRolYetkiService &aService, const QString &aKod, const QString &aAdi, bool aYetkili,
                             int aUstYetkiId, int aRolId);

// A LIKE pattern matching texts that begin with aPrefix (% _ \ escaped).
QString LikePrefixPattern(const QString &aPrefix);
