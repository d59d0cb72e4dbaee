#pragma once

#include "common/ApplicationConsts.h"
#include "retail/SatisIadeService.h"
#include "stock/forms/FRepoStokHareket.h"
#include "ui/KarekodOkuyucu.h"

#include <QLineEdit>

#include <memory>

class TCariBase;
class TCariBaseService;
class TStok;

namespace kalmora::ui {
class TGridModel;
}

// Goods taken back at the counter: one return per account and calendar
// day. Choosing the account and the date opens that day's return or begins
// it; every line or serial change is saved into it at once, so the window
// has no new, save or cancel step. The rules are the sale-return service's.
class TFSatisIade : public TFRepoStokHareket {
    Q_OBJECT
public:
    explicit TFSatisIade(QWidget *aOwner = nullptr);
    ~TFSatisIade() override;

    static QString Bolum() { return QStringLiteral("satışlar.satışiadelerigirişi"); }

    TSatisIadeService &Service() const { return *satisIadeService; }
    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }

    // The document is chosen by the account and the date.
    void NewEntity() override {}
    void LoadEntity(int aId) override;
    // The return of the chosen account and day: loaded, or begun and numbered.
    void BelgeSec(bool aCariDegisti);
    // Reads the lines again, focusing the line of transientId (the first when empty).
    void HareketleriYukle();
    // A scanned or typed code left in the barcode cell of aRow.
    void KodOkundu(int aRow, const TKarekod &aKod);
    // The barcode cell's button: a product from the product list, without pack data.
    void UrunSec();
    void ItsBildir(bool aIptal);
    void UtsBildir(bool aIptal);
    // "Yeni" of the serial rows: packs of the line's product sold over the counter.
    void SeriEkle();
    void SeriSil();
    void MiadGirisi();

    // The line source calls them with a posted or deleted line.
    QVariantList SatirKaydet(const QVariantList &aYeni);
    void SatirSil(const QString &aTransientId);
    // Raises without the delete right (asked before the delete's question).
    void SatirSilYetkisi() const;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void btnSelectClick() override;
    void btnItsOnayClick() override;
    void btnItsIptalClick() override;
    void SeriSatiriKontrol(const QString &aSeriNo, const QString &aPartiNo) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void BuildHeader();
    void BuildButtons();
    void BarkodOkuyucusu();
    // Saves the return with the chosen account and date; a day another
    // workstation filled first is shown and its return loaded (EAbort).
    void BelgeyiKaydet();
    void Yetki(TYetkiAksiyonTipi aAksiyon) const;
    // Whether a pack may come back: refused with the warning, or asked.
    bool SeriKabul(int aStokId, const QString &aSeriNo, const QDateTime &aMiadTarihi);
    void UruneAl(int aRow, TStok *aStok, const TKarekod &aKod);
    void SatiriHesapla(int aRow);
    void CariGoster(TCariBase *aCari);
    TCariBase *SeciliCari() const;
    QDateTime BelgeTarihi() const;
    void KaydetVeYukle();
    void SeriKaydetVeYukle();

    std::unique_ptr<TSatisIadeService> satisIadeService;
    std::unique_ptr<TCariBaseService> FCKBHareketService;
    kalmora::ui::TGridModel *FSatirlar = nullptr;
    QString transientId;
    int FCariId = 0;
    QDate FTarih;
    bool FIcYazim = false;
    bool FSeriDuzenleme = false;
    bool FGosterildi = false;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
