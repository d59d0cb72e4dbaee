/*
 * Finds and saves report designs by section (Bolumu) and name (Adi), and refuses deletes that
 * would break the rule for shipped and last designs. Saving runs the look-up, the version check
 * and the write in one transaction under a lock for that name, so the steps must keep their order.
 */
#include "db/RaporTasarimService.h"

#include "common/ApplicationExceptions.h"
#include "db/ReportDesigns.h"

#include <QLocale>

template class IRepositoryBase<TRaporTasarim>;
template class TRepositoryBase<TRaporTasarim>;
template class IServiceBase<TRaporTasarim>;
template class TServiceBase<TRaporTasarim, TRaporTasarimRepository>;

using kalmora::orm::Prop;

// The lowest Id wins if several rows share section and name, so repeated calls settle on the same
// row.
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

std::optional<QByteArray> TRaporTasarimService::GetByAdiAsStream(const QString &aBolumu, const QString &aAdi)
{
    TRaporTasarim *t = GetByAdi(aBolumu, aAdi);
    // A missing design gives nullopt while a stored empty one gives an empty array, so callers can
    // tell the two apart.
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
    // With -1 the refresh and the version comparison are both skipped.
    SetRaporTasarim(aBolumu, aAdi, aRaporStream, -1);
}

int TRaporTasarimService::SetRaporTasarim(const QString &aBolumu, const QString &aAdi, const QByteArray &aRaporStream,
                                          int aOkunanRowVersion)
{
    // Must be read before StartTransaction: it tells whether the caller already had a transaction
    // open, in which case commit and rollback are left to the caller.
    const bool own = !InTransaction();
    StartTransaction();
    try {
        // Held until the transaction ends, this lock also covers a name that has no row yet, which
        // a row lock could not. The 0x1F separator keeps section "AB" with name "C" apart from "A"
        // with "BC". Two names with the same hash merely wait for each other.
        ObjectManager().GetConnection().Select(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('RAPOR_TASARIM'), hashtext($1))"),
                            {aBolumu + QChar(0x1f) + aAdi});
        TRaporTasarim *t = GetByAdi(aBolumu, aAdi);
        // Checked against the stored row, not against what this manager holds.
        if (t && aOkunanRowVersion >= 0)
            Refresh(t);
        // Another workstation saved this design (or made it) since it was read here.
        if (aOkunanRowVersion >= 0 && t && t->RowVersion() != aOkunanRowVersion)
            throw EEntityChangedByOthers(ExceptionMessages::ChangedByOthersSave);
        int version = 0;
        if (t) {
            t->SetTasarim(aRaporStream);
            Save(t);
            version = t->RowVersion();
        } else {
            New();
            Entity()->SetBolumu(aBolumu);
            Entity()->SetAdi(aAdi);
            Entity()->SetTasarim(aRaporStream);
            Save();
            version = Entity()->RowVersion();
        }
        if (own)
            Commit();
        return version;
    } catch (...) {
        // The transaction may already be over when Commit itself raised, hence the second test.
        if (own && InTransaction())
            Rollback();
        throw;
    }
}

TRaporTasarim *TRaporTasarimService::GetByAdiHarfFarkli(const QString &aBolumu, const QString &aAdi)
{
    const QLocale turkish(QLocale::Turkish);
    // Turkish casing maps i to İ and ı to I, so "fiş" matches "FİŞ" but not "FIŞ". Names that
    // differ just in outer spaces match too, because both sides are trimmed.
    const QString wanted = turkish.toUpper(aAdi.trimmed());
    for (TRaporTasarim *t : GetAllByAdi(aBolumu))
        if (t->Adi() != aAdi && turkish.toUpper(t->Adi().trimmed()) == wanted)
            return t;
    return nullptr;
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
    // The design to be deleted is still counted here, so a size of 1 means it is the last.
    if (GetAllByAdi(aEntity->Bolumu()).size() <= 1)
        throw Exception(QStringLiteral("Her bölüme ait en az bir tasarım olmak zorundadır!"));
}
