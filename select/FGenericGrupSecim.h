#pragma once

#include "select/FSatirDuzenlemeliSecim.h"

#include <memory>

class IGrupCommonService;
class TGrupBase;
namespace kalmora::orm {
class ClassMapping;
}

// Any code/description lookup list (branches, manufacturers, shelves, the
// special groups of the cards, diagnoses …), its rows edited in the grid.
// The rows are written through the list's common group service; a list of
// a card kind needs the rights of that card.
class TFGenericGrupSecim : public TFSatirDuzenlemeliSecim {
    Q_OBJECT
    // The lookup class by its class name ("TStokRaf"); set first.
    Q_PROPERTY(QString GrupClass READ GrupClassName WRITE SetGrupClassName)
    Q_PROPERTY(bool UseKod MEMBER FUseKod)
    Q_PROPERTY(bool UseAciklama MEMBER FUseAciklama)
    // The opener's TGrupBase offered as a new row on show; stays the opener's.
    Q_PROPERTY(quintptr EntityToAddPointer MEMBER FEntityToAddPointer)
public:
    explicit TFGenericGrupSecim(QWidget *aOwner = nullptr);
    ~TFGenericGrupSecim() override;

    // aSelectionMode is not used: the function decides the mode.
    static void ExecuteAsBrowser(QWidget *aOwner, const kalmora::orm::ClassMapping &aClass, bool aSelectionMode,
                                 bool aAddEntityOnShow, TGrupBase *aEntityToAdd, bool aUseKod, bool aUseAciklama);
    static std::shared_ptr<TSelectionResult<int>> ExecuteAsSelector(QWidget *aOwner,
                                                                    const kalmora::orm::ClassMapping &aClass,
                                                                    bool aSelectionMode, bool aAddEntityOnShow,
                                                                    TGrupBase *aEntityToAdd, bool aUseKod,
                                                                    bool aUseAciklama);

    // The window caption of a lookup class ("Seçim" for one not listed).
    static QString Caption(const QString &aClassName);
    // The section whose rights a lookup class's rows need: the card the
    // list belongs to; empty for the lists of no card.
    static QString GrupBolumKodu(const QString &aClassName);
    static QString SilSorusu() { return QStringLiteral("Silmek İstediğinize Emin misiniz?"); }

    QString GrupClassName() const;
    void SetGrupClassName(const QString &aClassName);
    void LoadBrowseList(bool aforceLoadBrowseList) override;

protected:
    bool SaveRow(int aRow, bool aNew) override;
    void DeleteRow(int aRow) override;
    void FillAddedRow() override;
    QString SilmeSorusu() const override { return SilSorusu(); }

private:
    std::shared_ptr<IGrupCommonService> FService;
    const kalmora::orm::ClassMapping *FGrupClass = nullptr;
    bool FUseKod = true;
    bool FUseAciklama = true;
    quintptr FEntityToAddPointer = 0;
};
