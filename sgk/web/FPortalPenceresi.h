#pragma once

#include "sgk/SayfaGoruntusu.h"
#include "ui/FRepoForm.h"

#include <QUrl>

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWebEngineProfile;
class QWebEngineView;
class TPageDriver;

// A portal of an outside party in the program's browser: the address (read
// only), back, forward, reload and "Yenile" (the portal's root) above the
// page, the window's own buttons below it. Pages are shown on an
// off-the-record profile of the window's own; the page's work runs in
// chains of page drivers, never waiting in a loop of its own.
class TFPortalPenceresi : public TFRepoForm {
    Q_OBJECT
public:
    explicit TFPortalPenceresi(QWidget *aOwner = nullptr);
    ~TFPortalPenceresi() override;

    QWebEngineView *Web() const { return FWeb; }
    QLineEdit *edtAdres() const { return FedtAdres; }
    // The driver of the window's commands; the page-load work has its own.
    TPageDriver *Surucu() const { return FSurucu; }
    TPageDriver *YuklemeSurucusu() const { return FYukleme; }

    // The portal's root address, from the setting; empty when not set.
    virtual QString KokAdres() const = 0;
    // The first page ("Yenile" goes back to it); the root address unless a portal names another.
    virtual QUrl BaslangicAdresi() const { return QUrl(KokAdres(), QUrl::StrictMode); }
    // Why the portal's address is not opened; empty when it is.
    virtual QString AdresReddi(const QUrl &aAdres) const
    {
        Q_UNUSED(aAdres);
        return {};
    }
    // Whether the view may go to aAdres (any frame); a portal that refuses
    // says so itself.
    virtual bool GezinmeKabul(const QUrl &aAdres, bool aAnaCerceve)
    {
        Q_UNUSED(aAdres);
        Q_UNUSED(aAnaCerceve);
        return true;
    }
    // Goes to the root address (the "Yenile" button).
    void AnaSayfa();
    // Reads the shown page as one snapshot and hands it to aIs; what aIs
    // raises, or a page that does not answer, is shown under aHataBasligi.
    void SayfayiOku(const QString &aHataBasligi, std::function<void(const TSayfaGoruntusu &)> aIs);

protected:
    void showEvent(QShowEvent *aEvent) override;
    // A page of the view finished loading well.
    virtual void SayfaYuklendi(const QUrl &aAdres) = 0;
    QPushButton *AltDugme(const QString &aName, const QString &aCaption);
    QHBoxLayout *AltCubuk() const { return FAlt; }

private:
    QWebEngineProfile *FProfil;
    QWebEngineView *FWeb;
    TPageDriver *FSurucu;
    TPageDriver *FYukleme;
    QLineEdit *FedtAdres;
    QHBoxLayout *FAlt;
    bool FShown = false;
};
