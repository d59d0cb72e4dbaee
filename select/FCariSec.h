/*
 * Declares the card-selection window for cards that open in "TFCari". It fills in the hooks of
 * TFKartSecim: one group supplies the row source, the columns and the filter state of the grid,
 * another turns an id into a card and reads its captions, values, notes and photo. The window owns
 * its account service, so a reference taken from CariService must not outlive the window.
 */
#pragma once

#include "select/FKartSecim.h"

class QComboBox;
class TCariService;

// The current accounts: browser of "Cari Tanımları" and the account picker,
// with the account-type filter; the swap balance shows for pharmacies.
class TFCariSec : public TFKartSecim {
    Q_OBJECT
    Q_PROPERTY(int InitialHesapTipi MEMBER FInitialHesapTipi)
public:
    explicit TFCariSec(QWidget *aOwner = nullptr);
    // Defined out of line because TCariService is only forward-declared here, and unique_ptr needs
    // the full type to delete it.
    ~TFCariSec() override;

    static QString BolumKodu() { return QStringLiteral("tanımlar.caritanımları"); }
    QComboBox *cbxHesapTipi() const { return FcbxHesapTipi; }
    TCariService &CariService() const { return *cariService; }
    // The background of a row whose balance is a debt.
    static QColor BorcRengi() { return QColor(228, 238, 219); }

protected:
    QString FiltreDurumu() const override;
    std::unique_ptr<kalmora::ui::IGridRowSource> BrowseKaynagi(const QString &aSearchText,
                                                               const QString &aDurumTipi) override;
    QList<kalmora::ui::TGridColumn> Sutunlar() const override;
    TCariBase *KartGetir(int aId) override;
    QStringList BilgiBasliklari() const override;
    QStringList BilgiDegerleri(TCariBase *aKart) const override;
    QString KartAdi(TCariBase *aKart) const override;
    QByteArray KartNotlari(TCariBase *aKart) const override;
    QByteArray KartFotografi(TCariBase *aKart) const override;
    int NullImageKind() const override;
    QString KartClassName(const TCariBase *) const override { return QStringLiteral("TFCari"); }
    TFormParameters YeniKartParametreleri() const override;
    QString SilmeMetni(TCariBase *aKart) const override;
    void KartSil(TCariBase *aKart) override;
    QString TumuAktifMetni() const override;
    void TumunuAktifYap() override;
    void popOzelPopup() override;
    kalmora::orm::ObjectManager &EkstreManager() const override;
    void showEvent(QShowEvent *aEvent) override;
    void btnSelectClick() override;

private:
    int HesapTipi() const;

    std::unique_ptr<TCariService> cariService;
    QComboBox *FcbxHesapTipi;
    // Written through the InitialHesapTipi property. A MEMBER property only stores the number, so
    // setting it does not by itself move the combo box.
    int FInitialHesapTipi = 0;
};
