/*
 * Builds two windows that each pair a product filter with a start and an exit button, and hand the
 * filter to a service that changes the stock. A click on the start button runs btnOkClick, which
 * reads the filter and passes a body to FDurum.Calistir; the body disables the controls, calls the
 * service and enables them again. An exception goes the same way back: the body restores the
 * controls and rethrows, and the click handler shows it. The exit button and FormCloseQuery both
 * ask FDurum.KapanabilirMi, so one state object decides whether the window may go.
 */
#include "stock/forms/FStokSifirla.h"

#include "data/StokUrunGrubu.h"
#include "stock/StokMevcutEsitleService.h"
#include "stock/StokService.h"
#include "stock/StokSifirlamaService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/EnumerationProviders.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/ToolsControls.h"
#include "ui/providers/StokUrunGrubuProvider.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// This text and the next go to the FDurum of both windows, so a wording changed here changes in
// both.
const QString kIslemUyarisi = QStringLiteral("Aktif işlem sonlanmadan başka işlem yapmayınız.");
const QString kKapatmaUyarisi = QStringLiteral("İşlem sonlanmadan kapatmayınız.");

// The layout comes back without a parent and is owned by the window's layout once the caller adds
// it. The buttons are children of aForm and are set through the reference parameters, so this must
// run before their signals are connected.
QHBoxLayout *dugmeler(QWidget *aForm, QPushButton *&aOk, QPushButton *&aCancel)
{
    aOk = new QPushButton(QStringLiteral("Başla"), aForm);
    aOk->setObjectName(QStringLiteral("btnOk"));
    aCancel = new QPushButton(QStringLiteral("Çıkış"), aForm);
    aCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *l = new QHBoxLayout;
    l->addStretch();
    l->addWidget(aOk);
    l->addWidget(aCancel);
    return l;
}

// The trailing underscore is needed: "not" alone is an operator token in C++ and cannot name a
// function.
QLabel *not_(QWidget *aForm, const QString &aMetin)
{
    auto *l = new QLabel(aMetin, aForm);
    l->setWordWrap(true);
    return l;
}

} // namespace

// --- stock reset -------------------------------------------------------------

TFStokSifirla::TFStokSifirla(QWidget *aOwner)
    : TFRepoInput(aOwner), FDurum(kIslemUyarisi, kKapatmaUyarisi), FStokService(std::make_unique<TStokService>())
{
    setObjectName(QStringLiteral("FStokSifirla"));
    setWindowTitle(QStringLiteral("Stok Sıfırlama"));
    cbxUrunGrubu = new TNorvik_cxEntityCheckComboBox(this);
    cbxUrunGrubu->setObjectName(QStringLiteral("cbxUrunGrubu"));
    // The provider works on the group service of FStokService, which the initialiser list has
    // already created.
    cbxUrunGrubu->SetProvider(std::make_shared<TStokUrunGrubuProvider>(FStokService->UrunGrubuService()), false);
    cbxReceteTipi = new TNorvik_cxEntityCheckComboBox(this);
    cbxReceteTipi->setObjectName(QStringLiteral("cbxReceteTipi"));
    // The prescription classes 1 to 6.
    cbxReceteTipi->SetProvider(std::make_shared<TReceteTipiProvider>(EnumCaptions<TReceteTipi>(), true), true);
    for (auto *c : {cbxUrunGrubu, cbxReceteTipi})
        c->SetEmptySelectionText(QStringLiteral("Hepsi"));
    // The products are chosen either by groups or by classes.
    auto digeriniBosalt = [this](TNorvik_cxEntityCheckComboBox *aDiger) {
        // Unticking the other box can raise its own CheckStatesChanged while some of its items are
        // still ticked. Without the flag that signal would clear the box the user has just ticked.
        return [this, aDiger] {
            if (FSeciliyor)
                return;
            FSeciliyor = true;
            aDiger->UnCheckAll();
            FSeciliyor = false;
        };
    };
    // Reacts to a box that has ticks, not to one that was emptied: ticking a class clears the
    // groups, but unticking the last class leaves the groups alone. The inner lambda is captured
    // by value because digeriniBosalt ends with the constructor.
    connect(cbxUrunGrubu, &TNorvik_cxEntityCheckComboBox::CheckStatesChanged, this, [this, f = digeriniBosalt(cbxReceteTipi)] {
        if (cbxUrunGrubu->GetSelectedCount() > 0)
            f();
    });
    connect(cbxReceteTipi, &TNorvik_cxEntityCheckComboBox::CheckStatesChanged, this, [this, f = digeriniBosalt(cbxUrunGrubu)] {
        if (cbxReceteTipi->GetSelectedCount() > 0)
            f();
    });

    auto *secim = new QGridLayout;
    auto *grupEtiketi = new QLabel(QStringLiteral("Ürün Grubu"), this);
    grupEtiketi->setBuddy(cbxUrunGrubu);
    auto *tipEtiketi = new QLabel(QStringLiteral("Reçete tipi"), this);
    tipEtiketi->setBuddy(cbxReceteTipi);
    secim->addWidget(grupEtiketi, 0, 0);
    secim->addWidget(cbxUrunGrubu, 0, 1);
    secim->addWidget(not_(this, QStringLiteral("Bu işlem stok mevcudunu sıfırlama ve seri sıfırlama işlemlerini yapar.")), 1, 1);
    secim->addWidget(tipEtiketi, 2, 0);
    secim->addWidget(cbxReceteTipi, 2, 1);
    secim->addWidget(not_(this, QStringLiteral("Bu işlem reçete tipine göre stok mevcudunu ve seri sıfırlama işlemleri yapar.")),
                     3, 1);
    secim->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(secim);
    layout->addLayout(dugmeler(this, btnOk, btnCancel));
    // Exceptions are caught here because they must not leave a slot and run into Qt's event loop.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        try {
            btnOkClick();
        } catch (...) {
            kalmora::ui::ShowHandlerException();
        }
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (FDurum.KapanabilirMi())
            SetModalResult(FormResultCode::Cancel);
    });
}

// Defined here, where TStokService is a complete type; the header just declares it, and unique_ptr
// needs the full type to delete it.
TFStokSifirla::~TFStokSifirla() = default;

void TFStokSifirla::Kilitle(bool aKilitli)
{
    for (QWidget *w : std::initializer_list<QWidget *>{btnOk, btnCancel, cbxUrunGrubu, cbxReceteTipi})
        w->setEnabled(!aKilitli);
}

void TFStokSifirla::btnOkClick()
{
    // Both lists are read before the run starts. With nothing ticked they are both empty, the
    // state the boxes show as "Hepsi".
    QList<int> gruplar, tipler;
    for (const QVariant &v : cbxUrunGrubu->GetSelectedItems())
        gruplar << v.toInt();
    for (const QVariant &v : cbxReceteTipi->GetSelectedItems())
        tipler << v.toInt();
    FDurum.Calistir([&] {
        Kilitle(true);
        try {
            TStokSifirlamaService().Calistir(gruplar, tipler);
        } catch (...) {
            // Unlocks before rethrowing, or a failed run would leave the window with dead buttons.
            Kilitle(false);
            throw;
        }
        Kilitle(false);
    });
}

bool TFStokSifirla::FormCloseQuery()
{
    // The busy test comes first, so the base is not asked about closing while a run lasts.
    return FDurum.KapanabilirMi() && TFRepoInput::FormCloseQuery();
}

// --- stock equalise ----------------------------------------------------------

TFStokMevcutEsitle::TFStokMevcutEsitle(QWidget *aOwner)
    : TFRepoInput(aOwner), FDurum(kIslemUyarisi, kKapatmaUyarisi), FStokService(std::make_unique<TStokService>())
{
    setObjectName(QStringLiteral("FStokMevcutEsitle"));
    setWindowTitle(QStringLiteral("Stok Adedini Seri Adedine Eşitleme"));
    lcbUrunGrubu = new TNorvik_cxEntityComboBox(this);
    lcbUrunGrubu->setObjectName(QStringLiteral("lcbUrunGrubu"));
    lcbUrunGrubu->SetProvider(std::make_shared<TStokUrunGrubuProvider>(FStokService->UrunGrubuService()), false, false);
    // Starts with no group picked, so a click on "Başla" does not take the first group by
    // accident.
    lcbUrunGrubu->setCurrentIndex(-1);
    auto *uyari = not_(this, QStringLiteral("Bu işlem ilaçlarınızın eldeki seri sayısına bakıp stok adedini seri sayısı "
                                            "kadar değiştirecektir."));
    uyari->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: red; padding: 6px; }"));
    auto *secim = new QHBoxLayout;
    auto *etiket = new QLabel(QStringLiteral("Ürün Grubu"), this);
    etiket->setBuddy(lcbUrunGrubu);
    secim->addWidget(etiket);
    secim->addWidget(lcbUrunGrubu, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(uyari);
    layout->addLayout(secim);
    layout->addLayout(dugmeler(this, btnOk, btnCancel));
    connect(btnOk, &QPushButton::clicked, this, [this] {
        try {
            btnOkClick();
        } catch (...) {
            kalmora::ui::ShowHandlerException();
        }
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (FDurum.KapanabilirMi())
            SetModalResult(FormResultCode::Cancel);
    });
}

TFStokMevcutEsitle::~TFStokMevcutEsitle() = default;

void TFStokMevcutEsitle::btnOkClick()
{
    // Index -1 gives a null group, and the service decides what that means. The group is read
    // before the run, so a change in the box while it lasts does not alter it.
    auto *grup = lcbUrunGrubu->currentIndex() >= 0
        ? static_cast<TStokUrunGrubu *>(lcbUrunGrubu->ItemObject(lcbUrunGrubu->currentIndex()))
        : nullptr;
    FDurum.Calistir([&] {
        btnOk->setEnabled(false);
        btnCancel->setEnabled(false);
        try {
            TStokMevcutEsitleService::Esitle(grup);
        } catch (...) {
            // Both buttons must come back before the exception goes on to the click handler.
            btnOk->setEnabled(true);
            btnCancel->setEnabled(true);
            throw;
        }
        btnOk->setEnabled(true);
        btnCancel->setEnabled(true);
    });
}

bool TFStokMevcutEsitle::FormCloseQuery()
{
    return FDurum.KapanabilirMi() && TFRepoInput::FormCloseQuery();
}
