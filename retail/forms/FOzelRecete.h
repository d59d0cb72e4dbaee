#pragma once

#include "retail/OzelReceteAktarimi.h"
#include "ui/FRepoInput.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TFaturaService;
class TNorvik_cxDateEdit;
class TNorvik_cxSearchButtonEdit;

// "Özel Reçeteye Aktar": the retail sale's chosen lines, or a coloured-
// prescription drug scanned at the counter with its further packs, become a
// prescription of the pharmacy's own; the coloured case can go on to the
// coloured-prescription system. Opened by the retail sale window with its
// invoice service; result 1 with "ReceteId" and "ReceteAcilsin".
class TFOzelRecete : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(quintptr faturaServicePointer MEMBER FFaturaServicePointer)
    Q_PROPERTY(int FaturaId MEMBER FFaturaId)
    Q_PROPERTY(quintptr StokHareketIdListPointer MEMBER FStokHareketIdListPointer)
    Q_PROPERTY(int HastaId MEMBER FHastaId)
    Q_PROPERTY(int RecStokId MEMBER FRecStokId)
    Q_PROPERTY(QString RRKarekod MEMBER FRRKarekod)
    Q_PROPERTY(bool RenkliReceteGonderim MEMBER FRenkliReceteGonderim)
public:
    explicit TFOzelRecete(QWidget *aOwner = nullptr);
    ~TFOzelRecete() override;

    // The patient looked up by the identity number.
    void HastaAra();
    // A code scanned into the code field (coloured case).
    void KarekodOkundu(const QString &aTampon);
    // "Reçeteye Aktar" (aITS false) and "Reçeteye Aktar ve ITS Onay Al".
    bool btnAktarClick(bool aITS, bool aKapat = true);
    void btnKaydetRenkliReceteSistemineAktarClick();
    QStringList StokBarkodList() const { return FStokBarkodList; }

    QLineEdit *edtTCNo = nullptr;
    TNorvik_cxSearchButtonEdit *sbeHastaID = nullptr;
    QLineEdit *edtHastaTelefon = nullptr;
    TNorvik_cxSearchButtonEdit *sbeKurumKartID = nullptr;
    TNorvik_cxSearchButtonEdit *sbeDoktorID = nullptr;
    TNorvik_cxDateEdit *dedRecTarihi = nullptr;
    TNorvik_cxDateEdit *dedAlisTarihi = nullptr;
    QLineEdit *edtProtokolNo = nullptr;
    QLineEdit *edtSeriNo = nullptr;
    QComboBox *cbxHastaTipi = nullptr;
    QComboBox *cbxKapsamTuru = nullptr;
    QComboBox *cbxReceteTuru = nullptr;
    QCheckBox *chkAktarilaniAc = nullptr;
    QLineEdit *edtKarekod = nullptr;
    QPlainTextEdit *memoKarekod = nullptr;
    QGroupBox *gbxRRAktarim = nullptr;
    QPlainTextEdit *memIletisimBilgi = nullptr;
    QComboBox *lcbTani = nullptr;
    QComboBox *cbxRenkliReceteTuru = nullptr;
    QPushButton *btnKaydetRenkliReceteSistemineAktar = nullptr;
    QPushButton *btnAktar = nullptr;
    QPushButton *btnAktarITS = nullptr;
    QPushButton *btnVazgec = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void HastaSecildi();
    void TanilariYukle();
    TOzelReceteBilgisi Bilgi();
    TReceteTuru SeciliReceteTuru() const;

    quintptr FFaturaServicePointer = 0;
    int FFaturaId = -1;
    quintptr FStokHareketIdListPointer = 0;
    int FHastaId = -1;
    int FRecStokId = -1;
    QString FRRKarekod;
    bool FRenkliReceteGonderim = false;
    std::unique_ptr<TFaturaService> FKendiFaturaService; // when opened without the sale's
    std::unique_ptr<TOzelReceteAktarimi> FAktarim;
    TStok *FRecStok = nullptr;
    QStringList FStokBarkodList;
    bool FAcildi = false;
    bool FTanilar = false;
};
