#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QLabel;
class QWidget;
class TFormResult;

// What the two order windows share: the totals panel, numbers as the
// program shows them, printing through the report preview by class name,
// the automatic preparation behind its progress window and the owner of a
// window they open.
namespace SiparisPencereleri {

// "Toplam :" (lblToplam) and "Adet :" (lblAdet) on a hidden panel of aParent.
QWidget *ToplamPaneli(QWidget *aParent, QLabel *&aToplam, QLabel *&aAdet);
// The amount to two decimals + " TL" and the quantity, shown in a small window captioned aBaslik.
void ToplamiGoster(QWidget *aPanel, QLabel *aToplam, QLabel *aAdet, double aTutar, double aAdetDegeri,
                   const QString &aBaslik);
// A number in the program's format (Turkish separators, no trailing zeros).
QString Sayi(double aDeger);

inline QString OnizlemePenceresi() { return QStringLiteral("TFRaporOnizleme"); }
// True once the report preview is registered.
bool OnizlemeVar();
// The rows as the dataset "Satır Bilgileri" to the preview of the section and design.
void Yazdir(QWidget *aOwner, const QString &aBolum, const QString &aTasarim, const QString &aBaslik,
            const QStringList &aAlanlar, const QList<QVariantList> &aSatirlar);

// The rule dialog's result into the work list (TTempSiparisService::SiparisHazirla)
// behind the progress window "Sipariş".
void OtomatikHazirla(const TFormResult &aSonuc);

// The owner a window opened from aForm gets: the work area of an MDI child, else aForm.
QWidget *Sahip(QWidget *aForm);

} // namespace SiparisPencereleri
