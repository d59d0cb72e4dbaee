#pragma once

#include "common/ApplicationConsts.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoInput.h"

#include <QDate>
#include <QList>
#include <QPair>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TStokService;
class TNorvik_cxSearchButtonEdit;
namespace kalmora::ui {
class TGridModel;
}

// "Recete Muadil": which drug was written on the prescription when another
// is given. Result 1 ("Tamam") with StokID (-1 without one), StokSeriNo,
// RecSeriNo2 and YazilanMiktar, 2 ("Vazgeç").
class TFReceteMuadil : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(int MuadilTip MEMBER FMuadilTip)
    Q_PROPERTY(int ReceteTur MEMBER FReceteTur)
    Q_PROPERTY(int StokID MEMBER FStokID)
    Q_PROPERTY(int RecYazStokID MEMBER FRecYazStokID)
    Q_PROPERTY(double RecYazMiktar MEMBER FRecYazMiktar)
    Q_PROPERTY(QString RecSeriNo2 MEMBER FRecSeriNo2)
    Q_PROPERTY(QString StokSeriNo MEMBER FStokSeriNo)
public:
    explicit TFReceteMuadil(QWidget *aOwner = nullptr);
    ~TFReceteMuadil() override;

    TNorvik_cxSearchButtonEdit *sbeStok() const { return FStok; }
    QSpinBox *sedMiktar() const { return FMiktar; }
    QLineEdit *edtStokSeriNo() const { return FStokSeriNoEdit; }
    void btnMuadilClick();
    void Tamam();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    std::unique_ptr<TStokService> FStokService;
    TNorvik_cxSearchButtonEdit *FStok = nullptr;
    QLineEdit *FStokSeriNoEdit = nullptr;
    QLineEdit *FRecSeriNo2Edit = nullptr;
    QSpinBox *FMiktar = nullptr;
    QPushButton *FMuadil = nullptr;
    int FMuadilTip = 1;
    int FReceteTur = 1;
    int FStokID = 0;
    int FRecYazStokID = 0;
    double FRecYazMiktar = 1;
    QString FRecSeriNo2;
    QString FStokSeriNo;
};

// "Tanı Listesi": the prescription's diagnoses, one "code | text" a line.
class TFTaniListesi : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr RecetePointer MEMBER FRecetePointer)
public:
    explicit TFTaniListesi(QWidget *aOwner = nullptr);
    ~TFTaniListesi() override;
    void NewEntity() override {}
    void LoadEntity(int) override {}
    kalmora::ui::TGridModel *Tanilar() const { return FTanilar; }
    // Code before the first "|", text after it, both trimmed; a line without
    // one is all text; a line with neither is left out.
    static QList<QPair<QString, QString>> Ayir(const QString &aTanilar);

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    kalmora::ui::TGridModel *FTanilar = nullptr;
    quintptr FRecetePointer = 0;
};

// "Renkli Reçete Hasta İlaç Sorgulama": the drugs a patient holds by a
// report, as the Medula screens hand them over.
struct TSGKRRHastaIlacDto {
    int Id = 0;
    QString ReceteNo;
    QString UrunAdi;
    QDateTime RecTarihi;
    QDateTime BitisTarihi;
    double Miktar = 0;
    QString Kullanim;
    bool EczanedenAldim = false;
};

class TFRReceteHastaIlac : public TFRepoForm {
    Q_OBJECT
public:
    explicit TFRReceteHastaIlac(QWidget *aOwner = nullptr);
    ~TFRReceteHastaIlac() override;
    // Takes the list over; non-modal as an MDI child, else modal.
    static void Execute(QWidget *aOwner, std::unique_ptr<QList<TSGKRRHastaIlacDto>> aListe,
                        const QVariantList &aPropNamesAndValues = {});
    void SetListe(std::unique_ptr<QList<TSGKRRHastaIlacDto>> aListe);
    QLabel *lblBos() const { return FBos; }
    kalmora::ui::TGridModel *Ilaclar() const { return FIlaclar; }

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    std::unique_ptr<QList<TSGKRRHastaIlacDto>> FListe;
    kalmora::ui::TGridModel *FIlaclar = nullptr;
    QLabel *FBos = nullptr;
};

// The end-date panel of a reported drug ("İlaç Bitim Tarihi", the date edit
// "dedIlacBitimTarihi"): opens on aTarih (today when it is empty); "&Tamam"
// with a date puts it into aTarih and answers true, an empty date is refused
// with "Hatalı Tarih"; "&Vazgeç" answers false.
bool IlacBitimTarihiSor(QWidget *aOwner, QDate &aTarih);
