/*
 * Turns the rows of the control list into tracking records, sends the deactivation cancel and
 * sorts its answers, and books ticked packs out of stock. The tracking half goes through
 * PaketKaydi: rows become a record, a service fills in the answers, and these are read back by
 * pack. The stock half filters the rows with Bekleyenler, writes inside one transaction and marks
 * the caller's rows only after the commit. That mark, Aktarildi, is what keeps a row from being
 * booked again by a later call.
 */
#include "report/data/KarekodKontrolIslemleri.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "data/SeriMiad.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/Zayiat.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/BorcIlacService.h"
#include "report/TabloXlsx.h"
#include "stock/HizliStokGirisiService.h"
#include "stock/StokHareketiDto.h"
#include "stock/TakipIstemcileri.h"
#include "stock/ZayiatService.h"

#include <QDir>
#include <QHash>

namespace KarekodKontrolIslemleri {

QString Karekod(const TKarekodKontrolDto &aSatir)
{
    // A row without a valid expiry passes an empty expiry text instead of formatting an invalid
    // date.
    return Tools::KarekodOlustur(aSatir.Barkod, aSatir.SeriNo, aSatir.PartiNo,
                                 aSatir.MiadTarih.isValid() ? Tools::DateToStrKarekodFormat(aSatir.MiadTarih.date())
                                                            : QString(),
                                 QStringLiteral("-"));
}

QStringList SeciliKarekodlar(const QList<TKarekodKontrolDto> &aSatirlar)
{
    QStringList l;
    for (const TKarekodKontrolDto &s : aSatirlar)
        if (s.Checked)
            l << Karekod(s);
    return l;
}

bool Gosterilir(const TKarekodKontrolDto &aSatir, bool aFiltreAcik, const QString &aSeriDurum)
{
    // With the filter off, aSeriDurum is ignored and rows already taken out show as well.
    if (!aFiltreAcik)
        return true;
    return !aSatir.Aktarildi && (aSeriDurum.isEmpty() || aSatir.SeriDurum == aSeriDurum);
}

std::unique_ptr<TITSIslemleriDto> PaketKaydi(const QList<TKarekodKontrolDto> &aSatirlar, bool aSadeceSecili,
                                             TStokHareketTipi aIslemTipi, TStokFisTipi aFisTipi,
                                             const TIlerleme &aIlerleme)
{
    // Packs enter the record in list order. Progress is reported after a pack is added, so rows
    // skipped for lack of a tick are not reported.
    auto kayit = std::make_unique<TITSIslemleriDto>(aFisTipi, QString(), QString(), true);
    for (const TKarekodKontrolDto &s : aSatirlar) {
        if (aSadeceSecili && !s.Checked)
            continue;
        kayit->Add(std::make_unique<TSeriNoItemDto>(-1, QString(), s.Barkod, s.SeriNo, s.PartiNo, s.MiadTarih, false,
                                                    s.UrunAdi, aIslemTipi));
        if (aIlerleme)
            aIlerleme(s.Barkod);
    }
    return kayit;
}

void DurumlariYaz(const TITSIslemleriDto &aKayit, QList<TKarekodKontrolDto> &aSatirlar)
{
    // Rows by barcode and serial: one answered pack reaches every row of it.
    QHash<QString, QList<int>> dizin;
    // The unit separator keeps the two parts of the key apart: without it "12" + "3" and "1" +
    // "23" would be the same pack. The index holds row positions, so the list must not be
    // reordered before the second loop has used them. A pack that matches no row is passed over.
    for (int i = 0; i < aSatirlar.size(); ++i)
        dizin[aSatirlar.at(i).Barkod + u'\x1f' + aSatirlar.at(i).SeriNo] << i;
    for (const auto &p : aKayit.SeriItems)
        for (int i : dizin.value(p->Barkod + u'\x1f' + p->SeriNo))
            aSatirlar[i].SeriDurum = p->Aciklama;
}

QString TDeaktivasyonIptalSonucu::Mesaj() const
{
    QString m = QStringLiteral("Deaktivasyonu iptal olan karekod sayısı : %1\r\n"
                               "Deaktivasyonu iptal olmayan karekod sayısı : %2")
                    .arg(Iptal)
                    .arg(IptalOlmayan);
    // The file name is filled into its own piece before being appended, so a "%1" inside a path is
    // not taken for a placeholder of the counts.
    if (!OnayAlinanDosya.isEmpty())
        m += QStringLiteral("\r\n\r\nDeaktivasyon iptal edilmiş  karekodlar %1 olarak kaydedildi").arg(OnayAlinanDosya);
    if (!OnayAlinamayanDosya.isEmpty())
        m += QStringLiteral("\r\n\r\nDeaktivasyon iptal edilememiş  karekodlar %1 olarak kaydedildi")
                 .arg(OnayAlinamayanDosya);
    return m;
}

namespace {

// The rows of one outcome as a sheet; empty when there were none.
QString SonucDosyasi(const QList<TIptalSonucu> &aSatirlar, bool aBildirildi, const QString &aDosya)
{
    // Pointers into aSatirlar avoid copying the rows, and their order in the list becomes the
    // order in the sheet.
    QList<const TIptalSonucu *> secilen;
    for (const TIptalSonucu &s : aSatirlar)
        if (s.isBildirildi == aBildirildi)
            secilen << &s;
    if (secilen.isEmpty())
        return {};
    TabloXlsx::Yaz(aDosya, QStringLiteral("Sayfa1"),
                   {TabloXlsx::TKolon{QStringLiteral("Karekod"), QMetaType::QString, 0, 50},
                    TabloXlsx::TKolon{QStringLiteral("Aciklama"), QMetaType::QString, 0, 60}},
                   int(secilen.size()), [&](int aRow, int aColumn) {
                       return aColumn == 0 ? secilen.at(aRow)->Karekod : secilen.at(aRow)->Aciklama;
                   });
    return aDosya;
}

} // namespace

TDeaktivasyonIptalSonucu DeaktivasyonIptal(IItsIslemleriService &aIts, const QList<TKarekodKontrolDto> &aSatirlar,
                                           const QString &aKlasor, const QDateTime &aAn, const TIlerleme &aIlerleme)
{
    TDeaktivasyonIptalSonucu sonuc;
    std::unique_ptr<TITSIslemleriDto> kayit = PaketKaydi(aSatirlar, true, shrtCikis, sftZayiat, aIlerleme);
    // With nothing ticked the service is not called, and the result stays at zero counts with no
    // error and no files.
    if (kayit->SeriItems.empty())
        return sonuc;
    aIts.DeaktivasyonIptal_ITSOnay(*kayit, QStringLiteral("40"));

    // One answered pack is enough to treat the request as having come through. Only when none was
    // answered does the method stop here, before the folder is created.
    bool cevapVar = false;
    for (const auto &p : kayit->SeriItems)
        cevapVar = cevapVar || p->Cevaplandi;
    if (!cevapVar) {
        // Nothing came back: the user sees why, not an empty outcome.
        sonuc.Hata = kayit->ExceptionMsg.trimmed().isEmpty() ? QStringLiteral("İTS bu ürünler için cevap vermedi.")
                                                              : kayit->ExceptionMsg;
        return sonuc;
    }
    for (const auto &p : kayit->SeriItems) {
        TIptalSonucu s;
        s.Karekod = Tools::KarekodOlustur(p->Barkod, p->SeriNo, p->PartiNo,
                                          p->MiadTarihi.isValid() ? Tools::DateToStrKarekodFormat(p->MiadTarihi.date())
                                                                  : QString(),
                                          QStringLiteral("-"));
        s.Code = p->ResultCode;
        // An answered pack carries its own result; one left unanswered (its
        // request failed) is not cancelled.
        if (p->Cevaplandi)
            s.Aciklama = p->Aciklama;
        else
            s.Aciklama = kayit->ExceptionMsg.trimmed().isEmpty() ? QStringLiteral("İTS bu ürün için cevap vermedi")
                                                                  : kayit->ExceptionMsg;
        // An empty text means success, which is why an unanswered pack must be given a non-empty
        // one above. With pack A answered without text, B answered with a refusal and C
        // unanswered, Iptal is 1 and IptalOlmayan is 2, and C is listed beside B.
        s.isBildirildi = s.Aciklama.isEmpty();
        (s.isBildirildi ? sonuc.Iptal : sonuc.IptalOlmayan) += 1;
        sonuc.Satirlar << s;
    }
    // The folder must exist before the sheets are written. Both names take their stamp from the
    // same aAn, so the two files of one run sort together.
    QDir().mkpath(aKlasor);
    const QString damga = aAn.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QDir klasor(aKlasor);
    sonuc.OnayAlinanDosya =
        SonucDosyasi(sonuc.Satirlar, true, klasor.filePath(damga + QStringLiteral("_IptalOnayAlinan.xlsx")));
    sonuc.OnayAlinamayanDosya =
        SonucDosyasi(sonuc.Satirlar, false, klasor.filePath(damga + QStringLiteral("_IptalOnayAlinamayan.xlsx")));
    return sonuc;
}

namespace {

QList<TKarekodKontrolDto *> Bekleyenler(const QList<TKarekodKontrolDto *> &aSatirlar)
{
    // The result points at the caller's own rows, which is how setting Aktarildi later reaches the
    // screen's list. Null entries are dropped here, so the loops that follow need no null check.
    QList<TKarekodKontrolDto *> l;
    for (TKarekodKontrolDto *s : aSatirlar)
        if (s && s->Checked && !s->Aktarildi)
            l << s;
    return l;
}

TStokHareketiDto BirimSatiri(const TStok &aStok, TStokFisTipi aFisTipi, TStokHareketTipi aYon, double aFiyat,
                             const QDateTime &aAn)
{
    TStokHareketiDto d;
    d.FisTipi = aFisTipi;
    d.HareketTipi = aYon;
    d.StokId = aStok.Id();
    d.StokTipi = aStok.StokTipi();
    d.KdvOrani = aStok.KdvOrani();
    d.Miktar = 1;
    // The three price fields start equal. The quick exit passes the sale price, the wastage exit
    // 0.
    d.Fiyat = d.BrutFiyat = d.KurumFiyat = aFiyat;
    d.IslemTarihi = aAn;
    d.RecYazilanStokID = -1;
    d.RecYazilanMiktar = 1;
    return d;
}

} // namespace

int HizliStokCikisi(kalmora::orm::ObjectManager &aManager, const QList<TKarekodKontrolDto *> &aSatirlar,
                    const QDateTime &aAn, const TIlerleme &aIlerleme)
{
    const QList<TKarekodKontrolDto *> satirlar = Bekleyenler(aSatirlar);
    if (satirlar.isEmpty())
        return 0;
    // Created before the try block because the catch block still needs it to restore the document.
    THizliStokGirisiService service(aManager);
    // The day's document (a new one is stored at once) and every line in one
    // transaction: a failure keeps nothing of the command.
    auto islem = aManager.GetConnection().BeginTransaction();
    try {
        service.GunlukFisiAc(aAn);
        for (TKarekodKontrolDto *s : satirlar) {
            // A row whose product is not found adds no lines, but it still reports progress and is
            // marked and counted at the end.
            if (TStok *stok = service.FindStokById(s->StokId)) {
                const double fiyat = service.GetFiyat(stok, sfytSatis, aAn);
                TStokHareketiDto cikis = BirimSatiri(*stok, sftHizliStokGirisi, shrtCikis, fiyat, aAn);
                TStokHareket *h = service.AddUpdateStokHareketi(cikis, QString(), QString(), QString(), QDateTime(),
                                                                true, 0, false);
                // The pack movement is written only for a pack whose last state is in stock;
                // otherwise the outgoing line stands without one. It is tied to the new line by
                // TransientId, as Save runs only after the loop.
                const TSeriMiad *seri = s->SeriMiadId > 0 ? service.GetSeriById(s->SeriMiadId) : nullptr;
                if (h && seri && seri->SonDurumu() == smdtStokta)
                    service.AddUpdateSeriMiadHareketi(h->TransientId(), QString(), shrtCikis, s->Barkod, s->SeriNo,
                                                      s->PartiNo, s->MiadTarih, false, QString(), -1, seri->Id(),
                                                      false, QString(), false);
                // The incoming line has the same quantity and price and names no pack. One unit
                // out and one in leave the product's quantity level, while the pack itself has
                // gone out.
                TStokHareketiDto giris = BirimSatiri(*stok, sftHizliStokGirisi, shrtGiris, fiyat, aAn);
                service.AddUpdateStokHareketi(giris, QString(), QString(), QString(), QDateTime(), true, 0, false);
            }
            if (aIlerleme)
                aIlerleme(s->Barkod);
        }
        // The count covers the whole day's document, so lines from earlier runs count too. A
        // document without lines is neither recalculated nor saved.
        if (service.Entity() && service.Entity()->StokHareketleri().Count() > 0) {
            service.FisiHesapla(false);
            service.Save();
        }
        islem->Commit();
    } catch (...) {
        // The database is rolled back first, then the document in memory is returned to its stored
        // form. An error in that second step is swallowed so that the final throw passes on the
        // failure that started it.
        TServiceCore::RollbackQuietly(islem.get());
        try {
            service.KayitliHalineDon();
        } catch (...) {
        }
        throw;
    }
    // Marking waits for the commit: done inside the loop, a later failure would leave rows marked
    // whose lines were rolled back.
    for (TKarekodKontrolDto *s : satirlar)
        s->Aktarildi = true;
    return int(satirlar.size());
}

int ZayiatCikisi(kalmora::orm::ObjectManager &aManager, const QList<TKarekodKontrolDto *> &aSatirlar,
                 const QDateTime &aAn, const TIlerleme &aIlerleme)
{
    const QList<TKarekodKontrolDto *> satirlar = Bekleyenler(aSatirlar);
    if (satirlar.isEmpty())
        return 0;
    // The owed-drug documents' saves nest in this transaction, so a pack
    // never leaves its owed line without its wastage line.
    auto islem = aManager.GetConnection().BeginTransaction();
    try {
        TZayiatService zayiat(aManager);
        TBorcIlacService borc(aManager);
        // The stored packs are collected first and taken off their owed lines in one call, before
        // the loop below checks their state. Rows without a stored pack or a known product are not
        // part of that call.
        QList<int> seriler;
        for (const TKarekodKontrolDto *s : satirlar)
            if (s->SeriMiadId > 0 && zayiat.FindStokById(s->StokId))
                seriler << s->SeriMiadId;
        borc.SerileriBorcIlactanCikar(seriler);

        // The day's wastage document is extended when there is one, otherwise a new one is dated
        // aAn.
        if (TZayiat *gunluk = zayiat.GetZayiatByTarih(aAn)) {
            zayiat.Load(gunluk->Id());
        } else {
            zayiat.New();
            zayiat.Entity()->SetTarih(aAn);
        }
        int eklenen = 0;
        for (TKarekodKontrolDto *s : satirlar) {
            if (TStok *stok = zayiat.FindStokById(s->StokId)) {
                const TSeriMiad *seri = s->SeriMiadId > 0 ? zayiat.GetSeriById(s->SeriMiadId) : nullptr;
                // A row with no stored pack is booked by its barcode and serial with pack id 0. A
                // stored pack must be in stock; if it is not, the row adds no wastage line but is
                // still marked below.
                if (!seri || seri->SonDurumu() == smdtStokta) {
                    TStokHareketiDto h = BirimSatiri(*stok, sftZayiat, shrtCikis, 0, aAn);
                    zayiat.AddUpdateStokHareketi(h, s->Barkod, s->SeriNo, s->PartiNo, s->MiadTarih, false,
                                                 seri ? seri->Id() : 0, false);
                    ++eklenen;
                }
            }
            if (aIlerleme)
                aIlerleme(s->Barkod);
        }
        // Without this check a run that added no line could store an empty document for the day.
        if (eklenen > 0)
            zayiat.Save();
        islem->Commit();
    } catch (...) {
        TServiceCore::RollbackQuietly(islem.get());
        throw;
    }
    for (TKarekodKontrolDto *s : satirlar)
        s->Aktarildi = true;
    return int(satirlar.size());
}

} // namespace KarekodKontrolIslemleri
