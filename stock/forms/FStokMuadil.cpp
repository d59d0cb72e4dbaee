/*
 * Lists the equivalents of one product with their prices, sums them up below, and lets the user
 * add or remove group members or hand a picked product back to a caller. LoadEntity has to set the
 * product before the first show, which settles the discount rate and reads the list. ListeyiYukle
 * is the centre: filter changes, additions and deletions end in it. It also receives the summary
 * FOzet, from which the labels are drawn and from which the group code and number for later
 * additions are taken.
 */
#include "stock/forms/FStokMuadil.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/YetkiManager.h"
#include "stock/forms/StokPencereleri.h"
#include "ui/DevExpressHelpers.h"
#include "ui/providers/EntityProviders.h"
#include "ui/FRepoSecim.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/RecordActionLinks.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

using kalmora::ui::TDevExpressGridProperties;
using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;

namespace {

// The fields of the row source, in the order in which ListeyiYukle fills a row. The enum numbers
// the first four, so a field inserted before UrunAdi must be added to it as well.
const QStringList kAlanlar{QStringLiteral("StokId"),     QStringLiteral("MuadilKodu"), QStringLiteral("MuadilGrupNo"),
                           QStringLiteral("UrunAdi"),    QStringLiteral("IcAdedi"),    QStringLiteral("YakinMiad"),
                           QStringLiteral("SatisFiyat"), QStringLiteral("KamuIndOran"), QStringLiteral("Bakiye"),
                           QStringLiteral("KurumunKarsiladigi"), QStringLiteral("FiyatFarki"),
                           QStringLiteral("StokEsdeger")};
enum { colStokId, colMuadilKodu, colMuadilGrupNo, colUrunAdi };

// The "none" of the list's cheapest values.
constexpr double kYok = 999999999;

// Fixed to two decimals, so 12.5 gives "12.50 ₺".
QString Tutar(double aDeger)
{
    return QString::number(aDeger, 'f', 2) + QStringLiteral(" ₺");
}

QLabel *Etiket(QWidget *aParent, const QString &aName, const QString &aText = {})
{
    auto *label = new QLabel(aText, aParent);
    label->setObjectName(aName);
    return label;
}

} // namespace

TFStokMuadil::TFStokMuadil(QWidget *aOwner)
    : TFRepoHareket(aOwner), FStokService(std::make_unique<TStokService>()), FSatirlar(new TGridModel(this))
{
    setObjectName(QStringLiteral("FStokMuadil"));
    setWindowTitle(QStringLiteral("Stok Muadil"));
    // No document: nothing to save or cancel.
    for (const char *name : {"btnSave", "btnCancel", "btnSelectAll", "btnSelectNone"})
        Button(QString::fromLatin1(name))->setVisible(false);

    QWidget *ust = tsFisBilgileri();
    auto *ustLayout = new QGridLayout(ust);
    FFarmasotikForm = new TNorvik_cxEntityComboBox(ust);
    FFarmasotikForm->setObjectName(QStringLiteral("lcbFarmasotikForm"));
    FStokMevcut = new TNorvik_cxCheckBox(ust);
    FStokMevcut->setObjectName(QStringLiteral("chkStokMevcut"));
    FStokMevcut->setText(QStringLiteral("Yanlızca Stoklar"));
    FMuadilKoduLabel = Etiket(ust, QStringLiteral("lblMuadilKodu"));
    ustLayout->addWidget(new QLabel(QStringLiteral("Farmasötik formu"), ust), 0, 0);
    ustLayout->addWidget(FFarmasotikForm, 0, 1);
    ustLayout->addWidget(FStokMevcut, 0, 2);
    ustLayout->addWidget(new QLabel(QStringLiteral("Eşdeğer Grup :"), ust), 0, 3);
    ustLayout->addWidget(FMuadilKoduLabel, 0, 4);
    ustLayout->setColumnStretch(5, 1);

    QWidget *alt = tsAltToplamlar();
    auto *altLayout = new QGridLayout(alt);
    FEnUcuz = Etiket(alt, QStringLiteral("lblEnUcuz"));
    FEnUcuzAdi = Etiket(alt, QStringLiteral("lblEnUcuzUrunAdi"));
    FEnPahali = Etiket(alt, QStringLiteral("lblEnPahali"));
    FEnPahaliAdi = Etiket(alt, QStringLiteral("lblEnPahaliUrunAdi"));
    FOrtFiyat = Etiket(alt, QStringLiteral("lblOrtFiyat"));
    FEnUcuzEsdeger = Etiket(alt, QStringLiteral("lblEnUcuzEsdeger"));
    FUcuzEsdegerAdi = Etiket(alt, QStringLiteral("lblUcuzEsdegerUrunAdi"));
    FKKarsiladigi = Etiket(alt, QStringLiteral("lblKKarsiladigi"));
    FBarkod = Etiket(alt, QStringLiteral("lblBarkod"));
    FDegTarihi = Etiket(alt, QStringLiteral("lblDegTarihi"));
    altLayout->addWidget(new QLabel(QStringLiteral("En Ucuzu"), alt), 0, 0);
    altLayout->addWidget(FEnUcuz, 0, 1);
    altLayout->addWidget(FEnUcuzAdi, 0, 2);
    altLayout->addWidget(new QLabel(QStringLiteral("En Pahalısı"), alt), 1, 0);
    altLayout->addWidget(FEnPahali, 1, 1);
    altLayout->addWidget(FEnPahaliAdi, 1, 2);
    altLayout->addWidget(new QLabel(QStringLiteral("Ortalama Fiyat"), alt), 2, 0);
    altLayout->addWidget(FOrtFiyat, 2, 1);
    altLayout->addWidget(new QLabel(QStringLiteral("Ucuz Esdeger"), alt), 3, 0);
    altLayout->addWidget(FEnUcuzEsdeger, 3, 1);
    altLayout->addWidget(FUcuzEsdegerAdi, 3, 2);
    altLayout->addWidget(FKKarsiladigi, 3, 3);
    altLayout->addWidget(new QLabel(QStringLiteral("Barkodu"), alt), 0, 4);
    altLayout->addWidget(FBarkod, 0, 5);
    altLayout->addWidget(new QLabel(QStringLiteral("Değiştirme Tarihi"), alt), 1, 4);
    altLayout->addWidget(FDegTarihi, 1, 5);
    altLayout->setColumnStretch(6, 1);

    // The rows are read only: changes go through "Yeni" and "Sil".
    QList<TGridColumn> &kolonlar = FSatirlar->Columns();
    for (const QString &alan : kAlanlar) {
        TGridColumn c = TGridColumn::Of(alan, alan);
        c.ReadOnly = true;
        kolonlar << c;
    }
    const std::pair<const char *, const char *> basliklar[] = {
        {"UrunAdi", "Ürun Adı"},  {"IcAdedi", "İç Adedi"}, {"YakinMiad", "Yakın Miad"},
        {"SatisFiyat", "Fiyat"}, {"KamuIndOran", "Oran"},  {"KurumunKarsiladigi", "Kr. Karşıladığı"},
        {"FiyatFarki", "Fiyat Farkı"}};
    for (const auto &[alan, baslik] : basliklar)
        FSatirlar->Column(FSatirlar->FindColumn(QString::fromLatin1(alan))).Caption = QString::fromUtf8(baslik);
    for (const char *alan : {"KurumunKarsiladigi", "FiyatFarki"})
        FSatirlar->Column(FSatirlar->FindColumn(QString::fromLatin1(alan))).DisplayFormat = QStringLiteral(",0.00");
    // Hidden but still needed: StokId is what selection, deletion, the context and the details of
    // the focused row read.
    for (const char *alan : {"StokId", "MuadilKodu", "MuadilGrupNo", "StokEsdeger"})
        FSatirlar->Column(FSatirlar->FindColumn(QString::fromLatin1(alan))).Visible = false;

    TDevExpressGridProperties *grid =
        TDevExpressGridProperties::Prepare(MasterGrid(), true, false, false, false, false, false, false, false, false);
    MasterGrid()->SetDataOptions(false, false, false, false);
    // Insert adds an equivalent, Delete takes one out, Enter picks for a caller.
    grid->OnKeyDown = [this](QKeyEvent *aEvent) {
        if (aEvent->key() == Qt::Key_Insert) {
            aEvent->accept();
            btnNewClick();
        } else if (aEvent->key() == Qt::Key_Delete) {
            aEvent->accept();
            btnDeleteClick();
        }
    };
    // Paints a row green when it has no price difference, and only while the setting KrmIskUrunden
    // is on. Returning false leaves the cell its usual colours. The comparison with 0 is exact, so
    // a difference of 0.004 is not painted.
    MasterGrid()->OnCustomDrawCell = [this](int aRow, QColor &aBackground, QColor &) {
        const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
        if (!p || !p->KrmIskUrunden || aRow < 0 || aRow >= FSatirlar->rowCount())
            return false;
        if (FSatirlar->FieldValue(aRow, QStringLiteral("FiyatFarki")).toDouble() != 0)
            return false;
        aBackground = QColor(0x00, 0xF0, 0x00);
        return true;
    };
    connect(MasterGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this, [this] { OdakSatirBilgisi(); });
    connect(MasterGrid(), &QAbstractItemView::doubleClicked, this, [this] { btnSelectClick(); });

    // The product actions of the main window act on the focused row.
    const QList<QAction *> eylemler = RecordActionLinks::Link(
        popOzel(), {QStringLiteral("actStokBarkodCopy"), QStringLiteral("actStokKart"),
                    QStringLiteral("actStokAlisFiyat"), QStringLiteral("actStokSatisFiyat"),
                    QStringLiteral("actStokEkstre"), QStringLiteral("actStokAylik"), QStringLiteral("actStokMuadil"),
                    QStringLiteral("actStokEtken"), QStringLiteral("actStokEndikasyon"),
                    QStringLiteral("actStokHasta"), QStringLiteral("actStokDoktor"),
                    QStringLiteral("actStokSiparisVer"), QStringLiteral("actStokSeriBilgi")});
    // The context is written as the menu opens, so the actions get the row focused at that moment.
    // Without a product row they are disabled and cannot act on an earlier one from this menu.
    connect(popOzel(), &QMenu::aboutToShow, this, [this, eylemler] {
        const bool urun = PublishContext();
        for (QAction *a : eylemler)
            a->setEnabled(urun);
    });
    // With this policy Qt sends a signal instead of showing a menu itself. The position comes in
    // viewport coordinates, hence the mapping through the viewport and not the grid.
    MasterGrid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MasterGrid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &aPos) { popOzel()->popup(MasterGrid()->viewport()->mapToGlobal(aPos)); });

    FFarmasotikForm->SetProvider(std::make_shared<TStokFarmasotikFormProvider>(FStokService->FarmasotikFormService(),
                                                                               QStringLiteral("Aciklama")),
                                 false, false);
    FFarmasotikForm->setCurrentIndex(-1);
    // FGosterildi holds this back until the first show, because the discount rate that the list
    // needs is settled there. The same holds for the stock check box below.
    connect(FFarmasotikForm, &QComboBox::currentIndexChanged, this, [this] {
        if (FGosterildi)
            Calistir([this] { ListeyiYukle(); });
    });
    connect(FStokMevcut, &QCheckBox::toggled, this, [this] {
        if (FGosterildi)
            Calistir([this] { ListeyiYukle(); });
    });
    resize(900, 550);
}

TFStokMuadil::~TFStokMuadil()
{
    // Detached first, so the view is not left reading rows that Close takes away.
    MasterGrid()->SetDataSource(nullptr);
    FSatirlar->Close();
}

// Reports whatever the action throws, since an exception must not travel through Qt's event
// handling. The EAbort thrown after a refused question ends here too, before its action has
// written anything.
void TFStokMuadil::Calistir(const std::function<void()> &aAction)
{
    try {
        aAction();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}

// Notes the product, while the list waits for showEvent. FAnaStok may be null when the id is not
// found, so its uses test for that.
void TFStokMuadil::LoadEntity(int aId)
{
    FStokID = aId;
    FAnaStok = FStokService->GetById(aId);
}

// The first show settles the discount rate once. A caller that sets FKurumPointer has to keep that
// institution alive until then. With neither an institution nor program parameters,
// FKurumIndirimOrani keeps the value it had.
void TFStokMuadil::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    // From here on, a change of a filter reads the list again.
    FGosterildi = true;
    FMuadilGrupKodu = FAnaStok ? FAnaStok->MuadilKodu() : QString();
    FMuadilKoduLabel->setText(FMuadilGrupKodu);
    // The prescription's institution, else the program's default rate.
    if (const auto *kurum = reinterpret_cast<const TKurum *>(FKurumPointer))
        FKurumIndirimOrani = kurum->IlacKurumaIndirim();
    else if (const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri())
        FKurumIndirimOrani = p->KrmIndirim;
    Calistir([this] { ListeyiYukle(); });
    MasterGrid()->setFocus();
}

// Reads the list with the filters as they stand and rebuilds the rows, the summary and the
// details. Errors pass to the caller, which runs it inside Calistir.
void TFStokMuadil::ListeyiYukle()
{
    // No chosen form gives an id below 1, and the null pointer then passed means that the form
    // does not narrow the list.
    TStokFarmasotikForm *form = nullptr;
    if (const int id = FFarmasotikForm->GetSelectedItemId(); id > 0)
        form = FStokService->GetFarmasotikFormById(id);
    const TOwningList<TStokMuadilDto> liste =
        FStokService->GetStokMuadilList(FStokID, form, FStokMevcut->isChecked() ? mevtOlan : mevtHepsi,
                                        FKurumIndirimOrani, FOzet);
    // Kept for MuadilEkle, which writes this pair to both products when neither has a code. It is
    // therefore taken from the summary and not from the product.
    FMuadilGrupKodu = FOzet.MuadilKodu;
    FMuadilGrupNo = FOzet.MuadilGrupNo;
    // The stored code: a product without one is shown none until it joins a group.
    FMuadilKoduLabel->setText(FAnaStok ? FAnaStok->MuadilKodu() : QString());
    QList<QVariantList> satirlar;
    // The values stand in the order of kAlanlar, because the row source pairs them with the field
    // names by position.
    for (const auto &d : liste)
        satirlar.append({d->StokId, d->MuadilKodu, d->MuadilGrupNo, d->UrunAdi, d->IcAdedi, d->YakinMiad,
                         d->SatisFiyat, d->KamuIndOran, d->Bakiye, d->KurumunKarsiladigi, d->FiyatFarki,
                         d->StokEsdeger});
    FSatirlar->Open(std::make_unique<kalmora::ui::TMemoryRowSource>(kalmora::ui::TMemoryRowSource::FieldsNamed(kAlanlar), satirlar));
    if (MasterGrid()->DataSource() != FSatirlar)
        MasterGrid()->SetDataSource(FSatirlar);
    MasterGrid()->ApplyColumnProperties();
    // The focus goes to the last row, and an empty list sets none.
    if (FSatirlar->rowCount() > 0)
        MasterGrid()->setCurrentIndex(FSatirlar->index(FSatirlar->rowCount() - 1, colUrunAdi));
    // Both calls need the new rows: the average divides by their count. The details are refreshed
    // outright so that an empty list also clears the old barcode and date.
    OzetiGoster();
    OdakSatirBilgisi();
    // Choosing a filter is no change to be saved, so the modified mark is taken back after each
    // reading.
    InputControlManager()->SetModified(false);
}

// The price labels first go back to 0.00 ₺ and the names to empty, so nothing of the previous list
// remains. A pair is then filled only if the summary has a value, where "none" is kYok for the two
// cheapest prices but 0 for the dearest.
void TFStokMuadil::OzetiGoster()
{
    for (QLabel *l : {FEnUcuz, FEnPahali, FOrtFiyat, FEnUcuzEsdeger})
        l->setText(Tutar(0));
    for (QLabel *l : {FEnUcuzAdi, FEnPahaliAdi, FUcuzEsdegerAdi})
        l->clear();
    // Cuts a name to 35 characters, and gives an empty text for a null product.
    const auto ad = [](const TStok *aStok) { return aStok ? aStok->UrunAdi().left(35) : QString(); };
    // A double holds kYok exactly, so the plain comparison works as long as the service marks
    // "none" with the same number.
    if (FOzet.EnUcuzEsdegerFiyat != kYok) {
        FEnUcuzEsdeger->setText(Tutar(FOzet.EnUcuzEsdegerFiyat));
        FUcuzEsdegerAdi->setText(ad(FOzet.EnUcuzEsdeger));
    }
    if (FOzet.EnUcuzUrunFiyat != kYok) {
        FEnUcuz->setText(Tutar(FOzet.EnUcuzUrunFiyat));
        FEnUcuzAdi->setText(ad(FOzet.EnUcuzUrun));
    }
    if (FOzet.EnPahaliUrunFiyat != 0) {
        FEnPahali->setText(Tutar(FOzet.EnPahaliUrunFiyat));
        FEnPahaliAdi->setText(ad(FOzet.EnPahaliUrun));
    }
    FKKarsiladigi->setText(QStringLiteral("(Kr. Karşıladığı: ") + QString::number(FKKarsiladigiFiyat, 'f', 2) +
                           QStringLiteral(" ₺ )"));
    // The average is taken over the rows now listed, so the filters change it: a total of 100 over
    // 3 rows shows 33.33 ₺.
    FOrtFiyat->setText(Tutar(Tools::RoundDecimal(Tools::Divide(FOzet.ToplamSatisFiyat, FSatirlar->rowCount()), 2)));
}

// Returns -1 when the model is closed, nothing is focused or the index lies past the last row.
// Callers must test for it before they read a value.
int TFStokMuadil::OdakSatir() const
{
    const int row = MasterGrid()->currentIndex().row();
    return FSatirlar->Active() && row >= 0 && row < FSatirlar->rowCount() ? row : -1;
}

// Runs at each change of the focused row and after each reading of the list.
void TFStokMuadil::OdakSatirBilgisi()
{
    // Cleared first, so a row without a product or a sale price does not show the details of the
    // row before.
    FBarkod->clear();
    FDegTarihi->clear();
    const int row = OdakSatir();
    if (row < 0)
        return;
    TStok *stok = FStokService->GetById(FSatirlar->Value(row, colStokId).toInt());
    if (!stok)
        return;
    // A second barcode is joined to the first with a slash, and without one the first stands
    // alone.
    FBarkod->setText(stok->Barkod2().isEmpty() ? stok->Barkod1() : stok->Barkod1() + QStringLiteral(" / ") + stok->Barkod2());
    // The date is that of the sale price returned for the present moment, and it stays empty when
    // there is none.
    if (TStokFiyat *fiyat = FStokService->FiyatGetir(stok, sfytSatis, QDateTime::currentDateTime()))
        FDegTarihi->setText(fiyat->IslemTarihi().date().toString(QStringLiteral("dd.MM.yyyy")));
}

void TFStokMuadil::btnNewClick()
{
    Calistir([this] {
        // Checked before the selection window opens, so a user without the right does not pick a
        // product in vain.
        TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatDuzelt, TStokPencereleri::UrunTanimlari());
        // The selection window is opened by its name. Closing it without a choice ends the action
        // without a message.
        const auto secim = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFStokSec"), this);
        if (!secim || secim->Result() != FormResultCode::Ok || secim->SelectedItems().isEmpty())
            return;
        // Read again from storage, because the product's group decides all that follows and may
        // have changed since it was loaded.
        TStok *stok = FStokService->GetByIdRefreshed(secim->SelectedItems().first());
        if (!stok)
            return;
        // The test for an empty code matters when both codes are empty: two products without a
        // group are not yet equivalents and may be joined.
        if (!stok->MuadilKodu().isEmpty() && stok->MuadilKodu() == FMuadilGrupKodu) {
            Tools::MessageDialog(QStringLiteral("Uyarı"),
                                 QStringLiteral("Seçtiğiniz ürün [") + stok->UrunAdi() + QStringLiteral("] ") +
                                     (FAnaStok ? FAnaStok->UrunAdi() : QString()) +
                                     QStringLiteral("'e ait muadil ürün grubunda tanımlı!"));
            return;
        }
        MuadilEkle(stok);
    });
}

// Puts the screen's product and aStok under one group code. The group of the screen's product wins
// if it has one, else that of aStok, and if neither has one both get the pair kept from the
// summary. With anaKod empty and satirKodu "B", both end in B. With anaKod "A" and satirKodu "B",
// both go to A, and the answer yes asks the service to bring the rest of B along.
void TFStokMuadil::MuadilEkle(TStok *aStok)
{
    // A product of another group may bring its whole group along.
    bool tumGrubuAktar = false;
    const QString anaKod = FAnaStok ? FAnaStok->MuadilKodu() : QString();
    const QString satirKodu = aStok->MuadilKodu();
    const int satirGrupNo = aStok->MuadilGrupNo();
    if (!satirKodu.isEmpty() && satirKodu != anaKod) {
        const int cevap = Tools::YesNoCancelDialog(
            QString(), QStringLiteral("Seçtiğiniz [") + aStok->UrunAdi() + QStringLiteral("] adlı ürün,") +
                           QStringLiteral("\r\n") + QStringLiteral("Başka bir muadil grubunda tanımlı!") +
                           QStringLiteral("\r\n") + QStringLiteral("\r\n") +
                           QStringLiteral("Ürünün ait olduğu muadil grubuda aktarılsın mı?"));
        // Cancel, or any answer other than yes and no, leaves before the first update, so neither
        // product is changed.
        if (cevap != mrYes && cevap != mrNo)
            throw EAbort();
        tumGrubuAktar = cevap == mrYes;
    }
    // The else branch is reached just when the screen's product has no code and the picked one
    // has.
    if (!anaKod.isEmpty() || satirKodu.isEmpty()) {
        // The screen's product is written as well, since with no code on either side it would
        // otherwise stay outside the group it starts. Its own update does not ask for a group
        // transfer.
        FStokService->UpdateStokMuadil(FStokID, FMuadilGrupKodu, FMuadilGrupNo, false);
        FStokService->UpdateStokMuadil(aStok->Id(), FMuadilGrupKodu, FMuadilGrupNo, tumGrubuAktar);
    } else {
        // The screen's product joins the picked product's group.
        FStokService->UpdateStokMuadil(FStokID, satirKodu, satirGrupNo, false);
        FStokService->UpdateStokMuadil(aStok->Id(), satirKodu, satirGrupNo, tumGrubuAktar);
    }
    ListeyiYukle();
}

void TFStokMuadil::btnDeleteClick()
{
    Calistir([this] {
        const int row = OdakSatir();
        if (row < 0)
            return;
        // Read before the question is asked and the list is rebuilt, so the id is that of the row
        // focused when the action began.
        const int stokId = FSatirlar->Value(row, colStokId).toInt();
        // The screen's own product stays: the list shows it again.
        if (stokId != FStokID) {
            TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatDuzelt, TStokPencereleri::UrunTanimlari());
            if (!Tools::ConfirmationDialog(
                    QStringLiteral("Onay"),
                    QStringLiteral("Muadil hareket kaydı silinecektir! Silme işlemine devam etmek istiyor musunuz?"),
                    mbNo))
                throw EAbort();
            // An empty code and group number 0 take this one product out of the group. The product
            // itself stays, and false leaves the other members alone.
            FStokService->UpdateStokMuadil(stokId, QString(), 0, false);
        }
        ListeyiYukle();
    });
}

// Hands the focused product to the caller under "StokID". The value is set before SetModalResult,
// so it is in place when the modal run ends. Without a focused row the window stays open.
void TFStokMuadil::btnSelectClick()
{
    const int row = OdakSatir();
    if (row < 0)
        return;
    FFormResult->SetResult(FormResultCode::Ok);
    FFormResult->SetValue(QStringLiteral("StokID"), FSatirlar->Value(row, colStokId).toInt());
    SetModalResult(FormResultCode::Ok);
}

// Setting aKey to 0 marks the key as used. Enter picks a row only when the window was opened for a
// result and the focus is in the grid, so in the filter boxes it goes on to the base form, as
// other keys do.
void TFStokMuadil::HandleFormKey(int &aKey)
{
    if (aKey == Qt::Key_Escape) {
        aKey = 0;
        FFormResult->SetResult(FormResultCode::Cancel);
        SetModalResult(FormResultCode::Cancel);
        return;
    }
    if ((aKey == Qt::Key_Return || aKey == Qt::Key_Enter) && ReturnFormResult() && MasterGrid()->HasFocusWithin()) {
        aKey = 0;
        btnSelectClick();
        return;
    }
    TFRepoHareket::HandleFormKey(aKey);
}

// Writes the focused product into the shared context list for the linked actions. Without a row or
// with an id below 1 it returns false and leaves the context as it was, so callers have to look at
// the result.
bool TFStokMuadil::PublishContext()
{
    const int row = OdakSatir();
    const int stokId = row >= 0 ? FSatirlar->Value(row, colStokId).toInt() : 0;
    if (stokId < 1)
        return false;
    const TStok *stok = FStokService->GetById(stokId);
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveStokID"), QString::number(stokId));
    // The barcode comes from the entity because the rows have no such field, and it is emptied
    // when the product is not found, so that no earlier product's barcode stays beside the new id.
    context.SetValue(QStringLiteral("StokBarkod"), stok ? stok->Barkod1() : QString());
    context.SetValue(QStringLiteral("StokAdi"), FSatirlar->Value(row, colUrunAdi).toString());
    return true;
}
