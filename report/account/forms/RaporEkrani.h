#pragma once

// What the account and prescription report screens share beyond the stock
// screens' base: the three default periods, the card range boxes (every
// kind of card by its title), the account menu writing the focused row's
// card ("ActiveCariID" -1 on an empty grid), a list of choices, and rows
// sorted in memory before they are shown.

#include "data/RaporDto.h"
#include "report/stock/forms/StokRaporEkrani.h"

class QComboBox;
class QLabel;
class TNorvik_cxEntityCheckComboBox;

class TFRaporEkrani : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFRaporEkrani(QWidget *aOwner = nullptr);
    ~TFRaporEkrani() override;

    // (a) the first of this month to today, (b) a month before today to
    // today, (c) the first to the last day of this month.
    enum TVarsayilanDonem { vdAyBasindanBugune, vdBirAyOnce, vdBuAy };
    static void VarsayilanDonem(TNorvik_cxDateEdit *aBaslangic, TNorvik_cxDateEdit *aBitis, TVarsayilanDonem aDonem);

    // Patients, accounts, doctors and institutions by their title (Id, HesapUnvani).
    static TRaporSorgu KartListesiSorgusu();
    TRaporAralikKutusu *KartAraligi(const QString &aAd);
    // A range box's chosen card id as text, empty without one.
    static QString KartId(TRaporAralikKutusu *aKutu);
    // The text the box shows, empty without a choice.
    static QString KartAdi(TRaporAralikKutusu *aKutu);

    // The grid's pop-up and "Detay" become the account menu: "ActiveCariID"
    // from aIdAlani, "ActiveCariGrup" from HiddenCariGrubuId.
    void CariMenusu(const QString &aIdAlani = QStringLiteral("HiddenCariId"));
    // Writes the focused row's card (-1 and 0 without one); true with a card.
    bool CariYayinla(const QString &aIdAlani);

    // A range box over a fixed pick-list statement (Id and aAlan).
    TRaporAralikKutusu *ListeKutusu(const TRaporSorgu &aSorgu, const QString &aAlan, const QString &aAd);
    // The patient, institution and doctor menus as the grid's pop-up and
    // "Detay": the focused row's patient ("ActiveHastaID", "ActiveKurumID",
    // -1 without one; "HastaTCNo", "HastaIsmi" with a patient), institution
    // ("ActiveKurumID" when the row has one) or doctor ("ActiveCariID",
    // "ActiveCariGrup" 3; -1 and 0 without one).
    struct THastaSatiri {
        qlonglong Hasta = -1, Kurum = -1;
        QString TcNo, Isim;
    };
    // aSatir reads a row's patient; by default HiddenHastaId (1 or more),
    // HiddenKurumId, HiddenHastaTcNo and HastaAdiSoyadi.
    void HastaMenusu(std::function<THastaSatiri(int aRow)> aSatir = {});
    void KurumMenusu();
    void DoktorMenusu();

    // The prescription actions after a menu's items: "Reçete Bilgisi",
    // "SGK İşlem No Kopyala", "E-Reçete No Kopyala", "Reçete Arkası Yazdır".
    // The prescription is the row's aReceteIdAlani; the actions needing it
    // are off on an earlier program's row (OldData) and on a row without one.
    void ReceteEylemleri(kalmora::ui::TNorvik_cxPopupMenu *aMenu, const QString &aReceteIdAlani = QStringLiteral("ReceteId"));
    // The focused row's prescription id; 0 without one or on an earlier program's row.
    int SeciliRecete() const;
    // "Reçete Arkası Yazdır": the back print of the focused row's prescription.
    void ReceteArkasiYazdir();

    // A row of the filter page with fixed captions (item = ordinal).
    QComboBox *Liste(const QString &aEtiket, const QStringList &aMaddeler, const QString &aAd, int aSecili = 0);

    // The rows by one field, texts compared as text; stable.
    static void Sirala(TRaporVeriSeti &aListe, const QString &aAlan, bool aAzalan = false);
    // The row indexes the grid shows (its filter applied), in the model's order.
    QList<int> GosterilenSatirlar() const;

    // "Yazdır" (the bar's action): the field lists' print unless a screen prints its own way.
    virtual void btnPrintClick();
    // The shown rows and the parameter sets, then aEkler under their names,
    // with the screen's field lists and the pairs (with "AskForTasarimAdi");
    // the query first when nothing was queried.
    // aEklerSonda: the added sets after the rows, so that a design's
    // "DetailData1" band shows the last of them (the rows' detail lines).
    // aBaslik: the printout's title ("Rapor Baslik") when not empty.
    void EkliYazdir(const QList<TRaporVeriSeti> &aEkler, const QVariantList &aCiftler, bool aEklerSonda = false,
                    const QString &aBaslik = {});
    // Puts the design of that name into "Tasarım" when the section has it.
    void TasarimSec(const QString &aAd);

    // A check list of fixed items (value, caption); nothing ticked shows "Hepsi".
    TNorvik_cxEntityCheckComboBox *SabitSecimListesi(const QString &aEtiket, const QList<std::pair<int, QString>> &aMaddeler,
                                                     const QString &aAd);
    // "Okc Durumu": the cash-register states, label and list shown only
    // while the program uses the cash register for retail sales or
    // prescriptions; hidden, nothing is ticked.
    TNorvik_cxEntityCheckComboBox *OkcDurumuListesi();

    // The lines of the prescriptions the rows list (field "ReceteId"), as
    // the printout's dataset "Reçete İlaçları": ReceteId, StokId, StokAdi,
    // Miktar, Fiyat, Tutar, in the rows' order; a prescription gone adds
    // nothing. Empty (with its fields) unless aDoldur.
    TRaporVeriSeti ReceteIlaclari(const TRaporVeriSeti &aSatirlar, bool aDoldur);
    static TRaporVeriSeti BosReceteIlaclari();
    // The prescription lists' "Yazdır": the rows with aIlaclar (their
    // prescriptions' lines, detail data only when aIlacli) and the period.
    void ReceteListesiYazdir(const TRaporVeriSeti &aIlaclar, bool aIlacli, const QDate &aBaslangic, const QDate &aBitis);
    // The name of a bank POS as the pharmacy names it: 0 "Banka 1", 1 to 5
    // the names set, anything else empty.
    static QString BankaAdi(int aBankaPosNo);
    // Adds the text field aAlan to every row, its value from aDeger(row).
    static void AlanEkle(TRaporVeriSeti &aListe, const QString &aAlan,
                         const std::function<QVariant(const QVariantList &)> &aDeger);
    static int AlanSirasi(const TRaporVeriSeti &aListe, const QString &aAlan);
    // The due dates of the invoices the rows list (field "StokFisId"), read at once.
    static QList<TRaporFaturaVadeDto> ListelenenFaturaVadeleri(const TRaporVeriSeti &aListe);
    // Those due dates as the printout's dataset "Vade Detayları".
    static TRaporVeriSeti VadeDetaylari(const QList<TRaporFaturaVadeDto> &aVadeler);

protected:
    // The prescription actions, for the screens' own menus.
    QAction *btnReceteBilgisi = nullptr;
    QAction *btnSgkIslemNoKopyala = nullptr;
    QAction *btnEReceteNoKopyala = nullptr;
    QAction *btnReceteArkasiYazdir = nullptr;
    // The label of "Okc Durumu", shown with it.
    QLabel *lblOkcState = nullptr;

private:
    QString FReceteIdAlani = QStringLiteral("ReceteId");
    QString SeciliMetin(const QStringList &aAlanlar) const;
};
