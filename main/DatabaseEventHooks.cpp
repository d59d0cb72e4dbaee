/*
 * Reacts to entity inserts, updates and deletes from the ORM: stamps user and time, writes user
 * log rows, and drops sell-out files for products of the programme. SubscribeAureliusEventhandlers
 * registers the four handlers and stores the optional user and time sources, which a mutex guards.
 * Each handler first checks a per-thread skip flag and then does its work inside guarded, so a
 * failure is recorded and the database operation goes on. The update and delete handlers hold that
 * flag while they work, because saving a log row raises events of its own.
 */
#include "main/DatabaseEventHooks.h"

#include "common/ToolsDocumentKinds.h"
#include "common/ToolsNumbers.h"
#include "data/AppManager.h"
#include "data/CKBHareket.h"
#include "data/Cari.h"
#include "data/Doktor.h"
#include "data/EntityBase.h"
#include "data/Hasta.h"
#include "data/Kullanici.h"
#include "data/Kurum.h"
#include "data/Recete.h"
#include "data/Stok.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "data/UserLogService.h"
#include "common/TextCodec.h"
#include "common/ToolsSettings.h"
#include "main/LorealUrunListesi.h"
#include "platform/orm/Events.h"
#include "platform/orm/Mapping.h"
#include "platform/orm/ObjectManager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QList>
#include <mutex>

using kalmora::orm::EntityEventArgs;
using kalmora::orm::EventKind;
using kalmora::orm::ModelEvents;

namespace {

// Guards the subscription list and both sources. It is held while a source runs and is not
// recursive, so a source must not call back into the subscribe, unsubscribe or IsSubscribed
// methods.
std::mutex g_mutex;
QList<int> g_subscriptions;
TDatabaseEventHooks::TUserIdSource g_userId;
TDatabaseEventHooks::TTimeSource g_time;

// Per thread: true while an update or delete handler of this thread runs.
thread_local bool t_skipSubscribedEvents = false;
// Holds the latest failure of this thread; a later success does not clear it, and LastError called
// from another thread does not see it.
thread_local QString t_lastError;

// A given source wins over the signed-in user; with neither, the id is 0.
int activeUserId()
{
    std::lock_guard lock(g_mutex);
    if (g_userId)
        return g_userId();
    const TKullanici *k = TAppManager::GetInstance().AktifKullanici();
    return k ? k->Id() : 0;
}

QDateTime stampTime()
{
    std::lock_guard lock(g_mutex);
    return g_time ? g_time() : QDateTime::currentDateTime();
}

// Each party class offers its name through a different getter, hence the casts. Null or any other
// class gives an empty text, so the log row is still written.
QString partyName(const TCariBase *aCari)
{
    if (!aCari)
        return {};
    if (auto *c = dynamic_cast<const TCari *>(aCari))
        return c->HesapUnvani();
    if (auto *h = dynamic_cast<const THasta *>(aCari))
        return h->AdiSoyadi();
    if (auto *d = dynamic_cast<const TDoktor *>(aCari))
        return d->AdiSoyadi();
    if (auto *k = dynamic_cast<const TKurum *>(aCari))
        return k->Adi();
    return {};
}

QString dateText(const QVariant &aValue)
{
    // A null value gives an empty text, which leaves that side of the arrow blank in the log.
    return aValue.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
}

// Two decimals, shortest form, decimal comma.
QString amountText(double aValue)
{
    // The 'g' format drops trailing zeros, so 12.50 reads "12,5" and 3.00 reads "3".
    return QString::number(Tools::RoundDecimal(aValue, 2), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Collects what the handlers know before writeLog is called; fields a branch does not fill stay
// empty or 0.
struct TLogRow {
    QDateTime FisTarihi;
    QString FisNo;
    QString CariUnvani;
    int FisTipi = 0;
    int HareketTipi = 0;
    QString Aciklama;
    QString DegisenAlanlar;
};

// Date, number and party of a document.
void fillFromDocument(TLogRow &aRow, const TStokFis *aFis)
{
    // A movement without a document is still logged, just without date, number and party.
    if (!aFis)
        return;
    aRow.FisTarihi = aFis->Tarih();
    // A prescription is a document too, but its number and its patient come from getters of its
    // own.
    if (auto *recete = dynamic_cast<const TRecete *>(aFis)) {
        aRow.FisNo = recete->IslemNo();
        aRow.CariUnvani = partyName(recete->Hasta());
    } else {
        aRow.FisNo = aFis->No();
        aRow.CariUnvani = partyName(aFis->Cari());
    }
}

void writeLog(EntityEventArgs &aArgs, TLogActionType aAction, const TLogRow &aRow)
{
    // A manager of its own on the flushing manager's connection: the same
    // thread and transaction, without re-entering the manager being flushed.
    kalmora::orm::ObjectManager manager(aArgs.Manager.GetConnection());
    TUserLogService service(manager);
    service.SaveUserLog(activeUserId(), aAction, aRow.DegisenAlanlar, aRow.Aciklama, aRow.HareketTipi, aRow.FisTipi,
                        aRow.CariUnvani, aRow.FisTarihi, aRow.FisNo, aArgs.Class.ClassName(),
                        QDateTime::currentDateTime());
}

// Only the class name is kept for LastError; the reason goes to the warning output alone.
void reportFailure(EntityEventArgs &aArgs, const char *aWhat)
{
    t_lastError = QStringLiteral("HATA - ") + aArgs.Class.ClassName();
    qWarning().noquote() << t_lastError << aWhat;
}

// Lets no exception of the body reach the ORM, so a failed log row or file does not stop the save.
// What the body did before the throw stays done. The handlers also rely on this to reach the line
// that clears their skip flag.
template <typename F> void guarded(EntityEventArgs &aArgs, F &&aBody)
{
    try {
        aBody();
    } catch (const std::exception &e) {
        reportFailure(aArgs, e.what());
    } catch (...) {
        reportFailure(aArgs, "");
    }
}

// --- sell-out records of the L'Oréal programme -------------------------------------

// The line's quantity with its sign: incoming lines count up.
double signedQuantity(const TStokHareket &aHareket, double aMiktar)
{
    // Every type other than shrtGiris counts as outgoing: 5 pieces give 5 or -5.
    return aHareket.HareketTipi() == shrtGiris ? aMiktar : -aMiktar;
}

// A currency value as the posting reads it back: at most four decimals,
// the decimal comma, no thousands separator.
QString sellOutNumber(double aValue)
{
    // Four decimals are always written first, so stripping zeros stops at the point and cannot eat
    // into 100. 12.5 goes from "12.5000" to "12,5", and 3 from "3.0000" over "3." to "3".
    QString text = QString::number(Tools::RoundDecimal(aValue, 4), 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A tiny negative value rounded to zero would otherwise keep its sign.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.replace(u'.', u',');
}

// The movement's product when it belongs to the programme (its list loaded).
const TStok *sellOutProduct(const TStokHareket &aHareket)
{
    // Null means that no file is due: the movement has no product, the product has no barcode, or
    // the barcode is not in the list.
    const TStok *stok = aHareket.Stok();
    return stok && !stok->Barkod1().isEmpty() && TLorealUrunListesi::LorealBarkodu(stok->Barkod1()) ? stok : nullptr;
}

double stockBalance(EntityEventArgs &aArgs, int aStokId)
{
    // Runs on the connection being flushed, so it sees the transaction's own changes. A product
    // without a balance row counts as 0.
    QSqlQuery q = aArgs.Manager.GetConnection().Select(
        QStringLiteral("SELECT coalesce((SELECT (GIREN - CIKAN)::double precision FROM STOK_BAKIYE WHERE STOK_ID = $1), 0)"),
        {aStokId});
    return q.next() ? q.value(0).toDouble() : 0;
}

// One file per movement in "loreal" of the program folder, named by a
// number not taken yet; the posting sends and removes them.
void writeSellOutRecord(const TStokHareket &aHareket, const TStok &aStok, double aMiktar, double aBakiye,
                        const QString &aIslem)
{
    const QDir folder(Tools::GetProgramDataPath() + QStringLiteral("loreal"));
    if (!folder.exists() && !QDir().mkpath(folder.path()))
        throw std::runtime_error("the sell-out folder cannot be made");
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // Ten fields in a fixed order, parted by "|"; quantity and balance arrive here already signed
    // and corrected by the calling handler.
    const QString line = QStringList{QString::number(aHareket.Id()),
                                     tr.toString(QDateTime::currentDateTime(), QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                                     tr.toString(aHareket.IslemTarihi().date(), QStringLiteral("dd.MM.yyyy")),
                                     aStok.Barkod1(),
                                     aStok.UrunAdi(),
                                     sellOutNumber(aMiktar),
                                     sellOutNumber(aHareket.Fiyat()),
                                     sellOutNumber(aBakiye),
                                     Tools::FisTipIzah(aHareket.FisTipi(), aHareket.HareketTipi()),
                                     aIslem}
                             .join(u'|')
        + QStringLiteral("\r\n");
    for (;;) {
        QFile file(folder.filePath(QString::number(QRandomGenerator::global()->bounded(1u, 2147483647u))
                                   + QStringLiteral(".Txt")));
        // NewOnly: a name another record holds is drawn again.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.write(TextCodec::toWindows1254(line)) < 0)
                throw std::runtime_error("the sell-out record cannot be written");
            return;
        }
        // Only a taken name leads to another draw. When the open failed and no such file exists, a
        // new number would not help, so this throws instead of looping forever.
        if (!file.exists())
            throw std::runtime_error("the sell-out record cannot be made");
    }
}

// Runs after the insert, so the movement has its id and the balance is used as read, unlike in the
// update and delete handlers, which correct it. Nothing is saved through the ORM here, so the skip
// flag is not needed.
void onInserted(EntityEventArgs &aArgs)
{
    if (t_skipSubscribedEvents)
        return;
    guarded(aArgs, [&] {
        auto *hareket = dynamic_cast<TStokHareket *>(&aArgs.Object);
        const TStok *stok = hareket ? sellOutProduct(*hareket) : nullptr;
        if (!stok)
            return;
        writeSellOutRecord(*hareket, *stok, signedQuantity(*hareket, hareket->Miktar()), stockBalance(aArgs, stok->Id()),
                           QStringLiteral("Ekleme"));
    });
}

// Runs before the insert so that the stamps are stored with the new row; objects that are not a
// TEntityBase pass unchanged.
void onInserting(EntityEventArgs &aArgs)
{
    if (t_skipSubscribedEvents)
        return;
    guarded(aArgs, [&] {
        if (auto *e = dynamic_cast<TEntityBase *>(&aArgs.Object)) {
            e->SetCreatorUserId(activeUserId());
            e->SetCreationTime(stampTime());
        }
    });
}

void onUpdating(EntityEventArgs &aArgs)
{
    if (t_skipSubscribedEvents)
        return;
    // Set before any work: the log row saved below raises insert events on this thread, and those
    // handlers must return at once.
    t_skipSubscribedEvents = true;
    guarded(aArgs, [&] {
        if (auto *e = dynamic_cast<TEntityBase *>(&aArgs.Object)) {
            e->SetLastModifierUserId(activeUserId());
            e->SetLastModificationTime(stampTime());
            // The stamps alter the entity after its changes were collected, so the manager is told
            // to work out the state again.
            aArgs.RecalculateState = true;
        }
        bool due = false;
        TLogRow row;
        const QString tarih = QStringLiteral("TARIH");
        // Of a document's columns only the date is logged, as in "TARIH : 01.03.2024 -->
        // 05.03.2024"; other changes just get the stamps.
        if (auto *fis = dynamic_cast<TStokFis *>(&aArgs.Object); fis && aArgs.ChangedColumns.contains(tarih)) {
            fillFromDocument(row, fis);
            row.FisTipi = fis->FisTipi();
            row.HareketTipi = Tools::StokFisTipiToStokHareketTipi(fis->FisTipi());
            row.DegisenAlanlar = tarih + QStringLiteral(" : ") + dateText(aArgs.OldValues.value(tarih))
                + QStringLiteral(" --> ") + dateText(aArgs.NewValues.value(tarih));
            due = true;
        }
        if (auto *hareket = dynamic_cast<TStokHareket *>(&aArgs.Object)) {
            QStringList lines;
            // One line for each of the two columns that changed, such as "MIKTAR : 2 --> 3". A
            // movement with neither change gets no log row and no sell-out file.
            for (const QString column : {QStringLiteral("MIKTAR"), QStringLiteral("INDIRIMLI_FIYAT")}) {
                if (!aArgs.ChangedColumns.contains(column))
                    continue;
                lines << column + QStringLiteral(" : ") + amountText(aArgs.OldValues.value(column).toDouble())
                        + QStringLiteral(" --> ") + amountText(aArgs.NewValues.value(column).toDouble());
            }
            if (!lines.isEmpty()) {
                fillFromDocument(row, hareket->StokFisi());
                row.FisTipi = hareket->FisTipi();
                row.HareketTipi = hareket->HareketTipi();
                row.Aciklama = hareket->Stok() ? hareket->Stok()->UrunAdi() : QString();
                row.DegisenAlanlar = lines.join(QStringLiteral("\r\n"));
                due = true;
            }
        }
        if (due)
            writeLog(aArgs, latUpdate, row);
        // The balance after the change the update is about to make.
        if (auto *hareket = dynamic_cast<TStokHareket *>(&aArgs.Object); hareket && due) {
            // The database still holds the old quantity, so the difference is added. An outgoing
            // line raised from 2 to 5 has yeni -5 and eski -2, and a balance of 10 is reported as
            // 7. When only the price changed, both are equal and the balance stays as read.
            if (const TStok *stok = sellOutProduct(*hareket)) {
                const double yeni = signedQuantity(*hareket, hareket->Miktar());
                const double eski = aArgs.ChangedColumns.contains(QStringLiteral("MIKTAR"))
                    ? signedQuantity(*hareket, aArgs.OldValues.value(QStringLiteral("MIKTAR")).toDouble())
                    : yeni;
                writeSellOutRecord(*hareket, *stok, yeni, stockBalance(aArgs, stok->Id()) + (yeni - eski),
                                   QStringLiteral("Düzeltme"));
            }
        }
    });
    // Reached after a failure too, since guarded swallows it. False is also the value on entry, as
    // the handler returns early otherwise.
    t_skipSubscribedEvents = false;
}

// Works before the delete, while the row is still counted in the balance. The class decides which
// texts go into the log, and only a stock movement can also give a sell-out file.
void onDeleting(EntityEventArgs &aArgs)
{
    if (t_skipSubscribedEvents)
        return;
    t_skipSubscribedEvents = true;
    guarded(aArgs, [&] {
        TLogRow row;
        if (auto *ckb = dynamic_cast<TCKBHareket *>(&aArgs.Object)) {
            row.FisTarihi = ckb->IslemTarihi();
            row.CariUnvani = partyName(ckb->Cari());
            row.FisTipi = ckb->FisTipi();
            row.HareketTipi = ckb->HareketTipi();
            row.Aciklama = QStringLiteral("Tutar: ") + amountText(ckb->Tutar());
        } else if (auto *fis = dynamic_cast<TStokFis *>(&aArgs.Object)) {
            fillFromDocument(row, fis);
            row.FisTipi = fis->FisTipi();
            row.HareketTipi = Tools::StokFisTipiToStokHareketTipi(fis->FisTipi());
            row.Aciklama = QStringLiteral("Tutar: ") + amountText(fis->Toplam());
        } else if (auto *hareket = dynamic_cast<TStokHareket *>(&aArgs.Object)) {
            fillFromDocument(row, hareket->StokFisi());
            row.FisTipi = hareket->FisTipi();
            row.HareketTipi = hareket->HareketTipi();
            row.Aciklama = QStringLiteral("Ürün Adı: ") + (hareket->Stok() ? hareket->Stok()->UrunAdi() : QString());
            if (const TStok *stok = sellOutProduct(*hareket)) {
                // Taking the signed quantity away undoes the movement: deleting an outgoing 3 at a
                // balance of 7 reports 7 - (-3) = 10. The record itself carries the quantity with
                // the movement's own sign.
                const double miktar = signedQuantity(*hareket, hareket->Miktar());
                writeSellOutRecord(*hareket, *stok, miktar, stockBalance(aArgs, stok->Id()) - miktar,
                                   QStringLiteral("Silme"));
            }
        }
        // Each branch above starts the description with a fixed label, so it is empty only for
        // classes that are not logged.
        if (!row.Aciklama.isEmpty())
            writeLog(aArgs, latDelete, row);
    });
    t_skipSubscribedEvents = false;
}

} // namespace

void TDatabaseEventHooks::SubscribeAureliusEventhandlers(TUserIdSource aUserId, TTimeSource aTime)
{
    // Drops earlier handlers first, so a repeated call replaces them instead of running each
    // twice. It must stay ahead of the lock, because it takes the same mutex itself.
    UnsubscribeAureliusEventhandlers();
    std::lock_guard lock(g_mutex);
    g_userId = std::move(aUserId);
    g_time = std::move(aTime);
    ModelEvents &events = ModelEvents::Default();
    g_subscriptions = {events.Subscribe(EventKind::BeforeInsert, &onInserting),
                       events.Subscribe(EventKind::AfterInsert, &onInserted),
                       events.Subscribe(EventKind::BeforeUpdate, &onUpdating),
                       events.Subscribe(EventKind::BeforeDelete, &onDeleting)};
}

// Clears the sources as well, so the next subscription starts from the ones it is given. Calling
// it with nothing subscribed does no harm.
void TDatabaseEventHooks::UnsubscribeAureliusEventhandlers()
{
    std::lock_guard lock(g_mutex);
    for (int id : g_subscriptions)
        ModelEvents::Default().Unsubscribe(id);
    g_subscriptions.clear();
    g_userId = {};
    g_time = {};
}

// Uses the same flag as the handlers, so while it is set this thread's changes get no stamps, log
// rows or sell-out files. It stays set until the caller passes false; other threads are not
// affected.
void TDatabaseEventHooks::SetSkipOnThisThread(bool aSkip)
{
    t_skipSubscribedEvents = aSkip;
}

bool TDatabaseEventHooks::IsSubscribed()
{
    std::lock_guard lock(g_mutex);
    return !g_subscriptions.isEmpty();
}

QString TDatabaseEventHooks::LastError() { return t_lastError; }
