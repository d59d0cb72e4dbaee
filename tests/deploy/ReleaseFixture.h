/*
 * Builds a complete signed release in a folder. A release's entries are first written as a ZIP
 * file and read back. The digests of those bytes, together with the digests of the entries, go
 * into a JSON manifest, and the key then signs the manifest's bytes. The signature thus covers the
 * archive only through the digests in the manifest, which is why the order is archive, manifest,
 * signature.
 */
#pragma once

// Releases the way a publisher makes them, for the updater's tests: an
// Ed25519 key pair of the test's own, ZIP archives (with Unix modes, links
// and hostile names when asked), signed manifests, an upgrade folder.

#include "deploy/ReleaseManifest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <openssl/evp.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace kalmora::test {

struct TestKey {
    QByteArray publicKey; // base64 of the raw 32 bytes
    // Copies of a TestKey share this one key, which is freed with the last of them.
    std::shared_ptr<EVP_PKEY> key;

    static TestKey make()
    {
        TestKey k;
        EVP_PKEY *raw = nullptr;
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                        &EVP_PKEY_CTX_free);
        EVP_PKEY_keygen_init(ctx.get());
        EVP_PKEY_keygen(ctx.get(), &raw);
        // The deleter must be given here, since an EVP_PKEY has to be released by OpenSSL and not
        // by delete.
        k.key.reset(raw, &EVP_PKEY_free);
        unsigned char pub[32];
        size_t len = sizeof pub;
        EVP_PKEY_get_raw_public_key(raw, pub, &len);
        k.publicKey = QByteArray(reinterpret_cast<const char *>(pub), int(len)).toBase64();
        return k;
    }
    QByteArray sign(const QByteArray &data) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        // The digest argument stays null because Ed25519 hashes internally and takes the whole
        // message in one EVP_DigestSign call.
        EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get());
        unsigned char sig[64];
        size_t len = sizeof sig;
        EVP_DigestSign(ctx.get(), sig, &len, reinterpret_cast<const unsigned char *>(data.constData()),
                       size_t(data.size()));
        // The 64 signature bytes become 88 base64 characters.
        return QByteArray(reinterpret_cast<const char *>(sig), int(len)).toBase64();
    }
};

struct ArchiveEntry {
    QByteArray name;
    QByteArray data;
    unsigned mode = 0100644; // S_IFLNK | 0777 for a link (data: its target)
};

inline QByteArray sha256(const QByteArray &data) { return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex(); }

inline QByteArray zipBytes(const QString &path, const QList<ArchiveEntry> &entries)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const ArchiveEntry &e : entries) {
        // The extra byte keeps the request above zero for an entry without data, such as "lib/";
        // it is not part of the entry.
        auto *copy = static_cast<char *>(std::malloc(size_t(e.data.size()) + 1));
        std::memcpy(copy, e.data.constData(), size_t(e.data.size()));
        // The final 1 hands the buffer to libzip, which reads it only in zip_close and then frees
        // it, so it must not be freed here. With ZIP_FL_OVERWRITE a repeated name replaces the
        // earlier entry.
        const zip_int64_t i = zip_file_add(z, e.name.constData(), zip_source_buffer(z, copy, zip_uint64_t(e.data.size()), 1),
                                           ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        // Unix modes sit in the upper 16 bits of the attributes: 0100644 is 0x81A4 and is stored
        // as 0x81A40000.
        zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(e.mode) << 16);
    }
    // The archive reaches the disk only here, so the file can be read back only afterwards.
    zip_close(z);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// One release: its files, its archive and manifest as the publisher signs them.
struct TestRelease {
    QString version;
    QString minimumVersion = QStringLiteral("0.1");
    QList<ArchiveEntry> entries;          // the archive's entries
    QMap<QString, QByteArray> manifestFiles; // name → digest; filled from entries unless set
    QJsonObject extraFields;

    static TestRelease standard(const QString &version)
    {
        TestRelease r;
        r.version = version;
        // The contents carry the version, so two standard releases differ in their digests as well
        // as in their names.
        r.entries = {{"Kalmora", "program " + version.toLatin1(), 0100755},
                     {"kalmora-updater", "updater " + version.toLatin1(), 0100755},
                     {"lib/", {}, 040755},
                     {"lib/libkalmora_common.so", "library " + version.toLatin1(), 0100644}};
        return r;
    }
    QString archiveName() const { return QStringLiteral("kalmora-%1.zip").arg(version); }

    // Writes manifest, signature and archive into folder; returns the manifest text.
    QByteArray writeTo(const QString &folder, const TestKey &key) const
    {
        // The folder must already exist, as opening a file for writing does not create it.
        const QByteArray archive = zipBytes(folder + u'/' + archiveName(), entries);
        QJsonObject files;
        // A preset list replaces the computed one entirely; the two are not merged.
        if (manifestFiles.isEmpty()) {
            for (const ArchiveEntry &e : entries) {
                // Directories get no digest, so the four standard entries give three files. A link
                // is listed with the digest of its target text.
                if (!e.name.endsWith('/'))
                    files.insert(QString::fromUtf8(e.name), QString::fromLatin1(sha256(e.data)));
            }
        } else {
            for (auto it = manifestFiles.begin(); it != manifestFiles.end(); ++it)
                files.insert(it.key(), QString::fromLatin1(it.value()));
        }
        QJsonObject m{{"version", version},
                      {"minimumVersion", minimumVersion},
                      {"archive", archiveName()},
                      {"archiveSha256", QString::fromLatin1(sha256(archive))},
                      {"archiveMd5", QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Md5).toHex())},
                      {"files", files}};
        // Inserted last, so an extra field named "version" or "files" replaces the regular value,
        // and the signature still matches.
        for (auto it = extraFields.begin(); it != extraFields.end(); ++it)
            m.insert(it.key(), it.value());
        const QByteArray json = QJsonDocument(m).toJson();
        QFile mf(folder + u'/' + Deploy::TReleaseManifest::ManifestFileName);
        mf.open(QIODevice::WriteOnly);
        mf.write(json);
        QFile sf(folder + u'/' + Deploy::TReleaseManifest::SignatureFileName);
        sf.open(QIODevice::WriteOnly);
        // Signs the very bytes written to the manifest; serialising again with other formatting
        // would break the match.
        sf.write(key.sign(json));
        return json;
    }
};

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace kalmora::test
