/*
 * Shows the due dates of the chosen invoices, works out their average and a payment plan, and
 * turns one of the two lists into payments. Yukle fills FPlan from the caller's id list and opens
 * the upper grid on it; edits there go through TPlanVadeKaynagi into FPlan, and PlaniGoster then
 * rebuilds the label and the lower grid. FPlan is thus the one source for both lists, and its rows
 * must stay in step with the upper grid by index. Aktar passes the chosen list to FPlan and puts
 * the resulting ids into the form result.
 */
#include "invoice/forms/FOrtalamaVadeOdemePlani.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/Cari.h"
#include "data/FaturaVade.h"
#include "invoice/FaturaService.h"
#include "invoice/VadeOdemeleri.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Turkish grouping and decimal comma: 1234.5 becomes "1.234,50".
QString Para(double aValue) { return QLocale(QLocale::Turkish).toString(aValue, 'f', 2); }
} // namespace

// The upper list: the invoices' due dates; a typed row is added to the plan's rows.
class TPlanVadeKaynagi : public kalmora::ui::TMemoryRowSource {
public:
    explicit TPlanVadeKaynagi(TFOrtalamaVadeOdemePlani &aForm)
        : TMemoryRowSource(FieldsNamed({QStringLiteral("Tarih"), QStringLiteral("Tutar")})), F(aForm)
    {
    }
    // Rebuilds the rows in the plan's order, since Post and Delete use the row number as the index
    // into the plan.
    void Reopen(int) override
    {
        FRows.clear();
        FRead = false;
        for (const auto &v : F.FPlan->Vadeler())
            FRows << QVariantList{v->Tarih(), v->Tutar()};
    }
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        // Both checks come before the plan is touched, so a refused row leaves it as it was. An
        // empty amount reads as 0 and is refused too, while a negative one passes.
        const double tutar = aValues.value(1).toDouble();
        const QDateTime tarih = aValues.value(0).toDateTime();
        if (tutar == 0)
            throw Exception(QStringLiteral("Tutar Sıfır Olamaz!"));
        // Only the days are compared, so a due date on the base date itself is accepted. An empty
        // date sorts before any valid one and is refused here.
        if (tarih.date() < F.deBaslangicTarihi->Date())
            throw Exception(QStringLiteral("Vade Tarihi Baz Alınan Tarihden Küçük Olamaz!"));
        // The rows are the plan's in order: an existing row is changed in
        // place (a working copy; the invoices keep their due dates).
        if (aRow < int(F.FPlan->Vadeler().size()))
            F.FPlan->VadeGuncelle(aRow, tarih, tutar);
        else
            F.FPlan->VadeEkle(tarih, tutar);
        FRows[aRow] = aValues;
        // Queued, so the plan is redrawn after this Post has returned and its row is stored. With
        // the form as context, the call is dropped if the form is destroyed first.
        QMetaObject::invokeMethod(&F, [f = &F] { f->PlaniGoster(); }, Qt::QueuedConnection);
        return aValues;
    }
    // Removes the same index from the plan and from FRows; dropping row 1 of three makes the old
    // row 2 the new row 1 in both, which keeps later edits on the right due date.
    void Delete(int aRow) override
    {
        F.FPlan->VadeSil(aRow);
        FRows.removeAt(aRow);
        QMetaObject::invokeMethod(&F, [f = &F] { f->PlaniGoster(); }, Qt::QueuedConnection);
    }

private:
    TFOrtalamaVadeOdemePlani &F;
};

// FPlan is built on the service object, so FFaturaService has to stay declared before it: members
// are created in that order and destroyed in reverse.
TFOrtalamaVadeOdemePlani::TFOrtalamaVadeOdemePlani(QWidget *aOwner)
    : TFRepoHareket(aOwner), FFaturaService(std::make_unique<TFaturaService>()),
      FPlan(std::make_unique<TOrtalamaVadeOdemePlani>(*FFaturaService)), FVadeler(new kalmora::ui::TGridModel(this)),
      FOdemeler(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FOrtalamaVadeOdemePlani"));
    setWindowTitle(QStringLiteral("Ortalama Vade İçin Ödeme Planı"));
    // The plan has no entity to create, save or print, so these inherited buttons are hidden; a
    // name the base does not know is skipped.
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnCancel", "btnSelect", "btnSelectAll", "btnSelectNone",
                          "btnDetail", "btnPrint"})
        if (QAction *a = Button(QString::fromLatin1(b)))
            a->setVisible(false);
    QAction *ust = AddButton(QStringLiteral("btnVadeleriAktar"), QStringLiteral("Vadeleri Aktar(Üstteki Liste)"));
    QAction *alt = AddButton(QStringLiteral("btnOdemePlaniniAktar"), QStringLiteral("Ödeme Planını Aktar(Alltaki Liste)"));
    popMain()->addAction(ust);
    popMain()->addAction(alt);
    connect(ust, &QAction::triggered, this, UserAction([this] { Aktar(true); }));
    connect(alt, &QAction::triggered, this, UserAction([this] { Aktar(false); }));
    auto *form = new QFormLayout(tsFisBilgileri());
    deBaslangicTarihi = new TNorvik_cxDateEdit(tsFisBilgileri());
    deBaslangicTarihi->setObjectName(QStringLiteral("deBaslangicTarihi"));
    lblOrtalamaVadeTutar = new QLabel(tsFisBilgileri());
    lblOrtalamaVadeTutar->setObjectName(QStringLiteral("lblOrtalamaVadeTutar"));
    cbOncekiTarihIzinVer = new QCheckBox(QStringLiteral("Ödeme Planında Önceki Tarihe Vade İçin İzin Ver"), tsFisBilgileri());
    cbOncekiTarihIzinVer->setObjectName(QStringLiteral("cbOncekiTarihIzinVer"));
    seOdemeAdedi = new QSpinBox(tsFisBilgileri());
    seOdemeAdedi->setObjectName(QStringLiteral("seOdemeAdedi"));
    seOdemeAdedi->setRange(1, 24);
    form->addRow(QStringLiteral("Ortalama Vade Hesabında Baz Alınacak Tarih"), deBaslangicTarihi);
    form->addRow(QStringLiteral("Ortalama Gün/ Vade"), lblOrtalamaVadeTutar);
    form->addRow(cbOncekiTarihIzinVer);
    form->addRow(QStringLiteral("Ortalama Vade İçin Yapmak İstediğiniz Ödeme Adedi"), seOdemeAdedi);
    lvOdemeler = new kalmora::ui::TNorvik_cxGrid(tsAltToplamlar());
    lvOdemeler->setObjectName(QStringLiteral("lvOdemeler"));
    auto *l = new QVBoxLayout(tsAltToplamlar());
    l->addWidget(lvOdemeler);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, false, false, true, true, true);
    connect(seOdemeAdedi, &QSpinBox::valueChanged, this, [this] { RunUserAction([this] { PlaniGoster(); }); });
    connect(cbOncekiTarihIzinVer, &QCheckBox::toggled, this, [this] { RunUserAction([this] { PlaniGoster(); }); });
}

// The grids are detached first because the two models are children of this form and outlive FPlan:
// members are destroyed before QObject deletes its children, and the upper model's source refers
// to the form and its plan.
TFOrtalamaVadeOdemePlani::~TFOrtalamaVadeOdemePlani()
{
    MasterGrid()->SetDataSource(nullptr);
    lvOdemeler->SetDataSource(nullptr);
}

void TFOrtalamaVadeOdemePlani::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    // Loading again on a later show would replace the rows the user has edited.
    if (FGosterildi)
        return;
    FGosterildi = true;
    RunUserAction([this] { Yukle(); });
}

void TFOrtalamaVadeOdemePlani::Yukle()
{
    // The property carries the address of a QList<int> as a number. The caller must keep that list
    // alive until the first show has loaded it; 0 stands for an empty list.
    const auto *ids = reinterpret_cast<const QList<int> *>(FSecFaturaIDListPointer);
    FPlan->Yukle(ids ? *ids : QList<int>());
    // Set before PlaniGoster, which counts the average days from this date.
    deBaslangicTarihi->SetDate(FPlan->BaslangicTarihi().isValid() ? FPlan->BaslangicTarihi().date()
                                                                  : QDate::currentDate());
    FVadeler->Open(std::make_unique<TPlanVadeKaynagi>(*this));
    FVadeler->Column(0).Caption = QStringLiteral("Tarih");
    FVadeler->Column(0).Properties = QStringLiteral("DateEditEx");
    FVadeler->Column(1).Caption = QStringLiteral("Tutar");
    FVadeler->Column(1).DisplayFormat = QStringLiteral(",0.00");
    if (MasterGrid()->DataSource() != FVadeler)
        MasterGrid()->SetDataSource(FVadeler);
    PlaniGoster();
}

void TFOrtalamaVadeOdemePlani::PlaniGoster()
{
    QDateTime ortalama;
    double toplam = 0;
    FPlan->Ortalama(ortalama, toplam);
    // An average that is invalid or lies in 1900 or earlier is not shown, and the label then holds
    // just the total.
    if (ortalama.isValid() && ortalama.date().year() > 1900) {
        // Days from midnight of the base date, rounded to whole days with halves going to the even
        // number: 01.03 to 15.03 12:00 is 14.5 and shows 14, one day later 15.5 shows 16.
        const double gun = std::nearbyint(QDateTime(deBaslangicTarihi->Date(), QTime(0, 0)).secsTo(ortalama) / 86400.0);
        lblOrtalamaVadeTutar->setText(QString::number(qint64(gun)) + QStringLiteral(" Gün") + QStringLiteral(" - ") +
                                      ortalama.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") + Para(toplam));
    } else {
        lblOrtalamaVadeTutar->setText(Para(toplam));
    }
    QList<QVariantList> rows;
    for (const TOdemePlaniSatiri &s : FPlan->Plan(seOdemeAdedi->value(), cbOncekiTarihIzinVer->isChecked()))
        rows << QVariantList{s.Tarih.date(), s.Tutar};
    // The columns are given anew on each run, so a grid that is already attached needs its column
    // properties applied again below.
    FOdemeler->Columns() = {kalmora::ui::TGridColumn::Of(QStringLiteral("VadeTarihi"), QStringLiteral("Vade Tarihi")),
                            kalmora::ui::TGridColumn::Of(QStringLiteral("Tutar"), QStringLiteral("Tutar"))};
    FOdemeler->Columns()[1].DisplayFormat = QStringLiteral(",0.00");
    FOdemeler->Open(std::make_unique<kalmora::ui::TFixedRowSource>(
        QStringList{QStringLiteral("VadeTarihi"), QStringLiteral("Tutar")}, rows));
    if (lvOdemeler->DataSource() != FOdemeler) {
        lvOdemeler->SetDataSource(FOdemeler);
        lvOdemeler->SetDataOptions(false, false, false, false);
    } else {
        lvOdemeler->ApplyColumnProperties();
    }
}

void TFOrtalamaVadeOdemePlani::Aktar(bool aUstListe)
{
    // Without a TCari there is no account to pay for; a null party and a party of another class
    // both end here, before the user is asked.
    const auto *cari = dynamic_cast<const TCari *>(FPlan->Cari());
    if (!cari)
        throw Exception(QStringLiteral("Seçili fatura bulunamadı!"));
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Girmiş olduğunuz vadeleri ") + cari->HesapUnvani() +
                                       QStringLiteral(" cari kartına ait ilgili fatura veya faturaların ödemesine çek "
                                                      "olarak aktarmak istediğinziden emin misiniz? "),
                                   mbNo))
        return;
    std::vector<TOdemePlaniSatiri> satirlar;
    if (aUstListe) {
        // Taken from the plan rather than the grid, so times and unrounded amounts are kept.
        for (const auto &v : FPlan->Vadeler())
            satirlar.push_back({v->Tarih(), v->Tutar()});
    } else {
        // As shown: amounts of 2 decimals.
        for (int r = 0; r < FOdemeler->rowCount(); ++r)
            satirlar.push_back({QDateTime(FOdemeler->Value(r, 0).toDate(), QTime(0, 0)),
                                std::round(FOdemeler->Value(r, 1).toDouble() * 100) / 100});
    }
    // When no payment comes back, only SomethingsChanged is set, to false, and the form result
    // code is left untouched; the window closes either way.
    const QList<int> ids = FPlan->OdemeleriAktar(satirlar);
    for (int i = 0; i < ids.size(); ++i)
        FFormResult->SetValue(QString::number(i), ids.at(i));
    FFormResult->SetValue(QStringLiteral("SomethingsChanged"), !ids.isEmpty());
    if (!ids.isEmpty())
        FFormResult->SetResult(FormResultCode::Ok);
    InputControlManager()->SetModified(false);
    CloseWindow();
}
