#pragma once

#include "tracking/ItsOnlineIslemlerDto.h"
#include "ui/FRepoForm.h"

#include <QUrl>

#include <memory>
#include <vector>

class QAction;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolBar;
class QWebEngineView;

// "ITS Online İşlemler": the drug-tracking portal in the embedded browser.
// The user logs in on the portal's page (the login form of the configured
// portal host gets the pharmacy's credentials); the buttons read the
// portal's data through the page's own requests and open the list windows,
// or have the portal download Excel files.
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

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void WebBrowserNavigateComplete(bool aOk);
    void tmrDocumentCompletedTimer();
    // The page's "CheckLogin();" said yes; otherwise the user is told.
    bool GirisKontrol();
    QString Calistir(const QString &aBetik);

    QString FItsAdres;
    QLineEdit *FIEAddress;
    QPushButton *FBack, *FForward, *FRefresh;
    QWebEngineView *FWebBrowser;
    QTimer *FTmrDocumentCompleted;
    QToolBar *FBar;
    bool FIsDocumentCompleted = false;
    bool FGosterildi = false;
    std::vector<TItsOnlineIslemlerSeriDto> FResultList;
    std::vector<TItsOnlineIslemlerAradaKalanStokDto> FAradaKalanStokBilgisi;
};
