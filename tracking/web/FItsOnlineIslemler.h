#pragma once

#include "tracking/ItsOnlineIslemlerDto.h"
#include "ui/FRepoForm.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLineEdit;
class TPageChain;
class TPageDriver;
class QPushButton;
class QTimer;
class QToolBar;
class QWebEngineView;

// "ITS Online İşlemler": the drug-tracking portal in the embedded browser.
// The user logs in on the portal's page (the login form of the configured
// portal host gets the pharmacy's credentials); the buttons read the
// portal's data through the page's own requests and open the list windows,
// or have the portal download Excel files. The page is driven through page
// drivers (common/web): a button starts its work and returns; the work goes
// on from the event loop, and a button pressed again, or the window closed,
// cancels it.
class TFItsOnlineIslemler : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString ItsAdres READ ItsAdres WRITE SetItsAdres)
public:
    explicit TFItsOnlineIslemler(QWidget *aOwner = nullptr);
    ~TFItsOnlineIslemler() override;

    QString ItsAdres() const { return FItsAdres; }
    void SetItsAdres(const QString &aValue) { FItsAdres = aValue; }

    void btnMiadiDolanListesiClick();
    void btnAradaKalanListesiClick();
    void btnSKTYaklasanClick();

    QWebEngineView *WebBrowser() const { return FWebBrowser; }
    QLineEdit *IEAddress() const { return FIEAddress; }
    QAction *Button(const QString &aName) const;
    bool IsDocumentCompleted() const { return FIsDocumentCompleted; }
    // The expired packs of the last query (shown by the list window).
    const std::vector<TItsOnlineIslemlerSeriDto> &ResultList() const { return FResultList; }

Q_SIGNALS:
    // The loaded page was looked at for the login form: aDolduruldu when it
    // received the credentials.
    void GirisSayfasiDenetlendi(const QUrl &aAdres, bool aDolduruldu);
    // A button's work ended: its list shown, its message given, or refused
    // without the login. Not for work that a later button cancelled.
    void KomutBitti();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    struct TPortalIsi;

    void WebBrowserNavigateComplete(bool aOk);
    void tmrDocumentCompletedTimer();
    // Runs a button's work on the portal: the page's "CheckLogin();" first
    // (the user is told when it does not say yes), then aOku adds the work's
    // steps; aGoster shows what was read once they are done, a failure is
    // told under "Hata".
    void PortalIsiBaslat(const std::shared_ptr<TPortalIsi> &aIs, std::function<void(TPageChain &aSonra)> aOku,
                         std::function<void()> aGoster);

    QString FItsAdres;
    QLineEdit *FIEAddress;
    QPushButton *FBack, *FForward, *FRefresh;
    QWebEngineView *FWebBrowser;
    QTimer *FTmrDocumentCompleted;
    // The buttons' work, and the look at each loaded page for the login form:
    // two drivers, so a page load never cancels a button's work.
    TPageDriver *FSurucu;
    TPageDriver *FGirisSurucusu;
    QToolBar *FBar;
    bool FIsDocumentCompleted = false;
    bool FGosterildi = false;
    std::vector<TItsOnlineIslemlerSeriDto> FResultList;
    std::vector<TItsOnlineIslemlerAradaKalanStokDto> FAradaKalanStokBilgisi;
};
