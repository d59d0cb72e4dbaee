#pragma once

// The rules of the drug-tracking portal screens: when the portal's login form
// may receive the pharmacy's credentials, the portal's own JSON requests run
// inside the logged-in page and their answers read, the deactivation request
// of the chosen expired packs, and their exit to the day's wastage document.
// No windows, no waiting: the portal's requests are scripts whose answers
// the window brings back (TPortalOkumasi).

#include "stock/ITSIslemleriDto.h"
#include "tracking/ItsOnlineIslemlerDto.h"

#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class IProgress;
namespace kalmora::orm {
class ObjectManager;
}

namespace ItsOnlineIslemler {

// The login page's address is recognised by this part anywhere in it.
inline const QString kGirisSayfasi = QStringLiteral("hesap_yonetimi/giris");

// Whether the page at aAdres may receive the credentials: the login page,
// over https, on the host (and port) of the configured portal address
// aPortalAdresi. Another host, plain http or no configured portal: false.
bool GirisBilgileriDoldurulurMu(const QUrl &aAdres, const QString &aPortalAdresi);
// The script that puts the credentials into the inputs named "_username" and
// "_password", checking in the page, as it fills, that the page still is the
// login page over https on the portal's host (a page that moved on gets
// nothing). It answers true when it filled.
QString GirisDoldurmaBetigi(const QString &aPortalAdresi, const QString &aKullanici, const QString &aSifre);

// A portal read in requests, each a script run in the logged-in page and the
// reader of its answer. A reader may ask for more requests; they come before
// those already waiting. The window hands the scripts to the page one at a
// time (the page driver of common/web) and each answer back, so nothing here
// waits for the page.
class TPortalOkumasi {
public:
    using TOkuyucu = std::function<void(const QString &aCevap)>;

    void Iste(const QString &aBetik, TOkuyucu aOkuyucu);
    bool Bitti() const { return FIstekler.empty(); }
    // The script of the first waiting request (empty when none is left).
    QString SiradakiBetik() const;
    // Gives the page's answer (the script's last value as text) to the first
    // waiting request's reader. What the reader raises ends the read: the
    // waiting requests are dropped and the exception passes on.
    void Cevapla(const QString &aCevap);

private:
    struct TIstek {
        QString Betik;
        TOkuyucu Okuyucu;
    };
    std::deque<TIstek> FIstekler;
    std::vector<TIstek> *FEklenen = nullptr; // the requests a running reader asks for
};

// One paged table answer of the portal: its counts and rows (each row an
// array of values by column index).
struct TTabloCevabi {
    int TotalRecords = 0;
    int TotalDisplayRecords = 0;
    QList<QJsonArray> Satirlar;
};

// A request parameter: a text goes as a JSON string, a number as a number.
struct TParametre {
    QString Ad;
    QVariant Deger;
};

// The script that runs one synchronous GET of the page's origin for aYol with
// the parameters as its query, and answers {"durum": HTTP status, "metin": body}.
QString IstekBetigi(const QString &aYol, const QList<TParametre> &aParametreler);
// Reads the script's answer. An empty body or "null" is an answer without
// rows; a request that failed as a whole (no answer, an HTTP error, a body
// that is no table of the portal) raises Exception with its Turkish text.
TTabloCevabi CevabiOku(const QString &aBetikCevabi);

// The portal readers: each adds its requests to the read it was given; what
// they read is whole once the read is done (TPortalOkumasi::Bitti). A reader
// that is handed a list fills that list as its answer comes, then runs
// aSonra (may be empty), where the reading goes on.
class TItsPortalOkuyucu {
public:
    explicit TItsPortalOkuyucu(TPortalOkumasi &aOkuma);

    // The login check: the portal page's own "CheckLogin();" answers "true".
    static QString GirisDenetimBetigi();
    static bool GirisYapildi(const QString &aCevap);

    void GetMiadiDolacakStokList(int aStart, int aLength, std::shared_ptr<TItsOnlineIslemlerStokListDto> aList,
                                 std::function<void()> aSonra = {}) const;
    // The expired packs of one product, as a new list record, to aSonuc.
    void GetMiadiDolacakSeriList(const QString &aGtin, int aStart, int aLength,
                                 std::function<void(std::unique_ptr<TItsOnlineIslemlerSeriListDto>)> aSonuc) const;
    void GetAradaKalanUrunBilgisiList(int aStart, int aLength,
                                      std::shared_ptr<TItsOnlineIslemlerAradaKalanUrunBilgisiListDto> aList,
                                      std::function<void()> aSonra = {}) const;
    void GetAradaKalanStokListesi(int aStart, int aLength, const QString &aPreviousGln, const QString &aLastGln,
                                  const QDateTime &aTransferDate,
                                  std::shared_ptr<TItsOnlineIslemlerAradaKalanStokListDto> aList,
                                  std::function<void()> aSonra = {}) const;
    void GetSTKsiYaklasanSeriList(int aStart, int aLength, std::shared_ptr<TItsOnlineIslemlerSeriListDto> aList,
                                  std::function<void()> aSonra = {}) const;

    // The whole lists: a first call of 10 000 rows, and one more from the
    // rows read up to TotalRecords when they fall short.
    std::shared_ptr<TItsOnlineIslemlerStokListDto> MiadiDolanUrunler() const;
    std::shared_ptr<TItsOnlineIslemlerAradaKalanUrunBilgisiListDto> AradaKalanTransferler() const;
    std::shared_ptr<TItsOnlineIslemlerSeriListDto> SKTsiYaklasanPaketler() const;

    // The expired packs of every expired product, with the product's name;
    // aIlerleme (may be null; it must last as long as the read) gets the
    // products' number and each product.
    std::shared_ptr<std::vector<TItsOnlineIslemlerSeriDto>> MiadiDolanPaketler(IProgress *aIlerleme) const;
    // The products of every transfer in transit, each keeping its transfer's
    // date, sender and receiver.
    std::shared_ptr<std::vector<TItsOnlineIslemlerAradaKalanStokDto>> AradaKalanUrunler(IProgress *aIlerleme) const;

    // The script that has the page download a transfer product's Excel file.
    static QString ExportInBetweenProductUnitToExcel(const QString &aPreviousGln, const QString &aLastGln,
                                                     const QDateTime &aTransferDate, const QString &aGtin);

private:
    void Iste(const QString &aYol, const QList<TParametre> &aParametreler,
              std::function<void(const TTabloCevabi &)> aOku) const;
    TPortalOkumasi *FOkuma;
};

// The portal's GTIN as the system's barcode: the 14-digit GTIN without its leading "0".
QString Barkod(const QString &aGtin);
// The pack's data-matrix text (expiry yymmdd, no separator).
QString Karekod(const TItsOnlineIslemlerSeriDto &aPaket);

// The system's product names of the packs' barcodes (one query), or
// "Ürün bulunamadı." for a barcode no product carries; written into UrunAdi,
// and Barkod becomes the barcode without its leading "0".
void UrunAdlariniYaz(kalmora::orm::ObjectManager &aManager, std::vector<TItsOnlineIslemlerSeriDto> &aPaketler);

// The three deactivations of the expired-packs window.
struct TDeaktivasyon {
    QString Buton;  // the tool bar button's name
    QString Baslik; // its caption
    QString Islem;  // the operation's text in the question and progress
    QString Sebep;  // the reason code sent
};
const std::vector<TDeaktivasyon> &Deaktivasyonlar();
// The question before a deactivation of aAdet chosen packs.
QString DeaktivasyonSorusu(const TDeaktivasyon &aIslem, int aAdet);
// The deactivation request of exactly the chosen packs, in their order.
std::unique_ptr<TITSIslemleriDto> DeaktivasyonIstegi(const std::vector<const TItsOnlineIslemlerSeriDto *> &aPaketler);

// The outcome of a transfer to wastage.
struct TZayiatAktarimi {
    int Aktarilan = 0;
    int ZayiatId = 0;
    QStringList Aktarilamayanlar; // data-matrix texts of the packs already on a wastage document
};
// The chosen expired packs onto the wastage document of aSimdi's day (the
// lowest id of the day; a new one dated aSimdi when there is none), one line
// of 1 with the pack each. A product the system lacks gets its card (group
// "BEŞERİ İLAÇ"); a pack that already moved on a wastage document is not
// transferred; a pack held on an owed-drug document leaves it first, so it
// is not out twice. All in one transaction of aManager's connection: a
// failure leaves nothing of the transfer and raises. aIlerleme (may be null)
// gets each pack.
TZayiatAktarimi ZayiataAktar(kalmora::orm::ObjectManager &aManager,
                             const std::vector<const TItsOnlineIslemlerSeriDto *> &aPaketler, const QDateTime &aSimdi,
                             IProgress *aIlerleme);
// Writes the texts, one a line, to "AktarilamayanSeriler.txt" in the
// program's folder and returns its path; raises when it cannot be written.
QString AktarilamayanlariKaydet(const QStringList &aKarekodlar);

} // namespace ItsOnlineIslemler
