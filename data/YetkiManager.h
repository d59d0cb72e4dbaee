#pragma once

#include "common/ApplicationConsts.h"
#include "data/UygulamaYetkisi.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <map>
#include <memory>

class TKullaniciYetki;
class TKullaniciYetkiService;
class TRolYetkiService;

// The permission catalogue and the active user's rights. A section code is a
// dotted lower-case Turkish path below the root ("satışlar.perakendesatışlar");
// codes are compared exactly as written, never through a locale's casing.
// Main thread only.
class TYetkiManager {
public:
    static const QString KokKod; // "kalmora"

    // The manager, created with its catalogue on first use.
    static TYetkiManager &GetInstance();

    TYetkiManager(const TYetkiManager &) = delete;
    TYetkiManager &operator=(const TYetkiManager &) = delete;

    // Builds the catalogue; raises "Yetki Adı daha önce kullanılmış!" when it exists.
    void UygulamaYetkileriniOlustur();
    // The catalogue root of that code, or nullptr.
    const TUygulamaYetkisi *UygulamaYetkisi(const QString &aKokKod) const;

    // Loads the rights of the user who has just logged in.
    void AktifKullaniciYetkileriniYukle(int aKullaniciId, bool aAdmin, bool aIleriTarihYasak);
    // The same from rows the caller loaded (the service-free core of the load).
    void AktifKullaniciYetkileriniYukle(const QList<TKullaniciYetki *> &aYetkiler, bool aAdmin,
                                        bool aIleriTarihYasak);
    void SetIleriTarihIslemYetkisi(bool aIleriTarihYasak);

    // An invalid date-time, or the empty date of the model, means "no date".
    // The catalogue decides what the date picks: a dated section reads its
    // "eskitarih" or "günceltarih" right (today's when asked without a date,
    // as lists and new documents are), an undated one its own; an action the
    // section does not offer (a view-only section's "yeni") is refused. Only a
    // code outside the catalogue, or a right the user holds no row for,
    // raises "Yetki Kodu Bulunamadı!".
    bool GetAktifKullaniciYetkisi(TYetkiAksiyonTipi aAksiyon, const QString &aBolumKod,
                                  const QDateTime &aIslemTarihi = {}) const;
    bool GetAktifKullaniciBolumYetkisiWithTarih(TYetkiAksiyonTipi aAksiyon, const QString &aBolumKod,
                                                const QDateTime &aIslemTarihi) const;
    // aTamBolumKod with the root and, for dated sections, the date segment.
    bool GetAktifKullaniciBolumYetkisi(TYetkiAksiyonTipi aAksiyon, const QString &aTamBolumKod) const;
    // Returns when granted; raises the missing-right exception of the action otherwise.
    void CheckAktifKullaniciYetkisi(TYetkiAksiyonTipi aAksiyon, const QString &aBolumKod,
                                    const QDateTime &aIslemTarihi = {}) const;

    // Role rights: a fresh copy of the catalogue under aKokKod for the role,
    // each flag taken from the parent role (aRootRolId, 0 for none) or aVarsayilan.
    void RolYetkileriniOlustur(int aRolId, int aRootRolId, bool aVarsayilan, const QString &aKokKod,
                               TRolYetkiService &aRolYetkiService);
    void RolYetkileriniSil(int aRolId, TRolYetkiService &aRolYetkiService);
    void RolYetkileriniDegistir(int aRolId, const QString &aKodPrefix, bool aYetkili,
                                TRolYetkiService &aRolYetkiService);
    void RolYetkisiniDegistir(int aRolId, const QString &aKod, bool aYetkili, TRolYetkiService &aRolYetkiService);

    // User rights.
    void KullaniciyaRolYetkileriniVer(int aKullaniciId, int aRolId, TRolYetkiService &aRolYetkiService,
                                      TKullaniciYetkiService &aKullaniciYetkiService);
    // New unsaved rows, owned by the caller: what the user would get from the role.
    std::vector<std::unique_ptr<TKullaniciYetki>> KullaniciRolYetkileriniGetir(
        int aKullaniciId, int aRolId, TRolYetkiService &aRolYetkiService,
        TKullaniciYetkiService &aKullaniciYetkiService);
    void KullaniciYetkileriniSil(int aKullaniciId, TKullaniciYetkiService &aKullaniciYetkiService);
    // In memory only.
    void KullaniciYetkileriniDegistir(int aKullaniciId, const QString &aKodPrefix, bool aYetkili,
                                      TKullaniciYetkiService &aKullaniciYetkiService);
    void KullaniciYetkileriniDegistirKaydet(int aKullaniciId, const QString &aKodPrefix, bool aYetkili,
                                            TKullaniciYetkiService &aKullaniciYetkiService);
    void KullaniciYetkiDegistirKaydet(int aKullaniciId, const QString &aKod, bool aYetkili,
                                      TKullaniciYetkiService &aKullaniciYetkiService);

    // The code segment of an action ("yeni", "düzelt", …); raises for yatHepsi.
    static QString AksiyonSegmenti(TYetkiAksiyonTipi aAksiyon);

private:
    TYetkiManager() = default;

    std::map<QString, std::unique_ptr<TUygulamaYetkisi>> FUygulamaYetkileri;
    // Every node of the catalogue by its full code.
    QHash<QString, const TUygulamaYetkisi *> FKatalogKodlari;
    QHash<QString, bool> FAktifKullaniciYetkileri;
    bool FAdmin = false;
    bool FIleriTarihYasak = false;
};
