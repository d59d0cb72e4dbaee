#pragma once

// The rules of the data-matrix control screen ("Karekod Kontrol"): the held
// packs' texts and filter, the drug-tracking records built from the rows
// and their answers read back, the deactivation cancel's result files, and
// the two stock exits of the ticked packs.

#include "data/RaporDto.h"
#include "stock/ITSIslemleriDto.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace kalmora::orm {
class ObjectManager;
}
class IItsIslemleriService;

namespace KarekodKontrolIslemleri {

// Told of each row handled, with its barcode.
using TIlerleme = std::function<void(const QString &aBarkod)>;

// The row's data-matrix text ("-" between the serial and the expiry).
QString Karekod(const TKarekodKontrolDto &aSatir);
// The texts of the ticked rows, in list order.
QStringList SeciliKarekodlar(const QList<TKarekodKontrolDto> &aSatirlar);

// Whether the grid shows the row: with the filter off every row; with it on
// a row not taken out whose state is aSeriDurum (an empty aSeriDurum: any).
bool Gosterilir(const TKarekodKontrolDto &aSatir, bool aFiltreAcik, const QString &aSeriDurum);

// A drug-tracking record with one pack per row (only the ticked ones with
// aSadeceSecili), of operation kind aIslemTipi.
std::unique_ptr<TITSIslemleriDto> PaketKaydi(const QList<TKarekodKontrolDto> &aSatirlar, bool aSadeceSecili,
                                             TStokHareketTipi aIslemTipi, TStokFisTipi aFisTipi = sftHepsi,
                                             const TIlerleme &aIlerleme = {});

// After a verification that went through: the text of each pack into every
// row with the pack's barcode and serial.
void DurumlariYaz(const TITSIslemleriDto &aKayit, QList<TKarekodKontrolDto> &aSatirlar);

// One pack of a deactivation cancel as the result files list it.
struct TIptalSonucu {
    QString Karekod;
    int Code = 0;
    QString Aciklama; // empty: cancelled
    bool isBildirildi = false;
};

struct TDeaktivasyonIptalSonucu {
    QList<TIptalSonucu> Satirlar;
    // The request failed as a whole (no pack answered): why; nothing was
    // cancelled and no file is written.
    QString Hata;
    QString OnayAlinanDosya;    // written, or empty when it had no rows
    QString OnayAlinamayanDosya;
    int Iptal = 0;
    int IptalOlmayan = 0;
    // The closing message; it names only the files written.
    QString Mesaj() const;
};

// Sends the deactivation cancel (reason "40") of the ticked rows and writes
// the packs cancelled and those refused into aKlasor as
// "<yyyymmdd_hhnnss>_IptalOnayAlinan.xlsx" / "_IptalOnayAlinamayan.xlsx"
// (columns Karekod, Aciklama), each only when it has rows. A pack the
// service did not answer counts as not cancelled, with the request's error.
TDeaktivasyonIptalSonucu DeaktivasyonIptal(IItsIslemleriService &aIts, const QList<TKarekodKontrolDto> &aSatirlar,
                                           const QString &aKlasor, const QDateTime &aAn,
                                           const TIlerleme &aIlerleme = {});

// "Hızlı Stoktan Çık": each ticked row not taken out yet, in the given
// order, becomes an outgoing unit (with the pack when it is in stock) and an
// incoming unit of its product in the active user's quick entry of aAn's
// day, at the sale price of aAn. One transaction: a failure leaves the
// document as stored and marks no row; after the commit the rows are marked
// taken out (Aktarildi). Returns the rows marked.
int HizliStokCikisi(kalmora::orm::ObjectManager &aManager, const QList<TKarekodKontrolDto *> &aSatirlar,
                    const QDateTime &aAn, const TIlerleme &aIlerleme = {});

// "M. Dolan ve Zayiat Çıkışı": each ticked row not taken out yet leaves the
// owed-drug line that still holds its pack, then goes out as a unit of the
// wastage document of aAn's day (a pack no longer in stock: only off its
// owed line). One transaction for the owed-drug documents and the wastage
// document: a failure leaves all of them as stored and marks no row; after
// the commit the rows are marked taken out. Returns the rows marked.
int ZayiatCikisi(kalmora::orm::ObjectManager &aManager, const QList<TKarekodKontrolDto *> &aSatirlar,
                 const QDateTime &aAn, const TIlerleme &aIlerleme = {});

} // namespace KarekodKontrolIslemleri
