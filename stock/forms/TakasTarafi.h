#pragma once

#include "common/ApplicationConsts.h"
#include "common/Karekod.h"
#include "stock/StokDtos.h"
#include "stock/StokHareketiDto.h"

#include <QDateTime>
#include <QSet>
#include <functional>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QLabel;
class QToolBar;
class TTakasService;
class QSplitter;
class QLineEdit;
class TSeriGrid;
class TSeriGridModel;
class TFRepoStokHareket;
class TStokFisServiceCore;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// One side of a swap window: the received ("Alınan İlaçlar") or the given
// goods ("Verilen İlaçlar") of the service's swap as a line grid, and under
// it the serial movements of the focused line. Both swap windows use it for
// both their sides.
class TTakasTarafi : public QWidget {
    Q_OBJECT
public:
    TTakasTarafi(const QString &aBaslik, TStokHareketTipi aYon, QWidget *aParent = nullptr);
    ~TTakasTarafi() override;

    TStokHareketTipi Yon() const { return FYon; }
    // The service whose document the records belong to (not owned).
    void SetService(TStokFisServiceCore *aService) { FService = aService; }

    // The scan field above the lines (edtBarkod): a read code is handed on
    // by KodOkundu. Space marks the focused line, Delete asks to remove it.
    void DuzenlemeyiAc();
    QLineEdit *edtBarkod() const { return FedtBarkod; }
    // The price column shows the gross price (the entry window) instead of
    // the line's net price.
    void SetBrutFiyat(bool aValue) { FBrutFiyat = aValue; }

    // Shows the records (IsSelected selects their rows); the line aOdak is
    // focused again when it is still there, else the first line.
    void Goster(const TOwningList<TStokHareketiDto> &aKayitlar, const QString &aOdak = {});
    void Bosalt();
    // Reads the focused line's serial movements again.
    void SerileriYenile();

    // Marks every line shown (true) or none.
    void TumunuIsaretle(bool aIsaretli);
    QString OdakliTransientId() const;
    // The selected lines, in the order of the grid.
    QStringList SeciliTransientIdler() const;
    // Sums of Miktar and Tutar over every line or only the selected ones.
    double ToplamMiktar(bool aSadeceSecili) const;
    double ToplamTutar(bool aSadeceSecili) const;

    kalmora::ui::TNorvik_cxGrid *Satirlar() const { return FSatirlar; }
    kalmora::ui::TGridModel *SatirModeli() const { return FSatirModeli; }
    TSeriGrid *Seriler() const { return FSeriler; }
    kalmora::ui::TGridModel *SeriModeli() const;
    // The bar between the lines and their serials (the windows put the
    // side's serial commands on it).
    QToolBar *SeriBar() const { return FSeriBar; }
    // The caption of the price column (the entry window shows its basis).
    void SetFiyatBasligi(const QString &aBaslik);
    // Typed lines (the entry window): Insert asks for a new line
    // (YeniSatirIstendi; YeniSatir opens it, dated now, quantity 1). A
    // posted line with a product goes to aKaydet (the record with its
    // TransientId, quantities, gross price and pack; raises to refuse); one
    // without hands its barcode to aBarkod, which fills the record and
    // answers 1 (the line waits for the user), 2 (written otherwise: the
    // line goes) or 0 (the line goes).
    using TSatirIslemi = std::function<void(TStokHareketiDto &)>;
    using TBarkodIslemi = std::function<int(const QString &aKod, TStokHareketiDto &aSatir)>;
    void SatirDuzenlemeyiAc(TSatirIslemi aKaydet, TBarkodIslemi aBarkod);
    void YeniSatir();
    // The answer of aBarkod applied to the line being typed.
    void SatiriDoldur(int aSonuc, const TStokHareketiDto &aSatir);
    // Serial rows typed under the focused line. aKaydet writes one row and
    // aSil removes one; both raise to refuse (the row stays as it was).
    struct TSeriSatiri {
        QString SatirTransientId, TransientId;
        int Id = 0;
        QString Barkod, SeriNo, PartiNo;
        QDateTime MiadTarihi;
    };
    using TSeriIslemi = std::function<void(const TSeriSatiri &)>;
    void SeriDuzenlemeyiAc(TSeriIslemi aKaydet, TSeriIslemi aSil);
    // A new serial row of the focused line, with the line's barcode and
    // today as expiry, in the serial grid: refused without a line and when
    // the line's quantity and free goods have as many serials already.
    void YeniSeri();
    // Serial and lot columns read-only and out of the tab order (a device
    // under device tracking), or typed again.
    void SetSeriLotSaltOkunur(bool aValue);
    bool SeriLotSaltOkunur() const { return FSeriLotSaltOkunur; }
    // A click on the "*" header: every line the opposite of the first one's mark.
    void BasliktanIsaretle();
    // The focused serial row as the callbacks see it; false when none.
    bool OdakliSeri(TSeriSatiri &aSeri) const;
    // The line records shown (in grid order), each with its mark.
    TOwningList<TStokHareketiDto> GosterilenKayitlar() const;

signals:
    void OdakDegisti();
    void SecimDegisti();
    void KodOkundu(const TKarekod &aKod);
    void SilIstendi();
    // Insert in the serial grid: the window decides how a serial is added.
    void YeniSeriIstendi();
    void YeniSatirIstendi();
    // F4 in the barcode cell of a line being typed.
    void UrunListesiIstendi();

private:
    double Topla(int aSutun, bool aSadeceSecili) const;
    // The grid's selection drawn from the marks (the grid selects the focused
    // row whenever the focus moves; the marks stay).
    void IsaretleriUygula();
    void SeriLotSutunlari();
    void BarkodSutunu(bool aYeniSatir);

    TStokHareketTipi FYon;
    TStokFisServiceCore *FService = nullptr;
    kalmora::ui::TNorvik_cxGrid *FSatirlar;
    kalmora::ui::TGridModel *FSatirModeli;
    TSeriGrid *FSeriler;
    TSeriGridModel *FSeriModeli;
    TSeriIslemi FSeriKaydet, FSeriSil;
    TSatirIslemi FSatirKaydet;
    TBarkodIslemi FBarkodCozumle;
    QLineEdit *FedtBarkod = nullptr;
    QToolBar *FSeriBar;
    TOwningList<TStokHareketiDto> FKayitlar; // what the grid shows
    QSet<QString> FIsaretler;                // TransientIds of the marked lines
    bool FBrutFiyat = false;
    bool FSeriLotSaltOkunur = false;
    bool FSeriDuzenlenebilir = false;
    bool FUrunListesi = false;

protected:
    bool eventFilter(QObject *aObject, QEvent *aEvent) override;
};

// The two sides of a swap window, received on the left and given on the
// right, side by side in place of the stock-document base's serial panel.
struct TTakasTaraflari {
    TTakasTarafi *Alinan = nullptr;
    TTakasTarafi *Verilen = nullptr;
    QSplitter *Ayirac = nullptr;
    static TTakasTaraflari Kur(TFRepoStokHareket *aForm, TStokFisServiceCore *aService);
};

// The footer of a swap window: "Fark : " (received less given amount with
// its balance type) on the first row, each side's quantity and amount
// ("<aOnEk> Adet", "<aOnEk> Tutar") on row aSatir from column aSutun.
class TTakasAltToplamlari {
public:
    TTakasAltToplamlari(QWidget *aParent, QGridLayout *aLayout, const QString &aOnEk, int aSatir, int aSutun);
    // The sums of every line, or of the marked ones only.
    void Goster(const TTakasTarafi &aAlinan, const TTakasTarafi &aVerilen, bool aSadeceSecili);

    QLabel *Fark, *AlinanAdet, *AlinanTutar, *VerilenAdet, *VerilenTutar;
};

// The actions both two-sided swap windows share.
namespace TakasPencereleri {

// The lines an action works on: the selected received lines; when none, the
// selected given ones; when neither side has a selection, the focused line
// of the side that has the focus.
struct TSecilenSatirlar {
    QStringList Alinan, Verilen;
    bool Bos() const { return Alinan.isEmpty() && Verilen.isEmpty(); }
};
TSecilenSatirlar SecilenSatirlar(const TTakasTarafi &aAlinan, const TTakasTarafi &aVerilen);

// The drug-tracking approval (aIptal false) or cancel of the chosen lines of
// the service's stored swap, after the question naming the account: only
// packs whose state fits are sent, an account without a GLN number is
// refused; then the outcome (a pop-up, or the result window of the refused
// packs) and both sides' serials read again.
void ItsBildir(TFRepoStokHareket &aForm, TTakasService &aService, TTakasTarafi &aAlinan, TTakasTarafi &aVerilen,
               bool aIptal);

} // namespace TakasPencereleri
