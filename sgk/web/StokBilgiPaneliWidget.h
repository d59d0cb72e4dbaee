#pragma once

#include "prescription/ReceteDto.h"
#include "sgk/OneriTakibi.h"
#include "sgk/StokBilgiPaneli.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;
class TStokService;

// Beside the Medula pages: the product panel (the clicked drug row's
// stock and its equivalents), the forward-price list, and the
// drug-information suggestion buttons. It is fed by what the screen read;
// the screen acts on its signals.
class TStokBilgiPaneliWidget : public QWidget {
    Q_OBJECT
public:
    explicit TStokBilgiPaneliWidget(QWidget *aParent = nullptr);
    ~TStokBilgiPaneliWidget() override;

    // The clicked row with its equivalents (TStokBilgiPaneli::Doldur).
    void UrunleriGoster(const TStokBilgi &aBilgi);
    void IleriFiyatlariGoster(const QList<TIleriFiyatSatiri> &aSatirlar);
    // Empties the product panel (its "Kapat").
    void Kapat();

    // After a local save: asks the suggestions for the saved prescription's
    // products; the buttons blink once suggestions arrive. Without the
    // drug-information library nothing is asked.
    void ReceteKaydedildi(const TReceteDto &aRecete, TStokService &aStoklar);
    const QList<UrunOneri::TOneri> &Oneriler() const { return FOneri->Oneriler(); }

    QTableWidget *StokBilgiView() const { return FStokBilgiView; }
    QTableWidget *ileriFiyatView() const { return FIleriFiyatView; }
    QLabel *lblUrunAdi() const { return FlblUrunAdi; }
    QLabel *lblStokMiktari() const { return FlblStokMiktari; }
    QLabel *lblIleriFiyatBos() const { return FlblIleriFiyatBos; }
    QPushButton *btnVademecumOneri() const { return FbtnVademecumOneri; }
    QPushButton *btnVademecumLabaSaba() const { return FbtnVademecumLabaSaba; }
    QPushButton *btnKapat() const { return FbtnKapat; }
    QTimer *tmrUrunOneri() const { return FtmrUrunOneri; }
    const TStokBilgi &Bilgi() const { return FBilgi; }

Q_SIGNALS:
    // The user chose an equivalent (double click): the product (0 for a row
    // without one) and the page's selection box of the drug row.
    void EsdegerSecildi(int aStokId, const QString &aSecimKutusu);
    // "Ürün Öneri" pressed while suggestions are there.
    void OneriAcilsin();
    void Kapatildi();

private:
    void OnerilerGeldi();
    void Yanip();

    TStokBilgi FBilgi;
    TOneriTakibi *FOneri;
    QLabel *FlblUrunAdi;
    QLabel *FlblStokMiktari;
    QLabel *FlblIleriFiyatBos;
    QTableWidget *FStokBilgiView;
    QTableWidget *FIleriFiyatView;
    QPushButton *FbtnVademecumOneri;
    QPushButton *FbtnVademecumLabaSaba;
    QPushButton *FbtnKapat;
    QTimer *FtmrUrunOneri;
    bool FVurgu = false;
};
