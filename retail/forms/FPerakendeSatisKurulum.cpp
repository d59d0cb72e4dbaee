// The retail sale window's controls: the header, the payment panel and the
// buttons, apart from the window's behaviour (FPerakendeSatis.cpp) so that
// neither file takes long to compile.

#include "retail/forms/FPerakendeSatis.h"
#include "retail/forms/PerakendeSatisOrtak.h"

#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsSettings.h"
#include "common/widgets/ToolsWindows.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "invoice/CariBaseService.h"
#include "retail/forms/FOkcQrCodeReader.h"
#include "stock/forms/TahsilatGruplari.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/KarekodOkuyucu.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/RecordActionLinks.h"
#include "ui/WindowRegistry.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;
using namespace PerakendeSatisOrtak;

namespace {


// Builds one captioned money row of the payment panel. The range keeps the value between 0 and
// 999999999 with two decimals, so a negative amount cannot be entered. The field is created
// without a parent; addRow hands it to the widget that carries the layout, so the layout must
// already sit on the payment box.
TNorvik_cxCurrencyEdit *Tutar(QFormLayout *aLayout, const char *aName, const QString &aCaption, bool aReadOnly)
{
    auto *e = new TNorvik_cxCurrencyEdit;
    e->setObjectName(QString::fromLatin1(aName));
    e->SetDecimalPlaces(2);
    e->SetRange(0, 999999999);
    e->setReadOnly(aReadOnly);
    aLayout->addRow(aCaption, e);
    return e;
}

} // namespace

// Creates the header controls and connects them, and leaves the work itself to the window's other
// methods. faturaService, FCariBaseService and ui must exist before it runs. It has to come before
// BuildButtons, which gives btnHeaderOzelRecete its action, and its slots reach amount fields that
// BuildPayment creates, so no control here may signal a change until the panels are all built.
void TFPerakendeSatis::BuildHeader()
{
    // Two columns of fields and a product panel as high as they are: the
    // lines grid keeps the height of the window.
    auto *ust = new QHBoxLayout(tsFisBilgileri());
    auto *sol = new QWidget;
    ust->setContentsMargins(4, 2, 4, 2);
    auto *form = new QFormLayout(sol);
    form->setContentsMargins(0, 0, 0, 0);
    ust->addWidget(sol, 1);
    auto *orta = new QWidget;
    auto *form2 = new QFormLayout(orta);
    form2->setContentsMargins(0, 0, 0, 0);
    ust->addWidget(orta, 1);
    ui->dedTarih = new TNorvik_cxDateEdit;
    ui->dedTarih->setObjectName(QStringLiteral("dedTarih"));
    form->addRow(QStringLiteral("Tarih"), ui->dedTarih);
    connect(ui->dedTarih, &QLineEdit::editingFinished, this, [this] { RunUserAction([this] { TarihDegisti(); }); });
    ui->sbeCari = new TNorvik_cxSearchButtonEdit;
    ui->sbeCari->setObjectName(QStringLiteral("sbeCari"));
    // FCariBaseService is dereferenced here and the provider is handed its partner services, so
    // the service has to be set before the header is built and has to live as long as the search
    // button can be used.
    ui->sbeCari->SetProvider(std::make_shared<THastaCariDoktorKurumSearchButtonProvider>(
        csgHasta, *FCariBaseService, &FCariBaseService->HastaService(), &FCariBaseService->CariService(),
        &FCariBaseService->DoktorService(), &FCariBaseService->KurumService()));
    form->addRow(QStringLiteral("Cari Kart"), ui->sbeCari);
    // A change that leaves no account in the box gives a null cast and is ignored: the sale keeps
    // the account it had, and the totals are not worked out again.
    connect(ui->sbeCari, &TNorvik_cxSearchButtonEdit::Changed, this, [this] {
        RunUserAction([this] {
            if (auto *cari = dynamic_cast<TCariBase *>(ui->sbeCari->CurrentItemObject())) {
                // The picked object comes from the search button's side. If the sale's own object
                // manager already holds an account with that id, that instance goes on the sale
                // instead, so one account is not represented by two objects in the same document;
                // otherwise the picked one is used.
                TCariBase *kendi = faturaService->ObjectManager().Find<TCariBase>(cari->Id());
                CariAta(kendi ? kendi : cari);
                // Comes after the account is set, so that the totals are worked out for the new
                // one. No changed field is named, because the user typed no amount.
                AltToplamHesapla();
            }
        });
    });
    ui->cedGuncelBorc = new TNorvik_cxCurrencyEdit;
    ui->cedGuncelBorc->setObjectName(QStringLiteral("cedGuncelBorc"));
    ui->cedGuncelBorc->setReadOnly(true);
    form2->addRow(QStringLiteral("Hasta Güncel Borcu"), ui->cedGuncelBorc);
    ui->chkGuncelBorcOdensin = new QCheckBox(QStringLiteral("Tahsil Et"));
    ui->chkGuncelBorcOdensin->setObjectName(QStringLiteral("chkGuncelBorcOdensin"));
    form2->addRow(QString(), ui->chkGuncelBorcOdensin);
    // Ticking copies the whole current debt into the read-only previous-debt amount, and unticking
    // puts 0 there. With a debt of 120.50, a tick makes cedOdenecekGecmisBorc 120.50 and the
    // totals are then worked out with it. While SkipAltToplamHesaplama is set, the box is being
    // changed by the program and the slot leaves the amounts alone.
    connect(ui->chkGuncelBorcOdensin, &QCheckBox::toggled, this, [this](bool aTahsil) {
        if (SkipAltToplamHesaplama)
            return;
        ui->cedOdenecekGecmisBorc->SetValue(aTahsil ? Deger(ui->cedGuncelBorc) : 0.0);
        RunUserAction([this] { AltToplamHesapla(); });
    });
    ui->edtBorcDekontAciklama = new QLineEdit;
    ui->edtBorcDekontAciklama->setObjectName(QStringLiteral("edtBorcDekontAciklama"));
    form2->addRow(QStringLiteral("Tahsilat Açıklaması"), ui->edtBorcDekontAciklama);
    // The private prescription, also on the bar and in the pop-up.
    ui->btnHeaderOzelRecete = new QToolButton;
    // It gets neither caption nor slot here: BuildButtons makes the bar's action its default
    // action, and the text, the enabled state and the click all come from that.
    ui->btnHeaderOzelRecete->setObjectName(QStringLiteral("btnHeaderOzelRecete"));
    ui->btnHeaderOzelRecete->setFocusPolicy(Qt::NoFocus);
    // Beside it, the coloured-prescription query of the patient's drugs.
    ui->btnHeaderRRSorgu = new QToolButton;
    ui->btnHeaderRRSorgu->setObjectName(QStringLiteral("btnRRHastaIlacSorgula"));
    ui->btnHeaderRRSorgu->setText(QStringLiteral("RR Hasta İlaç Sorgula"));
    ui->btnHeaderRRSorgu->setFocusPolicy(Qt::NoFocus);
    connect(ui->btnHeaderRRSorgu, &QToolButton::clicked, this, [this] { RunUserAction([this] { RRHastaIlacSorgula(); }); });
    auto *baslikDugmeleri = new QHBoxLayout;
    baslikDugmeleri->setContentsMargins(0, 0, 0, 0);
    baslikDugmeleri->addWidget(ui->btnHeaderOzelRecete);
    baslikDugmeleri->addWidget(ui->btnHeaderRRSorgu);
    baslikDugmeleri->addStretch();
    form2->addRow(QString(), baslikDugmeleri);
    ui->edtBarkod = new QLineEdit;
    ui->edtBarkod->setObjectName(QStringLiteral("edtBarkod"));
    ui->edtBarkod->setPlaceholderText(QStringLiteral("Barkod veya karekod okutun"));
    auto *barkodSatiri = new QHBoxLayout;
    barkodSatiri->addWidget(ui->edtBarkod);
    auto *urunSec = new QPushButton(QStringLiteral("..."));
    urunSec->setObjectName(QStringLiteral("btnUrunSec"));
    urunSec->setToolTip(QStringLiteral("Ürün Seç"));
    // Without focus the button leaves the cursor where it was, so a scanner that types like a
    // keyboard still writes into the field after a click.
    urunSec->setFocusPolicy(Qt::NoFocus);
    barkodSatiri->addWidget(urunSec);
    connect(urunSec, &QPushButton::clicked, this, [this] { RunUserAction([this] { UrunSec(); }); });
    form->addRow(QStringLiteral("Barkodu"), barkodSatiri);
    auto *okuyucu = kalmora::ui::TKarekodOkuyucu::Bagla(ui->edtBarkod, false);
    connect(okuyucu, &kalmora::ui::TKarekodOkuyucu::Okundu, this, [this](const TKarekod &aKod) {
        // The field is emptied before the code is handled, so the next scan starts from an empty
        // box whatever KodOkundu does with this one, even if it asks a question first.
        ui->edtBarkod->clear();
        RunUserAction([this, aKod] { KodOkundu(aKod); });
    });

    // The product panel of the focused line.
    auto *kaydirma = new QScrollArea;
    kaydirma->setObjectName(QStringLiteral("pnlUrunBilgileri"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setMinimumWidth(320);
    // It scrolls within the height of the fields beside it.
    kaydirma->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto *urun = new QWidget;
    auto *dikey = new QVBoxLayout(urun);
    ui->PnlUrunAdi = new QLabel;
    ui->PnlUrunAdi->setObjectName(QStringLiteral("PnlUrunAdi"));
    ui->PnlUrunAdi->setWordWrap(true);
    QFont kalin = ui->PnlUrunAdi->font();
    kalin.setBold(true);
    ui->PnlUrunAdi->setFont(kalin);
    dikey->addWidget(ui->PnlUrunAdi);
    using TSatir = std::pair<const char *, const char *>;
    // Makes one box of captioned value labels and adds it to the product panel. The value labels
    // are not kept in ui, so the object name given here is the handle for finding them later;
    // renaming one breaks whoever looks it up. The texts are narrow literals and go through
    // fromUtf8 because the captions hold Turkish letters.
    const auto panel = [&](const char *aAd, std::initializer_list<TSatir> aSatirlar) {
        auto *g = new QGroupBox;
        g->setObjectName(QString::fromLatin1(aAd));
        auto *f = new QFormLayout(g);
        for (const auto &[ad, baslik] : aSatirlar) {
            auto *l = new QLabel;
            l->setObjectName(QString::fromLatin1(ad));
            l->setWordWrap(true);
            f->addRow(QString::fromUtf8(baslik), l);
        }
        dikey->addWidget(g);
        return g;
    };
    panel("StokInfoPanel", {{"StokMevcudu", "Stok Mevcudu"}, {"BorcIlacMevcudu", "Borç İlaç Mevcudu"},
                            {"ReceteTipi", "Reçete Tipi"}, {"HesapTipi", "Hesap Tipi"}, {"EsdegerGrup", "Eşdeğer Grup"},
                            {"Firmasi", "Firması"}, {"Yeri", "Yeri"}});
    panel("StokInfoPanel1", {{"Fiyat", "Fiyat"}, {"FiyatDegisimTarihi", "Fiyat Değişim Tarihi"},
                             {"SonAlisFiyati", "Son Alış Fiyatı"}, {"DepoFiyati", "Depo Fiyatı"},
                             {"KurumFiyati", "Kurum Fiyatı"}, {"KamuIndirim", "Kamu İndirimi"}});
    // This is the one box whose pointer is kept, because the blink timer colours its labels. It
    // starts hidden, and the timer below is created stopped, so nothing blinks until both are
    // switched on.
    ui->ileriFiyatPanel = panel("ileriFiyatPanel", {{"ileriFiyat", "İleri Fiyat"}, {"ileriFiyatTarih", "İleri Fiyat Tarihi"}});
    ui->ileriFiyatPanel->hide();
    panel("StokInfoPanel2", {{"YakinMiadliStok", "Yakın Miadlı Stok"}, {"EnKarliEsdeger", "En Kârlı Eşdeğer"},
                             {"EnFazlaStokluEsdeger", "En Fazla Stoklu Eşdeğer"}});
    panel("StokInfoPanel3", {{"EtkenMadde", "Etken Madde"}, {"Endikasyon", "Endikasyon"}, {"ECTutar", "Reç.Karşılanan E/Ç %"}});
    // The drug-information pages of the product, once that service is there.
    auto *vd = new QGridLayout;
    const std::pair<const char *, const char *> sekmeler[] = {{"btnVdSut", "SUT"},     {"btnVdEnd", "END."},
                                                              {"btnVdUyari", "UYARI"}, {"btnVdDoz", "DOZ"},
                                                              {"btnVdEsdeger", "EŞDEG."}};
    // Runs parallel to the tab table above: entry n is the word handed to IlacBilgisiGoster for
    // button n. A tab added to or moved in one array has to be changed in the other as well.
    const char *kelimeler[] = {"Sut", "Endikasyon", "Dikkat", "Doz", "Eşdeğer"};
    int sira = 0;
    for (const auto &[ad, baslik] : sekmeler) {
        auto *b = new QPushButton(QString::fromUtf8(baslik));
        b->setObjectName(QString::fromLatin1(ad));
        b->setFocusPolicy(Qt::NoFocus);
        b->setEnabled(false);
        const QString kelime = QString::fromUtf8(kelimeler[sira]);
        connect(b, &QPushButton::clicked, this, [this, kelime] { RunUserAction([this, kelime] { IlacBilgisiGoster(kelime); }); });
        // Three buttons to a row, placed by the same counter that picks the word. For sira 3, the
        // DOZ button, the cell is row 1, column 0 and the word is "Doz". The five tabs fill the
        // cells up to row 1, column 1.
        vd->addWidget(b, sira / 3, sira % 3);
        ++sira;
    }
    auto *etkilesim = new QPushButton(QStringLiteral("ETKIL."));
    etkilesim->setObjectName(QStringLiteral("btnVdEtkilesim"));
    etkilesim->setFocusPolicy(Qt::NoFocus);
    etkilesim->setEnabled(false);
    // Passes the click on to the bar's action rather than repeating its checks. The action is
    // looked up at the click because BuildButtons creates it later, and nothing happens while it
    // is absent or disabled.
    connect(etkilesim, &QPushButton::clicked, this, [this] {
        if (QAction *a = Button(QStringLiteral("btnVademecumEtkilesim")); a && a->isEnabled())
            a->trigger();
    });
    // The sixth cell, the one the five tabs leave free. Another tab in the table would land on
    // this same cell.
    vd->addWidget(etkilesim, 1, 2);
    dikey->addLayout(vd);
    ui->imgFotograf = new QLabel;
    ui->imgFotograf->setObjectName(QStringLiteral("imgFotograf"));
    ui->imgFotograf->setFixedSize(160, 120);
    // The picture is stretched to the fixed 160 by 120 without keeping its proportions, so the
    // panel's layout does not shift from one product's image to the next.
    ui->imgFotograf->setScaledContents(true);
    dikey->addWidget(ui->imgFotograf);
    dikey->addStretch();
    kaydirma->setWidget(urun);
    // Added without a stretch factor, while the two field columns have 1 each, so extra window
    // width goes to the fields and not to this panel.
    ust->addWidget(kaydirma);
    // The forward price blinks between its own colour and amber.
    tmrileriFiyat = new QTimer(this);
    tmrileriFiyat->setObjectName(QStringLiteral("tmrileriFiyat"));
    tmrileriFiyat->setInterval(500);
    // The colour changes on each tick of 500 ms, so a full cycle takes one second. The search
    // takes in the captions as well as the values, since the form layout makes a label for each
    // caption inside the same box.
    connect(tmrileriFiyat, &QTimer::timeout, this, [this] {
        static bool amber = false;
        amber = !amber;
        const QString renk = amber ? QStringLiteral("color: rgb(212, 160, 23);") : QStringLiteral("color: rgb(92, 107, 192);");
        for (QLabel *l : ui->ileriFiyatPanel->findChildren<QLabel *>())
            l->setStyleSheet(renk);
    });
}

// Lays out three blocks from left to right: the amounts and collections, the small tool buttons,
// then the totals with the save button. Typed amounts are not calculated here; each goes to
// AltToplamHesapla with the name of the field that changed, so the calculation knows which one the
// user fixed.
void TFPerakendeSatis::BuildPayment()
{
    auto *dis = new QHBoxLayout(tsAltToplamlar());
    ui->gbxOdeme = new QGroupBox(QStringLiteral("Ödeme"));
    ui->gbxOdeme->setObjectName(QStringLiteral("gbxOdeme"));
    // Amounts and collections side by side, so the block stays low.
    auto *odemeSutunlari = new QHBoxLayout(ui->gbxOdeme);
    auto *odeme = new QFormLayout;
    odemeSutunlari->addLayout(odeme);
    // Of these four amounts only the discount can be typed. The others are read-only and are
    // written by the program; the previous debt, for one, follows the "Tahsil Et" box of the
    // header.
    ui->cedFaturaOdenecekTutar = Tutar(odeme, "cedFaturaOdenecekTutar", QStringLiteral("Tutar"), true);
    ui->cedOdenecekGecmisBorc = Tutar(odeme, "cedOdenecekGecmisBorc", QStringLiteral("Önceki Borç"), true);
    ui->cedFaturaIskontoTutari = Tutar(odeme, "cedFaturaIskontoTutari", QStringLiteral("İskonto"), false);
    ui->cedHastaninOdeyecegiTutar =
        Tutar(odeme, "cedHastaninOdeyecegiTutar", QStringLiteral("Hastanın Ödeyeceği Tutar"), true);
    // The pointer is reused for the second column. odemeSatiri below captures it by reference, so
    // its rows go into this layout and not among the amounts.
    odeme = new QFormLayout;
    odemeSutunlari->addLayout(odeme);
    // One kind of payment: the button takes the place of the caption and calls OdemeButonu with
    // its kind, while the field beside it holds the amount. The button takes no focus, so a click
    // leaves the keyboard where it was.
    const auto odemeSatiri = [&](const char *aButon, const QString &aBaslik, const char *aAlan, bool aSalt,
                                 TOdemeTuru aTur) {
        auto *b = new QPushButton(aBaslik);
        b->setObjectName(QString::fromLatin1(aButon));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, aTur] { RunUserAction([this, aTur] { OdemeButonu(aTur); }); });
        auto *e = new TNorvik_cxCurrencyEdit;
        e->setObjectName(QString::fromLatin1(aAlan));
        e->SetDecimalPlaces(2);
        e->SetRange(0, 999999999);
        e->setReadOnly(aSalt);
        odeme->addRow(b, e);
        return e;
    };
    ui->cedNakitTahsilatTutari = odemeSatiri("btnTahsilatNakit", QStringLiteral("F5-Nakit"), "cedNakitTahsilatTutari",
                                         false, TOdemeTuru::Nakit);
    ui->cedKrediKartiylaTahsilatTutari = odemeSatiri("btnTahsilatKrediKarti", QStringLiteral("F4-Krd.Kartı"),
                                                 "cedKrediKartiylaTahsilatTutari", false, TOdemeTuru::KrediKarti);
    ui->cedVeresiyeTutari = odemeSatiri("btnVeresiye", QStringLiteral("F7-Veresiye"), "cedVeresiyeTutari", true,
                                    TOdemeTuru::Veresiye);
    // The fields the user can type in, each with the name AltToplamHesapla knows it by.
    // cedVeresiyeTutari is left out because it is read-only.
    const std::pair<TNorvik_cxCurrencyEdit *, TOdemeAlani> alanlar[] = {
        {ui->cedFaturaIskontoTutari, TOdemeAlani::Iskonto},
        {ui->cedNakitTahsilatTutari, TOdemeAlani::Nakit},
        {ui->cedKrediKartiylaTahsilatTutari, TOdemeAlani::KrediKarti}};
    for (const auto &[alan, tur] : alanlar)
        connect(alan, &QLineEdit::editingFinished, this, [this, tur = tur] {
            // Filling the fields from the program must not start another calculation, which would
            // write to the same fields again. Any code that sets these amounts itself should hold
            // the flag while doing so.
            if (!SkipAltToplamHesaplama)
                RunUserAction([this, tur] { AltToplamHesapla(tur); });
        });
    dis->addWidget(ui->gbxOdeme);

    // The card terminal and the currency view open in small windows.
    ui->gbxKrediKarti = new TKrediKartiGrubu(this);
    // The controls belong to the group; these pointers are shortcuts so that the rest of the
    // window can reach them as if they stood on the form. They are valid only while the group
    // lives.
    ui->cbxKrediKartiPos = ui->gbxKrediKarti->cbxKrediKartiPos;
    ui->sedKrediKartiTaksit = ui->gbxKrediKarti->sedKrediKartiTaksit;
    ui->cedKrediKartiKomisyon = ui->gbxKrediKarti->cedKrediKartiKomisyon;
    // The amount due is passed as a function and not as a number, so the group reads the present
    // value each time it asks and does not keep the one from when the window was built.
    ui->gbxDoviz = new TDovizGrubu(this, [this] { return Deger(ui->cedHastaninOdeyecegiTutar); });
    ui->cedDovizTutar = ui->gbxDoviz->cedDovizTutar;
    // If 10.33 was shown and the field still holds 10.33, leaving it does nothing. If 10.00 was
    // typed, the two differ and DovizTutariDegisti runs. Without the comparison, merely passing
    // through the field could turn a currency rounding difference into a discount.
    connect(ui->cedDovizTutar, &QLineEdit::editingFinished, this, [this] {
        // Only an amount the user changed, not the one shown for the amount due.
        if (Tools::RoundDecimal(Deger(ui->cedDovizTutar), 2) != ui->gbxDoviz->GosterilenTutar())
            RunUserAction([this] { DovizTutariDegisti(); });
    });

    auto *araclar = new QVBoxLayout;
    // The work is taken by value and moved into the slot, because the slot outlives this method. A
    // callback given here may capture the window, but not references to locals of BuildPayment.
    const auto arac = [&](const char *aAd, const QString &aIpucu, std::function<void()> aIs) {
        auto *b = new QPushButton(aIpucu);
        b->setObjectName(QString::fromLatin1(aAd));
        b->setToolTip(aIpucu);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [aIs = std::move(aIs)] { RunUserAction(aIs); });
        araclar->addWidget(b);
        return b;
    };
    ui->btnKrediTaksit = arac("btnKrediTaksit", QStringLiteral("Taksit"), [this] { KucukPencere(this, ui->gbxKrediKarti, QStringLiteral("Taksit")); });
    // The currency list is filled again at each opening, before the small window is shown, so it
    // does not keep the state of the previous opening.
    arac("btnDoviz", QStringLiteral("Döviz"), [this] {
        DovizListesiniDoldur();
        KucukPencere(this, ui->gbxDoviz, QStringLiteral("Döviz"));
    });
    arac("btnCalc", QStringLiteral("Hesap Makinesi"), [] { Tools::RunCalculator(); });
    araclar->addStretch();
    dis->addLayout(araclar);

    auto *toplam = new QVBoxLayout;
    ui->lblFisToplam = new QLabel;
    ui->lblFisToplam->setObjectName(QStringLiteral("lblFisToplam"));
    ui->lblAlinanTutar = new QLabel;
    ui->lblAlinanTutar->setObjectName(QStringLiteral("lblAlinanTutar"));
    toplam->addWidget(new QLabel(QStringLiteral("Fiş Toplamı :")));
    toplam->addWidget(ui->lblFisToplam);
    toplam->addWidget(new QLabel(QStringLiteral("Alınan Tutar :")));
    toplam->addWidget(ui->lblAlinanTutar);
    auto *kaydet = new QPushButton(QStringLiteral("(F2) Kaydet"));
    kaydet->setObjectName(QStringLiteral("btnSaveFatura"));
    kaydet->setFocusPolicy(Qt::NoFocus);
    connect(kaydet, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    // This action only carries the caption. Code that sets its text changes the visible button
    // through the changed signal; the click itself goes straight to btnSaveClick. Nothing but the
    // text is copied across, so enabling or disabling the action does not reach the button.
    ui->btnSaveFatura = new QAction(this);
    connect(ui->btnSaveFatura, &QAction::changed, kaydet, [this, kaydet] { kaydet->setText(ui->btnSaveFatura->text()); });
    // Set after the connection, so this first text already travels the same way as later ones.
    ui->btnSaveFatura->setText(QStringLiteral("(F2) Kaydet"));
    toplam->addWidget(kaydet);
    dis->addLayout(toplam);
}

// Completes the base window's bar with the sale's commands, then fills the pop-up and rewires the
// serial bar. BuildHeader must have run, because its private-prescription button gets its action
// here. The order inside matters too: the pop-up and the header button look actions up by name, so
// those actions must have been added before.
void TFPerakendeSatis::BuildButtons()
{
    // btnSelect and btnPrint are used without a check, so the base window must have created them
    // by now. btnCancel and btnDetail may be missing and are therefore tested first.
    Button(QStringLiteral("btnSelect"))->setText(QStringLiteral("Seçim"));
    Button(QStringLiteral("btnPrint"))->setVisible(true);
    if (QAction *c = Button(QStringLiteral("btnCancel")))
        c->setVisible(false);
    if (QAction *d = Button(QStringLiteral("btnDetail")))
        d->setVisible(false);
    // Adds a command under a fixed name and connects its work. The action is returned so that a
    // command can be disabled in the same statement; the name is what Button uses to find it
    // later.
    const auto buton = [this](const char *aAd, const QString &aBaslik, std::function<void()> aIs) {
        QAction *a = AddButton(QString::fromLatin1(aAd), aBaslik);
        connect(a, &QAction::triggered, this, [aIs = std::move(aIs)] { RunUserAction(aIs); });
        return a;
    };
    buton("btnPrior", QStringLiteral("Önceki"), [this] { Gezin(false); });
    buton("btnNext", QStringLiteral("Sonraki"), [this] { Gezin(true); });
    // These actions come from the base window and may be absent. Adding an action that a widget
    // already has moves it to the end, so they take their place in the order built here.
    for (const char *ad : {"btnItsOnay", "btnItsIptal"})
        if (QAction *a = Button(QString::fromLatin1(ad)))
            BarManager()->addAction(a);
    buton("btnUtsBildir", QStringLiteral("Üts Bildir"), [this] { UtsBildir(false); });
    buton("btnUtsVermeIptalBildir", QStringLiteral("Üts Verme İptal"), [this] { UtsBildir(true); });
    buton("btnQRCodeReader", QStringLiteral("OKC QRCode"), [this] {
        PencereAc(QStringLiteral("TFOkcQrCodeReader"), {{QStringLiteral("CloseAfterRead"), true}});
    });
    buton("btnUrunleriDosyadanAl", QStringLiteral("Ürünleri Dosyadan Al"), [this] {
        const QString dosya = QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Seçiniz"),
                                                           Tools::GetProgramDataPath() + QStringLiteral("Set"),
                                                           QStringLiteral("Text Dosyalar (*.txt *.TXT)"));
        // A cancelled file dialog returns an empty name, and the sale is left as it was.
        if (!dosya.isEmpty())
            UrunleriDosyadanAl(dosya);
    });
    buton("btnUtsLotGiris", QStringLiteral("Üts Lot Giriş"), [this] {
        const QString tid = FocusedLineTransientId();
        if (tid.isEmpty() || !TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFTopluUtsCikis")))
            return;
        // The window works on this sale's own service, not on a copy. The pointer travels as a
        // plain integer, which loses its type, so it is first cast to TStokFisServiceCore; the
        // receiver has to turn it back into exactly that type.
        TFRepoHareket::Execute(QStringLiteral("TFTopluUtsCikis"), this, 0, false, false,
                               TFormParameters{{QStringLiteral("StokHarTransID"), tid},
                                               {QStringLiteral("OwnerStokFisTipi"), int(sftPerakendeSatis)},
                                               {QStringLiteral("StokFisServicePointer"),
                                                quintptr(static_cast<TStokFisServiceCore *>(faturaService.get()))}},
                               fskModal);
        // The other window changes the document and not this grid, so the lines are read again,
        // with the same line focused.
        HareketleriYukle(tid);
    });
    buton("btnUrunFiyatGuncelle", QStringLiteral("Ürün Fiyatlarını Güncelle"), [this] { UrunFiyatlariniGuncelle(); });
    buton("btnSeriIlaclarinSeriBilgileriRaporu", QStringLiteral("Seçili İlaçların Seri Bilgileri Raporu"),
          [this] { SeriBilgileriRaporu(); });
    buton("btnSeriIlaclarinSeriBilgileriniDosyayaKaydet", QStringLiteral("Seçili İlaçların Seri Bilgilerini Dosyaya Kaydet"),
          [this] { SeriBilgileriniDosyayaKaydet(); });
    // The windows of later libraries: enabled once they are registered.
    buton("btnVademecumEtkilesim", QStringLiteral("Vademecum Etkileşim"), [this] {
        // The tests run from cheap to dependent: a row must be focused and the model active before
        // its value is read. A stock id below 1 is a line without a product and gets the same
        // message.
        const int r = MasterGrid()->currentIndex().row();
        if (r < 0 || !FSatirlar->Active() || FSatirlar->Value(r, fStokId).toInt() < 1) {
            Tools::MessageDialog(QStringLiteral("Seçili Ürün Bulunamadı. "),
                                 QStringLiteral("Etkileşim Listesini Görüntüleyebilmek İçin Ürün Seçiniz."));
            return;
        }
        // The focused product only opens the way; the list takes the stock id of each line of the
        // sale. A product on two lines appears in it twice.
        QList<int> stoklar;
        for (const auto &h : faturaService->GetStokHareketleri())
            stoklar << h->StokId;
        PencereAc(QStringLiteral("TFVademecumEtkilesim"), {{QStringLiteral("SelectedStokIdListPointer"), quintptr(&stoklar)}});
    })->setEnabled(false);
    buton("btnOzelReceteyeGonder", QStringLiteral("Özel Reçeteye Gönder"), [this] { OzelReceteyeGonder(); })->setEnabled(false);
    // From here the header button mirrors the action: one setEnabled on the action changes the
    // bar, the pop-up and the header together.
    ui->btnHeaderOzelRecete->setDefaultAction(Button(QStringLiteral("btnOzelReceteyeGonder")));
    // The dosage label, in the language of the box beside it.
    ui->cbxTarifEtiketDili = new QComboBox(this);
    ui->cbxTarifEtiketDili->setObjectName(QStringLiteral("cbxTarifEtiketDili"));
    ui->cbxTarifEtiketDili->setToolTip(QStringLiteral("Etiket Dili"));
    ui->cbxTarifEtiketDili->addItems({QStringLiteral("Türkçe"), QStringLiteral("Arapça"), QStringLiteral("İngilizce")});
    BarManager()->addWidget(ui->cbxTarifEtiketDili);
    buton("btnTarifEtiketi", QStringLiteral("Tarif Etiketi"), [this] { TarifEtiketi(); })->setEnabled(false);
    buton("btnVademecumOneri", QStringLiteral("Ürün Öneri"), [this] { OneriPenceresi(); })->setEnabled(false);
    // Blinks while suggestions wait; pauses while the line pop-up is open.
    tmrUrunOneri = new QTimer(this);
    tmrUrunOneri->setInterval(1000);
    // Only the icon text changes, so the action's own text stays as it was. "Ürün Öneri" becomes
    // "Ürün Öneri !" on one tick and goes back on the next, as the last character tells which of
    // the two is showing.
    connect(tmrUrunOneri, &QTimer::timeout, this, [this] {
        if (QAction *a = Button(QStringLiteral("btnVademecumOneri")))
            a->setIconText(a->iconText().endsWith(u'!') ? QStringLiteral("Ürün Öneri") : QStringLiteral("Ürün Öneri !"));
    });
    connect(popOzel(), &QMenu::aboutToShow, tmrUrunOneri, &QTimer::stop);
    // Closing the menu starts the blinking again only while suggestions are left; if the list was
    // emptied meanwhile, the timer stays stopped.
    connect(popOzel(), &QMenu::aboutToHide, this, [this] {
        if (!FOneriList.isEmpty())
            tmrUrunOneri->start();
    });
    QAction *sahis = buton("btnSahFat", QStringLiteral("Şahıs Faturası"), [this] { SahisFaturasi(); });
    sahis->setEnabled(false);
    buton("btnBilgiFisi", QStringLiteral("Bilgi Fişi Yazdır"), [this] { BilgiFisiYazdir(); })->setEnabled(false);

    // The special pop-up: the sale's commands, the account's actions and the product's.
    QMenu *pop = popOzel();
    // The product's actions are read before anything is added, and the sale's commands go in front
    // of the first of them. Inserting each before the same action keeps the listed order: a menu
    // of A, B becomes the commands, the account actions, a separator, A, B. With an empty menu ilk
    // is null, and inserting before null appends.
    const QList<QAction *> urunler = pop->actions();
    QAction *ilk = urunler.value(0);
    for (const char *ad : {"btnSahFat", "btnBilgiFisi", "btnUrunleriDosyadanAl", "btnSeriIlaclarinSeriBilgileriRaporu",
                           "btnSeriIlaclarinSeriBilgileriniDosyayaKaydet", "btnUrunFiyatGuncelle"})
        pop->insertAction(ilk, Button(QString::fromLatin1(ad)));
    // Account actions that are registered are remembered, so that the slot below can switch
    // exactly those; an unregistered one is simply left out of the menu.
    QList<QAction *> cariEylemleri;
    for (const QString &ad : {QStringLiteral("actCariKart"), QStringLiteral("actCariOdeme")})
        if (QAction *a = RecordActionLinks::Action(ad)) {
            pop->insertAction(ilk, a);
            cariEylemleri << a;
        }
    pop->insertSeparator(ilk);
    pop->addSeparator();
    pop->addAction(Button(QStringLiteral("btnOzelReceteyeGonder")));
    // Runs at each opening, because the account and the register state change from sale to sale.
    // Writing the account to the context list first lets the account actions work on this sale's
    // account; with none the id is -1 and they are disabled. Once the register has printed the
    // receipt, lines can be neither loaded from a file nor repriced from this menu. With no
    // document loaded, those two stay enabled.
    connect(pop, &QMenu::aboutToShow, this, [this, cariEylemleri] {
        const int cari = CariContextYaz();
        for (QAction *a : cariEylemleri)
            a->setEnabled(cari > 0);
        const bool yazdirildi = faturaService->Entity() && faturaService->Entity()->OkcState() == okcYazdirildi;
        Button(QStringLiteral("btnUrunleriDosyadanAl"))->setEnabled(!yazdirildi);
        Button(QStringLiteral("btnUrunFiyatGuncelle"))->setEnabled(!yazdirildi);
    });

    // The serial bar: outgoing packs are picked from stock, or typed as a
    // temporary entry.
    for (const char *ad : {"btnSeriNew", "btnSeriGecici"})
        disconnect(Button(QString::fromLatin1(ad)), &QAction::triggered, this, nullptr);
    // Connected after the loop above, which removes every slot this window has on the two actions.
    // In the opposite order the loop would remove these connections as well; without the loop the
    // base window's handling would run beside them.
    connect(Button(QStringLiteral("btnSeriNew")), &QAction::triggered, this, [this] { RunUserAction([this] { SeriYeni(); }); });
    connect(Button(QStringLiteral("btnSeriGecici")), &QAction::triggered, this,
            [this] { RunUserAction([this] { GeciciSeriGirisi(); }); });
    // Ins on the serial grid is "Yeni".
    if (auto *seriOzellik = kalmora::ui::TDevExpressGridProperties::GetGridProperties(SeriGrid()))
        seriOzellik->OnKeyDown = [this](QKeyEvent *aEvent) {
            // Only the bare key counts, so Shift+Ins and Ctrl+Ins keep their usual meaning. The
            // work waits for the event loop, so the grid has finished with the key before SeriYeni
            // changes its rows or opens a window.
            if (aEvent->key() == Qt::Key_Insert && aEvent->modifiers() == Qt::NoModifier)
                QTimer::singleShot(0, this, [this] { RunUserAction([this] { SeriYeni(); }); });
        };
    // A posted or deleted serial row saves the sale.
    auto onceki = std::make_shared<kalmora::ui::TDataSetState>(kalmora::ui::TDataSetState::dsBrowse);
    // The signal tells only the new state, so the previous one is kept in a shared value that
    // lives as long as the connection.
    connect(SeriHareketleri(), &TGridModel::StateChanged, this, [this, onceki](kalmora::ui::TDataSetState aState) {
        using kalmora::ui::TDataSetState;
        // From dsEdit or dsInsert to dsBrowse the sale is saved; from dsBrowse to dsBrowse it is
        // not, so reading the rows again does not start a save of its own.
        const bool kaydet = aState == TDataSetState::dsBrowse
            && (*onceki == TDataSetState::dsInsert || *onceki == TDataSetState::dsEdit);
        *onceki = aState;
        // Saving reads the lines again, which must not happen inside the model's own state change.
        // The delayed call is tied to the window and is dropped if the window goes first.
        if (kaydet)
            QTimer::singleShot(0, this, [this] { RunUserAction([this] { SatisiKaydet(false); }); });
    });
    // The signal comes while the row is still there. Waiting for the event loop lets the deletion
    // finish, so the sale is saved without that row.
    connect(SeriHareketleri(), &TGridModel::RowAboutToBeDeleted, this, [this](int) {
        QTimer::singleShot(0, this, [this] { RunUserAction([this] { SatisiKaydet(false); }); });
    });
    // A drug line without its packs stands out while they are asked for.
    MasterGrid()->OnCustomDrawCell = [this](int aRow, QColor &, QColor &aText) {
        const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
        // Runs for each cell painted, so the cheap tests stand before the line is looked up. The
        // colouring depends on the pharmacy's setting and pauses while a line is being edited.
        if (!ep || !ep->PerakendeKarekodsuzIlacUyar || !FSatirlar->Active() || FSatirlar->IsEditing())
            return false;
        TStokHareket *h = faturaService->FindStokHareketByTransientId(FSatirlar->Value(aRow, fTransientId).toString());
        // Lines without a product, non-drug products and lines that already have at least one pack
        // keep their normal colour. One pack is enough to end the warning, whatever the quantity
        // of the line.
        if (!h || !h->Stok() || h->Stok()->StokTipi() == stIlacDisi || !h->SeriMiadHareketleri().Items().isEmpty())
            return false;
        aText = QColor(220, 20, 60);
        return true;
    };
}

