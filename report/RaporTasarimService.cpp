/*
 * Finds, saves and guards the stored report designs, each addressed by its section (Bolumu) and
 * name (Adi). Reading and saving both go through GetByAdi, so they agree on which row stands for a
 * name. Saving takes a database lock inside a transaction, and deletion is checked against the
 * default designs and the section's remaining rows.
 */
#include "report/RaporTasarimService.h"

#include "common/ApplicationExceptions.h"
#include "db/ReportDesigns.h"

template class IRepositoryBase<TRaporTasarim>;
template class TRepositoryBase<TRaporTasarim>;
template class IServiceBase<TRaporTasarim>;
template class TServiceBase<TRaporTasarim, TRaporTasarimRepository>;

using kalmora::orm::Prop;

// Should several rows share the name, the one with the lowest Id is taken; nullptr means there is
// none.
TRaporTasarim *TRaporTasarimService::GetByAdi(const QString &aBolumu, const QString &aAdi)
{
    const QList<TRaporTasarim *> rows = Repository()
                                            .GetCriteria()
                                            .Where(Prop(QStringLiteral("Bolumu")) == aBolumu && Prop(QStringLiteral("Adi")) == aAdi)
                                            .OrderBy(QStringLiteral("Id"))
                                            .Take(1)
                                            .List();
    return rows.isEmpty() ? nullptr : rows.first();
}

// No value means no such row, which differs from a row whose design is empty.
std::optional<QByteArray> TRaporTasarimService::GetByAdiAsStream(const QString &aBolumu, const QString &aAdi)
{
    TRaporTasarim *t = GetByAdi(aBolumu, aAdi);
    if (!t)
        return std::nullopt;
    // Another workstation may have saved it since this manager read it.
    Refresh(t);
    return t->Tasarim();
}

QList<TRaporTasarim *> TRaporTasarimService::GetAllByAdi(const QString &aBolumu)
{
    return Repository().GetCriteria().Where(Prop(QStringLiteral("Bolumu")) == aBolumu).OrderBy(QStringLiteral("Id")).List();
}

void TRaporTasarimService::SetRaporTasarim(const QString &aBolumu, const QString &aAdi, const QByteArray &aRaporStream)
{
    // A transaction already open belongs to the caller, who then also commits it or rolls it back.
    const bool own = !InTransaction();
    StartTransaction();
    try {
        // The lock lasts until the transaction ends, so it needs one open. It comes before the
        // look-up: otherwise two workstations could both find no row and both insert one. The
        // separator keeps "ab" + "c" and "a" + "bc" from giving the same key.
        ObjectManager().GetConnection().Select(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('RAPOR_TASARIM'), hashtext($1))"),
                            {aBolumu + QChar(0x1f) + aAdi});
        TRaporTasarim *t = GetByAdi(aBolumu, aAdi);
        if (t) {
            t->SetTasarim(aRaporStream);
            Save(t);
        } else {
            New();
            Entity()->SetBolumu(aBolumu);
            Entity()->SetAdi(aAdi);
            Entity()->SetTasarim(aRaporStream);
            Save();
        }
        if (own)
            Commit();
    } catch (...) {
        if (own && InTransaction())
            Rollback();
        throw;
    }
}

bool TRaporTasarimService::VarsayilanTasarimMi(const QString &aBolumu, const QString &aAdi)
{
    const QString item = aBolumu + u'.' + aAdi;
    return ReportDesigns::DokumTasarimlari().contains(item) || ReportDesigns::RaporTasarimlari().contains(item);
}

void TRaporTasarimService::DeleteValidate(TRaporTasarim *aEntity)
{
    if (VarsayilanTasarimMi(aEntity->Bolumu(), aEntity->Adi()))
        throw Exception(QStringLiteral("Varsayılan Tasarımı Silemezsiniz! Değiştirilmiş bir varsayılan tasarım "
                                       "\"Varsayılan Tasarımı Geri Yükle\" ile geri yüklenebilir."));
    // The count includes the design being deleted: with two the deletion may go on, with one it is
    // refused.
    if (GetAllByAdi(aEntity->Bolumu()).size() <= 1)
        throw Exception(QStringLiteral("Her bölüme ait en az bir tasarım olmak zorundadır!"));
}
