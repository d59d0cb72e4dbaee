#pragma once

#include "ui/FRepoInput.h"

#include <QUrl>

class QWebEngineProfile;
class QWebEngineView;
class TPageChain;
class TPageDriver;

// What both e-archive portal windows share: the portal's pages on an
// off-the-record profile of the window's own, the login typed in only on
// https pages of the configured host, and the page work in chains of a page
// driver that wait (bounded) for the elements they need. Each hands back a
// form result (code 8).
class TEArsivPortalTarayici : public TFRepoInput {
    Q_OBJECT
public:
    explicit TEArsivPortalTarayici(QWidget *aOwner = nullptr);
    ~TEArsivPortalTarayici() override;

    QWebEngineView *Web() const { return FWeb; }
    // The driver of the window's sequences; the login has its own.
    TPageDriver *Surucu() const { return FSurucu; }
    TPageDriver *GirisSurucusu() const { return FGirisSurucusu; }
    // The login page's address (ProgramAyar.ini "EArsivPortalAdresi").
    static QString GirisAdresi();
    // Whether the portal's login may be typed into the page at aAdres: an
    // https page of the login address's host.
    static bool GirisYazilabilir(const QUrl &aAdres);
    // The portal's element-id script to set the main menu (the element
    // "gen__<aMenuId>") to the application tree and let the page know.
    static QString AnaMenuBetigi(int aMenuId);
    // The script clicking every link whose HTML holds aMetin.
    static QString BaglantiTiklaBetigi(const QString &aMetin);

protected:
    // Navigates to the login page; false (nothing loaded, the reason in
    // aHata) without a usable address.
    bool GirisSayfasinaGit(QString &aHata);
    // A page finished loading well; the login has been looked after.
    virtual void SayfaTamamlandi(const QUrl &aAdres) = 0;
    // A chain of Baslat failed (not stopped) with this text.
    virtual void ZincirHatasi(const QString &aMesaj) = 0;
    // Starts a chain on the window's driver.
    void Baslat(TPageChain aZincir);

private:
    void Yuklendi(bool aOk);

    QWebEngineProfile *FProfil;
    QWebEngineView *FWeb;
    TPageDriver *FSurucu;
    TPageDriver *FGirisSurucusu;
    // The login was sent and no main page came since: a login page now is
    // the portal refusing it, which is not typed in again (no loop).
    bool FGirisGonderildi = false;
};
