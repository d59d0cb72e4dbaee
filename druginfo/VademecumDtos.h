/*
 * Small product, colour and error records are embedded by value in the larger answers, so a
 * product that appears in several interactions is held once in each, and a change to one copy does
 * not reach the others. Flags start false and numbers at 0, so an unfilled record reads as a
 * failed or empty answer. Failure is carried either by a Success flag with a text or by an
 * embedded error record whose Bos() says whether anything was put in it. Apart from the emptiness
 * tests and one barcode lookup, the structures only carry data.
 */
#pragma once

// The records in which the drug-information client hands the service's
// answers to the rest of the program, and in which callers give it the
// bodies of the structured requests. Plain structures owning their members:
// a nested record is a value, a list a std::vector of values; a record the
// service may leave out entirely is a std::optional.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// How a search identifies what it looks for; sent as "ids", "names" or "barcodes".
enum class TParameterType { ptIds, ptNames, ptBarcodes };

// The kind of a reported sale.
enum class TSalesType { stMedulaRecete, stManuelRecete, stPerakendeSatis };

// --- envelope and results ----------------------------------------------

struct TErrorJsonDto {
    QString Name;
    QString Messages;
    QString Code;
    QString Status;
    // A single filled text is enough to make this false: a Status of "0" with the other three
    // empty already counts as an error. Null and empty strings are treated alike.
    bool Bos() const { return Name.isEmpty() && Messages.isEmpty() && Code.isEmpty() && Status.isEmpty(); }
};

// The counts are text and need converting before they are compared or added; as strings "10" sorts
// before "9".
struct TMetaJsonDto {
    QString TotalCount;
    QString PageCount;
    QString CurrentPage;
    QString PerPage;
};

// Serves as a base for other answers. It has no virtual destructor, so a derived record must not
// be deleted through a pointer to this type.
struct TResultJsonDto {
    bool Success = false;
    QString Description;
};

// Success and ErrorDto are not tied together: a freshly made record has Success false while
// ErrorDto.Bos() is true, so an empty error does not prove a login.
struct TLoginJsonDto {
    bool Success = false;
    QString AuthorizationToken;
    QString IframeToken;
    TErrorJsonDto ErrorDto;
};

struct TIlacBilgisiUrlDto {
    bool Success = false;
    QString Url;
    QString ErrorMessage;
    int VademecumId = 0; // the service's id of the product found
};

// --- products -----------------------------------------------------------

struct TStokJsonDto {
    int Id = 0;
    QString Urunadi;
    QString Barkod;
    QString TitckName;
    int VademecumFirmaId = 0;
    QStringList AlternativeBarkodlar;
    QString Description;
    QString Info;
    // Held per product, so one entry of a list can carry an error while its neighbours do not.
    TErrorJsonDto ErrorDto;
};

struct TStokDetailJsonDto {
    int Id = 0;
    QString Urunadi;
    QString Barkod;
    QString SGKCode;
};

// An empty Items does not tell a failure from an answer without products; the inherited Success
// does.
struct TStokDetailResponseDto : TResultJsonDto {
    std::vector<TStokDetailJsonDto> Items;
};

struct TAtcKodJsonDto {
    QString Kod;
    QString Aciklama;
};

// Has no error record of its own; the one inside Stok is the only place for it.
struct TUrunKartJsonDto {
    TStokJsonDto Stok;
    QStringList ResimUrlList;
    std::vector<TAtcKodJsonDto> AtcIndexList;
    QString StokMuadilKodu;
    QString SgkKodu;
};

struct TStokWithReceteTuruDto {
    TStokJsonDto Stok;
    int ReceteTuruId = 0;
};

struct TStokFiyatJsonDto {
    int Id = 0;
    QString Barkod;
    // Null until set, unlike the numbers around it. A null QDate sorts before every valid one, so
    // test isValid() before comparing.
    QDate FiyatTarih;
    double Fiyat = 0;
    bool GeriOdemeDurumu = false;
    double KamuIndirimi = 0;
    bool StokDurum = false;
    QString StokMuadilKodu;
    double KdvOrani = 0;
};

struct TFirmaJsonDto {
    int Id = 0;
    QString Kod;
    QString Aciklama;
};

struct TCustomProductJsonDto : TResultJsonDto {
    QString ProductName;
    bool KkiProductStatus = false;
    bool AlternativeReimbursement = false;
};

// --- reference lists ----------------------------------------------------

struct TRenkJsonDto {
    int Id = 0;
    QString Adi;
    QString RenkCode;
    int Oncelik = 0;
};

struct TBesinJsonDto {
    int Id = 0;
    QString Adi;
    QStringList AlternativeAdlar;
};

struct TEtkenMaddeJsonDto {
    int Id = 0;
    QString Adi;
    QStringList AlternativeAdlar;
};

struct TSemptomJsonDto {
    int Id = 0;
    QString Adi;
};

struct THastaKategoriJsonDto {
    int Id = 0;
    QString Adi;
};

struct THastalikJsonDto {
    int Id = 0;
    QString Adi;
};

struct TIcdKodJsonDto {
    int Id = 0;
    QString Adi;
    QString Aciklama;
    int BrancOf = 0;
};

struct TUpdateBilgileriJsonDto {
    // Each stamp is invalid until filled, independently of the others, so validity has to be
    // tested per list.
    QDateTime TumUrunler, IcdKodlar, Maddeler, Ilaclar, Besinler, Hastaliklar, ReceteTipleri, Sirketler, Semptomlar,
        HastaKategorileri;
};

// --- interaction answer -------------------------------------------------

struct TStokUyariJsonDto {
    TStokJsonDto Stok;
    TRenkJsonDto Renk;
    QString Aciklama;
};

// Both sides are full products in separate fields; finding everything that concerns one product
// means looking at Stok and at EtkilenenStok.
struct TStokEtkilesimiJsonDto {
    TStokJsonDto Stok;
    TStokJsonDto EtkilenenStok;
    TRenkJsonDto Renk;
    QString Aciklama;
};

// This and the next three records share one shape but no base class, so common handling needs a
// template or a version for each type.
struct TStokBesinEtkilesimiJsonDto {
    TStokJsonDto Stok;
    TBesinJsonDto Besin;
    TRenkJsonDto Renk;
    QString Aciklama;
};

struct TStokIcdEtkilesimiJsonDto {
    TStokJsonDto Stok;
    TIcdKodJsonDto IcdKod;
    TRenkJsonDto Renk;
    QString Aciklama;
};

struct TStokHastaKategoriEtkilesimiJsonDto {
    TStokJsonDto Stok;
    THastaKategoriJsonDto HastaKategori;
    TRenkJsonDto Renk;
    QString Aciklama;
};

struct TStokSemptomEtkilesimiJsonDto {
    TStokJsonDto Stok;
    TSemptomJsonDto Semptom;
    TRenkJsonDto Renk;
    QString Aciklama;
};

struct TEtkilesimJsonDto {
    std::vector<TStokUyariJsonDto> StokUyariList;
    std::vector<TStokEtkilesimiJsonDto> StokEtkilesimiList;
    std::vector<TStokBesinEtkilesimiJsonDto> StokBesinEtkilesimiList;
    std::vector<TStokIcdEtkilesimiJsonDto> StokIcdEtkilesimiList;
    std::vector<TStokHastaKategoriEtkilesimiJsonDto> StokHastaKategoriEtkilesimiList;
    std::vector<TStokSemptomEtkilesimiJsonDto> StokSemptomEtkilesimiList;
    bool Bos() const
    {
        // A list added to this record must be added here too, or an answer holding only entries of
        // that kind would pass for empty.
        return StokUyariList.empty() && StokEtkilesimiList.empty() && StokBesinEtkilesimiList.empty()
               && StokIcdEtkilesimiList.empty() && StokHastaKategoriEtkilesimiList.empty()
               && StokSemptomEtkilesimiList.empty();
    }
};

// --- usage labels -------------------------------------------------------

struct TEtiketJsonDto {
    QString Aciklama;
    QString Uyari;
    QString RiskUyari;
    QString UygulamaYontemi;
    QString SaklamaKosulu;
    QString IlacZamani;
    QString SurucuEtkisi;
};

struct TUrunEtiketBilgisiJsonDto {
    TStokJsonDto Urun;
    TEtiketJsonDto Etiket;
};

// --- recommendations ----------------------------------------------------

struct TOtcOneriDto {
    TStokJsonDto Stok;
    QString Info;
    QString Weight;
    QString TextColor;
    QString BackGroundColor;
};

// The outer Stok is the product the list belongs to; each entry of OtcOneriList carries a separate
// Stok of its own.
struct TStokOtcOneriDto {
    TStokJsonDto Stok;
    std::vector<TOtcOneriDto> OtcOneriList;
    TErrorJsonDto ErrorDto;
};

struct TLabaSabaDto {
    std::vector<TStokJsonDto> StokList;
    QString Info;
};

// Errors can sit at several levels: here, in each OtcOneriDtoList entry and in each product. An
// empty ErrorDto here says nothing about the nested ones.
struct TRecommendationDto {
    std::vector<TLabaSabaDto> LabaSabaDtoList;
    std::vector<TStokOtcOneriDto> OtcOneriDtoList;
    TErrorJsonDto ErrorDto;
};

struct TStokDosageDto {
    int VademecumStokId = 0;
    int Dosage = 0;
    int DosagePeriod = 0;
    int Period = 0;
    int PeriodAmount = 0;
};

struct TStokIcdCodeDto {
    QString Name;
};

struct TStokBarkodDto {
    QString Barkod;
};

// The lists are independent: dosages refer to products by id, the last list by barcode, and
// nothing links entries by position.
struct TRecommendationRequestDto {
    std::vector<TStokDosageDto> StokDosageList;
    std::vector<TStokIcdCodeDto> StokIcdCodeList;
    std::vector<TStokBarkodDto> StokBarkodList;
    // The first item of StokBarkodList with exactly that barcode; null when none.
    const TStokBarkodDto *GetStokBarkodDtoByBarkod(const QString &aBarkod) const
    {
        // Iterating by reference matters, since the returned address must point into the vector
        // and not at a loop copy. It stays valid only until the list is changed or the request is
        // destroyed.
        for (const TStokBarkodDto &b : StokBarkodList)
            if (b.Barkod == aBarkod)
                return &b;
        // Also reached for an empty list, so callers must test the result before using it.
        return nullptr;
    }
};

// --- report links -------------------------------------------------------

struct TReqReportProductJsonDto {
    int Id = 0;
};

struct TReqReportSGKCodeJsonDto {
    QString Code;
};

struct TReqIcdCodeJsonDto {
    QString Name;
};

struct TReqReportJsonDto {
    std::vector<TReqReportProductJsonDto> Products;
    std::vector<TReqReportSGKCodeJsonDto> SgkCodes;
    std::vector<TReqIcdCodeJsonDto> IcdCodes;
};

// Carries its own SgkCode, so a link can be matched to a code without relying on list order.
struct TReportLinkJsonDto {
    QString SgkCode;
    QString RaporLink;
};

struct TRespReportJsonDto {
    QString ErrorMessage;
    bool Success = false;
    std::vector<TReportLinkJsonDto> ReportLinks;
};

// --- sales and registration --------------------------------------------

struct TSalesStokJsonDto {
    int VademecumId = 0;
    QString Barkod;
    QString UrunAdi;
    double Miktar = 0;
};

// Error starts engaged but empty, so a new record has Error.has_value() true and Error->Bos()
// true. It does not read as registered until Error is explicitly reset.
struct TEczEkleJsonDto {
    int Id = 0;
    QString GLN;
    QString UserName;
    QString Password;
    QDateTime SubscriptionEndDate;
    // None after a successful registration; the service's error otherwise.
    std::optional<TErrorJsonDto> Error = TErrorJsonDto();
};
