#pragma once

// What the stock report screens share beyond the report screen base: the
// stock report service each creates for itself, the range boxes whose
// lists come from its pick-list statements, the filter rows of the
// "Genel" page, fixed pick lists, the product groups' and firms' check
// lists, and printing with the screen's field-visibility lists.

#include "report/data/StokRaporService.h"
#include "report/forms/FRepoRaporFiltre.h"
#include "report/stock/forms/StokRaporKontrolleri.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class TBStringList;
class QGridLayout;
class QLineEdit;

class TFStokRaporEkrani : public TFRepoRaporFiltre {
    Q_OBJECT
    Q_PROPERTY(QDateTime InitialBasTar MEMBER InitialBasTar)
    Q_PROPERTY(QDateTime InitialBitTar MEMBER InitialBitTar)
public:
    explicit TFStokRaporEkrani(QWidget *aOwner = nullptr);
    ~TFStokRaporEkrani() override;

    TStokRaporService &StokRaporService() const { return *FStokRaporService; }

    enum TAralik { arUrun, arHasta, arDepo, arEczane, arKullanici };
    // A range box whose list (Id and the range's display field) is read
    // the first time it drops down.
    TRaporAralikKutusu *AralikKutusu(TAralik aAralik, const QString &aAd);
    // "Yazdır" with the field lists: runs the query first when nothing
    // was queried yet.
    void AlanListeleriyleYazdir();

    // Zero when not given; both set: the screen opens on that period.
    QDateTime InitialBasTar, InitialBitTar;
    // Queries shown so far.
    int RaporSayisi() const { return FRaporSayisi; }

    // "Hareketin Yerini Göster", after the product items of the pop-up:
    // opens the document of the focused row's movement line, whose id is in
    // aHareketIdAlani; with aSatir the document is opened on that line
    // ("LoadStokFisId", "LoadStokHareketId"). Enabled as the product items
    // are, while aSunulur (when given) holds.
    QAction *HareketYeriEkle(const QString &aHareketIdAlani, bool aSatir, std::function<bool()> aSunulur = {});
    // The document of the movement line, through the program's document opener.
    void HareketinYeriniGoster(int aHareketId, bool aSatir);
    // A document by its kind and name=value list ("ID", …), through the same opener.
    void BelgeyiGoster(ApplicationConsts::TStokFisTipi aFisTipi, TBStringList &aDegerler);
    // Whether the program's document opener is there.
    static bool BelgeAcilabilir();

protected:
    QAction *actHareketYeri = nullptr;
    // A labelled control on the "Genel" page, in two columns.
    template <class T>
    T *Satir(const QString &aEtiket, T *aKontrol, const QString &aAd)
    {
        aKontrol->setObjectName(aAd);
        SatirEkle(aEtiket, aKontrol);
        return aKontrol;
    }
    void SatirEkle(const QString &aEtiket, QWidget *aKontrol);
    QComboBox *SabitListe(const QStringList &aMaddeler, const QString &aAd);
    QComboBox *DurumListesi(const QString &aEtiket = QStringLiteral("Durum"));
    TNorvik_cxDateEdit *TarihKutusu(const QString &aEtiket, const QString &aAd);
    QCheckBox *Secim(const QString &aMetin, const QString &aAd);
    QLineEdit *SayiKutusu(const QString &aEtiket, const QString &aAd, const QString &aDeger = {});
    TNorvik_cxEntityCheckComboBox *UrunGrubuListesi(const QString &aEtiket = QStringLiteral("Ürün Grubu"));
    TNorvik_cxEntityCheckComboBox *FirmaListesi(const QString &aEtiket = QStringLiteral("Firma"));
    // "Özel Grup 1" to "Özel Grup 3", the product special groups' check lists.
    StokRaporKontrolleri::TOzelGrupListeleri OzelGrupListeleri();
    // The ticked ids as integers.
    static QList<int> Secililer(TNorvik_cxEntityCheckComboBox *aListe);
    // A range box's key: -1 without a choice.
    static int Anahtar(TRaporAralikKutusu *aKutu);
    bool OnAyarliAcilis() const { return InitialBasTar.isValid() && InitialBitTar.isValid() && !InitialBasTar.date().isNull(); }
    // Runs "Rapor Al" once the screen is shown, the filter page hidden.
    void OnAyarliRaporAl();
    // The rows into the grid, clearing its columns, with the field lists.
    void Goster(TRaporVeriSeti aListe);
    // Rows of the earlier program's data (field "OldData") drawn in light
    // blue with white text.
    void EskiVeriyiRenklendir();

    std::unique_ptr<TStokRaporService> FStokRaporService;

private:
    QGridLayout *FGenel = nullptr;
    int FSatir = 0;
    int FRaporSayisi = 0;
};
