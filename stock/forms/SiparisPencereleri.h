#pragma once

#include <QHash>
#include <QKeyCombination>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "ui/GridModel.h"

#include <functional>

class QAction;
class QEvent;
class QLabel;
class QObject;
class QWidget;
class TFormResult;

// What the order windows (and the count's keys) share: the totals panel, numbers as the
// program shows them, printing through the report preview by class name,
// the automatic preparation behind its progress window and the owner of a
// window they open.
namespace SiparisPencereleri {

// The window's keys (with their modifiers) to its actions: run once per key
// typed, from the window's key filter, while no row is being typed.
class TTusTablosu {
public:
    void Ekle(QKeyCombination aTus, QAction *aAction) { FTuslar.insert(aTus.toCombined(), aAction); }
    // True when the key ran an action.
    bool Calistir(QObject *aWatched, QEvent *aEvent, QWidget *aForm) const;

private:
    QHash<int, QAction *> FTuslar;
};

// "Toplam :" (lblToplam) and "Adet :" (lblAdet) on a hidden panel of aParent.
QWidget *ToplamPaneli(QWidget *aParent, QLabel *&aToplam, QLabel *&aAdet);
// The amount to two decimals + " TL" and the quantity, shown in a small window captioned aBaslik.
void ToplamiGoster(QWidget *aPanel, QLabel *aToplam, QLabel *aAdet, double aTutar, double aAdetDegeri,
                   const QString &aBaslik);
// A number in the program's format (Turkish separators, no trailing zeros).
QString Sayi(double aDeger);

// The rows as the dataset "Satır Bilgileri" to the preview of the section and design.
void Yazdir(QWidget *aOwner, const QString &aBolum, const QString &aTasarim, const QString &aBaslik,
            const QStringList &aAlanlar, const QList<QVariantList> &aSatirlar);

// The rule dialog's result into the work list (TTempSiparisService::SiparisHazirla)
// behind the progress window "Sipariş".
void OtomatikHazirla(const TFormResult &aSonuc);

// A column of the order grids: typed ones take the focus, the others are read only.
kalmora::ui::TGridColumn Sutun(const char *aAlan, const char *aBaslik, bool aDuzenlenir, const char *aFormat = "");
// The model's columns as the fields of its row source.
QList<kalmora::ui::TGridField> Alanlar(const kalmora::ui::TGridModel &aModel);
// A row typed in the grid is saved by aKaydet (given the row) when it is
// posted; what it raises is shown and the row stays in editing.
void SatirKaydetmeyeBagla(kalmora::ui::TGridModel *aSatirlar, std::function<void(int aRow)> aKaydet);
// "Üzerinde bulunduğunuz kayıt silinecektir!…" asked, default No.
bool SilmeOnayi();

// The owner a window opened from aForm gets: the work area of an MDI child, else aForm.
QWidget *Sahip(QWidget *aForm);

} // namespace SiparisPencereleri
