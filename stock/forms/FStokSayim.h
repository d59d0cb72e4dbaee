#pragma once

#include "stock/forms/FRepoStokHareket.h"
#include "stock/forms/SiparisPencereleri.h"

#include <QDateTime>
#include <memory>

class TStokSayimService;
struct TSayimUygulamaSonucu;
struct TKarekod;
namespace kalmora::ui {
class TGridModel;
} // namespace kalmora::ui

// "Stok Sayım Fişi": the active user's stock count, product by product (a
// scanned pack, a typed barcode and quantity, the product list, a scanner
// file), and its application into his quick stock entry of the count date.
// Each scan writes its row at once and updates that one row of the grid.
// Every writing action checks its right inside it: the count's section with
// the count date for rows, the quick entry's "new" for the application, and
// the file import as a new row.
class TFStokSayim : public TFRepoStokHareket {
    Q_OBJECT
public:
    explicit TFStokSayim(QWidget *aOwner = nullptr);
    ~TFStokSayim() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    static QString Bolum() { return QStringLiteral("stoklar.stoksayımfişi"); }
    static QString HizliGirisBolumu() { return QStringLiteral("stoklar.hızlıstokgirişi"); }

    // The user's count again; the row of aTransientId (the last saved) is focused.
    void Yukle(const QString &aTransientId = {});
    QDateTime SayimTarihi() const;

    // A scanned or typed code into the row aRow (a new row for -1).
    void KodOkundu(int aRow, const TKarekod &aKod);
    // F4: a product from the product list into the focused row.
    void btnUrunSecClick();
    // "Stokları Sayıma Göre Kaydet" (asks first).
    void btnSayimaGoreClick();
    // Applies the count but aHaricStokId's row (-1: all of it).
    void StoklariSayimaGoreKaydet(int aHaricStokId);
    // What a whole application changed, as the user is told.
    static QString UygulamaMetni(const TSayimUygulamaSonucu &aSonuc);
    void btnDeleteClick() override;
    void btnDosyadanAlClick();
    // The lines of a scanner file.
    void DosyadanAl(const QStringList &aSatirlar);
    void btnSifirlaClick();
    // Zero counts for the groups' products not counted between the dates;
    // the products that failed are told at the end.
    void SayilmayanlariSifirla(const QList<int> &aGruplar, const QDate &aIlk, const QDate &aSon);
    void btnTumunuSilClick();
    void btnUtsLotGirisClick();
    void btnSeriDeleteClick();

    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }
    kalmora::ui::TGridModel *Seriler() const { return FSeriler; }
    TStokSayimService &Servis() const { return *FService; }
    // How many times the whole list was read (a scan updates one row).
    int YuklemeSayisi() const { return FYuklemeSayisi; }

protected:
    void showEvent(QShowEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    bool SatirKaydet(int aRow);
    void SerileriYukle();
    bool SeriKaydet(int aRow);
    // The saved row of the service into grid row aRow (a new row for -1).
    int SatiriYaz(int aRow);
    int SatirStokId(int aRow) const;
    int SatirId(int aRow) const;
    // Whether a saved count row of another product than aStokId is listed
    // (what the instant count applies).
    bool BaskaSayimSatiriVar(int aStokId) const;
    // False (the user told, a new row given up) when another user counts the product.
    bool BaskasininSayimiDegil(int aRow, int aStokId);
    int SatirOf(const QString &aAlan, const QVariant &aDeger) const;
    void Yetki(TYetkiAksiyonTipi aAksiyon) const;
    void YeniServis();
    void BarkodOkuyucusu();
    void DosyaYaz(const QString &aAd, const QStringList &aSatirlar, const QString &aMesaj);

    std::unique_ptr<TStokSayimService> FService;
    kalmora::ui::TGridModel *FSatirlar; // children of the window
    kalmora::ui::TGridModel *FSeriler;
    SiparisPencereleri::TTusTablosu FTuslar;
    QString FTransientId;
    int FSeriSatirId = -1;
    bool FIcYazim = false;
    bool FGosterildi = false;
    int FYuklemeSayisi = 0;
    // The rows the instant count applied to the stock in this window: no
    // longer count rows, still shown (as they were counted) until the whole
    // count is applied or deleted.
    QList<QVariantList> FUygulananlar;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
