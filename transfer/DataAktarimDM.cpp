/*
 * Looks up a code or name by its old id: each getter hands a SELECT with one placeholder to
 * ilkDeger, which takes its query from CreateSQLServerQuery and raises Exception with the driver's
 * text when prepare or exec fails.
 */
#include "transfer/DataAktarimDM.h"

#include "common/ApplicationExceptions.h"

#include <QSqlError>
#include <QVariant>

namespace {

// The first column of the first row as text, with aId bound to the one placeholder aSql must hold.
// No row and a NULL value both give an empty string, so a caller cannot tell them apart.
QString ilkDeger(const QSqlDatabase &aDb, const QString &aSql, int aId)
{
    QSqlQuery q = TDataAktarimDM::CreateSQLServerQuery(aDb);
    if (!q.prepare(aSql))
        throw Exception(q.lastError().text());
    q.addBindValue(aId);
    if (!q.exec())
        throw Exception(q.lastError().text());
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

TDataAktarimDM::TDataAktarimDM(QObject *aParent) : QObject(aParent)
{
    setObjectName(QStringLiteral("DataAktarimDM"));
}

QSqlQuery TDataAktarimDM::CreateSQLServerQuery(const QSqlDatabase &aDb, bool aForwardOnly)
{
    Q_UNUSED(aForwardOnly); // every source is read once, front to back
    QSqlQuery q(aDb);
    q.setForwardOnly(true);
    return q;
}

QString TDataAktarimDM::GetCariKodById(const QSqlDatabase &aDb, int aId)
{
    return ilkDeger(aDb, QStringLiteral("SELECT HESKODU FROM kalmora_fb.CARI WHERE ID = ?"), aId);
}

QString TDataAktarimDM::GetDoktorKodById(const QSqlDatabase &aDb, int aId)
{
    return ilkDeger(aDb, QStringLiteral("SELECT KODU FROM kalmora_fb.DOKTOR WHERE ID = ?"), aId);
}

QString TDataAktarimDM::GetUrunGrubuAciklamaById(const QSqlDatabase &aDb, int aId)
{
    return ilkDeger(aDb, QStringLiteral("SELECT GROUPNAME FROM kalmora_fb.\"group\" WHERE ID = ?"), aId);
}
