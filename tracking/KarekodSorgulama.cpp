#include "tracking/KarekodSorgulama.h"

#include "common/ToolsDocumentKinds.h"
#include "common/ToolsGS1.h"
#include "data/Cari.h"
#include "data/CariBase.h"
#include "data/Doktor.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/Recete.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/SeriMiadService.h"

namespace KarekodSorgulama {

namespace {

// The counterparty's name as the documents show it.
QString ad(const TCariBase *aCari)
{
    if (const auto *h = dynamic_cast<const THasta *>(aCari))
        return h->Adi() + QLatin1Char(' ') + h->Soyadi();
    if (const auto *c = dynamic_cast<const TCari *>(aCari))
        return c->HesapUnvani();
    if (const auto *d = dynamic_cast<const TDoktor *>(aCari))
        return d->Adi() + QLatin1Char(' ') + d->Soyadi();
    if (const auto *k = dynamic_cast<const TKurum *>(aCari))
        return k->Adi();
    return {};
}

} // namespace

std::optional<TKarekodSorgulaDto> Ayristir(const QString &aMetin)
{
    TKarekodSorgulaDto r;
    QDate miad;
    Tools::FetchBarcode(Tools::KarekodTamponunuAyikla(aMetin), 0, r.Barkod, r.SeriNo, r.PartiNo, miad);
    if (r.Barkod.isEmpty() && r.SeriNo.isEmpty())
        return std::nullopt;
    r.MiadTarihi = QDateTime(miad, QTime(0, 0));
    return r;
}

std::unique_ptr<TITSIslemleriDto> DogrulamaIstegi(const std::vector<const TKarekodSorgulaDto *> &aSatirlar)
{
    auto d = std::make_unique<TITSIslemleriDto>(sftHepsi, QString(), QString(), true);
    for (const TKarekodSorgulaDto *s : aSatirlar)
        d->Add(std::make_unique<TSeriNoItemDto>(-1, QString(), s->Barkod, s->SeriNo, s->PartiNo, s->MiadTarihi, false,
                                                s->UrunAdi, shrtHepsi));
    return d;
}

QString DogrulamaSonucunuYaz(const TITSIslemleriDto &aIstek, const std::vector<TKarekodSorgulaDto *> &aSatirlar)
{
    if (aIstek.OperationFailed)
        return !aIstek.ExceptionMsg.isEmpty() ? aIstek.ExceptionMsg
               : !aIstek.ErrorMsg.isEmpty()   ? aIstek.ErrorMsg
                                              : QStringLiteral("İTS sorgulaması yapılamadı.");
    for (const auto &p : aIstek.SeriItems)
        for (TKarekodSorgulaDto *s : aSatirlar)
            if (s->Barkod == p->Barkod && s->SeriNo == p->SeriNo)
                s->ITSDurum = p->Aciklama;
    return {};
}

QString IslemIzahi(const TStokHareket &aHareket)
{
    const TStokFis *fis = aHareket.StokFisi();
    if (!fis)
        return aHareket.Aciklama();
    const QString no = fis->No();
    switch (fis->FisTipi()) {
    case sftAlisFaturasi: return QStringLiteral("İrs.No: ") + no + QStringLiteral(" - ") + ad(fis->Cari());
    case sftPerakendeSatis: return QStringLiteral("Per.No: ") + no + QLatin1Char(' ') + ad(fis->Cari());
    case sftReceteliSatis: {
        const auto *recete = dynamic_cast<const TRecete *>(fis);
        const THasta *hasta = recete ? recete->Hasta() : nullptr;
        return QStringLiteral("İşl.No: ") + (recete ? recete->IslemNo() : QString()) + QLatin1Char(' ')
               + (hasta ? ad(hasta) : QString());
    }
    case sftSatisIade: return QStringLiteral("Sat. İade No: ") + no + QStringLiteral("  ") + ad(fis->Cari());
    case sftTakas: return QStringLiteral("Tak.No: ") + no + QStringLiteral("  ") + ad(fis->Cari());
    case sftBorcIlac: return QStringLiteral("Bor.İl.No: ") + no + QStringLiteral("  ") + ad(fis->Cari());
    default: return aHareket.Aciklama();
    }
}

std::vector<TKarekodSorgulaDto> Hareketler(TSeriMiadService &aServis, const TSeriMiad &aSeri, const QString &aUrunAdi)
{
    std::vector<TKarekodSorgulaDto> r;
    for (const TSeriMiadHareket *h : aServis.GetHareketListBySeriId(aSeri.Id())) {
        TKarekodSorgulaDto s;
        s.Barkod = aSeri.Barkod();
        s.PartiNo = aSeri.PartiNo();
        s.MiadTarihi = aSeri.MiadTarihi();
        s.SeriNo = aSeri.SeriNo();
        s.UrunAdi = aUrunAdi;
        s.SeriMiadHareketId = h->Id();
        if (const TStokHareket *sh = h->StokHareketi()) {
            const TStokFis *fis = sh->StokFisi();
            s.StokFisId = fis ? fis->Id() : -1;
            s.StokHareketId = fis ? sh->Id() : -1;
            s.ITSDurum = h->ITSBildirim() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
            s.IslemTipi = h->HareketTipi() == shrtGiris ? QStringLiteral("Giriş") : QStringLiteral("Çıkış");
            s.FisTipi = sh->FisTipi();
            s.Islemyeri = Tools::FisTipIzah(fis ? fis->FisTipi() : sh->FisTipi(), h->HareketTipi());
            s.IslemTarihi = sh->IslemTarihi().date();
            s.IslemIzah = IslemIzahi(*sh);
        }
        r.push_back(std::move(s));
    }
    return r;
}

} // namespace KarekodSorgulama
