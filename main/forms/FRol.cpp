/*
 * Shows the role tree beside the rights of the focused role and writes each change at once,
 * without a save step. Focusing a role leads through the selection model to LoadRights, which
 * skips the role already shown; code that changed the data therefore sets FShownRolId to -1 before
 * it loads again. Ticking a right goes through YetkiDegisti to the roles found under the focused
 * one and to their users, after which the rights are read back. In selection mode the rights are
 * never loaded and the window only returns the picked role's id.
 */
#include "main/forms/FRol.h"
#include "main/forms/YetkiModeli.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/Kullanici.h"
#include "data/KullaniciIslemleri.h"
#include "data/KullaniciService.h"
#include "data/KullaniciYetkiService.h"
#include "data/Rol.h"
#include "data/RolService.h"
#include "data/RolYetkiService.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "platform/orm/Mapping.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxDBTreeList.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QSplitter>
#include <QToolBar>

using kalmora::ui::TEntityRowSource;
using kalmora::ui::TGridModel;

namespace {

// The section that every rights check of this window asks about, with the operation (new, edit,
// delete) as the other half of the question.
const QString kBolum = QStringLiteral("tanımlar.roltanımları");

// Wait cursor for the lifetime of a scope, given back on an early return or an exception too. Qt
// stacks override cursors, so nested instances are fine.
struct TBusy {
    TBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusy() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void TFRol::YetkilerDegisti()
{
    // With no handler installed the call does nothing.
    if (*YetkilerDegistiHook)
        (*YetkilerDegistiHook)();
}

// The services are members of the window while the grid models are its Qt children. The children
// would thus outlive the services, which is why the destructor takes things down by hand.
TFRol::TFRol(QWidget *aOwner)
    : TFRepoKart(aOwner),
      FRolService(std::make_unique<TRolService>()),
      FKullaniciService(std::make_unique<TKullaniciService>()),
      FRolYetkiService(std::make_unique<TRolYetkiService>()),
      FKullaniciYetkiService(std::make_unique<TKullaniciYetkiService>()),
      FRolModel(new TGridModel(this)),
      FYetkiModel(new TGridModel(this))
{
    setObjectName(QStringLiteral("FRol"));
    setWindowTitle(QStringLiteral("Rol Tanımları"));
    // Roles are added, renamed and deleted from the context menu and rights are stored on the
    // click, so the standard buttons have no work here.
    for (const char *hidden : {"btnNew", "btnDelete", "btnSave"})
        if (QAction *a = Button(QString::fromLatin1(hidden)))
            a->setVisible(false);

    auto *splitter = new QSplitter(tsGenel());
    (new QHBoxLayout(tsGenel()))->addWidget(splitter);
    dbtlRol = new TNorvik_cxDBTreeList(splitter);
    dbtlRol->setObjectName(QStringLiteral("dbtlRol"));
    dbtlRolYetki = new TNorvik_cxDBTreeList(splitter);
    dbtlRolYetki->setObjectName(QStringLiteral("dbtlRolYetki"));

    miKokRolEkle = new QAction(QStringLiteral("Kök Rol Ekle"), this);
    miRolEkle = new QAction(QStringLiteral("Rol Ekle"), this);
    miRolDuzelt = new QAction(QStringLiteral("Rol Düzelt"), this);
    miRolSil = new QAction(QStringLiteral("Rol Sil"), this);
    // Both trees share the same four actions, and these act on the role focused in dbtlRol even
    // when the menu was opened over the rights. Just the separator is made per tree.
    for (TNorvik_cxDBTreeList *tree : {dbtlRol, dbtlRolYetki}) {
        tree->setContextMenuPolicy(Qt::ActionsContextMenu);
        tree->addAction(miKokRolEkle);
        auto *separator = new QAction(tree);
        separator->setSeparator(true);
        tree->addAction(separator);
        tree->addActions({miRolEkle, miRolDuzelt, miRolSil});
    }
    // Wraps a menu handler so that it runs inside RunUserAction; the action is captured by value
    // because the connection outlives this constructor.
    const auto run = [](const std::function<void()> &aAction) { return [aAction] { RunUserAction(aAction); }; };
    connect(miKokRolEkle, &QAction::triggered, this, run([this] { KokRolEkle(); }));
    connect(miRolEkle, &QAction::triggered, this, run([this] { RolEkle(); }));
    connect(miRolDuzelt, &QAction::triggered, this, run([this] { RolDuzelt(); }));
    connect(miRolSil, &QAction::triggered, this, run([this] { RolSil(); }));

    // "Tümünü Kapa" / "Tümünü Aç" act on the tree that has the focus.
    QAction *close = Button(QStringLiteral("btnClose"));
    btnCollapseAll = new QAction(QStringLiteral("Tümünü Kapa"), this);
    btnCollapseAll->setObjectName(QStringLiteral("btnCollapseAll"));
    btnExpandAll = new QAction(QStringLiteral("Tümünü Aç"), this);
    btnExpandAll->setObjectName(QStringLiteral("btnExpandAll"));
    BarManager()->insertActions(close, {btnCollapseAll, btnExpandAll});
    connect(btnCollapseAll, &QAction::triggered, this, [this] {
        if (FLastActiveTree)
            FLastActiveTree->collapseAll();
    });
    connect(btnExpandAll, &QAction::triggered, this, [this] {
        if (FLastActiveTree)
            FLastActiveTree->expandAll();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *aNow) {
        // The bar's buttons take no focus: a tree keeps being the last one until
        // another control of this window gets it.
        if (!aNow || !isAncestorOf(aNow))
            return;
        // Cleared first, so focus on a control outside both trees leaves the two buttons without a
        // target.
        FLastActiveTree = nullptr;
        for (TNorvik_cxDBTreeList *tree : {dbtlRol, dbtlRolYetki})
            if (tree && (aNow == tree || tree->isAncestorOf(aNow)))
                FLastActiveTree = tree;
    });

    // A role is picked with "Seç", Enter or a double click.
    const auto pick = [this] {
        if (FSelectionMode)
            RunUserAction([this] { btnSelectClick(); });
    };
    connect(dbtlRol, &QAbstractItemView::activated, this, pick);
    connect(dbtlRol, &QAbstractItemView::doubleClicked, this, pick);
}

TFRol::~TFRol()
{
    // Deleting a focused tree moves the focus, and the focusChanged handler would then walk
    // through pointers to trees already gone.
    disconnect(qApp, nullptr, this, nullptr);
    // The trees read the entities of the services: they go first.
    delete dbtlRol;
    delete dbtlRolYetki;
    // Closed while the services still exist: members are destroyed after this body, and the models
    // only later, with the window's other children.
    FRolModel->Close();
    FYetkiModel->Close();
}

void TFRol::NewEntity() { TFRepoKart::NewEntity(); }
void TFRol::LoadEntity(int aId) { TFRepoKart::LoadEntity(aId); }

void TFRol::showEvent(QShowEvent *aEvent)
{
    TFRepoKart::showEvent(aEvent);
    // Once rights were loaded, showing the window again keeps its state, also with no role at all,
    // since the id is then 0. In selection mode the id stays -1, so the roles are read again at
    // each show.
    if (FShownRolId >= 0)
        return;
    // In selection mode the role tree alone fills the window, with "Seç" first on the bar.
    dbtlRolYetki->setVisible(!FSelectionMode);
    if (QAction *select = Button(QStringLiteral("btnSelect")); FSelectionMode && select) {
        // With an empty bar value(0) is null, and insertAction then appends the button.
        const QList<QAction *> bar = BarManager()->actions();
        if (!bar.contains(select))
            BarManager()->insertAction(bar.value(0), select);
        select->setVisible(true);
    }
    LoadRoles(0);
    dbtlRol->expandAll();
    InputControlManager();
}

// Reads all roles again and focuses aFocusId, or the first role when it is 0. Opening the model
// comes first, as the columns and the tree's data source depend on it. Columns follow the property
// list: 0 Id, 1 UstRolId, 2 Adi; the first two are hidden but still build the tree.
void TFRol::LoadRoles(int aFocusId)
{
    QList<kalmora::orm::Entity *> roles;
    for (TRol *r : FRolService->GetAllList())
        roles << r;
    FRolModel->Open(std::make_unique<TEntityRowSource>(*kalmora::orm::Model::Class<TRol>(),
                                                       QStringList{QStringLiteral("Id"), QStringLiteral("UstRolId"),
                                                                   QStringLiteral("Adi")},
                                                       roles));
    FRolModel->LoadAll();
    FRolModel->Column(2).Caption = QStringLiteral("Roller");
    FRolModel->Column(2).ReadOnly = true;
    FRolModel->Column(0).Visible = false;
    FRolModel->Column(1).Visible = false;
    dbtlRol->SetDataSource(FRolModel, QStringLiteral("Id"), QStringLiteral("UstRolId"));
    dbtlRol->expandAll();
    // The tree may hand out a new selection model with its new data: one link, to the current one.
    disconnect(FRolSecimi);
    FRolSecimi = connect(dbtlRol->selectionModel(), &QItemSelectionModel::currentChanged, this,
                         [this] { LoadRights(FocusedRolId()); });
    // For example, 7 focuses role 7, while 0 takes the id in row 0. With no roles the id is 0,
    // which matches no row, and the rights tree is emptied.
    FocusRol(aFocusId > 0 ? aFocusId : (FRolModel->rowCount() > 0 ? FRolModel->Value(0, 0).toInt() : 0));
}

int TFRol::FocusedRolId() const
{
    // The tree's index is not a model row, so it is mapped back first. Before the first load there
    // is no tree model, and the answer is 0.
    const int row = dbtlRol->TreeModel() ? dbtlRol->TreeModel()->SourceRow(dbtlRol->currentIndex()) : -1;
    return row >= 0 ? FRolModel->Value(row, 0).toInt() : 0;
}

void TFRol::FocusRol(int aRolId)
{
    for (int row = 0; row < FRolModel->rowCount(); ++row)
        if (FRolModel->Value(row, 0).toInt() == aRolId) {
            dbtlRol->setCurrentIndex(dbtlRol->TreeModel()->IndexOfRow(row, 2));
            break;
        }
    // Moving the current index normally has loaded the rights already, and this call then returns
    // at once. It matters when the index did not move, or when the id was not found and the focus
    // stayed where it was.
    LoadRights(FocusedRolId());
}

void TFRol::LoadRights(int aRolId)
{
    if (FSelectionMode || aRolId == FShownRolId)
        return;
    // Recorded before the model is opened, so a repeated request for the same role during the load
    // ends at the check above.
    FShownRolId = aRolId;
    TBusy busy;
    QList<kalmora::orm::Entity *> rows;
    // Id 0 leaves the list empty, and opening the model with it clears the previous role's rights.
    if (aRolId > 0)
        for (TRolYetki *y : GetAllByRolId(*FRolYetkiService, aRolId))
            rows << y;
    kalmora::ui::TGridColumn &check = YetkiModeli::Ac(*FYetkiModel, std::make_unique<TEntityRowSource>(
            *kalmora::orm::Model::Class<TRolYetki>(),
            QStringList{QStringLiteral("Id"), QStringLiteral("UstYetkiId"), QStringLiteral("Kod"), QStringLiteral("Adi"),
                        QStringLiteral("Yetkili")},
            rows));
    // Set after every opening, on the check column just returned. Column numbers used elsewhere
    // follow the list above: 2 is Kod, 3 Adi, 4 Yetkili.
    check.OnValueChanged = [this](int aRow) { YetkiDegisti(aRow); };
    YetkiModeli::Bagla(*dbtlRolYetki, *FYetkiModel);
    if (dbtlRolYetki->isVisible() && dbtlRolYetki->isEnabled())
        dbtlRolYetki->setCurrentIndex(dbtlRolYetki->model()->index(0, 3));
}

int TFRol::YetkiRow(const QString &aKod) const
{
    return YetkiModeli::SatirOf(*FYetkiModel, aKod);
}

void TFRol::SetYetki(int aRow, bool aYetkili)
{
    YetkiModeli::Ayarla(*FYetkiModel, aRow, aYetkili);
}

// Runs after the box has already changed, so a refused change must be undone rather than
// prevented. An accepted one is written for roles and users, then the rights are loaded again and
// the same right is focused.
void TFRol::YetkiDegisti(int aRow)
{
    if (FSkipYetkiChanged)
        return;
    const bool yetkili = FYetkiModel->Value(aRow, 4).toBool();
    // Asks for a yes or no instead of using the Check variant, because the box has to be restored
    // before the message appears.
    if (!TYetkiManager::GetInstance().GetAktifKullaniciYetkisi(yatDuzelt, kBolum)) {
        // Put the box back as it was.
        FSkipYetkiChanged = true;
        // This toggle changes the value again; the flag keeps it from being handled as another
        // user change.
        FYetkiModel->ToggleCheck(aRow, 4);
        FSkipYetkiChanged = false;
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Düzeltme Yetkiniz Yok!"));
        return;
    }
    const int rolId = FocusedRolId();
    TRol *rol = FRolService->GetById(rolId);
    if (!rol)
        return;
    // Kept by code, since the row number loses its meaning once the rights are loaded again.
    const QString yetkiKod = FYetkiModel->Value(aRow, 2).toString();
    {
        TBusy busy;
        TYetkiManager &yetki = TYetkiManager::GetInstance();
        // Users hold rights of their own, so changing the roles alone would not reach them. Three
        // roles with two users each give three role changes and six user changes.
        for (TRol *alt : GetSubRolList(*FRolService, rol->Kod())) {
            yetki.RolYetkileriniDegistir(alt->Id(), yetkiKod, yetkili, *FRolYetkiService);
            for (TKullanici *k : GetAllByRolId(*FKullaniciService, alt->Id()))
                yetki.KullaniciYetkileriniDegistirKaydet(k->Id(), yetkiKod, yetkili, *FKullaniciYetkiService);
        }
    }
    // The active user may be one of them: his rights follow now, not at the next login.
    YetkilerDegisti();
    // The role is the same as before, so without this reset LoadRights would return early.
    FShownRolId = -1;
    LoadRights(rolId);
    const int row = YetkiRow(yetkiKod);
    if (row >= 0)
        dbtlRolYetki->setCurrentIndex(dbtlRolYetki->TreeModel()->IndexOfRow(row, 3));
}

// Returns false when a sub-role has no focused parent or the name dialog is cancelled; nothing has
// been written by then.
bool TFRol::AddRole(bool aRoot)
{
    TYetkiManager &yetki = TYetkiManager::GetInstance();
    yetki.CheckAktifKullaniciYetkisi(yatYeni, kBolum);
    const int ustId = aRoot ? 0 : FocusedRolId();
    if (!aRoot && ustId <= 0)
        return false;
    QString adi;
    if (!Tools::InputDialog(aRoot ? QStringLiteral("Kök Rol Ekle") : QStringLiteral("Rol Ekle"),
                            QStringLiteral("Rol Adı : "), adi))
        return false;
    // The leading :: is needed because the member KokRolEkle hides the free function of that name.
    TRol *yeni = aRoot ? ::KokRolEkle(*FRolService, adi) : AltRolEkle(*FRolService, adi, ustId);
    // A new root role starts with every right off; a sub-role copies its parent's.
    yetki.RolYetkileriniOlustur(yeni->Id(), ustId, false, TYetkiManager::KokKod, *FRolYetkiService);
    FShownRolId = -1;
    // Loads the whole tree again and puts the focus on the new role.
    LoadRoles(yeni->Id());
    return true;
}

void TFRol::KokRolEkle() { AddRole(true); }
void TFRol::RolEkle() { AddRole(false); }

void TFRol::RolDuzelt()
{
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatDuzelt, kBolum);
    TRol *rol = FRolService->GetById(FocusedRolId());
    if (!rol)
        return;
    QString adi = rol->Adi();
    if (!Tools::InputDialog(QStringLiteral("Rol Düzelt"), QStringLiteral("Rol Adı : "), adi))
        return;
    rol->SetAdi(adi);
    FRolService->Save(rol);
    // The focus returns to the same id, so its rights are loaded again only because of this reset.
    FShownRolId = -1;
    LoadRoles(rol->Id());
}

void TFRol::RolSil()
{
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, kBolum);
    TRol *rol = FRolService->GetById(FocusedRolId());
    if (!rol)
        return;
    // Sub-roles point to their parent by id and would be left without one, so deletion works from
    // the leaves upwards.
    if (CheckAltRolExist(*FRolService, rol)) {
        Tools::MessageDialog(QStringLiteral("Hata"),
                             QStringLiteral("Silmek İstediğiniz Rolün Alt Rolleri Var! Öncelikle Alt Roller "
                                            "Silinmelidir!"));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Rol Sil"),
                                   QStringLiteral("[") + rol->Adi() + QStringLiteral("] Adlı Rol Silinecek! Onaylıyormusunuz?"),
                                   mbNo))
        return;
    // The rights go before the role they belong to, while its id can still be read; rol is not
    // used after Delete.
    TYetkiManager::GetInstance().RolYetkileriniSil(rol->Id(), *FRolYetkiService);
    FRolService->Delete(rol);
    FShownRolId = -1;
    LoadRoles(0);
}

void TFRol::btnSelectClick()
{
    const int id = FocusedRolId();
    // With no role focused the window stays open and no result is set.
    if (id <= 0)
        return;
    FormResult()->SetResult(FormResultCode::Ok);
    // The caller finds the picked role's id under "EntityId"; it is stored before the modal result
    // is set.
    FormResult()->SetValue(QStringLiteral("EntityId"), id);
    SetModalResult(FormResultCode::Ok);
}
