/*
 * Searches the products and shows the focused one in a side panel and in four bottom pages. Typing
 * and filter changes ask for a load, and LoadTimerTimer compares the inputs with the last ones,
 * runs the query and focuses a row. The focus change reads the product into aktifStok and
 * FillPanel fills the panel, then the visible bottom page. FLoaded keeps the filter handlers quiet
 * until the first show has set the combos. The grids read through FstokService's object manager,
 * so they are closed before the services go.
 */
#include "select/FStokSec.h"
#include "select/FKartSecim.h"

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/Kurum.h"
#include "data/SeriMiad.h"
#include "data/GrupBase.h"
#include "prescription/KurumService.h"
#include "stock/IlacBilgisi.h"
#include "stock/UrunEkstresiService.h"
#include "ui/providers/EntityProviders.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/providers/StokUrunGrubuProvider.h"
#include "ui/ToolsControls.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Kullanici.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/YetkiManager.h"
#include "stock/StokPaneli.h"
#include "stock/StokService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoKart.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridField;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;
using kalmora::ui::TSqlCursorRowSource;

namespace {
// The same section key serves the toolbar rights in the constructor and the explicit check in
// btnAllActiveClick, so both follow one set of rights.
const QString Bolum = QStringLiteral("tanımlar.ürüntanımları");
// These window class names both enable the buttons through the registry and open the windows; a
// changed name must match the registration.
const QString IlacBilgiPenceresi = QStringLiteral("TFVademecumIlacBilgi");
const QString EtkilesimPenceresi = QStringLiteral("TFVademecumEtkilesim");
// The key the product pictures were encrypted with: a program setting, no built-in value.

// A grid column by the field of its rows: no caption hides it.
struct TSutun {
    // Read as Latin-1, so field names have to stay plain ASCII, and they must equal the field
    // names of the row source.
    const char *Alan;
    // Read as UTF-8, because the captions hold Turkish letters. A null pointer hides the column,
    // whereas an empty string would leave it visible without a title.
    const char *Baslik;
    bool Para = false;
};
// Builds grid columns from the short table form: {"Fiyat", "Fiyat", true} becomes a visible column
// in the currency format, {"ID", nullptr} a hidden one whose value can still be read by field
// name.
QList<TGridColumn> Sutunlar(std::initializer_list<TSutun> aSutunlar)
{
    QList<TGridColumn> columns;
    for (const TSutun &s : aSutunlar) {
        TGridColumn c = TGridColumn::Of(QString::fromLatin1(s.Alan), s.Baslik ? QString::fromUtf8(s.Baslik) : QString());
        c.Visible = s.Baslik != nullptr;
        if (s.Para)
            c.DisplayFormat = kalmora::ui::TDevExpressHelpers::CurrencyFormat(2, false);
        columns << c;
    }
    return columns;
}

struct TVademecum {
    // The button's text, by which VademecumDugmesi finds the button again.
    const char *Caption;
    // Handed to the information window as ClickedButtonText when the button is pressed.
    const char *Kelime;
};
const TVademecum Vademecumlar[] = {{"UYR.", "Dikkat"}, {"END.", "Endikasyon"}, {"DOZ", "Doz"}, {"SUT", "Sut"},
                                   {"EŞD.", "Eşdeğer"}};
} // namespace

// Works out the two price texts of the panel from plain numbers, without touching the form. A sale
// price of zero or less leaves both texts empty, and a product outside aIEGM gets only the word
// for "not paid".
TKurumFiyatiMetni KurumFiyatiMetni(double aSatisFiyati, double aKamuIndirimi, bool aIEGM, double aEczIndOran)
{
    TKurumFiyatiMetni metin;
    if (aSatisFiyati <= 0)
        return metin;
    if (!aIEGM) {
        // The public payer pays nothing: no patient share either.
        metin.KurumFiyati = QStringLiteral("ÖDENMEZ");
        return metin;
    }
    const double kurum = Tools::DecreasePercent(aSatisFiyati, aKamuIndirimi);
    metin.KurumFiyati = Tools::CurrToStrF(kurum);
    if (kurum > 0) {
        // With an institution price of 90 and a discount rate of 2, m is 90 - 1.8 = 88.2, and the
        // two shares are 8.82 (10 %) and 17.64 (20 %).
        const double m = kurum - kurum * aEczIndOran / 100;
        metin.ECTutar = Tools::CurrToStrF(m * 0.1) + QStringLiteral(" - ") + Tools::CurrToStrF(m * 0.2);
    }
    return metin;
}

// The focused product's panel: its figures, the future price blinking while
// there is one, its picture and its drug-information pages.
void TFStokSec::UrunPaneliKur()
{
    FPanel = new QWidget(pcAdditionalInfo());
    auto *form = new QFormLayout(FPanel);
    // The first text is the label's object name, the key PanelRow searches for, and the second its
    // caption. FillPanel uses the found labels without a null check, so a name changed here must
    // be changed there as well.
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("PnlUrunAdi"), QString()},
        {QStringLiteral("StokMevcudu"), QStringLiteral("Stok Mevcudu")},
        {QStringLiteral("BorcIlacMevcudu"), QStringLiteral("Borç İlaç Mev.")},
        {QStringLiteral("Fiyat"), QStringLiteral("Fiyat")},
        {QStringLiteral("FiyatDegisimTarihi"), QStringLiteral("Fiyat Değişim T.")},
        {QStringLiteral("SonAlisFiyati"), QStringLiteral("Son Alış Fiyatı")},
        {QStringLiteral("DepoFiyati"), QStringLiteral("Depo Fiy. Kdv'li")},
        {QStringLiteral("KurumFiyati"), QStringLiteral("Kurum Fiyatı")},
        {QStringLiteral("KDV"), QStringLiteral("KDV")},
        {QStringLiteral("ECTutar"), QStringLiteral("Reç.Karşılanan E/Ç %")},
        {QStringLiteral("ReceteTipi"), QStringLiteral("Reçete Tipi")},
        {QStringLiteral("HesapTipi"), QStringLiteral("Hesap Tipi")},
        {QStringLiteral("EsdegerGrup"), QStringLiteral("Eşdeğer Grup")},
        {QStringLiteral("Firmasi"), QStringLiteral("Firması")},
        {QStringLiteral("Yeri"), QStringLiteral("Yeri")},
        {QStringLiteral("YakinMiadliStok"), QStringLiteral("Yakın Miadlı Stok")},
        {QStringLiteral("EnKarliEsdeger"), QStringLiteral("En Kârlı Eşdeğer")},
        {QStringLiteral("EnFazlaStokluEsdeger"), QStringLiteral("En Fazla Stoklu Eşdeğer")},
        {QStringLiteral("EtkenMadde"), QStringLiteral("Etken Madde")},
        {QStringLiteral("Endikasyon"), QStringLiteral("Endikasyon")},
    };
    for (const auto &row : rows) {
        auto *value = new QLabel(FPanel);
        value->setObjectName(row.first);
        form->addRow(row.second, value);
    }
    // The future price, blinking while there is one.
    FileriFiyatPanel = new QWidget(FPanel);
    FileriFiyatPanel->setObjectName(QStringLiteral("ileriFiyatPanel"));
    auto *ileri = new QFormLayout(FileriFiyatPanel);
    for (const auto &[name, caption] : {QPair<QString, QString>{QStringLiteral("ileriFiyat"), QStringLiteral("İleri Fiyat")},
                                        QPair<QString, QString>{QStringLiteral("ileriFiyatTarih"),
                                                                QStringLiteral("İleri Fiyat Tarihi")}}) {
        auto *value = new QLabel(FileriFiyatPanel);
        value->setObjectName(name);
        ileri->addRow(caption, value);
    }
    FileriFiyatPanel->hide();
    form->addRow(FileriFiyatPanel);
    FtmrileriFiyat = new QTimer(this);
    FtmrileriFiyat->setObjectName(QStringLiteral("tmrileriFiyat"));
    FtmrileriFiyat->setInterval(500);
    connect(FtmrileriFiyat, &QTimer::timeout, this, [this] {
        // An unset Tag reads as 0, so the first tick is amber and the next one blue. At 500 ms a
        // tick, a full cycle takes one second.
        const bool amber = FtmrileriFiyat->property("Tag").toInt() == 0;
        FtmrileriFiyat->setProperty("Tag", amber ? 1 : 0);
        FileriFiyatPanel->setStyleSheet(amber ? QStringLiteral("QLabel { color: rgb(212, 160, 23); }")
                                              : QStringLiteral("QLabel { color: rgb(92, 107, 192); }"));
    });

    FimgResim = new TNorvik_cxImage(FPanel);
    FimgResim->setObjectName(QStringLiteral("imgResim"));
    FimgResim->setFixedSize(160, 120);
    FimgResim->setScaledContents(true);
    form->addRow(FimgResim);

    // The drug-information pages of the focused product.
    auto *vademecum = new QHBoxLayout;
    // Makes one button with its action and adds it to the row. The click runs through RunAction,
    // and the callback is moved into the connection because the lambda's parameters are gone when
    // the user clicks.
    auto vademecumDugmesi = [&](const QString &aCaption, const QString &aClassName, std::function<void()> aAc) {
        auto *action = new QAction(aCaption, this);
        connect(action, &QAction::triggered, this, [this, ac = std::move(aAc)] {
            RunAction([&] { ac(); });
        });
        // Ties the action to the window class it opens, in the same way as New and Edit are tied
        // to the product card.
        TWindowRegistry::Instance().BindAction(action, aClassName);
        auto *button = new QToolButton(FPanel);
        button->setDefaultAction(action);
        vademecum->addWidget(button);
        FVademecumDugmeleri << button;
    };
    // Each callback keeps its own QString copy of the word, so it does not depend on the loop
    // variable.
    for (const TVademecum &v : Vademecumlar)
        vademecumDugmesi(QString::fromUtf8(v.Caption), IlacBilgiPenceresi,
                         [this, kelime = QString::fromUtf8(v.Kelime)] { VademecumAc(kelime); });
    vademecumDugmesi(QStringLiteral("ETKL."), EtkilesimPenceresi, [this] { EtkilesimAc(); });
    form->addRow(vademecum);

    // The panel becomes the first page and is selected explicitly, because inserting a page before
    // others does not by itself make it current.
    pcAdditionalInfo()->insertTab(0, FPanel, QStringLiteral("Ürün Bilgileri"));
    pcAdditionalInfo()->setCurrentIndex(0);
    pcAdditionalInfo()->show();
}

// The bottom pages of the focused product.
void TFStokSec::AltSayfalariKur()
{
    if (QWidget *yer = pcAdditionalInfoBottom()->widget(0)) {
        // removeTab only takes the page out of the tab widget and leaves the widget alive, so it
        // is deleted separately.
        pcAdditionalInfoBottom()->removeTab(0);
        delete yer;
    }
    // The pages' columns by the fields of their rows: the captions shown,
    // money in the currency format, technical fields hidden.
    const QList<QPair<QString, QList<TGridColumn>>> altSayfalar = {
        {QStringLiteral("Seri Bilgileri"),
         Sutunlar({{"Barkod", "Barkod"}, {"SeriNo", "Seri No"}, {"MiadTarihi", "Miad Tarihi"}, {"PartiNo", "Parti No"}})},
        {QStringLiteral("Alış Fiyatları"), Sutunlar({{"IslemTarihi", "İşlem Tarihi"}, {"Fiyat", "Fiyat", true}})},
        {QStringLiteral("Ürün Ekstresi"),
         Sutunlar({{"ID", nullptr},
                   {"HAREKET_ID", nullptr},
                   {"OLD_DATA", nullptr},
                   {"ISLEM_TARIHI", "İşlem Tarihi"},
                   {"FIS_TIPI", "Fiş Tipi"},
                   {"HAREKET_TIPI", "Hareket Tipi"},
                   {"ISLEM_ACIKLAMASI", "İşlem Açıklaması"},
                   {"MIKTAR", "Miktar"},
                   {"FIYAT", "Fiyat", true},
                   {"TUTAR", "Tutar", true},
                   {"KURUM_FIYATI", "Kurum Fiyatı", true},
                   {"SERI_SAYISI", "Seri Sayısı"}})},
        {QStringLiteral("Eşdeğerleri"),
         Sutunlar({{"UrunAdi", "Ürun Adı"},
                   {"IcAdedi", "İç Adedi"},
                   {"SatisFiyat", "Fiyat", true},
                   {"KamuIndOran", "Oran"},
                   {"Bakiye", "Bakiye"},
                   {"StokEsdeger", "Stok Eşdeğer"},
                   {"KurumunKarsiladigi", "Kr. Karşıladığı", true},
                   {"FiyatFarki", "Fiyat Farkı", true}})},
    };
    // Each page gets its own grid and model. The caption is also the key of the model in
    // FAltSayfalar, and FillBottomPage decides by the tab's text what to read, so a renamed page
    // must be renamed in all those places.
    for (const auto &[caption, columns] : altSayfalar) {
        auto *page = new QWidget(pcAdditionalInfoBottom());
        auto *l = new QVBoxLayout(page);
        auto *grid = new TNorvik_cxGrid(page);
        auto *model = new TGridModel(this);
        model->Columns() = columns;
        grid->SetDataSource(model);
        l->addWidget(grid);
        if (caption == QLatin1String("Seri Bilgileri")) {
            FlblSeriSayisi = new QLabel(page);
            FlblSeriSayisi->setObjectName(QStringLiteral("lblSeriSayisi"));
            l->addWidget(FlblSeriSayisi);
        }
        if (caption == QStringLiteral("Ürün Ekstresi"))
            // The earlier program's movements in red.
            grid->OnCustomDrawCell = [model](int aRow, QColor &, QColor &aText) {
                // A missing or non-numeric OLD_DATA also converts to 0, and the row then keeps its
                // normal colour.
                if (model->FieldValue(aRow, QStringLiteral("OLD_DATA")).toInt() == 0)
                    return false;
                aText = Qt::red;
                return true;
            };
        pcAdditionalInfoBottom()->addTab(page, caption);
        FAltSayfalar.insert(caption, model);
    }
    // Connected after the pages were added, because adding the first page already changes the
    // current index. From here on a page is filled when it is turned to, not in advance.
    connect(pcAdditionalInfoBottom(), &QTabWidget::currentChanged, this, [this] {
        RunAction([&] { FillBottomPage(aktifStok); });
    });
    // FillBottomPage does nothing while this button is unchecked, so switching it on has to fill
    // the page that was passed over.
    connect(btnDetailsMonitor(), &QAction::triggered, this, [this] {
        RunAction([&] { FillBottomPage(aktifStok); });
    });
}

// The list service is built from FstokService's object manager. Members are initialised in the
// order of their declaration, so FstokService has to be declared before
// FgetStokSecimListesiService.
TFStokSec::TFStokSec(QWidget *aOwner)
    : TFAramaliSecim(aOwner, 300), FstokService(std::make_unique<TStokService>()),
      FgetStokSecimListesiService(std::make_unique<TGetStokSecimListesiService>(FstokService->ObjectManager()))
{
    setWindowTitle(QStringLiteral("Stok Seçimi"));
    setObjectName(QStringLiteral("FStokSec"));

    QVBoxLayout *sayfa = Satirlar();
    QHBoxLayout *top = SearchLayout();
    FbtnSearch = new QPushButton(QStringLiteral("Ara"), cxTabSheet1());
    FbtnSearch->setObjectName(QStringLiteral("btnSearch"));
    top->addWidget(FbtnSearch);

    // The filters' row.
    auto *filtre = new QHBoxLayout;
    sayfa->addLayout(filtre);
    // Adds a caption and an entity combo to the filter row and returns the combo. The stretch of 1
    // lets the entity combos share the spare width, while the prescription type keeps its natural
    // size.
    auto entityFiltre = [&](const char *aName, const QString &aCaption, IEntityComboBoxProviderInterface *) {
        filtre->addWidget(new QLabel(aCaption, cxTabSheet1()));
        auto *combo = new TNorvik_cxEntityComboBox(cxTabSheet1());
        combo->setObjectName(QString::fromLatin1(aName));
        filtre->addWidget(combo, 1);
        return combo;
    };
    FlcbUrunGrubu = entityFiltre("lcbUrunGrubu", QStringLiteral("Ürün Grubu"), nullptr);
    FlcbUrunGrubu->SetProvider(std::make_shared<TStokUrunGrubuProvider>(FstokService->UrunGrubuService()), false, false);
    FlcbUrunGrubu->setMaxVisibleItems(20);
    filtre->addWidget(new QLabel(QStringLiteral("Reçete Tipi"), cxTabSheet1()));
    FcbxReceteTipi = new QComboBox(cxTabSheet1());
    FcbxReceteTipi->setObjectName(QStringLiteral("cbxReceteTipi"));
    // The position in this list is passed on as the filter value, so the order of the captions
    // matters.
    FcbxReceteTipi->addItems(EnumCaptions<TReceteTipi>());
    filtre->addWidget(FcbxReceteTipi);
    FlcbFirma = entityFiltre("lcbFirma", QStringLiteral("Firması"), nullptr);
    FlcbFirma->SetProvider(std::make_shared<TStokFirmaProvider>(FstokService->FirmaService(), QStringLiteral("Aciklama")),
                           false, false);
    FcbxYeri = entityFiltre("cbxYeri", QStringLiteral("Yeri"), nullptr);
    FcbxYeri->SetProvider(std::make_shared<TStokRafProvider>(FstokService->RafService(), QStringLiteral("Aciklama")),
                          false, false);
    FlcbAtcKodu = entityFiltre("lcbAtcKodu", QStringLiteral("Atc Kodu"), nullptr);
    FlcbAtcKodu->SetProvider(
        std::make_shared<TStokAtcKoduProvider>(FstokService->AtcKoduService(), QStringLiteral("Aciklama"), true, true),
        false, false);
    FlcbEtkenMadde = entityFiltre("lcbEtkenMadde", QStringLiteral("Etken Maddesi"), nullptr);
    FlcbEtkenMadde->SetProvider(std::make_shared<TStokEtkenMaddeProvider>(FstokService->StokEtkenMaddeService(),
                                                                          QStringLiteral("Aciklama")),
                                false, false);
    // Index -1 means that nothing is chosen and the filter is off. It is set before the change
    // handlers are connected, so it starts no load.
    for (TNorvik_cxEntityComboBox *combo : {FlcbUrunGrubu, FlcbFirma, FcbxYeri, FlcbAtcKodu, FlcbEtkenMadde})
        combo->setCurrentIndex(-1);

    connect(LoadTimer(), &QTimer::timeout, this, [this] {
        RunAction([&] { LoadTimerTimer(); });
    });

    // The focused product's panel and its bottom pages.
    UrunPaneliKur();
    AltSayfalariKur();

    QAction *etkilesim = popOzel()->addAction(QStringLiteral("İlaç Etkileşim"));
    TWindowRegistry::Instance().BindAction(etkilesim, EtkilesimPenceresi);
    connect(etkilesim, &QAction::triggered, this, [this] {
        RunAction([&] { EtkilesimAc(); });
    });

    FbtnAllActive = popOzel()->addAction(QStringLiteral("Tüm Stokları Aktif Yap"));
    FbtnAllActive->setObjectName(QStringLiteral("btnAllActive"));
    connect(FbtnAllActive, &QAction::triggered, this, [this] {
        RunAction([&] { btnAllActiveClick(); });
    });
    // The context values are refreshed just before the menu appears, so its actions see the
    // product focused at that moment.
    connect(popOzel(), &QMenu::aboutToShow, this, [this] { popOzelPopup(); });

    // The list's captions; the id and the stock behind the tint stay hidden.
    BrowseGridModel()->Columns() = Sutunlar({{"ID", nullptr}, {"BARKOD", "Barkod"}, {"URUNADI", "Ürün Adı"}, {"BAKIYE", nullptr}});
    // Products without stock on a light green ground.
    BrowseGrid()->OnCustomDrawCell = [this](int aRow, QColor &aBackground, QColor &) {
        bool ok = false;
        const double bakiye = BrowseGridModel()->FieldValue(aRow, QStringLiteral("BAKIYE")).toDouble(&ok);
        // Only a number above zero leaves the row untinted. Zero, a negative stock and a value
        // that is no number, such as an empty one, all get the green ground.
        if (ok && bakiye > 0)
            return false;
        aBackground = QColor(228, 238, 219);
        return true;
    };
    // The section rights are applied first, then New and Edit are bound to the card window, as the
    // two actions depend on both.
    ApplyBolumYetkisi(Bolum);
    // The product card belongs to a later layer: New and Edit wait for it.
    TWindowRegistry::Instance().BindAction(btnNew(), KartClassName());
    TWindowRegistry::Instance().BindAction(btnEdit(), KartClassName());

    // Enter loads at once, so a scanned barcode is searched and picked
    // without waiting for the timer.
    FExecuteEnterKey = [this] {
        // The timer may still be waiting, or the text may be below the minimum length and never
        // have started it. In both cases the rows on screen do not belong to the text, and
        // selecting from them would pick the wrong product.
        if (LoadTimer()->isActive() || edtSearchText()->text() != lastSearchText)
            LoadTimerTimer();
        return true;
    };

    edtSearchText()->installEventFilter(this);
    connect(edtSearchText(), &QLineEdit::textChanged, this, [this] { edtSearchTextPropertiesChange(); });
    connect(cbxSearchType(), &QComboBox::currentIndexChanged, this, [this] {
        // showEvent sets the stored search type before FLoaded, and that change must not start a
        // load of its own.
        if (!FLoaded)
            return;
        LoadBrowseList(false);
        edtSearchText()->setFocus();
    });
    // Group and prescription type reload at once; the other filters wait for the next load.
    for (QComboBox *combo : {static_cast<QComboBox *>(FlcbUrunGrubu), FcbxReceteTipi})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!FLoaded)
                return;
            // Clearing a filled box already asks for a load through textChanged. A box that is
            // empty sends no signal, so the call below is needed for that case.
            edtSearchText()->clear();
            LoadBrowseList(false);
            edtSearchText()->setFocus();
        });
    // The status is not among the inputs that LoadTimerTimer remembers, so an unforced load would
    // be dropped there as unchanged.
    connect(cbDurum(), &QComboBox::currentIndexChanged, this, [this] {
        if (FLoaded)
            LoadBrowseList(true);
    });
    connect(FbtnSearch, &QPushButton::clicked, this, [this] {
        // The button drops the search text and loads with the filters as they stand, which also
        // brings in those that do not reload by themselves, such as firm and shelf.
        edtSearchText()->clear();
        LoadBrowseList(true);
        edtSearchText()->setFocus();
    });
    // The connection belongs to the present selection model. Qt gives a view a new one when its
    // model is replaced, so the grid must keep its model after this point.
    connect(BrowseGrid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        RunAction([&] { BrowseGridViewFocusedRecordChanged(); });
    });

    // Without loaded pharmacy parameters the minimum search length stays at its initial value.
    if (TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri())
        SetMinSearchCharsCount(p->MinSearchCharsCount);
}

TFStokSec::~TFStokSec()
{
    // No load may start once the form is being taken down.
    LoadTimer()->stop();
    // The search type is stored only if the form was shown. Before that the combo does not yet
    // hold the user's stored choice, and saving would overwrite it.
    if (FLoaded) {
        if (TKullanici *k = TAppManager::GetInstance().AktifKullanici()) {
            // Destructors are noexcept, so an exception that left this one would end the program.
            // A setting that cannot be saved is given up instead.
            try {
                k->SetAyarAsInteger(AyarKey(QStringLiteral("cbxSearchType.SelectedItem")),
                                    cbxSearchType()->currentIndex() + 1);
            } catch (...) {
            }
        }
    }
    // The blinking stops and the bottom grids are closed before the list, all while the services
    // and their connection still exist.
    FtmrileriFiyat->stop();
    for (TGridModel *model : std::as_const(FAltSayfalar))
        model->Close();
    BrowseGridModel()->Close();
}

void TFStokSec::SetMinSearchCharsCount(int aValue)
{
    // Values below 1 are raised to 1, so 0 means that the first character already searches. The
    // hint in the box appears only from 2 upwards.
    FMinSearchCharsCount = std::max(1, aValue);
    edtSearchText()->setPlaceholderText(FMinSearchCharsCount > 1
                                           ? QStringLiteral("En az %1 karakter giriniz.").arg(FMinSearchCharsCount)
                                           : QString());
}

QLabel *TFStokSec::PanelRow(const QString &aName) const
{
    // The search covers nested widgets, so the two labels inside the future-price panel are found
    // as well. An unknown name gives null.
    return FPanel->findChild<QLabel *>(aName);
}

void TFStokSec::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    if (FLoaded)
        return;
    // Stored search types count from 1 and the combo from 0: a stored 3 selects index 2. A missing
    // setting (0) or a value outside 1 to 4 falls back to index 0.
    int searchType = 1;
    if (TKullanici *k = TAppManager::GetInstance().AktifKullanici())
        searchType = k->GetAyarAsInteger(AyarKey(QStringLiteral("cbxSearchType.SelectedItem")), 0);
    cbxSearchType()->setCurrentIndex(searchType >= 1 && searchType <= 4 ? searchType - 1 : 0);
    cbDurum()->addItems({QStringLiteral("Hepsi"), QStringLiteral("Aktif"), QStringLiteral("Pasif")});
    cbDurum()->setCurrentIndex(1);
    // From here on the filter handlers react. The combos above had to be set first, otherwise each
    // change would have asked for a load.
    FLoaded = true;
    // The rate must be known before the first load, because that load fills the panel and
    // KurumFiyatiMetni uses the rate.
    EczIndOranBul();
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    // The caption of the shelf row is shown only when the parameters are there and shelf tracking
    // is on.
    if (auto *form = qobject_cast<QFormLayout *>(FPanel->layout()))
        if (QWidget *label = form->labelForField(PanelRow(QStringLiteral("Yeri"))))
            label->setVisible(p && p->RafTakip);
    forceStokID = -1;
    // The first rows come at once, not after the typing delay.
    forceLoadBrowseList = true;
    // The forced flag is needed because the remembered inputs could equal the present ones, and
    // LoadTimerTimer would then return without a query.
    RunAction([&] { LoadTimerTimer(); });
    edtSearchText()->setFocus();
}

bool TFStokSec::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == edtSearchText() && aEvent->type() == QEvent::KeyPress) {
        // A local copy, since SearchTextKeyDown reports through this variable: a 0 afterwards
        // means that the key was used and must not reach the box.
        int key = static_cast<QKeyEvent *>(aEvent)->key();
        // Enter in an empty search box only brings the list: no product was asked for.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && edtSearchText()->text().trimmed().isEmpty()) {
            // The list is loaded only if it does not show the state of the empty box yet. The key
            // is swallowed either way, so Enter cannot go on to select the focused row.
            if (LoadTimer()->isActive() || edtSearchText()->text() != lastSearchText)
                RunAction([&] { LoadTimerTimer(); });
            return true;
        }
        SearchTextKeyDown(key);
        if (key == 0)
            return true;
    }
    // The press itself places the text cursor and would undo a selection made now, so selecting
    // waits until the event is finished. With the box as context the call is dropped if the box is
    // destroyed.
    if (aWatched == edtSearchText() && aEvent->type() == QEvent::MouseButtonPress)
        QTimer::singleShot(0, edtSearchText(), [e = edtSearchText()] { e->selectAll(); });
    return TFRepoSecim::eventFilter(aWatched, aEvent);
}

void TFStokSec::edtSearchTextPropertiesChange()
{
    // A cleared box brings the whole list back, whatever the minimum length.
    const QString text = edtSearchText()->text();
    // With a minimum of 3, typing "as" leaves the list alone, "asp" loads it, and so does an
    // emptied box. Text set before the first show is ignored.
    if (FLoaded && (text.isEmpty() || text.size() >= FMinSearchCharsCount))
        LoadBrowseList(false);
}

// Does the actual load: collects the inputs, stops if nothing changed, runs the query and then
// puts the focus on a row and fills the panel. Callers that cannot wait for the timer call it
// directly, and stopping the timer first keeps the same load from running a second time.
void TFStokSec::LoadTimerTimer()
{
    LoadTimer()->stop();
    const QString text = edtSearchText()->text();
    const int searchType = cbxSearchType()->currentIndex() + 1;
    // An empty combo is reported as -1 without asking it for an id, so all entity filters share
    // one value for "not set".
    const auto secili = [](TNorvik_cxEntityComboBox *aCombo) {
        return aCombo->currentIndex() < 0 ? -1 : aCombo->GetSelectedItemId();
    };
    const int urunGrubu = secili(FlcbUrunGrubu), firma = secili(FlcbFirma), rafi = secili(FcbxYeri),
              atcKodu = secili(FlcbAtcKodu), etkenMadde = secili(FlcbEtkenMadde);
    // A combo without a choice has index -1 and is treated like its first entry.
    const int receteTipi = std::max(0, FcbxReceteTipi->currentIndex());
    // Unless the load is forced, at least one remembered input must differ. This saves a query
    // when, for example, a letter was typed and deleted again before the timer fired.
    if (!forceLoadBrowseList && text == lastSearchText && searchType == lastSearchType && urunGrubu == lastUrunGrubu
        && firma == lastFirma && rafi == lastRafi && atcKodu == lastAtcKodu && etkenMadde == lastEtkenMadde
        && receteTipi == lastReceteTipi) {
        // The wish to focus a certain product is given up together with the load, so it cannot
        // move the focus in some later, unrelated one.
        forceStokID = -1;
        return;
    }
    // The inputs are kept as the measure for the next call, and the filter below is built from
    // these same fields.
    lastSearchText = text;
    lastSearchType = searchType;
    lastUrunGrubu = urunGrubu;
    lastFirma = firma;
    lastRafi = rafi;
    lastAtcKodu = atcKodu;
    lastEtkenMadde = etkenMadde;
    lastReceteTipi = receteTipi;
    forceLoadBrowseList = false;

    TStokSecimListesiFiltresi filtre;
    filtre.SearchText = lastSearchText;
    filtre.SearchType = lastSearchType;
    filtre.UrunGrubuId = lastUrunGrubu;
    filtre.FirmaId = lastFirma;
    filtre.RafId = lastRafi;
    filtre.AtcKoduId = lastAtcKodu;
    filtre.EtkenMaddeId = lastEtkenMadde;
    filtre.ReceteTipi = lastReceteTipi;
    // Index 1 (Aktif) asks for "T", index 2 (Pasif) for "F", and everything else for an empty
    // text, which sets no status.
    filtre.Durum = cbDurum()->currentIndex() == 1 ? QStringLiteral("T")
                   : cbDurum()->currentIndex() == 2 ? QStringLiteral("F")
                                                   : QString();
    const TStokSecimListesiSorgusu sorgu = TGetStokSecimListesiService::GetStokSecimListesiSorgusu(filtre);
    // Override cursors are stacked in Qt, so this call needs exactly one restore, on the failing
    // path as well as on the normal one.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++FLoadCount;
    try {
        // CalcResim: 1 for a product whose stock is below zero, shown as the warning picture.
        BrowseGridModel()->Open(std::make_unique<TCalcRowSource>(
            std::make_unique<TSqlCursorRowSource>(FgetStokSecimListesiService->GetConnection(), sorgu.Sql,
                                                  sorgu.Params),
            QStringList{CalcResimAlani()}, [](const QList<TGridField> &aFields, const QVariantList &aRow) {
                // The stock is found by its field name regardless of case. A stock of -2 gives 1
                // and so the warning picture, while 5, 0 or an empty value gives 0, as does a
                // query without that field.
                for (int i = 0; i < aFields.size(); ++i)
                    if (aFields.at(i).FieldName.compare(QLatin1String("BAKIYE"), Qt::CaseInsensitive) == 0)
                        return QVariantList{aRow.value(i).toDouble() < 0 ? 1 : 0};
                return QVariantList{0};
            }));
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
    // Needs the opened model, since the columns are found by name in it, and runs after every
    // load.
    SutunlariDuzenle();
    int row = BrowseGridModel()->rowCount() > 0 ? 0 : -1;
    if (forceStokID > 0) {
        // Looks for the wanted product in the rows read so far and, if it is not there, reads the
        // rest and looks once more. A match in row 0 looks the same as no match, so it also loads
        // everything and still ends at row 0. The loop ends because AllLoaded holds after LoadAll.
        while (true) {
            for (int r = 0; r < BrowseGridModel()->rowCount(); ++r)
                if (BrowseGridModel()->FieldValue(r, QStringLiteral("ID")).toInt() == forceStokID)
                    row = r;
            if (row > 0 || BrowseGridModel()->AllLoaded())
                break;
            BrowseGridModel()->LoadAll();
        }
    }
    // The wish holds for one load only; later loads start at the first row again.
    forceStokID = -1;
    // An empty result clears the panel, which would otherwise go on showing a product that is not
    // in the list.
    if (row < 0) {
        FillPanel(nullptr);
        return;
    }
    // The rows are on screen before the focused product's panel is filled:
    // the list answers the key first.
    {
        // With the signals blocked, moving the cursor does not fill the panel yet. That happens in
        // the explicit call at the end, after the repaint.
        const QSignalBlocker sessiz(BrowseGrid()->selectionModel());
        BrowseGrid()->setCurrentIndex(
            BrowseGridModel()->index(row, std::max(0, BrowseGridModel()->FindColumn(QStringLiteral("URUNADI")))));
    }
    // repaint draws immediately, whereas update would wait for the event loop and so for the
    // panel's queries.
    if (BrowseGrid()->isVisible())
        BrowseGrid()->viewport()->repaint();
    BrowseGridViewFocusedRecordChanged();
}

void TFStokSec::SutunlariDuzenle()
{
    // Hidden Id, the untitled warning picture, Barkod, Ürün Adı, hidden Bakiye.
    TGridModel *model = BrowseGridModel();
    // A column that is not in the result gives a negative index and is left out.
    for (const char *hidden : {"ID", "BAKIYE"})
        if (const int c = model->FindColumn(QString::fromLatin1(hidden)); c >= 0)
            BrowseGrid()->setColumnHidden(c, true);
    const int resim = model->FindColumn(CalcResimAlani());
    if (resim < 0)
        return;
    // The reference leads into the model's own column, so the changes take effect there directly.
    TGridColumn &column = model->Column(resim);
    column.Caption = QString();
    column.Image = [](const QVariant &aValue) {
        // The icon is created once, when it is first needed, and then shared by all rows. Values
        // other than 1 draw no picture.
        static const QIcon uyari = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return aValue.toInt() == 1 ? uyari : QIcon();
    };
    QHeaderView *header = BrowseGrid()->horizontalHeader();
    const int barkod = model->FindColumn(QStringLiteral("BARKOD"));
    // Positions on screen are compared, not column numbers, as only the former change when a
    // section is moved. The picture is moved only while it stands right of the barcode, so running
    // this again after the next load changes nothing.
    if (barkod >= 0 && header->visualIndex(resim) > header->visualIndex(barkod))
        header->moveSection(header->visualIndex(resim), header->visualIndex(barkod));
    header->resizeSection(resim, 24);
}

void TFStokSec::BrowseGridViewFocusedRecordChanged()
{
    const int id = FocusedId();
    // The same product is not read again when the focus returns to it. Code that needs a fresh
    // fill has to reset aktifStokId first.
    if (id == aktifStokId)
        return;
    aktifStokId = id;
    // The product comes from FstokService and is kept as a plain pointer, which the bottom pages
    // use later. Without a focused row it is null and the panel is cleared.
    aktifStok = id > 0 ? FstokService->GetByIdRefreshed(id) : nullptr;
    FillPanel(aktifStok);
}

void TFStokSec::FillPanel(TStok *aStok)
{
    // Only labels with an object name hold values. The captions made by the form layout have none
    // and keep their text.
    for (QLabel *label : FPanel->findChildren<QLabel *>())
        if (!label->objectName().isEmpty())
            label->clear();
    if (!aStok) {
        // Forgetting the id makes the next focused product count as new, even if it is the one
        // shown before.
        aktifStokId = -1;
        FileriFiyatPanel->hide();
        FtmrileriFiyat->stop();
        return;
    }
    // Everything but the product card itself in a few statements, whatever
    // the number of equivalents.
    TStokPaneli panel = TStokPaneli::Oku(FstokService->ObjectManager(), aStok->Id(), QDateTime::currentDateTime());
    // A price that does not exist has no date to show either, so its text stays empty.
    const auto tarih = [](const TStokPaneli::TFiyat &aFiyat) {
        return aFiyat.Var ? aFiyat.IslemTarihi.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    };
    const TStokPaneli::TFiyat &satis = panel.SatisFiyati;
    // Var tells whether a price exists at all. Without one the sale price counts as 0, and
    // KurumFiyatiMetni then returns empty texts.
    const double sale = satis.Var ? satis.Fiyat : 0;
    PanelRow(QStringLiteral("PnlUrunAdi"))->setText(aStok->UrunAdi());
    PanelRow(QStringLiteral("StokMevcudu"))->setText(QString::number(panel.Bakiye));
    PanelRow(QStringLiteral("BorcIlacMevcudu"))->setText(QString::number(panel.BorcIlacBakiye));
    PanelRow(QStringLiteral("Fiyat"))->setText(Tools::CurrToStrF(sale));
    PanelRow(QStringLiteral("FiyatDegisimTarihi"))->setText(tarih(satis));
    PanelRow(QStringLiteral("SonAlisFiyati"))->setText(Tools::CurrToStrF(panel.AlisFiyati.Var ? panel.AlisFiyati.Fiyat : 0));
    PanelRow(QStringLiteral("DepoFiyati"))
        ->setText(Tools::CurrToStrF(satis.Var ? Tools::DecreasePercent(sale, aStok->KarOrani()) : 0));
    const TKurumFiyatiMetni kurum = KurumFiyatiMetni(sale, aStok->KamuIndirimi(), aStok->IEGM(), EczIndOran);
    // With no sale price the row shows a formatted zero in place of the empty text that
    // KurumFiyatiMetni returned.
    PanelRow(QStringLiteral("KurumFiyati"))->setText(satis.Var ? kurum.KurumFiyati : Tools::CurrToStrF(0));
    PanelRow(QStringLiteral("KDV"))->setText(QString::number(aStok->KdvOrani()));
    PanelRow(QStringLiteral("ECTutar"))->setText(kurum.ECTutar);
    PanelRow(QStringLiteral("ReceteTipi"))->setText(EnumCaption(aStok->ReceteTipi()));
    PanelRow(QStringLiteral("HesapTipi"))->setText(EnumCaption(aStok->ReceteHesapTipi()));
    PanelRow(QStringLiteral("EsdegerGrup"))->setText(aStok->MuadilKodu());
    PanelRow(QStringLiteral("Firmasi"))->setText(panel.Firmasi);
    PanelRow(QStringLiteral("Yeri"))->setText(panel.Yeri);

    // Equivalents and the three that stand out among them.
    muadilDtoList = std::move(panel.Muadiller);
    PanelRow(QStringLiteral("YakinMiadliStok"))->setText(panel.YakinMiadliStok);
    PanelRow(QStringLiteral("EnKarliEsdeger"))->setText(panel.EnKarliEsdeger);
    PanelRow(QStringLiteral("EnFazlaStokluEsdeger"))->setText(panel.EnFazlaStokluEsdeger);
    QString etken, endikasyon;
    // Every entry is followed by a comma, the last one included: A and B become "A,B,".
    for (const QString &e : std::as_const(panel.EtkenMaddeler))
        etken += e + QLatin1Char(',');
    for (const QString &e : std::as_const(panel.Endikasyonlar))
        endikasyon += e + QLatin1Char(',');
    PanelRow(QStringLiteral("EtkenMadde"))->setText(etken);
    PanelRow(QStringLiteral("Endikasyon"))->setText(endikasyon);

    const TStokPaneli::TFiyat &ileriFiyat = panel.IleriFiyat;
    // The panel and its timer go together: the timer runs only while there is a future price, so
    // nothing blinks unseen for the other products.
    FileriFiyatPanel->setVisible(ileriFiyat.Var);
    if (ileriFiyat.Var) {
        PanelRow(QStringLiteral("ileriFiyat"))->setText(Tools::CurrToStrF(ileriFiyat.Fiyat));
        PanelRow(QStringLiteral("ileriFiyatTarih"))->setText(tarih(ileriFiyat));
        FtmrileriFiyat->start();
    } else {
        FtmrileriFiyat->stop();
    }
    UrunResmi(aStok);
    // Comes last, since the equivalents page depends on the list stored above.
    FillBottomPage(aStok);
}

void TFStokSec::UrunResmi(TStok *aStok)
{
    Tools::SetUrunResmi(FimgResim, aStok->Barkod1());
}

TGridModel *TFStokSec::AltSayfa(const QString &aCaption) const
{
    // An unknown caption gives a null pointer.
    return FAltSayfalar.value(aCaption);
}

void TFStokSec::FillBottomPage(TStok *aStok)
{
    // While the details are switched off no page is read, so moving through the list costs no
    // further queries.
    if (!btnDetailsMonitor()->isChecked() || !aStok)
        return;
    const QString sayfa = pcAdditionalInfoBottom()->tabText(pcAdditionalInfoBottom()->currentIndex());
    TGridModel *model = FAltSayfalar.value(sayfa);
    if (!model)
        return;
    // The product's movements can be many, so this page reads from a database cursor through the
    // list's connection. The other pages are collected in memory.
    if (sayfa == QStringLiteral("Ürün Ekstresi")) {
        const TStokSecimListesiSorgusu sorgu = TGetUrunEkstresiService::GetUrunEkstresiSorgusu(aStok->Id(), aStok->FbId());
        model->Open(std::make_unique<TSqlCursorRowSource>(FgetStokSecimListesiService->GetConnection(), sorgu.Sql,
                                                          sorgu.Params));
        return;
    }
    QList<QVariantList> rows;
    QStringList fields;
    if (sayfa == QLatin1String("Seri Bilgileri")) {
        // Field names and row values are matched by position, so a field added here needs its
        // value at the same place in the rows, and a column in AltSayfalariKur to be seen.
        fields = {QStringLiteral("Barkod"), QStringLiteral("SeriNo"), QStringLiteral("MiadTarihi"), QStringLiteral("PartiNo")};
        for (const TSeriMiad *s : FstokService->GetEldekilerListByStokId(aStok->Id()))
            rows.append({s->Barkod(), s->SeriNo(), s->MiadTarihi().date(), s->PartiNo()});
        FlblSeriSayisi->setText(QStringLiteral("Seri Sayısı : %1").arg(rows.size()));
    } else if (sayfa == QStringLiteral("Alış Fiyatları")) {
        fields = {QStringLiteral("IslemTarihi"), QStringLiteral("Fiyat")};
        for (const TStokFiyat *f : FstokService->StokFiyatService().GetFiyatList(aStok->Id(), sfytAlis))
            rows.append({f->IslemTarihi(), f->Fiyat()});
    } else {
        // This branch takes every page not named above, which leaves the equivalents. Their rows
        // come from the list that FillPanel stored, without a new query.
        fields = {QStringLiteral("UrunAdi"), QStringLiteral("IcAdedi"), QStringLiteral("SatisFiyat"),
                  QStringLiteral("KamuIndOran"), QStringLiteral("Bakiye"), QStringLiteral("StokEsdeger"),
                  QStringLiteral("KurumunKarsiladigi"), QStringLiteral("FiyatFarki")};
        for (const auto &m : muadilDtoList)
            rows.append({m->UrunAdi, m->IcAdedi, m->SatisFiyat, m->KamuIndOran, m->Bakiye, m->StokEsdeger,
                         m->KurumunKarsiladigi, m->FiyatFarki});
    }
    // Read once; nothing is posted back.
    model->Open(std::make_unique<kalmora::ui::TMemoryRowSource>(kalmora::ui::TMemoryRowSource::FieldsNamed(fields, true),
                                                                rows));
    // The rows are in memory already, so all of them are handed over at once.
    model->LoadAll();
}

void TFStokSec::EczIndOranBul()
{
    // The pharmacy's discount to the public payer: the default social-security
    // institution when prescriptions go to one, else the institution of accounting office "1".
    EczIndOran = 0;
    // Three things are needed for the first choice: loaded parameters, the transfer to one
    // institution switched on, and a default institution set. If one is missing, the accounting
    // office decides, and if no institution is found there the rate stays 0.
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    if (p && p->MedulaBirKurumaAktar && p->DefGSSKurumKart) {
        EczIndOran = p->DefGSSKurumKart->IlacKurumaIndirim();
        return;
    }
    // The local service works on the object manager of FstokService. The found institution is used
    // only inside this method, and nothing but its rate is kept.
    TKurumService kurumlar(FstokService->ObjectManager());
    if (const TKurum *k = kurumlar.GetKurumBySaymanlik(QStringLiteral("1")))
        EczIndOran = k->IlacKurumaIndirim();
}

QToolButton *TFStokSec::VademecumDugmesi(const QString &aCaption) const
{
    // A tool button takes its text from its default action, so this compares the captions given in
    // UrunPaneliKur.
    for (QToolButton *b : FVademecumDugmeleri)
        if (b->text() == aCaption)
            return b;
    return nullptr;
}

void TFStokSec::VademecumAc(const QString &aKelime)
{
    const int id = FocusedId();
    if (id <= 0)
        return;
    try {
        const IlacBilgisi::TCevap cevap = IlacBilgisi::GetIlacBilgisiUrl(id);
        // A failed answer carries its own message; no window is created for it.
        if (!cevap.Basarili) {
            Tools::MessageDialog(QStringLiteral("Vademecum"), QStringLiteral("Error : ") + cevap.Hata);
            return;
        }
        std::unique_ptr<QWidget> window = TWindowRegistry::Instance().Create(
            IlacBilgiPenceresi, nullptr, {{QStringLiteral("Url"), cevap.Url}, {QStringLiteral("ClickedButtonText"), aKelime}});
        // Create returns a plain QWidget owner. Ownership passes on only if the widget really is a
        // TFRepoForm, with release called before the new owner is made so that there are never
        // two. Any other widget is destroyed together with window.
        if (auto *form = qobject_cast<TFRepoForm *>(window.get())) {
            window.release();
            TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
        }
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Vademecum "), e.Message());
    }
}

void TFStokSec::EtkilesimAc()
{
    const int id = FocusedId();
    // The list may be empty: without a focused product the window still opens, just with nothing
    // preselected.
    QList<int> secili;
    if (id > 0)
        secili << id;
    // The window receives the address of the local list as a number. The address is valid only
    // until this method returns, so the window has to be modal and must not keep it.
    TFRepoKart::Execute(EtkilesimPenceresi, nullptr, 0, false, false,
                        {{QStringLiteral("SelectedStokIdListPointer"), QVariant::fromValue(quintptr(&secili))}}, fskModal);
}

void TFStokSec::OpenKart(int aId)
{
    // Tells the user that the card is not registered, which covers calls that do not come through
    // the bound New and Edit actions.
    if (!TWindowRegistry::Instance().IsRegistered(KartClassName())) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(KartClassName()));
        return;
    }
    const std::shared_ptr<TFormResult> result = TFRepoKart::Execute(KartClassName(), this, aId, true, true);
    if (result && result->Result() == FormResultCode::Ok) {
        // For an existing product its own id is used. For a new one (aId 0) the card returns the
        // id as EntityId, and if that is missing, -1 leaves the focus on the first row.
        forceStokID = aId > 0 ? aId : result->GetValue(QStringLiteral("EntityId"), -1).toInt();
        // The forced request is followed by the load itself, so the saved product is in view at
        // once and not after the typing delay.
        LoadBrowseList(true);
        LoadTimerTimer();
    }
}

void TFStokSec::btnNewClick()
{
    OpenKart(0);
}

void TFStokSec::btnEditClick()
{
    const int id = FocusedId();
    if (id > 0)
        OpenKart(id);
}

void TFStokSec::btnDeleteClick()
{
    const int id = FocusedId();
    // The product is read again by id, so the question names it as it is stored now; if it is
    // gone, nothing happens.
    TStok *stok = id > 0 ? FstokService->GetByIdRefreshed(id) : nullptr;
    if (!stok)
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("[") + stok->UrunAdi()
                                       + QStringLiteral("] Adlı Ürün Silinecektir! Onaylıyormusunuz?"),
                                   mbNo))
        return;
    // The pointer and the id are forgotten before the delete, because a page change would
    // otherwise fill a bottom page from the deleted product. The reset id also makes the next
    // focused row fill the panel.
    aktifStok = nullptr;
    aktifStokId = -1;
    FstokService->Delete(stok);
    LoadBrowseList(true);
    LoadTimerTimer();
}

void TFStokSec::btnSelectClick()
{
    ReturnMarkedOrFocused();
}

void TFStokSec::btnAllActiveClick()
{
    // Changes every product: the right to edit products is needed.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatDuzelt, Bolum);
    if (!Tools::ConfirmationDialog(
            QStringLiteral("Onay"),
            QStringLiteral("Tüm Stok kartlarınız Aktif yapılacaktır.\r\n\r\nDevam etmek istiyor musunuz?"), mbNo))
        return;
    FstokService->SetAllStokActive();
}

void TFStokSec::popOzelPopup()
{
    const int id = FocusedId();
    // With no product focused, the shared context keeps the values it had.
    if (id < 1)
        return;
    const int row = BrowseGrid()->currentIndex().row();
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveStokID"), QString::number(id));
    // Barcode and name are taken from the focused grid row, so opening the menu needs no query.
    context.SetValue(QStringLiteral("StokBarkod"), BrowseGridModel()->FieldValue(row, QStringLiteral("BARKOD")).toString());
    context.SetValue(QStringLiteral("StokAdi"), BrowseGridModel()->FieldValue(row, QStringLiteral("URUNADI")).toString());
}
