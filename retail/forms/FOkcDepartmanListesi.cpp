/*
 * Shows the departments reported by the cash register and asks whether the user wants to edit the
 * program's own. YazdirmaHatasiniGoster is the way in after a failed print: it reports the
 * failure, fetches the register's list and hands it to a new window by address. The first
 * showEvent fills the grid from that list, so the address has to be set before the window is
 * shown. The question and the selection window follow through zero timers, once the event loop
 * runs again.
 */
#include "retail/forms/FOkcDepartmanListesi.h"

#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoSecim.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using kalmora::ui::TGridModel;
using kalmora::ui::TMemoryRowSource;

TFOkcDepartmanListesi::TFOkcDepartmanListesi(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setObjectName(QStringLiteral("FOkcDepartmanListesi"));
    setWindowTitle(QStringLiteral("Departman Listesi"));
    auto *layout = new QVBoxLayout(this);
    auto *ust = new QLabel(QStringLiteral("OKC Cihazında bulunan departmanlar listelenmiştir. Norvik Kalmora "
                                          "içerisindeki Departman tanımlamalarınızı aşağıdaki listeye göre yeniden "
                                          "düzenleyin"));
    ust->setObjectName(QStringLiteral("pnlTop"));
    ust->setWordWrap(true);
    layout->addWidget(ust);
    GridDepartmanlarView = new kalmora::ui::TNorvik_cxGrid(this);
    GridDepartmanlarView->setObjectName(QStringLiteral("GridDepartmanlarView"));
    layout->addWidget(GridDepartmanlarView);
    dsDepartmanlar = new TGridModel(this);
    resize(520, 360);
}

TFOkcDepartmanListesi::~TFOkcDepartmanListesi()
{
    // The grid lets go of the model before the model closes. Both are children of this window and
    // are destroyed later, by the base class, so the pointers are still valid here.
    GridDepartmanlarView->SetDataSource(nullptr);
    dsDepartmanlar->Close();
}

void TFOkcDepartmanListesi::SetDepartmanListPointer(quintptr aValue)
{
    // The window becomes the owner and deletes any list it held before. The address must come from
    // new, must not be deleted by the caller, and may be handed over just once; 0 leaves the
    // window without a list.
    FDepartmanList.reset(reinterpret_cast<OkcTools::TDepartmanListesi *>(aValue));
}

void TFOkcDepartmanListesi::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    if (FSoruldu)
        return;
    // A window can receive several show events, for instance when hidden and shown again; the flag
    // keeps the loading and the question to the first one.
    FSoruldu = true;
    QList<QVariantList> satirlar;
    // Without a list the grid still opens with its three columns and no rows. Names are cut to 100
    // characters.
    if (FDepartmanList)
        for (const auto &d : *FDepartmanList)
            satirlar << QVariantList{d->Indx, d->Adi.left(100), d->KdvOrani};
    dsDepartmanlar->Open(std::make_unique<TMemoryRowSource>(
        TMemoryRowSource::FieldsNamed({QStringLiteral("Indx"), QStringLiteral("Adi"), QStringLiteral("KdvOrani")}, true),
        satirlar));
    // The column numbers follow the order of the names given to FieldsNamed, which is also the
    // order of the values in each row; change all three together.
    dsDepartmanlar->Column(0).Caption = QStringLiteral("Departman No");
    dsDepartmanlar->Column(1).Caption = QStringLiteral("Departman Adı");
    dsDepartmanlar->Column(2).Caption = QStringLiteral("KDV Oranı");
    GridDepartmanlarView->SetDataSource(dsDepartmanlar);
    kalmora::ui::TDevExpressGridProperties::Prepare(GridDepartmanlarView);
    // Asked once the window stands, so that both lists can be seen.
    QTimer::singleShot(0, this, [this] {
        // The selection window is started by a second timer, so this handler has returned before
        // it opens. With this as the context object, the timer does nothing if the window has been
        // destroyed meanwhile.
        if (Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                      QStringLiteral("Programdaki departman tanımı cihazdaki ile uyumsuz! Departman "
                                                     "tanımı yapmak istermisiniz?"),
                                      mbYes))
            QTimer::singleShot(0, this, [this] { DepartmanTanimla(); });
    });
}

void TFOkcDepartmanListesi::DepartmanTanimla()
{
    // The choice is not used: the user edits the departments there.
    TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFDepartmanSec"), this, {});
}

void TFOkcDepartmanListesi::YazdirmaHatasiniGoster(const QString &aCevap)
{
    TNotification n;
    n.Title = QStringLiteral("Fiş yazdırma başarısız.");
    n.Text = SatisSaklandiMetni();
    n.Rgb = TNotification::ErrorRgb;
    n.TimeOut = 3;
    Tools::Interaction().Notify(n);
    Tools::MessageDialog(QStringLiteral("Fiş yazdırma başarısız."), aCevap);
    OkcTools::TDepartmanListesi liste = OkcTools::CihazDepartmanlari();
    // When the register reports no departments, the user gets the notification and its answer but
    // no list window.
    if (liste.empty())
        return;
    // The window takes the list over.
    auto *kopya = new OkcTools::TDepartmanListesi(std::move(liste));
    // The name must match the Q_PROPERTY DepartmanListPointer, whose setter takes ownership of
    // kopya; the list is on the heap because it has to outlive this function's local one.
    TFRepoForm::Execute(TFRepoForm::CreateAndSetupForm<TFOkcDepartmanListesi>(
                            nullptr, {QStringLiteral("DepartmanListPointer"), QVariant::fromValue(quintptr(kopya))}),
                        fskNormal);
}
