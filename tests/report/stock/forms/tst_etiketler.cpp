// Data-matrix labels, price tags and address labels: the data-matrix text
// rules, an Excel sheet whose unreadable expiry is skipped and reported
// (never labelled with an empty date), scanned text files, the number of
// price tags and their digits-only barcodes, address labels of the selected
// rows only; each printed through its default design.

#include "report/TabloXlsx.h"
#include "report/data/KarekodEtiketleri.h"
#include "report/stock/forms/FAdresEtiketBasimi.h"
#include "report/stock/forms/FFiyatBandrolBasimi.h"
#include "report/stock/forms/FKareKodYazdirma.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace kalmora::test;
namespace E = KarekodEtiketleri;

namespace {
std::optional<QString> urunYok(const QString &) { return std::nullopt; }
} // namespace

class TestEtiketler : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    QTemporaryDir dir;
    int urun = 0;

private slots:
    void initTestCase()
    {
        o.Open();
        for (const char *b : {"TFKareKodYazdirma", "TFFiyatBandrolBasimi", "TFAdresEtiketBasimi"})
            raporfx::TEkranOrtami::Tasarimlar(QLatin1String(b));
        urun = o.d.Urun(QStringLiteral("8690000000011"), QStringLiteral("AĞRI KESİCİ"), o.d.Grup(QStringLiteral("İLAÇ")));
        o.d.Fiyat(urun, 2, QDateTime::currentDateTime().addDays(-3), 45.5);
        o.Cari(QStringLiteral("ÇAĞLAR DEPO"), 1);
        o.Cari(QStringLiteral("AYDIN ECZA"), 2);
    }
    void cleanupTestCase()
    {
        TFKareKodYazdirma::DosyaSecici = nullptr;
        o.Close();
    }

    void kareKodMetni_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QDate>("miad");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("17th: w") << QStringLiteral("8690000000011") << QDate(2027, 3, 17)
                                 << QStringLiteral("010869000000001121S1w1727031710P1");
        QTest::newRow("other day") << QStringLiteral("8690000000011") << QDate(2027, 3, 1)
                                   << QStringLiteral("010869000000001121S11727030110P1");
        QTest::newRow("12 characters padded") << QStringLiteral("869000000001") << QDate(2027, 3, 1)
                                              << QStringLiteral("010869000000001 21S11727030110P1");
        QTest::newRow("14 characters cut") << QStringLiteral("86900000000119") << QDate(2027, 3, 1)
                                           << QStringLiteral("010869000000001121S11727030110P1");
        QTest::newRow("no barcode") << QString() << QDate(2027, 3, 1) << QString();
    }
    void kareKodMetni()
    {
        QFETCH(QString, barkod);
        QFETCH(QDate, miad);
        QFETCH(QString, beklenen);
        QCOMPARE(E::KareKod(barkod, QStringLiteral("S1"), miad, QStringLiteral("P1")), beklenen);
    }

    // A heading and 5 rows: one barcode without a product, one unreadable
    // expiry (skipped and reported), a leading zero dropped once.
    void excelSatirlari()
    {
        const QList<QStringList> rows = {
            {QStringLiteral("Barkod"), QStringLiteral("Seri"), QStringLiteral("Parti"), QStringLiteral("Miad")},
            {QStringLiteral("08690000000011"), QStringLiteral("A1"), QStringLiteral("L-1"), QStringLiteral("2027-03-01")},
            {QStringLiteral("008690000000011"), QStringLiteral("A2"), QStringLiteral("L1"), QStringLiteral("2027-03-01")},
            {QStringLiteral("8690000000011"), QStringLiteral("A3"), QStringLiteral("L1"), QStringLiteral("46447")},
            {QStringLiteral("8690000000099"), QStringLiteral("A4"), QStringLiteral("L1"), QStringLiteral("2027-03-01")},
            {QStringLiteral("8690000000011"), QStringLiteral("A5"), QStringLiteral("L1"), QStringLiteral("31.02.2027x")}};
        auto bul = [](const QString &b) -> std::optional<QString> {
            if (b == QStringLiteral("8690000000011") || b == QStringLiteral("08690000000011"))
                return QStringLiteral("AĞRI KESİCİ");
            return std::nullopt;
        };
        QStringList atlanan;
        const QList<TSeriBilgileri> l = E::TablodanAl(rows, bul, &atlanan);
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].Barkod, QStringLiteral("8690000000011"));
        QCOMPARE(l[0].KareKod, QStringLiteral("010869000000001121A11727030110L1"));
        QCOMPARE(l[1].Barkod, QStringLiteral("08690000000011")); // only one zero dropped
        QCOMPARE(l[2].MiadTarihi.date(), QDate(2027, 3, 1)); // a workbook day number
        QCOMPARE(atlanan.size(), 1);
        QVERIFY2(atlanan[0].startsWith(QStringLiteral("Satır 6: 8690000000011 / A5")), qPrintable(atlanan.join(u'\n')));
        for (const TSeriBilgileri &s : l)
            QVERIFY(s.MiadTarihi.date() > QDate(2000, 1, 1));
    }

    void seriOlusturVeDosyalar()
    {
        TFKareKodYazdirma e;
        QVERIFY(showActive(&e));
        // nothing to print
        auto bos = std::make_shared<TInteractionRecord>();
        {
            Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(bos));
            e.findChild<QAction *>(QStringLiteral("btnYazdir"))->trigger();
        }
        QCOMPARE(bos->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Uyarı|Yazdırılacak KareKod Bulunamadı!")});
        e.edtBarkod->setText(QStringLiteral("8690000000011"));
        e.edtSeriNo->setText(QStringLiteral("123"));
        e.dtMiadTarihi->SetDate(QDate(2025, 6, 30));
        e.edtPartiNo->setText(QStringLiteral("A1"));
        e.edtAdet->setValue(3);
        e.btnSeriOlustur->click();
        e.btnSeriOlustur->click();
        QCOMPARE(e.SeriBilgileriList().size(), 6);
        QCOMPARE(e.SeriBilgileriList().at(0).UrunAdi, QStringLiteral("AĞRI KESİCİ"));
        QCOMPARE(e.dsMain->rowCount(), 6);
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e.KareKodYazdir(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("Karekod Listesi")) && text.contains(QStringLiteral("AĞRI KESİCİ")), qPrintable(text + hata));

        // an Excel sheet appends, its unreadable expiry reported
        const QString xlsx = dir.filePath(QStringLiteral("seriler.xlsx"));
        const QList<QStringList> sheet = {{QStringLiteral("08690000000011"), QStringLiteral("X1"), QStringLiteral("L1"), QStringLiteral("2027-03-01")},
                                          {QStringLiteral("08690000000011"), QStringLiteral("X2"), QStringLiteral("L1"), QStringLiteral("bozuk")}};
        TabloXlsx::Yaz(xlsx, QStringLiteral("Sayfa1"),
                       {{QStringLiteral("Barkod")}, {QStringLiteral("Seri")}, {QStringLiteral("Parti")}, {QStringLiteral("Miad")}},
                       int(sheet.size()), [&](int r, int c) { return QVariant(sheet[r][c]); });
        TFKareKodYazdirma::DosyaSecici = [xlsx](QWidget *) { return QStringList{xlsx}; };
        auto record = std::make_shared<TInteractionRecord>();
        {
            Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
            e.btnDosyadanAl->click();
        }
        QCOMPARE(e.SeriBilgileriList().size(), 7);
        QVERIFY2(record->Texts(QStringLiteral("message")).join(u'\n').contains(QStringLiteral("X2, miad tarihi okunamadı")),
                 qPrintable(record->Texts(QStringLiteral("message")).join(u'\n')));
        // a text file replaces the list; every line makes a record
        const QString txt = dir.filePath(QStringLiteral("okunan.txt"));
        QFile f(txt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("010869000000001121S9-172703011042\r\n010869000000009921T1-172703011043\r\n");
        f.close();
        TFKareKodYazdirma::DosyaSecici = [txt](QWidget *) { return QStringList{txt}; };
        e.btnDosyadanAl->click();
        QCOMPARE(e.SeriBilgileriList().size(), 2);
        QCOMPARE(e.SeriBilgileriList().at(0).KareKod, QStringLiteral("010869000000001121S9172703011042"));
        e.btnTemizle->click();
        QCOMPARE(e.dsMain->rowCount(), 0);
    }

    void fiyatBandrolleri()
    {
        TFFiyatBandrolBasimi e;
        QVERIFY(showActive(&e));
        e.UrunEkle(urun); // before any query
        QCOMPARE(e.Liste().size(), 1);
        QCOMPARE(e.Liste().at(0).BasimAdedi, 1);
        QCOMPARE(e.Liste().at(0).Fiyat, 45.5);
        e.Liste()[0].BasimAdedi = 3;
        e.Liste()[0].Barkod = QStringLiteral("869-000A000011");
        const auto basim = TFFiyatBandrolBasimi::BasimListesi(e.Liste());
        QCOMPARE(basim.size(), 3);
        QCOMPARE(basim.at(2).Barkod, QStringLiteral("869000000011"));
        e.Liste()[0].Barkod = QStringLiteral("8690000000011");
        e.Goster();
        // the grid edits the number of tags
        e.dsMain->setData(e.dsMain->index(0, e.dsMain->FindColumn(QStringLiteral("BasimAdedi"))), 2, Qt::EditRole);
        QCOMPARE(e.Liste().at(0).BasimAdedi, 2);
        e.cbxRaporTasarim->setCurrentIndex(e.cbxRaporTasarim->findText(QStringLiteral("Varsayılan")));
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e.BandrolYazdir(); }, &hata);
        QVERIFY2(text.count(QStringLiteral("AĞRI KESİCİ")) == 2 && text.contains(QStringLiteral("45,50")), qPrintable(text + hata));
        // the two named tag designs are kept
        e.cbxRaporTasarim->setCurrentIndex(e.cbxRaporTasarim->findText(QStringLiteral("Raf Etiketi (Varsayılan)")));
        auto record = std::make_shared<TInteractionRecord>();
        {
            Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
            e.findChild<QAction *>(QStringLiteral("btnTasarimSil"))->trigger();
        }
        QCOMPARE(record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Hata|Varsayılan Tasarımı Silemezsiniz!")});
        e.btnShowReportClick();
        QVERIFY(!e.Liste().isEmpty());
    }

    void adresEtiketleri()
    {
        TFAdresEtiketBasimi e;
        QVERIFY(showActive(&e));
        e.btnShowReportClick();
        QCOMPARE(e.dsMain->rowCount(), 2);
        QCOMPARE(e.dsMain->FieldValue(0, QStringLiteral("HesapUnvani")).toString(), QStringLiteral("AYDIN ECZA"));
        QVERIFY(e.MasterGrid->isColumnHidden(e.dsMain->FindColumn(QStringLiteral("Adres"))));
        QCOMPARE(e.Etiketler().Satirlar.size(), 0);
        e.dsMain->SetMarked(1, true);
        QCOMPARE(e.Etiketler().Satirlar.size(), 1);
        e.findChild<QAction *>(QStringLiteral("btnHepsi"))->trigger();
        QCOMPARE(e.Etiketler().Satirlar.size(), 2);
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e.EtiketYazdir(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("ÇAĞLAR DEPO")) && text.contains(QStringLiteral("AYDIN ECZA")), qPrintable(text + hata));
        e.findChild<QAction *>(QStringLiteral("btnKaldir"))->trigger();
        QCOMPARE(e.Etiketler().Satirlar.size(), 0);
        e.lcbEtiketTipi->setCurrentIndex(2);
        e.btnShowReportClick(); // doctors: none here
        QCOMPARE(e.dsMain->rowCount(), 0);
    }
};

QTEST_MAIN(TestEtiketler)
#include "tst_etiketler.moc"
