/*
 * Looks up serial-numbered packs by product, state, lot and expiry date, and tells what last
 * happened to a pack. Most queries rely on the state and last place stored on the serial row and
 * read the movements only when details of one are needed. Packs numbered within a lot, such as
 * "L5.12" in lot "L5", are folded into one line with a quantity, and the numbering helpers read
 * the counter back out of the serial text.
 */
#include "stock/SeriMiadService.h"

#include "common/ApplicationConsts.h"
#include "common/ToolsDates.h"
#include "data/BorcIlac.h"
#include "data/Cari.h"
#include "data/Fatura.h"
#include "data/Hasta.h"
#include "data/Recete.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/StokHareket.h"
#include "data/Takas.h"
#include "stock/StokSorgu.h"

#include <algorithm>

using kalmora::orm::Condition;
using kalmora::orm::Prop;

TSeriMiadService::TSeriMiadService()
    : TServiceBase(), FSeriMiadHareketService(std::make_unique<TSeriMiadHareketService>(*FManager))
{
}

TSeriMiadService::TSeriMiadService(kalmora::orm::ObjectManager &aManager)
    : TServiceBase(aManager), FSeriMiadHareketService(std::make_unique<TSeriMiadHareketService>(*FManager))
{
}

TSeriMiadService::~TSeriMiadService() = default;

// If a serial number occurs more than once for a product, the row with the lowest id is returned.
TSeriMiad *TSeriMiadService::FindSeriByStokIdSeriNo(int aStokId, const QString &aSeriNo)
{
    return GetAll()
        .Where(Prop(QStringLiteral("Stok.Id")) == aStokId && Prop(QStringLiteral("SeriNo")) == aSeriNo)
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

TSeriMiad *TSeriMiadService::GetEnYakinMiad(int aStokId, bool aSadeceEldeOlanlar)
{
    auto c = GetAll();
    // The lower bound keeps expired packs out, so the result is the next pack to expire and not
    // the oldest date on file. Packs with the same date are decided by the lower id.
    c.Where(Prop(QStringLiteral("Stok.Id")) == aStokId
            && Prop(QStringLiteral("MiadTarihi")) >= StokSorgu::SonrakiGun(QDateTime::currentDateTime()));
    if (aSadeceEldeOlanlar)
        c.Where(Prop(QStringLiteral("SonDurumu")) == int(smdtStokta));
    return c.OrderBy(QStringLiteral("MiadTarihi")).OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}

QList<TSeriMiad *> TSeriMiadService::GetEldekilerListByStokId(int aStokId)
{
    return GetAll()
        .Where(Prop(QStringLiteral("Stok.Id")) == aStokId && Prop(QStringLiteral("SonDurumu")) == int(smdtStokta))
        .OrderBy(QStringLiteral("Id"))
        .List();
}

kalmora::orm::TypedCursor<TSeriMiad> TSeriMiadService::GetEldekilerListByStokIdAsCursor(int aStokId)
{
    // Same selection and order as GetEldekilerListByStokId, but handed out as an open cursor in
    // place of a finished list. A change to one filter belongs in the other as well.
    return GetAll()
        .Where(Prop(QStringLiteral("Stok.Id")) == aStokId && Prop(QStringLiteral("SonDurumu")) == int(smdtStokta))
        .OrderBy(QStringLiteral("Id"))
        .Open();
}

int TSeriMiadService::Say(const QString &aSql, const QVariantList &aParams)
{
    return StokSorgu::Deger(*FManager, aSql, aParams).toInt();
}

int TSeriMiadService::GetEldekiSeriSayisi(int aStokId)
{
    return Say(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE STOK_ID = ? AND SON_DURUMU = 1"), {aStokId});
}

int TSeriMiadService::GetEldekiTumSeriSayisi()
{
    return Say(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE SON_DURUMU = 1"), {});
}

QList<TSeriMiad *> TSeriMiadService::GetTumEldekilerListByHareketBolum(TStokFisTipi aSonHareketBolumu)
{
    auto c = GetAll();
    c.Where(Prop(QStringLiteral("SonDurumu")) == int(smdtStokta));
    // sftHepsi stands for no restriction, so it must not be compared with the column.
    if (aSonHareketBolumu != sftHepsi)
        c.Where(Prop(QStringLiteral("SonHareketBolumu")) == int(aSonHareketBolumu));
    return c.OrderBy(QStringLiteral("Id")).List();
}

QList<TSeriMiad *> TSeriMiadService::GetPerakendedenCikanlarListByStokId(int aStokId)
{
    return GetAll()
        .Where(Prop(QStringLiteral("Stok.Id")) == aStokId && Prop(QStringLiteral("SonDurumu")) == int(smdtCikmis)
               && Prop(QStringLiteral("SonHareketBolumu")) == int(sftPerakendeSatis))
        .OrderBy(QStringLiteral("Id"))
        .List();
}

kalmora::orm::TypedCursor<TSeriMiad> TSeriMiadService::GetPerakendedenCikanlarListByStokIdAsCursor(int aStokId)
{
    return GetAll()
        .Where(Prop(QStringLiteral("Stok.Id")) == aStokId && Prop(QStringLiteral("SonDurumu")) == int(smdtCikmis)
               && Prop(QStringLiteral("SonHareketBolumu")) == int(sftPerakendeSatis))
        .OrderBy(QStringLiteral("Id"))
        .Open();
}

TOwningList<TTopluGirisDto> TSeriMiadService::GetGeciciLotlar(int aStokId, const QString &aLotNo)
{
    // Temporary packs that have left stock and whose serial starts with the lot number. For lot
    // "A12" the serial "A12.3" qualifies and "B7" does not. Each pack is its own row with quantity
    // 1.
    const QList<TSeriMiad *> rows =
        GetAll()
            .Where(Prop(QStringLiteral("Stok.Id")) == aStokId && Prop(QStringLiteral("SonDurumu")) == int(smdtCikmis)
                   && Prop(QStringLiteral("PartiNo")) == aLotNo && Prop(QStringLiteral("IsGecici")) == true
                   && Condition::Sql(QStringLiteral("left({SeriNo}, length({PartiNo})) = {PartiNo}")))
            .OrderBy(QStringLiteral("PartiNo"))
            .OrderBy(QStringLiteral("Id"))
            .List();
    TOwningList<TTopluGirisDto> list;
    for (const TSeriMiad *s : rows)
        list.push_back(std::make_unique<TTopluGirisDto>(
            TTopluGirisDto{s->Barkod(), s->SeriNo(), s->MiadTarihi(), s->PartiNo(), 1}));
    return list;
}

// Builds the list from two queries that split the stock by one condition and its negation: packs
// with a serial of their own get a row each, packs numbered within a lot get one row per lot.
TOwningList<TTopluCikisDto> TSeriMiadService::GetEldekiLotlarByStokId(int aStokId)
{
    TOwningList<TTopluCikisDto> list;
    const Condition eldeki = Prop(QStringLiteral("Stok.Id")) == aStokId
        && Prop(QStringLiteral("SonDurumu")) == int(smdtStokta);
    // True for a serial made of the lot number, a dot and anything after it: "L5.12" in lot "L5",
    // but not "X99" in the same lot.
    const Condition lotSerisi = Condition::Sql(QStringLiteral("{SeriNo} LIKE {PartiNo} || '.%'"));
    const QList<TSeriMiad *> tekler =
        GetAll().Where(eldeki && !lotSerisi).OrderBy(QStringLiteral("PartiNo")).OrderBy(QStringLiteral("Id")).List();
    for (const TSeriMiad *s : tekler)
        list.push_back(std::make_unique<TTopluCikisDto>(
            TTopluCikisDto{s->Barkod(), s->SeriNo(), s->MiadTarihi(), s->PartiNo(), 1, 0, smdtStokta}));
    const QList<TSeriMiad *> lotlar =
        GetAll().Where(eldeki && lotSerisi).OrderBy(QStringLiteral("PartiNo")).OrderBy(QStringLiteral("Id")).List();
    QString onceki;
    for (const TSeriMiad *s : lotlar) {
        // Comparing with the previous row is enough only because the query sorts by PartiNo;
        // without that order a lot could appear several times. The pack with the lowest id
        // supplies the lot's barcode and expiry date.
        if (s->PartiNo() == onceki)
            continue;
        onceki = s->PartiNo();
        // The serial number is left blank, as the row stands for the whole lot, and the quantity
        // comes from a count query run once per lot.
        list.push_back(std::make_unique<TTopluCikisDto>(TTopluCikisDto{
            s->Barkod(), QString(), s->MiadTarihi(), s->PartiNo(), GetEldekiOlusturulanLotSayisi(aStokId, s->PartiNo()),
            0, smdtStokta}));
    }
    // The two groups were appended one after the other and are merged by lot here. A stable sort
    // keeps single packs ahead of the lot's combined row and in their id order.
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a->LotNo < b->LotNo; });
    return list;
}

double TSeriMiadService::GetEldekiOlusturulanLotSayisi(int aStokId, const QString &aLotNo)
{
    // The lot fills three placeholders: the equality, the length and the prefix. Comparing with
    // left() treats % and _ in a lot number as ordinary characters.
    return Say(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE STOK_ID = ? AND SON_DURUMU = 1 AND PARTI_NO = ? "
                              "AND left(SERI_NO, length(?)) = ?"),
               {aStokId, aLotNo, aLotNo, aLotNo});
}

// Works out the lowest or highest counter used in a lot. aFonksiyon is placed into the SQL text
// itself, so it must be a fixed aggregate name such as the two passed below, not input.
int TSeriMiadService::SeriNumarasi(const QString &aFonksiyon, int aStokId, const QString &aLotNo,
                                   const QString &aSeperator, TSeriMiadDurumTipi aSonDurumu)
{
    // The text after the last separator, as a whole number.
    QString sql = QStringLiteral("SELECT coalesce(%1(reverse(split_part(reverse(SERI_NO), reverse(?), 1))::integer), 0) "
                                 "FROM SERI_MIAD WHERE STOK_ID = ? AND PARTI_NO = ? AND position(? in SERI_NO) > 0")
                      .arg(aFonksiyon);
    // The separator is bound first because its first placeholder stands in the select list, ahead
    // of the WHERE clause. For "L5.2.17" and "." the text is reversed to "71.2.5L", its first part
    // "71" is taken and turned back into 17. Text there that is no whole number makes the cast
    // fail.
    QVariantList params{aSeperator, aStokId, aLotNo, aSeperator};
    if (aSonDurumu != smdtHepsi) {
        sql += QStringLiteral(" AND SON_DURUMU = ?");
        params << int(aSonDurumu);
    }
    return Say(sql, params);
}

int TSeriMiadService::GetSonSeriNumarasi(int aStokId, const QString &aLotNo, const QString &aSeperator,
                                         TSeriMiadDurumTipi aSonDurumu)
{
    // Gives 0 when no serial of the lot contains the separator, so a first free number can be
    // taken as the result plus one.
    return SeriNumarasi(QStringLiteral("max"), aStokId, aLotNo, aSeperator, aSonDurumu);
}

int TSeriMiadService::GetIlkSeriNumarasi(int aStokId, const QString &aLotNo, const QString &aSeperator,
                                         TSeriMiadDurumTipi aSonDurumu)
{
    return SeriNumarasi(QStringLiteral("min"), aStokId, aLotNo, aSeperator, aSonDurumu);
}

bool TSeriMiadService::IsMiadiDolacakUrunlerAy(int aAy, bool isBorcIlac)
{
    const QDate bugun = QDate::currentDate();
    // From 31 January with one month the limit is the last day of February, so the range runs from
    // 1 February up to, but not including, 1 March. Packs expiring today are not counted.
    const QDate sinir = bugun.addMonths(aAy); // the same day, clamped to the month's end
    QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM SERI_MIAD WHERE MIAD_TARIHI >= ? AND MIAD_TARIHI < ?");
    // Each branch also closes the EXISTS parenthesis opened above, so a further condition has to
    // go in before it.
    if (isBorcIlac)
        sql += QStringLiteral(" AND SON_DURUMU = 2 AND SON_HAREKET_BOLUMU = 9)");
    else
        sql += QStringLiteral(" AND SON_DURUMU = 1)");
    return StokSorgu::Deger(*FManager, sql,
                            {QDateTime(bugun.addDays(1), QTime(0, 0)), QDateTime(sinir.addDays(1), QTime(0, 0))})
        .toBool();
}

bool TSeriMiadService::IsHareketExists(int aSeriMiadId)
{
    return Say(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = ?"), {aSeriMiadId}) > 0;
}

bool TSeriMiadService::IsHareketExistsOtherThanThis(int aSeriMiadId, int aSeriMiadHareketId)
{
    return Say(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = ? AND ID <> ?"),
               {aSeriMiadId, aSeriMiadHareketId})
        > 0;
}

bool TSeriMiadService::IsSerininBuHarekettenSonraHareketiVarMi(int aSeriMiadId, int aSeriMiadHareketId)
{
    // Later means a higher id here; the dates of the movements play no part.
    return Say(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = ? AND ID > ?"),
               {aSeriMiadId, aSeriMiadHareketId})
        > 0;
}

QList<TSeriMiadHareket *> TSeriMiadService::GetSonHareketListByStokId(int aStokId, TStokFisTipi aStokFisTipi,
                                                                     TSeriMiadDurumTipi aSeriSonDurumu)
{
    auto c = GetAll();
    c.Where(Prop(QStringLiteral("Stok.Id")) == aStokId);
    if (aSeriSonDurumu != smdtHepsi)
        c.Where(Prop(QStringLiteral("SonDurumu")) == int(aSeriSonDurumu));
    if (aStokFisTipi != sftHepsi)
        c.Where(Prop(QStringLiteral("SonHareketBolumu")) == int(aStokFisTipi));
    QList<TSeriMiadHareket *> result;
    // The filters test the state stored on the serial, while the movement is fetched separately
    // for each one. Serials without a movement are dropped, so the result can be shorter than the
    // list of serials.
    for (const TSeriMiad *s : c.OrderBy(QStringLiteral("Id")).List())
        if (TSeriMiadHareket *h = GetSonHareket(s->Id()))
            result.append(h);
    return result;
}

QString TSeriMiadService::GetSonHareketBilgisi(int aSeriMiadId, const QString &aMsg)
{
    QString result = aMsg;
    // The caller's message comes back unchanged when the serial, its last movement or that
    // movement's line does not exist.
    if (!GetById(aSeriMiadId))
        return result;
    const TSeriMiadHareket *h = GetSonHareket(aSeriMiadId);
    if (!h || !h->StokHareketi())
        return result;
    const TStokHareket *line = h->StokHareketi();
    result += QStringLiteral("\r\n\r\nEn Son Hareket Yapıldığı Bölüm = ") + EnumCaption(h->HareketFisTipi());
    result += QStringLiteral("\r\nİşlem Tarihi = ") + line->IslemTarihi().date().toString(Tools::ShortDateFormat());
    TStokFis *fis = line->StokFisi();
    // The document's class decides whose name is added, and the first matching cast wins. A
    // missing document fails every cast, so only the place and the date are appended.
    if (auto *recete = dynamic_cast<TRecete *>(fis)) {
        if (THasta *hasta = recete->Hasta())
            result += QStringLiteral("\r\nHasta Adı = ") + hasta->Adi() + QLatin1Char(' ') + hasta->Soyadi();
    } else if (auto *borc = dynamic_cast<TBorcIlac *>(fis)) {
        // The name is added only if the account is a patient; any other kind of account leaves the
        // line out.
        if (auto *hasta = dynamic_cast<THasta *>(borc->Cari()))
            result += QStringLiteral("\r\nMüşteri Adı = ") + hasta->Adi() + QLatin1Char(' ') + hasta->Soyadi();
    } else if (auto *takas = dynamic_cast<TTakas *>(fis)) {
        if (auto *cari = dynamic_cast<TCari *>(takas->Cari()))
            result += QStringLiteral("\r\nEczacı Adı = ") + cari->HesapUnvani();
    } else if (auto *fatura = dynamic_cast<TFatura *>(fis)) {
        if (auto *cari = dynamic_cast<TCari *>(fatura->Cari()))
            result += QStringLiteral("\r\nMüşteri Adı = ") + cari->HesapUnvani();
    }
    return result;
}

void TSeriMiadService::DeleteSeriMiadById(int aSeriMiadId)
{
    // A positive id is loaded first and becomes FEntity. With 0 or a negative id, the entity the
    // service already holds is the one deleted.
    if (aSeriMiadId > 0)
        Load(aSeriMiadId);
    Delete(FEntity);
}
