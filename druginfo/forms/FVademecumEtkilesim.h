#pragma once

#include "druginfo/VademecumIsleri.h"
#include "ui/FRepoKart.h"

#include <QComboBox>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableWidget;
class QWebEngineProfile;
class QWebEngineView;
class TStokService;

// A pick list of checkable items filled on its first popup only.
class TVademecumSecimKutusu : public QComboBox {
    Q_OBJECT
public:
    using TYukleyici = std::function<QList<QPair<int, QString>>()>;
    TVademecumSecimKutusu(const QString &aBosMetin, TYukleyici aYukleyici, QWidget *aParent = nullptr);
    void showPopup() override;
    // Fills the items now, as the first popup does (once).
    void Yukle();
    bool Yuklendi() const { return FYuklendi; }
    // The tags of the checked items, in item order.
    QList<int> SeciliIdler() const;
    void SetChecked(int aIndex, bool aChecked);
    QStandardItemModel *Model() const { return FModel; }

protected:
    void paintEvent(QPaintEvent *aEvent) override;

private:
    QString FBosMetin;
    TYukleyici FYukleyici;
    QStandardItemModel *FModel;
    bool FYuklendi = false;
};

// "İlaç Etkileşim": products checked against each other and the patient's
// diseases, foods, symptoms and characteristics; the page built by the
// engine (escaped, a failure named). A card only for its frame: nothing is
// saved through it.
class TFVademecumEtkilesim : public TFRepoKart {
    Q_OBJECT
    Q_PROPERTY(quintptr SelectedStokIdListPointer MEMBER FSelectedStokIdListPointer)
public:
    explicit TFVademecumEtkilesim(QWidget *aOwner = nullptr);
    ~TFVademecumEtkilesim() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    const QList<VademecumIsleri::TEtkilesimUrunu> &Urunler() const { return FUrunler; }
    // A product row appended (a product of the card).
    void UrunEkle(int aStokId);
    // The texts sent, as the check builds them.
    QString HastaOzellikleriJson() const;
    static QString SeciliJson(const QList<int> &aIdler);

    QWebEngineView *EmbeddedWB() const { return FBrowser; }
    const QString &SonSayfa() const { return FSonSayfa; }

    TVademecumSecimKutusu *cbxHastalik, *cbxBesin, *cbxSemptom, *cbxOnem;
    QGroupBox *gbxHastaOzellikleri;
    QCheckBox *chkHamilelik, *chkEmzirme, *chkSigara, *chkLohusa, *chkTuz, *chkIlacBagimliligi, *chkLens;
    QLineEdit *beUrun;
    QPushButton *btnSorgula;
    QTableWidget *MasterGrid;

signals:
    void SayfaYuklendi();

protected:
    void showEvent(QShowEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void beUrunEnter();
    void UrunSec();
    void EtkilesimSorgula();
    void SatirEkle(const VademecumIsleri::TEtkilesimUrunu &aUrun);
    QList<QPair<int, QString>> Liste(const QString &aBaslik,
                                     const std::function<QList<QPair<int, QString>>(TVademecumService &)> &aAl);

    quintptr FSelectedStokIdListPointer = 0;
    bool FGosterildi = false;
    std::unique_ptr<TStokService> FStokService;
    QList<VademecumIsleri::TEtkilesimUrunu> FUrunler;
    QWebEngineProfile *FProfile;
    QWebEngineView *FBrowser;
    QString FSonSayfa;
};
