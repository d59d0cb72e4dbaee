/*
 * Stores received e-documents in EBELGE, keyed by UUID, and reads them back for listing.
 * AddUpdateFatura works through the entity and Save in one transaction, after the UUID and the
 * total have passed their checks. The list, the highest document number and the state update run
 * as plain SQL on the same manager's connection, with no entity involved.
 */
#include "edoc/EBelgeService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>

using kalmora::orm::Prop;

TEBelge *TEBelgeService::GetByUUID(const QString &aUUID)
{
    if (aUUID.isEmpty())
        return nullptr;
    // Should several rows carry the UUID, the lowest Id wins, the same row AddUpdateFatura picks
    // with min(ID). The text is compared untrimmed, while stored UUIDs are trimmed.
    const QList<TEBelge *> r =
        FManager->Find<TEBelge>().Where(Prop(QStringLiteral("UUID")) == aUUID).OrderBy(QStringLiteral("Id")).Take(1).List();
    return r.isEmpty() ? nullptr : r.first();
}

double TEBelgeService::TutarOku(const QString &aMetin)
{
    static const QRegularExpression sayi(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const QString metin = aMetin.trimmed();
    bool tamam = false;
    const double tutar = sayi.match(metin).hasMatch() ? metin.toDouble(&tamam) : 0;
    // tamam stays false when the pattern does not match, so the 0 above is never returned as a
    // total. A run of digits too long for a double ends here as well.
    if (!tamam || !std::isfinite(tutar))
        throw Exception(QStringLiteral("e-Belge tutarı okunamadı: \"%1\". Tutar nokta ondalık ayırıcılı ve "
                                       "basamak ayırıcısız olmalıdır (örn. 1234.56).")
                            .arg(aMetin));
    return tutar;
}

TEFaturaSenaryo TEBelgeService::SenaryoOku(const QString &aMetin)
{
    // An empty or unknown profile falls to efsTemelFatura without an error.
    return aMetin.trimmed().compare(QLatin1String("TICARIFATURA"), Qt::CaseInsensitive) == 0 ? efsTicariFatura
                                                                                            : efsTemelFatura;
}

void TEBelgeService::AddUpdateFatura(const TInvoiceInfoDto &aFatura)
{
    const QString uuid = aFatura.UUID.trimmed();
    if (uuid.isEmpty())
        throw Exception(QStringLiteral("e-Belge UUID (ETTN) Boş Olamaz! Fatura No: %1").arg(aFatura.FaturaNo));
    // Checked before anything is written.
    const double tutar = TutarOku(aFatura.ToplamTutar);
    StartTransaction();
    try {
        // A row lock could not guard a UUID that has no row yet, so the lock is taken on a hash of
        // its text. PostgreSQL releases it at commit or rollback; two UUIDs with the same hash
        // merely wait for each other.
        FManager->GetConnection().Select(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext($1))"),
                                         {QStringLiteral("EBELGE_UUID:") + uuid});
        // Read under the lock: what another workstation stored meanwhile counts.
        QSqlQuery q = FManager->GetConnection().Select(
            QStringLiteral("SELECT min(ID) FROM EBELGE WHERE UUID = $1"), {uuid});
        // min(ID) yields one row even without a match; its NULL reads as 0 and leads to New().
        const int id = q.next() ? q.value(0).toInt() : 0;
        TEBelge *kayitli = nullptr;
        if (id > 0) {
            // An instance the manager already holds may carry values read before the lock, so it
            // is refreshed before being changed.
            kayitli = FManager->FindAttached<TEBelge>(id);
            if (kayitli)
                FManager->Refresh(kayitli);
            else
                kayitli = FManager->Find<TEBelge>(id);
        }
        if (kayitli) {
            SetEntity(kayitli);
        } else {
            New();
        }
        TEBelge &e = *Entity();
        e.SetUUID(uuid);
        e.SetFaturaNo(aFatura.FaturaNo);
        e.SetFaturaTipi(aFatura.FaturaTipi);
        e.SetTarih(aFatura.FaturaTarih.isValid() ? aFatura.FaturaTarih : Tools::EmptyDateTime());
        e.SetToplamTutar(tutar);
        e.SetSenaryo(SenaryoOku(aFatura.Senaryo));
        // Text and code are written together when either is set. An update with "" and 0 keeps the
        // stored state; a new row takes whatever came.
        if (!kayitli || !aFatura.Durum.isEmpty() || aFatura.DurumKodu != 0) {
            e.SetDurumAciklama(aFatura.Durum);
            e.SetDurumKodu(aFatura.DurumKodu);
        }
        e.SetGondericiFirma(aFatura.Firma);
        e.SetGondericiVKN(aFatura.GonderenVergiNo);
        e.SetEFinansBelgeSiraNo(aFatura.BelgeSiraNo);
        e.SetEFinansBelgeNo(aFatura.BelgeNo);
        Save();
        Commit();
    } catch (...) {
        Rollback();
        throw;
    }
}

std::vector<TEBelgeDto> TEBelgeService::GetFaturaListByDate(const QDateTime &aBasTar, const QDateTime &aBitTar)
{
    QString sql = QStringLiteral("SELECT UUID, FATURA_NO, TARIH, GONDERICI_FIRMA, GONDERICI_VKN, EFINANS_BELGE_NO, "
                                 "EFINANS_BELGE_SIRA_NO, DURUM_KODU, DURUM_ACIKLAMA, SENARYO, FATURA_TIPI, TOPLAM_TUTAR "
                                 "FROM EBELGE WHERE true");
    QVariantList p;
    if (!Tools::IsNullDate(aBasTar)) {
        p << QDateTime(aBasTar.date(), QTime(0, 0));
        sql += QStringLiteral(" AND TARIH >= $%1").arg(p.size());
    }
    if (!Tools::IsNullDate(aBitTar)) {
        // The end is exclusive, at midnight of the following day: 31 March gives TARIH < 1 April
        // 00:00, so the whole last day counts. The parameter's number follows the list, $1 when
        // there is no start date.
        p << QDateTime(aBitTar.date().addDays(1), QTime(0, 0));
        sql += QStringLiteral(" AND TARIH < $%1").arg(p.size());
    }
    sql += QStringLiteral(" ORDER BY TARIH DESC, ID DESC");
    QSqlQuery q = FManager->GetConnection().Select(sql, p);
    std::vector<TEBelgeDto> r;
    while (q.next()) {
        // The indexes follow the column order of the SELECT above; the two must change together.
        TEBelgeDto d;
        d.UUID = q.value(0).toString();
        d.FaturaNo = q.value(1).toString();
        d.Tarih = q.value(2).toDateTime();
        d.GondericiFirma = q.value(3).toString();
        d.GondericiVkn = q.value(4).toString();
        d.EFinansBelgeNo = q.value(5).toString();
        d.EFinansBelgeSiraNo = q.value(6).toInt();
        d.DurumKodu = q.value(7).toInt();
        d.DurumAciklama = q.value(8).toString();
        d.Senaryo = TEFaturaSenaryo(q.value(9).toInt());
        d.FaturaTipi = q.value(10).toString();
        d.ToplamTutar = q.value(11).toDouble();
        r.push_back(std::move(d));
    }
    return r;
}

int TEBelgeService::GetMaxBelgeNumarasi()
{
    QSqlQuery q = FManager->GetConnection().Select(
        QStringLiteral("SELECT coalesce(max(EFINANS_BELGE_SIRA_NO), 0) FROM EBELGE"));
    return q.next() ? q.value(0).toInt() : 0;
}

void TEBelgeService::UpdateDurumByUUID(const QString &aUUID, const QString &aDurum, int aDurumKodu)
{
    if (aUUID.isEmpty())
        return;
    // Both columns are overwritten with what is passed, even an empty text or 0. A UUID without a
    // row changes nothing and raises nothing.
    FManager->GetConnection().Execute(
        QStringLiteral("UPDATE EBELGE SET DURUM_ACIKLAMA = $1, DURUM_KODU = $2 WHERE UUID = $3"),
        {aDurum, aDurumKodu, aUUID});
}
