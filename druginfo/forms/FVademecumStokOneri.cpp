/*
 * Lists suggested products with stock and price, and hands the chosen one's id back through the
 * form result. It reuses a document form, hides that form's usual parts and places its own table
 * where the grid was. The first show builds the rows from the list at the opener's address, which
 * must still be alive then. Each button carries its row number as an index into FSatirlar, so
 * table and list must keep the same order.
 */
#include "druginfo/forms/FVademecumStokOneri.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "stock/StokService.h"
#include "ui/FormResult.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

TFVademecumStokOneri::TFVademecumStokOneri(QWidget *aOwner) : TFRepoHareket(aOwner)
{
    setWindowTitle(QStringLiteral("Vademecum Ürün Öneri"));
    resize(1000, 600);
    // Every toolbar action except the close button is hidden, matched by object name.
    for (QAction *a : BarManager()->actions())
        if (a->objectName() != QLatin1String("btnClose"))
            a->setVisible(false);
    tsFisBilgileri()->hide();
    tsAltToplamlar()->hide();
    MasterGrid()->hide();
    QWidget *alan = MasterGrid()->parentWidget();
    auto *baslik = new QLabel(QStringLiteral("VADEMECUM ÖNERİ LİSTESİ"), alan);
    baslik->setStyleSheet(QStringLiteral("font-size:16px;font-weight:bold;color:#001433;padding:6px"));
    alan->layout()->addWidget(baslik);
    FTablo = new QTableWidget(0, 6, alan);
    FTablo->setObjectName(QStringLiteral("MasterGridView"));
    FTablo->setHorizontalHeaderLabels({QStringLiteral("Ürün Adı"), QStringLiteral("Önerilen Ürün"), QStringLiteral("Mevcut"),
                                       QStringLiteral("Fiyat"), QStringLiteral("Bilgi"), QStringLiteral("Satışa Aktar")});
    FTablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTablo->verticalHeader()->setDefaultSectionSize(75);
    FTablo->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    alan->layout()->addWidget(FTablo);
    // Set before anything is chosen, so a window closed without a pick leaves result 8 and id -1.
    FormResult()->SetResult(8);
    FormResult()->SetValue(QStringLiteral("StokId"), -1);
}

TFVademecumStokOneri::~TFVademecumStokOneri() = default;

void TFVademecumStokOneri::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    const auto *oneriler = reinterpret_cast<const QList<UrunOneri::TOneri> *>(FOneriListPointer);
    if (oneriler) {
        TStokService stoklar;
        try {
            // If this throws, the message is shown and the loop below still draws whatever rows
            // the list holds.
            VademecumIsleri::OneriSatirlari(stoklar, *oneriler, FSatirlar);
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        }
    }
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    for (int r = 0; r < FSatirlar.size(); ++r) {
        const VademecumIsleri::TOneriSatiri &s = FSatirlar[r];
        FTablo->insertRow(r);
        // Rows of the same product read as one group.
        const bool ayni = r > 0 && FSatirlar[r - 1].UrunAdi == s.UrunAdi;
        // Only the row directly above is compared: names A, A, B show as A, blank, B, while A, B,
        // A shows A twice.
        FTablo->setItem(r, 0, new QTableWidgetItem(ayni ? QString() : s.UrunAdi));
        FTablo->setItem(r, 1, new QTableWidgetItem(s.OneriUrunAdi));
        // Rounded for display only: a stock of 12.6 reads 13, and the row keeps its value.
        FTablo->setItem(r, 2, new QTableWidgetItem(tr.toString(s.Mevcut, 'f', 0)));
        FTablo->setItem(r, 3, new QTableWidgetItem(tr.toCurrencyString(s.Fiyat, QStringLiteral("₺"), 2)));
        FTablo->setItem(r, 4, new QTableWidgetItem(s.Bilgi));
        auto *aktar = new QPushButton(QStringLiteral("Satışa Aktar"), FTablo);
        aktar->setObjectName(QStringLiteral("btnSatisaAktar%1").arg(r));
        // The row number is captured by value, so each button keeps its own after the loop moves
        // on.
        connect(aktar, &QPushButton::clicked, this, [this, r] { SatisaAktar(r); });
        FTablo->setCellWidget(r, 5, aktar);
    }
}

void TFVademecumStokOneri::SatisaAktar(int aSatir)
{
    // The method is public, so a row number from outside is checked before it is used as an index.
    if (aSatir < 0 || aSatir >= FSatirlar.size())
        return;
    // The id and result are stored before the modal result is set, so they are in place once the
    // dialog ends.
    FormResult()->SetValue(QStringLiteral("StokId"), FSatirlar[aSatir].Id);
    FormResult()->SetResult(1);
    SetModalResult(1);
}
