#pragma once

// The contract of every wholesaler downloader: it fetches the invoice list
// of a range, the chosen invoices and the approved returns, and hands each
// document it receives to a callback its caller set; it never parses or
// stores anything itself. EFaturaXmlDownloaderFactory makes the downloader
// of a wholesaler; one without a client of its own gets TOtherDownloader.

#include "common/ApplicationConsts.h"
#include "common/Hook.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class TEczaneEFaturaDepo;

// What the filter of a fetch asks for.
struct TEFaturaFiltresi {
    QString EczaneKodu, KullaniciAdi, KullaniciSifresi, FaturaNo, DosyaYolu;
    QDate Baslangic, Bitis;
    bool HedefV2 = false, IadeUbl = false;
    // The branch, for the wholesalers with several, in that wholesaler's own
    // numbering (0: all).
    int Bolge = 0;
};

// One invoice to fetch.
struct TAlinacakFatura {
    QString FaturaNo, FaturaId, FaturaTipi, Tarihi, DepoKodu, GLN, Yuvarlama, FatXml;
};

// One entry of a header-list document, each text already formatted.
struct TFaturaHeaderList {
    QString FaturaNo, Tip, FaturaTipi, DepoKodu, DepoAdi, GLN, FatTarihi, IskSon, KdvTutar, GenelTutar;
};

using TFuncOfFaturaXmlDownloaded = std::function<void(const QString &aXml, const QString &aFaturaNo)>;
using TFuncOfFaturaHeaderXmlDownloaded =
    std::function<void(const QString &aXml, const QString &aDepoKodu, const QString &aDepoAdi)>;
using TFuncOfFaturaIadeUblDownloaded = TFuncOfFaturaXmlDownloaded;
using TFuncOfFaturaIadeUblHeaderDownloaded = TFuncOfFaturaHeaderXmlDownloaded;

class TEFaturaDownloader {
public:
    TEFaturaDownloader() = default;
    virtual ~TEFaturaDownloader() = default;
    TEFaturaDownloader(const TEFaturaDownloader &) = delete;
    TEFaturaDownloader &operator=(const TEFaturaDownloader &) = delete;

    // The wholesaler it was made for (the factory sets it), for the messages.
    TCalisilacakEczaDepo Depo = cedHepsi;
    QString EczaneKodu;
    QString KullaniciAdi;
    QString KullaniciSifresi;
    QString FaturaNo;
    QDateTime BaslangicTarihi;
    QDateTime BitisTarihi;
    QString DosyaYolu;
    TGalenosEczaDepo DepoGalenos = gedHepsi;
    TNevzatEczaDepo DepoNevzat = TNevzatEczaDepo(0);
    TYusufPasaDepo DepoYusufPasa = TYusufPasaDepo(0);
    bool HedefV2 = false;
    bool IadeUbl = false;
    TFuncOfFaturaXmlDownloaded FaturaXmlDownloaded;
    TFuncOfFaturaHeaderXmlDownloaded FaturaHeaderXmlDownloaded;
    TFuncOfFaturaIadeUblDownloaded FaturaIadeUblDownloaded;
    TFuncOfFaturaIadeUblHeaderDownloaded FaturaIadeUblHeaderDownloaded;
    QList<TAlinacakFatura> AlinacakFaturaListesi;
    QList<TFaturaHeaderList> FaturaHeaderList;
    // Asked while a request waits; true stops it (the progress window's
    // "İşlemi Durdur").
    std::function<bool()> Durduruldu;
    // The invoices a fetch could not take, each "<number>: <cause>"; the
    // caller shows them.
    QStringList AlinamayanFaturalar;

    // The filter's values into the fields; the branch into the field of this
    // wholesaler's kind, the range from midnight to midnight.
    void FiltreyiUygula(const TEFaturaFiltresi &aFiltre);
    // The branch stored in a wholesaler's settings, and its change: the
    // field of that wholesaler's kind (0 and nothing stored for the others).
    static int KayitliBolge(TCalisilacakEczaDepo aDepo, const TEczaneEFaturaDepo &aAyar);
    static void BolgeyiKaydet(TCalisilacakEczaDepo aDepo, TEczaneEFaturaDepo &aAyar, int aBolge);

    // The list of the range to FaturaHeaderXmlDownloaded; "error" when the
    // downloader told the user of an error already.
    virtual QString DownloadEFaturaHeadersXml() = 0;
    // Each invoice of AlinacakFaturaListesi to FaturaXmlDownloaded.
    virtual QString DownloadEFaturaXml() = 0;
    // Approved returns: only the wholesalers that offer them; the others
    // refuse with a message.
    virtual QString DownloadEFaturaIadeUbl();
    virtual QString DownloadEFaturaIadeUblHeaders();

    // FaturaHeaderList as a "faturalistesi" document; empty text for none.
    QString FaturaHeaderXmlCreate() const;
    // yyyymmdd
    static QString FormatDateHeader(const QDateTime &aTarih);
    // dd/mm/yyyy
    static QString FormatIadeUblDateHeader(const QDateTime &aTarih);
    // Time-out of every request of a downloader.
    static constexpr int ZamanAsimiMs = 500000;

protected:
    // The two checks every invoice fetch begins with.
    void FaturaAlimKontrol() const;
};

// Wholesalers without a client of their own: nothing to fetch.
class TOtherDownloader : public TEFaturaDownloader {
public:
    TOtherDownloader();
    QString DownloadEFaturaHeadersXml() override { return {}; }
    QString DownloadEFaturaXml() override { return {}; }
};

class EFaturaXmlDownloaderFactory {
public:
    using TUretici = std::function<std::unique_ptr<TEFaturaDownloader>()>;
    // A new downloader of the wholesaler; the caller owns it.
    static std::unique_ptr<TEFaturaDownloader> GetDownloader(TCalisilacakEczaDepo aEczaDeposu);
    // The clients register their wholesalers here (and tests their fakes).
    static THookRegistration Register(TCalisilacakEczaDepo aEczaDeposu, TUretici aUretici);
};
