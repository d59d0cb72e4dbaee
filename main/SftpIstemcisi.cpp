/*
 * Opens an SSH session with an SFTP session on top and sends local files through it in blocks of
 * 32 KiB. Gonder calls Baglan at the first file and keeps the result in FOturum, so later files
 * use the same session. Baglan sets options, connects, checks the host key, logs in and starts
 * SFTP in that order. FOturum is filled only at the very end, so a throw on the way frees the
 * half-built session and the next call begins anew.
 */
#include "main/SftpIstemcisi.h"

#include "common/ApplicationExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <libssh/libssh.h>
#include <libssh/sftp.h>

// Releases the SFTP session before the SSH session it runs on. The null checks let it be destroyed
// at any stage of Baglan.
struct TSftpIstemcisi::Oturum {
    ssh_session Ssh = nullptr;
    sftp_session Sftp = nullptr;
    ~Oturum()
    {
        if (Sftp)
            sftp_free(Sftp);
        if (Ssh) {
            ssh_disconnect(Ssh);
            ssh_free(Ssh);
        }
    }
};

namespace {

QString sunucuAdi(const TSftpAyarlari &a) { return QStringLiteral("%1:%2").arg(a.Sunucu).arg(a.Port); }

// The text belongs to the session, so it is copied into a QString before a throw frees that
// session.
QString sshHatasi(ssh_session aSsh) { return QString::fromUtf8(ssh_get_error(aSsh)); }

} // namespace

TSftpIstemcisi::TSftpIstemcisi(TSftpAyarlari aAyarlar) : FAyarlar(std::move(aAyarlar)) {}

// Defined here, where Oturum is a complete type, as the unique_ptr needs for deleting it.
TSftpIstemcisi::~TSftpIstemcisi() = default;

void TSftpIstemcisi::Baglan()
{
    if (FAyarlar.Sunucu.isEmpty() || FAyarlar.Kullanici.isEmpty())
        throw Exception(QStringLiteral("IMS SFTP sunucusu ya da kullanıcı adı ayarlanmamış."));
    if (FAyarlar.HostKeyDosyasi.isEmpty())
        throw Exception(QStringLiteral("IMS SFTP sunucu anahtarı dosyası belirtilmemiş."));
    auto o = std::make_unique<Oturum>();
    o->Ssh = ssh_new();
    if (!o->Ssh)
        throw Exception(QStringLiteral("SSH oturumu açılamadı."));
    const QByteArray host = FAyarlar.Sunucu.toUtf8();
    const QByteArray user = FAyarlar.Kullanici.toUtf8();
    const QByteArray known = QFile::encodeName(FAyarlar.HostKeyDosyasi);
    // ssh_options_set takes untyped pointers and reads an unsigned int for the port and a long for
    // the time-out, so both are copied into variables of exactly those types.
    const unsigned int port = FAyarlar.Port;
    // Zero or a negative setting becomes 30 seconds.
    const long timeout = FAyarlar.ZamanAsimiSn > 0 ? FAyarlar.ZamanAsimiSn : 30;
    // Only our own known-hosts file counts: the system's files and the
    // user's ~/.ssh are neither read nor written.
    const QByteArray yok = QByteArray("/dev/null");
    const int noConfig = 0;
    ssh_options_set(o->Ssh, SSH_OPTIONS_HOST, host.constData());
    ssh_options_set(o->Ssh, SSH_OPTIONS_PORT, &port);
    ssh_options_set(o->Ssh, SSH_OPTIONS_USER, user.constData());
    ssh_options_set(o->Ssh, SSH_OPTIONS_TIMEOUT, &timeout);
    ssh_options_set(o->Ssh, SSH_OPTIONS_KNOWNHOSTS, known.constData());
    ssh_options_set(o->Ssh, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, yok.constData());
    ssh_options_set(o->Ssh, SSH_OPTIONS_PROCESS_CONFIG, &noConfig);
    ssh_options_set(o->Ssh, SSH_OPTIONS_HOSTKEYS,
                    "rsa-sha2-512,rsa-sha2-256,ssh-rsa,ecdsa-sha2-nistp256,ecdsa-sha2-nistp384,"
                    "ecdsa-sha2-nistp521,ssh-ed25519");
    if (ssh_connect(o->Ssh) != SSH_OK)
        throw Exception(QStringLiteral("IMS SFTP sunucusuna (%1) bağlanılamadı: %2")
                            .arg(sunucuAdi(FAyarlar), sshHatasi(o->Ssh)));

    switch (ssh_session_is_known_server(o->Ssh)) {
    case SSH_KNOWN_HOSTS_OK:
        break;
    // UNKNOWN means the file has no entry for this host, NOT_FOUND that there is no file yet;
    // hence the folder is created first.
    case SSH_KNOWN_HOSTS_UNKNOWN:
    case SSH_KNOWN_HOSTS_NOT_FOUND: {
        // First contact: the key is trusted and kept for the next time.
        QDir().mkpath(QFileInfo(FAyarlar.HostKeyDosyasi).absolutePath());
        if (ssh_session_update_known_hosts(o->Ssh) != SSH_OK)
            throw Exception(QStringLiteral("IMS SFTP sunucu anahtarı kaydedilemedi (%1): %2")
                                .arg(FAyarlar.HostKeyDosyasi, sshHatasi(o->Ssh)));
        break;
    }
    // CHANGED is a different key than the recorded one, OTHER a recorded key of another type. Both
    // end here, before the login below.
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER:
        throw Exception(QStringLiteral("IMS SFTP sunucusunun (%1) kimlik anahtarı değişmiş! Güvenlik nedeniyle "
                                       "bağlantı kurulmadı. Anahtar değişikliği sunucu yöneticisi tarafından "
                                       "doğrulanmadan dosya gönderilmeyecektir.")
                            .arg(sunucuAdi(FAyarlar)));
    default:
        throw Exception(QStringLiteral("IMS SFTP sunucu anahtarı denetlenemedi (%1): %2")
                            .arg(sunucuAdi(FAyarlar), sshHatasi(o->Ssh)));
    }

    int auth = SSH_AUTH_DENIED;
    // A password wins over a key file when both are set. With neither, auth keeps its starting
    // value and the login fails below.
    if (!FAyarlar.Sifre.isEmpty()) {
        auth = ssh_userauth_password(o->Ssh, nullptr, FAyarlar.Sifre.toUtf8().constData());
    } else if (!FAyarlar.AnahtarDosyasi.isEmpty()) {
        ssh_key key = nullptr;
        if (ssh_pki_import_privkey_file(QFile::encodeName(FAyarlar.AnahtarDosyasi).constData(), nullptr, nullptr,
                                        nullptr, &key) != SSH_OK)
            throw Exception(QStringLiteral("IMS SFTP anahtar dosyası okunamadı: %1").arg(FAyarlar.AnahtarDosyasi));
        auth = ssh_userauth_publickey(o->Ssh, nullptr, key);
        // Freed before the result is looked at, so the throw below does not leak the key.
        ssh_key_free(key);
    }
    // A partial success, where the server wants a further method, counts as a failure too.
    if (auth != SSH_AUTH_SUCCESS)
        throw Exception(QStringLiteral("IMS SFTP sunucusunda (%1) kullanıcı doğrulanamadı.").arg(sunucuAdi(FAyarlar)));

    o->Sftp = sftp_new(o->Ssh);
    if (!o->Sftp || sftp_init(o->Sftp) != SSH_OK)
        throw Exception(QStringLiteral("IMS SFTP oturumu açılamadı: %1").arg(sshHatasi(o->Ssh)));
    FOturum = std::move(o);
}

void TSftpIstemcisi::Gonder(const QString &aYerelDosya, const QString &aUzakYol)
{
    // The local file is opened first, so an unreadable one fails without any connection being
    // made.
    QFile yerel(aYerelDosya);
    if (!yerel.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("%1 dosyası okunamadı.").arg(aYerelDosya));
    if (!FOturum)
        Baglan();
    const QByteArray uzak = aUzakYol.toUtf8();
    // O_TRUNC empties an existing remote file at once; its old content is gone even if the
    // transfer then fails.
    sftp_file f = sftp_open(FOturum->Sftp, uzak.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!f)
        throw Exception(QStringLiteral("%1 sunucuda açılamadı: %2").arg(aUzakYol, sshHatasi(FOturum->Ssh)));
    bool tamam = true;
    while (tamam && !yerel.atEnd()) {
        const QByteArray parca = yerel.read(32 * 1024);
        // An empty block before the end of the file is a read error, not the end.
        tamam = !parca.isEmpty() || yerel.atEnd();
        // sftp_write may take less than offered: of 32768 bytes it may write 20000, and the next
        // round sends the other 12768. A result of 0 counts as failure, or the loop would never
        // end.
        for (qsizetype yazilan = 0; tamam && yazilan < parca.size();) {
            const ssize_t n = sftp_write(f, parca.constData() + yazilan, size_t(parca.size() - yazilan));
            tamam = n > 0;
            yazilan += tamam ? n : 0;
        }
    }
    // Read before the close and the unlink, which can replace the session's error text.
    const QString hata = sshHatasi(FOturum->Ssh);
    // The close stands first in the condition so that it runs after a failed write as well. A
    // failing close also makes the upload a failure.
    tamam = sftp_close(f) == SSH_OK && tamam;
    if (!tamam) {
        sftp_unlink(FOturum->Sftp, uzak.constData());
        throw Exception(QStringLiteral("%1 sunucuya yazılamadı: %2").arg(QFileInfo(aYerelDosya).fileName(), hata));
    }
}
