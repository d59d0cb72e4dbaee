#pragma once

#include "ui/FRepoForm.h"

#include <memory>

class QPushButton;
class TNorvik_cxEntityComboBox;
class TStokService;
class TStokUrunGrubu;

// Asks for one product group ("Tamam" refuses an empty choice). The
// chosen group is read before the window goes: it belongs to the window's
// own service.
class TFUrunGrubuSec : public TFRepoForm {
    Q_OBJECT
public:
    explicit TFUrunGrubuSec(QWidget *aOwner = nullptr);
    ~TFUrunGrubuSec() override;

    // Runs the window modally (with aCaption when given); the chosen group's
    // id, -1 when the user gave up.
    static int Execute(QWidget *aOwner, const QString &aCaption = {});

    TNorvik_cxEntityComboBox *lcbUrunGrubu() const { return FlcbUrunGrubu; }
    QPushButton *btnTamam() const { return FbtnTamam; }
    QPushButton *btnVazgec() const { return FbtnVazgec; }
    // The chosen group, nullptr for none.
    TStokUrunGrubu *UrunGrubu() const;

    void TamamClick();
    static QString BosMesaji() { return QStringLiteral("Ürün Grubu Boş Olamaz!"); }

private:
    std::unique_ptr<TStokService> stokService;
    std::shared_ptr<int> FSecilenId = std::make_shared<int>(-1);
    TNorvik_cxEntityComboBox *FlcbUrunGrubu;
    QPushButton *FbtnTamam;
    QPushButton *FbtnVazgec;
};
