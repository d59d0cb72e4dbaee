/*
 * Looks up named files with a fixed precedence: an item added at run time, held compressed in a
 * hash, hides a Qt resource of the same name under the store's path. SaveToFile relies on Content
 * to tell whether an item exists, while FileName asks Contains; both look in the hash before the
 * resources.
 */
#include "db/StoredFiles.h"

#include <QFile>
#include <QSaveFile>

namespace {

// The files the general items were made from, where the name differs.
const QHash<QString, QString> &genelDosyaAdlari()
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("UlkeSehirIlceSemtMahalle"), QStringLiteral("UlkeSehirIlceSemtMahalle.txt")},
        {QStringLiteral("TeshisKodlari"), QStringLiteral("TeshisKodlari.csv")},
        {QStringLiteral("eArsiv.xslt"), QStringLiteral("eArsivQRCode.xslt")},
        {QStringLiteral("eFatura.xslt"), QStringLiteral("eFaturaQRCode.xslt")},
        {QStringLiteral("GibEFatura.xslt"), QStringLiteral("GibEFaturaDefault.xslt")},
    };
    return names;
}

} // namespace

TStoredFiles::TStoredFiles(const QString &aStoreName) : FStoreName(aStoreName) {}

QString TStoredFiles::ResourcePath(const QString &aName) const
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the store name is not
    // replaced in turn.
    return QStringLiteral(":/db/stored/%1/%2").arg(FStoreName, aName);
}

void TStoredFiles::AddItem(const QString &aName, const QString &aFileName, const QByteArray &aContent)
{
    FItems.insert(aName, Item{aFileName, qCompress(aContent)});
}

bool TStoredFiles::Contains(const QString &aName) const
{
    // The empty name is ruled out first, because its resource path would be the store's own
    // folder.
    return !aName.isEmpty() && (FItems.contains(aName) || QFile::exists(ResourcePath(aName)));
}

std::optional<QByteArray> TStoredFiles::Content(const QString &aName) const
{
    if (aName.isEmpty())
        return std::nullopt;
    if (const auto it = FItems.constFind(aName); it != FItems.constEnd())
        return qUncompress(it->Compressed);
    QFile f(ResourcePath(aName));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

QString TStoredFiles::FileName(const QString &aName) const
{
    if (const auto it = FItems.constFind(aName); it != FItems.constEnd())
        return it->FileName;
    if (!Contains(aName))
        return QString();
    // In this store "TeshisKodlari" gives "TeshisKodlari.csv"; a name outside the table gives
    // itself.
    return FStoreName == QLatin1String("mxsGenel") ? genelDosyaAdlari().value(aName, aName) : aName;
}

bool TStoredFiles::SaveToFile(const QString &aName, const QString &aPath) const
{
    const std::optional<QByteArray> content = Content(aName);
    if (!content)
        return false;
    // QSaveFile replaces aPath only in commit(), so a failed or short write leaves an existing
    // file as it was.
    QSaveFile f(aPath);
    return f.open(QIODevice::WriteOnly) && f.write(*content) == content->size() && f.commit();
}
