#include "edoc/EBelgeGonderimi.h"

#include "common/ApplicationExceptions.h"
#include "data/CariBase.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "data/ResmiFatura.h"
#include "edoc/EBelgeEntegratoru.h"
#include "edoc/EBelgeTools.h"
#include "edoc/ResmiFaturaService.h"
#include "invoice/FaturaService.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Held by one workstation at a time for one invoice, for as long as its send lasts.
class TFaturaKilidi {
public:
    TFaturaKilidi(kalmora::orm::Connection &aBaglanti, int aId) : FBaglanti(aBaglanti), FId(aId)
    {
        QSqlQuery q = FBaglanti.Select(QStringLiteral("SELECT pg_try_advisory_lock(hashtext('RESMI_FATURA_EBELGE'), $1)"),
                                       {aId});
        FAlindi = q.next() && q.value(0).toBool();
    }
    ~TFaturaKilidi()
    {
        if (FAlindi)
            FBaglanti.Select(QStringLiteral("SELECT pg_advisory_unlock(hashtext('RESMI_FATURA_EBELGE'), $1)"), {FId});
    }
    bool Alindi() const { return FAlindi; }

private:
    kalmora::orm::Connection &FBaglanti;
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

} // namespace

QString TEBelgeGonderimi::TarihKurali(const QDateTime &aTarih, const QDate &aBugun, bool aSeriNoTakibi)
{
    if (aSeriNoTakibi || std::abs(aTarih.date().daysTo(aBugun)) <= 7)
        return {};
    return QStringLiteral("7 gün öncesine kadar kesilen faturalar gönderilebilir. \r\nDaha eski tarihli fatura "
                          "göndermek istiyorsanız;\r\n\r\nProgram Ayarları -> E-Belge Parametreleri -> [Fatura Tipine "
                          "Göre Seri Numarası Takibi] alanlarını doldurmalısınız.");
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
        if (s.FaturaTipi == ebftIade) {
            mesaj(QStringLiteral("Uyarı"), QStringLiteral("%1 numaralı alış iade faturası bu ekrandan gönderilemez.").arg(s.FisNo));
            continue;
        }
        QString numara;
        try {
            kalmora::orm::ObjectManager manager(aBaglanti);
            TResmiFaturaService servis(manager);
            servis.SetProgramParametreleri(aParametreler);
            servis.SetEczaneParametreleri(aEczane);
            TFaturaService faturaServisi(manager);
            const TFaturaKilidi kilit(aBaglanti, s.Id);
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
            numara = EBelgeTools::FaturaNumarasiAyir(servis, faturaServisi, *aParametreler, aBugun, *f, s.FaturaTipi);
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
            const QString dosya = aKlasor + numara + QStringLiteral(".xml");
            const QString alias = f->Cari() ? f->Cari()->EFaturaAlias() : QString();
            const TInvoiceResultDto r = aEArsiv ? aEntegrator.EArsivGonder(dosya, f->EBelgeUUID())
                                                : aEntegrator.EFaturaGonder(dosya, numara, alias, f->EBelgeUUID());
            if (!r.Basarili()) {
                mesaj(QStringLiteral("Error"), r.ResultDescription);
                Sil(aKlasor, numara);
                continue;
            }
            QString son = numara;
            if (!r.FaturaNo.trimmed().isEmpty()) {
                son = DonenNumara(r.FaturaNo);
                if (son.isEmpty()) {
                    mesaj(QStringLiteral("Uyarı"),
                          QStringLiteral("Entegratörün bildirdiği fatura numarası (%1) geçersiz; fatura %2 numarasıyla "
                                         "gönderildi olarak kaydedildi.")
                              .arg(r.FaturaNo, numara));
                    son = numara;
                }
            }
            servis.EBelgeGonderildiKaydet(*f, son, r.UUID);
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
