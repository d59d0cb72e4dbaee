#pragma once

#include "ui/FRepoSecim.h"

#include <memory>

class QLabel;
class TSeriMiadService;
class TSeriMiad;

// The serial/expiry rows of one product that may leave stock on a document
// line, chosen several at a time with Space. Never more than the line can
// still take.
class TFStokSeriSec : public TFRepoSecim {
    Q_OBJECT
    Q_PROPERTY(int StokID MEMBER FStokID)
    Q_PROPERTY(int MaxSelectedCount MEMBER FMaxSelectedCount)
    Q_PROPERTY(bool SadecePerakendedenCikanlar MEMBER FSadecePerakendedenCikanlar)
    // The opener's QList<int> of serial rows already on the document; stays the opener's.
    Q_PROPERTY(quintptr SecilmisSerilerPointer MEMBER FSecilmisSerilerPointer)
public:
    explicit TFStokSeriSec(QWidget *aOwner = nullptr);
    ~TFStokSeriSec() override;

    static void ExecuteAsBrowser(QWidget *aOwner, int aStokID, int aMaxSelectedCount);
    static std::shared_ptr<TSelectionResult<int>> ExecuteAsSelector(QWidget *aOwner, int aStokID,
                                                                    int aMaxSelectedCount,
                                                                    bool aSadecePerakendedenCikanlar,
                                                                    const QList<int> *aSecilmisSeriler);

    void LoadBrowseList(bool aforceLoadBrowseList) override;
    QLabel *SayiPanel() const { return FSayiPanel; }

    static QString FazlaSeriMesaji() { return QStringLiteral("Girilen miktardan daha fazla sayıda seri çıkışı yapılamaz."); }

protected:
    void btnSelectClick() override;
    void showEvent(QShowEvent *aEvent) override;

private:
    void SayiYaz();
    const QList<int> *SecilmisSeriler() const
    {
        return reinterpret_cast<const QList<int> *>(FSecilmisSerilerPointer);
    }

    std::unique_ptr<TSeriMiadService> FSeriMiadService;
    QList<TSeriMiad *> FRows;
    int FStokID = -1;
    int FMaxSelectedCount = 0;
    bool FSadecePerakendedenCikanlar = false;
    quintptr FSecilmisSerilerPointer = 0;
    bool FShown = false;
    QLabel *FSayiPanel;
};
