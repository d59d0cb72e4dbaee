#pragma once

#include <QHash>
#include <QKeyCombination>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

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

// The owner a window opened from aForm gets: the work area of an MDI child, else aForm.
QWidget *Sahip(QWidget *aForm);

} // namespace SiparisPencereleri
