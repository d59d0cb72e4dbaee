/*
 * Drives the product card: it builds the pages, fills them from a product, checks barcodes and
 * stores the result. FStokService holds the product being edited, and TEntityControlMapper moves
 * values between it and the controls in both directions. Loading and creating set isLoading while
 * the controls are filled, so that handlers reacting to user changes stay quiet. Saving copies the
 * controls back, refuses foreign barcodes, stores the product and then deals with opening stock,
 * sale price and profit rate. The menu and the drug-information bar hand the saved product on to
 * other windows.
 */
#include "stock/forms/FStok.h"

#include "common/ApplicationExceptions.h"
#include "common/widgets/ToolsWindows.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "data/StokFiyat.h"
#include "data/StokUrunGrubu.h"
#include "data/VeritabaniHatasi.h"
#include "data/YetkiManager.h"
#include "db/DM.h"
#include "stock/HizliStokGirisiService.h"
#include "stock/IlacBilgisi.h"
#include "stock/SeriMiadHareketService.h"
#include "stock/forms/FStokDevir.h"
#include "ui/EntityControlMapper.h"
#include "ui/providers/EntityProviders.h"
#include "ui/FRepoSecim.h"
#include "ui/KarekodOkuyucu.h"
#include "ui/KartResmi.h"
#include "ui/KartSayfasi.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_MsgDlg.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/RecordActionLinks.h"
#include "ui/providers/StokDepartmanProvider.h"
#include "ui/providers/StokUrunGrubuProvider.h"
#include "ui/ToolsControls.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using KartSayfasi::Ekle;
using kalmora::ui::TKarekodOkuyucu;

namespace {

const QString IlacBilgisiPenceresi = QStringLiteral("TFVademecumIlacBilgi");
const QString EtkilesimPenceresi = QStringLiteral("TFVademecumEtkilesim");
const QString UrunSecimPenceresi = QStringLiteral("TFStokSec");
// Has to match the first entry of OzelDugmeler, because ozelMenu recognises the copy button by
// this name and handles it on the card itself.
const QString BarkodKopyala = QStringLiteral("actStokBarkodCopy");

// The pop-up's buttons: the main window's product action and the window it opens.
struct TOzelDugme {
    const char *Eylem;
    const char *Baslik;
    // With an empty name the button stays disabled, except for the barcode copy, which needs no
    // window.
    const char *Pencere;
};
const TOzelDugme OzelDugmeler[] = {
    {"actStokBarkodCopy", "Ürün Barkod Kopyala", ""},
    {"actStokAlisFiyat", "Ürünün Alış Fiyatları", "TFStokAlisFiyat"},
    {"actStokSatisFiyat", "Ürünün Satış Fiyatları", "TFStokSatisFiyat"},
    {"actStokEkstre", "Ürünün Ekstresi", "TFStokEkstresi"},
    {"actStokAylik", "Ürünün Aylık Raporu", "TFStokAylik"},
    {"actStokMuadil", "Ürünün Muadilleri", "TFStokMuadil"},
    {"actStokEtken", "Ürünün Etken Maddeleri", "TFStokEtkenMadde"},
    {"actStokEndikasyon", "Ürünün Endikasyonu", "TFStokEndikasyon"},
    {"actStokHasta", "Ürünü Kullanan Hastalar", "TFStokHastalar"},
    {"actStokDoktor", "Ürünü Yazan Doktorlar", "TFStokDoktorlar"},
    {"actStokBekleyenSiparis", "Ürünün Bekleyen Siparişleri", ""},
    {"actStokSiparisVer", "Ürün Siparişi Ver", "TFSiparisHazirlama"},
    {"actStokSeriBilgi", "Ürün Seri Bilgileri", "TFStokSeriBilgileri"},
};

// The drug-information bar: caption, button name and the section it asks for.
struct TIlacBilgisiDugmesi {
    const char *Baslik;
    const char *Ad;
    // Handed to the information window as "ClickedButtonText".
    const char *Bolum;
};
const TIlacBilgisiDugmesi IlacBilgisiDugmeleri[] = {
    {"SUT", "btnVdSut", "Sut"},      {"END.", "btnVdEndikasyon", "Endikasyon"}, {"UYARI", "btnVdUyari", "Dikkat"},
    {"DOZ", "btnVdDoz", "Doz"},      {"KUB", "btnVdKub", "Kub"},               {"KT", "btnVdKt", "Kt"},
    {"PP", "btnVdPp", "Pp"},         {"EŞDEG.", "btnVdEsdeger", "Eşdeğer"},
};

const char *const Aylar[] = {"Ocak",   "Şubat",   "Mart",  "Nisan",   "Mayıs", "Haziran",
                             "Temmuz", "Ağustos", "Eylül", "Ekim",    "Kasım", "Aralık"};

// Pads the month to two digits, 3 to "03". The monthly edits and detail buttons get their names
// with it and are found again through it, so both sides must keep the same form.
QString ikiHane(int aAy)
{
    return QStringLiteral("%1").arg(aAy, 2, 10, QLatin1Char('0'));
}

// Sets two decimals and the range 0 to aMax, and returns the same edit so that the call can wrap
// Ekle and still be assigned.
TNorvik_cxSpinEdit *ondalikSpin(TNorvik_cxSpinEdit *aSpin, double aMax)
{
    aSpin->SetValueType(TNorvik_cxSpinEdit::vtFloat);
    aSpin->setDecimals(2);
    aSpin->setRange(0, aMax);
    return aSpin;
}

// aKodlu fills both trailing flags of the provider's constructor; the ATC codes and the three
// special groups pass true.
template <class TProvider, class TService>
std::shared_ptr<TProvider> grupProvider(TService &aService, bool aKodlu = false)
{
    return std::make_shared<TProvider>(aService, QStringLiteral("Aciklama"), aKodlu, aKodlu);
}

} // namespace

TFStok::TFStok(QWidget *aOwner) : TFRepoKart(aOwner), FStokService(std::make_unique<TStokService>())
{
    setWindowTitle(QStringLiteral("Ürün Tanımları"));
    bilgileriSayfasi();
    minMaxSayfasi();
    Ekle<TNorvik_cxMemo>(KartSayfasi::Sayfa(this, QStringLiteral("Prospektüsü")), QStringLiteral("mmNotlar"),
                         QString());
    QFormLayout *barkodlar = KartSayfasi::Sayfa(this, QStringLiteral("Barkodlar"));
    // Slots 0 and 1 already exist on the first page; slots 2 to 9 become edtBarkod3 to edtBarkod10
    // here. All ten must be there before the next loop binds a reader to each.
    for (int i = 2; i < 10; ++i)
        edtBarkod[i] = Ekle<TNorvik_cxTextEdit>(barkodlar, QStringLiteral("edtBarkod%1").arg(i + 1),
                                                QStringLiteral("Barkod %1").arg(i + 1));
    for (int i = 0; i < 10; ++i) {
        // Scanned codes keep only their barcode; a code that is a product's
        // is checked on Enter and when the edit is left.
        TKarekodOkuyucu *okuyucu = TKarekodOkuyucu::Bagla(edtBarkod[i]);
        connect(okuyucu, &TKarekodOkuyucu::Okundu, this, [this, i](const TKarekod &) { barkodDogrula(i); });
        // QLineEdit emits editingFinished on Enter and again when the focus leaves, so the same
        // code can arrive twice; FDenetlenen stops the second check.
        connect(edtBarkod[i], &QLineEdit::editingFinished, this, [this, i] { barkodDogrula(i); });
    }
    ozelMenu();
    ilacBilgisiCubugu();

    // A product is never deleted from its card.
    Button(QStringLiteral("btnDelete"))->setVisible(false);
}

// The members, FStokService among them, are destroyed after this body but before the QWidget base
// deletes its child controls. Whatever in the children still reaches the card or its services has
// to be cut off or deleted here.
TFStok::~TFStok()
{
    // Hiding the window as it goes ends the editing of the focused field;
    // its handlers must not run on the services destroyed before.
    for (QObject *o : findChildren<QObject *>())
        QObject::disconnect(o, nullptr, this, nullptr);
    // The pick lists' providers read the card's services.
    qDeleteAll(FCombos);
}

// Builds the first page. The object names are part of the contract: setEditable looks fields up by
// them. An empty caption marks a field that shares the caption of the one before it, as with "Dozu
// / Azami dozu".
void TFStok::bilgileriSayfasi()
{
    TStokService &s = *FStokService;
    QFormLayout *l = FBilgileri = KartSayfasi::Sayfa(this, QStringLiteral("Bilgileri"), true);
    chkDurum = Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkDurum"), QStringLiteral("Aktif"));
    Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkYerliUretim"), QStringLiteral("Yerli Üretim"));
    chkUts = Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkUts"), QStringLiteral("Üts"));
    Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkEnjektor"), QStringLiteral("Enjektör"));
    edtBarkod[0] = Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtBarkod1"), QStringLiteral("Barkodu"));
    edtBarkod[1] = Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtBarkod2"), QString());
    edtUrunAdi = Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtUrunAdi"), QStringLiteral("Adı"));

    // Each pick list also goes into FCombos, from which the destructor deletes it while the
    // services its provider reads are still alive. A list created without this helper must be
    // added to FCombos too.
    auto combo = [this, l](const QString &aName, const QString &aCaption,
                           std::shared_ptr<IEntityComboBoxProviderInterface> aProvider) {
        auto *c = Ekle<TNorvik_cxEntityComboBox>(l, aName, aCaption);
        c->SetProvider(std::move(aProvider), false, false);
        FCombos << c;
        return c;
    };
    lcbUrunGrubu = combo(QStringLiteral("lcbUrunGrubu"), QStringLiteral("Ürün grubu"),
                         std::make_shared<TStokUrunGrubuProvider>(s.UrunGrubuService()));
    lcbUrunGrubu->Properties().SetFuncOfEditFormClosed([this](int aResult) { urunGrubuEditFormClosed(aResult); });
    // Fires when the mapper sets the group as well as when the user does; urunGrubuDegisti tells
    // the two apart by isLoading.
    connect(lcbUrunGrubu, &QComboBox::currentIndexChanged, this, [this] { urunGrubuDegisti(); });
    combo(QStringLiteral("lcbDepartman"), QStringLiteral("Departman"),
          std::make_shared<TStokDepartmanProvider>(s.DepartmanService()));

    cbKdvOrani = Ekle<TNorvik_cxComboBox>(l, QStringLiteral("cbKdvOrani"), QStringLiteral("KDV / Kâr oranı (%)"));
    // A rate outside the pharmacy's list is still shown (and kept) as typed.
    cbKdvOrani->setEditable(true);
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri()) {
        for (double kdv : {p->Kdv1, p->Kdv2, p->Kdv3, p->Kdv4, p->Kdv5, p->Kdv6, p->Kdv7})
            if (kdv >= 0) // a negative rate marks an empty slot
                cbKdvOrani->addItem(TEntityControlMapper::FloatText(kdv));
    }
    // The first listed rate is preselected. With the slots 0, 10, 20 and the rest negative, the
    // list has three entries and starts at 0; without parameters it stays empty and nothing is
    // selected.
    cbKdvOrani->setCurrentIndex(cbKdvOrani->count() > 0 ? 0 : -1);
    sedKarOrani = ondalikSpin(Ekle<TNorvik_cxSpinEdit>(l, QStringLiteral("sedKarOrani"), QString()), 9999.99);
    chkStokTipi = Ekle<TNorvik_cxComboBox>(l, QStringLiteral("chkStokTipi"), QStringLiteral("Stok Tipi"));
    // mid(1) leaves out the first enum caption, so an index in this list is not the enum's
    // position. Code that sets or reads the list has to go by the caption, as urunGrubuDegisti
    // does. The recipe type lists are cut the same way.
    chkStokTipi->addItems(EnumCaptions<TStokTipi>().mid(1));
    // Not for the user to change: the stock type follows from the product group.
    chkStokTipi->setEnabled(false);
    combo(QStringLiteral("lcbRafi"), QStringLiteral("Yeri"), grupProvider<TStokRafProvider>(s.RafService()));
    ondalikSpin(Ekle<TNorvik_cxSpinEdit>(l, QStringLiteral("sedKamuIndirimi"), QStringLiteral("Kamu İndirimi")), 100);
    ondalikSpin(Ekle<TNorvik_cxSpinEdit>(l, QStringLiteral("sedIcAdedi"), QStringLiteral("İç miktarı / Birimi")),
                9999999);
    combo(QStringLiteral("lcbIcBirim"), QString(), grupProvider<TStokIcBirimProvider>(s.IcBirimService()));
    Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkIEGM"), QStringLiteral("İEGM ilacı"))->setEnabled(false);
    combo(QStringLiteral("lcbAtcKodu"), QStringLiteral("Atc Kodu"),
          grupProvider<TStokAtcKoduProvider>(s.AtcKoduService(), true));
    chkRenkliReceteGirisUyarisi = Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkRenkliReceteGirisUyarisi"),
                                                           QStringLiteral("Renkli Reçete Giriş Uyarısı"));
    // Starts locked; receteTipiDegisti opens it when the recipe type calls for it.
    chkRenkliReceteGirisUyarisi->setEnabled(false);
    connect(chkRenkliReceteGirisUyarisi, &QCheckBox::toggled, this, [this] { renkliReceteUyarisiDegisti(); });
    cbxRRUyariTip = Ekle<TNorvik_cxComboBox>(l, QStringLiteral("cbxRRUyariTip"), QString());
    cbxRRUyariTip->addItems(EnumCaptions<TRenkliReceteUyariTip>());
    cbxRRUyariTip->setEnabled(false);
    combo(QStringLiteral("lcbFarmasotikForm"), QStringLiteral("Farmasötik formu / Şekli"),
          grupProvider<TStokFarmasotikFormProvider>(s.FarmasotikFormService()));
    combo(QStringLiteral("lcbFarmasotikSekil"), QString(),
          grupProvider<TStokFarmasotikSekilProvider>(s.FarmasotikSekilService()));
    combo(QStringLiteral("lcbFarmakolojikGrup"), QStringLiteral("Farmakolojik grubu"),
          grupProvider<TStokFarmakolojikGrupProvider>(s.FarmakolojikGrupService()));
    combo(QStringLiteral("lcbDoz"), QStringLiteral("Dozu / Azami dozu"), grupProvider<TStokDozProvider>(s.DozService()));
    combo(QStringLiteral("lcbAzamiDoz"), QString(), grupProvider<TStokAzamiDozProvider>(s.AzamiDozService()));
    combo(QStringLiteral("lcbKullanimSekli"), QStringLiteral("Kullanım şekli"),
          grupProvider<TStokKullanimSekliProvider>(s.KullanimSekliService()));
    combo(QStringLiteral("lcbFirma"), QStringLiteral("Firması"), grupProvider<TStokFirmaProvider>(s.FirmaService()));
    cbxReceteTipi = Ekle<TNorvik_cxComboBox>(l, QStringLiteral("cbxReceteTipi"), QStringLiteral("Reçete tipi"));
    cbxReceteTipi->addItems(EnumCaptions<TReceteTipi>().mid(1));
    connect(cbxReceteTipi, &QComboBox::currentIndexChanged, this, [this] { receteTipiDegisti(); });
    Ekle<TNorvik_cxComboBox>(l, QStringLiteral("cbxReceteHesapTipi"), QStringLiteral("Reçete hesap tipi"))
        ->addItems(EnumCaptions<TReceteHesapTipi>().mid(1));
    combo(QStringLiteral("lcbButceTalimati"), QStringLiteral("Sut talimatı"),
          grupProvider<TStokButceTalimatiProvider>(s.ButceTalimatiService()));
    combo(QStringLiteral("lcbPerakendeUyari"), QStringLiteral("Perakende satış uyarısı"),
          grupProvider<TStokPerakendeUyariProvider>(s.PerakendeUyariService()));
    combo(QStringLiteral("lcbReceteUyari"), QStringLiteral("Reçete satış uyarısı"),
          grupProvider<TStokReceteUyariProvider>(s.ReceteUyariService()));
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    // The captions come from the pharmacy's parameters and are empty when none are loaded. The
    // returned lists join FCombos for the same ordered deletion as the others.
    FCombos << KartSayfasi::OzelGruplar(
        l, QStringLiteral("lcbOzelGrup"),
        {p ? p->UrunOzelGrup1 : QString(), p ? p->UrunOzelGrup2 : QString(), p ? p->UrunOzelGrup3 : QString()},
        {grupProvider<TStokOzelGrup1Provider>(s.OzelGrup1Service(), true),
         grupProvider<TStokOzelGrup2Provider>(s.OzelGrup2Service(), true),
         grupProvider<TStokOzelGrup3Provider>(s.OzelGrup3Service(), true)});

    // Shown beside the product, never stored from here.
    ceAktifFiyati = Ekle<TNorvik_cxCurrencyEdit>(l, QStringLiteral("ceAktifFiyati"),
                                                 QStringLiteral("Aktif Fiyatı / Fiyat Tarihi"));
    deFiyatTarihi = Ekle<TNorvik_cxDateEdit>(l, QStringLiteral("deFiyatTarihi"), QString());
    ceileriFiyat = Ekle<TNorvik_cxCurrencyEdit>(l, QStringLiteral("ceileriFiyat"),
                                                QStringLiteral("İleri Fiyatı / İleri Fiyat Tarihi"));
    // Kept because fiyatVeMevcutGoster hides the caption together with the two fields when no
    // later price exists.
    lblileriFiyat = qobject_cast<QLabel *>(l->labelForField(ceileriFiyat));
    lblileriFiyat->setObjectName(QStringLiteral("lblileriFiyat"));
    deileriFiyatTarihi = Ekle<TNorvik_cxDateEdit>(l, QStringLiteral("deileriFiyatTarihi"), QString());
    ceRafMevcudu = Ekle<TNorvik_cxCurrencyEdit>(l, QStringLiteral("ceRafMevcudu"), QStringLiteral("Raf/ Borç Mevcudu"));
    ceBorcIlacMevcudu = Ekle<TNorvik_cxCurrencyEdit>(l, QStringLiteral("ceBorcIlacMevcudu"), QString());
    for (TNorvik_cxCurrencyEdit *e : {ceAktifFiyati, ceileriFiyat, ceRafMevcudu, ceBorcIlacMevcudu})
        e->setReadOnly(true);
    for (TNorvik_cxDateEdit *e : {deFiyatTarihi, deileriFiyatTarihi})
        e->setReadOnly(true);
    ceRafMevcudu->SetDecimalPlaces(0);
    ceBorcIlacMevcudu->SetDecimalPlaces(0);
    lblInfo = new QLabel(tsGenel());
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    l->addRow(QString(), lblInfo);
    // Runs when the user changes the picture. FResimDegisti makes SaveEntity copy it into the
    // product, and the modified mark is set by hand because the picture is not one of the mapper's
    // controls.
    FResim = new TKartResmi(l, ikStok, [this] {
        FResimDegisti = true;
        InputControlManager()->SetModified(true);
    });
    imgFotograf = FResim->imgFotograf;
    // Not the mapper's: the folder's picture shown in it must not become the stored one.
    imgFotograf->setObjectName(QStringLiteral("imgResim"));
    connect(chkUts, &QCheckBox::toggled, this, [this] { utsDegisti(); });
}

void TFStok::minMaxSayfasi()
{
    QFormLayout *l = KartSayfasi::Sayfa(this, QStringLiteral("Min-Max Değerleri"));
    auto *baslik = new QWidget(l->parentWidget());
    auto *bl = new QHBoxLayout(baslik);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(new QLabel(QStringLiteral("Minimum Adet"), baslik));
    bl->addWidget(new QLabel(QStringLiteral("Maksimum Adet"), baslik));
    l->addRow(QString(), baslik);
    for (int ay = 1; ay <= 12; ++ay) {
        auto *satir = new QWidget(l->parentWidget());
        auto *sl = new QHBoxLayout(satir);
        sl->setContentsMargins(0, 0, 0, 0);
        for (const char *tur : {"sedMinimum_", "sedMaximum_"}) {
            auto *spin = new TNorvik_cxSpinEdit(satir);
            // Gives sedMinimum_01 to sedMaximum_12. btnAktifDegeriTumuneAtaClick rebuilds these
            // names to reach a whole column.
            spin->setObjectName(QString::fromLatin1(tur) + ikiHane(ay));
            spin->setRange(0, 9999999);
            // Lets eventFilter note which monthly edit was left last, the source value for "Aktif
            // Değeri Tümüne Ata".
            spin->installEventFilter(this);
            sl->addWidget(spin);
            FMinMax << spin;
        }
        auto *detay = new QToolButton(satir);
        detay->setObjectName(QStringLiteral("btnAyDetay_") + ikiHane(ay));
        detay->setText(QStringLiteral("..."));
        detay->setToolTip(QStringLiteral("Ürünün ") + QString::fromUtf8(Aylar[ay - 1])
                          + QStringLiteral(" ayına ait alım - satım detayı"));
        connect(detay, &QToolButton::clicked, this, [this, ay] { RunUserAction([this, ay] { AyDetayiGoster(ay); }); });
        sl->addWidget(detay);
        l->addRow(QString::fromUtf8(Aylar[ay - 1]), satir);
    }
    auto *ata = new QToolButton(l->parentWidget());
    ata->setObjectName(QStringLiteral("btnAktifDegeriTumuneAta"));
    ata->setText(QStringLiteral("Aktif Değeri Tümüne Ata"));
    connect(ata, &QToolButton::clicked, this, [this] { RunUserAction([this] { btnAktifDegeriTumuneAtaClick(); }); });
    l->addRow(QString(), ata);
}

void TFStok::ozelMenu()
{
    // Pairs each action with its window name so that the handler below can decide on every opening
    // of the menu whether the button works.
    QList<QPair<QAction *, QString>> dugmeler;
    for (const TOzelDugme &d : OzelDugmeler) {
        QAction *a = popOzel()->addAction(QString::fromUtf8(d.Baslik));
        const QString eylem = QString::fromLatin1(d.Eylem);
        a->setObjectName(eylem);
        dugmeler.append({a, QString::fromLatin1(d.Pencere)});
        connect(a, &QAction::triggered, this, [this, eylem] {
            RunUserAction([this, eylem] {
                // Copying takes the text from the first barcode edit, so a barcode typed but not
                // yet saved is copied too. The other buttons trigger the main window's action of
                // the same name, if there is one.
                if (eylem == BarkodKopyala)
                    Tools::CopyToMemory(edtBarkod[0]->text());
                else if (QAction *kayitEylemi = RecordActionLinks::Action(eylem))
                    kayitEylemi->trigger(); // the main window's action asks this card for its product
            });
        });
    }
    // A button works for a saved product, and only once its window is registered.
    connect(popOzel(), &QMenu::aboutToShow, this, [this, dugmeler] {
        // Besides telling whether the product is saved, the call writes it into the global context
        // before a button can be pressed, so an action triggered from this menu finds the card's
        // current product there.
        const bool kayitli = PublishContext();
        for (const auto &[a, pencere] : dugmeler) {
            const bool acilir = a->objectName() == BarkodKopyala
                || (!pencere.isEmpty() && TWindowRegistry::Instance().IsRegistered(pencere)
                    && RecordActionLinks::Action(a->objectName()));
            a->setEnabled(kayitli && acilir);
        }
    });
}

void TFStok::ilacBilgisiCubugu()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlVademecum"));
    auto *l = new QHBoxLayout(bar);
    l->setContentsMargins(4, 2, 4, 2);
    // Makes the action and its button under one name and ties the action to the window it opens.
    // The buttons are also collected in FIlacBilgisiDugmeleri.
    auto dugme = [this, bar, l](const QString &aName, const QString &aCaption, const QString &aPencere,
                                std::function<void()> aAc) {
        auto *action = new QAction(aCaption, bar);
        action->setObjectName(aName);
        connect(action, &QAction::triggered, this, [a = std::move(aAc)] { RunUserAction(a); });
        TWindowRegistry::Instance().BindAction(action, aPencere);
        auto *b = new QToolButton(bar);
        b->setObjectName(aName);
        b->setDefaultAction(action);
        l->addWidget(b);
        FIlacBilgisiDugmeleri << b;
    };
    for (const TIlacBilgisiDugmesi &d : IlacBilgisiDugmeleri) {
        const QString bolum = QString::fromUtf8(d.Bolum);
        dugme(QString::fromLatin1(d.Ad), QString::fromUtf8(d.Baslik), IlacBilgisiPenceresi,
              [this, bolum] { ShowIlacBilgisi(bolum); });
        // The interaction button stands right after "DOZ". It is not a row of the table because it
        // opens a different window and needs a handler of its own.
        if (bolum == QLatin1String("Doz"))
            dugme(QStringLiteral("btnVdEtkilesim"), QStringLiteral("ETKIL."), EtkilesimPenceresi,
                  [this] { btnVdEtkilesimClick(); });
    }
    l->addStretch();
    // The cast is unchecked, so the form's top layout has to be a QVBoxLayout; the bar becomes its
    // last entry.
    static_cast<QVBoxLayout *>(layout())->addWidget(bar);
}

// Writes the card's product into the global context and returns whether it is saved. An unsaved
// product is written as -1 with empty texts, which replaces what another card left there. Barcode
// and name come from the edits, not from the entity, so unsaved typing is included.
bool TFStok::PublishContext()
{
    const TStok *s = Stok();
    const bool kayitli = s && s->Id() > 0;
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveStokID"), QString::number(kayitli ? s->Id() : -1));
    context.SetValue(QStringLiteral("StokBarkod"), kayitli ? edtBarkod[0]->text() : QString());
    context.SetValue(QStringLiteral("StokAdi"), kayitli ? edtUrunAdi->text() : QString());
    return kayitli;
}

void TFStok::showEvent(QShowEvent *aEvent)
{
    TFRepoKart::showEvent(aEvent);
    // Only on the first showing and only for a new product; a later show must not overwrite what
    // the user has typed since. An empty code or name leaves the edit as it is.
    if (FIlkGosterim && Stok() && Stok()->Id() == 0) {
        // The opener's code and name for a new product.
        if (!Kod().isEmpty())
            edtBarkod[0]->setText(Kod());
        if (!Ad().isEmpty())
            edtUrunAdi->setText(Ad());
    }
    FIlkGosterim = false;
    chkUts->setVisible(TDM::IsUtsReadyToUse());
    // isVisibleTo(this) asks whether the box would appear once the form does, so the caption
    // follows the box even while the form itself is not yet on screen.
    if (QWidget *label = FBilgileri->labelForField(chkUts))
        label->setVisible(chkUts->isVisibleTo(this));
    edtBarkod[0]->setFocus();
}

void TFStok::NewEntity()
{
    TFRepoKart::NewEntity();
    FStokService->New();
    FDenetlenen.clear();
    {
        // The flag must fall at the end of this block, not of the method: the default group chosen
        // below relies on urunGrubuDegisti, which does nothing while isLoading is set.
        isLoading = true;
        const auto bitti = qScopeGuard([this] { isLoading = false; });
        TEntityControlMapper::mapEntityToControl(*Stok(), this);
    }
    // The pharmacy's default group brings its stock type, VAT and profit rate.
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    // The group is looked up first, so an id in the parameters that leads to no group leaves the
    // selection alone.
    if (p && p->UrunGrubuID > 0 && FStokService->GetUrunGrubuById(p->UrunGrubuID))
        lcbUrunGrubu->ChangeSelectedItem(p->UrunGrubuID);
    // Called directly because currentIndexChanged stays silent when the new product's recipe type
    // has the same index as the one shown before.
    receteTipiDegisti();
    fiyatVeMevcutGoster();
    lblInfo->clear();
    FResim->Goster({});
    FResimDegisti = false;
    ayDetayDugmeleri();
    // Comes after all the filling above, which can mark the card as modified; an untouched new
    // card should not count as changed.
    InputControlManager()->SetModified(false);
    // Before the first showing the focus is left to showEvent.
    if (edtBarkod[0]->isVisible())
        edtBarkod[0]->setFocus();
}

void TFStok::LoadEntity(int aId)
{
    TFRepoKart::LoadEntity(aId);
    isLoading = true;
    // Here the flag lasts to the end of the method, so the stored rates are not replaced by those
    // of the group. The guard also clears it when the exception below is thrown.
    const auto bitti = qScopeGuard([this] { isLoading = false; });
    FStokService->Load(aId);
    if (!Stok())
        throw Exception(QStringLiteral("Ürün bulunamadı!"));
    FStokService->Refresh();
    FDenetlenen.clear();
    TEntityControlMapper::mapEntityToControl(*Stok(), this);
    receteTipiDegisti();
    renkliReceteUyarisiDegisti();
    fiyatVeMevcutGoster();
    lblInfo->clear();
    const TStokUrunGrubu *grup = Stok()->UrunGrubu();
    // The match is case-sensitive and takes the words anywhere in the group's name. Products of
    // other groups keep the empty label set above.
    if (grup && grup->Adi().contains(QStringLiteral("BEŞERİ İLAÇ"))) {
        lblInfo->setText(Stok()->IEGM() ? QStringLiteral("ÖDENİR") : QStringLiteral("ÖDENMEZ"));
        lblInfo->setStyleSheet(Stok()->IEGM() ? QStringLiteral("color: green") : QStringLiteral("color: red"));
    }
    FResim->Goster(Stok()->Fotograf());
    FResimDegisti = false;
    // Without a stored picture one is looked up by the first barcode, just for display:
    // FResimDegisti is false, so saving does not copy it into the product.
    if (FResim->Bos())
        Tools::SetUrunResmi(imgFotograf, Stok()->Barkod1());
    ayDetayDugmeleri();
    // An İEGM product has its master data locked on the card.
    setEditable(!Stok()->IEGM());
    InputControlManager()->SetModified(false);
}

void TFStok::btnNewClick()
{
    // When the question about unsaved changes is not settled, the current product stays on the
    // card.
    if (!ConfirmUnsavedChanges())
        return;
    RunUserAction([this] {
        NewEntity();
        // Undoes the lock an İEGM product may have left behind; NewEntity itself does not touch
        // it.
        setEditable(true);
    });
}

void TFStok::fiyatVeMevcutGoster()
{
    TStok *s = Stok();
    const bool kayitli = s && s->Id() > 0;
    // One moment for both lookups, so that the current and the coming price are split at the same
    // point in time.
    const QDateTime simdi = QDateTime::currentDateTime();
    TStokFiyat *fiyat = kayitli ? FStokService->FiyatGetir(s, sfytSatis, simdi) : nullptr;
    ceAktifFiyati->SetValue(fiyat ? fiyat->Fiyat() : 0.0);
    deFiyatTarihi->SetDate(fiyat ? fiyat->IslemTarihi().date() : QDate());
    TStokFiyat *ileri = kayitli ? FStokService->StokFiyatService().IleriFiyatGetir(s, sfytSatis, simdi) : nullptr;
    ceileriFiyat->SetValue(ileri ? ileri->Fiyat() : 0.0);
    deileriFiyatTarihi->SetDate(ileri ? ileri->IslemTarihi().date() : QDate());
    // A null pointer turns into false here: the later price and its date disappear together with
    // their caption when no such price is found.
    for (QWidget *w : {static_cast<QWidget *>(lblileriFiyat), static_cast<QWidget *>(ceileriFiyat),
                       static_cast<QWidget *>(deileriFiyatTarihi)})
        w->setVisible(ileri);
    ceRafMevcudu->SetValue(kayitli ? FStokService->GetBakiye(s) : 0.0);
    ceBorcIlacMevcudu->SetValue(kayitli ? FStokService->GetBorcIlacBakiye(s) : 0.0);
}

// Barcodes and name become read-only, so their text can still be selected and copied; the named
// fields are disabled. Fields not listed, such as lcbRafi and the monthly minimum and maximum
// edits, stay open for İEGM products as well.
void TFStok::setEditable(bool aEditable)
{
    for (TNorvik_cxTextEdit *e : edtBarkod)
        e->setReadOnly(!aEditable);
    edtUrunAdi->setReadOnly(!aEditable);
    for (const char *ad : {"lcbUrunGrubu", "chkDurum", "cbKdvOrani", "sedKarOrani", "sedIcAdedi", "lcbIcBirim",
                           "sedKamuIndirimi", "lcbAtcKodu", "lcbFirma"})
        if (QWidget *w = findChild<QWidget *>(QString::fromLatin1(ad)))
            w->setEnabled(aEditable);
}

void TFStok::urunGrubuDegisti()
{
    // While a product is being loaded, its own stored type and rates must win over those of its
    // group.
    if (isLoading)
        return;
    // The static cast holds because this list is filled by TStokUrunGrubuProvider; a change of
    // provider has to be followed here.
    auto *grup = static_cast<TStokUrunGrubu *>(lcbUrunGrubu->ItemObject(lcbUrunGrubu->currentIndex()));
    if (!grup)
        return;
    chkStokTipi->setCurrentIndex(chkStokTipi->findText(EnumCaption(grup->StokTipi())));
    // The list is editable, so a group rate that is not among the pharmacy's rates still appears
    // as text.
    cbKdvOrani->setCurrentText(TEntityControlMapper::FloatText(grup->KdvOrani()));
    sedKarOrani->setValue(grup->KarOrani());
}

void TFStok::urunGrubuEditFormClosed(int aResult)
{
    // -1000: the group's rates were changed and applied to all its products.
    if (aResult != -1000 || !Stok() || !Stok()->UrunGrubu())
        return;
    // Reads the group through a service of its own rather than relying on the group object the
    // product already holds. If the product has 20 and the group now has 25, the edit shows 25,
    // and the product takes it over when the card is saved.
    TStokUrunGrubuService grupService;
    if (TStokUrunGrubu *grup = grupService.GetById(Stok()->UrunGrubu()->Id()); grup && grup->KarOrani() != Stok()->KarOrani())
        sedKarOrani->setValue(grup->KarOrani());
}

void TFStok::receteTipiDegisti()
{
    // Compared by caption, since the list lacks the first enum value and its index would be off by
    // one.
    const bool zorunlu = cbxReceteTipi->currentText() == EnumCaption(rtReceteIleSatisiZorunlu);
    chkRenkliReceteGirisUyarisi->setEnabled(zorunlu);
    if (!zorunlu)
        chkRenkliReceteGirisUyarisi->setChecked(false);
    // Needed even after the uncheck above, because toggled is not emitted when the box was already
    // clear.
    renkliReceteUyarisiDegisti();
}

void TFStok::renkliReceteUyarisiDegisti()
{
    const bool uyari = chkRenkliReceteGirisUyarisi->isChecked();
    cbxRRUyariTip->setEnabled(uyari);
    // An active warning needs a kind, so the first one is taken. Switching the warning off only
    // disables the list and keeps the kind selected in it.
    if (uyari && cbxRRUyariTip->currentIndex() < 0)
        cbxRRUyariTip->setCurrentIndex(0);
}

// Keeps the ÜTS mark from being removed once the product has serial number movements. The entity
// still holds the earlier value here, because the controls are copied into it only on saving; that
// is what makes the comparison with the box meaningful.
void TFStok::utsDegisti()
{
    TStok *s = Stok();
    if (isLoading || !s || s->Id() <= 0 || !TDM::IsUtsReadyToUse() || !s->Uts() || chkUts->isChecked() == s->Uts())
        return;
    TSeriMiadHareketService seriHareketleri(FStokService->ObjectManager());
    if (!seriHareketleri.IsExistByStokId(s->Id()))
        return;
    TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Uyarı "), UtsDegismezMesaji, nullptr, dtOk);
    // Emits toggled once more; that second call ends at the first check, since box and entity
    // agree again.
    chkUts->setChecked(true);
}

// Checks the code in one slot against the other products. A new card switches to the product that
// owns the code, while a saved one gets its former code back with a message.
void TFStok::barkodDogrula(int aSlot)
{
    TNorvik_cxTextEdit *edit = edtBarkod[aSlot];
    const QString barkod = edit->text().trimmed();
    TStok *s = Stok();
    // FDenetlenen keeps the last code checked for each slot, so leaving an unchanged edit causes
    // no further lookup. NewEntity and LoadEntity clear it.
    if (isLoading || barkod.isEmpty() || !s || FDenetlenen.value(aSlot) == barkod)
        return;
    FDenetlenen[aSlot] = barkod;
    if (s->Id() == 0) {
        // A new card takes the product that has the barcode instead of making a second one.
        if (TStok *var = FStokService->GetByBarkodWithFirst(barkod)) {
            const int id = var->Id();
            // Queued, because loading replaces the product and refills the very edit whose signal
            // is still being handled. Only the id travels along, so the later call does not depend
            // on the found entity still existing.
            QMetaObject::invokeMethod(
                this, [this, id] { RunUserAction([this, id] { LoadEntity(id); }); }, Qt::QueuedConnection);
        }
        return;
    }
    if (TStok *baska = FStokService->GetByBarkodWithFirst2(s->Id(), barkod)) {
        const QString mesaj = BaskaUrununBarkoduMesaji(barkod, baska->UrunAdi());
        // The slot keeps what the product has.
        const QString eski = TStokService::BarkodSlot(*s, aSlot);
        // Text and remembered code are put back before the message opens. The dialog takes the
        // focus, which can end the editing again, and that call then finds a code already checked.
        edit->setText(eski);
        FDenetlenen[aSlot] = eski.trimmed();
        TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Uyarı"), mesaj, edit, dtOk);
    }
}

// Last check of the ten slots before storing, for codes that got past or around the check in the
// edits. It reads the entity, so it has to run after the controls were copied into it, and its
// exception ends SaveEntity before anything is stored.
void TFStok::baskaUrununBarkodlariniReddet()
{
    TStok *s = Stok();
    for (int i = 0; i < 10; ++i) {
        const QString barkod = TStokService::BarkodSlot(*s, i).trimmed();
        if (barkod.isEmpty())
            continue;
        if (TStok *baska = FStokService->GetByBarkodWithFirst2(s->Id(), barkod))
            throw Exception(BaskaUrununBarkoduMesaji(barkod, baska->UrunAdi()));
    }
}

QString TFStok::BaskaUrununBarkoduMesaji(const QString &aBarkod, const QString &aUrunAdi)
{
    // Both texts go in through a single arg call, so a percent sign followed by a digit in a
    // product name is not mistaken for a place marker.
    return QStringLiteral("%1 barkodu başka bir ürüne ait: %2").arg(aBarkod, aUrunAdi);
}

void TFStok::yetkiKontrol(TYetkiAksiyonTipi aAksiyon) const
{
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aAksiyon, Bolum);
}

void TFStok::SaveEntity()
{
    TStok *s = Stok();
    // Must be read before Save, after which a new product has its id and can no longer be told
    // from an edited one.
    const bool yeni = s->Id() == 0;
    // The right is checked before the controls are copied, so a refusal by exception leaves the
    // entity untouched.
    yetkiKontrol(yeni ? yatYeni : yatDuzelt);
    TEntityControlMapper::mapControlToEntity(this, *s);
    // The picture is not the mapper's, so it is copied separately and only if the user changed it.
    if (FResimDegisti)
        s->SetFotograf(FResim->Fotograf());
    baskaUrununBarkodlariniReddet();
    FStokService->Save();
    FResimDegisti = false;
    ayDetayDugmeleri();
    // The product is stored at this point, whatever becomes of the opening stock and price steps
    // below.
    InputControlManager()->SetModified(false);
    const int id = s->Id();
    // Asked once, for a new product and only with FisFiyat set; "No" is the default answer.
    if (FisFiyat && yeni
        && TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Onay"), DevirSorusu, nullptr, dtYesNo, dbNo) == mrYes)
        devirGirisi(s);
    karOraniniFiyataGoreYenile(s);
    // A recorded sale price may have changed the stored profit rate.
    sedKarOrani->setValue(s->KarOrani());
    fiyatVeMevcutGoster();
    // Writing the rate and the prices back into the controls can mark the card as modified again,
    // so the mark is cleared a second time before FinishSave.
    InputControlManager()->SetModified(false);
    FinishSave(id);
}

void TFStok::devirGirisi(TStok *aStok)
{
    const std::shared_ptr<TFormResult> sonuc = TFRepoInput::Execute<TFStokDevir>(this, true);
    if (!sonuc || sonuc->Result() != FormResultCode::Ok)
        return;
    const double adet = sonuc->GetValue(QStringLiteral("Adet")).toDouble();
    const double fiyat = sonuc->GetValue(QStringLiteral("Fiyat")).toDouble();
    QDateTime tarih = sonuc->GetValue(QStringLiteral("Tarih")).toDateTime();
    // Quantity and price are handled independently. 10 pieces at price 0 record a stock entry
    // without a sale price; 0 pieces at price 50 record just the sale price.
    if (adet > 0) {
        THizliStokGirisiService hizli(FStokService->ObjectManager());
        TStokHareketiDto satir;
        satir.FisTipi = sftHizliStokGirisi;
        satir.HareketTipi = shrtGiris;
        satir.StokId = aStok->Id();
        satir.StokTipi = aStok->StokTipi();
        satir.Miktar = adet;
        // Net and gross price are the same, as the dialog hands back a single price.
        satir.Fiyat = satir.BrutFiyat = fiyat;
        satir.KdvOrani = aStok->KdvOrani();
        // The stock entry carries the present moment; the date from the dialog applies to the sale
        // price alone.
        satir.IslemTarihi = QDateTime::currentDateTime();
        satir.RecYazilanStokID = -1;
        satir.RecYazilanMiktar = 1;
        hizli.HizliStokHareketiKaydet(satir);
    }
    if (fiyat > 0) {
        // Without a date the price counts from the start of today, which already lies before the
        // moment karOraniniFiyataGoreYenile asks about.
        if (!tarih.isValid())
            tarih = QDate::currentDate().startOfDay();
        FStokService->AddUpdateFiyat(aStok, sfytSatis, tarih, fiyat);
    }
}

// Derives the profit rate from the current sale price, if the program parameter asks for it.
// SaveEntity calls it after the opening entry, so a price recorded there is taken into account.
void TFStok::karOraniniFiyataGoreYenile(TStok *aStok)
{
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    if (!p || !p->KarOraniFiyataGore)
        return;
    TStokFiyat *fiyat = FStokService->FiyatGetir(aStok, sfytSatis, QDateTime::currentDateTime());
    if (!fiyat)
        return;
    FStokService->RefreshFiyat(fiyat);
    double karOrani = 0;
    double karTutari = 0;
    // karOrani and karTutari are filled by the call; the amount is not used further.
    FStokService->GetKarOraniForFiyat(aStok->StokTipi(), fiyat->Fiyat(), aStok->KarOrani(), aStok->KdvOrani(), karOrani,
                                      karTutari, true);
    // An unchanged rate saves a second write to the database.
    if (karOrani == aStok->KarOrani())
        return;
    aStok->SetKarOrani(karOrani);
    FStokService->Save();
}

// Remembers the monthly edit that loses the focus and passes the event on, so the edit still
// reacts to it as usual.
bool TFStok::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aEvent->type() == QEvent::FocusOut)
        if (auto *spin = qobject_cast<TNorvik_cxSpinEdit *>(aWatched); spin && FMinMax.contains(spin))
            OldActiveControl = spin;
    return TFRepoKart::eventFilter(aWatched, aEvent);
}

// A saved product's month opens its statement, once that window is registered.
void TFStok::ayDetayDugmeleri()
{
    // Called after creating, loading and saving, because each of them can change whether the
    // product has an id.
    const bool acilir = Stok() && Stok()->Id() > 0 && TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFStokEkstresi"));
    for (int ay = 1; ay <= 12; ++ay)
        if (auto *b = findChild<QToolButton *>(QStringLiteral("btnAyDetay_") + ikiHane(ay)))
            b->setEnabled(acilir);
}

void TFStok::AyDetayiGoster(int aAy)
{
    // The button is the last control left now: "Aktif Değeri Tümüne Ata" waits for a monthly edit again.
    OldActiveControl = nullptr;
    const TStok *s = Stok();
    if (!s || s->Id() <= 0)
        return;
    const QDate bugun = QDate::currentDate();
    // Takes the latest start of that month up to today. In May, month 5 means this year's May,
    // while month 8 means last year's August. The end date is a month later less one day, so
    // February ends on the 28th or 29th.
    const QDate ilk(aAy <= bugun.month() ? bugun.year() : bugun.year() - 1, aAy, 1);
    KartSayfasi::PencereAc(QStringLiteral("TFStokEkstresi"), this,
                           {{QStringLiteral("StokID"), s->Id()},
                            {QStringLiteral("InitialStokAdi"), s->UrunAdi()},
                            {QStringLiteral("BaslangicTarihi"), ilk},
                            {QStringLiteral("BitisTarihi"), ilk.addMonths(1).addDays(-1)}},
                           fskNone);
}

void TFStok::btnAktifDegeriTumuneAtaClick()
{
    // A QToolButton does not take the focus on a click by default, so the monthly edit is normally
    // still focused. When the button was reached by keyboard, the edit left last steps in, and
    // without either nothing happens.
    auto *kaynak = qobject_cast<TNorvik_cxSpinEdit *>(QApplication::focusWidget());
    if (!FMinMax.contains(kaynak))
        kaynak = OldActiveControl;
    if (!kaynak || !FMinMax.contains(kaynak))
        return;
    if (TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Onay"), TumuneAtaSorusu, nullptr, dtYesNo, dbNo) != mrYes)
        return;
    // The name of the source decides the column: sedMinimum_04 fills the twelve minimum edits and
    // leaves the maximum ones alone.
    const QString onEk = kaynak->objectName().contains(QLatin1String("Min")) ? QStringLiteral("sedMinimum_")
                                                                           : QStringLiteral("sedMaximum_");
    // Decimals are cut off, not rounded: 12.7 puts 12 into every month, including the one it came
    // from.
    const double deger = std::trunc(kaynak->value());
    for (int ay = 1; ay <= 12; ++ay)
        if (auto *hedef = findChild<TNorvik_cxSpinEdit *>(onEk + ikiHane(ay)))
            hedef->setValue(deger);
    InputControlManager()->SetModified(true);
}

void TFStok::ShowIlacBilgisi(const QString &aBolum)
{
    const TStok *s = Stok();
    if (!s || s->Id() <= 0)
        return;
    IlacBilgisi::TCevap cevap;
    // The address can fail in two ways: by an exception, reported here, or by an answer with
    // Basarili false, reported below. Both end without opening the window.
    try {
        cevap = IlacBilgisi::GetIlacBilgisiUrl(s->Id());
    } catch (const std::exception &e) {
        TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Vademecum "), HataMesaji(e), nullptr, dtOk);
        return;
    }
    if (!cevap.Basarili) {
        TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Vademecum"), QStringLiteral("Error : ") + cevap.Hata, nullptr, dtOk);
        return;
    }
    KartSayfasi::PencereAc(IlacBilgisiPenceresi, this,
                           {{QStringLiteral("Url"), cevap.Url}, {QStringLiteral("ClickedButtonText"), aBolum}},
                           fskModal);
}

void TFStok::btnVdEtkilesimClick()
{
    const TStok *s = Stok();
    // The window receives the address of this local list as a number. It must therefore be opened
    // modally, so that the call returns only after the window is done with the list. For an
    // unsaved product the list is empty.
    QList<int> stoklar;
    if (s && s->Id() > 0)
        stoklar << s->Id();
    TFRepoKart::Execute(EtkilesimPenceresi, this, -1, false, false,
                        {{QStringLiteral("SelectedStokIdListPointer"), QVariant::fromValue(quintptr(&stoklar))}},
                        fskModal);
}

// The code "ABC" puts "(ABC) " in front of the question; an empty code leaves out the brackets as
// well.
QString TFStok::StokTanimlaSorusu(const QString &aKod)
{
    const QString kod = aKod.isEmpty() ? QString() : QStringLiteral("(") + aKod + QStringLiteral(") ");
    return kod + QStringLiteral("Ürün Bulunamadı!\r\nTanımlamak istiyor musunuz?");
}

// Offers to define a product that was not found, or else to pick an existing one, and returns the
// product's id. aNewStok tells which way was taken, not whether it succeeded: it stays true when
// the new card ends without a product, so callers must check the id too.
int TFStok::StokTanimla(const QVariantList &aPropNamesAndValues, bool &aNewStok)
{
    aNewStok = true;
    QString kod;
    // The list alternates names and values. The bound i + 1 skips a last name that has no value.
    for (int i = 0; i + 1 < aPropNamesAndValues.size(); i += 2)
        if (aPropNamesAndValues.at(i).toString() == QLatin1String("Kod")) {
            kod = aPropNamesAndValues.at(i + 1).toString();
            break;
        }
    if (TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Ürün"), StokTanimlaSorusu(kod), nullptr, dtYesNo, dbYes) == mrYes) {
        // Stays -1 unless the card runs to its end. After that it is the card's "EntityId", or 0
        // when the card hands back no result or no such value.
        int id = -1;
        RunUserAction([&] {
            TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatYeni, Bolum);
            const std::shared_ptr<TFormResult> sonuc =
                TFRepoKart::Execute<TFStok>(nullptr, -1, true, true, aPropNamesAndValues);
            id = sonuc ? sonuc->GetValue(QStringLiteral("EntityId")).toInt() : 0;
        });
        return id;
    }
    aNewStok = false;
    const std::shared_ptr<TSelectionResult<int>> secim = TFRepoSecim::ExecuteAsSelector(UrunSecimPenceresi, nullptr);
    // Only the first chosen product counts. Leaving the selection without a choice gives -1.
    if (secim && secim->Result() == FormResultCode::Ok && !secim->SelectedItems().isEmpty())
        return secim->SelectedItems().first();
    return -1;
}
