// Damaged and hostile report designs and memo texts: the corpus kept beside
// this file (bozuk/: "iyi-*" designs prepare, "bozuk-*" ones are refused;
// ifadeler.txt: "+" texts read, "-" ones are refused), then a bounded run
// over generated mutations of the good ones. The reader and the engine either
// prepare the report or raise the program's exception with a Turkish
// message; they never crash, never hang. The sanitizer build
// (./dev.sh sanitize) runs this program too.

#include "ReportTestSupport.h"
#include "common/ApplicationExceptions.h"
#include "report/ReportExpression.h"
#include "report/ReportJob.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <cctype>
#include <iterator>

using namespace reporttest;

namespace {

QByteArray oku(const QString &aYol)
{
    QFile f(aYol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString klasor() { return QFINDTESTDATA("bozuk"); }

// A bar code with its check digit.
QString ean13(int aNo)
{
    QString s = QStringLiteral("869%1").arg(aNo, 9, 10, QLatin1Char('0'));
    int toplam = 0;
    for (int i = 0; i < 12; ++i)
        toplam += (s.at(i).unicode() - '0') * (i % 2 ? 3 : 1);
    return s + QString::number((10 - toplam % 10) % 10);
}

// The dataset the corpus designs print.
const TRaporVeriSeti &hareketler()
{
    static const TRaporVeriSeti v = [] {
        TRaporVeriSeti s;
        s.Adi = QStringLiteral("h");
        s.Alanlar = {{QStringLiteral("Barkod"), QMetaType::QString, 0},
                     {QStringLiteral("UrunAdi"), QMetaType::QString, 0},
                     {QStringLiteral("Fiyat"), QMetaType::Double, 0},
                     {QStringLiteral("Miktar"), QMetaType::Double, 0}};
        for (int i = 0; i < 24; ++i)
            s.Satirlar << QVariantList{ean13(i * 7919),
                                       i % 5 ? QStringLiteral("ÜRÜN %1 ŞURUP").arg(i) : QString(), 12.5 * i, double(i % 4)};
        return s;
    }();
    return v;
}

// The design read and prepared over the dataset: empty when it printed, else
// the message it was refused with.
QString hazirla(const QByteArray &aTasarim)
{
    try {
        TReportJob job;
        job.SetReportDatasets({hareketler()}, {QStringLiteral("Rapor Hareketleri")});
        job.LoadDesign(aTasarim);
        job.Prepare();
        return {};
    } catch (const Exception &e) {
        return e.Message().isEmpty() ? QStringLiteral("(boş mesaj)") : e.Message();
    }
}

// Names and values for memo texts alone: the fields of the dataset.
struct TAdlar : IReportNames, IReportValues {
    int VariableIndex(const QString &) const override { return -1; }
    std::pair<int, int> FieldIndex(const QString &aDataSet, const QString &aField) const override
    {
        const int f = int(hareketler().Alanlar.size());
        for (int i = 0; i < f; ++i)
            if (aDataSet == QLatin1String("Rapor Hareketleri") && hareketler().Alanlar.at(i).Adi == aField)
                return {0, i};
        throw Exception(QStringLiteral("alan yok: ") + aField);
    }
    QVariant Variable(int) const override { return {}; }
    QVariant Field(int, int aField) const override { return hareketler().Satirlar.at(3).at(aField); }
    int Page() const override { return 1; }
    int TotalPages() const override { return 2; }
    int Line() const override { return 3; }
    QVariant Aggregate(TReportAggregate, const TReportExpression *aArgument) override
    {
        return aArgument ? aArgument->Evaluate(*this) : QVariant(24);
    }
};

// The memo text read and evaluated: empty when it was, else the message.
QString hesapla(const QString &aMetin)
{
    TAdlar adlar;
    try {
        TReportText::Compile(aMetin, adlar).Evaluate(adlar, QString());
        return {};
    } catch (const Exception &e) {
        return e.Message().isEmpty() ? QStringLiteral("(boş mesaj)") : e.Message();
    }
}

// Numbers a hostile design holds where a length, a size or a count belongs.
const char *const kSayilar[] = {"nan", "-nan", "inf", "-inf", "1e308", "8.4e79", "-1e308", "2147483648",
                                "-2147483649", "1e-320", "0", "-0", "99999999999999999999", "0x10", "1,5", ""};

// Bytes of aIyi with one damage done by aRastgele: cut short, a piece
// repeated, bytes changed, a number swapped for a hostile one, an
// expression's bracket or parenthesis doubled or dropped.
QByteArray bozulmus(const QByteArray &aIyi, QRandomGenerator &aRastgele)
{
    QByteArray b = aIyi;
    const int n = int(b.size());
    switch (aRastgele.bounded(6)) {
    case 0:
        return b.left(aRastgele.bounded(n));
    case 1: {
        const int bas = aRastgele.bounded(n);
        return b.insert(bas, b.mid(bas, aRastgele.bounded(64) + 1));
    }
    case 2: {
        for (int i = 0, adet = aRastgele.bounded(1, 9); i < adet; ++i) {
            static const char ozel[] = {'\0', '\x7f', '\x80', '\xff', '<', '>', '"', '&'};
            b[aRastgele.bounded(n)] = aRastgele.bounded(2) ? ozel[aRastgele.bounded(8)] : char(aRastgele.bounded(256));
        }
        return b;
    }
    case 3: case 4: {
        // A quoted number (an attribute's value) swapped.
        QList<qsizetype> yerler;
        for (qsizetype i = 1; i + 1 < b.size(); ++i)
            if (b.at(i - 1) == '"' && (std::isdigit(uchar(b.at(i))) || b.at(i) == '-'))
                yerler << i;
        if (yerler.isEmpty())
            return b;
        const qsizetype bas = yerler.at(aRastgele.bounded(int(yerler.size())));
        const qsizetype son = b.indexOf('"', bas);
        return b.replace(bas, son - bas, kSayilar[aRastgele.bounded(int(std::size(kSayilar)))]);
    }
    default: {
        static const char isaret[] = {'[', ']', '(', ')', '{', '}', '\'', ','};
        const char c = isaret[aRastgele.bounded(8)];
        const qsizetype yer = b.indexOf(c, aRastgele.bounded(n));
        if (yer < 0)
            return b;
        return aRastgele.bounded(2) ? b.remove(yer, 1) : b.insert(yer, QByteArray(aRastgele.bounded(1, 300), c));
    }
    }
}

// Generated mutations of each good design and memo text: how many.
constexpr int kMutasyon = 1000;

} // namespace

class TestBozukTasarimlar : public QObject {
    Q_OBJECT

private slots:
    void corpusDesigns_data()
    {
        QTest::addColumn<QString>("dosya");
        const QStringList dosyalar = QDir(klasor()).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        QVERIFY(dosyalar.size() >= 4);
        for (const QString &d : dosyalar)
            QTest::newRow(qPrintable(d)) << d;
    }
    void corpusDesigns()
    {
        QFETCH(QString, dosya);
        const QByteArray tasarim = oku(QDir(klasor()).filePath(dosya));
        QVERIFY(!tasarim.isEmpty());
        const QString hata = hazirla(tasarim);
        if (dosya.startsWith(QLatin1String("iyi-")))
            QVERIFY2(hata.isEmpty(), qPrintable(hata.left(300)));
        else
            QVERIFY2(!hata.isEmpty(), "a damaged design was prepared");
    }

    void corpusTexts_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("okunur");
        const QStringList satirlar = QString::fromUtf8(oku(QDir(klasor()).filePath(QStringLiteral("ifadeler.txt"))))
                                         .split(u'\n', Qt::SkipEmptyParts);
        int no = 0;
        for (const QString &s : satirlar) {
            if (s.startsWith(u'#'))
                continue;
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(++no).arg(s.left(40)))) << s.mid(2) << s.startsWith(u'+');
        }
        QVERIFY(no >= 4);
    }
    void corpusTexts()
    {
        QFETCH(QString, metin);
        QFETCH(bool, okunur);
        const QString hata = hesapla(metin);
        QVERIFY2(hata.isEmpty() == okunur, qPrintable(hata.left(300)));
    }

    // Damage done to the good designs: each is prepared or refused.
    void designMutations_data()
    {
        QTest::addColumn<QString>("dosya");
        for (const QString &d : QDir(klasor()).entryList({QStringLiteral("iyi-*.xml")}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(d)) << d;
    }
    void designMutations()
    {
        QFETCH(QString, dosya);
        const QByteArray iyi = oku(QDir(klasor()).filePath(dosya));
        QRandomGenerator rastgele(20261219);
        int reddedilen = 0;
        for (int i = 0; i < kMutasyon; ++i)
            reddedilen += hazirla(bozulmus(iyi, rastgele)).isEmpty() ? 0 : 1;
        // The run reached both the refusals and the layout of damaged designs.
        qInfo("%d of %d mutations refused", reddedilen, kMutasyon);
        QVERIFY(reddedilen > kMutasyon / 10);
        QVERIFY(reddedilen < kMutasyon - kMutasyon / 10);
    }

    // Damage done to the good memo texts: each is read or refused.
    void textMutations()
    {
        QRandomGenerator rastgele(20261220);
        QStringList iyiler;
        for (const QString &s : QString::fromUtf8(oku(QDir(klasor()).filePath(QStringLiteral("ifadeler.txt"))))
                                    .split(u'\n', Qt::SkipEmptyParts))
            if (s.startsWith(u'+'))
                iyiler << s.mid(2);
        QVERIFY(!iyiler.isEmpty());
        for (const QString &iyi : iyiler)
            for (int i = 0; i < kMutasyon; ++i)
                hesapla(QString::fromUtf8(bozulmus(iyi.toUtf8(), rastgele)));
    }
};

QTEST_MAIN(TestBozukTasarimlar)
#include "tst_bozuktasarimlar.moc"
