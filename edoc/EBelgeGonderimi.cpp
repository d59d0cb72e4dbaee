#include "edoc/EBelgeGonderimi.h"

#include "common/ApplicationExceptions.h"
#include "data/CariBase.h"
#include "data/Fatura.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "data/ResmiFatura.h"
#include "edoc/EBelgeEntegratoru.h"
#include "edoc/EBelgeTools.h"
#include "data/EBelgeNumaraKaydi.h"
#include "edoc/ResmiFaturaService.h"
#include "invoice/FaturaService.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Held by one workstation at a time for one document, for as long as its
// send lasts. Keyed by the document's table: an issued invoice and a
// purchase return of the same id are two documents.
class TBelgeKilidi {
public:
    TBelgeKilidi(kalmora::orm::Connection &aBaglanti, const QString &aAnahtar, int aId)
        : FBaglanti(aBaglanti), FAnahtar(aAnahtar), FId(aId)
    {
        QSqlQuery q = FBaglanti.Select(QStringLiteral("SELECT pg_try_advisory_lock(hashtext($1), $2)"), {FAnahtar, aId});
        FAlindi = q.next() && q.value(0).toBool();
    }
    ~TBelgeKilidi()
    {
        if (FAlindi)
            FBaglanti.Select(QStringLiteral("SELECT pg_advisory_unlock(hashtext($1), $2)"), {FAnahtar, FId});
    }
    bool Alindi() const { return FAlindi; }

private:
    kalmora::orm::Connection &FBaglanti;
    QString FAnahtar;
    int FId;
    bool FAlindi = false;
};

void Sil(const QString &aKlasor, const QString &aNumara)
{
    if (aNumara.isEmpty())
        return;
    for (const char *uzanti : {".xml", ".xslt"})
        QFile::remove(aKlasor + aNumara + QLatin1String(uzanti));
}

using TMesaj = std::function<void(const QString &, const QString &)>;

TInvoiceResultDto EntegratoreGonder(IEBelgeEntegratoru &aEntegrator, bool aEArsiv, const QString &aKlasor,
                                    const QString &aNumara, const TCariBase *aCari, const QString &aUUID)
{
    const QString dosya = aKlasor + aNumara + QStringLiteral(".xml");
    const QString alias = aCari ? aCari->EFaturaAlias() : QString();
    return aEArsiv ? aEntegrator.EArsivGonder(dosya, aUUID) : aEntegrator.EFaturaGonder(dosya, aNumara, alias, aUUID);
}

// The number the document is stored under: the integrator's when it gave a
// valid one, else the reserved one (with a message when it gave a bad one).
QString SonNumara(const TInvoiceResultDto &r, const QString &aNumara, const TMesaj &aMesaj)
{
    if (r.FaturaNo.trimmed().isEmpty())
        return aNumara;
    const QString son = TEBelgeGonderimi::DonenNumara(r.FaturaNo);
    if (!son.isEmpty())
        return son;
    aMesaj(QStringLiteral("Uyarı"),
           QStringLiteral("Entegratörün bildirdiği fatura numarası (%1) geçersiz; fatura %2 numarasıyla "
                          "gönderildi olarak kaydedildi.")
               .arg(r.FaturaNo, aNumara));
    return aNumara;
}

enum class TEntegratorde { Yok, Kaydedildi, Bilinmiyor };

// The document may be at the integrator already (a send that ended without
// an answer, or one the integrator calls a duplicate): asked, and stored as
// sent through aKaydet when the integrator holds it. aIlanEtti: the
// integrator's own answer said it holds this UUID, so a question it cannot
// answer still counts (the marked number never moved since it went out).
TEntegratorde EntegratordeAra(kalmora::orm::Connection &aBaglanti, IEBelgeEntegratoru &aEntegrator,
                              const QString &aTablo, int aId, const QString &aUUID, bool aEArsiv,
                              const QString &aFisNo, const QString &aNumara, bool aIlanEtti,
                              const std::function<void(const QString &)> &aKaydet, const TMesaj &aMesaj)
{
    TEBelgeNumaraKaydi::TEntegratordekiBelge b;
    try {
        b = aEntegrator.GidenBelgeBul(aUUID, aEArsiv);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        if (!aIlanEtti || aNumara.isEmpty()) {
            aMesaj(QStringLiteral("Uyarı"),
                   QStringLiteral("%1 numaralı faturanın entegratördeki durumu öğrenilemedi; fatura gönderilmedi, "
                                  "numarası korunuyor.\r\n%2")
                       .arg(aFisNo, e.Message()));
            return TEntegratorde::Bilinmiyor;
        }
        b.Var = true;
    }
    if (!b.Var && aIlanEtti) {
        // The two answers disagree: nothing is decided, the number stays marked.
        aMesaj(QStringLiteral("Uyarı"),
               QStringLiteral("Entegratör %1 numaralı faturanın kayıtlı olduğunu bildirdi, fakat durum sorgusunda "
                              "bulamadı; fatura gönderilmedi, numarası korunuyor.")
                   .arg(aFisNo));
        return TEntegratorde::Bilinmiyor;
    }
    if (!b.Var) {
        TEBelgeNumaraKaydi::EntegratordeYok(aBaglanti, aTablo, aId);
        return TEntegratorde::Yok;
    }
    TInvoiceResultDto r;
    r.FaturaNo = b.Numara;
    const QString numara = SonNumara(r, aNumara, aMesaj);
    aKaydet(numara);
    aMesaj(QStringLiteral("Uyarı"),
           QStringLiteral("%1 numaralı fatura entegratörde %2 numarasıyla kayıtlı; gönderildi olarak kaydedildi.")
               .arg(aFisNo, numara));
    return TEntegratorde::Kaydedildi;
}

// What an issued invoice and a purchase return do differently in a send:
// their services, lock, table, entity and number series. The sequence
// itself is BelgeyiGonder's.
class TGonderilecekBelge {
public:
    virtual ~TGonderilecekBelge() = default;
    virtual QString Kilit() const = 0;
    virtual QString Tablo() const = 0;
    // Read again and loaded; false when it was sent or cancelled by another
    // workstation since the list was read.
    virtual bool Oku(int aId) = 0;
    virtual QString UUID() const = 0;
    virtual const TCariBase *Cari() const = 0;
    virtual TEBelgeTipi Tip() const = 0;
    // The number, marked at the integrator in its reservation: the document
    // goes out next. aOncedenEntegratorde: it was marked already (unchanged).
    virtual QString NumaraAyir(const QDate &aBugun, TEBelgeSiraBellegi &aBellek, bool &aOncedenEntegratorde) = 0;
    virtual TValidateUblDto Kontrol() = 0;
    virtual void UblYaz(const QString &aKlasor, const QString &aNumara) = 0;
    virtual void Kaydet(const QString &aNumara, const QString &aUUID) = 0;
};

class TResmiFaturaBelgesi final : public TGonderilecekBelge {
public:
    TResmiFaturaBelgesi(kalmora::orm::Connection &aBaglanti,
                        const std::shared_ptr<const TProgramParametreleri> &aParametreler,
                        const std::shared_ptr<const TEczaneParametreleri> &aEczane, TEBelgeFaturaTipi aFaturaTipi)
        : FManager(aBaglanti), FServis(FManager), FFaturaServisi(FManager), FParametreler(aParametreler),
          FFaturaTipi(aFaturaTipi)
    {
        FServis.SetProgramParametreleri(aParametreler);
        FServis.SetEczaneParametreleri(aEczane);
    }
    QString Kilit() const override { return TEBelgeGonderimi::ResmiFaturaKilidi; }
    QString Tablo() const override { return TEBelgeNumaraKaydi::ResmiFaturaTablosu; }
    bool Oku(int aId) override
    {
        const TResmiFatura *f = FServis.GetByIdRefreshed(aId);
        if (!f || f->EBelgeGonderildi() || f->IsIptal())
            return false;
        FServis.Load(aId);
        FFatura = FServis.Entity();
        return true;
    }
    QString UUID() const override { return FFatura->EBelgeUUID(); }
    const TCariBase *Cari() const override { return FFatura->Cari(); }
    TEBelgeTipi Tip() const override { return FFatura->EBelgeTipi(); }
    QString NumaraAyir(const QDate &aBugun, TEBelgeSiraBellegi &aBellek, bool &aOncedenEntegratorde) override
    {
        return EBelgeTools::FaturaNumarasiAyir(FServis, FFaturaServisi, *FParametreler, aBugun, *FFatura, FFaturaTipi,
                                               &aBellek, &aOncedenEntegratorde);
    }
    TValidateUblDto Kontrol() override { return FServis.ValidateUbl(&FAlici); }
    void UblYaz(const QString &aKlasor, const QString &aNumara) override
    {
        FServis.UblCreate(aKlasor, aNumara, FAlici ? &*FAlici : nullptr);
    }
    void Kaydet(const QString &aNumara, const QString &aUUID) override
    {
        FServis.EBelgeGonderildiKaydet(*FFatura, aNumara, aUUID);
    }

private:
    kalmora::orm::ObjectManager FManager;
    TResmiFaturaService FServis;
    TFaturaService FFaturaServisi;
    std::shared_ptr<const TProgramParametreleri> FParametreler;
    TEBelgeFaturaTipi FFaturaTipi;
    TResmiFatura *FFatura = nullptr;
    std::optional<TUblAliciDto> FAlici; // read by the checks, used for the document
};

// A purchase return: numbered from its return series, saved as sent with
// the list's amount switch (else its own).
class TIadeFaturasiBelgesi final : public TGonderilecekBelge {
public:
    TIadeFaturasiBelgesi(kalmora::orm::Connection &aBaglanti,
                         const std::shared_ptr<const TProgramParametreleri> &aParametreler,
                         const std::shared_ptr<const TEczaneParametreleri> &aEczane, bool aEArsiv,
                         std::optional<bool> aTutarMudahaleEdilsin)
        : FManager(aBaglanti), FServis(FManager), FFaturaServisi(FManager), FParametreler(aParametreler),
          FTip(aEArsiv ? ebtEArsiv : ebtEFatura), FListedekiTutar(aTutarMudahaleEdilsin)
    {
        FServis.SetProgramParametreleri(aParametreler);
        FServis.SetEczaneParametreleri(aEczane);
        FFaturaServisi.SetProgramParametreleri(aParametreler);
        FFaturaServisi.SetEczaneParametreleri(aEczane);
    }
    QString Kilit() const override { return TEBelgeGonderimi::IadeFaturaKilidi; }
    QString Tablo() const override { return TEBelgeNumaraKaydi::FaturaTablosu; }
    bool Oku(int aId) override
    {
        const TFatura *f = FFaturaServisi.GetByIdRefreshed(aId);
        if (!f || f->FisTipi() != sftAlisIadeFaturasi || f->EBelgeGonderildi() || f->IsIptal())
            return false;
        FFaturaServisi.Load(aId);
        FFatura = FFaturaServisi.Entity();
        FTutar = FListedekiTutar.value_or(FFatura->TutarMudahaleEdilsin());
        return true;
    }
    QString UUID() const override { return FFatura->EBelgeUUID(); }
    const TCariBase *Cari() const override { return FFatura->Cari(); }
    TEBelgeTipi Tip() const override { return FTip; }
    QString NumaraAyir(const QDate &aBugun, TEBelgeSiraBellegi &, bool &aOncedenEntegratorde) override
    {
        return EBelgeTools::IadeNumarasiAyir(FServis, FFaturaServisi, *FParametreler, aBugun, *FFatura, FTip,
                                             &aOncedenEntegratorde);
    }
    TValidateUblDto Kontrol() override { return FFaturaServisi.ValidateUbl(); }
    void UblYaz(const QString &aKlasor, const QString &aNumara) override { FFaturaServisi.UblCreate(aKlasor, aNumara); }
    void Kaydet(const QString &aNumara, const QString &aUUID) override
    {
        FFaturaServisi.EBelgeGonderildiKaydet(aNumara, aUUID, FTutar);
    }

private:
    kalmora::orm::ObjectManager FManager;
    TResmiFaturaService FServis;
    TFaturaService FFaturaServisi;
    std::shared_ptr<const TProgramParametreleri> FParametreler;
    TEBelgeTipi FTip;
    std::optional<bool> FListedekiTutar;
    bool FTutar = false;
    TFatura *FFatura = nullptr;
};

// One document: locked for this workstation, read again, checked,
// numbered with its number marked at the integrator in the same statement,
// asked for at the integrator when an earlier send ended unanswered,
// written, sent and stored as sent. A document refused by the checks takes
// no number. aNumara gets the reserved number (the caller removes its
// files). True when it went out and was stored.
bool BelgeyiGonder(kalmora::orm::Connection &aBaglanti, IEBelgeEntegratoru &aEntegrator, TGonderilecekBelge &aBelge,
                   bool aEArsiv, const TEBelgeGonderimSatiri &s, const QString &aKlasor, const QDate &aBugun,
                   QString &aNumara, TEBelgeSiraBellegi &aBellek, const TMesaj &aMesaj)
{
    const TBelgeKilidi kilit(aBaglanti, aBelge.Kilit(), s.Id);
    if (!kilit.Alindi()) {
        aMesaj(QStringLiteral("Uyarı"), QStringLiteral("%1 numaralı fatura başka bir bilgisayardan gönderiliyor.").arg(s.FisNo));
        return false;
    }
    if (!aBelge.Oku(s.Id))
        return false;
    const QString tablo = aBelge.Tablo();
    // The UUID is read when used: the number's reservation may give one.
    const auto kaydet = [&](const QString &aNo) {
        aBelge.Kaydet(aNo, aBelge.UUID());
        aBellek.Kaydedildi(aNo, aBelge.Tip());
    };
    const TValidateUblDto kontrol = aBelge.Kontrol();
    if (!kontrol.Success) {
        aMesaj(QStringLiteral("Şematron Uyarısı"), kontrol.Messages);
        return false;
    }
    bool oncedenEntegratorde = false;
    aNumara = aBelge.NumaraAyir(aBugun, aBellek, oncedenEntegratorde);
    if (!aNumara.isEmpty() && oncedenEntegratorde) {
        // An earlier send that ended unanswered: the integrator is asked
        // first; when it does not hold the document, the mark it lost is
        // set again with the number that goes out now.
        const TEntegratorde d = EntegratordeAra(aBaglanti, aEntegrator, tablo, s.Id, aBelge.UUID(), aEArsiv, s.FisNo,
                                                aNumara, false, kaydet, aMesaj);
        if (d != TEntegratorde::Yok) {
            aNumara.clear();
            return d == TEntegratorde::Kaydedildi;
        }
        aNumara = aBelge.NumaraAyir(aBugun, aBellek, oncedenEntegratorde);
    }
    if (aNumara.isEmpty()) {
        aMesaj(QStringLiteral("Uyarı"), QStringLiteral("%1 numaralı faturaya e-belge numarası verilemedi.").arg(s.FisNo));
        return false;
    }
    aBelge.UblYaz(aKlasor, aNumara);
    const TInvoiceResultDto r = EntegratoreGonder(aEntegrator, aEArsiv, aKlasor, aNumara, aBelge.Cari(), aBelge.UUID());
    if (!r.Basarili()) {
        if (ZatenKayitliMi(r.ResultDescription))
            return EntegratordeAra(aBaglanti, aEntegrator, tablo, s.Id, aBelge.UUID(), aEArsiv, s.FisNo, aNumara, true,
                                   kaydet, aMesaj)
                == TEntegratorde::Kaydedildi;
        aMesaj(QStringLiteral("Error"), r.ResultDescription);
        return false;
    }
    const QString son = SonNumara(r, aNumara, aMesaj);
    aBelge.Kaydet(son, r.UUID);
    aBellek.Kaydedildi(son, aBelge.Tip());
    return true;
}

} // namespace

QString TEBelgeGonderimi::TarihKurali(const QDateTime &aTarih, const QDate &aBugun, bool aSeriNoTakibi)
{
    if (aSeriNoTakibi || std::abs(aTarih.date().daysTo(aBugun)) <= 7)
        return {};
    return QStringLiteral("7 gün öncesine kadar kesilen faturalar gönderilebilir. \r\nDaha eski tarihli fatura "
                          "göndermek istiyorsanız;\r\n\r\nProgram Ayarları -> E-Belge Parametreleri -> [Fatura Tipine "
                          "Göre Seri Numarası Takibi] alanlarını doldurmalısınız.");
}

void TEBelgeGonderimi::SilinmedenOnce(TResmiFaturaService &aServis, TResmiFatura &aFatura)
{
    if (aFatura.Id() <= 0 || aFatura.EBelgeGonderildi())
        return;
    kalmora::orm::Connection &c = aServis.ObjectManager().GetConnection();
    const QString tablo = TEBelgeNumaraKaydi::ResmiFaturaTablosu;
    const TEBelgeNumaraKaydi::TEntegratordekiBelge b =
        TEBelgeNumaraKaydi::EntegratoreSor(c, tablo, aFatura.Id(), aFatura.EBelgeUUID(), aFatura.EBelgeTipi());
    if (!b.Var)
        return;
    QString numara = DonenNumara(b.Numara);
    if (numara.isEmpty())
        numara = TEBelgeNumaraKaydi::Ayrilan(c, tablo, aFatura.Id());
    aServis.EBelgeGonderildiKaydet(aFatura, numara, aFatura.EBelgeUUID());
    throw Exception(QStringLiteral("Fatura entegratörde %1 numarasıyla kayıtlı; gönderildi olarak kaydedildi ve "
                                   "silinmedi.")
                        .arg(numara));
}

QString TEBelgeGonderimi::DonenNumara(const QString &aDonen)
{
    static const QRegularExpression bicim(QStringLiteral("^[A-Z0-9]{3}20[0-9]{2}[0-9]{9}$"));
    const QString n = aDonen.trimmed();
    return bicim.match(n).hasMatch() ? n : QString();
}

TEBelgeGonderimSonucu TEBelgeGonderimi::Gonder(kalmora::orm::Connection &aBaglanti, IEBelgeEntegratoru &aEntegrator,
                                               std::shared_ptr<const TProgramParametreleri> aParametreler,
                                               std::shared_ptr<const TEczaneParametreleri> aEczane, bool aEArsiv,
                                               const QList<TEBelgeGonderimSatiri> &aSatirlar, const QString &aKlasor,
                                               const QDate &aBugun,
                                               const std::function<void(int, const QString &)> &aAdim,
                                               const std::function<bool()> &aDur,
                                               const std::function<void(const QString &, const QString &)> &aMesaj)
{
    TEBelgeGonderimSonucu sonuc;
    auto mesaj = [&](const QString &aBaslik, const QString &aMetin) {
        sonuc.Mesajlar << aBaslik + u'|' + aMetin;
        if (aMesaj)
            aMesaj(aBaslik, aMetin);
    };
    // The document tables are read once per series for the whole run.
    TEBelgeSiraBellegi bellek;
    for (int i = 0; i < aSatirlar.size(); ++i) {
        if (aDur && aDur()) {
            sonuc.Durduruldu = true;
            break;
        }
        const TEBelgeGonderimSatiri &s = aSatirlar.at(i);
        if (aAdim)
            aAdim(i, QStringLiteral("Fiş No : ") + s.FisNo);
        if (const QString kural = TarihKurali(s.Tarih, aBugun, aParametreler->FaturaNosunaGoreSeriNoTakibi);
            !kural.isEmpty()) {
            mesaj(QStringLiteral("Uyarı"), kural);
            continue;
        }
        QString numara;
        try {
            std::unique_ptr<TGonderilecekBelge> belge;
            if (s.FaturaTipi == ebftIade)
                belge = std::make_unique<TIadeFaturasiBelgesi>(aBaglanti, aParametreler, aEczane, aEArsiv,
                                                               s.TutarMudahaleEdilsin);
            else
                belge = std::make_unique<TResmiFaturaBelgesi>(aBaglanti, aParametreler, aEczane, s.FaturaTipi);
            if (BelgeyiGonder(aBaglanti, aEntegrator, *belge, aEArsiv, s, aKlasor, aBugun, numara, bellek, mesaj))
                ++sonuc.Gonderilen;
        } catch (const EAbort &) {
            Sil(aKlasor, numara);
            sonuc.Durduruldu = true;
            break;
        } catch (const Exception &e) {
            mesaj(QStringLiteral("Error"), e.Message());
        }
        Sil(aKlasor, numara);
    }
    return sonuc;
}
