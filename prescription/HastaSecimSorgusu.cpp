#include "prescription/HastaSecimSorgusu.h"

#include "common/ApplicationConsts.h"
#include "common/ToolsDates.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokSorgu.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariantList>

namespace HastaSecimSorgusu {

QList<TSGKHastaSecDto> Satirlar(kalmora::orm::ObjectManager &aManager, const QString &aTCNo, int aBaslangic, int aAdet)
{
    // The birth date as a date: no date-time value made per row.
    QString sql = QStringLiteral("SELECT h.CARI_ID, h.TC_KIMLIK_NO, h.ADI, h.SOYADI, h.DOGUM_TARIHI::date FROM HASTA h");
    QVariantList params;
    if (!aTCNo.isEmpty()) {
        sql += QStringLiteral(" WHERE h.TC_KIMLIK_NO LIKE ?");
        params << StokSorgu::LikeDeseni(aTCNo, estStartsWith);
        // A bound LIKE pattern is no index range for the planner; the same
        // beginning as a byte-order range is (IDX_HASTA_TC_KIMLIK_NO_ONEK).
        // Plain ASCII only, where the first text after all that begin so
        // is the beginning with its last character raised by one.
        bool ascii = true;
        for (const QChar ch : aTCNo)
            ascii = ascii && ch.unicode() > 0x20 && ch.unicode() < 0x7e;
        if (ascii) {
            QString ust = aTCNo;
            ust[ust.size() - 1] = QChar(ust.back().unicode() + 1);
            sql += QStringLiteral(" AND h.TC_KIMLIK_NO ~>=~ ? AND h.TC_KIMLIK_NO ~<~ ?");
            params << aTCNo << ust;
        }
    }
    // The id makes the order total, so the pages neither overlap nor miss a
    // row; a first page of many matches comes in IDX_HASTA_AD_SIRA's order.
    sql += QStringLiteral(" ORDER BY h.ADI, h.SOYADI, h.CARI_ID");
    if (aAdet >= 0) {
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        params << aAdet << std::max(0, aBaslangic);
    } else if (aBaslangic > 0) {
        sql += QStringLiteral(" OFFSET ?");
        params << aBaslangic;
    }
    const int buYil = QDate::currentDate().year();
    QSqlQuery q = StokSorgu::Sec(aManager, sql, params);
    QList<TSGKHastaSecDto> result;
    while (q.next()) {
        TSGKHastaSecDto r;
        r.Id = q.value(0).toInt();
        r.TcKimlikNo = q.value(1).toString();
        r.Adi = q.value(2).toString();
        r.Soyadi = q.value(3).toString();
        const QDate dogum = q.value(4).toDate();
        if (!Tools::IsNullDate(dogum)) {
            const int yas = buYil - dogum.year();
            if (yas != 0)
                r.Yasi = QString::number(yas);
        }
        result << r;
    }
    return result;
}

} // namespace HastaSecimSorgusu
