/*
 * Edits the due dates of one invoice in a grid and writes each change straight to the invoice
 * service that the opener passes in. TVadeKaynagi feeds the grid from that service; its Post and
 * Delete change the service, then call Kaydet, which saves and queues a fresh VadeleriGoster. The
 * two buttons work on the same service: one generates the rows from a first date and a count, the
 * other turns the marked rows into payments. The service pointer must be set before the form is
 * shown, otherwise the form stays empty.
 */
#include "invoice/forms/FFaturaVadeGirisi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/CariBase.h"
#include "data/Fatura.h"
#include "data/FaturaVade.h"
#include "invoice/FaturaService.h"
#include "invoice/VadeOdemeleri.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

using kalmora::ui::TDataSetState;
using kalmora::ui::TGridField;

namespace {
// Column positions in the grid and in each row of the source, so the order must match the field
// names given in the TVadeKaynagi constructor. vSayi is the column count and has to stay last.
enum { vTarih, vTutar, vTransientId, vId, vSayi };
// Turkish money format with two decimals: 1234.5 becomes "1.234,50".
QString Para(double aValue) { return QLocale(QLocale::Turkish).toString(aValue, 'f', 2); }
} // namespace

// The invoice's due-date rows in the invoice service.
class TVadeKaynagi : public kalmora::ui::TMemoryRowSource {
public:
    explicit TVadeKaynagi(TFFaturaVadeGirisi &aForm)
        : TMemoryRowSource(FieldsNamed({QStringLiteral("Tarih"), QStringLiteral("Tutar"), QStringLiteral("TransientId"),
                                        QStringLiteral("Id")})),
          F(aForm)
    {
        // The two ids tie a row to its record in the service, so the user can't type over them.
        FFields[vTransientId].ReadOnly = FFields[vId].ReadOnly = true;
    }
    // Rebuilds the rows from the service's list of due dates, with the values in the order of the
    // column enum.
    void Reopen(int) override
    {
        FRows.clear();
        FRead = false;
        for (const TFaturaVadeDto &v : F.FaturaService().GetVadeHareketleri())
            FRows << QVariantList{v.Tarih, v.Tutar, v.TransientId, v.Id};
    }
    // Takes over a new or edited row. The date is checked before anything is changed, so a refused
    // row leaves both the service and FRows as they were.
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        QVariantList v = aValues;
        // A row that arrives short is filled up with empty values, which read below as an empty
        // text, 0 or an invalid date.
        v.resize(vSayi);
        const TFatura *f = F.FaturaService().Entity();
        const QDateTime tarih = v.value(vTarih).toDateTime();
        // Compares days without the time: for an invoice of 10 March 15:00, a due date of 10 March
        // 00:00 is accepted and 9 March is refused.
        if (f && tarih.date() < f->Tarih().date())
            throw Exception(QStringLiteral("Vade Tarihi, fatura tarihinden küçük olamaz!"));
        F.FaturaService().AddUpdateFaturaVade(
            TFaturaVadeDto{v.value(vTransientId).toString(), v.value(vId).toInt(), tarih, v.value(vTutar).toDouble(), false});
        FRows[aRow] = v;
        F.Kaydet();
        return v;
    }
    // The record is found by its TransientId, which has to be read before the row is taken out of
    // FRows.
    void Delete(int aRow) override
    {
        F.FaturaService().DeleteFaturaVade(FRows.value(aRow).value(vTransientId).toString());
        FRows.removeAt(aRow);
        F.Kaydet();
    }

private:
    TFFaturaVadeGirisi &F;
};

TFFaturaVadeGirisi::TFFaturaVadeGirisi(QWidget *aOwner) : TFRepoHareket(aOwner), FVadeler(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FFaturaVadeGirisi"));
    setWindowTitle(QStringLiteral("Vade Girişi"));
    // The inherited record buttons are hidden because rows are saved as they are posted; the test
    // for null skips a button the base doesn't have.
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnCancel", "btnSelect", "btnSelectAll", "btnSelectNone",
                          "btnDetail", "btnPrint"})
        if (QAction *a = Button(QString::fromLatin1(b)))
            a->setVisible(false);
    QAction *oto = AddButton(QStringLiteral("btnOtoVade"), QStringLiteral("Otomatik Vadelendirme"));
    QAction *odeme = AddButton(QStringLiteral("btnOdemeAktar"), QStringLiteral("Faturanın Ödemelerine Aktar"));
    popMain()->addAction(oto);
    popMain()->addAction(odeme);
    connect(oto, &QAction::triggered, this, UserAction([this] { btnOtoVadeClick(); }));
    connect(odeme, &QAction::triggered, this, UserAction([this] { btnOdemeAktarClick(); }));
    auto *ust = new QFormLayout(tsFisBilgileri());
    lblOrtalamaVade = new QLabel(tsFisBilgileri());
    lblOrtalamaVade->setObjectName(QStringLiteral("lblOrtalamaVade"));
    lblTutar = new QLabel(tsFisBilgileri());
    lblTutar->setObjectName(QStringLiteral("lblTutar"));
    lblFaturaTutar = new QLabel(tsFisBilgileri());
    lblFaturaTutar->setObjectName(QStringLiteral("lblFaturaTutar"));
    lblSeciliTutar = new QLabel(tsFisBilgileri());
    lblSeciliTutar->setObjectName(QStringLiteral("lblSeciliTutar"));
    ust->addRow(QStringLiteral("Ortalama Gün/ Vade"), lblOrtalamaVade);
    ust->addRow(QStringLiteral("Toplam Tutar"), lblTutar);
    ust->addRow(QStringLiteral("Fatura Tutarı"), lblFaturaTutar);
    ust->addRow(QStringLiteral("Seçili Tutar"), lblSeciliTutar);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, false, true, true, true, true, true, true);
    // Runs on each change of the grid's edit state: it refreshes the marked total and, when a row
    // is being inserted, proposes its date and amount. Without a service it stops early, as
    // FaturaService() would throw.
    connect(FVadeler, &kalmora::ui::TGridModel::StateChanged, this, [this](TDataSetState aState) {
        SeciliTutar();
        if (aState != TDataSetState::dsInsert || !FFaturaServicePointer)
            return;
        // One month after the last row, the rest of the total.
        double toplam = 0;
        // Ends up with the date of the last other row by position, not the latest date.
        QDateTime son;
        for (int r = 0; r < FVadeler->rowCount(); ++r)
            if (r != FVadeler->EditRow()) {
                toplam += FVadeler->Value(r, vTutar).toDouble();
                son = FVadeler->Value(r, vTarih).toDateTime();
            }
        const TFatura *f = FaturaService().Entity();
        const double kalan = (f ? f->Toplam() : 0) - toplam;
        // With an invoice of 1000 and rows of 300 and 300, the last on 15 March, the new row
        // starts as 15 April and 400. The first row gets the current time and the whole total;
        // once the total is used up the amount is 0.
        FVadeler->SetValue(vTarih, son.isValid() ? son.addMonths(1) : QDateTime::currentDateTime());
        FVadeler->SetValue(vTutar, kalan > 0 ? Tools::RoundDecimal(kalan, 2) : 0.0);
    });
    connect(FVadeler, &QAbstractItemModel::dataChanged, this, [this] { SeciliTutar(); });
}

TFFaturaVadeGirisi::~TFFaturaVadeGirisi()
{
    // The grid lets go of the model while both still exist; the model is a child of this form and
    // is destroyed later, with the form's other children.
    MasterGrid()->SetDataSource(nullptr);
}

// The form borrows the service and doesn't own it: the pointer must hold the address of a
// TFaturaService that outlives the form's use of it. A form opened without one gets an exception
// here, so callers that may run in that state test the pointer first.
TFaturaService &TFFaturaVadeGirisi::FaturaService() const
{
    if (!FFaturaServicePointer)
        throw Exception(QStringLiteral("Fatura Bulunamadı!"));
    return *reinterpret_cast<TFaturaService *>(FFaturaServicePointer);
}

void TFFaturaVadeGirisi::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    // Qt sends a show event each time the window appears again; the rows are loaded on the first
    // one.
    if (FGosterildi)
        return;
    FGosterildi = true;
    RunUserAction([this] { VadeleriGoster(); });
}

// Reloads the grid from the service and recomputes the labels. It replaces the model's row source,
// so it must not run inside a call of that source; Kaydet delays it for this reason.
void TFFaturaVadeGirisi::VadeleriGoster()
{
    // Opened without an invoice (a window list): nothing to show.
    if (!FFaturaServicePointer || !FaturaService().Entity())
        return;
    FVadeler->Open(std::make_unique<TVadeKaynagi>(*this));
    FVadeler->Column(vTarih).Caption = QStringLiteral("Tarih");
    FVadeler->Column(vTarih).Properties = QStringLiteral("DateEditEx");
    FVadeler->Column(vTutar).Caption = QStringLiteral("Tutar");
    FVadeler->Column(vTutar).DisplayFormat = QStringLiteral(",0.00");
    FVadeler->Column(vTransientId).Visible = false;
    FVadeler->Column(vId).Visible = false;
    // The grid is bound on the first load; later loads keep the binding and apply the column
    // settings made above again.
    if (MasterGrid()->DataSource() != FVadeler)
        MasterGrid()->SetDataSource(FVadeler);
    else
        MasterGrid()->ApplyColumnProperties();
    TFatura *f = FaturaService().Entity();
    QDateTime ortalama;
    double toplam = 0;
    TFaturaService::OrtalamaVadeHesapla(f->VadeHareketleri().Items(), ortalama, toplam, true);
    // An average that is invalid or not later than the year 1900 counts as none and leaves the
    // label blank.
    if (ortalama.isValid() && ortalama.date().year() > 1900) {
        // Whole days from the invoice to the average due date, rounded to the nearest: 29 days and
        // 23 hours give 29.96, shown as 30.
        const double gun = std::nearbyint(f->Tarih().secsTo(ortalama) / 86400.0);
        lblOrtalamaVade->setText(QString::number(qint64(gun)) + QStringLiteral(" Gün") + QStringLiteral(" - ") +
                                 ortalama.toString(QStringLiteral("dd.MM.yyyy")));
    } else {
        lblOrtalamaVade->setText(QStringLiteral(" "));
    }
    // The 0.001 margin keeps rounding noise in the sum of doubles from raising the warning, while
    // an excess of one kuruş still does.
    lblTutar->setText(Para(toplam) + (toplam > f->Toplam() + 0.001 ? QStringLiteral("   (Fatura Tutarı Aşılmış!)") : QString()));
    lblFaturaTutar->setText(Para(f->Toplam()));
    SeciliTutar();
}

// Sums the amounts of the marked rows, 0.00 when none is marked.
void TFFaturaVadeGirisi::SeciliTutar()
{
    double secili = 0;
    for (int r : FVadeler->MarkedRows())
        secili += FVadeler->Value(r, vTutar).toDouble();
    lblSeciliTutar->setText(Para(secili));
}

// Saves the invoice after a row was posted or deleted, and clears the form's modified mark once
// the save has gone through.
void TFFaturaVadeGirisi::Kaydet()
{
    FaturaService().Save();
    InputControlManager()->SetModified(false);
    // Post and Delete of the row source are still running when this is called, so the reload waits
    // for the event loop. If the user has begun editing another row by then, it is skipped so that
    // the entry isn't replaced.
    QTimer::singleShot(0, this, [this] {
        if (!FVadeler->IsEditing())
            RunUserAction([this] { VadeleriGoster(); });
    });
}

// Generates aAdet due dates starting at aIlkVade. Returns false when the user declines to lose the
// existing rows and throws when the first date is before the invoice's day; in both cases the rows
// stay untouched.
bool TFFaturaVadeGirisi::OtomatikVadelendir(const QDate &aIlkVade, int aAdet)
{
    TFatura *f = FaturaService().Entity();
    if (aIlkVade < f->Tarih().date())
        throw Exception(QStringLiteral("İlk vade tarihi, faturanın tarihinden küçük olamaz!"));
    if (!FaturaService().GetVadeHareketleri().empty() &&
        !Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Otomatik vadelendirme yapmak için mevcut vadeler "
                                                  "silinecektir.\r\n\r\nONAYLIYOR MUSUNUZ ?"),
                                   mbNo))
        return false;
    // The first due date takes the invoice's time of day, so the distance between them is a whole
    // number of days.
    FaturaService().OtomatikVadelendir(QDateTime(aIlkVade, f->Tarih().time()), aAdet);
    return true;
}

void TFFaturaVadeGirisi::btnOtoVadeClick()
{
    const TFatura *f = FaturaService().Entity();
    QDialog dlg(this);
    dlg.setObjectName(QStringLiteral("pnlOtoVade"));
    dlg.setWindowTitle(QStringLiteral("Otomatik Vade Değişikliği"));
    auto *form = new QFormLayout(&dlg);
    auto *sedVadeSayisi = new QSpinBox(&dlg);
    sedVadeSayisi->setObjectName(QStringLiteral("sedVadeSayisi"));
    // At least one due date, so the generator is never asked for zero.
    sedVadeSayisi->setRange(1, 9999999);
    sedVadeSayisi->setValue(1);
    auto *dedVadeTarihi = new TNorvik_cxDateEdit(&dlg);
    dedVadeTarihi->setObjectName(QStringLiteral("dedVadeTarihi"));
    dedVadeTarihi->SetDate(f->Tarih().date());
    form->addRow(QStringLiteral("Vade Sayısı"), sedVadeSayisi);
    form->addRow(QStringLiteral("Vade Tarihi"), dedVadeTarihi);
    auto *buttons = new QHBoxLayout;
    auto *tamam = new QPushButton(QStringLiteral("&Tamam"), &dlg);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    tamam->setDefault(true);
    auto *vazgec = new QPushButton(QStringLiteral("&Vazgeç"), &dlg);
    vazgec->setObjectName(QStringLiteral("btnVazgec"));
    buttons->addWidget(tamam);
    buttons->addWidget(vazgec);
    form->addRow(buttons);
    connect(vazgec, &QPushButton::clicked, &dlg, &QDialog::reject);
    connect(tamam, &QPushButton::clicked, &dlg, [&] {
        // Stays false when the date is refused or the question is declined, which keeps the dialog
        // open for another try.
        bool tamamlandi = false;
        RunUserAction([&] { tamamlandi = OtomatikVadelendir(dedVadeTarihi->Date(), sedVadeSayisi->value()); });
        if (tamamlandi)
            dlg.accept();
    });
    sedVadeSayisi->setFocus();
    dlg.exec();
    VadeleriGoster();
}

// Turns the marked due dates into payments of the invoice, then offers to show the account's
// movements.
void TFFaturaVadeGirisi::btnOdemeAktarClick()
{
    std::vector<TFaturaVadeDto> secili;
    double toplam = 0;
    for (int r : FVadeler->MarkedRows()) {
        // The rows are copied out of the grid, so the later reload can't disturb the list being
        // transferred.
        secili.push_back(TFaturaVadeDto{FVadeler->Value(r, vTransientId).toString(), FVadeler->Value(r, vId).toInt(),
                                        FVadeler->Value(r, vTarih).toDateTime(), FVadeler->Value(r, vTutar).toDouble(),
                                        true});
        toplam += secili.back().Tutar;
    }
    // Catches both no marked row and marked rows whose amounts add up to nothing.
    if (toplam <= 0) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Faturanın ödemelerine aktarmak istediğiniz vadeleri seçmelisiniz."));
        return;
    }
    if (!Tools::ConfirmationDialog(
            QStringLiteral("Onay"),
            QStringLiteral("Faturaya ait işaretli vadeler, faturanın ödemelerine aktarılacaktır.\r\nONAYLIYOR MUSUNUZ ?"),
            mbNo))
        return;
    QStringList atlanan;
    const QList<int> odemeler = VadeleriOdemeyeAktar(FaturaService(), secili, atlanan);
    // The messages collected during the transfer are shown even when no payment came out of it.
    for (const QString &a : std::as_const(atlanan))
        Tools::MessageDialog(QStringLiteral("Bilgi"), a);
    if (odemeler.isEmpty())
        return;
    VadeleriGoster();
    const TFatura *f = FaturaService().Entity();
    // The question is asked when the invoice has an account and the window is registered;
    // otherwise the test ends before the dialog.
    if (f && f->Cari() && TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFCariHareketIslemleri")) &&
        Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Ödeme Tahsilatlarını Görmek İster Misiniz"), mbNo))
        TFRepoHareket::Execute(QStringLiteral("TFCariHareketIslemleri"), this, 0, false, false,
                               TFormParameters{{QStringLiteral("InitialCariId"), f->Cari()->Id()}}, fskModal);
}
