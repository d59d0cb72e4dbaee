#pragma once

#include "tracking/forms/FTopluUtsPenceresi.h"

// "Toplu Üts Çıkış": outgoing device units of one line, chosen from the
// lots and single devices of the product in stock (a lot typed in by the
// user counts on from the highest serial already out). A given quantity
// above the one in hand is cut to it; a second row of a lot (or of a serial
// of a lot) already listed is removed.
class TFTopluUtsCikis : public TFTopluUtsPenceresi {
    Q_OBJECT
public:
    explicit TFTopluUtsCikis(QWidget *aOwner = nullptr);

protected:
    void Hazirla() override;
    void Aktar() override;
    void YeniSatir(int aRow) override;

private:
    class TCikisSatirlari;
    // After a row was posted: a lot (or serial of a lot) listed twice goes.
    void TekrarKontrol(int aRow);

    int FKontrolSirasi = 0;
};
