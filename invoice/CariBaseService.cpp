/*
 * Serves party cards whatever their kind: creating and saving add a card code to the work of
 * TServiceBase, the picker list is gathered from four services that each know one kind, and the
 * other queries address CARIBASE by card id. They share the one FManager. Database functions
 * arrive as text and are spliced into a SELECT, so fonksiyonCagrisi must pass them first; ids and
 * values are bound instead. The two updates are plain SQL and do not go through an entity.
 */
#include "invoice/CariBaseService.h"

#include "common/ApplicationExceptions.h"
#include "data/KayitNumarasiIslemleri.h"
#include "stock/StokSorgu.h"

#include <QRegularExpression>
#include <QSqlQuery>

TCariBaseService::~TCariBaseService() = default;

// The base call has to come first: the generated code is set on FEntity, which must already be the
// new record by then.
void TCariBaseService::New()
{
    TServiceBase::New();
    FEntity->SetKod(Generate(*FKayitNumarasiService, FKayitNumarasiAnahtari));
}

// The real save is handed over as a callback, so that KodluKaydet can deal with the card's code
// around it. The call inside names TServiceBase explicitly; a bare Save(aEntity) would come back
// to this override and never end.
void TCariBaseService::Save(TCariBase *aEntity)
{
    CariKartSorgu::KodluKaydet(aEntity, *FKayitNumarasiService, FKayitNumarasiAnahtari,
                               [&] { TServiceBase::Save(aEntity); });
}

TCariSecimDtoList TCariBaseService::GetBrowseList(TCariSecimGrubu aCariSecimGrubu, const QString &aSearchText)
{
    // One list is passed to every service called and collects their rows, which is why the return
    // values are dropped. For csgHepsi the rows stay grouped by kind; nothing sorts them across
    // kinds afterwards.
    TCariSecimDtoList list;
    switch (aCariSecimGrubu) {
    case csgHepsi:
        FHastaService->GetSecimListAll(aSearchText, &list);
        FCariService->GetSecimListAll(chtHepsi, aSearchText, &list);
        FDoktorService->GetSecimListAll(aSearchText, &list);
        FKurumService->GetSecimListAll(aSearchText, &list);
        break;
    case csgHasta: FHastaService->GetSecimListAll(aSearchText, &list); break;
    case csgDoktor: FDoktorService->GetSecimListAll(aSearchText, &list); break;
    case csgKurum: FKurumService->GetSecimListAll(aSearchText, &list); break;
    case csgCariDepolar: FCariService->GetSecimListAll(chtDepolar, aSearchText, &list); break;
    case csgCariEczaneler: FCariService->GetSecimListAll(chtEczaneler, aSearchText, &list); break;
    case csgCariGenelGiderler: FCariService->GetSecimListAll(chtGenelGiderler, aSearchText, &list); break;
    case csgCariDiger: FCariService->GetSecimListAll(chtDiger, aSearchText, &list); break;
    }
    return list;
}

// A null card is asked for as id 0 instead of being refused.
void TCariBaseService::GetBorcAlacak(const TCariBase *aCari, double &aBorc, double &aAlacak, const QDateTime &aBasTar,
                                     const QDateTime &aBitTar)
{
    CariKartSorgu::GetBorcAlacak(*FManager, aCari ? aCari->Id() : 0, aBorc, aAlacak, aBasTar, aBitTar, false);
}

double TCariBaseService::GetEArsivPortalCariLimit(const TCariBase *aCariBase)
{
    if (!aCariBase)
        return 0;
    // The limit depends on the card's real class. A patient with an identity number gets 30000,
    // one without gets 5000.
    if (const auto *hasta = dynamic_cast<const THasta *>(aCariBase))
        return hasta->TcKimlikNo().isEmpty() ? 5000 : 30000;
    // The test runs the other way round from the patient's: a doctor with a tax number gets 5000,
    // one without gets 30000.
    if (const auto *doktor = dynamic_cast<const TDoktor *>(aCariBase))
        return doktor->VergiNo().isEmpty() ? 30000 : 5000;
    if (dynamic_cast<const TCari *>(aCariBase) || dynamic_cast<const TKurum *>(aCariBase))
        return 5000;
    // A card of none of the four kinds ends up with 0, the same answer as a null card.
    return 0;
}

namespace {
// The expression is spliced into the statement, so only a plain call of a
// function over the card's id (or constant numbers) passes.
QString fonksiyonCagrisi(const QString &aFuncName)
{
    // Accepts a name with at most one schema prefix and a flat argument list, which may be empty.
    // "dbo.F({Id}, 2)" passes; quotes, operators, nested calls and anything after the closing
    // bracket do not.
    static const QRegularExpression cagri(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?\\(\\s*((\\{Id\\}|\\{ID\\}|ID|[0-9]+)"
                       "(\\s*,\\s*(\\{Id\\}|\\{ID\\}|ID|[0-9]+))*)?\\s*\\)$"));
    const QString ifade = aFuncName.trimmed();
    if (!cagri.match(ifade).hasMatch())
        throw Exception(QStringLiteral("Geçersiz veritabanı fonksiyonu: %1").arg(ifade));
    // "dbo.F({Id}, 2)" becomes "dbo.F(cb.ID, 2)". A bare ID is left as it is and still means the
    // card, because cb is the only table in both statements that use the result.
    QString sql = ifade;
    sql.replace(QStringLiteral("{Id}"), QStringLiteral("cb.ID")).replace(QStringLiteral("{ID}"), QStringLiteral("cb.ID"));
    return sql;
}
} // namespace

QString TCariBaseService::ExecScalarDbFunction(int aCariId, const QString &aFuncName)
{
    return StokSorgu::Deger(*FManager,
                            QStringLiteral("SELECT %1 AS \"Value\" FROM CARIBASE cb WHERE cb.ID = ?").arg(fonksiyonCagrisi(aFuncName)),
                            {aCariId})
        .toString();
}

QStringList TCariBaseService::ExecScalarDbFunctions(int aCariId, const QStringList &aFuncNames)
{
    // Without this the statement would have an empty select list.
    if (aFuncNames.isEmpty())
        return {};
    QStringList sutunlar;
    // All calls are checked before the statement is sent, so one bad entry raises and none of them
    // runs.
    for (const QString &f : aFuncNames)
        sutunlar << fonksiyonCagrisi(f);
    QSqlQuery q = StokSorgu::Sec(*FManager, QStringLiteral("SELECT %1 FROM CARIBASE cb WHERE cb.ID = ?").arg(sutunlar.join(u',')),
                                 {aCariId});
    QStringList degerler;
    const bool var = q.next();
    // Column i belongs to aFuncNames[i]. The loop runs over the names even when no row came, so
    // the result has as many entries as were asked for.
    for (qsizetype i = 0; i < aFuncNames.size(); ++i)
        degerler << (var ? q.value(int(i)).toString() : QString());
    return degerler;
}

// The state is kept in the table as the letter T or F, not as a boolean.
void TCariBaseService::UpdateDurumById(int aCariId, bool aDurum)
{
    StokSorgu::Yaz(*FManager, QStringLiteral("UPDATE CARIBASE SET DURUM = ? WHERE ID = ?"),
                   {aDurum ? QStringLiteral("T") : QStringLiteral("F"), aCariId});
}

void TCariBaseService::UpdateEBelgeInfosById(int aCariId, const QString &aEFaturaAlias, const QDateTime &aEFaturaTarih,
                                             bool aEFaturaKullanicisi)
{
    // The date without its time, as every e-invoice registration date is kept.
    StokSorgu::Yaz(*FManager,
                   QStringLiteral("UPDATE CARIBASE SET EFATURA_ALIAS = ?, EFATURA_KULLANICISI = ?, EFATURA_TARIH = ? "
                                  "WHERE ID = ?"),
                   {aEFaturaAlias, aEFaturaKullanicisi ? QStringLiteral("T") : QStringLiteral("F"),
                    QDateTime(aEFaturaTarih.date(), QTime(0, 0)), aCariId});
}
