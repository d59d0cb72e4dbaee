/*
 * Reserves, records, marks and frees e-document numbers in EBELGE_NUMARA, one row tying a number
 * to its owner table and id. Ayir draws a number, optionally marking it as going to the
 * integrator; Gonderildi then makes it final, while Birak gives an unsent one back. A marked
 * number must first pass through EntegratoreSor, which clears the mark when the integrator does
 * not hold the document. TEBelgeSiraBellegi spares a batch from asking the document tables again
 * for each number. Steps that depend on the end of a series run under the advisory lock of
 * Kilitle, so they need an open transaction.
 */
#include "data/EBelgeNumaraKaydi.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "platform/orm/Connection.h"

#include <QSqlQuery>
#include <algorithm>

using kalmora::orm::Connection;

QString TEBelgeNumaraKaydi::OnEk(const QString &aBasSeriNo, int aYil)
{
    // A three-letter series gives seven characters: "ABC" and 2024 become "ABC2024".
    return aBasSeriNo + QString::number(aYil).rightJustified(4, QLatin1Char('0'));
}

QString TEBelgeNumaraKaydi::Numara(const QString &aOnEk, int aSira)
{
    // Nine padded digits complete the 16 characters: "ABC2024" and 42 become "ABC2024000000042".
    // Padding does not shorten, so a sequence above 999999999 would make the number longer.
    return aOnEk + QString::number(aSira).rightJustified(9, QLatin1Char('0'));
}

// PostgreSQL drops this lock when the transaction ends; outside one it would be gone as soon as
// the statement finished. Different keys may hash alike, which only makes two series wait for each
// other.
void TEBelgeNumaraKaydi::Kilitle(Connection &aConnection, const QString &aOnEk, TEBelgeTipi aEBelgeTipi)
{
    // The key the sale invoices have always taken: one lock per series.
    aConnection.Select(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext($1))"),
                       {QStringLiteral("EBELGE:%1:%2").arg(aOnEk).arg(int(aEBelgeTipi))});
}

int TEBelgeNumaraKaydi::SonSira(Connection &aConnection, const QString &aOnEk, TEBelgeTipi aEBelgeTipi)
{
    // max over no rows is NULL, so coalesce turns an unused series into 0. Sent and unsent rows
    // both count.
    QSqlQuery q = aConnection.Select(
        QStringLiteral("SELECT coalesce(max(SIRA), 0) FROM EBELGE_NUMARA WHERE ON_EK = $1 AND EBELGE_TIPI = $2"),
        {aOnEk, int(aEBelgeTipi)});
    return q.next() ? q.value(0).toInt() : 0;
}

QString TEBelgeNumaraKaydi::Ayir(Connection &aConnection, const QString &aSahipTablo, int aSahipId,
                                 const QString &aOnEk, TEBelgeTipi aEBelgeTipi,
                                 const std::function<int()> &aBelgelerdekiSonSira)
{
    // Without a memory the document tables are asked on each call, and the number is not marked
    // for the integrator.
    return Ayir(aConnection, aSahipTablo, aSahipId, aOnEk, aEBelgeTipi, aBelgelerdekiSonSira, nullptr, false).Numara;
}

TEBelgeNumaraKaydi::TAyrilan TEBelgeNumaraKaydi::Ayir(Connection &aConnection, const QString &aSahipTablo,
                                                     int aSahipId, const QString &aOnEk, TEBelgeTipi aEBelgeTipi,
                                                     const std::function<int()> &aBelgelerdekiSonSira,
                                                     TEBelgeSiraBellegi *aBellek, bool aEntegratoreVerilecek)
{
    // The register finds a number again by table and id, so a document without an id could not own
    // its row.
    if (aSahipId <= 0)
        throw Exception(QStringLiteral("e-Belge numarası kaydedilmemiş belgeye verilemez!"));
    if (aOnEk.size() != 7)
        throw Exception(QStringLiteral("e-Belge seri ön eki 3 karakter ve yıldan oluşmalıdır!"));
    // The document tables are asked under the series lock, in a transaction
    // of their own with the reservation; once a run knows them, the
    // reservation is one statement that takes the lock itself.
    std::optional<int> belgelerde = aBellek ? aBellek->Bilinen(aOnEk, aEBelgeTipi) : std::nullopt;
    // Declared outside the block so that the transaction, and with it the series lock, lasts until
    // the reservation below is done.
    std::unique_ptr<kalmora::orm::Transaction> tx;
    // Skipped when the memory already knows the series or when no reader was given; in the latter
    // case 0 is passed on as the documents' highest.
    if (!belgelerde && aBelgelerdekiSonSira) {
        tx = aConnection.BeginTransaction();
        Kilitle(aConnection, aOnEk, aEBelgeTipi);
        // Read after the lock is taken, so the answer cannot be outdated by another holder of the
        // same series lock. Through the memory it is also kept for the next call.
        belgelerde = aBellek ? aBellek->Oku(aOnEk, aEBelgeTipi, aBelgelerdekiSonSira) : aBelgelerdekiSonSira();
    }
    QSqlQuery q = aConnection.Select(QStringLiteral("SELECT AYRILAN, DURUM FROM EBELGE_NUMARA_AYIR($1, $2, $3, $4, $5, $6)"),
                                     {aSahipTablo, aSahipId, aOnEk, int(aEBelgeTipi), belgelerde.value_or(0),
                                      aEntegratoreVerilecek});
    if (!q.next())
        throw Exception(QStringLiteral("e-Belge numarası ayrılamadı."));
    TAyrilan r;
    r.Numara = q.value(0).toString();
    // The second column tells the outcome: 1 returns the held number and flags it as already at
    // the integrator, 2 and 3 raise, and other values are an ordinary reservation.
    switch (q.value(1).toInt()) {
    case 1: r.OncedenEntegratorde = true; break;
    case 2: throw Exception(QStringLiteral("Belge %1 numarasıyla gönderilmiş; yeni numara alamaz!").arg(r.Numara));
    case 3:
        throw Exception(QStringLiteral("%1 serisinin numaraları dolmuştur (999999999). Yeni bir seri tanımlayınız.")
                            .arg(aOnEk.left(3)));
    default: break;
    }
    // Reached only when no outcome raised. With a remembered sequence there is no transaction of
    // this method's own to commit.
    if (tx)
        tx->Commit();
    return r;
}

void TEBelgeNumaraKaydi::Kaydet(Connection &aConnection, const QString &aSahipTablo, int aSahipId,
                                const QString &aNumara, TEBelgeTipi aEBelgeTipi)
{
    // Numbers of another length are passed over silently, because the fixed split into prefix and
    // sequence would not fit them.
    if (aSahipId <= 0 || aNumara.size() != 16)
        return;
    bool tamam = false;
    // "ABC2024000000042" yields 42 here; a tail that is not a number leaves the register
    // untouched.
    const int sira = aNumara.mid(7).toInt(&tamam);
    if (!tamam)
        return;
    // Delete and insert share a transaction, so the document cannot lose its old number without
    // the new one being handled.
    std::unique_ptr<kalmora::orm::Transaction> tx = aConnection.BeginTransaction();
    // A row that already carries this number is spared, and so keeps its integrator mark.
    aConnection.Execute(QStringLiteral("DELETE FROM EBELGE_NUMARA WHERE SAHIP_TABLO = $1 AND SAHIP_ID = $2 "
                                       "AND NOT GONDERILDI AND NUMARA <> $3"),
                        {aSahipTablo, aSahipId, aNumara});
    // Recording the same number twice is harmless. A conflicting row stays as it is and no error
    // is raised.
    aConnection.Execute(
        QStringLiteral("INSERT INTO EBELGE_NUMARA (NUMARA, EBELGE_TIPI, ON_EK, SIRA, SAHIP_TABLO, SAHIP_ID) "
                       "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT DO NOTHING"),
        {aNumara, int(aEBelgeTipi), aNumara.left(7), sira, aSahipTablo, aSahipId});
    tx->Commit();
}

QString TEBelgeNumaraKaydi::Ayrilan(Connection &aConnection, const QString &aSahipTablo, int aSahipId)
{
    QSqlQuery q = aConnection.Select(QStringLiteral("SELECT NUMARA FROM EBELGE_NUMARA WHERE SAHIP_TABLO = $1 "
                                                    "AND SAHIP_ID = $2 AND NOT GONDERILDI"),
                                     {aSahipTablo, aSahipId});
    return q.next() ? q.value(0).toString() : QString();
}

void TEBelgeNumaraKaydi::Gonderildi(Connection &aConnection, const QString &aSahipTablo, int aSahipId)
{
    // From here on the lookups and deletes that filter on NOT GONDERILDI pass over this row.
    // Without a row, nothing changes.
    aConnection.Execute(
        QStringLiteral("UPDATE EBELGE_NUMARA SET GONDERILDI = true WHERE SAHIP_TABLO = $1 AND SAHIP_ID = $2"),
        {aSahipTablo, aSahipId});
}

void TEBelgeNumaraKaydi::Birak(Connection &aConnection, const QString &aSahipTablo, int aSahipId)
{
    std::unique_ptr<kalmora::orm::Transaction> tx = aConnection.BeginTransaction();
    QSqlQuery q = aConnection.Select(QStringLiteral("SELECT NUMARA, ON_EK, EBELGE_TIPI, SIRA, ENTEGRATORDE FROM EBELGE_NUMARA "
                                                    "WHERE SAHIP_TABLO = $1 AND SAHIP_ID = $2 AND NOT GONDERILDI"),
                                     {aSahipTablo, aSahipId});
    // Nothing unsent is held, so releasing twice, or releasing a sent document, ends quietly.
    if (!q.next()) {
        tx->Commit();
        return;
    }
    const QString numara = q.value(0).toString(), onEk = q.value(1).toString();
    const TEBelgeTipi tip = TEBelgeTipi(q.value(2).toInt());
    const int sira = q.value(3).toInt();
    if (q.value(4).toBool())
        throw Exception(QStringLiteral("%1 numaralı belge entegratöre gönderildi ve cevabı alınamadı; entegratördeki "
                                       "durumu öğrenilmeden numarası bırakılamaz.")
                            .arg(numara));
    // Taken before the highest sequence is read; otherwise another workstation could draw the next
    // number between the check and the delete.
    Kilitle(aConnection, onEk, tip);
    // The document's own row counts in the maximum. Holding 42 with 42 as the highest, it is
    // freed; with 43 already given, it raises.
    if (SonSira(aConnection, onEk, tip) > sira)
        throw Exception(QStringLiteral("%1 numarası bu belgeye verildi ve serinin sonraki numaraları da verildi; "
                                       "belge silinir ya da iptal edilirse seride boşluk kalır. Belgeyi düzeltip "
                                       "gönderiniz.")
                            .arg(numara));
    aConnection.Execute(QStringLiteral("DELETE FROM EBELGE_NUMARA WHERE SAHIP_TABLO = $1 AND SAHIP_ID = $2 "
                                       "AND NOT GONDERILDI"),
                        {aSahipTablo, aSahipId});
    tx->Commit();
}

bool TEBelgeNumaraKaydi::EntegratordeMi(Connection &aConnection, const QString &aSahipTablo, int aSahipId)
{
    QSqlQuery q = aConnection.Select(QStringLiteral("SELECT ENTEGRATORDE FROM EBELGE_NUMARA WHERE SAHIP_TABLO = $1 "
                                                    "AND SAHIP_ID = $2 AND NOT GONDERILDI"),
                                     {aSahipTablo, aSahipId});
    // No unsent row counts as not being at the integrator.
    return q.next() && q.value(0).toBool();
}

void TEBelgeNumaraKaydi::EntegratordeYok(Connection &aConnection, const QString &aSahipTablo, int aSahipId)
{
    // The number stays reserved for the document; only the mark goes, after which Birak no longer
    // refuses on its account.
    aConnection.Execute(QStringLiteral("UPDATE EBELGE_NUMARA SET ENTEGRATORDE = false WHERE SAHIP_TABLO = $1 "
                                       "AND SAHIP_ID = $2 AND NOT GONDERILDI"),
                        {aSahipTablo, aSahipId});
}

TEBelgeNumaraKaydi::TEntegratordekiBelge TEBelgeNumaraKaydi::EntegratoreSor(Connection &aConnection,
                                                                           const QString &aSahipTablo, int aSahipId,
                                                                           const QString &aUUID, TEBelgeTipi aEBelgeTipi)
{
    if (!EntegratordeMi(aConnection, aSahipTablo, aSahipId))
        return {};
    const QString numara = Ayrilan(aConnection, aSahipTablo, aSahipId);
    // The hook holds a std::function that may be empty; that case and a blank UUID raise below,
    // since the question cannot be asked.
    const TEntegratorSorgusu &sorgu = *EntegratorSorgusu;
    if (!sorgu || aUUID.trimmed().isEmpty())
        throw Exception(QStringLiteral("%1 numaralı belge entegratöre gönderildi ve cevabı alınamadı; entegratöre "
                                       "sorulamadığı için işlem yapılmadı.")
                            .arg(numara));
    TEntegratordekiBelge b;
    try {
        // The job writes its answer into b by reference, and b is read only after RunJob returns.
        Tools::Interaction().RunJob(QStringLiteral("e-Belge Durumu"),
                                    QStringLiteral("Belgenin entegratördeki durumu sorgulanıyor..."), 0, false,
                                    [&](IProgress &) { b = sorgu(aUUID.trimmed(), aEBelgeTipi); });
    } catch (const EAbort &) {
        // An abort passes on unchanged instead of being reworded as a failed query.
        throw;
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("%1 numaralı belgenin entegratördeki durumu öğrenilemedi; işlem yapılmadı.\r\n%2")
                            .arg(numara, QString::fromUtf8(e.what())));
    }
    // When the document is found, the mark stays, so the number remains protected until the caller
    // has stored the document as sent.
    if (!b.Var)
        EntegratordeYok(aConnection, aSahipTablo, aSahipId);
    return b;
}

QString TEBelgeSiraBellegi::Anahtar(const QString &aOnEk, TEBelgeTipi aEBelgeTipi)
{
    // Prefix and kind together, such as "ABC2024:1", because the same prefix runs a separate
    // sequence for each kind.
    return aOnEk + QLatin1Char(':') + QString::number(int(aEBelgeTipi));
}

std::optional<int> TEBelgeSiraBellegi::Bilinen(const QString &aOnEk, TEBelgeTipi aEBelgeTipi) const
{
    if (const auto i = FSiralar.constFind(Anahtar(aOnEk, aEBelgeTipi)); i != FSiralar.cend())
        return *i;
    // Differs from a known 0, which means the tables were read and held nothing, and which spares
    // a second read.
    return std::nullopt;
}

int TEBelgeSiraBellegi::Oku(const QString &aOnEk, TEBelgeTipi aEBelgeTipi, const std::function<int()> &aOku)
{
    const QString anahtar = Anahtar(aOnEk, aEBelgeTipi);
    if (const auto i = FSiralar.constFind(anahtar); i != FSiralar.cend())
        return *i;
    // If the reader throws, nothing is stored and the next call asks again.
    const int sira = aOku();
    FSiralar.insert(anahtar, sira);
    return sira;
}

void TEBelgeSiraBellegi::Kaydedildi(const QString &aNumara, TEBelgeTipi aEBelgeTipi)
{
    if (aNumara.size() != 16)
        return;
    bool tamam = false;
    const int sira = aNumara.mid(7).toInt(&tamam);
    // A series not read yet is read from the tables, which hold it now.
    const auto i = FSiralar.find(Anahtar(aNumara.left(7), aEBelgeTipi));
    // The remembered value only rises: at 50, a stored 42 changes nothing, while 57 replaces it.
    if (tamam && i != FSiralar.end())
        *i = std::max(*i, sira);
}
