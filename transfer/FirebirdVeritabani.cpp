/*
 * Gives read access to a Firebird file the user chose, through a private copy and the embedded
 * engine. The constructor checks the file, makes a temporary folder, fills it by a plain copy or a
 * gbak restore, and opens the result; later queries share that one named connection. Kolonlar
 * describes a table, Oku builds a SELECT from that description and TImlec walks the rows, so the
 * order of the column list ties the three together. WebServisSifresiniSil stands apart: it opens
 * the file it is given and writes to it. Read errors reach the caller as Exception naming the
 * user's file, not the copy.
 */
#include "transfer/FirebirdVeritabani.h"

#include <fcntl.h>
#include <sys/file.h>
#include <cerrno>
#include <unistd.h>

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <mutex>

// Compared as exact text by SurumuDogrula, whose message spells out the same version by hand;
// change both together.
const QString TFirebirdVeritabani::DesteklenenSurum = QStringLiteral("2022.0.0.3");

namespace {

// A database that a program or a server has open may change under the copy,
// which would then be torn: the engine holds a lock on every file it has
// open (flock, or a record lock where flock is missing), so a free file
// takes both at once; they go again at once.
bool kullanimda(QFile &aDosya)
{
    if (!aDosya.open(QIODevice::ReadOnly))
        return false; // told by the copy
    const int fd = aDosya.handle();
    bool kilitli = false;
    // LOCK_NB makes the call return at once. Only EWOULDBLOCK means that another holder exists;
    // any other error, such as a file system without flock, leaves the answer to the record lock
    // test below.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        kilitli = errno == EWOULDBLOCK;
    else
        ::flock(fd, LOCK_UN);
    // Zeroed, so start and length are 0, which stands for the whole file. F_GETLK takes no lock:
    // it sets l_type to F_UNLCK when the write lock could be had, and otherwise describes the lock
    // in the way.
    struct flock kayit {};
    kayit.l_type = F_WRLCK;
    kayit.l_whence = SEEK_SET;
    if (!kilitli && ::fcntl(fd, F_GETLK, &kayit) == 0 && kayit.l_type != F_UNLCK)
        kilitli = true;
    aDosya.close();
    return kilitli;
}


// The embedded engine keeps its lock files in FIREBIRD_LOCK, read once when
// it starts in this process: a private folder of ours unless the caller
// named one, never the shared folder of an installed server.
void kilitKlasorunuHazirla()
{
    static std::once_flag once;
    static std::unique_ptr<QTemporaryDir> klasor;
    std::call_once(once, [] {
        if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
            return;
        klasor = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("kalmora-fblock-XXXXXX")));
        if (klasor->isValid())
            qputenv("FIREBIRD_LOCK", QFile::encodeName(klasor->path()));
    });
}

// Qt keeps connection names for the whole process, and adding a name again replaces the connection
// that had it. The atomic counter keeps names apart between objects and threads.
QString baglantiAdi()
{
    static QAtomicInt sayac;
    return QStringLiteral("kalmora_firebird_%1").arg(sayac.fetchAndAddRelaxed(1));
}

// Quotes an identifier for SQL, which keeps its letter case and allows reserved words; a quote
// inside is doubled, so a"b becomes "a""b".
QString tirnakla(const QString &aAd)
{
    QString s = aAd;
    return u'"' + s.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

const QString OdsMesaji = QStringLiteral(
    "Seçilen Mirandol veritabanı bu sürümün okuyabileceği yapıda değil (ODS %1). Lütfen veritabanının Mirandol "
    "ile alınmış yedeğini (.fbk) seçiniz.");
const QString KullanimdaMesaji = QStringLiteral(
    "Mirandol veritabanı şu anda kullanımda: %1\r\nMirandol programını ve veritabanı sunucusunu kapatıp tekrar deneyiniz.");

// Maps the catalogue's type, subtype and scale to the kind of value the transfer handles.
// Whole-number types with a negative scale are decimals: type 8 with scale -2 is Ondalik, with
// scale 0 Tamsayi. A type not listed is treated as text.
TFbKolon::TTur turu(int aTip, int aAltTip, int aOlcek)
{
    using T = TFbKolon::TTur;
    switch (aTip) {
    case 7: case 8: case 16:
        return aOlcek < 0 ? T::Ondalik : T::Tamsayi;
    case 10: case 27:
        return T::Kayan;
    case 12:
        return T::Tarih;
    case 13:
        return T::Saat;
    case 35:
        return T::TarihSaat;
    case 23:
        return T::Mantiksal;
    case 261:
        return aAltTip == 1 ? T::MetinBlob : T::IkiliBlob;
    default:
        return T::Metin;
    }
}

// The user's file into the private copy in parts, each told to aIlerleme
// (which may raise to stop): a large file takes a while.
void parcaParcaKopyala(const QString &aKaynak, const QString &aHedef, const TFirebirdVeritabani::TIlerleme &aIlerleme)
{
    const auto hata = [&aKaynak](const QFile &aDosya) {
        return Exception(QStringLiteral("Mirandol veritabanı kopyalanamadı: %1\r\n%2").arg(aKaynak, aDosya.errorString()));
    };
    QFile kaynak(aKaynak);
    if (!kaynak.open(QIODevice::ReadOnly))
        throw hata(kaynak);
    QFile hedef(aHedef);
    // NewOnly refuses a target that already exists, so the copy never writes over another file.
    if (!hedef.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw hata(hedef);
    hedef.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const qint64 toplam = kaynak.size();
    const QString is = QStringLiteral("Mirandol veritabanı kopyalanıyor");
    if (aIlerleme)
        aIlerleme(is, 0, toplam);
    // 4 << 20 is 4,194,304 bytes, so a 10 MiB file goes over in three full or partial parts, with
    // a progress call after each one besides the opening call at 0.
    QByteArray parca(4 << 20, Qt::Uninitialized);
    qint64 kopyalanan = 0;
    for (;;) {
        const qint64 n = kaynak.read(parca.data(), parca.size());
        if (n < 0)
            throw hata(kaynak);
        if (n == 0)
            break;
        if (hedef.write(parca.constData(), n) != n)
            throw hata(hedef);
        kopyalanan += n;
        if (aIlerleme)
            aIlerleme(is, kopyalanan, toplam);
    }
    // Writes are buffered, so a full disk may show itself only here.
    if (!hedef.flush())
        throw hata(hedef);
}

} // namespace

// Turns the engine's English text into a reason the user can act on, and keeps that text at the
// end for support. The order of the tests matters: "wrong page size" also contains "page" and
// would get the damaged-pages reason if the third group were tried first. aTablo is added when the
// failing table is known.
QString TFirebirdVeritabani::BozukDosyaMesaji(const QString &aDosya, const QString &aMotorMetni, const QString &aTablo)
{
    const QString m = aMotorMetni.toLower();
    QString neden;
    if (m.contains(QLatin1String("not a valid database")) || m.contains(QLatin1String("wrong page size"))
        || m.contains(QLatin1String("unsupported on-disk")))
        neden = QStringLiteral("Dosya bir Firebird veritabanı değil ya da başlığı bozuk.");
    else if (m.contains(QLatin1String("i/o error")) || m.contains(QLatin1String("short read"))
             || m.contains(QLatin1String("end of file")) || m.contains(QLatin1String("read ")))
        neden = QStringLiteral("Dosya eksik ya da okunamıyor (yarıda kesilmiş olabilir).");
    else if (m.contains(QLatin1String("corrupt")) || m.contains(QLatin1String("page")) || m.contains(QLatin1String("checksum"))
             || m.contains(QLatin1String("bugcheck")) || m.contains(QLatin1String("internal")))
        neden = QStringLiteral("Veritabanı dosyası bozuk: sayfaları okunamıyor.");
    else
        neden = QStringLiteral("Veritabanı dosyası okunamıyor.");
    QString metin = QStringLiteral("Mirandol veritabanı okunamadı: %1").arg(QDir::toNativeSeparators(aDosya));
    if (!aTablo.isEmpty())
        metin += QStringLiteral(" (tablo %1)").arg(aTablo);
    return metin + QStringLiteral("\r\n") + neden
        + QStringLiteral(" Mirandol ile alınmış bir yedeği (.fbk) seçerek tekrar deneyiniz.\r\nAyrıntı (destek için): ")
        + aMotorMetni.trimmed();
}

// The cheap checks come first, and the user's file is only read. FKaynak keeps its path for
// messages, while everything opened later is FKopya. Raises Exception at the first step that
// fails; aIlerleme may raise too, which ends the construction.
TFirebirdVeritabani::TFirebirdVeritabani(const QString &aDosya, const TIlerleme &aIlerleme) : FKaynak(aDosya)
{
    const QFileInfo bilgi(aDosya);
    if (aDosya.trimmed().isEmpty() || !bilgi.exists() || !bilgi.isFile())
        throw Exception(QStringLiteral("Mirandol veritabanı dosyası bulunamadı: %1").arg(aDosya));
    QFile kaynak(aDosya);
    if (!kaynak.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Mirandol veritabanı dosyası okunamıyor: %1\r\n%2").arg(aDosya, kaynak.errorString()));
    // Closed again because kullanimda opens this same object: QFile refuses a second open, and the
    // lock test would then answer false.
    kaynak.close();

    kilitKlasorunuHazirla();
    // QTemporaryDir makes the folder for its owner alone (0700).
    FKlasor = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("kalmora-aktarim-XXXXXX")));
    if (!FKlasor->isValid())
        throw Exception(QStringLiteral("Geçici klasör oluşturulamadı: %1").arg(FKlasor->errorString()));
    // The folder holds the patients' data: a run killed before it is removed
    // leaves it to the next run or start, which removes it once no process
    // holds this lock.
    FSahip = ::open(QFile::encodeName(FKlasor->filePath(QStringLiteral(".sahip"))).constData(),
                    O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // The lock lasts as long as the descriptor is open. O_CLOEXEC keeps gbak, started below, from
    // inheriting it and holding the lock beyond this object. If the file could not be made, the
    // run goes on without the lock.
    if (FSahip >= 0)
        ::flock(FSahip, LOCK_EX);
    FKopya = FKlasor->filePath(QStringLiteral("eczane.fdb"));

    // A backup is recognised by its suffix alone, in any letter case, and goes to gbak without the
    // structure and in-use tests, which apply to database files.
    if (bilgi.suffix().compare(QLatin1String("fbk"), Qt::CaseInsensitive) == 0) {
        const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
        if (gbak.isEmpty())
            throw Exception(QStringLiteral("Yedek dosyasını açacak \"gbak\" programı bulunamadı."));
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // Verbose: each table and every 10,000 rows restored make a line,
        // told as the restore's progress.
        p.start(gbak, {QStringLiteral("-c"), QStringLiteral("-v"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                       bilgi.absoluteFilePath(), FKopya});
        QStringList sonSatirlar;
        qint64 satirlar = 0;
        // Reads whole lines only and keeps the last eight for an error message. Progress shows
        // what follows the first colon, so "gbak:restoring table X" gives "restoring table X"; the
        // count goes up by one per line, with a total of 0 because the number of lines is not
        // known.
        const auto oku = [&] {
            while (p.canReadLine()) {
                const QString satir = QString::fromLocal8Bit(p.readLine()).trimmed();
                sonSatirlar << satir;
                if (sonSatirlar.size() > 8)
                    sonSatirlar.removeFirst();
                if (aIlerleme)
                    aIlerleme(QStringLiteral("Mirandol yedeği açılıyor: %1").arg(satir.section(u':', 1).trimmed()), ++satirlar, 0);
            }
        };
        // A restore of a large backup takes a while; bounded all the same.
        const QDeadlineTimer sinir(60 * 60 * 1000);
        if (p.waitForStarted())
            while (p.state() != QProcess::NotRunning && !sinir.hasExpired()) {
                // Wakes at least every 200 ms, so the state and the time limit are looked at even
                // when gbak prints nothing.
                p.waitForReadyRead(200);
                oku();
            }
        // Still running here means that the limit was reached. The kill makes the exit status
        // other than NormalExit, so the test below raises.
        if (p.state() != QProcess::NotRunning)
            p.kill();
        p.waitForFinished(5000);
        oku();
        // What is left has no line end, and canReadLine would never offer it; it may be the very
        // line that tells the error.
        sonSatirlar << QString::fromLocal8Bit(p.readAll()).trimmed();
        // FailedToStart is tested on its own because a program that never ran has no exit status
        // or code to show for it.
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || p.error() == QProcess::FailedToStart)
            throw Exception(QStringLiteral("Mirandol yedeği açılamadı: %1\r\n%2").arg(aDosya, sonSatirlar.join(u'\n').trimmed()));
    } else {
        // From the most basic question to the most specific: whether it is a database, whether its
        // structure can be read, whether it is in use. That way each case gets its own message
        // before a long copy begins.
        const int ods = OdsSurumu(aDosya);
        if (ods == 0)
            throw Exception(QStringLiteral("Seçilen dosya bir Mirandol veritabanı değil: %1").arg(aDosya));
        if (ods != DesteklenenOds)
            throw Exception(OdsMesaji.arg(ods));
        if (kullanimda(kaynak))
            throw Exception(KullanimdaMesaji.arg(aDosya));
        parcaParcaKopyala(aDosya, FKopya, aIlerleme);
    }
    if (aIlerleme)
        aIlerleme(QStringLiteral("Mirandol veritabanı açılıyor"), 0, 1);
    Ac();
}

// The connection is closed and removed here, in the body, since members such as FKlasor are
// destroyed after it and the folder goes with the open database file otherwise still in it. A
// TImlec holds a query on this connection and must be gone before this object.
TFirebirdVeritabani::~TFirebirdVeritabani()
{
    if (!FBaglantiAdi.isEmpty()) {
        {
            QSqlDatabase db = QSqlDatabase::database(FBaglantiAdi, false);
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(FBaglantiAdi);
    }
    if (FSahip >= 0)
        ::close(FSahip);
}

// Reads the structure version straight from the file's first 20 bytes, without the engine. Gives 0
// for a file that is too short, has another page type or lacks the Firebird flag; raises only when
// the file cannot be opened.
int TFirebirdVeritabani::OdsSurumu(const QString &aFdbDosyasi)
{
    QFile f(aFdbDosyasi);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Mirandol veritabanı dosyası okunamıyor: %1\r\n%2").arg(aFdbDosyasi, f.errorString()));
    const QByteArray baslik = f.read(20);
    // Page 0 is the header page (type 1); the on-disk structure's version
    // follows the page size, with the Firebird flag in its high bit.
    if (baslik.size() < 20 || baslik.at(0) != 1)
        return 0;
    // Puts two bytes together low byte first: 0D 80 at offsets 18 and 19 make 0x800D, whose high
    // bit passes the test below, and the remaining bits give 13.
    const auto u16 = [&](int at) { return quint16(quint8(baslik.at(at)) | (quint8(baslik.at(at + 1)) << 8)); };
    if (!(u16(18) & 0x8000))
        return 0;
    return u16(18) & 0x7FFF;
}

// The name is stored before anything can fail, and the destructor uses it to remove the
// connection.
void TFirebirdVeritabani::Ac()
{
    FBaglantiAdi = baglantiAdi();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), FBaglantiAdi);
    if (!db.isValid())
        throw Exception(QStringLiteral("Firebird sürücüsü (QIBASE) yüklenemedi."));
    db.setDatabaseName(FKopya);
    // Embedded: no server, no password; the copy is ours alone.
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
        const QString why = db.lastError().text();
        // A restored backup has not been through the constructor's structure test, so the engine's
        // refusal is turned into the same message here, with the version read from the copy.
        if (why.contains(QLatin1String("on-disk structure"), Qt::CaseInsensitive))
            throw Exception(OdsMesaji.arg(OdsSurumu(FKopya)));
        throw Exception(BozukDosyaMesaji(FKaynak, why));
    }
}

// The false keeps Qt from opening the connection by itself. Qt allows a connection to be used only
// in the thread that made it, so this object and its cursors belong to one thread.
QSqlDatabase TFirebirdVeritabani::Veritabani() const { return QSqlDatabase::database(FBaglantiAdi, false); }

// One value from the first row. No row gives an empty QVariant, which callers read as 0 or an
// empty string; that is why a failed fetch, which also makes next() false, is told apart by
// lastError and raised.
QVariant TFirebirdVeritabani::Deger(const QString &aSql, const QVariantList &aParametreler)
{
    QSqlQuery q(Veritabani());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok = q.prepare(aSql);
    for (const QVariant &v : aParametreler)
        q.addBindValue(v);
    ok = ok && q.exec();
    if (!ok)
        throw Exception(BozukDosyaMesaji(FKaynak, q.lastError().text()));
    if (!q.next()) {
        if (q.lastError().isValid())
            throw Exception(BozukDosyaMesaji(FKaynak, q.lastError().text()));
        return {};
    }
    const QVariant v = q.value(0);
    // Short text blobs (RDB$ sources) come as bytes of the connection's UTF-8.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v;
}

// Takes the password line out of every row's block in one transaction: the first error ends the
// loop, rolls back the rows already changed and is raised once the connection is gone. A backup
// file cannot be edited this way and is left alone without an error.
void TFirebirdVeritabani::WebServisSifresiniSil(const QString &aDosya)
{
    if (QFileInfo(aDosya).suffix().compare(QLatin1String("fbk"), Qt::CaseInsensitive) == 0)
        return;
    kilitKlasorunuHazirla();
    const QString ad = baglantiAdi();
    QString hata;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), ad);
        db.setDatabaseName(aDosya);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (!db.open()) {
            hata = db.lastError().text();
        } else if (!db.transaction()) {
            hata = db.lastError().text();
        } else {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            QList<QPair<QVariant, QByteArray>> bloklar;
            // The block's bytes as the connection gives them go back in the
            // same form: text of a character set as UTF-8 both ways, bytes
            // without one unchanged.
            if (q.exec(QStringLiteral("SELECT \"ID\", \"EXTRAINFO\" FROM \"AYAR\""))) {
                // All rows are read before the first update, so the table is not changed under the
                // open select. A NULL block becomes empty bytes, matches nothing and is not
                // written.
                while (q.next())
                    bloklar.append({q.value(0), q.value(1).toByteArray()});
            } else {
                hata = q.lastError().text();
            }
            for (const auto &[id, blok] : bloklar) {
                if (!hata.isEmpty())
                    break;
                // Lines of key "=" value; the key's letter case does not matter.
                QList<QByteArray> satirlar = blok.split('\n');
                bool degisti = false;
                // Backwards, so that removing a line does not shift those still to be looked at.
                // Each line is trimmed for the comparison only: of "a=1", " WS_Password=x" and
                // "b=2" the first and last stay, byte for byte.
                for (qsizetype i = satirlar.size() - 1; i >= 0; --i)
                    if (satirlar.at(i).trimmed().toLower().startsWith("ws_password=")) {
                        satirlar.removeAt(i);
                        degisti = true;
                    }
                // Rows without the line are not written at all.
                if (!degisti)
                    continue;
                QSqlQuery u(db);
                u.prepare(QStringLiteral("UPDATE \"AYAR\" SET \"EXTRAINFO\" = ? WHERE \"ID\" = ?"));
                u.addBindValue(satirlar.join('\n'));
                u.addBindValue(id);
                if (!u.exec())
                    hata = u.lastError().text();
            }
            // The select is ended before the commit or rollback that closes its transaction.
            q.finish();
            if (hata.isEmpty() && !db.commit())
                hata = db.lastError().text();
            if (!hata.isEmpty())
                db.rollback();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(ad);
    if (!hata.isEmpty())
        throw Exception(QStringLiteral("Mirandol veritabanındaki web servis şifresi silinemedi: %1").arg(hata));
}

// Looks for the table in the catalogue first, so a database without VINFO gives an empty version,
// and SurumuDogrula its own message, instead of a read error.
QString TFirebirdVeritabani::VeriSurumu()
{
    if (!Deger(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VINFO'")).toInt())
        return {};
    return Deger(QStringLiteral("SELECT FIRST 1 DATA_VERSION FROM \"VINFO\"")).toString().trimmed();
}

// Equality, not a minimum: an older, a newer and a missing version all raise.
void TFirebirdVeritabani::SurumuDogrula()
{
    if (VeriSurumu() != DesteklenenSurum)
        throw Exception(QStringLiteral("Kalmora veri aktarım işlemi, \"Mirandol 2022.0.0.3\" versiyonu ile çalışmaktadır. "
                                       "Lütfen Mirandol programınızı güncelleyip tekrar deneyeniz."));
}

// User tables by name. A NULL system flag counts as 0, and views are left out by their stored
// definition, which tables do not have.
QStringList TFirebirdVeritabani::Tablolar()
{
    QSqlQuery q(Veritabani());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                               "AND RDB$VIEW_BLR IS NULL ORDER BY RDB$RELATION_NAME")))
        throw Exception(BozukDosyaMesaji(FKaynak, q.lastError().text()));
    QStringList list;
    while (q.next())
        list << q.value(0).toString();
    return list;
}

// Columns in their position order. The character set is joined with LEFT JOIN because numbers and
// dates have none; they would drop out of an inner join, whereas here they get an empty
// KarakterSeti. An unknown table gives an empty list.
QList<TFbKolon> TFirebirdVeritabani::Kolonlar(const QString &aTablo)
{
    QSqlQuery q(Veritabani());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, COALESCE(f.RDB$FIELD_SUB_TYPE, 0), COALESCE(f.RDB$FIELD_SCALE, 0), "
        "TRIM(cs.RDB$CHARACTER_SET_NAME) "
        "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "LEFT JOIN RDB$CHARACTER_SETS cs ON cs.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID "
        "WHERE rf.RDB$RELATION_NAME = ? ORDER BY rf.RDB$FIELD_POSITION"));
    q.addBindValue(aTablo);
    if (!q.exec())
        throw Exception(BozukDosyaMesaji(FKaynak, q.lastError().text(), aTablo));
    QList<TFbKolon> list;
    while (q.next()) {
        TFbKolon k;
        k.Adi = q.value(0).toString();
        k.Tur = turu(q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt());
        k.KarakterSeti = q.value(4).toString();
        list << k;
    }
    return list;
}

qint64 TFirebirdVeritabani::SatirSayisi(const QString &aTablo)
{
    return Deger(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tirnakla(aTablo))).toLongLong();
}

// Selects the columns in the order of aKolonlar, and TImlec::Deger relies on it: its index means
// both the result column and the entry in that list. aSiralama is one column name, quoted here, so
// it cannot carry a list or a direction; when empty, the row order is the engine's.
std::unique_ptr<TFirebirdVeritabani::TImlec> TFirebirdVeritabani::Oku(const QString &aTablo,
                                                                      const QList<TFbKolon> &aKolonlar,
                                                                      const QString &aSiralama)
{
    QStringList secim;
    for (const TFbKolon &k : aKolonlar) {
        // Text without a character set: its bytes, decoded as Windows-1254
        // here (the engine would hand them over as if they were UTF-8).
        if (k.Tur == TFbKolon::TTur::Metin && k.BaytOlarakOkunur())
            secim << QStringLiteral("CAST(%1 AS BLOB SUB_TYPE BINARY)").arg(tirnakla(k.Adi));
        else
            secim << tirnakla(k.Adi);
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(secim.join(QStringLiteral(", ")), tirnakla(aTablo));
    if (!aSiralama.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + tirnakla(aSiralama);
    return std::unique_ptr<TImlec>(new TImlec(Veritabani(), sql, aKolonlar, FKaynak, aTablo));
}

TFirebirdVeritabani::TImlec::TImlec(QSqlDatabase aDb, const QString &aSql, QList<TFbKolon> aKolonlar, QString aDosya,
                                    QString aTablo)
    : FDosya(std::move(aDosya)), FTablo(std::move(aTablo)), FSorgu(std::make_unique<QSqlQuery>(aDb)),
      FKolonlar(std::move(aKolonlar))
{
    FSorgu->setForwardOnly(true);
    // Exact numerics as their decimal text: nothing lost on the way.
    FSorgu->setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!FSorgu->exec(aSql))
        throw Exception(BozukDosyaMesaji(FDosya, FSorgu->lastError().text(), FTablo));
}

// FDegisen belongs to the current row: Deger fills it as values are read, and it is emptied here,
// so it has to be looked at before the next call.
bool TFirebirdVeritabani::TImlec::Next()
{
    FDegisen.clear();
    if (FSorgu->next())
        return true;
    // A page the engine cannot read ends the rows with an error, never as
    // the table's end: a copy cut short there would pass for whole.
    if (FSorgu->lastError().isValid())
        throw Exception(BozukDosyaMesaji(FDosya, FSorgu->lastError().text(), FTablo));
    return false;
}

// Decodes the stretches between undefined bytes and puts U+FFFD in place of each such byte; NUL is
// treated as one of them. For the bytes A, 81, B the loop adds "A" and the mark, sets bas to 2,
// and the tail "B" follows: three characters, with aDegisti true. aDegisti may be null.
QString TFirebirdVeritabani::Windows1254Coz(const QByteArray &aBaytlar, bool *aDegisti)
{
    const auto tanimsiz = [](unsigned char b) {
        return b == 0x00 || b == 0x81 || b == 0x8D || b == 0x8E || b == 0x8F || b == 0x90 || b == 0x9D || b == 0x9E;
    };
    bool degisti = false;
    QString metin;
    qsizetype bas = 0;
    for (qsizetype i = 0; i < aBaytlar.size(); ++i) {
        if (!tanimsiz(static_cast<unsigned char>(aBaytlar.at(i))))
            continue;
        metin += TextCodec::fromWindows1254(aBaytlar.mid(bas, i - bas));
        metin += QChar(QChar::ReplacementCharacter);
        bas = i + 1;
        degisti = true;
    }
    // With nothing replaced, metin is still empty and the whole input is decoded in one go;
    // otherwise what follows the last replaced byte is still due.
    if (!degisti)
        metin = TextCodec::fromWindows1254(aBaytlar);
    else
        metin += TextCodec::fromWindows1254(aBaytlar.mid(bas));
    if (aDegisti)
        *aDegisti = degisti;
    return metin;
}

// Value of one column in the current row, text decoded according to the column's character set and
// other kinds passed on as the driver gives them. Columns where a character had to be replaced are
// noted in FDegisen, once each, however often they are read.
QVariant TFirebirdVeritabani::TImlec::Deger(int aSira) const
{
    const QVariant v = FSorgu->value(aSira);
    // Returned before decoding, which would turn a NULL into an empty text.
    if (v.isNull())
        return v;
    const TFbKolon &k = FKolonlar.at(aSira);
    const auto baytlar = [&]() -> QVariant {
        bool degisti = false;
        const QString metin = Windows1254Coz(v.toByteArray(), &degisti);
        if (degisti && !FDegisen.contains(aSira))
            FDegisen << aSira;
        return metin;
    };
    switch (k.Tur) {
    case TFbKolon::TTur::Metin:
        if (k.BaytOlarakOkunur())
            return baytlar();
        return v.toString();
    case TFbKolon::TTur::MetinBlob: {
        if (k.KarakterSetsiz())
            return baytlar();
        // A blob comes through the engine's own conversion, which turns a
        // byte its code page lacks into a NUL.
        QString metin = QString::fromUtf8(v.toByteArray());
        if (metin.contains(QChar(0))) {
            metin.replace(QChar(0), QChar(QChar::ReplacementCharacter));
            if (!FDegisen.contains(aSira))
                FDegisen << aSira;
        }
        return metin;
    }
    default:
        return v;
    }
}
