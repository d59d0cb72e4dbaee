/*
 * Turns the delivered code list into pairs and merges them into GRUP by way of a temporary table.
 * The texts are cut to the column widths and sent as two arrays; known codes are updated first,
 * then new ones inserted. All statements need the same connection, because the temporary table
 * exists only in its session.
 */
#include "db/TeshisKodlari.h"

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "platform/orm/Errors.h"
#include "platform/orm/Statement.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The first failing statement ends the import: its SQL error becomes an Exception with a text for
// the user.
void execOrRaise(QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    try {
        kalmora::orm::ExecuteStatement(db, sql, params);
    } catch (const kalmora::orm::SqlError &e) {
        throw Exception(QStringLiteral("Teşhis kodları yüklenemedi: ") + e.Message());
    }
}

} // namespace

QList<QPair<QString, QString>> TTeshisKodlari::Parse(const QByteArray &windows1254)
{
    QList<QPair<QString, QString>> result;
    const QString text = TextCodec::fromWindows1254(windows1254);
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const qsizetype sep = line.indexOf(QLatin1Char(';'));
        // sep is -1 without a ';' and 0 when the line begins with one; neither leaves a code.
        if (sep <= 0)
            continue;
        const QString kod = line.left(sep).trimmed();
        if (kod.isEmpty())
            continue;
        // Only the code is trimmed: " A01 ;x;y" gives "A01" and "x;y".
        result.append({kod, line.mid(sep + 1)});
    }
    return result;
}

void TTeshisKodlari::ImportTeshisKodlari(QSqlDatabase &db)
{
    ImportTeshisKodlari(db, *Source ? (*Source)() : QByteArray());
}

void TTeshisKodlari::ImportTeshisKodlari(QSqlDatabase &db, const QByteArray &windows1254)
{
    const auto list = Parse(windows1254);
    if (list.isEmpty())
        return;
    // The list travels as two bound arrays of texts, one statement for all lines.
    QStringList kodlar, aciklamalar;
    for (const auto &row : list) {
        // Cut to the widths of TESHIS, since PostgreSQL refuses longer text for a VARCHAR(n)
        // column.
        kodlar << row.first.left(50);
        aciklamalar << row.second.left(250);
    }
    // Builds a PostgreSQL array literal: a"b and c give {"a\"b","c"}. Backslashes are doubled
    // first, otherwise those added before the quotes would be doubled too. The quotes keep commas
    // and braces inside an item.
    const auto arrayText = [](const QStringList &items) {
        QStringList quoted;
        for (QString s : items) {
            s.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
            quoted << QLatin1Char('"') + s + QLatin1Char('"');
        }
        return QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}');
    };
    // A table left in this session by an earlier import would make the CREATE fail.
    execOrRaise(db, QStringLiteral("DROP TABLE IF EXISTS pg_temp.TESHIS"));
    execOrRaise(db, QStringLiteral("CREATE TEMPORARY TABLE TESHIS (KOD VARCHAR(50) NULL, ACIKLAMA VARCHAR(250) NULL)"));
    // Keeps one row per code regardless of case, the last line winning through SIRA DESC: "a1;x"
    // followed by "A1;y" stores A1 with y. Without this the insert below could add a code twice.
    execOrRaise(db, QStringLiteral(
                 "INSERT INTO pg_temp.TESHIS (KOD, ACIKLAMA) SELECT DISTINCT ON (upper(t.KOD)) t.KOD, t.ACIKLAMA "
                 "FROM unnest(CAST(? AS text[]), CAST(? AS text[])) WITH ORDINALITY AS t(KOD, ACIKLAMA, SIRA) "
                 "ORDER BY upper(t.KOD), t.SIRA DESC"),
         {arrayText(kodlar), arrayText(aciklamalar)});
    execOrRaise(db, QStringLiteral("UPDATE GRUP g SET ACIKLAMA = t.ACIKLAMA FROM pg_temp.TESHIS t "
                            "WHERE g.GRUP_TYPE = 'TANI' AND upper(g.KOD) = upper(t.KOD) AND g.ACIKLAMA <> t.ACIKLAMA"));
    execOrRaise(db, QStringLiteral(
                 "INSERT INTO GRUP (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, LAST_MODIFICATION_TIME, "
                 "ROW_VERSION, KOD, ACIKLAMA, UST_GRUP_ID, VADEMECUM_ID, GRUP_TYPE) "
                 "SELECT 1, LOCALTIMESTAMP, 1, LOCALTIMESTAMP, 1, t.KOD, t.ACIKLAMA, NULL, 0, 'TANI' FROM pg_temp.TESHIS t "
                 "WHERE NOT EXISTS (SELECT 1 FROM GRUP g WHERE g.GRUP_TYPE = 'TANI' AND upper(g.KOD) = upper(t.KOD))"));
    execOrRaise(db, QStringLiteral("DROP TABLE pg_temp.TESHIS"));
}
