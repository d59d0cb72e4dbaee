/*
 * Shows a caller's label set as an editable table and hands the edited set to the report preview.
 * The set stays with the opener: Etiket() turns the pointer property into an object, and the
 * methods here read and write its lines in place. The first show has the service's texts fetched
 * into the set and then fills the table. From then on an edited cell goes straight into its line,
 * while bulk ticking changes the lines first and rebuilds the table from them. Printing therefore
 * reads the set and not the table.
 */
#include "druginfo/forms/FUrunTarif.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "data/RaporDto.h"
#include "db/SeriBilgileriRaporu.h"
#include "druginfo/VademecumIsleri.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "report/RaporSorgusu.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QTableWidget>
#include <QToolBar>

namespace {

// Column numbers of the table. The header labels in the constructor follow this order, Duzelt
// compares against sUrunAdi, and sSayi has to stay last because it gives the column count, here 9.
enum TSutun { sSecili, sUrunAdi, sPeriyotTekrar, sPeriyot, sTekrar, sDoz, sAciklama, sUyari, sIlacZamani, sSayi };

} // namespace

TFUrunTarif::TFUrunTarif(QWidget *aOwner) : TFRepoHareket(aOwner)
{
    setWindowTitle(QStringLiteral("Tarif Düzenle"));
    resize(1100, 600);
    // Hides the inherited commands except close and print. The buttons added further down come
    // after this loop, so it does not hide them.
    for (QAction *a : BarManager()->actions())
        if (a->objectName() != QLatin1String("btnClose") && a->objectName() != QLatin1String("btnPrint"))
            a->setVisible(false);
    if (QAction *liste = Button(QStringLiteral("btnPrint"))) {
        liste->setVisible(true);
        liste->setText(QStringLiteral("Liste"));
    }
    if (QAction *duzelt = Button(QStringLiteral("btnEdit"))) {
        // Adding an action that the toolbar already holds moves it to the end. The loop above has
        // hidden it, so it must also be made visible again.
        BarManager()->addAction(duzelt);
        duzelt->setVisible(true);
        duzelt->setToolTip(QStringLiteral("Düzelt (F3)"));
        duzelt->setShortcut(Qt::Key_F3);
        duzelt->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // With this shortcut context F3 works only inside a widget that holds the action. Adding
        // it to the form itself makes the key work while the table has the focus, not just the
        // toolbar.
        addAction(duzelt);
        connect(duzelt, &QAction::triggered, this, &TFUrunTarif::Duzelt);
    }
    connect(AddButton(QStringLiteral("btnHepsi"), QStringLiteral("Hepsi")), &QAction::triggered, this, [this] { HepsiniSec(true); });
    connect(AddButton(QStringLiteral("btnKaldir"), QStringLiteral("Kaldır")), &QAction::triggered, this, [this] { HepsiniSec(false); });
    tsFisBilgileri()->hide();
    tsAltToplamlar()->hide();
    MasterGrid()->hide();
    // The inherited grid is hidden but its parent's layout is still used: the notice and the new
    // table take the grid's place.
    QWidget *alan = MasterGrid()->parentWidget();
    auto *bant = new QLabel(QStringLiteral("Listelenen Bilgiler Vademecum Tarafından Sağlanmaktadır."), alan);
    bant->setStyleSheet(QStringLiteral("font-weight:bold;color:#ca401e;padding:6px"));
    alan->layout()->addWidget(bant);
    FTablo = new QTableWidget(0, sSayi, alan);
    FTablo->setObjectName(QStringLiteral("MasterGridView"));
    FTablo->setHorizontalHeaderLabels({QString(), QStringLiteral("Ürün Adı"), QStringLiteral("Periyot Tekrar"), QStringLiteral("Periyot"),
                                       QStringLiteral("Tekrar"), QStringLiteral("Doz"), QStringLiteral("Açıklama"), QStringLiteral("Uyarı"),
                                       QStringLiteral("Kullanım Zamanı")});
    FTablo->horizontalHeader()->setSectionResizeMode(sAciklama, QHeaderView::Stretch);
    alan->layout()->addWidget(FTablo);
    // cellChanged reports typed text and toggled ticks alike, so this one connection covers all
    // the editing. It also fires when code sets an item, which is why Doldur raises a flag.
    connect(FTablo, &QTableWidget::cellChanged, this, [this](int r, int c) { SatiraYaz(r, c); });
}

void TFUrunTarif::showEvent(QShowEvent *aEvent)
{
    // The work waits for the first show because the pointer, language and phone number are
    // properties, which can only be set once the constructor has finished. Later shows, such as
    // after minimizing, keep the user's edits.
    TFRepoHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    // Set before the service is called, so another show event arriving during the fetch or a
    // message box does not start a second fetch.
    FGosterildi = true;
    if (TTarifEtiketiDto *e = Etiket()) {
        QStringList uyarilar;
        try {
            FDizi = VademecumIsleri::TarifEtiketleriniAl(*e, FLanguage, uyarilar);
        } catch (const Exception &x) {
            Tools::MessageDialog(QStringLiteral("Vademecum "), x.Message());
        } catch (const std::exception &x) {
            // Whatever the service's failure, the lines stay as the caller gave them.
            Tools::MessageDialog(QStringLiteral("Vademecum "), QString::fromUtf8(x.what()));
        }
        // The list is declared outside the try block, so warnings collected before a failure are
        // still shown.
        for (const QString &u : uyarilar) {
            TNotification n;
            n.Title = QStringLiteral("Vademecum Uyarı");
            n.Text = u;
            n.Rgb = TNotification::WarningRgb;
            Tools::Interaction().Notify(n);
        }
    }
    // Runs after a failed fetch too, and without a label set, where it leaves an empty table.
    Doldur();
}

void TFUrunTarif::Doldur()
{
    // Each setItem below emits cellChanged. Without the flag SatiraYaz would write the displayed
    // text back into the lines while the table is still being built.
    FDolduruluyor = true;
    FTablo->setRowCount(0);
    if (const TTarifEtiketiDto *e = Etiket()) {
        const QLocale tr(QLocale::Turkish, QLocale::Turkey);
        for (int r = 0; r < int(e->IlacList.size()); ++r) {
            // Table row r shows IlacList[r], and SatiraYaz uses the same index on the way back.
            // Sorting the table or inserting rows elsewhere would send edits to the wrong drug.
            const TTarifEtiketiIlacDto &i = e->IlacList[size_t(r)];
            FTablo->insertRow(r);
            auto *secili = new QTableWidgetItem;
            // The flags leave out editing, so this cell can only be ticked. The product name below
            // is read-only in the same way, while the other cells keep the default editable flags.
            secili->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            secili->setCheckState(i.Selected ? Qt::Checked : Qt::Unchecked);
            FTablo->setItem(r, sSecili, secili);
            auto *ad = new QTableWidgetItem(i.UrunAdi);
            ad->setFlags(Qt::ItemIsEnabled);
            FTablo->setItem(r, sUrunAdi, ad);
            FTablo->setItem(r, sPeriyotTekrar, new QTableWidgetItem(tr.toString(i.PeriyotTekrar)));
            FTablo->setItem(r, sPeriyot, new QTableWidgetItem(i.Periyot));
            FTablo->setItem(r, sTekrar, new QTableWidgetItem(tr.toString(i.Tekrar)));
            FTablo->setItem(r, sDoz, new QTableWidgetItem(tr.toString(i.Doz)));
            FTablo->setItem(r, sAciklama, new QTableWidgetItem(i.Aciklama));
            FTablo->setItem(r, sUyari, new QTableWidgetItem(i.Uyari));
            FTablo->setItem(r, sIlacZamani, new QTableWidgetItem(i.IlacZamani));
        }
    }
    FDolduruluyor = false;
}

// An edited cell goes into its line at once, so the print shows it.
void TFUrunTarif::SatiraYaz(int aSatir, int aSutun)
{
    TTarifEtiketiDto *e = Etiket();
    // Leaves the lines alone while Doldur is filling, when there is no label set, and when the row
    // has no line behind it.
    if (FDolduruluyor || !e || aSatir < 0 || aSatir >= int(e->IlacList.size()))
        return;
    TTarifEtiketiIlacDto &i = e->IlacList[size_t(aSatir)];
    const QTableWidgetItem *h = FTablo->item(aSatir, aSutun);
    if (!h)
        return;
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // Reads a number by Turkish rules, matching how Doldur writes it: "0,5" gives 0.5 and "1.500"
    // gives 1500, because the point separates thousands. Text that is no number returns the old
    // value, so the line keeps what it had.
    auto sayi = [&](double aEski) {
        bool ok = false;
        const double d = tr.toDouble(h->text(), &ok);
        return ok ? d : aEski;
    };
    switch (aSutun) {
    case sSecili: i.Selected = h->checkState() == Qt::Checked; break;
    case sPeriyotTekrar: i.PeriyotTekrar = sayi(i.PeriyotTekrar); break;
    case sPeriyot: i.Periyot = h->text(); break;
    case sTekrar: i.Tekrar = sayi(i.Tekrar); break;
    case sDoz: i.Doz = sayi(i.Doz); break;
    case sAciklama: i.Aciklama = h->text(); break;
    case sUyari: i.Uyari = h->text(); break;
    case sIlacZamani: i.IlacZamani = h->text(); break;
    default: break;
    }
}

// "Düzelt": the focused line's cell opens for typing; on the product name
// or the tick, its usage text.
void TFUrunTarif::Duzelt()
{
    // Without a current cell, row and column are both -1. The row then becomes the first one, and
    // the column test below also catches -1 and picks the usage text. An empty table has nothing
    // to open.
    int satir = FTablo->currentRow();
    if (satir < 0) {
        if (FTablo->rowCount() == 0)
            return;
        satir = 0;
    }
    int sutun = FTablo->currentColumn();
    if (sutun <= sUrunAdi)
        sutun = sAciklama;
    FTablo->setCurrentCell(satir, sutun);
    FTablo->setFocus();
    FTablo->editItem(FTablo->item(satir, sutun));
}

void TFUrunTarif::HepsiniSec(bool aSecili)
{
    // Changes the lines and then redraws, rather than ticking the cells, so that the set and the
    // table agree after one pass.
    if (TTarifEtiketiDto *e = Etiket())
        for (TTarifEtiketiIlacDto &i : e->IlacList)
            i.Selected = aSecili;
    Doldur();
}

void TFUrunTarif::btnPrintClick()
{
    TFRepoHareket::btnPrintClick();
    const TTarifEtiketiDto *e = Etiket();
    if (!e)
        return;
    // A pending cell edit goes into its line first: leaving the cell
    // commits its editor.
    const QModelIndex odak = FTablo->currentIndex();
    FTablo->setCurrentIndex(QModelIndex());
    FTablo->setCurrentIndex(odak);
    // The preview gets the address of this local list through "DatasetsPointer". The list must
    // outlive the preview's use of it, so it has to stay in this function's scope until Execute
    // returns.
    QList<TRaporVeriSeti> veri = VademecumIsleri::TarifVeriSetleri(*e);
    TAppManager &app = TAppManager::GetInstance();
    veri << RaporSorgusu::ParametreVeriSeti(QStringLiteral("Eczane Parametreleri"), TEczaneParametreleri::ParametreClass(),
                                            app.EczaneParametreleri())
         << RaporSorgusu::ParametreVeriSeti(QStringLiteral("Program Parametreleri"), TProgramParametreleri::ParametreClass(),
                                            app.ProgramParametreleri());
    const TFormParameters p{{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFUrunTarif")},
                            {QStringLiteral("RaporTasarimAdi"), QStringLiteral("Varsayılan")},
                            {QStringLiteral("AskForTasarimAdi"), true},
                            {QStringLiteral("DatasetsPointer"), quintptr(&veri)},
                            {QStringLiteral("UsePrinter"), true},
                            {QStringLiteral("PrinterName"), Tools::ReadPrinterName(QStringLiteral("PrinterName"))},
                            {QStringLiteral("WhatsappButtonVisible"), true},
                            {QStringLiteral("PhoneNumber"), FPhoneNumber},
                            {QStringLiteral("WhatsappFileName"),
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("_ürün_tarif.pdf")}};
    std::unique_ptr<QWidget> onizleme = TWindowRegistry::Instance().Create(QStringLiteral("TFRaporOnizleme"), this, p);
    // Ownership moves only after the cast succeeds. If the created widget is of another type the
    // unique_ptr still holds it and deletes it, and a null result simply opens nothing.
    if (auto *form = qobject_cast<TFRepoForm *>(onizleme.get())) {
        onizleme.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
    }
}
