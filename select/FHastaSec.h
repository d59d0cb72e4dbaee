#pragma once

#include "common/ApplicationConsts.h"
#include "select/FKartSecim.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;
class THasta;
class THastaService;
class TNorvik_cxSearchButtonEdit;

// The patients: browser of "Hasta Tanımları" and the patient picker of the
// sales, prescriptions and the family-member addition (family heads only).
// Filters: institution, owed drugs, balance, status; with the pharmacy's
// "search in the chosen column" the search type and the sorted name,
// surname or identity-number column say what the text is compared with.
// The notes of the focused patient can be edited here: they are saved once,
// when the note is left, another patient is focused or the list closes.
class TFHastaSec : public TFKartSecim {
    Q_OBJECT
    Q_PROPERTY(bool isOnlyAileReisleri MEMBER FIsOnlyAileReisleri)
public:
    explicit TFHastaSec(QWidget *aOwner = nullptr);
    ~TFHastaSec() override;

    static QString BolumKodu() { return QStringLiteral("tanımlar.hastatanımları"); }
    THastaService &HastaService() const { return *hastaService; }

    TNorvik_cxSearchButtonEdit *sbeKurum() const { return FsbeKurum; }
    QCheckBox *chkBorcIlaciOlanlar() const { return FchkBorcIlaciOlanlar; }
    QCheckBox *chkBakiyesiOlanlar() const { return FchkBakiyesiOlanlar; }
    QTableWidget *gvEReceteler() const { return FgvEReceteler; }
    QTableWidget *gvTeslimTC() const { return FgvTeslimTC; }
    // The bottom page "Borç İlaç": the focused patient's owed lines.
    QTableWidget *gvBorcIlac() const { return FgvBorcIlac; }
    // The pharmacy's "show notes": a "Notlar" column with each patient's notes.
    bool NotlarShow() const { return FNotlarShow; }
    void SetNotlarShow(bool aValue) { FNotlarShow = aValue; }
    int MinSearchCharsCount() const { return FMinSearchCharsCount; }
    void SetMinSearchCharsCount(int aValue);
    // Writes pending notes of the focused patient; false when the save
    // failed (shown to the user).
    bool NotlariKaydet();
    int NotKayitSayisi() const { return FNotKayitSayisi; }

    // "e-Reçeteler" and "Teslim TC": the lines "number|date" of a blob.
    static QList<QPair<QString, QString>> NoListesi(const QByteArray &aBlob);

protected:
    QString FiltreDurumu() const override;
    std::unique_ptr<kalmora::ui::IGridRowSource> BrowseKaynagi(const QString &aSearchText,
                                                               const QString &aDurumTipi) override;
    QList<kalmora::ui::TGridColumn> Sutunlar() const override;
    TCariBase *KartGetir(int aId) override;
    QStringList BilgiBasliklari() const override;
    QStringList BilgiDegerleri(TCariBase *aKart) const override;
    QString KartAdi(TCariBase *aKart) const override;
    QByteArray KartNotlari(TCariBase *aKart) const override;
    QByteArray KartFotografi(TCariBase *aKart) const override;
    int NullImageKind() const override;
    QString KartClassName(const TCariBase *) const override { return QStringLiteral("TFHasta"); }
    QString SilmeMetni(TCariBase *aKart) const override;
    void KartSil(TCariBase *aKart) override;
    QString TumuAktifMetni() const override;
    void TumunuAktifYap() override;
    void popOzelPopup() override;
    kalmora::orm::ObjectManager &EkstreManager() const override;
    void AktifKartBirakilacak() override;
    void AltSayfayiDoldur() override;
    void edtSearchTextPropertiesChange() override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    void btnCloseClick() override;
    void btnSelectClick() override;
    bool FormCloseQuery() override;

private:
    void FiltreDegisti();
    void NoKopyala();
    void KimlikKopyala();
    void CariDurum();
    void BorcIlacDurum();
    void BorcIlaclariDoldur(THasta *aHasta);

    std::unique_ptr<THastaService> hastaService;
    TNorvik_cxSearchButtonEdit *FsbeKurum;
    QCheckBox *FchkBorcIlaciOlanlar;
    QCheckBox *FchkBakiyesiOlanlar;
    QTableWidget *FgvEReceteler;
    QTableWidget *FgvTeslimTC;
    QTableWidget *FgvBorcIlac;
    QPushButton *FbtnTcKopyala;
    QPushButton *FbtnCariDurum;
    QPushButton *FbtnBorcIlacDurum;
    bool FIsOnlyAileReisleri = false;
    int FMinSearchCharsCount = 1;
    bool FNotlarShow = false;
    // The patient whose notes were typed into and not saved yet; 0 when none.
    int FNotHastaId = 0;
    int FNotKayitSayisi = 0;
};
