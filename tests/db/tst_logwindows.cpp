#include "common/TextCodec.h"
#include "common/ToolsDialogs.h"
#include "db/forms/FLogPage.h"
#include "db/forms/FVeritabaniSemaFarklari.h"
#include "tests/harness/DialogGuard.h"

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

class TestLogWindows : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

private slots:

    void schemaRowsInOrder()
    {
        TFVeritabaniSemaFarklari form;
        const QStringList warnings{QStringLiteral("STOK.X fazla"), QStringLiteral("CARI.Y fazla")};
        const QStringList actions{QStringLiteral("STOK.Z eklenecek")};
        const QStringList sql{QStringLiteral("ALTER TABLE STOK ADD Z INT;"), QStringLiteral("ALTER TABLE CARI DROP Y;")};
        form.Fill(&warnings, nullptr, &actions, &sql);
        QCOMPARE(form.List()->topLevelItemCount(), 3);
        QCOMPARE(form.List()->topLevelItem(0)->text(0), QStringLiteral("Uyarı"));
        QCOMPARE(form.List()->topLevelItem(1)->text(0), QStringLiteral("Uyarı"));
        QCOMPARE(form.List()->topLevelItem(2)->text(0), QStringLiteral("İşlem"));

        form.show();
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btnKopyala")), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Uyarı - STOK.X fazla\r\nUyarı - CARI.Y fazla\r\nİşlem - STOK.Z eklenecek\r\n"));
        form.Pages()->setCurrentIndex(1);
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btnKopyala")), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), sql.join(QLatin1Char('\n')));
    }

    void emptySchemaCopiesNothing()
    {
        TFVeritabaniSemaFarklari form;
        form.Fill(nullptr, nullptr, nullptr, nullptr);
        QCOMPARE(form.List()->topLevelItemCount(), 0);
        QGuiApplication::clipboard()->setText(QStringLiteral("önceki"));
        form.CopyToClipboard();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("önceki"));
    }

    // The log window opened with its pairs shows the caption and one row per
    // line; saving writes one line per row, line breaks inside removed.
    void logPageShowsAndSaves()
    {
        TLogList log;
        const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
        log << TLogItemDto{ltSuccess, when, QStringLiteral("Güncelleme işlemi başladı.")}
            << TLogItemDto{ltError, when, QStringLiteral("Hata : satır 1\r\nsatır 2")}
            << TLogItemDto{ltWarning, when, QStringLiteral("result : False")};
        QString opened;
        m_kancalar << TFLogPage::FileOpener.Install([&](const QString &path) { opened = path; });
        QFile::remove(TFLogPage::LogFileName());

        QStringList shown;
        QString caption;
        kalmora::test::TDialogAnswers dialogs;
        dialogs.expect({}, QStringLiteral("VERİTABANI GÜNCELLEME İŞLEMİ BAŞARISIZ!"), [&](QWidget *dialog) {
            auto *page = qobject_cast<TFLogPage *>(dialog);
            QVERIFY(page);
            caption = page->TopPanel()->text();
            for (int i = 0; i < page->List()->topLevelItemCount(); ++i)
                shown << page->List()->topLevelItem(i)->text(0) + QLatin1Char('|') + page->List()->topLevelItem(i)->text(1);
            QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btnKaydet")), Qt::LeftButton);
            QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btnCikis")), Qt::LeftButton);
        });
        TFLogPage::Execute(nullptr, {{QStringLiteral("LogListPointer"), QVariant::fromValue(reinterpret_cast<quintptr>(&log))},
                                     {QStringLiteral("PanelTopCaption"), QStringLiteral("VERİTABANI GÜNCELLEME İŞLEMİ BAŞARISIZ!")}});
        QCOMPARE(caption, QStringLiteral("VERİTABANI GÜNCELLEME İŞLEMİ BAŞARISIZ!"));
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(0), QStringLiteral("05.03.2024 14:07:09|Güncelleme işlemi başladı."));

        QCOMPARE(opened, TFLogPage::LogFileName());
        QFile file(TFLogPage::LogFileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = TextCodec::fromWindows1254(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines, (QStringList{QStringLiteral("05.03.2024 14:07:09 Güncelleme işlemi başladı."),
                                     QStringLiteral("05.03.2024 14:07:09 Hata : satır 1satır 2"),
                                     QStringLiteral("05.03.2024 14:07:09 result : False")}));
        file.close();
        QFile::remove(TFLogPage::LogFileName());
    }

    void emptyLogGivesEmptyList()
    {
        TFLogPage page;
        page.FillList();
        QCOMPARE(page.List()->topLevelItemCount(), 0);
    }
};

QTEST_MAIN(TestLogWindows)
#include "tst_logwindows.moc"
