// The designs shipped with the program: each reads and writes back byte for
// byte, prepares over sample data of its callers, and its PDF shows its texts
// with Turkish letters and the lira sign.

#include "ReportTestSupport.h"
#include "db/ReportDesigns.h"
#include "report/ReportExport.h"
#include "report/ReportJob.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace reporttest;

namespace {

TRaporVeriSeti tipli(const QString &aName, const QList<std::pair<QString, QMetaType::Type>> &aFields,
                     const QList<QVariantList> &aRows)
{
    TRaporVeriSeti v;
    v.Adi = aName;
    for (const auto &[name, type] : aFields)
        v.Alanlar << TRaporVeriAlani{name, type, 0};
    v.Satirlar = aRows;
    return v;
}

const TRaporVeriSeti &eczane()
{
    static const TRaporVeriSeti v = veriSeti(QStringLiteral("Eczane Parametreleri"), {QStringLiteral("EczaneAdi")},
                                             {{QStringLiteral("Güneş Eczanesi")}});
    return v;
}

TRaporVeriSeti fiyatBandrol()
{
    return tipli(QStringLiteral("Rapor Hareketleri"),
                 {{QStringLiteral("StokId"), QMetaType::Int}, {QStringLiteral("Barkod"), QMetaType::QString},
                  {QStringLiteral("UrunAdi"), QMetaType::QString}, {QStringLiteral("Firma"), QMetaType::QString},
                  {QStringLiteral("UrunGrubu"), QMetaType::QString}, {QStringLiteral("Mevcut"), QMetaType::Double},
                  {QStringLiteral("Fiyat"), QMetaType::Double}, {QStringLiteral("ZamTarihi"), QMetaType::QDateTime},
                  {QStringLiteral("BasimAdedi"), QMetaType::Int}, {QStringLiteral("YerliUretim"), QMetaType::Bool}},
                 {{1, QStringLiteral("8690000000005"), QStringLiteral("ŞURUP ÇİLEK AROMALI"), QStringLiteral("Öz İlaç"),
                   QStringLiteral("OTC"), 3.0, 1234.5, QDateTime(QDate(2027, 3, 1), QTime(10, 0)), 1, true}});
}

struct TOrnek {
    QList<TRaporVeriSeti> Sets;
    QStringList Texts; // what the PDF must show
};

// Sample data of each shipped design, as its caller hands it over.
QHash<QString, TOrnek> ornekler()
{
    QHash<QString, TOrnek> o;
    o.insert(QStringLiteral("TFFiyatGor.Varsayılan"),
             {{tipli(QStringLiteral("Fiş Hareketleri"),
                     {{QStringLiteral("Barkod"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString},
                      {QStringLiteral("Miktar"), QMetaType::Int}, {QStringLiteral("Fiyat"), QMetaType::Double},
                      {QStringLiteral("IndirimliFiyat"), QMetaType::Double}, {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{QStringLiteral("8690000000005"), QStringLiteral("İĞNE ŞIRINGA"), 2, 10.5, 9.75, 19.5}})},
              {QStringLiteral("Ürün Adı"), QStringLiteral("İĞNE ŞIRINGA"), QStringLiteral("19,50 ₺"),
               QStringLiteral("Sayfa 1 / 1")}});
    o.insert(QStringLiteral("TSeri.SeriBilgileri"),
             {{tipli(QStringLiteral("Seri Bilgileri"),
                     {{QStringLiteral("Id"), QMetaType::Int}, {QStringLiteral("Barkod"), QMetaType::QString},
                      {QStringLiteral("KareKod"), QMetaType::QString}, {QStringLiteral("SeriNo"), QMetaType::QString},
                      {QStringLiteral("MiadTarihi"), QMetaType::QDateTime}, {QStringLiteral("PartiNo"), QMetaType::QString},
                      {QStringLiteral("ITSBildirim"), QMetaType::Bool}, {QStringLiteral("UrunAdi"), QMetaType::QString}},
                     {{1, QStringLiteral("8690000000005"), QStringLiteral("01086900000000052112345171703011042"),
                       QStringLiteral("12345"), QDateTime(QDate(2017, 3, 1), QTime()), QStringLiteral("42"), true,
                       QStringLiteral("ÇÖĞÜŞ İLAÇ")}}),
               veriSeti(QStringLiteral("Kurum Bilgileri"), {QStringLiteral("HesapUnvani")}, {{QStringLiteral("SGK Şubesi")}}),
               veriSeti(QStringLiteral("Hasta Bilgileri"), {QStringLiteral("Adi"), QStringLiteral("Soyadi"), QStringLiteral("Tckimlik")},
                        {{QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"), QStringLiteral("11111111110")}})},
              {QStringLiteral("ÇÖĞÜŞ İLAÇ"), QStringLiteral("SGK Şubesi"), QStringLiteral("Ayşe Yılmaz"),
               QStringLiteral("İTS bildirimi yapıldı"), QStringLiteral("01.03.2017")}});
    // The ledger with the products behind its debit note, linked by the document.
    o.insert(QStringLiteral("TFCariHareketIslemleri.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime}, {QStringLiteral("Aciklama"), QMetaType::QString},
                      {QStringLiteral("FisTipi"), QMetaType::QString}, {QStringLiteral("Borc"), QMetaType::Double},
                      {QStringLiteral("Alacak"), QMetaType::Double}, {QStringLiteral("Bakiye"), QMetaType::Double},
                      {QStringLiteral("BakiyeTipi"), QMetaType::QString}, {QStringLiteral("StokFisId"), QMetaType::Int}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QStringLiteral("Perakende satış"), QStringLiteral("Borç Dekontu"),
                       25.0, 0.0, 25.0, QStringLiteral("B"), 7},
                      {QDateTime(QDate(2027, 3, 2), QTime(11, 0)), QStringLiteral("Nakit ödeme"), QStringLiteral("Nakit Tahsilat"),
                       0.0, 10.0, 15.0, QStringLiteral("B"), 0}}),
               tipli(QStringLiteral("Hareket İlaçları"),
                     {{QStringLiteral("StokFisId"), QMetaType::Int}, {QStringLiteral("StokAdi"), QMetaType::QString},
                      {QStringLiteral("Miktar"), QMetaType::Double}, {QStringLiteral("Fiyat"), QMetaType::Double},
                      {QStringLiteral("Tutar"), QMetaType::Double}},
                     {{7, QStringLiteral("ŞURUP ÇİLEK AROMALI"), 2.0, 12.5, 25.0}})},
              {QStringLiteral("01.03.2027"), QStringLiteral("Borç Dekontu"), QStringLiteral("ŞURUP ÇİLEK AROMALI"),
               QStringLiteral("12,50"), QStringLiteral("Nakit Tahsilat"), QStringLiteral("15,00 B")}});
    o.insert(QStringLiteral("TFHasta.TansiyonTakip"),
             {{tipli(QStringLiteral("Satır Bilgileri"),
                     {{QStringLiteral("Tarih"), QMetaType::QDateTime}, {QStringLiteral("BuyukTansiyon"), QMetaType::Double},
                      {QStringLiteral("KucukTansiyon"), QMetaType::Double}, {QStringLiteral("Notlar"), QMetaType::QString}},
                     {{QDateTime(QDate(2027, 3, 1), QTime(9, 30)), 13.0, 8.0, QStringLiteral("İlaç öncesi ölçüm")}}),
               veriSeti(QStringLiteral("Hasta Bilgileri"), {QStringLiteral("Adi"), QStringLiteral("Soyadi")},
                        {{QStringLiteral("Ömer"), QStringLiteral("Çağlar")}})},
              {QStringLiteral("Tansiyon Takip Çizelgesi"), QStringLiteral("Ömer Çağlar"), QStringLiteral("İlaç öncesi ölçüm"),
               QStringLiteral("01.03.2027 09:30")}});
    o.insert(QStringLiteral("TFKareKodYazdirma.Varsayılan"),
             {{tipli(QStringLiteral("KareKod Bilgileri"),
                     {{QStringLiteral("Barkod"), QMetaType::QString}, {QStringLiteral("SeriNo"), QMetaType::QString},
                      {QStringLiteral("PartiNo"), QMetaType::QString}, {QStringLiteral("MiadTarihi"), QMetaType::QDateTime},
                      {QStringLiteral("KareKod"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString}},
                     {{QStringLiteral("8690000000005"), QStringLiteral("SN1"), QStringLiteral("P1"),
                       QDateTime(QDate(2027, 3, 1), QTime()), QStringLiteral("010869000000000521SN11727030110P1"),
                       QStringLiteral("GÖZ DAMLASI ŞİŞE 10 ML ÇOCUK İÇİN UZUN AD")}})},
              {QStringLiteral("Karekod Listesi"), QStringLiteral("GÖZ DAMLASI ŞİŞE 10 ML ÇOCUK"),
               QStringLiteral("Listelenen Karekod Adeti : 1")}});
    const QStringList tag = {QStringLiteral("ŞURUP ÇİLEK AROMALI"), QStringLiteral("Güneş Eczanesi")};
    o.insert(QStringLiteral("TFFiyatBandrolBasimi.Varsayılan"),
             {{fiyatBandrol(), eczane()}, tag + QStringList{QStringLiteral("1.234,50 ₺")}});
    o.insert(QStringLiteral("TFFiyatBandrolBasimi.Raf Etiketi (Varsayılan)"),
             {{fiyatBandrol(), eczane()}, tag + QStringList{QStringLiteral("1.234,50 ₺")}});
    o.insert(QStringLiteral("TFFiyatBandrolBasimi.Yerli Üretim (Varsayılan)"),
             {{fiyatBandrol(), eczane()},
              {QStringLiteral("ŞURUP ÇİLEK AROMALI"), QStringLiteral("YERLİ ÜRETİM"), QStringLiteral("Menşe TÜRKİYE"),
               QStringLiteral("Değ. Tarihi 01.03.2027"), QStringLiteral("1.234"), QStringLiteral(",50"), QStringLiteral("₺")}});
    o.insert(QStringLiteral("TFAdresEtiketBasimi.Varsayılan"),
             {{tipli(QStringLiteral("Rapor Hareketleri"),
                     {{QStringLiteral("HesapUnvani"), QMetaType::QString}, {QStringLiteral("Telefon1"), QMetaType::QString},
                      {QStringLiteral("Telefon2"), QMetaType::QString}, {QStringLiteral("Adres"), QMetaType::QString},
                      {QStringLiteral("PostaKodu"), QMetaType::QString}, {QStringLiteral("Il"), QMetaType::QString},
                      {QStringLiteral("Ilce"), QMetaType::QString}},
                     {{QStringLiteral("Doğan Şahin"), QStringLiteral("0532 000 00 00"), QString(),
                       QStringLiteral("Atatürk Cad. No: 5"), QStringLiteral("06100"), QStringLiteral("Ankara"),
                       QStringLiteral("Çankaya")},
                      {QStringLiteral("İkinci Kişi"), QString(), QString(), QString(), QString(), QString(), QString()}})},
              {QStringLiteral("Doğan Şahin"), QStringLiteral("Atatürk Cad. No: 5"), QStringLiteral("06100 Ankara / Çankaya"),
               QStringLiteral("İkinci Kişi")}});
    // The prescription list's print-outs.
    const TRaporVeriSeti receteUst = tipli(QStringLiteral("Üst Bilgiler"),
                                           {{QStringLiteral("EczaneAdi"), QMetaType::QString},
                                            {QStringLiteral("EczaciAdiSoyadi"), QMetaType::QString},
                                            {QStringLiteral("Kurumu"), QMetaType::QString},
                                            {QStringLiteral("Donem"), QMetaType::QString},
                                            {QStringLiteral("ReceteSayisi"), QMetaType::Double},
                                            {QStringLiteral("OrtalamaReceteTutari"), QMetaType::Double},
                                            {QStringLiteral("SicilNo"), QMetaType::QString}},
                                           {{QStringLiteral("Güneş Eczanesi"), QStringLiteral("Ayşe Yılmaz"),
                                             QStringLiteral("Çalışanlar Kurumu"), QStringLiteral("01.03.2027 - 03.03.2027"),
                                             2.0, 12.5, QStringLiteral("SİCİL-7")}});
    const TRaporVeriSeti receteListesi =
        tipli(QStringLiteral("Reçete Listesi"),
              {{QStringLiteral("No"), QMetaType::QString}, {QStringLiteral("IslemNo"), QMetaType::QString},
               {QStringLiteral("HastaAdi"), QMetaType::QString}, {QStringLiteral("HastaSoyadi"), QMetaType::QString},
               {QStringLiteral("ReceteTarihi"), QMetaType::QDateTime}, {QStringLiteral("ReceteTutari"), QMetaType::Double},
               {QStringLiteral("Hkp"), QMetaType::Double}, {QStringLiteral("OdenecekTutar"), QMetaType::Double}},
              {{QStringLiteral("1H"), QStringLiteral("2A3B"), QStringLiteral("Ömer"), QStringLiteral("Çağlar"),
                QDateTime(QDate(2027, 3, 1), QTime(9, 0)), 1234.5, 10.0, 1224.5}});
    for (const char *tasarim : {"TRecete.HesapliReceteDokumu.HesapliReceteDokumu", "TRecete.HesapliReceteDokumu.KurumFaturasi"})
        o.insert(QString::fromLatin1(tasarim),
                 {{receteUst, receteListesi}, {QStringLiteral("Güneş Eczanesi"), QStringLiteral("Ömer Çağlar"),
                                               QStringLiteral("2A3B"), QStringLiteral("1.224,50")}});
    o.insert(QStringLiteral("TRecete.ReceteArkasiDokum.ReceteArkasiDokum"),
             {{receteUst,
               tipli(QStringLiteral("Reçete Listesi"),
                     {{QStringLiteral("IslemNo"), QMetaType::QString}, {QStringLiteral("ReceteTarihi"), QMetaType::QDateTime},
                      {QStringLiteral("HastaAdi"), QMetaType::QString}, {QStringLiteral("HastaSAdi"), QMetaType::QString},
                      {QStringLiteral("TCKimlikNo"), QMetaType::QString}, {QStringLiteral("KurumAdi"), QMetaType::QString},
                      {QStringLiteral("Har_UrunAdi"), QMetaType::QString}, {QStringLiteral("Har_Miktar"), QMetaType::Double},
                      {QStringLiteral("Har_Fiyat"), QMetaType::Double}, {QStringLiteral("Har_Tutar"), QMetaType::Double},
                      {QStringLiteral("OdenecekTutar"), QMetaType::Double},
                      {QStringLiteral("IlacKatPayiToplam"), QMetaType::Double}},
                     {{QStringLiteral("2A3B"), QDateTime(QDate(2027, 3, 1), QTime(9, 0)), QStringLiteral("Ömer"),
                       QStringLiteral("Çağlar"), QStringLiteral("10000000146"), QStringLiteral("Çalışanlar Kurumu"),
                       QStringLiteral("ŞURUP ÇİLEK"), 2.0, 12.5, 25.0, 22.25, 2.75}}),
               veriSeti(QStringLiteral("Seri Listesi"), {QStringLiteral("UrunAdi")}, {})},
              {QStringLiteral("ŞURUP ÇİLEK"), QStringLiteral("Ömer Çağlar"), QStringLiteral("22,25")}});
    const TRaporVeriSeti karekodlar =
        tipli(QStringLiteral("KarekodBilgileri"),
              {{QStringLiteral("ReceteNo"), QMetaType::QString}, {QStringLiteral("HastaAdi"), QMetaType::QString},
               {QStringLiteral("HastaSoyadi"), QMetaType::QString}, {QStringLiteral("UrunAdi"), QMetaType::QString},
               {QStringLiteral("KareKod"), QMetaType::QString}},
              {{QStringLiteral("2A3B"), QStringLiteral("Ömer"), QStringLiteral("Çağlar"), QStringLiteral("ŞURUP ÇİLEK"),
                QStringLiteral("01086900000000052112-17270301101")}});
    o.insert(QStringLiteral("TRecete.RecBazKarekodDok"),
             {{receteUst, karekodlar}, {QStringLiteral("Reçete Bazlı Karekod Dökümü"), QStringLiteral("SİCİL-7"),
                                        QStringLiteral("Karekod Adeti : 1")}});
    o.insert(QStringLiteral("TRecete.KKRecIlacListesi"),
             {{receteUst, karekodlar}, {QStringLiteral("Karekodlu İlaç İçeren Reçete Listesi"), QStringLiteral("ŞURUP ÇİLEK")}});
    return o;
}

QStringList shippedItems()
{
    QStringList items;
    for (const QString &store : {QStringLiteral("mxsDokumler"), QStringLiteral("mxsRaporlar")}) {
        QDirIterator it(QStringLiteral(":/db/stored/") + store);
        while (it.hasNext())
            items << store + u'/' + QFileInfo(it.next()).fileName();
    }
    items.sort();
    return items;
}

} // namespace

class TestShippedDesigns : public QObject {
    Q_OBJECT

private slots:
    void designs_data();
    void designs();
};

void TestShippedDesigns::designs_data()
{
    QTest::addColumn<QString>("item");
    const QStringList items = shippedItems();
    QVERIFY(items.size() >= 8);
    for (const QString &item : items)
        QTest::newRow(qPrintable(item)) << item;
}

void TestShippedDesigns::designs()
{
    QFETCH(QString, item);
    const QString name = item.section(u'/', 1);
    // Every shipped design is one the data module seeds.
    QVERIFY(ReportDesigns::DokumTasarimlari().contains(name) || ReportDesigns::RaporTasarimlari().contains(name));
    QFile f(QStringLiteral(":/db/stored/") + item);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    const TReportDesign design = TReportDesign::FromXml(xml);
    QCOMPARE(QString::fromUtf8(design.ToXml()), QString::fromUtf8(xml));

    const TOrnek ornek = ornekler().value(name);
    QVERIFY2(!ornek.Texts.isEmpty(), "sample data missing");
    TReportJob job;
    QStringList names;
    for (const TRaporVeriSeti &s : ornek.Sets)
        names << s.Adi;
    job.SetReportDatasets(ornek.Sets, names);
    job.LoadDesign(xml);
    const TPreparedReport r = job.Prepare();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("d.pdf"));
    ReportExport::Pdf(r, pdf);
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const QString &t : ornek.Texts)
        QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" missing in: ") + text));
}

QTEST_MAIN(TestShippedDesigns)
#include "tst_shippeddesigns.moc"
