/*
 * Edits one of a patient's dated lists in a two-column grid. The opener sets the properties before
 * the first show; showEvent then loads the patient through FHastaService and parses FDetails into
 * FSatirlar, which from then on is the list and the grid its picture. An edited cell goes through
 * HucreDegisti into FSatirlar and on to Sakla, which writes the whole list back to the patient.
 * Grid rows and FSatirlar share the same index, so a change in the number or order of rows must be
 * followed by Doldur.
 */
#include "sgk/forms/FHastaEReceteKimlik.h"

#include "common/widgets/ToolsWindows.h"
#include "data/Hasta.h"
#include "prescription/HastaService.h"
#include "ui/DevExpressHelpers.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kTarihBicimi = QStringLiteral("dd.MM.yyyy");
}

TFHastaEReceteKimlik::TFHastaEReceteKimlik(QWidget *aOwner)
    : TFRepoInput(aOwner), FHastaService(std::make_unique<THastaService>())
{
    setWindowTitle(QStringLiteral("Hasta E-Reçeteleri"));
    auto *layout = new QVBoxLayout(this);
    FGrid = new QTableWidget(0, 2, this);
    FGrid->setObjectName(QStringLiteral("grdDetay"));
    FGrid->horizontalHeader()->setStretchLastSection(true);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    layout->addWidget(FGrid);
    FAltPanel = new QWidget(this);
    auto *alt = new QHBoxLayout(FAltPanel);
    alt->addStretch();
    FbtnSec = new QPushButton(QStringLiteral("Seç"), FAltPanel);
    FbtnSec->setObjectName(QStringLiteral("btnSec"));
    alt->addWidget(FbtnSec);
    layout->addWidget(FAltPanel);
    connect(FbtnSec, &QPushButton::clicked, this, [this] { SecClick(); });
    // cellChanged also fires for the cells the code itself sets, so Doldur and HucreDegisti raise
    // FDolduruluyor around their own writes.
    connect(FGrid, &QTableWidget::cellChanged, this, &TFHastaEReceteKimlik::HucreDegisti);
    resize(420, 360);
}

TFHastaEReceteKimlik::~TFHastaEReceteKimlik() = default;

void TFHastaEReceteKimlik::showEvent(QShowEvent *aEvent)
{
    TFRepoInput::showEvent(aEvent);
    // A second show must not run the rest: it would add another copy action and parse FDetails
    // again, replacing the rows edited since.
    if (FShown)
        return;
    FShown = true;
    // The properties are not yet set in the constructor, so what depends on them (button panel,
    // column title, copy action, rows) is prepared here.
    FAltPanel->setVisible(ReturnFormResult());
    FGrid->setHorizontalHeaderLabels({FColCaption, QStringLiteral("E-Reçete Tarihi")});
    auto *kopyala = new QAction(FColCaption + QStringLiteral(" Kopyala"), FGrid);
    kopyala->setObjectName(QStringLiteral("miKopyala"));
    connect(kopyala, &QAction::triggered, this, [this] { KopyalaClick(); });
    FGrid->addAction(kopyala);
    try {
        FHastaService->Load(FHastaId);
        FSatirlar = THastaEReceteListesi::Oku(FDetails);
        Doldur();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
    FGrid->setFocus();
}

void TFHastaEReceteKimlik::Doldur()
{
    // Without the flag the first setItem would reach HucreDegisti, which would read the still
    // missing or old second cell and save the patient once per cell.
    FDolduruluyor = true;
    FGrid->setRowCount(int(FSatirlar.size()));
    for (int i = 0; i < FSatirlar.size(); ++i) {
        FGrid->setItem(i, 0, new QTableWidgetItem(FSatirlar.at(i).Data));
        FGrid->setItem(i, 1, new QTableWidgetItem(FSatirlar.at(i).Tarih.isValid()
                                                      ? FSatirlar.at(i).Tarih.toString(kTarihBicimi) : QString()));
    }
    FDolduruluyor = false;
}

void TFHastaEReceteKimlik::HucreDegisti(int aRow, int aColumn)
{
    if (FDolduruluyor || aRow < 0 || aRow >= FSatirlar.size())
        return;
    const QString metin = FGrid->item(aRow, aColumn) ? FGrid->item(aRow, aColumn)->text().trimmed() : QString();
    if (aColumn == 0) {
        FSatirlar[aRow].Data = metin;
    } else {
        // Text that is no date, such as "31.02.2024", gives an invalid QDate: the row's date
        // becomes empty and the cell is blanked. Emptied text also stores an invalid date, which
        // is how a date is removed.
        const QDate t = QDate::fromString(metin, kTarihBicimi);
        FSatirlar[aRow].Tarih = t;
        if (!t.isValid() && !metin.isEmpty()) {
            // A date that does not read is not stored as another one.
            FDolduruluyor = true;
            FGrid->item(aRow, aColumn)->setText(QString());
            FDolduruluyor = false;
        }
    }
    Sakla();
}

void TFHastaEReceteKimlik::Sakla()
{
    // FSatirlar is written in full each time, into one of two patient fields chosen by
    // FIsTeslimTc. Without a loaded patient nothing is written. Errors are shown here, so callers
    // need no handling of their own.
    try {
        THasta *h = FHastaService->Entity();
        if (!h)
            return;
        const QByteArray liste = THastaEReceteListesi::Yaz(FSatirlar).toUtf8();
        if (FIsTeslimTc)
            h->SetTeslimTc(liste);
        else
            h->SetEReceteNo(liste);
        FHastaService->Save();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}

void TFHastaEReceteKimlik::SatirEkle()
{
    // The new row is dated today but not saved yet, because Doldur suppresses the change signal.
    // The first committed edit of a cell saves it together with the others.
    FSatirlar.append(TInfoDto{QString(), QDate::currentDate()});
    Doldur();
    FGrid->setCurrentCell(int(FSatirlar.size()) - 1, 0);
    FGrid->editItem(FGrid->item(int(FSatirlar.size()) - 1, 0));
}

void TFHastaEReceteKimlik::SatirSil()
{
    const int satir = FGrid->currentRow();
    if (satir < 0 || satir >= FSatirlar.size())
        return;
    FSatirlar.removeAt(satir);
    Doldur();
    Sakla();
}

void TFHastaEReceteKimlik::SecClick()
{
    // With no current row the answer is still Ok, carrying an empty "TeslimTc".
    const int satir = FGrid->currentRow();
    FormResult()->SetResult(FormResultCode::Ok);
    FormResult()->SetValue(QStringLiteral("TeslimTc"), satir >= 0 && satir < FSatirlar.size() ? FSatirlar.at(satir).Data : QString());
    SetModalResult(FormResultCode::Ok);
}

void TFHastaEReceteKimlik::KopyalaClick()
{
    const int satir = FGrid->currentRow();
    if (satir >= 0 && satir < FSatirlar.size() && !FSatirlar.at(satir).Data.isEmpty())
        Tools::CopyToMemory(FSatirlar.at(satir).Data);
}

void TFHastaEReceteKimlik::CloseOnEscKey(int aKey)
{
    if (aKey == Qt::Key_Escape || aKey == 27)
        CloseWindow();
}

void TFHastaEReceteKimlik::HandleFormKey(int &aKey)
{
    // An open cell editor takes Esc and F2 first.
    QWidget *odak = QApplication::focusWidget();
    if (odak && odak != FGrid && FGrid->isAncestorOf(odak)) {
        TFRepoInput::HandleFormKey(aKey);
        return;
    }
    // Keys handled here are set to 0 through the reference before acting; others go to the base
    // class unchanged. Delete needs Ctrl, so a plain Delete does not remove a row.
    const bool ctrl = QApplication::keyboardModifiers() & Qt::ControlModifier;
    if (aKey == Qt::Key_Insert) {
        aKey = 0;
        SatirEkle();
    } else if (aKey == Qt::Key_Delete && ctrl) {
        aKey = 0;
        SatirSil();
    } else if (aKey == Qt::Key_Escape) {
        aKey = 0;
        CloseOnEscKey(Qt::Key_Escape);
    } else {
        TFRepoInput::HandleFormKey(aKey);
    }
}
