#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <memory>

class MachineProtection;

// Where a PostgreSQL client connects for a server address of the settings.
struct TServerEndpoint {
    QString Host; // host name, address, or the socket folder of a local cluster
    int Port = 5432;
};

// The database connection settings, kept in "kalmora.json" of the settings folder.
class TConnectionConfiguration {
public:
    TConnectionConfiguration() = default;
    TConnectionConfiguration(const QString &providerName, const QString &databaseName,
                             const QString &serverAddress, const QString &username,
                             const QString &password);

    const QString &ProviderName() const { return FProviderName; }
    void SetProviderName(const QString &v) { FProviderName = v; }
    const QString &DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString &v) { FDatabaseName = v; }
    const QString &ServerAddress() const { return FServerAddress; }
    void SetServerAddress(const QString &v) { FServerAddress = v; }
    // An empty user name or password reads as its default and keeps it, so a
    // later save writes it.
    const QString &Username() const;
    void SetUsername(const QString &v) { FUsername = v; }
    const QString &Password() const;
    void SetPassword(const QString &v) { FPassword = v; }

    // "Provider Name=…;Data Source=…;Database =…;User ID=…;Password=…;"
    QString GetConnectionString() const;
    bool IsValid() const;
    bool IsLocalDatabase() const;
    bool IsKalmoraInstance() const;
    static QString ClearKalmoraPass(const QString &text);

    // The settings file is kept in the Windows Turkish code page, where any
    // other character would come back as '?': the message naming the field
    // and its characters, empty when the text fits.
    static QString CodePageError(const QString &fieldCaption, const QString &text);
    // Raises Exception with the first field's CodePageError.
    void CheckCodePage() const;

    // The same settings on the server's maintenance database.
    std::unique_ptr<TConnectionConfiguration> MasterCopy() const;

    // The PostgreSQL end point of a server address "host[\instance][,port]":
    // this computer's "KALMORA" instance is the local cluster in the data
    // folder, reached over its socket; any other host is used as it is.
    static TServerEndpoint ResolveServer(const QString &serverAddress);
    // Pairs of a connect string by name (case-free); values may be quoted.
    static QMap<QString, QString> ParseConnectionString(const QString &connectionString);
    // Whether a host names this computer: its name, one of its addresses,
    // 127.0.0.1, or a local socket folder.
    static bool IsLocalComputer(const QString &host);

    // The file format. Reading raises Exception "Bağlantı Ayarları Hatalı!"
    // on text that is not one JSON object; writing protects the password.
    static std::unique_ptr<TConnectionConfiguration> FromFileText(const QByteArray &text,
                                                                   const MachineProtection &protection);
    QByteArray ToFileText(const MachineProtection &protection) const;
    // nullptr when the file does not exist; Exception when it cannot be read.
    static std::unique_ptr<TConnectionConfiguration> LoadFromFile(const QString &fileName,
                                                                   const MachineProtection &protection);
    // Replaces the file; Exception with the file error when it cannot be
    // written, or CheckCodePage's when a text does not fit the code page.
    void SaveToFile(const QString &fileName, const MachineProtection &protection) const;

private:
    QString FProviderName;
    QString FDatabaseName;
    QString FServerAddress;
    mutable QString FUsername;
    mutable QString FPassword;
};
