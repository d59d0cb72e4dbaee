/*
 * Turns the connection settings into the forms the program needs: the JSON settings file in code
 * page 1254, a quoted connect string and a PostgreSQL end point. Loading goes from LoadFromFile to
 * FromFileText, and saving from SaveToFile to ToFileText, where MachineProtection converts the
 * password. GetConnectionString writes the pairs that ParseConnectionString can split again, so
 * the quoting rules of the two must change together. The user name and password fall back to
 * defaults in their getters, so code that needs the effective value calls the getter instead of
 * reading the field.
 */
#include "db/connection/ConnectionConfiguration.h"

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "common/ToolsText.h"
#include "db/connection/DeploymentSettings.h"
#include "db/connection/MachineProtection.h"
#include "platform/dbserver/LocalCluster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QSaveFile>

namespace {

const QString kDefaultUsername = QStringLiteral("sa");
const QString kInstanceName = QStringLiteral("KALMORA");
const QString kConfigurationError = QStringLiteral("Bağlantı Ayarları Hatalı!");

// A value of spaces only counts as blank too, which isEmpty() alone would let through.
bool isBlank(const QString &s) { return s.trimmed().isEmpty(); }

// A value of a connect string, quoted when it would otherwise be misread.
QString connectValue(const QString &v)
{
    // A quote inside the value needs no quoting, since the parser treats a quote as special only
    // at the start: a"b stays as it is. Outer spaces are quoted to mark them as part of the value.
    if (!v.contains(u';') && !v.startsWith(u'"') && v == v.trimmed())
        return v;
    QString q = v;
    // Inner quotes are doubled so that the parser can tell them from the closing one: x;y"z
    // becomes "x;y""z".
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}


} // namespace

TConnectionConfiguration::TConnectionConfiguration(const QString &providerName, const QString &databaseName,
                                                   const QString &serverAddress, const QString &username,
                                                   const QString &password)
    : FProviderName(providerName), FDatabaseName(databaseName), FServerAddress(serverAddress),
      FUsername(username), FPassword(password)
{
}

const QString &TConnectionConfiguration::Username() const
{
    // The default is stored in the mutable field, so the reference returned stays valid as long as
    // the object and the field is not set again.
    if (FUsername.isEmpty())
        FUsername = kDefaultUsername;
    return FUsername;
}

const QString &TConnectionConfiguration::Password() const
{
    if (FPassword.isEmpty())
        FPassword = DeploymentSettings::DefaultInstancePassword();
    return FPassword;
}

QString TConnectionConfiguration::GetConnectionString() const
{
    // The multi-argument arg() fills all places in one pass, so a value containing "%2", for
    // instance a password, is not taken for a placeholder. Chained arg() calls would replace it.
    return QStringLiteral("Provider Name=%1;Data Source=%2;Database =%3;User ID=%4;Password=%5;")
        .arg(connectValue(FProviderName), connectValue(FServerAddress), connectValue(FDatabaseName),
             connectValue(Username()), connectValue(Password()));
}

bool TConnectionConfiguration::IsValid() const
{
    // The password is not tested because an empty one reads as the default. An empty user name
    // passes as "sa", but one of spaces only is kept as it is and makes the settings invalid.
    return !isBlank(FProviderName) && !isBlank(FServerAddress) && !isBlank(FDatabaseName)
        && !isBlank(Username());
}

bool TConnectionConfiguration::IsLocalDatabase() const
{
    return IsLocalComputer(FServerAddress.section(u'\\', 0, 0));
}

bool TConnectionConfiguration::IsKalmoraInstance() const
{
    // The password decides this, not the server address. Settings with an empty password count as
    // well, since Password() fills in the default first.
    return Password() == DeploymentSettings::DefaultInstancePassword();
}

QString TConnectionConfiguration::ClearKalmoraPass(const QString &text)
{
    const QString pass = DeploymentSettings::DefaultInstancePassword();
    QString result = text;
    const qsizetype at = pass.isEmpty() ? -1 : result.indexOf(pass, 0, Qt::CaseSensitive);
    if (at >= 0)
        result.remove(at, pass.size());
    return result;
}

QString TConnectionConfiguration::CodePageError(const QString &fieldCaption, const QString &text)
{
    const QStringList characters = TextCodec::unencodableCharacters(text);
    if (characters.isEmpty())
        return {};
    return QStringLiteral("%1 Türkçe Windows karakter kümesinde (Windows-1254) olmayan karakter içeriyor: %2\r\n"
                          "Bu karakterler bağlantı ayarlarına yazılamaz.")
        .arg(fieldCaption, characters.join(QStringLiteral(" ")));
}

void TConnectionConfiguration::CheckCodePage() const
{
    // The order here decides which field is reported when several have unsuitable characters,
    // since the first error ends the loop.
    const std::pair<QString, QString> fields[] = {
        {QStringLiteral("Veritabanı sunucusu türü"), FProviderName},
        {QStringLiteral("Veritabanı adı"), FDatabaseName},
        {QStringLiteral("Sunucu adresi"), FServerAddress},
        {QStringLiteral("Kullanıcı adı"), Username()},
    };
    for (const auto &[caption, text] : fields) {
        const QString error = CodePageError(caption, text);
        if (!error.isEmpty())
            throw Exception(error);
    }
}

// Server and login stay the same and only the database name changes. The getters are used so that
// the copy carries the effective login.
std::unique_ptr<TConnectionConfiguration> TConnectionConfiguration::MasterCopy() const
{
    // The server's MASTER database is PostgreSQL's maintenance database.
    return std::make_unique<TConnectionConfiguration>(FProviderName, QStringLiteral("postgres"), FServerAddress,
                                                      Username(), Password());
}

bool TConnectionConfiguration::IsLocalComputer(const QString &host)
{
    const QString h = host.trimmed();
    if (h.isEmpty())
        return false;
    if (h.startsWith(u'/'))
        return true; // a Unix socket folder is always on this computer
    if (h.compare(QHostInfo::localHostName(), Qt::CaseInsensitive) == 0)
        return true;
    // Text that is not an IP address gives a null address. Names are not looked up in DNS, so a
    // host name other than this computer's own ends here as not local.
    const QHostAddress address(h);
    if (address.isNull())
        return false;
    if (address == QHostAddress(QHostAddress::LocalHost))
        return true;
    const QList<QHostAddress> own = QNetworkInterface::allAddresses();
    for (const QHostAddress &a : own) {
        if (a.isEqual(address, QHostAddress::TolerantConversion))
            return true;
    }
    return false;
}

TServerEndpoint TConnectionConfiguration::ResolveServer(const QString &serverAddress)
{
    QString address = serverAddress.trimmed();
    TServerEndpoint endpoint;
    const qsizetype comma = address.lastIndexOf(u',');
    if (comma >= 0) {
        bool ok = false;
        const int port = address.mid(comma + 1).trimmed().toInt(&ok);
        // A port that is not a number from 1 to 65535 is ignored and 5432 stays. The text after
        // the comma is cut off in both cases, so it never becomes part of the host or instance.
        if (ok && port > 0 && port < 65536)
            endpoint.Port = port;
        address.truncate(comma);
    }
    const QString host = address.section(u'\\', 0, 0).trimmed();
    const QString instance = address.section(u'\\', 1).trimmed();
    if (instance.compare(kInstanceName, Qt::CaseInsensitive) == 0 && IsLocalComputer(host)
        && !host.startsWith(u'/')) {
        const kalmora::platform::LocalCluster cluster(DeploymentSettings::DataFolder() + u'/' + kInstanceName,
                                                     endpoint.Port);
        endpoint.Host = cluster.socketDir();
    } else {
        endpoint.Host = host;
    }
    return endpoint;
}

// Names are trimmed and lower-cased, so "Database =x" is found under "database". Of pairs with the
// same name the last one wins, and a rest without "=" is ignored.
QMap<QString, QString> TConnectionConfiguration::ParseConnectionString(const QString &connectionString)
{
    QMap<QString, QString> pairs;
    qsizetype i = 0;
    const qsizetype n = connectionString.size();
    while (i < n) {
        const qsizetype eq = connectionString.indexOf(u'=', i);
        if (eq < 0)
            break;
        const QString name = connectionString.mid(i, eq - i).trimmed().toLower();
        i = eq + 1;
        QString value;
        if (i < n && connectionString.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (connectionString.at(i) == u'"') {
                    // A doubled quote stands for one quote and reading goes on; a single one
                    // closes the value. So "x;y""z" gives x;y"z, with the semicolon kept.
                    if (i + 1 < n && connectionString.at(i + 1) == u'"') {
                        value += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += connectionString.at(i++);
            }
            // Anything between the closing quote and the next semicolon is skipped.
            const qsizetype semi = connectionString.indexOf(u';', i);
            i = semi < 0 ? n : semi + 1;
        } else {
            const qsizetype semi = connectionString.indexOf(u';', i);
            value = connectionString.mid(i, (semi < 0 ? n : semi) - i);
            i = semi < 0 ? n : semi + 1;
        }
        if (!name.isEmpty())
            pairs.insert(name, value);
    }
    return pairs;
}

std::unique_ptr<TConnectionConfiguration> TConnectionConfiguration::FromFileText(const QByteArray &text,
                                                                                 const MachineProtection &protection)
{
    QString joined = TextCodec::fromWindows1254(text);
    // Line breaks go before parsing, because JSON does not allow them inside a string; a value
    // broken over two lines is joined again.
    joined.remove(u'\r');
    joined.remove(u'\n');
    auto config = std::make_unique<TConnectionConfiguration>();
    // A blank file is not an error: it gives empty settings, which IsValid() then refuses.
    if (joined.trimmed().isEmpty())
        return config;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(joined.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw Exception(kConfigurationError);
    const QJsonObject o = doc.object();
    // A missing key, or a value that is not a string, reads as empty text and raises nothing.
    config->FProviderName = o.value(QStringLiteral("ProviderName")).toString();
    config->FDatabaseName = o.value(QStringLiteral("DatabaseName")).toString();
    config->FServerAddress = o.value(QStringLiteral("ServerAddress")).toString();
    config->FUsername = o.value(QStringLiteral("Username")).toString();
    const QString stored = o.value(QStringLiteral("Password")).toString();
    // A plain value comes from a file of an earlier set-up; the next save protects it.
    config->FPassword = protection.Unprotect(stored).value_or(stored);
    return config;
}

QByteArray TConnectionConfiguration::ToFileText(const MachineProtection &protection) const
{
    CheckCodePage();
    const QString password = Password();
    // The default password is written as an empty string, so it does not appear in the file;
    // Password() supplies it again after loading.
    const QString stored = password == DeploymentSettings::DefaultInstancePassword() ? QString()
                                                                                     : protection.Protect(password);
    const QString text = QStringLiteral("{\"ProviderName\":%1,\"DatabaseName\":%2,\"ServerAddress\":%3,"
                                        "\"Username\":%4,\"Password\":%5}\n")
                             .arg(Tools::JsonString(FProviderName), Tools::JsonString(FDatabaseName), Tools::JsonString(FServerAddress),
                                  Tools::JsonString(Username()), Tools::JsonString(stored));
    return TextCodec::toWindows1254(text);
}

std::unique_ptr<TConnectionConfiguration> TConnectionConfiguration::LoadFromFile(const QString &fileName,
                                                                                 const MachineProtection &protection)
{
    if (!QFileInfo::exists(fileName))
        return nullptr;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(kConfigurationError);
    const QByteArray text = file.readAll();
    // readAll() returns what it got even after a read error, so the error is asked for separately;
    // otherwise half a file would be parsed.
    if (file.error() != QFileDevice::NoError)
        throw Exception(kConfigurationError);
    return FromFileText(text, protection);
}

void TConnectionConfiguration::SaveToFile(const QString &fileName, const MachineProtection &protection) const
{
    // The text is built before the file is opened, so a code page error leaves the disk untouched.
    const QByteArray text = ToFileText(protection);
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the old one only in commit(), so after a
    // failed or short write the previous settings are still there.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw Exception(QStringLiteral("Bağlantı ayarları dosyası yazılamadı: %1\r\n%2")
                            .arg(QDir::toNativeSeparators(fileName), file.errorString()));
}
