#pragma once

#include "prescription/ReceteDto.h"
#include "ui/FRepoSecim.h"

#include <QList>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TNorvik_cxDateEdit;
class TReceteService;
class TTevziTipService;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "Tevzi Listesi": the distribution types, and the pharmacy's distribution
// prescriptions of a date range not yet sent to the chamber's service and
// already sent; the ticked ones (marked rows, Space) are sent under one
// type (15 at most), deleted from the service, marked without it, or
// printed on the chamber-approval statement. The service's calls run off
// the window's thread, one job a prescription.
class TFTevziListesi : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFTevziListesi(QWidget *aOwner = nullptr);
    ~TFTevziListesi() override;

    enum TSayfa { spTipler = 0, spAktarilmayan = 1, spAktarilan = 2 };

    void LoadBrowseList(bool aforceLoadBrowseList) override;
    void AktarilmayanlariListele();
    void AktarilanlariListele();
    void SayfaDegisti(int aSayfa);
    void DetayiGoster(int aSayfa);
    void GonderSil();
    void TevziAktarYap();
    void HepsiniIsaretle();
    void OdaOnay();
    // "  Yazdır": the grid of the page shown, in its order, with the page's design.
    void Yazdir();
    // The design of each page (the section is the window's class).
    static QString YazdirmaTasarimi(int aSayfa);

    QTabWidget *pcListeler() const { return FpcListeler; }
    kalmora::ui::TGridModel *Aktarilmayanlar() const { return FAktarilmayanModel; }
    kalmora::ui::TGridModel *Aktarilanlar() const { return FAktarilanModel; }
    kalmora::ui::TGridModel *Detay() const { return FDetayModel; }
    QPushButton *btnGonderSil() const { return FbtnGonderSil; }
    QPushButton *btnTevziAktarYap() const { return FbtnTevziAktarYap; }
    QPushButton *btnOdaOnay() const { return FbtnOdaOnay; }
    QPushButton *btnYazdir() const { return FbtnYazdir; }
    QLineEdit *edtProvizyonNo() const { return FedtProvizyonNo; }
    TNorvik_cxDateEdit *dedBasTarih() const { return FdedBasTarih; }
    TNorvik_cxDateEdit *dedBitTarih() const { return FdedBitTarih; }

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void Listele(bool aAktarilan);
    QList<int> Isaretliler(bool aAktarilan) const;
    kalmora::ui::TGridModel *Model(bool aAktarilan) const { return aAktarilan ? FAktarilanModel : FAktarilmayanModel; }
    kalmora::ui::TNorvik_cxGrid *Grid(bool aAktarilan) const { return aAktarilan ? AktarilanGridView : AktarilmayanGridView; }

    std::unique_ptr<TTevziTipService> FTevziTipService;
    std::unique_ptr<TReceteService> FReceteService;
    QList<TReceteDto> FAktarilmayan, FAktarilan;
    bool FShown = false;
    QTabWidget *FpcListeler = nullptr;
    QLineEdit *FedtProvizyonNo = nullptr;
    TNorvik_cxDateEdit *FdedBasTarih = nullptr;
    TNorvik_cxDateEdit *FdedBitTarih = nullptr;
    QWidget *FFiltre = nullptr;
    QLabel *FlblServisAyari = nullptr;
    kalmora::ui::TNorvik_cxGrid *AktarilmayanGridView = nullptr;
    kalmora::ui::TNorvik_cxGrid *AktarilanGridView = nullptr;
    kalmora::ui::TNorvik_cxGrid *AktarilmayanDetailGridView = nullptr;
    kalmora::ui::TNorvik_cxGrid *AktarilanDetailGridView = nullptr;
    kalmora::ui::TGridModel *FAktarilmayanModel = nullptr;
    kalmora::ui::TGridModel *FAktarilanModel = nullptr;
    kalmora::ui::TGridModel *FDetayModel = nullptr;
    QPushButton *FbtnGonderSil = nullptr;
    QPushButton *FbtnTevziAktarYap = nullptr;
    QPushButton *FbtnOdaOnay = nullptr;
    QPushButton *FbtnHepsi = nullptr;
    QPushButton *FbtnYazdir = nullptr;
};
