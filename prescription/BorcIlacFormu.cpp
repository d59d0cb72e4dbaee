// The rules of the owed-drug window: rows written and saved one at a time,
// the second document of a patient refused, prices brought up to date, the
// packs of serial files taken in.

#include "prescription/BorcIlacService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "data/AppManager.h"
#include "data/Hasta.h"
#include "data/ProgramParametreleri.h"
#include "data/SeriMiad.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/YetkiManager.h"
#include "stock/BelgeSatiri.h"
#include "stock/StokSorgu.h"
#include "data/Kurum.h"
#include "data/Recete.h"
#include "platform/orm/Connection.h"
#include "prescription/ReceteService.h"

#include <cmath>

QString TBorcIlacService::Bolum()
{
    return QStringLiteral("satışlar.borçilaçtakibi");
}

void TBorcIlacService::YetkiKontrol(TYetkiAksiyonTipi aAksiyon, const QDateTime &aTarih)
{
    const QDateTime tarih = aTarih.isValid() ? aTarih : QDateTime::currentDateTime();
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aAksiyon, Bolum(), tarih);
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    if (p && p->YetkiIleriTarih && tarih.date() > QDate::currentDate())
        throw Exception(QStringLiteral("Bu İşlem İçin Yetkiniz Yok"));
}

void TBorcIlacService::LoadByHasta(int aHastaId)
{
    if (TBorcIlac *b = aHastaId > 0 ? GetBorcIlacByHasta(aHastaId) : nullptr) {
        Load(b->Id());
        // Each line taken in, with the running count (the window's progress).
        if (ProcOfLoadRecords && FEntity) {
            int sayi = 0;
            for (TStokHareket *h : FEntity->StokHareketleri().Items())
                ProcOfLoadRecords(h->Stok(), ++sayi);
        }
        return;
    }
    THasta *h = aHastaId > 0 ? FindHastaByID(aHastaId) : nullptr;
    // Nobody's empty document draws no number: it is never stored.
    if (h)
        New();
    else
        Base::New(sftBorcIlac, false);
    FEntity->SetOkcState(okcYazdirmaGerekmiyor);
    FEntity->SetTarih(QDateTime::currentDateTime());
    if (h)
        FEntity->SetCari(h);
}

void TBorcIlacService::BelgeyiKaydet()
{
    if (!FEntity || !FEntity->Cari())
        return;
    const int hastaId = FEntity->Cari()->Id();
    if (FEntity->Id() < 1) {
        // Another workstation may have started the patient's document meanwhile.
        const QList<kalmora::orm::ResultRow> baska = StokSorgu::Satirlar(
            *FManager,
            QStringLiteral("SELECT f.ID, coalesce(k.KOD, '') FROM STOK_FIS f LEFT JOIN KULLANICI k ON "
                           "k.ID = f.CREATOR_USER_ID WHERE f.FIS_TIPI = 9 AND f.CARI_ID = ? ORDER BY f.ID LIMIT 1"),
            {hastaId});
        if (!baska.isEmpty()) {
            const QString kullanici = baska.first().Value(1).toString();
            LoadByHasta(hastaId);
            throw Exception(QStringLiteral("Bu belge  daha önce ") + kullanici
                            + QStringLiteral(" tarafından açıldığı için en son yapılan işlem kayıt edilmeyecektir.")
                            + QStringLiteral("\r\n") + QStringLiteral("Lütfen işlemi tekrarlayınız.."));
        }
    }
    Save();
}

namespace {

// After a failure the document is as stored: read again, or started anew.
void geriAl(TBorcIlacService &s, int aHastaId)
{
    try {
        s.KayitliHalineDon(aHastaId);
    } catch (...) {
        // The first error is the one the user must see.
    }
}

int hastaIdOf(const TBorcIlac *aFis)
{
    return aFis && aFis->Cari() ? aFis->Cari()->Id() : -1;
}

} // namespace

void TBorcIlacService::KayitliHalineDon(int aHastaId)
{
    // The manager still holds what the failed save changed in memory.
    if (TBorcIlac *fis = FEntity; fis && fis->Id() > 0 && ObjectManager().IsAttached(fis)) {
        FRepository->Evict(fis);
        std::unique_ptr<TBorcIlac> birakilan(ObjectManager().OwnsObjects() ? fis : nullptr);
        FEntity = nullptr;
        FreeYeniSeriler();
    }
    LoadByHasta(aHastaId);
}

QString TBorcIlacService::SatirKaydet(const TBorcIlacSatiri &aSatir)
{
    if (aSatir.StokId < 1)
        return {};
    const QString transientId = BelgeSatiri::GuncelTransientId(*this, aSatir.TransientId, aSatir.Id);
    YetkiKontrol(transientId.isEmpty() ? yatYeni : yatDuzelt, aSatir.IslemTarihi);
    if (aSatir.Miktar == 0 || std::isnan(aSatir.Miktar))
        throw Exception(QStringLiteral("Miktar Sıfır Olamaz!"));
    if (!FEntity || !FEntity->Cari())
        throw Exception(QStringLiteral("Hasta Seçiniz!"));
    TStok *stok = TStokFisServiceCore::FindStokById(aSatir.StokId);
    if (!stok)
        throw Exception(QStringLiteral("Ürün bulunamadı!"));
    if (!transientId.isEmpty()) {
        const int seriSayisi = int(GetSeriMiadHareketleri(transientId).size());
        if (seriSayisi > aSatir.Miktar + aSatir.MalFazlasi + 1e-9)
            throw Exception(QStringLiteral(
                "Miktar Sayısı Seri Sayısından Küçük Olamaz!\r\nSeriyi Çıkartmak İçin Üzerine Gelip Silin"));
    }
    TStokHareketiDto dto;
    dto.TransientId = transientId;
    dto.FisTipi = sftBorcIlac;
    dto.HareketTipi = shrtCikis;
    dto.StokId = stok->Id();
    dto.Miktar = aSatir.Miktar;
    dto.MalFazlasi = aSatir.MalFazlasi;
    dto.BrutFiyat = aSatir.BrutFiyat;
    dto.KdvOrani = stok->KdvOrani();
    dto.EczaciKari = aSatir.EczaciKari;
    dto.IslemTarihi = aSatir.IslemTarihi.isValid() ? aSatir.IslemTarihi : QDateTime::currentDateTime();
    dto.Aciklama = aSatir.Aciklama;
    dto.RecYazilanStokID = -1;
    dto.RecYazilanMiktar = 1;
    const int hastaId = hastaIdOf(FEntity);
    QString sonuc;
    try {
        TStokHareket *h = AddUpdateStokHareketi(dto, aSatir.SeriBarkod, aSatir.SeriNo, aSatir.PartiNo,
                                                aSatir.MiadTarihi, false, 0, true);
        if (!h)
            throw Exception(QStringLiteral("Satır eklenemedi."));
        sonuc = h->TransientId();
        BelgeyiKaydet();
    } catch (...) {
        geriAl(*this, hastaId);
        throw;
    }
    return sonuc;
}

QString TBorcIlacService::KarekodSatiri(TStok *aStok, const QString &aBarkod, const QString &aSeriNo,
                                        const QString &aPartiNo, const QDateTime &aMiadTarihi)
{
    if (!aStok || aSeriNo.isEmpty())
        return {};
    const double fiyat = GetFiyat(aStok, sfytSatis, QDateTime::currentDateTime());
    if (!(fiyat > 0))
        return {};
    TBorcIlacSatiri satir;
    satir.StokId = aStok->Id();
    satir.Miktar = 1;
    satir.BrutFiyat = fiyat;
    satir.IslemTarihi = QDateTime::currentDateTime();
    satir.SeriBarkod = aBarkod;
    satir.SeriNo = aSeriNo;
    satir.PartiNo = aPartiNo;
    satir.MiadTarihi = aMiadTarihi;
    return SatirKaydet(satir);
}

void TBorcIlacService::SatirSil(const QString &aTransientId)
{
    TStokHareket *h = aTransientId.isEmpty() ? nullptr : FindStokHareketByTransientId(aTransientId);
    if (!h || !FEntity)
        return;
    YetkiKontrol(yatSil, h->IslemTarihi());
    const int hastaId = hastaIdOf(FEntity);
    try {
        DeleteStokHareketiByTransientId(aTransientId);
        if (FEntity->Id() > 0)
            BelgeyiKaydet();
    } catch (...) {
        // The line stays: the document goes back to what is stored.
        geriAl(*this, hastaId);
        throw;
    }
}

int TBorcIlacService::FiyatlariGuncelle()
{
    if (!FEntity || FEntity->Id() < 1)
        return 0;
    const QDateTime simdi = QDateTime::currentDateTime();
    const int hastaId = hastaIdOf(FEntity);
    int sayi = 0;
    try {
        for (TStokHareket *h : FEntity->StokHareketleri().Items()) {
            TStok *stok = h->Stok();
            if (!stok)
                continue;
            const double fiyat = GetFiyat(stok, sfytSatis, simdi);
            if (!(fiyat > 0))
                continue;
            h->SetBrutFiyat(fiyat);
            h->SetFiyat(fiyat);
            h->SetTutar(Tools::RoundDecimal(fiyat * h->Miktar(), 2));
            ++sayi;
        }
        BelgeyiKaydet();
    } catch (...) {
        geriAl(*this, hastaId);
        throw;
    }
    return sayi;
}

QStringList TBorcIlacService::SeriKarekodlari(const QStringList &aTransientIds)
{
    QStringList satirlar;
    for (const QString &t : aTransientIds)
        for (const auto &s : GetSeriMiadHareketleri(t))
            satirlar << Tools::KarekodOlustur(s->Barkod, s->SeriNo, s->PartiNo,
                                              s->MiadTarihi.isValid() ? s->MiadTarihi.toString(QStringLiteral("yyMMdd"))
                                                                      : QString(),
                                              QStringLiteral("-"));
    return satirlar;
}

QList<TAktarilamayanSeri> TBorcIlacService::SerileriAl(const QStringList &aKarekodlar)
{
    QList<TAktarilamayanSeri> alinamayan;
    for (const QString &satir : aKarekodlar) {
        if (satir.trimmed().isEmpty())
            continue;
        QString barkod, seri, parti;
        QDate miad;
        Tools::FetchBarcode(satir.trimmed(), 0, barkod, seri, parti, miad);
        const QDateTime miadTarihi = miad.isValid() ? QDateTime(miad, QTime(0, 0)) : QDateTime();
        TStok *stok = barkod.isEmpty() ? nullptr : FindStokByBarkod(barkod);
        const TSeriMiad *kayit = stok ? FindSeriMiad(stok->Id(), seri, miadTarihi, shrtCikis) : nullptr;
        if (!stok || (kayit && kayit->SonDurumu() != smdtStokta)) {
            alinamayan.append({barkod, seri});
            continue;
        }
        // A priced pack is a line of its own; else the line of the barcode grows.
        if (!KarekodSatiri(stok, barkod, seri, parti, miadTarihi).isEmpty())
            continue;
        TBorcIlacSatiri s;
        s.StokId = stok->Id();
        s.Miktar = 1;
        s.BrutFiyat = GetFiyat(stok, sfytSatis, QDateTime::currentDateTime());
        s.IslemTarihi = QDateTime::currentDateTime();
        for (const auto &dto : GetStokHareketleri())
            if (dto->StokId == stok->Id() && dto->Barkod == stok->Barkod1()) {
                s.TransientId = dto->TransientId;
                s.Id = dto->Id;
                s.Miktar = dto->Miktar + 1;
                s.MalFazlasi = dto->MalFazlasi;
                s.BrutFiyat = dto->BrutFiyat;
                s.EczaciKari = dto->EczaciKari;
                s.IslemTarihi = dto->IslemTarihi;
                s.Aciklama = dto->Aciklama;
            }
        s.SeriBarkod = barkod;
        s.SeriNo = seri;
        s.PartiNo = parti;
        s.MiadTarihi = miadTarihi;
        SatirKaydet(s);
    }
    return alinamayan;
}

int TBorcIlacService::ReceteOlustur(const QStringList &aTransientIds)
{
    if (!FEntity || !FEntity->Cari() || FEntity->Id() < 1)
        return 0;
    QList<TStokHareket *> satirlar;
    for (const QString &t : aTransientIds)
        if (TStokHareket *h = FindStokHareketByTransientId(t); h && h->Id() > 0 && h->Stok())
            satirlar << h;
    if (satirlar.isEmpty())
        return 0;
    const int hastaId = FEntity->Cari()->Id();
    const int fisId = FEntity->Id();
    TReceteService r(ObjectManager());
    std::unique_ptr<kalmora::orm::Transaction> t = ObjectManager().GetConnection().BeginTransaction();
    try {
        r.New(sftReceteliSatis, true);
        TRecete *recete = r.Entity();
        THasta *hasta = r.GetHastaByID(hastaId);
        recete->SetHasta(hasta);
        recete->SetKurum(hasta ? hasta->Kurum() : nullptr);
        recete->SetHastaTCNo(hasta ? hasta->TcKimlikNo() : QString());
        recete->SetTarih(QDateTime::currentDateTime());
        QList<QPair<int, TStokHareket *>> tasinacak;
        for (TStokHareket *h : satirlar) {
            TStokHareketiDto dto;
            dto.FisTipi = sftReceteliSatis;
            dto.HareketTipi = shrtCikis;
            dto.StokId = h->Stok()->Id();
            dto.StokTipi = h->Stok()->StokTipi();
            dto.Miktar = h->Miktar();
            dto.MalFazlasi = h->MalFazlasi();
            dto.Fiyat = h->Fiyat();
            dto.BrutFiyat = h->BrutFiyat();
            dto.KdvOrani = h->KdvOrani();
            dto.IslemTarihi = recete->Tarih();
            dto.RecYazilanStokID = -1;
            dto.RecYazilanMiktar = 1;
            tasinacak.append({h->Id(), r.AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(), false,
                                                               0, false)});
        }
        r.FisiHesapla(false);
        r.AddUpdateNakitTahsilat(recete->Toplam(), false);
        r.Save();
        // The owed units themselves go over: the same pack movements, now of
        // the prescription's lines; the owed lines leave the document.
        for (const auto &[eski, yeni] : tasinacak) {
            StokSorgu::Yaz(ObjectManager(),
                           QStringLiteral("UPDATE SERI_MIAD SET SON_HAREKET_BOLUMU = 3, ROW_VERSION = ROW_VERSION + 1 "
                                          "WHERE ID IN (SELECT SERI_MIAD_ID FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = ?)"),
                           {eski});
            StokSorgu::Yaz(ObjectManager(),
                           QStringLiteral("UPDATE SERI_MIAD_HAREKET SET STOK_HAREKET_ID = ?, HAREKET_FIS_TIPI = 3, "
                                          "ROW_VERSION = ROW_VERSION + 1 WHERE STOK_HAREKET_ID = ?"),
                           {yeni->Id(), eski});
            StokSorgu::Yaz(ObjectManager(), QStringLiteral("DELETE FROM STOK_HAREKET WHERE ID = ?"), {eski});
        }
        StokSorgu::Yaz(ObjectManager(),
                       QStringLiteral("UPDATE STOK_FIS SET TOPLAM = coalesce((SELECT sum(TUTAR) FROM STOK_HAREKET WHERE "
                                      "STOK_FIS_ID = ?), 0), ROW_VERSION = ROW_VERSION + 1 WHERE ID = ?"),
                       {fisId, fisId});
        const int id = recete->Id();
        t->Commit();
        KayitliHalineDon(hastaId);
        return id;
    } catch (...) {
        if (t->IsActive())
            t->Rollback();
        geriAl(*this, hastaId);
        throw;
    }
}
