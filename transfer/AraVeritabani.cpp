/*
 * Refills the kalmora_fb schema from the old Firebird database in one transaction. Kopyala grows
 * the schema, empties its tables and hands each to TabloKopyala, which matches columns by name,
 * turns the rows into COPY text and sends them in batches. Ordinary statements go through Qt while
 * COPY uses the libpq connection beneath the same QSqlDatabase, so both fall in one transaction.
 * TabloKopyala neither starts a transaction nor empties the table, so a caller using it alone must
 * see to both.
 */
#include "transfer/AraVeritabani.h"

#include "common/ApplicationExceptions.h"
#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"
#include "transfer/FirebirdVeritabani.h"
#include "transfer/SorguIptali.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

#include <libpq-fe.h>

namespace {

PGconn *pgBaglantisi(QSqlDatabase &aDb) { return TSorguIptali::PgBaglantisi(aDb); }

QString pgHatasi(PGconn *aConn) { return QString::fromUtf8(PQerrorMessage(aConn)).trimmed(); }

void calistir(QSqlDatabase &aDb, const QString &aSql, const QVariantList &aParametreler = {})
{
    QSqlQuery q(aDb);
    bool ok;
    if (aParametreler.isEmpty()) {
        // Utility statements (TRUNCATE, ANALYZE) cannot be prepared.
        ok = q.exec(aSql);
    } else {
        ok = q.prepare(aSql);
        for (const QVariant &v : aParametreler)
            q.addBindValue(v);
        ok = ok && q.exec();
    }
    if (!ok)
        throw Exception(QStringLiteral("Ara veritabanı hatası: %1").arg(q.lastError().text()));
}

// COPY's text format: backslash, tab, line feed and carriage return escaped.
void metinEkle(QByteArray &aSatir, const QString &aMetin)
{
    // Works on UTF-8 bytes: those of a multi-byte letter are all above 0x7F, so none is taken for
    // one of the four. Doubling the backslash also keeps a text of \N from being read as null.
    const QByteArray b = aMetin.toUtf8();
    aSatir.reserve(aSatir.size() + b.size());
    for (const char c : b) {
        switch (c) {
        case '\\': aSatir += "\\\\"; break;
        case '\t': aSatir += "\\t"; break;
        case '\n': aSatir += "\\n"; break;
        case '\r': aSatir += "\\r"; break;
        default: aSatir += c;
        }
    }
}

// The earliest date the old program's history keeps; earlier ones were
// its empty value.
const QDate EnEskiTarih(1899, 12, 30);
// An invalid QDate reports year 0, so it too becomes 1899-12-30, as does 1899-12-31.
QDate tarih(const QDate &d) { return d.year() < 1900 ? EnEskiTarih : d; }

void degerEkle(QByteArray &aSatir, const TFbKolon &aKolon, const QVariant &aDeger)
{
    using T = TFbKolon::TTur;
    if (aDeger.isNull()) {
        // Null integers and flags stay 0, as the steps read them.
        if (aKolon.Tur == T::Tamsayi || aKolon.Tur == T::Mantiksal)
            aSatir += '0';
        else
            aSatir += "\\N";
        return;
    }
    switch (aKolon.Tur) {
    case T::Tamsayi:
        aSatir += QByteArray::number(aDeger.toLongLong());
        return;
    case T::Mantiksal:
        aSatir += aDeger.toBool() ? '1' : '0';
        return;
    case T::Ondalik:
        // HighPrecision: the exact decimal text.
        aSatir += aDeger.toString().toLatin1();
        return;
    case T::Kayan: {
        const double d = aDeger.toDouble();
        // Seventeen significant digits are enough to read back the same double; 0.1 is written as
        // 0.10000000000000001.
        aSatir += QByteArray::number(d, 'g', 17);
        return;
    }
    case T::Tarih:
        aSatir += tarih(aDeger.toDate()).toString(Qt::ISODate).toLatin1();
        return;
    case T::TarihSaat: {
        const QDateTime dt = aDeger.toDateTime();
        // The time of day goes too: 1858-11-17 08:30 becomes 1899-12-30 00:00.
        const QDateTime d = dt.date().year() < 1900 ? QDateTime(EnEskiTarih, QTime(0, 0)) : dt;
        aSatir += d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        return;
    }
    case T::Saat:
        aSatir += aDeger.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        return;
    case T::IkiliBlob: {
        // bytea in hex form.
        aSatir += "\\\\x";
        // The literal above puts two backslashes and an x into the line; COPY reduces them to \x,
        // the start of bytea's hex form. Bytes 0A FF thus arrive as \x0aff.
        aSatir += aDeger.toByteArray().toHex();
        return;
    }
    case T::Metin:
    case T::MetinBlob:
        metinEkle(aSatir, aDeger.toString());
        return;
    }
}

// One COPY: sends aVeri and ends it; the server's answer raises on error.
void copyGonder(PGconn *aConn, const QByteArray &aKomut, const QByteArray &aVeri)
{
    PGresult *r = PQexec(aConn, aKomut.constData());
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        const QString why = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        throw Exception(QStringLiteral("Ara veritabanına aktarılamadı: %1").arg(why.isEmpty() ? pgHatasi(aConn) : why));
    }
    PQclear(r);
    bool ok = PQputCopyData(aConn, aVeri.constData(), int(aVeri.size())) == 1;
    // Called even when sending failed, since the session would otherwise stay in COPY mode; the
    // message then makes the server reject the batch.
    ok = PQputCopyEnd(aConn, ok ? nullptr : "gönderilemedi") == 1 && ok;
    QString why;
    // Errors in the rows show up here, after the end of the data. Reading on until null is
    // required before the connection takes another command.
    while ((r = PQgetResult(aConn)) != nullptr) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            ok = false;
            why = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        }
        PQclear(r);
    }
    if (!ok)
        throw Exception(QStringLiteral("Ara veritabanına aktarılamadı: %1").arg(why.isEmpty() ? pgHatasi(aConn) : why));
}

} // namespace

QString TAraVeritabani::SqlAdi(const QString &aAd)
{
    // Lower case matches how PostgreSQL folds unquoted names, and the quotes let a reserved word
    // serve as a name: GROUP gives "group".
    QString s = aAd.toLower();
    return u'"' + s.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

void TAraVeritabani::Hazirla(QSqlDatabase &aDb)
{
    TScriptRunner::Execute(aDb, DatabaseObjectsScriptFile(QStringLiteral("KalmoraFb.sql")));
}

QStringList TAraVeritabani::Tablolar(QSqlDatabase &aDb)
{
    QSqlQuery q(aDb);
    if (!q.exec(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'kalmora_fb' ORDER BY tablename")))
        throw Exception(QStringLiteral("Ara veritabanı tabloları okunamadı: %1").arg(q.lastError().text()));
    QStringList list;
    while (q.next())
        list << q.value(0).toString();
    return list;
}

qint64 TAraVeritabani::TabloKopyala(TFirebirdVeritabani &aKaynak, QSqlDatabase &aDb, const QString &aTablo,
                                   const TIlerleme &aIlerleme)
{
    const QList<TFbKolon> eskiKolonlar = aKaynak.Kolonlar(EskiAdi(aTablo));
    if (eskiKolonlar.isEmpty())
        return 0;
    QHash<QString, TFbKolon> eskiler;
    for (const TFbKolon &k : eskiKolonlar)
        eskiler.insert(k.Adi.toUpper(), k);

    QSqlQuery q(aDb);
    q.prepare(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = 'kalmora_fb' "
                             "AND table_name = ? ORDER BY ordinal_position"));
    // Compared exactly, so aTablo must be the folded name Tablolar returns; GROUP would find no
    // columns and the method would return 0.
    q.addBindValue(aTablo);
    if (!q.exec())
        throw Exception(QStringLiteral("Ara veritabanı kolonları okunamadı: %1").arg(q.lastError().text()));
    QList<TFbKolon> kolonlar;
    // Runs parallel to kolonlar: entry i of both, and value i of the cursor, are the same column.
    // Extend or skip both together, or values land in the wrong columns.
    QStringList hedefler;
    QString ilkKolon;
    while (q.next()) {
        const QString ad = q.value(0).toString();
        if (ilkKolon.isEmpty())
            ilkKolon = ad.toUpper();
        // A column the old table lacks stays null.
        const auto it = eskiler.constFind(ad.toUpper());
        if (it == eskiler.constEnd())
            continue;
        kolonlar << *it;
        hedefler << SqlAdi(ad);
    }
    if (kolonlar.isEmpty())
        return 0;

    const qint64 toplam = aKaynak.SatirSayisi(EskiAdi(aTablo));
    const QString siralama = eskiler.contains(ilkKolon) ? eskiler.value(ilkKolon).Adi : QString();
    const auto imlec = aKaynak.Oku(EskiAdi(aTablo), kolonlar, siralama);
    PGconn *conn = pgBaglantisi(aDb);
    const QByteArray komut = QStringLiteral("COPY kalmora_fb.%1 (%2) FROM STDIN")
                                 .arg(SqlAdi(aTablo), hedefler.join(QStringLiteral(", ")))
                                 .toUtf8();
    QByteArray veri;
    qint64 satir = 0;
    int partide = 0;
    while (imlec->Next()) {
        for (int i = 0; i < kolonlar.size(); ++i) {
            if (i)
                veri += '\t';
            degerEkle(veri, kolonlar.at(i), imlec->Deger(i));
        }
        // Deger(0) is the first column copied, which differs from ilkKolon when the old table
        // lacks that one.
        if (aIlerleme.Degistirildi)
            for (int i = 0; i < kolonlar.size(); ++i)
                if (imlec->Degistirildi(i))
                    aIlerleme.Degistirildi(EskiAdi(aTablo), imlec->Deger(0).toString(), kolonlar.at(i).Adi);
        veri += '\n';
        ++satir;
        // Bounds the rows held in veri. With 120000 rows, two batches of 50000 go out here and the
        // last 20000 after the loop; an exact multiple leaves partide at 0 and sends no empty
        // COPY.
        if (++partide == PartiBuyuklugu) {
            copyGonder(conn, komut, veri);
            veri.clear();
            partide = 0;
        }
        // With 1200 rows this reports 500, 1000 and 1200, and the call after the loop reports 1200
        // again once the last batch is sent; for an empty table that later call is the only one.
        if (aIlerleme.Satir && (satir % 500 == 0 || satir == toplam))
            aIlerleme.Satir(satir, toplam);
        // The exception leaves through Kopyala, which rolls everything back. Tables under 500 rows
        // never ask here; Kopyala asks before each table.
        if (aIlerleme.Durdur && satir % 500 == 0 && aIlerleme.Durdur())
            throw Exception(QStringLiteral("Aktarım durduruldu."));
    }
    if (partide)
        copyGonder(conn, komut, veri);
    if (aIlerleme.Satir)
        aIlerleme.Satir(satir, toplam);
    return satir;
}

void TAraVeritabani::Kopyala(TFirebirdVeritabani &aKaynak, QSqlDatabase &aDb, const TIlerleme &aIlerleme)
{
    Hazirla(aDb);
    const QStringList tablolar = Tablolar(aDb);
    if (!aDb.transaction())
        throw Exception(QStringLiteral("Ara veritabanında işlem başlatılamadı: %1").arg(aDb.lastError().text()));
    try {
        QStringList hepsi;
        for (const QString &t : tablolar)
            hepsi << QStringLiteral("kalmora_fb.") + SqlAdi(t);
        // One statement names all tables because PostgreSQL refuses to truncate a table referenced
        // by another's foreign key unless both are listed together. A rollback brings the old rows
        // back.
        if (!hepsi.isEmpty())
            calistir(aDb, QStringLiteral("TRUNCATE ") + hepsi.join(QStringLiteral(", ")));
        for (int i = 0; i < tablolar.size(); ++i) {
            if (aIlerleme.Tablo)
                aIlerleme.Tablo(tablolar.at(i), i + 1, int(tablolar.size()));
            if (aIlerleme.Durdur && aIlerleme.Durdur())
                throw Exception(QStringLiteral("Aktarım durduruldu."));
            TabloKopyala(aKaynak, aDb, tablolar.at(i), aIlerleme);
        }
        // Stays inside the try so that a failed commit is rolled back as well. ANALYZE follows
        // only afterwards; an error there leaves the new rows in place.
        if (!aDb.commit())
            throw Exception(QStringLiteral("Ara veritabanı kaydedilemedi: %1").arg(aDb.lastError().text()));
    } catch (...) {
        aDb.rollback();
        throw;
    }
    // Fresh statistics for the steps' queries over the new rows.
    for (const QString &t : tablolar)
        calistir(aDb, QStringLiteral("ANALYZE kalmora_fb.") + SqlAdi(t));
}
