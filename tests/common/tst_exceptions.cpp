/*
 * Pins what handlers of the application's exceptions rely on: the message read through the base
 * class, the extra field of a derived type, and which types count as silent aborts.
 */
#include "common/ApplicationExceptions.h"

#include <QtTest>

class TestExceptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void messagesAndFields()
    {
        try {
            throw EEntityAlreadyExist(QStringLiteral("Bu Koda Sahip Başka Kayıt Var"), QStringLiteral("Kod"));
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Bu Koda Sahip Başka Kayıt Var"));
            // what() has to carry the text as UTF-8, or the Turkish letters would be lost here.
            QCOMPARE(QString::fromUtf8(e.what()), e.Message());
            QCOMPARE(dynamic_cast<const EEntityAlreadyExist &>(e).PropertyName, QStringLiteral("Kod"));
        }
    }

    void silentAbortFamily()
    {
        // The grid's post failure must be a silent abort, never a shown error.
        EStokHareketStokCannotBeEmpty e;
        QVERIFY(dynamic_cast<EAbort *>(&e));
        QVERIFY(e.Message().isEmpty());
        static_assert(!std::is_base_of_v<EAbort, ESilYetkisiYok>);
        static_assert(std::is_base_of_v<EYetkiYok, ESilYetkisiYok>);
    }
};

QTEST_GUILESS_MAIN(TestExceptions)
#include "tst_exceptions.moc"
