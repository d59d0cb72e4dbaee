/*
 * Runs the gateway together with an admin client that logs in to it over a socket like any other
 * user and owns the group used for chat. ActivateChatServer() listens, queues loginToServer() and
 * publishes the address; AdminLoggedIn() then asks for the group and AdminGroupCreated() keeps its
 * id, after which UserReady() adds users as they log in. A chat line sent to the admin user
 * arrives in AdminDataReceived() and goes out again to the whole group.
 */
#include "db/ChatServer.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsMessages.h"
#include "common/ToolsSettings.h"
#include "common/ToolsText.h"
#include "common/ToolsVersion.h"
#include "data/AppManager.h"
#include "db/connection/DeploymentSettings.h"

#include <QCryptographicHash>
#include <QMetaObject>
#include <openssl/crypto.h>

namespace {

// Compares digests of equal length so the time taken says nothing about
// where the texts differ or how long the password is.
bool SamePassword(const QString &aGiven, const QString &aExpected)
{
    const QByteArray a = QCryptographicHash::hash(aGiven.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray b = QCryptographicHash::hash(aExpected.toUtf8(), QCryptographicHash::Sha256);
    // SHA-256 gives 32 bytes for any text, even an empty one, so the size of one digest holds for
    // both.
    return CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

TChatServer::TChatServer(quint16 aPort, const QHostAddress &aListenAddress, QObject *aParent)
    : QObject(aParent), FPort(aPort), FListenAddress(aListenAddress)
{
    FGateway.SetBeforeUserLogin([this](const TAuthInfo &auth) { return BeforeUserLogin(auth); });
    connect(&FGateway, &TChatGateway::UserReady, this, &TChatServer::UserReady);
    connect(&FAdminClient, &TChatClient::LoggedIn, this, &TChatServer::AdminLoggedIn);
    connect(&FAdminClient, &TChatClient::GroupCreated, this, &TChatServer::AdminGroupCreated);
    connect(&FAdminClient, &TChatClient::LoggedOut, this, &TChatServer::AdminLoggedOut);
    connect(&FAdminClient, &TChatClient::DataReceived, this, &TChatServer::AdminDataReceived);
    connect(&FAdminClient, &TChatClient::LoginFailed, this, [](const QString &error) {
        qWarning("Sohbet sunucusunun kendi istemcisi oturum açamadı: %s", qPrintable(error));
    });
}

TChatServer::~TChatServer()
{
    // The slots are cut first so that no admin signal reaches this object during its destruction.
    // Auto login goes off before the gateway closes, or the client would try to reconnect.
    FAdminClient.disconnect(this);
    FAdminClient.SetAutoLogin(false);
    FGateway.Close();
}

QString TChatServer::ConfiguredServerPassword()
{
    return DeploymentSettings::Value(QStringLiteral("ChatServerPassword"));
}

bool TChatServer::ActivateChatServer()
{
    if (!TAppManager::GetInstance().IsRunningFromLocalDrive())
        return false;
    // A repeated call is a restart: the client and the old listener are stopped, and the password
    // is read afresh.
    FAdminClient.SetAutoLogin(false);
    FGateway.Close();
    FServerConfig.serverPassword = ConfiguredServerPassword();
    if (FServerConfig.serverPassword.isEmpty()) {
        qWarning("Sohbet sunucusu başlatılmadı: sunucu parolası ayarlanmamış (ChatServerPassword).");
        return false;
    }
    if (!FGateway.Listen(FListenAddress, FPort)) {
        qWarning("Sohbet sunucusu %u numaralı kapıyı açamadı: %s", unsigned(FPort),
                 qPrintable(FGateway.ErrorString()));
        return false;
    }
    // Taken from the gateway rather than FPort: when FPort is 0, the system picks the port and
    // only the gateway knows it.
    FServerConfig.commServerPort = QString::number(FGateway.Port());
    // The admin client logs in once the start has finished, as after the
    // server's listen-start event.
    QMetaObject::invokeMethod(this, &TChatServer::loginToServer, Qt::QueuedConnection);
    const QString ip = Tools::GetLocalIP();
    if (ip.isEmpty())
        qWarning("Sohbet sunucusu: bu bilgisayarın ağ adresi bulunamadı; iş istasyonları bağlanamayacak.");
    try {
        // An empty address is written too. LoadGateFromSettings() answers it with false, so a
        // client does not go on with an outdated one.
        Tools::WriteProgramAyarIni(QStringLiteral("Ip"), ip);
        Tools::WriteProgramAyarIni(QStringLiteral("Port"), FServerConfig.commServerPort);
    } catch (const Exception &e) {
        qWarning("Sohbet sunucusunun adresi yazılamadı: %s", qPrintable(e.Message()));
        return false;
    }
    return true;
}

void TChatServer::loginToServer()
{
    // This call was queued, and the gateway may have been closed in the meantime.
    if (!FGateway.IsListening())
        return;
    QString host;
    // The Any addresses can be listened on but are no destination to connect to, so the loopback
    // address of the same family is used. A specific address is used as it stands.
    if (FListenAddress == QHostAddress::Any || FListenAddress == QHostAddress::AnyIPv4)
        host = QStringLiteral("127.0.0.1");
    else if (FListenAddress == QHostAddress::AnyIPv6)
        host = QStringLiteral("::1");
    else
        host = FListenAddress.toString();
    FAdminClient.SetGateAddress(host);
    FAdminClient.SetGatePort(FGateway.Port());
    FAdminClient.SetAuthInfo({AdminUserName, FServerConfig.serverPassword});
    // Comes last because it opens the connection at once with the address, port and login set
    // above.
    FAdminClient.SetAutoLogin(true);
}

QString TChatServer::BeforeUserLogin(const TAuthInfo &aAuthInfo) const
{
    // Tested first so that an empty field is reported as missing, not as a wrong password. The
    // returned text is what the client receives in loginFailed.
    if (Tools::IsEmpty(aAuthInfo.username) || Tools::IsEmpty(aAuthInfo.password))
        return MissingLoginError;
    if (!SamePassword(aAuthInfo.password, FServerConfig.serverPassword))
        return WrongPasswordError;
    return {};
}

void TChatServer::UserReady(int aUserId, const TAuthInfo &)
{
    // The admin's own login arrives here before its loggedIn reply has been read, so FAdminUserId
    // does not yet name it. The group id test keeps it out then, as its group is made only after
    // that reply.
    if ((FAdminUserId < 0 || aUserId != FAdminUserId) && FAdminGroupId > 0)
        FGateway.AddUserToGroup(FAdminGroupId, aUserId);
}

void TChatServer::AdminLoggedIn(int aUserId)
{
    FAdminUserId = aUserId;
    // Needed after each login, since the gateway erases a user's groups when its connection ends.
    FAdminClient.CreateGroup();
}

void TChatServer::AdminGroupCreated(int aGroupId)
{
    FAdminGroupId = aGroupId;
}

void TChatServer::AdminLoggedOut()
{
    // Both ids died with the connection; clearing the group id stops UserReady() from using it
    // until a new group exists.
    FAdminUserId = -1;
    FAdminGroupId = -1;
}

void TChatServer::AdminDataReceived(int aSenderId, int aCallId, const QString &aData)
{
    // The admin is a member of its own group and gets back what it relays. With admin 1 and user
    // 2, a line from 2 goes to both, and the copy to 1 arrives with sender 1 and is dropped;
    // without this test it would be relayed without end.
    if (aCallId != TChatClient::ChatCallId || (FAdminUserId >= 0 && aSenderId == FAdminUserId))
        return;
    TChatMessage message;
    try {
        // Parsed and written anew instead of being passed on as it came, so text that does not
        // read as a chat message stops here.
        message = Tools::jsonToChatMessage(aData);
    } catch (const Exception &) {
        qWarning("Sohbet sunucusu okunamayan bir mesajı iletmedi.");
        return;
    }
    // The line reaches its writer too, and receivers see the admin's id as the sender of the
    // packet.
    if (FAdminGroupId > 0)
        FAdminClient.SendToGroup(FAdminGroupId, TChatClient::ChatCallId, Tools::chatMessageToJson(message));
}
