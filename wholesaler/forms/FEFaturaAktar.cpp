/*
 * Lists the stored e-invoices of the chosen wholesaler and runs the commands on them.
 * LoadBrowseList is the hub: it reads the rows into Satirlar, copies them to FVeri for the grid
 * and sets the bold rows, and the commands that change data end by calling it. Commands on one
 * invoice find it through odakSatir, which uses the grid row as an index into Satirlar, so both
 * must keep the same order. Fetching and importing are done by separate engine objects, which call
 * back into this window through function members when they need a choice or a dialog.
 */
#include "wholesaler/forms/FEFaturaAktar.h"

#include "common/ApplicationExceptions.h"
#include "common/Tools.h"
#include "common/widgets/ProgressForms.h"
#include "data/AppManager.h"
#include "data/EFatura.h"
#include "data/EFaturaService.h"
#include "data/EczaneParametreleri.h"
#include "data/Fatura.h"
#include "invoice/FaturaService.h"
#include "stock/ITSIslemleriDto.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoKart.h"
#include "ui/GridModel.h"
#include "ui/MemDataSetRowSource.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"
#include "wholesaler/EFaturaAktarim.h"
#include "wholesaler/EFaturaAlimi.h"
#include "wholesaler/forms/FEFaturaDepo.h"
#include "wholesaler/forms/FEFaturaDepoSec.h"
#include "wholesaler/EFaturaDownloader.h"
#include "wholesaler/forms/EFaturaPencereleri.h"
#include "wholesaler/forms/FEFaturaDetay.h"
#include "wholesaler/forms/FEFaturaFiltre.h"
#include "wholesaler/forms/FEFaturaSecim.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

using kalmora::ui::TGridColumn;

namespace {

// Used both as object names and inside the setting keys, so a renamed entry loses its saved value.
// The order must match the kutular arrays in the constructor and the destructor, which pair box
// and name by index.
const char *const kAyarlar[] = {"chkKontrolluAktar", "chkItsBildir", "chkUtsBildir", "chkSatisFiyat"};

} // namespace

TFEFaturaAktar::TFEFaturaAktar(QWidget *aOwner)
    : TFRepoSecim(aOwner), efaturaService(std::make_unique<TEFaturaService>())
{
    setWindowTitle(QStringLiteral("Depo Fatura Aktarımı"));
    // The inherited commands for plain records do not apply to this list; they are hidden, not
    // removed, since the base class still owns them.
    for (QAction *a : {btnNew(), btnEdit(), btnDelete(), btnLocal(), btnDetail(), btnSelect(), btnGridMode(),
                       btnDetailsMonitor()})
        a->setVisible(false);
    btnFaturalariAl = new QAction(QStringLiteral("Faturaları Al"), this);
    btnFaturalariAktar = new QAction(QStringLiteral("Faturaları Aktar"), this);
    btnFaturaSil = new QAction(QStringLiteral("Fatura Sil"), this);
    btnAyarlar = new QAction(QStringLiteral("Ayarlar"), this);
    btnAktarilmisFaturayiAc = new QAction(QStringLiteral("Aktarılmış Faturayı Aç"), this);
    btnAktarilanlariSil = new QAction(QStringLiteral("Aktarılanları Sil"), this);
    // Each action goes directly before the print button, so the toolbar shows them in the order of
    // this list.
    for (QAction *a : {btnFaturalariAl, btnFaturalariAktar, btnFaturaSil, btnAyarlar})
        BarManager()->insertAction(btnPrint(), a);
    BarManager()->insertAction(btnHelp(), btnAktarilmisFaturayiAc);
    BarManager()->insertAction(btnHelp(), btnAktarilanlariSil);
    actTekrarAktarilabilir = popOzel()->addAction(QStringLiteral("Tekrar Aktarılabilir Hale Getir"));
    actAktarilmisFaturayiAc = popOzel()->addAction(QStringLiteral("Aktarılmış Faturayı Aç"));
    connect(btnFaturalariAl, &QAction::triggered, this, [this] { RunAction([this] { FaturalariAl(); }); });
    connect(btnFaturalariAktar, &QAction::triggered, this, [this] { RunAction([this] { FaturalariAktar(); }); });
    connect(btnFaturaSil, &QAction::triggered, this, [this] { RunAction([this] { FaturaSil(); }); });
    // The settings window opens on the wholesaler chosen at the moment of the click, or gets 0
    // when there is none.
    connect(btnAyarlar, &QAction::triggered, this,
            [this] {
                RunAction([this] {
                    TFRepoSecim::ExecuteAsBrowser<TFEFaturaDepoSec>(
                        this, {QStringLiteral("Depo"), cbxDepo->currentIndex() < 0 ? 0 : cbxDepo->currentData().toInt()});
                });
            });
    connect(btnAktarilmisFaturayiAc, &QAction::triggered, this, [this] { RunAction([this] { AktarilmisFaturayiAc(); }); });
    connect(actAktarilmisFaturayiAc, &QAction::triggered, this, [this] { RunAction([this] { AktarilmisFaturayiAc(); }); });
    connect(btnAktarilanlariSil, &QAction::triggered, this, [this] { RunAction([this] { AktarilanlariSil(); }); });
    connect(actTekrarAktarilabilir, &QAction::triggered, this, [this] { RunAction([this] { TekrarAktarilabilir(); }); });

    auto *ust = new QVBoxLayout(cxTabSheet1());
    auto *satir = new QHBoxLayout;
    ust->addLayout(satir);
    satir->addWidget(new QLabel(QStringLiteral("Depo Seçimi"), cxTabSheet1()));
    cbxDepo = new QComboBox(cxTabSheet1());
    cbxDepo->setMinimumWidth(260);
    satir->addWidget(cbxDepo);
    satir->addStretch();
    grpSecenekler = new QGroupBox(QStringLiteral("     Seçeneklere Müdahale Etmek İçin Seçmelisiniz"), cxTabSheet1());
    grpSecenekler->setCheckable(true);
    auto *g = new QHBoxLayout(grpSecenekler);
    chkKontrolluAktar = new QCheckBox(QStringLiteral("Kontrollü Aktarılsın"), grpSecenekler);
    chkItsBildir = new QCheckBox(QStringLiteral("Aktarım Sırasında ITS' ye Bildir"), grpSecenekler);
    chkUtsBildir = new QCheckBox(QStringLiteral("Aktarım Sırasında UTS' ye Bildir"), grpSecenekler);
    chkSatisFiyat = new QCheckBox(QStringLiteral("İlaç Dışı Ürünlerde Satış Fiyatı Değişmesin"), grpSecenekler);
    QCheckBox *const kutular[] = {chkKontrolluAktar, chkItsBildir, chkUtsBildir, chkSatisFiyat};
    // Without a saved value the first three boxes start checked and the last one unchecked. Index
    // 0, for example, reads "TFEFaturaAktar.chkKontrolluAktar.Checked" with default 1, index 3
    // reads its own key with default 0.
    for (int i = 0; i < 4; ++i) {
        kutular[i]->setObjectName(QLatin1String(kAyarlar[i]));
        g->addWidget(kutular[i]);
        const QString anahtar = QStringLiteral("TFEFaturaAktar.%1.Checked").arg(QLatin1String(kAyarlar[i]));
        kutular[i]->setChecked(Tools::LoadLocalSettingAsInteger(anahtar, i < 3 ? 1 : 0) != 0);
    }
    ust->addWidget(grpSecenekler);
    // Unchecking the group only disables the boxes inside; their own check marks stay, and
    // FaturalariAktar reads them either way. The user has to tick the group before changing an
    // option.
    grpSecenekler->setChecked(false);
    // CalisEczDepo has to change before the reload, because LoadBrowseList reads it and not the
    // combo box.
    connect(cbxDepo, &QComboBox::currentIndexChanged, this, [this] {
        CalisEczDepo = TCalisilacakEczaDepo(cbxDepo->currentData().toInt());
        RunAction([this] { LoadBrowseList(true); });
    });
    connect(BrowseGrid(), &QAbstractItemView::doubleClicked, this, [this] { RunAction([this] { DetayGoster(); }); });
    connect(BrowseGrid(), &QAbstractItemView::clicked, this, [this] { odakDegisti(); });

    // The fields are defined once here; LoadBrowseList only clears and refills the rows. The names
    // must match those used there for the values and the grid columns.
    FVeri.AddField(TFieldType::ftInteger, QStringLiteral("Id"));
    FVeri.AddField(TFieldType::ftString, QStringLiteral("FirmaAdi"));
    FVeri.AddField(TFieldType::ftString, QStringLiteral("FaturaNo"));
    FVeri.AddField(TFieldType::ftDateTime, QStringLiteral("FaturaTarihi"));
    FVeri.AddField(TFieldType::ftFloat, QStringLiteral("Toplam"));
    FVeri.AddField(TFieldType::ftFloat, QStringLiteral("KalemSayisi"));
    FVeri.AddField(TFieldType::ftString, QStringLiteral("GLNNo"));
    FVeri.AddField(TFieldType::ftString, QStringLiteral("FaturaTipi"));
    FVeri.AddField(TFieldType::ftInteger, QStringLiteral("FaturaId"));
    FVeri.AddField(TFieldType::ftBoolean, QStringLiteral("FaturaIptal"));
}

// The boxes are child widgets and still exist in this body, since QWidget deletes its children
// later. Their state is saved under the same keys the constructor reads.
TFEFaturaAktar::~TFEFaturaAktar()
{
    const QCheckBox *const kutular[] = {chkKontrolluAktar, chkItsBildir, chkUtsBildir, chkSatisFiyat};
    for (int i = 0; i < 4; ++i)
        Tools::SaveLocalSettingAsInteger(QStringLiteral("TFEFaturaAktar.%1.Checked").arg(QLatin1String(kAyarlar[i])),
                                         kutular[i]->isChecked() ? 1 : 0);
    // Closed here because FVeri, from which the grid's row source was built, is destroyed right
    // after this body, while the grid lives on until the base class goes.
    BrowseGridModel()->Close();
}

void TFEFaturaAktar::showEvent(QShowEvent *aEvent)
{
    // The wholesaler list is filled on the first show only, so hiding and showing the window again
    // keeps the user's choice and rows.
    TFRepoSecim::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    grpSecenekler->setChecked(false);
    // Clearing and filling the combo box would emit index changes and load the list on the way.
    // With signals blocked, the choice is taken over by hand below and the list is loaded once.
    const QSignalBlocker b(cbxDepo);
    cbxDepo->clear();
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    for (int d = 0; d <= 83; ++d)
        if (p && p->CalisEczaDepolari.Contains(TCalisilacakEczaDepo(d)))
            cbxDepo->addItem(EnumCaption(TCalisilacakEczaDepo(d)), d);
    // With no wholesaler in the list the value becomes cedHepsi, which LoadBrowseList treats as
    // nothing to show.
    CalisEczDepo = cbxDepo->count() > 0 ? TCalisilacakEczaDepo(cbxDepo->currentData().toInt()) : cedHepsi;
    RunAction([this] { LoadBrowseList(true); });
}

// The flag is ignored: each call reads the rows again. The grid model is closed first, so it is
// not open on FVeri while the rows are replaced.
void TFEFaturaAktar::LoadBrowseList(bool)
{
    BrowseGridModel()->Close();
    // Imports and other workstations change the rows: read them afresh.
    efaturaService = std::make_unique<TEFaturaService>();
    // Without a chosen wholesaler the list is simply empty and the service is not asked.
    Satirlar = CalisEczDepo == cedHepsi ? QList<TEFaturaDto>() : efaturaService->GetFaturaListAsCursor(CalisEczDepo);
    FVeri.Clear();
    // One row is appended for each entry, in the same order, so that grid row 4 is Satirlar.at(4).
    // The bold rule and odakSatir depend on this; filtering or sorting just one side would make
    // commands hit the wrong invoice.
    for (const TEFaturaDto &r : std::as_const(Satirlar)) {
        FVeri.Append();
        FVeri.FieldByName(QStringLiteral("Id")).SetValue(r.ID);
        FVeri.FieldByName(QStringLiteral("FirmaAdi")).SetValue(r.FirmaAdi);
        FVeri.FieldByName(QStringLiteral("FaturaNo")).SetValue(r.FaturaNo);
        FVeri.FieldByName(QStringLiteral("FaturaTarihi")).SetValue(r.FaturaTarihi);
        FVeri.FieldByName(QStringLiteral("Toplam")).SetValue(r.Toplam);
        FVeri.FieldByName(QStringLiteral("KalemSayisi")).SetValue(r.KalemSayisi);
        FVeri.FieldByName(QStringLiteral("GLNNo")).SetValue(r.GlnNo);
        FVeri.FieldByName(QStringLiteral("FaturaTipi")).SetValue(r.FaturaTipi);
        FVeri.FieldByName(QStringLiteral("FaturaId")).SetValue(r.FaturaId);
        FVeri.FieldByName(QStringLiteral("FaturaIptal")).SetValue(r.FaturaIptal);
    }
    // Makes a column that stays in the model but is not shown. The caption is the field name, as
    // nobody sees it.
    auto gizli = [](const QString &aAd) {
        TGridColumn c = TGridColumn::Of(aAd, aAd);
        c.Visible = false;
        return c;
    };
    TGridColumn toplam = TGridColumn::Of(QStringLiteral("Toplam"), QStringLiteral("Genel Toplam"));
    toplam.DisplayFormat = QStringLiteral(",0.00");
    BrowseGridModel()->Columns() = {gizli(QStringLiteral("Id")),
                                    TGridColumn::Of(QStringLiteral("FirmaAdi"), QStringLiteral("Firma Adı")),
                                    TGridColumn::Of(QStringLiteral("FaturaNo"), QStringLiteral("Fatura No")),
                                    TGridColumn::Of(QStringLiteral("FaturaTarihi"), QStringLiteral("Fatura Tarihi")),
                                    toplam,
                                    TGridColumn::Of(QStringLiteral("KalemSayisi"), QStringLiteral("Kalem Sayısı")),
                                    TGridColumn::Of(QStringLiteral("GLNNo"), QStringLiteral("GLN No")),
                                    TGridColumn::Of(QStringLiteral("FaturaTipi"), QStringLiteral("Fatura Tipi")),
                                    gizli(QStringLiteral("FaturaId")),
                                    gizli(QStringLiteral("FaturaIptal"))};
    for (TGridColumn &c : BrowseGridModel()->Columns())
        c.ReadOnly = true;
    BrowseGridModel()->Open(std::make_unique<kalmora::ui::TMemDataSetRowSource>(FVeri));
    BrowseGridModel()->LoadAll();
    BrowseGrid()->setColumnWidth(1, 300);
    // Called after the columns are set, since it needs their count. The lambda looks at Satirlar
    // when a cell is drawn, so the range check covers a draw that comes while the list is being
    // exchanged. FaturaId 0 without FaturaIptal is bold; FaturaId 57, or 0 with FaturaIptal, is
    // plain.
    EFaturaPencere::KalinSatirlar(BrowseGrid(), BrowseGridModel()->columnCount(), [this](int aSatir) {
        return aSatir >= 0 && aSatir < Satirlar.size() && Satirlar.at(aSatir).FaturaId < 1 && !Satirlar.at(aSatir).FaturaIptal;
    });
    // Column 0 holds the hidden Id, so the first visible cell is in column 1.
    if (BrowseGridModel()->rowCount() > 0)
        BrowseGrid()->setCurrentIndex(BrowseGridModel()->index(0, 1));
    // Selecting a row in code emits no click, and an empty list selects nothing, so the two menu
    // actions are updated by hand in both cases.
    odakDegisti();
}

void TFEFaturaAktar::odakDegisti()
{
    // Both commands need an imported row.
    const int r = odakSatir();
    const bool aktarilmis = r >= 0 && Satirlar.at(r).FaturaId > 0;
    actTekrarAktarilabilir->setEnabled(aktarilmis);
    actAktarilmisFaturayiAc->setEnabled(aktarilmis);
}

// Gives the current row as an index into Satirlar, or -1. An invalid current index has row -1, and
// a row past the end of the list is refused too, so callers need only test for a negative value.
int TFEFaturaAktar::odakSatir() const
{
    const int r = BrowseGrid()->currentIndex().row();
    return r >= 0 && r < Satirlar.size() ? r : -1;
}

// Shows the collected errors, one per line, in a modal note window. An empty list opens nothing,
// so callers can pass the result of a run without checking it.
void TFEFaturaAktar::hatalariGoster(const QString &aBaslik, const QStringList &aHatalar)
{
    if (aHatalar.isEmpty())
        return;
    TFNotView v(this);
    v.setWindowTitle(aBaslik);
    v.Notlar->setPlainText(aHatalar.join(QStringLiteral("\r\n")));
    v.exec();
}

// Works in three steps: find out where the invoices come from, let the engine fetch and store
// them, then reload the list and show what failed. A missing wholesaler raises before anything is
// created.
void TFEFaturaAktar::FaturalariAl()
{
    if (cbxDepo->currentIndex() < 0 || cbxDepo->currentData().toInt() <= 0)
        throw EEntityFieldCannotBeEmpty(QStringLiteral("Aktarım Yapılacak Depoyu Seçiniz!"), QStringLiteral("Depo Seçiniz"));
    CalisEczDepo = TCalisilacakEczaDepo(cbxDepo->currentData().toInt());
    std::unique_ptr<TEFaturaDownloader> indirici = EFaturaXmlDownloaderFactory::GetDownloader(CalisEczDepo);
    TEFaturaAlimModu mod = TEFaturaAlimModu::Dosya;
    // Wholesalers read from a file need no filter: the path comes from the settings and the mode
    // stays Dosya. The others go through the filter window, which also decides the mode.
    if (TEFaturaAlimi::DosyadanAlinir(CalisEczDepo)) {
        indirici->DosyaYolu = Tools::EczaDeposuPath(CalisEczDepo);
    } else {
        auto filtre = std::make_unique<TFEFaturaFiltre>(CalisEczDepo, this);
        // Execute takes over the unique_ptr, so the plain pointer is kept for the connection made
        // before that call.
        TFEFaturaFiltre *f = filtre.get();
        // The values are read before the modal run frees the window.
        struct TDegerler {
            TEFaturaFiltresi filtre;
            int mod = 1;
        };
        // Shared between this method and the button's slot, so the values remain after the window
        // and its connection are gone.
        auto d = std::make_shared<TDegerler>();
        QObject::connect(f->btnAl, &QPushButton::clicked, f, [f, d] {
            d->filtre.EczaneKodu = f->edtEczaneKodu->text();
            d->filtre.KullaniciAdi = f->edtKullaniciAdi->text();
            d->filtre.KullaniciSifresi = f->edtKullaniciSifresi->text();
            d->filtre.FaturaNo = f->edtFatNo->text();
            d->filtre.DosyaYolu = f->edtDosyaYolu->text();
            d->filtre.Baslangic = f->dtBaslangic->date();
            d->filtre.Bitis = f->dtBitis->date();
            d->filtre.HedefV2 = f->chkHedefV2->isChecked();
            // A box hidden in the filter window may still be checked; it then counts as off.
            // isHidden looks at the box itself and not at whether its parents are on screen.
            d->filtre.IadeUbl = f->chkIadeUbl->isChecked() && !f->chkIadeUbl->isHidden();
            d->filtre.Bolge = f->DepoSecimi();
            d->mod = f->FiltreAlisTipi;
        });
        const int sonuc = TFRepoForm::Execute(std::move(filtre), fskModal);
        // Leaving the filter without OK ends the command before anything is fetched, and the list
        // stays as it is.
        if (sonuc != FormResultCode::Ok)
            return;
        indirici->FiltreyiUygula(d->filtre);
        mod = TEFaturaAlimModu(d->mod);
    }
    TEFaturaAlimi alim(CalisEczDepo);
    alim.Baslik = windowTitle();
    // Read only now, because FiltreyiUygula has just put the filter into the downloader. The dates
    // are copied for the selection window.
    const QDate bas = indirici->BaslangicTarihi.date(), bit = indirici->BitisTarihi.date();
    // The engine calls this to let the user pick from the invoices found. It opens a window, so it
    // has to run on the GUI thread. Anything but OK gives an empty list, even if some invoices
    // were ticked.
    alim.Secim = [this, bas, bit](const QList<TEFaturaListDto> &aListe) {
        auto secim = std::make_unique<TFEFaturaSecim>(CalisEczDepo, aListe, bas, bit, this);
        auto secilen = std::make_shared<QList<TEFaturaListDto>>();
        // The chosen invoices are copied into a shared list, as the selection window no longer
        // exists when Execute returns.
        secim->OnAktar = [secilen](const QList<TEFaturaListDto> &aSecilen) { *secilen = aSecilen; };
        if (TFRepoForm::Execute(std::move(secim), fskModal) != FormResultCode::Ok)
            return QList<TEFaturaListDto>();
        return *secilen;
    };
    TEFaturaAlimSonucu sonuc;
    try {
        sonuc = alim.Al(*indirici, mod);
    } catch (...) {
        // What was stored before the failure is listed.
        LoadBrowseList(true);
        // Passed on after the reload, so the caller still learns of the failure.
        throw;
    }
    // The list is reloaded before the errors appear, so the new invoices can be seen behind the
    // modal note.
    LoadBrowseList(true);
    hatalariGoster(QStringLiteral("Alınamayan Faturalar"), sonuc.Hatalar);
}

// Hands the options and three window callbacks to the import engine, runs it over the listed rows,
// then reloads the list and shows the errors.
void TFEFaturaAktar::FaturalariAktar()
{
    TEFaturaAktarim aktarim;
    aktarim.KontrolluAktar = chkKontrolluAktar->isChecked();
    aktarim.ItsBildir = chkItsBildir->isChecked();
    aktarim.UtsBildir = chkUtsBildir->isChecked();
    aktarim.SatisFiyatDegismesin = chkSatisFiyat->isChecked();
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    // Without pharmacy parameters the product group is passed as 0. The engine decides whether the
    // import may start; on false nothing has been changed here.
    if (!aktarim.Baslayabilir(p ? p->AktarUrunGrubuID : 0))
        return;
    aktarim.DepoKartiAc = [this](const QString &aFirmaAdi, const QString &aGln) {
        return TFEFaturaDepo::Ac(this, 0, aFirmaAdi, aGln);
    };
    aktarim.NotGoster = [this](const QString &aNot) {
        TFNotView v(this);
        v.Notlar->setPlainText(aNot);
        v.exec();
    };
    // The result window is created by its registered name, and without that registration the
    // result is not shown. The address of aSonuc travels as an integer in the parameters; this
    // holds because the modal run ends before the callback returns, while the reference is still
    // valid.
    aktarim.ItsSonucGoster = [this](TITSIslemleriDto &aSonuc) {
        if (TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFItsSonuc")))
            TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(qobject_cast<TFRepoForm *>(
                                    TWindowRegistry::Instance()
                                        .Create(QStringLiteral("TFItsSonuc"), this,
                                                {{QStringLiteral("ITSIslemleriDtoPointer"),
                                                  QVariant::fromValue(reinterpret_cast<quintptr>(&aSonuc))}})
                                        .release())),
                                fskModal);
    };
    // The grid is not repainted during the import. Painting must be switched on again on both ways
    // out, or the grid would stay frozen after an exception.
    BrowseGrid()->setUpdatesEnabled(false);
    TEFaturaAktarimSonucu sonuc;
    try {
        // The whole list goes in, with rows already imported among them; this window filters
        // nothing and leaves the choice to the engine.
        sonuc = aktarim.Aktar(CalisEczDepo, Satirlar);
    } catch (...) {
        BrowseGrid()->setUpdatesEnabled(true);
        throw;
    }
    BrowseGrid()->setUpdatesEnabled(true);
    // Opened with the program the system has for that file type; an empty path means there is no
    // file to show.
    if (!sonuc.MiadDosyasi.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(sonuc.MiadDosyasi));
    LoadBrowseList(true);
    hatalariGoster(QStringLiteral("Aktarılamayan Faturalar"), sonuc.Hatalar);
}

void TFEFaturaAktar::FaturaSil()
{
    const int r = odakSatir();
    // The grid rows are only copies from the last load, so the entity itself is fetched by its ID
    // before it is named in the question and deleted.
    TEFatura *e = r >= 0 ? efaturaService->GetByIdRefreshed(Satirlar.at(r).ID) : nullptr;
    // Covers both an empty list, where there is no row, and a row for which the service finds no
    // entity.
    if (!e)
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("[") + e->FisNo()
                                       + QStringLiteral("] Numaralı Fatura Listeden Silinecektir! Onaylıyor musunuz?"),
                                   mbNo))
        return;
    efaturaService->Delete(e);
    LoadBrowseList(true);
}

void TFEFaturaAktar::AktarilanlariSil()
{
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Aktarılan Faturalar Listeden Silinecektir!\r\nOnaylıyor musunuz?"), mbNo))
        return;
    // Goes through the rows on screen, so only the chosen wholesaler's invoices are touched. With
    // FaturaId values 0, 12 and 15 the first is kept and the other two are marked.
    for (const TEFaturaDto &r : std::as_const(Satirlar))
        if (r.FaturaId > 0)
            efaturaService->MarkAsDelete(efaturaService->GetByIdRefreshed(r.ID));
    LoadBrowseList(true);
}

// Frees an imported invoice for another import. The row is checked before the question, so the
// user is not asked about an invoice that has not been imported.
void TFEFaturaAktar::TekrarAktarilabilir()
{
    const int r = odakSatir();
    if (r < 0 || Satirlar.at(r).FaturaId <= 0)
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Üzerinde bulunduğunuz fatura tekar aktarılabilir hale gelecektir. "
                                                  "İşleme devam edilsin mi?")))
        return;
    if (TEFatura *e = efaturaService->GetByIdRefreshed(Satirlar.at(r).ID)) {
        // Only the link from the e-invoice is cut; the purchase invoice it pointed to is not
        // changed here. The list tells imported rows by FaturaId above 0.
        e->SetFatura(nullptr);
        efaturaService->Save(e);
    }
    LoadBrowseList(true);
}

// Serves the toolbar button and the popup action. odakDegisti disables only the popup action, so
// the button can arrive here on a row without an invoice and the check is needed.
void TFEFaturaAktar::AktarilmisFaturayiAc()
{
    const int r = odakSatir();
    if (r < 0 || Satirlar.at(r).FaturaId <= 0)
        return;
    TFaturaService fs;
    fs.Load(Satirlar.at(r).FaturaId);
    // An invoice that cannot be loaded ends the command without a message. Otherwise its FisTipi
    // has to be read from the entity, because the list row does not carry it.
    if (!fs.Entity())
        return;
    TFRepoHareket::Execute(QStringLiteral("TFFatura"), this, fs.Entity()->Id(), false, false,
                           {{QStringLiteral("FisTipi"), int(fs.Entity()->FisTipi())}});
}

void TFEFaturaAktar::DetayGoster()
{
    const int r = odakSatir();
    if (r < 0)
        return;
    // The reference is read only while the window is being built, before the modal run starts. The
    // content comes from the row's own FatXml, so nothing is fetched again.
    const TEFaturaDto &s = Satirlar.at(r);
    TFRepoForm::Execute(std::make_unique<TFEFaturaDetay>(s.FirmaAdi, s.FaturaTarihi.toString(Tools::ShortDateFormat()),
                                                         s.FaturaNo, s.FatXml, CalisEczDepo, this),
                        fskModal);
}
