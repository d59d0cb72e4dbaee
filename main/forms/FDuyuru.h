#pragma once

#include "common/Hook.h"
#include "main/NorvikApiService.h"
#include "ui/FRepoForm.h"

#include <QDateTime>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWebEngineView;

// Opens an address in the desktop's browser: only http and https addresses
// with a host; false for anything else or when no browser could be started.
bool OpenWithHtmlFileHandler(const QString &aAddress);

// "Duyuru": the maker's active announcement in an embedded browser. "Kapat"
// with "Daha sonra tekrar HATIRLAT!" unticked opens the reply window; left
// ticked, the announcement comes again at the next login.
class TFDuyuru : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(int DuyuruId READ DuyuruId WRITE SetDuyuruId)
    Q_PROPERTY(QDateTime DuyuruTarih READ DuyuruTarih WRITE SetDuyuruTarih)
    Q_PROPERTY(QString DuyuruAciklama READ DuyuruAciklama WRITE SetDuyuruAciklama)
    Q_PROPERTY(QString DuyuruLink READ DuyuruLink WRITE SetDuyuruLink)
public:
    explicit TFDuyuru(QWidget *aOwner = nullptr);
    ~TFDuyuru() override;

    // Shows the window maximised and modally; its modal result.
    static int Execute(QWidget *aOwner, bool aReturnFormResult, const QVariantList &aPropNamesAndValues);
    // The login's step: asks the service for the user's active announcement
    // and shows it when there is one. False when none was shown.
    static bool AktifDuyuruyuGoster(QWidget *aOwner, TNorvikApiService &aApi, const QString &aSeriNo,
                                    const QString &aKullaniciKod);
    // The login's job "Duyuru" as a background one: the service is asked on
    // the job's thread (broken off by its stop flag), the window shown on the
    // program's thread over aOwner() only when there is an announcement.
    // aApi makes the service; the installation's by default.
    [[nodiscard]] static THookRegistration GirisIsiniKaydet(std::function<QWidget *()> aOwner,
                                                           std::function<TNorvikApiService()> aApi = {});

    int DuyuruId() const { return FDuyuruId; }
    void SetDuyuruId(int aValue) { FDuyuruId = aValue; }
    QDateTime DuyuruTarih() const { return FDuyuruTarih; }
    void SetDuyuruTarih(const QDateTime &aValue) { FDuyuruTarih = aValue; }
    QString DuyuruAciklama() const { return FDuyuruAciklama; }
    void SetDuyuruAciklama(const QString &aValue) { FDuyuruAciklama = aValue; }
    QString DuyuruLink() const { return FDuyuruLink; }
    void SetDuyuruLink(const QString &aValue) { FDuyuruLink = aValue; }

    QWebEngineView *Browser() const { return FBrowser; }
    QCheckBox *HatirlatBox() const { return FHatirlat; }
    QPushButton *KapatButton() const { return FKapat; }
    TNorvikApiService &Api() { return FApi; }

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void Kapat();

    int FDuyuruId = 0;
    QDateTime FDuyuruTarih;
    QString FDuyuruAciklama;
    QString FDuyuruLink;
    QWebEngineView *FBrowser = nullptr;
    QCheckBox *FHatirlat = nullptr;
    QPushButton *FKapat = nullptr;
    TNorvikApiService FApi;
};

// "Duyuru Cevap": the user's answer to an announcement, sent on "Kapat".
class TFDuyuruCevap : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(int DuyuruId READ DuyuruId WRITE SetDuyuruId)
public:
    explicit TFDuyuruCevap(QWidget *aOwner = nullptr);
    ~TFDuyuruCevap() override;

    static int Execute(QWidget *aOwner, bool aReturnFormResult, const QVariantList &aPropNamesAndValues);

    int DuyuruId() const { return FDuyuruId; }
    void SetDuyuruId(int aValue) { FDuyuruId = aValue; }

    // The answer's text from the ticks and the number.
    QString Cevap() const;

    QCheckBox *OkudumBox() const { return FOkudum; }
    QCheckBox *AraBox() const { return FAra; }
    QLineEdit *TelefonEdit() const { return FTelefon; }
    QPushButton *KapatButton() const { return FKapat; }
    TNorvikApiService &Api() { return FApi; }

private:
    void Kapat();

    int FDuyuruId = 0;
    QCheckBox *FOkudum = nullptr;
    QCheckBox *FAra = nullptr;
    QLineEdit *FTelefon = nullptr;
    QPushButton *FKapat = nullptr;
    TNorvikApiService FApi;
};
