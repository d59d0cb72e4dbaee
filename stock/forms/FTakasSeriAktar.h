#pragma once

#include "common/ApplicationConsts.h"
#include "ui/FRepoForm.h"

#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;
class TTakasService;
struct TKarekod;

// "Hızlı Seri Giriş/Çıkışı": pack codes scanned (or read from a text file)
// one after the other and posted in one go into the account's open swap,
// on the received or on the given side. The swap window hands over its
// account and its swap service, which this window uses and does not free.
class TFTakasSeriAktar : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(int CariId READ CariId WRITE SetCariId)
    Q_PROPERTY(quintptr TakasServicePointer READ TakasServicePointer WRITE SetTakasServicePointer)
public:
    explicit TFTakasSeriAktar(QWidget *aOwner = nullptr);
    ~TFTakasSeriAktar() override;

    int CariId() const { return FCariId; }
    void SetCariId(int aValue) { FCariId = aValue; }
    quintptr TakasServicePointer() const { return quintptr(FTakasService); }
    void SetTakasServicePointer(quintptr aValue) { FTakasService = reinterpret_cast<TTakasService *>(aValue); }

    QLineEdit *edtKarekod() const { return FedtKarekod; }
    QListWidget *Memo1() const { return FMemo1; }
    QPushButton *btnDosyadanAl() const { return FbtnDosyadanAl; }
    QPushButton *btnGirisOlarakAktar() const { return FbtnGiris; }
    QPushButton *btnCikisOlarakAktar() const { return FbtnCikis; }
    QPushButton *btnCikis() const { return FbtnKapat; }

    // The codes in the list, in order.
    QStringList Kodlar() const;
    // A scanned code (its text as read); refused when the list holds it already.
    void KodEkle(const TKarekod &aKod);
    // The lines of a text file that are not empty and not in the list yet.
    void DosyadanEkle(const QString &aDosya);
    // Posts the list on one side, closes, and shows what could not be posted.
    void Aktar(TStokHareketTipi aYon);
    // The messages of the last transfer.
    const QStringList &AktarMsgList() const { return FAktarMsgList; }

    // Shows lines in the short ITS result window; a plain message while that
    // window is not there.
    static void SonuclariGoster(QWidget *aOwner, const QStringList &aSatirlar);

private:
    int FCariId = 0;
    TTakasService *FTakasService = nullptr;
    QStringList FAktarMsgList;
    QLineEdit *FedtKarekod;
    QListWidget *FMemo1;
    QPushButton *FbtnDosyadanAl, *FbtnGiris, *FbtnCikis, *FbtnKapat;
};
