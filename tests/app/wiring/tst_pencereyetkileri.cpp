// The rights every window of the program asks for exist in the catalogue: a
// user of a restricted role asks each registered window's section for every
// action, without a date and with today's and an earlier date, and no
// answer is "Yetki Kodu Bulunamadı!". Dated sections answer by the date's
// right, today's when asked without one.

#include "tests/data/KullaniciTestFixture.h"

#include "app/wiring/Wiring.h"
#include "common/ApplicationExceptions.h"
#include "data/KullaniciIslemleri.h"
#include "data/KullaniciYetkiService.h"
#include "data/RolYetkiService.h"
#include "db/DBFeeder.h"
#include "ui/WindowRegistry.h"

#include <QtTest>

Q_DECLARE_METATYPE(TYetkiAksiyonTipi)

namespace {

const TYetkiAksiyonTipi kAksiyonlar[] = {yatYeni, yatDuzelt, yatSil, yatGoruntule, yatYazdir};

QString AksiyonAdi(TYetkiAksiyonTipi aAksiyon) { return TYetkiManager::AksiyonSegmenti(aAksiyon); }

} // namespace

class tst_PencereYetkileri : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    std::unique_ptr<kalmora::app::TWiring> m_wiring;

private slots:
    void initTestCase()
    {
        m_db.Open();
        {
            kalmora::orm::ObjectManager manager(*TDBConnection::GetInstance().Connection());
            TDBFeeder::GetInstance().CreateInitialEntities(manager);
        }
        // "Stajyer" under "Normal Kullanıcı": no purchases on earlier dates,
        // no deletes of retail sales, no product cards at all.
        TRolService roller;
        TRolYetkiService rolYetkileri;
        TKullaniciService kullanicilar;
        TKullaniciYetkiService kullaniciYetkileri;
        TYetkiManager &yetki = TYetkiManager::GetInstance();
        const int normal = GetRolByAdi(kullanicilar, QStringLiteral("Normal Kullanıcı"))->Id();
        const int stajyer = AltRolEkle(roller, QStringLiteral("Stajyer"), normal)->Id();
        yetki.RolYetkileriniOlustur(stajyer, normal, false, TYetkiManager::KokKod, rolYetkileri);
        for (const char *kod : {"kalmora.alışlar.alışfaturası.eskitarih", "kalmora.satışlar.perakendesatışlar.günceltarih.sil",
                                "kalmora.tanımlar.ürüntanımları"})
            yetki.RolYetkileriniDegistir(stajyer, QString::fromUtf8(kod), false, rolYetkileri);
        kullanicilar.New();
        TKullanici *k = kullanicilar.Entity();
        k->SetKod(QStringLiteral("stajyer"));
        k->SetAdi(QStringLiteral("Stajyer"));
        k->SetDurum(true);
        k->SetRol(roller.GetById(stajyer));
        kullanicilar.Save();
        QVERIFY(!k->isSuperKullanici());
        yetki.KullaniciyaRolYetkileriniVer(k->Id(), stajyer, rolYetkileri, kullaniciYetkileri);
        yetki.AktifKullaniciYetkileriniYukle(k->Id(), k->isSuperKullanici(), false);
        // Every window library puts its windows into the registry.
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);
    }
    void cleanupTestCase()
    {
        m_wiring.reset();
        m_db.Close();
    }

    void everyWindowsRightIsInTheCatalogue()
    {
        const TWindowRegistry &registry = TWindowRegistry::Instance();
        const QDateTime bugun = QDateTime::currentDateTime();
        const QDateTime dun = bugun.addDays(-1);
        QStringList eksik;
        int sorulan = 0;
        for (const QString &sinif : registry.ClassNames()) {
            const QString bolum = registry.SectionCode(sinif);
            if (bolum.isEmpty())
                continue;
            for (const TYetkiAksiyonTipi aksiyon : kAksiyonlar)
                for (const QDateTime &tarih : {QDateTime(), bugun, dun}) {
                    ++sorulan;
                    try {
                        TYetkiManager::GetInstance().GetAktifKullaniciYetkisi(aksiyon, bolum, tarih);
                    } catch (const Exception &e) {
                        eksik << QStringLiteral("%1 (%2) %3 %4: %5")
                                     .arg(sinif, bolum, AksiyonAdi(aksiyon),
                                          tarih.isValid() ? tarih.date().toString(Qt::ISODate) : QStringLiteral("tarihsiz"),
                                          e.Message().simplified());
                    }
                }
        }
        QVERIFY2(eksik.isEmpty(), qPrintable(eksik.join(u'\n')));
        // The windows that failed for such a user are among those asked.
        for (const char *sinif : {"TFFatura", "TFFaturaSec", "TFPerakendeSatisSec"})
            QVERIFY2(!registry.SectionCode(QString::fromLatin1(sinif)).isEmpty(), sinif);
        QVERIFY(sorulan > 0);
    }

    // What the windows ask resolves to the restricted role's rows.
    void restrictedRoleAnswers_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<TYetkiAksiyonTipi>("aksiyon");
        QTest::addColumn<int>("gun"); // from today; 1 for none
        QTest::addColumn<bool>("yetkili");
        QTest::newRow("purchase list, new, no date: today's right") << "TFFaturaSec" << yatYeni << 1 << true;
        QTest::newRow("purchase, edit, today") << "TFFatura" << yatDuzelt << 0 << true;
        QTest::newRow("purchase, edit, earlier date") << "TFFatura" << yatDuzelt << -5 << false;
        QTest::newRow("retail list, delete, no date") << "TFPerakendeSatisSec" << yatSil << 1 << false;
        QTest::newRow("retail list, edit, no date") << "TFPerakendeSatisSec" << yatDuzelt << 1 << true;
        QTest::newRow("product list, view") << "TFStokSec" << yatGoruntule << 1 << false;
        QTest::newRow("price view, add: no such right") << "TFFiyatGor" << yatYeni << 1 << false;
        QTest::newRow("price view, view") << "TFFiyatGor" << yatGoruntule << 1 << true;
    }
    void restrictedRoleAnswers()
    {
        QFETCH(QString, sinif);
        QFETCH(TYetkiAksiyonTipi, aksiyon);
        QFETCH(int, gun);
        QFETCH(bool, yetkili);
        const QString bolum = TWindowRegistry::Instance().SectionCode(sinif);
        QVERIFY2(!bolum.isEmpty(), qPrintable(sinif));
        const QDateTime tarih = gun == 1 ? QDateTime() : QDateTime::currentDateTime().addDays(gun);
        QCOMPARE(TYetkiManager::GetInstance().GetAktifKullaniciYetkisi(aksiyon, bolum, tarih), yetkili);
    }
};

QTEST_MAIN(tst_PencereYetkileri)
#include "tst_pencereyetkileri.moc"
