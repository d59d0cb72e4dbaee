// Renumbering the prescription register book.

#include "prescription/ReceteService.h"

#include "common/ApplicationExceptions.h"
#include "platform/orm/Connection.h"

#include <QSqlQuery>

int TReceteService::ReceteDefterNolariniDuzenle(const QDateTime &aTarih, int aDefterNo, const QList<TReceteTuru> &aHaric)
{
    const QDateTime gun(aTarih.date(), QTime(0, 0));
    const QString yili = QString::number(aTarih.date().year()).rightJustified(4, QLatin1Char('0'));
    std::unique_ptr<kalmora::orm::Transaction> t = Connection().BeginTransaction();
    int sayi = 0;
    try {
        // The same lock as a save's number: no prescription draws one meanwhile.
        Connection().Select(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext($1))"),
                            {QStringLiteral("RECETE_DEFTER:%1").arg(aTarih.date().year())});
        if (aDefterNo < GetDefterNo(aTarih))
            throw Exception(QStringLiteral("Girilen Reçete Defter Kayıt Numarası Bulunandan Küçük Olamaz."));
        QVariantList haric;
        for (TReceteTuru tur : aHaric)
            haric << int(tur);
        QSqlQuery q = Connection().Select(
            QStringLiteral("SELECT STOK_FIS_ID, RECETE_TURU FROM RECETE WHERE DEFTER_YILI = $1 AND RECETE_TARIHI >= $2 "
                           "ORDER BY RECETE_TARIHI, STOK_FIS_ID FOR UPDATE"),
            {yili, gun});
        QList<QPair<int, int>> receteler;
        while (q.next())
            receteler.append({q.value(0).toInt(), q.value(1).toInt()});
        int sonraki = aDefterNo;
        for (const auto &[id, tur] : receteler) {
            if (haric.contains(tur))
                continue;
            UpdateReceteDefterNo(id, sonraki++);
            ++sayi;
            Adim(QStringLiteral("DefterNo"));
        }
        t->Commit();
    } catch (...) {
        if (t->IsActive())
            t->Rollback();
        throw;
    }
    return sayi;
}
