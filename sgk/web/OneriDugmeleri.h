#pragma once

#include "prescription/ReceteDto.h"
#include "sgk/OneriTakibi.h"

#include <QObject>

class QPushButton;
class QTimer;
class QWidget;
class TStokService;

// The Medula screen's suggestion buttons "Ürün Öneri", "K.K.İ" and
// "LabaSaba". After each local save the saved prescription is asked once;
// the answer's suggestions make "Ürün Öneri" blink (and open, unless the
// pharmacy opens them by hand), else its LABA/SABA notes make "LabaSaba"
// blink and open. Nothing is asked, and the buttons stay disabled, until the
// drug-information library fills the registration point; a button whose
// window is not registered stays disabled too. The screen opens the windows.
class TOneriDugmeleri : public QObject {
    Q_OBJECT
public:
    // The buttons are made on aParent; the screen lays them out.
    explicit TOneriDugmeleri(QWidget *aParent);

    QPushButton *btnVademecumOneri() const { return FbtnOneri; }
    QPushButton *btnKurumIskontosu() const { return FbtnKki; }
    QPushButton *btnVademecumLabaSaba() const { return FbtnLabaSaba; }
    QTimer *tmrUrunOneri() const { return FtmrUrunOneri; }
    QTimer *tmrLabaSaba() const { return FtmrLabaSaba; }
    const TOneriTakibi &Takip() const { return *FTakip; }

    // Whether the suggestion and LABA/SABA windows are registered.
    void PencereVar(bool aOneri, bool aLabaSaba);
    // The suggestions open by themselves when they arrive (the pharmacy
    // parameter VademecumOneriManuel not set).
    bool OtomatikAc = true;

    // After a local save: a new round for the saved prescription; the
    // buttons go back to their plain look until its answer comes.
    void ReceteKaydedildi(const TReceteDto &aRecete, TStokService &aStoklar);

Q_SIGNALS:
    // "Ürün Öneri" or "K.K.İ" pressed, or the suggestions arrived to open by themselves.
    void OneriAcilsin();
    void LabaSabaAcilsin();
    void OturumAcilamadi(const QString &aMesaj);

private:
    void CevapGeldi();
    void Durdur();
    static void Yak(QPushButton *aDugme, bool aVurgu);

    TOneriTakibi *FTakip;
    QPushButton *FbtnOneri;
    QPushButton *FbtnKki;
    QPushButton *FbtnLabaSaba;
    QTimer *FtmrUrunOneri;
    QTimer *FtmrLabaSaba;
    bool FOneriPenceresi = false;
    bool FLabaSabaPenceresi = false;
    bool FVurgu = false;
};
