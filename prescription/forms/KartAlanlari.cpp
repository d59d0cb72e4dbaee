/*
 * Builds the pieces that several party cards have in common: an e-invoice group, an Enter lookup
 * on the code field, a city and district picker, a taxpayer lookup, pop-up record actions and
 * window buttons. Controls get fixed object names, and later steps find them again by those names
 * with findChild, so renaming a control silently disconnects its helper. In the address part,
 * TKartAdresi owns the services behind the two pick lists, and AdresSorgula passes a confirmed
 * answer to AdresSorgusunuUygula, which finishes through TKartAdresi::Sec. That last step rebuilds
 * the lists so that newly added places can be selected.
 */
#include "prescription/forms/KartAlanlari.h"

#include "common/ApplicationExceptions.h"
#include "data/AdresIslemleri.h"
#include "data/AppManager.h"
#include "data/GrupBase.h"
#include "data/ProgramParametreleri.h"
#include "ui/DevExpressHelpers.h"
#include "ui/providers/EntityProviders.h"
#include "ui/FRepoEntityForm.h"
#include "ui/FRepoInput.h"
#include "ui/FormResult.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGroupBox.h"
#include "ui/RecordActionLinks.h"
#include "ui/ToolsControls.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

namespace KartAlanlari {

QStringList OzelGrupAdlari(QString TEczaneParametreleri::*aAd1, QString TEczaneParametreleri::*aAd2,
                           QString TEczaneParametreleri::*aAd3)
{
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    // Three empty names keep the list at one entry per group, so a caller can pair names with
    // groups by position even without parameters.
    if (!p)
        return {QString(), QString(), QString()};
    // The member pointers let one function serve different card kinds: the caller picks which
    // three string fields are read.
    return {p->*aAd1, p->*aAd2, p->*aAd3};
}

QWidget *EFaturaGrubu(QFormLayout *aLayout)
{
    auto *grup = new TNorvik_cxGroupBox(aLayout->parentWidget());
    grup->setObjectName(QStringLiteral("gbxEFatura"));
    grup->setTitle(QStringLiteral("e-Fatura Bilgiler"));
    auto *l = new QFormLayout(grup);
    Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkEFaturaKullanicisi"), QStringLiteral("e-Fatura Kullanıcısı"));
    Ekle<TNorvik_cxDateEdit>(l, QStringLiteral("dtEFaturaTarih"), QStringLiteral("e-Fatura Giriş Tarihi"));
    Ekle<TNorvik_cxComboBox>(l, QStringLiteral("cbxVarsayilanSenaryo"), QStringLiteral("Senaryo"))
        ->addItems(EnumCaptions<TEFaturaSenaryo>());
    aLayout->addRow(grup);
    // The group is built even when it stays hidden, so its controls can still be found by name.
    // Missing program parameters hide it just as usage type 0 does.
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    grup->setVisible(p && p->EFaturaKullanimTipi != TEFaturaKullanimTipi(0));
    return grup;
}

void VarsayilanSenaryo(QWidget *aKart)
{
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    // A card without this combo box, or a program without parameters, is left as it is. The entry
    // is chosen by its caption, so it depends on EFaturaGrubu having filled the list with the
    // captions of the same enum.
    if (auto *senaryo = aKart->findChild<QComboBox *>(QStringLiteral("cbxVarsayilanSenaryo")); senaryo && p)
        senaryo->setCurrentText(EnumCaption(p->EFaturaSenaryo));
}

namespace {

// Catches Enter before the window's navigation moves on.
class TKodFiltresi : public QObject {
public:
    // The edit becomes the parent of the filter, so the filter and its two callbacks live exactly
    // as long as the field they watch.
    TKodFiltresi(QLineEdit *aKodu, std::function<bool()> aYeniMi, std::function<void(const QString &)> aYukle)
        : QObject(aKodu), FKodu(aKodu), FYeniMi(std::move(aYeniMi)), FYukle(std::move(aYukle))
    {
    }

protected:
    bool eventFilter(QObject *aObject, QEvent *aEvent) override
    {
        if (aEvent->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(aEvent)->key();
            // Both the main Enter and the keypad Enter count. A blank code never reaches the
            // callbacks, and aYeniMi is asked at each key press, so a card that stops being new
            // stops looking up. The code is passed trimmed: " 12 " loads "12".
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !FKodu->text().trimmed().isEmpty() && FYeniMi())
                FYukle(FKodu->text().trimmed());
        }
        // The key is not swallowed: after the lookup has run, Enter still goes on to the edit and
        // to whatever handles it next.
        return QObject::eventFilter(aObject, aEvent);
    }

private:
    QLineEdit *FKodu;
    std::function<bool()> FYeniMi;
    std::function<void(const QString &)> FYukle;
};

} // namespace

void KodAramasi(QLineEdit *aKodu, std::function<bool()> aYeniMi, std::function<void(const QString &)> aYukle)
{
    aKodu->installEventFilter(new TKodFiltresi(aKodu, std::move(aYeniMi), std::move(aYukle)));
}

// --- city and district ------------------------------------------------------------

TKartAdresi::TKartAdresi(kalmora::orm::ObjectManager &aManager, QFormLayout *aLayout, const QString &aAdresBasligi)
    : FSehirService(std::make_unique<TSehirService>(aManager)), FIlceService(std::make_unique<TIlceService>(aManager)),
      FAdresService(std::make_unique<TUlkeSehirIlceSemtMahalleService>(aManager))
{
    Ekle<TNorvik_cxTextEdit>(aLayout, QStringLiteral("edtAdres1"), aAdresBasligi);
    Ekle<TNorvik_cxTextEdit>(aLayout, QStringLiteral("edtAdres2"), QString());
    lcbSehir = Ekle<TNorvik_cxEntityComboBox>(aLayout, QStringLiteral("lcbSehir"), QStringLiteral("İli - İlçesi"));
    lcbIlce = Ekle<TNorvik_cxEntityComboBox>(aLayout, QStringLiteral("lcbIlce"), QString());
    // The providers are set before the signal is connected, so filling the lists here cannot start
    // SehirDegisti.
    SehirleriKur();
    QObject::connect(lcbSehir, &QComboBox::currentIndexChanged, lcbSehir, [this] { SehirDegisti(); });
}

TKartAdresi::~TKartAdresi()
{
    // Members are destroyed after the destructor body, so deleting the boxes here guarantees that
    // the services still exist while the boxes go.
    delete lcbIlce;
    delete lcbSehir;
}

void TKartAdresi::SehirleriKur()
{
    // Swapping the provider may change the current index. Blocking the signal keeps SehirDegisti
    // from running against a half-built pair of lists.
    const QSignalBlocker sessiz(lcbSehir);
    lcbSehir->SetProvider(std::make_shared<TSehirProvider>(*FSehirService, QStringLiteral("Aciklama")), false, false);
    lcbIlce->SetProvider(std::make_shared<TIlceProvider>(*FIlceService, QStringLiteral("Aciklama")), false, false);
}

void TKartAdresi::SehirDegisti()
{
    auto *sehir = static_cast<TSehir *>(lcbSehir->ItemObject(lcbSehir->currentIndex()));
    // A fresh provider is made on each change, so districts of the previously chosen city cannot
    // linger in the list.
    auto provider = std::make_shared<TIlceProvider>(*FIlceService, QStringLiteral("Aciklama"));
    if (sehir)
        provider->ImportExternalList(sehir->AltGruplar().Items());
    lcbIlce->SetProvider(provider, false, false);
    // A district belongs to one city, so the old choice is dropped even when the same city is set
    // again through Sec.
    lcbIlce->setCurrentIndex(-1);
}

void TKartAdresi::Sec(TSehir *aSehir, TIlce *aIlce)
{
    // The lists are rebuilt first because AdresSorgusunuUygula may just have added the city or
    // district to be selected.
    SehirleriKur();
    lcbSehir->ChangeSelectedItem(aSehir ? aSehir->Id() : -1);
    // Called directly so that the districts fit the city even if the selection raised no index
    // change. It must come before the district is selected, because it ends by clearing that
    // choice. A null city or district is selected as id -1.
    SehirDegisti();
    lcbIlce->ChangeSelectedItem(aIlce ? aIlce->Id() : -1);
}

// --- taxpayer lookup --------------------------------------------------------------

bool AdresSorgula(QWidget *aKart, TKartAdresi &aAdres, const QString &aVknTc, const TAdresAlanlari &aAlanlar)
{
    const std::shared_ptr<TFormResult> sonuc =
        TFRepoInput::Execute(AdresSorgusuPenceresi, aKart, true, {{QStringLiteral("VknTc"), aVknTc}});
    // A closed or cancelled window leaves the card untouched, since nothing is written before this
    // check.
    if (!sonuc || sonuc->Result() != FormResultCode::Ok)
        return false;
    AdresSorgusunuUygula(aKart, aAdres, *sonuc, aAlanlar);
    return true;
}

void AdresSorgusunuUygula(QWidget *aKart, TKartAdresi &aAdres, const TFormResult &aSonuc, const TAdresAlanlari &aAlanlar)
{
    auto deger = [&aSonuc](const char *aKey) { return aSonuc.GetValue(QString::fromLatin1(aKey)).toString(); };
    // Each pair holds a result key and the object name of an edit. Names the card does not have
    // are skipped, while an empty answer overwrites what the edit held.
    for (const auto &[key, control] : aAlanlar)
        if (auto *edit = aKart->findChild<QLineEdit *>(control))
            edit->setText(aSonuc.GetValue(key).toString());
    // With quarter "Merkez", street "Gül Sk", door 5 and flat 3 the line reads "Merkez Gül Sk Kapi
    // No : 5 Daire No :3". The labels stay in the text even when the door or flat is empty.
    if (auto *adres = aKart->findChild<QLineEdit *>(QStringLiteral("edtAdres1")))
        adres->setText(deger("MahalleSemt") + QLatin1Char(' ') + deger("CaddeSokak") + QLatin1Char(' ')
                       + QStringLiteral("Kapi No : ") + deger("KapiNO") + QLatin1Char(' ') + QStringLiteral("Daire No :")
                       + deger("DaireNO"));
    TUlkeSehirIlceSemtMahalleService &adresler = aAdres.AdresService();
    TSehir *sehir = nullptr;
    TIlce *ilce = nullptr;
    // Without a city name nothing is looked up or added, a district name alone is ignored, and Sec
    // then clears both choices. A district needs its city as parent, hence the nesting.
    if (!deger("IlAdi").trimmed().isEmpty()) {
        TUlke *ulke = adresler.UlkeEkle(QStringLiteral("Türkiye"), QStringLiteral("Türkiye"), true);
        sehir = adresler.SehirEkle(ulke, deger("IlAdi"), deger("IlAdi"), true);
        if (!deger("IlceAdi").trimmed().isEmpty())
            ilce = adresler.IlceEkle(sehir, deger("IlceAdi"), true);
    }
    aAdres.Sec(sehir, ilce);
}

// --- record actions and windows -------------------------------------------------------

void KayitEylemleri(TFRepoEntityForm *aKart, const QStringList &aNames, std::function<bool()> aYayinla,
                    const QStringList &aHerZaman)
{
    QMenu *menu = aKart->popOzel();
    const QList<QAction *> eylemler = RecordActionLinks::Link(menu, aNames);
    // The lambda keeps its own copies of the action list, the callback and the names, because it
    // runs long after this function has returned. The callback runs once per opening, before any
    // action is enabled, so the context list is current when an action is triggered.
    QObject::connect(menu, &QMenu::aboutToShow, aKart, [eylemler, yayinla = std::move(aYayinla), aHerZaman] {
        const bool kayit = yayinla();
        for (QAction *a : eylemler)
            a->setEnabled(kayit || aHerZaman.contains(a->objectName()));
    });
}

QToolButton *PencereDugmesi(QWidget *aParent, const QString &aName, const QString &aCaption, const QString &aClassName,
                            std::function<void()> aAc)
{
    auto *action = new QAction(aCaption, aParent);
    action->setObjectName(aName);
    QObject::connect(action, &QAction::triggered, aParent, [ac = std::move(aAc)] {
        // Exceptions must not travel through Qt's signal delivery, so whatever opening the window
        // throws is caught and shown here.
        try {
            ac();
        } catch (...) {
            kalmora::ui::ShowHandlerException();
        }
    });
    // An empty class name leaves the action unbound, so its enabled state does not depend on the
    // registry.
    if (!aClassName.isEmpty())
        TWindowRegistry::Instance().BindAction(action, aClassName);
    auto *button = new QToolButton(aParent);
    // The button and its action share one object name, so a search by name must also give the type
    // to get the right one.
    button->setObjectName(aName);
    button->setDefaultAction(action);
    return button;
}

} // namespace KartAlanlari
