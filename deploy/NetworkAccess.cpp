/*
 * Opens a PostgreSQL cluster to one private IPv4 subnet by rewriting a marked block in its access
 * file. WriteSubnetAccess has SubnetError vet the text before it touches the file, cuts the
 * earlier block, appends the new one and swaps the file in whole. Lines outside the block stay as
 * they were.
 */
#include "deploy/NetworkAccess.h"

#include <QFile>
#include <QHostAddress>
#include <QSaveFile>

namespace Deploy {

namespace {
// WriteSubnetAccess finds its block by these exact bytes, so a changed marker would leave an
// earlier block in place beside the new one.
const QByteArray kBegin = "# kalmora: yerel ağ başı\n";
const QByteArray kEnd = "# kalmora: yerel ağ sonu\n";

// Wholly inside 10.0.0.0/8, 172.16.0.0/12 or 192.168.0.0/16.
bool isPrivateNetwork(quint32 aAddress, int aPrefix)
{
    return ((aAddress >> 24) == 10 && aPrefix >= 8) || ((aAddress >> 20) == 0xAC1 && aPrefix >= 12)
        || ((aAddress >> 16) == 0xC0A8 && aPrefix >= 16);
}
} // namespace

QString SubnetError(const QString &aSubnet)
{
    const auto subnet = QHostAddress::parseSubnet(aSubnet);
    if (subnet.first.isNull() || subnet.first.protocol() != QAbstractSocket::IPv4Protocol || !aSubnet.contains(u'/'))
        return QStringLiteral("\"%1\" geçerli bir IPv4 ağı değil (örnek 192.168.1.0/24).").arg(aSubnet);
    if (subnet.second < 8)
        return QStringLiteral("\"%1\" çok geniş bir ağ; veritabanı bütün adreslere açılmaz.").arg(aSubnet);
    if (!isPrivateNetwork(subnet.first.toIPv4Address(), subnet.second))
        return QStringLiteral("\"%1\" yerel (özel) bir ağ değil; veritabanı internete açılmaz.").arg(aSubnet);
    return {};
}

void WriteSubnetAccess(const QString &aHbaFile, const QString &aSubnet)
{
    if (!aSubnet.isEmpty()) {
        const QString error = SubnetError(aSubnet);
        if (!error.isEmpty())
            throw EDeployError(error);
    }
    QFile in(aHbaFile);
    if (!in.open(QIODevice::ReadOnly))
        throw EDeployError(QStringLiteral("Veritabanı erişim dosyası okunamadı: %1").arg(aHbaFile));
    QByteArray text = in.readAll();
    in.close();
    const qsizetype begin = text.indexOf(kBegin);
    if (begin >= 0) {
        const qsizetype end = text.indexOf(kEnd, begin);
        // Without an end marker the cut runs to the end of the file.
        text.remove(begin, end < 0 ? text.size() - begin : end + kEnd.size() - begin);
    }
    if (!aSubnet.isEmpty()) {
        const auto subnet = QHostAddress::parseSubnet(aSubnet);
        const QString network = QStringLiteral("%1/%2").arg(subnet.first.toString()).arg(subnet.second);
        // Otherwise the start marker would join an unfinished last line.
        if (!text.endsWith('\n') && !text.isEmpty())
            text += '\n';
        text += kBegin + "host all all " + network.toLatin1() + " scram-sha-256\n" + kEnd;
    }
    QSaveFile out(aHbaFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        throw EDeployError(QStringLiteral("Veritabanı erişim dosyası yazılamadı: %1").arg(aHbaFile));
    QFile::setPermissions(aHbaFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace Deploy
