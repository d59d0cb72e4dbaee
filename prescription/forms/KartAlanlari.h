#pragma once

// Small helpers of the party cards: a labelled control on a page, a page of
// the card's page control, and the code lookup of a new card.

#include "ui/FRepoKart.h"
#include "ui/KartResmi.h"
#include "ui/KartSayfasi.h"
#include "ui/InputProperties.h"
#include "ui/WindowRegistry.h"

#include <QFormLayout>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>

#include <QByteArray>
#include <QPair>

#include <functional>
#include <memory>

class QLineEdit;
class QToolButton;
class QMenu;
class TFormResult;
class TFRepoEntityForm;
class TIlce;
class TIlceService;
class IEntityComboBoxProviderInterface;
class TNorvik_cxEntityComboBox;
class TNorvik_cxImage;
class TEczaneParametreleri;
class TSehir;
class TSehirService;
class TUlkeSehirIlceSemtMahalleService;
namespace kalmora::orm {
class ObjectManager;
}

namespace KartAlanlari {

// A page, a labelled control, showing both: shared with every card.
using KartSayfasi::Ekle;
using KartSayfasi::Goster;
using KartSayfasi::OzelGruplar;
using KartSayfasi::PencereAc;
using KartSayfasi::Sayfa;

// The group "e-Fatura Bilgiler" (gbxEFatura) with the card's e-invoice
// fields; shown only when the pharmacy uses an e-invoice integrator.
QWidget *EFaturaGrubu(QFormLayout *aLayout);
// A new card's scenario: the default of the program parameters.
void VarsayilanSenaryo(QWidget *aKart);

// The pharmacy's names of a card kind's three special groups (no pharmacy
// parameters: all empty).
QStringList OzelGrupAdlari(QString TEczaneParametreleri::*aAd1, QString TEczaneParametreleri::*aAd2,
                           QString TEczaneParametreleri::*aAd3);
// The card's three special-group boxes aOnEk1..3 over aService's group
// services, named by the pharmacy (an unnamed group stays hidden). These
// groups need a code as well as a description, so their lists show the code
// column and a group added from the card asks for both.
template <class P1, class P2, class P3, class S>
QList<TNorvik_cxEntityComboBox *> OzelGrupKutulari(QFormLayout *aLayout, const QString &aOnEk, S &aService,
                                                   const QStringList &aAdlar)
{
    const QString gosterilen = QStringLiteral("Aciklama");
    return OzelGruplar(aLayout, aOnEk, aAdlar,
                       {std::make_shared<P1>(aService.OzelGrup1Service(), gosterilen, true, true),
                        std::make_shared<P2>(aService.OzelGrup2Service(), gosterilen, true, true),
                        std::make_shared<P3>(aService.OzelGrup3Service(), gosterilen, true, true)});
}

// Enter in the code field of a new card: aYukle(kod) with the typed code.
void KodAramasi(QLineEdit *aKodu, std::function<bool()> aYeniMi, std::function<void(const QString &)> aYukle);

// The address of a card: its two lines (edtAdres1 captioned aAdresBasligi,
// edtAdres2) and the city and district pick lists ("İli - İlçesi":
// lcbSehir, lcbIlce), with the city, district and address services on the
// card service's object manager. A chosen city puts its districts into the
// district list.
class TKartAdresi {
public:
    TKartAdresi(kalmora::orm::ObjectManager &aManager, QFormLayout *aLayout,
                const QString &aAdresBasligi = QStringLiteral("Adresi"));
    // The pick lists go first: their providers read the services.
    ~TKartAdresi();
    TKartAdresi(const TKartAdresi &) = delete;
    TKartAdresi &operator=(const TKartAdresi &) = delete;

    TNorvik_cxEntityComboBox *lcbSehir = nullptr;
    TNorvik_cxEntityComboBox *lcbIlce = nullptr;
    TUlkeSehirIlceSemtMahalleService &AdresService() const { return *FAdresService; }

    // The chosen city's districts (every district without a city); the district cleared.
    void SehirDegisti();
    // Rebuilds both lists and selects the city and district.
    void Sec(TSehir *aSehir, TIlce *aIlce);

private:
    void SehirleriKur();

    std::unique_ptr<TSehirService> FSehirService;
    std::unique_ptr<TIlceService> FIlceService;
    std::unique_ptr<TUlkeSehirIlceSemtMahalleService> FAdresService;
};

// Result key of the taxpayer lookup → the card's edit it fills.
using TAdresAlanlari = QList<QPair<QString, QString>>;

// The taxpayer lookup ("Adres Sorgula", window TFGIBCariDetay) with "VknTc" =
// aVknTc. On result 1 its answer goes into the card (AdresSorgusunuUygula);
// false when nothing came back. Nothing is saved with the card.
bool AdresSorgula(QWidget *aKart, TKartAdresi &aAdres, const QString &aVknTc, const TAdresAlanlari &aAlanlar);
// The answer's values into the edits, the first address line built from the
// quarter, street, door and flat, and the country "Türkiye", its city "IlAdi"
// and the city's district "IlceAdi" found or added and selected.
void AdresSorgusunuUygula(QWidget *aKart, TKartAdresi &aAdres, const TFormResult &aSonuc,
                          const TAdresAlanlari &aAlanlar);
inline const QString AdresSorgusuPenceresi = QStringLiteral("TFGIBCariDetay");

// The card's picture with its buttons (ui/KartResmi.h).
using ::TKartResmi;


// The main window's record actions aNames in the card's pop-up ("Detay").
// Before it opens aYayinla publishes the card's record into the context list
// and answers whether there is one; the actions are enabled only then, but
// for those in aHerZaman.
void KayitEylemleri(TFRepoEntityForm *aKart, const QStringList &aNames, std::function<bool()> aYayinla,
                    const QStringList &aHerZaman = {});

// A button on the card's page that opens a window of the registry: disabled
// while its class is not registered.
QToolButton *PencereDugmesi(QWidget *aParent, const QString &aName, const QString &aCaption, const QString &aClassName,
                            std::function<void()> aAc);

} // namespace KartAlanlari
