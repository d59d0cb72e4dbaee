#pragma once

#include "ui/FRepoForm.h"

class QTimer;
class QUrl;
class QWebEngineProfile;
class QWebEngineView;

// A page of the drug-information service in the embedded browser: a
// product's page (its tab chosen by clicking the link "ClickedButtonText",
// once per window) or a report page ("Report": "Vademecum Rapor Kontrol").
// Only https pages are opened, product pages only on the configured host.
// Without "Url" the product "StokId" is looked up first.
class TFVademecumIlacBilgi : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString Url MEMBER FUrl)
    Q_PROPERTY(QString ClickedButtonText MEMBER FClickedButtonText)
    Q_PROPERTY(bool Report MEMBER FReport)
    Q_PROPERTY(int StokId MEMBER FStokId)
public:
    explicit TFVademecumIlacBilgi(QWidget *aOwner = nullptr);
    ~TFVademecumIlacBilgi() override;

    QWebEngineView *EmbeddedWB() const { return FBrowser; }
    QTimer *Timer1() const { return FTimer; }
    const QString &Url() const { return FUrl; }

    // Empty when aUrl may be shown; else the Turkish reason.
    static QString AdresHatasi(const QUrl &aUrl, bool aReport, const QString &aUrunSayfasiAdresi);
    // The script that clicks the first link of the body whose trimmed text is
    // aText (case ignored); it answers whether it found one.
    static QString TiklamaBetigi(const QString &aText);

signals:
    // The automatic click ran; aBulundu: a link was clicked.
    void Tiklandi(bool aBulundu);
    // The page was refused (the reason shown in the window).
    void Reddedildi(const QString &aNeden);

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void Ac();
    void Goster(const QString &aHata);

    QString FUrl;
    QString FClickedButtonText;
    bool FReport = false;
    int FStokId = 0;
    bool FAcildi = false;
    bool FTiklandi = false;
    QWebEngineProfile *FProfile;
    QWebEngineView *FBrowser;
    QTimer *FTimer;
};
