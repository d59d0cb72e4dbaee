#pragma once

#include "prescription/ReceteDto.h"
#include "sgk/StokBilgiPaneli.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;
class TStokService;

// Beside the Medula pages: the product panel (the clicked drug row's
// stock and its equivalents) and the forward-price list. It is fed by what
// the screen read; the screen acts on its signals.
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

    QTableWidget *StokBilgiView() const { return FStokBilgiView; }
    QTableWidget *ileriFiyatView() const { return FIleriFiyatView; }
    QLabel *lblUrunAdi() const { return FlblUrunAdi; }
    QLabel *lblStokMiktari() const { return FlblStokMiktari; }
    QLabel *lblIleriFiyatBos() const { return FlblIleriFiyatBos; }
    QPushButton *btnKapat() const { return FbtnKapat; }
    const TStokBilgi &Bilgi() const { return FBilgi; }

Q_SIGNALS:
    // The user chose an equivalent (double click): the product (0 for a row
    // without one) and the page's selection box of the drug row.
    void EsdegerSecildi(int aStokId, const QString &aSecimKutusu);
    void Kapatildi();

private:
    TStokBilgi FBilgi;
    QLabel *FlblUrunAdi;
    QLabel *FlblStokMiktari;
    QLabel *FlblIleriFiyatBos;
    QTableWidget *FStokBilgiView;
    QTableWidget *FIleriFiyatView;
    QPushButton *FbtnKapat;
};
