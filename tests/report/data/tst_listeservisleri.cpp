/*
 * Checks the list services at two depths: name mapping and the swap balance run on plain values,
 * while the other cases send real calls through one shared connection. The database is opened and
 * filled before any case runs, and every service object is built on that same connection by
 * reference. Data-driven cases declare their columns in a _data function and fetch them by the
 * same names. The last case is mainly about the calls themselves and looks at one result only.
 */
#include "report/data/ListeServisleri.h"

#include "platform/orm/Connection.h"
#include "tests/report/data/StokRaporFixture.h"

#include <QtTest>

using namespace kalmora::test;
using namespace stokraporfixture;

// The list services over the table functions, on the stock reports' small
// pharmacy: column names, bound arguments, the swap balance.
class TestListeServisleri : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void kolonAdi_data();
    void kolonAdi();
    void takasDetayi_data();
    void takasDetayi();
    void stokListesiBagli();
    void aylikVeHastalar();
    void fonksiyonlarCalisir();

private:
    QSqlDatabase m_db;
    // Declared after m_db, so it is destroyed first, while the handle it was built from still
    // exists.
    std::unique_ptr<kalmora::orm::Connection> m_connection;
};

void TestListeServisleri::initTestCase()
{
    m_db = objectsDatabase();
    fixture(m_db);
    m_connection = std::make_unique<kalmora::orm::Connection>(m_db);
}

void TestListeServisleri::kolonAdi_data()
{
    QTest::addColumn<QString>("ozellik");
    QTest::addColumn<QString>("kolon");
    QTest::newRow("words") << "UrunAdi" << "URUN_ADI";
    QTest::newRow("a digit") << "Iskonto3" << "ISKONTO_3";
    // A break goes where a capital or digit follows a small letter, so ERaporNo splits before N
    // but not between E and R. In the next row the capital already follows an underscore and gets
    // no second one.
    QTest::newRow("a leading capital pair") << "ERaporNo" << "ERAPOR_NO";
    QTest::newRow("underscore kept") << "Kurum_Adi" << "KURUM_ADI";
    QTest::newRow("the identity") << "Id" << "ID";
}

void TestListeServisleri::kolonAdi()
{
    QFETCH(QString, ozellik);
    QFETCH(QString, kolon);
    QCOMPARE(ListeServisleri::KolonAdi(ozellik), kolon);
}

void TestListeServisleri::takasDetayi_data()
{
    QTest::addColumn<QVariantList>("yonler");
    QTest::addColumn<QVariantList>("tutarlar");
    QTest::addColumn<double>("borc");
    QTest::addColumn<double>("alacak");
    QTest::addColumn<double>("bakiye");
    QTest::addColumn<QString>("tipi");
    // Direction 2 adds to borc and 1 to alacak. The balance has no sign, the text tells the side:
    // 100 - 30 and 30 - 100 both give 70, once as Borç and once as Alacak.
    QTest::newRow("100 out, 30 in") << QVariantList{2, 1} << QVariantList{100.0, 30.0} << 100.0 << 30.0 << 70.0 << "Borç";
    QTest::newRow("more in") << QVariantList{2, 1} << QVariantList{30.0, 100.0} << 30.0 << 100.0 << 70.0 << "Alacak";
    // The third entry has direction 0, so its 999 must reach neither side; 50 against 50 then
    // closes at 0.
    QTest::newRow("equal") << QVariantList{2, 1, 0} << QVariantList{50.0, 50.0, 999.0} << 50.0 << 50.0 << 0.0 << "Kapalı";
}

void TestListeServisleri::takasDetayi()
{
    QFETCH(QVariantList, yonler);
    QFETCH(QVariantList, tutarlar);
    TRaporVeriSeti v;
    // The set is built by hand with just the two fields the sum needs, so no database takes part.
    v.Alanlar = {{QStringLiteral("GirisCikis"), QMetaType::Int, 0}, {QStringLiteral("Tutar"), QMetaType::Double, 0}};
    for (int i = 0; i < yonler.size(); ++i)
        v.Satirlar << QVariantList{yonler.at(i), tutarlar.at(i)};
    // No data row expects -1 or "?", so an output the call leaves unwritten fails the comparison.
    double borc = -1, alacak = -1, bakiye = -1;
    QString tipi = QStringLiteral("?");
    TGetFBTakasEkstresiService::TakasDetayi(v, borc, alacak, bakiye, tipi);
    QTEST(borc, "borc");
    QTEST(alacak, "alacak");
    QTEST(bakiye, "bakiye");
    QTEST(tipi, "tipi");
}

void TestListeServisleri::stokListesiBagli()
{
    TGetStokListesiService s(*m_connection);
    // Everything but the id list and aKdv is fixed, and the calls below pass the same aKdv, so a
    // change in row count comes from the id list alone.
    const auto liste = [&](const QString &aFirmalar, const QString &aKdv) {
        return s.GetStokListesi(TGetStokListesiService::GetStokListesiSorgusu(
            QStringLiteral("F"), false, false, false, false, false, -1, -1, 0, 0, QStringLiteral("D"), aKdv, aFirmalar, {},
            {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("1"), QStringLiteral("0"), false));
    };
    const TRaporVeriSeti hepsi = liste({}, QStringLiteral("-1"));
    QCOMPARE(hepsi.Satirlar.size(), 7);
    QCOMPARE(hepsi.Alanlar.at(2).Adi, QStringLiteral("UrunAdi"));
    // A quote in an id list is a text the function reads, never SQL.
    QCOMPARE(liste(QStringLiteral(",1') OR (1=1,"), QStringLiteral("-1")).Satirlar.size(), 0);
    // A real id gives the full seven rows again, which shows that the zero above comes from the
    // text and not from merely passing a list.
    QCOMPARE(liste(QStringLiteral(",100,"), QStringLiteral("-1")).Satirlar.size(), 7);
}

void TestListeServisleri::aylikVeHastalar()
{
    TGetStokAylikService aylik(*m_connection);
    const TRaporVeriSeti ocak = aylik.GetStokAylik(Aspirin, 1, 2024, QStringLiteral("1"));
    // QCOMPARE leaves the function on a mismatch, so first() below is not reached with an empty
    // set.
    QCOMPARE(ocak.Satirlar.size(), 1);
    QCOMPARE(ocak.Satirlar.first().value(1).toDouble(), 20.0);
    const TRaporVeriSeti mart = aylik.GetStokAylik(Aspirin, 3, 2024, QStringLiteral("1"));
    QCOMPARE(mart.Satirlar.first().value(2).toDouble(), 4.0);
    TUrunuKullananHastalarService hastalar(*m_connection);
    const TRaporVeriSeti h = hastalar.GetUrunuKullananHastalarList(QDate(2024, 3, 1), QDate(2024, 3, 31), Dvit);
    QCOMPARE(h.Satirlar.size(), 1);
    QCOMPARE(h.Alanlar.at(1).Tipi, QMetaType::Bool);
}

void TestListeServisleri::fonksiyonlarCalisir()
{
    // Every member reaches its function with arguments of the right types.
    const QDate bas(2024, 1, 1), bit(2024, 12, 31);
    // Most results are dropped here; what fails such a call is an exception leaving it.
    kalmora::orm::Connection &c = *m_connection;
    TGetBitimSuresiDolacakListesiService b(c);
    b.GetBitimSuresiDolacakListesi(TGetBitimSuresiDolacakListesiService::GetBitimSuresiDolacakListesiSorgusu(
        bas, bit, -1, -1, -1, -1, QStringLiteral("H"), {}, QStringLiteral("0"), QStringLiteral("0"), -1, {}, {}, {}));
    TGetHastaIlaclariService(c).GetHastaIlaclari(bas, bit, -1, -1, Ayse, QStringLiteral("H"), {}, {}, {}, {});
    TGetTakibiZorunluIlacListesiService(c).GetTakibiZorunluIlacListesi(bas, bit, {}, {}, {}, {}, QStringLiteral("F"),
                                                                       QStringLiteral("0"), true, false);
    TItsHareketRaporService(c).GetList(bas, bit, 0, 0);
    TGetReceteKayitDefteriService(c).GetReceteKayitDefteri(2024, 0, 999, 1, 12, QStringLiteral("H"));
    TGetKymtReceteListesiService(c).GetKymtReceteListesi(bas, bit, 1, 0, QStringLiteral("H"));
    TGetCariSonDurumListesiService(c).GetCariSonDurumListesi(-1, -1, 0, {}, {}, {}, {}, QStringLiteral("H"),
                                                              QStringLiteral("H"), {}, QStringLiteral("H"), false);
    TGetHastaDoktorlariService(c).GetHastaDoktorlari(bas, bit, Ayse);
    TGetDoktorHastalariService(c).GetDoktorHastalari(bas, bit, 1);
    TGetDoktorIlaclariService(c).GetDoktorIlaclari(bas, bit, 1);
    TKurumHastaIlacService(c).GetList(bas, bit, Kurum);
    TGetFbStokSonAlisHareketService(c).GetFbStokSonAlisHareket(0, bas, bit, 0, 0);
    double borc, alacak, bakiye;
    QString tipi;
    TGetFBTakasEkstresiService(c).GetFBTakasDetay(1, borc, alacak, bakiye, tipi);
    // Kapalı is the text for equal sides, as in the "equal" row of takasDetayi_data, so document 1
    // must balance.
    QCOMPARE(tipi, QStringLiteral("Kapalı"));
    TGetIlaciBitecekHastalaraHatirlatmaListesiService(c).GetIlaciBitecekHastalaraHatirlatmaListesi(
        bas, bit, -1, -1, -1, -1, {}, QStringLiteral("0"), {});
}

// Runs on QCoreApplication, without a display. The .moc include that follows is needed because the
// Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestListeServisleri)
#include "tst_listeservisleri.moc"
