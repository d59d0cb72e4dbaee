#pragma once

#include <QGroupBox>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TNorvik_cxCurrencyEdit;
namespace kalmora::orm {
class ObjectManager;
}

// The card-terminal and foreign-currency groups of the collection panels of
// the sale windows; each opens in a small window of its own (KucukPencere).

// "Banka", "Taksit Sayısı", "Komisyon": the pharmacy's five card terminals.
class TKrediKartiGrubu : public QGroupBox {
public:
    explicit TKrediKartiGrubu(QWidget *aParent);

    // Fills the list with the named terminals (value 1 to 5) and chooses the
    // first; false when none is named.
    bool PosListesiniDoldur();
    // The first terminal of that name gives the commission and the instalment switch.
    void PosSecildi(int aIndex);
    // The number of the chosen terminal (1 to 5), 0 with none.
    int PosNo() const;

    QComboBox *cbxKrediKartiPos = nullptr;
    QSpinBox *sedKrediKartiTaksit = nullptr;
    TNorvik_cxCurrencyEdit *cedKrediKartiKomisyon = nullptr;
};

// "Döviz Cinsi", "Kur Değeri": an amount in Turkish lira shown in a foreign
// currency at the latest central-bank rate.
class TDovizGrubu : public QGroupBox {
public:
    // aTutar gives the lira amount to show.
    TDovizGrubu(QWidget *aParent, std::function<double()> aTutar);

    // The latest rate of each currency not after today; chooses the user's setting.
    void DovizListesiniDoldur(kalmora::orm::ObjectManager &aManager);
    // A chosen currency (aIndex ≥ 0) is kept as the user's setting and puts its
    // rate into "Kur Değeri"; then the amount is shown at the rate in the box.
    void DovizSecildi(int aIndex);
    // Stores the typed rate of the chosen currency for today, after asking
    // (the list must have been filled).
    void KurDegeriSakla();
    // The typed rate; 0 when it is not a number above 0.
    double Kur() const;
    QString Kodu() const;
    // The foreign amount last shown, to tell a typed amount from it.
    double GosterilenTutar() const { return FGosterilenTutar; }

    QLabel *lblInfo = nullptr;
    QComboBox *cbxDovizCinsi = nullptr;
    QLineEdit *bedKurDeger = nullptr;
    QPushButton *btnKurDegeriSakla = nullptr;
    TNorvik_cxCurrencyEdit *cedDovizTutar = nullptr;
    QLabel *lblDovizKodu = nullptr;

private:
    std::function<double()> FTutar;
    kalmora::orm::ObjectManager *FManager = nullptr;
    double FGosterilenTutar = 0;
};

// Shows the group modally in a small window titled aBaslik with "&Kapat";
// the group goes back, hidden, to its owner afterwards.
void KucukPencere(QWidget *aSahip, QGroupBox *aGrup, const QString &aBaslik);
