#pragma once

#include "common/ApplicationConsts.h"
#include "data/EFaturaDto.h"
#include "data/MemDataSet.h"
#include "ui/FRepoSecim.h"
#include "wholesaler/EFaturaListDto.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class TEFaturaDownloader;
class TEFaturaService;

// "Depo Fatura Aktarımı": fetches a wholesaler's invoices (its service, a
// file its desktop program leaves, or one number), stores them, lists the
// stored ones and imports them as purchase invoices.
class TFEFaturaAktar : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFEFaturaAktar(QWidget *aOwner = nullptr);
    ~TFEFaturaAktar() override;

    void LoadBrowseList(bool aforceLoadBrowseList) override;

    // The commands.
    void FaturalariAl();
    void FaturalariAktar();
    void FaturaSil();
    void AktarilanlariSil();
    void TekrarAktarilabilir();
    void AktarilmisFaturayiAc();
    void DetayGoster();

    // The four callbacks of a downloader: each document through a file of
    // the fetch folder, parsed by the wholesaler's parser.
    void FaturaXmlDownloaded(const QString &aXml, const QString &aFaturaNo, bool aUbl);
    void FaturaHeaderXmlDownloaded(const QString &aXml, const QString &aDepoKodu, const QString &aDepoAdi, bool aUbl);

    TCalisilacakEczaDepo CalisEczDepo = cedHepsi;
    QComboBox *cbxDepo;
    QGroupBox *grpSecenekler;
    QCheckBox *chkKontrolluAktar, *chkItsBildir, *chkUtsBildir, *chkSatisFiyat;
    QAction *btnFaturalariAl, *btnFaturalariAktar, *btnFaturaSil, *btnAyarlar, *btnAktarilmisFaturayiAc,
        *btnAktarilanlariSil, *actTekrarAktarilabilir, *actAktarilmisFaturayiAc;
    // The rows shown, in grid order.
    QList<TEFaturaDto> Satirlar;
    QList<TEFaturaListDto> faturaListesi;
    QString EFaturaXmlPath;
    // Failures of the last fetch, shown at its end.
    QStringList AlimHatalari;
    // Invoices parsed during a fetch (in its worker), stored afterwards on
    // the window's thread and connection.
    QList<TEFaturaDto> alinanFaturalar;
    void alinanlariSakla();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    int odakSatir() const;
    void odakDegisti();
    void getir(TEFaturaDownloader &aIndirici, int aMod);
    void hatalariGoster(const QString &aBaslik, const QStringList &aHatalar);
    std::unique_ptr<TEFaturaService> efaturaService;
    TMemDataSet FVeri;
    bool FGosterildi = false;
};
