#pragma once

// Fills entities generically for round-trip tests of the entity model.

#include "common/ApplicationExceptions.h"
#include "platform/orm/Mapping.h"
#include "platform/orm/ObjectManager.h"

#include <QDateTime>
#include <QVariant>
#include <QtTest>

#include <functional>
#include <memory>

namespace efill {

using kalmora::orm::ClassMapping;
using kalmora::orm::ColumnType;
using kalmora::orm::Entity;
using kalmora::orm::Member;
using kalmora::orm::MemberKind;

// A value of its own for every plain column (i is the member's position), so
// that a member read back from the wrong column shows.
inline QVariant SampleValue(const Member &m, int i)
{
    switch (m.Type) {
    case ColumnType::String: return QStringLiteral("%1 çğışöü İŞ %2").arg(m.Column).arg(i);
    case ColumnType::Integer: return 1000 + i;
    case ColumnType::SmallInt: return QVariant::fromValue(qint16(100 + i));
    case ColumnType::NullableInteger: return 2000 + i;
    case ColumnType::Double: return 10.25 + i;
    case ColumnType::DateTime: return QDateTime(QDate(2024, 1 + i % 12, 1 + i % 28), QTime(8, i % 60, 7));
    case ColumnType::Boolean: return i % 2 == 0;
    case ColumnType::Enumeration:
        // The last value: a column read back as 0 shows.
        return m.Enumeration.isValid() ? m.Enumeration.value(m.Enumeration.keyCount() - 1) : 1;
    case ColumnType::Blob: return QByteArray("\x00\x01\xfe", 3) + m.Column.toUtf8();
    case ColumnType::Reference: break;
    }
    return {};
}

inline void FillColumns(const ClassMapping &cls, Entity &e)
{
    int i = 0;
    for (const Member *m : cls.Members()) {
        ++i;
        if (m->IsId || m->IsVersion || m->Kind != MemberKind::Column)
            continue;
        m->SetValue(e, SampleValue(*m, i));
    }
}

// Picks the stored class that stands for a reference to a base class.
using StandIn = std::function<const ClassMapping *(const ClassMapping *)>;

// A saved row behind every reference of e, so that the foreign keys are filled too.
inline void FillReferences(kalmora::orm::ObjectManager &om, const ClassMapping &cls, Entity &e,
                           const StandIn &standIn = {})
{
    for (const Member *m : cls.Members()) {
        if (m->Kind != MemberKind::Reference)
            continue;
        const ClassMapping *target = standIn ? standIn(m->Target()) : m->Target();
        std::unique_ptr<Entity> t = target->CreateInstance();
        QVERIFY2(t, qPrintable(target->ClassName()));
        FillColumns(*target, *t);
        m->RefOf(e)->SetEntity(&om.Save(std::move(t)));
    }
}

// Saves a filled cls (with references) through one manager and loads it as
// loadAs through a fresh one: the right class comes back and every member
// reads back what was saved; a lazy blob stays unread until asked for.
inline void RoundTrip(kalmora::orm::Connection &connection, const ClassMapping *cls, const ClassMapping *loadAs,
                      const StandIn &standIn = {})
{
    using kalmora::orm::ObjectManager;
    QVariantMap expected;
    int id = 0;
    {
        ObjectManager om(connection, true);
        std::unique_ptr<Entity> e = cls->CreateInstance();
        QVERIFY(e);
        FillColumns(*cls, *e);
        FillReferences(om, *cls, *e, standIn);
        if (QTest::currentTestFailed())
            return;
        const Entity &saved = om.Save(std::move(e));
        id = cls->IdOf(saved);
        QVERIFY(id > 0);
        for (const Member *m : cls->Members())
            if (m->Kind != MemberKind::List)
                expected.insert(m->Name, m->Value(saved));
    }
    ObjectManager om(connection, true);
    Entity *loaded = om.Find(loadAs, id);
    QVERIFY(loaded);
    QCOMPARE(kalmora::orm::Model::Instance().ClassOf(*loaded).ClassName(), cls->ClassName());
    for (const Member *m : cls->Members()) {
        if (m->Kind == MemberKind::List)
            continue;
        if (m->LazyLoaded)
            QVERIFY2(!m->BlobOf(*loaded)->IsLoaded(), "a picture is read only when it is asked for");
        QVERIFY2(m->Value(*loaded) == expected.value(m->Name),
                 qPrintable(QStringLiteral("%1: %2 != %3")
                                .arg(m->Name, m->Value(*loaded).toString(), expected.value(m->Name).toString())));
    }
}

// Runs f and returns the message of the Exception it raises (empty when none).
template <class F>
QString MessageOf(F &&f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return {};
}

} // namespace efill
