// The permission catalogue, right resolution for the active user, and the
// stored rights of roles and users.

#include "KullaniciTestFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/KullaniciIslemleri.h"
#include "data/YetkiManager.h"

#include <QHash>
#include <functional>

using kalmora::orm::ObjectManager;

// The data tables below have columns of this enum, and Qt Test stores and fetches them through the
// meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TYetkiAksiyonTipi)

namespace {

// Counts the node itself and everything beneath it, so a leaf gives 1 and the result for the root
// can be compared directly with the number of rows stored for a role.
int NodeCount(const TUygulamaYetkisi *n)
{
    int count = 1;
    for (const TUygulamaYetkisi *c : n->AltYetkiler())
        count += NodeCount(c);
    return count;
}

// Searches depth first, the node before its children, and compares the full dotted code exactly,
// case included. Returns null when the code is nowhere in the subtree.
const TUygulamaYetkisi *FindNode(const TUygulamaYetkisi *n, const QString &kod)
{
    if (n->Kod() == kod)
        return n;
    for (const TUygulamaYetkisi *c : n->AltYetkiler()) {
        if (const TUygulamaYetkisi *f = FindNode(c, kod))
            return f;
    }
    return nullptr;
}

QStringList ChildSegments(const TUygulamaYetkisi *n)
{
    QStringList r;
    // Cuts off the parent's code and the dot after it: under "kalmora", "kalmora.stoklar" becomes
    // "stoklar". Order is kept, so callers also check the order of the children.
    for (const TUygulamaYetkisi *c : n->AltYetkiler())
        r << c->Kod().mid(n->Kod().size() + 1);
    return r;
}

// Rows of a user held in memory for the resolution table.
std::vector<std::unique_ptr<TKullaniciYetki>> Rows(const QHash<QString, bool> &rights)
{
    std::vector<std::unique_ptr<TKullaniciYetki>> r;
    for (auto it = rights.cbegin(); it != rights.cend(); ++it) {
        // Only the code and the granted flag matter to the resolution; the name "x" and the 0 are
        // fillers.
        auto y = std::make_unique<TKullaniciYetki>(it.key(), QStringLiteral("x"), 0);
        y->SetYetkili(it.value());
        r.push_back(std::move(y));
    }
    return r;
}

// Replaces the rights of the active user in the shared manager, without a database. The manager is
// a singleton and keeps this state between tests, so a test that asks for rights loads its own
// first.
void Load(const QHash<QString, bool> &rights, bool admin, bool forwardForbidden)
{
    // These rows own the objects that list points to and are destroyed when Load returns, so the
    // raw pointers are good only during the call below.
    const auto rows = Rows(rights);
    QList<TKullaniciYetki *> list;
    for (const auto &r : rows)
        list << r.get();
    TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(list, admin, forwardForbidden);
}

// The two dated sections hold opposite answers: perakendesatışlar allows yeni today and refuses it
// for the past, alışfaturası the reverse. Reading the wrong half therefore changes the result.
// Rights left out on purpose of a case, such as perakendesatışlar.günceltarih.sil, stand for a
// missing row.
const QHash<QString, bool> kRights = {
    {QStringLiteral("kalmora.satışlar.perakendesatışlar.günceltarih.yeni"), true},
    {QStringLiteral("kalmora.satışlar.perakendesatışlar.eskitarih.yeni"), false},
    {QStringLiteral("kalmora.tanımlar.roltanımları.sil"), false},
    {QStringLiteral("kalmora.tanımlar.roltanımları.görüntüle"), true},
    {QStringLiteral("kalmora.alışlar.alışfaturası.günceltarih.yeni"), false},
    {QStringLiteral("kalmora.alışlar.alışfaturası.eskitarih.yeni"), true},
    {QStringLiteral("kalmora.satışlar.fiyatgör.görüntüle"), true},
};

// Marks a table row without a date. It lies far outside the day offsets in use, which run from -3
// to 5.
constexpr int kNoDate = 100000;

// Drops the last segment: "kalmora.satışlar.fiyatgör" gives "kalmora.satışlar", and a code without
// a dot, the root, gives an empty string.
QString UstKod(const QString &kod)
{
    const qsizetype dot = kod.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : kod.left(dot);
}

// Every row's parent id names the row of its parent code; the root has 0.
template <class Row>
void VerifyTree(const QList<Row *> &rows)
{
    // All ids are collected before any link is checked, so a row may come before its parent in the
    // list.
    QHash<int, QString> byId;
    for (const Row *r : rows)
        byId.insert(r->Id(), r->Kod());
    for (const Row *r : rows) {
        if (r->Kod() == QLatin1String("kalmora"))
            QCOMPARE(r->UstYetkiId(), 0);
        else
            QCOMPARE(byId.value(r->UstYetkiId()), UstKod(r->Kod()));
    }
}

} // namespace

// The slots share one open database and the manager singleton. Stored rows and loaded rights
// outlive the slot that made them, so new tests should use ids of their own and load the rights
// they rely on.
class TestYetkiManager : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;

private slots:
    // Qt Test runs initTestCase once before the first test and cleanupTestCase once after the
    // last, so the connection stays open for the whole class.
    void initTestCase() { m_db.Open(); }
    void cleanupTestCase() { m_db.Close(); }

    void catalogue()
    {
        const TUygulamaYetkisi *kok = TYetkiManager::GetInstance().UygulamaYetkisi(QStringLiteral("kalmora"));
        QVERIFY(kok);
        QCOMPARE(kok->Adi(), QStringLiteral("Kalmora"));
        QCOMPARE(NodeCount(kok), 324);
        // The comparison covers order as well as content, so moving a top-level group in the
        // catalogue fails here even if the total stays the same.
        QCOMPARE(ChildSegments(kok), QStringList({"alışlar", "satışlar", "stoklar", "tanımlar", "fiyatlar",
                                                  "analizler", "raporlar", "hizmetler"}));

        // Count the four kinds by the shape of their children.
        int g = 0, s = 0, v = 0, d = 0;
        // The lambda calls itself, which needs a named callable with a declared type; auto would
        // not do.
        std::function<void(const TUygulamaYetkisi *)> walk = [&](const TUygulamaYetkisi *n) {
            const QStringList segs = ChildSegments(n);
            // The root, the two date halves and the leaves are not sections and are skipped. The
            // halves have the same five children as a full section and would otherwise be counted
            // in s.
            if (n != kok && !n->Kod().endsWith(QLatin1String("tarih")) && !segs.isEmpty()) {
                if (segs == QStringList({"yeni", "sil", "düzelt", "yazdır", "görüntüle"}))
                    ++s;
                else if (segs == QStringList({"görüntüle"}))
                    ++v;
                else if (segs == QStringList({"eskitarih", "günceltarih"}))
                    ++d;
                else
                    ++g;
            }
            for (const TUygulamaYetkisi *c : n->AltYetkiler())
                walk(c);
        };
        walk(kok);
        // The four counts add up to the total above. A dated section has 13 nodes (itself, two
        // halves, five actions in each), a full section 6, a view-only one 2 and a group 1: 1 + 11
        // * 13 + 14 * 6 + 41 * 2 + 14 = 324.
        QCOMPARE(d, 11);
        QCOMPARE(s, 14);
        QCOMPARE(v, 41);
        QCOMPARE(g, 14);

        // Codes are keys matched letter by letter, uneven spelling included: stokraporlari ends in
        // a dotted i, reçeteraporları in a dotless one.
        for (const char *kod : {"kalmora.tanımlar.roltanımları.düzelt", "kalmora.satışlar.fiyatgör.görüntüle",
                                "kalmora.alışlar.alışfaturası.eskitarih.sil",
                                "kalmora.satışlar.perakendesatışlar.günceltarih.yeni",
                                "kalmora.raporlar.stokraporlari.satışkarlılık.görüntüle",
                                "kalmora.raporlar.reçeteraporları.kurumreceteraporları.kurumlarlistesi.görüntüle",
                                "kalmora.raporlar.reçeteraporları.reçetekayıtdefteri.görüntüle",
                                "kalmora.hizmetler.smsgönderme.yazdır"})
            QVERIFY2(FindNode(kok, QString::fromUtf8(kod)), kod);
        const TUygulamaYetkisi *tarih = FindNode(kok, QStringLiteral("kalmora.stoklar.stoksayımfişi.günceltarih"));
        QVERIFY(tarih);
        QCOMPARE(tarih->Adi(), QStringLiteral("Güncel Tarihe"));
        QCOMPARE(tarih->UstYetki()->Adi(), QStringLiteral("Stok Sayım Fişi"));
        // The code says doktorilaçları and the name Doktora İlaçları: display names are given
        // separately and cannot be derived from codes.
        QCOMPARE(FindNode(kok, QStringLiteral("kalmora.raporlar.reçeteraporları.doktorreçeteraporları."
                                              "doktorilaçlarılistesi"))
                     ->Adi(),
                 QStringLiteral("Doktora İlaçları Listesi"));
    }

    void catalogueErrors()
    {
        try {
            // The catalogue already exists in the singleton, so a second build meets its own codes
            // and is refused.
            TYetkiManager::GetInstance().UygulamaYetkileriniOlustur();
            QFAIL("built twice");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Yetki Adı daha önce kullanılmış!"));
        }
        // A separate tree, not the manager's catalogue, so the failed insert leaves the shared one
        // alone.
        TUygulamaYetkisi kok(QStringLiteral("kalmora"), QStringLiteral("Kalmora"));
        kok.AltYetkiEkle(QStringLiteral("satışlar"), QStringLiteral("Satışlar"));
        try {
            // Siblings are told apart by code; a different display name does not help. The message
            // carries the full code, not just the segment.
            kok.AltYetkiEkle(QStringLiteral("satışlar"), QStringLiteral("Başka"));
            QFAIL("sibling twice");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("[kalmora.satışlar] yetkisi zaten var!"));
        }
    }

    void resolution_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("forwardForbidden");
        QTest::addColumn<TYetkiAksiyonTipi>("aksiyon");
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<int>("days"); // from today; kNoDate for none
        QTest::addColumn<QString>("expected"); // "true", "false" or the error message

        const QString perakende = QStringLiteral("satışlar.perakendesatışlar");
        const QString rol = QStringLiteral("tanımlar.roltanımları");
        const QString alis = QStringLiteral("alışlar.alışfaturası");
        const QString fiyatGor = QStringLiteral("satışlar.fiyatgör");
        // A super user is granted before any lookup. The unknown section raises nothing here, and
        // in the next row even the ban on forward dates does not apply.
        QTest::newRow("super user, unknown section") << true << false << yatSil << "yok.boyle" << kNoDate << "true";
        QTest::newRow("super user, forward date forbidden") << true << true << yatYeni << perakende << 3 << "true";
        QTest::newRow("today reads günceltarih") << false << false << yatYeni << perakende << 0 << "true";
        QTest::newRow("past reads eskitarih") << false << false << yatYeni << perakende << -1 << "false";
        QTest::newRow("forward, allowed") << false << false << yatYeni << perakende << 1 << "true";
        QTest::newRow("forward, forbidden") << false << true << yatYeni << perakende << 1 << "false";
        // An allowed forward date answers true without reading any right, so neither the unknown
        // section nor the missing row is noticed.
        QTest::newRow("forward, allowed, no row at all") << false << false << yatYazdir << "yok.boyle" << 5 << "true";
        QTest::newRow("no date, right granted") << false << false << yatGoruntule << rol << kNoDate << "true";
        QTest::newRow("no date, right refused") << false << false << yatSil << rol << kNoDate << "false";
        // Lists, menus and new documents ask a dated section without a date: today's right answers.
        QTest::newRow("dated section without date reads günceltarih")
            << false << false << yatYeni << perakende << kNoDate << "true";
        QTest::newRow("dated section without date, today's right refused")
            << false << false << yatYeni << alis << kNoDate << "false";
        // The reverse of the case above: for three days ago alışfaturası reads eskitarih.yeni,
        // which is granted, while today's right is refused.
        QTest::newRow("dated section, past date") << false << false << yatYeni << alis << -3 << "true";
        // A section without date halves ignores the date, today or past, and reads its action
        // directly: kalmora.tanımlar.roltanımları.sil.
        QTest::newRow("undated section asked with today") << false << false << yatSil << rol << 0 << "false";
        QTest::newRow("undated section asked with a past date")
            << false << false << yatGoruntule << rol << -1 << "true";
        // The catalogue offers no such right: refused, never "not found".
        QTest::newRow("view-only section asked to add") << false << false << yatYeni << fiyatGor << kNoDate << "false";
        QTest::newRow("view-only section asked to view") << false << false << yatGoruntule << fiyatGor << kNoDate
                                                         << "true";
        // A group is in the catalogue but has no actions of its own, so it is refused like the
        // view-only section.
        QTest::newRow("group asked to delete") << false << false << yatSil << "satışlar" << kNoDate << "false";
        // This right does exist in the catalogue and only its row is missing, which is an error,
        // not a refusal. The message names the half that was chosen, without the action.
        QTest::newRow("dated section, catalogued right without a row")
            << false << false << yatSil << perakende << kNoDate
            << "[kalmora.satışlar.perakendesatışlar.günceltarih]\r\nYetki Kodu Bulunamadı!";
        QTest::newRow("code compared as written")
            << false << false << yatSil << "Tanımlar.roltanımları" << kNoDate
            << "[kalmora.Tanımlar.roltanımları]\r\nYetki Kodu Bulunamadı!";
        QTest::newRow("dotless i is not i") << false << false << yatSil << "tanimlar.roltanimlari" << kNoDate
                                            << "[kalmora.tanimlar.roltanimlari]\r\nYetki Kodu Bulunamadı!";
        // yatHepsi is no single action and has no right to look up, so asking for it is an error.
        QTest::newRow("action all") << false << false << yatHepsi << rol << kNoDate
                                    << "Yetki Aksiyon Tipi Hepsi Olamaz!";
    }
    void resolution()
    {
        QFETCH(bool, admin);
        QFETCH(bool, forwardForbidden);
        QFETCH(TYetkiAksiyonTipi, aksiyon);
        QFETCH(QString, bolum);
        QFETCH(int, days);
        QFETCH(QString, expected);
        Load(kRights, admin, forwardForbidden);
        // The fixed time checks that whole days are compared. Before 15:30 this makes today's
        // value later than now; taken as a forward date it would answer true where "undated
        // section asked with today" expects false.
        const QDateTime tarih =
            days == kNoDate ? QDateTime() : QDateTime(QDate::currentDate().addDays(days), QTime(15, 30));
        QString actual;
        // Answer and error message end up in one string, so the table needs a single expected
        // column and an unexpected exception shows its text in the failure.
        try {
            actual = TYetkiManager::GetInstance().GetAktifKullaniciYetkisi(aksiyon, bolum, tarih)
                ? QStringLiteral("true")
                : QStringLiteral("false");
        } catch (const Exception &e) {
            actual = e.Message();
        }
        QCOMPARE(actual, expected);
    }

    void emptyDateMeansNoDate()
    {
        Load(kRights, false, false);
        // The ORM's own empty date is passed in place of a null QDateTime. The undated right
        // roltanımları.görüntüle has to answer, and kRights grants it.
        QVERIFY(TYetkiManager::GetInstance().GetAktifKullaniciYetkisi(yatGoruntule,
                                                                     QStringLiteral("tanımlar.roltanımları"),
                                                                     kalmora::orm::EmptyDateTime()));
    }

    void forwardFlagTakesEffectAtOnce()
    {
        Load(kRights, false, false);
        TYetkiManager &m = TYetkiManager::GetInstance();
        const QDateTime yarin = QDateTime::currentDateTime().addDays(1);
        QVERIFY(m.GetAktifKullaniciYetkisi(yatYeni, QStringLiteral("satışlar.perakendesatışlar"), yarin));
        // Only the flag changes between the two questions; the rights are not loaded again, so the
        // second answer must read the current flag.
        m.SetIleriTarihIslemYetkisi(true);
        QVERIFY(!m.GetAktifKullaniciYetkisi(yatYeni, QStringLiteral("satışlar.perakendesatışlar"), yarin));
    }

    void checkRaisesByAction_data()
    {
        QTest::addColumn<TYetkiAksiyonTipi>("aksiyon");
        QTest::addColumn<QString>("message");
        QTest::newRow("new") << yatYeni << "Kullanıcının Kayıt Ekleme Yetkisi Yok!";
        QTest::newRow("edit") << yatDuzelt << "Kullanıcının Kayıt Düzeltme Yetkisi Yok!";
        QTest::newRow("delete") << yatSil << "Kullanıcının Kayıt Silme Yetkisi Yok!";
        QTest::newRow("view") << yatGoruntule << "Kullanıcının Görüntüleme Yetkisi Yok!";
        QTest::newRow("print") << yatYazdir << "Kullanıcının Yazdırma Yetkisi Yok!";
    }
    void checkRaisesByAction()
    {
        QFETCH(TYetkiAksiyonTipi, aksiyon);
        QFETCH(QString, message);
        // The code is put together with the manager's own action segment, so the single row loaded
        // is exactly the one the check will look up.
        const QString kod = QStringLiteral("kalmora.tanımlar.roltanımları.") + TYetkiManager::AksiyonSegmenti(aksiyon);
        Load({{kod, false}}, false, false);
        try {
            TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aksiyon, QStringLiteral("tanımlar.roltanımları"));
            QFAIL("no error");
        } catch (const EYetkiYok &e) {
            QCOMPARE(e.Message(), message);
            // The catch takes the common base class, and the message alone would not prove the
            // type. Callers can catch by action, so each action must raise its own class.
            const bool rightClass = (aksiyon == yatYeni && dynamic_cast<const EYeniYetkisiYok *>(&e))
                || (aksiyon == yatDuzelt && dynamic_cast<const EDuzeltYetkisiYok *>(&e))
                || (aksiyon == yatSil && dynamic_cast<const ESilYetkisiYok *>(&e))
                || (aksiyon == yatGoruntule && dynamic_cast<const EGoruntuleYetkisiYok *>(&e))
                || (aksiyon == yatYazdir && dynamic_cast<const EYazdirYetkisiYok *>(&e));
            QVERIFY(rightClass);
        }
        // The same row, now granted: the check must return quietly, and an exception here would
        // escape and fail the test.
        Load({{kod, true}}, false, false);
        TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aksiyon, QStringLiteral("tanımlar.roltanımları"));
    }

    void userWithoutRowsIsRefusedEverything()
    {
        // An empty load must clear what earlier tests left. kRights grants the right asked for
        // below, so a leftover row would let the check pass and reach QFAIL.
        Load({}, false, false);
        try {
            TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatGoruntule, QStringLiteral("satışlar.fiyatgör"));
            QFAIL("no error");
        } catch (const Exception &e) {
            // A catalogued right without a row raises the "not found" error. Only the end of the
            // message is compared, since the code in brackets comes first.
            QVERIFY(e.Message().endsWith(QStringLiteral("Yetki Kodu Bulunamadı!")));
        }
    }

    // Role rights from the catalogue, a sub-role copying its parent, a user
    // given the role, and the loading of the user's rights at login.
    void storedRights()
    {
        ObjectManager m(*m_db.connection);
        TRolYetkiService rolYetkileri(m);
        TKullaniciYetkiService kullaniciYetkileri(m);
        TYetkiManager &yetki = TYetkiManager::GetInstance();

        TRol *normal = fixture::NewRol(m, QStringLiteral("Normal"), QStringLiteral("00001"), 0);
        rolYetkileri.StartTransaction();
        // A parent role id of 0 means there is nothing to copy, so the flag decides: one row for
        // each catalogue node, all of them refused.
        yetki.RolYetkileriniOlustur(normal->Id(), 0, false, QStringLiteral("kalmora"), rolYetkileri);
        rolYetkileri.Commit();
        QCOMPARE(m_db.Value("SELECT count(*) FROM YETKI WHERE ROL_ID = ?", {normal->Id()}).toInt(), 324);
        QCOMPARE(m_db.Value("SELECT count(*) FROM YETKI WHERE ROL_ID = ? AND YETKILI = 'T'", {normal->Id()}).toInt(), 0);
        VerifyTree(GetAllByRolId(rolYetkileri, normal->Id()));

        TRol *super = fixture::NewRol(m, QStringLiteral("Süper Kullanıcı"), QStringLiteral("00002"), 0);
        TRol *alt = fixture::NewRol(m, QStringLiteral("Alt"), QStringLiteral("00002.00001"), super->Id());
        rolYetkileri.StartTransaction();
        // The rows of super have to exist before alt is created from them, so the order of these
        // two calls matters; both run in one transaction.
        yetki.RolYetkileriniOlustur(super->Id(), 0, true, QStringLiteral("kalmora"), rolYetkileri);
        // With a parent role the copied values win over the flag: false is passed here, yet all
        // 324 rows of alt come out granted.
        yetki.RolYetkileriniOlustur(alt->Id(), super->Id(), false, QStringLiteral("kalmora"), rolYetkileri);
        rolYetkileri.Commit();
        QCOMPARE(m_db.Value("SELECT count(*) FROM YETKI WHERE ROL_ID = ? AND YETKILI = 'T'", {alt->Id()}).toInt(), 324);

        // Unknown root: nothing is deleted.
        try {
            yetki.RolYetkileriniOlustur(normal->Id(), 0, true, QStringLiteral("baska"), rolYetkileri);
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Yetki bulunamadı!"));
        }
        QCOMPARE(m_db.Value("SELECT count(*) FROM YETKI WHERE ROL_ID = ?", {normal->Id()}).toInt(), 324);

        // A subtree change on the role, then one exact code.
        yetki.RolYetkileriniDegistir(alt->Id(), QStringLiteral("kalmora.satışlar"), false, rolYetkileri);
        // alt was fully granted before, so the refused rows are exactly the changed subtree: the
        // group itself, four dated sections of 13, two view-only sections of 2 and one full
        // section of 6, which makes 63.
        QCOMPARE(m_db.Value("SELECT count(*) FROM YETKI WHERE ROL_ID = ? AND YETKILI = 'F'", {alt->Id()}).toInt(),
                 1 + 4 * 13 + 2 * 2 + 6);
        // The second count proves that nothing outside the subtree was touched.
        QCOMPARE(m_db.Value("SELECT count(*) FROM YETKI WHERE ROL_ID = ? AND YETKILI = 'F' AND KOD NOT LIKE "
                            "'kalmora.satışlar%'",
                            {alt->Id()})
                     .toInt(),
                 0);
        yetki.RolYetkisiniDegistir(alt->Id(), QStringLiteral("kalmora.satışlar.fiyatgör.görüntüle"), true,
                                   rolYetkileri);
        // A code without a row is passed over without an error and without adding one.
        yetki.RolYetkisiniDegistir(alt->Id(), QStringLiteral("kalmora.yok"), true, rolYetkileri); // nothing

        // The preview stores nothing.
        auto preview = yetki.KullaniciRolYetkileriniGetir(42, alt->Id(), rolYetkileri, kullaniciYetkileri);
        QCOMPARE(int(preview.size()), 324);
        // The root comes first in the list, and the rows already carry the user id that was passed
        // in.
        QCOMPARE(preview.front()->Kod(), QStringLiteral("kalmora"));
        QCOMPARE(preview.front()->KullaniciId(), std::optional<int>(42));

        // Giving the user the role: 324 rows whose links reproduce the tree.
        TKullanici *user = fixture::NewKullanici(m, QStringLiteral("kasiyer"), PasswordVerifier::Create("1"), alt);
        kullaniciYetkileri.StartTransaction();
        yetki.KullaniciyaRolYetkileriniVer(user->Id(), alt->Id(), rolYetkileri, kullaniciYetkileri);
        kullaniciYetkileri.Commit();
        const QList<TKullaniciYetki *> rows = GetYetkiListByKullaniciID(kullaniciYetkileri, user->Id());
        QCOMPARE(rows.size(), 324);
        // Role and user rows live in one table with their own ids. Had the copies kept the parent
        // ids of the role's rows, those ids would be missing from this list and the check would
        // fail.
        VerifyTree(rows);
        // The single right granted again inside the refused subtree must arrive as granted, which
        // shows that values are copied row by row.
        QCOMPARE(m_db.Value("SELECT YETKILI FROM YETKI WHERE KULLANICI_ID = ? AND KOD = ?",
                            {user->Id(), QStringLiteral("kalmora.satışlar.fiyatgör.görüntüle")})
                     .toString(),
                 QStringLiteral("T"));
        QCOMPARE(m_db.Value("SELECT count(*) FROM YETKI WHERE KULLANICI_ID = ? AND YETKI_TYPE = 'Kullanici'",
                            {user->Id()})
                     .toInt(),
                 324);

        // Given again: replaced, not doubled.
        yetki.KullaniciyaRolYetkileriniVer(user->Id(), normal->Id(), rolYetkileri, kullaniciYetkileri);
        QCOMPARE(m_db.Value("SELECT count(*) FROM YETKI WHERE KULLANICI_ID = ?", {user->Id()}).toInt(), 324);
        QCOMPARE(m_db.Value("SELECT count(*) FROM YETKI WHERE KULLANICI_ID = ? AND YETKILI = 'T'", {user->Id()}).toInt(), 0);

        // User subtree changes: in memory only, then saved; then one code.
        yetki.KullaniciYetkileriniDegistir(user->Id(), QStringLiteral("kalmora.tanımlar"), true, kullaniciYetkileri);
        // The change above reached only the loaded objects, so the stored count is still 0 until
        // the saving variant runs.
        QCOMPARE(m_db.Value("SELECT count(*) FROM YETKI WHERE KULLANICI_ID = ? AND YETKILI = 'T'", {user->Id()}).toInt(), 0);
        yetki.KullaniciYetkileriniDegistirKaydet(user->Id(), QStringLiteral("kalmora.tanımlar"), true,
                                                 kullaniciYetkileri);
        // The group, eight full sections of 6 and two view-only sections of 2: 53 rows granted.
        QCOMPARE(m_db.Value("SELECT count(*) FROM YETKI WHERE KULLANICI_ID = ? AND YETKILI = 'T'", {user->Id()}).toInt(),
                 1 + 8 * 6 + 2 * 2);
        yetki.KullaniciYetkiDegistirKaydet(user->Id(), QStringLiteral("kalmora.tanımlar.roltanımları.sil"), false,
                                           kullaniciYetkileri);

        // Loaded at login through the manager's own service on the shared connection.
        yetki.AktifKullaniciYetkileriniYukle(user->Id(), false, false);
        // Granted with the tanımlar subtree; sil next to it was taken back by the single change,
        // and satışlar still has the refusals of the role normal.
        QVERIFY(yetki.GetAktifKullaniciYetkisi(yatDuzelt, QStringLiteral("tanımlar.roltanımları")));
        QVERIFY(!yetki.GetAktifKullaniciYetkisi(yatSil, QStringLiteral("tanımlar.roltanımları")));
        QVERIFY(!yetki.GetAktifKullaniciYetkisi(yatYeni, QStringLiteral("satışlar.perakendesatışlar"),
                                                QDateTime::currentDateTime()));

        yetki.KullaniciYetkileriniSil(user->Id(), kullaniciYetkileri);
        QCOMPARE(m_db.Value("SELECT count(*) FROM YETKI WHERE KULLANICI_ID = ?", {user->Id()}).toInt(), 0);
        yetki.RolYetkileriniSil(normal->Id(), rolYetkileri);
        QCOMPARE(m_db.Value("SELECT count(*) FROM YETKI WHERE ROL_ID = ?", {normal->Id()}).toInt(), 0);
    }

    void addUpdateRightKeepsOneRow()
    {
        ObjectManager m(*m_db.connection);
        TRolYetkiService rolYetkileri(m);
        TKullaniciYetkiService kullaniciYetkileri(m);
        const QString kod = QStringLiteral("kalmora.satışlar.ebelgeyönetimi.görüntüle");
        // The first call inserts, the second finds the row by role and code and only changes its
        // flag, so both return the same id.
        TRolYetki *a = AddUpdateRolYetki(rolYetkileri, kod, QStringLiteral("Görüntüle"), false, 7, 9001);
        TRolYetki *b = AddUpdateRolYetki(rolYetkileri, kod, QStringLiteral("Görüntüle"), true, 7, 9001);
        QCOMPARE(a->Id(), b->Id());
        QCOMPARE(m_db.Value("SELECT count(*) FROM YETKI WHERE ROL_ID = 9001").toInt(), 1);
        QCOMPARE(m_db.Value("SELECT YETKILI FROM YETKI WHERE ROL_ID = 9001").toString(), QStringLiteral("T"));
        // The user side goes from granted to refused, the opposite direction, so the flag is seen
        // to be overwritten both ways.
        AddUpdateKullaniciYetki(kullaniciYetkileri, kod, QStringLiteral("Görüntüle"), true, 3, 9002);
        AddUpdateKullaniciYetki(kullaniciYetkileri, kod, QStringLiteral("Görüntüle"), false, 3, 9002);
        QCOMPARE(m_db.Value("SELECT count(*) FROM YETKI WHERE KULLANICI_ID = 9002").toInt(), 1);
        QCOMPARE(m_db.Value("SELECT YETKILI FROM YETKI WHERE KULLANICI_ID = 9002").toString(), QStringLiteral("F"));
        // The same code of a role and a user are different rows.
        QVERIFY(GetByYetkiKod(rolYetkileri, 9001, kod));
        // 9002 has this code as a user only, so the search among role rights returns null.
        QVERIFY(!GetByYetkiKod(rolYetkileri, 9002, kod));
        // A prefix with LIKE wildcards selects nothing but itself.
        QCOMPARE(GetRolYetkiList(rolYetkileri, 9001, QStringLiteral("kalmora.sat_%")).size(), 0);
        // The plain prefix finds the one row stored below it, ebelgeyönetimi.görüntüle, although
        // satışlar itself has no row for this role.
        QCOMPARE(GetRolYetkiList(rolYetkileri, 9001, QStringLiteral("kalmora.satışlar")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestYetkiManager)
#include "tst_yetkimanager.moc"
