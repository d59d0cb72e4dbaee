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

// A purchase return: locked under its own key, read again, numbered from
// its return series in the register, checked, written, sent and saved
// again as sent with the amount switch. aNumara gets the reserved number
// (the caller removes its files). True when it went out and was stored.
bool IadeyiGonder(kalmora::orm::Connection &aBaglanti, IEBelgeEntegratoru &aEntegrator,
                  const std::shared_ptr<const TProgramParametreleri> &aParametreler,
                  const std::shared_ptr<const TEczaneParametreleri> &aEczane, bool aEArsiv,
                  const TEBelgeGonderimSatiri &s, const QString &aKlasor, const QDate &aBugun, QString &aNumara,
                  TEBelgeSiraBellegi &aBellek, const TMesaj &aMesaj)
{
    kalmora::orm::ObjectManager manager(aBaglanti);
    TResmiFaturaService servis(manager);
    servis.SetProgramParametreleri(aParametreler);
    servis.SetEczaneParametreleri(aEczane);
    TFaturaService faturaServisi(manager);
    faturaServisi.SetProgramParametreleri(aParametreler);
    faturaServisi.SetEczaneParametreleri(aEczane);
    const TBelgeKilidi kilit(aBaglanti, TEBelgeGonderimi::IadeFaturaKilidi, s.Id);
    if (!kilit.Alindi()) {
        aMesaj(QStringLiteral("Uyarı"), QStringLiteral("%1 numaralı fatura başka bir bilgisayardan gönderiliyor.").arg(s.FisNo));
        return false;
    }
    TFatura *f = faturaServisi.GetByIdRefreshed(s.Id);
    // Sent or cancelled by another workstation since the list was read.
    if (!f || f->FisTipi() != sftAlisIadeFaturasi || f->EBelgeGonderildi() || f->IsIptal())
        return false;
    faturaServisi.Load(s.Id);
    f = faturaServisi.Entity();
    const QString tablo = TEBelgeNumaraKaydi::FaturaTablosu;
    const bool tutar = s.TutarMudahaleEdilsin.value_or(f->TutarMudahaleEdilsin());
    const TEBelgeTipi tip = aEArsiv ? ebtEArsiv : ebtEFatura;
    const auto kaydet = [&](const QString &aNo) {
        faturaServisi.EBelgeGonderildiKaydet(aNo, f->EBelgeUUID(), tutar);
        aBellek.Kaydedildi(aNo, tip);
    };
    // An earlier send that ended unanswered: the integrator is asked first.
    if (TEBelgeNumaraKaydi::EntegratordeMi(aBaglanti, tablo, s.Id)) {
        const TEntegratorde d = EntegratordeAra(aBaglanti, aEntegrator, tablo, s.Id, f->EBelgeUUID(), aEArsiv, s.FisNo,
                                                TEBelgeNumaraKaydi::Ayrilan(aBaglanti, tablo, s.Id), false, kaydet, aMesaj);
        if (d != TEntegratorde::Yok)
            return d == TEntegratorde::Kaydedildi;
    }
    aNumara = EBelgeTools::IadeNumarasiAyir(servis, faturaServisi, *aParametreler, aBugun, *f, tip);
    if (aNumara.isEmpty()) {
        aMesaj(QStringLiteral("Uyarı"), QStringLiteral("%1 numaralı faturaya e-belge numarası verilemedi.").arg(s.FisNo));
        return false;
    }
    const TValidateUblDto kontrol = faturaServisi.ValidateUbl();
    if (!kontrol.Success) {
        aMesaj(QStringLiteral("Şematron Uyarısı"), kontrol.Messages);
        return false;
    }
    faturaServisi.UblCreate(aKlasor, aNumara);
    TEBelgeNumaraKaydi::EntegratoreVerildi(aBaglanti, tablo, s.Id);
    const TInvoiceResultDto r = EntegratoreGonder(aEntegrator, aEArsiv, aKlasor, aNumara, f->Cari(), f->EBelgeUUID());
    if (!r.Basarili()) {
        if (ZatenKayitliMi(r.ResultDescription))
            return EntegratordeAra(aBaglanti, aEntegrator, tablo, s.Id, f->EBelgeUUID(), aEArsiv, s.FisNo, aNumara, true,
                                   kaydet, aMesaj)
                == TEntegratorde::Kaydedildi;
        aMesaj(QStringLiteral("Error"), r.ResultDescription);
        return false;
    }
    const QString son = SonNumara(r, aNumara, aMesaj);
    faturaServisi.EBelgeGonderildiKaydet(son, r.UUID, tutar);
    aBellek.Kaydedildi(son, tip);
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
            if (s.FaturaTipi == ebftIade) {
                if (IadeyiGonder(aBaglanti, aEntegrator, aParametreler, aEczane, aEArsiv, s, aKlasor, aBugun, numara, bellek,
                                 mesaj))
                    ++sonuc.Gonderilen;
                Sil(aKlasor, numara);
                continue;
            }
            kalmora::orm::ObjectManager manager(aBaglanti);
            TResmiFaturaService servis(manager);
            servis.SetProgramParametreleri(aParametreler);
            servis.SetEczaneParametreleri(aEczane);
            TFaturaService faturaServisi(manager);
            const TBelgeKilidi kilit(aBaglanti, TEBelgeGonderimi::ResmiFaturaKilidi, s.Id);
            if (!kilit.Alindi()) {
                mesaj(QStringLiteral("Uyarı"), QStringLiteral("%1 numaralı fatura başka bir bilgisayardan gönderiliyor.").arg(s.FisNo));
                continue;
            }
            TResmiFatura *f = servis.GetByIdRefreshed(s.Id);
            // Sent or cancelled by another workstation since the list was read.
            if (!f || f->EBelgeGonderildi() || f->IsIptal())
                continue;
            servis.Load(s.Id);
            f = servis.Entity();
            const QString tablo = TEBelgeNumaraKaydi::ResmiFaturaTablosu;
            const auto kaydet = [&](const QString &aNo) {
                servis.EBelgeGonderildiKaydet(*f, aNo, f->EBelgeUUID());
                bellek.Kaydedildi(aNo, f->EBelgeTipi());
            };
            // An earlier send that ended unanswered: the integrator is asked first.
            if (TEBelgeNumaraKaydi::EntegratordeMi(aBaglanti, tablo, s.Id)) {
                const TEntegratorde d = EntegratordeAra(aBaglanti, aEntegrator, tablo, s.Id, f->EBelgeUUID(), aEArsiv,
                                                        s.FisNo, TEBelgeNumaraKaydi::Ayrilan(aBaglanti, tablo, s.Id),
                                                        false, kaydet, mesaj);
                if (d == TEntegratorde::Kaydedildi)
                    ++sonuc.Gonderilen;
                if (d != TEntegratorde::Yok)
                    continue;
            }
            numara = EBelgeTools::FaturaNumarasiAyir(servis, faturaServisi, *aParametreler, aBugun, *f, s.FaturaTipi,
                                                     &bellek);
            if (numara.isEmpty()) {
                mesaj(QStringLiteral("Uyarı"), QStringLiteral("%1 numaralı faturaya e-belge numarası verilemedi.").arg(s.FisNo));
                continue;
            }
            const TValidateUblDto kontrol = servis.ValidateUbl();
            if (!kontrol.Success) {
                mesaj(QStringLiteral("Şematron Uyarısı"), kontrol.Messages);
                Sil(aKlasor, numara);
                continue;
            }
            servis.UblCreate(aKlasor, numara);
            TEBelgeNumaraKaydi::EntegratoreVerildi(aBaglanti, tablo, s.Id);
            const TInvoiceResultDto r = EntegratoreGonder(aEntegrator, aEArsiv, aKlasor, numara, f->Cari(), f->EBelgeUUID());
            if (!r.Basarili()) {
                if (ZatenKayitliMi(r.ResultDescription)) {
                    if (EntegratordeAra(aBaglanti, aEntegrator, tablo, s.Id, f->EBelgeUUID(), aEArsiv, s.FisNo, numara,
                                        true, kaydet, mesaj)
                        == TEntegratorde::Kaydedildi)
                        ++sonuc.Gonderilen;
                    Sil(aKlasor, numara);
                    continue;
                }
                mesaj(QStringLiteral("Error"), r.ResultDescription);
                Sil(aKlasor, numara);
                continue;
            }
            const QString son = SonNumara(r, numara, mesaj);
            servis.EBelgeGonderildiKaydet(*f, son, r.UUID);
            bellek.Kaydedildi(son, f->EBelgeTipi());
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
