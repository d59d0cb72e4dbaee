// A patient's dated lists in their window, headless on a real database:
// every posted and deleted row is written back into the patient at once,
// a line without "|" keeps its text, dates are dd.MM.yyyy.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "data/Hasta.h"
#include "prescription/HastaService.h"
#include "sgk/forms/FHastaEReceteKimlik.h"
#include "retail/forms/FPerakendeSatis.h"
#include "sgk/forms/SgkPencereleri.h"
#include "ui/FRepoInput.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace kalmora::test;

class TestHastaEReceteKimlik : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    THookRegistrations m_kayit;
    int m_hastaId = 0;

    QString Liste(bool aTeslim)
    {
        return QString::fromUtf8(m_db.Value(QStringLiteral("SELECT %1 FROM HASTA WHERE CARI_ID = ?")
                                                .arg(aTeslim ? QStringLiteral("TESLIM_TC") : QStringLiteral("ERECETE_NO")),
                                            {m_hastaId})
                                     .toByteArray());
    }

    TFHastaEReceteKimlik *Ac(bool aTeslim, const QString &aDetails, bool aSonuc = false)
    {
        auto *f = new TFHastaEReceteKimlik;
        f->setAttribute(Qt::WA_DeleteOnClose);
        TFRepoForm::SetFormParameters(f, TFormParameters{{QStringLiteral("HastaId"), m_hastaId},
                                                         {QStringLiteral("ColCaption"), QStringLiteral("Teslim TC No")},
                                                         {QStringLiteral("Details"), aDetails},
                                                         {QStringLiteral("IsTeslimTc"), aTeslim},
                                                         {QStringLiteral("ReturnFormResult"), aSonuc}});
        f->show();
        showActive(f);
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db.Open();
        QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO KAYIT_NUMARASI (ID, ANAHTAR, ON_EK, TOPLAM_UZUNLUK, SON_NUMARA, "
                                         "SIFIRLA_DOLDUR, ROW_VERSION) VALUES (1, 'THasta', 'H', 6, 0, 'T', 1)")));
        THastaService s;
        s.New();
        s.Entity()->SetAdi(QStringLiteral("AYŞE"));
        s.Entity()->SetSoyadi(QStringLiteral("KAYA"));
        s.Entity()->SetTcKimlikNo(QStringLiteral("12345678901"));
        s.Save();
        m_hastaId = s.Entity()->Id();
        QVERIFY(m_hastaId > 0);
        m_kayit = TSgkPencereleri::Register();
    }
    void cleanupTestCase()
    {
        m_kayit.Reset();
        QTest::qWait(0);
        m_db.Close();
    }
    void cleanup() { closeShownWindows(); }

    void registered()
    {
        for (const char *pencere : {"TFHastaEReceteKimlik", "TFIsBankasiAktarim", "TFTibbiMalzemeGiris", "TFReceteAktarim",
                                    "TFRenkliReceteEDefter", "TFSencardAktarimlari"})
            QVERIFY2(TWindowRegistry::Instance().IsRegistered(QString::fromLatin1(pencere)), pencere);
        // The retail sale's coloured-prescription query is filled.
        QVERIFY(bool(*TFPerakendeSatis::RenkliReceteSorgusu));
    }

    void satirlarVeKayit()
    {
        TFHastaEReceteKimlik *f = Ac(true, QStringLiteral("11111111111|03.05.2024\r\nelle yazılmış not"));
        QTableWidget *g = f->grdDetay();
        QCOMPARE(f->windowTitle(), QStringLiteral("Hasta E-Reçeteleri"));
        QCOMPARE(g->horizontalHeaderItem(0)->text(), QStringLiteral("Teslim TC No"));
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(g->item(1, 0)->text(), QStringLiteral("elle yazılmış not"));
        QVERIFY(!f->btnSec()->isVisible());

        // A date edited and posted rewrites the whole field.
        g->setCurrentCell(0, 1);
        QVERIFY(keyClickActive(g, Qt::Key_F2));
        QLineEdit *editor = g->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("07.06.2025"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(Liste(true), QStringLiteral("11111111111|07.06.2025\r\nelle yazılmış not|"), 5000);
        QVERIFY(Liste(false).isEmpty());

        // Esc closes the window.
        QPointer<TFHastaEReceteKimlik> p(f);
        g->setFocus();
        QVERIFY(keyClickActive(g, Qt::Key_Escape));
        QTRY_VERIFY_WITH_TIMEOUT(!p || !p->isVisible(), 5000);
    }

    void silmeVeSecim()
    {
        TFHastaEReceteKimlik *f = Ac(false, QStringLiteral("A1|01.01.2025\r\nB2|02.02.2025"), true);
        QTableWidget *g = f->grdDetay();
        QVERIFY(f->btnSec()->isVisible());
        g->setFocus();
        g->setCurrentCell(0, 0);
        QVERIFY(keyClickActive(g, Qt::Key_Delete, Qt::ControlModifier));
        QTRY_COMPARE_WITH_TIMEOUT(Liste(false), QStringLiteral("B2|02.02.2025"), 5000);
        g->setCurrentCell(0, 0);
        QVERIFY(keyClickActive(g, Qt::Key_Delete, Qt::ControlModifier));
        QTRY_COMPARE_WITH_TIMEOUT(Liste(false), QString(), 5000); // the last row deleted stores an empty text
        QVERIFY(keyClickActive(g, Qt::Key_Insert));
        QTRY_VERIFY_WITH_TIMEOUT(g->findChild<QLineEdit *>() && g->findChild<QLineEdit *>()->isVisible(), 5000);
        QLineEdit *editor = g->findChild<QLineEdit *>();
        QTest::keyClicks(editor, QStringLiteral("C3"));
        QTest::keyClick(editor, Qt::Key_Return);
        const QString bugun = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        QTRY_COMPARE_WITH_TIMEOUT(Liste(false), QStringLiteral("C3|") + bugun, 5000);
        f->grdDetay()->setCurrentCell(0, 0);
        QTest::mouseClick(f->btnSec(), Qt::LeftButton);
        QCOMPARE(f->FormResult()->Result(), int(FormResultCode::Ok));
        QCOMPARE(f->FormResult()->GetValue(QStringLiteral("TeslimTc")).toString(), QStringLiteral("C3"));
    }
};

QTEST_MAIN(TestHastaEReceteKimlik)
#include "tst_hastaerecetekimlik.moc"
