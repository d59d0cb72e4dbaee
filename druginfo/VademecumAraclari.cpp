/*
 * Runs the tools that copy firms, ATC codes, diagnoses, prices, product cards and prescription
 * types from the Vademecum service into the local tables, and that write two text files. Each tool
 * hands its work to Calistir, which confirms, opens the worker and tells a stop from a finished
 * run. Inside it the list is fetched and then applied by Uygula, element by element, or by
 * UygulaParcali, which writes a TFiyatParcasi or TKartParcasi at once. TToplu decides what
 * survives an error or a stop. The part classes repeat the rules of the single-element lambdas, so
 * both ways must be changed together.
 */
#include "druginfo/VademecumAraclari.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/ParametreService.h"
#include "data/StokGrupServices.h"
#include "data/StokUrunGrubu.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "common/ToolsGS1.h"
#include "data/TaniService.h"
#include "db/connection/DBConnection.h"
#include "druginfo/VademecumIsleri.h"
#include "platform/orm/ObjectManager.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

#include <functional>
#include <optional>
#include <type_traits>

namespace {

struct TArac {
    QString Onay;       // the confirmation text
    QString Baslik;     // the progress window's caption
    QString Aliniyor;   // while fetching
    QString Isleniyor;  // while applying
};

// The common frame: confirmation, the data-account client in a worker, its
// pages as progress; aIs fetches and applies. False when not confirmed or
// stopped.
bool Calistir(const TArac &aArac,
              const std::function<void(TVademecumService &, kalmora::orm::ObjectManager &, IProgress &)> &aIs)
{
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), aArac.Onay, mbNo))
        return false;
    // The settings are checked before the worker starts: a non-empty Hata is raised as an
    // Exception here, with no progress window or worker connection in use yet.
    const TVademecumAyarlari ayarlar = VademecumIsleri::Ayarlar();
    if (const QString h = ayarlar.Hata(); !h.isEmpty())
        throw Exception(h);
    // Set inside the worker and read after RunInWorker has returned, which relies on that call
    // waiting for the work to end.
    bool durdu = false;
    TDBConnection::GetInstance().RunInWorker(aArac.Baslik, aArac.Aliniyor, 1, true,
                                             [&](TDataConnection &aBaglanti, IProgress &aIlerleme) {
        kalmora::orm::ObjectManager manager(aBaglanti.Orm());
        TEczaneVademecumParametreleri parametreler(manager);
        TVademecumService servis(ayarlar, parametreler);
        servis.VeriHesabiKullan();
        servis.Durduruldu = [&aIlerleme] { return aIlerleme.Aborted(); };
        // While pages are fetched the bar counts them, for example 3 of 12; Uygula and
        // UygulaParcali later set a new caption and maximum for the elements.
        servis.ProcOfServiceProgress = [&aIlerleme, &aArac](int aSayfa, int aOkunan) {
            aIlerleme.SetMax(aSayfa);
            aIlerleme.Update(aOkunan, aArac.Aliniyor);
        };
        try {
            aIs(servis, manager, aIlerleme);
        } catch (const Exception &) {
            // An Exception raised while the run is stopped is taken as a result of the stop and
            // dropped; the same exception in a run that was not stopped goes on to the caller.
            // Other exception types are not caught here.
            if (!aIlerleme.Aborted())
                throw;
        }
        durdu = aIlerleme.Aborted();
    });
    if (durdu) {
        Tools::MessageDialog(aArac.Baslik, QStringLiteral("İşlem durduruldu; o ana kadar kaydedilenler kaldı."));
        return false;
    }
    return true;
}

// The elements of a list saved in batches: each element under a savepoint
// of a transaction committed every kElemanlar elements, so an element is
// saved whole or not at all. On an error the failing element is undone and
// the ones before it are committed; on a stop the ones done so far.
class TToplu {
public:
    // Also the grid on which UygulaParcali cuts its parts and commits, so changing it changes both
    // how long rows stay locked and how many elements are read at once.
    static constexpr int kElemanlar = 200;

    // A null connection is allowed and means no transaction at all: Eleman then just runs the
    // work. Grup has no such branch and needs a connection.
    explicit TToplu(kalmora::orm::Connection *aBaglanti) : FBaglanti(aBaglanti) {}
    ~TToplu()
    {
        // Leaving the scope by an early return commits the open batch, which the stop in the
        // antibiotic loop of ReceteTuruEntegrasyonu relies on. A destructor must not throw, so a
        // failed commit does not surface here; callers that need to see it call Kaydet themselves.
        try {
            Kaydet();
        } catch (...) {
            // leaving on an exception already: the open batch rolls back
        }
    }
    TToplu(const TToplu &) = delete;
    TToplu &operator=(const TToplu &) = delete;

    template <class F>
    void Eleman(F aIs)
    {
        if (!FBaglanti) {
            aIs();
            return;
        }
        // The transaction is opened on demand, so after a commit, whether by count or by a
        // callback, the next element starts a new one.
        if (!FIslem)
            FIslem = FBaglanti->BeginTransaction();
        try {
            FBaglanti->RunInSavepoint(aIs);
        } catch (...) {
            // By now the savepoint has undone the failing element, so this commit covers just the
            // elements before it, and the caller sees the error after they are stored.
            Kaydet();
            throw;
        }
        // With 450 elements this commits after the 200th and the 400th; the last 50 wait for the
        // Kaydet at the end of the loop.
        if (++FSayi >= kElemanlar)
            Kaydet();
    }
    // Elements written together under one savepoint of the open batch: a
    // failure undoes them all and raises, the batch stays usable.
    template <class F>
    void Grup(F aIs)
    {
        // Grup leaves FSayi alone, so it does not commit by itself: UygulaParcali does that at its
        // batch borders.
        if (!FIslem)
            FIslem = FBaglanti->BeginTransaction();
        FBaglanti->RunInSavepoint(aIs);
    }
    // Commits what is done: at the end, on a stop, and before the user is
    // asked (no rows stay locked while a question waits).
    void Kaydet()
    {
        // FIslem is emptied by the move before Commit runs. A second call finds nothing to do, and
        // a commit that throws is not tried again by the destructor.
        FSayi = 0;
        if (const std::unique_ptr<kalmora::orm::Transaction> t = std::move(FIslem); t && t->IsActive())
            t->Commit();
    }

private:
    kalmora::orm::Connection *FBaglanti;
    std::unique_ptr<kalmora::orm::Transaction> FIslem;
    int FSayi = 0;
};

// Applying a list: the progress shows each element; a stop ends the loop.
// aSonraki: the steps that follow the list in the same progress. With a
// connection the elements are saved in batches (TToplu); aUygula may take
// the batch as its second argument to commit before it asks the user.
template <class T, class F>
void Uygula(IProgress &aIlerleme, const TArac &aArac, const std::vector<T> &aListe, F aUygula,
            kalmora::orm::Connection *aBaglanti, int aSonraki = 0)
{
    aIlerleme.SetCaption(aArac.Baslik, aArac.Isleniyor);
    // aSonraki reserves room for later steps: 1000 list elements and 40 following ones give a
    // maximum of 1040, and the caller goes on counting from 1001.
    aIlerleme.SetMax(int(aListe.size()) + aSonraki);
    TToplu toplu(aBaglanti);
    for (size_t i = 0; i < aListe.size(); ++i) {
        if (aIlerleme.Aborted()) {
            // Called here and after the loop instead of leaving it to the destructor, so that a
            // failed commit reaches the caller.
            toplu.Kaydet();
            return;
        }
        QString adim;
        toplu.Eleman([&] {
            // The choice is made at compile time from the callback's signature, so a lambda gets
            // the batch just by taking TToplu & as its second parameter. The text it returns is
            // what the progress shows.
            if constexpr (std::is_invocable_v<F &, const T &, TToplu &>)
                adim = aUygula(aListe[i], toplu);
            else
                adim = aUygula(aListe[i]);
        });
        aIlerleme.Update(int(i + 1), adim);
    }
    toplu.Kaydet();
}

// What a part of a list (TParca) does with an element offered to it.
enum class TKabul {
    Eklendi,   // taken: written with the others of the part
    YeniParca, // depends on what the part writes: written after it, in a new part
    Tekil      // needs the element's own way (a question, a search at the service)
};

// Applying a long list with few statements: the elements of each batch are
// read together into a part (aParca(from, to): its look-ups for the
// elements from..to-1), offered to it in order (TKabul), and what it took is
// written at once under a savepoint. An element the part does not take ends
// the part; one that needs its own way goes through aTekil as in Uygula.
// Saved whole or not at all as there: when a part's write fails, its
// elements are applied again one by one, so the ones before the failing
// element stay and the failure is raised; a stop keeps the elements already
// shown as done.
template <class T, class P, class F>
void UygulaParcali(IProgress &aIlerleme, const TArac &aArac, const std::vector<T> &aListe,
                   const std::function<std::unique_ptr<P>(size_t, size_t)> &aParca,
                   const std::function<QString(const T &)> &aAdi, F aTekil, kalmora::orm::Connection &aBaglanti)
{
    aIlerleme.SetCaption(aArac.Baslik, aArac.Isleniyor);
    aIlerleme.SetMax(int(aListe.size()));
    TToplu toplu(&aBaglanti);
    // The same element step as in Uygula, used both for elements a part refuses and for the replay
    // of a part whose write failed. What the callback returns is ignored; the progress text comes
    // from aAdi.
    const auto tekil = [&](size_t i) {
        toplu.Eleman([&] {
            if constexpr (std::is_invocable_v<F &, const T &, TToplu &>)
                aTekil(aListe[i], toplu);
            else
                aTekil(aListe[i]);
        });
    };
    size_t i = 0;
    while (i < aListe.size()) {
        // The end of the part is the next multiple of 200 after i, or the end of the list: i = 0
        // and i = 137 both give 200, i = 200 gives 400, and i = 400 in a list of 450 gives 450.
        const size_t son = std::min(aListe.size(), (i / TToplu::kElemanlar + 1) * TToplu::kElemanlar);
        std::vector<size_t> alinan;
        bool durdu = false;
        TKabul kabul = TKabul::Eklendi;
        size_t j = i;
        {
            // Built after the part before it was written, so its look-ups see that part's changes.
            // A fresh part has to answer its first element with Eklendi or Tekil: a YeniParca
            // there would leave i where it is and the loop would not end. Both part classes do so,
            // since they start open and with empty sets.
            std::unique_ptr<P> parca = aParca(i, son);
            for (; j < son; ++j) {
                if (aIlerleme.Aborted()) {
                    // The elements taken so far have been shown in the progress, so they are still
                    // written below before the method returns.
                    durdu = true;
                    break;
                }
                kabul = parca->Ekle(aListe[j]);
                if (kabul != TKabul::Eklendi)
                    break;
                alinan.push_back(j);
                aIlerleme.Update(int(j + 1), aAdi(aListe[j]));
            }
            bool yazildi = alinan.empty();
            if (!yazildi) {
                try {
                    toplu.Grup([&] { parca->Yaz(); });
                    yazildi = true;
                } catch (...) {
                    // applied again one by one below, which raises at the failing element
                }
            }
            // Drops the part's manager, with the cards it has changed in memory, before the replay
            // reads the same products again through fresh services.
            parca.reset();
            if (!yazildi)
                for (size_t k : alinan)
                    tekil(k);
        }
        if (durdu) {
            toplu.Kaydet();
            return;
        }
        // Runs after the part is written, so list order is kept and the element's own look-up sees
        // those writes. For YeniParca j stays on the refused element and becomes the start of the
        // next part.
        if (j < son && kabul == TKabul::Tekil) {
            tekil(j);
            aIlerleme.Update(int(j + 1), aAdi(aListe[j]));
            ++j;
        }
        // Parts within one stretch of 200 share a transaction. If element 5 is Tekil and element
        // 60 YeniParca, the pieces are 0-4, 5, 6-59 and 60-199, and the commit comes after 199.
        if (j == son)
            toplu.Kaydet();
        i = j;
    }
    toplu.Kaydet();
}

// The read form of a barcode as the product look-ups use it.
QString OkunanBarkod(const QString &aBarkod)
{
    return TStokService::BarkodOku(aBarkod);
}

// The read barcode of each element from..to-1 that the look-ups take as
// it is (a barcode whose read form differs from itself is left to the
// element's own look-up).
template <class T>
QStringList OkunanBarkodlar(const std::vector<T> &aListe, size_t aBas, size_t aSon, const std::function<QString(const T &)> &aBarkod)
{
    // An element whose code is left out here is not looked up, so Ekle finds no product for it and
    // answers Tekil.
    QStringList r;
    for (size_t i = aBas; i < aSon; ++i)
        if (const QString b = OkunanBarkod(aBarkod(aListe[i])); !b.isEmpty() && OkunanBarkod(b) == b)
            r << b;
    r.removeDuplicates();
    return r;
}

// The product ids of every element's barcode, read at once before anything
// is written: one pass instead of a look-up per part, whose probes of the
// barcode index slow as the run's own updates grow its pending entries.
// Valid for the whole run only while no product has blanks around a barcode
// (a save trims them, changing which product a code finds); std::nullopt
// then, and each part reads its own.
template <class T>
std::optional<QHash<QString, int>> BarkodIdleri(kalmora::orm::Connection &aBaglanti, const std::vector<T> &aListe,
                                                const std::function<QString(const T &)> &aBarkod)
{
    kalmora::orm::ObjectManager m(aBaglanti);
    QStringList bosluklu;
    // BARKOD_1 to BARKOD_10 are tested with one shared parameter $1, a pattern for white space at
    // either end. A code "123 " in one slot of one product is enough to turn the shared ids off
    // for the run.
    for (int i = 1; i <= 10; ++i)
        bosluklu << QStringLiteral("BARKOD_%1 ~ $1::text").arg(i);
    if (StokSorgu::Deger(m, QStringLiteral("SELECT EXISTS (SELECT 1 FROM STOK WHERE ") + bosluklu.join(QStringLiteral(" OR "))
                                + QLatin1Char(')'), {QStringLiteral("^\\s|\\s$")})
            .toBool())
        return std::nullopt;
    return TStokService(m).GetIdsByBarkodlarWithFirst(OkunanBarkodlar(aListe, 0, aListe.size(), aBarkod));
}

// The products of the elements' barcodes in the part's manager, read at
// once: by the ids read before the run when there are, else by barcode.
template <class T>
QHash<QString, TStok *> BarkodluStoklar(TStokService &aStoklar, const std::optional<QHash<QString, int>> &aIdler,
                                        const std::vector<T> &aListe, size_t aBas, size_t aSon,
                                        const std::function<QString(const T &)> &aBarkod)
{
    const QStringList barkodlar = OkunanBarkodlar(aListe, aBas, aSon, aBarkod);
    if (!aIdler)
        return aStoklar.GetByBarkodlarWithFirst(barkodlar);
    // Narrows the ids of the whole run to this part. A barcode without an id is left out, so no
    // statement is spent on a product already known to be absent.
    QHash<QString, int> idler;
    for (const QString &b : barkodlar)
        if (const auto it = aIdler->constFind(b); it != aIdler->cend())
            idler.insert(b, *it);
    return aStoklar.GetByIdler(idler);
}

// A barcode of the card with blanks around it: its save trims it, after
// which the code finds this card, so a part's look-ups made before that
// write hold only up to this card.
bool BoslukluBarkod(const TStok &aStok)
{
    for (int i = 0; i < 10; ++i)
        if (const QString b = TStokService::BarkodSlot(aStok, i); b != b.trimmed())
            return true;
    return false;
}

// The sale prices in force on given days of many products, one statement:
// stock id -> the row FiyatGetir would give.
struct TGecerliFiyat {
    int Id = 0;
    double Fiyat = 0;
    QDateTime Tarih;
    int Versiyon = 0;
};

// aStoklar and aTarihler run in parallel: unnest pairs the n-th id with the n-th limit, so both
// must have the same length. For a product with rows of 1 and 5 March, a limit of 4 March 00:00
// selects the row of 1 March; rows with the same time are decided by the higher ID. A product
// without an earlier row is missing from the result, because the cross join drops it.
QHash<int, TGecerliFiyat> GecerliFiyatlar(kalmora::orm::ObjectManager &aManager, const QList<int> &aStoklar,
                                          const QList<QDateTime> &aTarihler)
{
    QHash<int, TGecerliFiyat> r;
    if (aStoklar.isEmpty())
        return r;
    QStringList sinirlar;
    for (const QDateTime &t : aTarihler)
        sinirlar << StokSorgu::SonrakiGun(t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    QSqlQuery q = StokSorgu::Sec(
        aManager,
        QStringLiteral("SELECT v.SID, f.ID, f.FIYAT, f.ISLEM_TARIHI, f.ROW_VERSION "
                       "FROM unnest($1::integer[], $2::timestamp[]) AS v(SID, SINIR) CROSS JOIN LATERAL "
                       "(SELECT x.ID, x.FIYAT, x.ISLEM_TARIHI, x.ROW_VERSION FROM STOK_FIYAT x WHERE x.STOK_ID = v.SID "
                       "AND x.FIYAT_TIPI = $3::integer AND x.ISLEM_TARIHI < v.SINIR "
                       "ORDER BY x.ISLEM_TARIHI DESC, x.ID DESC LIMIT 1) f"),
        {StokSorgu::IdDizisi(aStoklar), StokSorgu::MetinDizisi(sinirlar), int(sfytSatis)});
    while (q.next())
        r.insert(q.value(0).toInt(), {q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toDateTime(), q.value(4).toInt()});
    return r;
}

QString SayiDizisi(const QList<double> &aSayilar)
{
    // 17 significant digits bring a double back unchanged from its text, so the stored price
    // equals the one compared in Yaz. The list 12.5, 3 becomes "{12.5,3}", the array text
    // PostgreSQL casts to double precision[].
    QStringList l;
    for (double d : aSayilar)
        l << QString::number(d, 'g', 17);
    return QLatin1Char('{') + l.join(QLatin1Char(',')) + QLatin1Char('}');
}

// "3. Fiyat": a part of the price list. The products found by their barcode
// take their price in memory; Yaz writes the new sale-price rows in one
// insert, the changed ones of the same day in one update (versioned), and
// the cards by the manager's batched update.
class TFiyatParcasi {
public:
    // Passed to BarkodIdleri too, so the run's ids and the part's look-ups are built from the same
    // trimmed code.
    static QString Barkodu(const TStokFiyatJsonDto &f) { return f.Barkod.trimmed(); }

    // The part keeps pointers into aListe, so the list must stay unchanged until the part is gone.
    // FManager is declared before FStoklar and so is ready when the service is built on it.
    TFiyatParcasi(kalmora::orm::Connection &aBaglanti, const std::optional<QHash<QString, int>> &aIdler,
                  const std::vector<TStokFiyatJsonDto> &aListe, size_t aBas, size_t aSon)
        : FManager(aBaglanti), FStoklar(FManager)
    {
        FBarkodlu = BarkodluStoklar<TStokFiyatJsonDto>(FStoklar, aIdler, aListe, aBas, aSon, &Barkodu);
    }

    TKabul Ekle(const TStokFiyatJsonDto &f)
    {
        TStok *s = FBarkodlu.value(OkunanBarkod(f.Barkod.trimmed()));
        // Nothing here can look up an unknown product, and a positive price without a valid date
        // gives no day to compare. The single way runs after this part is written, so it also
        // finds a code which that write has trimmed.
        if (!s || (f.Fiyat > 0 && !f.FiyatTarih.isValid()))
            return TKabul::Tekil;
        // The same card can come twice, by two of its barcodes. Its second row has to see the
        // price and version the first one writes, so it waits for a part with its own reading.
        if (FKapali || FAlinan.contains(s->Id()))
            return TKabul::YeniParca;
        FAlinan.insert(s->Id());
        FKapali = BoslukluBarkod(*s);
        FElemanlar.push_back({s, &f});
        return TKabul::Eklendi;
    }

    // The order matters: the prices in force are read before new rows go in, the cards change in
    // memory, and the price rows are written before Flush sends the cards.
    void Yaz()
    {
        QList<int> fiyatli;
        QList<QDateTime> tarihler;
        for (const auto &[s, f] : FElemanlar)
            if (f->Fiyat > 0) {
                fiyatli << s->Id();
                tarihler << QDateTime(f->FiyatTarih, QTime(0, 0));
            }
        const QHash<int, TGecerliFiyat> gecerli = GecerliFiyatlar(FManager, fiyatli, tarihler);
        QList<int> yeniStok, guncelId, guncelVersiyon;
        QStringList yeniTarih;
        QList<double> yeniFiyat, guncelFiyat;
        for (const auto &[e, f] : FElemanlar) {
            e->SetIEGM(f->GeriOdemeDurumu);
            // The list gives a fraction and the card keeps a percentage: 0.25 is stored as 25.
            e->SetKamuIndirimi(f->KamuIndirimi * 100);
            e->SetVademecumId(f->Id);
            e->SetDurum(true);
            e->SetKdvOrani(f->KdvOrani);
            if (f->Fiyat > 0) {
                // As AddUpdateFiyat: the row in force keeps the price when it
                // has it or is of the same day, else a new row is added.
                const QDateTime tarih(f->FiyatTarih, QTime(0, 0));
                const auto g = gecerli.constFind(e->Id());
                // Say the row in force is 100 from 1 March. 100 on 5 March writes nothing, 120 on
                // 5 March adds a row, and 120 on 1 March changes the price of that row. A product
                // without a row in force gets its first one.
                if (g != gecerli.cend() && (g->Fiyat == f->Fiyat || g->Tarih == tarih)) {
                    if (g->Fiyat != f->Fiyat) {
                        guncelId << g->Id;
                        guncelVersiyon << g->Versiyon;
                        guncelFiyat << f->Fiyat;
                    }
                } else {
                    yeniStok << e->Id();
                    yeniTarih << tarih.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
                    yeniFiyat << f->Fiyat;
                }
                double karOrani = 0, karTutari = 0;
                // Works with the KdvOrani set above and the card's old KarOrani, so the new tax
                // rate must be on the card before this call. Of the two results just karOrani is
                // kept.
                FStoklar.GetKarOraniForFiyat(e->StokTipi(), f->Fiyat, e->KarOrani(), e->KdvOrani(), karOrani, karTutari, true);
                e->SetKarOrani(karOrani);
            }
            // These cards are not saved through TStokService::Save, so both validations are called
            // here, before the flush writes them; an exception sends the whole part to the replay.
            FStoklar.ValidateEntity(e);
            FStoklar.SaveValidate(e);
        }
        const int kullanici = StokSorgu::AktifKullaniciId();
        if (!yeniStok.isEmpty())
            StokSorgu::Yaz(FManager,
                           QStringLiteral("INSERT INTO STOK_FIYAT (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                                          "LAST_MODIFICATION_TIME, ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT) "
                                          "SELECT $1::integer, localtimestamp, $1::integer, localtimestamp, 1, v.SID, $2::integer, v.T, v.F "
                                          "FROM unnest($3::integer[], $4::timestamp[], $5::double precision[]) AS v(SID, T, F)"),
                           {kullanici, int(sfytSatis), StokSorgu::IdDizisi(yeniStok), StokSorgu::MetinDizisi(yeniTarih),
                            SayiDizisi(yeniFiyat)});
        // A row changed by someone else since it was read has another ROW_VERSION and is not
        // updated. With 3 rows asked for and 2 updated the counts differ and the exception undoes
        // the part, after which its elements are applied one by one with fresh readings.
        if (!guncelId.isEmpty()
            && StokSorgu::Yaz(FManager,
                              QStringLiteral("UPDATE STOK_FIYAT f SET FIYAT = v.F, LAST_MODIFIER_USER_ID = $1::integer, "
                                             "LAST_MODIFICATION_TIME = localtimestamp, ROW_VERSION = f.ROW_VERSION + 1 "
                                             "FROM unnest($2::integer[], $3::integer[], $4::double precision[]) AS v(ID, RV, F) "
                                             "WHERE f.ID = v.ID AND f.ROW_VERSION = v.RV"),
                              {kullanici, StokSorgu::IdDizisi(guncelId), StokSorgu::IdDizisi(guncelVersiyon),
                               SayiDizisi(guncelFiyat)})
                   != guncelId.size())
            throw EEntityChangedByOthers(ExceptionMessages::ChangedByOthersRepository);
        FManager.Flush();
    }

private:
    kalmora::orm::ObjectManager FManager;
    TStokService FStoklar;
    QHash<QString, TStok *> FBarkodlu;
    QSet<int> FAlinan;
    bool FKapali = false; // takes no more elements
    std::vector<std::pair<TStok *, const TStokFiyatJsonDto *>> FElemanlar;
};

// "2. Tüm Ürünleri": a part of the card list. The cards found by their main
// barcode take their codes in memory and are written by the manager's
// batched update; the equivalence numbers of the part are read at once. A
// card whose equivalence code an earlier card of the part touches waits for
// the next part, since the number it finds depends on that write.
class TKartParcasi {
public:
    // Just the main barcode. A card known by an alternative code is not found here and goes the
    // single way, which tries those too.
    static QString Barkodu(const TUrunKartJsonDto &k) { return k.Stok.Barkod.trimmed(); }

    TKartParcasi(kalmora::orm::Connection &aBaglanti, const std::optional<QHash<QString, int>> &aIdler,
                 const std::vector<TUrunKartJsonDto> &aListe, size_t aBas, size_t aSon)
        : FManager(aBaglanti), FStoklar(FManager), FAtc(FManager)
    {
        FBarkodlu = BarkodluStoklar<TUrunKartJsonDto>(FStoklar, aIdler, aListe, aBas, aSon, &Barkodu);
    }

    TKabul Ekle(const TUrunKartJsonDto &k)
    {
        TStok *s = FBarkodlu.value(OkunanBarkod(k.Stok.Barkod.trimmed()));
        if (!s)
            return TKabul::Tekil;
        if (FKapali || FAlinan.contains(s->Id()) || (!k.StokMuadilKodu.isEmpty() && FMuadilKodlari.contains(k.StokMuadilKodu)))
            return TKabul::YeniParca;
        FAlinan.insert(s->Id());
        FKapali = BoslukluBarkod(*s);
        if (!k.StokMuadilKodu.isEmpty()) {
            FMuadilKodlari.insert(k.StokMuadilKodu);
            // Both codes count as touched: taking a card from code X to code Y changes the
            // products found under each of them. A later card of X or Y then gets YeniParca and
            // reads its number after this write.
            FMuadilKodlari.insert(s->MuadilKodu());
        }
        FElemanlar.push_back({s, &k});
        return TKabul::Eklendi;
    }

    void Yaz()
    {
        // Ekle lets a code into a part once, so the list has no repeats and each number can be
        // decided on its own.
        QStringList kodlar;
        for (const auto &[s, k] : FElemanlar)
            if (!k->StokMuadilKodu.isEmpty())
                kodlar << k->StokMuadilKodu;
        // GetMuadilGrupNo of each code: the number of its first product.
        QHash<QString, int> numaralar;
        if (!kodlar.isEmpty()) {
            // DISTINCT ON with this order keeps the row with the lowest ID per code. A missing
            // number becomes 0, which counts below as having none, like a code that is not found.
            QSqlQuery q = StokSorgu::Sec(FManager,
                                         QStringLiteral("SELECT DISTINCT ON (MUADIL_KODU) MUADIL_KODU, coalesce(MUADIL_GRUP_NO, 0) "
                                                        "FROM STOK WHERE MUADIL_KODU = ANY($1::text[]) ORDER BY MUADIL_KODU, ID"),
                                         {StokSorgu::MetinDizisi(kodlar)});
            while (q.next())
                numaralar.insert(q.value(0).toString(), q.value(1).toInt());
        }
        int sonNumara = -1; // GetNewMuadilGrupNo, read when first needed
        QHash<QString, TStokAtcKodu *> atcler;
        for (const auto &[e, k] : FElemanlar) {
            e->SetVademecumId(k->Stok.Id);
            if (!k->StokMuadilKodu.isEmpty()) {
                int no = numaralar.value(k->StokMuadilKodu);
                if (no <= 0) {
                    // The new number is asked for once, since the cards of this part are not yet
                    // written and a second query could not see the numbers given out here. If 58
                    // comes back, sonNumara becomes 57, the first new code gets 58 and the next
                    // 59.
                    if (sonNumara < 0)
                        sonNumara = FStoklar.GetNewMuadilGrupNo() - 1;
                    no = ++sonNumara;
                }
                e->SetMuadilGrupNo(no);
                e->SetMuadilKodu(k->StokMuadilKodu);
            }
            for (const TAtcKodJsonDto &a : k->AtcIndexList) {
                const QString kod = a.Kod.trimmed();
                auto it = atcler.find(kod);
                // Keyed by the trimmed code, and a null result is kept as well, so a code that
                // gives no record is not asked for again in this part.
                if (it == atcler.end())
                    it = atcler.insert(kod, FAtc.GetAtcKodu(a.Kod, a.Aciklama));
                // The first code with a record wins. If none has one, the card keeps the ATC code
                // it had.
                if (*it) {
                    e->SetAtcKodu(*it);
                    break;
                }
            }
            e->SetSgkKodu(k->SgkKodu);
            FStoklar.ValidateEntity(e);
            FStoklar.SaveValidate(e);
        }
        FManager.Flush();
    }

private:
    kalmora::orm::ObjectManager FManager;
    TStokService FStoklar;
    TStokAtcKoduService FAtc;
    QHash<QString, TStok *> FBarkodlu;
    QSet<int> FAlinan;
    QSet<QString> FMuadilKodlari;
    bool FKapali = false; // takes no more elements
    std::vector<std::pair<TStok *, const TUrunKartJsonDto *>> FElemanlar;
};

} // namespace

QString TVademecumAraclari::TeshisKodlariDosyasi()
{
    return Tools::GetProgramDataPath() + QStringLiteral("TeshisKodlari.csv");
}

QString TVademecumAraclari::StokKdvListesiDosyasi()
{
    return Tools::GetProgramDataPath() + QStringLiteral("stokkdvliste.txt");
}

QString TVademecumAraclari::KdvSatiri(const QString &aBarkod, double aKdvOrani)
{
    // Fixed columns, padded on the left: barcode "12345678" with rate 1 gives "[     12345678][
    // 1]". The true argument cuts longer values, so a barcode of 15 characters keeps its first 13.
    return QLatin1Char('[') + aBarkod.trimmed().rightJustified(13, QLatin1Char(' '), true) + QStringLiteral("][")
           + QString::number(aKdvOrani).rightJustified(2, QLatin1Char(' '), true) + QLatin1Char(']');
}

void TVademecumAraclari::FirmalariAl()
{
    const TArac arac{QStringLiteral("Vademecum Firma Güncelleme Başlatılacaktır! Onaylıyor musunuz?"),
                     QStringLiteral("Vademecum Firma Güncelleme"), QStringLiteral("Firmalar Alınıyor..."),
                     QStringLiteral("Firmalar Güncelleniyor...")};
    // Calistir gives false for a refusal as well as for a stop, so the completion message appears
    // after a full run alone; an error leaves by exception.
    if (!Calistir(arac, [&](TVademecumService &aServis, kalmora::orm::ObjectManager &aManager, IProgress &aIlerleme) {
            const std::vector<TFirmaJsonDto> l = aServis.GetFirmaListesi();
            TStokFirmaService firmalar(aManager);
            Uygula(aIlerleme, arac, l, [&](const TFirmaJsonDto &f) {
                firmalar.AddFirmaWithVademecumId(f.Id, f.Kod, f.Aciklama);
                return f.Kod;
            }, &aManager.GetConnection());
        }))
        return;
    Tools::MessageDialog(QStringLiteral("Firma Güncelleme"), QStringLiteral("Vademecum Firma Güncelleme Tamamlandı!"));
}

void TVademecumAraclari::AtcKodlariAl()
{
    const TArac arac{QStringLiteral("Vademecum Atc Güncelleme Başlatılacaktır! Onaylıyor musunuz?"),
                     QStringLiteral("Vademecum Atc Kod Güncelleme"), QStringLiteral("Atc Kodlar Alınıyor..."),
                     QStringLiteral("Atc Kodlar Güncelleniyor...")};
    if (!Calistir(arac, [&](TVademecumService &aServis, kalmora::orm::ObjectManager &aManager, IProgress &aIlerleme) {
            const std::vector<TAtcKodJsonDto> l = aServis.GetAtcListesi();
            TStokAtcKoduService atc(aManager);
            Uygula(aIlerleme, arac, l, [&](const TAtcKodJsonDto &a) {
                // The returned record is not needed here; the code is handed back as progress
                // text.
                atc.GetAtcKodu(a.Kod, a.Aciklama);
                return a.Kod;
            }, &aManager.GetConnection());
        }))
        return;
    Tools::MessageDialog(QStringLiteral("Atc Kod Güncelleme"), QStringLiteral("Vademecum Atc Kod Güncelleme Tamamlandı!"));
}

void TVademecumAraclari::TanilariAl()
{
    const TArac arac{QStringLiteral("Vademecum Tanı Güncelleme Başlatılacaktır! Onaylıyor musunuz?"),
                     QStringLiteral("Vademecum Tanı Güncelleme"), QStringLiteral("Tanılar Alınıyor..."),
                     QStringLiteral("Tanılar Güncelleniyor...")};
    const QString dosya = TeshisKodlariDosyasi();
    if (!Calistir(arac, [&](TVademecumService &aServis, kalmora::orm::ObjectManager &aManager, IProgress &aIlerleme) {
            const std::vector<TIcdKodJsonDto> l = aServis.GetIcdKodListesi();
            TTaniService tanilar(aManager);
            QStringList satirlar;
            Uygula(aIlerleme, arac, l, [&](const TIcdKodJsonDto &i) {
                // Each diagnosis goes into the file, but just those missing from the table are
                // added there; the text of one already stored is not changed.
                satirlar << i.Adi + QLatin1Char(';') + i.Aciklama;
                if (!tanilar.GetByKod(i.Adi)) {
                    tanilar.New();
                    tanilar.Entity()->SetKod(i.Adi);
                    tanilar.Entity()->SetAciklama(i.Aciklama);
                    tanilar.Save();
                }
                return i.Adi;
            }, &aManager.GetConnection());
            // Lines are joined with CRLF, with none after the last. The file is written in the
            // worker, so an error in writing reaches Calistir like one in saving.
            Tools::WriteTextToFile(dosya, satirlar.join(QStringLiteral("\r\n")));
        }))
        return;
    Tools::MessageDialog(QStringLiteral("Tanı Güncelleme"),
                         QStringLiteral("Vademecum Tanı Güncelleme Tamamlandı!\r\n%1 oluşturuldu.").arg(dosya));
}

void TVademecumAraclari::StokKdvListesiDosyasiOlustur()
{
    const TArac arac{QStringLiteral("Stok Kdv Listesi Dosyası Oluşturma İşlemi Başlatalıcaktır! Onaylıyor musunuz?"),
                     QStringLiteral("Vademecum Kdv Listesi"), QStringLiteral("Kdvler Alınıyor..."),
                     QStringLiteral("Dosya Oluşturuluyor...")};
    const QString dosya = StokKdvListesiDosyasi();
    // An empty list ends the work without an exception, so Calistir returns true; this flag tells
    // that case from a finished run.
    bool bos = false;
    if (!Calistir(arac, [&](TVademecumService &aServis, kalmora::orm::ObjectManager &, IProgress &aIlerleme) {
            const std::vector<TStokFiyatJsonDto> l = aServis.GetFiyatListesi(nullptr, {});
            if (l.empty()) {
                bos = true;
                return;
            }
            QStringList satirlar{QStringLiteral("[BARKOD][KDV_ORANI]")};
            const TArac dosyaAraci{{}, QStringLiteral("Stok Kdv Listesi Dosyası Oluşturma"), {}, arac.Isleniyor};
            Uygula(aIlerleme, dosyaAraci, l, [&](const TStokFiyatJsonDto &f) {
                // Rows with a rate other than 1 are passed over but still counted in the progress.
                // The null connection makes TToplu run the step without a transaction, as nothing
                // is stored in the tables.
                if (f.KdvOrani == 1)
                    satirlar << KdvSatiri(f.Barkod, f.KdvOrani);
                return f.Barkod;
            }, nullptr);
            // After a stop the lines are incomplete, so a file from an earlier run is left as it
            // was.
            if (!aIlerleme.Aborted())
                Tools::WriteTextToFile(dosya, satirlar.join(QStringLiteral("\r\n")));
        }))
        return;
    if (bos) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Liste alınamadı! "));
        return;
    }
    Tools::MessageDialog(QStringLiteral("Tamamlandı"), QStringLiteral("%1 oluşturuldu.").arg(dosya));
}

void TVademecumAraclari::FiyatGuncelle()
{
    const TArac arac{QStringLiteral("Vademecum Fiyat Güncelleme Başlatılacaktır! Onaylıyor musunuz?"),
                     QStringLiteral("Vademecum Fiyat Güncelleme"), QStringLiteral("Fiyatlar Alınıyor..."),
                     QStringLiteral("Fiyatlar Güncelleniyor...")};
    bool bos = false;
    int sifir = 0;
    if (!Calistir(arac, [&](TVademecumService &aServis, kalmora::orm::ObjectManager &aManager, IProgress &aIlerleme) {
            const std::vector<TStokFiyatJsonDto> l = aServis.GetFiyatListesi(nullptr, {});
            if (l.empty()) {
                bos = true;
                return;
            }
            // The single-element form of TFiyatParcasi::Yaz, and it sets the same card fields. The
            // card is loaded again by id and saved first, then the price is handed to
            // AddUpdateFiyat with the day at 00:00.
            auto guncelle = [&](TStokService &stoklar, TStok *aStok, const TStokFiyatJsonDto &f) {
                stoklar.Load(aStok->Id());
                TStok *e = stoklar.Entity();
                e->SetIEGM(f.GeriOdemeDurumu);
                e->SetKamuIndirimi(f.KamuIndirimi * 100);
                e->SetVademecumId(f.Id);
                e->SetDurum(true);
                e->SetKdvOrani(f.KdvOrani);
                stoklar.Save();
                if (f.Fiyat > 0)
                    stoklar.AddUpdateFiyat(e, sfytSatis, QDateTime(f.FiyatTarih, QTime(0, 0)), f.Fiyat);
            };
            // Shown only once the whole list is applied.
            sifir = int(std::count_if(l.begin(), l.end(), [](const TStokFiyatJsonDto &f) { return f.Fiyat <= 0; }));
            kalmora::orm::Connection &baglanti = aManager.GetConnection();
            // The products found by their barcode in parts; the others (a
            // search at the service, maybe a question) one by one, each with
            // fresh services: one manager holding every card would make each
            // save look through all of them.
            const auto idler = BarkodIdleri<TStokFiyatJsonDto>(baglanti, l, &TFiyatParcasi::Barkodu);
            UygulaParcali<TStokFiyatJsonDto, TFiyatParcasi>(aIlerleme, arac, l,
                [&](size_t aBas, size_t aSon) { return std::make_unique<TFiyatParcasi>(baglanti, idler, l, aBas, aSon); },
                [](const TStokFiyatJsonDto &f) { return f.Barkod; },
                [&](const TStokFiyatJsonDto &f, TToplu &aToplu) {
                kalmora::orm::ObjectManager m(baglanti);
                TStokService stoklar(m);
                // The product can be found here even though the element came the single way: after
                // a failed part write, or when its barcode was left out of the part's look-ups.
                if (TStok *s = stoklar.GetByBarkodWithFirst(f.Barkod.trimmed())) {
                    guncelle(stoklar, s, f);
                    return f.Barkod;
                }
                // The service is asked by the row's own id. No answer is treated like an empty
                // list, so the row is passed over and the run goes on.
                const auto kayitlar = aServis.UrunArama(QString::number(f.Id), TParameterType::ptIds);
                for (const TStokJsonDto &u : kayitlar.value_or(std::vector<TStokJsonDto>())) {
                    QString diger;
                    // The listed barcode has just failed, so the first alternative that differs
                    // from it is tried. With a row for A and alternatives A, B, C that is B.
                    for (const QString &b : u.AlternativeBarkodlar)
                        if (b != f.Barkod) {
                            diger = b;
                            break;
                        }
                    if (TStok *s = diger.isEmpty() ? nullptr : stoklar.GetByBarkodWithFirst(diger)) {
                        guncelle(stoklar, s, f);
                        continue;
                    }
                    // Without a barcode a new card could not be found by the next run, so none is
                    // offered.
                    if (u.AlternativeBarkodlar.isEmpty())
                        continue;
                    aToplu.Kaydet();
                    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                                      QStringLiteral("[%1] Adlı Ürün Bulunamadı! Tanımlamak İster Misiniz").arg(u.Urunadi), mbNo))
                        continue;
                    stoklar.New();
                    TStok *e = stoklar.Entity();
                    e->SetUrunAdi(Tools::MakeTurkLettersUpperCase(u.Urunadi));
                    TStokUrunGrubu *grup = stoklar.GetAddUrunGrubu(TStokService::ItriyatGrubu, 20, 35, stIlacDisi);
                    e->SetUrunGrubu(grup);
                    e->SetStokTipi(grup->StokTipi());
                    e->SetKarOrani(grup->KarOrani());
                    e->SetReceteTipi(rtSatisiSerbest);
                    e->SetReceteHesapTipi(rhtIlac);
                    e->SetKdvOrani(f.KdvOrani);
                    e->SetIEGM(f.GeriOdemeDurumu);
                    e->SetDurum(true);
                    e->SetRReceteUyariTip(rrstipHepsi);
                    e->SetKamuIndirimi(f.KamuIndirimi * 100);
                    e->SetVademecumId(u.Id);
                    for (int i = 0; i < u.AlternativeBarkodlar.size() && i < 10; ++i)
                        TStokService::SetBarkodSlot(*e, i, u.AlternativeBarkodlar[i]);
                    stoklar.Save();
                    if (f.Fiyat > 0)
                        stoklar.AddUpdateFiyat(e, sfytSatis, QDateTime(f.FiyatTarih, QTime(0, 0)), f.Fiyat);
                }
                return f.Barkod;
            }, baglanti);
            TEczaneParametreleriService(aManager).UpdateParametre(
                [](TEczaneParametreleri &p) { p.VademecumFiyatGuncellemeTarih = QDateTime::currentDateTime(); });
        }))
        return;
    if (bos) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Güncellenecek Fiyat Bulunamadı! "));
        return;
    }
    // The worker stored a new update time in the parameters, so the copy held by the application
    // is loaded again.
    TAppManager::GetInstance().EczaneParametreleriniYukle();
    if (sifir > 0)
        Tools::MessageDialog(QStringLiteral("FİYATI 0 OLAN ÜRÜNLER !!!"),
                             QStringLiteral("FİYATI 0 OLAN %1 ADET ÜRÜN VAR. TEKRAR FİYAT GUNCELLEME YAPILMALI.").arg(sifir));
    Tools::MessageDialog(QStringLiteral("Fiyat Güncelleme"), QStringLiteral("Vademecum Fiyat Güncelleme Tamamlandı!"));
}

namespace {

// A product the pharmacy lacks, made from the service's record.
TStok *YeniUrun(TStokService &aStoklar, const QString &aAd, int aVademecumId, const QStringList &aBarkodlar)
{
    // The card is returned unsaved and belongs to aStoklar: the caller sets the remaining fields
    // its tool needs and then calls Save.
    aStoklar.New();
    TStok *e = aStoklar.Entity();
    e->SetUrunAdi(Tools::MakeTurkLettersUpperCase(aAd));
    TStokUrunGrubu *grup = aStoklar.GetAddUrunGrubu(TStokService::ItriyatGrubu, 20, 35, stIlacDisi);
    e->SetUrunGrubu(grup);
    e->SetStokTipi(grup->StokTipi());
    e->SetReceteTipi(rtSatisiSerbest);
    e->SetReceteHesapTipi(rhtIlac);
    e->SetVademecumId(aVademecumId);
    for (int i = 0; i < aBarkodlar.size() && i < 10; ++i)
        TStokService::SetBarkodSlot(*e, i, aBarkodlar[i]);
    return e;
}

} // namespace

void TVademecumAraclari::IleriFiyatGuncelle()
{
    const TArac arac{QStringLiteral("Vademecum İleri Fiyat Güncelleme Başlatılacaktır! Onaylıyor musunuz?"),
                     QStringLiteral("Vademecum İleri Fiyat Güncelleme"), QStringLiteral("Ileri Fiyatlar Alınıyor..."),
                     QStringLiteral("İleri Fiyatlar Güncelleniyor...")};
    bool bos = false;
    int sifir = 0;
    if (!Calistir(arac, [&](TVademecumService &aServis, kalmora::orm::ObjectManager &aManager, IProgress &aIlerleme) {
            const std::vector<TStokFiyatJsonDto> l = aServis.GetIleriFiyatListesi().value_or(std::vector<TStokFiyatJsonDto>());
            if (l.empty()) {
                bos = true;
                return;
            }
            auto fiyat = [&](TStokService &stoklar, TStok *aStok, const TStokFiyatJsonDto &f) {
                // Unlike FiyatGuncelle this leaves the other fields of the card alone; the id is
                // stored just when it differs, which spares a write when it is already right.
                if (aStok->VademecumId() != f.Id)
                    stoklar.SetVademecumId(aStok->Id(), f.Id);
                if (f.Fiyat > 0)
                    stoklar.AddUpdateFiyat(aStok, sfytSatis, QDateTime(f.FiyatTarih, QTime(0, 0)), f.Fiyat);
            };
            Uygula(aIlerleme, arac, l, [&](const TStokFiyatJsonDto &f) {
                kalmora::orm::ObjectManager m(aManager.GetConnection());
                TStokService stoklar(m);
                if (f.Fiyat <= 0)
                    ++sifir;
                if (TStok *s = stoklar.GetByBarkodWithFirst(f.Barkod.trimmed())) {
                    fiyat(stoklar, s, f);
                    return f.Barkod;
                }
                for (const TStokJsonDto &u : aServis.UrunArama(QString::number(f.Id), TParameterType::ptIds).value_or(std::vector<TStokJsonDto>())) {
                    QString diger;
                    for (const QString &b : u.AlternativeBarkodlar)
                        if (b != f.Barkod) {
                            diger = b;
                            break;
                        }
                    TStok *s = diger.isEmpty() ? nullptr : stoklar.GetByBarkodWithFirst(diger);
                    // Here a missing product is added without a question. It is saved before fiyat
                    // runs, because a price row refers to its card by STOK_ID.
                    if (!s) {
                        if (u.AlternativeBarkodlar.isEmpty())
                            continue;
                        s = YeniUrun(stoklar, u.Urunadi, u.Id, u.AlternativeBarkodlar);
                        s->SetKarOrani(20);
                        stoklar.Save();
                    }
                    fiyat(stoklar, s, f);
                }
                return f.Barkod;
            }, &aManager.GetConnection());
        }))
        return;
    TAppManager::GetInstance().EczaneParametreleriniYukle();
    if (bos) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Güncellenecek Fiyat Bulunamadı! "));
        return;
    }
    if (sifir > 0)
        Tools::MessageDialog(QStringLiteral("FİYATI 0 OLAN ÜRÜNLER !!!"),
                             QStringLiteral("FİYATI 0 OLAN %1 ADET ÜRÜN VAR. TEKRAR FİYAT GUNCELLEME YAPILMALI.").arg(sifir));
    Tools::MessageDialog(QStringLiteral("Fiyat Güncelleme"), QStringLiteral("Vademecum İleri Fiyat Güncelleme Tamamlandı!"));
}

void TVademecumAraclari::TumUrunleriGuncelle()
{
    const TArac arac{QStringLiteral("Vademecum Ürün Güncelleme Başlatılacaktır! Onaylıyor musunuz?"),
                     QStringLiteral("Vademecum Ürün Güncelleme"), QStringLiteral("Ürünler Alınıyor..."),
                     QStringLiteral("Ürünler Güncelleniyor...")};
    bool bos = false;
    if (!Calistir(arac, [&](TVademecumService &aServis, kalmora::orm::ObjectManager &aManager, IProgress &aIlerleme) {
            const std::vector<TUrunKartJsonDto> l = aServis.GetUrunKartlari({}).value_or(std::vector<TUrunKartJsonDto>());
            if (l.empty()) {
                bos = true;
                return;
            }
            // The single-element form of TKartParcasi::Yaz. It asks for the numbers card by card,
            // which holds because each card is saved before the next one asks.
            auto kodlar = [&](TStokService &stoklar, TStokAtcKoduService &atc, TStok *e, const TUrunKartJsonDto &k) {
                e->SetVademecumId(k.Stok.Id);
                if (!k.StokMuadilKodu.isEmpty()) {
                    int no = stoklar.GetMuadilGrupNo(k.StokMuadilKodu);
                    if (no <= 0)
                        no = stoklar.GetNewMuadilGrupNo();
                    e->SetMuadilGrupNo(no);
                    e->SetMuadilKodu(k.StokMuadilKodu);
                }
                for (const TAtcKodJsonDto &a : k.AtcIndexList)
                    if (TStokAtcKodu *kod = atc.GetAtcKodu(a.Kod, a.Aciklama)) {
                        e->SetAtcKodu(kod);
                        break;
                    }
                e->SetSgkKodu(k.SgkKodu);
            };
            kalmora::orm::Connection &baglanti = aManager.GetConnection();
            // The cards found by their main barcode in parts; the others one
            // by one, each with fresh services.
            const auto idler = BarkodIdleri<TUrunKartJsonDto>(baglanti, l, &TKartParcasi::Barkodu);
            UygulaParcali<TUrunKartJsonDto, TKartParcasi>(aIlerleme, arac, l,
                [&](size_t aBas, size_t aSon) { return std::make_unique<TKartParcasi>(baglanti, idler, l, aBas, aSon); },
                [](const TUrunKartJsonDto &k) { return k.Stok.Barkod; },
                [&](const TUrunKartJsonDto &k) {
                kalmora::orm::ObjectManager m(baglanti);
                TStokService stoklar(m);
                TStokAtcKoduService atc(m);
                TStok *s = stoklar.GetByBarkodWithFirst(k.Stok.Barkod.trimmed());
                // The main barcode has priority; the alternatives follow in their order until one
                // finds a product.
                for (qsizetype i = 0; !s && i < k.Stok.AlternativeBarkodlar.size(); ++i)
                    s = stoklar.GetByBarkodWithFirst(k.Stok.AlternativeBarkodlar[i]);
                if (s) {
                    stoklar.Load(s->Id());
                    kodlar(stoklar, atc, stoklar.Entity(), k);
                    stoklar.Save();
                } else if (!k.Stok.AlternativeBarkodlar.isEmpty()) {
                    // Reached when neither kind of barcode is known. A card without alternative
                    // barcodes is passed over, since the new card takes its barcodes from that
                    // list.
                    TStok *e = YeniUrun(stoklar, k.Stok.Urunadi, k.Stok.Id, k.Stok.AlternativeBarkodlar);
                    TStokUrunGrubu *grup = e->UrunGrubu();
                    e->SetDurum(true);
                    // The group's own rates are preferred; 35 and 20 stand in when the card has no
                    // group.
                    e->SetKarOrani(grup ? grup->KarOrani() : 35);
                    e->SetKdvOrani(grup ? grup->KdvOrani() : 20);
                    e->SetRReceteUyariTip(rrstipHepsi);
                    kodlar(stoklar, atc, e, k);
                    stoklar.Save();
                }
            }, baglanti);
            TEczaneParametreleriService(aManager).UpdateParametre(
                [](TEczaneParametreleri &p) { p.VademecumUrunGuncellemeTarih = QDateTime::currentDateTime(); });
        }))
        return;
    if (bos) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Güncellenecek Ürün Bulunamadı! "));
        return;
    }
    TAppManager::GetInstance().EczaneParametreleriniYukle();
    Tools::MessageDialog(QStringLiteral("Ürün Güncelleme"), QStringLiteral("Vademecum Ürün Güncelleme Tamamlandı!"));
}

void TVademecumAraclari::ReceteTuruEntegrasyonu()
{
    const TArac arac{QStringLiteral("Vademecum Reçete Türü Entegrasyon Başlatılacaktır! Onaylıyor musunuz?"),
                     QStringLiteral("Vademecum Reçete Türü Entegrasyon"), QStringLiteral("Reçete Türleri Alınıyor..."),
                     QStringLiteral("Reçete Türleri Güncelleniyor...")};
    bool bos = false;
    if (!Calistir(arac, [&](TVademecumService &aServis, kalmora::orm::ObjectManager &aManager, IProgress &aIlerleme) {
            const std::vector<TStokWithReceteTuruDto> l =
                aServis.GetUrunListesiWithReceteTuru({}).value_or(std::vector<TStokWithReceteTuruDto>());
            if (l.empty()) {
                bos = true;
                return;
            }
            // Only their ids, read apart: the bulk clear below gives the rows
            // new versions, so cards held from before it could not be saved.
            QList<int> antibiyotikler;
            {
                kalmora::orm::ObjectManager ayri(aManager.GetConnection());
                for (const TStok *s : TStokService(ayri).GetAntibiyotikList())
                    antibiyotikler << s->Id();
            }
            TStokService(aManager).TumRReceteUyariKaldir();
            struct TTur {
                TReceteTipi Recete;
                TRenkliReceteUyariTip Uyari;
            };
            // Type ids missing here set no colour or warning of their own. 4 gives
            // rtYesilReceteKapsaminda with rrstipYesil; 7 is not in the table but counts as a
            // medicine below; 2 is in neither and falls into ItriyatGrubu.
            const QHash<int, TTur> renkli = {{3, {rtKirmiziReceteKapsaminda, rrstipKirmizi}},
                                             {4, {rtYesilReceteKapsaminda, rrstipYesil}},
                                             {5, {rtMorReceteKapsaminda, rrstipMor}},
                                             {6, {rtTuruncuReceteKapsaminda, rrstipTuruncu}},
                                             {8, {rtReceteIleSatisiZorunlu, rrstipKontrol}},
                                             {9, {rtReceteIleSatisiZorunlu, rrstipKontrol}}};
            Uygula(aIlerleme, arac, l, [&](const TStokWithReceteTuruDto &r) {
                kalmora::orm::ObjectManager m(aManager.GetConnection());
                TStokService stoklar(m);
                TStokFirmaService firmalar(m);
                // A TitckName that is empty or holds the text "null" is passed over for Urunadi,
                // so that word does not become a product name.
                const QString ad = Tools::MakeTurkLettersUpperCase(
                    r.Stok.TitckName != QLatin1String("null") && !r.Stok.TitckName.isEmpty() ? r.Stok.TitckName : r.Stok.Urunadi);
                TStok *e = nullptr;
                if (TStok *s = stoklar.GetByBarkodWithFirst(r.Stok.Barkod.trimmed())) {
                    stoklar.Load(s->Id());
                    e = stoklar.Entity();
                } else if (!r.Stok.AlternativeBarkodlar.isEmpty()) {
                    e = YeniUrun(stoklar, ad, r.Stok.Id, r.Stok.AlternativeBarkodlar);
                    e->SetDurum(true);
                    if (!renkli.contains(r.ReceteTuruId)) {
                        e->SetReceteTipi(rtSatisiSerbest);
                        e->SetRReceteUyariTip(rrstipHepsi);
                    }
                } else {
                    return r.Stok.Barkod;
                }
                e->SetUrunAdi(ad);
                const bool ilac = renkli.contains(r.ReceteTuruId) || r.ReceteTuruId == 1 || r.ReceteTuruId == 7 || r.ReceteTuruId == 10;
                if (const auto t = renkli.find(r.ReceteTuruId); t != renkli.end()) {
                    e->SetRenkliReceteGirisUyarisi(true);
                    e->SetReceteTipi(t->Recete);
                    e->SetRReceteUyariTip(t->Uyari);
                }
                // The group decides the rates and the type copied below, so on a known card the
                // earlier values are replaced.
                TStokUrunGrubu *grup = ilac ? stoklar.GetAddUrunGrubu(QStringLiteral("BEŞERİ İLAÇ"), 10, 20, stIlac)
                                            : stoklar.GetAddUrunGrubu(TStokService::ItriyatGrubu, 20, 35, stIlacDisi);
                e->SetUrunGrubu(grup);
                e->SetKarOrani(grup->KarOrani());
                e->SetKdvOrani(grup->KdvOrani());
                e->SetStokTipi(grup->StokTipi());
                e->SetReceteHesapTipi(rhtIlac);
                // A firm id of 0 or below, or one with no local firm, leaves the card's firm as it
                // is.
                if (TStokFirma *f = r.Stok.VademecumFirmaId > 0 ? firmalar.GetFirmaByVademecumId(r.Stok.VademecumFirmaId) : nullptr)
                    e->SetFirma(f);
                stoklar.Save();
                return r.Stok.Barkod;
            }, &aManager.GetConnection(), int(antibiyotikler.size()));
            aIlerleme.SetCaption(arac.Baslik, QStringLiteral("Antibiyotikler Güncelleniyor..."));
            // The count goes on where Uygula ended: with 1000 rows the first antibiotic is step
            // 1001 of the maximum that included them through aSonraki.
            int adim = int(l.size());
            TToplu toplu(&aManager.GetConnection());
            for (int id : antibiyotikler) {
                // The return skips the update time below, and the destructor of toplu commits the
                // antibiotics already done.
                if (aIlerleme.Aborted())
                    return;
                QString barkod;
                toplu.Eleman([&] {
                    kalmora::orm::ObjectManager m(aManager.GetConnection());
                    TStokService stoklar(m);
                    stoklar.Load(id);
                    // Applied after the list, so for an antibiotic this warning replaces the one
                    // its type id set there. The card is loaded only now because the bulk clear,
                    // and perhaps the list, changed its version.
                    stoklar.Entity()->SetRenkliReceteGirisUyarisi(true);
                    stoklar.Entity()->SetRReceteUyariTip(rrstipAntibiyotik);
                    stoklar.Save();
                    barkod = stoklar.Entity()->Barkod1();
                });
                aIlerleme.Update(++adim, barkod);
            }
            // Commits before the update time is stored, so that time is not written when the last
            // batch fails.
            toplu.Kaydet();
            TEczaneParametreleriService(aManager).UpdateParametre(
                [](TEczaneParametreleri &p) { p.VademecumReceteTuruGuncellemeTarih = QDateTime::currentDateTime(); });
        }))
        return;
    if (bos) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Güncellenecek Reçete Türü Bulunamadı! "));
        return;
    }
    TAppManager::GetInstance().EczaneParametreleriniYukle();
    Tools::MessageDialog(QStringLiteral("Vademecum Reçete Türü Entegrasyon"), QStringLiteral("Reçete Türü Güncelleme Tamamlandı!"));
}
