// The data-correction tools on a small database: what each changes, what it
// leaves alone, its report file, and a failure half-way that takes every
// change back while the report still tells what happened.

#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/CKBHareket.h"
#include "data/Cari.h"
#include "data/Fatura.h"
#include "data/Hasta.h"
#include "data/HizliStokGirisi.h"
#include "data/KayitNumarasi.h"
#include "data/Kurum.h"
#include "data/Recete.h"
#include "data/SeriMiad.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/StokHareket.h"
#include "data/StokUrunGrubu.h"
#include "db/SeriBilgileriRaporu.h"
#include "db/VeriDuzeltme.h"
#include "db/connection/ConnectionConfiguration.h"
#include "tests/db/WatchedInteraction.h"
#include "platform/orm/ObjectManager.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using kalmora::orm::ObjectManager;
using namespace kalmora::test;

namespace {

// The stock fixture gives this id to yesterday's entry and to the tool, and BugunkuFisSayisi
// filters on it, so an entry made under another user would not be counted.
constexpr int kKullaniciId = 7;

// The tools open their own connection to the fixture's database in their worker.
QString ConnectionString(const QString &database)
{
    return kalmora::test::clusterSettings(database).GetConnectionString();
}

// The hour is fixed at ten in local time, so a day given here stays clear of midnight.
QDateTime Gun(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(10, 0)); }

// Hands the object to the manager and returns a plain pointer to the saved one. The manager keeps
// ownership, so the pointer must not be deleted and must not be used after the manager is gone.
template <class T>
T *Kaydet(ObjectManager &m, std::unique_ptr<T> e)
{
    return &m.Save(std::move(e));
}

// Reads the file as bytes, without text mode, so the \r\n line ends reach the comparison
// unchanged. A file that can't be opened gives "<yok>", which lets a test tell a missing report
// from an empty one.
QString Oku(const QString &dosya)
{
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<yok>");
    return QString::fromUtf8(f.readAll());
}

// Builds the expected text of a report: each line ends with \r\n, the last one too, and an empty
// list gives an empty text.
QString Satirlar(const QStringList &satirlar)
{
    QString s;
    for (const QString &satir : satirlar)
        s += satir + QStringLiteral("\r\n");
    return s;
}

// A trigger that fails the statement when the condition holds, as a broken
// row or a server problem half-way through a tool would.
void HataTetikleyici(QSqlDatabase &db, const QString &tablo, const QString &olay, const QString &kosul)
{
    // The function has a fixed name and is created without OR REPLACE, so this helper can be
    // called once per database. Tests look for the raised text in the error or in the report.
    exec(db, QStringLiteral("CREATE FUNCTION test_hata() RETURNS trigger LANGUAGE plpgsql AS "
                            "$$ BEGIN RAISE EXCEPTION 'deneme arızası'; END $$"));
    // The trigger fires before the row is written, and the exception fails the whole statement.
    // The condition is pasted into WHEN as it stands: it can use NEW for an insert and OLD for an
    // update.
    exec(db, QStringLiteral("CREATE TRIGGER test_hata BEFORE %1 ON %2 FOR EACH ROW WHEN (%3) "
                            "EXECUTE FUNCTION test_hata()")
                 .arg(olay, tablo, kosul));
}

// ------------------------------------------------------------ stock fixture

struct StokDb {
    // The order of these members matters. The initializer of db writes the database name into
    // name, conn is built on db and m on conn; destruction runs the other way, so the manager goes
    // before its connection.
    QString name;
    QSqlDatabase db = objectsDatabase(99, &name);
    std::unique_ptr<kalmora::orm::Connection> conn = std::make_unique<kalmora::orm::Connection>(db);
    ObjectManager m{*conn}; // holds the fixture's objects
    // The tools get this folder as their report folder; it is removed with the fixture.
    QTemporaryDir dir;
    TStokUrunGrubu *grup = nullptr;
    TStokUrunGrubu *digerGrup = nullptr;
    TStok *a = nullptr; // balance 3, 5 serials in stock
    TStok *b = nullptr; // balance 4, 4 serials: equal
    TStok *c = nullptr; // balance 5, 2 serials in stock (and one gone out)
    TStok *d = nullptr; // other group: balance 1, no serial

    StokDb()
    {
        // The counter starts at 0, so the first entry the tool makes is HSG-0001 and leaves
        // SON_NUMARA at 1. A test that expects no entry checks that it is still 0.
        Kaydet(m, std::make_unique<TKayitNumarasi>(QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), 8,
                                                   QStringLiteral("HSG-"), 0, true));
        grup = Kaydet(m, std::make_unique<TStokUrunGrubu>(QStringLiteral("İlaç"), 10, stIlac, 25, false));
        digerGrup = Kaydet(m, std::make_unique<TStokUrunGrubu>(QStringLiteral("Kozmetik"), 20, stIlacDisi, 30, false));
        // The products carry different VAT rates, so the expected lines show that the rate comes
        // from the product: 8 for a, 18 for c.
        a = Urun(m, QStringLiteral("8690000000011"), grup, 8);
        b = Urun(m, QStringLiteral("8690000000028"), grup, 8);
        c = Urun(m, QStringLiteral("8690000000035"), grup, 18);
        d = Urun(m, QStringLiteral("8690000000042"), digerGrup, 20);

        // Yesterday's quick stock entry of the same user brought the balances.
        auto dun = std::make_unique<THizliStokGirisi>();
        dun->SetFisTipi(sftHizliStokGirisi);
        dun->SetNo(QStringLiteral("ESKI-1"));
        // Same user and same type as the tool's own entry, but a day older: the tool has to open a
        // new entry today instead of adding its lines to this one.
        dun->SetTarih(QDateTime::currentDateTime().addDays(-1));
        dun->SetCreatorUserId(kKullaniciId);
        // The first element is spelled as std::pair so that the compiler can deduce the list's
        // type; the short braces after it rely on that.
        for (auto [stok, miktar] : {std::pair{a, 3.0}, {b, 4.0}, {c, 5.0}, {d, 1.0}}) {
            auto h = std::make_unique<TStokHareket>(dun.get(), stok, sftHizliStokGirisi, shrtGiris, miktar, 1.0);
            // For goods coming in, the in quantity and the signed difference are both positive.
            // The tool's lines are written as goods going out, where the difference has the
            // opposite sign of the quantity.
            h->SetGiren(miktar);
            h->SetFark(miktar);
            h->SetIslemTarihi(dun->Tarih());
            dun->StokHareketleri().Add(std::move(h));
        }
        // The lines belong to the entry and are saved with it, which is why they are not saved one
        // by one in the loop.
        Kaydet(m, std::move(dun));

        // Serials in stock against balance: a has 5 against 3, b 4 against 4, c 2 against 5 and d
        // 0 against 1. The expected lines and balances of the serial tests come from these
        // differences.
        for (int i = 0; i < 5; ++i)
            Seri(m, a, QStringLiteral("A%1").arg(i), smdtStokta);
        for (int i = 0; i < 4; ++i)
            Seri(m, b, QStringLiteral("B%1").arg(i), smdtStokta);
        Seri(m, c, QStringLiteral("C0"), smdtStokta);
        Seri(m, c, QStringLiteral("C1"), smdtStokta);
        // A serial that has gone out must not count. If it did, c would have 3 serials and its
        // line would be 2 instead of 3.
        Seri(m, c, QStringLiteral("C2"), smdtCikmis);

        // Prices are dated relative to now, so which one is valid does not depend on the day the
        // test runs.
        const QDateTime simdi = QDateTime::currentDateTime();
        // A's valid sale price is 12.5: not the older one, not the purchase
        // price, not the one that starts tomorrow.
        Fiyat(m, a, sfytSatis, simdi.addDays(-30), 10);
        Fiyat(m, a, sfytSatis, simdi.addDays(-2), 12.5);
        // This is the newest price that has already started, so a lookup that ignored the price
        // type would take 7 instead of 12.5.
        Fiyat(m, a, sfytAlis, simdi.addSecs(-60), 7);
        Fiyat(m, a, sfytSatis, simdi.addDays(1), 99);
        // 3 × 1.115 = 3.345 is rounded half up.
        Fiyat(m, c, sfytSatis, simdi.addDays(-1), 1.115);
        // b gets no price at all, which is the case where a line is written with an amount of 0.
        Fiyat(m, d, sfytSatis, simdi.addDays(-1), 4);
    }

    TStok *Urun(ObjectManager &m, const QString &barkod, TStokUrunGrubu *g, double kdv)
    {
        auto s = std::make_unique<TStok>();
        s->SetBarkod1(barkod);
        s->SetUrunAdi(QStringLiteral("Ürün ") + barkod);
        s->SetUrunGrubu(g);
        s->SetKdvOrani(kdv);
        return Kaydet(m, std::move(s));
    }
    void Seri(ObjectManager &m, TStok *stok, const QString &no, TSeriMiadDurumTipi durum)
    {
        // The serial takes its barcode from the product, so the product's barcode must be set
        // first. Tests also call this after a run, to make a product differ again.
        Kaydet(m, std::make_unique<TSeriMiad>(stok, no, stok->Barkod1(), QString(), Gun(2030, 1, 1), durum,
                                              sftAlisFaturasi));
    }
    void Fiyat(ObjectManager &m, TStok *stok, TStokFiyatTipi tip, const QDateTime &tarih, double fiyat)
    {
        Kaydet(m, std::make_unique<TStokFiyat>(stok, tip, tarih, fiyat));
    }

    // Each call makes a new tool object that gets a connection string, not the fixture's
    // connection. What the fixture wrote has to be committed before the tool can see it, and
    // results are read back with SQL through db, not from the objects held in m.
    TVeriDuzeltme Araclar() { return TVeriDuzeltme(ConnectionString(name), dir.path(), kKullaniciId); }

    double Bakiye(TStok *s) { return scalar(db, QStringLiteral("SELECT dbo.GetStokBakiye(?)"), {s->Id()}).toDouble(); }
    int BugunkuFisSayisi()
    {
        // Counts entries, not lines: two corrected products in one entry give 1. Yesterday's entry
        // is kept out by the date.
        return scalar(db, QStringLiteral("SELECT count(*) FROM HIZLI_STOK_GIRISI h JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID "
                                         "WHERE f.TARIH >= current_date AND f.CREATOR_USER_ID = ?"),
                      {kKullaniciId})
            .toInt();
    }
    // There is no WHERE because the fixture adds a single number record; a second one would make
    // the result depend on row order.
    int SonNumara() { return scalar(db, QStringLiteral("SELECT SON_NUMARA FROM KAYIT_NUMARASI")).toInt(); }
    // Lines of today's entries: product, quantity, out, difference, price, gross price, VAT, amount, type, text.
    QList<QVariantList> BugunkuSatirlar()
    {
        // Tests address these columns by position, for example 0 for the product, 1 for the
        // quantity and 7 for the amount, so a change to the list shifts their expected values.
        // Ordering by ID puts the line added last at the end.
        return rows(db, QStringLiteral("SELECT h.STOK_ID, h.MIKTAR, h.CIKAN, h.FARK, h.FIYAT, h.BRUT_FIYAT, "
                                       "h.KDV_ORANI, h.TUTAR, h.HAREKET_TIPI, h.FIS_TIPI, h.ACIKLAMA, h.GECICI "
                                       "FROM STOK_HAREKET h JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID "
                                       "WHERE f.TARIH >= current_date ORDER BY h.ID"));
    }
};

// --------------------------------------------------------- account fixture

// A movement of a prescription: its card (none: no such movement) and amount.
struct Hareket {
    TCariBase *cari = nullptr;
    double tutar = 0;
};

// The cards live in m for the whole test, while each prescription is built and dropped in a
// manager of its own, so tests keep prescription ids and not objects. As in StokDb, the member
// order follows what each one is built from.
struct CariDb {
    QString name;
    QSqlDatabase db = objectsDatabase(99, &name);
    std::unique_ptr<kalmora::orm::Connection> conn = std::make_unique<kalmora::orm::Connection>(db);
    ObjectManager m{*conn}; // holds the fixture's cards
    QTemporaryDir dir;
    THasta *ali = nullptr;
    THasta *ayse = nullptr;
    TCari *aile = nullptr;
    TKurum *kurum = nullptr;

    CariDb()
    {
        ali = Kaydet(m, std::make_unique<THasta>(QStringLiteral("H0001"), QStringLiteral("Ali"), QStringLiteral("Veli")));
        ayse = Kaydet(m, std::make_unique<THasta>(QStringLiteral("H0002"), QStringLiteral("Ayşe"),
                                                  QStringLiteral("Kaya")));
        // This account has a title instead of a first and last name, so it also exercises the
        // other way a name gets into the report.
        auto c = std::make_unique<TCari>();
        c->SetKod(QStringLiteral("C0001"));
        c->SetHesapUnvani(QStringLiteral("Aile Hesabı"));
        aile = Kaydet(m, std::move(c));
        kurum = Kaydet(m, std::make_unique<TKurum>(QStringLiteral("K0001"), QStringLiteral("SGK")));
    }

    // A prescription of the patient with the given movements (a missing card: none).
    int Recete(const QString &islemNo, THasta *hasta, Hareket borc, Hareket nakit, Hareket kart = {},
               double katPayi = 0)
    {
        // This manager lives for this call only. The cards are looked up in it again by id,
        // because those held in m belong to another manager and should not be mixed into this
        // prescription.
        ObjectManager om(*conn);
        auto r = std::make_unique<TRecete>();
        r->SetFisTipi(sftReceteliSatis);
        r->SetNo(QStringLiteral("RCT-") + islemNo);
        r->SetIslemNo(islemNo);
        r->SetTarih(Gun(2024, 5, 2));
        r->SetHasta(om.Find<THasta>(hasta->Id()));
        r->SetKurum(om.Find<TKurum>(kurum->Id()));
        r->SetIlacKatPayiToplam(katPayi);
        // -1 is a value the co-payment tool would not write in these tests. Where it is still
        // there afterwards, the tool left the prescription alone.
        r->SetEczOdenecekTutar(-1);
        // Looks the card up by its base type, since a movement can be on a patient or on a plain
        // account.
        auto kart_ = [&](TCariBase *cari) { return om.Find<TCariBase>(cari->Id()); };
        if (borc.cari)
            r->SetBorcDekontuHareketi(kart_(borc.cari), r->Tarih(), borc.tutar, false);
        if (nakit.cari) {
            r->SetNakitTahsilatHareketi(kart_(nakit.cari), r->Tarih(), nakit.tutar, true);
            // The cash movement gets a text and the card movement does not. The co-payment test
            // can then see the tool's note appended to a text in one case and standing alone in
            // the other.
            r->FindNakitTahsilatHareketi(nullptr)->SetAciklama(QStringLiteral("Tahsilat"));
        }
        if (kart.cari)
            r->SetKrediKartiylaTahsilatHareketi(kart_(kart.cari), r->Tarih(), kart.tutar, 2, 1, 0, true);
        // The id is read while the manager still holds the prescription; a pointer returned from
        // here would dangle.
        return Kaydet(om, std::move(r))->Id();
    }

    // The report folder is two levels deep and nothing here creates it, so a test that finds a
    // report also shows that the tool made the folders. Its parent "rapor" is what the
    // unwritable-report test blocks.
    TVeriDuzeltme Araclar() { return TVeriDuzeltme(ConnectionString(name), dir.filePath(QStringLiteral("rapor/klasor")), 1); }
    QString Rapor(const QString &ad) { return Oku(QDir(dir.filePath(QStringLiteral("rapor/klasor"))).filePath(ad)); }

    int HareketId(int receteId, TCKBTipi tip)
    {
        // A prescription built by Recete has at most one movement of each type, so prescription
        // and type together pick one row.
        return scalar(db, QStringLiteral("SELECT ID FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND FIS_TIPI = ?"),
                      {receteId, int(tip)})
            .toInt();
    }
    int HareketCari(int receteId, TCKBTipi tip)
    {
        return scalar(db, QStringLiteral("SELECT CARI_ID FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND FIS_TIPI = ?"),
                      {receteId, int(tip)})
            .toInt();
    }
    // Amount, debit, credit, difference and text of a movement.
    QVariantList HareketTutarlari(int receteId, TCKBTipi tip)
    {
        // With no such movement, value(0) gives an empty list where an index would fail.
        return rows(db,
                    QStringLiteral("SELECT TUTAR, BORC, ALACAK, FARK, ACIKLAMA FROM CKBHAREKET "
                                   "WHERE STOK_FIS_ID = ? AND FIS_TIPI = ?"),
                    {receteId, int(tip)})
            .value(0);
    }
    double EczOdenecek(int receteId)
    {
        return scalar(db, QStringLiteral("SELECT ECZ_ODENECEK_TUTAR FROM RECETE WHERE STOK_FIS_ID = ?"), {receteId})
            .toDouble();
    }
    // A text snapshot of the movements and of the prescriptions' ECZ_ODENECEK_TUTAR, taken before
    // and after a run that must leave nothing behind. ROW_VERSION is part of it, so a movement
    // saved again with the same values but a raised version shows up too. Sorting keeps two
    // snapshots comparable.
    QString Durum()
    {
        QStringList s;
        for (const QVariantList &r : rows(db, QStringLiteral("SELECT ID, CARI_ID, TUTAR, BORC, ALACAK, FARK, ACIKLAMA, "
                                                            "ROW_VERSION FROM CKBHAREKET ORDER BY ID")))
            s << QVariant(r).toStringList().join(u'|');
        for (const QVariantList &r : rows(db, QStringLiteral("SELECT STOK_FIS_ID, ECZ_ODENECEK_TUTAR FROM RECETE "
                                                            "ORDER BY 1")))
            s << QVariant(r).toStringList().join(u'|');
        return s.join(u'\n');
    }
};

} // namespace

// Each test that needs a database builds its own StokDb or CariDb, runs a tool and reads the
// result back with SQL. No rows pass from one test to another, so they can run alone or in any
// order.
class TestVeriDuzeltme : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

private slots:

    // ----------------------------------------------------- serial count tool

    void seriAdediGrubunUrunlerine()
    {
        StokDb t;
        // The first argument is a single product and the second a group; without a product the
        // tool works through the group.
        t.Araclar().SeriAdediniStokAdedineAta(nullptr, t.grup);

        QCOMPARE(t.BugunkuFisSayisi(), 1);
        QCOMPARE(scalar(t.db, QStringLiteral("SELECT f.NO FROM STOK_FIS f JOIN HIZLI_STOK_GIRISI h ON h.STOK_FIS_ID = f.ID "
                                             "WHERE f.TARIH >= current_date"))
                     .toString(),
                 QStringLiteral("HSG-0001"));
        QCOMPARE(t.SonNumara(), 1);

        const QString aciklama = QStringLiteral("Seri Adedini Stok Adedine Atama Kaydı");
        const QList<QVariantList> satirlar = t.BugunkuSatirlar();
        QCOMPARE(satirlar.size(), 2); // b is equal, d is in another group
        // A: balance 3, five serials: -2 out raises the balance, amount 2 × 12.5.
        const QVariantList beklenenA{t.a->Id(), -2.0, -2.0, 2.0, 12.5, 12.5, 8.0, 25.0, int(shrtCikis),
                                     int(sftHizliStokGirisi), aciklama, QStringLiteral("F")};
        // C: balance 5, two serials in stock, so 3 go out and the difference is -3. The amount
        // 3.345 becomes 3.35; cutting it off or rounding half to even would give 3.34.
        const QVariantList beklenenC{t.c->Id(), 3.0, 3.0, -3.0, 1.115, 1.115, 18.0, 3.35, int(shrtCikis),
                                     int(sftHizliStokGirisi), aciklama, QStringLiteral("F")};
        // Compared column by column so that a failure names the column. The tolerance is for the
        // doubles; an empty text from valueMismatch means equal.
        for (const auto &[satir, beklenen] : {std::pair{satirlar.at(0), beklenenA}, {satirlar.at(1), beklenenC}})
            for (int i = 0; i < beklenen.size(); ++i)
                QVERIFY2(valueMismatch(satir.at(i), beklenen.at(i), 1e-9).isEmpty(),
                         qPrintable(QStringLiteral("column %1: %2").arg(i).arg(valueMismatch(satir.at(i), beklenen.at(i)))));

        // Each corrected balance now equals the serials in stock: a 3 + 2 = 5 and c 5 - 3 = 2. b
        // was equal before, and d is outside the group.
        QCOMPARE(t.Bakiye(t.a), 5.0);
        QCOMPARE(t.Bakiye(t.b), 4.0);
        QCOMPARE(t.Bakiye(t.c), 2.0);
        QCOMPARE(t.Bakiye(t.d), 1.0);
        // Yesterday's entry kept its four lines.
        QCOMPARE(scalar(t.db, QStringLiteral("SELECT count(*) FROM STOK_HAREKET h JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID "
                                             "WHERE f.NO = 'ESKI-1'"))
                     .toInt(),
                 4);
    }

    // Behind the window stack's progress window the tool works in a worker
    // thread on a connection of its own while the window's loop answers; its
    // stop button ends it with nothing saved and nothing said.
    void seriAdediPencereArkasinda_data()
    {
        // Qt Test runs the test below once per row: once to the end and once with the stop button.
        QTest::addColumn<bool>("durdur");
        QTest::newRow("tamamlanır") << false;
        QTest::newRow("durdurulur") << true;
    }
    void seriAdediPencereArkasinda()
    {
        QFETCH(bool, durdur);
        StokDb t;
        const int sonNumara = t.SonNumara();
        TWatchedScope izlenen;
        // Has to be set before the tool starts, since the stop takes effect at the first step of
        // the job.
        izlenen.Interaction->StopAtFirstStep = durdur;
        bool durduruldu = false;
        try {
            t.Araclar().SeriAdediniStokAdedineAta(nullptr, t.grup);
        } catch (const EAbort &) {
            durduruldu = true;
        }
        QCOMPARE(izlenen.Interaction->Jobs, 1);
        QVERIFY(izlenen.Interaction->RanOffGuiThread());
        QVERIFY(izlenen.Interaction->TicksDuringWork);
        QCOMPARE(durduruldu, durdur);
        // The drawn number has to go back along with the entry, or each stopped run would leave a
        // gap in the numbering.
        if (durdur) {
            QCOMPARE(t.BugunkuFisSayisi(), 0);
            QCOMPARE(t.SonNumara(), sonNumara);
            QCOMPARE(t.Bakiye(t.a), 3.0);
            QVERIFY(izlenen.Interaction->Messages.isEmpty());
        } else {
            QCOMPARE(t.BugunkuSatirlar().size(), 2);
            QCOMPARE(t.Bakiye(t.a), 5.0);
            // The whole list is compared, so a second message would fail the test as well.
            QCOMPARE(izlenen.Interaction->Messages, QStringList{QStringLiteral("Bilgi|Tamamlandı!")});
        }
    }

    void seriAdediAyniGunAyniFise()
    {
        StokDb t;
        t.Araclar().SeriAdediniStokAdedineAta(nullptr, t.grup);
        // Equalised products get nothing the second time.
        t.Araclar().SeriAdediniStokAdedineAta(nullptr, t.grup);
        // After the first run a and c have as many serials as stock, so the second run finds no
        // difference and the count stays at two lines.
        QCOMPARE(t.BugunkuSatirlar().size(), 2);

        // A new serial of b: the next run adds its line to the same entry.
        t.Seri(t.m, t.b, QStringLiteral("B9"), smdtStokta);
        t.Araclar().SeriAdediniStokAdedineAta(t.b, nullptr);
        QCOMPARE(t.BugunkuFisSayisi(), 1);
        // The entry of the day is used again, so no second number is drawn.
        QCOMPARE(t.SonNumara(), 1);
        const QList<QVariantList> satirlar = t.BugunkuSatirlar();
        QCOMPARE(satirlar.size(), 3);
        QCOMPARE(satirlar.last().at(0).toInt(), t.b->Id());
        // b has balance 4 and now five serials: 4 - 5 = -1 goes out, which raises the balance to
        // 5.
        QCOMPARE(satirlar.last().at(1).toDouble(), -1.0);
        QCOMPARE(satirlar.last().at(7).toDouble(), 0.0); // b has no sale price
        QCOMPARE(t.Bakiye(t.b), 5.0);
    }

    void seriAdediTekUrun()
    {
        StokDb t;
        // One product, whatever its group: d only.
        t.Araclar().SeriAdediniStokAdedineAta(t.d, t.grup);
        const QList<QVariantList> satirlar = t.BugunkuSatirlar();
        QCOMPARE(satirlar.size(), 1);
        QCOMPARE(satirlar.first().at(0).toInt(), t.d->Id());
        // d has balance 1 and no serial: 1 goes out at a price of 4, which leaves a balance of 0.
        QCOMPARE(satirlar.first().at(7).toDouble(), 4.0);
        QCOMPARE(t.Bakiye(t.d), 0.0);
        QCOMPARE(t.Bakiye(t.a), 3.0);
    }

    void seriAdediEsitseFisYok()
    {
        StokDb t;
        // Nothing to change makes no empty entry and draws no number.
        t.Araclar().SeriAdediniStokAdedineAta(t.b, nullptr);
        QCOMPARE(t.BugunkuFisSayisi(), 0);
        QCOMPARE(t.SonNumara(), 0);
    }

    void seriAdediHatadaHicbirSeyKalmaz()
    {
        StokDb t;
        // This run comes before the trigger is created and gives the day an entry that is already
        // committed. The failing run below adds to that entry and must take back its own line
        // without removing the entry.
        t.Araclar().SeriAdediniStokAdedineAta(t.d, nullptr); // today's entry exists with one line
        exec(t.db, QStringLiteral("UPDATE SERI_MIAD SET SON_DURUMU = 2 WHERE SERI_NO = 'A0'")); // a: 3 vs 4
        exec(t.db, QStringLiteral("UPDATE SERI_MIAD SET SON_DURUMU = 1 WHERE SERI_NO = 'C2'")); // c: 5 vs 3
        // The condition names c alone, so a's line goes in first and the failure comes half-way
        // through the run.
        HataTetikleyici(t.db, QStringLiteral("STOK_HAREKET"), QStringLiteral("INSERT"),
                        QStringLiteral("NEW.STOK_ID = %1").arg(t.c->Id()));
        try {
            t.Araclar().SeriAdediniStokAdedineAta(nullptr, t.grup);
            QFAIL("no error");
        } catch (const Exception &e) {
            // The database's own text has to survive into the exception, so the user can see what
            // went wrong.
            QVERIFY2(e.Message().contains(QStringLiteral("deneme arızası")), qPrintable(e.Message()));
        }
        // a's line, saved before c's failed, is gone too.
        QCOMPARE(t.BugunkuSatirlar().size(), 1);
        QCOMPARE(t.Bakiye(t.a), 3.0);
        QCOMPARE(t.BugunkuFisSayisi(), 1);

        // On a day without an entry the failure leaves no entry and no number drawn.
        exec(t.db, QStringLiteral("DELETE FROM STOK_HAREKET h USING STOK_FIS f WHERE f.ID = h.STOK_FIS_ID "
                                  "AND f.TARIH >= current_date"));
        // The lines went first, and STOK_FIS comes last: both deletes find today's rows by joining
        // to it, so removing it earlier would leave them nothing to match.
        exec(t.db, QStringLiteral("DELETE FROM HIZLI_STOK_GIRISI h USING STOK_FIS f WHERE f.ID = h.STOK_FIS_ID "
                                  "AND f.TARIH >= current_date"));
        exec(t.db, QStringLiteral("DELETE FROM STOK_FIS WHERE TARIH >= current_date"));
        // d's run had drawn number 1. Back at 0, the counter shows whether the failing run below
        // keeps a number.
        exec(t.db, QStringLiteral("UPDATE KAYIT_NUMARASI SET SON_NUMARA = 0"));
        // The trigger on c is still in place, so this run fails in the same way, but this time it
        // has to create the day's entry first.
        QVERIFY_THROWS_EXCEPTION(Exception, t.Araclar().SeriAdediniStokAdedineAta(nullptr, t.grup));
        QCOMPARE(t.BugunkuFisSayisi(), 0);
        QCOMPARE(t.SonNumara(), 0);
    }

    // ----------------------------------------------------- debit-note tool

    void borcDekontuTahsilatCarisine()
    {
        CariDb t;
        // The plain case: the debit is on Ali, the cash collection on the family account, so the
        // debit has to move there.
        const int r1 = t.Recete(QStringLiteral("1A"), t.ali, {t.ali, 100}, {t.aile, 100});
        // Debit and collection are on the same account, so there is nothing to move and no report
        // line.
        const int r2 = t.Recete(QStringLiteral("2B"), t.ayse, {t.ayse, 50.5}, {t.ayse, 50.5});
        // Two collections on two accounts, 40 in cash and 40.25 by card, which add up to the debit
        // of 80.25.
        const int r3 = t.Recete(QStringLiteral("3C"), t.ali, {t.ali, 80.25}, {t.ayse, 40}, {t.aile, 40.25});
        // With no collection there is no account to move the debit to; the next one has a
        // collection but no debit to move.
        const int r4 = t.Recete(QStringLiteral("4D"), t.ali, {t.ali, 10}, {});
        const int r5 = t.Recete(QStringLiteral("5E"), t.ali, {}, {t.aile, 10});
        // The card collection's account is the debit's: the cash one does not count.
        const int r6 = t.Recete(QStringLiteral("6F"), t.ali, {t.aile, 30}, {t.ayse, 10}, {t.aile, 20});
        {
            // A retail sale with differing accounts is not a prescription.
            ObjectManager om(*t.conn);
            auto f = std::make_unique<TFatura>();
            f->SetFisTipi(sftPerakendeSatis);
            f->SetNo(QStringLiteral("PF-1"));
            f->SetBorcDekontuHareketi(om.Find<TCariBase>(t.ali->Id()), Gun(2024, 5, 2), 5, false);
            f->SetNakitTahsilatHareketi(om.Find<TCariBase>(t.aile->Id()), Gun(2024, 5, 2), 5, true);
            Kaydet(om, std::move(f));
        }
        // Found by the type of the owning document, since the prescriptions have debit notes too.
        const int satisBorcu = scalar(t.db, QStringLiteral("SELECT ID FROM CKBHAREKET WHERE FIS_TIPI = ? AND "
                                                           "OWNER_STOK_FIS_TIPI = ?"),
                                      {int(ckbBorcDekontu), int(sftPerakendeSatis)})
                                   .toInt();
        // Kept from before the run, to show later that moving the debit changes neither its
        // amounts nor its text.
        const QVariantList r3Tutarlar = t.HareketTutarlari(r3, ckbBorcDekontu);

        QVERIFY(t.Araclar().ReceteliSatistanOlusanHataliCKBHareketleriDuzeltme());

        QCOMPARE(t.HareketCari(r1, ckbBorcDekontu), t.aile->Id());
        QCOMPARE(t.HareketCari(r2, ckbBorcDekontu), t.ayse->Id());
        // Cash first, then card: the card collection's account wins.
        QCOMPARE(t.HareketCari(r3, ckbBorcDekontu), t.aile->Id());
        QCOMPARE(t.HareketCari(r4, ckbBorcDekontu), t.ali->Id());
        QCOMPARE(t.HareketCari(r5, ckbNakitTahsilat), t.aile->Id());
        QCOMPARE(t.HareketCari(r6, ckbBorcDekontu), t.aile->Id());
        QCOMPARE(scalar(t.db, QStringLiteral("SELECT CARI_ID FROM CKBHAREKET WHERE ID = ?"), {satisBorcu}).toInt(),
                 t.ali->Id());
        // Only the account moves: amounts stay; the collections keep theirs.
        QCOMPARE(t.HareketTutarlari(r3, ckbBorcDekontu), r3Tutarlar);
        QCOMPARE(t.HareketCari(r3, ckbNakitTahsilat), t.ayse->Id());
        QCOMPARE(t.HareketCari(r3, ckbKrediKartiylaTahsilat), t.aile->Id());

        // 3C appears twice because the debit moves twice: Ali to Ayşe for the cash, then Ayşe to
        // the family account for the card. Both lines show the debit's amount of 80,25 and not the
        // collections' amounts. 2B, 4D, 5E and 6F are absent because nothing moved.
        QCOMPARE(t.Rapor(TVeriDuzeltme::CariHareketRaporDosyaAdi()),
                 Satirlar({QStringLiteral("ReçeteNo:1A;Ali Veli Borc Hareketi ---> ;Aile Hesabı Nakit Tahsilat "
                                          "Hareketi;Tutar:100"),
                           QStringLiteral("ReçeteNo:3C;Ali Veli Borc Hareketi ---> ;Ayşe Kaya Nakit Tahsilat "
                                          "Hareketi;Tutar:80,25"),
                           QStringLiteral("ReçeteNo:3C;Ayşe Kaya Borc Hareketi ---> ;Aile Hesabı Kredi Kartı "
                                          "Tahsilat Hareketi;Tutar:80,25")}));

        // A second run finds nothing more and writes an empty report.
        QVERIFY(t.Araclar().ReceteliSatistanOlusanHataliCKBHareketleriDuzeltme());
        // An empty text and not "<yok>": the file is written again without lines, so the first
        // run's report does not remain.
        QCOMPARE(t.Rapor(TVeriDuzeltme::CariHareketRaporDosyaAdi()), QString());
    }

    void cariAraciPencereArkasinda_data()
    {
        QTest::addColumn<bool>("durdur");
        QTest::newRow("tamamlanır") << false;
        QTest::newRow("durdurulur") << true;
    }
    void cariAraciPencereArkasinda()
    {
        QFETCH(bool, durdur);
        CariDb t;
        const int r1 = t.Recete(QStringLiteral("1A"), t.ali, {t.ali, 100}, {t.aile, 100});
        const int r2 = t.Recete(QStringLiteral("2B"), t.ayse, {t.ayse, 20}, {t.aile, 20});
        const QString once = t.Durum();
        TWatchedScope izlenen;
        izlenen.Interaction->StopAtFirstStep = durdur;

        // This tool reports a stop by returning false, where the serial count tool throws EAbort.
        QCOMPARE(t.Araclar().ReceteliSatistanOlusanHataliCKBHareketleriDuzeltme(), !durdur);

        QCOMPARE(izlenen.Interaction->Jobs, 1);
        QVERIFY(izlenen.Interaction->RanOffGuiThread());
        QVERIFY(izlenen.Interaction->TicksDuringWork);
        if (durdur) {
            // The first prescription's change went back with the rest.
            QCOMPARE(t.Durum(), once);
            // A stopped run writes no report, unlike a failed one, which explains itself in the
            // file.
            QCOMPARE(t.Rapor(TVeriDuzeltme::CariHareketRaporDosyaAdi()), QStringLiteral("<yok>"));
            QVERIFY(izlenen.Interaction->Messages.isEmpty());
        } else {
            QCOMPARE(t.HareketCari(r1, ckbBorcDekontu), t.aile->Id());
            QCOMPARE(t.HareketCari(r2, ckbBorcDekontu), t.aile->Id());
            QCOMPARE(izlenen.Interaction->Messages.size(), 1);
            // Only the end is compared, because the text before it depends on the temporary
            // folder.
            QVERIFY(izlenen.Interaction->Messages.first().endsWith(QStringLiteral(" dizinine kaydedildi.")));
        }
    }

    void borcDekontuHatadaGeriAlinir()
    {
        CariDb t;
        const int r1 = t.Recete(QStringLiteral("1A"), t.ali, {t.ali, 100}, {t.aile, 100});
        const int r2 = t.Recete(QStringLiteral("2B"), t.ayse, {t.ayse, 20}, {t.aile, 20});
        // The trigger hits the debit of the second prescription, so the first one's debit has
        // already been moved when the error comes.
        HataTetikleyici(t.db, QStringLiteral("CKBHAREKET"), QStringLiteral("UPDATE"),
                        QStringLiteral("OLD.ID = %1").arg(t.HareketId(r2, ckbBorcDekontu)));
        const QString once = t.Durum();

        // The error does not leave the tool as an exception: the caller gets false and the details
        // are in the report.
        QVERIFY(!t.Araclar().ReceteliSatistanOlusanHataliCKBHareketleriDuzeltme());

        QCOMPARE(t.Durum(), once);
        QCOMPARE(t.HareketCari(r1, ckbBorcDekontu), t.ali->Id());
        const QStringList rapor = t.Rapor(TVeriDuzeltme::CariHareketRaporDosyaAdi()).split(QStringLiteral("\r\n"));
        QVERIFY2(rapor.value(0).startsWith(QStringLiteral("Reçeteli Satıştan Oluşan Hatalı CKBHareketlerini "
                                                          "Düzeltme güncellemesi yapılırken bir hata oluştu.")),
                 qPrintable(rapor.join(u'\n')));
        QVERIFY2(rapor.join(u'\n').contains(QStringLiteral("deneme arızası")), qPrintable(rapor.join(u'\n')));
        // On a list, contains looks for a whole line, so this text must stand on a line of its
        // own.
        QVERIFY(rapor.contains(QStringLiteral("Değişiklikler geri alındı, hiçbir kayıt değiştirilmedi.")));
        // The change made before the failure is listed as taken back.
        QVERIFY(rapor.contains(
            QStringLiteral("ReçeteNo:1A;Ali Veli Borc Hareketi ---> ;Aile Hesabı Nakit Tahsilat Hareketi;Tutar:100")));
    }

    void raporYazilamazsaDegisiklikKalmaz()
    {
        CariDb t;
        const int r1 = t.Recete(QStringLiteral("1A"), t.ali, {t.ali, 100}, {t.aile, 100});
        // The report folder is a file: nothing can be written there.
        QFile engel(t.dir.filePath(QStringLiteral("rapor")));
        // Opening for writing creates the file, and a file named "rapor" keeps the folder
        // "rapor/klasor" from being made.
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        QVERIFY(!t.Araclar().ReceteliSatistanOlusanHataliCKBHareketleriDuzeltme());
        // The changes depend on the report: if it can't be written, the debit stays on Ali's
        // account, because otherwise accounts would have moved with no record of it.
        QCOMPARE(t.HareketCari(r1, ckbBorcDekontu), t.ali->Id());
    }

    // ----------------------------------------------------- co-payment tool

    void hkpFarki()
    {
        CariDb t;
        // A collection is corrected when it differs from the debit by exactly the co-payment. Here
        // 100 - 90 = 10 matches, so the cash becomes 100.
        const int r1 = t.Recete(QStringLiteral("1A"), t.ali, {t.ali, 100}, {t.ali, 90}, {}, 10);
        // One kuruş off: 100 - 89.99 = 10.01 is not 10, so the collection stays as it is.
        const int r2 = t.Recete(QStringLiteral("2B"), t.ali, {t.ali, 100}, {t.ali, 89.99}, {}, 10);
        // The difference counts in the other direction too: the card collection is 57.5 - 50 = 7.5
        // above the debit and comes down to 50.
        const int r3 = t.Recete(QStringLiteral("3C"), t.ayse, {t.ayse, 50}, {}, {t.ayse, 57.5}, 7.5);
        // No co-payment and no difference: the two zeros are equal, but this must not count as a
        // match.
        const int r4 = t.Recete(QStringLiteral("4D"), t.ayse, {t.ayse, 40}, {t.ayse, 40}, {}, 0);
        const int r5 = t.Recete(QStringLiteral("5E"), t.ayse, {}, {t.ayse, 10}, {}, 10);
        // Cash is taken before card: the cash differs by something else.
        const int r6 = t.Recete(QStringLiteral("6F"), t.ali, {t.ali, 30}, {t.ali, 31}, {t.ali, 35}, 5);

        QVERIFY(t.Araclar().HKPFarkindanOlusanHataliCKBHareketleriniDuzeltme());

        // Amount and credit take the debit's 100, and the difference becomes -100 because a
        // collection is a credit. The note is appended to the existing text.
        QCOMPARE(t.HareketTutarlari(r1, ckbNakitTahsilat),
                 (QVariantList{100.0, 0.0, 100.0, -100.0, QStringLiteral("Tahsilat (HKP Düzeltmesi)")}));
        QCOMPARE(t.EczOdenecek(r1), 100.0);
        QCOMPARE(t.HareketTutarlari(r3, ckbKrediKartiylaTahsilat),
                 (QVariantList{50.0, 0.0, 50.0, -50.0, QStringLiteral(" (HKP Düzeltmesi)")}));
        QCOMPARE(t.EczOdenecek(r3), 50.0);
        // Debit notes never change.
        QCOMPARE(t.HareketTutarlari(r1, ckbBorcDekontu).mid(0, 4), (QVariantList{100.0, 100.0, 0.0, 100.0}));
        // The -1 from the fixture is still there, so the tool did not write to these four
        // prescriptions.
        for (int r : {r2, r4, r5, r6})
            QCOMPARE(t.EczOdenecek(r), -1.0);
        QCOMPARE(t.HareketTutarlari(r2, ckbNakitTahsilat).value(0).toDouble(), 89.99);
        QCOMPARE(t.HareketTutarlari(r5, ckbNakitTahsilat).value(0).toDouble(), 10.0);
        QCOMPARE(t.HareketTutarlari(r6, ckbKrediKartiylaTahsilat).value(0).toDouble(), 35.0);

        QCOMPARE(t.Rapor(TVeriDuzeltme::HKPRaporDosyaAdi()),
                 Satirlar({QStringLiteral("ReçeteNo:1A;Nakit Tahsilat Hareketi Tutar : 90 ---> ;Nakit Tahsilat "
                                          "Hareketi Tutar : 100"),
                           QStringLiteral("ReçeteNo:3C;Nakit Tahsilat Hareketi Tutar : 57,5 ---> ;Nakit Tahsilat "
                                          "Hareketi Tutar : 50")}));
    }

    void hkpHatadaGeriAlinir()
    {
        CariDb t;
        const int r1 = t.Recete(QStringLiteral("1A"), t.ali, {t.ali, 100}, {t.ali, 90}, {}, 10);
        const int r2 = t.Recete(QStringLiteral("2B"), t.ayse, {t.ayse, 50}, {t.ayse, 57.5}, {}, 7.5);
        // This time the update of the prescription itself fails, not that of a movement, so the
        // rollback has to cover both tables.
        HataTetikleyici(t.db, QStringLiteral("RECETE"), QStringLiteral("UPDATE"),
                        QStringLiteral("OLD.STOK_FIS_ID = %1").arg(r2));
        const QString once = t.Durum();

        QVERIFY(!t.Araclar().HKPFarkindanOlusanHataliCKBHareketleriniDuzeltme());

        QCOMPARE(t.Durum(), once);
        // The first prescription had been corrected before the failure, and its own field is back
        // at -1 too.
        QCOMPARE(t.EczOdenecek(r1), -1.0);
        const QString rapor = t.Rapor(TVeriDuzeltme::HKPRaporDosyaAdi());
        QVERIFY2(rapor.startsWith(QStringLiteral("HKP Farkindan Oluşan Hatali CKBHareketleri güncellemesi "
                                                 "yapılırken bir hata oluştu.\r\n")),
                 qPrintable(rapor));
        QVERIFY(rapor.contains(QStringLiteral("deneme arızası")));
        // The report still lists the correction of 1A, although it was taken back.
        QVERIFY(rapor.contains(QStringLiteral("ReçeteNo:1A;Nakit Tahsilat Hareketi Tutar : 90 ---> ;")));
    }

    // ----------------------------------------------------- helpers

    void cariAdi()
    {
        // These cards are never saved: the name comes from the object alone, by its kind. A
        // patient gives first and last name, an institution its name, an account its title, and
        // null an empty text.
        THasta h(QStringLiteral("H1"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        TKurum k(QStringLiteral("K1"), QStringLiteral("SGK"));
        TCari c;
        c.SetHesapUnvani(QStringLiteral("Aile Hesabı"));
        QCOMPARE(TVeriDuzeltme::CariAdiSoyadi(&h), QStringLiteral("Ali Veli"));
        QCOMPARE(TVeriDuzeltme::CariAdiSoyadi(&k), QStringLiteral("SGK"));
        QCOMPARE(TVeriDuzeltme::CariAdiSoyadi(&c), QStringLiteral("Aile Hesabı"));
        QCOMPARE(TVeriDuzeltme::CariAdiSoyadi(nullptr), QString());
    }

    void sayiMetni_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("metin");
        // The expected form is a decimal comma, no trailing zeros and no thousands separator,
        // whatever the size of the number.
        QTest::newRow("whole") << 100.0 << "100";
        QTest::newRow("fraction") << 57.5 << "57,5";
        QTest::newRow("negative") << -0.25 << "-0,25";
        // As a double this sum is 0.30000000000000004; the extra digits must not reach the report.
        QTest::newRow("binary noise") << 0.1 + 0.2 << "0,3";
        QTest::newRow("large") << 1234567.89 << "1234567,89";
    }
    void sayiMetni()
    {
        QFETCH(double, deger);
        QFETCH(QString, metin);
        QCOMPARE(TVeriDuzeltme::SayiMetni(deger), metin);
    }

    // ----------------------------------------------------- serial print-out

    void seriBilgileriVeriSetleri()
    {
        // With no preview installed the print-out has nowhere to go, and it has to throw instead
        // of doing nothing. The reset makes sure no hook is left from before.
        m_kancalar.Reset();
        QVERIFY_THROWS_EXCEPTION(Exception, TSeriBilgileriRaporu::SeriBilgileriYazdir({}, nullptr, nullptr));

        TRaporSeriMiadDto s;
        s.Id = 3;
        s.Barkod = QStringLiteral("869");
        s.KareKod = QStringLiteral("01869…");
        s.SeriNo = QStringLiteral("S1");
        s.MiadTarihi = Gun(2030, 1, 31);
        s.PartiNo = QStringLiteral("P1");
        s.ITSBildirim = true;
        s.UrunAdi = QStringLiteral("İlaç");
        const TRaporHastaDto hasta{QStringLiteral("Ali"), QStringLiteral("Veli"), QStringLiteral("12345678901")};
        QString bolum, tasarim;
        QList<TRaporVeriSeti> gelen;
        // The hook stands in for the report preview and copies what it receives. It refers to
        // local variables, so it has to be removed before this test returns.
        m_kancalar << TSeriBilgileriRaporu::RaporOnizleme.Install(
            [&](const QString &b, const QString &d, const QList<TRaporVeriSeti> &v) {
                bolum = b;
                tasarim = d;
                gelen = v;
            });
        // A patient is given but no institution, so both the filled and the empty data set are
        // covered.
        TSeriBilgileriRaporu::SeriBilgileriYazdir({s}, &hasta, nullptr);
        m_kancalar.Reset();

        QCOMPARE(bolum, QStringLiteral("TSeri"));
        QCOMPARE(tasarim, QStringLiteral("SeriBilgileri"));
        // A data set without a record is still passed on, with no rows, so the report design finds
        // the same three sets each time.
        QCOMPARE(gelen.size(), 3);
        QCOMPARE(gelen[0].Adi, QStringLiteral("Seri Bilgileri"));
        QStringList alanlar;
        for (const TRaporVeriAlani &a : gelen[0].Alanlar)
            alanlar << a.Adi;
        QCOMPARE(alanlar.join(u','), QStringLiteral("Id,Barkod,KareKod,SeriNo,MiadTarihi,PartiNo,ITSBildirim,UrunAdi"));
        QCOMPARE(gelen[0].Alanlar[2].Uzunluk, 150);
        // The values of a row follow the order of the fields checked above, so the two have to
        // change together.
        QCOMPARE(gelen[0].Satirlar,
                 (QList<QVariantList>{{3, s.Barkod, s.KareKod, s.SeriNo, s.MiadTarihi, s.PartiNo, true, s.UrunAdi}}));
        QCOMPARE(gelen[1].Adi, QStringLiteral("Kurum Bilgileri"));
        QVERIFY(gelen[1].Satirlar.isEmpty()); // no institution record
        QCOMPARE(gelen[2].Adi, QStringLiteral("Hasta Bilgileri"));
        QCOMPARE(gelen[2].Satirlar, (QList<QVariantList>{{hasta.Adi, hasta.Soyadi, hasta.Tckimlik}}));
    }
};

QTEST_MAIN(TestVeriDuzeltme)
#include "tst_veriduzeltme.moc"
