#pragma once

#include "ui/FRepoSecim.h"

#include <memory>

class QComboBox;
class TKullanici;
class TKullaniciService;

// The users: browser of "Kullanıcı Tanımları" and the pick list of the user
// fields. Opening, changing and deleting a user needs the rights of the
// user card; with nobody logged in (the login screen) there are none.
class TFKullaniciSec : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFKullaniciSec(QWidget *aOwner = nullptr);
    ~TFKullaniciSec() override;

    void LoadBrowseList(bool aforceLoadBrowseList) override;
    QComboBox *cbDurum() const { return FcbDurum; }

    static QString KartClassName() { return QStringLiteral("TFKullanici"); }
    static QString BolumKodu() { return QStringLiteral("tanımlar.kullanıcıtanımları"); }
    static QString OturumYokMesaji() { return QStringLiteral("Kullanıcı kartları için önce oturum açılmalıdır."); }

protected:
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnSelectClick() override;
    void showEvent(QShowEvent *aEvent) override;

private:
    void CheckOturum() const;

    std::unique_ptr<TKullaniciService> kullaniciService;
    QList<TKullanici *> FRows;
    QComboBox *FcbDurum;
    bool FShown = false;
    bool FOturumVar = false;
};
