#pragma once

// Wastage and expired goods taken out of stock (type 8), one document per
// day; its serialised medicines are deactivated in drug tracking through
// the document's tracking bridge.

#include "common/Hook.h"
#include "data/ZayiatRepository.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/StokFisService.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TStok;
struct TNotification;

// A row of the wastage window as the user typed it.
struct TZayiatSatiri {
    QString TransientId; // empty for a new line
    int Id = 0;          // the stored line's id, 0 for a new line
    int StokId = 0;
    double Miktar = 0;
    double MalFazlasi = 0;
    double BrutFiyat = 0;
    QDateTime IslemTarihi;
    QString Aciklama;
    // The pack read into the row (none for a plain barcode).
    QString SeriBarkod;
    QString SeriNo;
    QString PartiNo;
    QDateTime MiadTarihi;
};

// An expired pack in stock, for the expired-products list.
struct TMiadiDolanUrun {
    int SeriMiadId = 0;
    int StokId = 0;
    QString UrunAdi;
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QDateTime MiadTarihi;
    double Fiyat = 0;
};

class TZayiatService : public TStokFisService<TZayiat, TZayiatRepository> {
public:
    using Base = TStokFisService<TZayiat, TZayiatRepository>;
    using Base::Base;

    // A new numbered wastage document.
    void New(TStokFisTipi aFisTipi, bool aGetKayitNumarasi) override;
    void New() override { New(sftZayiat, true); }
    void Load(int aEntityId) override;

    // A wastage document of that calendar day (the lowest id); nullptr for none.
    TZayiat *GetZayiatByTarih(const QDateTime &aTarih);
    // Sends the deactivation (code aItsTip, "40" when empty) of every serial
    // movement of the current document, already notified ones too; returns
    // the request with its results, untouched when there was nothing to send.
    std::unique_ptr<TITSIslemleriDto> ZayiatITSBildir(const QString &aItsTip);

    // The section of the wastage rights.
    static QString Bolum();
    static void YetkiKontrol(TYetkiAksiyonTipi aAksiyon, const QDateTime &aTarih);

    // The day's document becomes the current one: loaded, or a new one of
    // that date (stored with its first line).
    void GunlukFisiAc(const QDateTime &aTarih);

    // A scanned pack of a product with a sale price: a line of 1 with the
    // pack, saved at once. Returns its transient id; empty (nothing written)
    // when the product has no sale price, so that the row waits for one.
    QString KarekodSatiri(TStok *aStok, const QString &aBarkod, const QString &aSeriNo, const QString &aPartiNo,
                          const QDateTime &aMiadTarihi, const QDateTime &aTarih);
    // The window's row into the document, which is saved: the quantity may
    // not be 0, the price must be above 0, the pack count may not pass the
    // quantity. A failed save leaves the document as stored (a new one
    // empty) and raises. Returns the line's transient id.
    QString SatirKaydet(const TZayiatSatiri &aSatir);
    // Removes a line and saves; a refusal reaches the caller with the
    // document as stored.
    void SatirSil(const QString &aTransientId, const QDateTime &aTarih);
    // The text to show for a deactivation that failed as a whole (no answer,
    // no user); empty when the request went through or had nothing to send.
    static QString BildirimHatasi(const TITSIslemleriDto &aDto);
    // The corner notification of a deactivation ITS accepted as a whole.
    static TNotification BildirimBasarili();

    // The packs in stock whose expiry date is on or before aTarih, that
    // carry a serial, by product name and expiry date, priced at the sale
    // price of aTarih.
    std::vector<TMiadiDolanUrun> GetMiadiDolanUrunlerListesi(const QDateTime &aTarih);
    // The chosen expired packs onto the wastage document of aTarih, one
    // line per product, saved once; packs no longer in stock are skipped. On
    // any failure nothing of the transfer stays in memory (the document is
    // as stored) and the error reaches the caller. aIlerleme is told of each
    // product. Returns the number of packs booked.
    int MiadiDolanlariAktar(const QDateTime &aTarih, const std::vector<TMiadiDolanUrun> &aSecilenler,
                            const std::function<void(const QString &)> &aIlerleme = {});

    // After a failed write: the document as stored, read afresh (what was
    // added, changed or removed in memory is gone).
    void KayitliHalineDon();

    // The product serial screen's "Zaiyat ve Miadı Dolanlardan Çık": packs
    // waiting on an owed-drug document leave it first (BorcIlacCozucu), then
    // each pack in stock among aSeriIdleri becomes a line of 1 of today's
    // wastage document. All in one transaction: a failure leaves the
    // owed-drug documents and the wastage document as stored. Returns the
    // packs booked; with none nothing is written.
    int SerileriZayiataAktar(const QList<int> &aSeriIdleri);

    // Takes the packs among the ids whose last movement lies on an owed-drug
    // line off their documents, on the given object manager, and returns how
    // many it took. The owed-drug service lies above this layer; the wiring
    // installs it. Unset, owed packs stay where they are.
    using TBorcIlacCozucu = std::function<int(kalmora::orm::ObjectManager &, const QList<int> &aSeriIdleri)>;
    static inline THook<TBorcIlacCozucu> BorcIlacCozucu;

private:
    // After a failure: the current document as stored (a new one empty, of aTarih).
    void Geri(int aId, const QDateTime &aTarih);
};

extern template class TStokFisService<TZayiat, TZayiatRepository>;
