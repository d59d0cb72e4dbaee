#pragma once

#include "ui/FRepoKart.h"

#include <memory>
#include <vector>

class TKullanici;
class TKullaniciService;
class TKullaniciYetki;
class TKullaniciYetkiService;
class TRolService;
class TRolYetkiService;
namespace kalmora::ui {
class TGridModel;
} // namespace kalmora::ui

// "Kullanıcı Tanımları": a user, the user's role, personal options and own
// rights. The typed password is stored only as its verifier; the rights the
// window saves for the logged-in user take effect at once.
class TFKullanici : public TFRepoKart {
    Q_OBJECT
public:
    explicit TFKullanici(QWidget *aOwner = nullptr);
    ~TFKullanici() override;

    void NewEntity() override;
    void LoadEntity(int aId) override;

    TKullanici *Entity() const;
    // The role picked (as the role picker would return it); asks before the rights change.
    void RolSecildi(int aRolId);
    // Row of the right with this code; -1 when none.
    int YetkiRow(const QString &aKod) const;
    void SetYetki(int aRow, bool aYetkili);
    void Kaydet() { SaveEntity(); }

protected:
    void SaveEntity() override;
    void showEvent(QShowEvent *aEvent) override;
    // F4 in "Rol" opens the role picker.
    void HandleFormKey(int &aKey) override;

private:
    void ShowRights();
    void YetkiDegisti(int aRow);
    void ChooseRole();
    void AfterMap();

    std::unique_ptr<TKullaniciService> FService;
    std::unique_ptr<TRolService> FRolService;
    std::unique_ptr<TRolYetkiService> FRolYetkiService;
    std::unique_ptr<TKullaniciYetkiService> FKullaniciYetkiService;
    kalmora::ui::TGridModel *FYetkiModel;
    QList<TKullaniciYetki *> FYetkiler; // what the rights tree shows
    std::vector<std::unique_ptr<TKullaniciYetki>> FRolOnizleme; // preview of a new role's rights
    bool FYetkileriRoleGoreVer = false;
    bool FSkipYetkiChanged = false;
    // A save asked for by the move to the rights page keeps the card open.
    bool FSayfaIcinKayit = false;
    int FRightsPage = -1;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
