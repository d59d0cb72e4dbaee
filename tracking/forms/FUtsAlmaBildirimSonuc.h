#pragma once

#include "stock/UTSIslemleriDto.h"
#include "ui/FRepoForm.h"
#include "ui/FormResult.h"

#include <memory>

class QLabel;
class TCariService;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "Alma Bildirim": the giving notifications that device tracking offered
// after it rejected a receipt. A double click picks one: its id goes into
// the result under "BildirimId" (empty when the window closes without a
// pick) and the window closes.
class TFUtsAlmaBildirimSonuc : public TFRepoForm {
    Q_OBJECT
    // The rejected receipt's result (the opener's).
    Q_PROPERTY(quintptr AlmaBildirimPointer MEMBER FAlmaBildirimPointer)
    Q_PROPERTY(int FormStyle MEMBER FFormStyle)
public:
    explicit TFUtsAlmaBildirimSonuc(QWidget *aOwner = nullptr);
    ~TFUtsAlmaBildirimSonuc() override;

    // Shows the window modally with the pairs ("FormStyle" 0 added) and
    // returns its result.
    static std::shared_ptr<TFormResult> Execute(QWidget *aOwner, const QVariantList &aPropNamesAndValues);
    // The picked notification's id for aSonuc; empty when none was picked.
    static QString Sec(QWidget *aOwner, THareketBildirimResultDto &aSonuc);

    const std::shared_ptr<TFormResult> &FormResult() const { return FFormResult; }
    // The rows from the result record (done on show).
    void Doldur();
    // The focused row picked (a double click).
    void SatirSec();

    kalmora::ui::TNorvik_cxGrid *Grid() const { return FGrid; }
    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }
    QLabel *UstMesaj() const { return FUst; }

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    quintptr FAlmaBildirimPointer = 0;
    int FFormStyle = 0;
    bool FDolduruldu = false;
    std::shared_ptr<TFormResult> FFormResult;
    std::unique_ptr<TCariService> FCariService;
    QLabel *FUst;
    kalmora::ui::TNorvik_cxGrid *FGrid;
    kalmora::ui::TGridModel *FSatirlar;
};
