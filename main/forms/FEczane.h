#pragma once

#include "ui/FRepoKart.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TEczaneParametreleri;
class TEczaneParametreleriService;

// "Eczane Tanımları": the pharmacy parameters on pages of a card. The model is
// loaded each time the window is shown and saved through the parameter
// service, after which the application manager's copy is loaded again.
class TFEczane : public TFRepoKart {
    Q_OBJECT
public:
    explicit TFEczane(QWidget *aOwner = nullptr);
    ~TFEczane() override;

    void NewEntity() override;
    void LoadEntity(int aId) override;

    // The edited model (null before the window was shown).
    TEczaneParametreleri *Model() const { return FModel.get(); }
    // Loads the model and shows it.
    void LoadModel();

    QPushButton *btnEFaturaKontrol = nullptr;
    QPushButton *btnTevziGuncelle = nullptr;
    QPushButton *btnItsYenile = nullptr;
    QPushButton *btnOSSifreGonder = nullptr;
    QCheckBox *chkSifreleriGoster = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void SaveEntity() override;

private:
    void BuildPages();
    // Group captions of one card kind cleared since loading: asks once.
    bool OzelGrupOnay(const QString &aBuyuk, const QString &aKucuk, const QStringList &aMembers) const;
    void MusteriBilgisiDegistiyse() const;
    void ServisYok(const QString &aNe) const;

    std::unique_ptr<TEczaneParametreleriService> FService;
    std::unique_ptr<TEczaneParametreleri> FModel;
    bool FLoaded = false;
};
