#pragma once

#include "common/ApplicationConsts.h"
#include "select/FKartSecim.h"

class QComboBox;
class QMenu;
class TCariBaseService;

// Any party in one list — patients, doctors, institutions and accounts —
// for the fields that take any of them; only active cards. The list has no
// section of its own: New, Edit and Delete need the rights of the card's
// kind.
class TFCariBaseSec : public TFKartSecim {
    Q_OBJECT
    Q_PROPERTY(int InitialCariSecimGrubu READ InitialCariSecimGrubu WRITE SetInitialCariSecimGrubu)
public:
    explicit TFCariBaseSec(QWidget *aOwner = nullptr);
    ~TFCariBaseSec() override;

    QComboBox *cbxSecimGrubu() const { return FcbxSecimGrubu; }
    QMenu *popYeni() const { return FpopYeni; }
    TCariBaseService &CariBaseService() const { return *cariBaseService; }
    TCariSecimGrubu SecimGrubu() const;
    int InitialCariSecimGrubu() const { return FInitialCariSecimGrubu; }
    void SetInitialCariSecimGrubu(int aValue);

    // The section of a card kind's rights, and its card window.
    static QString BolumKoduOf(TCariGrubu aGrup);
    static QString KartClassNameOf(TCariGrubu aGrup);
    static TCariGrubu GrupOf(const TCariBase *aKart);
    // Opens a new card of a kind (the menu of "Yeni").
    void YeniKart(TCariGrubu aGrup);

protected:
    QString FiltreDurumu() const override;
    std::unique_ptr<kalmora::ui::IGridRowSource> BrowseKaynagi(const QString &aSearchText,
                                                               const QString &aDurumTipi) override;
    QList<kalmora::ui::TGridColumn> Sutunlar() const override;
    TCariBase *KartGetir(int aId) override;
    QString KartAdi(TCariBase *aKart) const override;
    QString KartClassName(const TCariBase *aKart) const override;
    QString SilmeMetni(TCariBase *aKart) const override;
    void KartSil(TCariBase *aKart) override;
    void popOzelPopup() override;
    kalmora::orm::ObjectManager &EkstreManager() const override;
    void showEvent(QShowEvent *aEvent) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;

private:
    std::unique_ptr<TCariBaseService> cariBaseService;
    QComboBox *FcbxSecimGrubu;
    QMenu *FpopYeni;
    int FInitialCariSecimGrubu = 0;
    bool FInitialGiven = false;
};
