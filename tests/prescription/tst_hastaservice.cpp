// The patient service: duplicate patients, the code retried once, the two
// history lists on the card, the family, the balance with and without dates,
// and the browse and selection lists with their filters and word rules.

#include "PartiesFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "prescription/DoktorService.h"
#include "prescription/HastaService.h"
#include "platform/orm/Mapping.h"

using namespace partiesfx;

// Runs the patient service against one real database that stays open for the whole class, so rows
// saved by one case are still there for the next. Each case builds its own THastaService over the
// shared manager, saves patients through it, then checks returned entities, error texts, or the
// stored columns by direct SQL. Documents, lines and account movements are put in behind the
// service's back through the fixture. Because nothing is removed between cases, each uses its own
// names and identity numbers, and the list checks narrow by a text that belongs to their own
// patients.
class TestHastaService : public QObject {
    Q_OBJECT
    PartiesDb d;

    // Saves a new patient and returns the service's current entity. That entity stays current
    // until the next New(), so a caller may change it and call s.Save() again without passing it.
    // Two patients without an identity number may not share a name, so callers vary the names.
    THasta *kaydet(THastaService &s, const QString &adi, const QString &soyadi, const QString &tc = {})
    {
        s.New();
        s.Entity()->SetAdi(adi);
        s.Entity()->SetSoyadi(soyadi);
        s.Entity()->SetTcKimlikNo(tc);
        s.Save();
        return s.Entity();
    }
    // Turns a refusal into its message so that it can be compared as text. An empty result means
    // that no Exception was thrown; exceptions of other types pass through and fail the case.
    template <class F>
    QString hata(F f)
    {
        try {
            f();
        } catch (const Exception &e) {
            return e.Message();
        }
        return {};
    }
    // Each stored line ends with CRLF, so a plain split would give an empty last entry. Skipping
    // empty parts makes the size of the result the number of history lines.
    static QStringList satirlar(const QByteArray &aListe)
    {
        return QString::fromUtf8(aListe).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void initTestCase() { d.Open(); }
    void cleanupTestCase() { d.Close(); }

    void newPatientDefaults()
    {
        THastaService s(*d.manager);
        s.New();
        // Checked before any Save(): these values come from New() itself, the code included.
        QVERIFY(s.Entity()->Durum());
        QCOMPARE(s.Entity()->HastaTipi(), htipCalisan);
        QVERIFY(Tools::IsNullDate(s.Entity()->DogumTarihi()));
        QVERIFY(s.Entity()->Kod().startsWith(QLatin1String("H")));
    }

    void duplicateIdentityNumber()
    {
        THastaService s(*d.manager);
        kaydet(s, QStringLiteral("ALİ"), QStringLiteral("VELİ"), QStringLiteral("11111111110"));
        // A second service on the same manager shows that the check looks at stored patients and
        // not just at the service's own current one.
        THastaService s2(*d.manager);
        const QString mesaj = hata([&] { kaydet(s2, QStringLiteral("BAŞKA"), QStringLiteral("İSİM"), QStringLiteral("11111111110")); });
        // The name in the message is that of the patient who already holds the number (ALİ VELİ),
        // not of the one being saved (BAŞKA İSİM).
        QCOMPARE(mesaj, QStringLiteral("11111111110 numaralı TC.Kimlik Numarası ALİ VELİ Adlı Hasta İçin Tanımlanmıştır.\r\n"
                                       "Tekrar Aynı Numarayı Giremezsiniz!\r\n\r\n"
                                       "\"Hasta Tanımları\" ekranından düzeltme yaparak tekrar kaydetmeyi deneyebilirsiniz."));
        // An existing patient taking another's number is refused too.
        THasta *diger = kaydet(s2, QStringLiteral("DİĞER"), QStringLiteral("HASTA"), QStringLiteral("22222222220"));
        diger->SetTcKimlikNo(QStringLiteral("11111111110"));
        // Save() without an argument stores the current entity, which is diger since the last
        // kaydet(); the patient refused before it was replaced by New().
        const QString ikinci = hata([&] { s2.Save(); });
        QVERIFY2(ikinci.startsWith(QStringLiteral("11111111110 numaralı")), qPrintable(ikinci));
        // Its own unchanged number passes.
        diger->SetTcKimlikNo(QStringLiteral("22222222220"));
        // Putting the old number back leaves the card as it was stored, so the mobile number gives
        // this save a real change. The check must not count the patient as a duplicate of itself.
        diger->SetGsm(QStringLiteral("5550000000"));
        s2.Save();
    }

    void duplicateNameWithoutIdentityNumber()
    {
        THastaService s(*d.manager);
        kaydet(s, QStringLiteral("AYŞE"), QStringLiteral("YILDIZ"));
        THastaService s2(*d.manager);
        // The stored name is in capitals and the new one in mixed case, so the comparison ignores
        // case, dotless ı included. The message repeats the name as it was typed.
        QCOMPARE(hata([&] { kaydet(s2, QStringLiteral("Ayşe"), QStringLiteral("Yıldız")); }),
                 QStringLiteral("Ayşe Yıldız Adlı Hasta Zaten Tanımlı!\r\n"
                                "Aynı İsimde Hasta Tanımlamak İçin Hastanın TC.Kimlik Numarasını Giriniz!"));
        // With an identity number the same name is another person.
        QVERIFY(kaydet(s2, QStringLiteral("AYŞE"), QStringLiteral("YILDIZ"), QStringLiteral("33333333330"))->Id() > 0);
        // The surname is required even though this first name is used by nobody else.
        QCOMPARE(hata([&] { kaydet(s2, QStringLiteral("ADI VAR"), QString()); }), QStringLiteral("Hasta Soyadı Boş Olamaz"));
    }

    void editorEmptyDateStoredAsEmpty()
    {
        THastaService s(*d.manager);
        s.New();
        s.Entity()->SetAdi(QStringLiteral("TARİHSİZ"));
        s.Entity()->SetSoyadi(QStringLiteral("HASTA"));
        // This lies about 1,900 years before EmptyDate() and is not equal to it. A test for
        // equality with the empty date would miss it and store it as a real day.
        const QDateTime editorBos(Tools::EmptyDate().addDays(-700000), QTime(0, 0));
        s.Entity()->SetDogumTarihi(editorBos);
        s.Entity()->SetEvlilikTarihi(editorBos);
        s.Entity()->SetOzelTarih(editorBos);
        s.Save();
        // No date is stored as none (NULL), never as a day of 1899.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM HASTA WHERE CARI_ID = ? AND DOGUM_TARIHI IS NULL "
                                        "AND EVLILIK_TARIHI IS NULL AND OZEL_TARIH IS NULL"),
                         {s.Entity()->Id()})
                     .toInt(),
                 1);
        // Saving also corrects the entity in memory: the field was set to editorBos and now holds
        // the model's empty date.
        QCOMPARE(s.Entity()->OzelTarih().date(), Tools::EmptyDate());
        // Read again it is the model's empty date, and stays none when the
        // card is saved again.
        const int id = s.Entity()->Id();
        // Clearing the manager makes GetById() read the row from the database. The id is taken
        // beforehand, as the entities from before the call are not used after it.
        d.manager->Clear();
        THastaService t(*d.manager);
        THasta *h = t.GetById(id);
        QVERIFY(h);
        QCOMPARE(h->DogumTarihi().date(), Tools::EmptyDate());
        // The note makes the card changed while the dates are left alone, so the save has to carry
        // the empty date through a read and a write.
        h->SetNotlar(QByteArray("yeni not"));
        t.Save(h);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM HASTA WHERE CARI_ID = ? AND DOGUM_TARIHI IS NULL"), {id}).toInt(), 1);
        // The counterpart: a real date on the same card must still reach the column.
        h->SetDogumTarihi(QDateTime(QDate(1980, 5, 6), QTime(0, 0)));
        t.Save(h);
        QCOMPARE(d.Value(QStringLiteral("SELECT DOGUM_TARIHI::date FROM HASTA WHERE CARI_ID = ?"), {id}).toDate(),
                 QDate(1980, 5, 6));
    }

    // Columns: the lines before, the number to add, the line limit, and the lines expected after.
    // The date added is the same for every row, 01.03.2024.
    void historyList_data()
    {
        QTest::addColumn<QStringList>("once");
        QTest::addColumn<QString>("no");
        QTest::addColumn<int>("sinir");
        QTest::addColumn<QStringList>("sonra");
        const QString t = QStringLiteral("01.03.2024");
        // The blanks around the number must be gone from the stored line, which reads
        // "2|01.03.2024".
        QTest::newRow("appended") << QStringList{QStringLiteral("1|") + t} << QStringLiteral(" 2 ") << 3
                                  << QStringList{QStringLiteral("1|") + t, QStringLiteral("2|") + t};
        // The number alone decides whether an entry is present. No second line may appear,
        // although the list still has room for two.
        QTest::newRow("already there") << QStringList{QStringLiteral("1|") + t} << QStringLiteral("1") << 3
                                       << QStringList{QStringLiteral("1|") + t};
        // A number made of blanks counts as empty, so the list comes back as it was.
        QTest::newRow("empty number") << QStringList{QStringLiteral("1|") + t} << QStringLiteral("  ") << 3
                                      << QStringList{QStringLiteral("1|") + t};
        // The list holds its limit of three. The earliest date, 02.03.2024, is on the second line,
        // so the new entry takes that place and the other lines keep theirs. It does so even
        // though its own date, 01.03.2024, is earlier still.
        QTest::newRow("full: earliest replaced")
            << QStringList{QStringLiteral("1|05.03.2024"), QStringLiteral("2|02.03.2024"), QStringLiteral("3|04.03.2024")}
            << QStringLiteral("4") << 3
            << QStringList{QStringLiteral("1|05.03.2024"), QStringLiteral("4|") + t, QStringLiteral("3|04.03.2024")};
        // The second and third lines share the earliest date; the one nearer the start gives way.
        QTest::newRow("full: first of equal dates")
            << QStringList{QStringLiteral("1|05.03.2024"), QStringLiteral("2|02.03.2024"), QStringLiteral("3|02.03.2024")}
            << QStringLiteral("4") << 3
            << QStringList{QStringLiteral("1|05.03.2024"), QStringLiteral("4|") + t, QStringLiteral("3|02.03.2024")};
        // Here the first line is the earliest, so the replacement has to work at the very start of
        // the list too.
        QTest::newRow("full: first line earliest")
            << QStringList{QStringLiteral("1|01.01.2024"), QStringLiteral("2|02.03.2024"), QStringLiteral("3|04.03.2024")}
            << QStringLiteral("4") << 3
            << QStringList{QStringLiteral("4|") + t, QStringLiteral("2|02.03.2024"), QStringLiteral("3|04.03.2024")};
    }
    void historyList()
    {
        QFETCH(QStringList, once);
        QFETCH(QString, no);
        QFETCH(int, sinir);
        QFETCH(QStringList, sonra);
        QByteArray liste;
        for (const QString &s : once)
            liste += (s + QStringLiteral("\r\n")).toUtf8();
        // The function is static and works on the bytes alone, so no patient is needed. The date
        // is handed over with blanks around it, which must not reach the stored line.
        QCOMPARE(satirlar(THastaService::ListeyeEkle(liste, no, QStringLiteral(" 01.03.2024 "), sinir)), sonra);
    }

    void tenPrescriptionNumbersThreeCollectors()
    {
        THastaService s(*d.manager);
        THasta *h = kaydet(s, QStringLiteral("LİSTELİ"), QStringLiteral("HASTA"));
        // The dates run from 1 to 12 January, so the oldest entry is always the next to go: ER11
        // replaces ER1 and ER12 replaces ER2, leaving ten lines.
        for (int i = 1; i <= 12; ++i)
            s.HastaEReceteNoEkleDuzelt(h, QStringLiteral("ER%1").arg(i),
                                       QDate(2024, 1, i).toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(satirlar(h->EReceteNo()).size(), 10);
        // The bar closes the number. Without it "ER1" would also be found in ER10, ER11 and ER12.
        QVERIFY(!QString::fromUtf8(h->EReceteNo()).contains(QLatin1String("ER1|")));
        QVERIFY(QString::fromUtf8(h->EReceteNo()).contains(QLatin1String("ER12|")));
        // Collectors are limited to three lines: after the fourth call the order is 4, 2, 3, since
        // the newcomer takes the place of the first.
        for (int i = 1; i <= 4; ++i)
            s.SilinenHastaBilgisiEkleDuzelt(h, QString(), QStringLiteral("9999999999%1").arg(i),
                                            QDate(2024, 2, i).toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(satirlar(h->TeslimTc()).size(), 3);
        // The fourth replaced the first; saved with the patient, the
        // collector search reads the stored list from its start.
        QVERIFY(!QString::fromUtf8(h->TeslimTc()).contains(QLatin1String("99999999991|")));
        QCOMPARE(s.SearchByTeslimTCNoGetAll(QStringLiteral("99999999994")), QList<THasta *>{h});
        // This collector is still in the list, but on its second line, so a search that matches
        // from the start of the stored text does not find it.
        QCOMPARE(s.SearchByTeslimTCNoGetAll(QStringLiteral("99999999992")), QList<THasta *>{});
    }

    // The lists kept after a prescription: a card they leave as it was is
    // not written (no statement at all), one they or the caller changed is
    // stored whole.
    void historyListsStoredWhenChanged_data()
    {
        // teslim is the collector added in the measured call, veresiye whether the caller changes
        // the card beforehand, and yazilir whether a statement is expected.
        QTest::addColumn<QString>("teslim");
        QTest::addColumn<bool>("veresiye");
        QTest::addColumn<bool>("yazilir");
        QTest::newRow("collector already listed") << QStringLiteral("88888888881") << false << false;
        QTest::newRow("no collector") << QString() << false << false;
        QTest::newRow("new collector") << QStringLiteral("88888888882") << false << true;
        // Nothing is added to the list here, yet the caller's pending change must still be written
        // by the call.
        QTest::newRow("card changed by the caller") << QString() << true << true;
    }
    void historyListsStoredWhenChanged()
    {
        QFETCH(QString, teslim);
        QFETCH(bool, veresiye);
        QFETCH(bool, yazilir);
        THastaService s(*d.manager);
        const QString tarih = QStringLiteral("01.03.2024");
        // The rows share one database and these patients have no identity number, so the row's
        // name in the surname keeps them from being refused as duplicates.
        THasta *h = kaydet(s, QStringLiteral("LİSTE"), QStringLiteral("HASTASI %1").arg(QTest::currentDataTag()));
        // Puts the first collector on the card before counting begins, so the "already listed" row
        // meets a list that holds it.
        s.SilinenHastaBilgisiEkleDuzelt(h, QString(), QStringLiteral("88888888881"), tarih);
        if (veresiye)
            h->SetVeresiye(true);
        int komut = 0;
        // The hook counts reads as well as writes: an unchanged card must not cost even a SELECT.
        const int kanca = d.connection->AddStatementHook([&](const QString &, const QVariantList &) { ++komut; });
        s.SilinenHastaBilgisiEkleDuzelt(h, QString(), teslim, tarih);
        // Removed before the first check, because a failed QCOMPARE returns at once and would
        // leave the connection holding a hook that refers to the local counter. It also keeps the
        // later reads out of the count.
        d.connection->RemoveStatementHook(kanca);
        QCOMPARE(komut > 0, yazilir);
        const int id = h->Id();
        d.manager->Clear();
        THastaService t(*d.manager);
        // Read from the database after Clear(), so the checks below see what was stored and not
        // just what the entity held.
        THasta *okunan = t.GetById(id);
        QVERIFY(okunan);
        QStringList beklenen{QStringLiteral("88888888881|") + tarih};
        // Only the new collector, 88888888882, ends in 2; the other rows expect the single line
        // added at the start.
        if (teslim.endsWith(u'2'))
            beklenen << teslim + u'|' + tarih;
        QCOMPARE(satirlar(okunan->TeslimTc()), beklenen);
        QCOMPARE(okunan->Veresiye(), veresiye);
    }

    // An import handing over the card's own values neither checks nor
    // writes it; a changed value is checked and stored.
    void importedCardWrittenWhenChanged_data()
    {
        QTest::addColumn<QString>("gsm");
        QTest::addColumn<bool>("yazilir");
        QTest::newRow("same values") << QStringLiteral("05321112233") << false;
        QTest::newRow("new mobile") << QStringLiteral("05324445566") << true;
    }
    void importedCardWrittenWhenChanged()
    {
        QFETCH(QString, gsm);
        QFETCH(bool, yazilir);
        THastaService s(*d.manager);
        // Gives 44556677880 for the first row and 44556677881 for the second. Both patients have
        // the same name, which is allowed only because their numbers differ.
        const QString tc = QStringLiteral("4455667788%1").arg(int(yazilir));
        // With no patient handed over, the call creates and stores the card that the second call
        // then meets.
        THasta *h = s.AddUpdateHasta(nullptr, tc, QStringLiteral("AKTARILAN"), QStringLiteral("HASTA"),
                                     QStringLiteral("05321112233"), QString(), nullptr, htipEmekli);
        QVERIFY(h);
        QStringList yazan;
        // Statements that begin with "SELECT t0." are let through; everything else is noted. Any
        // other query, such as one made by a check, therefore counts just as a write does.
        const int kanca = d.connection->AddStatementHook([&](const QString &aSql, const QVariantList &) {
            if (!aSql.trimmed().startsWith(QLatin1String("SELECT t0."), Qt::CaseInsensitive))
                yazan << aSql.left(40);
        });
        THasta *ikinci = s.AddUpdateHasta(h, tc, QStringLiteral("AKTARILAN"), QStringLiteral("HASTA"), gsm, QString(),
                                          nullptr, htipEmekli);
        d.connection->RemoveStatementHook(kanca);
        // The card handed over is updated in place and returned, not replaced by another.
        QCOMPARE(ikinci, h);
        QCOMPARE(!yazan.isEmpty(), yazilir);
        QCOMPARE(d.Value(QStringLiteral("SELECT GSM FROM HASTA WHERE CARI_ID = ?"), {h->Id()}).toString(), gsm);
    }

    void family()
    {
        THastaService s(*d.manager);
        THasta *reis = kaydet(s, QStringLiteral("REİS"), QStringLiteral("AİLE"));
        THasta *uye1 = kaydet(s, QStringLiteral("ÜYE BİR"), QStringLiteral("AİLE"));
        // kaydet() has already stored the member, so the link to the head needs a second save.
        // uye1 is still the service's current entity at that point.
        uye1->SetAileReisi(reis);
        s.Save();
        THasta *uye2 = kaydet(s, QStringLiteral("ÜYE İKİ"), QStringLiteral("AİLE"));
        uye2->SetAileReisi(reis);
        s.Save();
        THasta *yalniz = kaydet(s, QStringLiteral("YALNIZ"), QStringLiteral("HASTA"));
        // A credit of 25 with no debit. The balance is debit minus credit, hence the -25 expected
        // further down.
        d.Hareket(uye2->Id(), 0, 25);

        QList<int> aile;
        // Asked through an ordinary member, the list must go up to the head and down again to the
        // other member. It is compared as a set, so its order is left open.
        for (const TCariSecimDto &r : s.GetAileFertleri(uye1))
            aile << r.Id;
        QCOMPARE(QSet<int>(aile.begin(), aile.end()), (QSet<int>{reis->Id(), uye1->Id(), uye2->Id()}));
        // A patient without a family is a family of one, while a null patient gives an empty list.
        const TCariSecimDtoList tek = s.GetAileFertleri(yalniz);
        QCOMPARE(tek.size(), 1);
        QCOMPARE(tek.first().Id, yalniz->Id());
        QVERIFY(s.GetAileFertleri(nullptr).isEmpty());
        for (const TCariSecimDto &r : s.GetAileFertleri(reis))
            if (r.Id == uye2->Id())
                QCOMPARE(r.Bakiye, -25.0);

        // Only patients that stand alone.
        const QList<int> yalnizlar =
            ids(s.GetBrowseListAsCursor(nullptr, QStringLiteral("aile"), true, false, {}, escNone, estNone, false, false));
        QVERIFY(yalnizlar.isEmpty());
        QCOMPARE(ids(s.GetBrowseListAsCursor(nullptr, QStringLiteral("yalnız"), true, false, {}, escNone, estNone, false,
                                             false)),
                 QList<int>{yalniz->Id()});
    }

    // The doctors of the patient's prescriptions with the latest date; the
    // drug end dates of its prescriptions, retail sales and owed drugs, not
    // of another patient's documents nor lines without an end date.
    void prescriptionHistory()
    {
        THastaService s(*d.manager);
        const int hasta = kaydet(s, QStringLiteral("GEÇMİŞ"), QStringLiteral("HASTA"), QStringLiteral("12312312312"))->Id();
        const int baska = kaydet(s, QStringLiteral("BAŞKA"), QStringLiteral("HASTA"), QStringLiteral("32132132132"))->Id();
        TDoktorService doktorlar(*d.manager);
        // Doctors go through their own service; the documents that refer to them are inserted
        // directly, with ids from the fixture's counter.
        const auto doktor = [&](const QString &adi) {
            doktorlar.New();
            doktorlar.Entity()->SetAdi(adi);
            doktorlar.Entity()->SetSoyadi(QStringLiteral("HEKİM"));
            doktorlar.Save();
            return doktorlar.Entity()->Id();
        };
        const int d1 = doktor(QStringLiteral("BİRİNCİ"));
        const int d2 = doktor(QStringLiteral("İKİNCİ"));
        const int stok = ++d.nextId;
        d.w->insert(QStringLiteral("STOK"), {{"ID", stok}, {"ROW_VERSION", 1}, {"BARKOD_1", "8690000000011"},
                                              {"URUN_ADI", "PAROL"}, {"STOK_TIPI", 1}, {"DURUM", "T"}});
        const QDateTime gun(QDate(2024, 3, 1), QTime(10, 0));
        // Documents of the kind for the patient (or, for a prescription, its RECETE row).
        const auto fis = [&](int tip, int cari, int hastaId, int doktorId, const QDateTime &tarih) {
            const int id = ++d.nextId;
            d.w->insert(QStringLiteral("STOK_FIS"), {{"ID", id}, {"ROW_VERSION", 1}, {"FIS_TIPI", tip}, {"TARIH", tarih},
                                                     {"CARI_ID", cari}});
            if (tip == 3)
                d.w->insert(QStringLiteral("RECETE"), {{"STOK_FIS_ID", id}, {"HASTA_CARI_ID", hastaId},
                                                       {"DOKTOR_CARI_ID", doktorId}});
            return id;
        };
        const auto satir = [&](int fisId, const QDateTime &bitim) {
            const int id = ++d.nextId;
            d.w->insert(QStringLiteral("STOK_HAREKET"),
                        {{"ID", id}, {"ROW_VERSION", 1}, {"STOK_FIS_ID", fisId}, {"STOK_ID", stok}, {"FIS_TIPI", 3},
                         {"HAREKET_TIPI", 2}, {"ISLEM_TARIHI", gun}, {"MIKTAR", 1}, {"BRUT_FIYAT", 12.5}, {"TUTAR", 12.5},
                         {"ILAC_BITIM_TARIHI", bitim}, {"GECICI", "F"}});
            return id;
        };
        // The first doctor has prescriptions on 1 and 6 March, the second on 3 March. Two
        // documents of one doctor must become one row with the later date, 2024-03-06.
        const int r1 = fis(3, hasta, hasta, d1, gun);
        const int r2 = fis(3, hasta, hasta, d1, gun.addDays(5));
        const int r3 = fis(3, hasta, hasta, d2, gun.addDays(2));
        const int perakende = fis(2, hasta, 0, 0, gun);
        const int borc = fis(9, hasta, 0, 0, gun);
        const int yabanci = fis(3, baska, baska, d2, gun);
        const int a = satir(r1, gun.addDays(30));
        satir(r2, kalmora::orm::EmptyDateTime()); // no end date
        const int b = satir(r3, gun.addDays(40));
        const int c = satir(perakende, gun.addDays(10));
        const int e = satir(borc, gun.addDays(20));
        // This end date is later than all the others, so if another patient's line slipped in it
        // would head the list.
        satir(yabanci, gun.addDays(50));

        QStringList doktorSatirlari;
        // The columns are read by position: doctor id, latest date, full name.
        for (const auto &r : s.GetHastaninDoktorlari(hasta))
            doktorSatirlari << QStringLiteral("%1 %2 %3")
                                   .arg(r.Value(0).toInt() == d1 ? "d1" : "d2",
                                        r.Value(1).toDateTime().date().toString(Qt::ISODate), r.Value(2).toString());
        QCOMPARE(doktorSatirlari, (QStringList{"d1 2024-03-06 BİRİNCİ HEKİM", "d2 2024-03-03 İKİNCİ HEKİM"}));

        QList<int> satirlar;
        for (const auto &r : s.GetHastaninIlacBitimBilgileri(hasta))
            satirlar << r.Value(1).toInt();
        // Latest end date first: 10 April (b), 31 March (a), 21 March (e), 11 March (c). The line
        // r2 without an end date is absent.
        QCOMPARE(satirlar, (QList<int>{b, a, e, c}));
        QVERIFY(s.GetHastaninDoktorlari(baska + 1000).isEmpty());
    }

    void balanceDates()
    {
        THastaService s(*d.manager);
        THasta *h = kaydet(s, QStringLiteral("BAKİYE"), QStringLiteral("HASTASI"));
        // Starting from -1 shows that the call really writes both sums, zero included, for a
        // patient without movements.
        double borc = -1, alacak = -1;
        s.GetBorcAlacak(h, borc, alacak);
        QCOMPARE(borc, 0.0);
        QCOMPARE(alacak, 0.0);
        const QDateTime eski = QDateTime::currentDateTime().addDays(-40);
        d.Hareket(h->Id(), 50.126, 0, eski);
        d.Hareket(h->Id(), 0, 20, QDateTime::currentDateTime());
        // 50.126 debit less 20 credit is 30.126, which must come back as 30.13.
        QCOMPARE(s.GetBakiye(h), 30.13);                                     // rounded sums
        QCOMPARE(s.GetBakiye(h, QDateTime::currentDateTime().addDays(-1), {}), 30.13); // one date: all
        // With both dates given the 40-day-old debit falls outside and only the credit of 20
        // remains. The upper limit is taken after that movement was entered, so it does not fall
        // before it.
        QCOMPARE(s.GetBakiye(h, QDateTime::currentDateTime().addDays(-1), QDateTime::currentDateTime()), -20.0);
        THasta yeni;
        QCOMPARE(s.GetBakiye(&yeni), 0.0); // not stored: nothing to sum
    }

    void browseFilters()
    {
        THastaService s(*d.manager);
        // The institution is saved through the patient service's own institution service, and its
        // entity is then linked to the patient directly.
        TKurumService &kurumlar = s.KurumService();
        kurumlar.New();
        kurumlar.Entity()->SetAdi(QStringLiteral("FİLTRE KURUMU"));
        kurumlar.Save();
        TKurum *kurum = kurumlar.Entity();

        THasta *kurumlu = kaydet(s, QStringLiteral("FİLTRE"), QStringLiteral("KURUMLU"), QStringLiteral("44444444440"));
        kurumlu->SetKurum(kurum);
        s.Save();
        THasta *borclu = kaydet(s, QStringLiteral("FİLTRE"), QStringLiteral("BORÇLU"));
        d.Hareket(borclu->Id(), 70, 0);
        THasta *ilacli = kaydet(s, QStringLiteral("FİLTRE"), QStringLiteral("İLAÇLI"));
        // An owed-drug document (kind 9) of 12.5 with one line. It must bring the patient into the
        // owed-drug filter but not into the balance filter, which expects borclu alone.
        const int fis = d.Fis(ilacli->Id(), 9, 12.5);
        d.w->insert(QStringLiteral("STOK_HAREKET"), {{"ID", ++d.nextId}, {"STOK_FIS_ID", fis}, {"MIKTAR", 1},
                                                     {"ROW_VERSION", 1}});
        THasta *pasif = kaydet(s, QStringLiteral("FİLTRE"), QStringLiteral("PASİF"));
        pasif->SetDurum(false);
        s.Save();

        // Fixes the search text to the first name these four share, so patients left by other
        // cases stay out, and varies one filter at a time.
        auto bul = [&](const TKurum *k, bool borcIlac, const QString &durum, bool bakiyeli) {
            return ids(s.GetBrowseListAsCursor(k, QStringLiteral("filtre"), false, borcIlac, durum, escNone, estNone,
                                               false, bakiyeli));
        };
        QCOMPARE(bul(kurum, false, {}, false), QList<int>{kurumlu->Id()});
        QCOMPARE(bul(nullptr, true, {}, false), QList<int>{ilacli->Id()});
        QCOMPARE(bul(nullptr, false, {}, true), QList<int>{borclu->Id()});
        QCOMPARE(bul(nullptr, false, QStringLiteral("F"), false), QList<int>{pasif->Id()});
        // The three that were not made passive: kurumlu, borclu and ilacli.
        QCOMPARE(bul(nullptr, false, QStringLiteral("T"), false).size(), 3);

        // An empty text sets no word condition; the institution alone selects the row.
        const auto rows = s.GetBrowseListAsCursor(kurum, {}, false, false, {}, escNone, estNone, false, false);
        QCOMPARE(rows.first().Value(QStringLiteral("Kurum")).toString(), QStringLiteral("FİLTRE KURUMU"));
        QCOMPARE(rows.first().Value(QStringLiteral("KurumId")).toInt(), kurum->Id());
        QCOMPARE(rows.first().Value(QStringLiteral("No")).toString(), QStringLiteral("44444444440"));
        const auto ilacRows = s.GetBrowseListAsCursor(nullptr, QStringLiteral("filtre ilaçlı"), false, false, {}, escNone,
                                                      estNone, false, false);
        QCOMPARE(ids(ilacRows), QList<int>{ilacli->Id()});
        // The column carries the amount of the owed-drug document.
        QCOMPARE(ilacRows.first().Value(QStringLiteral("BORCBAKIYE")).toDouble(), 12.5);
    }

    void browseWords_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("bulunanlar");
        QTest::newRow("one word, first name") << QStringLiteral("şükrü") << QStringList{QStringLiteral("ŞÜKRÜ IŞIKLI")};
        QTest::newRow("one word, surname, dotless ı")
            << QStringLiteral("ışıklı") << QStringList{QStringLiteral("ŞÜKRÜ IŞIKLI")};
        QTest::newRow("dotted i is not dotless ı") << QStringLiteral("işikli") << QStringList{};
        // The digits lie inside 95555555510, after its first 9, so the number is matched anywhere
        // and not just from its start.
        QTest::newRow("one word, identity number") << QStringLiteral("5555555") << QStringList{QStringLiteral("İPEK İNCE")};
        // With several words the first is held against the first name and the last against the
        // surname; the x between them is ignored. The next row shows that the order counts.
        QTest::newRow("first and last word") << QStringLiteral("ipek x ince") << QStringList{QStringLiteral("İPEK İNCE")};
        QTest::newRow("first and last word swapped") << QStringLiteral("ince ipek") << QStringList{};
        // As an SQL wildcard the underscore would stand for the P and find İPEK. It has to be
        // escaped, as does the percent sign in the next row, which would otherwise match every
        // patient.
        QTest::newRow("underscore is a letter") << QStringLiteral("i_ek") << QStringList{};
        QTest::newRow("percent is a letter") << QStringLiteral("%") << QStringList{QStringLiteral("YÜZDE %ORAN")};
    }
    void browseWords()
    {
        QFETCH(QString, metin);
        QFETCH(QStringList, bulunanlar);
        THastaService s(*d.manager);
        // The rows share the database, so the first to run creates the patients and the others
        // find them. Saving them again would be refused as duplicate names.
        if (!s.HastaKartiBul(-1, QStringLiteral("ŞÜKRÜ"), QStringLiteral("IŞIKLI"), {})) {
            kaydet(s, QStringLiteral("ŞÜKRÜ"), QStringLiteral("IŞIKLI"));
            kaydet(s, QStringLiteral("İPEK"), QStringLiteral("İNCE"), QStringLiteral("95555555510"));
            kaydet(s, QStringLiteral("YÜZDE"), QStringLiteral("%ORAN"));
        }
        QStringList adlar;
        for (const auto &r : s.GetBrowseListAsCursor(nullptr, metin, false, false, {}, escNone, estNone, false, false))
            adlar << r.Value(QStringLiteral("Adi")).toString() + QLatin1Char(' ') + r.Value(QStringLiteral("Soyadi")).toString();
        // The whole list is compared, so a patient from another case that matched by mistake would
        // fail the row.
        QCOMPARE(adlar, bulunanlar);
    }

    void searchesAndSelection()
    {
        THastaService s(*d.manager);
        THasta *h = kaydet(s, QStringLiteral("MEHMET ALİ"), QStringLiteral("ÇAĞLAYAN"), QStringLiteral("66666666660"));
        // The text runs across first name and surname and breaks off inside the latter; the next
        // line starts at the surname alone.
        QCOMPARE(s.SearchByAdiSoyadiGetAll(QStringLiteral("mehmet ali çağla")), QList<THasta *>{h});
        QCOMPARE(s.SearchByAdiSoyadiGetAll(QStringLiteral("ÇAĞLAY")), QList<THasta *>{h});
        // Each word may be a fragment: "met" is the end of MEHMET, "al" comes from ALİ and "çağ"
        // from ÇAĞLAYAN.
        QCOMPARE(s.SearchByAdiSoyadiGetFirst(QStringLiteral("met al çağ")), h);
        QCOMPARE(s.SearchByTCNoGetAll(QStringLiteral("6666666")), QList<THasta *>{h});
        QCOMPARE(s.GetHastaByTCNo(QStringLiteral("66666666660")), h);
        // The first argument is the patient to leave out, so a card does not find itself by its
        // own number. With -1 no stored patient is left out.
        QCOMPARE(s.HastaKartiBul(h->Id(), {}, {}, QStringLiteral("66666666660")), nullptr);
        QCOMPARE(s.HastaKartiBul(-1, {}, {}, QStringLiteral("66666666660")), h);

        // In the selection list the semicolon separates the words.
        const TCariSecimDtoList secim = s.GetSecimListAll(QStringLiteral("mehmet;çağlayan"));
        QCOMPARE(secim.size(), 1);
        QCOMPARE(secim.first().No, QStringLiteral("66666666660"));
        QCOMPARE(secim.first().CariTipi, QStringLiteral("Hasta"));
        QCOMPARE(s.GetSecimListAll(QStringLiteral("6666666")).size(), 1);
    }
};

// Starts the tests with a core application only, so they run without a display.
QTEST_GUILESS_MAIN(TestHastaService)
#include "tst_hastaservice.moc"
