/*
 * Lets the user tie an unknown barcode and product name to a product and yields that product's id.
 * SelectStok explains the case, hands both texts over with SetGelen and runs the dialog; the first
 * showEvent reads the whole product list into the grid. Typing a name moves the focused row, and
 * that row is what btnEslestirClick matches by storing the barcode in an additional slot.
 * btnYeniClick opens the product card with both texts instead. Both handlers set stokId before
 * accept, so an accepted dialog has an id.
 */
#include "select/FEFaturaStokSec.h"

#include "common/ToolsDialogs.h"
#include "data/Stok.h"
#include "stock/StokService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoKart.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/TurkishKeyFilter.h"
#include "ui/WindowRegistry.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;

namespace {

// Used both for the registry check and for opening the card, so the two cannot name different
// windows.
const QString StokKart = QStringLiteral("TFStok");

// Rows read once from the product list.
class TSatirKaynagi : public kalmora::ui::IGridRowSource {
public:
    TSatirKaynagi(QList<kalmora::ui::TGridField> aFields, QList<QVariantList> aRows)
        : FFields(std::move(aFields)), FRows(std::move(aRows))
    {
    }
    QList<kalmora::ui::TGridField> Fields() const override { return FFields; }
    // Only rewinds to the first row; the rows are those given at construction and are not read
    // from the database again.
    void Reopen(int) override { FFetched = 0; }
    // Hands out the next aCount rows at most: 25 rows asked for in tens come as 10, 10 and 5. Past
    // the end mid returns an empty list and FFetched stays where it is.
    QList<QVariantList> Fetch(int aCount) override
    {
        const QList<QVariantList> part = FRows.mid(FFetched, aCount);
        FFetched += int(part.size());
        return part;
    }
    bool AtEnd() const override { return FFetched >= FRows.size(); }

private:
    QList<kalmora::ui::TGridField> FFields;
    QList<QVariantList> FRows;
    int FFetched = 0;
};

} // namespace

TFEFaturaStokSec::TFEFaturaStokSec(QWidget *aOwner)
    : QDialog(aOwner), stokService(std::make_unique<TStokService>()), FModel(std::make_unique<TGridModel>())
{
    setWindowTitle(QStringLiteral("Ürün Seçimi"));
    auto *layout = new QVBoxLayout(this);
    auto *ust = new QFormLayout;
    LblGelenBarkod = new QLabel(this);
    LblGelenBarkod->setObjectName(QStringLiteral("LblGelenBarkod"));
    LblGelenUrunAdi = new QLabel(this);
    LblGelenUrunAdi->setObjectName(QStringLiteral("LblGelenUrunAdi"));
    ust->addRow(QStringLiteral("Gelen Depo Barkodu"), LblGelenBarkod);
    ust->addRow(QStringLiteral("Gelen Ürün Adı"), LblGelenUrunAdi);
    layout->addLayout(ust);
    FGrid = new TNorvik_cxGrid(this);
    FGrid->setObjectName(QStringLiteral("Grid"));
    FGrid->SetDataSource(FModel.get());
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(FGrid, 1);
    FedtUrunAdi = new TNorvik_cxTextEdit(this);
    FedtUrunAdi->setObjectName(QStringLiteral("edtUrunAdi"));
    layout->addWidget(FedtUrunAdi);
    auto *bar = new QToolBar(this);
    FbtnYeni = bar->addAction(QStringLiteral("Yeni"));
    FbtnYeni->setObjectName(QStringLiteral("btnYeni"));
    FbtnEslestir = bar->addAction(QStringLiteral("Eşleştir"));
    FbtnEslestir->setObjectName(QStringLiteral("btnEslestir"));
    layout->addWidget(bar);
    new TTurkishKeyFilter(this);

    // Wraps a click handler so that whatever it throws is shown and does not leave the slot, since
    // exceptions must not pass through Qt's signal delivery.
    const auto guarded = [this](void (TFEFaturaStokSec::*aHandler)()) {
        return [this, aHandler] {
            try {
                (this->*aHandler)();
            } catch (...) {
                kalmora::ui::ShowHandlerException();
            }
        };
    };
    connect(FbtnYeni, &QAction::triggered, this, guarded(&TFEFaturaStokSec::btnYeniClick));
    connect(FbtnEslestir, &QAction::triggered, this, guarded(&TFEFaturaStokSec::btnEslestirClick));
    connect(FedtUrunAdi, &QLineEdit::textChanged, this, [this] { edtUrunAdiChange(); });
    FedtUrunAdi->installEventFilter(this);
    FGrid->installEventFilter(this);
    // A click picks the row itself, so the typed name is cleared. isChange is off meanwhile, which
    // keeps edtUrunAdiChange from searching and moving the focus off the clicked row.
    connect(FGrid, &QAbstractItemView::clicked, this, [this] {
        isChange = false;
        FedtUrunAdi->clear();
        isChange = true;
    });
    resize(700, 520);
}

TFEFaturaStokSec::~TFEFaturaStokSec()
{
    // The grid holds a plain pointer to FModel. Members are destroyed before the base class
    // deletes the child widgets, so without this line the grid would outlive its model.
    delete FGrid;
}

void TFEFaturaStokSec::SetGelen(const QString &aBarkod, const QString &aUrunAdi)
{
    FBarkod = aBarkod;
    FUrunAdi = aUrunAdi;
    LblGelenBarkod->setText(aBarkod);
    LblGelenUrunAdi->setText(aUrunAdi);
}

int TFEFaturaStokSec::SelectStok(const QString &aBarkod, const QString &aUrunAdi)
{
    Tools::MessageDialog(QStringLiteral("Uyarı"),
                         aBarkod + QStringLiteral(" barkod numaralı ") + aUrunAdi + QStringLiteral(" ürünü bulunamadı.")
                             + QStringLiteral("\r\n\r\n")
                             + QStringLiteral("Ürünü ismine göre arayarak bu ürün varsa Eşleştir butonuna basarak "
                                              "birleştiriniz.")
                             + QStringLiteral("\r\n") + QStringLiteral("Yoksa Yeni butonuna basarak ürünü tanımlayınız."));
    TFEFaturaStokSec window;
    window.SetGelen(aBarkod, aUrunAdi);
    // The id is read only after acceptance: stokId may be 0 after a product card closed without a
    // product, and the caller still gets -1.
    return window.exec() == QDialog::Accepted ? window.StokId() : -1;
}

void TFEFaturaStokSec::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    // A show event also comes when the window is shown again; the list is loaded and stokId reset
    // only the first time.
    if (FShown)
        return;
    FShown = true;
    isChange = true;
    stokId = -1;
    try {
        QList<QVariantList> rows;
        for (const kalmora::orm::ResultRow &r : stokService->GetStokList())
            rows << QVariantList{r.Value(QStringLiteral("ID")), r.Value(QStringLiteral("BARKOD")),
                                 r.Value(QStringLiteral("URUNADI"))};
        FModel->Columns() = {TGridColumn::Of(QStringLiteral("Id"), QStringLiteral("Id")),
                             TGridColumn::Of(QStringLiteral("Barkod"), QStringLiteral("Barkod")),
                             TGridColumn::Of(QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı"))};
        FModel->Open(std::make_unique<TSatirKaynagi>(
            QList<kalmora::ui::TGridField>{{QStringLiteral("Id")}, {QStringLiteral("Barkod")}, {QStringLiteral("UrunAdi")}},
            rows));
        // The name search and Git see only rows already in the model, so all of them are fetched
        // at once.
        FModel->LoadAll();
        FGrid->setColumnHidden(0, true);
        FGrid->setColumnHidden(1, true);
        Git(0);
    } catch (...) {
        // If the list could not be read, no row is focused, FocusedId gives -1 and matching does
        // nothing.
        kalmora::ui::ShowHandlerException();
    }
    FedtUrunAdi->setFocus();
}

int TFEFaturaStokSec::FocusedId() const
{
    const int row = FGrid->currentIndex().row();
    return row < 0 ? -1 : FModel->FieldValue(row, QStringLiteral("Id")).toInt();
}

void TFEFaturaStokSec::Git(int aRow)
{
    // Also keeps clamp valid: for an empty list its upper bound would be -1, below the lower one.
    if (FModel->rowCount() == 0)
        return;
    // Rows outside the list stop at its ends: among 40 rows, 35 + 10 lands on 39 and 3 - 10 on 0.
    // The index below uses column 2, UrunAdi, the only visible one.
    aRow = std::clamp(aRow, 0, FModel->rowCount() - 1);
    FGrid->setCurrentIndex(FModel->index(aRow, 2));
}

void TFEFaturaStokSec::edtUrunAdiChange()
{
    // An emptied box keeps the focused row, as does a text no name starts with. Otherwise the
    // first match in list order wins, with upper and lower case kept apart.
    if (!isChange || FedtUrunAdi->text().isEmpty())
        return;
    const QString text = FedtUrunAdi->text();
    for (int r = 0; r < FModel->rowCount(); ++r)
        if (FModel->FieldValue(r, QStringLiteral("UrunAdi")).toString().startsWith(text)) {
            Git(r);
            return;
        }
}

bool TFEFaturaStokSec::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aEvent->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(aEvent);
        const int row = FGrid->currentIndex().row();
        if (aWatched == FedtUrunAdi) {
            // These keys move through the list while the cursor stays in the name box. With no
            // focused row, row is -1 and Down goes to row 0.
            const int step = key->key() == Qt::Key_PageUp ? -10 : key->key() == Qt::Key_PageDown ? 10
                           : key->key() == Qt::Key_Up     ? -1  : key->key() == Qt::Key_Down     ? 1 : 0;
            if (step != 0) {
                Git(row + step);
                return true;
            }
        } else if (aWatched == FGrid && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            // Typing in the list goes on with the name search.
            FedtUrunAdi->setFocus();
            // setText signals textChanged, so edtUrunAdiChange searches with the longer text at
            // once. Enter and other unprintable keys do not get here and go on to the grid.
            FedtUrunAdi->setText(FedtUrunAdi->text() + TTurkishKeyFilter::ConvertTypedText(FedtUrunAdi, key->text(), false));
            FedtUrunAdi->setCursorPosition(int(FedtUrunAdi->text().size()));
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

QString TFEFaturaStokSec::DoluBarkodSorusu(const QString &aEski, const QString &aYeni)
{
    return QStringLiteral("Ürünün ek barkod alanlarının hepsi dolu.\r\n10. barkod (") + aEski
        + QStringLiteral(") silinip yerine ") + aYeni + QStringLiteral(" yazılsın mı?");
}

int TFEFaturaStokSec::EkBarkodYaz(TStok *aStok, const QString &aBarkod)
{
    // Getter and setter of each additional barcode in slot order, which decides the free slot that
    // is taken first.
    const QList<std::pair<const QString &(TStok::*)() const, void (TStok::*)(const QString &)>> alanlar = {
        {&TStok::Barkod2, &TStok::SetBarkod2}, {&TStok::Barkod3, &TStok::SetBarkod3},
        {&TStok::Barkod4, &TStok::SetBarkod4}, {&TStok::Barkod5, &TStok::SetBarkod5},
        {&TStok::Barkod6, &TStok::SetBarkod6}, {&TStok::Barkod7, &TStok::SetBarkod7},
        {&TStok::Barkod8, &TStok::SetBarkod8}, {&TStok::Barkod9, &TStok::SetBarkod9},
        {&TStok::Barkod10, &TStok::SetBarkod10}};
    for (int i = 0; i < alanlar.size(); ++i)
        if ((aStok->*alanlar[i].first)().trimmed().isEmpty()) {
            (aStok->*alanlar[i].second)(aBarkod);
            // Index 0 is Barkod2, hence + 2: with Barkod2 and Barkod3 taken and Barkod4 blank, i
            // is 2 and the result 4. A slot holding only spaces counts as free.
            return i + 2;
        }
    return 0;
}

void TFEFaturaStokSec::btnEslestirClick()
{
    const int id = FocusedId();
    if (id < 1)
        return;
    const QString urunAdi = FModel->FieldValue(FGrid->currentIndex().row(), QStringLiteral("UrunAdi")).toString();
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("[") + urunAdi
                                       + QStringLiteral("] ürünü ile eşleşme yapılacaktır. Onaylıyor musunuz?"),
                                   mbNo))
        return;
    TStok *stok = stokService->GetByIdRefreshed(id);
    if (!stok)
        return;
    // EkBarkodYaz changes only the object; the database follows with Save below. When all slots
    // are full and the user says No, neither changes and the window stays open.
    if (EkBarkodYaz(stok, FBarkod) == 0) {
        // Every slot holds a code: one is given up only when the user says so.
        if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), DoluBarkodSorusu(stok->Barkod10(), FBarkod), mbNo))
            return;
        stok->SetBarkod10(FBarkod);
    }
    stokService->Save(stok);
    // Reached only if Save did not throw; otherwise the wrapper around this handler shows the
    // error and the window stays open.
    stokId = stok->Id();
    accept();
}

void TFEFaturaStokSec::btnYeniClick()
{
    if (!TWindowRegistry::Instance().IsRegistered(StokKart)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(StokKart));
        return;
    }
    const std::shared_ptr<TFormResult> result = TFRepoKart::Execute(
        StokKart, nullptr, 0, true, true,
        {{QStringLiteral("Kod"), FBarkod}, {QStringLiteral("Ad"), FUrunAdi}, {QStringLiteral("isFiyat"), false}});
    // No result, or one without EntityId, counts as 0 and leaves the window open, so the user can
    // still match a product or try again.
    stokId = result ? result->GetValue(QStringLiteral("EntityId"), 0).toInt() : 0;
    if (stokId > 0)
        accept();
}
