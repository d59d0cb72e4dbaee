#pragma once

#include "main/SmsGonderimi.h"
#include "ui/FRepoForm.h"

#include <QDate>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QToolBar;
class QToolButton;
class TCariBaseService;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityCheckComboBox;
class TNorvik_cxMemo;
class TNorvik_cxSearchButtonEdit;
class TSmsService;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "Genel Mesaj Gönderimi": patients, accounts, doctors and institutions by
// kind, card range and the day of their birth, wedding or special date; one
// text filled for each and sent as one batch through the JSON gateway.
// The list itself comes from the account reports (TSmsGonderimi's
// recipient-list source); the delivery report window opens by class name.
class TFGenelMesajGonderimi : public TFRepoForm {
    Q_OBJECT
    // Above a null date: patients born on that day are listed at once.
    Q_PROPERTY(QDate InitialBirthDay MEMBER FInitialBirthDay)
public:
    explicit TFGenelMesajGonderimi(QWidget *aOwner = nullptr);
    ~TFGenelMesajGonderimi() override;

    // Asks for the gateway account (TFSmsSifre) and reads its credit.
    void HesapSor();
    void btnRaporAlClick();
    void btnSmsGonderClick();
    void btnSmsGonderimRaporuClick();
    void MesajSecimiClick();
    // The focused row's card into the context list ("ActiveCariID",
    // "ActiveCariGrup"); false when there is none.
    Q_INVOKABLE bool PublishContext();

    QString SMS_User;
    QString SMS_Pass;
    QString SMS_Bayi;
    QString SMS_SenderName;

    TNorvik_cxSearchButtonEdit *sbeBasCari = nullptr;
    TNorvik_cxSearchButtonEdit *sbeBitCari = nullptr;
    TNorvik_cxDateEdit *dteDogumTarihi = nullptr;
    TNorvik_cxDateEdit *dteEvlilikTarihi = nullptr;
    TNorvik_cxDateEdit *dteOzelTarih = nullptr;
    TNorvik_cxEntityCheckComboBox *ccbHesapTipi = nullptr;
    QComboBox *cbxMesajSecimi = nullptr;
    QToolButton *btnMesajSecimi = nullptr;
    TNorvik_cxEntityCheckComboBox *ccbGonderilecekCep = nullptr;
    TNorvik_cxMemo *mmMesajIcerigi = nullptr;
    QLineEdit *edtKalanKontor = nullptr;
    kalmora::ui::TNorvik_cxGrid *grdListe = nullptr;
    QToolBar *BarManager = nullptr;
    QAction *btnRaporAl = nullptr;
    QAction *btnSmsGonder = nullptr;
    QAction *btnSmsGonderimRaporu = nullptr;

    const QList<TGenelMesajGonderimDto> &Liste() const { return FListe; }
    int Kontor() const { return FKontor; }

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    bool CheckSmsSendInput();
    void ListeyiGoster();
    void KontorOku();

    std::unique_ptr<TCariBaseService> FCariBaseService;
    std::unique_ptr<TSmsService> FSmsService;
    kalmora::ui::TGridModel *FModel;
    QList<TGenelMesajGonderimDto> FListe;
    QDate FInitialBirthDay;
    int FKontor = 0;
    bool FShown = false;
};
