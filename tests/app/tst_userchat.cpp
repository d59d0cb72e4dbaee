// The chat window of a workstation against the chat server on 127.0.0.1:
// lines of another workstation's client arrive in the window, the window's
// own lines reach the other client, and each workstation keeps its own
// history file.

#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "common/widgets/ToolsWindows.h"
#include "db/ChatServer.h"
#include "db/DM.h"
#include "main/forms/FUserChat.h"
#include "main/forms/MainChat.h"

#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {
// Written to the deployment file and also given to the second client, so both sides of the login
// use the same value.
const QString kPassword = QStringLiteral("Kq7mZr2W");

QString historyText(TFUserChat &aForm) { return aForm.History()->toPlainText(); }
} // namespace

// The slots share one server, one data module and one chat window, and QtTest runs them in the
// order they are declared. That order matters: the history slot reads back lines exchanged by
// earlier slots, and the last slot destroys the server, so a slot that needs a connection must
// come before it.
class TestUserChat : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

    // Holds the deployment file that KALMORA_DEPLOYMENT points to, so it has to live as long as
    // the whole run.
    QTemporaryDir FDeployment;
    std::unique_ptr<TChatServer> FServer;
    std::unique_ptr<TDM> FDM;
    std::unique_ptr<TMainChat> FChat;
    TChatClient FOther;
    // Filled by the lambda connected in initTestCase and not cleared between slots, so tests
    // compare its size with a count taken beforehand.
    QList<TChatMessage> FOtherReceived;

    // Asks the data module again on each call instead of keeping a pointer. The result is null
    // when there is no shared window or it is not a TFUserChat.
    TFUserChat *form() { return qobject_cast<TFUserChat *>(FDM->SharedUserChat()); }

private slots:
    void initTestCase()
    {
        QFile f(FDeployment.filePath(QStringLiteral("kalmora-deployment.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Database]\nChatServerPassword=%1\n").arg(kPassword).toUtf8());
        f.close();
        qputenv("KALMORA_DEPLOYMENT", f.fileName().toLocal8Bit());
        // A file left from an earlier run would be loaded into the new window, and its old lines
        // would upset the header counts below.
        QFile::remove(TFUserChat::HistoryFileName());

        // The main computer's server publishes its address in Set/ProgramAyar.ini.
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
        // With port 0 the system picks a free port, so the test cannot collide with a running
        // server; the second client gets the real number from ServerPort().
        FServer = std::make_unique<TChatServer>(0, QHostAddress(QHostAddress::LocalHost));
        QVERIFY(FServer->ActivateChatServer());
        QTRY_VERIFY(FServer->adminGroupId() > 0);
        // The published address is the machine's own; the test stays on the loopback.
        Tools::WriteProgramAyarIni(QStringLiteral("Ip"), QStringLiteral("127.0.0.1"));
        // This workstation's data module starts no server of its own.
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(false);
        FDM = std::make_unique<TDM>();
        // Must be installed before Connect, because the window is made at login through this
        // factory. The release() hands the window over to the caller, and m_kancalar keeps the
        // registration until cleanup.
        m_kancalar << TDM::ChatFormFactory.Install({[](TDM *, const QVariantList &aValues) -> QObject * {
                                     return TFUserChat::CreateAndShow(nullptr, aValues).release();
                                 },
                                 &Tools::PresentSharedWindow});

        FChat = std::make_unique<TMainChat>(FDM.get(), nullptr);
        QVERIFY(FChat->Connect(QStringLiteral("ayse")));
        QTRY_VERIFY(FChat->IsReady());
        QVERIFY(form()); // made at login, not shown
        // The window is not shown yet, so isVisible() would be false for any child; isVisibleTo()
        // tells whether the panel would appear with the window.
        QVERIFY(!form()->WarningPanel()->isVisibleTo(form()));
        QVERIFY(form()->Input()->isEnabled());

        FOther.SetGateAddress(QStringLiteral("127.0.0.1"));
        FOther.SetGatePort(FServer->ServerPort());
        FOther.SetAuthInfo({QStringLiteral("mehmet"), kPassword});
        // Connected before the login starts, so no message can arrive unrecorded.
        connect(&FOther, &TChatClient::ChatMessageReceived, this, [this](const TChatMessage &m) { FOtherReceived << m; });
        FOther.SetAutoLogin(true);
        // Login runs through the event loop; a positive owner id shows that the client has joined
        // the group, and the slots send only after that.
        QTRY_VERIFY(FOther.JoinedGroupOwnerId() > 0);
    }

    void cleanupTestCase()
    {
        // Automatic login is switched off before the server goes. FChat was built on the data
        // module's pointer, so it is released before FDM. FServer may already be empty after the
        // last slot, and resetting an empty pointer does nothing.
        FOther.SetAutoLogin(false);
        FChat.reset();
        FDM.reset();
        m_kancalar.Reset();
        FServer.reset();
        QFile::remove(TFUserChat::HistoryFileName());
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
    }

    void linesOfAnotherWorkstationArrive()
    {
        QVERIFY(FOther.SendChatMessage({FOther.UserId(), QStringLiteral("mehmet"), QStringLiteral("Depo geldi")}));
        QTRY_VERIFY(historyText(*form()).contains(QStringLiteral("Depo geldi")));
        // A minimized window still counts as visible in Qt, so this check and the next one hold
        // together.
        QVERIFY(form()->isVisible());
        QVERIFY(form()->windowState() & Qt::WindowMinimized); // another user's line: in the background
        QVERIFY(FOther.SendChatMessage({FOther.UserId(), QStringLiteral("mehmet"), QStringLiteral("İki koli")}));
        QTRY_VERIFY(historyText(*form()).contains(QStringLiteral("İki koli")));
        // Two lines in a row of one user: one header.
        QCOMPARE(historyText(*form()).count(QStringLiteral("mehmet:  ")), 1);
        QCOMPARE(form()->LastUser(), QStringLiteral("mehmet"));
    }

    void theWindowsLineReachesTheOtherClient()
    {
        // Waiting for exactly one more entry than this also shows that the line is delivered to
        // the other client.
        const int before = FOtherReceived.size();
        form()->Input()->setFocus();
        form()->Input()->setPlainText(QStringLiteral("Tamam, aldım"));
        QTest::keyClick(form()->Input(), Qt::Key_Return);
        QTRY_COMPARE(FOtherReceived.size(), before + 1);
        QCOMPARE(FOtherReceived.last().senderName, QStringLiteral("ayse"));
        QCOMPARE(FOtherReceived.last().senderId, FChat->clientUserId());
        QCOMPARE(FOtherReceived.last().messageText, QStringLiteral("Tamam, aldım"));
        QVERIFY(form()->Input()->toPlainText().isEmpty());
        // Shown when it comes back from the server, under its own header.
        QTRY_VERIFY(historyText(*form()).contains(QStringLiteral("Tamam, aldım")));
        // The last line before this one came from mehmet, so the change of user starts a new
        // header; it is the first for ayse because the history file was removed at the start.
        QCOMPARE(historyText(*form()).count(QStringLiteral("ayse:  ")), 1);
    }

    void blankInputSendsNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
    }
    void blankInputSendsNothing()
    {
        QFETCH(QString, typed);
        const int before = FOtherReceived.size();
        form()->Input()->setPlainText(typed);
        // Both ways of sending are tried, the button and the Return key.
        QTest::mouseClick(form()->GonderButton(), Qt::LeftButton);
        QTest::keyClick(form()->Input(), Qt::Key_Return);
        // That nothing arrives cannot be polled for, so the event loop runs for a fixed 300 ms,
        // giving a wrongly sent line time to come back.
        QTest::qWait(300);
        QCOMPARE(FOtherReceived.size(), before);
        // The refused text stays as typed: three blanks remain three blanks, and Return adds no
        // line break.
        QCOMPARE(form()->Input()->toPlainText(), typed);
        form()->Input()->clear();
    }

    void eachWorkstationKeepsItsOwnHistory()
    {
        // The other workstation's file in the same shared program folder.
        const QString own = TFUserChat::HistoryFileName();
        const QString other = TFUserChat::HistoryFileNameFor(QStringLiteral("ECZANE-KASA2"));
        QVERIFY(own != other);
        // A computer name never leads out of the Set folder.
        QCOMPARE(QFileInfo(TFUserChat::HistoryFileNameFor(QStringLiteral("a/../../b"))).absolutePath(),
                 QFileInfo(own).absolutePath());
        // Known bytes are put in the other file so that it can be compared exactly after this
        // window has closed.
        QFile o(other);
        QVERIFY(o.open(QIODevice::WriteOnly));
        o.write("<html><body>kasa iki</body></html>");
        o.close();

        form()->close();
        QVERIFY(QFile::exists(own));
        QFile check(other);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), QByteArray("<html><body>kasa iki</body></html>"));
        // Closed before removal, since Windows does not delete a file that is still open.
        check.close();
        QFile::remove(other);

        // The history survives a restart: a new window reads it back.
        TFUserChat again;
        // One line was received and the other sent in earlier slots, so both directions must have
        // been saved; this slot fails when run alone.
        QVERIFY(historyText(again).contains(QStringLiteral("Depo geldi")));
        QVERIFY(historyText(again).contains(QStringLiteral("Tamam, aldım")));
    }

    void serverDownDisablesTheInput()
    {
        // The previous slot closed the window. It has to be on screen again, because a child's
        // isVisible() is true only when its window is shown.
        FDM->GetSharedChatForm(true, true);
        QTRY_VERIFY(form()->isVisible());
        QVERIFY(!form()->WarningPanel()->isVisible());
        // Destroying the server cuts the connection; the window learns of it through the event
        // loop, so the warning is waited for, and the input checks follow it.
        FServer.reset();
        QTRY_VERIFY(form()->WarningPanel()->isVisible());
        QVERIFY(!form()->Input()->isEnabled());
        QVERIFY(!form()->GonderButton()->isEnabled());
        QCOMPARE(form()->WarningPanel()->text(), QStringLiteral("Sunucu Bağlantısı Yok!"));
    }
};

QTEST_MAIN(TestUserChat)
#include "tst_userchat.moc"
