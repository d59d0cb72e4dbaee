/*
 * Pins down the values, captions and code tables of the program's enumerations, along with a few
 * shared helpers for sets, context values and working folders. The enumeration checks compare Qt's
 * meta-object, which knows names and ordinals, with the caption and code tables, so a value added
 * on one side alone makes a test fail. Several tests are table driven: a slot ending in _data
 * fills rows that the slot of the same name fetches by column name. The folder and context tests
 * work on process-wide state, so each sets the values it needs before reading them.
 */
#include "common/ApplicationConsts.h"
#include "common/BStringList.h"

#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Finds an enumeration by its name as text, so the rows of storedOrdinals can hold plain strings.
// An unknown name gives an invalid QMetaEnum, which the caller has to test with isValid().
QMetaEnum metaEnum(const char *typeName)
{
    // indexOfEnumerator returns -1 for an unknown name, and the next line turns that into the
    // invalid result instead of passing it on as an index.
    const int index = ApplicationConsts::staticMetaObject.indexOfEnumerator(typeName);
    return index < 0 ? QMetaEnum() : ApplicationConsts::staticMetaObject.enumerator(index);
}

// Every enumeration that has a caption table, checked as one list.
template <typename... E>
struct CaptionedTypes {
    // The fold over the comma operator runs check for the listed types from left to right. A
    // failing QVERIFY2 normally returns from its own check call only, so the remaining types are
    // still tested and one run can report several bad tables.
    static void checkSizes()
    {
        (check<E>(), ...);
    }
    // Compares the number of captions with the number of names in the meta-object. With 13 names
    // in TStokFisTipi the table needs 13 captions; a new value without a caption gives 13 for 14
    // and fails with the type's name in the message.
    template <typename T>
    static void check()
    {
        // fromType needs the enumeration to be registered with Qt's meta-object system; a type
        // listed in AllCaptioned without that does not compile.
        const QMetaEnum meta = QMetaEnum::fromType<T>();
        QVERIFY2(EnumCaptions<T>().size() == meta.keyCount(),
                 qPrintable(QStringLiteral("%1: %2 captions for %3 values")
                                .arg(QString::fromLatin1(meta.name()))
                                .arg(EnumCaptions<T>().size())
                                .arg(meta.keyCount())));
        // EnumCaption answers a value outside its table with an empty string, so an empty entry
        // could not be told apart from a missing one.
        for (const QString &caption : EnumCaptions<T>())
            QVERIFY2(!caption.isEmpty(), meta.name());
    }
};

using AllCaptioned = CaptionedTypes<
    TStokFisTipi, TStokHareketTipi, TStokTipi, TSeriMiadDurumTipi, TOkcState, TKdvDurumu,
    TTakasFiyatTipi, TPeriyot, TStokSeviyeUyariTipi, TOtomatikSiparisHazirlamaTipi, TBarkodOkumaTipi,
    TIrsKarHesTipi, TCKBTipi, TCKBHareketTipi, TCariHesapTipi, TCariSecimGrubu, TReceteTipi,
    TReceteHesapTipi, TRenkliReceteUyariTip, TReceteTuru, TReceteAltTuru, TReceteKapsamTuru,
    TRecHastaTipi, TYakinlik, TYuvarlamaTipi, THKPHesapSekli, TRecBilgiSirasi, TDokumHesapTipi,
    TRecKendisiMuadil, TRenkliReceteTuru, TYDSigortaTip, TMCKurumBilgisi, TSGKFaturaTuru, TEBelgeTipi,
    TEBelgeGonderimSekli, TEBelgeFaturaTipi, TEFaturaKullanimTipi, TEFaturaSenaryo,
    TCalisilacakEczaDepo, TGalenosEczaDepo, TNevzatEczaDepo, TYusufPasaDepo, TItsDurumTipi,
    TPerOtoBildir, TSmsFirmaTipi, TGonderilecekNumaraTipi, TDBConnectionResult, TLogActionType,
    TYedekSekli, TYazUyariGelsin, TEntitySearchType, TDurumTipi, TMevcutTipi, TOdemeDurumu, TFaturaTipi,
    TEvetHayir, TAlinanAlinmayan, TKriterTipi, TIEGMTipi, TRaporListeTipi, TRaporlarGenelListeTipi,
    TSGKReceteTuru, TSGKOnayAlinmis, TITSOnayAlinmis, TOzelReceteTarihTipi, TRecRaporHastaTipi,
    TRecRaporKurumRecSiralamaTipi, TReceteRaporKymtRecetelerReceteTipi, THastaRaporTakibi,
    TBorcluHastaSiralamaTipi, TStokRaporBitimSuresiHareketTipi, TStokRaporBitimSuresiHastaDurumTipi,
    TStokRaporBitimSuresiSiralamaTipi, TTzilReceteTipi, TTzilIslemYeri,
    TCariRaporFaturalarListesiOdemeTuru, TCariRaporFaturalarListesiTarihTuru,
    TCariRaporFaturalarListesiListeTipi, TCariRaporHareketListesiAcikKapali,
    TCariRaporHareketListesiSiralamaTipi, TCariRaporVeresiyeTipi, TCariRaporBakiyeTipi,
    TKesilenFaturalarSiralamaTipi, TKesilenFaturalarFaturaTipi, TEtiketBasimTipi,
    TKullaniciRaporStokMevcudu, THareketGormeyenUrunlerSiralamaTipi, TStokRaporZamAlanFiyatDurumTipi,
    TStokRaporHareketTekKalemListeTipi, TStokRaporSeriSonDurumTipi, TStokSeriSonDurumTipiITS,
    TStokEldekiSonDurumTipi, TStokRaporSatisKarlilikIslemYeri, TStokRaporSatisKarlilikSiralamaTipi,
    TStokRaporSatisKarlilikMaliyetTuru, TEnvanterRaporFiyatTuru, TEnvanterRaporSiralamaTipi,
    TEnvanterRaporMaliyetTuru, TItsHareketRaporSorguTipi, TStokRaporTakaslarListesiListeTipi,
    TStokRaporTakaslarListesiSiralamaTipi, TStokRaporAlisFaturaListeTipi, TStokRaporSiralamaTipi,
    TStokHareketRaporListeTipi, TStokHareketRaporSiralamaTipi, TStokRaporMiadSiralamaTipi>;

} // namespace

// Qt Test runs the private slots in the order they are declared, as one process. A slot whose name
// ends in _data is not a test itself but is called first to supply the rows.
class TestApplicationConsts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Ordinals are stored in the database: the last value of an enumeration
    // and its position must never move.
    void storedOrdinals_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("ordinal");
        // The count catches a value appended after the last one, which would leave each tested
        // ordinal unchanged and so pass the other checks.
        QTest::addColumn<int>("count");
        // For a last value the ordinal is the count less one: sftDevir is 12 of 13. Rows such as
        // the next one also pin a value further inside, where an insertion or a swap would shift
        // it.
        QTest::newRow("fis tipi") << "TStokFisTipi" << "sftDevir" << 12 << 13;
        QTest::newRow("fis tipi sayim") << "TStokFisTipi" << "sftHizliStokGirisi" << 11 << 13;
        QTest::newRow("okc") << "TOkcState" << "okcDurduruldu" << 4 << 5;
        QTest::newRow("ckb") << "TCKBTipi" << "ckbKrediKartiylaOdemeIptal" << 12 << 13;
        QTest::newRow("kapsam") << "TReceteKapsamTuru" << "rktGKK" << 19 << 20;
        QTest::newRow("yuvarlama") << "TYuvarlamaTipi" << "ytBuyuk" << 4 << 5;
        QTest::newRow("galenos") << "TGalenosEczaDepo" << "gedAri" << 4 << 6;
        QTest::newRow("sgk fatura") << "TSGKFaturaTuru" << "sgkftGecKorumaKanunuMevzuatIade" << 39 << 40;
        QTest::newRow("depo") << "TCalisilacakEczaDepo" << "cedOzunteks" << 83 << 84;
        QTest::newRow("depo loreal") << "TCalisilacakEczaDepo" << "cedLoreal" << 12 << 84;
        QTest::newRow("db sonuc") << "TDBConnectionResult" << "dbcrDatabaseRestored" << 17 << 18;
        QTest::newRow("sgk sayfa") << "TSgkActivePage" << "sapUtsIslemleri" << 10 << 11;
        QTest::newRow("paylasim") << "TPaylasimSharingAppCode" << "psaTelegram" << 2 << 3;
        QTest::newRow("seri son durum") << "TStokRaporSeriSonDurumTipi" << "ssdtCikanlar" << 13 << 14;
        QTest::newRow("kasa rapor") << "TKasaRaporListeTipi" << "krltKrediliOdeme" << 10 << 11;
        QTest::newRow("stok siralama") << "TStokRaporSiralamaTipi" << "srstYerineGore" << 12 << 13;
        QTest::newRow("miad siralama") << "TStokRaporMiadSiralamaTipi" << "srmstMiadaGore" << 2 << 3;
    }
    void storedOrdinals()
    {
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(int, ordinal);
        QFETCH(int, count);
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid for the whole call.
        const QMetaEnum meta = metaEnum(type.toLatin1().constData());
        // Stops here with the type's name when the lookup failed; otherwise the row would fail on
        // a count of 0, which says less.
        QVERIFY2(meta.isValid(), qPrintable(type));
        QCOMPARE(meta.keyCount(), count);
        // Checks both directions. keyToValue goes from name to value, while key takes a position
        // in the enumeration, so the two agree only because the values have no gaps.
        QCOMPARE(meta.keyToValue(key.toLatin1().constData()), ordinal);
        QCOMPARE(QString::fromLatin1(meta.key(ordinal)), key);
    }

    // The system's enumerations have no gaps: value i is the i-th name.
    void ordinalsAreDense()
    {
        const QMetaObject &mo = ApplicationConsts::staticMetaObject;
        // Guards the loop below: with an empty or nearly empty meta-object it would check little
        // or nothing and still pass.
        QVERIFY(mo.enumeratorCount() > 100);
        for (int e = 0; e < mo.enumeratorCount(); ++e) {
            const QMetaEnum meta = mo.enumerator(e);
            // Besides gaps this also catches a second name for an existing value, since the extra
            // name takes a position of its own and all later values then lag behind their
            // positions.
            for (int k = 0; k < meta.keyCount(); ++k)
                QVERIFY2(meta.value(k) == k, meta.name());
        }
    }

    // The spellings with Turkish letters are constants outside the enumerations' key lists:
    // TYuvarlamaTipi still counts 5 keys in storedOrdinals. The static_asserts stop the build when
    // a value differs; the comparisons check at run time that a caption is found through these
    // spellings too.
    void turkishSpellingsAreTheSameValues()
    {
        static_assert(ytKüçük == ytKucuk && ytKüçük == 3);
        static_assert(ytBüyük == ytBuyuk && ytBüyük == 4);
        static_assert(gedİstanbul == 1 && gedArı == 4);
        QCOMPARE(EnumCaption(ytKüçük), QStringLiteral("Küçüğe"));
        QCOMPARE(EnumCaption(gedİstanbul), QStringLiteral("İstanbul Galenos"));
    }

    // The work is done in CaptionedTypes. A new enumeration with captions is covered only once it
    // is added to AllCaptioned.
    void captionTablesCoverEveryValue()
    {
        AllCaptioned::checkSizes();
    }

    // EnumCaption is called while the rows are built, because each row has a different enumeration
    // type; captions then only compares two strings. Texts are matched letter for letter, and Qt
    // reads the plain literals as UTF-8, so the source must be saved in that encoding.
    void captions_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("devir") << EnumCaption(sftDevir) << "Devir Giriş";
        QTest::newRow("zayiat") << EnumCaption(sftZayiat) << "Zayiat/Miadı Dolan Stok Çıkışı";
        QTest::newRow("ckb senet") << EnumCaption(ckbSenetleTahsilat) << "SenetleTahsilat";
        // A caption cannot be derived from the identifier, as this row and the next show for two
        // values ending in Hepsi.
        QTest::newRow("renkli 0") << EnumCaption(rrstipHepsi) << "Hiçbiri";
        QTest::newRow("sgk 0") << EnumCaption(sgkftHepsi) << "Seçiniz";
        QTest::newRow("sgk last") << EnumCaption(sgkftGecKorumaKanunuMevzuatIade)
                                  << "Geçici Koruma Kanunu Kapsamında Olan Yabancılar Mevzuattan İade";
        QTest::newRow("depo egas") << EnumCaption(cedEgasEcza) << "Egaş – Eczane Gereçleri A.Ş.";
        QTest::newRow("depo last") << EnumCaption(cedOzunteks) << "Ozunteks Ecza Deposu";
        // This caption is a format string; the placeholders must come back unfilled, in this
        // order, for the code that fills them in.
        QTest::newRow("seviye format") << EnumCaption(ssutStoktaKalmadi) << "[%s] adlı ürün, stoğunuzda kalmadı [%d]!";
        QTest::newRow("its durum") << EnumCaption(ItsdtUrunSonKullanmaTarihiGecmis)
                                   << "Ürünün Son Kullanma Tarihi Geçmistir. (Hastaya verilemez.)";
        QTest::newRow("db found") << EnumCaption(dbcrDatabaseFound) << "Veritabanı Oluşturuldu";
        QTest::newRow("siparis") << EnumCaption(shtCompleteMaximumBelowMinimum)
                                 << "Sadece minimum altındakileri maksimuma tamamla";
        QTest::newRow("kendisi") << EnumCaption(rkmKendisi) << "K";
        QTest::newRow("report faturasiz") << EnumCaption(ftipFaturasiz) << "Faturasiz";
        QTest::newRow("report seri its") << EnumCaption(ssdtITSIrsaliyeGiris) << "Alış Faturasi İle Giriş";
        QTest::newRow("report last") << EnumCaption(srmstMiadaGore) << "Miada Göre";
        // sftDevir is the last value at 12, so 13 is the first one past the table; the next row
        // tries the other side with -1.
        QTest::newRow("out of range") << EnumCaption(static_cast<TStokFisTipi>(13)) << QString();
        QTest::newRow("negative") << EnumCaption(static_cast<TStokFisTipi>(-1)) << QString();
    }
    void captions()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // GetEnumCaption looks captions up by type name and number at run time. Unlike EnumCaption it
    // answers a failed lookup with a message, one wording for an unknown ordinal and another for
    // an unregistered type.
    void registry_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("ordinal");
        QTest::addColumn<QString>("expected");
        QTest::newRow("devir") << "TStokFisTipi" << 12 << "Devir Giriş";
        QTest::newRow("receteli") << "TStokFisTipi" << 3 << "Reçeteli Satış";
        QTest::newRow("hasta tipi") << "TRecHastaTipi" << 2 << "Emekli";
        QTest::newRow("recete tipi") << "TReceteTipi" << 6 << "Turuncu Reçete Kapsamında";
        QTest::newRow("hesap tipi") << "TReceteHesapTipi" << 4 << "Bedelini Hasta Ödeyecek";
        QTest::newRow("turu") << "TReceteTuru" << 6 << "Özel";
        QTest::newRow("alt turu") << "TReceteAltTuru" << 2 << "Yatan";
        QTest::newRow("kapsam") << "TReceteKapsamTuru" << 19 << "Geçici Koruma Kanunu Kapsamında Olan Yabancılar";
        QTest::newRow("unknown ordinal") << "TStokFisTipi" << 13 << "13 Değeri TStokFisTipi da Bulunamadı!";
        QTest::newRow("negative ordinal") << "TReceteTuru" << -1 << "-1 Değeri TReceteTuru da Bulunamadı!";
        // TStokTipi has a caption table, as AllCaptioned shows, but having one does not put a type
        // in the registry.
        QTest::newRow("not registered") << "TStokTipi" << 1 << "TStokTipi GlobalEnumList e Register Edilmemiş!";
        QTest::newRow("no such type") << "" << 0 << " GlobalEnumList e Register Edilmemiş!";
    }
    void registry()
    {
        QFETCH(QString, type);
        QFETCH(int, ordinal);
        QFETCH(QString, expected);
        QCOMPARE(GetEnumCaption(type, ordinal), expected);
    }

    void registryHoldsExactlyTheSevenTypes()
    {
        QStringList names = GlobalEnumList().keys();
        // Sorting makes the comparison independent of the order keys() returns. The sort is case
        // sensitive, so TRecHastaTipi comes before TReceteAltTuru because a capital H precedes a
        // small e.
        names.sort();
        QCOMPARE(names, QStringList({"TRecHastaTipi", "TReceteAltTuru", "TReceteHesapTipi", "TReceteKapsamTuru",
                                     "TReceteTipi", "TReceteTuru", "TStokFisTipi"}));
        QCOMPARE(GlobalEnumList().value("TReceteKapsamTuru").size(), 20);
    }

    // These codes are separate from the ordinals: rktGKK has ordinal 19 but code 26, and the last
    // invoice type has ordinal 39 but code 42. Using one in place of the other would give a wrong
    // value without any error.
    void codeTables_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("kapsam hepsi") << ReceteKapsamTuruKodu(rktHepsi) << "0";
        QTest::newRow("kapsam 4c") << ReceteKapsamTuruKodu(rkt4CSigortali) << "3";
        QTest::newRow("kapsam 2022") << ReceteKapsamTuruKodu(rkt2022) << "6";
        QTest::newRow("kapsam sgk") << ReceteKapsamTuruKodu(rktSGK) << "12";
        QTest::newRow("kapsam vatansiz") << ReceteKapsamTuruKodu(rktVatansiz) << "5";
        QTest::newRow("kapsam gkk") << ReceteKapsamTuruKodu(rktGKK) << "26";
        QTest::newRow("mc hepsi") << MCKurumBilgisiKodu(mckHepsi) << "Hepsi";
        QTest::newRow("mc dh") << MCKurumBilgisiKodu(mckDHSigorta) << "DEMIRHAYATSIGORTA";
        QTest::newRow("mc aksandik") << MCKurumBilgisiKodu(mckAkSandik) << "AKSANDIK";
        QTest::newRow("mc ray") << MCKurumBilgisiKodu(mckRaySigorta) << "RAYSIGORTA";
        // SGKFaturaTuruKodu returns a number, turned into text here so that all three tables can
        // share the same two columns.
        QTest::newRow("fatura hepsi") << QString::number(SGKFaturaTuruKodu(sgkftHepsi)) << "0";
        QTest::newRow("fatura c grubu") << QString::number(SGKFaturaTuruKodu(sgkftCGrubu)) << "28";
        QTest::newRow("fatura sahis") << QString::number(SGKFaturaTuruKodu(sgkftSahOdemeRecete)) << "99";
        QTest::newRow("fatura yd sgrt") << QString::number(SGKFaturaTuruKodu(sgkftYDSgrtNormalMevzuatIade)) << "24";
        QTest::newRow("fatura last") << QString::number(SGKFaturaTuruKodu(sgkftGecKorumaKanunuMevzuatIade)) << "42";
        // rktGKK is the last value at 19, so 20 is the first position outside the table.
        QTest::newRow("kapsam out of range") << ReceteKapsamTuruKodu(static_cast<TReceteKapsamTuru>(20)) << "";
    }
    void codeTables()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // The rows above pin chosen codes to their values; the sizes compared here make sure that no
    // value is left without an entry.
    void codeTablesCoverEveryValue()
    {
        QCOMPARE(ReceteKapsamTuruKodlari().size(), QMetaEnum::fromType<TReceteKapsamTuru>().keyCount());
        QCOMPARE(MCKurumBilgisiKodlari().size(), QMetaEnum::fromType<TMCKurumBilgisi>().keyCount());
        QCOMPARE(SGKFaturaTuruKodlari().size(), QMetaEnum::fromType<TSGKFaturaTuru>().keyCount());
    }

    void monthNames_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << "Ocak";
        QTest::newRow("2") << 2 << "Şubat";
        QTest::newRow("5") << 5 << "Mayıs";
        QTest::newRow("8") << 8 << "Ağustos";
        QTest::newRow("9") << 9 << "Eylül";
        QTest::newRow("12") << 12 << "Aralık";
        // Months count from 1, so 0 and 13 are the nearest numbers outside the range on either
        // side.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("13") << 13 << "";
    }
    void monthNames()
    {
        QFETCH(int, month);
        QFETCH(QString, name);
        QCOMPARE(AyAdi(month), name);
    }

    // The list is compared as a whole, so the order of the texts is fixed as well as their
    // wording.
    void invoiceMovementTexts()
    {
        QCOMPARE(ResmiFaturaCariHareketMetinleri(),
                 QStringList({"Hiçbiri", "Fatura Tutarı", "Katılım Payı", "Muayene Ücreti"}));
    }

    void wholesalerSet()
    {
        TCalisilacakEczaDepolari set{cedOzunteks, cedSelcukEcza};
        set.Include(cedAllianceHealthcare);
        // Including a member twice has no effect: two initial members and one new one make 3.
        set.Include(cedSelcukEcza);
        QCOMPARE(set.Count(), 3);
        QVERIFY(set.Contains(cedOzunteks));
        QVERIFY(!set.Contains(cedHepsi));
        // Values does not follow the order of insertion. cedAllianceHealthcare went in last yet
        // comes first, and cedOzunteks, the enumeration's last value at 83, went in first yet
        // comes last.
        QCOMPARE(set.Values(), QList<TCalisilacakEczaDepo>({cedAllianceHealthcare, cedSelcukEcza, cedOzunteks}));
        set.Exclude(cedSelcukEcza);
        QVERIFY(!set.Contains(cedSelcukEcza));
        QVERIFY(set != TCalisilacakEczaDepolari({cedAllianceHealthcare}));
        set.Exclude(cedOzunteks);
        QVERIFY(set == TCalisilacakEczaDepolari({cedAllianceHealthcare}));
        // A value outside the set's range is ignored, not written past its end.
        set.Include(static_cast<TCalisilacakEczaDepo>(500));
        set.Include(static_cast<TCalisilacakEczaDepo>(-1));
        // Only cedAllianceHealthcare is left from the steps above; neither 500 nor -1 was counted.
        QCOMPARE(set.Count(), 1);
        set.Clear();
        QVERIFY(set.IsEmpty());
    }

    void enumItem()
    {
        QCOMPARE(TEnumItem().Id, 0);
        // Building the item from an enumeration value keeps just the ordinal, here 83.
        TEnumItem item(cedOzunteks);
        QCOMPARE(item.Id, 83);
        // The parameter store reads and writes the Id through the meta-object.
        const QMetaObject &mo = TEnumItem::staticMetaObject;
        // The property is looked up by its text name, so renaming it would still compile but give
        // an invalid property here.
        const QMetaProperty id = mo.property(mo.indexOfProperty("Id"));
        QVERIFY(id.isValid());
        QCOMPARE(id.readOnGadget(&item).toInt(), 83);
        // TEnumItem is a gadget and not a QObject, so the access goes through its address;
        // writeOnGadget reports success, and the member is then read directly to prove that the
        // write arrived.
        QVERIFY(id.writeOnGadget(&item, 5));
        QCOMPARE(item.Id, 5);
    }

    void contextList()
    {
        GlobalContextList().SetValue(QStringLiteral("ActiveStokID"), QStringLiteral("42"));
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveStokID")), QStringLiteral("42"));
        // Comparing addresses shows that both calls return the same list and not a copy, which
        // lets one caller see what another has set.
        QCOMPARE(&GlobalContextList(), &GlobalContextList());
        // Setting an empty value removes the name altogether, which also leaves the shared list
        // without this test's entry.
        GlobalContextList().SetValue(QStringLiteral("ActiveStokID"), QString());
        QCOMPARE(GlobalContextList().IndexOfName(QStringLiteral("ActiveStokID")), -1);
    }

    void workingFoldersAreCreated()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // The base folder does not exist yet, so the call has to create it together with the
        // nested temp/xml and download folders.
        const QString base = tmp.path() + QStringLiteral("/program");
        QString error;
        QVERIFY(InitApplicationPaths(base, &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(TempXmlPath(), base + QStringLiteral("/temp/xml/"));
        QCOMPARE(DownloadPath(), base + QStringLiteral("/download/"));
        QVERIFY(QDir(TempXmlPath()).exists());
        QVERIFY(QDir(DownloadPath()).exists());
        // A second start with the folders present is fine.
        QVERIFY(InitApplicationPaths(base + QStringLiteral("/"), &error));
        // The second call passed the base with a trailing slash; the path must come out the same,
        // without a doubled separator.
        QCOMPARE(TempXmlPath(), base + QStringLiteral("/temp/xml/"));
    }

    void workingFolderThatCannotBeCreated()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // A file where the "temp" folder should be blocks the folder, also for root.
        QFile blocker(tmp.filePath(QStringLiteral("temp")));
        // Opening for writing creates the empty file, which then occupies the name the folder
        // needs.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString error;
        QVERIFY(!InitApplicationPaths(tmp.path(), &error));
        QVERIFY2(error.startsWith(QStringLiteral("Çalışma klasörü oluşturulamadı: ")), qPrintable(error));
        QVERIFY(error.contains(QStringLiteral("temp/xml")));
        // The path is set even though the call failed, so a caller must rely on the return value
        // and not on the path being filled in.
        QCOMPARE(TempXmlPath(), tmp.path() + QStringLiteral("/temp/xml/"));
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestApplicationConsts)
#include "tst_applicationconsts.moc"
