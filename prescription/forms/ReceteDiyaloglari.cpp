/*
 * Holds small dialogs around a prescription: choosing an equivalent product, listing diagnoses,
 * showing a patient's active drugs and asking for a drug's end date. The windows take their input
 * before they are shown and fill their controls in showEvent, so values set later do not appear
 * until the next show. The equivalent dialog answers through named values in its form result,
 * while the date question answers through its reference parameter. The two list windows turn their
 * data into rows of a memory source behind a grid model.
 */
#include "prescription/forms/ReceteDiyaloglari.h"

#include "data/Recete.h"
#include "data/Stok.h"
#include "stock/StokService.h"
#include "ui/FormResult.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "common/ToolsDialogs.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

using kalmora::ui::TGridModel;
using kalmora::ui::TMemoryRowSource;

// --- TFReceteMuadil ----------------------------------------------------------------------------

TFReceteMuadil::TFReceteMuadil(QWidget *aOwner) : TFRepoInput(aOwner), FStokService(std::make_unique<TStokService>())
{
    setObjectName(QStringLiteral("FReceteMuadil"));
    setWindowTitle(QStringLiteral("Recete Muadil"));
    auto *form = new QFormLayout(this);
    auto *stokSatiri = new QHBoxLayout;
    FStok = new TNorvik_cxSearchButtonEdit(this);
    FStok->setObjectName(QStringLiteral("sbeStok"));
    // The provider works on FStokService, which this window owns, so the service must exist before
    // the search edit is set up.
    FStok->SetProvider(std::make_shared<TStokSearchButtonProvider>(*FStokService));
    stokSatiri->addWidget(FStok, 1);
    FMuadil = new QPushButton(QStringLiteral("M"), this);
    FMuadil->setObjectName(QStringLiteral("btnMuadil"));
    FMuadil->setToolTip(QStringLiteral("Muadil Listesini Göster"));
    stokSatiri->addWidget(FMuadil);
    form->addRow(QStringLiteral("Stok"), stokSatiri);
    FStokSeriNoEdit = new QLineEdit(this);
    FStokSeriNoEdit->setObjectName(QStringLiteral("edtStokSeriNo"));
    form->addRow(QStringLiteral("Ürün SeriNo"), FStokSeriNoEdit);
    FRecSeriNo2Edit = new QLineEdit(this);
    FRecSeriNo2Edit->setObjectName(QStringLiteral("edtRecSeriNo2"));
    form->addRow(QStringLiteral("Rec SeriNo2"), FRecSeriNo2Edit);
    FMiktar = new QSpinBox(this);
    FMiktar->setObjectName(QStringLiteral("sedMiktar"));
    // The lower bound of 1 means Tamam can never return a quantity of zero.
    FMiktar->setRange(1, 9999);
    form->addRow(QStringLiteral("Yazılan Adet"), FMiktar);
    auto *butonlar = new QHBoxLayout;
    auto *tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec->setObjectName(QStringLiteral("btnVazgec"));
    butonlar->addStretch();
    butonlar->addWidget(tamam);
    butonlar->addWidget(vazgec);
    form->addRow(butonlar);
    connect(tamam, &QPushButton::clicked, this, [this] { Tamam(); });
    connect(vazgec, &QPushButton::clicked, this, [this] {
        // The result object and the modal result are both set: the first is what the caller reads,
        // the second ends the modal window.
        FormResult()->SetResult(FormResultCode::Cancel);
        SetModalResult(FormResultCode::Cancel);
    });
    connect(FMuadil, &QPushButton::clicked, this, [this] { btnMuadilClick(); });
}

TFReceteMuadil::~TFReceteMuadil() = default;

void TFReceteMuadil::showEvent(QShowEvent *aEvent)
{
    TFRepoInput::showEvent(aEvent);
    // Starts from 1 at every show, so a quantity typed last time does not carry over; it is
    // replaced below when a written product is known.
    FMiktar->setValue(1);
    FStokSeriNoEdit->setText(FStokSeriNo);
    FRecSeriNo2Edit->setText(FRecSeriNo2);
    // The serial number can be edited for these two prescription types only. For others the given
    // text is still displayed, and Tamam still returns it.
    FStokSeriNoEdit->setEnabled(FReceteTur == rturMor || FReceteTur == rturTuruncu);
    FStok->setEnabled(FMuadilTip == rkmMuadil);
    // An id below 1 means no written product is known yet, so the dialog offers the product
    // FStokID with quantity 1. Otherwise the written product and its quantity are restored.
    if (FRecYazStokID < 1) {
        FStok->ShowItemId(FStokID);
    } else {
        FStok->ShowItemId(FRecYazStokID);
        // A stored quantity of 0 becomes 1 and 3 stays 3; the spin box cuts anything above 9999.
        FMiktar->setValue(std::max(1, int(FRecYazMiktar)));
    }
}

void TFReceteMuadil::btnMuadilClick()
{
    // The list is opened for FStokID, not for the product now in the edit, so repeated clicks
    // start from the same product.
    const auto sonuc = TFRepoHareket::Execute(QStringLiteral("TFStokMuadil"), this, FStokID, false, true, {}, fskModal);
    // The edit changes only for a confirmed choice with a positive id; a cancelled list leaves the
    // current product in place.
    if (sonuc && sonuc->Result() == FormResultCode::Ok)
        if (const int id = sonuc->GetValue(QStringLiteral("StokID"), 0).toInt(); id > 0)
            FStok->ShowItemId(id);
}

void TFReceteMuadil::Tamam()
{
    const int id = FStok->CurrentItemId();
    FormResult()->SetResult(FormResultCode::Ok);
    // An empty choice still closes with Ok and is reported as -1, so the caller must test the id
    // before using it.
    FormResult()->SetValue(QStringLiteral("StokID"), id > 0 ? id : -1);
    FormResult()->SetValue(QStringLiteral("StokSeriNo"), FStokSeriNoEdit->text());
    FormResult()->SetValue(QStringLiteral("RecSeriNo2"), FRecSeriNo2Edit->text());
    FormResult()->SetValue(QStringLiteral("YazilanMiktar"), FMiktar->value());
    SetModalResult(FormResultCode::Ok);
}

// --- TFTaniListesi -----------------------------------------------------------------------------

TFTaniListesi::TFTaniListesi(QWidget *aOwner) : TFRepoHareket(aOwner)
{
    setObjectName(QStringLiteral("FTaniListesi"));
    setWindowTitle(QStringLiteral("Tanı Listesi"));
    // The base window's commands make no sense for a read-only list, so each one is hidden except
    // help.
    for (QAction *a : BarManager()->actions())
        a->setVisible(a->objectName() == QLatin1String("btnHelp"));
    tsFisBilgileri()->setVisible(false);
    tsAltToplamlar()->setVisible(false);
    FTanilar = new TGridModel(this);
    MasterGrid()->SetDataSource(FTanilar);
}

TFTaniListesi::~TFTaniListesi()
{
    // The model is a child of this window and is deleted later by the base destructor. Detaching
    // it first keeps the grid from using it during the teardown.
    MasterGrid()->SetDataSource(nullptr);
}

// Splits the text into one code and description pair per line. "J45|Astım" gives ("J45", "Astım"),
// and a line without a bar, such as "Ateş", gives an empty code and the whole line as description.
// An empty text gives an empty list.
QList<QPair<QString, QString>> TFTaniListesi::Ayir(const QString &aTanilar)
{
    QList<QPair<QString, QString>> sonuc;
    // The two-character line end comes first in the pattern, so it counts as one break instead of
    // two.
    for (const QString &satir : aTanilar.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        // Only the first bar separates: "A|B|C" gives code "A" and description "B|C".
        const qsizetype bar = satir.indexOf(u'|');
        const QString kod = bar < 0 ? QString() : satir.left(bar).trimmed();
        const QString aciklama = (bar < 0 ? satir : satir.mid(bar + 1)).trimmed();
        // Drops blank lines and lines holding just a bar; a line with only one of the two parts is
        // kept.
        if (kod.isEmpty() && aciklama.isEmpty())
            continue;
        // The description is cut to 250 characters, while the code keeps its full length.
        sonuc.append({kod, aciklama.left(250)});
    }
    return sonuc;
}

void TFTaniListesi::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    QList<QVariantList> satirlar;
    // FRecetePointer carries the address of a TRecete, so the caller must keep that object alive
    // until the window has been shown. A null pointer gives an empty grid.
    if (const auto *recete = reinterpret_cast<const TRecete *>(FRecetePointer))
        for (const auto &[kod, aciklama] : Ayir(QString::fromUtf8(recete->Tanilar())))
            satirlar << QVariantList{kod, aciklama};
    // Opened even without rows, because the captions below need columns 0 and 1 to exist.
    FTanilar->Open(std::make_unique<TMemoryRowSource>(
        TMemoryRowSource::FieldsNamed({QStringLiteral("Kodu"), QStringLiteral("Aciklama")}, true), satirlar));
    FTanilar->Column(0).Caption = QStringLiteral("Kodu");
    FTanilar->Column(1).Caption = QStringLiteral("Açıklama");
    MasterGrid()->ApplyColumnProperties();
}

// --- TFRReceteHastaIlac ------------------------------------------------------------------------

TFRReceteHastaIlac::TFRReceteHastaIlac(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setObjectName(QStringLiteral("FRReceteHastaIlac"));
    setWindowTitle(QStringLiteral("Renkli Reçete Hasta İlaç Sorgulama"));
    auto *l = new QVBoxLayout(this);
    FBos = new QLabel(QStringLiteral("Hastanın elinde aktif ilaç bulunmamaktadır...."), this);
    FBos->setObjectName(QStringLiteral("lblBos"));
    l->addWidget(FBos);
    auto *grid = new kalmora::ui::TNorvik_cxGrid(this);
    grid->setObjectName(QStringLiteral("MasterGrid"));
    FIlaclar = new TGridModel(this);
    grid->SetDataSource(FIlaclar);
    l->addWidget(grid, 1);
    auto *cikis = new QPushButton(QStringLiteral("Çıkış"), this);
    cikis->setObjectName(QStringLiteral("btnCikis"));
    l->addWidget(cikis, 0, Qt::AlignRight);
    connect(cikis, &QPushButton::clicked, this, [this] { CloseWindow(); });
}

TFRReceteHastaIlac::~TFRReceteHastaIlac()
{
    // The grid has no member of its own, so it is found by the name given in the constructor. It
    // lets go of the model before both are deleted as children.
    if (auto *g = findChild<kalmora::ui::TNorvik_cxGrid *>(QStringLiteral("MasterGrid")))
        g->SetDataSource(nullptr);
}

void TFRReceteHastaIlac::Execute(QWidget *aOwner, std::unique_ptr<QList<TSGKRRHastaIlacDto>> aListe,
                                 const QVariantList &aPropNamesAndValues)
{
    auto form = CreateAndSetupForm<TFRReceteHastaIlac>(aOwner, aPropNamesAndValues);
    // The list must be handed over before the form is run, because showEvent reads it. Ownership
    // passes from the caller to the form, and the form itself is then moved into the base Execute.
    form->SetListe(std::move(aListe));
    TFRepoForm::Execute(std::move(form), fskNone);
}

void TFRReceteHastaIlac::SetListe(std::unique_ptr<QList<TSGKRRHastaIlacDto>> aListe)
{
    FListe = std::move(aListe);
}

void TFRReceteHastaIlac::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    QList<QVariantList> satirlar;
    // A missing list is treated like an empty one. The order of the values must match the field
    // names and captions below, since they are paired by position.
    if (FListe)
        for (const TSGKRRHastaIlacDto &d : *FListe)
            satirlar << QVariantList{d.ReceteNo, d.UrunAdi, d.RecTarihi, d.BitisTarihi, d.Miktar, d.Kullanim,
                                     d.EczanedenAldim};
    // The notice appears above the grid, which stays visible with its headings even when there are
    // no rows.
    FBos->setVisible(satirlar.isEmpty());
    FIlaclar->Open(std::make_unique<TMemoryRowSource>(
        TMemoryRowSource::FieldsNamed({QStringLiteral("ReceteNo"), QStringLiteral("UrunAdi"), QStringLiteral("RecTarihi"),
                                       QStringLiteral("BitisTarihi"), QStringLiteral("Miktar"), QStringLiteral("Kullanim"),
                                       QStringLiteral("EczanedenAldim")},
                                      true),
        satirlar));
    const char *basliklar[] = {"Reçete No", "Ürün Adı", "Reçete Tarihi", "Bitiş Tarihi", "Miktar", "Kullanım",
                               "Eczaneden Aldım"};
    // The bound 7 has to follow the number of captions and fields when a column is added or
    // removed.
    for (int i = 0; i < 7; ++i)
        FIlaclar->Column(i).Caption = QString::fromUtf8(basliklar[i]);
    if (auto *g = findChild<kalmora::ui::TNorvik_cxGrid *>(QStringLiteral("MasterGrid")))
        g->ApplyColumnProperties();
}

// Asks for a date in a modal panel, using aTarih both as the starting value and as the answer. It
// is written only when the function returns true, so a cancelled question leaves the caller's date
// as it was.
bool IlacBitimTarihiSor(QWidget *aOwner, QDate &aTarih)
{
    QDialog panel(aOwner);
    panel.setObjectName(QStringLiteral("pnlIlacBitimTarihi"));
    panel.setWindowTitle(QStringLiteral("İlaç Bitim Tarihi"));
    auto *dis = new QVBoxLayout(&panel);
    auto *form = new QFormLayout;
    auto *tarih = new TNorvik_cxDateEdit(&panel);
    tarih->setObjectName(QStringLiteral("dedIlacBitimTarihi"));
    // A null date would leave the user with an empty field, so today is proposed instead.
    tarih->SetDate(TNorvik_cxDateEdit::IsNullDate(aTarih) ? QDate::currentDate() : aTarih);
    form->addRow(QStringLiteral("İlaç Bitim Tarihi"), tarih);
    dis->addLayout(form);
    auto *butonlar = new QHBoxLayout;
    auto *tamam = new QPushButton(QStringLiteral("&Tamam"), &panel);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    auto *vazgec = new QPushButton(QStringLiteral("&Vazgeç"), &panel);
    vazgec->setObjectName(QStringLiteral("btnVazgec"));
    butonlar->addStretch();
    butonlar->addWidget(tamam);
    butonlar->addWidget(vazgec);
    dis->addLayout(butonlar);
    QObject::connect(tamam, &QPushButton::clicked, &panel, [&] {
        // Returning without accept keeps the panel open after the warning, so a null date can
        // never reach the caller.
        if (TNorvik_cxDateEdit::IsNullDate(tarih->Date())) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Hatalı Tarih"));
            return;
        }
        panel.accept();
    });
    QObject::connect(vazgec, &QPushButton::clicked, &panel, &QDialog::reject);
    // exec blocks until the panel closes, which is why the lambda above may capture local
    // variables by reference.
    if (panel.exec() != QDialog::Accepted)
        return false;
    aTarih = tarih->Date();
    return true;
}
