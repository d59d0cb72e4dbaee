#pragma once

#include "edoc/forms/EArsivPortalTarayici.h"

class QLabel;
class QPushButton;

// "Fatura Numarası Sorgulama": logs in to the e-archive portal behind its
// small panel, reads the last issued document's number and shows the next
// free number of the chosen year, which "Kopyala" copies. Its result (code
// 8) carries that number as "FaturaNo", empty when none was found.
class TFEArsivPortalEx : public TEArsivPortalTarayici {
    Q_OBJECT
    Q_PROPERTY(int SelectedYear MEMBER FSelectedYear)
public:
    explicit TFEArsivPortalEx(QWidget *aOwner = nullptr);
    ~TFEArsivPortalEx() override;

    QLabel *lblFaturaNo() const { return FlblFaturaNo; }
    QPushButton *btnKopyala() const { return FbtnKopyala; }
    bool TaskStarted() const { return FTaskStarted; }

    // The texts of the label.
    static QString NumaraAlinamadi();

protected:
    void showEvent(QShowEvent *aEvent) override;
    void closeEvent(QCloseEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;
    void SayfaTamamlandi(const QUrl &aAdres) override;
    void ZincirHatasi(const QString &aMesaj) override;

private:
    void ListeAdimlari(TPageChain &aZincir);
    void NumaraAdimlari(TPageChain &aZincir);
    // Shows the text and ends the busy cursor of the sequences.
    void Sonuc(const QString &aMetin);

    int FSelectedYear = 0;
    QWidget *FPanel;
    QLabel *FlblFaturaNo;
    QPushButton *FbtnKopyala;
    bool FTaskStarted = false;
    bool FShown = false;
    bool FMesgul = false;
};
