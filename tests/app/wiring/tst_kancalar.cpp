// Every hook of the program's libraries is filled by the program: some
// source outside the tests installs it, or its declaration states, in a
// "Default:" line of the comment above it, what it does while nothing is
// installed. A hook with neither would leave a feature silently missing.
// The scan itself is shown on a small fixture tree first.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct TKanca {
    QString Dosya;
    int Satir = 0;
    QString Ad;
    bool Varsayilan = false;
};

// The code folders of the program (the tests and the build are not scanned).
QStringList kodKlasorleri(const QString &aKok)
{
    QStringList r;
    for (const QString &k : QDir(aKok).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (k != QLatin1String("tests") && !k.startsWith(QLatin1String("build")) && !k.startsWith(u'.')
            && k != QLatin1String("bench"))
            r << QDir(aKok).filePath(k);
    return r;
}

QHash<QString, QString> kaynaklar(const QString &aKok)
{
    QHash<QString, QString> r;
    for (const QString &k : kodKlasorleri(aKok)) {
        QDirIterator it(k, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                r.insert(it.filePath(), QString::fromUtf8(f.readAll()));
        }
    }
    return r;
}

QList<TKanca> kancalar(const QHash<QString, QString> &aKaynaklar)
{
    static const QRegularExpression bildirim(QStringLiteral("THook<.*>\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*;"));
    QList<TKanca> r;
    for (auto it = aKaynaklar.cbegin(); it != aKaynaklar.cend(); ++it) {
        if (!it.key().endsWith(QLatin1String(".h")))
            continue;
        const QStringList satirlar = it.value().split(u'\n');
        for (int i = 0; i < satirlar.size(); ++i) {
            const QRegularExpressionMatch m = bildirim.match(satirlar.at(i));
            if (!m.hasMatch() || satirlar.at(i).trimmed().startsWith(QLatin1String("//")))
                continue;
            TKanca k{it.key(), i + 1, m.captured(1), false};
            // The comment right above the declaration.
            for (int j = i - 1; j >= 0 && satirlar.at(j).trimmed().startsWith(QLatin1String("//")); --j)
                if (satirlar.at(j).contains(QLatin1String("Default:")))
                    k.Varsayilan = true;
            r << k;
        }
    }
    return r;
}

// The hooks with neither an installer nor a stated default, as "file:line name".
QStringList bosKancalar(const QString &aKok)
{
    const QHash<QString, QString> k = kaynaklar(aKok);
    QStringList r;
    for (const TKanca &h : kancalar(k)) {
        if (h.Varsayilan)
            continue;
        const QRegularExpression kurulum(QStringLiteral("\\b%1\\s*\\.\\s*Install\\s*\\(").arg(h.Ad));
        bool kurulu = false;
        for (const QString &metin : k)
            if (metin.contains(kurulum)) {
                kurulu = true;
                break;
            }
        if (!kurulu)
            r << QDir(aKok).relativeFilePath(h.Dosya) + u':' + QString::number(h.Satir) + u' ' + h.Ad;
    }
    r.sort();
    return r;
}

void yaz(const QString &aYol, const QByteArray &aMetin)
{
    QVERIFY(QDir().mkpath(QFileInfo(aYol).absolutePath()));
    QFile f(aYol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(aMetin);
}

} // namespace

class TestKancalar : public QObject {
    Q_OBJECT

private slots:
    // A fixture tree: one hook installed by a window, one stating its
    // default, one with neither (the fault), one installed only by a test.
    void taramaHatayiBulur()
    {
        QTemporaryDir kok;
        yaz(kok.filePath(QStringLiteral("sgk/Ekran.h")),
            "struct E {\n"
            "    // Prints the sheet.\n"
            "    static inline THook<std::function<void()>> Kurulan;\n"
            "    // What it does.\n"
            "    // Default: nothing is asked.\n"
            "    static inline THook<std::function<bool()>> Varsayilanli;\n"
            "    // Asked by the screen.\n"
            "    static inline THook<std::function<int(int)>> Unutulan;\n"
            "    static inline THook<std::function<int(int)>> TestteKurulan;\n"
            "};\n");
        yaz(kok.filePath(QStringLiteral("app/wiring/Wiring.cpp")), "r << E::Kurulan.Install([] {});\n");
        yaz(kok.filePath(QStringLiteral("tests/sgk/tst_ekran.cpp")), "auto k = E::TestteKurulan.Install([](int) { return 1; });\n");
        QCOMPARE(bosKancalar(kok.path()),
                 (QStringList{QStringLiteral("sgk/Ekran.h:8 Unutulan"), QStringLiteral("sgk/Ekran.h:9 TestteKurulan")}));
    }

    // The program's own tree.
    void herKancaDoludur()
    {
        const QString kok = QStringLiteral(KALMORA_KAYNAK);
        const QList<TKanca> hepsi = kancalar(kaynaklar(kok));
        // The scan finds the program's hooks (one that a window gives behaviour to among them).
        QVERIFY(std::any_of(hepsi.cbegin(), hepsi.cend(), [](const TKanca &k) { return k.Ad == QLatin1String("OdaOnayDokumuYazdir"); }));
        const QStringList bos = bosKancalar(kok);
        QVERIFY2(bos.isEmpty(), qPrintable(QStringLiteral("Kurulmayan ve varsayılanı yazılmayan kancalar:\n") + bos.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestKancalar)
#include "tst_kancalar.moc"
