#pragma once

// Small builders of the filter controls the serial, expiry, invoice, swap
// and label screens share: number boxes whose text is passed, single
// choices of an enumeration's captions (item index = ordinal), the product
// group and firm check lists, and the ticked ids as a list.

#include "common/ApplicationConsts.h"
#include "ui/IEntityComboBoxProviderInterface.h"

#include <QComboBox>
#include <QList>
#include <QSpinBox>
#include <QString>
#include <QVariantList>

class QAction;
class QHBoxLayout;
class QLabel;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityCheckComboBox;
class TStokService;
namespace kalmora::ui {
class TNorvik_cxPopupMenu;
}
namespace kalmora::orm {
class Connection;
}

namespace StokRaporKontrolleri {

// The two dates of a period side by side ("dtBasTar", "dtBitTar"), for a form row.
QHBoxLayout *TarihCifti(QWidget *aParent, TNorvik_cxDateEdit *&aBas, TNorvik_cxDateEdit *&aBit);
QSpinBox *SayiKutusu(QWidget *aParent, const QString &aAd, int aDeger, int aEnAz = -9999999, int aEnCok = 9999999);
QComboBox *SecimListesi(QWidget *aParent, const QString &aAd, const QStringList &aBasliklar, int aSecili = 0);
template <class E>
QComboBox *EnumListesi(QWidget *aParent, const QString &aAd, int aSecili = 0)
{
    return SecimListesi(aParent, aAd, ApplicationConsts::EnumCaptions<E>(), aSecili);
}
TNorvik_cxEntityCheckComboBox *UrunGrubuListesi(QWidget *aParent, const QString &aAd, TStokService &aStokService);
TNorvik_cxEntityCheckComboBox *FirmaListesi(QWidget *aParent, const QString &aAd, TStokService &aStokService);
TNorvik_cxEntityCheckComboBox *RafListesi(QWidget *aParent, const QString &aAd, TStokService &aStokService);
// An enumeration's ordinals to tick (the first caption left out when aHepsiYok).
TNorvik_cxEntityCheckComboBox *EnumCheckListesi(QWidget *aParent, const QString &aAd, const QStringList &aBasliklar,
                                                bool aHepsiYok);
// A check list over a look-up group's provider ("Hepsi" when nothing is ticked).
TNorvik_cxEntityCheckComboBox *GrupListesi(QWidget *aParent, const QString &aAd, TEntityComboBoxProviderPtr aProvider);
// The label put before a control of the filter page; nullptr when it has none.
QLabel *Etiketi(QWidget *aKontrol);
// The three product special-group lists; each label shows the pharmacy's
// name of its group when one is set.
struct TOzelGrupListeleri {
    TNorvik_cxEntityCheckComboBox *Grup1 = nullptr, *Grup2 = nullptr, *Grup3 = nullptr;
    void EtiketleriYaz() const;
};
QList<int> Idler(const QVariantList &aDegerler);
QList<int> Secili(TNorvik_cxEntityCheckComboBox *aListe);
// Items of the screen put before the product items of the pop-up; their
// states are set by aDurum each time the menu opens (after the product items').
void OneEkle(kalmora::ui::TNorvik_cxPopupMenu *aMenu, const QList<QAction *> &aEylemler,
             std::function<void()> aDurum);
// The main window's twelve product commands of a list's pop-up, in order.
const QStringList &UrunEylemleri();
// Those commands in aMenu (the grid's pop-up; also a "Detay" menu): each
// time it opens aYayinla writes the focused row's product and says whether
// there is one, which enables them.
QList<QAction *> UrunMenusu(kalmora::ui::TNorvik_cxPopupMenu *aMenu, std::function<bool()> aYayinla);
// Whether the program's document opener is there.
bool BelgeAcilabilir();
// Opens the document of a movement line through the program's document
// opener; with aSatir on that line ("LoadStokFisId", "LoadStokHareketId").
// A line gone is told; an id below 1 opens nothing.
void HareketinYeriniGoster(QWidget *aOwner, kalmora::orm::Connection &aBaglanti, int aHareketId, bool aSatir);
// A file name with ".txt" appended unless it holds ".txt" (exact case).
QString TxtUzantili(const QString &aDosya);

} // namespace StokRaporKontrolleri
