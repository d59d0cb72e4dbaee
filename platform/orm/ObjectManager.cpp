/*
 * Keeps an identity map of database rows as C++ objects and turns changes to those objects into
 * PostgreSQL statements. A row that is read leads to the object already held for its id, or to a
 * new one whose column values are recorded beside it; a flush compares the present values with
 * that record to find what to write. Writes of new and held objects go through runOp, which notes
 * their in-memory effects in an Op, so that success settles ownership and failure restores ids,
 * versions and recorded values. A full flush inserts new objects, then deletes orphans, then
 * updates. Lazy references, lists and blobs reach the manager through a shared link that its
 * destructor clears.
 */
#include "platform/orm/ObjectManager.h"
#include "platform/orm/SaveAll.h"
#include "platform/orm/Events.h"
#include "platform/orm/OrmInternal.h"
#include "platform/orm/ResultText.h"

#include <QSet>
#include <QSqlRecord>
#include <algorithm>
#include <unordered_map>

namespace {

using kalmora::orm::ColumnType;
using kalmora::orm::Entity;
using kalmora::orm::Member;

// A nullable date-time column: the model's empty date (and an unset one)
// goes as NULL, NULL comes back as the empty date.
bool bosTarihNull(const Member &m) { return m.Type == ColumnType::DateTime && m.Nullable(); }

// Reads a column of the object in the form it is sent to the database. An invalid QVariant has its
// own meaning here: the object has no value to give, as with a lazy blob not loaded yet, and
// comparisons and updates pass over the column. SQL NULL is a valid variant that is null.
QVariant kolonDegeri(const Member &m, const Entity &e)
{
    QVariant v = m.ColumnValue(e);
    if (bosTarihNull(m)) {
        const QDateTime t = v.toDateTime();
        // The null carries the QDateTime type, which makes the variant valid though null. A plain
        // QVariant() would be taken as "no value", so clearing a date would go unnoticed in
        // changedOf and the old date would stay in the row.
        if (!t.isValid() || t == kalmora::orm::EmptyDateTime())
            return QVariant(QMetaType::fromType<QDateTime>());
    }
    return v;
}

// Counterpart of kolonDegeri. The caller records the raw NULL while the object gets the empty
// date; kolonDegeri turns that date back into NULL, so the two forms can be compared later.
void kolonYukle(const Member &m, Entity &e, const QVariant &v)
{
    m.LoadColumn(e, v.isNull() && bosTarihNull(m) ? QVariant(kalmora::orm::EmptyDateTime()) : v);
}

} // namespace

namespace kalmora::orm {
namespace detail {

// The record of one held object. old and known run parallel to cls->cache().columns: old[j] is the
// value the row is believed to have in the database, known[j] tells whether that value has been
// read or written. An unknown column counts as changed once the object has a value for it. seq
// gives the entries an order, which the hash maps lack.
struct Attached {
    std::unique_ptr<Entity> obj;
    const ClassMapping *cls = nullptr;
    int id = 0;
    QVector<QVariant> old;
    QVector<bool> known;
    quint64 seq = 0;
};

// What one write operation changed in memory, so that a failure can undo it
// and a success can settle ownership.
struct Op {
    // Objects attached by this operation, in insert order. On failure they are detached and their
    // id goes back to 0, the mark of an unsaved object.
    std::vector<Entity *> inserted;
    // Children that a list still owns through a unique_ptr although the manager's entry owns them
    // too. This double ownership lasts as long as the operation: commitOp releases the list's
    // pointer, undoOp the entry's.
    std::vector<std::pair<ListRef *, Entity *>> listTransfers;
    // Deleted objects keep their entries until commitOp, so a failed operation leaves them held.
    // removedSet is filled earlier, while the tree to delete is being collected.
    std::vector<Entity *> removed;
    QSet<const Entity *> removedSet;
    // Objects whose insert has begun. A second request to save one of them returns at once, which
    // ends cycles such as two new objects that refer to each other.
    QSet<const Entity *> saving;
    std::vector<ListRef *> clearedOrphans;
    // The recorded state as it was before an UPDATE. version goes back into the object on failure
    // and is 0 for a class without a version column.
    struct Updated {
        Entity *obj;
        QVector<QVariant> old;
        QVector<bool> known;
        int version;
    };
    std::vector<Updated> updated;
};

// byObject owns the entries; byRoot points into it and finds them by id. The index is keyed by the
// root class because a class hierarchy shares one set of ids, so an id held as one subclass cannot
// be held again as another. attach and detach must keep the two maps in step.
struct ManagerImpl {
    ManagerImpl(ObjectManager &q, Connection &c, bool owns) : q(q), conn(c), ownsObjects(owns), link(std::make_shared<ManagerLink>())
    {
        link->manager = &q;
    }

    ObjectManager &q;
    Connection &conn;
    bool ownsObjects;
    // Shared with the lazy holders inside the objects. Those objects can outlive a manager that
    // does not own them, so the holders keep this link rather than a bare pointer to the manager.
    std::shared_ptr<ManagerLink> link;
    std::unordered_map<const Entity *, std::unique_ptr<Attached>> byObject;
    QHash<const ClassMapping *, QHash<int, Attached *>> byRoot;
    quint64 nextSeq = 1;

    Attached *attached(const Entity *e) const
    {
        auto it = byObject.find(e);
        return it == byObject.end() ? nullptr : it->second.get();
    }

    // With id 5 held as one subclass, asking for a sibling subclass gives null, while asking for
    // their common base gives the object.
    Entity *findAttached(const ClassMapping *cls, int id) const
    {
        auto rit = byRoot.constFind(cls->Root());
        if (rit == byRoot.constEnd())
            return nullptr;
        Attached *a = rit->value(id, nullptr);
        return a && a->cls->IsA(cls) ? a->obj.get() : nullptr;
    }

    // Takes ownership of obj at once, even if the caller or a list still owns it; the outcome of
    // the operation decides who lets go. The object must not be held already, since a second entry
    // would own it twice. old and known need one element per column of the class.
    Attached *attach(Entity *obj, const ClassMapping *cls, int id, QVector<QVariant> old, QVector<bool> known)
    {
        auto a = std::make_unique<Attached>();
        a->obj.reset(obj);
        a->cls = cls;
        a->id = id;
        a->old = std::move(old);
        a->known = std::move(known);
        a->seq = nextSeq++;
        Attached *raw = a.get();
        byRoot[cls->Root()].insert(id, raw);
        byObject.emplace(obj, std::move(a));
        return raw;
    }

    // Removes the entry; returns the object's ownership.
    std::unique_ptr<Entity> detach(Entity *obj)
    {
        auto it = byObject.find(obj);
        if (it == byObject.end())
            return nullptr;
        Attached *a = it->second.get();
        auto rit = byRoot.find(a->cls->Root());
        // The id leaves the index if it still leads to this entry; another entry found under the
        // same id is kept.
        if (rit != byRoot.end() && rit->value(a->id) == a)
            rit->remove(a->id);
        // Ownership moves out before the entry is erased, otherwise erase would destroy the object
        // that is about to be returned.
        std::unique_ptr<Entity> owned = std::move(a->obj);
        byObject.erase(it);
        return owned;
    }

    // byObject has no useful order, so entries are sorted by seq. Events and statements of a flush
    // then follow the order in which the objects were attached.
    QList<Attached *> ordered() const
    {
        QList<Attached *> r;
        r.reserve(int(byObject.size()));
        for (const auto &[k, v] : byObject)
            r.append(v.get());
        std::sort(r.begin(), r.end(), [](Attached *a, Attached *b) { return a->seq < b->seq; });
        return r;
    }

    // Lazy holders of a loaded object point at this manager.
    void linkLoaded(Entity &e, const ClassMapping::Cache &c)
    {
        for (const Member *m : c.refs)
            Access::linkRef(*m->RefOf(e), m->Target(), link);
        for (const Member *m : c.lists)
            Access::resetList(*m->ListOf(e), &e, m, link);
        for (const Member *m : c.blobs)
            Access::setBlobUnloaded(*m->BlobOf(e), &e, m, link);
    }
    // … and of a saved or updated object, keeping what it holds.
    void linkKept(Entity &e, const ClassMapping::Cache &c)
    {
        for (const Member *m : c.refs)
            Access::linkRef(*m->RefOf(e), m->Target(), link);
        for (const Member *m : c.lists)
            Access::linkList(*m->ListOf(e), &e, m, link);
        for (const Member *m : c.blobs)
            Access::linkBlob(*m->BlobOf(e), &e, m, link);
    }

    // Chooses the class to create for a row. With a discriminator column an exact match wins, then
    // the first candidate that has no discriminator value. An unknown value without such a
    // fallback is an error, not a guess.
    const ClassMapping::Cache::Candidate *pickCandidate(const ClassMapping::Cache &plan, const QSqlQuery &qr) const
    {
        if (plan.candidates.isEmpty())
            return nullptr;
        if (plan.discriminatorSel >= 0) {
            const QString dv = qr.value(plan.discriminatorSel).toString();
            const ClassMapping::Cache::Candidate *fallback = nullptr;
            for (const auto &cand : plan.candidates) {
                if (cand.cls->DiscriminatorValue() == dv)
                    return &cand;
                if (cand.cls->DiscriminatorValue().isEmpty() && !fallback)
                    fallback = &cand;
            }
            if (fallback)
                return fallback;
            throw MappingError(QStringLiteral("Bilinmeyen sınıf ayıracı: %1").arg(dv));
        }
        // Without a discriminator, candidates are tried in plan order and the first whose key is
        // not null in the row wins; a null key means that the row has no part in that class's
        // table. A candidate without a key to test matches at once, so it has to come after those
        // that can be tested. If none matches, the last one is taken.
        for (const auto &cand : plan.candidates)
            if (cand.keySel < 0 || !qr.value(cand.keySel).isNull())
                return &cand;
        return &plan.candidates.last();
    }

    // One row -> entity (the held one when the identity map has it).
    Entity *materialize(const ClassMapping::Cache &plan, const ClassMapping *root, QSqlQuery &qr,
                        const RowValues &values, bool *isNew)
    {
        const int id = values.Value(plan.idSel).toInt();
        // A held object is returned as it is and the rest of the row is dropped, so changes not
        // flushed yet survive a query that reads the same row again. Bringing in newer values is
        // the work of reloadMany.
        if (Attached *a = byRoot.value(root).value(id, nullptr)) {
            *isNew = false;
            return a->obj.get();
        }
        const auto *cand = pickCandidate(plan, qr);
        if (!cand)
            throw MappingError(QStringLiteral("Sınıfın nesnesi oluşturulamaz"));
        std::unique_ptr<Entity> obj = cand->cls->CreateInstance();
        const ClassMapping::Cache &cc = cand->cls->cache();
        const int n = cc.columns.size();
        QVector<QVariant> old(n);
        QVector<bool> known(n, true);
        for (int j = 0; j < n; ++j) {
            // A negative position means that the statement did not select the column. It is marked
            // unknown; for a blob read later, LoadBlob fills in the value and the flag.
            const int s = cand->sel.at(j);
            if (s < 0) {
                known[j] = false;
                continue;
            }
            QVariant v = values.Value(s);
            kolonYukle(*cc.columns.at(j).member, *obj, v);
            old[j] = std::move(v);
        }
        linkLoaded(*obj, cc);
        Entity *raw = obj.release();
        attach(raw, cand->cls, id, std::move(old), std::move(known));
        *isNew = true;
        return raw;
    }

    // The result has one element per row in row order, so an object repeats if its row does. Eager
    // loading waits until the last row and gets the newly built objects together: a hundred rows
    // lead to one statement per target class and chunk, not to a hundred.
    QList<Entity *> materializeAll(const ClassMapping *cls, QSqlQuery &qr, int depth)
    {
        const ClassMapping::Cache &plan = cls->cache();
        const ClassMapping *root = cls->Root();
        QList<Entity *> result;
        QList<Entity *> fresh;
        if (qr.size() > 0)
            result.reserve(qr.size());
        const RowValues values(qr);
        while (qr.next()) {
            bool isNew = false;
            Entity *e = materialize(plan, root, qr, values, &isNew);
            result.append(e);
            if (isNew)
                fresh.append(e);
        }
        loadEager(fresh, depth);
        return result;
    }

    // Eager references: at most three levels below the first load. The
    // targets missing from the identity map are read a class at a time,
    // many ids to a statement.
    void loadEager(const QList<Entity *> &fresh, int depth)
    {
        // Rows of a first query come here with depth 0, their eager targets with 1, then 2 and 3,
        // where loading stops. The limit also ends chains of classes that refer to each other
        // eagerly.
        if (depth >= 3 || fresh.isEmpty())
            return;
        QList<std::pair<LazyRef *, const Member *>> refs;
        for (Entity *e : fresh) {
            Attached *a = attached(e);
            if (!a)
                continue;
            for (const Member *m : a->cls->cache().refs) {
                if (!m->Eager)
                    continue;
                LazyRef &r = *m->RefOf(*e);
                if (!Access::isLoaded(r))
                    refs.append({&r, m});
            }
        }
        loadRefs(refs, depth + 1);
    }

    // Loads the given references, one statement per target class and
    // chunk of ids for the targets that are not held yet.
    void loadRefs(const QList<std::pair<LazyRef *, const Member *>> &aRefs, int depth)
    {
        // Works in three steps: collect the ids that are not held, read them into the identity
        // map, then settle the references from the map. The last lookup serves targets held before
        // and targets just read alike.
        QHash<const ClassMapping *, QList<int>> missing;
        QHash<const ClassMapping *, QSet<int>> seen; // each id once, without a search of the list
        for (const auto &[r, m] : aRefs) {
            const ClassMapping *t = m->Target();
            const int id = Access::rawId(*r);
            if (id <= 0 || !t || t->IsAbstract())
                continue;
            const auto held = byRoot.constFind(t->Root());
            if (held != byRoot.cend() && held->contains(id))
                continue;
            QSet<int> &known = seen[t];
            if (known.contains(id))
                continue;
            known.insert(id);
            missing[t].append(id);
        }
        for (auto it = missing.cbegin(); it != missing.cend(); ++it)
            findMany(it.key(), it.value(), depth);
        for (const auto &[r, m] : aRefs) {
            // The list can contain one reference twice, when LoadReferences is given the same
            // object twice; the second turn finds it settled.
            if (Access::isLoaded(*r))
                continue;
            const int id = Access::rawId(*r);
            const ClassMapping *t = m->Target();
            // A reference without an id, one whose row was not found and one whose id is held as
            // an unrelated class are all set to null here.
            Access::setLoadedValue(*r, id > 0 && t && !t->IsAbstract() ? findAttached(t, id) : nullptr);
        }
    }

    // Reads the rows of the ids into the identity map (ids already held are
    // left as they are).
    void findMany(const ClassMapping *cls, const QList<int> &aIds, int depth)
    {
        const ClassMapping::Cache &c = cls->cache();
        // The ids go as one array value, so a statement takes many of them.
        constexpr int kChunk = 10000;
        // With 25,000 ids this runs three times, for 10,000, 10,000 and 5,000 of them. A chunk
        // travels as one text parameter such as {4,7,9}, which PostgreSQL casts to int[].
        for (int from = 0; from < aIds.size(); from += kChunk) {
            QStringList parts;
            for (int i = from; i < std::min<int>(aIds.size(), from + kChunk); ++i)
                parts << QString::number(aIds.at(i));
            // A semi-join on the ids: the planner reads them by the key, where
            // "= ANY" of a generic plan may compare every row with every id.
            QString sql = selectSql(c) + QStringLiteral(" WHERE t0.") + c.keys[0] +
                          QStringLiteral(" IN (SELECT unnest($1::int[]))");
            // When a table holds several classes, this keeps out rows that have a requested id but
            // belong to a class outside cls.
            if (!c.discriminatorFilter.isEmpty())
                sql += QStringLiteral(" AND ") + c.discriminatorFilter;
            QSqlQuery qr = conn.Select(sql, {QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}')});
            materializeAll(cls, qr, depth);
        }
    }

    // Loads the list aList of every owner whose list is not loaded yet: one
    // statement per chunk of owners, each owner's children in id order.
    void loadLists(const QList<Entity *> &aOwners, const Member &aList)
    {
        const Member &inv = inverseOf(aList);
        QList<Entity *> owners;
        QHash<int, QList<Entity *>> children;
        for (Entity *o : aOwners) {
            if (!o)
                continue;
            ListRef &l = *aList.ListOf(*o);
            const int id = Model::Instance().ClassOf(*o).IdOf(*o);
            // Passed over are loaded lists, unsaved owners, owners the manager does not hold and a
            // second object with an id already seen. The empty entry made for an accepted owner
            // serves that duplicate check, and it gives an owner without children an empty list
            // rather than an unloaded one.
            if (Access::listLoaded(l) || id <= 0 || !attached(o) || children.contains(id))
                continue;
            owners.append(o);
            children.insert(id, {});
        }
        if (owners.isEmpty())
            return;
        const ClassMapping *cls = aList.Target();
        const ClassMapping::Cache &c = cls->cache();
        const int fk = c.columnIndex.value(inv.Column, -1);
        if (fk < 0)
            throw MappingError(QStringLiteral("Listenin ters ilişkisinin sütunu yok: %1").arg(aList.Inverse));
        constexpr int kChunk = 10000;
        for (int from = 0; from < owners.size(); from += kChunk) {
            QStringList ids;
            for (int i = from; i < std::min<int>(owners.size(), from + kChunk); ++i)
                ids << QString::number(Model::Instance().ClassOf(*owners.at(i)).IdOf(*owners.at(i)));
            CriteriaBase crit(q, cls);
            // By owner, then id: each owner's children come in id order, read
            // through the owner's index rather than the whole key index.
            crit.Where(Condition::Sql(QStringLiteral("{%1} IN (SELECT unnest(?::int[]))").arg(inv.Name),
                                      {QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}')}))
                .OrderBy(inv.Name)
                .OrderBy(QStringLiteral("Id"));
            for (Entity *child : crit.ListEntities()) {
                // The owner the row has in the database, as a single load sees it.
                Attached *ca = attached(child);
                if (!ca)
                    continue;
                const int j = ca->cls->cache().columnIndex.value(inv.Column, -1);
                // The recorded value is used, not the child's present reference, which may have
                // been changed without a flush. A child whose recorded owner is not among those
                // asked for finds no entry in the map and is left out.
                const int owner = j >= 0 ? ca->old.value(j).toInt() : 0;
                auto it = children.find(owner);
                if (it != children.end())
                    it->append(child);
            }
        }
        // Lists are filled after the last chunk, so an error in one of the statements leaves them
        // unloaded instead of half filled.
        for (Entity *o : owners) {
            ListRef &l = *aList.ListOf(*o);
            Access::items(l) = children.value(Model::Instance().ClassOf(*o).IdOf(*o));
            Access::setListLoaded(l);
        }
    }

    QString selectSql(const ClassMapping::Cache &c) const
    {
        return QStringLiteral("SELECT ") + c.select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + c.from;
    }

    Entity *find(const ClassMapping *cls, int id, int depth)
    {
        if (id <= 0 || !cls || cls->IsAbstract())
            return nullptr;
        // A held id is answered without a query, even if the answer is null because the object is
        // not a cls. A query would at best lead materialize back to that same object of the wrong
        // class.
        if (byRoot.value(cls->Root()).contains(id))
            return findAttached(cls, id);
        const ClassMapping::Cache &c = cls->cache();
        QString sql = selectSql(c) + QStringLiteral(" WHERE t0.") + c.keys[0] + QStringLiteral(" = $1");
        if (!c.discriminatorFilter.isEmpty())
            sql += QStringLiteral(" AND ") + c.discriminatorFilter;
        QSqlQuery qr = conn.Select(sql, {id});
        const QList<Entity *> r = materializeAll(cls, qr, depth);
        return r.isEmpty() ? nullptr : r.first();
    }

    // Checks for handlers first, so that arguments are not built for nothing. Handlers run inside
    // the write scope, and an exception from one ends the operation just as a failed statement
    // does.
    void fire(EventKind kind, Entity &e, const ClassMapping &cls)
    {
        ModelEvents &ev = ModelEvents::Default();
        if (!ev.HasHandlers(kind))
            return;
        EntityEventArgs args{kind, q, e, cls, {}, false};
        ev.Fire(args);
    }

    // --- insert --------------------------------------------------------
    void saveNew(Entity *obj, Op &op)
    {
        // Inserts one object with what hangs on it. Cascaded references go first, because their
        // ids are written into this row; the new children of its lists go last, because they need
        // this object's id. An object already held, or already on its way in, is left alone.
        if (attached(obj) || op.saving.contains(obj))
            return;
        const ClassMapping &cls = Model::Instance().ClassOf(*obj);
        if (cls.IsAbstract())
            throw StateError(QStringLiteral("Soyut sınıfın nesnesi kaydedilemez: %1").arg(cls.ClassName()));
        // An id of 0 marks an unsaved object. Another value is refused, since the id comes back
        // from the database and would replace the one the object carries.
        if (cls.IdOf(*obj) != 0)
            throw StateError(QStringLiteral("Kimliği olan nesne yeni kayıt olarak kaydedilemez: %1 (%2)").arg(cls.ClassName()).arg(cls.IdOf(*obj)));
        op.saving.insert(obj);
        const ClassMapping::Cache &c = cls.cache();

        // New objects it refers to go first.
        for (const Member *m : c.refs) {
            if (!m->Cascade)
                continue;
            Entity *t = Access::loadedValue(*m->RefOf(*obj));
            if (t && !attached(t) && Model::Instance().ClassOf(*t).IdOf(*t) == 0)
                saveNew(t, op);
        }

        // Fired before the values are read, so what a handler sets on the object goes into the
        // INSERT. The version is set afterwards and starts at 1 whatever the handler did to it.
        fire(EventKind::BeforeInsert, *obj, cls);
        if (c.versionIndex >= 0)
            *c.columns[c.versionIndex].member->IntOf(*obj) = 1;

        const int n = c.columns.size();
        QVector<QVariant> values(n);
        for (int j = 0; j < n; ++j)
            if (j != c.idIndex)
                values[j] = kolonDegeri(*c.columns[j].member, *obj);

        int id = 0;
        try {
        if (c.chain.size() > 1) {
            // All the tables of the class in one statement.
            QVariantList params;
            // The parameters must follow the order of the prepared text: the discriminator value
            // if the hierarchy has one, then the columns table by table in chain order.
            if (!cls.Root()->DiscriminatorColumn().isEmpty())
                params.append(cls.DiscriminatorValue());
            for (int t = 0; t < c.chain.size(); ++t)
                for (int idx : c.tableColumns[t])
                    params.append(values[idx]);
            QSqlQuery qr = conn.Run(c.insertChainSql, params, true);
            if (!qr.next())
                throw SqlError(QStringLiteral("Eklenen kaydın kimliği alınamadı"), {}, c.insertChainSql);
            id = qr.value(0).toInt();
            *c.columns[c.idIndex].member->IntOf(*obj) = id;
        } else {
            QVariantList params;
            params.reserve(c.tableColumns[0].size() + 1);
            if (!cls.Root()->DiscriminatorColumn().isEmpty())
                params.append(cls.DiscriminatorValue());
            for (int idx : c.tableColumns[0])
                params.append(values[idx]);
            QSqlQuery qr = conn.Run(c.insertSql[0], params, true);
            if (!qr.next())
                throw SqlError(QStringLiteral("Eklenen kaydın kimliği alınamadı"), {}, c.insertSql[0]);
            id = qr.value(0).toInt();
            *c.columns[c.idIndex].member->IntOf(*obj) = id;
        }
        } catch (...) {
            // Not attached: put the object back as it was.
            *c.columns[c.idIndex].member->IntOf(*obj) = 0;
            if (c.versionIndex >= 0)
                *c.columns[c.versionIndex].member->IntOf(*obj) = 0;
            throw;
        }
        values[c.idIndex] = id;
        QVector<bool> known(n, true);
        // A column that had no value to give is marked unknown, so a value it gets later is
        // written without being compared with anything.
        for (int j = 0; j < n; ++j)
            if (!values[j].isValid())
                known[j] = false;
        // From here the entry owns the object although its former owner still points at it. It
        // must be added to op.inserted right away, because undoOp finds through that list the
        // entries it has to take back.
        attach(obj, &cls, id, std::move(values), std::move(known));
        op.inserted.push_back(obj);
        linkKept(*obj, c);

        // Children of its lists.
        for (const Member *lm : c.lists)
            saveChildren(obj, lm, op);

        // Fired once the children are in, so a handler sees the object with its new children held
        // and their ids set.
        fire(EventKind::AfterInsert, *obj, cls);
    }

    // A list has no column of its own: a child belongs to it through the reference in the child's
    // class that Inverse names. Loading and saving both read or set that member as a reference,
    // hence the check.
    const Member &inverseOf(const Member &list) const
    {
        const Member &inv = list.Target()->GetMember(list.Inverse);
        if (inv.Kind != MemberKind::Reference)
            throw MappingError(QStringLiteral("Listenin ters ilişkisi bir referans değil: %1").arg(list.Inverse));
        return inv;
    }

    // The new children of a list, linked to their owner; the ones the list
    // owns are handed to the manager when the operation succeeds.
    QList<Entity *> newChildren(Entity *owner, const Member *lm, Op &op)
    {
        QList<Entity *> kids;
        ListRef &l = *lm->ListOf(*owner);
        if (!Access::listLoaded(l))
            return kids;
        const Member &inv = inverseOf(*lm);
        const QList<Entity *> items = Access::items(l);
        for (Entity *child : items) {
            LazyRef &r = *inv.RefOf(*child);
            // Done for held children too. A child moved here from another owner gets its reference
            // changed, and a full flush then finds the foreign key different and writes an UPDATE
            // for it.
            if (Access::loadedValue(r) != owner)
                r.SetEntity(owner);
            if (!attached(child) && !op.saving.contains(child)) {
                kids.append(child);
                // The transfer is just noted. The list keeps its unique_ptr until commitOp, so
                // ownership needs no repair if the operation fails.
                auto &owned = Access::owned(l);
                for (auto &u : owned)
                    if (u.get() == child)
                        op.listTransfers.emplace_back(&l, child);
            }
        }
        return kids;
    }

    void saveChildren(Entity *owner, const Member *lm, Op &op)
    {
        saveNewAll(newChildren(owner, lm, op), op);
    }

    // Inserts new objects. Objects of one class kept in one table are
    // written a few hundred rows to a statement, their ids drawn first from
    // the table's sequence; their new references go before them and their
    // new list children after them, gathered over the whole group. Other
    // classes go one by one.
    void saveNewAll(const QList<Entity *> &objects, Op &op)
    {
        // Classes are handled in the order of their first appearance, and objects keep their order
        // within a class. Five objects of a class in a table of its own plus one object of another
        // class give one batch of five and one call of saveNew.
        QList<const ClassMapping *> order;
        QHash<const ClassMapping *, QList<Entity *>> groups;
        for (Entity *obj : objects) {
            if (attached(obj) || op.saving.contains(obj))
                continue;
            const ClassMapping *cls = &Model::Instance().ClassOf(*obj);
            if (!groups.contains(cls))
                order.append(cls);
            groups[cls].append(obj);
        }
        for (const ClassMapping *cls : order) {
            const QList<Entity *> &group = groups[cls];
            const ClassMapping::Cache &c = cls->cache();
            // The batch statement writes one table and no discriminator, so classes spread over
            // several tables or told apart by a discriminator take the single path, as does a
            // group of one. An abstract class goes there too and is refused by saveNew.
            const bool batch = group.size() > 1 && !cls->IsAbstract() && c.chain.size() == 1
                               && cls->Root()->DiscriminatorColumn().isEmpty();
            if (!batch) {
                for (Entity *obj : group)
                    saveNew(obj, op);
                continue;
            }
            saveNewBatch(*cls, group, op);
        }
    }

    void saveNewBatch(const ClassMapping &cls, const QList<Entity *> &group, Op &op)
    {
        const ClassMapping::Cache &c = cls.cache();
        // The whole group is checked before an object is marked or a row is written for it.
        for (Entity *obj : group)
            if (cls.IdOf(*obj) != 0)
                throw StateError(QStringLiteral("Kimliği olan nesne yeni kayıt olarak kaydedilemez: %1 (%2)").arg(cls.ClassName()).arg(cls.IdOf(*obj)));
        // Marked together before the cascade below, so that a reference leading back to a member
        // of the group does not start its insert a second time.
        for (Entity *obj : group)
            op.saving.insert(obj);

        // New objects they refer to go first.
        QList<Entity *> refs;
        for (Entity *obj : group)
            for (const Member *m : c.refs) {
                if (!m->Cascade)
                    continue;
                // A new target shared by many objects of the group is collected once;
                // refs.contains filters the repeats.
                Entity *t = Access::loadedValue(*m->RefOf(*obj));
                if (t && !attached(t) && !op.saving.contains(t) && Model::Instance().ClassOf(*t).IdOf(*t) == 0
                    && !refs.contains(t))
                    refs.append(t);
            }
        if (!refs.isEmpty())
            saveNewAll(refs, op);

        const int n = c.columns.size();
        QVector<QVector<QVariant>> rows;
        rows.reserve(group.size());
        for (Entity *obj : group) {
            fire(EventKind::BeforeInsert, *obj, cls);
            if (c.versionIndex >= 0)
                *c.columns[c.versionIndex].member->IntOf(*obj) = 1;
            QVector<QVariant> values(n);
            for (int j = 0; j < n; ++j)
                if (j != c.idIndex)
                    values[j] = kolonDegeri(*c.columns[j].member, *obj);
            rows.append(std::move(values));
        }

        try {
            // The rows go as one JSON array read into the table's own row
            // type (each value takes its column's type), a single statement
            // for thousands of rows. The ids are drawn from the table's
            // sequence by the INSERT itself, row after row in the order of the
            // array: they rise with the rows, so the returned ids, sorted,
            // belong to the rows in order.
            const QString key = SqlName(c.keys[0]);
            // The key comes first and takes nextval, the other columns come from the JSON row kv
            // under the same name. For a table T with key ID and one more column AD the text is:
            // INSERT INTO T (ID, AD) SELECT nextval(...), kv.AD FROM ... RETURNING ID. cols and
            // vals must therefore grow in step.
            QStringList cols{key};
            QStringList vals{QStringLiteral("nextval(pg_get_serial_sequence($2, $3))")};
            QStringList jsonKeys;
            for (int idx : c.tableColumns[0]) {
                const QString col = SqlName(c.columns[idx].member->Column);
                cols.append(col);
                vals.append(QStringLiteral("kv.") + col);
                jsonKeys.append(JsonKey(col));
            }
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM jsonb_populate_recordset(NULL::%1, $1::jsonb) AS kv "
                                               "RETURNING %4")
                                    .arg(c.tables[0], cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")), key);
            constexpr int kRowsPerStatement = 10000;
            for (int from = 0; from < group.size(); from += kRowsPerStatement) {
                const int to = std::min<int>(group.size(), from + kRowsPerStatement);
                QString json = QStringLiteral("[");
                for (int i = from; i < to; ++i) {
                    json += i > from ? QStringLiteral(",{") : QStringLiteral("{");
                    for (int k = 0; k < jsonKeys.size(); ++k) {
                        if (k)
                            json += QLatin1Char(',');
                        json += jsonKeys[k];
                        appendJsonValue(json, rows[i][c.tableColumns[0][k]]);
                    }
                    json += QLatin1Char('}');
                }
                json += QLatin1Char(']');
                // pg_get_serial_sequence takes the column name literally, without folding its
                // case, so it is passed in lower case, the form in which the catalog keeps
                // unquoted names.
                QSqlQuery ids = conn.Run(sql, {json, c.tables[0].toLower(), c.keys[0].toLower()}, true);
                std::vector<int> drawn;
                drawn.reserve(size_t(to - from));
                while (ids.next())
                    drawn.push_back(ids.value(0).toInt());
                // With a different number of ids than rows the pairing below would give objects
                // the ids of other rows, so this is an error.
                if (int(drawn.size()) != to - from)
                    throw SqlError(QStringLiteral("Eklenen kayıtların kimlikleri alınamadı"), {}, c.tables[0]);
                // Ids that come back as 43, 41, 42 are sorted to 41, 42, 43 and go to the first,
                // second and third row of the chunk. Gaps left by other sessions do no harm, since
                // the order alone counts.
                std::sort(drawn.begin(), drawn.end());
                // The ids are kept in rows for now. The objects get them after the last chunk,
                // when no INSERT for this group is left that could fail.
                for (int i = from; i < to; ++i)
                    rows[i][c.idIndex] = drawn[size_t(i - from)];
            }
        } catch (...) {
            // Not attached: put the objects back as they were.
            for (Entity *obj : group) {
                *c.columns[c.idIndex].member->IntOf(*obj) = 0;
                if (c.versionIndex >= 0)
                    *c.columns[c.versionIndex].member->IntOf(*obj) = 0;
            }
            throw;
        }

        QList<Entity *> kids;
        for (int i = 0; i < group.size(); ++i) {
            Entity *obj = group[i];
            const int id = rows[i][c.idIndex].toInt();
            *c.columns[c.idIndex].member->IntOf(*obj) = id;
            QVector<bool> known(n, true);
            for (int j = 0; j < n; ++j)
                if (!rows[i][j].isValid())
                    known[j] = false;
            attach(obj, &cls, id, std::move(rows[i]), std::move(known));
            op.inserted.push_back(obj);
            linkKept(*obj, c);
        }
        // Children are gathered in a second pass, after the whole group is attached, so those of
        // many owners reach saveNewAll together and can share a statement.
        for (Entity *obj : group)
            for (const Member *lm : c.lists)
                kids += newChildren(obj, lm, op);
        saveNewAll(kids, op);
        for (Entity *obj : group)
            fire(EventKind::AfterInsert, *obj, cls);
    }

    // --- update --------------------------------------------------------
    QVector<QVariant> currentValues(Attached *a) const
    {
        // The id is taken from the entry, not from the object, so a change to the object's id
        // field has no effect on what is written.
        const ClassMapping::Cache &c = a->cls->cache();
        QVector<QVariant> cur(c.columns.size());
        for (int j = 0; j < c.columns.size(); ++j)
            cur[j] = j == c.idIndex ? QVariant(a->id) : kolonDegeri(*c.columns[j].member, *a->obj);
        return cur;
    }

    // Id and version are left out: the first does not change, the second is raised by the update
    // itself. A column without a present value is skipped, so a blob that was not loaded is not
    // overwritten. A column with an unknown old value counts as changed; this is how an object
    // attached by Update gets its columns written without being read first.
    QVector<int> changedOf(Attached *a, const QVector<QVariant> &cur) const
    {
        const ClassMapping::Cache &c = a->cls->cache();
        QVector<int> changed;
        for (int j = 0; j < cur.size(); ++j) {
            if (j == c.idIndex || j == c.versionIndex || !cur[j].isValid())
                continue;
            if (!a->known[j] || !SameValue(cur[j], a->old[j]))
                changed.append(j);
        }
        return changed;
    }

    QStringList columnNames(Attached *a, const QVector<int> &idx) const
    {
        const ClassMapping::Cache &c = a->cls->cache();
        QStringList r;
        for (int j : idx)
            r.append(SqlName(c.columns[j].member->Column));
        return r;
    }

    // A changed object waiting for its UPDATE: its current column values,
    // the columns that changed and the version it was read with.
    struct PendingUpdate {
        // A bare pointer to the entry, which has to stay attached until the update is written and
        // settled.
        Attached *a = nullptr;
        QVector<QVariant> cur;
        QVector<int> changed;
        int oldVersion = 0;
    };

    // Fires the object's before-update event and notes what changed; false
    // when nothing did.
    bool prepareUpdate(Attached *a, PendingUpdate &u)
    {
        const ClassMapping::Cache &c = a->cls->cache();
        QVector<QVariant> cur = currentValues(a);
        QVector<int> changed = changedOf(a, cur);
        if (changed.isEmpty())
            return false;
        ModelEvents &ev = ModelEvents::Default();
        if (ev.HasHandlers(EventKind::BeforeUpdate)) {
            EntityEventArgs args{EventKind::BeforeUpdate, q, *a->obj, *a->cls, columnNames(a, changed), false};
            for (int j : changed) {
                const QString name = SqlName(c.columns[j].member->Column);
                // An unknown old value is passed as an invalid variant, which a handler can tell
                // apart from NULL.
                args.OldValues.insert(name, a->known[j] ? a->old[j] : QVariant());
                args.NewValues.insert(name, cur[j]);
            }
            ev.Fire(args);
            // Unless a handler sets RecalculateState, the values read before the event are the
            // ones written. A change it makes without the flag stays on the object and is found by
            // the next flush. With the flag, a handler that puts the old values back cancels the
            // update.
            if (args.RecalculateState) {
                cur = currentValues(a);
                changed = changedOf(a, cur);
                if (changed.isEmpty())
                    return false;
            }
        }
        u.a = a;
        u.oldVersion = 0;
        // The recorded version wins over the object's field, so a caller or handler that alters
        // the field does not change which version the row is checked against.
        if (c.versionIndex >= 0)
            u.oldVersion = a->known[c.versionIndex] ? a->old[c.versionIndex].toInt() : *c.columns[c.versionIndex].member->IntOf(*a->obj);
        u.cur = std::move(cur);
        u.changed = std::move(changed);
        return true;
    }

    // The written values become the object's known state.
    void settleUpdate(PendingUpdate &u, Op &op)
    {
        // The state before the write is saved to op.updated first, because the loop below
        // overwrites it and undoOp needs it. This runs while later statements of the operation can
        // still fail.
        Attached *a = u.a;
        const ClassMapping::Cache &c = a->cls->cache();
        const bool versioned = c.versionIndex >= 0;
        op.updated.push_back({a->obj.get(), a->old, a->known, versioned ? u.oldVersion : 0});
        for (int j = 0; j < u.cur.size(); ++j) {
            if (!u.cur[j].isValid())
                continue;
            a->old[j] = u.cur[j];
            a->known[j] = true;
        }
        // An object read with version 4 now has 5 in its field, in its record and in the row, so
        // its next update is checked against 5.
        if (versioned) {
            *c.columns[c.versionIndex].member->IntOf(*a->obj) = u.oldVersion + 1;
            a->old[c.versionIndex] = u.oldVersion + 1;
            a->known[c.versionIndex] = true;
        }
    }

    [[noreturn]] static void staleRow(const ClassMapping &cls, int id)
    {
        throw VersionedConcurrencyError(QStringLiteral("Kayıt başka bir bağlantı tarafından değiştirilmiş ya da silinmiş: %1 (%2)").arg(cls.ClassName()).arg(id),
                                        cls.ClassName(), id);
    }

    // One object's UPDATE, a statement per table of its class.
    void writeUpdate(PendingUpdate &u, Op &op)
    {
        Attached *a = u.a;
        const ClassMapping::Cache &c = a->cls->cache();
        const bool versioned = c.versionIndex >= 0;
        for (int t = 0; t < c.chain.size(); ++t) {
            // For two changed columns in the first table of a versioned class, $1 and $2 are the
            // values, $3 the new version, $4 the id and $5 the version that was read. The numbers
            // come from params.size() right after an append, so an append and its placeholder have
            // to stay together.
            QStringList sets;
            QVariantList params;
            for (int j : u.changed) {
                if (c.columns[j].table != t)
                    continue;
                params.append(u.cur[j]);
                sets.append(QStringLiteral("%1 = $%2").arg(SqlName(c.columns[j].member->Column)).arg(params.size()));
            }
            // The version column is in the first table of the chain. It is raised even if the
            // changed columns belong to a later table, and since this statement goes first, a
            // conflict shows before the other tables are written.
            const bool versionHere = versioned && t == 0;
            if (versionHere) {
                params.append(u.oldVersion + 1);
                sets.append(QStringLiteral("%1 = $%2").arg(SqlName(c.columns[c.versionIndex].member->Column)).arg(params.size()));
            }
            if (sets.isEmpty())
                continue;
            params.append(a->id);
            QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = $%4").arg(c.tables[t], sets.join(QStringLiteral(", ")), c.keys[t]).arg(params.size());
            if (versionHere) {
                params.append(u.oldVersion);
                sql += QStringLiteral(" AND %1 = $%2").arg(c.columns[c.versionIndex].member->Column).arg(params.size());
            }
            QSqlQuery qr = conn.Run(sql, params, true);
            // No affected row means that the id is gone or that its version has moved on since it
            // was read; the two cases are not told apart.
            if (versionHere && qr.numRowsAffected() == 0)
                staleRow(*a->cls, a->id);
        }
        settleUpdate(u, op);
    }

    // The key of a column in a row of jsonb_populate_recordset: its name as
    // the catalog keeps it (unquoted names folded to lower case), with the colon.
    static QString JsonKey(const QString &column)
    {
        QString k = column;
        if (k.startsWith(QLatin1Char('"')))
            k = k.mid(1, k.size() - 2);
        return QLatin1Char('"') + k.toLower() + QStringLiteral("\":");
    }

    // A column value as a JSON string the column's own type reads back: the
    // same text a bound parameter would carry.
    static void appendJsonValue(QString &out, const QVariant &v)
    {
        if (!v.isValid() || v.isNull()) {
            out += QStringLiteral("null");
            return;
        }
        QString text;
        switch (v.typeId()) {
        case QMetaType::Bool:
            text = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            break;
        case QMetaType::Double:
        case QMetaType::Float: {
            // Seventeen significant digits let a double be read back unchanged. NaN and the
            // infinities have no JSON number form, but as strings the column's type can read them.
            const double d = v.toDouble();
            text = qIsNaN(d) ? QStringLiteral("NaN")
                 : qIsInf(d) ? (d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"))
                             : QString::number(d, 'g', 17);
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            // In Qt 6 a variant that holds an invalid date-time is not itself null, so it passes
            // the check at the top and has to be caught here.
            if (!dt.isValid()) {
                out += QStringLiteral("null");
                return;
            }
            text = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
            break;
        }
        case QMetaType::QDate:
            text = v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
            break;
        case QMetaType::QTime:
            text = v.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
            break;
        case QMetaType::QByteArray:
            // The bytes DE AD become \xdead; the loop below doubles the backslash, so the JSON
            // text holds \\xdead and the column reads \xdead, the hex form of bytea.
            text = QStringLiteral("\\x") + QString::fromLatin1(v.toByteArray().toHex());
            break;
        default:
            text = v.toString();
            break;
        }
        out += QLatin1Char('"');
        for (const QChar ch : std::as_const(text)) {
            const char16_t u = ch.unicode();
            if (u == '"' || u == '\\') {
                out += QLatin1Char('\\');
                out += ch;
            } else if (u < 0x20) {
                out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
            } else {
                out += ch;
            }
        }
        out += QLatin1Char('"');
    }

    // Changed objects of one single-table class with the same changed
    // columns: one UPDATE for up to a thousand of them, the rows given as a
    // JSON array read into the table's own row type (so each value takes its
    // column's type) and each row checked against the version it was read
    // with; a row that fails the check is named.
    void writeUpdateBatch(const ClassMapping &cls, std::vector<PendingUpdate *> &group, Op &op)
    {
        const ClassMapping::Cache &c = cls.cache();
        const bool versioned = c.versionIndex >= 0;
        // The members share one set of changed columns, which writeUpdates ensures by its group
        // key, so the first member's list serves for the whole statement. Columns that are not
        // sent are NULL in kv, but SET does not name them and they keep their values.
        const QVector<int> &changed = group.front()->changed;
        const QString key = c.keys[0];
        const QString version = versioned ? SqlName(c.columns[c.versionIndex].member->Column) : QString();
        QStringList sets;
        for (int j : changed) {
            const QString col = SqlName(c.columns[j].member->Column);
            sets.append(QStringLiteral("%1 = kv.%1").arg(col));
        }
        // kv carries the version a row was read with. It serves as the condition in WHERE and,
        // plus one, as the new value: a row read with 4 is matched at 4 and set to 5.
        if (versioned)
            sets.append(QStringLiteral("%1 = kv.%1 + 1").arg(version));
        QString sql = QStringLiteral("UPDATE %1 AS kt SET %2 FROM jsonb_populate_recordset(NULL::%1, $1::jsonb) AS kv WHERE kt.%3 = kv.%3")
                          .arg(c.tables[0], sets.join(QStringLiteral(", ")), key);
        if (versioned)
            sql += QStringLiteral(" AND kt.%1 = kv.%1").arg(version);
        sql += QStringLiteral(" RETURNING kt.%1").arg(key);
        const auto jsonKey = [](const QString &column) { return JsonKey(column); };
        const QString idKey = jsonKey(key);
        const QString versionKey = versioned ? jsonKey(version) : QString();
        QStringList columnKeys;
        for (int j : changed)
            columnKeys.append(jsonKey(SqlName(c.columns[j].member->Column)));
        constexpr size_t kRowsPerStatement = 1000;
        // A group of 2,500 objects takes three statements, for 1,000, 1,000 and 500 rows. The text
        // of the statement stays the same; the JSON parameter alone differs.
        for (size_t from = 0; from < group.size(); from += kRowsPerStatement) {
            const size_t to = std::min(group.size(), from + kRowsPerStatement);
            QString json = QStringLiteral("[");
            for (size_t i = from; i < to; ++i) {
                const PendingUpdate &u = *group[i];
                if (i > from)
                    json += QLatin1Char(',');
                json += QLatin1Char('{') + idKey + QString::number(u.a->id);
                if (versioned)
                    json += QLatin1Char(',') + versionKey + QString::number(u.oldVersion);
                for (int k = 0; k < changed.size(); ++k) {
                    json += QLatin1Char(',') + columnKeys[k];
                    appendJsonValue(json, u.cur[changed[k]]);
                }
                json += QLatin1Char('}');
            }
            json += QLatin1Char(']');
            QSqlQuery qr = conn.Run(sql, {json}, true);
            // RETURNING lists the rows that were found. An id missing from it was deleted or, in a
            // versioned class, has moved on to another version. The check covers classes without a
            // version as well, and the first missing id in group order is the one named.
            QSet<int> written;
            while (qr.next())
                written.insert(qr.value(0).toInt());
            if (written.size() != int(to - from))
                for (size_t i = from; i < to; ++i)
                    if (!written.contains(group[i]->a->id))
                        staleRow(cls, group[i]->a->id);
            // Settled once the chunk has passed its check. If a later chunk fails, op.updated
            // already holds what undoOp needs to restore this one.
            for (size_t i = from; i < to; ++i)
                settleUpdate(*group[i], op);
        }
    }

    // Writes the pending updates: objects of one single-table class with the
    // same changed columns together, the rest one by one, in the order the
    // first of each group came.
    void writeUpdates(std::vector<PendingUpdate> &pending, Op &op)
    {
        // The groups hold pointers into pending, so that vector must not grow or shrink until they
        // are written.
        std::vector<std::vector<PendingUpdate *>> groups;
        QHash<QString, size_t> byKey;
        for (PendingUpdate &u : pending) {
            const ClassMapping::Cache &c = u.a->cls->cache();
            // A class kept in several tables needs a statement per table, so its objects get
            // groups of one and go through writeUpdate.
            if (c.chain.size() != 1) {
                groups.push_back({&u});
                continue;
            }
            // The key is the class pointer followed by the changed column numbers, for instance
            // 7f10,2,5. changedOf lists the columns in rising order, so equal sets give equal
            // keys. An object that changed column 2 alone falls into another group.
            QString k = QString::number(quintptr(u.a->cls), 16);
            for (int j : u.changed)
                k += QLatin1Char(',') + QString::number(j);
            auto it = byKey.find(k);
            if (it == byKey.end()) {
                byKey.insert(k, groups.size());
                groups.push_back({&u});
            } else {
                groups[*it].push_back(&u);
            }
        }
        for (std::vector<PendingUpdate *> &g : groups) {
            if (g.size() == 1)
                writeUpdate(*g.front(), op);
            else
                writeUpdateBatch(*g.front()->a->cls, g, op);
        }
    }

    // New objects reachable from a held one, and orphans of its lists.
    void cascadeFlush(Attached *a, Op &op)
    {
        // The steps of a full flush for a single object. New children are inserted at once here,
        // since there are no other owners to gather them with.
        cascadeNew(a, op, nullptr);
        QList<Attached *> orphans;
        takeOrphans(a, op, orphans);
        // Each list's new children went in before its orphans go.
        if (!orphans.isEmpty())
            removeAttachedAll(orphans, op);
    }

    // The new references of a held object saved, and the new children of
    // its lists saved too, or gathered into kids when given.
    void cascadeNew(Attached *a, Op &op, QList<Entity *> *kids, QSet<Entity *> *seen = nullptr)
    {
        // References are saved right away, while children can be left to the caller, who then
        // inserts those of many owners together. An unloaded list is passed over without a query.
        Entity *obj = a->obj.get();
        const ClassMapping::Cache &c = a->cls->cache();
        for (const Member *m : c.refs) {
            if (!m->Cascade)
                continue;
            Entity *t = Access::loadedValue(*m->RefOf(*obj));
            if (t && !attached(t) && Model::Instance().ClassOf(*t).IdOf(*t) == 0)
                saveNew(t, op);
        }
        for (const Member *lm : c.lists) {
            if (!Access::listLoaded(*lm->ListOf(*obj)))
                continue;
            if (!kids) {
                saveChildren(obj, lm, op);
                continue;
            }
            // seen is shared by the calls for different owners, so a new child found in the lists
            // of two of them is gathered once.
            for (Entity *child : newChildren(obj, lm, op))
                if (!seen || !seen->contains(child)) {
                    if (seen)
                        seen->insert(child);
                    kids->append(child);
                }
        }
    }

    // The held orphans of a held object's lists, the lists cleared of them
    // when the operation succeeds.
    void takeOrphans(Attached *a, Op &op, QList<Attached *> &orphans)
    {
        Entity *obj = a->obj.get();
        for (const Member *lm : a->cls->cache().lists) {
            ListRef &l = *lm->ListOf(*obj);
            if (!Access::listLoaded(l))
                continue;
            QList<Entity *> &own = Access::orphans(l);
            if (own.isEmpty())
                continue;
            // An orphan that the manager does not hold has no entry to delete through and is
            // passed over.
            for (Entity *o : QList<Entity *>(own))
                if (Attached *oa = attached(o))
                    orphans.append(oa);
            // Cleared in commitOp, not here: if the operation fails, the list still knows its
            // orphans and a later flush can delete them.
            op.clearedOrphans.push_back(&l);
        }
    }

    // --- delete --------------------------------------------------------
    // Deletes a held object with the held children of its lists, children
    // first. Rows of one single-table class on one level of the tree go in
    // one versioned statement.
    void removeAttached(Attached *a, Op &op) { removeAttachedAll({a}, op); }

    // The same for many held objects together: each level and class of all
    // their trees in one statement.
    void removeAttachedAll(const QList<Attached *> &objects, Op &op)
    {
        QList<QList<Attached *>> levels;
        for (Attached *a : objects)
            collectRemoved(a, 0, op, levels);
        // The deepest level goes first. For an order at level 0 with lines at level 1, the lines
        // are deleted before the order, so the foreign keys of the lines hold at each step.
        for (int depth = levels.size() - 1; depth >= 0; --depth) {
            QList<const ClassMapping *> order;
            QHash<const ClassMapping *, QList<Attached *>> groups;
            for (Attached *x : levels[depth]) {
                if (!groups.contains(x->cls))
                    order.append(x->cls);
                groups[x->cls].append(x);
            }
            for (const ClassMapping *cls : order) {
                const QList<Attached *> &group = groups[cls];
                // The events of the whole group fire before its first row is deleted, so a handler
                // that throws stops the group before a statement for it has run.
                for (Attached *x : group)
                    fire(EventKind::BeforeDelete, *x->obj, *x->cls);
                const ClassMapping::Cache &c = cls->cache();
                if (group.size() > 1 && c.chain.size() == 1)
                    deleteRowsBatch(*cls, group);
                else
                    for (Attached *x : group)
                        deleteRows(*cls, x->id, versionOf(x));
                // The objects stay held and alive for now; commitOp detaches them once the
                // database work is done.
                for (Attached *x : group)
                    op.removed.push_back(x->obj.get());
            }
        }
    }

    void collectRemoved(Attached *a, int depth, Op &op, QList<QList<Attached *>> &levels)
    {
        Entity *obj = a->obj.get();
        // The set keeps an object that is reached by two paths from being deleted twice, and it
        // ends the recursion when lists lead back to an object already seen.
        if (op.removedSet.contains(obj))
            return;
        op.removedSet.insert(obj);
        while (levels.size() <= depth)
            levels.append(QList<Attached *>());
        levels[depth].append(a);
        const ClassMapping::Cache &c = a->cls->cache();
        for (const Member *lm : c.lists) {
            ListRef &l = *lm->ListOf(*obj);
            // Entities() is called without asking whether the list is loaded, unlike in the code
            // that saves lists. Orphans are added because they have left the list while their rows
            // may still exist and refer to this object.
            QList<Entity *> children = l.Entities();
            children += Access::orphans(l);
            for (Entity *child : children)
                if (Attached *ca = attached(child))
                    collectRemoved(ca, depth + 1, op, levels);
        }
    }

    // The 0 for a class without a version column is a filler; the delete statements of such a
    // class do not send it.
    int versionOf(Attached *a) const
    {
        const ClassMapping::Cache &c = a->cls->cache();
        if (c.versionIndex < 0)
            return 0;
        return a->known[c.versionIndex] ? a->old[c.versionIndex].toInt() : *c.columns[c.versionIndex].member->IntOf(*a->obj);
    }

    void deleteRowsBatch(const ClassMapping &cls, const QList<Attached *> &group)
    {
        const ClassMapping::Cache &c = cls.cache();
        const bool versioned = c.versionIndex >= 0;
        constexpr int kRowsPerStatement = 1000;
        for (int from = 0; from < group.size(); from += kRowsPerStatement) {
            const int to = std::min<int>(group.size(), from + kRowsPerStatement);
            QStringList ids, versions;
            for (int i = from; i < to; ++i) {
                ids.append(QString::number(group[i]->id));
                versions.append(QString::number(versionOf(group[i])));
            }
            QString sql;
            QVariantList params{ids.join(QLatin1Char(','))};
            if (versioned) {
                // unnest reads the two arrays side by side and pairs them by position: ids 7,9 and
                // versions 2,5 give (7,2) and (9,5). A row is deleted if both parts match.
                sql = QStringLiteral("DELETE FROM %1 WHERE (%2, %3) IN (SELECT * FROM unnest(string_to_array($1, ',')::int[], "
                                     "string_to_array($2, ',')::int[]))")
                          .arg(c.tables[0], c.keys[0], c.columns[c.versionIndex].member->Column);
                params.append(versions.join(QLatin1Char(',')));
            } else {
                sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ANY(string_to_array($1, ',')::int[])").arg(c.tables[0], c.keys[0]);
            }
            QSqlQuery qr = conn.Run(sql, params, true);
            // The count shows that a row was missed, not which one, so the error carries the first
            // id of the chunk.
            if (versioned && qr.numRowsAffected() != to - from)
                throw VersionedConcurrencyError(QStringLiteral("Kayıt başka bir bağlantı tarafından değiştirilmiş ya da silinmiş: %1 (%2)").arg(cls.ClassName()).arg(group[from]->id),
                                                cls.ClassName(), group[from]->id);
        }
    }

    void deleteRows(const ClassMapping &cls, int id, int version)
    {
        const ClassMapping::Cache &c = cls.cache();
        // Later tables go first, since their rows extend the row in the first table. The version
        // sits in the first table and is therefore checked by the last statement, when the other
        // rows are already gone; the exception has to leave the write scope without Done().
        for (int t = c.chain.size() - 1; t >= 0; --t) {
            QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = $1").arg(c.tables[t], c.keys[t]);
            QVariantList params{id};
            const bool versioned = t == 0 && c.versionIndex >= 0;
            if (versioned) {
                sql += QStringLiteral(" AND %1 = $2").arg(c.columns[c.versionIndex].member->Column);
                params.append(version);
            }
            QSqlQuery qr = conn.Run(sql, params, true);
            if (versioned && qr.numRowsAffected() == 0)
                throw VersionedConcurrencyError(QStringLiteral("Kayıt başka bir bağlantı tarafından değiştirilmiş ya da silinmiş: %1 (%2)").arg(cls.ClassName()).arg(id),
                                                cls.ClassName(), id);
        }
    }

    // References and lists of held objects that point at obj forget it.
    void scrub(const Entity *obj, int id)
    {
        // Has to run before the object leaves the map and may be destroyed, or other held objects
        // would keep pointers to it. It visits the whole map, so its cost grows with the number of
        // held objects.
        for (auto &[k, a] : byObject) {
            if (k == obj)
                continue;
            const ClassMapping::Cache &c = a->cls->cache();
            for (const Member *m : c.refs)
                Access::unloadIf(*m->RefOf(*a->obj), obj, id);
            for (const Member *m : c.lists) {
                ListRef &l = *m->ListOf(*a->obj);
                Access::items(l).removeAll(const_cast<Entity *>(obj));
                Access::orphans(l).removeAll(const_cast<Entity *>(obj));
            }
        }
    }

    // --- operation outcome ---------------------------------------------
    // Runs one write operation: its statements under the connection's write
    // scope, its in-memory changes undone when it fails.
    template <class Work>
    void runOp(Work work)
    {
        // Done() is inside the try, so a failure there takes back the in-memory changes as well.
        // commitOp comes after it because it destroys deleted objects, a step that undoOp could
        // not reverse.
        Connection::WriteScope scope(conn);
        Op op;
        try {
            work(op);
            scope.Done();
        } catch (...) {
            undoOp(op);
            throw;
        }
        commitOp(op);
    }

    void commitOp(Op &op)
    {
        // A transferred child is owned by its list and by its entry until this loop has passed it.
        // The loop comes first because removed objects are destroyed further down, and a pointer
        // left in a list would destroy such a child a second time.
        for (auto &[l, child] : op.listTransfers) {
            auto &owned = Access::owned(*l);
            for (auto it = owned.begin(); it != owned.end(); ++it)
                if (it->get() == child) {
                    (void)it->release(); // the manager's entry owns it now
                    owned.erase(it);
                    break;
                }
        }
        // Done before the removals: these lists live inside their owners, and an owner may be
        // among the objects destroyed below.
        for (ListRef *l : op.clearedOrphans)
            Access::orphans(*l).clear();
        for (Entity *obj : op.removed) {
            Attached *a = attached(obj);
            const int id = a ? a->id : 0;
            scrub(obj, id);
            std::unique_ptr<Entity> owned = detach(obj);
            // Without ownership the object is detached but left alive. Otherwise owned destroys it
            // at the end of this turn, after scrub has made the other held objects forget it.
            if (!ownsObjects)
                (void)owned.release();
        }
    }

    void undoOp(Op &op)
    {
        // Recorded values, flags and the version go back. Field values that the caller set stay on
        // the object, so a repeated flush finds the same changes again.
        for (const auto &u : op.updated) {
            if (Attached *a = attached(u.obj)) {
                a->old = u.old;
                a->known = u.known;
                const ClassMapping::Cache &c = a->cls->cache();
                if (c.versionIndex >= 0)
                    *c.columns[c.versionIndex].member->IntOf(*u.obj) = u.version;
            }
        }
        // Taken back in reverse order of insertion. With its id at 0 again an object counts as new
        // and can be saved once more.
        for (auto it = op.inserted.rbegin(); it != op.inserted.rend(); ++it) {
            Entity *obj = *it;
            Attached *a = attached(obj);
            if (!a)
                continue;
            const ClassMapping::Cache &c = a->cls->cache();
            std::unique_ptr<Entity> owned = detach(obj);
            (void)owned.release(); // its former owner (caller or list) still owns it
            *c.columns[c.idIndex].member->IntOf(*obj) = 0;
            if (c.versionIndex >= 0)
                *c.columns[c.versionIndex].member->IntOf(*obj) = 0;
        }
    }

    // --- refresh -------------------------------------------------------
    void reload(Attached *a, QSet<const Entity *> &visited) { reloadMany({a}, visited); }

    // Reloads the objects (and, by cascade, the held children of their
    // loaded lists, a level at a time): one statement per class and chunk.
    // Without aCascade only the objects' own rows are read and their lists
    // stay as they are.
    void reloadMany(const QList<Attached *> &aObjects, QSet<const Entity *> &visited, bool aCascade = true)
    {
        QList<Attached *> level;
        // visited serves the whole cascade: an object passed twice, or found again in a list
        // further down, is read once.
        for (Attached *a : aObjects)
            if (a && !visited.contains(a->obj.get())) {
                visited.insert(a->obj.get());
                level.append(a);
            }
        if (level.isEmpty())
            return;
        // Held children of loaded lists are refreshed too (cascade).
        QList<Entity *> children;
        QHash<const ClassMapping *, QList<Attached *>> byClass;
        QList<const ClassMapping *> order;
        for (Attached *a : level) {
            // Children are collected before the rows are read, because linkLoaded resets the lists
            // and the next level could no longer be found through them.
            for (const Member *lm : a->cls->cache().lists) {
                ListRef &l = *lm->ListOf(*a->obj);
                if (aCascade && Access::listLoaded(l))
                    children += Access::items(l);
            }
            if (!byClass.contains(a->cls))
                order.append(a->cls);
            byClass[a->cls].append(a);
        }
        constexpr int kChunk = 1000;
        for (const ClassMapping *cls : order) {
            const ClassMapping::Cache &c = cls->cache();
            const ClassMapping::Cache::Candidate *cand = nullptr;
            // Rows go into objects that exist already, so the plan must be the one for their exact
            // class; there is no choice by discriminator or key as in pickCandidate.
            for (const auto &k : c.candidates)
                if (k.cls == cls)
                    cand = &k;
            if (!cand)
                throw MappingError(QStringLiteral("Sınıfın yükleme planı yok: %1").arg(cls->ClassName()));
            const QList<Attached *> &group = byClass.value(cls);
            for (int from = 0; from < group.size(); from += kChunk) {
                const int to = std::min<int>(group.size(), from + kChunk);
                QStringList parts;
                for (int i = from; i < to; ++i)
                    parts << QString::number(group.at(i)->id);
                const QString sql = selectSql(c) + QStringLiteral(" WHERE t0.") + c.keys[0] +
                                    (to - from == 1 ? QStringLiteral(" = $1") : QStringLiteral(" IN (SELECT unnest($1::int[]))"));
                QSqlQuery qr = conn.Select(sql, {to - from == 1 ? QVariant(group.at(from)->id)
                                                                : QVariant(QLatin1Char('{') + parts.join(QLatin1Char(',')) +
                                                                           QLatin1Char('}'))});
                // Holds the ids still waited for; a row takes its own out. What is left after the
                // last row no longer exists in the database.
                QHash<int, Attached *> pending;
                for (int i = from; i < to; ++i)
                    pending.insert(group.at(i)->id, group.at(i));
                while (qr.next()) {
                    Attached *a = pending.take(qr.value(c.idSel).toInt());
                    if (!a)
                        continue;
                    for (int j = 0; j < c.columns.size(); ++j) {
                        const int sel = cand->sel.at(j);
                        // A column outside the SELECT becomes unknown again, since the value
                        // recorded for it earlier may be out of date.
                        if (sel < 0) {
                            a->known[j] = false;
                            continue;
                        }
                        // The value read replaces the object's field as well as the record, so a
                        // change that was not flushed is lost here.
                        QVariant v = qr.value(sel);
                        kolonYukle(*c.columns[j].member, *a->obj, v);
                        a->old[j] = std::move(v);
                        a->known[j] = true;
                    }
                    if (aCascade)
                        linkLoaded(*a->obj, c);
                    else
                        linkKept(*a->obj, c);
                }
                // When this throws, the objects whose rows did arrive have already been refreshed
                // and stay so.
                for (int i = from; i < to; ++i)
                    if (pending.contains(group.at(i)->id))
                        throw StateError(QStringLiteral("Kayıt veritabanında artık yok: %1 (%2)")
                                             .arg(cls->ClassName())
                                             .arg(group.at(i)->id));
            }
        }
        QList<Attached *> next;
        for (Entity *child : children)
            if (Attached *ca = attached(child))
                next.append(ca);
        // Ends at a level that has no held children or whose children were all visited before.
        reloadMany(next, visited);
    }
};

} // namespace detail

using detail::Access;
using detail::Attached;
using detail::Op;

// An unsaved owner cannot have rows that refer to it, so id 0 gives an empty list without a query.
// Otherwise the children are the rows whose inverse reference equals the owner's id.
QList<Entity *> detail::LoadList(ObjectManager &m, Entity &owner, const Member &list)
{
    const ClassMapping &cls = Model::Instance().ClassOf(owner);
    const int id = cls.IdOf(owner);
    if (id == 0)
        return {};
    const Member &inv = m.impl().inverseOf(list);
    CriteriaBase crit(m, list.Target());
    crit.Where(Prop(inv.Name) == id).OrderBy(QStringLiteral("Id"));
    return crit.ListEntities();
}

QByteArray detail::LoadBlob(ObjectManager &m, const Entity &owner, const Member &blob)
{
    const ClassMapping &cls = Model::Instance().ClassOf(owner);
    const ClassMapping::Cache &c = cls.cache();
    const int j = c.columnIndex.value(blob.Column, -1);
    if (j < 0)
        return {};
    // In a class spread over several tables the blob may sit in a later one, so both the table and
    // its key are picked by the column's table number.
    const int t = c.columns[j].table;
    const int id = cls.IdOf(owner);
    QSqlQuery qr = m.impl().conn.Select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = $1").arg(SqlName(blob.Column), c.tables[t], c.keys[t]), {id});
    QByteArray data;
    QVariant v;
    if (qr.next()) {
        v = qr.value(0);
        data = v.toByteArray();
    }
    // For a held owner the value read becomes the recorded one. Without this the column would stay
    // unknown, and the blob would be written back by the next flush although nobody changed it. If
    // no row was found, a typed null is recorded and the data is empty.
    if (Attached *a = m.impl().attached(&owner)) {
        a->old[j] = v.isValid() ? v : QVariant(QMetaType::fromType<QByteArray>());
        a->known[j] = true;
    }
    return data;
}

QList<Entity *> detail::Materialize(ObjectManager &m, const ClassMapping *cls, QSqlQuery &q, bool aEager)
{
    // Eager loading stops three levels down: starting there reads none.
    return m.impl().materializeAll(cls, q, aEager ? 0 : 3);
}

// --- ObjectManager ------------------------------------------------------------

ObjectManager::ObjectManager(Connection &connection, bool ownsObjects)
    : d(std::make_unique<detail::ManagerImpl>(*this, connection, ownsObjects))
{
}

ObjectManager::~ObjectManager()
{
    // Cleared before the objects are let go, so a lazy holder that outlives the manager, or is
    // used while its object is destroyed, finds null instead of a dying manager.
    d->link->manager = nullptr;
    Clear();
}

Connection &ObjectManager::GetConnection() const { return d->conn; }
bool ObjectManager::OwnsObjects() const { return d->ownsObjects; }
void ObjectManager::SetOwnsObjects(bool owns) { d->ownsObjects = owns; }

// Starts at depth 0, so eager references are followed for the full three levels. A missing row
// gives null, not an exception.
Entity *ObjectManager::Find(const ClassMapping *cls, int id) { return d->find(cls, id, 0); }

// Looks in the identity map and sends no query; null means that the object is not held as this
// class, not that the row does not exist.
Entity *ObjectManager::FindAttached(const ClassMapping *cls, int id) const { return d->findAttached(cls, id); }

// On success the manager holds the object. On failure it is detached with id 0 and stays with its
// former owner. For an object already held nothing happens: its changes wait for a flush.
void ObjectManager::SaveObject(Entity *object)
{
    if (!object)
        throw StateError(QStringLiteral("Kaydedilecek nesne yok"));
    d->runOp([&](Op &op) { d->saveNew(object, op); });
}

// Attaches an object that already has an id, without a query. Its values reach the database with
// the next flush.
void ObjectManager::Update(Entity *object)
{
    if (!object)
        throw StateError(QStringLiteral("Güncellenecek nesne yok"));
    if (d->attached(object))
        return;
    const ClassMapping &cls = Model::Instance().ClassOf(*object);
    const int id = cls.IdOf(*object);
    if (id == 0)
        throw StateError(QStringLiteral("Kimliği olmayan nesne güncellenemez: %1").arg(cls.ClassName()));
    // Two objects for one row would break the identity map, so the id must be free in the whole
    // class hierarchy, not just in this class.
    if (d->byRoot.value(cls.Root()).contains(id))
        throw StateError(QStringLiteral("Aynı kimlikli başka bir nesne zaten yöneticide: %1 (%2)").arg(cls.ClassName()).arg(id));
    const ClassMapping::Cache &c = cls.cache();
    // The id and the version are known, the other columns are not, so the next flush writes those
    // that have a value. The version the object brought along guards that UPDATE: if the row has
    // moved on since, the flush ends with a concurrency error.
    QVector<QVariant> old(c.columns.size());
    QVector<bool> known(c.columns.size(), false);
    old[c.idIndex] = id;
    known[c.idIndex] = true;
    if (c.versionIndex >= 0) {
        old[c.versionIndex] = *c.columns[c.versionIndex].member->IntOf(*object);
        known[c.versionIndex] = true;
    }
    d->attach(object, &cls, id, std::move(old), std::move(known));
    d->linkKept(*object, c);
}

// Id 0 means an immediate INSERT; another id means attaching now and writing at the next flush.
void ObjectManager::SaveOrUpdate(Entity *object)
{
    if (!object)
        throw StateError(QStringLiteral("Kaydedilecek nesne yok"));
    if (d->attached(object))
        return;
    if (Model::Instance().ClassOf(*object).IdOf(*object) == 0)
        SaveObject(object);
    else
        Update(object);
}

// Inserts come before the updates so that a held object which refers to a new one is written with
// the id that the new one has received.
void ObjectManager::Flush()
{
    d->runOp([&](Op &op) {
        // The new children of every held object are inserted together, a
        // class at a time, then every orphan is deleted together, each
        // level and class in one statement.
        const QList<Attached *> held = d->ordered();
        QList<Entity *> kids;
        QSet<Entity *> seen;
        for (Attached *a : held)
            if (d->attached(a->obj.get()) == a)
                d->cascadeNew(a, op, &kids, &seen);
        d->saveNewAll(kids, op);
        QList<Attached *> orphans;
        for (Attached *a : held)
            if (!op.removedSet.contains(a->obj.get()) && d->attached(a->obj.get()) == a)
                d->takeOrphans(a, op, orphans);
        if (!orphans.isEmpty())
            d->removeAttachedAll(orphans, op);
        std::vector<detail::ManagerImpl::PendingUpdate> pending;
        // The entries are listed again because the inserts above added some. A new object shows a
        // change here if a handler or a later step altered it after its values were read. The
        // before-update events run in this loop, before the first UPDATE is sent.
        for (Attached *a : d->ordered())
            if (!op.removedSet.contains(a->obj.get())) {
                detail::ManagerImpl::PendingUpdate u;
                if (d->prepareUpdate(a, u))
                    pending.push_back(std::move(u));
            }
        d->writeUpdates(pending, op);
    });
}

// Writes one held object with its new references and children, its orphans and the changes of
// children in its loaded lists. It looks one level down: changes to objects held already in the
// lists of those children are not collected here.
void ObjectManager::Flush(Entity *object)
{
    Attached *a = d->attached(object);
    if (!a)
        return;
    d->runOp([&](Op &op) {
        d->cascadeFlush(a, op);
        std::vector<detail::ManagerImpl::PendingUpdate> pending;
        detail::ManagerImpl::PendingUpdate u;
        if (!op.removedSet.contains(object) && d->prepareUpdate(a, u))
            pending.push_back(std::move(u));
        // Children of its lists are flushed with it.
        for (const Member *lm : a->cls->cache().lists) {
            ListRef &l = *lm->ListOf(*object);
            if (!Access::listLoaded(l))
                continue;
            for (Entity *child : Access::items(l))
                if (Attached *ca = d->attached(child)) {
                    detail::ManagerImpl::PendingUpdate cu;
                    if (d->prepareUpdate(ca, cu))
                        pending.push_back(std::move(cu));
                }
        }
        d->writeUpdates(pending, op);
    });
}

void ObjectManager::Remove(Entity *object)
{
    if (!object)
        throw StateError(QStringLiteral("Silinecek nesne yok"));
    if (Attached *a = d->attached(object)) {
        d->runOp([&](Op &op) { d->removeAttached(a, op); });
        return;
    }
    // An object that is not held loses its own rows and nothing more: its lists are not followed,
    // and the object stays with the caller. The version in its field guards the delete, and an
    // exception leaves before Done() is reached.
    Connection::WriteScope scope(d->conn);
    const ClassMapping &cls = Model::Instance().ClassOf(*object);
    const int id = cls.IdOf(*object);
    if (id == 0)
        throw StateError(QStringLiteral("Kaydedilmemiş nesne silinemez: %1").arg(cls.ClassName()));
    const Member *ver = cls.VersionMember();
    d->fire(EventKind::BeforeDelete, *object, cls);
    d->deleteRows(cls, id, ver ? *ver->IntOf(*object) : 0);
    scope.Done();
}

// Throws away unflushed changes of the object and of held children in its loaded lists, level by
// level, and resets those lists. For an object that is not held nothing happens.
void ObjectManager::Refresh(Entity *object)
{
    Attached *a = d->attached(object);
    if (!a)
        return;
    QSet<const Entity *> visited;
    d->reload(a, visited);
}

// The objects share one visited set and are read together, so one that is also in the list of
// another is read once, and objects of one class share a statement.
void ObjectManager::Refresh(const QList<Entity *> &objects)
{
    QList<Attached *> held;
    for (Entity *o : objects)
        if (Attached *a = d->attached(o))
            held.append(a);
    QSet<const Entity *> visited;
    d->reloadMany(held, visited);
}

// With the cascade off, the object's own columns are read again while its lists keep their
// contents and the children keep their unflushed changes.
void ObjectManager::RefreshRow(Entity *object)
{
    Attached *a = d->attached(object);
    if (!a)
        return;
    QSet<const Entity *> visited;
    d->reloadMany({a}, visited, false);
}

// The first owner that is not null decides the list member, which is then used for the others too.
// The owners must therefore share the class that declares the list. Without such an owner nothing
// happens.
void ObjectManager::LoadLists(const QList<Entity *> &owners, const QString &listName)
{
    for (Entity *o : owners) {
        if (!o)
            continue;
        const Member &m = Model::Instance().ClassOf(*o).GetMember(listName);
        if (m.Kind != MemberKind::List)
            throw MappingError(QStringLiteral("Bir liste değil: %1").arg(listName));
        d->loadLists(owners, m);
        return;
    }
}

// Here the member is looked up for each object, so objects of different classes can be mixed as
// long as their classes have a reference of that name. Objects that are not held and references
// already loaded are skipped.
void ObjectManager::LoadReferences(const QList<Entity *> &objects, const QString &referenceName)
{
    QList<std::pair<LazyRef *, const Member *>> refs;
    for (Entity *o : objects) {
        if (!o || !d->attached(o))
            continue;
        const Member &m = Model::Instance().ClassOf(*o).GetMember(referenceName);
        if (m.Kind != MemberKind::Reference)
            throw MappingError(QStringLiteral("Bir referans değil: %1").arg(referenceName));
        LazyRef &r = *m.RefOf(*o);
        if (!Access::isLoaded(r))
            refs.append({&r, &m});
    }
    // Depth 0 treats the targets as a first load, so their own eager references are followed for
    // three levels more.
    d->loadRefs(refs, 0);
}

// Lets go of an object without touching the database: changes that were not flushed stay
// unwritten, and the caller becomes the owner.
void ObjectManager::Evict(Entity *object)
{
    Attached *a = d->attached(object);
    if (!a)
        return;
    const ClassMapping::Cache &c = a->cls->cache();
    // Loaded list children go with their owner; the owner's list keeps them.
    for (const Member *lm : c.lists) {
        ListRef &l = *lm->ListOf(*object);
        if (!Access::listLoaded(l))
            continue;
        for (Entity *child : Access::items(l)) {
            if (!d->attached(child))
                continue;
            Evict(child);
            Access::owned(l).push_back(std::unique_ptr<Entity>(child));
        }
    }
    // Other held objects forget it before it is detached, since the caller is free to destroy it
    // once this returns.
    d->scrub(object, a->id);
    std::unique_ptr<Entity> owned = d->detach(object);
    (void)owned.release(); // the caller owns it now
}

// Copies the values of an object that is not held onto the held object for the same row, which is
// read first if need be, and returns the held one. The argument is not attached and stays with the
// caller.
Entity *ObjectManager::Merge(const Entity *object)
{
    if (!object)
        throw StateError(QStringLiteral("Birleştirilecek nesne yok"));
    const ClassMapping &cls = Model::Instance().ClassOf(*object);
    const int id = cls.IdOf(*object);
    if (id == 0)
        throw StateError(QStringLiteral("Kimliği olmayan nesne birleştirilemez: %1").arg(cls.ClassName()));
    if (d->attached(object))
        return const_cast<Entity *>(object);
    Entity *held = Find(&cls, id);
    if (!held)
        throw StateError(QStringLiteral("Birleştirilecek kayıt bulunamadı: %1 (%2)").arg(cls.ClassName()).arg(id));
    Attached *a = d->attached(held);
    const ClassMapping::Cache &c = a->cls->cache();
    const ClassMapping::Cache &src = cls.cache();
    // A copy with a newer row version carries the database's newer state.
    bool newer = false;
    // With the held row at version 3 and the copy at 4, the copy's values are also recorded as the
    // database state, so the next flush finds nothing to write for them. With both at 3 the
    // differences count as changes, and the next flush writes them.
    if (c.versionIndex >= 0 && src.versionIndex >= 0) {
        const int srcVersion = *src.columns[src.versionIndex].member->IntOf(const_cast<Entity &>(*object));
        const int heldVersion = a->known[c.versionIndex] ? a->old[c.versionIndex].toInt() : 0;
        newer = srcVersion > heldVersion;
    }
    for (int j = 0; j < c.columns.size(); ++j) {
        if (j == c.idIndex)
            continue;
        const Member *m = c.columns[j].member;
        // Columns are matched by name because the held object may be of a subclass of cls, with
        // columns in other positions or missing from the copy; a missing one keeps its value.
        const int sj = src.columnIndex.value(m->Column, -1);
        if (sj < 0)
            continue;
        const QVariant v = kolonDegeri(*src.columns[sj].member, *object);
        if (!v.isValid())
            continue; // lazy blob not loaded in the copy
        if (m->Kind == MemberKind::Reference) {
            LazyRef &r = *m->RefOf(*held);
            // The reference is replaced if its id differs. For the same id it is left alone, so a
            // target already loaded is kept.
            if (r.Id() != (v.isNull() ? 0 : v.toInt()))
                Access::setRef(r, v.isNull() ? 0 : v.toInt(), m->Target(), d->link);
        } else {
            kolonYukle(*m, *held, v);
        }
        if (newer) {
            a->old[j] = v;
            a->known[j] = true;
        }
    }
    return held;
}

// Gives this manager its own copy of an object that another manager holds, without a query. It is
// built from the recorded database values, not from the source's fields, so unflushed changes do
// not come along.
Entity *ObjectManager::AttachCopy(const ObjectManager &from, const Entity *object)
{
    if (!object)
        return nullptr;
    const Attached *src = from.d->attached(object);
    if (!src)
        throw StateError(QStringLiteral("Kopyalanacak nesne yöneticide değil: %1")
                             .arg(Model::Instance().ClassOf(*object).ClassName()));
    if (&from == this)
        return const_cast<Entity *>(object);
    if (Entity *held = d->findAttached(src->cls, src->id))
        return held;
    // The id is held here as a class that is not the source's class or derived from it. That
    // object cannot be returned as the copy, and a second one under the same id cannot be
    // attached.
    if (d->byRoot.value(src->cls->Root()).contains(src->id))
        throw StateError(QStringLiteral("Aynı kimlikle başka sınıftan nesne tutuluyor: %1 (%2)")
                             .arg(src->cls->ClassName())
                             .arg(src->id));
    std::unique_ptr<Entity> copy = src->cls->CreateInstance();
    const ClassMapping::Cache &c = src->cls->cache();
    // Unknown columns are skipped, and since the flags are copied too, they stay unknown in the
    // new entry.
    for (int j = 0; j < c.columns.size(); ++j)
        if (src->known.value(j))
            kolonYukle(*c.columns[j].member, *copy, src->old.at(j));
    d->linkLoaded(*copy, c);
    Entity *raw = copy.release();
    d->attach(raw, src->cls, src->id, src->old, src->known);
    return raw;
}

// Works on the tables directly: no events are fired, no versions are compared, and the identity
// map is left as it is, so held objects of the class stay held. The result is the row count of the
// final DELETE.
int ObjectManager::RemoveAll(const ClassMapping *cls)
{
    if (!cls || cls->IsAbstract())
        throw MappingError(QStringLiteral("Tablosu olmayan sınıf"));
    const ClassMapping *root = cls->Root();
    QString sql;
    // A subclass that lives in its root's table is deleted by discriminator value; with no values
    // there is nothing to delete. The root of such a hierarchy takes the last branch, which
    // empties the table.
    if (root->Strategy() == Inheritance::SingleTable && cls != root) {
        QStringList vals;
        for (const QString &v : cls->DiscriminatorValues())
            vals.append(d->conn.Literal(v));
        if (vals.isEmpty())
            return 0;
        sql = QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(root->Table(), root->DiscriminatorColumn(), vals.join(QStringLiteral(", ")));
    } else if (root->Strategy() == Inheritance::JoinedTables) {
        // The class's rows in its table, its subclasses' tables and its
        // bases' tables, in one statement (foreign keys are checked at its end).
        QList<const ClassMapping *> below;
        // Appends a class after its subclasses, so the deepest tables come first and cls itself
        // comes last in below.
        std::function<void(const ClassMapping *)> collect = [&](const ClassMapping *k) {
            for (const ClassMapping *s : k->Subclasses())
                collect(s);
            below.append(k);
        };
        collect(cls);
        QList<const ClassMapping *> above;
        for (const ClassMapping *k = cls->EntityParent(); k; k = k->EntityParent())
            above.append(k);
        QStringList ctes;
        // For a class with one subclass and one base, all holds subclass, class, base: d0 deletes
        // from the subclass table, d1 from the class table, and the final DELETE from the base
        // table. ids gives the same set to each of them, since the parts of a PostgreSQL WITH
        // statement work on one snapshot.
        ctes.append(QStringLiteral("ids AS (SELECT %1 AS id FROM %2)").arg(cls->KeyColumn(), cls->Table()));
        int n = 0;
        QList<const ClassMapping *> all = below;
        all += above;
        for (int i = 0; i < all.size() - 1; ++i)
            ctes.append(QStringLiteral("d%1 AS (DELETE FROM %2 WHERE %3 IN (SELECT id FROM ids))").arg(n++).arg(all[i]->Table(), all[i]->KeyColumn()));
        sql = QStringLiteral("WITH ") + ctes.join(QStringLiteral(", ")) + QStringLiteral(" DELETE FROM %1 WHERE %2 IN (SELECT id FROM ids)").arg(all.last()->Table(), all.last()->KeyColumn());
    } else {
        sql = QStringLiteral("DELETE FROM ") + cls->Table();
    }
    QSqlQuery qr = d->conn.Execute(sql);
    return qr.numRowsAffected();
}

// Without ownership the objects are released first, otherwise clearing byObject would destroy
// them. byRoot holds bare pointers into byObject, so both are emptied together. Unflushed changes
// are dropped without a write.
void ObjectManager::Clear()
{
    for (auto &[k, a] : d->byObject)
        if (!d->ownsObjects)
            (void)a->obj.release();
    d->byObject.clear();
    d->byRoot.clear();
}

bool ObjectManager::IsAttached(const Entity *object) const { return d->attached(object) != nullptr; }

// Columns whose database value is unknown are left out, so a missing key does not mean NULL. An
// object that is not held gives an empty map.
QVariantMap ObjectManager::OldValues(const Entity *object) const
{
    QVariantMap r;
    Attached *a = d->attached(object);
    if (!a)
        return r;
    const ClassMapping::Cache &c = a->cls->cache();
    for (int j = 0; j < c.columns.size(); ++j)
        if (a->known[j])
            r.insert(c.columns[j].member->Column, a->old[j]);
    return r;
}

// The name is upper-cased before the lookup, so the caller's spelling may differ in case. False
// means that the object is not held, that it has no such column or that the old value is unknown;
// *value is then left untouched. value may be null if the answer alone is wanted.
bool ObjectManager::OldValue(const Entity *object, const QString &column, QVariant *value) const
{
    Attached *a = d->attached(object);
    if (!a)
        return false;
    const ClassMapping::Cache &c = a->cls->cache();
    const int j = c.columnIndex.value(column.toUpper(), -1);
    if (j < 0 || !a->known[j])
        return false;
    if (value)
        *value = a->old[j];
    return true;
}

// Makes the same comparison as a flush but fires no events, so a before-update handler can still
// change the outcome when the flush comes.
QStringList ObjectManager::ChangedColumns(const Entity *object) const
{
    Attached *a = d->attached(object);
    if (!a)
        return {};
    return d->columnNames(a, d->changedOf(a, d->currentValues(a)));
}

QList<Entity *> ObjectManager::AttachedObjects() const
{
    QList<Entity *> r;
    for (Attached *a : d->ordered())
        r.append(a->obj.get());
    return r;
}

// The whole list is checked before the first delete: a null or an object that is not held refuses
// the call. The objects then go in one operation, with their trees merged level by level, so lines
// of many orders can share a statement.
void RemoveAllObjects(ObjectManager &manager, const QList<Entity *> &objects)
{
    detail::ManagerImpl &d = manager.impl();
    QList<Attached *> held;
    for (Entity *object : objects) {
        Attached *a = object ? d.attached(object) : nullptr;
        if (!a)
            throw StateError(QStringLiteral("Silinecek nesne tutulmuyor"));
        held.append(a);
    }
    if (!held.isEmpty())
        d.runOp([&](Op &op) { d.removeAttachedAll(held, op); });
}

// Nulls are refused before a row is written. Objects already held are passed over by saveNewAll.
// The rest form one operation, so if one insert fails, those attached before it are taken back
// too.
void SaveAllObjects(ObjectManager &manager, const QList<Entity *> &objects)
{
    for (Entity *object : objects)
        if (!object)
            throw StateError(QStringLiteral("Kaydedilecek nesne yok"));
    detail::ManagerImpl &d = manager.impl();
    d.runOp([&](Op &op) { d.saveNewAll(objects, op); });
}

} // namespace kalmora::orm
