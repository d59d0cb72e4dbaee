// The bulk message window's recipient list comes from the account reports
// through the wiring: asked with today's date as birth date, it lists the
// patient born on this day of another year and no institution.

#include "tests/data/KullaniciTestFixture.h"

#include "app/wiring/Wiring.h"
#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"
#include "main/SmsGonderimi.h"

#include <QtTest>

class tst_GenelMesajAlicilari : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;

private slots:
    void initTestCase()
    {
        m_db.Open();
        TScriptRunner::Execute(m_db.db, DatabaseObjectsScript());
        const QDate bugun = QDate::currentDate();
        int id = 100;
        for (auto [adi, dogum] : {std::pair{"İPEK", QDate(1985, bugun.month(), bugun.day())},
                                  std::pair{"ONUR", bugun.addDays(-3).addYears(-30)}}) {
            ++id;
            m_db.Value(QStringLiteral("INSERT INTO CARIBASE (ID, ROW_VERSION, KOD, DURUM) VALUES (?, 1, ?, 'T') RETURNING ID"),
                       {id, QStringLiteral("K%1").arg(id)});
            m_db.Value(QStringLiteral("INSERT INTO HASTA (CARI_ID, ADI, SOYADI, GSM, DOGUM_TARIHI) VALUES (?, ?, 'SU', "
                                      "'0532 000 00 01', ?) RETURNING CARI_ID"),
                       {id, QString::fromUtf8(adi), QDateTime(dogum, QTime(8, 0))});
        }
        m_db.Value(QStringLiteral("INSERT INTO CARIBASE (ID, ROW_VERSION, KOD, DURUM) VALUES (200, 1, 'K200', 'T') RETURNING ID"));
        m_db.Value(QStringLiteral("INSERT INTO KURUM (CARI_ID, ADI) VALUES (200, 'SGK') RETURNING CARI_ID"));
    }
    void cleanupTestCase() { m_db.Close(); }

    void bugunDoganlar()
    {
        kalmora::app::TWiring wiring(nullptr);
        const auto &kaynak = *TSmsGonderimi::AliciListesiKaynagiHook;
        QVERIFY(kaynak);
        TGenelMesajFiltresi f;
        f.DogumTarihi = QDateTime::currentDateTime();
        const QList<TGenelMesajGonderimDto> l = kaynak(f);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().HesapUnvani, QStringLiteral("İPEK SU"));
        QCOMPARE(l.first().HiddenCariGrubuId, 1);
        // Without dates: both patients and the institution.
        QCOMPARE(kaynak(TGenelMesajFiltresi{}).size(), 3);
    }
};

QTEST_MAIN(tst_GenelMesajAlicilari)
#include "tst_genelmesajalicilari.moc"
