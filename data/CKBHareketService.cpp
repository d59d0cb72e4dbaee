/*
 * Saves, lists, sums and deletes the movements that make up a card's ledger. Saving checks the
 * data first, then splits a credit card payment into instalments and writes them in one
 * transaction; deleting a single movement also corrects the invoices it had closed. Ledger rows
 * and totals are read by plain SQL, while other reads return entities held by the manager. The
 * methods that write several rows join a transaction the caller has open, and commit or roll back
 * only one they opened themselves. UpdateCari and UpdateTutar act on the entity loaded before the
 * call.
 */
#include "data/CKBHareketRepository.h"
#include "data/CKBHareketService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsNumbers.h"
#include "data/CariBase.h"
#include "data/CKBHareket.h"
#include "data/EvrakKapamaHareket.h"
#include "data/Fatura.h"
#include "data/ResmiFatura.h"
#include "data/StokFis.h"

#include <QSqlQuery>

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TCKBHareket>;
template class TRepositoryBase<TCKBHareket>;
template class IServiceBase<TCKBHareket>;
template class TServiceBase<TCKBHareket, TCKBHareketRepository>;

namespace {

// No date comes in two forms, an invalid QDateTime and the null date, and both count as missing.
bool ckbTarihVar(const QDateTime &aTarih)
{
    return aTarih.isValid() && !Tools::IsNullDate(aTarih);
}

// Each raises before anything is written.
void ckbHareketiDenetle(const TCKBHareketiDto &d)
{
    if (d.FisTipi == ckbHepsi)
        throw Exception(QStringLiteral("Fis Tipi Olmadan Cari Hareket Kaydedilemez!"));
    if (d.HareketTipi == ckbhHepsi)
        throw Exception(QStringLiteral("Hareket Tipi Olmadan Cari Hareket Kaydedilemez!"));
    if (!d.Cari)
        throw Exception(QStringLiteral("Cari Olmadan Cari Hareket Kaydedilemez!"));
    // A negative amount would post on the other side under this kind's name.
    if (d.HareketTipi == ckbhBorc && !(d.Borc > 0))
        throw Exception(QStringLiteral("Borç Tutarı Girilmemiş!"));
    // Written as !(x > 0), the test also refuses NaN, which x <= 0 would let through.
    if (d.HareketTipi == ckbhAlacak && !(d.Alacak > 0))
        throw Exception(QStringLiteral("Alacak Tutarı Girilmemiş!"));
    if (!ckbTarihVar(d.IslemTarihi))
        throw Exception(QStringLiteral("İşlem Tarihi Girilmemiş!"));
    // Relies on the order of the enum: each kind from ckbCekleTahsilat to ckbSenetleOdeme needs a
    // due date, so a value inserted between them would need one too.
    if (d.FisTipi >= ckbCekleTahsilat && d.FisTipi <= ckbSenetleOdeme && !ckbTarihVar(d.VadeTarihi))
        throw Exception(QStringLiteral("Vade Tarihi Girilmemiş!"));
}

} // namespace

// Changes the caller's object as well: Borc, Alacak and Fark become those of the first instalment.
// With three equal shares of 300 on the debit side, Borc comes back as 100, so the same object
// must not be passed again as if it held the full amount.
void TCKBHareketService::AddUpdateCKBHareket(TCKBHareketiDto &aCKBHareket, QList<int> *aSavedEntityIdList)
{
    TCKBHareketiDto &d = aCKBHareket;
    ckbHareketiDenetle(d);
    // Only the record's side counts; the other one is 0.
    const bool borc = d.HareketTipi == ckbhBorc;
    const double tutar = borc ? d.Borc : d.Alacak;
    // Only the two credit card kinds are split. A count of 0 or less means one payment, and other
    // kinds ignore the count.
    const int n = (d.FisTipi == ckbKrediKartiylaTahsilat || d.FisTipi == ckbKrediKartiylaOdeme) && d.TaksitSayisi > 0
                      ? d.TaksitSayisi
                      : 1;
    const QList<double> paylar = n > 1 ? Tools::EsitParcalar(tutar, n) : QList<double>{tutar};
    d.Borc = borc ? paylar.first() : 0;
    d.Alacak = borc ? 0 : paylar.first();
    d.Fark = d.Borc - d.Alacak;
    // A new movement is marked by whether it is split here. A saved one keeps the flag it came
    // with, and instalments added beside it take the same flag.
    const bool taksit = d.Id == 0 ? n > 1 : d.TaksitIslemi;

    QList<int> kaydedilen;
    // Has to be asked before StartTransaction, since afterwards the answer would be true in either
    // case.
    const bool acti = !InTransaction();
    StartTransaction();
    try {
        QDateTime vade = d.VadeTarihi;
        for (int i = 1; i <= n; ++i) {
            // A saved movement split into instalments stays the first one;
            // the others are new movements.
            if (d.Id >= 1 && i == 1) {
                // Load makes the saved row the current entity, as New() does for a fresh one. If
                // the row is gone, the throw ends in the rollback below.
                Load(d.Id);
                if (!Entity())
                    throw Exception(QStringLiteral("Cari Hareket Bulunamadı!"));
            } else {
                New();
            }
            QString ek;
            if (n >= 2) {
                // The dialog's "Başlangıç Vade Tarihi" is the first instalment's date.
                ek = QStringLiteral(" Taksit: %1/%2").arg(i).arg(n);
                // Counted from the starting date each time, not from the previous instalment. A
                // start on 31 January gives the last day of February and then 31 March; adding
                // month to month would stay on the 28th or 29th.
                vade = d.VadeTarihi.addMonths(i - 1);
            }
            const double pay = paylar.at(i - 1);
            TCKBHareket *h = Entity();
            h->SetCari(d.Cari);
            h->SetFisTipi(d.FisTipi);
            h->SetHareketTipi(d.HareketTipi);
            h->SetResmiFatura(d.ResmiFatura);
            h->SetKapali(d.Kapali);
            h->SetBankaPosNo(d.BankaPosNo);
            h->SetTaksitIslemi(taksit);
            h->SetIslemTarihi(d.IslemTarihi);
            // A missing due date is stored as the empty value that the entity itself starts with.
            h->SetVadeTarihi(ckbTarihVar(vade) ? vade : kalmora::orm::EmptyDateTime());
            h->SetTutar(pay);
            h->SetAciklama(d.Aciklama + ek);
            h->SetBorc(borc ? pay : 0);
            h->SetAlacak(borc ? 0 : pay);
            h->SetFark(h->Borc() - h->Alacak());
            Save(h);
            // Read after Save, when a new movement has its Id.
            kaydedilen.append(h->Id());
        }
        // Inside a caller's transaction neither commit nor rollback happens here; the exception is
        // passed on and the caller decides.
        if (acti)
            Commit();
    } catch (...) {
        if (acti)
            Rollback();
        throw;
    }
    // Reached only when all instalments are saved, so a failure leaves the caller's list
    // untouched. The Ids are added to what the list already holds.
    if (aSavedEntityIdList)
        aSavedEntityIdList->append(kaydedilen);
}

// Chooses the text shown for a movement. A description of its own is returned as it is; an empty
// one, or the bare "(iskontolu)" mark, is replaced by a text built from the stock document, or
// else from the invoice. With neither document the input comes back unchanged.
QString TCKBHareketService::HareketAciklamasi(const QString &aAciklama, int aStokFisId, TStokFisTipi aFisTipi,
                                              const QString &aFisNo, const QString &aIslemNo,
                                              const QString &aHastaAdi, const QString &aHastaSoyadi,
                                              int aResmiFaturaId, const QString &aResmiSeri, const QString &aResmiNo)
{
    static const QString iskontolu = QStringLiteral("(iskontolu)");
    // Trimming serves only to see whether there is any text; a description of blanks counts as
    // empty, and one that is kept is returned untrimmed.
    const QString kirpik = aAciklama.trimmed();
    if (!kirpik.isEmpty() && aAciklama != iskontolu)
        return aAciklama;
    if (aStokFisId > 0) {
        const QString baslik = EnumCaption(aFisTipi);
        QString metin = aFisTipi == sftReceteliSatis
                            ? aIslemNo + QStringLiteral(" Numaralı ") + aHastaAdi + QLatin1Char(' ') + aHastaSoyadi
                                  + QLatin1Char(' ') + baslik + QStringLiteral(" Hareketi")
                            : aFisNo + QStringLiteral(" Numaralı ") + baslik + QStringLiteral(" Hareketi");
        // The mark is kept behind the built text: document number 125 gives "125 Numaralı", the
        // kind's caption and "Hareketi (iskontolu)".
        if (!aAciklama.isEmpty() && aAciklama != metin)
            metin += QLatin1Char(' ') + aAciklama;
        return metin;
    }
    if (aResmiFaturaId > 0) {
        QString parca = QStringLiteral("n/a");
        for (const QString &ad : {QStringLiteral("Fatura Tutarı"), QStringLiteral("Katılım Payı"),
                                 QStringLiteral("Muayene Ücreti")})
            if (aAciklama.indexOf(ad, 1) >= 1) {
                parca = ad;
                break;
            }
        return aResmiSeri + aResmiNo + QStringLiteral(" Numaralı Kurum Faturası ") + parca;
    }
    return aAciklama;
}

std::vector<TCKBHareketiDto> TCKBHareketService::GetCariHareketleriByCariId(int aCariId,
                                                                            const QDateTime &aBaslangicTarihi,
                                                                            const QDateTime &aBitisTarihi)
{
    // The documents' numbers and the prescriptions' patients come joined:
    // one statement for the whole ledger, however long.
    QString sql = QStringLiteral(
        "SELECT h.ID, h.FIS_TIPI, h.HAREKET_TIPI, h.KAPALI, h.BANKA_POS_NO, h.TAKSIT_ISLEMI, h.ISLEM_TARIHI, "
        "h.VADE_TARIHI, h.ACIKLAMA, h.BORC, h.ALACAK, h.FARK, h.STOK_FIS_ID, h.RESMI_FATURA_ID, "
        "f.FIS_TIPI, f.NO, r.ISLEM_NO, hs.ADI, hs.SOYADI, rf.SERI_NO, rf.NO "
        "FROM CKBHAREKET h "
        "LEFT JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID "
        "LEFT JOIN RECETE r ON f.FIS_TIPI = 3 AND r.STOK_FIS_ID = f.ID "
        "LEFT JOIN HASTA hs ON hs.CARI_ID = r.HASTA_CARI_ID "
        "LEFT JOIN RESMI_FATURA rf ON rf.ID = h.RESMI_FATURA_ID "
        "WHERE h.CARI_ID = $1");
    QVariantList params{aCariId};
    // The filter needs both dates; with only one of them the whole ledger is listed.
    if (ckbTarihVar(aBaslangicTarihi) && ckbTarihVar(aBitisTarihi)) {
        sql += QStringLiteral(" AND h.ISLEM_TARIHI >= $2 AND h.ISLEM_TARIHI < $3");
        // The end is exclusive at the next midnight, so 1 to 31 March reads from 1 March 00:00 to
        // before 1 April 00:00 and includes all of the last day.
        params << QDateTime(aBaslangicTarihi.date(), QTime(0, 0)) << QDateTime(aBitisTarihi.date().addDays(1), QTime(0, 0));
    }
    // The Id settles equal dates, so the running balance comes out in the same order each time.
    sql += QStringLiteral(" ORDER BY h.ISLEM_TARIHI, h.ID");
    QSqlQuery q = FManager->GetConnection().Select(sql, params);
    // Found once and shared by all rows. The manager keeps it, and the rows only point to it.
    TCariBase *cari = aCariId > 0 ? FManager->Find<TCariBase>(aCariId) : nullptr;
    std::vector<TCKBHareketiDto> rows;
    double bakiye = 0;
    while (q.next()) {
        TCKBHareketiDto d;
        // The positions follow the SELECT list above; a column added in the middle shifts each
        // number after it.
        d.Id = q.value(0).toInt();
        d.Cari = cari;
        d.FisTipi = TCKBTipi(q.value(1).toInt());
        d.HareketTipi = TCKBHareketTipi(q.value(2).toInt());
        d.Kapali = q.value(3).toString() == QLatin1String("T");
        d.BankaPosNo = q.value(4).toInt();
        d.TaksitIslemi = q.value(5).toString() == QLatin1String("T");
        d.IslemTarihi = q.value(6).toDateTime();
        d.VadeTarihi = q.value(7).toDateTime();
        d.Borc = q.value(9).toDouble();
        d.Alacak = q.value(10).toDouble();
        d.Fark = q.value(11).toDouble();
        // A NULL link reads as 0, which HareketAciklamasi takes as no document.
        d.StokFisId = q.value(12).toInt();
        d.ResmiFaturaId = q.value(13).toInt();
        d.Aciklama = HareketAciklamasi(q.value(8).toString(), d.StokFisId, TStokFisTipi(q.value(14).toInt()),
                                       q.value(15).toString(), q.value(16).toString(), q.value(17).toString(),
                                       q.value(18).toString(), d.ResmiFaturaId, q.value(19).toString(),
                                       q.value(20).toString());
        d.TaksitSayisi = 1;
        // The balance is credit minus debit, the opposite sign of Fark. It starts at 0 with the
        // first listed row: a debit of 100 and then a credit of 30 give -100 and -70. With a date
        // filter, earlier movements are not carried in.
        bakiye += d.Alacak - d.Borc;
        d.Bakiye = bakiye;
        rows.push_back(std::move(d));
    }
    return rows;
}

QList<TCKBHareket *> TCKBHareketService::GetCariAylikHareketleriByCariId(int aCariId, int aYear)
{
    using kalmora::orm::Prop;
    // The year is a half-open range, so a movement late on 31 December still belongs to it.
    const QList<TCKBHareket *> list = GetAll()
                                          .Where(Prop(QStringLiteral("Cari.Id")) == aCariId)
                                          .Where(Prop(QStringLiteral("IslemTarihi")) >= QDateTime(QDate(aYear, 1, 1), QTime(0, 0)))
                                          .Where(Prop(QStringLiteral("IslemTarihi")) < QDateTime(QDate(aYear + 1, 1, 1), QTime(0, 0)))
                                          .OrderBy(QStringLiteral("HareketTipi"))
                                          .OrderBy(QStringLiteral("Id"))
                                          .List();
    // An entity the manager already held need not show what SQL statements have changed since, so
    // each one is read again from its row.
    for (TCKBHareket *h : list)
        FManager->Refresh(h);
    return list;
}

QList<std::pair<double, double>> TCKBHareketService::GetCariAylikToplamlari(int aCariId, int aYear)
{
    // The query returns only months that have movements; the others keep these zeros. Index 0 is
    // January, the first value sums rows with HAREKET_TIPI 1 and the second sums the rest.
    QList<std::pair<double, double>> aylar(12, {0.0, 0.0});
    QSqlQuery q = FManager->GetConnection().Select(
        QStringLiteral("SELECT EXTRACT(MONTH FROM ISLEM_TARIHI)::int, "
                       "coalesce(SUM(CASE WHEN HAREKET_TIPI = 1 THEN TUTAR END), 0), "
                       "coalesce(SUM(CASE WHEN HAREKET_TIPI = 1 THEN 0 ELSE TUTAR END), 0) FROM CKBHAREKET "
                       "WHERE CARI_ID = $1 AND ISLEM_TARIHI >= $2 AND ISLEM_TARIHI < $3 GROUP BY 1"),
        {aCariId, QDateTime(QDate(aYear, 1, 1), QTime(0, 0)), QDateTime(QDate(aYear + 1, 1, 1), QTime(0, 0))});
    while (q.next()) {
        const int ay = q.value(0).toInt();
        if (ay >= 1 && ay <= 12)
            aylar[ay - 1] = {q.value(1).toDouble(), q.value(2).toDouble()};
    }
    return aylar;
}

void TCKBHareketService::CariBorcAlacak(kalmora::orm::ObjectManager &aManager, int aCariId, double &aBorc,
                                        double &aAlacak, const QDateTime &aBasTar, const QDateTime &aBitTar,
                                        bool aYuvarla)
{
    // Set first, so that a card without a summary row gives 0 on both sides.
    aBorc = 0;
    aAlacak = 0;
    const auto tarihVar = [](const QDateTime &aTarih) { return aTarih.isValid() && !Tools::IsNullDate(aTarih); };
    QString sql;
    QVariantList params;
    // With both dates the movements themselves are summed and aYuvarla has no effect. Otherwise
    // the sums come ready from CARI_BAKIYE, rounded to two decimals only on request.
    if (tarihVar(aBasTar) && tarihVar(aBitTar)) {
        sql = QStringLiteral("SELECT coalesce(SUM(BORC), 0), coalesce(SUM(ALACAK), 0) FROM CKBHAREKET "
                             "WHERE CARI_ID = ? AND ISLEM_TARIHI >= ? AND ISLEM_TARIHI < ?");
        // As in the ledger, the end day counts in full because the limit is the midnight after it.
        params << aCariId << QDateTime(aBasTar.date(), QTime(0, 0)) << QDateTime(aBitTar.date().addDays(1), QTime(0, 0));
    } else if (aYuvarla) {
        // Over all dates the card's summary row holds the sums.
        sql = QStringLiteral("SELECT round(BORC, 2)::double precision, round(ALACAK, 2)::double precision "
                             "FROM CARI_BAKIYE WHERE CARI_ID = ?");
        params << aCariId;
    } else {
        sql = QStringLiteral("SELECT BORC::double precision, ALACAK::double precision FROM CARI_BAKIYE WHERE CARI_ID = ?");
        params << aCariId;
    }
    QSqlQuery q = aManager.GetConnection().Select(sql, params);
    if (q.next()) {
        aBorc = q.value(0).toDouble();
        aAlacak = q.value(1).toDouble();
    }
}

void TCKBHareketService::GetStokFisiBorcAlacak(int aCariId, int aStokFisId, double &aBorc, double &aAlacak)
{
    aBorc = 0;
    aAlacak = 0;
    QSqlQuery q = FManager->GetConnection().Select(
        QStringLiteral("SELECT coalesce(SUM(BORC), 0), coalesce(SUM(ALACAK), 0) FROM CKBHAREKET "
                       "WHERE CARI_ID = $1 AND STOK_FIS_ID = $2"),
        {aCariId, aStokFisId});
    if (q.next()) {
        // Rounded to two decimals, so small remainders of binary arithmetic do not show as a
        // difference. Without matching rows coalesce gives 0.
        aBorc = Tools::RoundDecimal(q.value(0).toDouble(), 2);
        aAlacak = Tools::RoundDecimal(q.value(1).toDouble(), 2);
    }
}

void TCKBHareketService::DeleteCKBHareketiById(int aId)
{
    using kalmora::orm::Prop;
    // An unknown Id ends here, without an error and before a transaction is opened.
    TCKBHareket *h = GetById(aId);
    if (!h)
        return;
    const bool acti = !InTransaction();
    StartTransaction();
    try {
        // The invoice Ids are gathered while the closing rows still exist, as those rows are the
        // only link used to find them.
        QList<int> faturalar;
        QSqlQuery q = FManager->GetConnection().Select(
            QStringLiteral("SELECT DISTINCT FATURA_FIS_ID FROM EVRAK_KAPAMA_HAREKET WHERE CKB_HAREKET_ID = $1 "
                           "AND FATURA_FIS_ID IS NOT NULL ORDER BY 1"),
            {aId});
        while (q.next())
            faturalar.append(q.value(0).toInt());
        // Each invoice it closed loses these closing rows (the invoice's own
        // list removes them) and gets the paid total of the rest, as its
        // next save would post it.
        for (int faturaId : std::as_const(faturalar)) {
            TFatura *fatura = FManager->Find<TFatura>(faturaId);
            if (!fatura)
                continue;
            // Built anew from the remaining closing rows and not by subtraction: if movements of
            // 40 and 60 closed the invoice and the 40 is deleted, the total becomes 60.
            double odenen = 0;
            for (TEvrakKapamaHareket *k : fatura->EvrakKapamaHareketleri().Items()) {
                if (k->CKBHareket() == h)
                    fatura->EvrakKapamaHareketleri().Remove(k);
                else if (k->CKBHareket())
                    odenen += k->CKBHareket()->Tutar();
            }
            fatura->SetToplamOdeme(odenen);
            // The invoice is written before the movement is deleted, so its closing rows no longer
            // refer to the movement when that goes.
            FManager->Flush(fatura);
        }
        Delete(h);
        if (acti)
            Commit();
    } catch (...) {
        if (acti)
            Rollback();
        throw;
    }
}

void TCKBHareketService::DeleteCKBHareketleriByResmiFaturaId(int aResmiFaturaId)
{
    // The statement goes past the manager, so movements already loaded stay in memory and must not
    // be used afterwards. The work on closed invoices in DeleteCKBHareketiById is not part of
    // this.
    FManager->GetConnection().Execute(QStringLiteral("DELETE FROM CKBHAREKET WHERE RESMI_FATURA_ID = $1"),
                                      {aResmiFaturaId});
}

TCKBHareket *TCKBHareketService::FindCKBHareketiByResmiFaturaIdAndAciklama(int aResmiFaturaId,
                                                                          const QString &aAciklama)
{
    using kalmora::orm::Prop;
    // The description must match exactly. If several movements match, ordering by Id and taking
    // one gives the lowest Id.
    return GetAll()
        .Where(Prop(QStringLiteral("ResmiFatura.Id")) == aResmiFaturaId)
        .Where(Prop(QStringLiteral("Aciklama")) == aAciklama)
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

void TCKBHareketService::UpdateCari(TCariBase *aCari)
{
    // Needs a loaded and saved movement; without one nothing happens.
    if (!FEntity || FEntity->Id() <= 0)
        return;
    // Without a card the column is set to NULL. The QVariant carries the int type, so the
    // parameter is still bound as a number.
    FManager->GetConnection().Execute(QStringLiteral("UPDATE CKBHAREKET SET CARI_ID = $1 WHERE ID = $2"),
                                      {aCari ? QVariant(aCari->Id()) : QVariant(QMetaType::fromType<int>()),
                                       FEntity->Id()});
    // The SQL does not touch the object in memory; the refresh brings the new card into it.
    FManager->Refresh(FEntity);
}

void TCKBHareketService::UpdateTutar(double aTutar)
{
    if (!FEntity || FEntity->Id() <= 0)
        return;
    // Writes TUTAR alone; BORC, ALACAK and FARK of the row keep their values.
    FManager->GetConnection().Execute(QStringLiteral("UPDATE CKBHAREKET SET TUTAR = $1 WHERE ID = $2"),
                                      {aTutar, FEntity->Id()});
    FManager->Refresh(FEntity);
}
