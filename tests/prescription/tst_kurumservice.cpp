// The institution service: a new card's defaults and code, the accounting-
// office code, get-or-create from the channels, lookups, the balance and the
// browse and selection lists with Turkish letters and escaped patterns.

#include "PartiesFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/Kurum.h"
#include "prescription/KurumService.h"
#include "prescription/EFaturaMukellefi.h"
#include "prescription/ReceteOranHesaplama.h"
#include "tests/harness/RecordingInteraction.h"

using namespace partiesfx;

// One database is opened before the first slot and closed after the last, and nothing here empties
// KURUM in between. Qt Test runs the slots in the order written, so later tests see the cards of
// earlier ones. Each test therefore works with names, codes and numbers of its own, and
// addUpdateKurum compares the card count with the one it took at its start. Code that asks for a
// total needs the same care.
class TestKurumService : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    PartiesDb d;

    // Fills a fresh card in the given service and saves it. The returned pointer is the service's
    // own entity, not a copy, and the caller does not own it. A test that calls this again on the
    // same service keeps the Id instead, as the browse tests do, because New replaces what
    // Entity() answers.
    TKurum *kaydet(TKurumService &s, const QString &adi, const QString &saymanlik = {}, const QString &gln = {})
    {
        s.New();
        s.Entity()->SetAdi(adi);
        s.Entity()->SetSaymanlik(saymanlik);
        s.Entity()->SetGLNNo(gln);
        s.Save();
        return s.Entity();
    }
    // Runs f and hands back the message of the Exception it raised, or an empty string when it ran
    // through. Other exception types are not caught and end the test as a failure. Comparing with
    // the full text thus proves both that the save was refused and why.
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

private Q_SLOTS:
    void initTestCase() { d.Open(); }
    void cleanupTestCase() { d.Close(); }

    // The card is looked at straight after New, with no Save, so these values are what a user
    // finds on the empty form. The code is already there at this point.
    void newCardDefaults()
    {
        TKurumService s(*d.manager);
        s.New();
        const TKurum *k = s.Entity();
        QVERIFY(k->Kod().startsWith(QLatin1String("K")));
        QVERIFY(k->Durum());
        // SozlesmeTarihi carries a time as well, so the comparison is made on the day alone.
        QCOMPARE(k->SozlesmeTarihi().date(), QDate::currentDate());
        QCOMPARE(k->HizmetBedeli(), 0.25);
        QCOMPARE(k->HizmetBedeliKdv(), 18);
        QCOMPARE(k->CalisanIzahi(), QStringLiteral("ÇALIŞAN"));
        QCOMPARE(k->EmekliIzahi(), QStringLiteral("EMEKLİ"));
        QCOMPARE(k->IlacCalisanHKP(), 20.0);
        QCOMPARE(k->OzelCalisanHKP(), 20.0);
        // Without loaded parameters: no discounts, no public-price options.
        QCOMPARE(k->IlacKurumaIndirim(), 0.0);
        QCOMPARE(k->OzelKurumaIndirim(), 0.0);
        QVERIFY(!k->KamuIndirim() && !k->DokKurumFiyat() && !k->UcuzMuadil());
        QCOMPARE(k->RecKayitGunu(), 4);
        QVERIFY(k->RecKayitDefteri() && k->RecFiyatKontrolu());
        QCOMPARE(k->KrmFiyYuvTipi(), ytNormal);
        QCOMPARE(k->HKPYuvTipi(), ytKucuk);
        QCOMPARE(k->HKPHesTipi(), hkphKurumIndSonra);
        QCOMPARE(k->HastaTipi(), htipCalisan);
        QCOMPARE(k->DokumSiralamaTipi(), rbsIslemTarihi);
    }

    // Two services stand for two workstations. Both call New before either saves, so both show the
    // same code: New proposes a number without reserving it. The clash can thus surface at the
    // second Save, which has to take another number instead of failing.
    void codesAdvanceAndDuplicateIsRetried()
    {
        TKurumService a(*d.manager);
        TKurumService b(*d.manager);
        a.New();
        b.New();
        QCOMPARE(a.Entity()->Kod(), b.Entity()->Kod());
        a.Entity()->SetAdi(QStringLiteral("KOD KURUMU A"));
        b.Entity()->SetAdi(QStringLiteral("KOD KURUMU B"));
        a.Save();
        // The other workstation's code was taken meanwhile: the next one is used.
        b.Save();
        QVERIFY(b.Entity()->Id() > 0);
        QVERIFY(a.Entity()->Kod() != b.Entity()->Kod());
        // After the retry the series must stand past the code b ended up with, or a's next card
        // would propose a code already in use.
        a.New();
        QVERIFY(a.Entity()->Kod() != b.Entity()->Kod());
    }

    void requiredName()
    {
        TKurumService s(*d.manager);
        QCOMPARE(hata([&] { kaydet(s, QString()); }), QStringLiteral("Kurum Adı Boş Olamaz"));
    }

    // The second card is refused with the code in the message, and the count taken from the table
    // shows that no half-saved row stayed behind. A second service is used so that the first card
    // stays untouched in its own.
    void accountingOfficeCodeIsUnique()
    {
        TKurumService s(*d.manager);
        TKurum *ilk = kaydet(s, QStringLiteral("SAYMANLIK 1"), QStringLiteral("S-100"));
        TKurumService s2(*d.manager);
        QCOMPARE(hata([&] { kaydet(s2, QStringLiteral("SAYMANLIK 2"), QStringLiteral("S-100")); }),
                 QStringLiteral("S-100 Nolu Saymanlık Kodu SGK da Tanımlı!"));
        QVERIFY(d.Value(QStringLiteral("SELECT count(*) FROM KURUM WHERE ADI = 'SAYMANLIK 2'")).toInt() == 0);
        // Saving a card again with its code unchanged must pass, so the uniqueness check has to
        // leave out the card's own Id. Without that no card with an accounting-office code could
        // be edited any more.
        s.Load(ilk->Id());
        s.Entity()->SetYetkili(QStringLiteral("Başka"));
        s.Save(); // its own code passes
        QCOMPARE(d.Value(QStringLiteral("SELECT YETKILI FROM KURUM WHERE CARI_ID = ?"), {ilk->Id()}).toString(),
                 QStringLiteral("Başka"));
    }

    // Empty captions for working and retired patients are filled in by the save, while the third
    // one stays empty. The values are read back from the table and not from the entity, so what
    // counts is what was stored. value(0) gives an empty row when nothing was found, which then
    // fails the first comparison.
    void patientTypeCaptionsFilled()
    {
        TKurumService s(*d.manager);
        s.New();
        s.Entity()->SetAdi(QStringLiteral("İZAHSIZ"));
        s.Entity()->SetCalisanIzahi(QString());
        s.Entity()->SetEmekliIzahi(QString());
        s.Entity()->SetDigerIzahi(QString());
        s.Save();
        const auto row = kalmora::test::rows(d.db, QStringLiteral("SELECT CALISAN_IZAHI, EMEKLI_IZAHI, DIGER_IZAHI "
                                                                  "FROM KURUM WHERE CARI_ID = ?"),
                                             {s.Entity()->Id()})
                             .value(0);
        QCOMPARE(row.value(0).toString(), QStringLiteral("ÇALIŞAN"));
        QCOMPARE(row.value(1).toString(), QStringLiteral("EMEKLİ"));
        QCOMPARE(row.value(2).toString(), QString());
    }

    void addUpdateKurum()
    {
        TKurumService s(*d.manager);
        const int once = d.Value(QStringLiteral("SELECT count(*) FROM KURUM")).toInt();
        // A name of blanks counts as no name: the answer is null and the card count is unchanged.
        QVERIFY(!s.AddUpdateKurum(nullptr, QStringLiteral("   "), {}, false, 0, 0));
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM KURUM")).toInt(), once);

        // With no card passed in, one is made and saved at once. The true becomes FFKurumdanAl and
        // the 7 the Cetas id. The rates end at 0, although New alone sets a share of 20, as
        // newCardDefaults shows, so the defaults must be overwritten and not just left standing.
        TKurum *cezaevi = s.AddUpdateKurum(nullptr, QStringLiteral("ÖRNEK CEZAEVİ"), TKurumService::CezaeviKurumGLN(),
                                           true, 0, 7);
        QVERIFY(cezaevi && cezaevi->Id() > 0);
        QCOMPARE(cezaevi->CetasId(), 7);
        QVERIFY(cezaevi->FFKurumdanAl());
        QCOMPARE(cezaevi->IlacCalisanHKP(), 0.0);
        QCOMPARE(cezaevi->OzelCalisanHKP(), 0.0);
        QCOMPARE(cezaevi->IlacKurumaIndirim(), 0.0);
        QVERIFY(cezaevi->Kod().startsWith(QLatin1String("K")));
        // QCOMPARE on pointers: the look-up has to answer the very object made above, not a second
        // one for the same row.
        QCOMPARE(s.GetKurumByCetasID(7), cezaevi);

        // An existing card keeps its name, GLN and rates.
        TKurumService s2(*d.manager);
        // With a card passed in, the other arguments are not applied: the Cetas id stays 7 and not
        // 9, and the share stays 0 and not 50. A channel that sends stale data therefore cannot
        // overwrite what the pharmacy keeps on the card.
        TKurum *ayni = s2.AddUpdateKurum(s2.GetById(cezaevi->Id()), QStringLiteral("BAŞKA AD"), QStringLiteral("1"),
                                         false, 50, 9);
        QCOMPARE(ayni->Adi(), QStringLiteral("ÖRNEK CEZAEVİ"));
        QCOMPARE(ayni->CetasId(), 7);
        QCOMPARE(ayni->IlacCalisanHKP(), 0.0);
    }

    // The answer depends on the GLN alone, so a card on the stack is enough and no database is
    // touched. No institution at all counts as not provisionless.
    void provisionless()
    {
        QVERIFY(!TKurumService::ProvizyonsuzKurum(nullptr));
        TKurum k;
        k.SetGLNNo(TKurumService::ProvizyonsuzKurumGLN());
        QVERIFY(TKurumService::ProvizyonsuzKurum(&k));
        k.SetGLNNo(TKurumService::CezaeviKurumGLN());
        QVERIFY(!TKurumService::ProvizyonsuzKurum(&k));
    }

    void lookups()
    {
        TKurumService s(*d.manager);
        TKurum *k = kaydet(s, QStringLiteral("ARAMA KURUMU"), QStringLiteral("S-200"), QStringLiteral("8680000000999"));
        QCOMPARE(s.GetKurumBySaymanlik(QStringLiteral("S-200")), k);
        // An empty argument drops out of the search. GLN alone finds the card, the name alone
        // finds it, and with both empty some card is still answered. When both are given both must
        // match, so the right GLN with another name finds nothing.
        QCOMPARE(s.GetKurumByGlnNoAndKurumAdi(QStringLiteral("8680000000999"), {}), k);
        QCOMPARE(s.GetKurumByGlnNoAndKurumAdi({}, QStringLiteral("ARAMA KURUMU")), k);
        QVERIFY(s.GetKurumByGlnNoAndKurumAdi({}, {}) != nullptr);
        QVERIFY(!s.GetKurumByGlnNoAndKurumAdi(QStringLiteral("8680000000999"), QStringLiteral("BAŞKA")));
        QCOMPARE(s.GetKurumByKodu(k->Kod()), k);
        // An unknown tax number answers the id 0, which stands for no card.
        QCOMPARE(s.GetKurumIdByVkn(QStringLiteral("yok")), 0);
        // The text is lower case and starts in the middle of the name: "rama kur" has to be found
        // inside "ARAMA KURUMU".
        QCOMPARE(s.SearchByAdiGetFirst(QStringLiteral("rama kur")), k);
        QVERIFY(!s.GetKurumBySaymanlik(QStringLiteral("S-999")));
    }

    void browseWordsTurkishLettersAndPatterns()
    {
        TKurumService s(*d.manager);
        // The ids are kept, not the pointers, because the next kaydet puts another card into the
        // same service. The two "50" names differ in one character, % against X. If % or _ were
        // passed on as a LIKE wildcard, "50%" would bring both cards and "50_" would match too.
        const int igdir = kaydet(s, QStringLiteral("İĞDIR DEVLET HASTANESİ"))->Id();
        const int isik = kaydet(s, QStringLiteral("IŞIK VAKFI"))->Id();
        const int yuzde = kaydet(s, QStringLiteral("YÜZDE 50% İNDİRİM"))->Id();
        const int alt = kaydet(s, QStringLiteral("YÜZDE 50X İNDİRİM"))->Id();
        auto bul = [&](const QString &text) {
            return ids(s.GetBrowseListAsCursor(text, {}, escNone, estNone, false));
        };
        QCOMPARE(bul(QStringLiteral("iğdır")), QList<int>{igdir});  // i → İ
        QCOMPARE(bul(QStringLiteral("ışık")), QList<int>{isik});    // ı → I
        QVERIFY(!bul(QStringLiteral("ığdır")).contains(igdir));      // ı is not i
        QCOMPARE(bul(QStringLiteral("50%")), QList<int>{yuzde});    // % is a letter of the text
        QCOMPARE(bul(QStringLiteral("50_")), QList<int>{});
        // Words joined by ";": any of them.
        const QList<int> ikisi = bul(QStringLiteral("iğdır;ışık"));
        QVERIFY(ikisi.contains(igdir) && ikisi.contains(isik) && !ikisi.contains(alt));
        // By column: the GLN starts with.
        s.Load(isik);
        s.Entity()->SetGLNNo(QStringLiteral("8681234500001"));
        s.Save();
        // The search text is the first six digits of the GLN set just above, and escTcKimlik with
        // estStartsWith finds the card by them.
        QCOMPARE(ids(s.GetBrowseListAsCursor(QStringLiteral("868123"), {}, escTcKimlik, estStartsWith, true)),
                 QList<int>{isik});
        // A pattern sent by the caller is data, not SQL.
        QCOMPARE(bul(QStringLiteral("'; DROP TABLE KURUM; --")), QList<int>{});
        QVERIFY(d.Value(QStringLiteral("SELECT count(*) FROM KURUM")).toInt() > 0);
    }

    // T gives the active card, and any other letter tried here gives the passive one: "X" behaves
    // like "F". An empty state applies no filter, so both cards come back. The word "durum" keeps
    // the cards of other tests out of the counts.
    void browseStateFilter()
    {
        TKurumService s(*d.manager);
        const int aktif = kaydet(s, QStringLiteral("DURUM AKTİF"))->Id();
        TKurum *pasif = kaydet(s, QStringLiteral("DURUM PASİF"));
        // kaydet ran last for this card, so pasif is still the entity of s and the following Save
        // stores the change.
        pasif->SetDurum(false);
        s.Save();
        auto bul = [&](const QString &durum) {
            return ids(s.GetBrowseListAsCursor(QStringLiteral("durum"), durum, escNone, estNone, false));
        };
        QCOMPARE(bul(QStringLiteral("T")), QList<int>{aktif});
        QCOMPARE(bul(QStringLiteral("F")), QList<int>{pasif->Id()});
        QCOMPARE(bul(QStringLiteral("X")), QList<int>{pasif->Id()});
        QCOMPARE(bul(QString()).size(), 2);
        // SetAllActive takes no list of cards. It works on the whole table, so the cards of
        // earlier tests are active from here on too.
        s.SetAllActive();
        QCOMPARE(bul(QStringLiteral("T")).size(), 2);
    }

    void balanceRoundedAndUndated()
    {
        TKurumService s(*d.manager);
        TKurum *k = kaydet(s, QStringLiteral("BAKİYE KURUMU"));
        // The debit is placed at 23:30 yesterday, late enough to fall outside a range that ends at
        // the end date's midnight. The credit lies 30 days back, outside the two-day range used
        // further down.
        const QDateTime dun = QDateTime(QDate::currentDate().addDays(-1), QTime(23, 30));
        d.Hareket(k->Id(), 100.004, 0, dun);
        d.Hareket(k->Id(), 0, 40, QDateTime::currentDateTime().addDays(-30));
        // Starting at -1 shows up an output the service did not fill, since 0 is a valid result.
        double borc = -1, alacak = -1;
        s.GetBorcAlacak(k, borc, alacak);
        QCOMPARE(borc, 100.0); // rounded in the query
        QCOMPARE(alacak, 40.0);
        // Only one date: every movement; both: whole days, the evening of the end counted.
        s.GetBorcAlacak(k, borc, alacak, dun.addDays(-2), {});
        QCOMPARE(alacak, 40.0);
        s.GetBorcAlacak(k, borc, alacak, dun.addDays(-2), QDateTime(dun.date(), QTime(0, 0)));
        QCOMPARE(borc, 100.004);
        QCOMPARE(alacak, 0.0);
        QCOMPARE(s.GetBakiye(k), 60.0);

        const auto rows = s.GetBrowseListAsCursor(QStringLiteral("BAKİYE KURUMU"), {}, escNone, estNone, false);
        QCOMPARE(rows.size(), 1);
        // The browse list does not round either: 100.004 - 40 is 60.004, whereas GetBakiye gives
        // 60.0 from the rounded debit.
        QCOMPARE(rows.first().Value(QStringLiteral("BAKIYE")).toDouble(), 60.004);
        const TCariSecimDtoList secim = s.GetSecimListAll(QStringLiteral("bakiye kurumu"));
        QCOMPARE(secim.size(), 1);
        QCOMPARE(secim.first().CariTipi, QStringLiteral("Kurum"));
        QCOMPARE(secim.first().No, QString());
        // Appended to the caller's list.
        TCariSecimDtoList liste{TCariSecimDto{1, {}, QStringLiteral("ÖNCEKİ"), {}, {}, 0}};
        // When a list is passed in, the rows found are added behind what it holds, and the
        // returned list has the same size: one earlier row plus one found make 2.
        QCOMPARE(s.GetSecimListAll(QStringLiteral("bakiye kurumu"), &liste).size(), 2);
        QCOMPARE(liste.size(), 2);
    }

    // Two group cards are saved with a description and no code, and neither stands in the way of
    // the other. The third has no description and must be refused, which the final count of 2
    // confirms.
    void groupsNeedNoCode()
    {
        TKurumService s(*d.manager);
        for (const QString &aciklama : {QStringLiteral("GRUP A"), QStringLiteral("GRUP B")}) {
            s.OzelGrup1Service().New();
            s.OzelGrup1Service().Entity()->SetAciklama(aciklama);
            s.OzelGrup1Service().Save();
            QVERIFY(s.OzelGrup1Service().Entity()->Id() > 0);
        }
        s.OzelGrup1Service().New();
        QVERIFY(!hata([&] { s.OzelGrup1Service().Save(); }).isEmpty());
        QCOMPARE(s.GetOzelGrup1All().size(), 2);
    }

    // The integrator's answer marks the card; every message leaves the save to go on.
    void eInvoiceRegistrationCheck_data()
    {
        QTest::addColumn<int>("entegrator");
        QTest::addColumn<bool>("sorguVar");
        QTest::addColumn<QString>("vergiNo");
        QTest::addColumn<int>("cevap"); // 0 registered, 1 not registered, 2 failure, 3 raises
        QTest::addColumn<bool>("kullanici");
        QTest::addColumn<QString>("mesaj");
        // The integrator setting comes first: the query is installed and would answer
        // "registered", yet nothing is marked.
        QTest::newRow("no integrator") << int(efktKullanilmayacak) << true << "1234567890" << 0 << false << "";
        QTest::newRow("no query installed") << int(efktDigitalPlanet) << false << "1234567890" << 0 << false << "";
        // The tax number is a single blank and not an empty string, so it has to be trimmed before
        // the check.
        QTest::newRow("empty tax number") << int(efktDigitalPlanet) << true << " " << 0 << false
                                          << "Uyarı|Vergi Kimlik Numarası Boş Olamaz";
        QTest::newRow("registered") << int(efktDigitalPlanet) << true << "1234567890" << 0 << true << "";
        QTest::newRow("not registered") << int(efktEFinans) << true << "1234567890" << 1 << false << "";
        QTest::newRow("failure") << int(efktEFinans) << true << "1234567890" << 2 << false
                                 << "e-Finans Uyarı|Servis meşgul";
        QTest::newRow("query raises") << int(efktDigitalPlanet) << true << "1234567890" << 3 << false
                                      << "Uyarı|Bağlantı kurulamadı";
    }
    void eInvoiceRegistrationCheck()
    {
        QFETCH(int, entegrator);
        QFETCH(bool, sorguVar);
        QFETCH(QString, vergiNo);
        QFETCH(int, cevap);
        QFETCH(bool, kullanici);
        QFETCH(QString, mesaj);
        QString sorulan;
        if (sorguVar)
            m_kancalar << EFaturaMukellefi::Sorgu.Install([&](TEFaturaKullanimTipi, const QString &aVergiNo) {
                sorulan = aVergiNo;
                if (cevap == 3)
                    throw Exception(QStringLiteral("Bağlantı kurulamadı"));
                TEFaturaMukellefi m;
                m.Basarili = cevap != 2;
                // The explanation, time and alias are filled in for every answer. That way the
                // test also shows that the text is displayed on a failure and that the alias
                // reaches the card only for a registered taxpayer.
                m.Aciklama = QStringLiteral("Servis meşgul");
                m.Mevcut = cevap == 0;
                m.KayitZamani = QDateTime(QDate(2020, 1, 2), QTime(10, 0));
                m.Alias = QStringLiteral("urn:mail:defaultpk@x");
                return m;
            });
        kalmora::test::TRecordedInteraction recorded;
        TKurum kurum;
        EFaturaMukellefi::Kontrol(TEFaturaKullanimTipi(entegrator), kurum, vergiNo);
        m_kancalar.Reset();
        QCOMPARE(kurum.EFaturaKullanicisi(), kullanici);
        QCOMPARE(kurum.EFaturaAlias(), kullanici ? QStringLiteral("urn:mail:defaultpk@x") : QString());
        if (kullanici)
            QCOMPARE(kurum.EFaturaTarih(), QDateTime(QDate(2020, 1, 2), QTime(10, 0)));
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        // The "no integrator" row has the answer 0 as well but asks nothing, hence the second
        // condition.
        if (cevap == 0 && kullanici)
            QCOMPARE(sorulan, vergiNo);
    }

    void recomputeStartDate_data()
    {
        QTest::addColumn<int>("secim");
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<QDateTime>("baslangic");
        // 31 March is chosen because February has no 31st: the month before must be reached from
        // the first day, giving 1 February. January leads to December of the year before.
        // Selection 1 sets no lower bound, which is expressed by a null date.
        QTest::newRow("this and last month") << 0 << QDate(2026, 3, 31) << QDateTime(QDate(2026, 2, 1), QTime(0, 0));
        QTest::newRow("across the year") << 0 << QDate(2026, 1, 15) << QDateTime(QDate(2025, 12, 1), QTime(0, 0));
        QTest::newRow("all") << 1 << QDate(2026, 3, 31) << QDateTime();
    }
    void recomputeStartDate()
    {
        QFETCH(int, secim);
        QFETCH(QDate, bugun);
        QFETCH(QDateTime, baslangic);
        QCOMPARE(ReceteOranHesaplama::BaslangicTarihi(ReceteOranHesaplama::TSecim(secim), bugun), baslangic);
    }

    // Every listed prescription of the institution is recomputed once; without
    // an installed recomputation the run refuses instead of doing nothing silently.
    void recomputeRunsOverTheList()
    {
        m_kancalar.Reset();
        QVERIFY_THROWS_EXCEPTION(Exception, ReceteOranHesaplama::Hesapla(7, ReceteOranHesaplama::sHepsi));
        // With sGuncelleme there is nothing to recompute, so 0 is answered even though no
        // recomputation is installed.
        QCOMPARE(ReceteOranHesaplama::Hesapla(7, ReceteOranHesaplama::sGuncelleme), 0);

        // The object is made and owned by the code under test, so its results go out through
        // pointers to locals of this test. Those locals must outlive the installed factory, which
        // the Reset at the end takes care of.
        struct TSahte : IReceteOranHesaplama {
            QList<int> *Hesaplanan;
            QDateTime *Tarih;
            QList<TRecete> FaturasizReceteler(int aKurumId, const QDateTime &aBasTarih) override
            {
                *Tarih = aBasTarih;
                return aKurumId == 7 ? QList<TRecete>{{11, QStringLiteral("A1")}, {12, QStringLiteral("A2")}}
                                     : QList<TRecete>{};
            }
            void TekrarHesapla(int aReceteId) override { *Hesaplanan << aReceteId; }
        };
        QList<int> hesaplanan;
        // Set to a real date first, so that isNull further down proves that a null date was passed
        // for "all".
        QDateTime tarih = QDateTime::currentDateTime();
        m_kancalar << ReceteOranHesaplama::Factory.Install([&] {
            auto f = std::make_unique<TSahte>();
            f->Hesaplanan = &hesaplanan;
            f->Tarih = &tarih;
            return std::unique_ptr<IReceteOranHesaplama>(std::move(f));
        });
        kalmora::test::TRecordedInteraction recorded;
        QCOMPARE(ReceteOranHesaplama::Hesapla(7, ReceteOranHesaplama::sHepsi), 2);
        QCOMPARE(hesaplanan, (QList<int>{11, 12}));
        QVERIFY(tarih.isNull());
        // Institution 8 has no prescriptions and the result is 0, yet the list was asked for with
        // a start date on the first of a month.
        QCOMPARE(ReceteOranHesaplama::Hesapla(8, ReceteOranHesaplama::sBuAyVeOncekiAy), 0);
        QCOMPARE(tarih.date().day(), 1);
        m_kancalar.Reset();
    }
};

QTEST_GUILESS_MAIN(TestKurumService)
#include "tst_kurumservice.moc"
