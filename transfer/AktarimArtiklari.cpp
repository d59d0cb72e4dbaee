/*
 * Finds and removes what transfer runs leave on the database server and in the temporary folder,
 * and lists or drops the kept old copies. A run owns its database through a session-level advisory
 * lock held by a TSahiplik object, and Temizle drops a database only after getting that same lock
 * itself. Each public call that needs the server opens its own maintenance connection, and its
 * locks end with that connection.
 */
#include "transfer/AktarimArtiklari.h"

#include "common/ApplicationExceptions.h"
#include "db/PgArchive.h"
#include "db/connection/ConnectionConfiguration.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The first key of the runs' advisory locks; the second is the database's name.
const QString kKilit = QStringLiteral("SELECT %1(hashtext('kalmora_aktarim'), hashtext(?))");

// Connects through the master copy of the settings, not to the program's own database. Advisory
// locks count per database, so Sahiplen and Temizle must both come through here to see each
// other's locks.
std::unique_ptr<TDataConnection> bakimBaglantisi(const TConnectionConfiguration &aAyarlar)
{
    auto c = TDBConnection::CreateUniConnection(aAyarlar.MasterCopy()->GetConnectionString());
    c->Connect();
    return c;
}

QSqlQuery calistir(TDataConnection &aBaglanti, const QString &aSql, const QVariantList &aDegerler = {})
{
    QSqlQuery q(aBaglanti.Database());
    bool ok = true;
    if (aDegerler.isEmpty()) {
        // Not prepared: DROP DATABASE cannot be.
        ok = q.exec(aSql);
    } else {
        ok = q.prepare(aSql);
        for (const QVariant &v : aDegerler)
            q.addBindValue(v);
        ok = ok && q.exec();
    }
    if (!ok)
        throw Exception(QStringLiteral("Veritabanı sunucusunda işlem yapılamadı: %1").arg(q.lastError().text()));
    return q;
}

// Cutting at 40 keeps the full name within PostgreSQL's 63-byte limit: 40, plus 6 for _eski_, plus
// 14 stamp digits makes 60 for single-byte letters.
QString eskiOneki(const TConnectionConfiguration &aAyarlar)
{
    return TDataConnection::ServerDatabaseName(aAyarlar.DatabaseName()).left(40) + QStringLiteral("_eski_");
}

// Swallows errors because Temizle also calls it inside a catch block, where a second exception
// would replace the DROP's own. A lock that could not be released ends with the connection.
void birak(TDataConnection &aBaglanti, const QString &aAd)
{
    try {
        calistir(aBaglanti, kKilit.arg(QStringLiteral("pg_advisory_unlock")), {aAd});
    } catch (const Exception &) {
    }
}

} // namespace

TAktarimArtiklari::TSahiplik::TSahiplik(std::unique_ptr<TDataConnection> aBaglanti) : FBaglanti(std::move(aBaglanti)) {}

// Defaulted here and not in the header, where TDataConnection is only declared and unique_ptr
// could not delete it.
TAktarimArtiklari::TSahiplik::~TSahiplik() = default;

std::unique_ptr<TAktarimArtiklari::TSahiplik> TAktarimArtiklari::Sahiplen(const TConnectionConfiguration &aAyarlar,
                                                                         const QString &aVeritabani)
{
    auto c = bakimBaglantisi(aAyarlar);
    // Waits until any other session holding this name, such as a cleanup, lets go. The lock
    // belongs to the session, so moving the connection into TSahiplik keeps it.
    calistir(*c, kKilit.arg(QStringLiteral("pg_advisory_lock")), {aVeritabani});
    return std::make_unique<TSahiplik>(std::move(c));
}

QString TAktarimArtiklari::AraVeritabaniOneki(const TConnectionConfiguration &aAyarlar)
{
    return aAyarlar.DatabaseName().left(30).toLower() + QStringLiteral("_aktarim_");
}

QStringList TAktarimArtiklari::Temizle(const TConnectionConfiguration &aAyarlar)
{
    QStringList gidenler;
    auto c = bakimBaglantisi(aAyarlar);
    // The prefix alone would also take a name like kalmora_aktarim_test; the pattern demands 14
    // digits, an underscore and a number, as in kalmora_aktarim_20240131120000_7.
    const QRegularExpression bicim(QStringLiteral("^") + QRegularExpression::escape(AraVeritabaniOneki(aAyarlar))
                                   + QStringLiteral("\\d{14}_\\d+$"));
    QStringList adaylar;
    {
        QSqlQuery q = calistir(*c, QStringLiteral("SELECT datname FROM pg_database WHERE starts_with(datname, ?)"),
                               {AraVeritabaniOneki(aAyarlar)});
        while (q.next())
            if (bicim.match(q.value(0).toString()).hasMatch())
                adaylar << q.value(0).toString();
    }
    for (const QString &ad : std::as_const(adaylar)) {
        if (!TPgArchive::IsPlainName(ad))
            continue;
        // A running transfer holds the lock of its database: that one stays.
        QSqlQuery k = calistir(*c, kKilit.arg(QStringLiteral("pg_try_advisory_lock")), {ad});
        if (!k.next() || !k.value(0).toBool())
            continue;
        try {
            // IF EXISTS covers a database that another cleanup dropped between the listing and the
            // lock; FORCE ends sessions still connected to it.
            calistir(*c, QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(ad));
            gidenler << ad;
        } catch (const Exception &) {
            birak(*c, ad);
            throw;
        }
        birak(*c, ad);
    }
    gidenler << KlasorleriTemizle(QDir::tempPath());
    return gidenler;
}

QStringList TAktarimArtiklari::KlasorleriTemizle(const QString &aKlasor)
{
    QStringList gidenler;
    const QFileInfoList klasorler =
        QDir(aKlasor).entryInfoList({QStringLiteral("kalmora-aktarim-*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &k : klasorler) {
        const QString kilit = QDir(k.absoluteFilePath()).filePath(QStringLiteral(".sahip"));
        if (!QFileInfo::exists(kilit)) {
            // Being made, or left by a run of a version without the lock.
            if (k.lastModified().secsTo(QDateTime::currentDateTime()) > 3600 && QDir(k.absoluteFilePath()).removeRecursively())
                gidenler << k.absoluteFilePath();
            continue;
        }
        // The lock taken on this descriptor stays held while the folder, .sahip included, is
        // deleted. O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor and
        // the lock with it.
        const int fd = ::open(QFile::encodeName(kilit).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue; // another user's
        // The run that made it holds the lock while it lives.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && QDir(k.absoluteFilePath()).removeRecursively())
            gidenler << k.absoluteFilePath();
        ::close(fd);
    }
    return gidenler;
}

QList<TAktarimArtiklari::TEskiKopya> TAktarimArtiklari::EskiKopyalar(const TConnectionConfiguration &aAyarlar)
{
    const QString onek = eskiOneki(aAyarlar);
    const QRegularExpression bicim(QStringLiteral("^") + QRegularExpression::escape(onek) + QStringLiteral("(\\d{14})$"));
    auto c = bakimBaglantisi(aAyarlar);
    // The stamps have a fixed width after a common prefix, so descending name order is newest
    // first.
    QSqlQuery q = calistir(*c, QStringLiteral("SELECT datname, pg_database_size(oid) FROM pg_database "
                                              "WHERE starts_with(datname, ?) ORDER BY datname DESC"),
                           {onek});
    QList<TEskiKopya> list;
    while (q.next()) {
        const auto m = bicim.match(q.value(0).toString());
        if (!m.hasMatch())
            continue;
        TEskiKopya k;
        k.Ad = q.value(0).toString();
        // 20240131120000 becomes 31 January 2024, 12:00:00. Fourteen digits that form no date
        // still give an entry, with an invalid Tarih.
        k.Tarih = QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMddHHmmss"));
        k.Boyut = q.value(1).toLongLong();
        list << k;
    }
    return list;
}

void TAktarimArtiklari::EskiKopyaSil(const TConnectionConfiguration &aAyarlar, const QString &aAd)
{
    bool var = false;
    // The name must be one that EskiKopyalar lists for these settings, compared exactly, letter
    // case included.
    for (const TEskiKopya &k : EskiKopyalar(aAyarlar))
        var = var || k.Ad == aAd;
    if (!var || !TPgArchive::IsPlainName(aAd))
        throw Exception(QStringLiteral("Eski veritabanı kopyası bulunamadı: %1").arg(aAd));
    auto c = bakimBaglantisi(aAyarlar);
    calistir(*c, QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(aAd));
}
