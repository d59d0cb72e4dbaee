#pragma once

#include "ui/FRepoForm.h"

#include <QDateTime>
#include <QStringList>

class QAction;
class QToolBar;
class QWebEngineProfile;
class QWebEngineView;
class TUblShowSayfasi;
class TUblShowEngelleyici;

// "Fatura Bilgisi": one UBL-TR document shown through its display template.
// The transform reads only the document and its template; the page shows
// no script and loads nothing but data: addresses. "Red" answers a received
// commercial invoice through the integrator. The document, its template and
// the fallback template are removed when the window closes.
class TFUblShow : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString FileName MEMBER FFileName)
    Q_PROPERTY(QString UUID MEMBER FUUID)
    Q_PROPERTY(int Senaryo MEMBER FSenaryo)
    Q_PROPERTY(QDateTime Tarih MEMBER FTarih)
    Q_PROPERTY(int BelgeTipi MEMBER FBelgeTipi)
    Q_PROPERTY(bool IsTest MEMBER FIsTest)
    Q_PROPERTY(bool IsIptal MEMBER FIsIptal)
public:
    explicit TFUblShow(QWidget *aOwner = nullptr);
    ~TFUblShow() override;

    // Opens the viewer modally over aOwner; raises "Xml Dosyasına ulaşılamadı."
    // (nothing shown) when the document is not there.
    static void Execute(QWidget *aOwner, const TFormParameters &aParameters);

    // The watermark, the transform (with the fallback after its message)
    // and the page; raises as Execute does.
    void Hazirla();
    // The HTML put into the page.
    const QString &Html() const { return FHtml; }
    QWebEngineView *Browser() const { return FBrowser; }
    QAction *btnYazdir() const { return FYazdir; }
    QAction *btnRed() const { return FRed; }
    QAction *btnKabul() const { return FKabul; }
    // The requests the page was refused.
    QStringList EngellenenIstekler() const;

    void btnRedClick();
    void btnKabulClick();
    void btnYazdirClick();

Q_SIGNALS:
    void SayfaYuklendi(bool aBasarili);

protected:
    void closeEvent(QCloseEvent *aEvent) override;

private:
    void DosyalariSil();

    QString FFileName;
    QString FUUID;
    int FSenaryo = 0;
    QDateTime FTarih;
    int FBelgeTipi = 0;
    bool FIsTest = false;
    bool FIsIptal = false;

    QString FHtml;
    QString FVarsayilanSablon;
    QToolBar *FBar = nullptr;
    QAction *FYazdir = nullptr;
    QAction *FKabul = nullptr;
    QAction *FRed = nullptr;
    QWebEngineProfile *FProfil = nullptr;
    TUblShowEngelleyici *FEngelleyici = nullptr;
    QWebEngineView *FBrowser = nullptr;
};
