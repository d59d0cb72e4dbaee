#pragma once

#include "data/RaporDto.h"
#include "ui/FRepoInput.h"

#include <QList>

class QPushButton;
class QTableWidget;
class QWebEngineProfile;
class QWebEngineView;
class TPageDriver;
struct TSayfaGoruntusu;

// "Hastanın Kullandığı İlaçlar": Medula's query of a patient's drugs still
// in use, driven in a browser of its own on the opener's profile (its
// login), every page of the result list read into the opener's list
// (UrunListPointer, a QList<TSGKIlacDto> the opener owns); the user ticks
// the drugs to take over and "AKTAR" answers 1 with "TCKimlik".
class TFSGKKullanilanIlaclar : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(QString TCKimlik MEMBER FTCKimlik)
    Q_PROPERTY(quintptr UrunListPointer MEMBER FUrunListPointer)
    Q_PROPERTY(quintptr ProfilPointer MEMBER FProfilPointer)
    Q_PROPERTY(QString MedulaAdresi MEMBER FMedulaAdresi)
public:
    explicit TFSGKKullanilanIlaclar(QWidget *aOwner = nullptr);
    ~TFSGKKullanilanIlaclar() override;

    QWebEngineView *Web() const { return FWeb; }
    TPageDriver *Surucu() const { return FSurucu; }
    QTableWidget *Grid() const { return FGrid; }
    QPushButton *btnAktar() const { return FbtnAktar; }
    bool IlacSorguClicked() const { return FIlacSorguClicked; }
    // Pages completed and handled.
    int IslenenSayfa() const { return FIslenenSayfa; }
    // The list pages read (their pager values).
    const QList<int> &OkunanSayfalar() const { return FOkunanSayfalar; }
    QList<TSGKIlacDto> *Liste() const { return reinterpret_cast<QList<TSGKIlacDto> *>(FUrunListPointer); }

    void AktarClick();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void SayfaYuklendi(bool aOk);
    void SayfaTamamlandi(const TSayfaGoruntusu &aSayfa);
    void GridiDoldur();

    QString FTCKimlik;
    quintptr FUrunListPointer = 0;
    quintptr FProfilPointer = 0;
    QString FMedulaAdresi;
    bool FShown = false;
    bool FIlacSorguClicked = false;
    int FIslenenSayfa = 0;
    QList<int> FOkunanSayfalar;
    QWebEngineView *FWeb;
    TPageDriver *FSurucu;
    QTableWidget *FGrid;
    QPushButton *FbtnAktar;
};
