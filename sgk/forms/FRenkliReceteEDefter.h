#pragma once

#include "sgk/RrsDefter.h"
#include "tracking/StokAffi.h"
#include "ui/FRepoForm.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

// The coloured-prescription stock system's ledgers beside the pharmacy's own
// stock and serials: the site's lists are read with the browser's session
// cookie ("Cookie") in a worker behind the progress window (stoppable), the
// system's quantities one query per page of products, the serials the
// pharmacy no longer holds by one comparison; the selected serials are
// notified to ITS and the results written as workbooks in the data folder.
class TFRenkliReceteEDefter : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString Cookie MEMBER FCookie)
    Q_PROPERTY(int StokId MEMBER FStokId)
public:
    // The four serial lists, in the tabs' order; the results of the last
    // notification on the tab after them.
    enum TListe { lRRStok, lAradaki, lMDolan, lDeaktif, ListeSayisi };

    struct TUrunSatiri {
        TRrsUrun Urun;
        int StokId = 0;         // 0: the system does not know the barcode
        double StokMiktar = 0;  // on hand in the system
        int SeriMiktar = 0;     // serials on hand in the system
    };
    struct TSeriSatiri {
        StokAffi::TSatir Seri;
        int ReceteTipi = 0;
    };

    explicit TFRenkliReceteEDefter(QWidget *aOwner = nullptr);
    ~TFRenkliReceteEDefter() override;

    QListWidget *lstDefter() const { return FlstDefter; }
    QTableWidget *grdUrun() const { return FgrdUrun; }
    QTableWidget *grdSeri(TListe aListe) const { return FgrdSeri[aListe]; }
    QTabWidget *pgSeriler() const { return FpgSeriler; }
    QTableWidget *grdItsSonuc() const { return FgrdItsSonuc; }
    QPushButton *Dugme(const QString &aAd) const;
    const QList<TUrunSatiri> &Urunler() const { return FUrunler; }
    const std::vector<TSeriSatiri> &Seriler(TListe aListe) const { return FSeriler[aListe]; }

    // Shows the ledger of that row (loads it the first time).
    void DefterSec(int aRow);
    // Notifies the selected serials of the shown list with the reason code (10, 30, 40, 70).
    void Bildir(int aKod);
    void HepsiniIsaretle(bool aSecili);
    // "Mal Alım": ITS receipt of the selected serials of "Aradaki Ürün".
    void MalAlim();
    // " Küpür Yazdır": coupons of the selected serials of the shown list.
    void KupurYazdir();
    // The focused serial's / every shown serial's data-matrix text, the
    // focused product's barcode, to the clipboard.
    void KarekodKopyala();
    void KarekodlariKopyala();
    void BarkodKopyala();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void TipYukle(int aTip);
    // The shown list, ListeSayisi on the results tab.
    TListe AktifListe() const;
    std::vector<StokAffi::TSatir> Secilenler(TListe aListe) const;
    void SonuclariGoster(const StokAffi::TEylemSonucu &aSonuc);
    void UrunleriGoster();
    void SerileriGoster();
    QString Kok() const;

    QString FCookie;
    int FStokId = 0;
    bool FShown = false;
    int FDefterTipi = 0;
    QSet<int> FYuklenen;
    QStringList FUrunBarkodlari; // with a product: its barcodes
    QList<TUrunSatiri> FUrunler;
    std::vector<TSeriSatiri> FSeriler[ListeSayisi];
    QListWidget *FlstDefter;
    QTableWidget *FgrdUrun;
    QTabWidget *FpgSeriler;
    QTableWidget *FgrdSeri[ListeSayisi];
    QTableWidget *FgrdItsSonuc;
};
