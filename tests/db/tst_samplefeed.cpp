// Sample data of a new database: the cards, lookup rows and products it
// writes, the document sections registered from above, the address list and
// what a failure half-way leaves.

#include "tests/data/KullaniciTestFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/widgets/ProgressForms.h"
#include "tests/harness/RecordingInteraction.h"
#include "data/CariService.h"
#include "data/KayitNumarasiIslemleri.h"
#include "data/UlkeSehirIlceSemtMahalleService.h"
#include "data/StokGrupServices.h"
#include "db/DBFeeder.h"
#include "db/DM.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/Errors.h"
#include "platform/orm/Statement.h"
#include "tests/db/WatchedInteraction.h"

#include <QLabel>
#include <QProgressBar>
#include <QSqlRecord>
#include <QTimer>
#include <QtTest>

using kalmora::orm::ObjectManager;

namespace {

using TProgressList = QList<std::pair<QString, double>>;

// A small list in the delivered format.
const QByteArray kAdresListesi = QStringLiteral("90,Türkiye,322,ADANA,ALADAĞ\r\n"
                                                "90,Türkiye,322,ADANA,CEYHAN\r\n"
                                                "90,Türkiye,312,ANKARA,ÇANKAYA\r\n"
                                                "355,Arnavutluk\r\n")
                                     .toUtf8();

// Title and text of the message box shown while aAction runs; closes it.
struct TShownDialog {
    // Both strings stay empty when nothing of kind "message" was recorded, so an empty Title is
    // how the tests recognise that no message box appeared.
    QString Title;
    QString Text;
};

// The recorder has to exist before aAction runs, since it can only note what is shown during its
// own lifetime. Entries of other kinds are skipped, and when several messages were recorded the
// last one is returned.
template <class F>
TShownDialog watchDialog(F aAction)
{
    kalmora::test::TRecordedInteraction recorded;
    aAction();
    TShownDialog shown;
    for (const auto &e : recorded.Record->Entries)
        if (e.Kind == QLatin1String("message"))
            shown = {e.Title, e.Text};
    return shown;
}

} // namespace

// Each test opens a database of its own, fills it with the initial rows and runs the sample feed
// on it. The hook registrations are the one thing kept in the object itself, so they are what has
// to be undone between tests.
class TestSampleFeed : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

    // A result that does not convert to a number, such as a null value, reads as 0 here.
    int count(fixture::SharedDatabase &d, const QString &sql, const QVariantList &params = {})
    {
        return d.Value(sql, params).toInt();
    }
    // The lookup lists share the table GRUP and are told apart by GRUP_TYPE, so this is the length
    // of one list; 0 means that the list has no rows.
    int grupCount(fixture::SharedDatabase &d, const QString &type)
    {
        return count(d, QStringLiteral("SELECT count(*) FROM GRUP WHERE GRUP_TYPE = ?"), {type});
    }
    // Returns the result as rows of values in the order of the SELECT list. A statement that fails
    // is logged with its text and gives an empty list, so the caller sees it as a difference in
    // its own comparison and not as an exception.
    QList<QVariantList> rows(fixture::SharedDatabase &d, const QString &sql, const QVariantList &params = {})
    {
        // Declared outside the try block because the rows are read after it. If ExecuteStatement
        // throws, this query was never executed, next() returns false and the result stays empty.
        QSqlQuery q(d.db);
        try {
            q = kalmora::orm::ExecuteStatement(d.db, sql, params);
        } catch (const kalmora::orm::SqlError &e) {
            qWarning() << e.Message() << sql;
        }
        QList<QVariantList> r;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            r << row;
        }
        return r;
    }

    // A new database with its initial rows.
    void openInitialized(fixture::SharedDatabase &d)
    {
        d.Open();
        // A failing QVERIFY returns from this helper only, not from the test that called it. Each
        // caller therefore asks QTest::currentTestFailed() right afterwards and leaves if it is
        // set.
        QVERIFY(TDBFeeder::GetInstance().CreateInitialEntities());
    }

private slots:
    // Qt Test calls this after each test function and each data row, also after a failed one. The
    // registered sections capture locals of the test by reference, so they must be gone before
    // another test runs the feed.
    void cleanup() { m_kancalar.Reset(); }

    // One run of the feed without address list and without document sections, then its result
    // checked table by table: progress texts, order of the cards, lookup lists, doctors, accounts,
    // patients, institutions, number series, product groups and products.
    void cardsLookupsAndProducts()
    {
        fixture::SharedDatabase d;
        // Set before the database is opened, because QVERIFY and QCOMPARE leave the function with
        // a plain return when they fail; the guard closes the database on those paths too.
        const auto closer = qScopeGuard([&] { d.Close(); });
        openInitialized(d);
        if (QTest::currentTestFailed())
            return;
        TProgressList progress;
        // The null first argument means that no addresses are written, and the callback receives
        // each text with its position in place of the waiting window.
        QVERIFY(TDBFeeder::GetInstance().CreateSampleEntities(
            nullptr, [&](const QString &t, double p) { progress.append({t, p}); }));

        // The sections in their order; no document section is registered here.
        const TProgressList expected = {{QStringLiteral("Doktor Kayıtları Oluşturuluyor..."), 10},
                                        {QStringLiteral("Cari Kayıtları Oluşturuluyor..."), 20},
                                        {QStringLiteral("Hasta Kayıtları Oluşturuluyor..."), 30},
                                        {QStringLiteral("Kurum Kayıtları Oluşturuluyor..."), 40},
                                        {QStringLiteral("Stok Kayıtları Oluşturuluyor..."), 50}};
        QCOMPARE(progress, expected);
        // Doctors, accounts, patients and institutions share one id sequence:
        // its order is the order of the sections, after the "SGK" institution
        // of the initial data, which the institutions' section takes over.
        const QList<QVariantList> order = rows(d, QStringLiteral(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DOKTOR x WHERE x.CARI_ID = b.ID) THEN 'D' "
            "WHEN EXISTS (SELECT 1 FROM CARI x WHERE x.CARI_ID = b.ID) THEN 'C' "
            "WHEN EXISTS (SELECT 1 FROM HASTA x WHERE x.CARI_ID = b.ID) THEN 'H' ELSE 'K' END "
            "FROM CARIBASE b ORDER BY b.ID"));
        // One letter per card in id order. A card found in none of the three joined tables counts
        // as an institution through the ELSE branch.
        QString kinds;
        for (const QVariantList &r : order)
            kinds += r.at(0).toString();
        // The leading K is the initial SGK row. Then come 13 doctors (3 named, 10 random), 14
        // accounts (4 named, 10 random), 13 patients (3 and 10) and 12 institutions (GERİ ÖDEME,
        // GSS and 10 random), 53 cards in all. A thirteenth K at the end would mean that SGK had
        // been written a second time.
        QCOMPARE(kinds, QStringLiteral("K") + QString(13, u'D') + QString(14, u'C') + QString(13, u'H') + QString(12, u'K'));

        // Lookup lists: three rows each (two usage forms), no address rows.
        const QList<QVariantList> grupRows =
            rows(d, QStringLiteral("SELECT GRUP_TYPE, count(*) FROM GRUP GROUP BY GRUP_TYPE ORDER BY 1"));
        QMap<QString, int> gruplar;
        for (const QVariantList &r : grupRows)
            gruplar.insert(r.at(0).toString(), r.at(1).toInt());
        QMap<QString, int> beklenen;
        for (const char *t : {"D_BR", "D_UN", "D_SK", "D_OG_1", "D_OG_2", "D_OG_3", "C_OG_1", "C_OG_2", "C_OG_3",
                              "H_YKN", "H_MM_UN", "H_OG_1", "H_OG_2", "H_OG_3", "K_OG_1", "K_OG_2", "K_OG_3",
                              "S_FFRM", "S_FSKL", "S_FGRP", "S_DOZ", "S_ADOZ", "S_FRM", "S_ICBIRIM", "S_FBR",
                              "S_BTLM", "S_PUYR", "S_RUYR", "S_OG_1", "S_OG_2", "S_OG_3"})
            beklenen.insert(QString::fromLatin1(t), 3);
        beklenen.insert(QStringLiteral("S_KSKL"), 2);
        // Comparing the whole map catches a missing list, a list nobody expected and a wrong
        // length alike. Expected are 31 lists of three rows and one of two, 95 rows together; an
        // address list would show up here as an extra key.
        QCOMPARE(gruplar, beklenen);
        const QList<QVariantList> branslar =
            rows(d, QStringLiteral("SELECT KOD, ACIKLAMA FROM GRUP WHERE GRUP_TYPE = 'D_BR' ORDER BY KOD"));
        QCOMPARE(branslar, (QList<QVariantList>{{QStringLiteral("B001"), QStringLiteral("İç Hastalıkları")},
                                                {QStringLiteral("B002"), QStringLiteral("Göz Hastalıkları")},
                                                {QStringLiteral("B003"), QStringLiteral("Ortopedi")}}));
        QCOMPARE(rows(d, QStringLiteral("SELECT KOD, ACIKLAMA FROM GRUP WHERE GRUP_TYPE = 'H_OG_2' ORDER BY KOD")),
                 (QList<QVariantList>{{QStringLiteral("OG2-001"), QStringLiteral("Özel Grup 1")},
                                      {QStringLiteral("OG2-002"), QStringLiteral("Özel Grup 2")},
                                      {QStringLiteral("OG2-003"), QStringLiteral("Özel Grup 3")}}));
        QCOMPARE(rows(d, QStringLiteral("SELECT KOD, ACIKLAMA FROM GRUP WHERE GRUP_TYPE = 'S_RUYR' ORDER BY KOD")),
                 (QList<QVariantList>{{QStringLiteral("R01"), QStringLiteral("Antibiyogram İstenecek")},
                                      {QStringLiteral("R02"), QStringLiteral("Yatan Hastaya Verilecek")},
                                      {QStringLiteral("R03"), QStringLiteral("Sağlık Kurulu Raporu Gerekli")}}));

        // Doctors: three named with their lookups, ten random.
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM DOKTOR WHERE BRANS_ID IS NOT NULL "
                                         "AND UNITE_ID IS NOT NULL AND SAGLIK_KURULUS_ID IS NOT NULL")), 3);
        // The anchors make the pattern cover the whole name, so a doctor is counted only when
        // first name and surname both have exactly five letters. With the three doctors counted
        // above this accounts for all 13.
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM DOKTOR WHERE ADI ~ '^[[:alpha:]]{5}$' "
                                         "AND SOYADI ~ '^[[:alpha:]]{5}$'")), 10);

        // Accounts.
        const auto cari = [&](const QString &unvan) {
            // The checks below address these columns by position: 0 code, 1 account type, 2 GLN, 3
            // YETKILI, 4 and 5 address, 6 and 7 VERGI_DAIRESI and VERGI_NOSU, 8 the card's id. A
            // column added in between shifts them all.
            const QList<QVariantList> r = rows(d, QStringLiteral(
                "SELECT b.KOD, c.HESAP_TIPI, c.GLN_NO, c.YETKILI, c.ADRES_1, c.ADRES_2, c.VERGI_DAIRESI, "
                "c.VERGI_NOSU, c.CARI_ID FROM CARI c JOIN CARIBASE b ON b.ID = c.CARI_ID WHERE c.HESAP_UNVANI = ?"),
                {unvan});
            // No match and several matches both give an empty list. The callers read it with
            // value(), which returns an empty QVariant for a missing index, so an absent account
            // fails a comparison and does not read out of bounds.
            return r.size() == 1 ? r.first() : QVariantList();
        };
        const QVariantList perakende = cari(QStringLiteral("Perakende Carisi"));
        QCOMPARE(perakende.value(0).toString(), QStringLiteral("Perakende"));
        QCOMPARE(perakende.value(1).toInt(), int(chtDiger));
        QCOMPARE(perakende.value(2).toString().size(), 13);
        const QVariantList depo = cari(QStringLiteral("Örnek Ecza Deposu"));
        QCOMPARE(depo.value(1).toInt(), int(chtDepolar));
        // Positions 2 to 7 run from the GLN to VERGI_NOSU; the position is printed when one of
        // them is empty.
        for (int i = 2; i <= 7; ++i)
            QVERIFY2(!depo.value(i).toString().isEmpty(), qPrintable(QString::number(i)));
        const QVariantList eczane = cari(QStringLiteral("Örnek Eczanesi"));
        QCOMPARE(eczane.value(1).toInt(), int(chtEczaneler));
        QVERIFY(!eczane.value(3).toString().isEmpty());
        QCOMPARE(eczane.value(2).toString().size(), 13);
        const QList<QVariantList> subeler =
            rows(d, QStringLiteral("SELECT GLN, count(*) FROM CARI_SUBE WHERE CARI_CARI_ID = ? GROUP BY GLN"),
                 {eczane.value(8)});
        // Grouping by GLN leaves one row only if all branches of the pharmacy carry the same
        // number; the next check then finds three branches in that group. The size has to be
        // checked before first() is used.
        QCOMPARE(subeler.size(), 1);
        QCOMPARE(subeler.first().at(1).toInt(), 3);
        QCOMPARE(subeler.first().at(0).toString().size(), 13);
        QCOMPARE(cari(QStringLiteral("Yemek Masrafları")).value(1).toInt(), int(chtGenelGiderler));
        // The random accounts have the same type as "Yemek Masrafları", which the title pattern
        // leaves out because of its space and its length.
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM CARI WHERE HESAP_TIPI = ? "
                                         "AND HESAP_UNVANI ~ '^[[:alpha:]]{5}$' AND GLN_NO ~ '^[0-9]{13}$'"),
                       {int(chtGenelGiderler)}),
                 10);

        // Patients: three named with identity numbers, ten random.
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM HASTA WHERE TC_KIMLIK_NO ~ '^[0-9]{11}$' "
                                         "AND ADI = ANY(?)"),
                       {QStringLiteral("{Zeynep,Mustafa,Elif}")}),
                 3);
        // The random patients carry ten digits where the named ones carry eleven, so the two
        // counts cannot overlap and add up to the 13 patients of the order check.
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM HASTA WHERE TC_KIMLIK_NO ~ '^[0-9]{10}$' "
                                         "AND ADI ~ '^[[:alpha:]]{5}$' AND SOYADI ~ '^[[:alpha:]]{5}$'")),
                 10);

        // Institutions.
        QCOMPARE(rows(d, QStringLiteral("SELECT b.KOD, k.ADI, k.GLNNO <> '' FROM KURUM k "
                                        "JOIN CARIBASE b ON b.ID = k.CARI_ID WHERE k.ADI IN ('SGK', 'GERİ ÖDEME', 'GSS') "
                                        "ORDER BY b.ID")),
                 (QList<QVariantList>{{QStringLiteral("SGK"), QStringLiteral("SGK"), false},
                                      {QStringLiteral("GOK"), QStringLiteral("GERİ ÖDEME"), true},
                                      {QStringLiteral("K0001"), QStringLiteral("GSS"), false}}));
        // SGK and GSS are too short for the pattern and GERİ ÖDEME contains a space, so these ten
        // are the random institutions alone.
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM KURUM WHERE ADI ~ '^[[:alpha:]]{5}$'")), 10);

        // Cards without a code of their own took the numbers of their series,
        // so the next card a user makes does not collide with them.
        {
            ObjectManager m(*d.connection);
            TKayitNumarasiService numbers(m);
            // Fourteen accounts were written, but the retail one has the code "Perakende" of its
            // own. The other 13 used C0001 to C0013, which makes C0014 the next.
            QCOMPARE(Generate(numbers, QStringLiteral("TCari")), QStringLiteral("C0014"));
            QCOMPARE(Generate(numbers, QStringLiteral("TDoktor")), QStringLiteral("D0014"));
            QCOMPARE(Generate(numbers, QStringLiteral("THasta")), QStringLiteral("H0014"));
            // Of the 13 institutions SGK and GOK have codes of their own; the remaining 11 used
            // K0001 to K0011.
            QCOMPARE(Generate(numbers, QStringLiteral("TKurum")), QStringLiteral("K0012"));
        }
        // The wholesaler is the first account without a code of its own, so the series starts with
        // it.
        QCOMPARE(depo.value(0).toString(), QStringLiteral("C0001"));

        // Product groups as a table.
        const QList<QVariantList> urunGruplari = rows(d, QStringLiteral(
            "SELECT ADI, KDV_ORANI, STOK_TIPI, KAR_ORANI, MAJISTRAL_ILAC FROM STOK_URUN_GRUBU ORDER BY ID"));
        const QList<QVariantList> beklenenGruplar = {
            {QStringLiteral("Beşeri İlaç (İthal)"), 8.0, int(stIlac), 20.0, QStringLiteral("F")},
            {QStringLiteral("Beşeri İlaç (Yerli)"), 8.0, int(stIlac), 20.0, QStringLiteral("F")},
            {QStringLiteral("İtriyat"), 8.0, int(stIlacDisi), 0.0, QStringLiteral("F")},
            {QStringLiteral("Tıbbi Malzeme"), 18.0, int(stIlacDisi), 20.0, QStringLiteral("F")},
            {QStringLiteral("Parfümeri"), 8.0, int(stIlacDisi), 35.0, QStringLiteral("F")},
            {QStringLiteral("Veteriner İlaç"), 18.0, int(stIlacDisi), 20.0, QStringLiteral("F")},
            {QStringLiteral("Majistral İlaç"), 18.0, int(stIlacDisi), 20.0, QStringLiteral("F")},
            {QStringLiteral("Zirai İlaç"), 18.0, int(stIlacDisi), 20.0, QStringLiteral("F")},
            {QStringLiteral("Dermokozmetik"), 18.0, int(stIlacDisi), 35.0, QStringLiteral("F")},
        };
        // The loops below index both lists with at(), which must not go past the end, so the sizes
        // are compared first.
        QCOMPARE(urunGruplari.size(), beklenenGruplar.size());
        // The values are compared as text so that the numeric type the driver delivers does not
        // matter: the expected 8.0 turns into "8", and a database value that prints the same
        // matches.
        for (qsizetype i = 0; i < beklenenGruplar.size(); ++i)
            for (qsizetype c = 0; c < beklenenGruplar.at(i).size(); ++c)
                QVERIFY2(urunGruplari.at(i).at(c).toString() == beklenenGruplar.at(i).at(c).toString(),
                         qPrintable(QStringLiteral("%1/%2: %3").arg(i).arg(c).arg(urunGruplari.at(i).at(c).toString())));

        // Products: three medicines in the two human-medicine groups, one
        // supply in "İtriyat", each with a barcode, freely sold, VAT and kind
        // of its group.
        const QList<QVariantList> urunler = rows(d, QStringLiteral(
            "SELECT g.ADI, s.STOK_TIPI = g.STOK_TIPI AND s.KDV_ORANI = g.KDV_ORANI, s.RECETE_TIPI, "
            "s.BARKOD_1 ~ '^[0-9]{13}$' FROM STOK s JOIN STOK_URUN_GRUBU g ON g.ID = s.URUN_GRUBU_ID ORDER BY s.ID"));
        QCOMPARE(urunler.size(), 4);
        int besheri = 0;
        for (const QVariantList &u : urunler) {
            // The comparison with the group is made in SQL and is null when one of the values is
            // null; toBool() turns that into false, so a product without VAT rate or kind fails
            // here as well.
            QVERIFY(u.at(1).toBool());
            QCOMPARE(u.at(2).toInt(), int(rtSatisiSerbest));
            QVERIFY(u.at(3).toBool());
            // The common beginning covers both the imported and the domestic group; which of the
            // two a medicine belongs to is not checked.
            if (u.at(0).toString().startsWith(QStringLiteral("Beşeri İlaç")))
                ++besheri;
            else
                QCOMPARE(u.at(0).toString(), QStringLiteral("İtriyat"));
        }
        QCOMPARE(besheri, 3);
    }

    // A database whose retail window has sold already holds the retail
    // account (no GLN): the sample data takes that one instead of failing on
    // its title, and the documents are written on it.
    void keepsTheRetailAccountOfAUsedDatabase()
    {
        fixture::SharedDatabase d;
        const auto closer = qScopeGuard([&] { d.Close(); });
        openInitialized(d);
        if (QTest::currentTestFailed())
            return;
        // Kept outside the block because the manager that holds the card ends with it. The feed
        // later has to find the account by itself, and this id shows whether it was the same one.
        int perakendeId = 0;
        {
            ObjectManager m(*d.connection);
            TServiceBase<TCari, TCariRepository> cariler(m);
            auto perakende = std::make_unique<TCari>(QStringLiteral("Perakende"), QStringLiteral("Perakende Carisi"),
                                                     QString(), QString(), chtDiger);
            perakende->SetDurum(true);
            // The unique_ptr still owns the card while Save runs, so a throw does not leak it. It
            // is released only after the save, and the id is read then, when the row has been
            // written.
            cariler.Save(perakende.get());
            perakendeId = perakende.release()->Id(); // the manager holds it now
        }
        QVERIFY(perakendeId > 0);
        int belgeCarisi = 0;
        m_kancalar << TDBFeeder::SetSampleDocumentSection(QStringLiteral("invoices"), [&](ObjectManager &m) {
            TServiceBase<TCari, TCariRepository> cariler(m);
            // Take(1) limits the query to one row before UniqueResult asks for it. Without a match
            // belgeCarisi stays 0, which cannot equal perakendeId, as that was checked to be above
            // 0.
            if (const TCari *c = cariler.GetAll()
                                     .Where(kalmora::orm::Prop(QStringLiteral("HesapUnvani")) == QStringLiteral("Perakende Carisi"))
                                     .Take(1)
                                     .UniqueResult())
                belgeCarisi = c->Id();
        });

        bool ok = false;
        // The text of a message box shown during the feed is kept so that the checks below can
        // print the reason of a failure.
        const TShownDialog shown = watchDialog([&] {
            ok = TDBFeeder::GetInstance().CreateSampleEntities(nullptr, [](const QString &, double) {});
        });
        QVERIFY2(ok, qPrintable(shown.Text));
        QVERIFY2(shown.Title.isEmpty(), qPrintable(shown.Text));
        // Looks for the title or the code, so a second retail card is found even if it shares just
        // one of them with the first.
        const QList<QVariantList> perakendeler = rows(d, QStringLiteral(
            "SELECT c.CARI_ID, c.GLN_NO FROM CARI c JOIN CARIBASE b ON b.ID = c.CARI_ID "
            "WHERE c.HESAP_UNVANI = 'Perakende Carisi' OR b.KOD = 'Perakende'"));
        QCOMPARE(perakendeler.size(), 1);
        QCOMPARE(perakendeler.first().at(0).toInt(), perakendeId);
        // The account was saved without a GLN. Thirteen characters on the same id mean that the
        // feed completed the existing card.
        QCOMPARE(perakendeler.first().at(1).toString().size(), 13);
        QCOMPARE(belgeCarisi, perakendeId);
        // The other cards are all written.
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM CARI")), 14);
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM STOK")), 4);
    }

    // Registered sections run after the products in their fixed order,
    // whatever the order of registration, each under its waiting text; a
    // section nobody registered is skipped. Without a callback the texts go
    // to the waiting window.
    void documentSections()
    {
        fixture::SharedDatabase d;
        const auto closer = qScopeGuard([&] { d.Close(); });
        openInitialized(d);
        if (QTest::currentTestFailed())
            return;
        QStringList ran;
        QList<std::pair<QString, int>> shown;
        // The callback stores the latest text and position here, and each section copies them when
        // it runs. A text announced after its section had started would therefore appear in the
        // list one section late.
        std::pair<QString, int> current;
        // The value -1 means not counted yet, so only the first section to run counts the
        // products; a later one could no longer tell whether they were there from the start.
        int stoklar = -1;
        // Exactly the reverse of the order expected below, so running the sections in the order of
        // registration could not pass.
        const QStringList keys = {QStringLiteral("orderPreparation"), QStringLiteral("owedDrugs"),
                                  QStringLiteral("prescriptions"), QStringLiteral("officialInvoices"),
                                  QStringLiteral("invoices")};
        for (const QString &key : keys)
            m_kancalar << TDBFeeder::SetSampleDocumentSection(key, [&, key](ObjectManager &m) {
                ran << key;
                shown.append(current);
                if (stoklar < 0)
                    stoklar = TServiceBase<TStok, TStokRepository>(m).Count();
            });
        // A key outside the fixed set is refused at registration, so a mistyped one is noticed at
        // once and not taken for a section nobody registered.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 m_kancalar << TDBFeeder::SetSampleDocumentSection(QStringLiteral("faturalar"), [](ObjectManager &) {}));

        QVERIFY(TDBFeeder::GetInstance().CreateSampleEntities(
            nullptr, [&](const QString &aText, double aPosition) { current = {aText, int(aPosition)}; }));

        QCOMPARE(ran, (QStringList{QStringLiteral("invoices"), QStringLiteral("officialInvoices"),
                                   QStringLiteral("prescriptions"), QStringLiteral("owedDrugs"),
                                   QStringLiteral("orderPreparation")}));
        // Filled together with ran, so equal positions in the two lists belong to the same
        // section. The two kinds of invoices share position 60 and differ only in their text.
        QCOMPARE(shown, (QList<std::pair<QString, int>>{
                            {QStringLiteral("Fatura Kayıtları Oluşturuluyor..."), 60},
                            {QStringLiteral("Resmi Fatura Kayıtları Oluşturuluyor..."), 60},
                            {QStringLiteral("Reçete Kayıtları Oluşturuluyor..."), 80},
                            {QStringLiteral("Borç İlaç Kayıtları Oluşturuluyor..."), 90},
                            {QStringLiteral("Sipariş Hazırlama Kayıtları Oluşturuluyor..."), 95}}));
        QCOMPARE(stoklar, 4);

        // Removing a registration skips the section again.
        m_kancalar.Reset();
        // The list of keys describes the possible sections and does not depend on what is
        // registered, so it is still filled after the reset.
        QVERIFY(!TDBFeeder::SampleDocumentSectionKeys().isEmpty());
    }

    // Feeds the small list of four lines and checks the rows, the link from a district to its
    // city, and the progress texts with their shares.
    void addresses()
    {
        fixture::SharedDatabase d;
        const auto closer = qScopeGuard([&] { d.Close(); });
        openInitialized(d);
        if (QTest::currentTestFailed())
            return;
        TDM dm;
        // The feed gets the list out of the data module, so it has to be stored under this name
        // and file name before the feed starts.
        dm.mxsGenel().AddItem(TDM::AdresListesiAdi, TDM::AdresListesiDosyasi, kAdresListesi);
        TProgressList progress;
        QVERIFY(TDBFeeder::GetInstance().CreateSampleEntities(
            &dm, [&](const QString &t, double p) { progress.append({t, p}); }));

        // Türkiye stands on three lines and ADANA on two, yet each is written once: two countries,
        // two cities and three districts come from four lines. The Arnavutluk line adds a country
        // and nothing below it.
        QCOMPARE(grupCount(d, QStringLiteral("ADR_ULKE")), 2);
        QCOMPARE(grupCount(d, QStringLiteral("ADR_SEHIR")), 2);
        QCOMPARE(grupCount(d, QStringLiteral("ADR_ILCE")), 3);
        // Follows UST_GRUP_ID from the district to its parent row, which the counts above cannot
        // show.
        QCOMPARE(d.Value(QStringLiteral("SELECT s.ACIKLAMA FROM GRUP i JOIN GRUP s ON s.ID = i.UST_GRUP_ID "
                                        "WHERE i.GRUP_TYPE = 'ADR_ILCE' AND i.ACIKLAMA = ?"),
                         {QStringLiteral("ÇANKAYA")}).toString(),
                 QStringLiteral("ANKARA"));

        // The addresses come last: their own text at 0, then one step per
        // line with the share of lines read.
        const TProgressList tail = progress.mid(progress.size() - 5);
        const QString t = QStringLiteral("Adres Kayıtları Oluşturuluyor...");
        // Four lines give steps of 25. The Arnavutluk line names neither city nor district, and
        // its text still shows those of the line before.
        QCOMPARE(tail, (TProgressList{{t, 0},
                                      {t + QStringLiteral(" (Türkiye.ADANA.ALADAĞ)"), 25},
                                      {t + QStringLiteral(" (Türkiye.ADANA.CEYHAN)"), 50},
                                      {t + QStringLiteral(" (Türkiye.ANKARA.ÇANKAYA)"), 75},
                                      {t + QStringLiteral(" (Arnavutluk.ANKARA.ÇANKAYA)"), 100}}));
        // The entry just before the five of the addresses is the last card section, as no document
        // section is registered in this test.
        QCOMPARE(progress.at(progress.size() - 6).first, QStringLiteral("Stok Kayıtları Oluşturuluyor..."));
    }

    // Behind the window stack's waiting window the sample data is written in
    // a worker thread on a connection of its own (the sections get a manager
    // on it) while the window's loop answers; the window shows each section.
    void runsInAWorkerWhileTheWindowAnswers()
    {
        fixture::SharedDatabase d;
        const auto closer = qScopeGuard([&] { d.Close(); });
        openInitialized(d);
        if (QTest::currentTestFailed())
            return;
        // Has to be in place before the feed starts, because it is what records the job, its
        // thread and the messages checked below.
        kalmora::test::TWatchedScope watched;
        // Both variables are set inside the section and read after the feed has returned. They
        // also keep their failing values, null and false, if the section is never called.
        QThread *sectionThread = nullptr;
        bool sectionOnWorkerConnection = false;
        m_kancalar << TDBFeeder::SetSampleDocumentSection(QStringLiteral("invoices"), [&](ObjectManager &m) {
            sectionThread = QThread::currentThread();
            sectionOnWorkerConnection = &m.GetConnection() != TDBConnection::GetInstance().Connection();
        });
        // No callback is passed here, unlike in the other tests, and that is what sends the work
        // through the waiting window.
        QVERIFY(TDBFeeder::GetInstance().CreateSampleEntities(nullptr));
        // The whole feed is one job; the sections are not handed over one by one.
        QCOMPARE(watched.Interaction->Jobs, 1);
        QVERIFY(watched.Interaction->RanOffGuiThread());
        QVERIFY(watched.Interaction->TicksDuringWork);
        QCOMPARE(sectionThread, watched.Interaction->WorkThread.load());
        QVERIFY(sectionOnWorkerConnection);
        QVERIFY(watched.Interaction->Messages.isEmpty());
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM STOK")), 4);
        // The program's connection is still its own thread's and answers.
        QVERIFY(TDBConnection::GetInstance().Connection()->Select(QStringLiteral("SELECT 1")).next());
    }

    // Without addresses the address lists keep what they had, even with the
    // list at hand.
    void noAddressesLeavesAddressListsAlone()
    {
        fixture::SharedDatabase d;
        const auto closer = qScopeGuard([&] { d.Close(); });
        openInitialized(d);
        if (QTest::currentTestFailed())
            return;
        // The data module is filled but not passed on. The null argument below decides that no
        // addresses are written, not a missing list.
        TDM dm;
        dm.mxsGenel().AddItem(TDM::AdresListesiAdi, TDM::AdresListesiDosyasi, kAdresListesi);
        {
            // A country entered by hand gives the feed something it could overwrite or delete.
            ObjectManager m(*d.connection);
            TUlkeService ulkeler(m);
            ulkeler.Entity()->SetKod(QStringLiteral("49"));
            ulkeler.Entity()->SetAciklama(QStringLiteral("Almanya"));
            ulkeler.Save();
        }
        // Joins type and name of all address rows in id order into one string, here
        // "ADR_ULKE:Almanya", so an added, removed or renamed row changes it.
        const QString snapshot = QStringLiteral("SELECT string_agg(GRUP_TYPE || ':' || ACIKLAMA, ',' ORDER BY ID) "
                                                "FROM GRUP WHERE GRUP_TYPE LIKE 'ADR%'");
        const QString before = d.Value(snapshot).toString();
        QVERIFY(TDBFeeder::GetInstance().CreateSampleEntities(nullptr, [](const QString &, double) {}));
        QCOMPARE(d.Value(snapshot).toString(), before);
        // Two empty snapshots would be equal too; this shows that the country was really there.
        QCOMPARE(grupCount(d, QStringLiteral("ADR_ULKE")), 1);
    }

    // A failure stops the remaining sections, says so under "Sample Feed
    // Exception" (a silent abort says nothing) and keeps what was saved.
    void failureStopsAndKeepsWhatWasSaved_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("products");
        // The invoices come after the cards and products, so all 14 accounts and 4 products are
        // already saved when the section throws.
        QTest::newRow("section raises") << "section" << "Fatura kaydedilemedi" << 14 << 4;
        // The two accounts are the user's DEPO1 and the retail account, which is written before
        // the wholesaler. The wholesaler's title then collides, and the products are never
        // reached.
        QTest::newRow("duplicate account title")
            << "duplicate" << "Bu Hesap Ünvanına Sahip Başka Kayıt Var" << 2 << 0;
        // The empty message stands for no message box at all, not for a box without text.
        QTest::newRow("silent abort") << "abort" << "" << 14 << 4;
    }

    void failureStopsAndKeepsWhatWasSaved()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QFETCH(int, accounts);
        QFETCH(int, products);
        fixture::SharedDatabase d;
        const auto closer = qScopeGuard([&] { d.Close(); });
        openInitialized(d);
        if (QTest::currentTestFailed())
            return;
        bool laterRan = false;
        // Does nothing but note that it was reached. It is registered in all three cases and must
        // stay silent in each, so its place in the fixed order has to be behind the sections that
        // fail.
        m_kancalar << TDBFeeder::SetSampleDocumentSection(QStringLiteral("swaps"), [&](ObjectManager &) { laterRan = true; });
        if (failure == QLatin1String("section"))
            m_kancalar << TDBFeeder::SetSampleDocumentSection(QStringLiteral("invoices"), [](ObjectManager &) {
                throw Exception(QStringLiteral("Fatura kaydedilemedi"));
            });
        if (failure == QLatin1String("abort"))
            m_kancalar << TDBFeeder::SetSampleDocumentSection(QStringLiteral("officialInvoices"),
                                                [](ObjectManager &) { throw EAbort(); });
        if (failure == QLatin1String("duplicate")) {
            // An account of the user's already holds the sample wholesaler's title.
            ObjectManager m(*d.connection);
            TServiceBase<TCari, TCariRepository> cariler(m);
            // The code differs from those the feed uses, so the title alone causes the collision.
            auto eski = std::make_unique<TCari>(QStringLiteral("DEPO1"), QStringLiteral("Örnek Ecza Deposu"),
                                                QString(), QString(), chtDepolar);
            cariler.Save(eski.get());
            eski.release(); // the manager holds it now
        }

        // Starts as true so that the false expected below can only come from the feed itself.
        bool ok = true;
        const TShownDialog shown = watchDialog([&] {
            ok = TDBFeeder::GetInstance().CreateSampleEntities(nullptr, [](const QString &, double) {});
        });
        QVERIFY(!ok);
        if (message.isEmpty()) {
            QVERIFY(shown.Title.isEmpty());
        } else {
            QCOMPARE(shown.Title, QStringLiteral("Sample Feed Exception"));
            QVERIFY2(shown.Text.contains(message), qPrintable(shown.Text));
        }
        // The doctors come first and stay; what follows the failure is not written.
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM DOKTOR")), 13);
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM CARI")), accounts);
        // Tells how far the feed came: 4 when a document section fails, 0 when it already stops at
        // the accounts.
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM STOK")), products);
        QVERIFY(!laterRan);
        QCOMPARE(grupCount(d, QStringLiteral("ADR_ULKE")), 0);
    }
};

// Supplies main() for the test class. The moc output is included below because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestSampleFeed)
#include "tst_samplefeed.moc"
