#pragma once

#include "ui/FRepoKart.h"

#include <memory>
#include <vector>

class QComboBox;
class TNorvik_cxCurrencyEdit;
class TNorvik_cxDateEdit;
class TNorvik_cxMemo;
class TNorvik_cxTextEdit;
struct TFaturaBilgiDto;
struct TFaturaUstBilgiDto;

// "Fatura Yazdır": a free-form institution invoice (above all the monthly
// one to the social-security institution) typed or handed over by the SGK
// screen (IsSgkAktarim with the amounts and header lists, taken over), then
// printed through the preview in a chosen design. Writes nothing but
// designs.
class TFFaturaYazdir : public TFRepoKart {
    Q_OBJECT
    Q_PROPERTY(bool IsSgkAktarim MEMBER FIsSgkAktarim)
    Q_PROPERTY(quintptr FaturaBilgiListPointer MEMBER FFaturaBilgiListPointer)
    Q_PROPERTY(quintptr UstBilgiListPointer MEMBER FUstBilgiListPointer)
public:
    using TFaturaBilgiList = std::vector<TFaturaBilgiDto>;
    using TUstBilgiList = std::vector<TFaturaUstBilgiDto>;

    explicit TFFaturaYazdir(QWidget *aOwner = nullptr);
    ~TFFaturaYazdir() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    static QString VarsayilanTasarim(bool aSgk);
    // The design box filled again from the stored designs of the section.
    void TasarimlariYukle();
    void Yazdir();
    void TasarimSil();

    TNorvik_cxMemo *MemBaslik = nullptr, *memAciklama = nullptr, *memFaturaAltAciklama = nullptr;
    TNorvik_cxTextEdit *edtDokum = nullptr, *edtIBan = nullptr, *edtVergiDairesi = nullptr, *edtVergiNumarasi = nullptr,
                       *edtFaturaNo = nullptr, *edtYazi = nullptr;
    TNorvik_cxDateEdit *dedTarih = nullptr;
    QComboBox *cbxTasarim = nullptr;
    QList<TNorvik_cxCurrencyEdit *> Satirlar; // the thirteen amounts, in grid order
    QAction *btnYazdir = nullptr, *btnTasarimSil = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void AlanlariDoldur();
    void YaziyiYenile();

    bool FIsSgkAktarim = false;
    quintptr FFaturaBilgiListPointer = 0;
    quintptr FUstBilgiListPointer = 0;
    std::unique_ptr<TFaturaBilgiList> FFaturaBilgiList;
    std::unique_ptr<TUstBilgiList> FUstBilgiList;
    QString FBolum;
    bool FHazir = false;
};
