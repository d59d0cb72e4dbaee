// The user, role and right services: login, role codes and the lookups of
// the user window.

#include "KullaniciTestFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/KullaniciIslemleri.h"
#include "data/StokFis.h"

using kalmora::orm::ObjectManager;

// Runs the user, role and password functions against a shared database and checks both what they
// return and what ends up in the tables. A long-lived manager, m_setup, creates the two roles and
// the login users, while the tests open managers of their own so that they read the stored rows
// and not objects already in memory. Users and roles stay in the table from one test to the next.
// The tests therefore use distinct codes, work out the highest root code first, or filter out the
// rows of others.
class TestKullanici : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    // Holds the objects behind m_rol and m_kok, so those raw pointers are good only while this
    // manager lives.
    std::unique_ptr<ObjectManager> m_setup;
    TRol *m_rol = nullptr;
    TRol *m_kok = nullptr;

    QString StoredSifre(const QString &kod)
    {
        // Read by SQL, so the result is the column as stored and not the value of a loaded user.
        return m_db.Value("SELECT SIFRE FROM KULLANICI WHERE KOD = ?", {kod}).toString();
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        m_setup = std::make_unique<ObjectManager>(*m_db.connection);
        // The root role is made first because the second role needs its Id as parent. A root has
        // parent 0, and a child's code is the parent's code, a dot and five digits.
        m_kok = fixture::NewRol(*m_setup, QStringLiteral("Kök"), QStringLiteral("90001"), 0);
        m_rol = fixture::NewRol(*m_setup, QStringLiteral("Kasa"), QStringLiteral("90001.00001"), m_kok->Id());
    }
    void cleanupTestCase()
    {
        // The manager works on the database's connection, so it has to go before the database is
        // closed.
        m_setup.reset();
        m_db.Close();
    }

    void login_data()
    {
        QTest::addColumn<QString>("stored"); // "hash:<pw>" for a verifier, else the plain column value
        QTest::addColumn<bool>("durum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error"); // empty when the login succeeds

        const QString wrong = QStringLiteral("Kullanıcı Şifresi Hatalı!");
        const QString passive = QStringLiteral("Kullanıcı Pasif Durumda! Giriş Yapılamaz!");
        QTest::newRow("right password") << "hash:Gizli ş1" << true << "Gizli ş1" << "";
        QTest::newRow("wrong password") << "hash:Gizli ş1" << true << "gizli" << wrong;
        QTest::newRow("letter case differs") << "hash:Gizli ş1" << true << "GİZLİ Ş1" << wrong;
        QTest::newRow("empty typed against a verifier") << "hash:Gizli ş1" << true << "" << wrong;
        QTest::newRow("password with a bar") << "hash:a|b c" << true << "a|b c" << "";
        QTest::newRow("legacy plain, right") << "eski Şifre" << true << "eski Şifre" << "";
        QTest::newRow("legacy plain, case differs") << "eski Şifre" << true << "ESKI ŞIFRE" << wrong;
        QTest::newRow("legacy plain, wrong") << "eski Şifre" << true << "eski" << wrong;
        QTest::newRow("initial user, empty password") << "" << true << "" << "";
        QTest::newRow("initial user, other password") << "" << true << "x" << wrong;
        // The password is checked before the state. A passive user hears of being passive only
        // after typing the right password; with a wrong one the answer is the same as for an
        // active user.
        QTest::newRow("passive user, right password") << "hash:p" << false << "p" << passive;
        QTest::newRow("passive user, legacy plain") << "plain" << false << "plain" << passive;
        QTest::newRow("passive user, wrong password") << "hash:p" << false << "q" << wrong;
        // Beginning like a verifier is not enough to be one. Such a value is compared as plain
        // text and then replaced by a real verifier like other old values.
        QTest::newRow("looks like a verifier but is plain") << "$pbkdf2-sha256$x" << true << "$pbkdf2-sha256$x" << "";
    }
    void login()
    {
        QFETCH(QString, stored);
        QFETCH(bool, durum);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        // The user code comes from the row's tag, so "right password" becomes "uright_password".
        // It is cut to 40 characters, which must still leave the tags distinct.
        const QString kod = QStringLiteral("u%1").arg(QTest::currentDataTag()).left(40).replace(' ', '_');
        // The marker "hash:" is five characters long, and what follows it is the password to turn
        // into a verifier.
        const QString column = stored.startsWith(QLatin1String("hash:")) ? PasswordVerifier::Create(stored.mid(5)) : stored;
        fixture::NewKullanici(*m_setup, kod, column, m_rol, durum);

        ObjectManager m(*m_db.connection);
        TKullaniciService service(m);
        try {
            TKullanici *k = KullaniciDogrula(service, kod, typed);
            // Reached only when the login succeeded, so it fails the rows that expect an error.
            // The reverse case is caught below, where the message of an unexpected refusal does
            // not equal the empty text.
            QVERIFY2(error.isEmpty(), "logged in");
            QCOMPARE(k->Kod(), kod);
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), error);
        }

        const QString after = StoredSifre(kod);
        if (error.isEmpty()) {
            // A verifier is what stays, and the same password opens it again.
            QVERIFY(PasswordVerifier::IsVerifier(after));
            // The stored value must not show the password. An empty text is contained in any
            // string, and one that starts with '$' could match the verifier's own beginning, so
            // both are left out of this check.
            QVERIFY(!after.contains(typed) || typed.isEmpty() || typed.startsWith('$'));
            // Another fresh manager makes the second login start from the stored row. It has to
            // accept the converted value and leave it exactly as it is.
            ObjectManager again(*m_db.connection);
            TKullaniciService service2(again);
            QVERIFY(KullaniciDogrula(service2, kod, typed));
            QCOMPARE(StoredSifre(kod), after); // not hashed anew
        } else {
            // This covers old plain values as well: even a passive user who typed the right
            // password is not converted.
            QCOMPARE(after, column); // nothing changes on a refused login
        }
    }

    void unknownUserSameMessage()
    {
        ObjectManager m(*m_db.connection);
        TKullaniciService service(m);
        try {
            KullaniciDogrula(service, QStringLiteral("kimse"), QString());
            QFAIL("logged in");
        } catch (const Exception &e) {
            // This is the text a wrong password gives, so the login does not reveal whether a user
            // code exists.
            QCOMPARE(e.Message(), QStringLiteral("Kullanıcı Şifresi Hatalı!"));
        }
    }

    void roleCodes()
    {
        ObjectManager m(*m_db.connection);
        // The last five characters of a root code are its number. The maximum is read now because
        // roots from initTestCase are already there: if 90001 is the highest, the new root must be
        // 90002. Shorter numbers are padded, 7 to 00007.
        TRolService roller(m);
        // Root codes among the other tests' roots: the next one follows the highest.
        const int highest = m_db.Value("SELECT max(CAST(RIGHT(KOD, 5) AS INTEGER)) FROM ROL WHERE UST_ROL_ID = 0").toInt();
        TRol *a = KokRolEkle(roller, QStringLiteral("A"));
        QCOMPARE(a->Kod(), QStringLiteral("%1").arg(highest + 1, 5, 10, QLatin1Char('0')));
        QCOMPARE(a->UstRolId(), 0);
        TRol *alt1 = AltRolEkle(roller, QStringLiteral("A1"), a->Id());
        QCOMPARE(alt1->Kod(), a->Kod() + QStringLiteral(".00001"));
        // A gap is not filled: with 00001 and 00003 the next is 00004.
        fixture::NewRol(m, QStringLiteral("A3"), a->Kod() + QStringLiteral(".00003"), a->Id());
        TRol *alt4 = AltRolEkle(roller, QStringLiteral("A4"), a->Id());
        QCOMPARE(alt4->Kod(), a->Kod() + QStringLiteral(".00004"));
        TRol *alt41 = AltRolEkle(roller, QStringLiteral("A41"), alt4->Id());
        QCOMPARE(alt41->Kod(), alt4->Kod() + QStringLiteral(".00001"));

        // The new root has children by now, while the deepest role has none.
        QVERIFY(CheckAltRolExist(roller, a));
        QVERIFY(!CheckAltRolExist(roller, alt41));

        QStringList codes;
        for (const TRol *r : GetSubRolList(roller, alt4->Kod()))
            codes << r->Kod();
        // The list for a role begins with the role itself and goes on with those below it, in code
        // order.
        QCOMPARE(codes, QStringList({alt4->Kod(), alt41->Kod()}));
        // Five counts the role A itself, A1, A3, A4 and, one level deeper, A41.
        QCOMPARE(GetSubRolList(roller, a->Kod()).size(), 5);

        try {
            // A new role has no name yet, so Save must refuse it with the specific exception type.
            roller.New();
            roller.Save();
            QFAIL("saved without a name");
        } catch (const EEntityFieldCannotBeEmpty &e) {
            QCOMPARE(e.Message(), QStringLiteral("Rol Adı Boş Olamaz"));
        }
    }

    void lookups()
    {
        ObjectManager m(*m_db.connection);
        TRol *rol = fixture::NewRol(m, QStringLiteral("Liste"), QStringLiteral("95000"), 0);
        // The names are set after the fixture has created the users, so they exist only in memory
        // until the Flush below writes them for the queries.
        fixture::NewKullanici(m, QStringLiteral("L2"), QString(), rol, true)->SetAdi(QStringLiteral("Zeynep"));
        fixture::NewKullanici(m, QStringLiteral("L1"), QString(), rol, false)->SetAdi(QStringLiteral("Ahmet %_"));
        fixture::NewKullanici(m, QStringLiteral("L3"), QString(), rol, true)->SetAdi(QStringLiteral("Çiğdem"));
        m.Flush();

        TKullaniciService service(m);
        // The passive user L1 counts too; this lookup does not look at the state.
        QCOMPARE(GetAllByRolId(service, rol->Id()).size(), 3);
        // Keeps the users whose code starts with 'L', because users from other tests are in the
        // same table.
        const auto names = [](const QList<kalmora::orm::ResultRow> &rows) {
            QStringList r;
            for (const auto &row : rows)
                if (row.Value("Kod").toString().startsWith('L'))
                    r << row.Value("Adi").toString();
            return r;
        };
        // "T" lists the active users and "F" the passive ones. Any other text, like "x", acts as
        // "F", and the empty text lists both. The names must come in alphabetical order with "Ç"
        // before "Z", which a plain comparison of character codes would not give.
        QCOMPARE(names(GetBrowseListAsCursor(service, "T")), QStringList({"Çiğdem", "Zeynep"}));
        QCOMPARE(names(GetBrowseListAsCursor(service, "F")), QStringList({"Ahmet %_"}));
        QCOMPARE(names(GetBrowseListAsCursor(service, "x")), QStringList({"Ahmet %_"}));
        QCOMPARE(names(GetBrowseListAsCursor(service, "")), QStringList({"Ahmet %_", "Çiğdem", "Zeynep"}));
        QCOMPARE(GetBrowseList(service).size(), GetBrowseListAsCursor(service, "").size());

        const QList<TKullanici *> aktif = AktifKullaniciList(service);
        QVERIFY(std::none_of(aktif.cbegin(), aktif.cend(), [](const TKullanici *k) { return !k->Durum(); }));

        QCOMPARE(GetByAdiGetAll(service, "Zeynep").size(), 1);
        // Taken as wildcards, "%_" would match any name of at least one character and return more
        // than this one user.
        QCOMPARE(SearchByAdiGetAll(service, "%_").size(), 1); // the wildcards are the text's own
        // The search finds text in the middle of a name, here within "Çiğdem".
        QCOMPARE(SearchByAdiGetAll(service, "ğde").size(), 1);
        QCOMPARE(GetRolByAdi(service, "Liste")->Id(), rol->Id());
        // An unknown role name gives null and not an exception.
        QVERIFY(!GetRolByAdi(service, "Yok"));
        QCOMPARE(GetRolById(service, rol->Id())->Adi(), QStringLiteral("Liste"));
    }

    void deleteRefusedWithDocuments()
    {
        ObjectManager m(*m_db.connection);
        TKullanici *k = fixture::NewKullanici(m, QStringLiteral("belgeli"), QString(), m_rol);
        TKullaniciService service(m);
        QVERIFY(!HareketiVarMi(service, k->Id()));
        // Passes by not throwing; the same call has to fail once a document exists.
        KullaniciDeleteValidate(service, k); // no documents: allowed

        auto fis = std::make_unique<TStokFis>();
        fis->SetNo(QStringLiteral("F-1"));
        // The last modifier is what ties the document to the user, and this is the field the check
        // has to find.
        fis->SetLastModifierUserId(k->Id());
        // The move hands the document over to the manager, so fis is empty from here on.
        m.Save(std::move(fis));
        QVERIFY(HareketiVarMi(service, k->Id()));
        try {
            KullaniciDeleteValidate(service, k);
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Bu Kullanıcıya Girilmiş Hareketler Var! Kullanıcıyı Silemezsiniz!"));
        }
    }

    void passwordTypedInUserWindowIsStoredAsVerifier()
    {
        // The user is a bare object without manager or database, so the conversion happens when
        // the password is assigned and not when the user is saved.
        TKullanici k;
        KullaniciSifresiniAta(k, QStringLiteral("yeni şifre"));
        QVERIFY(PasswordVerifier::IsVerifier(k.Sifre()));
        QVERIFY(!k.Sifre().contains(QStringLiteral("yeni")));
        // Matches takes the typed text first and the stored verifier second.
        QVERIFY(PasswordVerifier::Matches(QStringLiteral("yeni şifre"), k.Sifre()));
    }
};

QTEST_GUILESS_MAIN(TestKullanici)
#include "tst_kullanici.moc"
