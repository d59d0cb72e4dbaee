/*
 * Carries the work shared by the entity services: checking an entity's attributes, running writes
 * in a transaction and turning failures into texts for the user. RunSave and RunDelete both go
 * through RunWrite, which opens a transaction only when the service has none and passes a failure
 * to one of the two Raise methods. Those call on HataMesaji or VeritabaniHataMesaji, which logs a
 * database error before choosing its text. Writes, transactions and refreshes all use FManager,
 * whether the service made that manager or was handed it.
 */
#include "data/ServiceBase.h"

#include "common/ApplicationExceptions.h"
#include "common/FormParametreHatasi.h"
#include "common/ToolsText.h"
#include "data/ValidationAttributes.h"
#include "data/VeritabaniHatasi.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Errors.h"

using namespace kalmora::orm;

namespace {

const QString kTarih = QStringLiteral("Tarih");

// Value of a member as the validation sees it; references by their id.
bool isMissing(const Member &m, const Entity &e)
{
    // RefOf wants a non-const entity, hence the cast; the reference is only asked whether it is
    // null and is not loaded.
    if (m.Kind == MemberKind::Reference)
        return m.RefOf(const_cast<Entity &>(e))->IsNull();
    const QVariant v = m.Value(e);
    if (!v.isValid() || v.isNull())
        return true;
    // An integer 0 counts as not filled in, and text is judged by Tools::IsEmpty. Other column
    // types pass once they hold a value, so a required amount of 0 in a floating-point column is
    // accepted.
    switch (m.Type) {
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::NullableInteger:
        return v.toLongLong() == 0;
    case ColumnType::String:
        return Tools::IsEmpty(v.toString());
    default:
        return false;
    }
}

// Gives the value a uniqueness check compares: the id for a reference, or an invalid QVariant when
// it is null, which later reads as empty text.
QVariant validationValue(const Member &m, const Entity &e)
{
    if (m.Kind == MemberKind::Reference) {
        const LazyRef *r = m.RefOf(const_cast<Entity &>(e));
        return r->IsNull() ? QVariant() : QVariant(r->Id());
    }
    return m.Value(e);
}

// Properties that must be unique together. Key and Message both identify the group, so the same
// key with another message makes a second, separate check.
struct UniqueGroup {
    QString Key;
    QString Message;
    QList<QPair<QString, QVariant>> Members;
};

} // namespace

// Attributes are read from the entity's runtime class and its ancestors, while the uniqueness
// query runs on serviceClass. Required and length checks throw at the first failure, before any
// query is sent; unique groups are collected first because their members may be spread over
// several levels of the hierarchy.
void TServiceCore::ValidateEntity(kalmora::orm::ObjectManager &manager, const ClassMapping *serviceClass, const Entity *entity,
                                  const TFuncOfSkipValidate &skip)
{
    if (!entity)
        return;
    const ClassMapping &runtimeClass = Model::Instance().ClassOf(*entity);
    QList<UniqueGroup> groups;

    // The class's own properties first, then those of its ancestors.
    for (const ClassMapping *cls = &runtimeClass; cls; cls = cls->Parent()) {
        for (const Member *m : cls->OwnMembers()) {
            if (m->Attributes.isEmpty() || m->Kind == MemberKind::List)
                continue;
            // A skipped property also drops out of its unique group, and the remaining members are
            // then compared without it.
            if (skip && skip(m->Name))
                continue;
            for (const MemberAttribute &a : m->Attributes) {
                if (a.Name == EntityAttributes::Required) {
                    if (isMissing(*m, *entity))
                        throw EEntityFieldCannotBeEmpty(a.Arguments.value(0).toString(), m->Name);
                } else if (a.Name == EntityAttributes::AlphanumericLength) {
                    const QVariant v = m->Value(*entity);
                    if (m->Type == ColumnType::String && !v.toString().isEmpty()
                        && v.toString().size() != a.Arguments.value(0).toInt())
                        throw EEntityAlreadyExist(a.Arguments.value(1).toString(), m->Name);
                } else if (a.Name == EntityAttributes::Unique) {
                    const QString key = a.Arguments.value(0).toString();
                    const QString message = a.Arguments.value(2).toString();
                    auto it = std::find_if(groups.begin(), groups.end(), [&](const UniqueGroup &g) {
                        return g.Key == key && g.Message == message;
                    });
                    // The append may move the list's storage, so the iterator is taken again
                    // afterwards.
                    if (it == groups.end()) {
                        groups.append(UniqueGroup{key, message, {}});
                        it = groups.end() - 1;
                    }
                    it->Members.append({a.Arguments.value(1).toString(), validationValue(*m, *entity)});
                }
            }
        }
    }

    const int ownId = serviceClass->IdOf(*entity);
    for (const UniqueGroup &g : groups) {
        bool exempt = false;
        CriteriaBase criteria = manager.CreateCriteria(serviceClass);
        // Leaves out the entity's own row, or saving an existing record would clash with itself.
        criteria.Where(Prop(QStringLiteral("Id")) != ownId);
        for (const auto &[member, value] : g.Members) {
            // One empty member exempts the whole group: with a document number and a date, an
            // empty number means no query is made.
            if (Tools::IsEmpty(value.toString())) {
                exempt = true;
                break;
            }
            // The date counts by year only: the same number on 5 March 2024 and 20 November 2024
            // clashes, but not in 2025.
            if (member == kTarih)
                criteria.Where(Prop(member).Year() == value.toDateTime().date().year());
            else if (value.metaType().id() == QMetaType::QString)
                criteria.Where(Prop(member).SameText(value.toString())); // the earlier server compared without case
            else
                criteria.Where(Prop(member) == value);
        }
        if (!exempt && criteria.Count() >= 1)
            throw EEntityAlreadyExist(g.Message, QString());
    }
}

// A rollback that fails must not hide the failure that led to it, so its own exception is dropped.
// Null means there is no local transaction to undo.
void TServiceCore::RollbackQuietly(Transaction *transaction)
{
    if (!transaction)
        return;
    try {
        transaction->Rollback();
    } catch (...) {
    }
}

void TServiceCore::RaiseSaveFailure(std::exception_ptr failure, bool showConcurrency, bool &concurrencyRaised)
{
    try {
        // This handler must stay ahead of the one for Error, its base class. The flag is set
        // before either throw, so the caller can see the conflict even when only a silent EAbort
        // comes out.
        std::rethrow_exception(failure);
    } catch (const VersionedConcurrencyError &) {
        concurrencyRaised = true;
        if (showConcurrency)
            throw EEntityChangedByOthers(ExceptionMessages::ChangedByOthersSave);
        throw EAbort();
    } catch (const Exception &) {
        throw; // already the program's own (a silent abort stays silent)
    } catch (const Error &e) {
        // The user's work must not vanish without a word: say what happened.
        throw Exception(QStringLiteral("Kayıt Kaydedilemedi!\r\n%1").arg(VeritabaniHataMesaji(e)));
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Kayıt Kaydedilemedi!\r\n%1").arg(QString::fromUtf8(e.what())));
    }
}

void TServiceCore::RaiseDeleteFailure(std::exception_ptr failure)
{
    // Rethrowing sorts the failure by type. The in-use and changed-by-others errors get the texts
    // meant for deletes, EAbort passes unchanged, and the rest become an Exception with a text
    // from HataMesaji.
    try {
        std::rethrow_exception(failure);
    } catch (const EEntityInUse &) {
        throw EEntityInUse(ExceptionMessages::EntityInUse);
    } catch (const EEntityChangedByOthers &) {
        throw EEntityChangedByOthers(ExceptionMessages::ChangedByOthersDelete);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(HataMesaji(e));
    }
}

// Logs the state, message and statement, then picks a text by SQLSTATE. An error that is not an
// SqlError has an empty state and, unless it is a version conflict, ends at the general text.
QString VeritabaniHataMesaji(const Error &aHata)
{
    const auto *sql = dynamic_cast<const SqlError *>(&aHata);
    const QString durum = sql ? sql->SqlState : QString();
    qWarning("Veritabanı hatası%s: %s%s", durum.isEmpty() ? "" : qPrintable(QStringLiteral(" (%1)").arg(durum)),
             qPrintable(aHata.Message()), sql && !sql->Statement.isEmpty() ? qPrintable(QStringLiteral(" | ") + sql->Statement) : "");
    if (dynamic_cast<const VersionedConcurrencyError *>(&aHata))
        return ExceptionMessages::ChangedByOthersRepository;
    if (durum == QLatin1String("P0001")) {
        // Raised on purpose by the database's own functions, with a text
        // for the user: its first line, without the server's prefix.
        QString metin = aHata.Message().section(u'\n', 0, 0).trimmed();
        // Cuts the six characters of the prefix: "ERROR:  Stok yok" becomes "Stok yok". If nothing
        // is left, the general text at the end is used.
        if (metin.startsWith(QLatin1String("ERROR:")))
            metin = metin.mid(6).trimmed();
        if (!metin.isEmpty())
            return metin;
    }
    if (durum == QLatin1String("40P01") || durum == QLatin1String("40001"))
        return QStringLiteral("İşlem aynı anda yapılan başka bir işlemle çakıştı ve geri alındı. Lütfen yeniden deneyiniz.");
    if (durum == QLatin1String("55P03") || durum == QLatin1String("57014"))
        return QStringLiteral("Kayıtlar başka bir kullanıcının işleminde olduğundan işlem zamanında tamamlanamadı. "
                              "Lütfen yeniden deneyiniz.");
    // Exact codes are tested before the class prefixes below: 22001 gets its own text here, while
    // 22003 falls through to the "22" test.
    if (durum == QLatin1String("22001"))
        return QStringLiteral("Girilen bir bilgi, alanının alabileceğinden uzun.");
    if (durum == QLatin1String("23505"))
        return QStringLiteral("Aynı bilgilerle kaydedilmiş başka bir kayıt var.");
    if (durum == QLatin1String("23503"))
        return QStringLiteral("Kayıt, başka kayıtlarla olan bağlantısı nedeniyle kaydedilemedi ya da silinemedi.");
    if (durum == QLatin1String("23502"))
        return QStringLiteral("Doldurulması gereken bir bilgi boş bırakılmış.");
    if (durum.startsWith(QLatin1String("22")) || durum.startsWith(QLatin1String("23")))
        return QStringLiteral("Girilen bir bilgi veritabanına yazılamadı.");
    if (durum.startsWith(QLatin1String("08")) || durum.startsWith(QLatin1String("57P")))
        return QStringLiteral("Veritabanı bağlantısı kesildi. Lütfen yeniden deneyiniz.");
    if (durum.startsWith(QLatin1String("53")))
        return QStringLiteral("Veritabanı sunucusunda yer ya da bellek kalmadı.");
    return QStringLiteral("Veritabanı işlemi tamamlanamadı.");
}

QString HataMesaji(const std::exception &aHata)
{
    // The detail goes to the log only, as it concerns the program and not the user's data.
    if (const auto *e = dynamic_cast<const EFormParametreHatasi *>(&aHata)) {
        qWarning().noquote() << "Pencere parametresi:" << e->Message();
        return QStringLiteral("Pencere açılamadı: programın bir hatası. Lütfen destek ekibine bildiriniz.");
    }
    if (const auto *e = dynamic_cast<const Exception *>(&aHata))
        return e->Message();
    if (const auto *e = dynamic_cast<const Error *>(&aHata))
        return VeritabaniHataMesaji(*e);
    return QString::fromUtf8(aHata.what());
}

std::unique_ptr<ObjectManager> CreateServiceObjectManager(bool aOwnsObjects)
{
    auto manager = TDBConnection::GetInstance().CreateObjectManager();
    manager->SetOwnsObjects(aOwnsObjects);
    return manager;
}

TServiceCore::TServiceCore(bool aOwnsObjects) : FOwnedManager(CreateServiceObjectManager(aOwnsObjects))
{
    // FManager points into FOwnedManager, so it is valid as long as the service lives.
    FManager = FOwnedManager.get();
}

// The manager stays the caller's and must outlive the service; FOwnedManager remains empty.
TServiceCore::TServiceCore(kalmora::orm::ObjectManager &aManager) : FManager(&aManager), FIsManagerInjected(true) {}

TServiceCore::~TServiceCore() = default;

void TServiceCore::StartTransaction()
{
    // A second call while one is open does nothing. There is no nesting count, so the first Commit
    // ends the transaction however often it was started.
    if (!FTransaction)
        FTransaction = FManager->GetConnection().BeginTransaction();
}

void TServiceCore::Commit()
{
    // The member is emptied before the commit, so even when that throws, the next StartTransaction
    // opens a new transaction. Without an open one, nothing happens.
    if (auto t = std::move(FTransaction))
        t->Commit();
}

void TServiceCore::Rollback()
{
    if (auto t = std::move(FTransaction))
        t->Rollback();
}

void TServiceCore::RefreshAllEntitiesInObjectManager()
{
    // With an injected manager this covers the objects attached by its other users too.
    for (Entity *e : FManager->AttachedObjects())
        FManager->Refresh(e);
}

void TServiceCore::RunWrite(const std::function<void()> &write, bool isDelete)
{
    std::unique_ptr<Transaction> local;
    try {
        // Inside a transaction opened by StartTransaction the write joins it, and both commit and
        // rollback stay with the caller. Otherwise this one write is committed or undone by
        // itself.
        if (!FTransaction)
            local = FManager->GetConnection().BeginTransaction();
        write();
        if (local)
            local->Commit();
    } catch (...) {
        // On a failed delete the buffer keeps the entity: the user sees it still there.
        RollbackQuietly(local.get());
        // RaiseDeleteFailure always throws, so the save handling below is reached only for saves.
        if (isDelete)
            RaiseDeleteFailure(std::current_exception());
        RaiseSaveFailure(std::current_exception(), FShowConcurrencyException, FConcurrencyExceptionRaised);
    }
}

void TServiceCore::RunSave(const std::function<void()> &write)
{
    RunWrite(write, false);
}

void TServiceCore::RunDelete(const std::function<void()> &write)
{
    RunWrite(write, true);
}

void TServiceCore::NeighbourWhere(CriteriaBase &c, int id, bool next)
{
    // The comparison is strict, so the current record is not its own neighbour.
    c.Where(next ? Prop(QStringLiteral("Id")) > id : Prop(QStringLiteral("Id")) < id);
}

void TServiceCore::NeighbourOrder(CriteriaBase &c, bool next)
{
    // The direction must follow NeighbourWhere: with ids 3, 7 and 9, the previous of 9 is 7 only
    // when the order is descending; ascending would give 3.
    c.OrderBy(QStringLiteral("Id"), next).Take(1);
}
