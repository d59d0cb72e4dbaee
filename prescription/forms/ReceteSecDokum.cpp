// The prescription list's print-outs (calculated summary, back print, the
// data-matrix lists) and its billing commands.

#include "prescription/forms/FReceteSec.h"

#include "common/ToolsDates.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "data/AppManager.h"
#include "data/Doktor.h"
#include "data/GrupBase.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/RaporTasarim.h"
#include "data/Recete.h"
#include "data/ResmiFatura.h"
#include "data/ResmiFaturaBaseService.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "db/SeriBilgileriRaporu.h"
#include "prescription/ReceteDokum.h"
#include "prescription/ReceteDokumVeriSetleri.h"
#include "prescription/ReceteService.h"
#include "db/RaporTasarimService.h"
#include "stock/forms/PencereAraclari.h"
#include "ui/FRepoKart.h"
#include "ui/FormResult.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/ToolsControls.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

#include <cmath>

namespace {

using TVeriSeti = TRaporVeriSetiYapici;
using ReceteDokumVeriSetleri::Degerler;
using ReceteDokumVeriSetleri::UstBilgiler;

TRDOK_UstBilgilerDto EczaneBilgileri()
{
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    return p ? RecDokumTools::UstBilgiGetir(*p, nullptr) : TRDOK_UstBilgilerDto{};
}

QString Karekod(const QString &aBarkod, const QString &aSeriNo, const QString &aPartiNo, const QDate &aMiad)
{
    return Tools::KarekodOlustur(aBarkod, aSeriNo, aPartiNo, Tools::DateToStrKarekodFormat(aMiad), QStringLiteral("-"));
}


} // namespace

void TFReceteSec::Onizle(const QString &aBolum, const QString &aTasarim, const QList<TRaporVeriSeti> &aVeriSetleri,
                         const TFormParameters &aEk)
{
    TFormParameters p{{QStringLiteral("RaporBolumAdi"), aBolum}, {QStringLiteral("RaporTasarimAdi"), aTasarim}};
    p << aEk;
    PencereAraclari::RaporOnizle(nullptr, aVeriSetleri, p);
}

void TFReceteSec::TasarimMenusu(QMenu *aMenu, const QString &aBolum, bool aIlkF10)
{
    aMenu->clear();
    TRaporTasarimService tasarimlar;
    bool ilk = true;
    for (TRaporTasarim *t : tasarimlar.GetAllByAdi(aBolum)) {
        const QString ad = t->Adi();
        QAction *a = aMenu->addAction(ad);
        a->setData(t->Id());
        // F10 belongs to the window (the default back print); the first entry only shows it.
        if (aIlkF10 && ilk)
            a->setText(ad + QStringLiteral("\tF10"));
        ilk = false;
        const bool arka = aBolum == QLatin1String("TRecete.ReceteArkasiDokum");
        connect(a, &QAction::triggered, this, [this, ad, arka] {
            RunAction([this, ad, arka] {
                if (arka)
                    ReceteArkasiYazdir(ad);
                else
                    HesapliReceteDokumuYazdir(ad);
            });
        });
    }
}

bool TFReceteSec::AktarilmamisReceteKontrol()
{
    bool aktarilmis = false, aktarilmamis = false, sonuc = false;
    IsaretlileriGez([&](int aRow) {
        (Alan(aRow, QStringLiteral("SgkRecetesi")).toBool() ? aktarilmis : aktarilmamis) = true;
        if (aktarilmis && aktarilmamis) {
            Tools::MessageDialog(QString(), QStringLiteral("İşaretli reçeteler arasında MEDULA Sisteminden AKTARILMAMIŞ reçeteler "
                                                           "mevcuttur!\r\nAktarılmamış reçeteler hesaplı reçete dökümüne "
                                                           "yansımayacaktır!"));
            sonuc = true;
            return false;
        }
        return true;
    });
    return sonuc;
}

bool TFReceteSec::CetasReceteVarMi()
{
    bool var = false;
    IsaretlileriGez([&](int aRow) {
        var = Alan(aRow, QStringLiteral("CetasRecetesi")).toBool();
        return !var;
    });
    return var;
}

QList<int> TFReceteSec::DahilReceteler(bool aSadeceAktarilmis)
{
    QList<int> r;
    for (int row : BrowseGridModel()->MarkedRows())
        if (!aSadeceAktarilmis || Alan(row, QStringLiteral("SgkRecetesi")).toBool())
            r << Alan(row, QStringLiteral("ID")).toInt();
    return r;
}

bool TFReceteSec::SgkKurumuVeEFatura() const
{
    const TProgramParametreleri *pp = TAppManager::GetInstance().ProgramParametreleri();
    auto *kurum = cbxSecimTipi->currentIndex() == 0 ? dynamic_cast<TKurum *>(sbeKurum->CurrentItemObject()) : nullptr;
    return kurum && Tools::isSgkKurum(kurum->GLNNo()) && pp && int(pp->EFaturaKullanimTipi) != 0;
}

void TFReceteSec::F9()
{
    if (SgkKurumuVeEFatura())
        btnResmiFaturaAtaClick();
    else
        btnFaturalastirClick();
}

// --- the calculated summary ---------------------------------------------------------------------

void TFReceteSec::HesapliReceteDokumuYazdir(const QString &aTasarimAdi)
{
    if (BrowseGridModel()->MarkedRows().isEmpty())
        return;
    TRDOK_UstBilgilerDto ust = EczaneBilgileri();
    const bool sadeceAktarilmis = AktarilmamisReceteKontrol();
    if (CetasReceteVarMi()
        && !Tools::ShowControlForm(pnlCetas, QStringLiteral("Cetas Reçete Kontrolü"), QStringLiteral("&Yinede Döküm Al"),
                                   QStringLiteral("&Vazgeç"), {}, true, true))
        return;
    const QList<int> dahil = DahilReceteler(sadeceAktarilmis);
    THRD_ReceteAltBilgiItemDto alt;
    std::vector<THRD_ReceteHareketItemDto> hareketler;
    std::vector<THRD_ReceteKDVItemDto> kdvler;
    TVeriSeti liste(QStringLiteral("Reçete Listesi"));
    TKurum *kurum = nullptr;
    int sayi = 0;
    double brut = 0;
    QDateTime enErken, enGec;
    // Every marked prescription with its lines and cards read in a few
    // statements, then taken in the order marked.
    QStringList idler;
    for (int id : dahil)
        idler << QString::number(id);
    QHash<int, TRecete *> okunan;
    if (!idler.isEmpty()) {
        const QList<TRecete *> hepsi =
            receteService->GetAll()
                .Where(kalmora::orm::Condition::Sql(QStringLiteral("{Id} IN (SELECT unnest(?::int[]))"),
                                                    {QLatin1Char('{') + idler.join(QLatin1Char(',')) + QLatin1Char('}')}))
                .List();
        for (TRecete *r : hepsi)
            okunan.insert(r->Id(), r);
        RecDokumTools::HesapliReceteDokumOnYukle(*receteService, hepsi);
    }
    for (int id : dahil) {
        TRecete *r = okunan.value(id);
        if (!r)
            continue;
        ++sayi;
        brut += r->RecBrutToplam();
        if (!enErken.isValid() || r->AlisTarihi() < enErken)
            enErken = r->AlisTarihi();
        if (!enGec.isValid() || r->AlisTarihi() > enGec)
            enGec = r->AlisTarihi();
        if (!kurum)
            kurum = r->Kurum();
        const size_t onceki = hareketler.size();
        RecDokumTools::HesapliReceteDokum_AltBilgi(*receteService, r, hareketler, alt, &kdvler);
        double tutar = 0, ith = 0, ff = 0;
        for (size_t i = onceki; i < hareketler.size(); ++i)
            if (hareketler[i].ReceteId == r->Id()) {
                tutar += hareketler[i].Tutar;
                ith += hareketler[i].IthIndirim;
                ff += hareketler[i].FiyatFarki;
            }
        ith = Tools::NorvikRound(ith, 2, ytNormal);
        const THasta *h = r->Hasta();
        const TDoktor *d = r->Doktor();
        const double hizmet = kurum ? kurum->HizmetBedeli() : 0;
        const int hizmetKdv = kurum ? kurum->HizmetBedeliKdv() : 0;
        liste.Satir()("No", QString::number(sayi) + (r->HkpHastadan() ? QStringLiteral("H") : QString()))(
            "HastaAdi", h ? h->Adi() : QString())("HastaSoyadi", h ? h->Soyadi() : QString())(
            "DoktorAdi", d ? d->Adi() : QString())("DoktorSoyadi", d ? d->Soyadi() : QString())(
            "KurumAdi", kurum ? kurum->Adi() : QString())("FiyatFarkiKurumdan", kurum && kurum->FFKurumdanAl())(
            "HizmetBedeliAlinsin", kurum && kurum->HizmetBedeliAlinsin())("HizmetBedeli", hizmet)(
            "HizmetBedeliKDVOrani", hizmetKdv)(
            "HizmetBedeliKDV", Tools::RoundDecimal(hizmet - Tools::SubtractPercent(hizmet, hizmetKdv), 2))(
            "ReceteId", r->Id())("TCKimlikNo", r->HastaTCNo())("ReceteTarihi", r->ReceteTarihi())(
            "FisTarihi", r->AlisTarihi())("Yakinlik", EnumCaption(r->TeslimYakinlik()))(
            "HastaTipi", EnumCaption(r->RecHastaTipi()))("IslemNo", r->IslemNo())("SicilNo", r->SicilNo())(
            "DefterNo", r->DefterNo())("DenemeRecetesi", Tools::DenemeRecetesi(r->HastaTCNo()))(
            "Ulke", r->Ulke() ? r->Ulke()->Aciklama() : QString())("Hkp", r->IlacKatPayiToplam())(
            "KDV8Tutar", r->RecKDV8())("KDV18Tutar", r->RecKDV18())("OdenecekTutar", r->OdenecekTutar())(
            "EczIskontoToplam", r->EczIskontoToplam())("MuayeneUcreti", r->MuayeneKatilimElden() + r->RecKatilimElden())(
            "SGKRecetesi", r->SgkRecetesi())("CetasRecetesi", r->CetasRecetesi())("ITSBildirim", r->ItsBildirim())(
            "FFKurumdan", r->Kurum() && r->Kurum()->FFKurumdanAl())("ReceteTutari", tutar)("IthIndirim", ith)(
            "FiyatFarki", ff)("Muaf", alt.MuafTutar)("Kalan", tutar - alt.MuafTutar)("KrmReceteTutari", tutar);
    }
    if (sayi == 0)
        return;
    // Sub-totals of the patient groups that have an amount.
    TVeriSeti altBilgi(QStringLiteral("Alt Bilgiler"));
    const std::pair<const char *, const THRD_ReceteAltBilgiItemDto::TGrup *> gruplar[] = {
        {"ÇALIŞAN", &alt.Calisan}, {"EMEKLİ", &alt.Emekli}, {"YATAN", &alt.Yatan},
        {"RAPORLU", &alt.Raporlu}, {"DİĞER", &alt.Diger}};
    int altSatir = 0;
    for (const auto &[ad, g] : gruplar) {
        if (!(g->Toplam.ToplamTutar > 0))
            continue;
        altBilgi.Satir()("HastaTipi", QString::fromUtf8(ad));
        Degerler(altBilgi, g->Toplam, "");
        Degerler(altBilgi, g->Ilac, "_Ilac");
        Degerler(altBilgi, g->OKP, "_OKP");
        Degerler(altBilgi, g->BKO, "_BKO");
        altBilgi("OdenecekTutar", g->Toplam.OdenecekTutar)("OdenecekTutar_Yaziyla", QString());
        ++altSatir;
    }
    TRaporVeriSeti altSet = altBilgi.Set();
    if (altSatir > 0)
        altSet.Satirlar.last().last() = Tools::NumberToWord(ust.FaturaToplamTutari, 2, false);
    if (kurum) {
        ust.Kurumu = kurum->Adi();
        ust.HKPHesTipi = int(kurum->HKPHesTipi());
    }
    ust.Donem = QLocale(QLocale::Turkish).toString(enErken.date(), QLocale::ShortFormat) + QStringLiteral(" - ")
        + QLocale(QLocale::Turkish).toString(enGec.date(), QLocale::ShortFormat);
    ust.DonemBasTarih = enErken;
    ust.DonemBitTarih = enGec;
    ust.ReceteSayisi = sayi;
    ust.FaturaToplamTutari = 0;
    ust.OrtalamaReceteTutari = brut > 0 ? Tools::NorvikRound(brut / sayi, 2, ytNormal) : 0;
    TVeriSeti kdv(QStringLiteral("Alt KDV Bilgisi"));
    for (const THRD_ReceteKDVItemDto &k : kdvler)
        kdv.Satir()("KDVOrani", k.KDVOrani)("KDVTutar", k.KDVTutar);
    TVeriSeti har(QStringLiteral("Reçete Hareketleri"));
    for (const THRD_ReceteHareketItemDto &h : hareketler)
        har.Satir()("UrunAdi", h.UrunAdi)("Miktar", h.Miktar)("Fiyat", h.Fiyat)("KurumFiyati", h.KurumFiyati)("Tutar", h.Tutar)(
            "FiyatFarki", h.FiyatFarki)("IthIndirim", h.IthIndirim)("ReceteId", h.ReceteId)("RecIslemNo", h.RecIslemNo);
    // Datasets without a row still carry their fields for the design.
    const auto bosAlanlar = [](TRaporVeriSeti aSet, const QStringList &aAlanlar) {
        if (aSet.Alanlar.isEmpty())
            for (const QString &a : aAlanlar)
                aSet.Alanlar << TRaporVeriAlani{a, QMetaType::QString, 0};
        return aSet;
    };
    const QList<TRaporVeriSeti> setler{
        UstBilgiler(ust), liste.Set(), bosAlanlar(altSet, {QStringLiteral("HastaTipi"), QStringLiteral("ToplamTutar"),
                                                           QStringLiteral("OdenecekTutar")}),
        bosAlanlar(kdv.Set(), {QStringLiteral("KDVOrani"), QStringLiteral("KDVTutar")}),
        bosAlanlar(har.Set(), {QStringLiteral("UrunAdi"), QStringLiteral("Miktar"), QStringLiteral("Tutar")})};
    Onizle(QStringLiteral("TRecete.HesapliReceteDokumu"), aTasarimAdi, setler,
           {{QStringLiteral("WhatsappButtonVisible"), false}});
}

// --- back of the prescription ---------------------------------------------------------------------

void TFReceteSec::TekReceteArkasi(TRecete *aRecete, const QString &aTasarimAdi, bool aDogrudan)
{
    const QList<TRaporVeriSeti> sets = ReceteDokumVeriSetleri::ReceteArkasi(*receteService, aRecete);
    if (sets.isEmpty())
        return;
    TFormParameters ek;
    if (aDogrudan)
        ek << qMakePair(QStringLiteral("PrintWithoutShow"), QVariant(true));
    Onizle(QStringLiteral("TRecete.ReceteArkasiDokum"), aTasarimAdi, sets, ek);
}

void TFReceteSec::ReceteArkasiYazdir(const QString &aTasarimAdi)
{
    const QList<int> isaretli = BrowseGridModel()->MarkedRows();
    if (isaretli.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Reçete Seçmelisiniz."));
        return;
    }
    if (isaretli.size() == 1) {
        if (TRecete *r = receteService->GetById(Alan(isaretli.first(), QStringLiteral("ID")).toInt()))
            TekReceteArkasi(r, aTasarimAdi, false);
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Seçili reçeteler sırasıyla yazdırılacaktır. Devam etmek istiyor musunuz?"),
                                   mbYes))
        return;
    IsaretlileriGez([&](int aRow) {
        if (TRecete *r = receteService->GetById(Alan(aRow, QStringLiteral("ID")).toInt()))
            TekReceteArkasi(r, aTasarimAdi, true);
        return true;
    });
}

// --- data-matrix listings -------------------------------------------------------------------------

void TFReceteSec::KarekodDokumu(const QString &aTasarimAdi)
{
    TRDOK_UstBilgilerDto ust = EczaneBilgileri();
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri())
        ust.SicilNo = p->EID;
    QList<TRecete *> receteler;
    const QList<int> isaretli = BrowseGridModel()->MarkedRows();
    if (isaretli.isEmpty()) {
        if (TRecete *r = receteService->Entity(); r && r->Id() > 0)
            receteler << r;
    } else {
        for (int row : isaretli)
            if (TRecete *r = receteService->GetById(Alan(row, QStringLiteral("ID")).toInt()))
                receteler << r;
    }
    TVeriSeti v(QStringLiteral("KarekodBilgileri"));
    for (TRecete *r : receteler) {
        double miktar = 0;
        int karekodSayisi = 0;
        const THasta *h = r->Hasta();
        for (TStokHareket *satir : r->StokHareketleri().Items()) {
            miktar += satir->Miktar();
            const QList<TSeriMiadHareket *> paketler = satir->SeriMiadHareketleri().Items();
            karekodSayisi += int(paketler.size());
            for (TSeriMiadHareket *sh : paketler) {
                const TSeriMiad *seri = sh->SeriMiad();
                if (!seri)
                    continue;
                v.Satir()("ReceteNo", r->IslemNo())("ITSBildirim", sh->ITSBildirim())("MiadTarihi", seri->MiadTarihi())(
                    "PartiNo", seri->PartiNo())("SeriNo", seri->SeriNo())("Barkod", seri->Barkod())(
                    "UrunAdi", satir->Stok() ? satir->Stok()->UrunAdi() : QString())(
                    "KareKod", Karekod(seri->Barkod(), seri->SeriNo(), seri->PartiNo(), seri->MiadTarihi().date()))(
                    "HastaTCNo", r->HastaTCNo())("HastaAdi", h ? h->Adi() : QString())("HastaSoyadi", h ? h->Soyadi() : QString())(
                    "IlacMiktar", miktar)("IlacKKMiktar", karekodSayisi);
            }
        }
    }
    TRaporVeriSeti set = v.Set();
    if (set.Alanlar.isEmpty())
        for (const char *a : {"ReceteNo", "UrunAdi", "KareKod", "HastaAdi", "HastaSoyadi"})
            set.Alanlar << TRaporVeriAlani{QString::fromLatin1(a), QMetaType::QString, 0};
    Onizle(QStringLiteral("TRecete"), aTasarimAdi, {UstBilgiler(ust), set});
}

// --- billing -------------------------------------------------------------------------------------------------

void TFReceteSec::btnFaturalastirClick()
{
    BrowseGrid()->setUpdatesEnabled(false);
    struct TCizim {
        kalmora::ui::TNorvik_cxGrid *Grid;
        ~TCizim()
        {
            Grid->setUpdatesEnabled(true);
            Grid->viewport()->update();
        }
    } cizim{BrowseGrid()};
    const bool sadeceAktarilmis = AktarilmamisReceteKontrol();
    if (CetasReceteVarMi()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("İşaretli reçeteler arasında Cetas Reçeteleri mevcuttur.!\r\n"
                                                                    "Cetas Reçetelerini [CETAS Reçete Faturalaştır] bölümünden "
                                                                    "yapmalısınız."));
        return;
    }
    if (cbxSecimTipi->currentIndex() == 0 && sbeKurum->CurrentItemId() <= 0) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Kurum Seçmelisiniz.."));
        return;
    }
    const int kurumId = SecilenKurumId();
    // Amounts in fixed point (4 decimals) so that many small ones add up exactly.
    qint64 fatura = 0, hkp = 0, hastadan = 0, muayene = 0, fiyatFarki = 0;
    const auto sabit = [](double v) { return qint64(std::llround(v * 10000)); };
    double kdv8 = 0, kdv10 = 0, kdv18 = 0, kdv20 = 0;
    int sayi = 0;
    const QList<int> dahil = DahilReceteler(sadeceAktarilmis);
    for (int row : BrowseGridModel()->MarkedRows()) {
        const int id = Alan(row, QStringLiteral("ID")).toInt();
        if (!dahil.contains(id))
            continue;
        ++sayi;
        fatura += sabit(Alan(row, QStringLiteral("OdenecekTutar")).toDouble());
        hkp += sabit(Alan(row, QStringLiteral("IlacKatPayiToplam")).toDouble());
        if (Alan(row, QStringLiteral("HkpHastadan")).toBool())
            hastadan += sabit(Alan(row, QStringLiteral("IlacKatPayiToplam")).toDouble());
        muayene += sabit(Alan(row, QStringLiteral("MuayeneKatilimElden")).toDouble()
                         + Alan(row, QStringLiteral("RecKatilimElden")).toDouble());
        fiyatFarki += sabit(Alan(row, QStringLiteral("FiyatFarkiToplam")).toDouble());
        kdv8 += receteService->GetKdvToplamFromStokHareketleri(id, 8);
        kdv10 += receteService->GetKdvToplamFromStokHareketleri(id, 10);
        kdv18 += receteService->GetKdvToplamFromStokHareketleri(id, 18);
        kdv20 += receteService->GetKdvToplamFromStokHareketleri(id, 20);
    }
    const auto para = [](qint64 v) { return double(v) / 10000.0; };
    // F9 reaches here also while the invoice card is not there.
    if (!TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFKurumFaturasi"))) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(QStringLiteral("TFKurumFaturasi")));
        return;
    }
    std::shared_ptr<TFormResult> sonuc = TFRepoKart::Execute(
        QStringLiteral("TFKurumFaturasi"), this, 0, true, true,
        {{QStringLiteral("KurumId"), kurumId}, {QStringLiteral("ReceteSayisi"), sayi},
         {QStringLiteral("FaturaTutar"), para(fatura)}, {QStringLiteral("KdvTutar"), kdv8},
         {QStringLiteral("KdvTutar18"), kdv18}, {QStringLiteral("KdvTutar10"), kdv10},
         {QStringLiteral("KdvTutar20"), kdv20}, {QStringLiteral("HKPTutar"), para(hkp)},
         {QStringLiteral("HastadanAlinan"), para(hastadan)}, {QStringLiteral("MuayeneUcreti"), para(muayene)},
         {QStringLiteral("FiyatFarki"), para(fiyatFarki)}},
        fskNone);
    const int faturaId = sonuc ? sonuc->GetValue(QStringLiteral("EntityId"), 0).toInt() : 0;
    if (sonuc && sonuc->Result() == FormResultCode::Ok) {
        TResmiFaturaBaseService faturalar(receteService->ObjectManager());
        const TResmiFatura *resmi = faturaId > 0 ? faturalar.GetById(faturaId) : nullptr;
        // A card that saved nothing links nothing.
        if (resmi) {
            for (int id : dahil)
                receteService->UpdateReceteFatura2(id, resmi);
            if (Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Fatura basım için önizleme yapmak ister misiniz?"),
                                          mbNo))
                HesapliReceteDokumuYazdir(QStringLiteral("KurumFaturasi"));
        }
    }
    LoadBrowseList(false);
}

void TFReceteSec::btnResmiFaturaAtaClick()
{
    BrowseGrid()->setUpdatesEnabled(false);
    struct TCizim {
        kalmora::ui::TNorvik_cxGrid *Grid;
        ~TCizim()
        {
            Grid->setUpdatesEnabled(true);
            Grid->viewport()->update();
        }
    } cizim{BrowseGrid()};
    if (cbxSecimTipi->currentIndex() == 0 && sbeKurum->CurrentItemId() <= 0) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Kurum Seçmelisiniz.."));
        return;
    }
    const QList<int> isaretli = BrowseGridModel()->MarkedRows();
    if (isaretli.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Reçete Seçmelisiniz.."));
        return;
    }
    std::shared_ptr<TSelectionResult<int>> secim = TFRepoSecim::ExecuteAsSelector(
        QStringLiteral("TFResmiFaturaSec"), this,
        {{QStringLiteral("MultiSelect"), false}, {QStringLiteral("InitialKurumTipi"), 1}});
    if (!secim || secim->Result() != FormResultCode::Ok || secim->SelectedItems().isEmpty())
        return;
    TResmiFaturaBaseService faturalar(receteService->ObjectManager());
    const TResmiFatura *resmi = faturalar.GetById(secim->SelectedItems().first());
    if (!resmi)
        return;
    IsaretlileriGez([&](int aRow) {
        receteService->UpdateReceteFatura2(Alan(aRow, QStringLiteral("ID")).toInt(), resmi);
        return true;
    });
    LoadBrowseList(false);
}

void TFReceteSec::btnCetasFaturaKaydetClick()
{
    std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(
        QStringLiteral("TFCetasReceteFaturaListesi"), this,
        {{QStringLiteral("KurumId"), std::max(0, sbeKurum->CurrentItemId())},
         {QStringLiteral("BaslangicTar"), QDateTime(dedBasTarih->Date(), QTime(0, 0))},
         {QStringLiteral("BitisTar"), QDateTime(dedBitTarih->Date(), QTime(0, 0))}});
    if (auto *f = qobject_cast<TFRepoForm *>(w.get())) {
        w.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(f), fskNone);
    }
}
