/*
 * Lists the invoices in Satirlar for ticking and hands the ticked ones to the opener. The list
 * holds the state, not the grid: doldur draws the rows from it, ticks are written back to Sec, and
 * Aktar reads Sec. Grid row i stands for Satirlar entry i, so Suz hides rows and never removes
 * them.
 */
#include "wholesaler/forms/FEFaturaSecim.h"

#include "common/ToolsDialogs.h"
#include "ui/FormResult.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The order must match the header labels and, shifted by one, the values in doldur. kKolon stays
// last so that it equals the column count, here 7.
enum { kSec, kDepoAdi, kFaturaNo, kTarih, kTip, kTutar, kKdv, kKolon };
}

TFEFaturaSecim::TFEFaturaSecim(TCalisilacakEczaDepo aDepo, QList<TEFaturaListDto> aSatirlar, const QDate &aBaslangic,
                               const QDate &aBitis, QWidget *aOwner)
    : TFRepoForm(aOwner), EczaDeposu(aDepo), Satirlar(std::move(aSatirlar))
{
    setWindowTitle(QStringLiteral("E-Fatura Seçim"));
    auto *kok = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    kok->addWidget(bar);
    auto *ust = new QHBoxLayout;
    kok->addLayout(ust);
    chkAktarilanlariGizle = new QCheckBox(QStringLiteral("Aktarılanları Gizle"), this);
    dtBaslangic = new QDateEdit(aBaslangic, this);
    dtBitis = new QDateEdit(aBitis, this);
    for (QDateEdit *d : {dtBaslangic, dtBitis}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
    }
    auto *uygula = new QPushButton(QStringLiteral("Uygula"), this);
    ust->addWidget(chkAktarilanlariGizle);
    ust->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), this));
    ust->addWidget(dtBaslangic);
    ust->addWidget(dtBitis);
    ust->addWidget(uygula);
    ust->addStretch();
    Grid = new QTableWidget(this);
    Grid->setColumnCount(kKolon);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Seç"), QStringLiteral("Depo Adı"), QStringLiteral("Fatura No"),
                                     QStringLiteral("Fatura Tarihi"), QStringLiteral("Fatura Tipi"),
                                     QStringLiteral("Tutar"), QStringLiteral("KDV Tutarı")});
    Grid->setColumnWidth(kDepoAdi, 250);
    Grid->setColumnWidth(kFaturaNo, 100);
    Grid->setColumnWidth(kTarih, 80);
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting would part the rows from their index in Satirlar, which the tick handler, Suz and
    // the context menu rely on.
    Grid->setSortingEnabled(false);
    Grid->setColumnHidden(kKdv, aDepo == cedSaglikEcza);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    kok->addWidget(Grid);
    bar->addAction(QStringLiteral("İşaretle"), this, [this] { HepsiniIsaretle(true); });
    bar->addAction(QStringLiteral("İşaret Kaldır"), this, [this] { HepsiniIsaretle(false); });
    bar->addAction(QStringLiteral("Aktar"), this, [this] { Aktar(); });
    bar->addAction(QStringLiteral("Kapat"), this, [this] { SetModalResult(FormResultCode::Cancel); });
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // rowAt takes the viewport position the signal carries; below the last row it gives -1 and
        // no menu opens.
        const int satir = Grid->rowAt(p.y());
        if (satir < 0)
            return;
        QMenu m(this);
        m.addAction(QStringLiteral("Tekrar Aktarılabilir Hale Getir"), this, [this, satir] { TekrarAktarilabilir(satir); });
        m.exec(Grid->viewport()->mapToGlobal(p));
    });
    connect(chkAktarilanlariGizle, &QCheckBox::toggled, this, [this] { Suz(); });
    connect(uygula, &QPushButton::clicked, this, [this] { Suz(); });
    // User clicks and HepsiniIsaretle both reach Sec through here; doldur does not, because it
    // blocks the grid's signals.
    connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *aItem) {
        if (aItem->column() == kSec)
            Satirlar[aItem->row()].Sec = aItem->checkState() == Qt::Checked;
    });
    // The rows must exist before Suz can hide them; ticking the box below already runs Suz through
    // toggled.
    doldur();
    chkAktarilanlariGizle->setChecked(true);
    Suz();
    resize(820, 480);
}

// Replaces every item from Satirlar; ticks survive because they are kept in Sec. Which rows are
// hidden does not change until Suz runs.
void TFEFaturaSecim::doldur()
{
    const QSignalBlocker b(Grid);
    Grid->setRowCount(int(Satirlar.size()));
    for (int i = 0; i < Satirlar.size(); ++i) {
        const TEFaturaListDto &r = Satirlar.at(i);
        auto *sec = new QTableWidgetItem;
        sec->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        sec->setCheckState(r.Sec ? Qt::Checked : Qt::Unchecked);
        Grid->setItem(i, kSec, sec);
        const QStringList degerler{r.DepoAdi, r.FaturaNo, r.FaturaTarihi.date().toString(QStringLiteral("dd.MM.yyyy")),
                                   r.FaturaTipi, QString::number(r.Tutar, 'f', 2), QString::number(r.KDVTutar, 'f', 2)};
        for (int c = 0; c < degerler.size(); ++c) {
            auto *h = new QTableWidgetItem(degerler.at(c));
            QFont f = h->font();
            f.setBold(!r.Aktarildi);
            h->setFont(f);
            // Values 4 and 5 are the amount and the KDV; behind the tick column they land in grid
            // columns 5 and 6.
            if (c >= 4)
                h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(i, c + 1, h);
        }
    }
}

void TFEFaturaSecim::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    if (FGosterildi)
        return;
    // Set before the message opens, so that another show event meanwhile does not repeat it.
    FGosterildi = true;
    raise();
    activateWindow();
    if (Satirlar.isEmpty())
        Tools::MessageDialog(QStringLiteral("E-Fatura"),
                             QStringLiteral("Belirtiğiniz Tarih Aralığında Aktarılacak Faturalarınız Yok!"));
}

// Hides rows without touching their ticks. The date range counts only while the box is ticked;
// otherwise each row is shown.
void TFEFaturaSecim::Suz()
{
    const QDate bas = dtBaslangic->date(), bit = dtBitis->date();
    for (int i = 0; i < Satirlar.size(); ++i) {
        const TEFaturaListDto &r = Satirlar.at(i);
        bool goster = true;
        if (chkAktarilanlariGizle->isChecked()) {
            // Only the day is compared and both ends count: for 01.03 to 31.03, an untransferred
            // invoice of 31.03 17:30 stays visible.
            const QDate t = r.FaturaTarihi.date();
            goster = !r.Aktarildi && t >= bas && t <= bit;
        }
        Grid->setRowHidden(i, !goster);
    }
}

// Sets the check states and leaves Sec to the itemChanged handler. It covers the whole list,
// including rows hidden by Suz.
void TFEFaturaSecim::HepsiniIsaretle(bool aIsaret)
{
    for (int i = 0; i < Satirlar.size(); ++i)
        Grid->item(i, kSec)->setCheckState(aIsaret ? Qt::Checked : Qt::Unchecked);
}

// Changes the mark in this window's list only. The row turns bold, and Suz must run again because
// the mark is part of its filter.
void TFEFaturaSecim::TekrarAktarilabilir(int aSatir)
{
    if (aSatir < 0 || aSatir >= Satirlar.size())
        return;
    Satirlar[aSatir].Aktarildi = false;
    doldur();
    Suz();
}

// Ticked rows without a number are left out. OnAktar runs before the window closes; with nothing
// ticked it gets an empty list and the result is still Ok.
void TFEFaturaSecim::Aktar()
{
    FaturaSecList.clear();
    for (const TEFaturaListDto &r : std::as_const(Satirlar))
        if (r.Sec && !r.FaturaNo.isEmpty())
            FaturaSecList << TEFaturaListDto(r.FaturaID, r.FaturaNo, r.DepoKodu, r.DepoAdi, r.FaturaTipi, r.GLN, r.Tipi,
                                             r.FaturaTarihi, r.Tutar, r.FatXml, r.Silindi);
    if (OnAktar)
        OnAktar(FaturaSecList);
    SetModalResult(FormResultCode::Ok);
}
