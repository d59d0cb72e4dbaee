#pragma once

#include "common/ApplicationConsts.h"
#include "select/FAramaliSecim.h"
#include "ui/GridRowSource.h"

#include <functional>
#include <memory>

class QComboBox;
class QHBoxLayout;
class QLayout;
class QLabel;
class QPlainTextEdit;
class QTimer;
class TBInfoPanel;
class TCariBase;
class TGetCariEkstresiService;
class TNorvik_cxTextEdit;
struct TBrowseSorgu;

namespace kalmora::orm {
class ObjectManager;
}

// Rows of another source with fields of their own computed from each row
// (the calculated fields of a list): the extra fields are read-only, sorted
// and summed where the rows are held.
class TCalcRowSource : public kalmora::ui::IGridRowSource {
public:
    using TCalc = std::function<QVariantList(const QList<kalmora::ui::TGridField> &aFields, const QVariantList &aRow)>;
    TCalcRowSource(std::unique_ptr<kalmora::ui::IGridRowSource> aInner, const QStringList &aCalcFields, TCalc aCalc);

    QList<kalmora::ui::TGridField> Fields() const override;
    void Reopen(int aFirstRows) override { FInner->Reopen(aFirstRows); }
    QList<QVariantList> Fetch(int aCount) override;
    bool AtEnd() const override { return FInner->AtEnd(); }
    bool SetOrder(int aField, bool aDescending) override;
    std::optional<QVariant> Aggregate(kalmora::ui::TSummaryKind aKind, int aField) override;

private:
    std::unique_ptr<kalmora::ui::IGridRowSource> FInner;
    QStringList FCalcFields;
    TCalc FCalc;
};

// The searchable lists of the party cards (institutions, doctors, accounts,
// patients, any party): a search text and the status "Hepsi"/"Aktif"/"Pasif"
// loaded after a typing pause, only when the search or a filter changed
// unless forced; a grid over the card service's browse statement with the
// balance as amount and kind; the focused card's info rows, notes and photo;
// its account statement on the bottom page "Cari Ekstresi" while
// "Detay Ekranı" is down; New and Edit open the card modally, Delete asks
// first; "Tüm Kartları Aktif Yap".
//
// A balance is a card's debit minus its credit. The list names it from the
// card's side: above 0 "Borç" (the card owes), below 0 "Alacak", 0 "Kapalı";
// a statement row from the pharmacy's: above 0 "Alacak", below 0 "Borç".
class TFKartSecim : public TFAramaliSecim {
    Q_OBJECT
public:
    TFKartSecim(QWidget *aOwner, const QString &aCaption, int aLoadInterval = 300);
    ~TFKartSecim() override;

    void LoadTimerTimer() override;

    TBInfoPanel *InfoPanel() const { return FInfoPanel; }
    QPlainTextEdit *reNotlar() const { return FreNotlar; }
    QLabel *imgFotograf() const { return FimgFotograf; }
    kalmora::ui::TNorvik_cxGrid *gvCariEkstre() const { return FgvCariEkstre; }
    kalmora::ui::TGridModel *CariEkstreModel() const { return FCariEkstreModel.get(); }
    QAction *btnAllActive() const { return FbtnAllActive; }
    // Loads run so far (each one a query), for the checks of the typing pause.
    int LoadCount() const { return FLoadCount; }
    TCariBase *AktifKart() const { return FAktifKart; }
    // The info row of a caption's index (1 and on; 0 is the header row).
    QString BilgiDegeri(int aIndex) const;

    // --- search in the chosen column (patient and party lists) -----------------
    // With the pharmacy's "search in the chosen column" the text is compared
    // with the column whose caption was clicked last (name, surname or
    // number) in the way of the search type; otherwise word by word.
    TEntitySearchType SearchType() const;
    TEntitySearchColumn SearchColumn() const { return FSearchColumn; }
    void SearchColumnClick(TEntitySearchColumn aColumn);
    bool SeciliKolonaGoreAra() const { return FSeciliKolonaGoreAra; }
    void SetSeciliKolonaGoreAra(bool aValue);

    // The kind of a card's balance (debit minus credit) in the lists.
    static QString BakiyeTipi(double aBakiye);
    // The kind of a statement row's balance: empty for 0.
    static QString EkstreBakiyeTipi(double aBakiye);
    static QString CalculatedBakiye() { return QStringLiteral("CalculatedBakiye"); }
    static QString CalculatedBakiyeTipi() { return QStringLiteral("CalculatedBakiyeTipi"); }

protected:
    // --- what a list gives ------------------------------------------------------
    // The filters beside the text as one text: a change of it loads.
    virtual QString FiltreDurumu() const { return {}; }
    // The rows for a search text and status ("", "T", "F"); the base adds
    // the balance's amount and kind to them (from the field "BAKIYE").
    virtual std::unique_ptr<kalmora::ui::IGridRowSource> BrowseKaynagi(const QString &aSearchText,
                                                                       const QString &aDurumTipi) = 0;
    // The shown columns by field name, in order; the others are hidden.
    virtual QList<kalmora::ui::TGridColumn> Sutunlar() const = 0;
    // The card of a row, read again from the database; nullptr when gone.
    virtual TCariBase *KartGetir(int aId) = 0;
    // The info rows' captions (rows 1 and on) and values of a card.
    virtual QStringList BilgiBasliklari() const { return {}; }
    virtual QStringList BilgiDegerleri(TCariBase *aKart) const { Q_UNUSED(aKart); return {}; }
    virtual QString KartAdi(TCariBase *aKart) const = 0;
    virtual QByteArray KartNotlari(TCariBase *aKart) const { Q_UNUSED(aKart); return {}; }
    virtual QByteArray KartFotografi(TCariBase *aKart) const { Q_UNUSED(aKart); return {}; }
    // The stock picture shown without a photo; -1 for none.
    virtual int NullImageKind() const { return -1; }
    // The card window of a card (nullptr: a new one of the list's kind).
    virtual QString KartClassName(const TCariBase *aKart) const = 0;
    virtual TFormParameters YeniKartParametreleri() const { return {}; }
    // "[name] Adlı … Silinecektir! Onaylıyormusunuz?"
    virtual QString SilmeMetni(TCariBase *aKart) const = 0;
    virtual void KartSil(TCariBase *aKart) = 0;
    // "Tüm … kartlarınız Aktif yapılacaktır. …"; empty: the list has no such command.
    virtual QString TumuAktifMetni() const { return {}; }
    virtual void TumunuAktifYap() {}
    // Fills the program's context list for the record actions of popOzel.
    virtual void popOzelPopup() {}
    virtual kalmora::orm::ObjectManager &EkstreManager() const = 0;
    // The card is about to be left (another row, a load, closing).
    virtual void AktifKartBirakilacak() {}
    // The search text changed (typed).
    virtual void edtSearchTextPropertiesChange() { LoadBrowseList(false); }
    // The bottom page shown for the focused card (the statement on the first).
    virtual void AltSayfayiDoldur() { EkstreyiYukle(); }

    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnSelectClick() override;
    void showEvent(QShowEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

    // A shown column; aPara: an amount with 2 decimals.
    static kalmora::ui::TGridColumn Sutun(const QString &aFieldName, const QString &aCaption, bool aPara = false);
    // "Bakiye" and the balance kind under aTipBasligi.
    static QList<kalmora::ui::TGridColumn> BakiyeSutunlari(const QString &aTipBasligi);
    // The rows of a browse statement, paged through a server cursor.
    static std::unique_ptr<kalmora::ui::IGridRowSource> SorguKaynagi(kalmora::orm::ObjectManager &aManager,
                                                                     const TBrowseSorgu &aSorgu);

    // Offers the search type and the column search (called by the list's constructor).
    void KolonAramasiKullan();

    // Opens a card and reloads the list when it was saved.
    void KartAc(const QString &aKartClassName, int aId, const TFormParameters &aParameters = {});
    // The focused row's card and the panels, again when aZorla.
    void AktifKartiYenile(bool aZorla = false);
    void EkstreyiYukle();
    void DurumDoldur();
    // Runs a handler of the list, showing what it raises.
    void Handler(const std::function<void()> &aHandler);
    // A field of the focused row; invalid without one.
    QVariant OdakDegeri(const QString &aFieldName) const;

    // The row of the search text and the status; a list adds its filters to
    // it or puts rows of its own under it.
    void AddSearchRow(QLayout *aRow);

    bool FShown = false;
    QString lastSearchText;
    QString lastFiltre;
    // Clears the search text without a load of its own.
    void AramayiTemizle();

private:
    void BilgiPaneliniDoldur(TCariBase *aKart);

    TEntitySearchColumn FSearchColumn = escSoyadi;
    bool FKolonAramasi = false;
    bool FSeciliKolonaGoreAra = false;
    TBInfoPanel *FInfoPanel;
    QPlainTextEdit *FreNotlar;
    QLabel *FimgFotograf;
    QAction *FbtnAllActive;
    kalmora::ui::TNorvik_cxGrid *FgvCariEkstre;
    std::unique_ptr<kalmora::ui::TGridModel> FCariEkstreModel;
    std::unique_ptr<TGetCariEkstresiService> FgetCariEkstresiService;
    TCariBase *FAktifKart = nullptr;
    int FAktifKartId = -1;
    int FLoadCount = 0;
    bool FLoading = false;
};
