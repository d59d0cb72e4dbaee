/*
 * Checks the Tools functions that turn a document kind or a report state into a stock direction,
 * price kind, account movement, serial state or caption. Most slots are data-driven: a _data slot
 * fills a table, and Qt Test runs the slot of the same name once for each row. Enum values travel
 * through the tables as int, so one column type serves the different enums and one extra number
 * can stand for an expected exception. The POS slot also works on shared state, the registered
 * parameter provider, which it sets to null, to a fake and to null again.
 */
#include "common/ApplicationExceptions.h"
#include "common/IEczaneParametreProvider.h"
#include "common/ToolsDocumentKinds.h"

#include <QtTest>

namespace {

// Marks a table cell whose call must throw. This works only while no tested enum has the value -1,
// since a returned -1 and an exception would then look alike.
constexpr int Raises = -1;

// Runs f and gives its result, or Raises with the message kept in *message.
template <typename F>
int resultOrRaise(F f, QString *message)
{
    // Only Exception is turned into a result; an exception of another type goes on to the caller.
    // *message is written on a throw and left alone otherwise, so a reused string keeps its
    // earlier text.
    try {
        return static_cast<int>(f());
    } catch (const Exception &e) {
        *message = e.Message();
        return Raises;
    }
}

// Holds no data, so its answers depend on the position alone and a local object is enough for a
// test.
class FakeParametreler : public IEczaneParametreProvider {
public:
    // Gives each position its own number, 11 for 1 and 51 for 5, so an answer for the wrong
    // position shows. Position 0 would give 1, 6 would give 61 and -1 would give -9; none of them
    // is 0, which lets a test tell a refused position from one that was passed on.
    int BankaGunSayisi(int aKKPos) const override { return aKKPos * 10 + 1; }
};

} // namespace

class TestDocumentKinds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One row per document kind: direction, price kind, account movement, and
    // the serial state for an incoming, outgoing and unspecified movement.
    void stokFisTipiMappings_data()
    {
        // QFETCH finds a column by its name and type at run time, so a column renamed or retyped
        // here has to be changed in stokFisTipiMappings too; the compiler does not notice a
        // mismatch.
        QTest::addColumn<int>("fis");
        QTest::addColumn<int>("yon");
        QTest::addColumn<int>("fiyat");
        QTest::addColumn<int>("ckb");
        QTest::addColumn<int>("seriGiris");
        QTest::addColumn<int>("seriCikis");
        QTest::addColumn<int>("seriHepsi");
        // clang-format off
        QTest::newRow("Hepsi")          << int(sftHepsi)            << Raises          << int(sfytHepsi) << int(ckbHepsi)         << int(smdtHepsi)  << int(smdtHepsi)  << int(smdtHepsi);
        // Where the kind alone settles the serial state, the same value stands in all three serial
        // columns: here smdtStokta comes back even for an outgoing movement.
        QTest::newRow("AlisFaturasi")   << int(sftAlisFaturasi)     << int(shrtGiris)  << int(sfytAlis)  << int(ckbAlacakDekontu) << int(smdtStokta) << int(smdtStokta) << int(smdtStokta);
        QTest::newRow("PerakendeSatis") << int(sftPerakendeSatis)   << int(shrtCikis)  << int(sfytSatis) << int(ckbBorcDekontu)   << int(smdtCikmis) << int(smdtCikmis) << int(smdtCikmis);
        QTest::newRow("ReceteliSatis")  << int(sftReceteliSatis)    << int(shrtCikis)  << int(sfytSatis) << int(ckbBorcDekontu)   << int(smdtCikmis) << int(smdtCikmis) << int(smdtCikmis);
        QTest::newRow("SatisIade")      << int(sftSatisIade)        << int(shrtGiris)  << int(sfytAlis)  << int(ckbAlacakDekontu) << int(smdtStokta) << int(smdtStokta) << int(smdtStokta);
        QTest::newRow("AlisIade")       << int(sftAlisIadeFaturasi) << int(shrtCikis)  << int(sfytSatis) << int(ckbBorcDekontu)   << int(smdtCikmis) << int(smdtCikmis) << int(smdtCikmis);
        // No direction can be told from this kind, so that call raises, while the serial state
        // follows the movement passed in. An unspecified movement gives smdtHepsi here instead of
        // raising.
        QTest::newRow("StokGiris")      << int(sftStokGiris)        << Raises          << int(sfytHepsi) << int(ckbHepsi)         << int(smdtStokta) << int(smdtCikmis) << int(smdtHepsi);
        // The direction is shrtGiris, yet the serial state still depends on the movement passed
        // in: smdtStokta for incoming, smdtCikmis for outgoing. Without a movement there is
        // nothing to choose by, and the call raises. Sayim and HizliStok behave alike.
        QTest::newRow("Takas")          << int(sftTakas)            << int(shrtGiris)  << int(sfytHepsi) << int(ckbHepsi)         << int(smdtStokta) << int(smdtCikmis) << Raises;
        QTest::newRow("Zayiat")         << int(sftZayiat)           << int(shrtCikis)  << int(sfytSatis) << int(ckbBorcDekontu)   << int(smdtCikmis) << int(smdtCikmis) << int(smdtCikmis);
        // Goes out of stock like a sale but has neither a price kind nor an account movement, so
        // both columns hold the neutral Hepsi value.
        QTest::newRow("BorcIlac")       << int(sftBorcIlac)         << int(shrtCikis)  << int(sfytHepsi) << int(ckbHepsi)         << int(smdtCikmis) << int(smdtCikmis) << int(smdtCikmis);
        // An incoming kind that takes the selling price, unlike AlisFaturasi and SatisIade, which
        // come in at sfytAlis.
        QTest::newRow("Sayim")          << int(sftSayim)            << int(shrtGiris)  << int(sfytSatis) << int(ckbHepsi)         << int(smdtStokta) << int(smdtCikmis) << Raises;
        QTest::newRow("HizliStok")      << int(sftHizliStokGirisi)  << int(shrtGiris)  << int(sfytSatis) << int(ckbHepsi)         << int(smdtStokta) << int(smdtCikmis) << Raises;
        // Raises for the direction only; the other conversions answer with their neutral Hepsi
        // value.
        QTest::newRow("Devir")          << int(sftDevir)            << Raises          << int(sfytHepsi) << int(ckbHepsi)         << int(smdtHepsi)  << int(smdtHepsi)  << int(smdtHepsi);
        // clang-format on
    }
    void stokFisTipiMappings()
    {
        QFETCH(int, fis);
        QFETCH(int, yon);
        QFETCH(int, fiyat);
        QFETCH(int, ckb);
        QFETCH(int, seriGiris);
        QFETCH(int, seriCikis);
        QFETCH(int, seriHepsi);
        const auto tip = static_cast<TStokFisTipi>(fis);

        QString message;
        // The call is wrapped in a lambda so that it runs inside the try block of resultOrRaise.
        // Passed as a plain value, it would throw while the argument is evaluated, before anything
        // could catch it.
        QCOMPARE(resultOrRaise([&] { return Tools::StokFisTipiToStokHareketTipi(tip); }, &message), yon);
        if (yon == Raises)
            QCOMPARE(message, QStringLiteral("Hareket Tipi Tanımlanmamış! [") + EnumCaption(tip) + QStringLiteral("]"));

        QCOMPARE(int(Tools::StokFisTipiToStokFiyatTipi(tip)), fiyat);
        QCOMPARE(int(Tools::StokFisTipiToCKBTipi(tip)), ckb);

        // Pairs each movement with its expected column, so the three calls share one check.
        // shrtHepsi is the unspecified movement.
        const QList<QPair<TStokHareketTipi, int>> seri{{shrtGiris, seriGiris}, {shrtCikis, seriCikis}, {shrtHepsi, seriHepsi}};
        for (const auto &[hareket, expected] : seri) {
            // Drops the text of the direction check or of the previous round, so that a message
            // compared below can only come from this call.
            message.clear();
            QCOMPARE(resultOrRaise([&] { return Tools::StokFisTipiToSeriMiadDurumTipi(tip, hareket); }, &message), expected);
            if (expected == Raises)
                QCOMPARE(message, QStringLiteral("Hareket Tipi Hepsi Olamaz!"));
        }
    }

    // The table test builds its expected text with EnumCaption, so a changed caption would change
    // the expectation as well. Here the whole message is written out, which fixes the caption too.
    void devirRaisesWithItsCaption()
    {
        try {
            Tools::StokFisTipiToStokHareketTipi(sftDevir);
            // Reached only if the call returns; without it a conversion that stopped raising would
            // pass unnoticed.
            QFAIL("no exception");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Hareket Tipi Tanımlanmamış! [Devir Giriş]"));
        }
    }

    void ckbMappings_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("taraf");
        QTest::newRow("Hepsi") << int(ckbHepsi) << int(ckbhHepsi);
        QTest::newRow("BorcDekontu") << int(ckbBorcDekontu) << int(ckbhBorc);
        QTest::newRow("AlacakDekontu") << int(ckbAlacakDekontu) << int(ckbhAlacak);
        // The Tahsilat kinds give ckbhAlacak and the Odeme kinds ckbhBorc, whatever the means of
        // payment.
        QTest::newRow("NakitTahsilat") << int(ckbNakitTahsilat) << int(ckbhAlacak);
        QTest::newRow("NakitOdeme") << int(ckbNakitOdeme) << int(ckbhBorc);
        QTest::newRow("CekleTahsilat") << int(ckbCekleTahsilat) << int(ckbhAlacak);
        QTest::newRow("CekleOdeme") << int(ckbCekleOdeme) << int(ckbhBorc);
        QTest::newRow("SenetleTahsilat") << int(ckbSenetleTahsilat) << int(ckbhAlacak);
        QTest::newRow("SenetleOdeme") << int(ckbSenetleOdeme) << int(ckbhBorc);
        QTest::newRow("KKTahsilat") << int(ckbKrediKartiylaTahsilat) << int(ckbhAlacak);
        QTest::newRow("KKOdeme") << int(ckbKrediKartiylaOdeme) << int(ckbhBorc);
        // A cancelled card movement falls on the side opposite to the movement it cancels:
        // ckbKrediKartiylaTahsilat gives ckbhAlacak, its Iptal kind ckbhBorc.
        QTest::newRow("KKTahsilatIptal") << int(ckbKrediKartiylaTahsilatIptal) << int(ckbhBorc);
        QTest::newRow("KKOdemeIptal") << int(ckbKrediKartiylaOdemeIptal) << int(ckbhAlacak);
    }
    void ckbMappings()
    {
        QFETCH(int, tip);
        QFETCH(int, taraf);
        QCOMPARE(int(Tools::CKBFisTipiToCKBHareketTipi(static_cast<TCKBTipi>(tip))), taraf);
    }

    void resmiFaturaMapping()
    {
        // Both named invoice kinds lead to the same account movement, and only rftipHepsi stays
        // neutral. The enums are compared without a cast to int, so a changed return type would
        // show at compile time.
        QCOMPARE(Tools::ResmiFaturaFisTipiToCKBTipi(rftipSahis), ckbBorcDekontu);
        QCOMPARE(Tools::ResmiFaturaFisTipiToCKBTipi(rftipKurum), ckbBorcDekontu);
        QCOMPARE(Tools::ResmiFaturaFisTipiToCKBTipi(rftipHepsi), ckbHepsi);
    }

    void seriSonDurumMappings_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<int>("seri");
        QTest::addColumn<int>("fis");
        QTest::newRow("Hepsi") << int(ssdtHepsi) << int(smdtHepsi) << int(sftHepsi);
        QTest::newRow("IrsaliyeGiris") << int(ssdtIrsaliyeGiris) << int(smdtStokta) << int(sftAlisFaturasi);
        // sftTakas and sftHizliStokGirisi come up twice, once for incoming and once for outgoing.
        // The document kind alone does not tell these states apart; the serial state has to be
        // read with it.
        QTest::newRow("TakasGiris") << int(ssdtTakasGiris) << int(smdtStokta) << int(sftTakas);
        QTest::newRow("HizliStokGiris") << int(ssdtHizliStokGiris) << int(smdtStokta) << int(sftHizliStokGirisi);
        QTest::newRow("SatisIadeGiris") << int(ssdtSatisIadeGiris) << int(smdtStokta) << int(sftSatisIade);
        QTest::newRow("PerakendeCikis") << int(ssdtPerakendeCikis) << int(smdtCikmis) << int(sftPerakendeSatis);
        QTest::newRow("ReceteCikis") << int(ssdtReceteCikis) << int(smdtCikmis) << int(sftReceteliSatis);
        QTest::newRow("TakasCikis") << int(ssdtTakasCikis) << int(smdtCikmis) << int(sftTakas);
        QTest::newRow("HizliStokCikis") << int(ssdtHizliStokCikis) << int(smdtCikmis) << int(sftHizliStokGirisi);
        QTest::newRow("AlisIadeCikis") << int(ssdtAlisIadeCikis) << int(smdtCikmis) << int(sftAlisIadeFaturasi);
        // An expired item leaves under sftZayiat, the kind whose outgoing caption in
        // fisTipIzah_data names both cases.
        QTest::newRow("MiadDolanCikis") << int(ssdtMiadDolanCikis) << int(smdtCikmis) << int(sftZayiat);
        QTest::newRow("BorcIlacCikis") << int(ssdtBorcIlacCikis) << int(smdtCikmis) << int(sftBorcIlac);
        // The two collective states fix the serial state but no document kind, so the second
        // conversion gives sftHepsi.
        QTest::newRow("Eldekiler") << int(ssdtEldekiler) << int(smdtStokta) << int(sftHepsi);
        QTest::newRow("Cikanlar") << int(ssdtCikanlar) << int(smdtCikmis) << int(sftHepsi);
    }
    void seriSonDurumMappings()
    {
        QFETCH(int, durum);
        QFETCH(int, seri);
        QFETCH(int, fis);
        const auto d = static_cast<TStokRaporSeriSonDurumTipi>(durum);
        QCOMPARE(int(Tools::RaporSeriSonDurumTipiToSeriMiadDurumTipi(d)), seri);
        QCOMPARE(int(Tools::RaporSeriSonDurumTipiToStokFisTipi(d)), fis);
    }

    // These states are all incoming and must lead to the same document kinds as the matching Giris
    // rows of seriSonDurumMappings_data.
    void eldekiSonDurumMappings()
    {
        QCOMPARE(Tools::EldekiSonDurumTipiToStokFisTipi(sedtITSHepsi), sftHepsi);
        QCOMPARE(Tools::EldekiSonDurumTipiToStokFisTipi(sedtITSIrsaliyeGiris), sftAlisFaturasi);
        QCOMPARE(Tools::EldekiSonDurumTipiToStokFisTipi(sedtITSTakasGiris), sftTakas);
        QCOMPARE(Tools::EldekiSonDurumTipiToStokFisTipi(sedtITSHizliStokGiris), sftHizliStokGirisi);
        QCOMPARE(Tools::EldekiSonDurumTipiToStokFisTipi(sedtITSSatisIadeGiris), sftSatisIade);
    }

    void fisIslemIzah_data()
    {
        QTest::addColumn<int>("fis");
        QTest::addColumn<QString>("izah");
        // Qt Test stores a streamed string literal as a QString decoded from UTF-8, which fits the
        // QString column and keeps the Turkish letters.
        QTest::newRow("AlisFaturasi") << int(sftAlisFaturasi) << "Fat.No: 123";
        QTest::newRow("PerakendeSatis") << int(sftPerakendeSatis) << "Per.No: 123";
        QTest::newRow("ReceteliSatis") << int(sftReceteliSatis) << "İşl.No: 123";
        QTest::newRow("SatisIade") << int(sftSatisIade) << "Sat.İade No: 123";
        QTest::newRow("Takas") << int(sftTakas) << "Tak.No: 123";
        QTest::newRow("BorcIlac") << int(sftBorcIlac) << "Bor.İl.No: 123";
        // From here on the kinds have no prefix of their own, and the number comes back unchanged.
        QTest::newRow("Sayim") << int(sftSayim) << "123";
        QTest::newRow("AlisIade") << int(sftAlisIadeFaturasi) << "123";
        QTest::newRow("Hepsi") << int(sftHepsi) << "123";
    }
    void fisIslemIzah()
    {
        QFETCH(int, fis);
        QFETCH(QString, izah);
        QCOMPARE(Tools::FisIslemIzah(static_cast<TStokFisTipi>(fis), QStringLiteral("123")), izah);
    }

    void fisTipIzah_data()
    {
        QTest::addColumn<int>("fis");
        QTest::addColumn<int>("yon");
        QTest::addColumn<QString>("izah");
        // For this kind the direction picks the caption, so the enum's own caption would not be
        // enough; the next row differs only in the direction.
        QTest::newRow("hizli cikis") << int(sftHizliStokGirisi) << int(shrtCikis) << "Hızlı Stok Çıkışı";
        QTest::newRow("hizli giris") << int(sftHizliStokGirisi) << int(shrtGiris) << "Hızlı Stok Girişi";
        QTest::newRow("zayiat cikis") << int(sftZayiat) << int(shrtCikis) << "Zayiat/Miadı Dolan Stok Çıkışı";
        QTest::newRow("satis iade") << int(sftSatisIade) << int(shrtGiris) << "Satış İade Faturası";
        // This kind has no direction of its own, so shrtHepsi is passed; the caption equals the
        // one inside the brackets in devirRaisesWithItsCaption.
        QTest::newRow("devir") << int(sftDevir) << int(shrtHepsi) << "Devir Giriş";
        QTest::newRow("hepsi") << int(sftHepsi) << int(shrtHepsi) << "Hepsi";
    }
    void fisTipIzah()
    {
        QFETCH(int, fis);
        QFETCH(int, yon);
        QFETCH(QString, izah);
        QCOMPARE(Tools::FisTipIzah(static_cast<TStokFisTipi>(fis), static_cast<TStokHareketTipi>(yon)), izah);
    }

    void identifiers()
    {
        QVERIFY(Tools::isSgkKurum(QStringLiteral("8680001001002")));
        // Differs from the accepted code in the last digit only, so a comparison of the beginning
        // would fail here.
        QVERIFY(!Tools::isSgkKurum(QStringLiteral("8680001001003")));
        QVERIFY(!Tools::isSgkKurum(QString()));
        for (const char *tc : {"11111111111", "22222222222", "55555555555"})
            QVERIFY(Tools::DenemeRecetesi(QString::fromLatin1(tc)));
        // Eleven equal digits are not enough, the number must be one of the known ones; the next
        // line shows that ten digits of an accepted pattern are refused as well.
        QVERIFY(!Tools::DenemeRecetesi(QStringLiteral("33333333333")));
        QVERIFY(!Tools::DenemeRecetesi(QStringLiteral("1111111111")));
    }

    void ozelSigorta_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<int>("kurum");
        QTest::newRow("MAPFRE") << "MAPFRESIGORTA" << int(mckMapfreSigorta);
        QTest::newRow("DEMIRHAYAT") << "DEMIRHAYATSIGORTA" << int(mckDHSigorta);
        QTest::newRow("AXA") << "AXASIGORTA" << int(mckAXASigorta);
        QTest::newRow("SEKER") << "SEKERSANDIK" << int(mckSekerBankSigorta);
        QTest::newRow("FORTIS") << "FORTISSANDIK" << int(mckFortisSigorta);
        QTest::newRow("ZIRAAT") << "ZIRAATSIGORTA" << int(mckZiraatSigorta);
        QTest::newRow("SOMPO") << "SOMPOSIGORTA" << int(mckSompoSigorta);
        QTest::newRow("ANKARA") << "ANKARASIGORTA" << int(mckAnkaraSigorta);
        QTest::newRow("AKSANDIK") << "AKSANDIK" << int(mckAkSandik);
        QTest::newRow("HALK") << "HALKSIGORTA" << int(mckHalkSigorta);
        QTest::newRow("RAY") << "RAYSIGORTA" << int(mckRaySigorta);
        // The word for "all" gets the same answer as an unknown or empty code: mckHepsi, with no
        // exception.
        QTest::newRow("Hepsi is no insurer") << "Hepsi" << int(mckHepsi);
        QTest::newRow("other") << "ALLIANZ" << int(mckHepsi);
        QTest::newRow("empty") << "" << int(mckHepsi);
    }
    void ozelSigorta()
    {
        QFETCH(QString, kod);
        QFETCH(int, kurum);
        QCOMPARE(int(Tools::OzelSigortaKurumTipi(kod)), kurum);
        // The type is derived from the expected insurer instead of having its own column: mckHepsi
        // goes with ostECP, any other value with ostMediClaim. The two functions therefore have to
        // agree on every code in the table.
        QCOMPARE(Tools::OzelSigortaTipi(kod), kurum == mckHepsi ? ostECP : ostMediClaim);
    }

    void posGunSayisi()
    {
        // Starts from a known state: with no provider, position 0 still gives 0, so it needs none,
        // while position 1 has to ask and raises.
        IEczaneParametreProvider::Register(nullptr);
        QCOMPARE(Tools::PosHesabaGecmeGunSayisi(0), 0);
        QVERIFY_THROWS_EXCEPTION(Exception, Tools::PosHesabaGecmeGunSayisi(1));

        FakeParametreler parametreler;
        // Register gets the address of a local object, so the registration must not outlast this
        // slot.
        IEczaneParametreProvider::Register(&parametreler);
        // Positions 1 to 5 hand on the provider's number unchanged, from 11 up to 51.
        for (int pos = 1; pos <= 5; ++pos)
            QCOMPARE(Tools::PosHesabaGecmeGunSayisi(pos), pos * 10 + 1);
        QCOMPARE(Tools::PosHesabaGecmeGunSayisi(0), 0);
        // The fake would answer 61 here and -9 for the next line, so the 0 shows that positions
        // outside 1 to 5 do not take the provider's number.
        QCOMPARE(Tools::PosHesabaGecmeGunSayisi(6), 0);
        QCOMPARE(Tools::PosHesabaGecmeGunSayisi(-1), 0);
        IEczaneParametreProvider::Register(nullptr);
    }
};

// Runs without a GUI application object, since nothing here needs a window. The moc include after
// it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestDocumentKinds)
#include "tst_documentkinds.moc"
