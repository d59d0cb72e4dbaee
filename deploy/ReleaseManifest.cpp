/*
 * Turns the bytes of a release description into a checked TReleaseManifest and tests the
 * publisher's signature over those bytes. RequireSignature has to come before Parse, because Parse
 * checks only form and knows nothing of who wrote the data. Each refusal is an EDeployError, so a
 * caller that receives a manifest holds one whose versions, names and digests passed their tests.
 * The version and name tests are also free functions, so other deployment code can apply the same
 * rules. Nothing here touches the disk.
 */
#include "deploy/ReleaseManifest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <openssl/evp.h>

#include <memory>

namespace Deploy {

const QString TReleaseManifest::ManifestFileName = QStringLiteral("release.json");
const QString TReleaseManifest::SignatureFileName = QStringLiteral("release.json.sig");

namespace {

constexpr int kEd25519KeySize = 32;
constexpr int kEd25519SignatureSize = 64;

// Raw bytes of a value given as raw bytes or as their base64 text.
QByteArray rawOrBase64(const QByteArray &aValue, int aSize)
{
    if (aValue.size() == aSize)
        return aValue;
    const auto decoded = QByteArray::fromBase64Encoding(aValue.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

bool isHexDigest(const QString &aText, int aLength)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]+$"));
    return aText.size() == aLength && hex.match(aText).hasMatch();
}

// Never returns, so checks in Parse and digestField need no return after it.
[[noreturn]] void refuse(const QString &aWhy)
{
    throw EDeployError(QStringLiteral("Sürüm bilgisi okunamadı: %1").arg(aWhy));
}

// An optional digest may be absent, which gives an empty array, but one that is present must be
// well formed: even a JSON null is refused. Lower case is stored so that digests can be compared
// byte for byte.
QByteArray digestField(const QJsonObject &aObject, const QString &aKey, int aLength, bool aRequired)
{
    const QJsonValue v = aObject.value(aKey);
    if (v.isUndefined() && !aRequired)
        return {};
    if (!v.isString() || !isHexDigest(v.toString(), aLength))
        refuse(QStringLiteral("\"%1\" alanı geçerli bir özet değil.").arg(aKey));
    return v.toString().toLatin1().toLower();
}

} // namespace

// Six digits at most per number keep each one, up to 999999, within an int for CompareVersions.
bool IsVersion(const QString &aText)
{
    static const QRegularExpression version(QStringLiteral("^[0-9]{1,6}(\\.[0-9]{1,6}){0,3}$"));
    return version.match(aText).hasMatch();
}

int CompareVersions(const QString &aLeft, const QString &aRight)
{
    // Parts compare as numbers, not text: "1.10" is newer than "1.9" because 10 > 9. A part beyond
    // the end reads as an empty string and so as 0, which makes "1.2" equal to "1.2.0".
    const QStringList l = aLeft.split(u'.'), r = aRight.split(u'.');
    for (int i = 0; i < 4; ++i) {
        const int a = l.value(i).toInt(), b = r.value(i).toInt();
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

bool IsSafeRelativeName(const QString &aName)
{
    if (aName.isEmpty() || aName.startsWith(u'/') || aName.contains(u'\\'))
        return false;
    for (const QChar c : aName) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    // The split keeps empty parts, so "a//b" and "a/" are refused along with "a/../b".
    for (const QString &part : aName.split(u'/')) {
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    }
    return true;
}

bool VerifySignature(const QByteArray &aData, const QByteArray &aSignature, const QByteArray &aPublisherKey)
{
    const QByteArray key = rawOrBase64(aPublisherKey, kEd25519KeySize);
    const QByteArray signature = rawOrBase64(aSignature, kEd25519SignatureSize);
    if (key.size() != kEd25519KeySize || signature.size() != kEd25519SignatureSize)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                                    size_t(key.size())),
        &EVP_PKEY_free);
    if (!pkey)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 does its own hashing, so no digest is named and the whole message goes through one
    // EVP_DigestVerify call.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    // Only 1 means a valid signature; a mismatch gives 0 and other errors may give a negative
    // value, which would count as true in a plain test.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(aData.constData()),
                            size_t(aData.size()))
        == 1;
}

void RequireSignature(const QByteArray &aData, const QByteArray &aSignature, const QByteArray &aPublisherKey)
{
    // The key is tested on its own first, so that a missing or malformed setting is reported as
    // such and not as a forged release.
    if (rawOrBase64(aPublisherKey, kEd25519KeySize).size() != kEd25519KeySize)
        throw EDeployError(QStringLiteral("Dağıtım ayarlarında güncellemelerin imza anahtarı (ReleasePublicKey) yok ya da "
                                          "geçersiz; güncelleme yapılmadı."));
    if (!VerifySignature(aData, aSignature, aPublisherKey))
        throw EDeployError(QStringLiteral("Sürüm bilgisinin imzası geçersiz; güncelleme yapılmadı."));
}

TReleaseManifest TReleaseManifest::Parse(const QByteArray &aJson)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(aJson, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        refuse(QStringLiteral("JSON nesnesi değil."));
    const QJsonObject root = doc.object();
    static const QStringList known = {QStringLiteral("version"), QStringLiteral("minimumVersion"),
                                      QStringLiteral("archive"), QStringLiteral("archiveSha256"),
                                      QStringLiteral("archiveMd5"), QStringLiteral("files")};
    // An unknown field stops the update instead of being skipped, so a manifest with a new field
    // is refused by programs that don't know it.
    for (const QString &key : root.keys()) {
        if (!known.contains(key))
            refuse(QStringLiteral("bilinmeyen alan \"%1\".").arg(key));
    }
    TReleaseManifest m;
    // A missing field or one that is not a string becomes an empty string here, which IsVersion
    // then refuses.
    m.Version = root.value(QStringLiteral("version")).toString();
    m.MinimumVersion = root.value(QStringLiteral("minimumVersion")).toString();
    if (!IsVersion(m.Version))
        refuse(QStringLiteral("sürüm numarası geçersiz."));
    if (!IsVersion(m.MinimumVersion))
        refuse(QStringLiteral("en düşük sürüm numarası geçersiz."));
    m.ArchiveName = root.value(QStringLiteral("archive")).toString();
    // The archive must be a plain name without folders, and may not share a name with the manifest
    // or its signature.
    if (!IsSafeRelativeName(m.ArchiveName) || m.ArchiveName.contains(u'/')
        || m.ArchiveName == ManifestFileName || m.ArchiveName == SignatureFileName)
        refuse(QStringLiteral("arşiv adı geçersiz."));
    // SHA-256 is 64 hexadecimal digits and is required; MD5 is 32 and may be left out.
    m.ArchiveSha256 = digestField(root, QStringLiteral("archiveSha256"), 64, true);
    m.ArchiveMd5 = digestField(root, QStringLiteral("archiveMd5"), 32, false);
    const QJsonValue files = root.value(QStringLiteral("files"));
    if (!files.isObject() || files.toObject().isEmpty())
        refuse(QStringLiteral("dosya listesi yok."));
    const QJsonObject list = files.toObject();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!IsSafeRelativeName(it.key()))
            refuse(QStringLiteral("güvensiz dosya adı \"%1\".").arg(it.key()));
        m.Files.insert(it.key(), digestField(list, it.key(), 64, true));
    }
    return m;
}

} // namespace Deploy
