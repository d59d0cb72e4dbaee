#pragma once

#include "data/CKBHareketService.h"
#include "invoice/CariBaseService.h"
#include "invoice/FaturaService.h"
#include "ui/FRepoHareket.h"

#include <memory>

class TLookupComboBoxDataProvider;
class TCariHareketKaynagi;
namespace kalmora::ui {
class TGridModel;
}

// "Cari Hareket İşlemleri": the ledger of one card (patient, account,
// doctor or institution) with its running balance and totals; the rows no
// document owns are added, changed and deleted in the grid. With
// IsFaturaOdeme it is the payment window of purchase invoices: only their
// payments, only payment kinds, the unpaid rest proposed, and the ids of the
// rows handed back under "0", "1", ….
class TFCariHareketIslemleri : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int InitialCariId MEMBER FInitialCariId)
    Q_PROPERTY(bool IsFaturaOdeme MEMBER FIsFaturaOdeme)
    Q_PROPERTY(int InitialFaturaId MEMBER FInitialFaturaId)
    Q_PROPERTY(double FaturaToplami MEMBER FFaturaToplami)
    Q_PROPERTY(int InitialResmiFaturaId MEMBER FInitialResmiFaturaId)
    Q_PROPERTY(QString InitialAciklama MEMBER FInitialAciklama)
public:
    explicit TFCariHareketIslemleri(QWidget *aOwner = nullptr);
    ~TFCariHareketIslemleri() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}
    void btnPrintClick() override;

    // The shown card; nullptr for none.
    TCariBase *Cari() const { return FCari; }
    void SetCari(TCariBase *aCari, bool aTarihKurallari);
    void LoadLedger();
    kalmora::ui::TGridModel *Hareketler() const { return FHareketler; }
    TCKBHareketService &CKBHareketService() { return *FCKBHareketService; }
    const QList<int> &CKBHareketIdList() const { return FCKBHareketIdList; }

    // "Hareketin Fişini Göster", "Harekete Ait İlaçlar", "İşleme Ait Faturalar".
    void HareketinFisiniGoster();
    void HareketeAitIlaclar();
    void IslemeAitFaturalar();
    bool FisliSatir(int aRow) const;

protected:
    void showEvent(QShowEvent *aEvent) override;
    bool FormCloseQuery() override;

private:
    void UstPaneliKur();
    void AltToplamlariKur();
    friend class TCariHareketKaynagi;
    void Ac();
    void KartAdi();
    void Filtrele();
    void SatirOdakta();
    void YeniSatir();
    void TurKurallari(bool aYeni);
    void SonucuYaz();
    QString KartMetni() const;
    TCKBHareketTipi Taraf(TCKBTipi aTip) const;

    int FInitialCariId = 0;
    bool FIsFaturaOdeme = false;
    int FInitialFaturaId = 0;
    double FFaturaToplami = 0;
    int FInitialResmiFaturaId = 0;
    QString FInitialAciklama;
    bool FAcildi = false;
    bool FSomethingsChanged = false;
    bool FSatirDegisiyor = false;
    bool FSatirAcik = false; // a row is being edited or added

    std::unique_ptr<TCKBHareketService> FCKBHareketService;
    std::unique_ptr<TCariBaseService> FCariBaseService;
    std::unique_ptr<TFaturaService> FFaturaService;
    TCariBase *FCari = nullptr;
    QList<int> FCKBHareketIdList;
    kalmora::ui::TGridModel *FHareketler = nullptr;
    std::unique_ptr<TLookupComboBoxDataProvider> FTurler;
    std::unique_ptr<TLookupComboBoxDataProvider> FPoslar;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
