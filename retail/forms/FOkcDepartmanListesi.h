#pragma once

#include "retail/OkcTools.h"
#include "ui/FRepoForm.h"

namespace kalmora::ui {
class TGridModel;
}

// The departments the cash register itself knows (its "departmanlar.xml"),
// shown after a failed print so that the program's departments can be
// brought in line with the device. The window takes over the list given by
// address in DepartmanListPointer (an OkcTools::TDepartmanListesi made with new).
class TFOkcDepartmanListesi : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(quintptr DepartmanListPointer READ DepartmanListPointer WRITE SetDepartmanListPointer)
public:
    explicit TFOkcDepartmanListesi(QWidget *aOwner = nullptr);
    ~TFOkcDepartmanListesi() override;

    quintptr DepartmanListPointer() const { return quintptr(FDepartmanList.get()); }
    void SetDepartmanListPointer(quintptr aValue);
    kalmora::ui::TGridModel *Departmanlar() const { return dsDepartmanlar; }

    // A failed receipt of a sale that stays stored with its lines temporary:
    // the notification, the register's reason and, when the register reported
    // its departments, this window.
    static void YazdirmaHatasiniGoster(const QString &aCevap);
    static QString SatisSaklandiMetni() { return QStringLiteral("Satış kaydedildi, fiş yazdırılmadı."); }

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void DepartmanTanimla();

    std::unique_ptr<OkcTools::TDepartmanListesi> FDepartmanList;
    kalmora::ui::TGridModel *dsDepartmanlar = nullptr;
    kalmora::ui::TNorvik_cxGrid *GridDepartmanlarView = nullptr;
    bool FSoruldu = false;
};
