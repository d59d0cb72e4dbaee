/*
 * Connects the program's screens to the drug information service for product pages, suggestions,
 * interaction checks, report links, registration and label texts. Blocking exchanges go through
 * IsteCalistir, which builds the connection, object manager and client inside a worker, while the
 * caller's lambda leaves its results in captured locals. The two suggestion functions instead
 * start chains of asynchronous requests; the pending callbacks own the chain's state, and a chain
 * renews an expired login at most once. Several paths write an id found by barcode search back to
 * the local product, which spares the next call that search.
 */
#include "druginfo/VademecumIsleri.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "db/connection/DBConnection.h"
#include "druginfo/EtkilesimSayfasi.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokService.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace VademecumIsleri {

// Hands out a copy, so a worker or a chain keeps the settings it started with even when they are
// changed meanwhile.
TVademecumAyarlari Ayarlar()
{
    return TVademecumAyarlari::ProgramAyarlarindan();
}

// A weaker test than Hata(): a malformed address still counts as available here, and its message
// appears only when a command is run.
bool Kullanilabilir()
{
    return Ayarlar().Var();
}

// The settings are checked on the calling thread, so a bad address raises before any connection or
// window is opened. The lambda captures locals by reference and the callers read their results
// right after this call, which relies on RunInWorker returning only once the job has ended.
void IsteCalistir(const QString &aBaslik, const std::function<void(TVademecumService &, kalmora::orm::ObjectManager &)> &aIs)
{
    const TVademecumAyarlari ayarlar = Ayarlar();
    if (const QString h = ayarlar.Hata(); !h.isEmpty())
        throw Exception(h);
    TDBConnection::GetInstance().RunInWorker(aBaslik, QStringLiteral("Vademecum servisine bağlanılıyor..."), 0, true,
                                             [&](TDataConnection &aBaglanti, IProgress &aIlerleme) {
                                                 kalmora::orm::ObjectManager manager(aBaglanti.Orm());
                                                 TEczaneVademecumParametreleri parametreler(manager);
                                                 TVademecumService servis(ayarlar, parametreler);
                                                 // Links the window's stop button to the transport:
                                                 // Calistir passes this function to the HTTP call,
                                                 // and Gonder turns a cancelled answer into an
                                                 // exception. The client is local to this lambda, so
                                                 // it does not outlive aIlerleme.
                                                 servis.Durduruldu = [&aIlerleme] { return aIlerleme.Aborted(); };
                                                 aIs(servis, manager);
                                             });
}

IlacBilgisi::TCevap IlacBilgisiSorgula(int aStokId)
{
    IlacBilgisi::TCevap cevap;
    IsteCalistir(QStringLiteral("Vademecum Ürün Bilgisi"), [&](TVademecumService &aServis, kalmora::orm::ObjectManager &aManager) {
        TStokService stoklar(aManager);
        const TStok *stok = stoklar.GetStokById(aStokId);
        // A product that is gone from the catalogue gets the same message as one the service does
        // not know. Both come back in Hata, whereas transport errors leave this function as
        // exceptions.
        if (!stok) {
            cevap.Hata = QStringLiteral("Seçili Ürün Vademecumda Bulunamadı.");
            return;
        }
        const TIlacBilgisiUrlDto r = aServis.GetIlacBilgisiUrl(stok->Barkod1());
        if (!r.Success) {
            cevap.Hata = r.ErrorMessage;
            return;
        }
        // Written only on a difference. A card holding 0 takes the answered id, say 5123; the next
        // opening finds 5123 on both sides and does not touch the product.
        if (stok->VademecumId() != r.VademecumId)
            stoklar.SetVademecumId(aStokId, r.VademecumId);
        cevap.Basarili = true;
        cevap.Url = r.Url;
    });
    return cevap;
}

namespace {

// A suggestion chain's expired login ("9001" with the status "401"; no other
// error renews it): one renewal for the whole chain, then the step again; a
// failed renewal answers the error that asked for it.
template <class TZincir>
bool OturumuYenile(TZincir &aZincir, const TErrorJsonDto &aHata, std::function<void()> aTekrar)
{
    // Both values must match, so this is narrower than TVademecumService::isTokenExpired: code "0"
    // with status "401", or "9001" with another status, gives false here and the caller reports
    // the error.
    if (aZincir.Yenilendi || aHata.Code != QLatin1String("9001") || aHata.Status != QLatin1String("401"))
        return false;
    // Set before the login is sent. If the repeated step is refused with the same error, the test
    // above now fails and the chain ends instead of alternating between login and retry.
    aZincir.Yenilendi = true;
    // Keeps the chain alive while the login is under way; the client that LoginAsync works on is a
    // member of that chain.
    auto ben = aZincir.shared_from_this();
    try {
        aZincir.Servis.LoginAsync(qApp, [ben, aHata, tekrar = std::move(aTekrar)](const TLoginJsonDto &aGiris) {
            if (aGiris.Success)
                tekrar();
            else
                ben->Hata(aHata);
        });
    } catch (const Exception &) {
        // LoginAsync raises before anything is sent when the user name, password or application id
        // is empty. False makes the caller answer with the error that asked for the renewal.
        return false;
    }
    return true;
}

// One request chain of the suggestions: the client lives until its last
// completion; the application object is the guard (the caller's callback
// drops the answer of a caller that has gone).
struct TOneriZinciri : std::enable_shared_from_this<TOneriZinciri> {
    // Must stay declared before Servis: the client keeps a reference to it, and members are built
    // in declaration order and destroyed in reverse.
    TEczaneVademecumParametreleri Parametreler;
    TVademecumService Servis;
    QString Barkod;
    UrunOneri::TCevapla Cevapla;
    bool Yenilendi = false;

    TOneriZinciri(const TVademecumAyarlari &aAyarlar, QString aBarkod, UrunOneri::TCevapla aCevapla)
        : Servis(aAyarlar, Parametreler), Barkod(std::move(aBarkod)), Cevapla(std::move(aCevapla))
    {
    }

    void Hata(const TErrorJsonDto &aHata)
    {
        UrunOneri::TCevap c;
        // A transport failure from AktarimHatasi has a name and a text but no code. The "-" fills
        // HataKodu for it, so it differs from an answer without error, which leaves the field
        // empty.
        c.HataKodu = aHata.Code.isEmpty() && !aHata.Bos() ? QStringLiteral("-") : aHata.Code;
        c.Durum = aHata.Status;
        Cevapla(c);
    }
    bool Yenile(const TErrorJsonDto &aHata, std::function<void()> aTekrar)
    {
        return OturumuYenile(*this, aHata, std::move(aTekrar));
    }
    void Ara()
    {
        auto ben = shared_from_this();
        Servis.UrunAramaAsync(Barkod, TParameterType::ptBarcodes, qApp, [ben](const std::vector<TStokJsonDto> &aL, const QString &) {
            // UrunAramaAsync reports a failure as a list of exactly one product with id 0 and a
            // filled ErrorDto. The three tests together tell that from a genuine single hit.
            if (aL.size() == 1 && aL.front().Id == 0 && !aL.front().ErrorDto.Bos()) {
                if (!ben->Yenile(aL.front().ErrorDto, [ben] { ben->Ara(); }))
                    ben->Hata(aL.front().ErrorDto);
                return;
            }
            // Nothing found is a normal end: the caller gets an answer with no rows and no error
            // code.
            if (aL.empty()) {
                ben->Cevapla({});
                return;
            }
            // The last hit is used, as in the other barcode searches here: for ids 10 and 20 the
            // suggestions of 20 are asked.
            ben->Oneri(aL.back().Id);
        });
    }
    // The second step after a search, or the first one when the id is already known. The id is
    // captured by the retry as well, so a renewal repeats this step and not the search.
    void Oneri(int aId)
    {
        auto ben = shared_from_this();
        Servis.GetSingleUrunOneriListesiAsync(aId, qApp, [ben, aId](const TStokOtcOneriDto &aO) {
            if (!aO.ErrorDto.Bos()) {
                if (!ben->Yenile(aO.ErrorDto, [ben, aId] { ben->Oneri(aId); }))
                    ben->Hata(aO.ErrorDto);
                return;
            }
            UrunOneri::TCevap c;
            // An empty suggestion list still leads to the callback below. Each row repeats the
            // product the suggestion is for, because the rows are later shown without their group.
            for (const TOtcOneriDto &o : aO.OtcOneriList) {
                UrunOneri::TOneri t;
                t.StokId = o.Stok.Id;
                t.UrunAdi = o.Stok.Urunadi;
                t.Barkod = o.Stok.Barkod;
                t.Bilgi = o.Info;
                t.AnaUrunAdi = aO.Stok.Urunadi;
                t.AnaBarkod = aO.Stok.Barkod;
                c.Oneriler << t;
            }
            ben->Cevapla(c);
        });
    }
};

} // namespace

// Returns without calling aCevapla when the settings are faulty, or when there is neither an id
// nor a usable barcode, so a caller must not wait for the callback. The barcode is judged only
// when the id is not positive.
void UrunOneriIste(int aVademecumId, const QString &aBarkod, UrunOneri::TCevapla aCevapla)
{
    const TVademecumAyarlari ayarlar = Ayarlar();
    if (!ayarlar.Hata().isEmpty())
        return;
    if (aVademecumId <= 0 && !TVademecumService::CheckBarkodIsValid(aBarkod))
        return;
    // The chain calls shared_from_this, so it has to be owned by a shared_ptr. This local pointer
    // ends with the function; from then on the callbacks hold the chain.
    auto zincir = std::make_shared<TOneriZinciri>(ayarlar, aBarkod.trimmed(), std::move(aCevapla));
    try {
        if (aVademecumId > 0)
            zincir->Oneri(aVademecumId);
        else
            zincir->Ara();
    } catch (const Exception &e) {
        // missing credentials: no suggestion, said once in the log
        qWarning("Vademecum önerisi istenemedi: %s", qPrintable(e.Message()));
    }
}

namespace {

// The chain of a saved prescription: the searches of the drugs without an
// id, then one suggestion request. Lives until its last completion; the
// application object is the guard (the caller drops what it no longer wants).
struct TReceteOneriZinciri : std::enable_shared_from_this<TReceteOneriZinciri> {
    TEczaneVademecumParametreleri Parametreler;
    TVademecumService Servis;
    UrunOneri::TReceteIstegi Istek;
    UrunOneri::TReceteCevapla Cevapla;
    // The request and also the chain's to-do list: StokBarkodList holds the barcodes still to
    // search, StokDosageList the products whose id is known. A search that succeeds moves a drug
    // from the first to the second.
    TRecommendationRequestDto Talep;
    bool Yenilendi = false;
    bool Bitti = false;

    TReceteOneriZinciri(const TVademecumAyarlari &aAyarlar, UrunOneri::TReceteIstegi aIstek, UrunOneri::TReceteCevapla aCevapla)
        : Servis(aAyarlar, Parametreler), Istek(std::move(aIstek)), Cevapla(std::move(aCevapla))
    {
    }

    // The common exit for success, refusal and a broken chain. The flag is set before the callback
    // runs, so a second call, even one made from within the callback, delivers nothing.
    void Cevap(const UrunOneri::TReceteCevabi &aCevap)
    {
        if (Bitti)
            return;
        Bitti = true;
        Cevapla(aCevap);
    }
    void Hata(const TErrorJsonDto &aHata)
    {
        UrunOneri::TReceteCevabi c;
        c.HataKodu = aHata.Code.isEmpty() ? QStringLiteral("-") : aHata.Code;
        c.Durum = aHata.Status;
        Cevap(c);
    }
    bool Yenile(const TErrorJsonDto &aHata, std::function<void()> aTekrar)
    {
        return OturumuYenile(*this, aHata, std::move(aTekrar));
    }
    // Takes the dosage of the first prescription line whose barcode is identical, without
    // trimming. With no such line the dosage fields keep their defaults and only the id is filled.
    TStokDosageDto Doz(const QString &aBarkod, int aId) const
    {
        TStokDosageDto d;
        d.VademecumStokId = aId;
        for (const UrunOneri::TReceteIlaci &i : Istek.Ilaclar)
            if (i.Barkod == aBarkod) {
                d.Period = i.Period;
                d.PeriodAmount = i.PeriodAmount;
                d.DosagePeriod = i.DosagePeriod;
                d.Dosage = i.Dosage;
                break;
            }
        return d;
    }
    // Sorts the lines before the first request. With lines of id 7, barcode A, and barcode A
    // again, the dosage list gets 7 and the barcode list gets A once. A line with neither an id
    // nor a usable barcode is left out.
    void Baslat()
    {
        for (const UrunOneri::TReceteIlaci &i : Istek.Ilaclar) {
            if (i.VademecumId > 0)
                Talep.StokDosageList.push_back(Doz(i.Barkod, i.VademecumId));
            else if (TVademecumService::CheckBarkodIsValid(i.Barkod) && !Talep.GetStokBarkodDtoByBarkod(i.Barkod))
                Talep.StokBarkodList.push_back({i.Barkod});
        }
        for (const QString &k : Istek.TeshisKodlari)
            if (!k.trimmed().isEmpty())
                Talep.StokIcdCodeList.push_back({k.trimmed()});
        Sonraki();
    }
    // The last barcode still to search, else the suggestions.
    void Sonraki()
    {
        // Takes the barcodes from the back. For A and B, the search of B ends with Birak(B) and
        // another call here, then A follows, and with the list empty the suggestions are asked.
        // Diagnosis codes alone are enough for that request.
        if (!Talep.StokBarkodList.empty()) {
            Ara(Talep.StokBarkodList.back().Barkod);
            return;
        }
        if (Talep.StokDosageList.empty() && Talep.StokIcdCodeList.empty()) {
            Cevap({}); // nothing the service could answer for
            return;
        }
        Oner();
    }
    // Has to run before Sonraki when a search ends; a barcode left in the list would be picked
    // again and the chain would repeat the same search.
    void Birak(const QString &aBarkod)
    {
        auto &l = Talep.StokBarkodList;
        for (auto it = l.begin(); it != l.end(); ++it)
            if (it->Barkod == aBarkod) {
                l.erase(it);
                break;
            }
    }
    // A request that cannot be made (the account's settings gone meanwhile) ends the chain with an error.
    void Kesildi()
    {
        UrunOneri::TReceteCevabi c;
        c.HataKodu = QStringLiteral("-");
        Cevap(c);
    }
    // This step also runs from completion callbacks, where ReceteOneriIste is no longer on the
    // stack to catch anything. An exception therefore becomes the chain's final answer.
    void Ara(const QString &aBarkod)
    {
        try {
            AraGonder(aBarkod);
        } catch (const std::exception &) {
            Kesildi();
        }
    }
    void AraGonder(const QString &aBarkod)
    {
        auto ben = shared_from_this();
        Servis.UrunAramaAsync(aBarkod, TParameterType::ptBarcodes, qApp, [ben, aBarkod](const std::vector<TStokJsonDto> &aL, const QString &) {
            // The last product with a positive id decides which id goes into the request, although
            // the loop writes each found id to its own local product.
            int id = 0;
            for (const TStokJsonDto &u : aL) {
                if (!u.ErrorDto.Bos()) {
                    // Returns before Birak, so the barcode is still in the list when the search is
                    // repeated after the login.
                    if (ben->Yenile(u.ErrorDto, [ben, aBarkod] { ben->Ara(aBarkod); }))
                        return;
                    continue; // any other error skips the product
                }
                if (u.Id <= 0)
                    continue;
                id = u.Id;
                try {
                    // Kept on the card, so the next prescription asks at once.
                    TStokService stoklar;
                    // Looks the product up by the barcode the service returned, and by the
                    // searched one when that is blank, so several hits can each reach their own
                    // card.
                    TStok *s = stoklar.GetByBarkodWithFirst(u.Barkod.trimmed().isEmpty() ? aBarkod : u.Barkod.trimmed());
                    if (s && s->VademecumId() != u.Id)
                        stoklar.SetVademecumId(s->Id(), u.Id);
                } catch (const std::exception &e) {
                    // the id is an aid; the suggestions go on without it
                    qWarning("Vademecum kimliği ürüne yazılamadı: %s", e.what());
                }
            }
            // Done whether or not an id was found: a drug the service does not know is dropped and
            // the chain goes on with the rest.
            ben->Birak(aBarkod);
            if (id > 0)
                ben->Talep.StokDosageList.push_back(ben->Doz(aBarkod, id));
            ben->Sonraki();
        });
    }
    // Guarded like Ara, since this step too is reached from callbacks and is repeated after a
    // renewed login.
    void Oner()
    {
        try {
            OnerGonder();
        } catch (const std::exception &) {
            Kesildi();
        }
    }
    void OnerGonder()
    {
        auto ben = shared_from_this();
        Servis.GetMultipleUrunOneriListesiAsync(Talep, qApp, [ben](const TRecommendationDto &aR) {
            if (!aR.ErrorDto.Bos()) {
                if (!ben->Yenile(aR.ErrorDto, [ben] { ben->Oner(); }))
                    ben->Hata(aR.ErrorDto);
                return;
            }
            UrunOneri::TReceteCevabi c;
            // Flattens the groups into one list: two products with one and two suggestions give
            // three rows, each naming its own main product.
            for (const TStokOtcOneriDto &s : aR.OtcOneriDtoList)
                for (const TOtcOneriDto &o : s.OtcOneriList) {
                    UrunOneri::TOneri t;
                    t.StokId = o.Stok.Id;
                    t.UrunAdi = o.Stok.Urunadi;
                    t.Barkod = o.Stok.Barkod;
                    t.Bilgi = o.Info;
                    t.AnaUrunAdi = s.Stok.Urunadi;
                    t.AnaBarkod = s.Stok.Barkod;
                    c.Oneriler << t;
                }
            for (const TLabaSabaDto &g : aR.LabaSabaDtoList) {
                UrunOneri::TLabaSaba n;
                n.Bilgi = g.Info;
                for (const TStokJsonDto &u : g.StokList)
                    n.Urunler << UrunOneri::TLabaSabaUrunu{u.Barkod, u.Urunadi, u.Description};
                c.LabaSabaNotlari << n;
            }
            ben->Cevap(c);
        });
    }
};

} // namespace

// Like UrunOneriIste, returns without the callback when the settings are faulty or the request is
// empty. The chain keeps its own copy of aIstek, as the caller's object may be gone before the
// last answer.
void ReceteOneriIste(const UrunOneri::TReceteIstegi &aIstek, UrunOneri::TReceteCevapla aCevapla)
{
    const TVademecumAyarlari ayarlar = Ayarlar();
    if (!ayarlar.Hata().isEmpty() || aIstek.Bos())
        return;
    auto zincir = std::make_shared<TReceteOneriZinciri>(ayarlar, aIstek, std::move(aCevapla));
    try {
        zincir->Baslat();
    } catch (const Exception &e) {
        // missing credentials: no suggestion, said once in the log
        qWarning("Vademecum önerisi istenemedi: %s", qPrintable(e.Message()));
    }
}

IlacBilgisi::TRaporCevabi IlacRaporuSorgula(const QString &aBarkod, const QStringList &aTeshisKodlari)
{
    IlacBilgisi::TRaporCevabi cevap;
    const QString barkod = aBarkod.trimmed();
    IsteCalistir(QStringLiteral("Vademecum Rapor"), [&](TVademecumService &aServis, kalmora::orm::ObjectManager &aManager) {
        TStokService stoklar(aManager);
        TStok *stok = barkod.isEmpty() ? nullptr : stoklar.GetByBarkodWithFirst(barkod);
        TReqReportJsonDto istek;
        // The search is skipped only when the card exists and has both an id of at least 1 and a
        // non-blank SGK code; lacking one of them is enough to ask the service.
        if (!stok || stok->VademecumId() < 1 || stok->SgkKodu().trimmed().isEmpty()) {
            const TStokDetailResponseDto d = aServis.UrunAramaDetail(barkod);
            if (!d.Success) {
                cevap.Hata = d.Description;
                return;
            }
            if (d.Items.empty()) {
                cevap.Hata = QStringLiteral("Ürün Vademecumda bulunamadı.");
                return;
            }
            // The report request names all the products found, whereas the card below takes only
            // the last one.
            for (const TStokDetailJsonDto &i : d.Items) {
                istek.Products.push_back({i.Id});
                if (!i.SGKCode.isEmpty())
                    istek.SgkCodes.push_back({i.SGKCode});
            }
            if (stok) {
                // Only the two columns: a card open meanwhile still saves.
                const TStokDetailJsonDto &i = d.Items.back();
                try {
                    // The CASE keeps the stored SGK code when the service gave none: with id 501
                    // and an empty code, VADEMECUM_ID becomes 501 and SGK_KODU stays.
                    aManager.GetConnection().Execute(
                        QStringLiteral("UPDATE STOK SET VADEMECUM_ID = $1, SGK_KODU = CASE WHEN $2 = '' THEN SGK_KODU ELSE $2 END "
                                       "WHERE ID = $3"),
                        {i.Id, i.SGKCode, stok->Id()});
                } catch (const std::exception &) {
                    // the card keeps what it had; the report is still asked
                }
            }
        } else {
            istek.Products.push_back({stok->VademecumId()});
            istek.SgkCodes.push_back({stok->SgkKodu().trimmed()});
        }
        for (const QString &t : aTeshisKodlari)
            if (!t.trimmed().isEmpty())
                istek.IcdCodes.push_back({t.trimmed()});
        const TRespReportJsonDto r = aServis.GetReport(istek);
        if (!r.Success) {
            cevap.Hata = r.ErrorMessage;
            return;
        }
        cevap.Basarili = true;
        // Takes the first link that is not blank. Without one, Basarili is still true and Url is
        // empty, so a caller has to look at Url too.
        for (const TReportLinkJsonDto &l : r.ReportLinks)
            if (!l.RaporLink.trimmed().isEmpty()) {
                cevap.Url = l.RaporLink.trimmed();
                break;
            }
    });
    return cevap;
}

// The empty list gives an empty text and not "[]", unlike TarifEtiketleriniAl, which builds its
// own array.
QString IdJson(const QList<int> &aIdler)
{
    if (aIdler.isEmpty())
        return {};
    QStringList l;
    for (int id : aIdler)
        l << QStringLiteral("{\"id\":%1}").arg(id);
    return QLatin1Char('[') + l.join(QLatin1Char(',')) + QLatin1Char(']');
}

TEtkilesimSonucu EtkilesimSorgula(const TEtkilesimIstegi &aIstek)
{
    TEtkilesimSonucu s;
    // Gives VademecumIdler one entry per row, in the order of Urunler; the loop in the worker
    // addresses both lists with the same index.
    for (const TEtkilesimUrunu &u : aIstek.Urunler)
        s.VademecumIdler << u.VademecumId;
    try {
        TEtkilesimJsonDto cevap;
        IsteCalistir(QStringLiteral("İlaç Etkileşim"), [&](TVademecumService &aServis, kalmora::orm::ObjectManager &aManager) {
            TStokService stoklar(aManager);
            QList<int> idler;
            for (qsizetype i = 0; i < aIstek.Urunler.size(); ++i) {
                const TEtkilesimUrunu &u = aIstek.Urunler[i];
                if (s.VademecumIdler[i] == 0) {
                    const TStok *stok = stoklar.GetStokById(u.StokId);
                    const QString barkod = stok ? stok->Barkod1().trimmed() : QString();
                    const auto bulunan = barkod.isEmpty() ? std::optional<std::vector<TStokJsonDto>>()
                                                          : aServis.UrunArama(barkod, TParameterType::ptBarcodes);
                    // An unknown product is noted by its row number and left out of the ids sent.
                    // The check still runs for the others, and the row keeps id 0.
                    if (!bulunan || bulunan->empty()) {
                        s.BilinmeyenSatirlar << int(i);
                        continue;
                    }
                    s.VademecumIdler[i] = bulunan->back().Id;
                    stoklar.SetVademecumId(u.StokId, s.VademecumIdler[i]);
                }
                idler << s.VademecumIdler[i];
            }
            cevap = aServis.GetEtkilesimListesi(IdJson(idler), aIstek.HastaOzellikleri, aIstek.Semptomlar, aIstek.Besinler,
                                                QString(), aIstek.Hastaliklar);
        });
        // The page is built after the worker has ended, from the answer it left in cevap.
        s.Html = EtkilesimSayfasi::GetEtkilesimHtml(cevap, aIstek.Onemler);
        s.Basarili = true;
    } catch (const Exception &e) {
        // Basarili stays false here. Ids found before the failure remain in VademecumIdler, and
        // those already written stay on the cards.
        s.Html = EtkilesimSayfasi::HataHtml(e.Message());
    }
    return s;
}

} // namespace VademecumIsleri

#include "common/ToolsGS1.h"
#include "data/StokUrunGrubu.h"
#include "data/StokFiyat.h"

namespace VademecumIsleri {

void OneriSatirlari(TStokService &aStoklar, const QList<UrunOneri::TOneri> &aOneriler, QList<TOneriSatiri> &aSatirlar)
{
    // One moment for the whole list, so the rows take their prices as of the same time.
    const QDateTime simdi = QDateTime::currentDateTime();
    for (const UrunOneri::TOneri &o : aOneriler) {
        const QString barkod = o.Barkod.trimmed();
        TStok *stok = barkod.isEmpty() ? nullptr : aStoklar.GetByBarkodWithFirst(barkod);
        if (!stok) {
            aStoklar.New();
            stok = aStoklar.Entity();
            stok->SetUrunAdi(Tools::MakeTurkLettersUpperCase(o.UrunAdi));
            stok->SetVademecumId(o.StokId);
            // The group supplies the type, margin and VAT rate copied below, so a new product
            // follows its group's values at the moment it is made.
            TStokUrunGrubu *grup = aStoklar.GetAddUrunGrubu(TStokService::ItriyatGrubu, 18, 35, stIlacDisi);
            stok->SetUrunGrubu(grup);
            stok->SetStokTipi(grup->StokTipi());
            stok->SetKarOrani(grup->KarOrani());
            stok->SetKdvOrani(grup->KdvOrani());
            stok->SetReceteTipi(rtSatisiSerbest);
            stok->SetReceteHesapTipi(rhtIlac);
            stok->SetDurum(true);
            stok->SetRReceteUyariTip(TRenkliReceteUyariTip(0));
            stok->SetBarkod1(barkod);
            // Saved inside the loop for two reasons: the row below needs the product's Id, and a
            // later suggestion with the same barcode then finds this product instead of making
            // another.
            aStoklar.Save();
        }
        TOneriSatiri s;
        s.Id = stok->Id();
        s.UrunAdi = o.AnaUrunAdi;
        s.OneriUrunAdi = o.UrunAdi;
        s.Bilgi = o.Bilgi;
        s.Barkod = stok->Barkod1();
        s.Mevcut = aStoklar.GetBakiye(stok->Id());
        if (const TStokFiyat *f = aStoklar.FiyatGetir(stok, sfytSatis, simdi))
            s.Fiyat = f->Fiyat();
        aSatirlar << s;
    }
}

} // namespace VademecumIsleri

#include "data/AppManager.h"
#include "data/ParametreService.h"

namespace VademecumIsleri {

QString KayitHatasi(const TEczaneKaydi &aKayit)
{
    // The order of the pairs decides which message comes first. The pointers refer to aKayit and
    // are used only within this call. Telefon2 is not listed, so it may be empty; a field of
    // blanks counts as filled.
    const QList<QPair<const QString *, QString>> alanlar = {
        {&aKayit.GLN, QStringLiteral("GLN No Boş Geçilemez!")},
        {&aKayit.EczaneAdi, QStringLiteral("Eczane Adı Boş Geçilemez!")},
        {&aKayit.EczaciAdi, QStringLiteral("Eczaci Adı Boş Geçilemez!")},
        {&aKayit.EczaciSoyadi, QStringLiteral("Eczaci Soyadı Boş Geçilemez!")},
        {&aKayit.EPosta, QStringLiteral("E-Posta Boş Geçilemez!")},
        {&aKayit.Telefon1, QStringLiteral("Telefon 1   Boş Geçilemez!")},
        {&aKayit.Adres, QStringLiteral("Adres Boş Geçilemez!")}};
    for (const auto &[alan, mesaj] : alanlar)
        if (alan->isEmpty())
            return mesaj;
    return {};
}

QStringList KayitTelefonlari(const QString &aTelefon1, const QString &aTelefon2)
{
    auto rakamlar = [](const QString &aMetin) {
        QString r;
        for (const QChar c : aMetin)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                r += c;
        return r;
    };
    // "0 (555) 000 00 00" becomes "05550000000" and is sent as "5550000000". The first phone is
    // added even when it has no digits, as an empty text; the second only when it has some.
    QStringList l{rakamlar(aTelefon1).mid(1)};
    if (const QString ikinci = rakamlar(aTelefon2); !ikinci.isEmpty())
        l << ikinci.mid(1);
    return l;
}

TEczEkleJsonDto EczaneKaydet(const TEczaneKaydi &aKayit)
{
    TEczEkleJsonDto r;
    IsteCalistir(QStringLiteral("Vademecum Kayıt"), [&](TVademecumService &aServis, kalmora::orm::ObjectManager &aManager) {
        // Has to come before EczaneEkle: without it the client would load the pharmacy's own
        // account, which the registration is about to create.
        aServis.KayitHesabiKullan();
        r = aServis.EczaneEkle(aKayit.GLN, aKayit.EczaneAdi, aKayit.Adres, aKayit.EczaciAdi, aKayit.EczaciSoyadi, aKayit.EPosta,
                               KayitTelefonlari(aKayit.Telefon1, aKayit.Telefon2));
        if (r.Error)
            return;
        TEczaneParametreleriService(aManager).UpdateParametre([&r](TEczaneParametreleri &p) {
            p.VademecumAbonelikBitisTarih = r.SubscriptionEndDate;
            p.VademecumKullaniciAdi = r.UserName;
            p.VademecumKullaniciSifresi = r.Password;
        });
    });
    // Runs after the worker has ended, so the program's copy is reloaded from the values just
    // stored.
    if (!r.Error)
        TAppManager::GetInstance().EczaneParametreleriniYukle();
    return r;
}

} // namespace VademecumIsleri

#include "data/RaporDto.h"
#include "db/SeriBilgileriRaporu.h"

namespace VademecumIsleri {

QString TarifEtiketleriniAl(TTarifEtiketiDto &aEtiket, int aLanguage, QStringList &aUyarilar)
{
    QString dizi;
    IsteCalistir(QStringLiteral("Tarif Etiketi"), [&](TVademecumService &aServis, kalmora::orm::ObjectManager &aManager) {
        TStokService stoklar(aManager);
        QStringList idler;
        for (TTarifEtiketiIlacDto &ilac : aEtiket.IlacList) {
            const TStok *stok = stoklar.GetStokById(ilac.StokId);
            // A line whose product no longer exists is passed over without a warning and adds no
            // id to the request.
            if (!stok)
                continue;
            if (stok->VademecumId() != 0) {
                ilac.VademecumStokId = stok->VademecumId();
            } else {
                const auto bulunan = stok->Barkod1().trimmed().isEmpty()
                                         ? std::optional<std::vector<TStokJsonDto>>()
                                         : aServis.UrunArama(stok->Barkod1().trimmed(), TParameterType::ptBarcodes);
                if (!bulunan || bulunan->empty()) {
                    aUyarilar << QStringLiteral("[ %1 ]Adlı Ürün Vademecumda Bulunamadı.").arg(stok->UrunAdi());
                    continue;
                }
                ilac.VademecumStokId = bulunan->back().Id;
                stoklar.SetVademecumId(stok->Id(), ilac.VademecumStokId);
            }
            idler << QStringLiteral("{\"id\":%1}").arg(ilac.VademecumStokId);
        }
        dizi = QLatin1Char('[') + idler.join(QLatin1Char(',')) + QLatin1Char(']');
        const auto etiketler = aServis.GetEtiketListesi(dizi, aLanguage);
        for (TTarifEtiketiIlacDto &ilac : aEtiket.IlacList) {
            // Tested inside the loop and left at once, so the warning is given a single time, and
            // not at all for a set without lines.
            if (!etiketler || etiketler->empty()) {
                aUyarilar << QStringLiteral("Ürünlere ait etiket girilmemiş.");
                break;
            }
            const auto e = std::find_if(etiketler->begin(), etiketler->end(), [&ilac](const TUrunEtiketBilgisiJsonDto &x) {
                // The second condition keeps a line without an id from taking a label whose
                // product id happens to be 0.
                return x.Urun.Id == ilac.VademecumStokId && ilac.VademecumStokId != 0;
            });
            if (e == etiketler->end()) {
                aUyarilar << QStringLiteral("[ %1] Ürüne ait etiket girilmemiş.").arg(ilac.UrunAdi);
                continue;
            }
            ilac.Aciklama = e->Etiket.Aciklama;
            ilac.IlacZamani = e->Etiket.IlacZamani;
            ilac.Uyari = e->Etiket.Uyari;
        }
    });
    return dizi;
}

QList<TRaporVeriSeti> TarifVeriSetleri(const TTarifEtiketiDto &aEtiket)
{
    const auto alan = [](const char *aAd, QMetaType::Type aTip) { return TRaporVeriAlani{QString::fromLatin1(aAd), aTip, 0}; };
    // The field order here is the contract for the rows below: each value list must name its
    // values in the same sequence, because they are matched by position.
    TRaporVeriSeti urunler{QStringLiteral("Urunler"),
                           {alan("UrunAdi", QMetaType::QString), alan("AlisTarih", QMetaType::QDateTime),
                            alan("BitisTarih", QMetaType::QDateTime), alan("Periyot", QMetaType::QString),
                            alan("PeriyotTekrar", QMetaType::Double), alan("Tekrar", QMetaType::Double),
                            alan("Doz", QMetaType::Double), alan("Aciklama", QMetaType::QString),
                            alan("IlacZamani", QMetaType::QString), alan("Uyari", QMetaType::QString)},
                           {}};
    for (const TTarifEtiketiIlacDto &i : aEtiket.IlacList)
        if (i.Selected)
            urunler.Satirlar << QVariantList{i.UrunAdi, i.AlisTarih, i.BitisTarih, i.Periyot, i.PeriyotTekrar,
                                             i.Tekrar, i.Doz, i.Aciklama, i.IlacZamani, i.Uyari};
    TRaporVeriSeti ust{QStringLiteral("Üst Bilgi"),
                       {alan("HastaAdSoyad", QMetaType::QString), alan("DoktorAdSoyad", QMetaType::QString)},
                       {{aEtiket.HastaAdSoyad, aEtiket.DoktorAdSoyad}}};
    return {urunler, ust};
}

} // namespace VademecumIsleri
