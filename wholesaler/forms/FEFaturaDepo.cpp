/*
 * Edits one row that ties a wholesaler name to an account and branch. Ac puts the row id, name and
 * GLN on a new form before running it, and the first showEvent fills the controls from them.
 * Picking an account rebuilds the branch list, and outside import mode the chosen branch decides
 * the GLN shown. Kaydet hands the choices to the service and leaves the row's id in KaydedilenId,
 * which Ac passes back to its caller.
 */
#include "wholesaler/forms/FEFaturaDepo.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/Cari.h"
#include "data/CariSube.h"
#include "data/EFaturaDepo.h"
#include "data/EFaturaDepoService.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFEFaturaDepo::TFEFaturaDepo(QWidget *aOwner) : TFRepoForm(aOwner), FService(std::make_unique<TEFaturaDepoService>())
{
    setWindowTitle(QStringLiteral("E-Fatura Depo"));
    auto *kok = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    kok->addLayout(form);
    edtDepoAdi = new QLineEdit(this);
    cbxCari = new QComboBox(this);
    cbxSube = new QComboBox(this);
    edtGlnNo = new QLineEdit(this);
    lblSube = new QLabel(QStringLiteral("Aktarılacak Şube"), this);
    form->addRow(QStringLiteral("Depo Adı"), edtDepoAdi);
    form->addRow(QStringLiteral("Aktarılacak Depo"), cbxCari);
    form->addRow(lblSube, cbxSube);
    form->addRow(QStringLiteral("GLN No"), edtGlnNo);
    auto *d = new QHBoxLayout;
    btnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    btnVazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    d->addStretch();
    d->addWidget(btnKaydet);
    d->addWidget(btnVazgec);
    kok->addLayout(d);
    connect(cbxCari, &QComboBox::currentIndexChanged, this, [this] { subeleriDoldur(0); });
    // In import mode the GLN is the invoice's own or typed by the user, so a branch change must
    // not overwrite it.
    connect(cbxSube, &QComboBox::currentIndexChanged, this, [this] {
        if (iceAktarim())
            return;
        const TCariSube *s = FService->FindCariSubeById(cbxSube->currentData().toInt());
        edtGlnNo->setText(s ? s->GLN() : QString());
    });
    connect(btnKaydet, &QPushButton::clicked, this, [this] {
        try {
            Kaydet();
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
        }
    });
    connect(btnVazgec, &QPushButton::clicked, this, [this] { SetModalResult(FormResultCode::Cancel); });
    resize(520, 200);
}

TFEFaturaDepo::~TFEFaturaDepo() = default;

int TFEFaturaDepo::Ac(QWidget *aOwner, int aId, const QString &aFirmaAdi, const QString &aGLNNo)
{
    auto kart = std::make_unique<TFEFaturaDepo>(aOwner);
    kart->FEntityId = aId;
    kart->FFirmaAdi = aFirmaAdi;
    kart->FGLNNo = aGLNNo;
    // Shared with the click handler below, because the form is moved into Execute and the id is
    // read only after that call.
    auto id = std::make_shared<int>(0);
    TFEFaturaDepo *k = kart.get();
    // Qt runs slots in the order they were connected, so this one follows the constructor's
    // handler and sees what Kaydet stored. If Kaydet threw, KaydedilenId is still 0.
    connect(k->btnKaydet, &QPushButton::clicked, k, [k, id] { *id = k->KaydedilenId; });
    TFRepoForm::Execute(std::move(kart), fskModal);
    return *id;
}

void TFEFaturaDepo::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    // A widget can be shown more than once. Without this flag a later show would refill the lists
    // and drop what the user had picked.
    if (FGosterildi)
        return;
    FGosterildi = true;
    {
        // Adding the first entry to an empty combo box selects it. The blocker keeps that from
        // running subeleriDoldur, and index -1 below leaves no account chosen.
        const QSignalBlocker b(cbxCari);
        cbxCari->clear();
        for (const TCari *c : FService->DepoCarileri())
            cbxCari->addItem(c->HesapUnvani(), c->Id());
        cbxCari->setCurrentIndex(-1);
    }
    const TEFaturaDepo *row = FEntityId > 0 ? FService->GetByIdRefreshed(FEntityId) : nullptr;
    if (iceAktarim()) {
        lblSube->hide();
        cbxSube->hide();
        edtDepoAdi->setText(FFirmaAdi);
        edtDepoAdi->setReadOnly(!FFirmaAdi.isEmpty());
        edtGlnNo->setText(FGLNNo);
        edtGlnNo->setReadOnly(!FGLNNo.isEmpty());
    } else if (row) {
        edtDepoAdi->setText(row->DepoAdi());
        if (row->Cari()) {
            // Blocked so that the branch list is built once, by the call below with the saved
            // branch, and not first with 0.
            const QSignalBlocker b(cbxCari);
            cbxCari->setCurrentIndex(cbxCari->findData(row->Cari()->Id()));
        }
        subeleriDoldur(row->Sube() ? row->Sube()->Id() : 0);
    } else {
        subeleriDoldur(0);
    }
}

void TFEFaturaDepo::subeleriDoldur(int aSeciliSubeId)
{
    const QSignalBlocker b(cbxSube);
    cbxSube->clear();
    cbxSube->addItem(QStringLiteral("BOŞ"), 0);
    TCari *cari = FService->FindCariById(cbxCari->currentData().toInt());
    if (cari)
        for (const TCariSube *s : cari->Subeler().Items())
            cbxSube->addItem(s->Adi(), s->Id());
    cbxSube->setEnabled(cbxSube->count() > 1);
    // findData gives -1 for a branch that is not in this account's list, and max turns that into
    // entry 0, "BOŞ".
    cbxSube->setCurrentIndex(std::max(0, cbxSube->findData(aSeciliSubeId)));
    // The blocker above also silences the branch handler, so the GLN has to be refreshed here by
    // hand.
    if (!iceAktarim()) {
        const TCariSube *s = FService->FindCariSubeById(cbxSube->currentData().toInt());
        edtGlnNo->setText(s ? s->GLN() : QString());
    }
}

void TFEFaturaDepo::Kaydet()
{
    TCari *cari = FService->FindCariById(cbxCari->currentData().toInt());
    TEFaturaDepo *depo = nullptr;
    if (iceAktarim()) {
        // Only import mode insists on an account here. The exception leaves the form open, as
        // SetModalResult is not reached.
        if (!cari)
            throw EEntityFieldCannotBeEmpty(QStringLiteral("Aktarılacak Depo Boş Geçilemez!"),
                                            QStringLiteral("Aktarılacak Depo"));
        depo = FService->SaveDepo(edtDepoAdi->text(), edtGlnNo->text().trimmed(), cari);
    } else {
        // The GLN is not passed in this mode, since it comes from the branch. An id of 0 stands
        // for a new row.
        depo = FService->KartKaydet(FEntityId, edtDepoAdi->text(), cari,
                                    FService->FindCariSubeById(cbxSube->currentData().toInt()));
    }
    KaydedilenId = depo ? depo->Id() : 0;
    SetModalResult(FormResultCode::Ok);
}
