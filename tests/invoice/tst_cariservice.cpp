// The current-account service: a new card, the browse word rule with ";",
// kinds and captions, branch lookups and their release, the unrounded
// balance; and the party base over every card kind.

#include "tests/prescription/PartiesFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/Cari.h"
#include "data/CariSube.h"
#include "data/Doktor.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "invoice/CariBaseService.h"
#include "invoice/CariDevir.h"
#include "invoice/CariService.h"
#include "invoice/EFaturaKullaniciListesi.h"

#include <QTemporaryDir>

using namespace partiesfx;

// All tests work on one database, opened once and not emptied between them. Cards saved by one
// test are therefore visible to the next, and each test has to use titles, codes and GLNs of its
// own, or the exact counts and id lists of another test change.
class TestCariService : public QObject {
    Q_OBJECT
    PartiesDb d;

    // Saves a new card through the given service and returns the service's current entity. The
    // next call makes another card current, so callers that create several cards take the Id at
    // once.
    TCari *kaydet(TCariService &s, const QString &unvan, const QString &yetkili, TCariHesapTipi tip = chtDepolar,
                  const QString &gln = {})
    {
        s.New();
        s.Entity()->SetHesapUnvani(unvan);
        s.Entity()->SetYetkili(yetkili);
        s.Entity()->SetHesapTipi(tip);
        s.Entity()->SetGlnNo(gln);
        s.Save();
        return s.Entity();
    }

private Q_SLOTS:
    void initTestCase() { d.Open(); }
    void cleanupTestCase() { d.Close(); }

    void newCard()
    {
        TCariService s(*d.manager);
        s.New();
        QVERIFY(s.Entity()->Durum());
        QVERIFY(s.Entity()->Veresiye());
        // The code is given out by New already, before anything is saved.
        QVERIFY(s.Entity()->Kod().startsWith(QLatin1String("C")));
        const QString kod = s.Entity()->Kod();
        s.Entity()->SetHesapUnvani(QStringLiteral("YENİ CARİ"));
        s.Save();
        // After a save the next card has to get another code, or two cards would share one.
        s.New();
        QVERIFY(s.Entity()->Kod() != kod);
    }

    void browseWords()
    {
        TCariService s(*d.manager);
        const int a = kaydet(s, QStringLiteral("DEPO ECZA TİCARET"), QStringLiteral("HASAN"))->Id();
        const int b = kaydet(s, QStringLiteral("MERKEZ"), QStringLiteral("ECZA DEPO SORUMLUSU"))->Id();
        const int c = kaydet(s, QStringLiteral("ECZA DEPO LTD"), QStringLiteral("ALİ"))->Id();
        // Has one word in the title and the other in the contact (DEPOCU contains DEPO). It must
        // not be found, which shows that all words have to be in the same field.
        const int e = kaydet(s, QStringLiteral("ECZA MERKEZİ"), QStringLiteral("DEPOCU"))->Id();
        auto bul = [&](const QString &text) {
            return ids(s.GetBrowseListAsCursor(chtHepsi, text, {}, escNone, estNone, false));
        };
        // Both words in the title, or both in the contact, in any order.
        const QList<int> iki = bul(QStringLiteral("ecza;depo"));
        // The search text is in lower case and the cards are in upper case, so this also checks
        // that case is ignored.
        QVERIFY(iki.contains(a) && iki.contains(b) && iki.contains(c) && !iki.contains(e));
        // Joined by a blank they are one word.
        const QList<int> bir = bul(QStringLiteral("ecza depo"));
        // The first card reads DEPO ECZA, so the text "ecza depo" does not occur in it as one
        // piece; the other two have it in the contact and in the title.
        QVERIFY(!bir.contains(a) && bir.contains(b) && bir.contains(c));
    }

    void kindsAndSelection()
    {
        TCariService s(*d.manager);
        const int eczane = kaydet(s, QStringLiteral("TÜR ECZANESİ"), QStringLiteral("FATMA"), chtEczaneler,
                                  QStringLiteral("8680000000117"))->Id();
        // Matches the same search word but is of another kind, so the pharmacy list below has to
        // leave it out while the list over all kinds has both.
        kaydet(s, QStringLiteral("TÜR GİDER"), QString(), chtGenelGiderler);
        const auto rows = s.GetBrowseListAsCursor(chtEczaneler, QStringLiteral("tür"), {}, escNone, estNone, false);
        QCOMPARE(ids(rows), QList<int>{eczane});
        // TakasBakiye is filled only when the list is asked for pharmacies: 0 here for a card
        // without movements, but an invalid value in the chtHepsi list of the next check.
        QCOMPARE(rows.first().Value(QStringLiteral("TakasBakiye")).toDouble(), 0.0);
        QVERIFY(!s.GetBrowseListAsCursor(chtHepsi, QStringLiteral("tür"), {}, escNone, estNone, false)
                     .first()
                     .Value(QStringLiteral("TakasBakiye"))
                     .isValid());
        // The selection list puts card data into general columns: the GLN goes to No, the contact
        // to Soyadi and the kind's caption to CariTipi.
        const TCariSecimDtoList secim = s.GetSecimListAll(chtHepsi, QStringLiteral("tür"));
        QCOMPARE(secim.size(), 2);
        QCOMPARE(secim.at(0).CariTipi, QStringLiteral("Eczaneler"));
        QCOMPARE(secim.at(0).No, QStringLiteral("8680000000117"));
        QCOMPARE(secim.at(0).Soyadi, QStringLiteral("FATMA"));
        QCOMPARE(secim.at(1).CariTipi, QStringLiteral("Genel Giderler"));
        // The text is the first 11 digits of the 13-digit GLN 8680000000117, so the identity
        // number search has to cover the GLN too and match it by its beginning.
        QCOMPARE(ids(s.GetBrowseListAsCursor(chtHepsi, QStringLiteral("86800000001"), {}, escTcKimlik, estStartsWith, true)),
                 QList<int>{eczane});
    }

    void branches()
    {
        TCariService s(*d.manager);
        TCari *depo = kaydet(s, QStringLiteral("ŞUBELİ DEPO"), QString(), chtDepolar, QStringLiteral("8680000000200"));
        // The first argument is the card to leave out, so a card does not find itself by its own
        // GLN; with 0 no card is left out. The comparison is by pointer: the lookup has to return
        // the very object that the manager already holds.
        QCOMPARE(s.GetCariByGLN(depo->Id(), QStringLiteral("8680000000200")), nullptr);
        QCOMPARE(s.GetCariByGLN(0, QStringLiteral("8680000000200")), depo);
        s.SubeService().New();
        TCariSube *sube = s.SubeService().Entity();
        sube->SetCari(depo);
        sube->SetAdi(QStringLiteral("ANKARA"));
        sube->SetGLN(QStringLiteral("8680000000217"));
        s.SubeService().Save();
        QCOMPARE(s.GetSubeCount(depo), 1);
        // The branch lookup follows the same rule: 0 leaves no branch out, while the branch's own
        // Id hides it. The empty name leaves the GLN as the only thing to search by.
        QCOMPARE(s.GetCariSubeByGLNAdi(0, QStringLiteral("8680000000217"), {}), sube);
        QCOMPARE(s.GetCariSubeByGLNAdi(sube->Id(), QStringLiteral("8680000000217"), {}), nullptr);
        const int fis = d.Fis(depo->Id(), 1, 10);
        // Links a slip to the branch directly in SQL, so that there is a reference to release.
        d.Exec(QStringLiteral("UPDATE STOK_FIS SET SUBE_ID = ? WHERE ID = ?"), {sube->Id(), fis});
        // The slips have to let go of the branch before it is deleted, so that none of them still
        // names a row that is gone. The slip itself stays, with an empty SUBE_ID.
        s.SetCariSubeIdNull(sube->Id());
        QVERIFY(d.Value(QStringLiteral("SELECT SUBE_ID FROM STOK_FIS WHERE ID = ?"), {fis}).isNull());
        s.DeleteCariSube(sube);
        QCOMPARE(s.GetSubeCount(depo), 0);
    }

    void balanceUnroundedWholeDays()
    {
        TCariService s(*d.manager);
        TCari *c = kaydet(s, QStringLiteral("BAKİYE CARİSİ"), QString());
        const QDate gun = QDate::currentDate().addDays(-3);
        // A credit of 100.005 one minute before midnight. The third decimal would be lost by
        // rounding to two places, and the late hour would be lost if the end of the range were
        // taken as a moment.
        d.Hareket(c->Id(), 0, 100.005, QDateTime(gun, QTime(23, 59)));
        double borc = 0, alacak = 0;
        // The range starts at 12:00 and ends at 00:00 of the same day, so taken literally it is
        // empty. The movement at 23:59 is found only because both ends are widened to whole days.
        s.GetBorcAlacak(c, borc, alacak, QDateTime(gun, QTime(12, 0)), QDateTime(gun, QTime(0, 0)));
        QCOMPARE(alacak, 100.005);
        // The balance is debit less credit: 0 - 100.005 = -100.005. The browse list below has to
        // show the same figure.
        QCOMPARE(s.GetBakiye(c), -100.005);
        QCOMPARE(s.GetBrowseListAsCursor(chtHepsi, QStringLiteral("bakiye carisi"), {}, escNone, estNone, false)
                     .first()
                     .Value(QStringLiteral("BAKIYE"))
                     .toDouble(),
                 -100.005);
    }

    void partyBaseList()
    {
        // One base service holds the services of all four card kinds, and each of them keeps its
        // own current entity; the last check of this test relies on that for the institution.
        TCariBaseService b(*d.manager);
        b.HastaService().New();
        b.HastaService().Entity()->SetAdi(QStringLiteral("ORTAK"));
        b.HastaService().Entity()->SetSoyadi(QStringLiteral("HASTA"));
        b.HastaService().Save();
        b.DoktorService().New();
        b.DoktorService().Entity()->SetAdi(QStringLiteral("ORTAK"));
        b.DoktorService().Entity()->SetSoyadi(QStringLiteral("DOKTOR"));
        b.DoktorService().Save();
        b.KurumService().New();
        b.KurumService().Entity()->SetAdi(QStringLiteral("ORTAK KURUM"));
        b.KurumService().Save();
        b.CariService().New();
        b.CariService().Entity()->SetHesapUnvani(QStringLiteral("ORTAK CARİ"));
        // The kind decides both the caption Diğerleri and the group csgCariDiger, under which the
        // account is found below.
        b.CariService().Entity()->SetHesapTipi(chtDiger);
        b.CariService().Save();

        QStringList tipler;
        for (const TCariSecimDto &r : b.GetBrowseList(csgHepsi, QStringLiteral("ortak")))
            tipler << r.CariTipi;
        // The account comes second although it was saved last, so the order of the list is not the
        // order of saving.
        QCOMPARE(tipler, (QStringList{QStringLiteral("Hasta"), QStringLiteral("Diğerleri"), QStringLiteral("Doktor"),
                                      QStringLiteral("Kurum")}));
        QCOMPARE(b.GetBrowseList(csgCariDiger, QStringLiteral("ortak")).size(), 1);
        // The account is of kind chtDiger, so the group of depots has to stay empty although the
        // name matches.
        QCOMPARE(b.GetBrowseList(csgCariDepolar, QStringLiteral("ortak")).size(), 0);
        QCOMPARE(b.GetBrowseList(csgKurum, QStringLiteral("ortak")).first().Adi, QStringLiteral("ORTAK KURUM"));
        QCOMPARE(b.SearchKurumByAdi(QStringLiteral("ortak")), b.KurumService().Entity());
    }

    // The column kart is the index into the array of cards in eArchiveLimit: 0 no card, 1 patient,
    // 2 doctor, 3 institution, 4 account.
    void eArchiveLimit_data()
    {
        QTest::addColumn<int>("kart");
        QTest::addColumn<QString>("no");
        QTest::addColumn<double>("sinir");
        // No card at all is a valid input and gives a limit of 0.
        QTest::newRow("none") << 0 << QString() << 0.0;
        QTest::newRow("patient with identity number") << 1 << QStringLiteral("12345678901") << 30000.0;
        QTest::newRow("patient without") << 1 << QString() << 5000.0;
        // The doctor's rule runs the other way round from the patient's: a patient gets 30000 with
        // an identity number, a doctor gets it without a tax number.
        QTest::newRow("doctor without tax number") << 2 << QString() << 30000.0;
        QTest::newRow("doctor with tax number") << 2 << QStringLiteral("1234567890") << 5000.0;
        QTest::newRow("institution") << 3 << QString() << 5000.0;
        QTest::newRow("account") << 4 << QString() << 5000.0;
    }
    void eArchiveLimit()
    {
        QFETCH(int, kart);
        QFETCH(QString, no);
        QFETCH(double, sinir);
        // The cards live only in memory and are never saved. The number goes to both the patient
        // and the doctor, which does no harm, as only the card chosen by kart is passed on.
        THasta h;
        h.SetTcKimlikNo(no);
        TDoktor dr;
        dr.SetVergiNo(no);
        TKurum k;
        TCari c;
        // The order has to match the values of kart in the data rows. The first entry is the null
        // card.
        const TCariBase *kartlar[] = {nullptr, &h, &dr, &k, &c};
        QCOMPARE(TCariBaseService::GetEArsivPortalCariLimit(kartlar[kart]), sinir);
    }

    void updatesAndScalarFunction()
    {
        TCariService s(*d.manager);
        TCari *c = kaydet(s, QStringLiteral("E-FATURA CARİSİ"), QString());
        TCariBaseService b(*d.manager);
        // The apostrophe checks that the alias is stored as it is; put into the SQL text without
        // escaping, it would end the string literal early.
        const QString alias = QStringLiteral("urn:mail:o'neil@firma");
        b.UpdateEBelgeInfosById(c->Id(), alias, QDateTime(QDate(2024, 5, 6), QTime(14, 30)), true);
        const auto row = kalmora::test::rows(d.db, QStringLiteral("SELECT EFATURA_ALIAS, EFATURA_KULLANICISI, EFATURA_TARIH "
                                                                  "FROM CARIBASE WHERE ID = ?"),
                                             {c->Id()})
                             .value(0);
        QCOMPARE(row.value(0).toString(), alias);
        QCOMPARE(row.value(1).toString(), QStringLiteral("T"));
        // Only the day is kept: 14:30 goes in and midnight of 6 May comes back.
        QCOMPARE(row.value(2).toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
        // Logical columns hold the letters T and F, so switching the card off has to store F.
        b.UpdateDurumById(c->Id(), false);
        QCOMPARE(d.Value(QStringLiteral("SELECT DURUM FROM CARIBASE WHERE ID = ?"), {c->Id()}).toString(),
                 QStringLiteral("F"));

        // The placeholder {Id} is replaced by the card's number before the function is called.
        QCOMPARE(b.ExecScalarDbFunction(c->Id(), QStringLiteral("dbo.GetCariHesapUnvani({Id})")),
                 QStringLiteral("E-FATURA CARİSİ"));
        // Only a plain call is spliced into the statement.
        bool refused = false;
        try {
            b.ExecScalarDbFunction(c->Id(), QStringLiteral("1; DELETE FROM CARIBASE"));
        } catch (const Exception &) {
            refused = true;
        }
        QVERIFY(refused);
        // The refusal alone does not prove that nothing ran, so the cards are counted as well.
        QVERIFY(d.Value(QStringLiteral("SELECT count(*) FROM CARIBASE")).toInt() > 0);

        // Several calls in one statement: each value in its place, as one
        // call at a time gives it; no card gives empty texts; one call that
        // is not plain refuses them all.
        const QStringList fonksiyonlar{QStringLiteral("dbo.GetCariVkn({Id})"), QStringLiteral("dbo.GetCariHesapUnvani({Id})"),
                                       QStringLiteral("dbo.GetIl({Id})"), QStringLiteral("dbo.GetCariAdres(ID)")};
        // The last function is given the column ID instead of the placeholder {Id}; both forms are
        // accepted as plain calls.
        QStringList tekTek;
        for (const QString &f : fonksiyonlar)
            tekTek << b.ExecScalarDbFunction(c->Id(), f);
        QCOMPARE(b.ExecScalarDbFunctions(c->Id(), fonksiyonlar), tekTek);
        // Pins one value to a known text, so that the comparison above cannot succeed with nothing
        // but empty texts.
        QCOMPARE(tekTek.at(1), QStringLiteral("E-FATURA CARİSİ"));
        // No card has the number -5. The result still has one entry for each function, so a caller
        // can go on reading it by position.
        QCOMPARE(b.ExecScalarDbFunctions(-5, fonksiyonlar), QStringList(4, QString()));
        refused = false;
        try {
            // The first call is plain and the second is not. One bad entry has to stop the whole
            // statement, as all calls share it.
            b.ExecScalarDbFunctions(c->Id(), {fonksiyonlar.at(0), QStringLiteral("1 FROM CARIBASE; DELETE FROM CARIBASE --")});
        } catch (const Exception &) {
            refused = true;
        }
        QVERIFY(refused);
        QVERIFY(d.Value(QStringLiteral("SELECT count(*) FROM CARIBASE")).toInt() > 0);
    }

    // The integrator's list of e-invoice users: a field's own elements give
    // their text; a list nested deeper than any, around the users or inside
    // a field (the reader's element text recursed and crashed there), is
    // refused naming the file before any card changes.
    void eFaturaKullaniciListesi_data()
    {
        QTest::addColumn<QString>("vkn");
        QTest::addColumn<QByteArray>("liste");
        QTest::addColumn<QString>("alias"); // the card's afterwards
        QTest::addColumn<bool>("derin");
        // Builds one user. The alias is put in unescaped, so a row can pass nested elements in it.
        const auto kullanici = [](const QByteArray &aVkn, const QByteArray &aAlias) {
            return "<EInvoiceUser><vkntckn>" + aVkn + "</vkntckn><alias>" + aAlias
                + "</alias><registertime>2024-05-06T10:00:00</registertime></EInvoiceUser>";
        };
        // Wraps the content in n nested elements, which adds n levels of depth.
        const auto sar = [](int n, const QByteArray &aIc) {
            return QByteArray("<g>").repeated(n) + aIc + QByteArray("</g>").repeated(n);
        };
        // The alias is split by an inner element: "urn:", "mail" and ":ic@firma" have to be joined
        // into one text.
        QTest::newRow("elements in a field") << "7777777701"
                                             << "<Users>" + kullanici("7777777701", "urn:<b>mail</b>:ic@firma") + "</Users>"
                                             << "urn:mail:ic@firma" << false;
        // The user's fields are at level 202, still under the limit of 256 named in the refusal,
        // so the user is found however deep it sits and without a Users element around it.
        QTest::newRow("200 levels down") << "7777777702" << sar(200, kullanici("7777777702", "urn:mail:derin"))
                                         << "urn:mail:derin" << false;
        QTest::newRow("110,000 levels down") << "7777777703" << sar(110000, kullanici("7777777703", "urn:mail:x"))
                                             << QString() << true;
        // Here the user itself is near the top and only the alias is deep, so the limit has to
        // hold while a field's text is being read too.
        QTest::newRow("a field 300,000 deep") << "7777777704"
                                              << "<Users>" + kullanici("7777777704", sar(300000, "x")) + "</Users>"
                                              << QString() << true;
    }
    void eFaturaKullaniciListesi()
    {
        QFETCH(QString, vkn);
        QFETCH(QByteArray, liste);
        QFETCH(QString, alias);
        QFETCH(bool, derin);
        TCariService s(*d.manager);
        s.New();
        s.Entity()->SetHesapUnvani(QStringLiteral("LİSTEDEKİ HESAP ") + vkn);
        // The card is matched to the list by its tax number. Each data row has its own, so cards
        // left by earlier rows do not raise the count above 1.
        s.Entity()->SetVergiNosu(vkn);
        s.Save();
        const int id = s.Entity()->Id();
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(QStringLiteral("Kullanici_DP.xml"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(liste);
        // The file has to be closed before it is read by name, as written data may still be in the
        // buffer.
        f.close();
        TCariBaseService b(*d.manager);
        QString hata;
        // Starts at -1, so a count that was never returned cannot pass for a result.
        int adet = -1;
        try {
            adet = EFaturaKullaniciListesi::Uygula(yol, b);
        } catch (const Exception &e) {
            hata = e.Message();
        }
        if (derin) {
            QCOMPARE(hata, QStringLiteral("e-Fatura kullanıcı listesi (%1) 256 düzeyden derin iç içe yapı içeriyor; "
                                          "okunmadı.")
                               .arg(yol));
        } else {
            QVERIFY2(hata.isEmpty(), qPrintable(hata));
            QCOMPARE(adet, 1);
        }
        // Checked for both outcomes: after a refusal the alias must still be unset. The coalesce
        // turns NULL into an empty text, which equals the empty QString of those rows.
        QCOMPARE(d.Value(QStringLiteral("SELECT coalesce(EFATURA_ALIAS, '') FROM CARIBASE WHERE ID = ?"), {id}).toString(),
                 alias);
    }

    // A branch row is refused with the message the user sees, naming the account that holds the GLN.
    void branchRowChecks_data()
    {
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("gln");
        QTest::addColumn<QString>("mesaj");
        // The name is a single blank, so it has to be trimmed before the check for emptiness.
        QTest::newRow("empty name") << " " << "8680000000910" << "Şube Adı Boş Olamaz!";
        // An empty GLN does not have 13 characters either; its own message shows that emptiness is
        // checked before length.
        QTest::newRow("empty GLN") << "İZMİR" << "" << "GLN No Boş Olamaz!";
        QTest::newRow("12 digits") << "İZMİR" << "868000000091" << "GLN Numarası 13 Karakter Olmalıdır!";
        QTest::newRow("name of this card") << "BURSA" << "8680000000910"
                                           << "BURSA Adlı Şube Bu Caride Zaten Tanımlı";
        QTest::newRow("GLN of this card's row") << "İZMİR" << "8680000000903"
                                                << "8680000000903 GLN No ŞUBE DENETİM Carisinde Zaten Tanımlı!";
        // This GLN belongs to the branch ADANA, but the message names the account that owns the
        // branch, not the branch itself.
        QTest::newRow("saved branch of another account") << "İZMİR" << "8680000000927"
                                                         << "8680000000927 GLN No BAŞKA DEPO Carisinde Zaten Tanımlı!";
        QTest::newRow("another account's own GLN") << "İZMİR" << "8680000000934"
                                                   << "8680000000934 GLN No BAŞKA DEPO Carisinde Zaten Tanımlı!";
        QTest::newRow("accepted") << "İZMİR" << "8680000000910" << "";
    }
    void branchRowChecks()
    {
        QFETCH(QString, adi);
        QFETCH(QString, gln);
        QFETCH(QString, mesaj);
        TCariService s(*d.manager);
        // The data rows share the database, so the other account is created only for the first of
        // them and found by its code afterwards. Creating it each time would store its GLNs more
        // than once.
        TCari *baska = s.GetByKod(QStringLiteral("BASKA-DEPO"));
        if (!baska) {
            baska = kaydet(s, QStringLiteral("BAŞKA DEPO"), QString(), chtDepolar, QStringLiteral("8680000000934"));
            baska->SetKod(QStringLiteral("BASKA-DEPO"));
            baska->Subeler().Add(std::make_unique<TCariSube>(baska, QStringLiteral("ADANA"), QStringLiteral("8680000000927")));
            // The code and the branch were set after kaydet had saved the card, so a second save
            // is needed to store them.
            s.Save(baska);
        }
        // The card under test gets its own service and is never saved. Its branch BURSA exists
        // only in memory, so the checks have to look through the card's own list as well as the
        // database.
        TCariService kart(*d.manager);
        kart.New();
        TCari *c = kart.Entity();
        c->SetHesapUnvani(QStringLiteral("ŞUBE DENETİM"));
        c->Subeler().Add(std::make_unique<TCariSube>(c, QStringLiteral("BURSA"), QStringLiteral("8680000000903")));
        QString gelen;
        try {
            // The nullptr stands for a row that is not in the list yet. For an existing row the
            // row itself is passed, so that it is left out of the comparison.
            kart.CariSubeKontrol(c, nullptr, adi, gln);
        } catch (const Exception &e) {
            gelen = e.Message();
        }
        QCOMPARE(gelen, mesaj);
        // The row itself is no duplicate of itself.
        kart.CariSubeKontrol(c, c->Subeler().At(0), QStringLiteral("BURSA"), QStringLiteral("8680000000903"));
    }

    // Branches typed into a new card are stored with it.
    void newCardKeepsItsBranches()
    {
        TCariService s(*d.manager);
        s.New();
        TCari *c = s.Entity();
        c->SetHesapUnvani(QStringLiteral("YENİ ŞUBELİ"));
        // The card takes ownership of the branch. The branch service is not used, so the card's
        // own save has to write the row and its link to the card.
        c->Subeler().Add(std::make_unique<TCariSube>(c, QStringLiteral("KONYA"), QStringLiteral("8680000000965")));
        s.Save();
        QCOMPARE(d.Value(QStringLiteral("SELECT ADI FROM CARI_SUBE WHERE CARI_CARI_ID = ?"), {c->Id()}).toString(),
                 QStringLiteral("KONYA"));
    }

    // The carry-over is the card's first movement: a credit note of 500 leaves a balance of -500.
    void carryOver_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<double>("bakiye");
        QTest::addColumn<QString>("mesaj");
        // The amount is rounded to two decimals when the movement is made: 120.456 becomes 120.46.
        // A debit raises the balance, a credit lowers it.
        QTest::newRow("debit") << int(ckbBorcDekontu) << 120.456 << 120.46 << "";
        QTest::newRow("credit") << int(ckbAlacakDekontu) << 500.0 << -500.0 << "";
        QTest::newRow("no debit amount") << int(ckbBorcDekontu) << 0.0 << 0.0 << "Borç Tutarı Girilmemiş!";
        // A negative amount gets the same refusal as a missing one and is not turned into a debit.
        QTest::newRow("negative credit") << int(ckbAlacakDekontu) << -5.0 << 0.0 << "Alacak Tutarı Girilmemiş!";
        // The amount is valid here, so the refusal comes from the movement type alone.
        QTest::newRow("cash is no carry-over") << int(ckbNakitTahsilat) << 10.0 << 0.0
                                               << "Devir hareketi yalnızca borç veya alacak dekontu olabilir.";
    }
    void carryOver()
    {
        QFETCH(int, tip);
        QFETCH(double, tutar);
        QFETCH(double, bakiye);
        QFETCH(QString, mesaj);
        TCariService s(*d.manager);
        // The tag of the data row in the title gives each row a card of its own, so its balance
        // starts at 0.
        TCari *c = kaydet(s, QStringLiteral("DEVİRLİ ") + QString::fromLatin1(QTest::currentDataTag()), QString());
        QString gelen;
        try {
            CariDevir::HareketEkle(*d.manager, c, TCKBTipi(tip), tutar);
        } catch (const Exception &e) {
            gelen = e.Message();
        }
        QCOMPARE(gelen, mesaj);
        // Checked after a refusal too, where the 0 shows that no movement was stored before the
        // exception.
        QCOMPARE(s.GetBakiye(c), bakiye);
        if (mesaj.isEmpty())
            QCOMPARE(d.Value(QStringLiteral("SELECT ACIKLAMA || '/' || FIS_TIPI || '/' || HAREKET_TIPI FROM CKBHAREKET "
                                            "WHERE CARI_ID = ?"),
                             {c->Id()})
                         .toString(),
                     QStringLiteral("Yeni Cari Kart Devir Hareketi/%1/%2").arg(tip).arg(tip));
    }
};

// Creates a QCoreApplication only, which is enough for services and the database; a test that
// needs a widget cannot be added here without changing this macro.
QTEST_GUILESS_MAIN(TestCariService)
#include "tst_cariservice.moc"
