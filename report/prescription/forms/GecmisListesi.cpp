/*
 * Gives the history windows a common frame: a subclass supplies the rows, caption and card name
 * through virtual methods, and this class loads, paints and prints them. The first show sets the
 * period and calls Listele, which asks Oku for the rows, keeps them in FSatirlar and opens the
 * model on them. Printing starts from those kept rows, not from a new query. The product menu is
 * optional; a subclass adds it with UrunMenusuEkle and may then extend it with HareketYeriEkle, in
 * that order.
 */
#include "report/prescription/forms/GecmisListesi.h"

#include "common/BStringList.h"
#include "db/connection/DBConnection.h"
#include "data/Stok.h"
#include "report/RaporSorgusu.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "stock/StokService.h"
#include "report/forms/FRaporOnizleme.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>

using kalmora::ui::TGridModel;

// Hides the inherited bar buttons except btnClose, and must do so before adding its own tools, or
// the loop would hide them too. Nothing is loaded here: Oku, Baslik and KartAdi are pure virtual
// and can't be reached from a base constructor, so that waits for showEvent.
TFGecmisListesi::TFGecmisListesi(QWidget *aOwner) : TFRepoHareket(aOwner), FModel(new TGridModel(this))
{
    for (QAction *a : BarManager()->actions())
        if (a->objectName() != QLatin1String("btnClose"))
            a->setVisible(false);
    tsFisBilgileri()->parentWidget()->parentWidget()->hide();
    tsAltToplamlar()->parentWidget()->parentWidget()->hide();
    const auto tarih = [this](const QString &aEtiket, const char *aAd) {
        BarManager()->addWidget(new QLabel(aEtiket, this));
        auto *d = new TNorvik_cxDateEdit(this);
        d->setObjectName(QLatin1String(aAd));
        BarManager()->addWidget(d);
        connect(d, &QLineEdit::editingFinished, this, [this] { RunUserAction([this] { Listele(); }, this); });
        return d;
    };
    deBaslangicTarihi = tarih(QStringLiteral("Başlangıç Tarihi"), "deBaslangicTarihi");
    deBitisTarihi = tarih(QStringLiteral("Bitiş Tarihi"), "deBitisTarihi");
    btnYazdir = BarManager()->addAction(QStringLiteral("Yazdır"));
    btnYazdir->setObjectName(QStringLiteral("btnYazdir"));
    connect(btnYazdir, &QAction::triggered, this, [this] { RunUserAction([this] { btnPrintClick(); }, this); });
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid());
    MasterGrid()->SetDataOptions(false, false, false, false);
    // Rows marked OldData get a blue background and white text; for other rows false keeps the
    // normal colours.
    MasterGrid()->OnCustomDrawCell = [this](int aRow, QColor &aArka, QColor &aYazi) {
        if (!FModel->FieldValue(aRow, QStringLiteral("OldData")).toBool())
            return false;
        aArka = QColor(159, 189, 223);
        aYazi = Qt::white;
        return true;
    };
    resize(800, 500);
}

// The model is a child of the window, as the grid is, so the grid lets go of it before the base
// classes delete them.
TFGecmisListesi::~TFGecmisListesi()
{
    MasterGrid()->SetDataSource(nullptr);
}

// Created on first use and then kept, so a window that never translates a product id doesn't build
// the service.
TStokService &TFGecmisListesi::StokService()
{
    if (!FStokService)
        FStokService = std::make_unique<TStokService>();
    return *FStokService;
}

// The two field names are what SatirinUrunu and PublishContext read later; until this has run,
// both report no product. Meant to be called once, since it makes a new menu.
void TFGecmisListesi::UrunMenusuEkle(const QString &aStokIdAlani, const QString &aBarkodAlani)
{
    FStokIdAlani = aStokIdAlani;
    FBarkodAlani = aBarkodAlani;
    popStok = new kalmora::ui::TNorvik_cxPopupMenu(this);
    popStok->setObjectName(QStringLiteral("popStok"));
    StokRaporKontrolleri::UrunMenusu(popStok, [this] {
        // Stays false unless PublishContext runs through and finds a product, so a menu command
        // learns that there is none to work on.
        bool var = false;
        RunUserAction([&] { var = PublishContext(); }, this);
        return var;
    });
    MasterGrid()->PopupMenu = popStok;
    if (QAction *detay = Button(QStringLiteral("btnDetail"))) {
        detay->setMenu(popStok);
        // The constructor hid this button with the others; it comes back now that it has a menu.
        detay->setVisible(true);
    }
}

// Needs popStok, so UrunMenusuEkle has to run first.
void TFGecmisListesi::HareketYeriEkle(const QString &aHareketIdAlani)
{
    actHareketYeri = new QAction(QStringLiteral("Hareketin Yerini Göster"), this);
    actHareketYeri->setObjectName(QStringLiteral("actHareketYeri"));
    popStok->addSeparator();
    popStok->addAction(actHareketYeri);
    // Gives the movement id of the focused row, or 0 when the list is closed or no row has the
    // focus. The menu check and the command share it, and the row is looked up at the time of the
    // call.
    const auto hareket = [this, aHareketIdAlani] {
        const int row = MasterGrid()->currentIndex().row();
        return FModel->Active() && row >= 0 && row < FModel->rowCount() ? FModel->FieldValue(row, aHareketIdAlani).toInt() : 0;
    };
    // Wraps the handler that is already set instead of replacing it, so the product commands keep
    // their own preparation. Its answer is passed on unchanged; this step just enables or disables
    // the added command.
    auto onceki = popStok->BeforePopup;
    popStok->BeforePopup = [this, onceki, hareket](QObject *aSender) {
        const bool r = onceki ? onceki(aSender) : true;
        actHareketYeri->setEnabled(StokRaporKontrolleri::BelgeAcilabilir() && hareket() > 0);
        return r;
    };
    connect(actHareketYeri, &QAction::triggered, this, [this, hareket] {
        RunUserAction(
            [this, hareket] {
                kalmora::orm::Connection *c = TDBConnection::GetInstance().Connection();
                if (c)
                    StokRaporKontrolleri::HareketinYeriniGoster(this, *c, hareket(), true);
            },
            this);
    });
}

// Turns a grid row into a product id of this program. A normal row with id 57 gives 57; with
// OldData set, 57 is looked up through GetStokByFBID and the found product's own id is returned,
// or 0 if there is none. Ids below 1 count as no product, and a list without an OldData column is
// treated as holding normal rows.
int TFGecmisListesi::SatirinUrunu(int aRow)
{
    if (FStokIdAlani.isEmpty() || !FModel->Active() || aRow < 0 || aRow >= FModel->rowCount())
        return 0;
    const int id = FModel->FieldValue(aRow, FStokIdAlani).toInt();
    if (id < 1)
        return 0;
    // An earlier program's row names its product by the id it had there.
    if (FModel->FindColumn(QStringLiteral("OldData")) >= 0 && FModel->FieldValue(aRow, QStringLiteral("OldData")).toBool()) {
        const TStok *s = StokService().GetStokByFBID(id);
        return s ? s->Id() : 0;
    }
    return id;
}

bool TFGecmisListesi::PublishContext()
{
    const int row = MasterGrid()->currentIndex().row();
    const int stok = SatirinUrunu(row);
    if (stok < 1)
        return false;
    // Reached with a product in hand, so a row without one leaves the previous values in the
    // shared context. Both values are written together and describe the same row.
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveStokID"), QString::number(stok));
    context.SetValue(QStringLiteral("StokBarkod"), FModel->FieldValue(row, FBarkodAlani).toString());
    return true;
}

void TFGecmisListesi::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    // Later shows stop here, so hiding and reopening the window keeps the dates the user chose.
    if (FGosterildi)
        return;
    FGosterildi = true;
    setWindowTitle(Baslik());
    const QDate bugun = QDate::currentDate();
    // The dates must be set before Listele reads them. On 17 May the period becomes 1 May to 17
    // May.
    deBaslangicTarihi->SetDate(QDate(bugun.year(), bugun.month(), 1));
    deBitisTarihi->SetDate(bugun);
    RunUserAction([this] { Listele(); }, this);
    // Comes last so that filling the dates doesn't count as a change by the user.
    InputControlManager()->SetModified(false);
}

// Reads the period again and rebuilds the columns from the fields Oku returned, so a subclass may
// return different fields from one call to the next. A field missing from Basliklar is captioned
// with its own name, and those in Gizliler stay in the model for lookups such as the product id.
void TFGecmisListesi::Listele()
{
    FSatirlar = Oku(deBaslangicTarihi->Date(), deBitisTarihi->Date());
    QStringList alanlar;
    for (const TRaporVeriAlani &a : FSatirlar.Alanlar)
        alanlar << a.Adi;
    FModel->Open(std::make_unique<kalmora::ui::TFixedRowSource>(alanlar, FSatirlar.Satirlar));
    for (int i = 0; i < alanlar.size(); ++i) {
        kalmora::ui::TGridColumn &c = FModel->Column(i);
        c.Caption = Basliklar.value(alanlar.at(i), alanlar.at(i));
        c.Visible = !Gizliler.contains(alanlar.at(i));
        c.ReadOnly = true;
    }
    // The grid is attached after the first load, when the columns are known. Later loads keep the
    // same model and just have the column settings applied again.
    if (MasterGrid()->DataSource() != FModel) {
        MasterGrid()->SetDataSource(FModel);
        MasterGrid()->SetDataOptions(false, false, false, false);
    } else {
        MasterGrid()->ApplyColumnProperties();
    }
    for (int c = 0; c < FModel->columnCount(); ++c)
        MasterGrid()->setColumnHidden(c, !FModel->Column(c).Visible);
}

void TFGecmisListesi::btnPrintClick()
{
    TRaporVeriSeti satirlar = YazdirilacakSatirlar();
    if (!Yazdirilir || satirlar.Satirlar.isEmpty())
        return;
    // Renames the local copy to the section name passed below, so the design finds its rows;
    // FSatirlar keeps its own name. metaObject is virtual, so the class name passed on is the
    // subclass's, which keeps the windows' designs apart.
    satirlar.Adi = RaporSorgusu::KRaporHareketleri;
    TFRaporOnizleme::Execute(nullptr, QString::fromLatin1(metaObject()->className()), QStringLiteral("Varsayılan"),
                             {satirlar}, {RaporSorgusu::KRaporHareketleri}, {QStringLiteral("AskForTasarimAdi"), true},
                             nullptr, nullptr, KartAdi());
}

// Hides the toolbar actions that hold the widgets, because a widget placed in a QToolBar is shown
// and hidden through its action. Any label in the bar goes too. The date edits still exist, and
// Listele goes on passing their dates to Oku.
void TFGecmisListesi::DonemsizListe()
{
    for (QAction *a : BarManager()->actions())
        if (QWidget *w = BarManager()->widgetForAction(a); w == deBaslangicTarihi || w == deBitisTarihi || (w && w->inherits("QLabel")))
            a->setVisible(false);
}
