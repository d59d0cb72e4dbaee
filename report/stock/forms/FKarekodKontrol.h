#pragma once

#include "data/RaporDto.h"
#include "report/stock/forms/StokRaporEkrani.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QDateTime;
struct TITSIslemleriDto;
class TNorvik_cxDateEdit;
namespace kalmora::orm {
class ObjectManager;
}

namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
class TNorvik_cxPopupMenu;
} // namespace kalmora::ui

// "Karekod Kontrol": the packs the pharmacy holds (its serial rows in
// stock, with the owed-drug packs of a period when asked), their state in
// drug tracking, and what the user does with the ticked ones: take them
// over (receipt), cancel their deactivation, or take them out of stock
// through the day's quick entry or wastage document.
class TFKarekodKontrol : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFKarekodKontrol(QWidget *aOwner = nullptr);
    ~TFKarekodKontrol() override;

    // F5 fetches the held packs.
    void btnShowReportClick() override;
    void btnKarekodGetirClick();
    void btnDurumSorgulaClick();
    void btnUzerimeAlClick();
    void btnDeaktivasyonIptalClick();
    void btnHizliStokCikisClick();
    void btnMiadiDolanCikisClick();
    void btnExelAktarClick();
    // The focused row's text, or (aSecililer) the ticked rows' texts.
    void btnKarekodKopyalaClick(bool aSecililer);
    void btnTumunuSecClick();
    void btnSeciliKaldirClick();
    void btnHareketinYeriniGosterClick();

    QList<TKarekodKontrolDto> &ResultList() { return FResultList; }
    // The rows the grid shows, in its order: the screen's filter and the
    // grid's column filters applied.
    QList<TKarekodKontrolDto *> GosterilenSatirlar() const;
    // Puts the grid's rows and filter afresh.
    void Yenile();
    bool FiltreAcik() const { return FFiltreAcik; }

    // Where the deactivation cancel writes its result files (the folder
    // "ITS" under the program folder unless set).
    QString ItsKlasoru;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    class TSatirlar;
    void chkBorcIlacPropertiesChange();
    void lcbSeriDurumPropertiesEditValueChanged();
    bool popMainPopup();
    // Commits a tick being edited.
    void BekleyenDuzenlemeyiKaydet();
    bool SeciliVar() const;
    // An ITS command's start: the user agreed to aSoru, the tick being
    // edited is committed and some row is ticked (else the warning).
    bool SecilenlerIcinOnay(const QString &aSoru);
    // The list's packs (aSadeceSecili: the ticked ones) as one ITS record,
    // behind a progress window of aIlerleme.
    std::unique_ptr<TITSIslemleriDto> PaketKaydi(const QString &aIlerleme, bool aSadeceSecili) const;
    TKarekodKontrolDto *OdakSatiri() const;
    void FiltreyiYenidenAc();
    // An exit of the ticked rows (KarekodKontrolIslemleri).
    using TCikis = int (*)(kalmora::orm::ObjectManager &, const QList<TKarekodKontrolDto *> &, const QDateTime &,
                           const std::function<void(const QString &)> &);
    // After the check and aSoru, the ticked rows (aGosterilenler: of those the
    // grid shows, else of the whole list) go out through aCikis behind a
    // progress window; a failure reloads the grid and reaches the caller.
    // False when nothing was ticked or the user declined.
    bool SecilenleriCikar(const QString &aSoru, const QString &aIlerleme, bool aGosterilenler, TCikis aCikis);

    QList<TKarekodKontrolDto> FResultList;
    QList<TKarekodKontrolDto *> FGosterilen;
    bool FFiltreAcik = false;
    QString FSeriDurum; // empty: "Hepsi"
    bool FIlkGosterim = true;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
