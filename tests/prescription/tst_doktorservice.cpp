// The doctor service: get-or-create from imported prescriptions, the name
// split of the searches, the browse and selection word rules, the lookup
// groups that need no code.

#include "PartiesFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/Doktor.h"
#include "prescription/DoktorService.h"

using namespace partiesfx;

// Drives the doctor service against one database that initTestCase opens and cleanupTestCase
// closes. Each test creates its own service over the shared manager, and no slot removes rows in
// between, so a test must use names and numbers that earlier ones did not save. Cards come from
// kaydet, while hata turns a refusal into its message for comparison. Results are checked through
// the service's own searches and, where the stored row matters, by SQL.
class TestDoktorService : public QObject {
    Q_OBJECT
    PartiesDb d;

    // An exception from Save() passes through to the caller, which requiredNames relies on. The
    // pointer returned is the service's current entity; nameSearches keeps using an earlier one
    // after a second call.
    TDoktor *kaydet(TDoktorService &s, const QString &adi, const QString &soyadi, const QString &diploma = {})
    {
        s.New();
        s.Entity()->SetAdi(adi);
        s.Entity()->SetSoyadi(soyadi);
        s.Entity()->SetDiplomaNo(diploma);
        s.Save();
        return s.Entity();
    }
    // Returns an empty string when nothing is thrown, so comparing with an expected message also
    // fails if the refusal never came.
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

    void newDoctorIsActiveAndNumbered()
    {
        TDoktorService s(*d.manager);
        s.New();
        QVERIFY(s.Entity()->Durum());
        QVERIFY(s.Entity()->Kod().startsWith(QLatin1String("D")));
    }

    void requiredNames()
    {
        TDoktorService s(*d.manager);
        // Each kaydet starts with New(), so the second check also shows that a refused card does
        // not block the next one on the same service.
        QCOMPARE(hata([&] { kaydet(s, QStringLiteral("ADSIZ"), QString()); }), QStringLiteral("Doktor Soyadı Boş Olamaz"));
        QCOMPARE(hata([&] { kaydet(s, QString(), QStringLiteral("SOYADLI")); }), QStringLiteral("Doktor Adı Boş Olamaz"));
        // No surname and no diploma number: the surname's message.
        TDoktorService s2(*d.manager);
        QCOMPARE(hata([&] { s2.AddUpdateDoktor(nullptr, QStringLiteral("TEK"), {}, {}); }),
                 QStringLiteral("Doktor Soyadı Boş Olamaz"));
    }

    void addUpdateDoktor()
    {
        TDoktorService s(*d.manager);
        // Without first names the call gives null instead of throwing, even though a surname and a
        // diploma number are present.
        QVERIFY(!s.AddUpdateDoktor(nullptr, {}, QStringLiteral("X"), QStringLiteral("1")));
        // With no surname, the diploma number takes its place, which is why this save passes the
        // check that refused TEK above.
        TDoktor *yeni = s.AddUpdateDoktor(nullptr, QStringLiteral("DİPLOMALI"), {}, QStringLiteral("D-4711"));
        QVERIFY(yeni && yeni->Id() > 0);
        QCOMPARE(yeni->Soyadi(), QStringLiteral("D-4711"));
        // Compares pointers, not ids: the lookup has to return the very object that was just
        // saved.
        QCOMPARE(s.GetDoktorByDiplomaNo(QStringLiteral("D-4711")), yeni);

        TDoktorService s2(*d.manager);
        // Passing an existing card updates it under the same id. The empty diploma number must not
        // wipe the stored one, so the row read by SQL still ends in D-4711.
        TDoktor *ayni = s2.AddUpdateDoktor(s2.GetById(yeni->Id()), QStringLiteral("YENİ AD"), QStringLiteral("SOYAD"), {});
        QCOMPARE(ayni->Id(), yeni->Id());
        QCOMPARE(d.Value(QStringLiteral("SELECT ADI || '/' || SOYADI || '/' || DIPLOMA_NO FROM DOKTOR WHERE CARI_ID = ?"),
                         {yeni->Id()}).toString(),
                 QStringLiteral("YENİ AD/SOYAD/D-4711"));

        // Handed its own values again, the card is neither checked nor written.
        QStringList komutlar;
        // The hook goes in before the call, so any statement the call sends through it, read or
        // write, makes the list differ from the empty one expected.
        const int kanca = d.connection->AddStatementHook(
            [&](const QString &aSql, const QVariantList &) { komutlar << aSql.left(40); });
        QCOMPARE(s2.AddUpdateDoktor(ayni, QStringLiteral("YENİ AD"), QStringLiteral("SOYAD"), QStringLiteral("D-4711")), ayni);
        d.connection->RemoveStatementHook(kanca);
        QCOMPARE(komutlar, QStringList());
    }

    void nameSearches()
    {
        TDoktorService s(*d.manager);
        // The first card's names are the beginnings of the second card's, so an exact search that
        // accepted a prefix would confuse the two.
        TDoktor *ikiAdli = kaydet(s, QStringLiteral("AHMET KEMAL"), QStringLiteral("ÖZIŞIK"));
        TDoktor *benzer = kaydet(s, QStringLiteral("AHMET KEMALETTİN"), QStringLiteral("ÖZIŞIKLI"));
        // Exact: the first two words are the first names, the third the surname.
        QCOMPARE(s.SearchByAdiSoyadiGetFirst(QStringLiteral("AHMET KEMAL ÖZIŞIK")), ikiAdli);
        // AHMET is only part of the first names on both cards, so the exact search must find
        // nobody.
        QVERIFY(!s.SearchByAdiSoyadiGetFirst(QStringLiteral("AHMET ÖZIŞIK")));
        QVERIFY(!s.SearchByAdiSoyadiGetFirst(QString()));
        // One word: first names or surname contain it, by Turkish casing.
        const QList<TDoktor *> ozisik = s.SearchByAdiSoyadiGetAll(QStringLiteral("özışık"));
        QVERIFY(ozisik.contains(ikiAdli) && ozisik.contains(benzer));
        // Both words have to match: "özış" is in both surnames, but "kemalet" is in KEMALETTİN and
        // not in KEMAL, which leaves one card.
        const QList<TDoktor *> iki = s.SearchByAdiSoyadiGetAll(QStringLiteral("kemalet özış"));
        QCOMPARE(iki, QList<TDoktor *>{benzer});
        // With no diploma number given, the names decide, and they must match in full.
        QCOMPARE(s.GetDoktorByDiplomaNoAndAdiSoyadi({}, QStringLiteral("AHMET KEMAL"), QStringLiteral("ÖZIŞIK")), ikiAdli);
    }

    void browseAndSelectionWords()
    {
        TDoktorService s(*d.manager);
        // Each card can be reached by just one of the three words below: a by the first, in its
        // first names, c by the second and b by the third, both in the surname.
        const int a = kaydet(s, QStringLiteral("BİRİNCİ"), QStringLiteral("ZZSOYAD"), QStringLiteral("DP-1"))->Id();
        const int b = kaydet(s, QStringLiteral("XXAD"), QStringLiteral("ÜÇÜNCÜ"), QStringLiteral("DP-2"))->Id();
        const int c = kaydet(s, QStringLiteral("XXAD"), QStringLiteral("İKİNCİ"), QStringLiteral("DP-3"))->Id();
        const QString metin = QStringLiteral("birinci;ikinci;üçüncü");
        // Browse: the first word in the first names or the last in the surname.
        const QList<int> browse = ids(s.GetBrowseListAsCursor(nullptr, metin, {}, escNone, estNone, false));
        // The middle word plays no part here, so c stays out although its surname is exactly that
        // word.
        QVERIFY(browse.contains(a) && browse.contains(b) && !browse.contains(c));
        // Selection: the second word for the surname.
        const TCariSecimDtoList secim = s.GetSecimListAll(metin);
        QList<int> secimIds;
        for (const TCariSecimDto &r : secim)
            secimIds << r.Id;
        // With the same text, b and c change places because the surname is now compared with the
        // second word.
        QVERIFY(secimIds.contains(a) && secimIds.contains(c) && !secimIds.contains(b));
        QCOMPARE(secim.first().CariTipi, QStringLiteral("Doktor"));
        // By column: the diploma number.
        QCOMPARE(ids(s.GetBrowseListAsCursor(nullptr, QStringLiteral("DP-2"), {}, escTcKimlik, estEquals, true)),
                 QList<int>{b});
    }

    void specialityFilterAndColumn()
    {
        TDoktorService s(*d.manager);
        // The speciality is saved before the doctor is given it, so the doctor's card can refer to
        // a stored row.
        s.BransService().New();
        s.BransService().Entity()->SetAciklama(QStringLiteral("GÖZ"));
        s.BransService().Save(); // a speciality needs no code
        TDoktorBrans *goz = s.BransService().Entity();
        s.New();
        s.Entity()->SetAdi(QStringLiteral("BRANŞLI"));
        s.Entity()->SetSoyadi(QStringLiteral("DOKTOR"));
        s.Entity()->SetBrans(goz);
        s.Save();
        const auto rows = s.GetBrowseListAsCursor(goz, {}, {}, escNone, estNone, false);
        // The speciality is new, so its only doctor is the one just saved and the list can be
        // compared exactly.
        QCOMPARE(ids(rows), QList<int>{s.Entity()->Id()});
        QCOMPARE(rows.first().Value(QStringLiteral("Brans")).toString(), QStringLiteral("GÖZ"));
        QCOMPARE(s.GetAllInDoktorBrans(goz).List().size(), 1);
        // A free group without a code is refused.
        s.OzelGrup1Service().New();
        s.OzelGrup1Service().Entity()->SetAciklama(QStringLiteral("SERBEST"));
        // The description is filled in, so the missing code is the only reason left for a refusal.
        QCOMPARE(hata([&] { s.OzelGrup1Service().Save(); }), QStringLiteral("Kod Boş Olamaz"));
    }

    void balanceNotRounded()
    {
        TDoktorService s(*d.manager);
        TDoktor *dr = kaydet(s, QStringLiteral("BAKİYELİ"), QStringLiteral("DOKTOR"));
        double borc = 0, alacak = 0;
        s.GetBorcAlacak(dr, borc, alacak);
        QCOMPARE(borc, 0.0);
        // The movement is added after the first reading, so the second one also proves that the
        // totals follow the table.
        d.Hareket(dr->Id(), 10.005, 0);
        s.GetBorcAlacak(dr, borc, alacak);
        // Three decimals make rounding visible: at two places 10.005 would become 10.00 or 10.01.
        // The balance is 10.005 - 0.
        QCOMPARE(borc, 10.005);
        QCOMPARE(s.GetBakiye(dr), 10.005);
    }
};

QTEST_GUILESS_MAIN(TestDoktorService)
#include "tst_doktorservice.moc"
