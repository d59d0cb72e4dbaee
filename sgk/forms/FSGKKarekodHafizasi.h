#pragma once

#include "sgk/KarekodHafizasi.h"
#include "ui/FRepoInput.h"

#include <QList>

class QPushButton;
class QTableWidget;

// "Önceki Karekodlar": the data-matrix codes remembered with a
// prescription; the chosen ones go back as "SelectedKarekodStr" (each
// followed by CR LF, in the order chosen), for the front of Medula's box.
class TFSGKKarekodHafizasi : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(int ReceteId MEMBER FReceteId)
public:
    explicit TFSGKKarekodHafizasi(QWidget *aOwner = nullptr);
    ~TFSGKKarekodHafizasi() override;

    QTableWidget *Grid() const { return FGrid; }
    const QList<TKarekodHafizasiDto> &Liste() const { return FListe; }
    void AktarClick();
    void KopyalaClick();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    QStringList Secilenler() const;

    int FReceteId = 0;
    bool FShown = false;
    QList<TKarekodHafizasiDto> FListe;
    QTableWidget *FGrid;
};

// "Karekod İşlemleri": one product's serials on hand beside its codes in
// Medula's box. "Seçilenleri Listeye Ekle" answers the chosen codes to be
// appended (btnListeyeEkle true); "Değişiklikleri Uygula" answers the codes
// left in the box's list, which replace the product's lines.
class TFSGKKarekodIslemleri : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(int StokId MEMBER FStokId)
    Q_PROPERTY(QString KarekodListStr MEMBER FKarekodListStr)
public:
    explicit TFSGKKarekodIslemleri(QWidget *aOwner = nullptr);
    ~TFSGKKarekodIslemleri() override;

    QTableWidget *EldekiGrid() const { return FEldeki; }
    QTableWidget *ListelenenGrid() const { return FListelenen; }
    class QTabWidget *Sekmeler() const { return FSekmeler; }
    void ListeyeEkleClick();
    void UygulaClick();
    void KopyalaClick();
    // Drops the focused row of "Listelenen Karekodlar".
    void ListelenenSatirSil();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    QTableWidget *AktifGrid() const;
    static QStringList Kodlar(const QTableWidget *aGrid, bool aSadeceSecili);
    static void Doldur(QTableWidget *aGrid, const QList<TSeriMiadDto> &aSatirlar);

    int FStokId = 0;
    QString FKarekodListStr;
    bool FShown = false;
    class QLabel *FUrunAdi;
    QTabWidget *FSekmeler;
    QTableWidget *FEldeki;
    QTableWidget *FListelenen;
};
