#pragma once

#include "common/Hook.h"
#include "ui/FRepoKart.h"

#include <QByteArray>
#include <QDateTime>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TEArsivImzaParametreleri;
class TEArsivParametreleri;
class TEFaturaLogoParametreleri;
class TEFaturaParametreleri;
class TNorvik_cxCheckBox;
class TNorvik_cxComboBox;
class TNorvik_cxCurrencyEdit;
class TNorvik_cxEntityComboBox;
class TNorvik_cxGroupBox;
class TNorvik_cxImage;
class TNorvik_cxSpinEdit;
class TNorvik_cxTextEdit;
class TProgramParametreleri;
class TProgramParametreleriService;
class TStokService;

template <class T>
class TEBelgeParametreService;

// "Program Ayarları": the program parameters, the four e-document files and
// the workstation's own settings files (backup folders, cash register,
// printers). "Kaydet" saves the parameters and the files of the workstation;
// the e-document files are stored at once by their own buttons.
class TFProgramAyar : public TFRepoKart {
    Q_OBJECT
public:
    explicit TFProgramAyar(QWidget *aOwner = nullptr);
    ~TFProgramAyar() override;

    void NewEntity() override;
    void LoadEntity(int aId) override;

    // The edited model (null before the window was shown).
    TProgramParametreleri *Model() const { return FModel.get(); }
    // Loads the five models and the workstation's files and shows them.
    void LoadModel();

    // The retail price of a margin band: aTaban (the band's share of the
    // manufacturer price) with the wholesaler's and the pharmacist's margin,
    // computed in ten-thousandths and rounded half to even at each step.
    static double DilimPerakendeFiyati(double aTaban, double aDepocuOrani, double aEczaciOrani);

    // How the picture and style-sheet buttons choose a file: a file dialog
    // unless replaced (tests); an empty answer chooses nothing.
    using TDosyaSecici = std::function<QString(const QString &aBaslik, const QString &aKlasor, const QString &aFiltre)>;
    // Default: the file dialog.
    static inline THook<TDosyaSecici> DosyaSeciciHook;
    // Called after a save stored the parameters and loaded them again (the
    // main window applies its menu rules again: e-documents in use or not).
    static inline THook<std::function<void()>> ParametrelerKaydedildiHook;

    QPushButton *btnTarihGetir = nullptr;
    QPushButton *btnEFaturaKontrol = nullptr;
    QPushButton *btnCariKartlariKontrol = nullptr;
    QPushButton *btnPortalSabitleri = nullptr;
    QPushButton *btnImzaEkle = nullptr;
    QPushButton *btnImzaKaldir = nullptr;
    QPushButton *btnLogoEkle = nullptr;
    QPushButton *btnLogoKaldir = nullptr;
    QPushButton *btnEFaturaXsltYukle = nullptr;
    QPushButton *btnEFaturaXsltSil = nullptr;
    QPushButton *btnEArsivXsltYukle = nullptr;
    QPushButton *btnEArsivXsltSil = nullptr;
    QCheckBox *chkSifreleriGoster = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void SaveEntity() override;

private:
    void BuildGenel();
    void BuildKarOranlari();
    void BuildSms();
    void BuildPos();
    void BuildYedek();
    void BuildEBelge();
    void BuildOptik();
    void BuildOkc();

    void DilimleriHesapla();
    // False (after the message, the focus on the offending price) when a
    // band's manufacturer price is not below the next band's.
    bool DilimlerSirali();
    bool MuafiyetUygun();
    void SeriKontrol(QLineEdit *aEdit, const QStringList &aGrup, int aKarakter, const QString &aMesaj);
    void EBelgeGorunumu(int aKullanimTipi);
    void EntegratorSecildi(int aKullanimTipi);
    void SmsFirmaSecildi();
    void SmsHesabinaYaz();
    void OkcKullanimDegisti(QCheckBox *aKutu);
    void OkcBagliDegisti(bool aBagli);
    void ServisDisiGoster();
    void XsltDurumu();
    void Sorgula();
    void CariKartlariKontrolEt();

    // The picture of the signature or the logo from a file, stored at once.
    void ResimEkle(bool aLogo);
    void ResimKaldir(bool aLogo);
    void ResimGoster(TNorvik_cxImage *aImage, const QByteArray &aBytes);
    void XsltYukle(bool aEArsiv);
    void XsltSil(bool aEArsiv);

    void IniDosyalariniOku();
    void IniDosyalariniYaz();
    void YazicilariDoldur(QComboBox *aListe, const QString &aKayitli);
    void MusteriBilgisiDegistiyse() const;

    std::unique_ptr<TProgramParametreleriService> FService;
    std::unique_ptr<TEBelgeParametreService<TEFaturaParametreleri>> FEFaturaService;
    std::unique_ptr<TEBelgeParametreService<TEArsivParametreleri>> FEArsivService;
    std::unique_ptr<TEBelgeParametreService<TEArsivImzaParametreleri>> FImzaService;
    std::unique_ptr<TEBelgeParametreService<TEFaturaLogoParametreleri>> FLogoService;
    std::unique_ptr<TStokService> FStokService;

    std::unique_ptr<TProgramParametreleri> FModel;
    std::unique_ptr<TEFaturaParametreleri> FEFatura;
    std::unique_ptr<TEArsivParametreleri> FEArsiv;
    std::unique_ptr<TEArsivImzaParametreleri> FImza;
    std::unique_ptr<TEFaturaLogoParametreleri> FLogo;

    // What the customer-information flag compares with.
    QString FYukluSirketKodu;
    QString FYukluKullaniciAdi;
    QDateTime FYukluEFaturaTarihi;
    int FYukluEntegrator = 0;

    TNorvik_cxEntityComboBox *cbxIcBirim = nullptr;
    TNorvik_cxEntityComboBox *cbxFormulBirim = nullptr;
    TNorvik_cxEntityComboBox *cbxOkcHKPDepartman = nullptr;
    TNorvik_cxEntityComboBox *cbxOkcFiyatFarkiDepartman = nullptr;
    TNorvik_cxEntityComboBox *cbxOkcMuayeneUcretiDepartman = nullptr;
    TNorvik_cxComboBox *cbxYazici = nullptr;
    TNorvik_cxComboBox *cbxOkcYazici = nullptr;
    QList<TNorvik_cxCurrencyEdit *> FMinFiyat;
    QList<TNorvik_cxSpinEdit *> FDepocuOrani;
    QList<TNorvik_cxSpinEdit *> FEczaciOrani;
    QList<TNorvik_cxCurrencyEdit *> FPerFiy;
    QList<QLineEdit *> FVarsayilanSeriler;
    QList<QLineEdit *> FTipSerileri;
    QList<QLineEdit *> FSmsAlanlari;
    TNorvik_cxGroupBox *gbxOkcAyarlari = nullptr;
    TNorvik_cxGroupBox *gbxVarsayilanDegerler = nullptr;
    QList<QWidget *> FEBelgeGruplari;
    QFormLayout *FWebServis = nullptr;
    QCheckBox *chkOkcBagli = nullptr;
    QLineEdit *edtOkcKlasor = nullptr;
    QCheckBox *chkUseOKCPerakende = nullptr;
    QCheckBox *chkUseOKCRecete = nullptr;
    QLabel *lblPerakendeServisDisi = nullptr;
    QLabel *lblReceteServisDisi = nullptr;
    TNorvik_cxImage *imgImza = nullptr;
    TNorvik_cxImage *imgLogo = nullptr;
    QLabel *lblEFaturaXslt = nullptr;
    QLabel *lblEArsivXslt = nullptr;
    bool FLoaded = false;
};
