// Stands in for the cash register's service program in tests. Started in
// the cash-register folder without arguments, it reads "okc-standin.ini"
// there (section "Ayar"), again before every answer:
//   Klasor          the exchange folder
//   Hazirlik        "done" (default), "fail" or "none": the readiness file it writes
//   HazirlikGecikme milliseconds before that
//   Departmanlar    "1;Genel;8|2;İlaç;10,5": departmanlar.xml (none when empty)
//   Cevap           "done" (default), "fail", "both" or "none" for each request
//   Gecikme         milliseconds before an answer
//   FailMetni       the text of a ".fail"
//   FailBoyu        bytes of a ".fail": its text repeated to that size
//   Parcali         "1": an answer is written in place in two halves, the
//                   second once a file "devam" appears in its folder (it
//                   removes it then), as a program writing slowly would
// Each request it reads is copied into "<Klasor>okunan/" and its name
// appended to "<Klasor>okunan.log". It ends when a file "kapat" appears in
// its folder or after a minute without work. A ".done" holds the moment it
// was written (milliseconds since the epoch).

#include <QCoreApplication>

#include <cstdio>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QThread>

namespace {

QString ayar(const char *aAd, const QString &aVarsayilan = {})
{
    QSettings s(QDir::currentPath() + QStringLiteral("/okc-standin.ini"), QSettings::IniFormat);
    return s.value(QStringLiteral("Ayar/") + QString::fromLatin1(aAd), aVarsayilan).toString();
}

void yaz(const QString &aDosya, const QByteArray &aIcerik)
{
    QFile f(aDosya + QStringLiteral(".yaziliyor"));
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(aIcerik);
    f.close();
    QFile::remove(aDosya);
    QFile::rename(aDosya + QStringLiteral(".yaziliyor"), aDosya);
}

// The answer written in place, its second half after the test's "devam".
void parcaliYaz(const QString &aDosya, const QByteArray &aIcerik)
{
    QFile f(aDosya);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(aIcerik.left(aIcerik.size() / 2));
    f.flush();
    const QString devam = QDir::currentPath() + QStringLiteral("/devam");
    const QString kapat = QDir::currentPath() + QStringLiteral("/kapat");
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(devam) && !QFile::exists(kapat) && t.elapsed() < 60000)
        QThread::msleep(5);
    QFile::remove(devam);
    f.write(aIcerik.mid(aIcerik.size() / 2));
    f.close();
}

QString klasor()
{
    QString k = ayar("Klasor");
    if (!k.endsWith(u'/'))
        k += u'/';
    return k;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Started by a test program, it holds none of its output pipes.
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    const QString k = klasor();
    QDir().mkpath(k + QStringLiteral("okunan"));
    QThread::msleep(ayar("HazirlikGecikme", QStringLiteral("0")).toInt());
    const QString departmanlar = ayar("Departmanlar");
    if (!departmanlar.isEmpty()) {
        QByteArray xml("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Departmanlar>\n");
        for (const QString &d : departmanlar.split(u'|')) {
            const QStringList p = d.split(u';');
            xml += "  <Departman><Indx>" + p.value(0).toUtf8() + "</Indx><Adi>" + p.value(1).toUtf8()
                + "</Adi><KdvOrani>" + p.value(2).toUtf8() + "</KdvOrani></Departman>\n";
        }
        xml += "</Departmanlar>\n";
        yaz(k + QStringLiteral("departmanlar.xml"), xml);
    }
    const QString hazirlik = ayar("Hazirlik", QStringLiteral("done"));
    if (hazirlik != QLatin1String("none"))
        yaz(k + QStringLiteral("init.") + hazirlik, "1");

    QSet<QString> okunanlar;
    QElapsedTimer bos;
    bos.start();
    while (!QFile::exists(QDir::currentPath() + QStringLiteral("/kapat")) && bos.elapsed() < 60000) {
        const QStringList istekler =
            QDir(k).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        for (const QString &ad : istekler) {
            if (ad == QLatin1String("departmanlar.xml"))
                continue;
            const QString dosya = k + ad;
            const QString kok = k + QFileInfo(ad).completeBaseName();
            const QString imza = ad + QString::number(QFileInfo(dosya).lastModified().toMSecsSinceEpoch())
                + QString::number(QFileInfo(dosya).size());
            if (okunanlar.contains(imza) || QFile::exists(kok + QStringLiteral(".done"))
                || QFile::exists(kok + QStringLiteral(".fail")))
                continue;
            okunanlar.insert(imza);
            bos.restart();
            QFile f(dosya);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray icerik = f.readAll();
            f.close();
            QFile::remove(k + QStringLiteral("okunan/") + ad);
            QFile::copy(dosya, k + QStringLiteral("okunan/") + ad);
            QFile log(k + QStringLiteral("okunan.log"));
            if (log.open(QIODevice::Append))
                log.write(ad.toUtf8() + '\n');
            log.close();
            Q_UNUSED(icerik);
            QThread::msleep(ayar("Gecikme", QStringLiteral("0")).toInt());
            const QString cevap = ayar("Cevap", QStringLiteral("done"));
            const auto cevapYaz = ayar("Parcali") == QLatin1String("1") ? parcaliYaz : yaz;
            if (cevap == QLatin1String("fail") || cevap == QLatin1String("both")) {
                QByteArray metin = ayar("FailMetni", QStringLiteral("Kağıt bitti")).toUtf8();
                const qsizetype boyut = ayar("FailBoyu", QStringLiteral("0")).toLongLong();
                if (boyut > metin.size() && !metin.isEmpty())
                    metin = metin.repeated(boyut / metin.size() + 1).left(boyut);
                cevapYaz(kok + QStringLiteral(".fail"), metin);
            }
            if (cevap == QLatin1String("done") || cevap == QLatin1String("both"))
                // The moment of the answer, for the benchmark.
                cevapYaz(kok + QStringLiteral(".done"), QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
        }
        QThread::msleep(10);
    }
    return 0;
}
