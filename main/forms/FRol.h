#pragma once

#include "common/Hook.h"
#include "ui/FRepoKart.h"

#include <memory>

class QAction;
class TKullaniciService;
class TKullaniciYetkiService;
class TRolService;
class TRolYetkiService;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxDBTreeList;
} // namespace kalmora::ui
using kalmora::ui::TNorvik_cxDBTreeList;

// "Rol Tanımları": the role tree and the rights of the focused role. A right
// ticked or unticked here flows down to every sub-role and every user of
// those roles; the active user's rights are loaded again at once when the
// change reaches them. In selection mode it picks a role.
class TFRol : public TFRepoKart {
    Q_OBJECT
    Q_PROPERTY(bool SelectionMode MEMBER FSelectionMode)
public:
    explicit TFRol(QWidget *aOwner = nullptr);
    ~TFRol() override;

    void NewEntity() override;
    void LoadEntity(int aId) override;

    TNorvik_cxDBTreeList *dbtlRol = nullptr;
    TNorvik_cxDBTreeList *dbtlRolYetki = nullptr;
    QAction *miKokRolEkle = nullptr;
    QAction *miRolEkle = nullptr;
    QAction *miRolDuzelt = nullptr;
    QAction *miRolSil = nullptr;
    QAction *btnCollapseAll = nullptr;
    QAction *btnExpandAll = nullptr;

    // The focused role's id; 0 when none.
    int FocusedRolId() const;
    void FocusRol(int aRolId);
    // Row of the right with this code in the rights tree; -1 when none.
    int YetkiRow(const QString &aKod) const;
    // Ticks or unticks the right of that row as the check box does.
    void SetYetki(int aRow, bool aYetkili);

    void KokRolEkle();
    void RolEkle();
    void RolDuzelt();
    void RolSil();

    // Called after rights of roles and users were written (the main window
    // loads the active user's rights again).
    static inline THook<std::function<void()>> YetkilerDegistiHook;
    // Runs that handler (also after the user window saved rights).
    static void YetkilerDegisti();

protected:
    void showEvent(QShowEvent *aEvent) override;
    void btnSelectClick() override;

private:
    void LoadRoles(int aFocusId);
    void LoadRights(int aRolId);
    void YetkiDegisti(int aRow);
    bool AddRole(bool aRoot);

    QMetaObject::Connection FRolSecimi;
    std::unique_ptr<TRolService> FRolService;
    std::unique_ptr<TKullaniciService> FKullaniciService;
    std::unique_ptr<TRolYetkiService> FRolYetkiService;
    std::unique_ptr<TKullaniciYetkiService> FKullaniciYetkiService;
    kalmora::ui::TGridModel *FRolModel;
    kalmora::ui::TGridModel *FYetkiModel;
    bool FSelectionMode = false;
    bool FSkipYetkiChanged = false;
    int FShownRolId = -1;
    TNorvik_cxDBTreeList *FLastActiveTree = nullptr;
};
